// The entry program on a virtual X display, driven by real key presses: an appointment
// deleted (with the archive of deleted appointments switched on) and the program quit
// without saving leaves the appointment in the file and out of the archive, also after
// the next start and its save.
#include "base/programm.h"

#include "testsupport.h"
#include "virtualdisplay.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

const QString fixture = QStringLiteral(QUENDRA_TEST_DIR "/fixtures/dorvelin");

} // namespace

class TstProgLoeschen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::Installation> m_inst;
    testsupport::VirtualDisplay m_x;

    QProcessEnvironment umgebung() const
    {
        QProcessEnvironment env = m_inst->environment();
        testsupport::fakeClock(env, QStringLiteral("2026-12-16 08:00:00"));
        m_x.addTo(env);
        return env;
    }

    // Runs until the text appears on the program's error output (the boxes answer by
    // themselves and are logged there), or the time is up.
    static bool warteAufAusgabe(QProcess &p, QByteArray &ausgabe, const QByteArray &text, int ms)
    {
        return testsupport::waitUntil(
            [&] {
                p.waitForReadyRead(100);
                ausgabe += p.readAllStandardError();
                return ausgabe.contains(text) || p.state() != QProcess::Running;
            },
            ms, 1)
            && ausgabe.contains(text);
    }

private slots:
    void initTestCase()
    {
        VersionErmitteln();
        // The X keyboard library reads past the end of a string in a way the sanitizers
        // report; the programs under a real display are checked in the normal build.
        if (testsupport::sanitizerBuild())
            QSKIP("X display runs are checked in the normal build");
        if (!testsupport::VirtualDisplay::missingTools().isEmpty()
            || !QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1")))
            QSKIP("Xvfb, openbox, xdotool, xprop or faketime is missing.");
        QVERIFY2(m_x.start(), qPrintable(m_x.error()));
    }

    void loeschenOhneSpeichern()
    {
        m_inst = std::make_unique<testsupport::Installation>(true);
        m_inst->copyFixture(fixture);
        const QString ini = m_inst->win + QStringLiteral("/Quendra.ini");
        QByteArray einstellungen = testsupport::readFile(ini);
        einstellungen.replace("[Dorvel]\r\n", "[Dorvel]\r\nSpeicherAlleGel\xF6schten=1\r\nNeu2MonBlatt=0\r\n");
        testsupport::writeFile(ini, einstellungen);
        const QString datei = m_inst->daten + QStringLiteral("/Dorvel.Dvl");
        const QString archiv = m_inst->daten + QStringLiteral("/Dorvel.Old");
        const QByteArray vorher = testsupport::readFile(datei);
        QVERIFY(vorher.contains("Paket abholen"));

        // First run: the first entry ("Paket abholen") is current; Ctrl+Y deletes it after
        // the question (answered Yes), then "&Datei" / "&Beenden" quits without saving.
        testsupport::LaufendesProgramm p;
        QVERIFY(p.starten(QStringLiteral("dorvelin"), {}, umgebung(), m_inst->root.path()));
        const QString fenster = m_x.waitForWindow(QStringLiteral("Dorvelin - Termineingabe"));
        QVERIFY2(!fenster.isEmpty(), p.readAllStandardError().constData());
        QVERIFY(m_x.activate(fenster));
        QByteArray ausgabe;
        QVERIFY(m_x.key({QStringLiteral("ctrl+y")}));
        QVERIFY2(warteAufAusgabe(p, ausgabe, "Termin l\xC3\xB6schen?", 60000), ausgabe.constData());
        QVERIFY(ausgabe.contains("Paket abholen"));
        QVERIFY(m_x.key({QStringLiteral("alt+d")}));
        // The menu is open once the program shows a second window.
        QVERIFY(testsupport::waitUntil([&] { return m_x.visibleWindows(p.processId()).size() >= 2; }, 60000));
        QVERIFY(m_x.key({QStringLiteral("b")}));
        QVERIFY2(p.waitForFinished(60000), ausgabe.constData());
        QCOMPARE(p.exitCode(), 0);
        // Nothing was saved: the file as it was, no archive.
        QCOMPARE(testsupport::readFile(datei), vorher);
        QVERIFY(!QFile::exists(archiv));

        // Second run, closed by a termination request, which saves: the appointment is
        // still there, and the archive holds only the expired appointments.
        QProcess q;
        q.setProcessEnvironment(umgebung());
        q.setWorkingDirectory(m_inst->root.path());
        q.start(QStringLiteral(QUENDRA_APP_DIR "/dorvelin"), {});
        QVERIFY(q.waitForStarted(10000));
        QVERIFY(!m_x.waitForWindow(QStringLiteral("Dorvelin - Termineingabe")).isEmpty());
        q.terminate();
        QVERIFY(q.waitForFinished(30000));
        const QByteArray nachher = testsupport::readFile(datei);
        QVERIFY(nachher.contains("20261214-   3T  -         -   Alle   Paket abholen\r\n"));
        QVERIFY(QFile::exists(archiv));
        QVERIFY(!testsupport::readFile(archiv).contains("Paket"));
    }
};

QTEST_GUILESS_MAIN(TstProgLoeschen)
#include "tst_prog_loeschen.moc"
