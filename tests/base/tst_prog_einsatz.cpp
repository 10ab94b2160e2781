// The deployment job run by the real entry and output programs on a fixture installation.
#include "base/codec.h"
#include "base/ini.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

// Qt Test runs auftrag once for each row that auftrag_data adds, each time with a freshly built
// fixture installation.
class TstProgEinsatz : public QObject
{
    Q_OBJECT

private slots:
    // Both programs get the same job file and must give the same results, so a job works whichever
    // of the two starts first.
    void auftrag_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::newRow("Termineingabe") << "dorvelin";
        QTest::newRow("Terminausgabe") << "dorvel";
    }

    void auftrag()
    {
        QFETCH(QString, programm);
        testsupport::Installation inst;
        const QString job = inst.app + QStringLiteral("/adapter.cfg");
        // A stub script, so the job's DorvMemo.exe entry resolves to an existing file; the start
        // is expected under the lowercase name without the extension.
        testsupport::writeFile(inst.app + QStringLiteral("/dorvmemo"), "#!/bin/sh\n");
        // Written in CP1252 with CRLF line ends, so LänderHinweis has to come through decoded.
        // Entry 01 names no section and lands under Dorvel; entry 02 names Allgemein through 02a.
        testsupport::writeFile(job, platform::toCp1252(QStringLiteral(
                                        "[Status]\r\nAutorun=1\r\n"
                                        "[Hinweise]\r\nVor=Neue Vorgaben~kommen\r\n"
                                        "[Job_Ini]\r\n01s=DCIout\r\n01e=Feiertag.dci*\r\n"
                                        "02a=Allgemein\r\n02s=LänderHinweis\r\n02e=0\r\n"
                                        "[Job_Prg]\r\n01f=DorvMemo.exe\r\n01o=")
                                    + inst.daten + QStringLiteral("\r\n")));
        QProcessEnvironment env = inst.environment();
        const QString protokoll = inst.root.path() + QStringLiteral("/gestartet.txt");
        // Program starts are logged as lines in this file instead of being run, and the final
        // check reads that log.
        env.insert(QStringLiteral("QUENDRA_OEFFNEN"), protokoll);

        // The 30-second limit turns a hanging program into a failed run (finished false) rather
        // than a stuck test.
        const testsupport::RunResult r = testsupport::runProgram(programm, {}, env, 30000);
        QVERIFY(r.finished);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QString fehler = QString::fromUtf8(r.err);
        // The notice from [Hinweise] Vor is logged with its tilde kept as it is.
        QVERIFY2(fehler.contains(QStringLiteral("[Meldung] Anpassen der Konfigurierung: Neue Vorgaben~kommen")),
                 qPrintable(fehler));
        QVERIFY2(fehler.contains(QStringLiteral("[Meldung] Anpassen der Konfigurierung abgeschlossen.: "
                                                "Konfigurierungen wurden automatisch angepasst.~~"
                                                "Programm wird jetzt wieder beendet.")),
                 qPrintable(fehler));
        const QString quendra = inst.win + QStringLiteral("/Quendra.ini");
        QCOMPARE(platform::iniRead(quendra, QStringLiteral("Dorvel"), QStringLiteral("DCIout")), QStringLiteral("Feiertag.dci*"));
        QCOMPARE(platform::iniRead(quendra, QStringLiteral("Allgemein"), QStringLiteral("LänderHinweis")), QStringLiteral("0"));
        QCOMPARE(QString::fromUtf8(testsupport::readFile(protokoll)),
                 QStringLiteral("START %1/dorvmemo IN %2\r\n").arg(inst.app, inst.daten));
        // The job is consumed: after the run the job file must be gone.
        QVERIFY(!QFile::exists(job));
        // The program ended right after the job: it never recorded its end.
        QVERIFY(platform::iniRead(quendra, QStringLiteral("Dorvel"), QStringLiteral("Dir")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstProgEinsatz)
#include "tst_prog_einsatz.moc"
