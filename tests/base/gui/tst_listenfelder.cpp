// The list helpers on real combo and list boxes: the search history of a combo box and
// lists kept as separated texts.
#include "base/gui/listenfelder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

class TstListenfelder : public QObject
{
    Q_OBJECT

private slots:
    void verlauf()
    {
        QComboBox k;
        k.setEditable(true);
        k.setEditText(QStringLiteral("alt"));
        QCOMPARE(ListeAusText(&k, QStringLiteral("x;y;;z;")), 3);
        QCOMPARE(k.currentText(), QString());
        k.setEditText(QStringLiteral("Y"));
        QCOMPARE(ZuletztBenutztListe(&k, 3), 2);
        QCOMPARE(Eintraege(&k), (QStringList{"Y", "x"}));
        QCOMPARE(k.currentText(), QStringLiteral("Y"));
        QCOMPARE(k.lineEdit()->selectedText(), QStringLiteral("Y"));
        QCOMPARE(ListeAlsText(&k), QStringLiteral("Y;x;"));

        QCOMPARE(ListeAusText(&k, QString()), 0);
        QCOMPARE(k.currentText(), QString());
    }

    // Adding lines from a file leaves the combo box's text as it was, also when the box was
    // empty before (it would otherwise show its new first entry).
    void ausDateiBehaeltText_data()
    {
        QTest::addColumn<bool>("editierbar");
        QTest::addColumn<QString>("text");
        QTest::newRow("Eingabefeld") << true << QStringLiteral("Suche");
        QTest::newRow("leeres Eingabefeld") << true << QString();
        QTest::newRow("Auswahlliste") << false << QString();
    }

    void ausDateiBehaeltText()
    {
        QFETCH(bool, editierbar);
        QFETCH(QString, text);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("Formeln.txt"));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("eins\r\n\r\nzwei\r\n");
        f.close();
        QComboBox k;
        k.setEditable(editierbar);
        if (editierbar)
            k.setEditText(text);
        QCOMPARE(ListeAusDatei(&k, datei), 0);
        QCOMPARE(Eintraege(&k), (QStringList{"eins", "", "zwei"}));
        QCOMPARE(k.currentText(), text);
        QCOMPARE(k.currentIndex(), -1);
    }

    void liste()
    {
        QListWidget l;
        ListeAusText(&l, QStringLiteral("a|B|a|b|B"), QStringLiteral("|"));
        DoppelteEntfernen(&l);
        QCOMPARE(Eintraege(&l), (QStringList{"a", "B", "b"}));
    }
};

QTEST_MAIN(TstListenfelder)
#include "tst_listenfelder.moc"
