// The entry program as a whole: started offscreen on a fixture installation with a faked
// date, closed by a termination request, and judged by the files it leaves.
#include "base/ini.h"
#include "base/programm.h"

#include "testsupport.h"
#include "virtualdisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

const QString fixture = QStringLiteral(QUENDRA_TEST_DIR "/fixtures/dorvelin");

QByteArray erwartet(const QString &name, const QString &app)
{
    QByteArray b = testsupport::readFile(fixture + QStringLiteral("/erwartet/") + name);
    b.replace("{app}", app.toLocal8Bit());
    b.replace("{version}", VersionsText().toLatin1());
    return b;
}

} // namespace

class TstProgDorvelin : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::Installation> m_inst;

    void einrichten()
    {
        m_inst = std::make_unique<testsupport::Installation>(true);
        m_inst->copyFixture(fixture);
    }

    // Starts dorvelin, waits until its start-up is under way (its handlers are in place) and,
    // when a marker is given, until it appeared on standard error; asks it to end and waits
    // for the end.
    bool laufen(const QStringList &argumente, QByteArray &fehlerausgabe, const QByteArray &marke = {})
    {
        const QString lib = QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
        if (!QFile::exists(lib))
            return false;
        // The date is faked from inside the process, so the signal reaches the program
        // itself and not a wrapper.
        QProcessEnvironment env = m_inst->environment();
        testsupport::fakeClock(env, QStringLiteral("2026-12-16 08:00:00"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_inst->root.path());
        p.start(QStringLiteral(QUENDRA_APP_DIR "/dorvelin"), argumente);
        if (!p.waitForStarted(10000))
            return false;
        const QString ini = m_inst->win + QStringLiteral("/Quendra.ini");
        QElapsedTimer uhr;
        uhr.start();
        bool bereit = false;
        fehlerausgabe.clear();
        while (uhr.elapsed() < 30000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(50);
            fehlerausgabe += p.readAllStandardError();
            // The preset lists are written back during the start-up.
            if (testsupport::readFile(ini).contains("DefVonBis=") && fehlerausgabe.contains(marke)) {
                bereit = true;
                break;
            }
        }
        if (!bereit) {
            p.kill();
            p.waitForFinished();
            fehlerausgabe += p.readAllStandardError();
            return false;
        }
        p.terminate();
        const bool fertig = p.waitForFinished(30000);
        fehlerausgabe += p.readAllStandardError();
        if (!fertig) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    void dorvelSetzen(const QString &schluessel, const QString &wert)
    {
        platform::iniWrite(m_inst->win + QStringLiteral("/Quendra.ini"), QStringLiteral("Dorvel"), schluessel, wert);
    }

    // The saved files are those of a plain run; the settings file has the given extra keys
    // behind the tips switch of the fixture.
    void ergebnisPruefen(const QByteArray &zusatzSchluessel = {})
    {
        const QString app = m_inst->app;
        QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl")), erwartet(QStringLiteral("Dorvel.Dvl"), app));
        QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Old")), erwartet(QStringLiteral("Dorvel.Old"), app));
        QByteArray ini = erwartet(QStringLiteral("Quendra.ini"), app);
        ini.replace("AutoTip=0\r\n", "AutoTip=0\r\n" + zusatzSchluessel);
        QCOMPARE(testsupport::readFile(m_inst->win + QStringLiteral("/Quendra.ini")), ini);
    }

private slots:
    void initTestCase()
    {
        VersionErmitteln();
    }

    void cleanup()
    {
        m_inst.reset();
    }

    void speichertBeimSchliessen()
    {
        einrichten();
        QByteArray fehler;
        QVERIFY2(laufen({}, fehler), fehler.constData());
        // No box was needed on the way.
        QVERIFY2(!fehler.contains("[Meldung]"), fehler.constData());
        const QString app = m_inst->app;
        QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl")), erwartet(QStringLiteral("Dorvel.Dvl"), app));
        QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Old")), erwartet(QStringLiteral("Dorvel.Old"), app));
        QCOMPARE(testsupport::readFile(app + QStringLiteral("/Abgelaufenes.dci")),
                 erwartet(QStringLiteral("Abgelaufenes.dci"), app));
        QCOMPARE(testsupport::readFile(m_inst->win + QStringLiteral("/Quendra.ini")),
                 erwartet(QStringLiteral("Quendra.ini"), app));
        // The reservation is given up.
        QVERIFY(!testsupport::readFile(app + QStringLiteral("/DudUvuvi.ini")).contains("User=Tester"));
        // Nothing else appeared in the data folder (the temporary file of the save is gone).
        QCOMPARE(QDir(m_inst->daten).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("Dorvel.Dvl"), QStringLiteral("Dorvel.Old")}));
    }

    void nurLesenLaesstAllesStehen()
    {
        einrichten();
        const QByteArray vorher = testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"));
        QByteArray fehler;
        QVERIFY2(laufen({QStringLiteral("readonly")}, fehler), fehler.constData());
        QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl")), vorher);
        QVERIFY(!QFile::exists(m_inst->daten + QStringLiteral("/Dorvel.Old")));
        QVERIFY(!QFile::exists(m_inst->app + QStringLiteral("/Abgelaufenes.dci")));
        const QByteArray ini = testsupport::readFile(m_inst->win + QStringLiteral("/Quendra.ini"));
        QVERIFY(!ini.contains("OLneu"));
        QVERIFY(!ini.contains("SchriftName"));
        QVERIFY(ini.contains("DefAdress=Tester|Alle|Bernd\r\n"));
        // The program folder is recorded in every case.
        QVERIFY(ini.contains("Dir=" + m_inst->app.toLocal8Bit() + "\r\n"));
    }

    // The text handed over by the output program is searched literally, and a switch inside it
    // is no switch: the search runs and fails, and the program saves as in a plain run.
    void geheZu_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("meldung");
        QTest::newRow("Platzhalterzeichen") << QStringLiteral("/GeheZu:4711 bezahlt*")
                                            << QByteArray("Suche nach \xc2\xbb" "4711 bezahlt*\xc2\xab war erfolglos.");
        QTest::newRow("readonly im Text") << QStringLiteral("/GeheZu:readonly")
                                          << QByteArray("Suche nach \xc2\xbbreadonly\xc2\xab war erfolglos.");
    }

    void geheZu()
    {
        QFETCH(QString, argument);
        QFETCH(QByteArray, meldung);
        einrichten();
        QByteArray fehler;
        QVERIFY2(laufen({argument}, fehler, meldung), fehler.constData());
        QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl")),
                 erwartet(QStringLiteral("Dorvel.Dvl"), m_inst->app));
        QVERIFY(QFile::exists(m_inst->daten + QStringLiteral("/Dorvel.Old")));
    }

    void titelbild_data()
    {
        QTest::addColumn<QString>("titelAus");
        QTest::newRow("mit Titelbild") << "0";
        QTest::newRow("ohne Titelbild") << "1";
    }

    void titelbild()
    {
        QFETCH(QString, titelAus);
        einrichten();
        dorvelSetzen(QStringLiteral("TitelAus"), titelAus);
        QByteArray fehler;
        QVERIFY2(laufen({}, fehler), fehler.constData());
        QVERIFY2(!fehler.contains("[Meldung]"), fehler.constData());
        ergebnisPruefen("TitelAus=" + titelAus.toLatin1() + "\r\n");
    }

    // The user closes the window (Alt+F4 through the window manager of a virtual display):
    // the same saved files as a termination request.
    void schliessenUeberDasFenster()
    {
        // The X keyboard library reads past the end of a string in a way the sanitizers
        // report; the programs under a real display are checked in the normal build.
        if (testsupport::sanitizerBuild())
            QSKIP("X display runs are checked in the normal build");
        if (!testsupport::VirtualDisplay::missingTools().isEmpty())
            QSKIP("no virtual display with a window manager");
        if (!QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1")))
            QSKIP("no faketime");
        testsupport::VirtualDisplay x;
        QVERIFY2(x.start(), qPrintable(x.error()));
        einrichten();
        QProcessEnvironment env = m_inst->environment();
        testsupport::fakeClock(env, QStringLiteral("2026-12-16 08:00:00"));
        x.addTo(env);
        testsupport::LaufendesProgramm p;
        QVERIFY(p.starten(QStringLiteral("dorvelin"), {}, env, m_inst->root.path()));
        const QString fenster = x.waitForWindow(QStringLiteral("Dorvelin - Termineingabe"));
        QVERIFY2(!fenster.isEmpty(), p.readAllStandardError().constData());
        QVERIFY(x.activate(fenster));
        QVERIFY(x.key({QStringLiteral("alt+F4")}));
        QVERIFY(p.waitForFinished(60000));
        const QByteArray fehler = p.readAllStandardError();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, fehler.constData());
        QVERIFY2(!fehler.contains("[Meldung]"), fehler.constData());
        ergebnisPruefen();
        QVERIFY(!testsupport::readFile(m_inst->app + QStringLiteral("/DudUvuvi.ini")).contains("User=Tester"));
    }

    void tippsBeimStart()
    {
        einrichten();
        dorvelSetzen(QStringLiteral("AutoTip"), QStringLiteral("1"));
        const QByteArray tippsVorher = testsupport::readFile(m_inst->app + QStringLiteral("/Tips.Bot"));
        QByteArray fehler;
        QVERIFY2(laufen({}, fehler, "[Formular] Tipps zu Dorvel"), fehler.constData());
        QCOMPARE(fehler.count("[Formular]"), 1);
        // The tip shown is remembered in the tips file.
        QVERIFY(testsupport::readFile(m_inst->app + QStringLiteral("/Tips.Bot")) != tippsVorher);
        QByteArray ini = erwartet(QStringLiteral("Quendra.ini"), m_inst->app);
        ini.replace("AutoTip=0", "AutoTip=1");
        QCOMPARE(testsupport::readFile(m_inst->win + QStringLiteral("/Quendra.ini")), ini);
    }
};

QTEST_GUILESS_MAIN(TstProgDorvelin)
#include "tst_prog_dorvelin.moc"
