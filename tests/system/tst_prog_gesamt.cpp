// The programs together on one installation, under a virtual display with a window manager
// and a faked clock: the entry program adds and saves a timed appointment for today with
// real key presses, and the running online program takes the change notice, reads the file
// again, lists the appointment and raises its alarm; the scheduler then starts the output
// program, which writes the export page with the new appointment and has the entry program
// print automatically. Checked through the files, the export page, the PDF, the sound log
// and the programs' state lines.
#include "testsupport.h"
#include "virtualdisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

namespace {

const QStringList kProgramme{QStringLiteral("dorvel"), QStringLiteral("dorvelin"), QStringLiteral("dorvelol"),
                             QStringLiteral("dorvmemo")};
const QString kFaketime = QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");

QString werkzeug(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// Waits until the condition holds, while the programs run; false after the time limit.
bool warten(const std::function<bool()> &bedingung, int ms)
{
    return testsupport::waitUntil(bedingung, ms, 100);
}

// Processes whose command line starts with the program file (started by other programs, so
// not children of the test).
QList<int> prozesse(const QString &programm)
{
    QList<int> ergebnis;
    const QByteArray gesucht = programm.toLocal8Bit() + '\0';
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (pid.toInt() > 0 && f.open(QIODevice::ReadOnly) && f.readAll().startsWith(gesucht))
            ergebnis << pid.toInt();
    }
    return ergebnis;
}

} // namespace

class TstProgGesamt : public QObject
{
    Q_OBJECT

    testsupport::VirtualDisplay m_x;
    std::unique_ptr<testsupport::Installation> m_inst;
    QString m_pdf, m_klang;

    QProcessEnvironment umgebung() const
    {
        QProcessEnvironment env = m_inst->environment();
        m_x.addTo(env);
        testsupport::fakeClock(env, QStringLiteral("2026-12-16 10:00:00"));
        env.insert(QStringLiteral("QUENDRA_DRUCK_PDF"), m_pdf);
        env.insert(QStringLiteral("QUENDRA_KLANG"), m_klang);
        env.insert(QStringLiteral("QUENDRA_ZUSTAND"), QStringLiteral("1"));
        return env;
    }

    void starten(QProcess &p, const QString &programm, const QStringList &argumente = {},
                 const QProcessEnvironment &zusatz = {})
    {
        QProcessEnvironment env = umgebung();
        for (const QString &k : zusatz.keys())
            env.insert(k, zusatz.value(k));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_inst->root.path());
        p.start(m_inst->app + "/" + programm, argumente);
        QVERIFY2(p.waitForStarted(10000), qPrintable(programm));
    }

    static QString pdfText(const QString &pdf)
    {
        QProcess p;
        p.start(werkzeug(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
        return p.waitForFinished(20000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }

    QString ini(const QString &schluessel) const { return m_inst->setting(QStringLiteral("Dorvel"), schluessel); }

private slots:
    void initTestCase()
    {
        // The X keyboard library reads past the end of a string in a way the sanitizers
        // report; the programs under a real display are checked in the normal build.
        if (testsupport::sanitizerBuild())
            QSKIP("X display runs are checked in the normal build");
        const QStringList fehlt = testsupport::VirtualDisplay::missingTools({QStringLiteral("pdftotext")});
        QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(u' ') + QStringLiteral(" is missing")));
        QVERIFY(QFile::exists(kFaketime));
        QVERIFY2(m_x.start(), qPrintable(m_x.error()));
    }

    void allesZusammen()
    {
        m_inst = std::make_unique<testsupport::Installation>(true);
        // The programs stand in the program folder, as in an installation.
        for (const QString &p : kProgramme)
            QVERIFY(QFile::link(QStringLiteral(QUENDRA_APP_DIR "/") + p, m_inst->app + "/" + p));
        m_pdf = m_inst->root.path() + QStringLiteral("/pdf");
        m_klang = m_inst->root.path() + QStringLiteral("/klang.txt");
        QDir().mkpath(m_pdf);
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"),
                               "..Dorvelin 4.100000\r\n20261224" + QByteArray(22, ' ') + "Alle   Geschenke einpacken\r\n");
        // A new appointment is "10:05 Zahnarzt" for today without the date pick; the output
        // program prints automatically on Wednesdays and ends after half a minute; the scheduler
        // starts it every hour, and its last run was yesterday.
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quendra.ini"),
                               "[Allgemein]\r\nUser=Tester\r\nL\xe4nderHinweis=0\r\nAutoTip=0\r\n"
                               "[Dorvel]\r\nNewDefMsg=10:05 Zahnarzt\r\nNeu2MonBlatt=0\r\nTitelAus=1\r\n"
                               "TerminAutoPrint2=Mittwoch\r\nDorvelAutoEnde=30\r\n"
                               "MemoNextAbs=23:59\r\nMemoNextRel=1\r\nMemoStartAsSym=0\r\n"
                               "letzte_Ausgabe=15.12.2026 08:00:00\r\nDir=" +
                                   m_inst->app.toLocal8Bit() + "\r\n");
        QByteArray aus = testsupport::readFile(m_inst->app + QStringLiteral("/Ausgabe/Ausgabe.ini"));
        testsupport::writeFile(m_inst->app + QStringLiteral("/Ausgabe/Ausgabe.ini"), aus.replace("Aktiviert=0", "Aktiviert=1"));

        // The online program runs all along.
        QProcess online;
        QProcessEnvironment laufzeit;
        laufzeit.insert(QStringLiteral("QUENDRA_LAUFZEIT"), QStringLiteral("150"));
        starten(online, QStringLiteral("dorvelol"), {}, laufzeit);
        QByteArray onlineAusgabe;
        const auto onlineLesen = [&] {
            online.waitForReadyRead(100);
            onlineAusgabe += online.readAllStandardError();
            return onlineAusgabe;
        };
        QVERIFY2(warten([&] { return onlineLesen().contains("[Zustand] Ende"); }, 30000), onlineAusgabe.constData());

        // The entry program: a new appointment, saved, and the program ended by F12.
        QProcess eingabe;
        starten(eingabe, QStringLiteral("dorvelin"));
        const QString fenster = m_x.waitForWindow(QStringLiteral("Termineingabe"));
        QVERIFY2(!fenster.isEmpty(), eingabe.readAllStandardError().constData());
        QVERIFY(m_x.activate(fenster));
        // The window handles the keys in turn: the new appointment exists before the save.
        QVERIFY(m_x.key({QStringLiteral("ctrl+n")}));
        QVERIFY(m_x.key({QStringLiteral("ctrl+s")}));
        QVERIFY2(warten([&] { return testsupport::readFile(m_inst->daten + "/Dorvel.Dvl").contains("10:05 Zahnarzt"); },
                        20000),
                 eingabe.readAllStandardError().constData());
        const QList<QByteArray> zeilen = testsupport::readFile(m_inst->daten + "/Dorvel.Dvl").split('\n');
        QVERIFY(zeilen.size() >= 3);
        QVERIFY2(zeilen[1].startsWith("20261216") && zeilen[1].contains("10:05 Zahnarzt"), zeilen[1].constData());
        QVERIFY(m_x.key({QStringLiteral("F12")}));
        QVERIFY(eingabe.waitForFinished(30000));
        QCOMPARE(eingabe.exitCode(), 0);

        // The online program took the change notice, lists the appointment and alarms.
        QVERIFY2(warten([&] { return onlineLesen().contains("Zahnarzt"); }, 30000), onlineAusgabe.constData());
        QVERIFY2(warten([&] { return onlineLesen().contains("[Zustand] Alarm: an"); }, 30000), onlineAusgabe.constData());
        QCOMPARE(ini(QStringLiteral("OLneu")), QStringLiteral("0"));
        // The alarm sounds at its timer's first tick, 45 seconds after it was switched on;
        // the scheduler's part runs meanwhile and the sound is checked at the end.

        // The scheduler finds yesterday's output too old and starts the output program, which
        // shows the day, writes the export page and, it being Wednesday, has the entry program
        // print the favourite printout.
        QProcess memo;
        laufzeit.insert(QStringLiteral("QUENDRA_LAUFZEIT"), QStringLiteral("20"));
        starten(memo, QStringLiteral("dorvmemo"), {}, laufzeit);
        const QString seite = m_inst->app + QStringLiteral("/Ausgabe/Ausgabe.htm");
        QByteArray memoAusgabe;
        const auto memoLesen = [&] {
            memo.waitForReadyRead(100);
            memoAusgabe += memo.readAllStandardError();
            return memoAusgabe;
        };
        QVERIFY2(warten([&] { memoLesen(); return testsupport::readFile(seite).contains("Zahnarzt"); }, 40000),
                 (memoAusgabe + testsupport::readFile(m_inst->win + "/Quendra.ini")).constData());
        QVERIFY2(ini(QStringLiteral("letzte_Ausgabe")).startsWith(QStringLiteral("16.12.2026 10:")),
                 qPrintable(ini(QStringLiteral("letzte_Ausgabe"))));
        QVERIFY(memo.waitForFinished(40000));
        memoAusgabe += memo.readAllStandardError();
        QCOMPARE(memoAusgabe.count("[Zustand] Start: ja"), 1);
        QCOMPARE(ini(QStringLiteral("AutoPrintZuletzt")), QStringLiteral("16.12.2026"));
        QVERIFY2(warten([&] { return !QDir(m_pdf).entryList({QStringLiteral("*.pdf")}).isEmpty(); }, 60000),
                 memoAusgabe.constData());
        const QString pdf = m_pdf + QLatin1Char('/') + QDir(m_pdf).entryList({QStringLiteral("*.pdf")}).first();
        // The favourite printout is written once its job ends.
        QVERIFY(warten([&] { return QFile(pdf).size() > 0 && pdfText(pdf).contains("Zahnarzt"); }, 30000));

        // Both end by themselves: the entry program after its print, the output program at its
        // automatic end.
        for (const QString &p : {QStringLiteral("dorvelin"), QStringLiteral("dorvel")}) {
            const QString datei = m_inst->app + QLatin1Char('/') + p;
            const bool beendet = warten([&] { return prozesse(datei).isEmpty(); }, 60000);
            for (int pid : prozesse(datei))
                ::kill(pid, SIGKILL);
            QVERIFY2(beendet, qPrintable(p));
        }

        QVERIFY2(warten([&] { return testsupport::readFile(m_klang).contains("Dorvelol"); }, 90000),
                 testsupport::readFile(m_klang).constData());

        online.kill();
        online.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TstProgGesamt)
#include "tst_prog_gesamt.moc"
