// The zoom editor, the special-character picker, the formula assistant and the day counter
// driven with keys and clicks; each checked by what it hands back.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/gui/fenster.h"
#include "base/ini.h"
#include "base/paths.h"
#include "dialogs/gui/formelassistent.h"
#include "dialogs/gui/monatsblatt.h"
#include "dialogs/gui/sonderzeichen.h"
#include "dialogs/gui/tagezaehlen.h"
#include "dialogs/gui/zoomtext.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Queues the given steps to run once the next call opens a modal dialog, so it must be called
// before that call. The zero-delay timer fires only when an event loop runs, which is the dialog's
// own modal loop. The lambda finds the dialog as the active modal widget cast to T and hands it to
// the steps.
template<typename T>
void imDialog(std::function<void(T *)> schritte)
{
    QTimer::singleShot(0, [schritte] {
        auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
        // A missing dialog or one of another type ends the lambda here with a recorded failure, so
        // the steps never run.
        QVERIFY2(dlg, "dialog not shown");
        schritte(dlg);
        // The steps are expected to close the dialog themselves. done(0) comes before QFAIL so the
        // blocking call still returns and the test function can finish instead of waiting forever
        // in the modal loop.
        if (dlg->isVisible()) {
            dlg->done(0);
            QFAIL("the dialog stayed open");
        }
    });
}

// Makes the row current, then clicks and double-clicks its centre.
void doppelklick(QListWidget *liste, int zeile)
{
    liste->setCurrentRow(zeile);
    // visualItemRect is in viewport coordinates, which is why the events below go to the viewport
    // and not to the list widget itself.
    const QRect r = liste->visualItemRect(liste->item(zeile));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TstEingabefenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    // Each message box shown during a test, recorded as "title|text" by the handler set in init.
    QStringList boxen;

    // Reads a key from the Dorvel section of the test installation's settings. The tests expect an
    // empty string for a key that was never written.
    QString einstellung(const QString &schluessel) { return inst->setting(QStringLiteral("Dorvel"), schluessel); }

private slots:
    void initTestCase() { platform::setProgramName(QStringLiteral("dorvelin")); }

    // Each test function gets a fresh installation, so settings written by one test do not leak
    // into the next.
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        // The fixed clock of 15.06.2001 09:05 makes the date and time that Ctrl+D and Ctrl+U
        // insert predictable, and also the defaults of the day counter.
        platform::setClock([] { return QDateTime(QDate(2001, 6, 15), QTime(9, 5)); });
        boxen.clear();
        // Records the box and returns the default answer for its flags, so no box ever blocks a
        // test.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << title + QLatin1Char('|') + text;
            return platform::defaultAnswer(flags);
        });
    }
    // Clears the fixed clock after each test function.
    void cleanup() { platform::setClock({}); }

    // --- zoom editor ---------------------------------------------------------------------
    void zoomAusgaenge_data()
    {
        // One row per way of leaving the zoom editor, and whether the edited text and font size
        // are expected to be taken over.
        QTest::addColumn<QString>("ausgang");
        QTest::addColumn<bool>("uebernommen");
        QTest::newRow("Ok") << "ok" << true;
        QTest::newRow("Schließfeld") << "schliessen" << true;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("Abbrechen") << "abbrechen" << false;
    }
    void zoomAusgaenge()
    {
        QFETCH(QString, ausgang);
        QFETCH(bool, uebernommen);
        // The source field: its font, text and selection should reappear in the zoom editor.
        QPlainTextEdit meldung;
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(9);
        f.setBold(true);
        meldung.setFont(f);
        meldung.setPlainText(QStringLiteral("Treffen\nmit Anna"));
        QTextCursor c = meldung.textCursor();
        // "Treffen\n" is 8 characters and "mit " 4 more, so the selection 12 to 16 covers "Anna".
        c.setPosition(12);
        c.setPosition(16, QTextCursor::KeepAnchor); // "Anna"
        meldung.setTextCursor(c);
        bool gelaufen = false;
        imDialog<ZoomText>([&](ZoomText *z) {
            // The date in the title is the one passed to ZoomTextBearbeiten below.
            QCOMPARE(z->windowTitle(), QStringLiteral("Zoom (Dorvel-Meldung für den 24.12.2001)"));
            QCOMPARE(z->Text->toPlainText(), QStringLiteral("Treffen\nmit Anna"));
            QCOMPARE(z->Text->textCursor().selectedText(), QStringLiteral("Anna"));
            QCOMPARE(z->Text->font().pointSizeF(), 9.0);
            QVERIFY(z->Text->font().bold());
            // Ctrl+D replaces the selected word with today's date and a blank, Ctrl+U adds the time.
            QTest::keyClick(z->Text, Qt::Key_D, Qt::ControlModifier);
            QTest::keyClick(z->Text, Qt::Key_U, Qt::ControlModifier);
            QTest::keyClick(z->Text, Qt::Key_Return);
            QTest::keyClicks(z->Text, QStringLiteral("x"));
            // The expected text shows that the inserted time ends with a blank, just as the date
            // does.
            QCOMPARE(z->Text->toPlainText(), QStringLiteral("Treffen\nmit 15.06.2001 09:05 \nx"));
            // Calls the timer slot directly so the status panels are updated now instead of after
            // a timer tick.
            z->ZeitInfo_Timer();
            // 33 is the length with each line break counted as CR LF. "Treffen\nmit 15.06.2001
            // 09:05 \nx" has 31 characters and 2 breaks, so 31 + 2 = 33, with the caret at the
            // end.
            QCOMPARE(z->Panel(QStringLiteral("Position"))->text(), QStringLiteral(" 3. Zeile,  33 / 33 Zeichen "));
            QCOMPARE(z->Panel(QStringLiteral("Prozent"))->text(), QStringLiteral("3%"));
            QCOMPARE(z->Panel(QStringLiteral("Status"))->text(), QStringLiteral("Bereit"));
            // Going by the trailing counts, [1] adds one point and [0] takes one away. That means
            // [2] must leave the size at 12, whatever it was before.
            QTest::mouseClick(z->befFontSize[2], Qt::LeftButton);
            QTest::mouseClick(z->befFontSize[1], Qt::LeftButton); // 13
            QTest::mouseClick(z->befFontSize[1], Qt::LeftButton); // 14
            QTest::mouseClick(z->befFontSize[0], Qt::LeftButton); // 13
            QCOMPARE(z->Text->font().pointSizeF(), 13.0);
            gelaufen = true;
            if (ausgang == QLatin1String("ok"))
                QTest::mouseClick(z->befOk, Qt::LeftButton);
            else if (ausgang == QLatin1String("schliessen"))
                z->close();
            else if (ausgang == QLatin1String("escape"))
                QTest::keyClick(z->Text, Qt::Key_Escape);
            else
                QTest::mouseClick(z->befAbbrechen, Qt::LeftButton);
        });
        // Returns whether the dialog's text was taken. The source field is changed only in that
        // case.
        QCOMPARE(ZoomTextBearbeiten(nullptr, &meldung, QStringLiteral("24.12.2001")), uebernommen);
        QVERIFY(gelaufen);
        QCOMPARE(meldung.toPlainText(),
                 uebernommen ? QStringLiteral("Treffen\nmit 15.06.2001 09:05 \nx") : QStringLiteral("Treffen\nmit Anna"));
        // The size is stored as points times 100, so 13 pt gives "1300". Nothing is written when
        // the dialog is left without taking the text.
        QCOMPARE(einstellung(QStringLiteral("ZoomFntSize")), uebernommen ? QStringLiteral("1300") : QString());
    }

    // The hand-over with CR LF text: the selection counted in that text, the text back in it.
    void zoomMitCrLf()
    {
        // In "ab\r\ncd\r\nef" the two 4s below select "cd\r\n", offsets 4 to 8. In the editor's LF
        // text "ab\ncd\nef" the same span is 3 to 6. caretCrLf maps the caret at 6 back to 8.
        imDialog<ZoomText>([](ZoomText *z) {
            QCOMPARE(z->windowTitle(), QStringLiteral("Zoom (Dorvel-Meldung für den 01.02.2003)"));
            QCOMPARE(z->Text->toPlainText(), QStringLiteral("ab\ncd\nef"));
            QCOMPARE(z->Text->textCursor().selectionStart(), 3);
            QCOMPARE(z->Text->textCursor().selectionEnd(), 6);
            QCOMPARE(z->caretCrLf(), 8);
            QCOMPARE(z->Text->font().family(), QStringLiteral("Liberation Mono"));
            // Typing X replaces the selected "cd\n", which leaves "ab\nxef".
            QTest::keyClick(z->Text, Qt::Key_X);
            z->close();
        });
        QString text = QStringLiteral("ab\r\ncd\r\nef");
        QFont f(QStringLiteral("Liberation Mono"));
        f.setPointSize(10);
        // Closing through the window counts as taking the text, and the string is written back
        // with CR LF breaks.
        QVERIFY(ZoomTextZeigen(nullptr, QStringLiteral("Zoom (Dorvel-Meldung für den 01.02.2003)"), text, 1024, 4, 4, f));
        QCOMPARE(text, QStringLiteral("ab\r\nxef"));
        // Escape discards: the call returns false and the string keeps the earlier result.
        imDialog<ZoomText>([](ZoomText *z) {
            QTest::keyClick(z->Text, Qt::Key_X);
            QTest::keyClick(z->Text, Qt::Key_Escape);
        });
        QVERIFY(!ZoomTextZeigen(nullptr, QString(), text, 1024, 0, 0, f));
        QCOMPARE(text, QStringLiteral("ab\r\nxef"));
    }

    void zoomLadenUndGrenze()
    {
        // Written before the editor is built, so its constructor reads 1650 and sets 16.5 pt.
        testsupport::writeFile(inst->win + QStringLiteral("/Quendra.ini"), "[Dorvel]\r\nZoomFntSize=1650\r\n");
        QWidget haupt;
        haupt.setGeometry(150, 150, 600, 400);
        haupt.show();
        // Built without being executed, because size, position and font are all set by the
        // constructor.
        ZoomText z(&haupt);
        // 0.9 of the main window, centred on it.
        const QRect h = haupt.frameGeometry();
        // For a frame of 600 by 400 this would be 540 by 360. The frame geometry is used because
        // it includes the window decoration.
        QCOMPARE(z.size(), QSize(int(std::lround(h.width() * 0.9)), int(std::lround(h.height() * 0.9))));
        // One pixel of slack allows for rounding when the centre is computed.
        QVERIFY(qAbs(z.pos().x() - (h.x() + (h.width() - z.width()) / 2)) <= 1);
        QVERIFY(qAbs(z.pos().y() - (h.y() + (h.height() - z.height()) / 2)) <= 1);
        QCOMPARE(z.Text->font().pointSizeF(), 16.5);
        QCOMPARE(z.Panel(QStringLiteral("Position"))->text(), QStringLiteral("keine Eingaben"));
        QCOMPARE(z.Panel(QStringLiteral("Position"))->toolTip(), QStringLiteral("keine Eingaben"));
        QCOMPARE(z.Panel(QStringLiteral("Prozent"))->text(), QStringLiteral("0%"));
        // A line break counts two characters against the limit; the surplus goes.
        z.setMaxLaenge(10);
        // "1234\r\n5678" already uses 4 + 2 + 4 = 10 characters, so the break and "abc" after it
        // are cut.
        z.Text->setPlainText(QStringLiteral("1234\n5678\nabc"));
        QCOMPARE(z.Text->toPlainText(), QStringLiteral("1234\n5678"));
        // textCrLf returns the editor text with each line break as CR LF.
        QCOMPARE(z.textCrLf(), QStringLiteral("1234\r\n5678"));
        z.ZeitInfo_Timer();
        QCOMPARE(z.Panel(QStringLiteral("Prozent"))->text(), QStringLiteral("100%"));
    }

    // --- special characters --------------------------------------------------------------
    void sonderzeichenSammeln_data()
    {
        // Only Ok hands back the collected text. "Löschen" empties the text before Ok, so that row
        // expects an empty result too.
        QTest::addColumn<QString>("ausgang");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("Einfügen") << "ok" << "ßßßä ";
        QTest::newRow("Abbrechen") << "abbrechen" << "";
        QTest::newRow("Escape") << "escape" << "";
        QTest::newRow("Schließfeld") << "schliessen" << "";
        QTest::newRow("Löschen, Einfügen") << "loeschen" << "";
    }
    void sonderzeichenSammeln()
    {
        QFETCH(QString, ausgang);
        QFETCH(QString, ergebnis);
        // Only the font of this view is used; the picker's list should take it over.
        QListView vorbild;
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPointSize(11);
        f.setItalic(true);
        vorbild.setFont(f);
        bool gelaufen = false;
        imDialog<Sonderzeichen>([&](Sonderzeichen *s) {
            QCOMPARE(s->windowTitle(), QStringLiteral("Sonderzeichen einfügen"));
            QCOMPARE(s->Liste->font().family(), QStringLiteral("Liberation Serif"));
            QVERIFY(s->Liste->font().italic());
            QCOMPARE(s->ComboSatz->count(), 7);
            QCOMPARE(s->ComboSatz->currentText(), QStringLiteral("Alle"));
            QCOMPARE(s->Liste->count(), 162);
            QCOMPARE(s->Text->text(), QString());
            s->ComboSatz->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
            // dialog's set switch.
            emit s->ComboSatz->activated(1);
            QCOMPARE(s->Liste->count(), 7);
            QCOMPARE(s->Liste->currentRow(), 0);
            // The list items carry a leading blank before the character, while the collected text
            // carries only the character.
            QCOMPARE(s->Liste->item(0)->text(), QStringLiteral(" ä"));
            QCOMPARE(s->focusWidget(), s->Liste);
            // Three double clicks on row 6 append its character three times, "ßßß".
            for (int i = 0; i < 3; ++i)
                doppelklick(s->Liste, 6);
            s->Liste->setCurrentRow(0);
            // Space appends the current item, "ä" here, and leaves the current row where it is.
            QTest::keyClick(s->Liste, Qt::Key_Space);
            QCOMPARE(s->Liste->currentRow(), 0);
            // "Alle" begins with the blank; Enter copies it.
            s->ComboSatz->setCurrentIndex(0);
            emit s->ComboSatz->activated(0);
            QTest::keyClick(s->Liste, Qt::Key_Return);
            // Three from row 6, one from the Space and the blank from Enter make five characters,
            // with the cursor at the end.
            QCOMPARE(s->Text->text(), QStringLiteral("ßßßä "));
            QCOMPARE(s->Text->cursorPosition(), 5);
            gelaufen = true;
            if (ausgang == QLatin1String("ok"))
                QTest::mouseClick(s->BefOk, Qt::LeftButton);
            else if (ausgang == QLatin1String("abbrechen"))
                QTest::mouseClick(s->BefAbbruch, Qt::LeftButton);
            else if (ausgang == QLatin1String("escape"))
                QTest::keyClick(s->Liste, Qt::Key_Escape);
            else if (ausgang == QLatin1String("schliessen"))
                s->close();
            else {
                QTest::mouseClick(s->BefLoeschen, Qt::LeftButton);
                QTest::mouseClick(s->BefOk, Qt::LeftButton);
            }
        });
        // The dialog takes only the font of the passed view; the return value is the collected
        // text or an empty string.
        QCOMPARE(SonderzeichenWaehlen(nullptr, &vorbild), ergebnis);
        QVERIFY(gelaufen);
    }

    // The list font handed over as a font-settings string.
    void sonderzeichenSchriftText()
    {
        QListView vorbild;
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPointSize(13);
        vorbild.setFont(f);
        imDialog<Sonderzeichen>([](Sonderzeichen *s) {
            QCOMPARE(s->Liste->font().family(), QStringLiteral("Liberation Serif"));
            QCOMPARE(s->Liste->font().pointSize(), 13);
            doppelklick(s->Liste, 0);
            QTest::mouseClick(s->BefOk, Qt::LeftButton);
        });
        // SchriftAlsText turns the view's font into a string, and this overload rebuilds family
        // and size from it. Row 0 of "Alle" is the blank, so the result is a single blank.
        QCOMPARE(SonderzeichenWaehlen(nullptr, SchriftAlsText(&vorbild)), QStringLiteral(" "));
    }

    // --- formula assistant -------------------------------------------------------------
    void formelnSammeln()
    {
        // Sets the row selected when the assistant opens.
        testsupport::writeFile(inst->win + QStringLiteral("/Quendra.ini"), "[Dorvel]\r\nWiz_Formel_Last=10\r\n");
        // A user formula file in CP-1252, with a tab separating the formula from its description.
        // It becomes row 13, the last of the 14 rows, as the result taken from that row shows.
        testsupport::writeFile(inst->app + QStringLiteral("/Formeln.txt"),
                               platform::toCp1252(u"{DiffTa:} ({DiffWt:})\tTage und Werktage\r\n"));
        bool gelaufen = false;
        imDialog<FormelAssistent>([&](FormelAssistent *a) {
            QCOMPARE(a->windowTitle(), QStringLiteral("Formel-Assistent"));
            QCOMPARE(a->Liste->count(), 14);
            QCOMPARE(a->Liste->currentRow(), 10);
            QVERIFY(a->befTakeIt[0]->isEnabled());
            // Row 10 holds no date slot, so only taking without a date is offered.
            QVERIFY(!a->befTakeIt[1]->isEnabled());
            QTest::mouseClick(a->befTakeIt[0], Qt::LeftButton); // [1+1;0]
            a->Liste->setCurrentRow(3);
            QVERIFY(a->befTakeIt[1]->isEnabled());
            QTest::mouseClick(a->befTakeIt[0], Qt::LeftButton); // {DiffTa:}
            // Each taken formula is appended to the field followed by a blank.
            QCOMPARE(a->txtFormel->text(), QStringLiteral("[1+1;0] {DiffTa:} "));
            QCOMPARE(a->focusWidget(), a->txtFormel);
            // The row of the last taken formula is stored at once, not only on Ok.
            QCOMPARE(einstellung(QStringLiteral("Wiz_Formel_Last")), QStringLiteral("3"));
            // A separator offers nothing, and a double click on it does nothing.
            a->Liste->setCurrentRow(6);
            QVERIFY(!a->befTakeIt[0]->isEnabled());
            QVERIFY(!a->befTakeIt[1]->isEnabled());
            doppelklick(a->Liste, 6);
            // A double click takes without a date, also where a date could be filled in.
            doppelklick(a->Liste, 4);
            QCOMPARE(a->txtFormel->text(), QStringLiteral("[1+1;0] {DiffTa:} {DiffJa:} "));
            // With a date: the month sheet opens on the date field, one day on, accepted.
            a->Liste->setCurrentRow(13);
            // Queued before the click that opens the month sheet modally, so it runs inside that
            // sheet's loop.
            QTimer::singleShot(0, [] {
                auto *blatt = qobject_cast<Monatsblatt *>(QApplication::activeModalWidget());
                QVERIFY(blatt);
                QCOMPARE(blatt->windowTitle(), QStringLiteral("Wählen Sie ein Datum für den Termin"));
                // The sheet opens on the date passed to FormelAssistentZeigen. The T key moves it
                // one day on, to 25.12.2001, which then fills both empty date slots of the user
                // formula.
                QCOMPARE(blatt->befSwitch[1]->text(), QStringLiteral("24.12.2001"));
                QTest::keyClick(blatt->focusWidget(), Qt::Key_T);
                QTest::keyClick(blatt->focusWidget(), Qt::Key_Return);
            });
            QTest::mouseClick(a->befTakeIt[1], Qt::LeftButton);
            QCOMPARE(a->txtFormel->text(),
                     QStringLiteral("[1+1;0] {DiffTa:} {DiffJa:} {DiffTa:25.12.2001} ({DiffWt:25.12.2001}) "));
            QCOMPARE(einstellung(QStringLiteral("Wiz_Formel_Last")), QStringLiteral("13"));
            // The user may edit the field before Ok.
            a->txtFormel->setText(a->txtFormel->text() + QStringLiteral("!"));
            gelaufen = true;
            QTest::mouseClick(a->befOk, Qt::LeftButton);
        });
        // The returned text is the field as edited, including the "!" typed before Ok.
        QCOMPARE(FormelAssistentZeigen(nullptr, QStringLiteral("24.12.2001")),
                 QStringLiteral("[1+1;0] {DiffTa:} {DiffJa:} {DiffTa:25.12.2001} ({DiffWt:25.12.2001}) !"));
        QVERIFY(gelaufen);
        // Opened again: the line taken last is selected, with its buttons.
        FormelAssistent wieder;
        QCOMPARE(wieder.Liste->currentRow(), 13);
        QVERIFY(wieder.befTakeIt[1]->isEnabled());
    }

    void formelAbbrechen_data()
    {
        QTest::addColumn<QString>("ausgang");
        QTest::newRow("Zurück") << "zurueck";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Schließfeld") << "schliessen";
    }
    void formelAbbrechen()
    {
        QFETCH(QString, ausgang);
        // A stored line beyond the list selects the first one.
        testsupport::writeFile(inst->win + QStringLiteral("/Quendra.ini"), "[Dorvel]\r\nWiz_Formel_Last=99\r\n");
        imDialog<FormelAssistent>([&](FormelAssistent *a) {
            QCOMPARE(a->Liste->currentRow(), 0);
            QTest::mouseClick(a->befTakeIt[0], Qt::LeftButton);
            QCOMPARE(a->txtFormel->text(), QStringLiteral("{Diff:} "));
            if (ausgang == QLatin1String("zurueck"))
                QTest::mouseClick(a->befAbbrechen, Qt::LeftButton);
            else if (ausgang == QLatin1String("escape"))
                QTest::keyClick(a->txtFormel, Qt::Key_Escape);
            else
                a->close();
        });
        // Every way out other than Ok returns an empty string, even though a formula was already
        // taken into the field.
        QCOMPARE(FormelAssistentZeigen(nullptr, QStringLiteral("01.01.2001")), QString());
    }

    // --- day counter ---------------------------------------------------------------------
    void tageZaehlen()
    {
        // Shown directly rather than run modally, so the test can keep acting on the window
        // between checks.
        TageZaehlen t;
        t.show();
        QCOMPARE(t.windowTitle(), QStringLiteral("Tage zählen"));
        // The defaults are the first and last day of the clock's year, 2001.
        QCOMPARE(t.txtDate1->currentText(), QStringLiteral("01.01.2001"));
        QCOMPARE(t.txtDate2->currentText(), QStringLiteral("31.12.2001"));
        QCOMPARE(t.txtDate1->itemText(0), QStringLiteral("15.06.2001"));
        QCOMPARE(t.txtDate2->itemText(1), QStringLiteral("31.12.1995"));
        QTest::mouseClick(t.befOk, Qt::LeftButton);
        // 31.12.2001 minus 01.01.2001 is 364 days, and with every weekday counted the counted
        // total is also 364.
        QCOMPARE(t.bezErgebnis->toPlainText(),
                 QStringLiteral("Der Zeitraum\nvom 01.01.2001 bis zum 31.12.2001\numfasst insgesamt 364 Tage\n"
                                "und 364 gezählte Tage.\n\nGezählt wurden: So, Mo, Di, Mi, Do, Fr, Sa\n\n"
                                "Nicht gezählt wurden: -"));
        // The title shows counted days over all days.
        QCOMPARE(t.windowTitle(), QStringLiteral("Tage zählen: 364 / 364"));
        QVERIFY(t.befOk->isEnabled());
        QVERIFY(!t.ProgressBar->isVisible());

        // Ticking a box of one row clears the same day in the other.
        t.checkDay0[6]->click();
        t.checkDay0[0]->click();
        QVERIFY(!t.checkDay1[6]->isChecked());
        QVERIFY(!t.checkDay1[0]->isChecked());
        t.checkDay1[6]->click();
        QVERIFY(!t.checkDay0[6]->isChecked());
        t.checkDay0[6]->click();
        // Unticking changes nothing else.
        t.checkDay1[1]->click();
        QVERIFY(!t.checkDay0[1]->isChecked());
        t.checkDay1[1]->click();

        // Reversed dates are swapped in both fields before the count.
        t.txtDate1->setEditText(QStringLiteral("31.01.2001"));
        t.txtDate2->setEditText(QStringLiteral("1.1.2001"));
        // After the swap the range runs from 1 January to 31 January, which is 30 days. January
        // 2001 has 8 Saturdays and Sundays in that span, so 30 - 8 = 22 are counted.
        QTest::mouseClick(t.befOk, Qt::LeftButton);
        // The fields are swapped as typed; "1.1.2001" is not rewritten as "01.01.2001".
        QCOMPARE(t.txtDate1->currentText(), QStringLiteral("1.1.2001"));
        QCOMPARE(t.txtDate2->currentText(), QStringLiteral("31.01.2001"));
        QCOMPARE(t.windowTitle(), QStringLiteral("Tage zählen: 22 / 30"));
        QVERIFY(t.bezErgebnis->toPlainText().contains(QStringLiteral("Nicht gezählt wurden: So, Sa")));

        // Typing in a date field empties the result; the caption keeps the last count.
        QTest::keyClicks(t.txtDate2->lineEdit(), QStringLiteral("x"));
        QCOMPARE(t.bezErgebnis->toPlainText(), QString());
        QCOMPARE(t.windowTitle(), QStringLiteral("Tage zählen: 22 / 30"));

        // An invalid date is reported and nothing is counted.
        QVERIFY(boxen.isEmpty());
        t.txtDate1->setEditText(QStringLiteral("31.02.2001"));
        QTest::mouseClick(t.befOk, Qt::LeftButton);
        // The box title is the dialog's title without the count.
        QCOMPARE(boxen, QStringList{QStringLiteral("Tage zählen|»31.02.2001« ist kein gültiges Datum.")});
        QCOMPARE(t.bezErgebnis->toPlainText(), QString());
        QCOMPARE(t.windowTitle(), QStringLiteral("Tage zählen: 22 / 30"));
    }

    void tageZaehlenSchliessen()
    {
        // Both closing the window and pressing Escape in a date field must end the dialog;
        // otherwise imDialog reports a failure.
        imDialog<TageZaehlen>([](TageZaehlen *t) { t->close(); });
        TageZaehlenZeigen(nullptr, QFont());
        imDialog<TageZaehlen>([](TageZaehlen *t) { QTest::keyClick(t->txtDate1, Qt::Key_Escape); });
        TageZaehlenZeigen(nullptr, QFont());
    }
};

QTEST_MAIN(TstEingabefenster)
#include "tst_eingabefenster.moc"
