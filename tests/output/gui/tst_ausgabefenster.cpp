// The output window: start-up, menus, font, the first tick and the end command.
#include "base/clock.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "entry/terminzeile.h"
#include "output/gui/ausgabefenster.h"
#include "terminfixture.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Runs the output window through start-up, ticks and ending without real time or real dialogs.
// initTestCase replaces the platform clock with g_uhr, counts calls to the immediate-end handler
// and records every message box. Each init then builds a fresh installation with an app ini, user
// settings and a one-entry date file. Tests construct an Ausgabefenster, call Form_Load (false
// means the window ended at once), drive it with Zeit_Timer, and check its text, ini keys and the
// sofortEnden counter. kJetzt is the fixed "now", 1 May 2001 09:30, against which every stored
// time and date is compared.
const QDateTime kJetzt(QDate(2001, 5, 1), QTime(9, 30));
// The clock read by the code under test; init resets it, so a test that moves it cannot affect the
// next one.
QDateTime g_uhr = kJetzt;

// Builds a date-file line in which only the date and message vary; the three "-" fill the other
// fields.
QString zeile(const QString &datum, const QString &meldung)
{
    return testsupport::terminzeile(datum, QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), meldung);
}

} // namespace

class TstAusgabefenster : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> inst;
    // Counts immediate-end requests, so tests can check how often the window tried to end rather
    // than having the process stop.
    int sofortEnden = 0;
    // Every box shown, in order, as "title: text".
    QStringList boxen;
    // Optional answer for boxes; when null, the handler answers with platform::defaultAnswer for
    // the box's flags.
    std::function<int(const QString &, int, const QString &)> boxAntwort;

    // Reads from the default ini (empty file name); "<fehlt>" comes back for an absent key, so
    // tests can tell a missing value from an empty one.
    QString lesen(const QString &schluessel, const QString &abschnitt = "Dorvel")
    {
        return IniLesen(QString(), abschnitt, schluessel, "<fehlt>");
    }
    void schreiben(const QString &schluessel, const QString &wert, const QString &abschnitt = "Dorvel")
    {
        IniSchreiben(QString(), abschnitt, schluessel, wert);
    }
    // Replaces the data file with a header line plus the given lines, CRLF-separated and Latin-1
    // encoded.
    void termine(const QStringList &zeilen)
    {
        testsupport::writeFile(inst->daten + "/Dorvel.Dvl",
                               ("..Dorvelin 4.100000\r\n" + zeilen.join("\r\n") + "\r\n").toLatin1());
    }

private slots:
    // The hooks are set once for all tests and capture this, so they depend on the test object
    // outliving every window.
    void initTestCase()
    {
        platform::setProgramName("dorvel");
        platform::setClock([] { return g_uhr; });
        setSofortEndeHandler([this](int) { ++sofortEnden; });
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &titel) {
            boxen << titel + ": " + text;
            return boxAntwort ? boxAntwort(text, flags, titel) : platform::defaultAnswer(flags);
        });
    }
    void init()
    {
        // A fresh installation for each test keeps ini and data files from one test out of the
        // next.
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        // The app ini points the data folder at this installation and sets NoInstanceWatch=1; it
        // is written before any window loads.
        testsupport::writeFile(inst->app + "/DudUvuvi.ini",
                               ("[Ordner]\r\nDirData=" + inst->daten + "\r\n[Allgemein]\r\nNoInstanceWatch=1\r\n").toLocal8Bit());
        schreiben("User", "Anna", "Allgemein");
        schreiben("LänderHinweis", "0", "Allgemein");
        termine({zeile("20010501", "Zahnarzt")});
        sofortEnden = 0;
        boxen.clear();
        boxAntwort = nullptr;
        // Read-only mode is reset here because endCommand turns it on.
        NurLesenSetzen(false);
        g_uhr = kJetzt;
    }

    // Checks what the constructor alone sets up, before Form_Load: title, placeholder text, tool
    // buttons by index, named actions with their texts and shortcuts.
    void controls()
    {
        Ausgabefenster f({});
        QCOMPARE(f.windowTitle(), "Dorvel - Terminausgabe");
        QCOMPARE(f.Text->toPlainText(), "Bitte einen Moment Geduld...");
        // Each of the indices 0, 54, 65, 2 and 55 must yield a button.
        for (int i : {0, 54, 65, 2, 55})
            QVERIFY(f.befSymbol(i));
        QCOMPARE(f.befSymbol(0)->toolTip(), "Programm beenden");
        QCOMPARE(f.befSymbol(55)->toolTip(), "Meldungen drucken");
        const QStringList namen{"PulSpeichern", "PulDrucken", "PulEnde", "mnuTeleWählen", "mnuPrgDorvelin",
                                "mnuAusgabeHeuteNichtMehr", "PulAnleitung", "mnuTips", "PulInfo", "mnuAGB",
                                "PulWerbung", "mnuURLHomePage", "mnuURLUpdate", "mnuAusDatum(0)", "mnuAusDatum(6)"};
        for (const QString &n : namen)
            QVERIFY2(f.aktion(n), qPrintable(n));
        QCOMPARE(f.aktion("PulEnde")->text(), "Be&enden");
        QCOMPARE(f.aktion("PulEnde")->shortcut(), QKeySequence(Qt::Key_F12));
        QCOMPARE(f.aktion("mnuAusDatum(5)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
        QCOMPARE(f.aktion("mnuAusgabeHeuteNichtMehr")->text(), "Heute &keine Termin-Ausgabe mehr");
        // The end command is there from the start.
        QVERIFY(f.aktion("PulEnde")->isEnabled());
        QVERIFY(f.befSymbol(0)->isEnabled());
        // The buttons never keep the focus.
        QCOMPARE(f.befSymbol(0)->focusPolicy(), Qt::NoFocus);

        // The text keeps equal margins and reaches down to the status bar; the sun's
        // places stay at the right edge.
        f.resize(800, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QWidget *flaeche = f.centralWidget();
        // At 800×600 the text sits 8 px in from the left and 48 px down. It is 16 px narrower than
        // the central area, leaving 8 px on each side, and its bottom meets the central area's
        // bottom. The sun picture ends 8 px from the right edge, and its label ends where the
        // picture starts.
        QCOMPARE(f.Text->x(), 8);
        QCOMPARE(f.Text->y(), 48);
        QCOMPARE(f.Text->width(), flaeche->width() - 16);
        QCOMPARE(f.Text->y() + f.Text->height(), flaeche->height());
        QCOMPARE(f.BildSonne->x() + f.BildSonne->width(), flaeche->width() - 8);
        QCOMPARE(f.BezSonne->x() + f.BezSonne->width(), f.BildSonne->x());
    }

    // Only the exact value "Ja" shows the day menu: "ja" and an empty value both hide it.
    void dayNavigationMenu_data()
    {
        QTest::addColumn<QString>("nurIch");
        QTest::addColumn<bool>("sichtbar");
        QTest::newRow("Ja") << "Ja" << true;
        QTest::newRow("lower case") << "ja" << false;
        QTest::newRow("missing") << "" << false;
    }
    void dayNavigationMenu()
    {
        QFETCH(QString, nurIch);
        QFETCH(bool, sichtbar);
        schreiben("NurIch", nurIch, "Allgemein");
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        QCOMPARE(f.mnuAusDatumX->menuAction()->isVisible(), sichtbar);
    }

    // The six values are stored in the order of the keys listed in font(). The expected results
    // are what the window ends up with: "8,25" gives 8.0 and "36" gives 12.75. "-1" and "Wahr"
    // switch bold and italic on; "0" and "Falsch" leave them off. A numeric colour is read with
    // red in the low byte: 255 gives (255,0,0) and 65535 gives (255,255,0). "rot" and empty values
    // keep the palette colours.
    void font_data()
    {
        QTest::addColumn<QStringList>("werte"); // name, size, bold, italic, text colour, back colour
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("groesse");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<bool>("kursiv");
        QTest::addColumn<QColor>("vorne");
        QTest::addColumn<QColor>("hinten");
        // Defaults are compared with the application palette's Text and Base colours, so the rows
        // do not depend on the style in use.
        const QColor schwarz = QPalette().color(QPalette::Text), weiss = QPalette().color(QPalette::Base);
        QTest::newRow("defaults") << QStringList{"", "", "", "", "", ""} << "Courier New" << 12.0 << false << false
                                  << schwarz << weiss;
        QTest::newRow("decimal comma") << QStringList{"", "8,25", "", "", "", ""} << "Courier New" << 8.0 << false
                                       << false << schwarz << weiss;
        QTest::newRow("too large") << QStringList{"", "36", "", "", "", ""} << "Courier New" << 12.75 << false
                                   << false << schwarz << weiss;
        QTest::newRow("all set") << QStringList{"Liberation Sans", "10.5", "-1", "Wahr", "255", "65535"}
                                 << "Liberation Sans" << 10.5 << true << true << QColor(255, 0, 0) << QColor(255, 255, 0);
        QTest::newRow("switches off, no colour") << QStringList{"", "", "0", "Falsch", "rot", ""} << "Courier New"
                                                 << 12.0 << false << false << schwarz << weiss;
    }
    void font()
    {
        QFETCH(QStringList, werte);
        QFETCH(QString, name);
        QFETCH(double, groesse);
        QFETCH(bool, fett);
        QFETCH(bool, kursiv);
        QFETCH(QColor, vorne);
        QFETCH(QColor, hinten);
        const QStringList schluessel{"SchriftName", "SchriftGröße", "SchriftFett", "SchriftKursiv",
                                     "SchriftVordergrundFarbe", "SchriftHintergrundFarbe"};
        // Empty strings are written too, so every key is present before SchriftUndFensterLaden
        // reads them.
        for (int i = 0; i < schluessel.size(); ++i)
            schreiben(schluessel[i], werte[i]);
        Ausgabefenster f({});
        f.SchriftUndFensterLaden();
        QCOMPARE(f.Text->font().family(), name);
        QCOMPARE(f.Text->font().pointSizeF(), groesse);
        QCOMPARE(f.Text->font().bold(), fett);
        QCOMPARE(f.Text->font().italic(), kursiv);
        QCOMPARE(f.Text->palette().color(QPalette::Text), vorne);
        QCOMPARE(f.Text->palette().color(QPalette::Base), hinten);
    }

    void onceADayAtStart()
    {
        // A run already stamped at 07:00 today makes a plain start end at once and leaves the
        // stamp unchanged. The /n switch runs anyway, restamps at 09:30, names the save file after
        // the date and sets EndeZeitpunkt 86400 s after now.
        schreiben("letzte_Ausgabe", "01.05.2001 07:00:00");
        {
            Ausgabefenster f({});
            QVERIFY(!f.Form_Load());
            QCOMPARE(sofortEnden, 1);
            QCOMPARE(lesen("letzte_Ausgabe"), "01.05.2001 07:00:00");
        }
        {
            AusgabeSchalter s;
            s.n = true;
            Ausgabefenster f(s);
            QVERIFY(f.Form_Load());
            QCOMPARE(lesen("letzte_Ausgabe"), "01.05.2001 09:30:00");
            QCOMPARE(f.SpeicherName, "Dorvel-20010501.txt");
            QCOMPARE(f.EndeZeitpunkt, kJetzt.addSecs(86400));
            QCOMPARE(f.DatumPanel(), " Dienstag, 1. Mai 2001, 18. Woche ");
            QCOMPARE(f.ZeitPanel(), " 09:30 ");
            QCOMPARE(f.BezSonne->text(), QString());
        }
        // The user's "not today" holds against "/n" as well.
        Ausgabefenster f({});
        // The click stores today's date and checks the menu item; after that, even a window with n
        // set ends at load.
        f.mnuAusgabeHeuteNichtMehr_Click();
        QCOMPARE(lesen("AusgabeHeuteNichtMehr"), "01.05.2001");
        QVERIFY(f.aktion("mnuAusgabeHeuteNichtMehr")->isChecked());
        AusgabeSchalter s;
        s.n = true;
        Ausgabefenster g(s);
        QVERIFY(!g.Form_Load());
        QCOMPARE(sofortEnden, 2);
    }

    void firstTick()
    {
        // Auto-end at 600 s keeps the first tick from ending the window.
        schreiben("DorvelAutoEnde", "600");
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        f.Zeit_Timer();
        QVERIFY(f.AusgabeErledigt);
        QCOMPARE(f.MeldungenAnzahl(), 1);
        // The text holds the greeting with the user from init, the date line, 80 underscores, the
        // single entry and the end marker, all CRLF-terminated.
        QCOMPARE(f.TextInhalt(), "Meldungen für Anna.\r\nDienstag, 1. Mai 2001, 18. Woche\r\n" + QString(80, '_') +
                                     "\r\n\r\n*01.05.2001 (Di): Zahnarzt\r\n\r\n*** Ende ***\r\n");
        QCOMPARE(f.abschnitte()[2], "*01.05.2001 (Di): Zahnarzt\r\n");
        QCOMPARE(f.StatusText(), "Bereit");
        QVERIFY(f.ZeitBringOnTop.isActive());
        QCOMPARE(sofortEnden, 0);
        // Later ticks leave the output alone.
        f.Zeit_Timer();
        QVERIFY(f.TextInhalt().endsWith("*** Ende ***\r\n"));
        QCOMPARE(f.TextInhalt().count("*** Ende ***"), 1);
    }

    // A tick that comes while a box of the output run is open does not start it again.
    void tickDuringBox()
    {
        // The export fails, so the error report opens a box.
        termine({zeile("20010501", "Normal")});
        // Output is enabled with a target under a folder that does not exist, so the export fails
        // and the error report opens a box.
        testsupport::writeFile(inst->app + "/Ausgabe/Ausgabe.ini",
                               "[Allgemein]\r\nAktiviert=1\r\n[Dateien]\r\nAusgabe=fehlt/x.htm\r\n");
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        int verschachtelt = 0;
        // The first box re-enters Zeit_Timer once; verschachtelt limits it to one nested tick, and
        // the checks that follow show the output was still written only once.
        boxAntwort = [&](const QString &, int flags, const QString &) {
            if (verschachtelt++ == 0)
                f.Zeit_Timer();
            return platform::defaultAnswer(flags);
        };
        f.Zeit_Timer();
        QVERIFY(verschachtelt >= 1);
        QCOMPARE(f.TextInhalt().count("Normal"), 1);
        QCOMPARE(f.TextInhalt().count("*** Ende ***"), 1);
        QVERIFY(boxen[0].contains("Es ist ein Fehler bei der Terminausgabe aufgetreten."));
        // The stored error number starts with 76.
        QVERIFY(lesen("Nummer", "Fehler").startsWith("76"));
    }

    void missingAndOldFiles()
    {
        // No data file, only an unrelated file in the data folder: load still succeeds and the
        // first tick reports once, then ends.
        QFile::remove(inst->daten + "/Dorvel.Dvl");
        testsupport::writeFile(inst->daten + "/Notiz.txt", "x");
        {
            Ausgabefenster f({});
            QVERIFY2(f.Form_Load(), qPrintable(boxen.join("\n")));
            f.Zeit_Timer();
            QCOMPARE(sofortEnden, 1);
            QCOMPARE(boxen.size(), 1);
            QVERIFY(boxen[0].startsWith("Dorvel, keine Termine gefunden: Die Termindatei »" + inst->daten +
                                        "/Dorvel.Dvl« kann nicht gefunden werden."));
            QVERIFY(f.Text->toPlainText().contains("... 2 ..."));
        }
        boxen.clear();
        // A file whose header carries an old version triggers the old-DOS-version box.
        testsupport::writeFile(inst->daten + "/Dorvel.Dvl", "..Dorvelin 3.48\r\n");
        const QString protokoll = inst->root.path() + "/geoeffnet.txt";
        // Points program starts at a protocol file, which is read after this block to see what was
        // started.
        qputenv("QUENDRA_OEFFNEN", protokoll.toLocal8Bit());
        {
            // The run before counts as today's run, whatever became of it.
            QCOMPARE(lesen("letzte_Ausgabe"), "01.05.2001 09:30:00");
            AusgabeSchalter s;
            s.n = true;
            Ausgabefenster f(s);
            QVERIFY(f.Form_Load());
            f.Zeit_Timer();
            QCOMPARE(sofortEnden, 2);
            QCOMPARE(boxen.size(), 1);
            QVERIFY(boxen[0].startsWith("Dorvel 0,03: Oh, die Termine stammen aus einer alten DOS-Version."));
        }
        qunsetenv("QUENDRA_OEFFNEN");
        // Yes starts the entry program of the program folder.
        QVERIFY(testsupport::readFile(protokoll).startsWith(("START " + inst->app + "/dorvelin IN " + inst->app).toLocal8Bit()));

        // A file that is there but cannot be read: one error report, then the end.
        boxen.clear();
        // A folder with the data file's name exists but cannot be read as a file; this yields one
        // error report with a number starting with 75, and the window ends.
        QFile::remove(inst->daten + "/Dorvel.Dvl");
        QDir().mkpath(inst->daten + "/Dorvel.Dvl");
        {
            AusgabeSchalter s;
            s.n = true;
            Ausgabefenster f(s);
            QVERIFY(f.Form_Load());
            f.Zeit_Timer();
            QCOMPARE(sofortEnden, 3);
            QCOMPARE(boxen.size(), 1);
            QVERIFY(boxen[0].contains("Es ist ein Fehler bei der Terminausgabe aufgetreten."));
            QVERIFY(lesen("Nummer", "Fehler").startsWith("75"));
        }
        QDir().rmdir(inst->daten + "/Dorvel.Dvl");
    }

    // Only an entry from 2000, DCIout empty and DorvelAusBeiNix=1: the tick finds no messages and
    // ends.
    void nothingDueEnds()
    {
        termine({zeile("20000101", "Alt")});
        schreiben("DCIout", "");
        schreiben("DorvelAusBeiNix", "1");
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        f.Zeit_Timer();
        QCOMPARE(sofortEnden, 1);
        QCOMPARE(f.MeldungenAnzahl(), 0);
    }

    // Three routes to the end command: the auto-end time reached on a tick, Esc in the text, and
    // closing from outside. Each stores the app folder under Dir.
    void endCommand()
    {
        schreiben("DorvelAutoEnde", "0");
        {
            Ausgabefenster f({});
            QVERIFY(f.Form_Load());
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            // The auto-end time has come: the output is shown and the program ends on the same tick.
            g_uhr = kJetzt.addSecs(1);
            f.Zeit_Timer();
            QVERIFY(f.AusgabeErledigt);
            QCOMPARE(sofortEnden, 1);
            QCOMPARE(lesen("Dir"), inst->app);
            QVERIFY(lesen("DorvelForm_Weite").toInt() > 2000);
        }
        schreiben("DorvelAutoEnde", "86400");
        // Clears the Dorvel section of the win folder's Quendra.ini between blocks, so each
        // block's stored values are checked fresh.
        platform::iniDeleteSection(inst->win + "/Quendra.ini", "Dorvel");
        {
            // Esc in the output text runs the end command.
            Ausgabefenster f({});
            QVERIFY(f.Form_Load());
            f.show();
            QTest::keyClick(f.Text, Qt::Key_Escape);
            QCOMPARE(sofortEnden, 2);
            QCOMPARE(lesen("Dir"), inst->app);
        }
        platform::iniDeleteSection(inst->win + "/Quendra.ini", "Dorvel");
        {
            // Closing from outside does the same; read-only mode stores no geometry.
            NurLesenSetzen(true);
            Ausgabefenster f({});
            f.show();
            f.close();
            QCOMPARE(sofortEnden, 3);
            QCOMPARE(lesen("Dir"), inst->app);
            // In read-only mode the height key stays absent while Dir is still written.
            QCOMPARE(lesen("DorvelForm_Höhe"), "<fehlt>");
        }
    }
};

QTEST_MAIN(TstAusgabefenster)
#include "tst_ausgabefenster.moc"
