// Single instance with two real processes: this test program runs itself as the first and
// the second start of one program (test function "kind", role in QUENDRA_INSTANZ_ROLLE).
#include "base/gui/einzelinstanz.h"
#include "base/ini.h"
#include "base/lokalkanal.h"
#include "base/paths.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {

void melden(const char *text)
{
    std::fputs(text, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

bool warteAufAusgabe(QProcess &p, const QByteArray &text, int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    QByteArray alles;
    while (uhr.elapsed() < ms) {
        p.waitForReadyRead(100);
        alles += p.readAllStandardOutput();
        if (alles.contains(text))
            return true;
        if (p.state() == QProcess::NotRunning) {
            alles += p.readAllStandardOutput();
            return alles.contains(text);
        }
    }
    return false;
}

// The socket path holds the program name and the user twice inside the temporary folder;
// the long test program name would leave little room for a longer user name in the
// address (listening would fail), so the instances act as a short-named program.
void kurzerName()
{
    platform::setProgramName(QStringLiteral("einzel"));
}

} // namespace

class TstEinzelInstanz : public QObject
{
    Q_OBJECT

    void kindStarten(QProcess &p, const testsupport::Installation &inst, const char *rolle)
    {
        QProcessEnvironment env = inst.environment();
        env.insert(QStringLiteral("QUENDRA_INSTANZ_ROLLE"), QString::fromLatin1(rolle));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("kind")});
        QVERIFY(p.waitForStarted(10000));
    }

private slots:
    // The two roles of the child processes.
    void kind()
    {
        const QByteArray rolle = qgetenv("QUENDRA_INSTANZ_ROLLE");
        if (rolle.isEmpty())
            QSKIP("runs only as a child process of the other tests");
        kurzerName();
        if (rolle == "zweite") {
            EinzelInstanz(); // ends the process when the first one runs
            melden("weiter");
            return;
        }
        QVERIFY(EinzelInstanz());
        QMainWindow fenster;
        fenster.setWindowTitle(QStringLiteral("Erste Instanz"));
        fenster.show();
        fenster.showMinimized();
        QEventLoop schleife;
        connect(EinzelInstanzMelder::instanz(), &EinzelInstanzMelder::nachVorneGeholt, &schleife, [&] {
            melden(fenster.isMinimized() ? "vorne, aber minimiert" : "vorne");
            schleife.quit();
        });
        QTimer::singleShot(20000, &schleife, &QEventLoop::quit);
        melden("bereit");
        schleife.exec();
    }

    void zweiterStartEndet()
    {
        testsupport::Installation inst(false);
        QProcess erste, zweite;
        kindStarten(erste, inst, "erste");
        QVERIFY(warteAufAusgabe(erste, "bereit", 15000));
        // The switch is written back, so the key exists after the first start.
        QCOMPARE(platform::iniRead(inst.app + QStringLiteral("/DudUvuvi.ini"), QStringLiteral("Allgemein"),
                                   QStringLiteral("NoInstanceWatch")),
                 QStringLiteral("0"));

        kindStarten(zweite, inst, "zweite");
        QVERIFY(zweite.waitForFinished(15000));
        QCOMPARE(zweite.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zweite.exitCode(), 0);
        QVERIFY(!zweite.readAllStandardOutput().contains("weiter"));

        // The first one was asked to the front and shows its window normally again.
        QVERIFY(warteAufAusgabe(erste, "vorne\n", 15000));
        QVERIFY(erste.waitForFinished(15000));
    }

    // A connect without a request (as the online program asks whether it runs) leaves the
    // first instance where it is. A killed instance leaves its socket behind; the next
    // start removes it and listens again.
    void stillerBesuchUndReste()
    {
        testsupport::Installation inst(false);
        inst.activate(); // this process sees the children's socket name and folder
        kurzerName();
        const QString pfad = platform::localSocketPath(EinzelInstanzName());
        QProcess erste, zweite, dritte;
        kindStarten(erste, inst, "erste");
        QVERIFY(warteAufAusgabe(erste, "bereit", 15000));
        QVERIFY(platform::localSocketSend(pfad, {}, 1000));

        erste.kill();
        QVERIFY(erste.waitForFinished(5000));
        QVERIFY(QFile::exists(pfad));
        QVERIFY(!platform::localSocketSend(pfad, {}, 1000));
        QVERIFY(!erste.readAllStandardOutput().contains("vorne"));

        kindStarten(zweite, inst, "erste");
        QVERIFY(warteAufAusgabe(zweite, "bereit", 15000));
        kindStarten(dritte, inst, "zweite");
        QVERIFY(dritte.waitForFinished(15000));
        QVERIFY(!dritte.readAllStandardOutput().contains("weiter"));
        QVERIFY(warteAufAusgabe(zweite, "vorne\n", 15000));
        QVERIFY(zweite.waitForFinished(15000));
    }

    void schalter_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<bool>("zweiteLaeuft");
        QTest::newRow("1 schaltet ab") << QByteArray("1") << true;
        QTest::newRow("2 schaltet nicht ab") << QByteArray("2") << false;
    }

    void schalter()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, zweiteLaeuft);
        testsupport::Installation inst(false);
        testsupport::writeFile(inst.app + QStringLiteral("/DudUvuvi.ini"), "[Allgemein]\r\nNoInstanceWatch=" + wert + "\r\n");
        QProcess erste, zweite;
        kindStarten(erste, inst, "erste");
        QVERIFY(warteAufAusgabe(erste, "bereit", 15000));
        kindStarten(zweite, inst, "zweite");
        QVERIFY(zweite.waitForFinished(15000));
        QCOMPARE(zweite.readAllStandardOutput().contains("weiter"), zweiteLaeuft);
        erste.kill();
        erste.waitForFinished(5000);
    }

    // Another installation of the same program is another program file: both run.
    void andereInstallation()
    {
        testsupport::Installation eins(false), zwei(false);
        QProcess erste, zweite;
        kindStarten(erste, eins, "erste");
        QVERIFY(warteAufAusgabe(erste, "bereit", 15000));
        kindStarten(zweite, zwei, "zweite");
        QVERIFY(zweite.waitForFinished(15000));
        QVERIFY(zweite.readAllStandardOutput().contains("weiter"));
        erste.kill();
        erste.waitForFinished(5000);
    }
};

QTEST_MAIN(TstEinzelInstanz)
#include "tst_einzelinstanz.moc"
