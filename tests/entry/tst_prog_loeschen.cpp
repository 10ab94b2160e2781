// The entry program on a virtual X display, driven by real key presses: an appointment
// deleted (with the archive of deleted appointments switched on) and the program quit
// without saving leaves the appointment in the file and out of the archive, also after
// the next start and its save.
#include "base/programm.h"

#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

namespace {

const QString fixture = QStringLiteral(QUENDRA_TEST_DIR "/fixtures/dorvelin");

// The few calls of the X client and test libraries that press keys, loaded at run time.
struct Tastatur {
    using OpenFn = void *(*)(const char *);
    using CloseFn = int (*)(void *);
    using KeycodeFn = unsigned char (*)(void *, unsigned long);
    using FakeKeyFn = int (*)(void *, unsigned int, int, unsigned long);
    using FlushFn = int (*)(void *);
    using FocusFn = int (*)(void *, unsigned long, int, unsigned long);
    using RaiseFn = int (*)(void *, unsigned long);

    QLibrary x11{QStringLiteral("X11"), 6};
    QLibrary xtst{QStringLiteral("Xtst"), 6};
    void *anzeige = nullptr;
    OpenFn oeffnen = nullptr;
    CloseFn schliessen = nullptr;
    KeycodeFn keycode = nullptr;
    FakeKeyFn taste = nullptr;
    FlushFn flush = nullptr;
    FocusFn fokus = nullptr;
    RaiseFn heben = nullptr;

    bool laden(const QString &display)
    {
        if (!x11.load() || !xtst.load())
            return false;
        oeffnen = reinterpret_cast<OpenFn>(x11.resolve("XOpenDisplay"));
        schliessen = reinterpret_cast<CloseFn>(x11.resolve("XCloseDisplay"));
        keycode = reinterpret_cast<KeycodeFn>(x11.resolve("XKeysymToKeycode"));
        flush = reinterpret_cast<FlushFn>(x11.resolve("XFlush"));
        fokus = reinterpret_cast<FocusFn>(x11.resolve("XSetInputFocus"));
        heben = reinterpret_cast<RaiseFn>(x11.resolve("XRaiseWindow"));
        taste = reinterpret_cast<FakeKeyFn>(xtst.resolve("XTestFakeKeyEvent"));
        if (!oeffnen || !schliessen || !keycode || !flush || !fokus || !heben || !taste)
            return false;
        anzeige = oeffnen(display.toLatin1().constData());
        return anzeige != nullptr;
    }
    ~Tastatur()
    {
        if (anzeige)
            schliessen(anzeige);
    }
    void fokusAuf(unsigned long fenster)
    {
        heben(anzeige, fenster);
        fokus(anzeige, fenster, 2 /* RevertToParent */, 0 /* CurrentTime */);
        flush(anzeige);
    }
    // Presses the keys (X key symbols) in order and releases them in reverse order.
    void druecken(const QList<unsigned long> &symbole)
    {
        for (unsigned long s : symbole)
            taste(anzeige, keycode(anzeige, s), 1, 0);
        for (qsizetype i = symbole.size() - 1; i >= 0; --i)
            taste(anzeige, keycode(anzeige, symbole[i]), 0, 0);
        flush(anzeige);
    }
};

constexpr unsigned long XK_Control_L = 0xffe3, XK_Alt_L = 0xffe9, XK_b = 0x62, XK_d = 0x64, XK_y = 0x79;

} // namespace

class TstProgLoeschen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::Installation> m_inst;
    QProcess m_xvfb, m_wm;
    QString m_display;

    QProcessEnvironment umgebung() const
    {
        QProcessEnvironment env = m_inst->environment();
        testsupport::fakeClock(env, QStringLiteral("2026-12-16 08:00:00"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    // The X window id of the entry window once it is shown, else 0.
    unsigned long fensterSuchen()
    {
        QProcess p;
        p.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree"),
                                             QStringLiteral("-display"), m_display});
        p.waitForFinished(5000);
        const QString baum = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpression muster(QStringLiteral("(0x[0-9a-f]+) \"Dorvelin - Termineingabe\""));
        const QRegularExpressionMatch m = muster.match(baum);
        return m.hasMatch() ? m.captured(1).toULong(nullptr, 16) : 0;
    }

    // Runs until the text appears on the program's error output (the boxes answer by
    // themselves and are logged there), or the time is up.
    static bool warteAufAusgabe(QProcess &p, QByteArray &ausgabe, const QByteArray &text, int ms)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms) {
            p.waitForReadyRead(100);
            ausgabe += p.readAllStandardError();
            if (ausgabe.contains(text))
                return true;
            if (p.state() != QProcess::Running)
                return false;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        VersionErmitteln();
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()
            || !QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1")))
            QSKIP("Xvfb, openbox, xwininfo or faketime is missing.");
        // A free display number, away from the numbers xvfb-run hands out from 99 on.
        int n = 400 + int(QCoreApplication::applicationPid() % 400);
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            ++n;
        m_display = QStringLiteral(":%1").arg(n);
        m_xvfb.start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp")});
        QVERIFY(m_xvfb.waitForStarted(10000));
        QElapsedTimer uhr;
        uhr.start();
        while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) && uhr.elapsed() < 20000)
            QThread::msleep(50);
        QVERIFY(QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)));
        // A server that ended at once found its display taken.
        QVERIFY2(!m_xvfb.waitForFinished(300), m_xvfb.readAllStandardError().constData());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_wm.setProcessEnvironment(env);
        m_wm.start(QStringLiteral("openbox"), {});
        QVERIFY(m_wm.waitForStarted(10000));
    }

    void cleanupTestCase()
    {
        for (QProcess *p : {&m_wm, &m_xvfb}) {
            if (p->state() == QProcess::Running) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished();
                }
            }
        }
    }

    void loeschenOhneSpeichern()
    {
        // The X keyboard library reads past the end of a string in a way the sanitizers
        // report; the programs under a real display are checked in the normal build.
        if (testsupport::sanitizerBuild())
            QSKIP("X display runs are checked in the normal build");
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
        QProcess p;
        p.setProcessEnvironment(umgebung());
        p.setWorkingDirectory(m_inst->root.path());
        p.start(QStringLiteral(QUENDRA_APP_DIR "/dorvelin"), {});
        QVERIFY(p.waitForStarted(10000));
        auto aufraeumen = qScopeGuard([&p] {
            if (p.state() == QProcess::Running) {
                p.kill();
                p.waitForFinished();
            }
        });
        unsigned long fenster = 0;
        QElapsedTimer uhr;
        uhr.start();
        while (!fenster && uhr.elapsed() < 30000 && p.state() == QProcess::Running) {
            QThread::msleep(100);
            fenster = fensterSuchen();
        }
        QVERIFY2(fenster, p.readAllStandardError().constData());
        Tastatur tasten;
        QVERIFY(tasten.laden(m_display));
        QByteArray ausgabe;
        bool gefragt = false;
        // The window may need a moment before it takes keys.
        for (int versuch = 0; versuch < 20 && !gefragt; ++versuch) {
            tasten.fokusAuf(fenster);
            QThread::msleep(200);
            tasten.druecken({XK_Control_L, XK_y});
            gefragt = warteAufAusgabe(p, ausgabe, "Termin l\xC3\xB6schen?", 1000);
        }
        QVERIFY2(gefragt, ausgabe.constData());
        QVERIFY(ausgabe.contains("Paket abholen"));
        bool beendet = false;
        for (int versuch = 0; versuch < 20 && !beendet; ++versuch) {
            tasten.fokusAuf(fenster);
            tasten.druecken({XK_Alt_L, XK_d});
            QThread::msleep(300);
            tasten.druecken({XK_b});
            beendet = p.waitForFinished(1500);
        }
        QVERIFY2(beendet, ausgabe.constData());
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
        uhr.restart();
        while (!fensterSuchen() && uhr.elapsed() < 30000 && q.state() == QProcess::Running)
            QThread::msleep(100);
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
