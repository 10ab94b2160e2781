// The entry program's main window on a fixture installation: selection and edit pane,
// take-over of the fields, appending, the status labels, the layout rule, read-only mode
// and closing after a save that failed.
#include "base/clock.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "entry/gui/hauptfenster.h"
#include "rules/datenordner.h"

#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

const QString fixture = QStringLiteral(QUENDRA_SOURCE_DIR "/tests/entry/fixtures/dorvelin");

} // namespace

// Each test slot builds its own installation and window through starten. cleanup destroys them in
// reverse order, so no state carries from one slot to the next except the handlers installed once
// in initTestCase.
class TstHauptfenster : public QObject
{
    Q_OBJECT

private:
    // Temporary installation holding the copied fixture. It is reset after the window, so the
    // window is gone before its files are.
    std::unique_ptr<testsupport::Installation> m_inst;
    std::unique_ptr<Main> m_fenster;
    // Every message box as "title: text", in order of appearance. The handler from initTestCase
    // fills it and init clears it, so each test sees only its own boxes.
    QStringList m_boxen;
    // Answer the message box handler returns. 0 means the box's own default answer for its flags,
    // and any other value, such as platform::vbYes, overrides it.
    int m_antwort = 0;
    // Counts calls of the handler given to setSofortEndeHandler. A test sees that the program
    // would end without the test process ending.
    int m_enden = 0;

    // Order matters: the fixture is copied, Dorvel.Dvl may be replaced, and only then is the
    // installation activated. The command line and the read-only flag are set before Main is
    // constructed and loaded. A failing Form_Load only warns, so the test's own checks report what
    // went wrong.
    Main &starten(const QStringList &argumente = {}, const QByteArray &datei = QByteArray())
    {
        m_inst = std::make_unique<testsupport::Installation>(false);
        m_inst->copyFixture(fixture);
        // An empty datei keeps the fixture's appointment file. Any other bytes replace it
        // completely, header line included.
        if (!datei.isEmpty())
            testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"), datei);
        m_inst->activate();
        BefehlszeileSetzen(argumente);
        NurLesenSetzen(false);
        m_fenster = std::make_unique<Main>();
        bool ok = m_fenster->Form_Load();
        if (!ok)
            qWarning("Form_Load failed");
        // Shown so that geometry, scroll ranges and visual rects are real; layout and langeZeilen
        // measure them.
        m_fenster->show();
        return *m_fenster;
    }

private slots:
    // The handlers capture this and read members that init resets, so installing them once serves
    // every test.
    void initTestCase()
    {
        platform::setProgramName(QStringLiteral("dorvelin"));
        VersionErmitteln();
        // Fixed clock at 16.12.2026 08:00. Every expected "today", day count and report date below
        // follows from it; for example 24.12.2026 is "in 8 Tagen".
        platform::setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(8, 0)); });
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            m_boxen << title + QStringLiteral(": ") + text;
            return m_antwort ? m_antwort : platform::defaultAnswer(flags);
        });
        setSofortEndeHandler([this](int) { ++m_enden; });
    }

    void init()
    {
        m_boxen.clear();
        m_antwort = 0;
        m_enden = 0;
    }

    // NurLesenSetzen(false) runs again here, so a readonly test leaves no read-only flag behind
    // even if it failed early.
    void cleanup()
    {
        m_fenster.reset();
        m_inst.reset();
        NurLesenSetzen(false);
    }

    void auswahlUndFelder()
    {
        Main &f = starten();
        QVERIFY(m_boxen.isEmpty());
        QCOMPARE(f.tabelle().anzahl(), 4);
        QCOMPARE(f.Aktuell(), 0);
        QCOMPARE(f.STDatum->text(), QStringLiteral("14.12.2026"));
        // The loaded fixture has four lines, the first is selected, and its lead shows as "3T".
        QCOMPARE(f.SKBis->currentText(), QStringLiteral("3T"));
        // The load rolled lines forward and removed expired ones; that is saved with the next
        // save and shows no unsaved mark yet.
        QVERIFY(!f.Ungespeichert());
        QCOMPARE(f.Panel(QStringLiteral("Unsaved")).trimmed(), QString());

        // Selects the third line, index 2. The position panel counts from 1, which gives "Termin 3
        // von 4".
        f.AuswahlSetzen(2);
        QCOMPARE(f.Aktuell(), 2);
        // The stored "°°" becomes a line break in the edit field, while the list row keeps "°°"
        // after "dd.MM.yyyy Wd: ".
        QCOMPARE(f.STMeldung->toPlainText(), QStringLiteral("Weihnachtsfeier im Büro\nWichteln!"));
        QCOMPARE(f.ListeAnzeige->model()->index(2, 0).data().toString(),
                 QStringLiteral("24.12.2026 Do: Weihnachtsfeier im Büro°°Wichteln!"));
        QCOMPARE(f.Panel(QStringLiteral("Position")), QStringLiteral(" Termin 3 von 4 "));
        // Right after a selection the undo copy equals the stored line.
        QCOMPARE(f.UndoZeile, f.tabelle().zeile(2));
        // The labels follow the fields.
        QCOMPARE(f.Bezeichnung[0]->text(), QStringLiteral("Am Donnerstag"));
        QCOMPARE(f.SBVon->text(), QStringLiteral("24.12.2026"));
        // 24.12.2026 minus the clock's 16.12.2026 gives 8 days. The second line is the week
        // number.
        QCOMPARE(f.BezIn->text(), QStringLiteral("in 8 Tagen\n52. Woche"));
        QCOMPARE(f.Panel(QStringLiteral("Unsaved")).trimmed(), QString());

        // A date field that holds no date leaves the labels as they were.
        f.STDatum->setText(QStringLiteral("xyz"));
        // Zeit_Timer refreshes the labels from the fields; with "xyz" they keep their previous
        // texts.
        f.Zeit_Timer();
        QCOMPARE(f.Bezeichnung[0]->text(), QStringLiteral("Am Donnerstag"));
        QCOMPARE(f.BezIn->text(), QStringLiteral("in 8 Tagen\n52. Woche"));
        // ... and is not taken over: the stored date stays.
        f.TerminUebernehmen();
        // Lines start with the date as yyyyMMdd, so the unchanged prefix shows the stored date
        // survived.
        QVERIFY(f.tabelle().zeile(2).startsWith(QStringLiteral("20261224")));
    }

    void uebernehmen()
    {
        Main &f = starten();
        // Saving first stores the roll-forward done by the load, so the following checks start
        // with no unsaved mark.
        QVERIFY(f.Speichern());
        QVERIFY(!f.Ungespeichert());
        f.AuswahlSetzen(1);
        // Unchanged fields change nothing.
        f.FeldGeaendert(1);
        QVERIFY(!f.Ungespeichert());

        // With argument 0 the typed "3t" is stored normalised as "3T  " (columns 8 to 11, padded
        // to four) while the field keeps the text as typed. With argument 1 the field is rewritten
        // too: it shows "3T" and the report date becomes 16.12.2026 minus 3 days, which is
        // 13.12.2026.
        f.SKVon->setEditText(QStringLiteral("3t"));
        f.FeldGeaendert(0);
        QCOMPARE(f.SKVon->currentText(), QStringLiteral("3t"));
        QCOMPARE(f.tabelle().zeile(1).mid(8, 4), QStringLiteral("3T  "));
        QVERIFY(f.Ungespeichert());
        QCOMPARE(f.Panel(QStringLiteral("Unsaved")), QStringLiteral(" * "));
        f.FeldGeaendert(1);
        QCOMPARE(f.SKVon->currentText(), QStringLiteral("3T"));
        QCOMPARE(f.SBVon->text(), QStringLiteral("13.12.2026"));

        // A cycle that would never move is refused; the field keeps what was typed.
        f.SKZyklus->setEditText(QStringLiteral("0w"));
        f.FeldGeaendert(1);
        QCOMPARE(f.tabelle().zeile(1).mid(26, 4), QStringLiteral("1W  "));
        QCOMPARE(f.SKZyklus->currentText(), QStringLiteral("0w"));
        QVERIFY(f.Panel(QStringLiteral("Status")).contains(QStringLiteral("Zyklus")));

        // The message field: line breaks are stored as "°°", the display line follows.
        f.STMeldung->setPlainText(QStringLiteral("Chor\nProbe\n\n"));
        QCOMPARE(f.tabelle().zeile(1).mid(37), QStringLiteral("Chor°°Probe"));
        QCOMPARE(f.ListeAnzeige->model()->index(1, 0).data().toString(), QStringLiteral("16.12.2026 Mi: Chor°°Probe"));
    }

    // The date a dialog hands back ("Termin über&nehmen" of the search by day, "&Wieder
    // einfügen" of the archive) gets the date field's rule: a text that is no date brings
    // the warning and today's date, never a line without a valid date. The labels follow.
    void rueckgabeMitDatumsregel_data()
    {
        QTest::addColumn<bool>("archiv");
        QTest::addColumn<QString>("eingabe"); // the day field's text, or the archive line
        QTest::addColumn<QString>("warnung"); // the text named by the warning, "" for none
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("meldenAb");
        QTest::addColumn<QString>("meldung");
        // 31.02 does not exist, so the warning names the typed text and the clock's date
        // 16.12.2026 is used.
        QTest::newRow("Terminsuche 31.02.2001") << false << "31.02.2001" << "31.02.2001" << "16.12.2026"
                                                << "15.12.2026" << "?";
        QTest::newRow("Terminsuche xyz") << false << "xyz" << "xyz" << "16.12.2026" << "15.12.2026" << "?";
        // A valid but unpadded date is accepted without a warning and shown padded as 01.05.2001.
        QTest::newRow("Terminsuche 1.5.2001") << false << "1.5.2001" << "" << "01.05.2001" << "30.04.2001" << "?";
        QTest::newRow("Terminsuche 24.12.2001") << false << "24.12.2001" << "" << "24.12.2001" << "23.12.2001"
                                                << "?";
        // The first word of the archive line is taken as the date and the rest as the message, so
        // "kaputt" survives while the date falls back to today.
        QTest::newRow("Archiv kaputt") << true << "xx.yy.zzzz kaputt" << "xx.yy.zzzz" << "16.12.2026"
                                       << "15.12.2026" << "kaputt";
        QTest::newRow("Archiv gut") << true << "24.12.2000 Weihnachten" << "" << "24.12.2000" << "23.12.2000"
                                    << "Weihnachten";
    }

    void rueckgabeMitDatumsregel()
    {
        QFETCH(bool, archiv);
        QFETCH(QString, eingabe);
        QFETCH(QString, warnung);
        QFETCH(QString, datum);
        QFETCH(QString, meldenAb);
        QFETCH(QString, meldung);
        Main &f = starten();
        // The archive holds exactly this one line with CRLF, so the dialog's list must show one
        // entry before it is driven.
        if (archiv)
            testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Old"), eingabe.toLatin1() + "\r\n");
        const int vorher = f.tabelle().anzahl();
        // The dialog is used as the user would: a text in the day field and F5, or the
        // line chosen in the archive and "&Wieder einfügen".
        bool bedient = false;
        // The dialog runs modally, so this callback is queued before it opens and fires inside the
        // dialog's own event loop. Until the dialog and its controls are ready it re-arms itself
        // every 10 ms. The return after a click or trigger stops the polling.
        std::function<void()> bedienen = [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (archiv) {
                QPushButton *altes = nullptr;
                for (QPushButton *b : w ? w->findChildren<QPushButton *>() : QList<QPushButton *>()) {
                    if (b->text() == QStringLiteral("&Wieder einfügen"))
                        altes = b;
                }
                auto *liste = w ? w->findChild<QListWidget *>(QStringLiteral("Liste")) : nullptr;
                // Clicks only once the list holds the single line and the button is enabled, so an
                // empty or not yet filled dialog is not acted on.
                if (altes && liste && liste->count() == 1 && altes->isEnabled()) {
                    bedient = true;
                    altes->click();
                    return;
                }
            } else if (auto *feld = w ? w->findChild<QLineEdit *>(QStringLiteral("txtDatum")) : nullptr) {
                feld->setText(eingabe);
                for (QAction *a : w->findChildren<QAction *>()) {
                    if (a->objectName() == QLatin1String("mnuTerminNeu")) {
                        bedient = true;
                        a->trigger();
                        return;
                    }
                }
            }
            QTimer::singleShot(10, bedienen);
        };
        QTimer::singleShot(0, bedienen);
        if (archiv)
            f.PulAbgelaufeneZeigen_Click();
        else
            f.mnuFreizeit_Click();
        // Proves the dialog was actually driven and not merely left.
        QVERIFY(bedient);

        // Either no box at all, or exactly one box titled "Dorvel" naming the rejected text.
        const QStringList erwartet =
            warnung.isEmpty() ? QStringList()
                              : QStringList{QStringLiteral("Dorvel: »") + warnung +
                                            QStringLiteral("« ist kein gültiges Datum. Setze Datum auf heute!")};
        QCOMPARE(m_boxen, erwartet);
        QCOMPARE(f.tabelle().anzahl(), vorher + 1);
        const QString zeile = f.tabelle().zeile(f.Aktuell());
        // Rebuilds yyyyMMdd from dd.MM.yyyy; for example "24.12.2001" gives "2001"+"12"+"24".
        QCOMPARE(zeile.left(8), datum.mid(6, 4) + datum.mid(3, 2) + datum.left(2));
        QCOMPARE(zeile.mid(37), meldung);
        QCOMPARE(f.STDatum->text(), datum);
        QCOMPARE(f.STMeldung->toPlainText(), meldung);
        QCOMPARE(f.SBVon->text(), meldenAb);
        QCOMPARE(f.Bezeichnung[0]->text(),
                 QStringLiteral("Am ") + platform::weekdayName(platform::toDate(datum).dayOfWeek()));
        // Nothing to correct when the field is left later.
        m_boxen.clear();
        // The field now holds a valid date, so leaving it raises no second warning.
        f.STDatum_LostFocus();
        QVERIFY(m_boxen.isEmpty());
    }

    void hinzufuegen()
    {
        Main &f = starten();
        // "kein Datum" becomes the clock's 20261216 and the call returns 1. The line layout is
        // date (8), lead (4), two unset fields (4 and 10), cycle (4, here "1J  " from "1j"), "Alle
        // ", then the message.
        QCOMPARE(f.TerminHinzufuegen(QStringLiteral("kein Datum"), QString(), QString(), QString(), QString(),
                                     QStringLiteral("1j"), QStringLiteral("Neu")),
                 1);
        QCOMPARE(f.Aktuell(), 4);
        QCOMPARE(f.ListeAnzeige->currentIndex().row(), 4);
        QCOMPARE(f.tabelle().zeile(4), QStringLiteral("202612161T  -   -         1J  Alle   Neu"));
        QCOMPARE(f.STMeldung->toPlainText(), QStringLiteral("Neu"));

        // With Tagefrüher set to 2W, an empty lead is stored as "2W  " and an empty message as
        // "?".
        IniSchreiben(QString(), QString(), QStringLiteral("Tagefrüher"), QStringLiteral("2W"));
        // Fills the table with exactly TerminGrenze lines. The append at that count still
        // succeeds, and the next one returns 0 and leaves the count at TerminGrenze + 1.
        QStringList voll(TerminGrenze, QStringLiteral("20270101-   -   -         -   Alle   x"));
        f.tabelle().alleSetzen(voll);
        QCOMPARE(f.TerminHinzufuegen(QStringLiteral("1.2.2027"), QString(), QString(), QString(), QString(),
                                     QString(), QString()),
                 1);
        QCOMPARE(f.tabelle().zeile(TerminGrenze), QStringLiteral("202702012W  -   -         -   Alle   ?"));
        QCOMPARE(f.TerminHinzufuegen(QString(), QString(), QString(), QString(), QString(), QString(), QString()), 0);
        QCOMPARE(f.tabelle().anzahl(), TerminGrenze + 1);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("anteil");
        QTest::addColumn<int>("prozent");
        // Shares above the accepted range, non-numbers, and exponent forms too large in either
        // direction all fall back to 20. A fractional "10.9" is truncated to 10, and 40 and 10 are
        // kept.
        QTest::newRow("60 gilt als 20") << QStringLiteral("60") << 20;
        QTest::newRow("keine Zahl gilt als 20") << QStringLiteral("viel") << 20;
        QTest::newRow("1e10 gilt als 20") << QStringLiteral("1e10") << 20;
        QTest::newRow("-3e9 gilt als 20") << QStringLiteral("-3e9") << 20;
        QTest::newRow("10,9 gilt als 10") << QStringLiteral("10.9") << 10;
        QTest::newRow("40") << QStringLiteral("40") << 40;
        QTest::newRow("10") << QStringLiteral("10") << 10;
    }

    void layout()
    {
        QFETCH(QString, anteil);
        QFETCH(int, prozent);
        Main &f = starten();
        IniSchreiben(QString(), QString(), QStringLiteral("TxtEingabeGr"), anteil);
        f.resize(700, 500);
        f.Form_Resize();
        // Expected geometry in twips, 15 per pixel. For example, with innen 7000, 20 % and
        // STMeldung at y 20: hoehe = 1400 + 300 + 120 = 1820, giving a height of 121 px and a y of
        // (7000 − 1820 − 350) / 15 = 322 px. hoehe is capped at 3000 twips.
        const int innen = (f.centralWidget()->height() + f.statusBar()->height()) * 15;
        const int hoehe = qMin(3000, prozent * innen / 100 + f.STMeldung->y() * 15 + 120);
        QCOMPARE(f.Rahmen->height(), qRound(hoehe / 15.0));
        QCOMPARE(f.Rahmen->y(), qRound((innen - hoehe - 350) / 15.0));
        QVERIFY(f.ListeAnzeige->y() + f.ListeAnzeige->height() <= f.Rahmen->y());
        // The list spans the window minus three times its left offset.
        QCOMPARE(f.ListeAnzeige->width(), 700 - 3 * f.ListeAnzeige->x());

        // A narrow window keeps the widths.
        const int breite = f.ListeAnzeige->width();
        // Shrinking the window to 500 leaves the list width unchanged.
        f.resize(500, 500);
        f.Form_Resize();
        QCOMPARE(f.ListeAnzeige->width(), breite);
    }

    // Every line of the list shows whole, however short the lines around it are: none is cut
    // with "…", and the horizontal scroll bar reaches the end of the longest. Also after a
    // short line grew while it was edited.
    void langeZeilen()
    {
        // The middle line is much wider than the viewport, and its neighbours "Miete" and "Post"
        // are short.
        const QByteArray lang = QByteArray("Lange Meldung ").repeated(12) + "Ende";
        Main &f = starten({}, "..Dorvelin 4.090000\r\n"
                              "20270105-   -   -         -   Alle   Miete\r\n"
                              "20270106-   -   -         -   Alle   " + lang + "\r\n"
                              "20270107-   -   -         -   Alle   Post\r\n");
        QListView *liste = f.ListeAnzeige;
        QCOMPARE(liste->model()->rowCount(), 3);
        // The item's text keeps this much space free on both sides.
        const int rand = 2 * (liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1);
        QString fehler;
        const auto ganz = [&] {
            fehler.clear();
            const QFontMetrics fm(liste->font());
            int breiteste = 0;
            for (int i = 0; i < liste->model()->rowCount(); ++i) {
                const QModelIndex ix = liste->model()->index(i, 0);
                const int noetig = fm.horizontalAdvance(ix.data().toString()) + rand;
                breiteste = qMax(breiteste, noetig);
                if (liste->visualRect(ix).width() < noetig)
                    fehler += QStringLiteral("line %1 needs %2 points, has %3; ")
                                  .arg(i).arg(noetig).arg(liste->visualRect(ix).width());
            }
            // Scroll maximum plus viewport width is the widest content the user can reach.
            const int reicht = liste->horizontalScrollBar()->maximum() + liste->viewport()->width();
            if (reicht < breiteste)
                fehler += QStringLiteral("scroll range reaches %1 of %2 points").arg(reicht).arg(breiteste);
            return fehler.isEmpty();
        };
        // Precondition: without a line wider than the viewport, scrolling would not be tested at
        // all.
        QVERIFY(QFontMetrics(liste->font()).horizontalAdvance(QString::fromLatin1(lang)) > liste->viewport()->width());
        // Polled, because item sizes and scroll ranges are recalculated after events are
        // processed.
        QTRY_VERIFY2(ganz(), qPrintable(fehler));
        // Cut at the window's edge rather than with "…", should the list ever be narrower.
        QCOMPARE(liste->textElideMode(), Qt::ElideNone);

        // Makes the former shortest line, "Post", the widest by far. The list row must grow with
        // it while being edited.
        f.AuswahlSetzen(2);
        f.STMeldung->setPlainText(QString::fromLatin1(lang + lang));
        QCOMPARE(liste->model()->index(2, 0).data().toString(),
                 QStringLiteral("07.01.2027 Do: ") + QString::fromLatin1(lang + lang));
        QTRY_VERIFY2(ganz(), qPrintable(fehler));
    }

    void nurLesen()
    {
        // The "readonly" argument sets the read-only state during load.
        Main &f = starten({QStringLiteral("readonly")});
        QVERIFY(NurLesen());
        QVERIFY(f.windowTitle().endsWith(QStringLiteral(" - nur Leserechte")));
        QVERIFY(f.STMeldung->isReadOnly());
        QVERIFY(!f.befSymbol[2]->isEnabled());
        QCOMPARE(f.befSymbol[0]->toolTip(), QStringLiteral("Beendet das Programm"));
        const QByteArray vorher = testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"));
        // Closing ends once, writes neither the appointment file nor the font setting into
        // Quendra.ini.
        f.close();
        QCOMPARE(m_enden, 1);
        QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl")), vorher);
        QVERIFY(!testsupport::readFile(m_inst->win + QStringLiteral("/Quendra.ini")).contains("SchriftName"));
    }

    void schliessenNachFehlgeschlagenemSpeichern()
    {
        Main &f = starten();
        const QString daten = m_inst->daten;
        const QByteArray vorher = testsupport::readFile(daten + QStringLiteral("/Dorvel.Dvl"));
        // Make the data folder refuse new files (for root through the immutable flag).
        QFile::setPermissions(daten, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool chattr = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), daten}) == 0;
        // Restores write access on every exit, including QSKIP and failed checks, so cleanup can
        // delete the installation.
        auto freigeben = qScopeGuard([&] {
            if (chattr)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), daten});
            QFile::setPermissions(daten, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        // If a file can still be created, the folder could not be locked, and the test skips
        // instead of reporting wrong results.
        QFile probe(daten + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("Der Daten-Ordner lässt sich hier nicht sperren.");
        }

        // m_antwort is still 0, so the question gets its default answer No: no end, the window
        // stays.
        f.close(); // answered with the default: No
        QCOMPARE(m_enden, 0);
        QVERIFY(f.isVisible());
        // First the save error, then the question whether to end anyway.
        QCOMPARE(m_boxen.size(), 2);
        QVERIFY(m_boxen[0].contains(QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten.")));
        QCOMPARE(m_boxen[1],
                 QStringLiteral("Termine speichern: Die Termine konnten nicht gespeichert werden. Trotzdem beenden?"));
        QVERIFY(f.Ungespeichert());
        QCOMPARE(f.Panel(QStringLiteral("Status")), QStringLiteral("Termine nicht gespeichert!"));
        // The failure status survives a change of selection, and the unsaved mark stays.
        f.AuswahlSetzen(1);
        QCOMPARE(f.Panel(QStringLiteral("Status")), QStringLiteral("Termine nicht gespeichert!"));
        QCOMPARE(f.Panel(QStringLiteral("Unsaved")).trimmed(), QStringLiteral("*"));
        QCOMPARE(testsupport::readFile(daten + QStringLiteral("/Dorvel.Dvl")), vorher);

        // Yes ends the program once, with the file unchanged and no Dorvel.Old written.
        m_antwort = platform::vbYes;
        f.close();
        QCOMPARE(m_enden, 1);
        QCOMPARE(testsupport::readFile(daten + QStringLiteral("/Dorvel.Dvl")), vorher);
        QVERIFY(!QFile::exists(daten + QStringLiteral("/Dorvel.Old")));
    }
};

QTEST_MAIN(TstHauptfenster)
#include "tst_hauptfenster.moc"
