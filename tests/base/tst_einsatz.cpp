// The deployment job Adapter.Cfg on fixture folders, and the fields of the expert editor.
#include "base/codec.h"
#include "base/dialog.h"
#include "base/einsatz.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

#include <memory>

namespace {

// One recorded message box: its text, the button and icon flags, and its title.
struct Box {
    QString text;
    int flags = 0;
    QString title;
};

} // namespace

class TstEinsatz : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    // Boxes of the current test, in the order they were shown; init clears the list before each
    // test.
    QList<Box> boxen;
    // Counts calls of the immediate-end handler that init installs, so a test can check how often
    // the programs were ended.
    int beendet = 0;
    // Log file read by gestartet(); init points QUENDRA_OEFFNEN at it, and each started program is
    // expected as one "START … IN …" line.
    QString protokoll;
    // The working folder at start, restored in cleanup because init changes into the
    // installation's data folder.
    QString startOrdner;

    QString job() const { return inst->app + QStringLiteral("/Adapter.Cfg"); }
    QString quendra() const { return inst->win + QStringLiteral("/Quendra.ini"); }
    QStringList gestartet() const { return testsupport::readLines(protokoll); }

private slots:
    void initTestCase()
    {
        // The auftrag test expects entries with an empty file and section to land in [Dorvel] of
        // Quendra.ini, which matches this program name.
        platform::setProgramName(QStringLiteral("dorvel"));
        startOrdner = QDir::currentPath();
    }

    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        protokoll = inst->root.path() + QStringLiteral("/gestartet.txt");
        qputenv("QUENDRA_OEFFNEN", protokoll.toLocal8Bit());
        boxen.clear();
        beendet = 0;
        // Boxes are recorded rather than shown and get the default answer for their flags.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << Box{text, flags, title};
            return platform::defaultAnswer(flags);
        });
        setSofortEndeHandler([this](int) { ++beendet; });
        // The data folder is made current so that auftrag can check that starting programs leaves
        // it unchanged.
        QDir::setCurrent(inst->daten);
    }

    void cleanup()
    {
        QDir::setCurrent(startOrdner);
        setSofortEndeHandler({});
        qunsetenv("QUENDRA_OEFFNEN");
    }

    // Each row is a case in which no job runs: no file, Autorun 0, no Autorun key, or a
    // non-numeric Autorun.
    void keinAuftrag_data()
    {
        QTest::addColumn<QByteArray>("inhalt"); // null: no file
        QTest::newRow("keine Datei") << QByteArray();
        QTest::newRow("Autorun 0") << QByteArray("[Status]\r\nAutorun=0\r\n[Job_Ini]\r\n01s=Neu\r\n01e=1\r\n");
        QTest::newRow("ohne Autorun") << QByteArray("[Job_Ini]\r\n01s=Neu\r\n01e=1\r\n");
        QTest::newRow("Autorun Text") << QByteArray("[Status]\r\nAutorun=ja\r\n[Job_Ini]\r\n01s=Neu\r\n01e=1\r\n");
    }

    // Without a job the call returns true, ends nothing, shows no box, leaves the job file as it
    // was and does not create Quendra.ini.
    void keinAuftrag()
    {
        QFETCH(QByteArray, inhalt);
        if (!inhalt.isNull())
            testsupport::writeFile(job(), inhalt);
        QVERIFY(KonfigurationAnpassen());
        QCOMPARE(beendet, 0);
        QVERIFY(boxen.isEmpty());
        QCOMPARE(QFile::exists(job()), !inhalt.isNull());
        QVERIFY(!QFile::exists(quendra()));
    }

    void auftrag()
    {
        const QString ordner1 = inst->root.path() + QStringLiteral("/Eins");
        const QString ordner2 = inst->root.path() + QStringLiteral("/Zwei");
        QDir().mkpath(ordner1);
        QDir().mkpath(ordner2);
        testsupport::writeFile(ordner1 + QStringLiteral("/Hilfsmittel"), "#!/bin/sh\n");
        testsupport::writeFile(inst->app + QStringLiteral("/dorvmemo"), "#!/bin/sh\n");
        testsupport::writeFile(quendra(), "[Dorvel]\r\nNurEinmal=0\r\n");
        // "~" in the notes is expected as a line break and "~~" as an empty line. Entry numbers
        // have gaps; an empty file name means Quendra.ini, and an empty section means the
        // program's own; entry 02 has no key and is not written, and 05 writes to Quen_Prn.ini.
        const QByteArray cfg = platform::toCp1252(QStringLiteral(
            "[Status]\r\nAutorun=1\r\n"
            "[Hinweise]\r\nVor=Jetzt geht's los.~Bitte warten.\r\nNach=Fertig.~~Ende.\r\n"
            "[Job_Ini]\r\n"
            "01f=\r\n01a=\r\n01s=NurEinmal\r\n01e=1\r\n"
            "02s=\r\n02e=übersprungen\r\n"
            "05f=Quen_Prn\r\n05a=Dorvel_ListeKomplett\r\n05s=Automatisch\r\n05e=Ja\r\n"
            "07a=Allgemein\r\n07s=Kopf\r\n07e=Zeile eins**Zeile zwei\r\n"
            "99a=Allgemein\r\n99s=Letzter\r\n99e=  Größe  \r\n"
            "[Job_Prg]\r\n"
            "01f=hilfsmittel.exe /x \"mit Leerzeichen\"\r\n01o=") + ordner1.toUtf8() +
            QByteArray("\r\n03f=DORVMEMO.EXE\r\n03o=") + ordner2.toUtf8() + "\r\n");
        // hilfsmittel.exe is expected to start ordner1/Hilfsmittel, without regard to case and
        // without .exe, and the quoted argument loses its quotes; DORVMEMO.EXE is found in the
        // program folder and run in ordner2.
        testsupport::writeFile(job(), cfg);

        // A job that ran returns false and ends the programs once through the handler.
        QVERIFY(!KonfigurationAnpassen());
        QCOMPARE(beendet, 1);

        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[0].title, QStringLiteral("Anpassen der Konfigurierung"));
        QCOMPARE(boxen[0].text, QStringLiteral("Jetzt geht's los.\r\nBitte warten."));
        QCOMPARE(boxen[0].flags, platform::vbOKOnly | platform::vbInformation);
        QCOMPARE(boxen[1].title, QStringLiteral("Anpassen der Konfigurierung abgeschlossen."));
        QCOMPARE(boxen[1].text, QStringLiteral("Fertig.\r\n\r\nEnde."));
        QCOMPARE(boxen[1].flags, platform::vbOKOnly | platform::vbInformation);

        // Entries with gaps, the program's own section, another file in the Windows folder,
        // "**" kept as it was, the value trimmed like every write.
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Dorvel"), QStringLiteral("NurEinmal")), QStringLiteral("1"));
        QCOMPARE(platform::iniRead(inst->win + QStringLiteral("/Quen_Prn.ini"), QStringLiteral("Dorvel_ListeKomplett"),
                                   QStringLiteral("Automatisch")),
                 QStringLiteral("Ja"));
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Allgemein"), QStringLiteral("Kopf")),
                 QStringLiteral("Zeile eins**Zeile zwei"));
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Allgemein"), QStringLiteral("Letzter")), QStringLiteral("Größe"));
        QVERIFY(!testsupport::readFile(quendra()).contains("bersprungen"));

        // Each program in its own folder, without waiting.
        QCOMPARE(gestartet(), QStringList({QStringLiteral("START %1/Hilfsmittel /x mit Leerzeichen IN %1").arg(ordner1),
                                           QStringLiteral("START %1/dorvmemo IN %2").arg(inst->app, ordner2)}));
        // Starting programs in their own folders leaves the current folder where init put it.
        QCOMPARE(QDir::currentPath(), inst->daten);

        // After a successful run the job file is deleted.
        QVERIFY(!QFile::exists(job()));
    }

    void vorgabeTexte()
    {
        // Autorun=-1 counts as on, and without [Hinweise] the two built-in texts are shown.
        testsupport::writeFile(job(), "[Status]\r\nAutorun=-1\r\n");
        QVERIFY(!KonfigurationAnpassen());
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[0].text, QStringLiteral("Konfigurierungen werden automatisch angepasst."));
        QCOMPARE(boxen[1].text, QStringLiteral("Konfigurierungen wurden automatisch angepasst.\r\n\r\n"
                                               "Programm wird jetzt wieder beendet."));
        QVERIFY(!QFile::exists(job()));
    }

    // Failed writes and starts are reported instead of success, the job file stays, and it
    // does not end the programs again at the next start.
    void fehlschlaege()
    {
        // Job_Ini 01 targets a file in a folder that does not exist, Job_Prg 01 names a program
        // found nowhere, and Job_Prg 02 names a missing working folder; Job_Ini 02 is valid.
        testsupport::writeFile(job(), "[Status]\r\nAutorun=1\r\n"
                                      "[Job_Ini]\r\n01f=/gibt/es/nicht/x.ini\r\n01a=A\r\n01s=S\r\n01e=1\r\n"
                                      "02a=Allgemein\r\n02s=Gut\r\n02e=1\r\n"
                                      "[Job_Prg]\r\n01f=fehlt.exe\r\n"
                                      "02f=dorvmemo\r\n02o=/gibt/es/auch/nicht\r\n");
        testsupport::writeFile(inst->app + QStringLiteral("/dorvmemo"), "#!/bin/sh\n");
        QVERIFY(!KonfigurationAnpassen());
        QCOMPARE(beendet, 1);
        QCOMPARE(boxen.size(), 2);
        const QString text = boxen[1].text;
        // A failure turns the closing box into a warning that lists each failed entry by its
        // number, leaving out both the good entry and the success text.
        QCOMPARE(boxen[1].flags, platform::vbOKOnly | platform::vbExclamation);
        QVERIFY2(text.startsWith(QStringLiteral("Die Konfigurierung konnte nicht vollständig angepasst werden.")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Einstellung 01: [A] S in »/gibt/es/nicht/x.ini« nicht geschrieben")));
        QVERIFY(text.contains(QStringLiteral("Programm 01: »fehlt.exe« nicht gestartet")));
        QVERIFY(text.contains(QStringLiteral("Programm 02: Ordner »/gibt/es/auch/nicht« nicht gefunden")));
        QVERIFY(!text.contains(QStringLiteral("Gut")));
        QVERIFY(!text.contains(QStringLiteral("wurden automatisch angepasst")));
        // The good entry is written, the program with the missing folder still starts here.
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Allgemein"), QStringLiteral("Gut")), QStringLiteral("1"));
        // The program whose folder is missing still starts, with an empty folder in the log line.
        QCOMPARE(gestartet(), QStringList{QStringLiteral("START %1/dorvmemo IN ").arg(inst->app)});
        QVERIFY(QFile::exists(job()));

        // The next start runs normally.
        boxen.clear();
        // With the same job file still in place, the call returns true, does not end the programs
        // again and shows no box.
        QVERIFY(KonfigurationAnpassen());
        QCOMPARE(beendet, 1);
        QVERIFY(boxen.isEmpty());

        // A changed job runs again.
        testsupport::writeFile(job(), "[Status]\r\nAutorun=1\r\n[Job_Ini]\r\n01a=Allgemein\r\n01s=Zweiter\r\n01e=2\r\n");
        // Once its content has changed, the job runs again, and after its success the file is
        // deleted.
        QVERIFY(!KonfigurationAnpassen());
        QCOMPARE(beendet, 2);
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Allgemein"), QStringLiteral("Zweiter")), QStringLiteral("2"));
        QVERIFY(!QFile::exists(job()));
    }

    // A job file that cannot be deleted must not end the programs at every start.
    void nichtLoeschbar()
    {
        testsupport::writeFile(job(), "[Status]\r\nAutorun=1\r\n[Job_Ini]\r\n01a=Allgemein\r\n01s=Neu\r\n01e=1\r\n");
        // As root the folder's permissions would not stop the deletion, so the file is made
        // immutable with chattr, and the test is skipped if that fails; otherwise the program
        // folder loses its write permission.
        const bool root = ::geteuid() == 0;
        if (root) {
            if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), job()}) != 0)
                QSKIP("the file cannot be made undeletable here");
        } else {
            QFile(inst->app).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        // Undoes the lock on every way out of the test, failures included, so the file and folder
        // do not stay locked.
        auto zurueck = qScopeGuard([&] {
            if (root)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), job()});
            else
                QFile(inst->app).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });

        // The job still runs and writes its setting; only the deletion fails, and that is reported
        // in the closing box.
        QVERIFY(!KonfigurationAnpassen());
        QCOMPARE(beendet, 1);
        QVERIFY(QFile::exists(job()));
        QCOMPARE(boxen.size(), 2);
        QVERIFY(boxen[1].text.contains(QStringLiteral("»Adapter.Cfg« im Programmordner konnte nicht gelöscht werden")));
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Allgemein"), QStringLiteral("Neu")), QStringLiteral("1"));

        boxen.clear();
        // Both later starts with the file that cannot be deleted return true, and neither ends the
        // programs nor shows a box.
        QVERIFY(KonfigurationAnpassen());
        QVERIFY(KonfigurationAnpassen());
        QCOMPARE(beendet, 1);
        QVERIFY(boxen.isEmpty());
    }

    // The input is split at ';' into exactly four fields: missing fields are empty, and anything
    // after the fourth is dropped.
    void setupSpezialFelder_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QStringList>("felder");
        QTest::newRow("alle vier") << "Quen_Prn;Abschnitt;Schluessel;Wert" << QStringList{"Quen_Prn", "Abschnitt", "Schluessel", "Wert"};
        QTest::newRow("ohne Wert") << "a;b;c" << QStringList{"a", "b", "c", ""};
        QTest::newRow("leere Datei und Abschnitt") << ";;Schluessel;1" << QStringList{"", "", "Schluessel", "1"};
        QTest::newRow("Rest nach dem vierten") << ";;k;v;x;y" << QStringList{"", "", "k", "v"};
        QTest::newRow("kein Schluessel") << "datei;abschnitt" << QStringList{"datei", "abschnitt", "", ""};
        QTest::newRow("ein Feld") << "nur" << QStringList{"nur", "", "", ""};
    }

    void setupSpezialFelder()
    {
        QFETCH(QString, eingabe);
        QFETCH(QStringList, felder);
        QCOMPARE(SetupSpezialFelder(eingabe), felder);
    }
};

QTEST_GUILESS_MAIN(TstEinsatz)
#include "tst_einsatz.moc"
