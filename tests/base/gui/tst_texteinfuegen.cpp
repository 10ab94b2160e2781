// Inserting a text at the caret of a text box.
#include "base/gui/texteinfuegen.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

// Each row runs through a line edit, a plain text box and a rich text box, with the same text,
// selection and expected outcome.
class TstTextEinfuegen : public QObject {
    Q_OBJECT

    // Puts the caret at p with a selection of n characters (from p forwards).
    static void auswaehlen(QPlainTextEdit &feld, int p, int n)
    {
        // A copy of the cursor; it only takes effect once it is set back on the box.
        QTextCursor c = feld.textCursor();
        c.setPosition(p);
        // Moving with KeepAnchor leaves the anchor at p, so the selection covers p up to p+n.
        c.setPosition(p + n, QTextCursor::KeepAnchor);
        feld.setTextCursor(c);
    }

private slots:
    void einfuegen_data()
    {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<int>("caret");
        // The caret ends after the inserted text: 8 + 5 = 13 here, and 7 + 8 = 15 in the next row,
        // where the 3 selected characters are replaced.
        QTest::newRow("at the caret") << "Arzt um " << 8 << 0 << "{Uhr}" << "Arzt um {Uhr}" << 13;
        QTest::newRow("replaces the selection") << "Termin XXX heute" << 7 << 3 << "Zahnarzt" << "Termin Zahnarzt heute" << 15;
        QTest::newRow("at the start") << "Welt" << 0 << 0 << "Hallo " << "Hallo Welt" << 6;
        QTest::newRow("whole text selected") << "alt" << 0 << 3 << "neu" << "neu" << 3;
        // Empty text only deletes the 2 selected characters, which leaves the caret at 2.
        QTest::newRow("empty text removes the selection") << "abcdef" << 2 << 2 << "" << "abef" << 2;
        // The caret is at 2 because each of the two characters is a single UTF-16 unit in QString.
        QTest::newRow("into an empty box") << "" << 0 << 0 << "ä€" << "ä€" << 2;
    }

    void einfuegen()
    {
        QFETCH(QString, alt);
        QFETCH(int, start);
        QFETCH(int, laenge);
        QFETCH(QString, text);
        QFETCH(QString, neu);
        QFETCH(int, caret);

        QWidget fenster;
        // This box takes the focus first, so the checks below show that TextEinfuegen gives focus
        // to the box it filled.
        auto *andere = new QLineEdit(&fenster);
        auto *zeile = new QLineEdit(&fenster);
        auto *mehr = new QPlainTextEdit(&fenster);
        auto *rich = new QTextEdit(&fenster);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        // Focus can only change within the active window.
        QApplication::setActiveWindow(&fenster);

        andere->setFocus();
        zeile->setText(alt);
        zeile->setSelection(start, laenge);
        if (laenge == 0)
            zeile->setCursorPosition(start);
        TextEinfuegen(zeile, text);
        QCOMPARE(zeile->text(), neu);
        QCOMPARE(zeile->cursorPosition(), caret);
        QVERIFY(!zeile->hasSelectedText());
        QTRY_VERIFY(zeile->hasFocus());

        mehr->setPlainText(alt);
        auswaehlen(*mehr, start, laenge);
        TextEinfuegen(mehr, text);
        QCOMPARE(mehr->toPlainText(), neu);
        QCOMPARE(mehr->textCursor().position(), caret);
        QVERIFY(!mehr->textCursor().hasSelection());
        QTRY_VERIFY(mehr->hasFocus());

        rich->setPlainText(alt);
        // The same selection as auswaehlen makes, built here for a QTextEdit.
        QTextCursor c = rich->textCursor();
        c.setPosition(start);
        c.setPosition(start + laenge, QTextCursor::KeepAnchor);
        rich->setTextCursor(c);
        TextEinfuegen(rich, text);
        QCOMPARE(rich->toPlainText(), neu);
        QCOMPARE(rich->textCursor().position(), caret);
        QTRY_VERIFY(rich->hasFocus());
    }

    void lineBreaksInMessageField()
    {
        // A separator line: CR LF, dashes, CR LF becomes two line breaks of the field.
        QPlainTextEdit feld;
        feld.setPlainText(QStringLiteral("oben\nunten"));
        auswaehlen(feld, 4, 0);
        const QString linie = QStringLiteral("\r\n") + QString(80, u'-') + QStringLiteral("\r\n");
        TextEinfuegen(&feld, linie);
        // Each CR LF becomes one line break: inserted at the end of "oben", the text gets one
        // break, 80 dashes and one more break, followed by the old break before "unten".
        QCOMPARE(feld.toPlainText(), QStringLiteral("oben\n") + QString(80, u'-') + QStringLiteral("\n\nunten"));
        // The caret sits after the second inserted break: 4 + 1 + 80 + 1 = 86.
        QCOMPARE(feld.textCursor().position(), 4 + 1 + 80 + 1);
    }

    void editableComboAndOthers()
    {
        QComboBox kombi;
        kombi.setEditable(true);
        kombi.setEditText(QStringLiteral("ab"));
        // The text goes in at the caret of the combo box's line edit, between a and b.
        kombi.lineEdit()->setCursorPosition(1);
        TextEinfuegen(&kombi, QStringLiteral("X"));
        QCOMPARE(kombi.currentText(), QStringLiteral("aXb"));

        QComboBox fest; // not editable: nothing to insert into, and no crash
        fest.addItem(QStringLiteral("eins"));
        TextEinfuegen(&fest, QStringLiteral("X"));
        QCOMPARE(fest.currentText(), QStringLiteral("eins"));
        // A null widget is accepted and changes nothing.
        TextEinfuegen(nullptr, QStringLiteral("X"));
    }
};

QTEST_MAIN(TstTextEinfuegen)
#include "tst_texteinfuegen.moc"
