// The run time of the resident programs in unattended runs ($QUENDRA_LAUFZEIT seconds): a time
// longer than a timer can hold keeps the program running; it never turns into a short or
// negative one.
#include "testsupport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

class TstProgLaufzeit : public QObject
{
    Q_OBJECT

private slots:
    void langeLaufzeit_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("laufzeit");
        for (const char *programm : {"dorvelol", "dorvmemo"}) {
            // 4294968 s are 4294968000 ms: 704 ms once cut to 32 bits. 3000000 s would be negative.
            for (const char *laufzeit : {"4294968", "3000000"})
                QTest::addRow("%s, %s", programm, laufzeit) << programm << laufzeit;
        }
    }
    void langeLaufzeit()
    {
        QFETCH(QString, programm);
        QFETCH(QString, laufzeit);
        // Output run just now (the scheduler starts nothing), a change notice for the online
        // program, one appointment.
        const auto einrichten = [](const testsupport::Installation &inst) {
            const QByteArray jetzt =
                QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toLatin1();
            testsupport::writeFile(inst.win + QStringLiteral("/Quendra.ini"),
                                   "[Allgemein]\r\nL\xe4nderHinweis=0\r\n[Dorvel]\r\nOLneu=1\r\nletzte_Ausgabe=" + jetzt
                                       + "\r\nMemoNextRel=12\r\n");
            testsupport::writeFile(inst.daten + QStringLiteral("/Dorvel.Dvl"),
                                   "..Dorvelin 4.100000\r\n20010505-   -   -         -   Alle   09:30 Zahnarzt\r\n");
        };
        const auto umgebung = [](const testsupport::Installation &inst, const QString &sekunden) {
            QProcessEnvironment env = inst.environment();
            env.insert(QStringLiteral("QUENDRA_LAUFZEIT"), sekunden);
            env.insert(QStringLiteral("QUENDRA_ZUSTAND"), QStringLiteral("1"));
            return env;
        };
        testsupport::Installation inst, bezug;
        einrichten(inst);
        einrichten(bezug);
        // The clock of the test: a scheduler beside it that ends after its own three seconds.
        testsupport::LaufendesProgramm uhr;
        QVERIFY(uhr.starten(QStringLiteral("dorvmemo"), {}, umgebung(bezug, QStringLiteral("3")), bezug.root.path()));
        testsupport::LaufendesProgramm p;
        QVERIFY(p.starten(programm, {}, umgebung(inst, laufzeit), inst.root.path()));

        // Its first tick (its run time is set by then), the end of the other one, and it still runs.
        QByteArray err;
        QElapsedTimer warten;
        warten.start();
        while (!err.contains("[Zustand] Titel: ") && p.state() == QProcess::Running && warten.elapsed() < 60000) {
            p.waitForReadyRead(200);
            err += p.readAllStandardError();
        }
        QVERIFY2(err.contains("[Zustand] Titel: "), err.constData());
        QVERIFY(uhr.waitForFinished(60000));
        // Asked, so that an end that happened meanwhile is noticed.
        const bool beendet = p.waitForFinished(200);
        err += p.readAllStandardError();
        QVERIFY2(!beendet && p.state() == QProcess::Running, err.constData());
        QVERIFY2(!err.contains("runtime error") && !err.contains("negative"), err.constData());
    }
};

QTEST_GUILESS_MAIN(TstProgLaufzeit)
#include "tst_prog_laufzeit.moc"
