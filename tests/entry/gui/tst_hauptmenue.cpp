// The menu bar of the entry window on a fixture installation: captions and shortcuts,
// read-only mode, the companion entries, the expert settings editor, help and web pages, and
// starting the output program (a stub script in the program folder records its start).
#include "base/dialog.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "entry/gui/hauptfenster.h"

#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

const QString fixture = QStringLiteral(QUENDRA_SOURCE_DIR "/tests/entry/fixtures/dorvelin");

// Writes a stub and gives only the owner read, write and execute, so it can be started as a
// program.
void ausfuehrbar(const QString &pfad, const QByteArray &inhalt)
{
    testsupport::writeFile(pfad, inhalt);
    QFile(pfad).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// Each slot starts its own window on a fresh copy of the fixture. Tests swap in recording handlers
// for program starts, URLs and help, and cleanup clears them again.
class TstHauptmenue : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::Installation> m_inst;
    std::unique_ptr<Main> m_fenster;
    QStringList m_boxen;
    // Input box prompts as "title: prompt". The handler answers with m_eingabeAntwort, which is
    // empty unless a test sets it.
    QStringList m_eingaben;
    QString m_eingabeAntwort;
    int m_enden = 0;

    // Same order as for the main window: installation activated, then command line and read-only
    // flag set, then Main created and loaded.
    Main &starten(const QStringList &argumente = {})
    {
        m_inst = std::make_unique<testsupport::Installation>(false);
        m_inst->copyFixture(fixture);
        m_inst->activate();
        BefehlszeileSetzen(argumente);
        NurLesenSetzen(false);
        m_fenster = std::make_unique<Main>();
        if (!m_fenster->Form_Load())
            qWarning("Form_Load failed");
        m_fenster->show();
        return *m_fenster;
    }

    // Looks up an action by object name among the window's children and returns null if there is
    // none.
    QAction *aktion(const QString &name) const { return m_fenster->findChild<QAction *>(name); }

    QString dvl() const { return m_inst->daten + QStringLiteral("/Dorvel.Dvl"); }

private slots:
    void initTestCase()
    {
        platform::setProgramName(QStringLiteral("dorvelin"));
        VersionErmitteln();
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            m_boxen << title + QStringLiteral(": ") + text;
            // Every message box gets its default answer; these tests never override it.
            return platform::defaultAnswer(flags);
        });
        platform::setInputBoxHandler([this](const QString &prompt, const QString &title, const QString &) {
            m_eingaben << title + QStringLiteral(": ") + prompt;
            return m_eingabeAntwort;
        });
        setSofortEndeHandler([this](int) { ++m_enden; });
    }

    void init()
    {
        m_boxen.clear();
        m_eingaben.clear();
        m_eingabeAntwort.clear();
        m_enden = 0;
    }

    // The test lambdas capture locals such as starts, seiten and urls by reference. Clearing the
    // handlers here keeps them from being called after the test returned.
    void cleanup()
    {
        m_fenster.reset();
        m_inst.reset();
        NurLesenSetzen(false);
        platform::setProgrammStarter({});
        platform::setUrlOeffner({});
        setHilfeAnzeige({});
    }

    void menueleiste()
    {
        Main &f = starten();
        // Top-level captions, checked in their order on the menu bar.
        QStringList oben;
        for (QAction *a : f.menuBar()->actions())
            oben << a->text();
        QCOMPARE(oben, QStringList({QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"), QStringLiteral("&Suchen"),
                                    QStringLiteral("&Weiteres"), QStringLiteral("&Vertrieb"), QStringLiteral("&Hilfe")}));

        // One expected action: object name, caption, and shortcut in PortableText form. An empty
        // caption is not compared, and an empty key means no shortcut.
        struct Zeile {
            const char *name, *titel, *taste;
        };
        const Zeile zeilen[] = {
            {"PulSpeichern", "&Speichern", "Ctrl+S"},
            {"mnuDruckenBlatt", "Termin-Kalender&blatt...", "Ctrl+P"},
            {"PulDruckenListe", "Termin-&Liste...", "Ctrl+B"},
            {"mnuDruckenListeKomplett", "Termine &komplett als Liste", ""},
            {"mnuDruckenEinen", "Termin (&einzelnen)", "F2"},
            {"mnuUndo", "&Rückgängig", "Ctrl+Z"},
            {"PulEingeben", "Termin &neu erstellen", "Ctrl+N"},
            {"PulKopieren", "Termin &kopieren", "Ctrl+K"},
            {"PulAusschneiden", "Termin &löschen", "Ctrl+Y"},
            {"mnuTerminVorschauen", "Termin-&Vorschau...", "Ctrl+I"},
            {"mnuFormelAssistent", "&Formel-Assistent", "Ctrl+L"},
            {"mnuWizardGeb", "&Geburtstag mit Altersangabe", ""},
            {"PulNotizEinfg", "&Notiz...", "Ctrl+F3"},
            {"PulSonderzeichenEinfg", "&Sonderzeichen...", ""},
            {"PulPrgStartEinfg", "Meldung öffnet &Datei...", ""},
            {"mnuImpGeb", "&Geburtstage von Kelmaro...", ""},
            {"mnuExportS25Explor", "Termin für S25/35 Explorer 1.0 (Organizer)...", ""},
            {"mnuTaustauschSave", "Termin speichern...", ""},
            {"mnuTaustauschLoad", "Termin(e) laden...", ""},
            {"PulSuchen", "&Text suchen...", "Ctrl+F"},
            {"PulSuchenWdhg", "Suche &wiederholen", "F3"},
            {"mnuFreizeit", "Termin&suche...", "F4"},
            {"PulOrdneMeldung", "&Meldung", ""},
            {"PulAbgelaufeneZeigen", "Abge&laufene Termine...", "Ctrl+J"},
            {"mnuTageZaehlen", "Tage zä&hlen...", ""},
            {"mnuFenster640x480", "&Fenster 640x480", ""},
            {"mnuTips", "&Tipps...", ""},
            {"PulInfo", "&Info...", ""},
            {"PulBeenden", "&Beenden", ""},
            {"PulBeendenUndSpeichern", "Speichern und Be&enden", "F12"},
            {"PulOrdneDatum", "&Datum", "Ctrl+F4"},
            {"PulGoDorvel", "&Terminausgabe starten....", ""},
            {"mnuPrg(0)", "&Kelmaro...", ""},
            {"mnuPrg(2)", "&Dorvel...", ""},
            {"PulSetup", "&Einstellungen...", ""},
            {"PulAnleitung", "&Anleitung...", ""},
            {"mnuAGB", "Allgemeine &Geschäftsbedingungen...", ""},
            {"PulWerbung", "&Werbung...", ""},
            {"mnuURLHomePage", "&Homepage", ""},
            {"mnuURLUpdate", "&Update (Infos und Download)", ""},
            {"HilfeTaste", "", "F1"},
        };
        // Every listed action must exist, be enabled and match. A missing one fails with its name.
        for (const Zeile &z : zeilen) {
            QAction *a = aktion(QString::fromUtf8(z.name));
            QVERIFY2(a, z.name);
            if (*z.titel)
                QCOMPARE(a->text(), QString::fromUtf8(z.titel));
            QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(z.taste));
            QVERIFY2(a->isEnabled(), z.name);
        }
        // The companion-programs menu holds four entries.
        QCOMPARE(f.mnuPrg.size(), 4);
        const auto *ordne = f.findChild<QMenu *>(QStringLiteral("PulOrdne"));
        QVERIFY(ordne);
        QCOMPARE(ordne->title(), QStringLiteral("&Ordnen nach"));
        QCOMPARE(f.findChild<QMenu *>(QStringLiteral("mnuProgramme"))->title(), QStringLiteral("&Zusätzliche Programme"));
        QCOMPARE(f.findChild<QMenu *>(QStringLiteral("mnuHlpWeb"))->title(), QStringLiteral("Inter&net"));
    }

    void nurLesenSperrtSchreibendeBefehle()
    {
        starten({QStringLiteral("readonly")});
        QVERIFY(NurLesen());
        // Commands that write are disabled in read-only mode, while ending, sorting, starting the
        // output and the manual stay available.
        for (const char *name : {"PulSpeichern", "PulBeendenUndSpeichern", "PulSetup"})
            QVERIFY2(!aktion(QString::fromUtf8(name))->isEnabled(), name);
        for (const char *name : {"PulBeenden", "PulOrdneDatum", "PulGoDorvel", "PulAnleitung"})
            QVERIFY2(aktion(QString::fromUtf8(name))->isEnabled(), name);
    }

    void weiteresVerbirgtLaufendesProgramm()
    {
        Main &f = starten();
        // Two installed companions: the entry program itself (row 2) and another one (row 0).
        ausfuehrbar(m_inst->app + QStringLiteral("/Dorvelin"), "#!/bin/sh\n");
        const QString kelmaro = m_inst->root.path() + QStringLiteral("/kelmaro");
        ausfuehrbar(kelmaro + QStringLiteral("/kelmaro"), "#!/bin/sh\n");
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Dir"), m_inst->app);
        IniSchreiben(QString(), QStringLiteral("Kelmaro"), QStringLiteral("Dir"), kelmaro);

        for (QAction *a : f.mnuPrg)
            QVERIFY(a->isVisible());
        auto *weiteres = f.findChild<QMenu *>(QStringLiteral("mnuWeiteres"));
        QVERIFY(weiteres);
        // Emitting aboutToShow runs the menu's update without opening it. Afterwards only entry 2
        // is hidden.
        emit weiteres->aboutToShow();
        QVERIFY(f.mnuPrg[0]->isVisible());
        QVERIFY(f.mnuPrg[1]->isVisible());
        QVERIFY(!f.mnuPrg[2]->isVisible());
        QVERIFY(f.mnuPrg[3]->isVisible());

        // An entry starts its program in the program's own folder.
        QStringList starts;
        // Records "program|arguments|folder" and reports success without starting anything.
        platform::setProgrammStarter([&starts](const QString &p, const QStringList &args, const QString &ordner) {
            starts << p + QLatin1Char('|') + args.join(u' ') + QLatin1Char('|') + ordner;
            return true;
        });
        f.mnuPrg[0]->trigger();
        // Started by full path, with no arguments, in its own folder.
        QCOMPARE(starts, QStringList({kelmaro + QStringLiteral("/kelmaro||") + kelmaro}));
    }

    void einstellungen()
    {
        Main &f = starten();
        // The dialog may set the list font; the window takes it into every field and stores it.
        QString titel;
        // Runs inside the modal dialog's loop, records its title and closes it unchanged.
        QTimer::singleShot(0, [&titel] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                titel = w->windowTitle();
                w->close();
            }
        });
        aktion(QStringLiteral("PulSetup"))->trigger();
        QCOMPARE(titel, QStringLiteral("Dorvel - Einstellungen"));
        // After the dialog closes, the list font family is stored under Dorvel/SchriftName and
        // applied to the message field.
        QCOMPARE(m_inst->setting(QStringLiteral("Dorvel"), QStringLiteral("SchriftName")), f.ListeAnzeige->font().family());
        QCOMPARE(f.STMeldung->font().family(), f.ListeAnzeige->font().family());
    }

    void terminausgabeStarten_data()
    {
        QTest::addColumn<bool>("nurLesen");
        QTest::newRow("speichert vorher") << false;
        QTest::newRow("nur Leserechte: ohne Speichern") << true;
    }

    void terminausgabeStarten()
    {
        QFETCH(bool, nurLesen);
        Main &f = starten(nurLesen ? QStringList{QStringLiteral("readonly")} : QStringList{});
        const QByteArray vorher = testsupport::readFile(dvl());
        // The stub records its arguments, its folder and the appointment file it finds.
        const QString bericht = m_inst->root.path() + QStringLiteral("/aufruf.txt");
        // The stub writes its argument count and arguments, then the appointment file, into a temp
        // file, and renames it. The report therefore appears only when complete.
        ausfuehrbar(m_inst->app + QStringLiteral("/dorvel"),
                    QStringLiteral("#!/bin/sh\n"
                                   "{ echo \"$#:$*\"; cat '%1'; } > '%2.tmp'\n"
                                   "mv '%2.tmp' '%2'\n")
                        .arg(dvl(), bericht)
                        .toUtf8());

        QVERIFY(f.PulGoDorvel_Click());
        // The start is asynchronous, so the test waits up to 10 s for the report.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bericht), 10000);
        const QByteArray aufruf = testsupport::readFile(bericht);
        // Exactly one argument, "/n".
        QVERIFY2(aufruf.startsWith("1:/n\n"), aufruf.constData());
        const QByteArray gesehen = aufruf.mid(aufruf.indexOf('\n') + 1);
        QCOMPARE(gesehen, testsupport::readFile(dvl()));
        // The load rolled the fixture forward: only a save changes the file.
        QCOMPARE(gesehen == vorher, nurLesen);
        QVERIFY(m_boxen.isEmpty());
        QCOMPARE(m_enden, 0);
    }

    void terminausgabeMitVollemPfad()
    {
        starten();
        // The stub is named "Dorvel" with a capital, while the earlier test used "dorvel".
        ausfuehrbar(m_inst->app + QStringLiteral("/Dorvel"), "#!/bin/sh\n");
        QStringList starts;
        platform::setProgrammStarter([&starts](const QString &p, const QStringList &args, const QString &) {
            starts << p + QLatin1Char('|') + args.join(u' ');
            return true;
        });
        aktion(QStringLiteral("PulGoDorvel"))->trigger();
        // Found in the program folder whatever the case of its name.
        QCOMPARE(starts, QStringList({m_inst->app + QStringLiteral("/Dorvel|/n")}));
    }

    void terminausgabeFehlt()
    {
        Main &f = starten();
        // No stub present: the call returns false and one box reports the failed start.
        QVERIFY(!f.PulGoDorvel_Click());
        QCOMPARE(m_boxen.size(), 1);
        QVERIFY2(m_boxen[0].contains(QStringLiteral("konnte nicht gestartet werden")), qPrintable(m_boxen[0]));
        // The save ran all the same.
        QVERIFY(testsupport::readFile(dvl()) != testsupport::readFile(fixture + QStringLiteral("/daten/Dorvel.Dvl")));
    }

    void hilfeUndInternet()
    {
        Main &f = starten();
        testsupport::writeFile(m_inst->app + QStringLiteral("/hilfe/Dorvel/index.html"), "<html></html>");
        QStringList seiten;
        setHilfeAnzeige([&seiten](const QString &seite) { seiten << seite; });
        QList<QUrl> urls;
        platform::setUrlOeffner([&urls](const QUrl &u) {
            urls << u;
            return true;
        });

        aktion(QStringLiteral("PulAnleitung"))->trigger();
        // F1 reaches the window only once it is active, hence the wait.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_F1);
        const QString inhalt = m_inst->app + QStringLiteral("/hilfe/Dorvel/index.html");
        // The manual command and F1 both show the same index page.
        QCOMPARE(seiten, QStringList({inhalt, inhalt}));

        aktion(QStringLiteral("mnuURLHomePage"))->trigger();
        aktion(QStringLiteral("mnuURLUpdate"))->trigger();
        QCOMPARE(urls.size(), 2);
        QCOMPARE(urls[0].toString(), InternetSeite(QStringLiteral("home")));
        QCOMPARE(urls[1].toString(), InternetSeite(QString::fromLatin1(SeiteUpdate)));
        // Home and update pages come from InternetSeite and must be distinct URLs.
        QVERIFY(urls[0] != urls[1]);

        // No catalogue help installed: the command says so.
        m_boxen.clear();
        aktion(QStringLiteral("PulWerbung"))->trigger();
        QCOMPARE(m_boxen.size(), 1);
        QVERIFY(m_boxen[0].contains(QStringLiteral("Kann leider keine Werbung finden!")));
    }
};

QTEST_MAIN(TstHauptmenue)
#include "tst_hauptmenue.moc"
