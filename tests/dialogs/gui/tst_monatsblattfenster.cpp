// The month sheet as a window: keys, clicks and every way out hand back the date shown.
#include "base/clock.h"
#include "base/codec.h"
#include "dialogs/gui/monatsblatt.h"
#include "testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Runs the steps once the modal sheet is up.
void imBlatt(std::function<void(Monatsblatt *)> schritte)
{
    // A zero-delay timer fires only once an event loop runs, so the steps run inside the loop of
    // the modal sheet that the caller opens right after. The lambda copies the steps because
    // imBlatt returns before the timer fires. A failed QVERIFY2 here leaves only this lambda; the
    // test still records the failure.
    QTimer::singleShot(0, [schritte] {
        // This is null when the active modal widget is missing or is not a Monatsblatt, and the
        // check below then fails the test.
        auto *blatt = qobject_cast<Monatsblatt *>(QApplication::activeModalWidget());
        QVERIFY2(blatt, "no month sheet shown");
        schritte(blatt);
    });
}

// Sends each key with its modifiers to the widget that has focus. Focus is read again before every
// key, because an earlier key may have moved it. When nothing has focus, the key goes to the sheet
// itself.
void tasten(Monatsblatt *blatt, const QList<QPair<int, Qt::KeyboardModifiers>> &folge)
{
    for (const auto &t : folge) {
        QWidget *ziel = blatt->focusWidget() ? blatt->focusWidget() : blatt;
        QTest::keyClick(ziel, Qt::Key(t.first), t.second);
    }
}

} // namespace

// Every test runs on its own Installation with the clock fixed at 15.06.2001 10:00. That fixed day
// is the "today" that the Pos1, unreadable-date and today-button cases hand back.
class TstMonatsblattFenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;

private slots:
    // Each test gets a fresh installation and an active clock override, so no test depends on
    // another.
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        // Adds a recurring holiday on 03.10. The file is encoded to Cp1252 with CRLF lines, and
        // gitterUndStatus checks its tooltip and bold day.
        testsupport::writeFile(inst->app + QStringLiteral("/Feiertag.dci"),
                               platform::toCp1252(u"[Zyklisch]\r\n03.10=Tag der Deutschen Einheit\r\n"));
        // Fixing today at 15.06.2001 makes the "in 18 Tagen" panel predictable: 15 days remain in
        // June after the 15th, plus 3 in July.
        platform::setClock([] { return QDateTime(QDate(2001, 6, 15), QTime(10, 0)); });
    }
    // Clears the override so that code running after the test does not see the fixed clock.
    void cleanup() { platform::setClock({}); }

    // Keys and ways out, each handing back the date the sheet shows.
    void tastenUndAusgaenge_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<int>>("folge"); // key codes; Shift added as 0x10000000 etc.
        QTest::addColumn<QString>("ausgang");
        QTest::addColumn<QString>("ergebnis");
        using L = QList<int>;
        // Modifiers are ORed into the key code, so one int carries both. tastenUndAusgaenge splits
        // them again with Qt::KeyboardModifierMask.
        const int S = int(Qt::ShiftModifier), C = int(Qt::ControlModifier), A = int(Qt::AltModifier);
        QTest::newRow("Enter ohne Änderung") << QStringLiteral("24.12.2001") << L{} << QStringLiteral("enter")
                                             << QStringLiteral("24.12.2001");
        // Page Down moves one month on. 31.01. has no match in February 2001, so the day is
        // clamped to 28.02. Escape still hands back the date shown, not the start date.
        QTest::newRow("Bild ab, Escape") << QStringLiteral("31.01.2001") << L{Qt::Key_PageDown} << QStringLiteral("escape")
                                         << QStringLiteral("28.02.2001");
        // Ctrl+Page Down moves one year. 29.02.2000 lands in 2001, which is not a leap year, so
        // the day becomes 28.02.2001. Closing by the window's close box also returns that date.
        QTest::newRow("Strg+Bild ab, Schließfeld") << QStringLiteral("29.02.2000") << L{C | Qt::Key_PageDown}
                                                   << QStringLiteral("schliessen") << QStringLiteral("28.02.2001");
        // Starting from 15.05.2001, these five letter keys leave 22.06.2000 on the sheet, and the
        // OK button hands it back.
        QTest::newRow("Buchstaben") << QStringLiteral("15.05.2001")
                                    << L{Qt::Key_T, Qt::Key_W, S | Qt::Key_D, Qt::Key_M, S | Qt::Key_Y}
                                    << QStringLiteral("ok") << QStringLiteral("22.06.2000");
        // In this row the expected date equals the start, so these four modified arrows end where
        // they began.
        QTest::newRow("Pfeile mit Umschalttasten") << QStringLiteral("15.05.2001")
                                                   << L{A | Qt::Key_Right, C | Qt::Key_Down, S | Qt::Key_Up, S | Qt::Key_Left}
                                                   << QStringLiteral("enter") << QStringLiteral("15.05.2001");
        QTest::newRow("Pfeile ohne und mit zwei Umschalttasten") << QStringLiteral("15.05.2001")
                                                                 << L{Qt::Key_Left, C | S | Qt::Key_Left}
                                                                 << QStringLiteral("enter") << QStringLiteral("15.05.2001");
        // Home goes to today from the fixed clock, whatever the start date was.
        QTest::newRow("Pos1") << QStringLiteral("01.01.1999") << L{Qt::Key_Home} << QStringLiteral("escape")
                              << QStringLiteral("15.06.2001");
        // A start text that is not a date opens the sheet on today.
        QTest::newRow("kein Datum") << QStringLiteral("xyz") << L{} << QStringLiteral("enter") << QStringLiteral("15.06.2001");
        // A start before the range is raised to 01.01.1500.
        QTest::newRow("zu früh") << QStringLiteral("15.03.1320") << L{} << QStringLiteral("enter")
                                 << QStringLiteral("01.01.1500");
        // Double-clicking a day label picks that day in the month shown and closes the sheet.
        QTest::newRow("Doppelklick auf einen Tag") << QStringLiteral("10.10.2001") << L{} << QStringLiteral("doppelklick 20")
                                                   << QStringLiteral("20.10.2001");
    }
    void tastenUndAusgaenge()
    {
        QFETCH(QString, start);
        QFETCH(QList<int>, folge);
        QFETCH(QString, ausgang);
        QFETCH(QString, ergebnis);
        // Set only after the keys ran. It proves the timer found the sheet, because a sheet never
        // shown would let Datumswahl return without running the steps.
        bool gelaufen = false;
        imBlatt([&](Monatsblatt *blatt) {
            QCOMPARE(blatt->windowTitle(), QStringLiteral("Wählen Sie ein Datum"));
            QList<QPair<int, Qt::KeyboardModifiers>> f;
            // Example: Shift|Qt::Key_D splits into Qt::Key_D with Qt::ShiftModifier. A bare key
            // gets NoModifier.
            for (int k : folge)
                f << qMakePair(k & ~int(Qt::KeyboardModifierMask), Qt::KeyboardModifiers(k & int(Qt::KeyboardModifierMask)));
            tasten(blatt, f);
            gelaufen = true;
            if (ausgang == QLatin1String("enter"))
                QTest::keyClick(blatt->focusWidget(), Qt::Key_Return);
            else if (ausgang == QLatin1String("escape"))
                QTest::keyClick(blatt->focusWidget(), Qt::Key_Escape);
            else if (ausgang == QLatin1String("schliessen"))
                blatt->close();
            else if (ausgang == QLatin1String("ok"))
                QTest::mouseClick(blatt->BefOk, Qt::LeftButton);
            else if (ausgang.startsWith(QLatin1String("doppelklick"))) {
                // "doppelklick " is 12 characters including the space, so mid(12) leaves the day
                // number, for example 20.
                const int tag = ausgang.mid(12).toInt();
                // Only visible labels are compared, because cells outside the month are hidden. A
                // plain click comes first, as the press–release pair comes before a real
                // double-click.
                for (QLabel *z : blatt->tg)
                    if (z->isVisible() && z->text() == QString::number(tag)) {
                        QTest::mouseClick(z, Qt::LeftButton);
                        QTest::mouseDClick(z, Qt::LeftButton);
                        break;
                    }
            }
            // If no way out closed the sheet, done(0) ends its modal loop. Datumswahl then
            // returns, the test does not hang, and the failure is reported.
            if (blatt->isVisible()) {
                blatt->done(0); // keep the test from hanging
                QFAIL("the sheet stayed open");
            }
        });
        // Datumswahl writes the chosen date back into this string in place.
        QString datum = start;
        // The expected value is true for every row, including Escape and the close box, so each
        // way out here counts as a result.
        QVERIFY(Datumswahl(nullptr, QStringLiteral("Wählen Sie ein Datum"), datum));
        QVERIFY(gelaufen);
        QCOMPARE(datum, ergebnis);
    }

    void gitterUndStatus()
    {
        // The sheet is shown without a modal loop, so its grid and panels can be inspected
        // directly.
        Monatsblatt blatt;
        blatt.Datum->setText(QStringLiteral("03.07.2001"));
        blatt.show();
        QCOMPARE(blatt.bezMonInfo->text(), QStringLiteral("Juli 2001"));
        // July 2001 begins on a Sunday: day 1 in the last column of row one, day 31 in cell 36.
        for (int i = 0; i < 6; ++i)
            QVERIFY(!blatt.tg[i]->isVisible());
        // The grid starts each week on Monday, so Sunday 01.07. sits in cell 6, and day 31 in cell
        // 6 + 30 = 36.
        QCOMPARE(blatt.tg[6]->text(), QStringLiteral("1"));
        QCOMPARE(blatt.tg[36]->text(), QStringLiteral("31"));
        for (int i = 37; i < 42; ++i)
            QVERIFY(!blatt.tg[i]->isVisible());
        // The shown date 03.07. is in cell 6 + 2 = 8 and is the only cell with a box frame.
        QCOMPARE(blatt.tg[8]->frameShape(), QFrame::Box);
        QCOMPARE(blatt.tg[9]->frameShape(), QFrame::NoFrame);
        // Sundays are bold and red. An ordinary Tuesday, such as cell 8, is not bold.
        QVERIFY(blatt.tg[6]->font().bold());
        QCOMPARE(blatt.tg[6]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(!blatt.tg[8]->font().bold());
        // The status panels are read by name, and their text is padded with one space on each
        // side.
        QCOMPARE(blatt.Panel(QStringLiteral("Datum"))->text(), QStringLiteral(" 03.07.2001 "));
        QCOMPARE(blatt.Panel(QStringLiteral("KW"))->text(), QStringLiteral(" 27. Woche "));
        QCOMPARE(blatt.Panel(QStringLiteral("vor"))->text(), QStringLiteral(" in 18 Tagen "));
        QCOMPARE(blatt.Panel(QStringLiteral("vor"))->toolTip(), QStringLiteral("Differenz zu heute"));
        // The return button stays hidden when no return date was given.
        QVERIFY(!blatt.befSwitch[1]->isVisible());

        // A click on a day of another week moves only the border; a step rebuilds the month.
        blatt.tg_Click(36);
        QCOMPARE(blatt.Datum->text(), QStringLiteral("31.07.2001"));
        QCOMPARE(blatt.tg[36]->frameShape(), QFrame::Box);
        QCOMPARE(blatt.tg[8]->frameShape(), QFrame::NoFrame);
        // The keys go to the OK button. Ctrl+Page Down gives 31.07.2002, then Page Down gives
        // 31.08.2002, then the next clamps to 30.09.2002.
        QTest::keyClick(blatt.BefOk, Qt::Key_PageDown, Qt::ControlModifier);
        QTest::keyClick(blatt.BefOk, Qt::Key_PageDown);
        QTest::keyClick(blatt.BefOk, Qt::Key_PageDown);
        QCOMPARE(blatt.Datum->text(), QStringLiteral("30.09.2002"));
        QCOMPARE(blatt.bezMonInfo->text(), QStringLiteral("September 2002"));
        // Four clicks take the date from 30.09.2002 to 30.05.2002, one month back per click. Day
        // 30 exists in each month on the way, so no clamping happens.
        QTest::mouseClick(blatt.befSwitch[2], Qt::LeftButton);
        QTest::mouseClick(blatt.befSwitch[2], Qt::LeftButton);
        QTest::mouseClick(blatt.befSwitch[2], Qt::LeftButton);
        QTest::mouseClick(blatt.befSwitch[2], Qt::LeftButton);
        QCOMPARE(blatt.Datum->text(), QStringLiteral("30.05.2002"));
        // Setting the text does not redraw the grid. AnzeigeAuffrischen rebuilds it from the new
        // date.
        blatt.Datum->setText(QStringLiteral("01.10.2001"));
        blatt.AnzeigeAuffrischen();
        const int feiertag = 3 + 0; // 01.10.2001 is a Monday: offset -1, day 3 in cell 2
        QCOMPARE(blatt.tg[feiertag - 1]->toolTip(), QStringLiteral("Tag der Deutschen Einheit"));
        QVERIFY(blatt.tg[feiertag - 1]->font().bold());
        // Saturday 06.10. is bold without a tooltip, so weekend days are bold even when they are
        // not holidays.
        QCOMPARE(blatt.tg[5]->toolTip(), QString()); // Saturday 06.10.
        QVERIFY(blatt.tg[5]->font().bold());
        // Clicking the holiday's cell shows its name in the Feiertag panel.
        blatt.tg_Click(2);
        QCOMPARE(blatt.Panel(QStringLiteral("Feiertag"))->text(), QStringLiteral("Tag der Deutschen Einheit"));
    }

    // Passing a fourth argument to Datumswahl gives the sheet a return date, shown on the return
    // button.
    void ruecksprung()
    {
        bool gelaufen = false;
        imBlatt([&](Monatsblatt *blatt) {
            QVERIFY(blatt->befSwitch[1]->isVisible());
            QCOMPARE(blatt->befSwitch[1]->text(), QStringLiteral("01.06.2001"));
            // Two clicks on one button and one on another make a net move of two years and one
            // month, from 01.06.2001 to 01.07.2003.
            QTest::mouseClick(blatt->befSwitch[5], Qt::LeftButton);
            QTest::mouseClick(blatt->befSwitch[5], Qt::LeftButton);
            QTest::mouseClick(blatt->befSwitch[3], Qt::LeftButton);
            QCOMPARE(blatt->Datum->text(), QStringLiteral("01.07.2003"));
            // The return button jumps straight back to the date passed in, however far the sheet
            // has moved.
            QTest::mouseClick(blatt->befSwitch[1], Qt::LeftButton);
            QCOMPARE(blatt->Datum->text(), QStringLiteral("01.06.2001"));
            // This button goes to today from the fixed clock.
            QTest::mouseClick(blatt->befSwitch[0], Qt::LeftButton);
            QCOMPARE(blatt->Datum->text(), QStringLiteral("15.06.2001"));
            QTest::mouseClick(blatt->befSwitch[1], Qt::LeftButton);
            gelaufen = true;
            QTest::mouseClick(blatt->BefOk, Qt::LeftButton);
        });
        QString datum = QStringLiteral("01.06.2001");
        // The result is not checked here. Only the date written back is compared below.
        Datumswahl(nullptr, QStringLiteral("Wählen Sie ein Datum für den Termin"), datum, datum);
        QVERIFY(gelaufen);
        QCOMPARE(datum, QStringLiteral("01.06.2001"));
    }

    // Accepting puts the markers back, so a sheet shown again starts like a fresh one.
    void wiederGezeigt()
    {
        Monatsblatt blatt;
        // Any text other than the keinRuecksprung marker makes the return button visible when the
        // sheet is shown.
        blatt.befSwitch[1]->setText(QStringLiteral("01.01.2000"));
        blatt.Datum->setText(QStringLiteral("05.05.2005"));
        blatt.show();
        QVERIFY(blatt.befSwitch[1]->isVisible());
        // Accepting hides the sheet and resets the return button and the month heading to their
        // markers, but keeps the chosen date.
        blatt.befOk_Click();
        QVERIFY(!blatt.isVisible());
        QCOMPARE(blatt.befSwitch[1]->text(), Monatsblatt::keinRuecksprung());
        QCOMPARE(blatt.bezMonInfo->text(), QStringLiteral("bezMonInfo"));
        QCOMPARE(blatt.Datum->text(), QStringLiteral("05.05.2005"));
        // On the next show the heading is rebuilt from Datum, and the return button is hidden
        // again because its marker was restored.
        blatt.show();
        QVERIFY(!blatt.befSwitch[1]->isVisible());
        QCOMPARE(blatt.bezMonInfo->text(), QStringLiteral("Mai 2005"));
    }
};

QTEST_MAIN(TstMonatsblattFenster)
#include "tst_monatsblattfenster.moc"
