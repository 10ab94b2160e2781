// Commands of the entry window on a fixture installation: exchange files, the organizer
// export, tips and about box, the window size command, the sales menu and the tips at the
// first paint.
#include "base/codec.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/druckvorgabe.h"
#include "base/gui/drucker.h"
#include "base/gui/meldungen.h"
#include "base/gui/printerset.h"
#include "base/hilfe.h"
#include "entry/gui/dateiwahl.h"
#include "entry/gui/hauptfenster.h"
#include "entry/gui/infofenster.h"
#include "entry/gui/tippsfenster.h"
#include "entry/termintabelle.h"

#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace
{

// Source folder of the installation that starten copies anew for every test, so each test starts
// from the same settings and appointments whatever the previous test wrote.
const QString fixture = QStringLiteral(QUENDRA_SOURCE_DIR "/tests/entry/fixtures/dorvelin");
// The file dialog's answer that takes its proposal.
const QString kVorschlagNehmen = QStringLiteral("<Vorschlag>");

} // namespace

// Each test slot builds its own installation and main window through starten, and cleanup tears
// both down again. The handlers set once in initTestCase replace message boxes, input boxes,
// system sounds and file dialogs with recorders that append to the list members, and init empties
// those lists before every test so each comparison sees only that test's entries.
class TstHauptbefehle : public QObject
{
    Q_OBJECT

  private:
    // Owned for one test only; cleanup resets it after the window, so the window is destroyed
    // while its installation still exists.
    std::unique_ptr<testsupport::Installation> m_inst;
    std::unique_ptr<Main> m_fenster;
    // One entry per message box, as "title: text", in the order the boxes came up.
    QStringList m_boxen;
    // One entry per input box, as "title: prompt [proposal]".
    QStringList m_eingaben;
    // Answers handed to input boxes from the front; once the list is empty a box gets an empty
    // string, which the export treats as cancelled.
    QStringList m_antworten;
    // Names of the system sounds played, in order; the volume argument is dropped.
    QStringList m_klaenge;
    // What the file dialog returns: empty after init, which the commands take as cancelled, a
    // path, or kVorschlagNehmen to return the dialog's own proposal.
    QString m_dateiAntwort;
    // One entry per file dialog, as "speichern|title|proposal" or "öffnen|title|proposal", so
    // tests can check which file each dialog proposed.
    QStringList m_dateiFragen;

    // The window is built only after the fixture copy is activated and the command line and
    // read-only flag are set, so it starts against this test's state. A failing Form_Load is only
    // logged, and the test then fails on its own checks.
    Main &starten(const QStringList &argumente = {})
    {
        m_inst = std::make_unique<testsupport::Installation>(false);
        m_inst->copyFixture(fixture);
        m_inst->activate();
        // Passing the default empty list also clears a command line such as /GeheZu left over from
        // an earlier test.
        BefehlszeileSetzen(argumente);
        NurLesenSetzen(false);
        m_fenster = std::make_unique<Main>();
        if (!m_fenster->Form_Load())
            qWarning("Form_Load failed");
        return *m_fenster;
    }

    // findChild searches all descendants, so an action is found by its object name wherever it
    // sits in the menus.
    QAction *aktion(const QString &name) const { return m_fenster->findChild<QAction *>(name); }
    // Reads a key of the Dorvel section from this test's installation, which is how tests see what
    // a command stored.
    QString ini(const QString &schluessel) const { return m_inst->setting(QStringLiteral("Dorvel"), schluessel); }

  private slots:
    // Runs once for the whole run. The lambdas capture this, so every later test writes into the
    // same member lists that init clears.
    void initTestCase()
    {
        qputenv("QUENDRA_DIALOGE", "auto");
        platform::setProgramName(QStringLiteral("dorvelin"));
        VersionErmitteln();
        // Answers with the default button for the given flags, so no box ever waits for a user.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            m_boxen << title + QStringLiteral(": ") + text;
            return platform::defaultAnswer(flags);
        });
        platform::setInputBoxHandler([this](const QString &prompt, const QString &title, const QString &vorschlag) {
            m_eingaben << title + QStringLiteral(": ") + prompt + QStringLiteral(" [") + vorschlag + u']';
            return m_antworten.isEmpty() ? QString() : m_antworten.takeFirst();
        });
        platform::KlangSpieler spieler;
        spieler.systemKlang = [this](const QString &name, int) { m_klaenge << name; };
        platform::setKlangSpieler(spieler);
        // The first argument tells a save dialog from an open dialog; the returned path is what
        // the command goes on to use.
        setDateiWahlAntwort([this](bool speichern, const QString &titel, const QString &vorschlag) {
            m_dateiFragen << (speichern ? QStringLiteral("speichern|") : QStringLiteral("öffnen|")) + titel + u'|' +
                                 vorschlag;
            return m_dateiAntwort == kVorschlagNehmen ? vorschlag : m_dateiAntwort;
        });
    }

    // Without this, comparisons such as QCOMPARE(m_boxen, ...) would also see entries left by
    // earlier tests.
    void init()
    {
        m_boxen.clear();
        m_eingaben.clear();
        m_antworten.clear();
        m_klaenge.clear();
        m_dateiAntwort.clear();
        m_dateiFragen.clear();
    }

    // Read-only is switched off again here as well as in starten, so the flag never outlives the
    // test that set it.
    void cleanup()
    {
        m_fenster.reset();
        m_inst.reset();
        NurLesenSetzen(false);
    }

    void austauschSpeichernUndLaden()
    {
        Main &f = starten();
        QDir().mkpath(m_inst->root.path() + QStringLiteral("/Tausch"));
        const QString datei = m_inst->root.path() + QStringLiteral("/Tausch/Mein.DV$");
        m_dateiAntwort = datei;
        f.AuswahlSetzen(1);
        const QString zeile = f.tabelle().zeile(1);
        // The save is triggered twice on purpose: the second save appends to the file and proposes
        // the file stored by the first.
        aktion(QStringLiteral("mnuTaustauschSave"))->trigger();
        aktion(QStringLiteral("mnuTaustauschSave"))->trigger();
        // The first dialog proposes the default name, the second the file used last.
        QCOMPARE(m_dateiFragen.size(), 2);
        QVERIFY2(m_dateiFragen[0].startsWith(QStringLiteral("speichern|Termin speichern unter|")),
                 qPrintable(m_dateiFragen[0]));
        QVERIFY(m_dateiFragen[0].endsWith(QStringLiteral("/Dorvel.dv$")));
        QCOMPARE(m_dateiFragen[1], QStringLiteral("speichern|Termin speichern unter|") + datei);
        // Each save writes the line in CP1252 with CRLF; two saves to the same file give the line
        // twice.
        QCOMPARE(testsupport::readFile(datei), platform::toCp1252(zeile + QStringLiteral("\r\n")).repeated(2));
        QCOMPARE(ini(QStringLiteral("ExchangeFile")), datei);
        // Each successful save plays one warning sound, two here.
        QCOMPARE(m_klaenge, QStringList({QStringLiteral("dialog-warning"), QStringLiteral("dialog-warning")}));

        // Loading: two good lines, an "@" line, and lines no table should get.
        testsupport::writeFile(
            datei, platform::toCp1252(QStringLiteral("20270105-   -   -         1W  Alle   Zahnarzt\r\n"
                                                     "\r\n"
                                                     "..Dorvelin 4.100000\r\n"
                                                     "20270231-   -   -         -   Alle   Kein Tag\r\n"
                                                     "202701062T  XX  -         -   Alle   Falscher Code\r\n"
                                                     "20270107-   -   -         -   Alle   @/usr/bin/xterm\r\n"
                                                     "20270108-   -   -         -   Alle   Ende ohne Zeilenende")));
        // From seven lines, the 05.01, 07.01 and 08.01 lines are taken (3). The empty line, the
        // "..Dorvelin" line, the impossible 31 February and the line with an unknown code are
        // skipped (4).
        m_klaenge.clear();
        const int vorher = f.tabelle().anzahl();
        // Saving first makes sure that the Ungespeichert check after the load shows that the load
        // itself marked the table as changed.
        QVERIFY(f.Speichern());
        QVERIFY(!f.Ungespeichert());
        aktion(QStringLiteral("mnuTaustauschLoad"))->trigger();
        // The open dialog proposes the path that the saves stored as ExchangeFile.
        QCOMPARE(m_dateiFragen.last(), QStringLiteral("öffnen|Wähle gespeicherte Termine|") + datei);
        QCOMPARE(f.tabelle().anzahl(), vorher + 3);
        QCOMPARE(f.tabelle().zeile(vorher), QStringLiteral("20270105-   -   -         1W  Alle   Zahnarzt"));
        // The leading "@" of the taken message is stored doubled.
        QCOMPARE(f.tabelle().zeile(vorher + 1),
                 QStringLiteral("20270107-   -   -         -   Alle   @@/usr/bin/xterm"));
        // The last taken line becomes current: index vorher + 2, dated 08.01.2027 in the date
        // field.
        QCOMPARE(f.Aktuell(), vorher + 2);
        QCOMPARE(f.STDatum->text(), QStringLiteral("08.01.2027"));
        QVERIFY(f.Ungespeichert());
        QCOMPARE(m_boxen,
                 QStringList({QStringLiteral("Terminaustausch: 3 Zeilen übernommen, 4 ungültige übersprungen")}));
        QCOMPARE(m_klaenge, QStringList({QStringLiteral("dialog-warning")}));
        // Kept so that the later save can be checked as an append to exactly these bytes.
        const QByteArray bisher = testsupport::readFile(datei);

        // A file of good lines only: the sound alone, no box.
        const QString gut = m_inst->root.path() + QStringLiteral("/Tausch/Gut.dv$");
        // Plain ASCII, so it is written without the CP1252 conversion.
        testsupport::writeFile(gut, "20270109-   -   -         -   Alle   Friseur\r\n");
        m_dateiAntwort = gut;
        m_boxen.clear();
        m_klaenge.clear();
        aktion(QStringLiteral("mnuTaustauschLoad"))->trigger();
        // One more line than after the first load: vorher + 3 + 1.
        QCOMPARE(f.tabelle().anzahl(), vorher + 4);
        QCOMPARE(f.tabelle().zeile(f.Aktuell()), QStringLiteral("20270109-   -   -         -   Alle   Friseur"));
        QVERIFY2(m_boxen.isEmpty(), qPrintable(m_boxen.join(u'|')));
        QCOMPARE(m_klaenge, QStringList({QStringLiteral("dialog-warning")}));

        // One good and one bad line: the box counts each in the singular.
        testsupport::writeFile(gut, "20270110-   -   -         -   Alle   Kino\r\nkein Termin\r\n");
        aktion(QStringLiteral("mnuTaustauschLoad"))->trigger();
        QCOMPARE(m_boxen,
                 QStringList({QStringLiteral("Terminaustausch: 1 Zeile übernommen, 1 ungültige übersprungen")}));

        // Saving onto a file whose last line has no line end starts a line of its own.
        m_dateiAntwort = datei;
        // The file still ends with the line that had no line end, so the expected bytes are the
        // old content, a CRLF, then the current line.
        aktion(QStringLiteral("mnuTaustauschSave"))->trigger();
        QCOMPARE(testsupport::readFile(datei),
                 bisher + "\r\n" + platform::toCp1252(f.tabelle().zeile(f.Aktuell()) + QStringLiteral("\r\n")));
    }

    void austauschFehler()
    {
        Main &f = starten();
        const QByteArray iniVorher = testsupport::readFile(m_inst->win + QStringLiteral("/Quendra.ini"));

        // Cancelled dialogs do nothing at all.
        aktion(QStringLiteral("mnuTaustauschSave"))->trigger();
        aktion(QStringLiteral("mnuTaustauschLoad"))->trigger();
        QVERIFY(m_boxen.isEmpty());
        QVERIFY(m_klaenge.isEmpty());

        // A folder that does not exist: one report, no path stored, no success sound.
        m_dateiAntwort = m_inst->root.path() + QStringLiteral("/fehlt/x.dv$");
        // A failed save leaves ExchangeFile unset and does not play the warning sound that a
        // success plays.
        aktion(QStringLiteral("mnuTaustauschSave"))->trigger();
        QCOMPARE(m_boxen.size(), 1);
        QVERIFY2(m_boxen[0].contains(QStringLiteral("Es ist ein Fehler aufgetreten.")), qPrintable(m_boxen[0]));
        QVERIFY(!m_klaenge.contains(QStringLiteral("dialog-warning")));
        QCOMPARE(ini(QStringLiteral("ExchangeFile")), QString());

        // A file that went missing: the warning of its own, nothing stored.
        m_boxen.clear();
        m_klaenge.clear();
        const int vorher = f.tabelle().anzahl();
        // The load dialog returns the same missing path, and a missing file gets its own message
        // and the error sound instead of the generic error box.
        aktion(QStringLiteral("mnuTaustauschLoad"))->trigger();
        QCOMPARE(m_boxen, QStringList({QStringLiteral("Fehler beim Terminaustausch: Kann die Datei »") +
                                       m_dateiAntwort + QStringLiteral("« nicht finden!")}));
        QCOMPARE(m_klaenge, QStringList({QStringLiteral("dialog-error")}));
        QCOMPARE(f.tabelle().anzahl(), vorher);
        QCOMPARE(ini(QStringLiteral("ExchangeFile")), QString());
        Q_UNUSED(iniVorher);
    }

    // With the current folder removed, relative names name no place: the exchange save (its
    // proposal from a relative setting) and the organizer export report the missing path and
    // write nothing, neither in "/" nor beside the removed folder.
    void ohneAktuellenOrdner()
    {
        starten();
        // The process id in the name means that any such file found afterwards can only come from
        // this run.
        const QString eigen = QStringLiteral("quendra-ohne-ordner-%1").arg(QCoreApplication::applicationPid());
        // A relative ExchangeFile makes the save dialog's proposal a relative name.
        IniSchreiben(QString(), QString(), QStringLiteral("ExchangeFile"), eigen + QStringLiteral(".dv$"));
        const QString weg = m_inst->root.path() + QStringLiteral("/weg");
        QVERIFY(QDir().mkpath(weg));
        const QString vorher = QDir::currentPath();
        // Removing the folder while it is current leaves the process in a current folder that no
        // longer exists, so relative names resolve nowhere.
        QVERIFY(QDir::setCurrent(weg));
        QVERIFY(QDir().rmdir(weg));
        // The save takes the relative proposal unchanged.
        m_dateiAntwort = kVorschlagNehmen;
        aktion(QStringLiteral("mnuTaustauschSave"))->trigger();
        // The first answer is the export file, again relative; the second is the message.
        m_antworten = {eigen + QStringLiteral(".csv"), QStringLiteral("Kurz")};
        aktion(QStringLiteral("mnuExportS25Explor"))->trigger();
        // The current folder is restored before the search, so the checks below use absolute paths
        // only.
        QDir::setCurrent(vorher);
        QStringList geschrieben;
        // Both places a relative name might end up are searched. Each file found is removed and
        // listed, so a failure names it and leaves nothing behind.
        for (const QString &ordner : {QStringLiteral("/"), m_inst->root.path() + u'/'}) {
            for (const QString &endung : {QStringLiteral(".dv$"), QStringLiteral(".csv")}) {
                if (QFile::remove(ordner + eigen + endung))
                    geschrieben << ordner + eigen + endung;
            }
        }
        QCOMPARE(geschrieben, QStringList());
        // One error box per command; both quote the same missing-path text with its code.
        QCOMPARE(m_boxen.size(), 2);
        QVERIFY2(m_boxen[0].contains(QStringLiteral("Es ist ein Fehler aufgetreten.")), qPrintable(m_boxen[0]));
        QVERIFY2(m_boxen[1].contains(QStringLiteral("S25-Explorer-V1.0-Liste exportieren aufgetreten.")),
                 qPrintable(m_boxen[1]));
        for (const QString &box : std::as_const(m_boxen))
            QVERIFY2(box.contains(QStringLiteral("Pfad nicht gefunden (76).")), qPrintable(box));
        // The failed save kept the relative setting as it was.
        QCOMPARE(ini(QStringLiteral("ExchangeFile")), eigen + QStringLiteral(".dv$"));
        QVERIFY(!m_klaenge.contains(QStringLiteral("dialog-warning")));
    }

    void organizerExport()
    {
        Main &f = starten();
        const QString csv = m_inst->root.path() + QStringLiteral("/Organizer.csv");
        f.AuswahlSetzen(0);
        f.STDatum->setText(QStringLiteral("24.12.2026"));
        f.STMeldung->setPlainText(QStringLiteral("  19:30 Weihnachtsfeier im Büro  "));
        f.SKZyklus->setEditText(QStringLiteral("1J"));
        // The first answer is the export file; the second is the message, given with a leading
        // time.
        m_antworten = {csv, QStringLiteral("19:30 Weihnachtsfeier im Büro")};
        aktion(QStringLiteral("mnuExportS25Explor"))->trigger();
        QCOMPARE(m_eingaben.size(), 2);
        // The default file lies in the program folder; the text proposal is the trimmed message.
        QCOMPARE(m_eingaben[0],
                 QStringLiteral("S25-Explorer-V1.0-Liste exportieren: Geben Sie bitte eine Exportdatei an. [") +
                     m_inst->app + QStringLiteral("/Dorvel_Exp.csv]"));
        // The proposal is the message with its surrounding spaces trimmed, and the prompt states
        // the 16-character limit.
        QVERIFY2(m_eingaben[1].endsWith(QStringLiteral("Maximal 16 Zeichen. [19:30 Weihnachtsfeier im Büro]")),
                 qPrintable(m_eingaben[1]));
        // The path is stored as S25ExplorFile, and the status panel goes back to "Bereit".
        QCOMPARE(ini(QStringLiteral("S25ExplorFile")), csv);
        QCOMPARE(f.Panel(QStringLiteral("Status")), QStringLiteral("Bereit"));

        // A second export appends its row only.
        f.SKZyklus->setEditText(QStringLiteral("-"));
        m_antworten = {csv, QStringLiteral("Kurz")};
        aktion(QStringLiteral("mnuExportS25Explor"))->trigger();
        // The header is written once, when the file is new. "19:30 Weihnachtsfeier im Büro"
        // becomes time 19:30 and text "Weihnachtsfeier ", cut to 16 characters, and cycle 1J gives
        // the last column 3. "Kurz" with cycle "-" gets 12:00 and 0, and the year has two digits
        // (26).
        QCOMPARE(testsupport::readFile(csv), QByteArray("DATE,TIME,ALARM,CATEGORY,TEXT,RRULE\r\n"
                                                        "24.12.26,19:30,1,2,Weihnachtsfeier ,3\r\n"
                                                        "24.12.26,12:00,1,2,Kurz,0\r\n"));
    }

    // Both input boxes of the export offer the shipped help topic, by their Help button and
    // by F1, and stay open for the answer.
    void organizerHilfe()
    {
        Main &f = starten();
        // The shipped help tree is copied into the program folder so that the help topic resolves
        // to a real file.
        testsupport::copyTree(QStringLiteral(QUENDRA_SOURCE_DIR "/data/hilfe"), m_inst->app + QStringLiteral("/hilfe"));
        QStringList seiten;
        // Records each page the help would show instead of opening a viewer.
        setHilfeAnzeige([&seiten](const QString &seite) { seiten << seite; });
        // The real input window replaces the recorder, so the boxes are actual QInputDialogs with
        // buttons and key handling.
        platform::setInputBoxHandler(EingabeFensterZeigen);
        const QString csv = m_inst->root.path() + QStringLiteral("/Organizer.csv");
        // The pane's own values, whatever line today's date leaves first in the list.
        f.AuswahlSetzen(0);
        f.STDatum->setText(QStringLiteral("24.12.2026"));
        f.SKZyklus->setEditText(QStringLiteral("-"));
        f.STMeldung->setPlainText(QStringLiteral("Text"));
        QStringList fragen, knoepfe;
        // Polls every 10 ms until a visible modal input dialog is up. A box whose label matches
        // the first question recorded is skipped, so after the first box is accepted this waits
        // for the second box.
        std::function<void()> bedienen = [&] {
            auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            // The second box is a new one: it asks for the message.
            if (!d || !d->isVisible() || d->labelText() == fragen.value(0)) {
                QTimer::singleShot(10, bedienen);
                return;
            }
            fragen << d->labelText();
            // The Help button is found by its object name; if none exists an empty text is
            // recorded, and the knoepfe comparison then fails.
            auto *hilfe = d->findChild<QPushButton *>(QStringLiteral("Hilfe"));
            knoepfe << (hilfe ? hilfe->text() : QString());
            // The button and then F1 each ask for the topic, giving two pages per box and four
            // pages in all.
            if (hilfe)
                hilfe->click();
            // F1 is sent only once the dialog has focus; a key sent to an inactive window could be
            // lost.
            if (QTest::qWaitForWindowActive(d))
                QTest::keyClick(d, Qt::Key_F1);
            // Records whether the box is still open after both help requests.
            knoepfe << (d->isVisible() ? QStringLiteral("offen") : QStringLiteral("zu"));
            // The first box gets the CSV path, the second the message text.
            d->setTextValue(fragen.size() == 1 ? csv : QStringLiteral("Text"));
            d->accept();
            // Only after the first box: the second box opens later, from within the command, so
            // another poll is scheduled to catch it.
            if (fragen.size() == 1)
                QTimer::singleShot(0, bedienen);
        };
        // Scheduled before the trigger because the trigger blocks in the dialogs' modal loops,
        // where the timers then run.
        QTimer::singleShot(0, bedienen);
        aktion(QStringLiteral("mnuExportS25Explor"))->trigger();
        // Both handlers are restored before any comparison, because a failing QCOMPARE returns at
        // once and would otherwise leave the real dialogs in place for later tests.
        setHilfeAnzeige({});
        platform::setInputBoxHandler([this](const QString &prompt, const QString &title, const QString &vorschlag) {
            m_eingaben << title + QStringLiteral(": ") + prompt + QStringLiteral(" [") + vorschlag + u']';
            return m_antworten.isEmpty() ? QString() : m_antworten.takeFirst();
        });
        QCOMPARE(fragen,
                 (QStringList{QStringLiteral("Geben Sie bitte eine Exportdatei an."),
                              QStringLiteral("Geben Sie bitte die Meldung für den Termin ein. Maximal 16 Zeichen.")}));
        QCOMPARE(knoepfe, (QStringList{QStringLiteral("&Hilfe"), QStringLiteral("offen"), QStringLiteral("&Hilfe"),
                                       QStringLiteral("offen")}));
        // Button and F1, in each box: the topic of the shipped help file.
        const QString thema = m_inst->app + QStringLiteral("/hilfe/Dorvel/4005.html");
        QCOMPARE(seiten, QStringList(4, thema));
        QVERIFY(QFileInfo::exists(thema));
        const QByteArray zeilen = testsupport::readFile(csv);
        // "Text" with cycle "-" and no time gives 12:00 and 0.
        QVERIFY2(zeilen.endsWith(",12:00,1,2,Text,0\r\n"), zeilen.constData());
    }

    // Three cases: a new file when the message box is cancelled gets the header only; an existing
    // empty file also gets the header; a file that already has lines stays untouched.
    void organizerNeueOderLeereDatei_data()
    {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QByteArray>("nachher");
        QTest::newRow("neu, zweite Eingabe abgebrochen")
            << QByteArray() << false << QByteArray("DATE,TIME,ALARM,CATEGORY,TEXT,RRULE\r\n");
        QTest::newRow("leer vorhanden") << QByteArray() << true
                                        << QByteArray("DATE,TIME,ALARM,CATEGORY,TEXT,RRULE\r\n");
        QTest::newRow("mit Zeilen vorhanden") << QByteArray("alt\r\n") << true << QByteArray("alt\r\n");
    }

    void organizerNeueOderLeereDatei()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(bool, vorhanden);
        QFETCH(QByteArray, nachher);
        starten();
        const QString csv = m_inst->root.path() + QStringLiteral("/Org.csv");
        if (vorhanden)
            testsupport::writeFile(csv, vorher);
        // With one answer queued, the second box gets an empty string and counts as cancelled.
        m_antworten = {csv}; // the second box is cancelled
        aktion(QStringLiteral("mnuExportS25Explor"))->trigger();
        // Both boxes were asked, yet no row is added and no box reports an error.
        QCOMPARE(m_eingaben.size(), 2);
        QCOMPARE(testsupport::readFile(csv), nachher);
        QVERIFY(m_boxen.isEmpty());
    }

    // A "*" in the file name makes the export fail with one error box and no file. Only the file
    // box was asked, so the message box never came up.
    void organizerMusterImNamen()
    {
        starten();
        const QString csv = m_inst->root.path() + QStringLiteral("/*.csv");
        m_antworten = {csv, QStringLiteral("Text")};
        aktion(QStringLiteral("mnuExportS25Explor"))->trigger();
        QCOMPARE(m_boxen.size(), 1);
        QVERIFY2(m_boxen[0].contains(QStringLiteral("S25-Explorer-V1.0-Liste exportieren aufgetreten.")),
                 qPrintable(m_boxen[0]));
        QVERIFY(!QFile::exists(csv));
        QCOMPARE(m_eingaben.size(), 1);
    }

    void tippsFenster()
    {
        starten();
        // "~" in a tip separates paragraphs and becomes a blank line, and a period is appended.
        // "{Major}" in the header becomes the major version as two digits padded with zeros.
        testsupport::writeFile(m_inst->app + QStringLiteral("/Tips.Bot"),
                               "[Tips]\r\nAnzahl=1\r\nTip0001=Erster Absatz~zweiter Absatz\r\nFrage=Schon gewusst?\r\n"
                               "Header=Tipps {Major}\r\n");
        // With AutoTip at 0 the check box starts unchecked; clicking it writes 1.
        IniSchreiben(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("0"));
        {
            Tips t(m_fenster.get());
            QCOMPARE(t.windowTitle(), QStringLiteral("Tipps %1").arg(VersionHaupt(), 2, 10, QLatin1Char('0')));
            QCOMPARE(t.bezTip0->text(), QStringLiteral("Schon gewusst?"));
            QCOMPARE(t.bezTip->text(), QStringLiteral("Erster Absatz\n\nzweiter Absatz."));
            QVERIFY(t.befNext->isEnabled());
            QVERIFY(!t.strgAutoTip->isChecked());
            QCOMPARE(ini(QStringLiteral("AutoTip")), QStringLiteral("0"));
            t.strgAutoTip->click();
            QCOMPARE(ini(QStringLiteral("AutoTip")), QStringLiteral("1"));
        }
        // Without a tips file: the no-tips state switches the tips at start off.
        QFile::remove(m_inst->app + QStringLiteral("/Tips.Bot"));
        // Without a tips file the window shows the no-tips state and writes AutoTip back to 0,
        // even though the click above had set it to 1.
        Tips t(m_fenster.get());
        QCOMPARE(t.windowTitle(), QStringLiteral("Willkommen"));
        QCOMPARE(t.bezTip0->text(), QStringLiteral("Keine Tipps gefunden!"));
        QVERIFY(t.bezTip->text().isEmpty());
        QVERIFY(!t.befNext->isEnabled());
        QVERIFY(!t.strgAutoTip->isChecked());
        QCOMPARE(ini(QStringLiteral("AutoTip")), QStringLiteral("0"));
    }

    // Tips show at the first paint only when AutoTip is missing; "0", a value that is no number,
    // and a start with /GeheZu all keep them hidden.
    void tippsMenueUndErsterAnstrich_data()
    {
        QTest::addColumn<QString>("autoTip");
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<bool>("gezeigt");
        QTest::newRow("Vorgabe") << QString() << QStringList() << true;
        QTest::newRow("abgeschaltet") << "0" << QStringList() << false;
        QTest::newRow("keine Zahl") << "ja" << QStringList() << false;
        QTest::newRow("GeheZu") << "1" << QStringList{QStringLiteral("/GeheZu:Miete")} << false;
    }

    void tippsMenueUndErsterAnstrich()
    {
        QFETCH(QString, autoTip);
        QFETCH(QStringList, argumente);
        QFETCH(bool, gezeigt);
        Main &f = starten(argumente);
        const QString tips = m_inst->app + QStringLiteral("/Tips.Bot");
        // A fresh tips file without a Zuletzt key, so any "Zuletzt=" found later was written by
        // showing the tips.
        testsupport::writeFile(tips, "[Tips]\r\nAnzahl=2\r\nTip0001=Eins\r\nTip0002=Zwei\r\n");
        // The fixture switches the tips off; a null value takes the key out.
        platform::iniWrite(m_inst->win + QStringLiteral("/Quendra.ini"), QStringLiteral("Dorvel"),
                           QStringLiteral("AutoTip"), autoTip);
        // The draw writes the recent tips: that is how a shown form is seen here.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // When the tips are expected, this waits until they were drawn; the short wait after it
        // gives a wrongly shown window time to appear in the negative cases.
        if (gezeigt)
            QTRY_VERIFY(testsupport::readFile(tips).contains("Zuletzt="));
        QTest::qWait(50);
        QCOMPARE(testsupport::readFile(tips).contains("Zuletzt="), gezeigt);
        // Set in every row, whether or not the tips appeared, so the first paint decides only
        // once.
        QVERIFY(f.TipsGezeigt);
        // Once per run only; the menu shows them whatever the setting says.
        testsupport::writeFile(tips, "[Tips]\r\nAnzahl=2\r\nTip0001=Eins\r\nTip0002=Zwei\r\n");
        f.hide();
        f.show();
        QTest::qWait(50);
        QVERIFY(!testsupport::readFile(tips).contains("Zuletzt="));
        // The menu command shows the tips even when the first paint did not, and even when AutoTip
        // is off.
        aktion(QStringLiteral("mnuTips"))->trigger();
        QVERIFY(testsupport::readFile(tips).contains("Zuletzt="));
    }

    void infoFenster()
    {
        Main &f = starten();
        // The installed package "g" is set so that the line below can show it beside the package
        // that is needed, "e".
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("ModulPaket32"), QStringLiteral("g"));
        {
            Info info(&f);
            QCOMPARE(info.windowTitle(), QStringLiteral("Infos über Dorvel · Version ") + VersionsAnzeige());
            const QStringList zeilen = info.SysInfo->toPlainText().split(u'\n');
            // Five lines; the fourth is not checked here.
            QCOMPARE(zeilen.size(), 5);
            QCOMPARE(zeilen[0], QStringLiteral("Benutzername / Rechnerstation: Tester"));
            QVERIFY2(zeilen[1].startsWith(QStringLiteral("Daten-Ordner: /")), qPrintable(zeilen[1]));
            QCOMPARE(zeilen[2], QStringLiteral("Modul-Paket: Installiert ist g und benötigt wird e"));
            // No program file in the test's program folder.
            QCOMPARE(zeilen[4], QStringLiteral("Freigabe Unbekannt"));
            QVERIFY(info.SysInfo->isReadOnly());
            info.show();
            QVERIFY(QTest::qWaitForWindowExposed(&info));
            // Space on the licence button closes the box.
            QTest::keyClick(info.befLizenz, Qt::Key_Space);
            QVERIFY(!info.isVisible());
        }
        // The menu command shows and unloads the box.
        aktion(QStringLiteral("PulInfo"))->trigger();
        QVERIFY(!f.findChild<Info *>());
    }

    // Closes the modal window a command opens and tells its caption.
    QString dialogTitel(const std::function<void()> &befehl)
    {
        // Every 20 ms the timer closes whichever modal window is active and keeps the caption of
        // the first one it sees. It runs inside the modal loop that befehl enters, and because the
        // timer lives on the stack it stops when this function returns.
        QString titel;
        QTimer zu;
        zu.setInterval(20);
        connect(&zu, &QTimer::timeout, this, [&titel] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                if (titel.isEmpty())
                    titel = w->windowTitle();
                w->close();
            }
        });
        zu.start();
        // If the command opens no modal window, this returns at once and the caption stays empty.
        befehl();
        return titel;
    }

    void dialogeDesMenues_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Terminsuche") << "mnuFreizeit" << "Terminsuche";
        QTest::newRow("Abgelaufene") << "PulAbgelaufeneZeigen" << "Abgelaufene Termine";
        QTest::newRow("Tage zählen") << "mnuTageZaehlen" << "Tage zählen";
        QTest::newRow("Geburtstage") << "mnuImpGeb" << "Import von Geburtstagen aus Kelmaro";
        QTest::newRow("Einstellungen") << "PulSetup" << "Dorvel - Einstellungen";
        QTest::newRow("Termin-Liste") << "PulDruckenListe" << "Termin-Liste drucken";
        QTest::newRow("Kalenderblatt") << "mnuDruckenBlatt" << "Kalenderblatt drucken";
    }

    void dialogeDesMenues()
    {
        QFETCH(QString, aktion);
        QFETCH(QString, titel);
        Main &f = starten();
        const int vorher = f.tabelle().anzahl();
        // this-> is needed because the local QString aktion hides the member function of the same
        // name.
        QCOMPARE(dialogTitel([&] { this->aktion(aktion)->trigger(); }), titel);
        // Left without a hand-back: no new appointment.
        QCOMPARE(f.tabelle().anzahl(), vorher);
    }

    void rueckgabeStartetNeuenTermin()
    {
        Main &f = starten();
        const int vorher = f.tabelle().anzahl();
        // With Neu2MonBlatt at 0, a new appointment does not go through the month sheet.
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Neu2MonBlatt"), QStringLiteral("0"));
        // The hand-back "05.01.2027 ?" is split at the space into the date and the message "?",
        // and one new appointment is added.
        f.neuAusRueckgabe(QStringLiteral("05.01.2027 ?"));
        QCOMPARE(f.tabelle().anzahl(), vorher + 1);
        QCOMPARE(f.STDatum->text(), QStringLiteral("05.01.2027"));
        QCOMPARE(f.STMeldung->toPlainText(), QStringLiteral("?"));
    }

    void drucken()
    {
        Main &f = starten();
        // Printing goes to the recording, so finished documents and their texts can be counted and
        // read.
        DruckAufzeichnung &papier = DruckerAufzeichnen();
        f.AuswahlSetzen(0);
        f.STDatum->setText(QStringLiteral("24.12.2026"));
        // Three copies: three documents, each with its footer.
        setDruckDialogHandler([](PrinterSet &d) {
            // Index 2 in the copy box means three copies, and three documents are finished.
            d.ComboAnzahl->setCurrentIndex(2);
            d.befOk_Click();
        });
        aktion(QStringLiteral("mnuDruckenEinen"))->trigger();
        QCOMPARE(papier.beendet, 3);
        const QString seite = papier.texte(1).join(u' ');
        QVERIFY2(seite.contains(QStringLiteral("24.12.2026")), qPrintable(seite));
        QVERIFY2(seite.contains(QStringLiteral("Meldebereich")), qPrintable(seite));
        QVERIFY2(seite.contains(QStringLiteral("Ausdruck vom")), qPrintable(seite));
        // After each print command, PresetName returns the preset of that command.
        QCOMPARE(PresetName(), QStringLiteral("Dorvel_EinTermin"));

        papier.leeren();
        setDruckDialogHandler([](PrinterSet &d) { d.befOk_Click(); });
        aktion(QStringLiteral("mnuDruckenListeKomplett"))->trigger();
        const QString liste = papier.texte().join(u'\n');
        QVERIFY2(liste.contains(QStringLiteral("Dorvel, Seite 1")), qPrintable(liste));
        // The full list contains the display text of every appointment in the table.
        for (int i = 0; i < f.tabelle().anzahl(); ++i)
            QVERIFY2(liste.contains(f.tabelle().anzeige(i)), qPrintable(f.tabelle().anzeige(i)));
        QCOMPARE(PresetName(), QStringLiteral("Dorvel_ListeKomplett"));

        // A cancelled set-up prints nothing.
        papier.leeren();
        // A cancelled set-up starts no print job for either command.
        setDruckDialogHandler([](PrinterSet &d) { d.befAbbrechen_Click(); });
        aktion(QStringLiteral("mnuDruckenEinen"))->trigger();
        aktion(QStringLiteral("mnuDruckenListeKomplett"))->trigger();
        QCOMPARE(papier.auftraege, 0);
        // The handler is reset so that later tests get no automatic answer.
        setDruckDialogHandler({});
    }

    void werkzeugleiste()
    {
        Main &f = starten();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // New appointments without the month sheet.
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Neu2MonBlatt"), QStringLiteral("0"));
        // The button indices below are used as the window numbers them, checked here only by their
        // effect on the table.
        const int n = f.tabelle().anzahl();
        f.befSymbol[38]->click();
        QCOMPARE(f.tabelle().anzahl(), n + 1);
        f.befSymbol[41]->click();
        QCOMPARE(f.tabelle().anzahl(), n + 2);
        // The second button copies the current appointment: the new line equals the one before.
        QCOMPARE(f.tabelle().zeile(n + 1), f.tabelle().zeile(n));
        f.befSymbol[63]->click();
        QStringList meldungen;
        for (const QString &z : f.tabelle().zeilen())
            meldungen << z.mid(37);
        QStringList sortiert = meldungen;
        std::sort(sortiert.begin(), sortiert.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        // Only the first message is compared with the case-insensitive order, not the whole list.
        QCOMPARE(meldungen.first(), sortiert.first());
        f.befSymbol[61]->click();
        for (int i = 1; i < f.tabelle().anzahl(); ++i)
            QVERIFY(f.tabelle().zeile(i - 1).left(8) <= f.tabelle().zeile(i).left(8));
        QCOMPARE(dialogTitel([&] { f.befSymbol[27]->click(); }), QStringLiteral("Terminsuche"));
        const QByteArray vorher = testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"));
        f.befSymbol[2]->click();
        // Saving rewrites Dorvel.Dvl in the data folder and clears the unsaved state.
        QVERIFY(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl")) != vorher);
        QVERIFY(!f.Ungespeichert());
        for (int i : {0, 2, 27, 38, 39, 41, 44, 55, 61, 63, 64})
            QVERIFY2(f.befSymbol[i]->isEnabled(), qPrintable(QString::number(i)));
    }

    void fenster640x480UndVertrieb()
    {
        Main &f = starten();
        auto *vertrieb = f.findChild<QMenu *>(QStringLiteral("mnuVertrieb"));
        QVERIFY(vertrieb);
        // The sales menu is hidden by default.
        QVERIFY(!vertrieb->menuAction()->isVisible());
        f.show();
        // The window is maximized first, so the command must also leave the maximized state.
        f.showMaximized();
        aktion(QStringLiteral("mnuFenster640x480"))->trigger();
        QVERIFY(!f.isMaximized());
        // The frame geometry, decoration included, is 640 by 480.
        QCOMPARE(f.frameGeometry().size(), QSize(640, 480));

        // NurIch is stored before the first window is destroyed, and the second window is built
        // only afterwards, so just one Main exists at a time and the new one reads the changed
        // setting.
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("NurIch"), QStringLiteral("Ja"));
        m_fenster.reset();
        Main zweites;
        QVERIFY(zweites.findChild<QMenu *>(QStringLiteral("mnuVertrieb"))->menuAction()->isVisible());
    }
};

// The moc file is included here because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstHauptbefehle)
#include "tst_hauptbefehle.moc"
