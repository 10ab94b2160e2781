// Companion launcher: finding a row's program, starting it, the not-installed message and
// which menu entry is hidden in which program.
#include "base/codec.h"
#include "base/dialog.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/starter.h"
#include "testsupport.h"

#include <QDir>
#include <QtTest>

#include <memory>

namespace {

// Holds one message box caught by the handler installed in init(): its text, flags and title, plus
// the help context as AktuelleMeldungsHilfe() reports it while the box is being raised, so a test
// can check which help topic and file the message offered.
struct Box {
    QString text;
    int flags = 0;
    QString title;
    MeldungsHilfe hilfe;
};

} // namespace

// Each test runs against a fresh installation from init(), with launches written to a protocol
// file and message boxes collected into boxen rather than shown; cleanup() restores the working
// directory and the environment.
class TstStarter : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    QList<Box> boxen;
    // Path of gestartet.txt in the installation root, exported as QUENDRA_OEFFNEN; programmStarten
    // expects one line per launch in the form "START <program> IN <folder>".
    QString protokoll;
    // The working directory from before the first test, restored by cleanup() because init()
    // switches to the data folder.
    QString startOrdner;

    // Writes the Dir key into Quendra.ini under inst->win; the tests pass "Dorvel" while the
    // table's section for row 2 is "dorvel", and still expect that Dir to be used.
    void dirSetzen(const QString &abschnitt, const QString &dir)
    {
        platform::iniWrite(inst->win + QStringLiteral("/Quendra.ini"), abschnitt, QStringLiteral("Dir"), dir);
    }

    // Empty when nothing was launched, as nichtInstalliert expects.
    QStringList gestartet() const { return testsupport::readLines(protokoll); }

private slots:
    void initTestCase() { startOrdner = QDir::currentPath(); }

    void init()
    {
        // A new installation per test, so Dir settings and program files from one test do not leak
        // into the next.
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        protokoll = inst->root.path() + QStringLiteral("/gestartet.txt");
        qputenv("QUENDRA_OEFFNEN", protokoll.toLocal8Bit());
        // Makes "dorvelin", the program of row 2, the running one; verbergen sets another name per
        // row.
        platform::setProgramName(QStringLiteral("dorvelin"));
        boxen.clear();
        // The handler returns defaultAnswer(flags), so code waiting for a reply goes on without a
        // user.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << Box{text, flags, title, AktuelleMeldungsHilfe()};
            return platform::defaultAnswer(flags);
        });
        // programmStarten checks that the directory is still the data folder after a launch.
        QDir::setCurrent(inst->daten);
    }

    void cleanup()
    {
        QDir::setCurrent(startOrdner);
        qunsetenv("QUENDRA_OEFFNEN");
    }

    void tabelle()
    {
        // Row 2 is Dorvel: ini section, executable, display name and menu text with its
        // accelerator.
        const StarterZeile dorvel = StarterEintrag(2);
        QCOMPARE(dorvel.abschnitt, QStringLiteral("dorvel"));
        QCOMPARE(dorvel.datei, QStringLiteral("dorvelin.exe"));
        QCOMPARE(dorvel.name, QStringLiteral("Dorvel"));
        QCOMPARE(dorvel.menue, QStringLiteral("&Dorvel..."));
        for (int i = 0; i < StarterAnzahl; ++i)
            QVERIFY(!StarterEintrag(i).menue.isEmpty());
        // Row 4 has no ini section but still has menu text; an index of -1 yields an empty path.
        QVERIFY(StarterEintrag(4).abschnitt.isEmpty());
        QCOMPARE(ProgrammPfad(-1), QString());
    }

    void programmPfad_data()
    {
        QTest::addColumn<QString>("dir");       // "{o}" stands for the program's folder
        QTest::addColumn<QString>("datei");     // file created in it ("" none)
        QTest::addColumn<bool>("gefunden");
        // Trailing slash in Dir, different case of the file name, missing file, empty Dir and a
        // floppy-drive path; only the first three find the program.
        QTest::newRow("Ordner") << "{o}" << "dorvelin" << true;
        QTest::newRow("mit Schraegstrich") << "{o}/" << "dorvelin" << true;
        QTest::newRow("andere Schreibweise") << "{o}" << "Dorvelin.EXE" << true;
        QTest::newRow("Datei fehlt") << "{o}" << "" << false;
        QTest::newRow("Dir leer") << "" << "dorvelin" << false;
        QTest::newRow("Diskettenlaufwerk") << "A:\\Termine" << "dorvelin" << false;
    }

    void programmPfad()
    {
        QFETCH(QString, dir);
        QFETCH(QString, datei);
        QFETCH(bool, gefunden);
        const QString ordner = inst->root.path() + QStringLiteral("/Termine");
        QDir().mkpath(ordner);
        if (!datei.isEmpty())
            testsupport::writeFile(ordner + QLatin1Char('/') + datei, "#!/bin/sh\n");
        dir.replace(QStringLiteral("{o}"), ordner);
        dirSetzen(QStringLiteral("Dorvel"), dir);
        // The expected path is the folder, one slash and the file name as created, so a trailing
        // slash in Dir never doubles and the file's own case is kept.
        QCOMPARE(ProgrammPfad(2), gefunden ? ordner + QLatin1Char('/') + datei : QString());
    }

    void programmStarten()
    {
        const QString ordner = inst->root.path() + QStringLiteral("/Adressen");
        testsupport::writeFile(ordner + QStringLiteral("/kelmaro"), "#!/bin/sh\n");
        dirSetzen(QStringLiteral("Kelmaro"), ordner);
        QVERIFY(ProgrammStarten(0));
        QCOMPARE(gestartet(), QStringList{QStringLiteral("START %1/kelmaro IN %1").arg(ordner)});
        QCOMPARE(QDir::currentPath(), inst->daten);
        QVERIFY(boxen.isEmpty());
    }

    void nichtInstalliert()
    {
        // Dir for Dorvel is unset here, so the start fails, nothing is launched and exactly one
        // box appears.
        QVERIFY(!ProgrammStarten(2));
        QVERIFY(gestartet().isEmpty());
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Dorvel nicht installiert."));
        // Only the low twelve bits are compared against button and icon style; the help-button
        // flag lies above them and is checked on its own.
        QCOMPARE(boxen[0].flags & 0xFFF, platform::vbOKOnly | platform::vbExclamation);
        QVERIFY(boxen[0].flags & vbMsgBoxHelpButton);
        QCOMPARE(boxen[0].hilfe.thema, 1007);
        // Compared in lower case, so the help file's spelling does not matter.
        QCOMPARE(boxen[0].hilfe.datei.toLower(), QStringLiteral("werbung.hlp"));
        // The message consists of three paragraphs separated by blank lines in CR LF form.
        const QStringList absaetze = boxen[0].text.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(absaetze.size(), 3);
        QCOMPARE(absaetze[0], QStringLiteral("Das Programm Dorvel ist auf diesem System nicht installiert."));
        QCOMPARE(absaetze[1], QStringLiteral("Sie können die aktuelle Version kostenlos aus dem Internet unter der URL "
                                             "https://www.quendras.de/ laden."));
        QCOMPARE(absaetze[2], QStringLiteral("Starten Sie Dorvel bitte nach der Installation einmal manuell, damit Dorvel "
                                             "es auf Ihrem System finden kann."));
    }

    // Only the entry whose program is exactly the running one is hidden.
    void verbergen_data()
    {
        QTest::addColumn<QString>("laufend");
        QTest::addColumn<QString>("ordnerName");
        QTest::addColumn<bool>("installiert");
        QTest::addColumn<bool>("verborgen");
        QTest::newRow("in der Termineingabe") << "dorvelin" << "Termine" << true << true;
        QTest::newRow("Gross geschrieben") << "Dorvelin" << "Termine" << true << true;
        // "dorvel" is part of "dorvelin": the output program hides the entry too.
        QTest::newRow("in der Terminausgabe") << "dorvel" << "Termine" << true << true;
        QTest::newRow("anderes Programm") << "dorvmemo" << "Termine" << true << false;
        // The running name occurs only in the folder, yet the entry is hidden, so the match runs
        // over the whole program path.
        QTest::newRow("Ordner mit Programmnamen") << "dorvmemo" << "dorvmemo-Programme" << true << true;
        // Without the file there is no program path, so nothing can match.
        QTest::newRow("nicht installiert") << "dorvelin" << "Termine" << false << false;
    }

    void verbergen()
    {
        QFETCH(QString, laufend);
        QFETCH(QString, ordnerName);
        QFETCH(bool, installiert);
        QFETCH(bool, verborgen);
        const QString ordner = inst->root.path() + QLatin1Char('/') + ordnerName;
        QDir().mkpath(ordner);
        if (installiert)
            testsupport::writeFile(ordner + QStringLiteral("/dorvelin"), "#!/bin/sh\n");
        dirSetzen(QStringLiteral("Dorvel"), ordner);
        platform::setProgramName(laufend);
        QCOMPARE(ProgrammVerbergen(2), verborgen);
        // Rows 0, 1 and 3 stay visible for every running name used here.
        for (int i : {0, 1, 3})
            QVERIFY(!ProgrammVerbergen(i));
    }
};

QTEST_GUILESS_MAIN(TstStarter)
#include "tst_starter.moc"
