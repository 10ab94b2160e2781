// The installation: `cmake --install` gives a program folder holding exactly the programs (with
// the output program's shared library and window module) and the data files we ship, and the
// four programs start from it and find their files there.
#include "base/ini.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList kProgramme{QStringLiteral("dorvel"), QStringLiteral("dorvelin"), QStringLiteral("dorvelol"),
                             QStringLiteral("dorvmemo")};
// The output program's window-free part and its window part, loaded beside the program.
const QStringList kBibliotheken{QStringLiteral("libdorvel-kern.so"), QStringLiteral("dorvel-fenster.so")};

// Every file below a folder, relative to it, sorted.
QStringList dateienUnter(const QString &ordner)
{
    QStringList liste;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        liste << QDir(ordner).relativeFilePath(it.next());
    liste.sort();
    return liste;
}

} // namespace

class TstProgInstallation : public QObject
{
    Q_OBJECT

    QTemporaryDir m_wurzel;
    QString m_ziel;

    QProcessEnvironment umgebung(const QString &win) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No program-folder override: the programs must find their folder themselves.
        env.remove(QStringLiteral("QUENDRA_APPDIR"));
        env.insert(QStringLiteral("QUENDRA_WINDIR"), win);
        env.insert(QStringLiteral("QUENDRA_DIALOGE"), QStringLiteral("auto"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        env.insert(QStringLiteral("TMPDIR"), m_wurzel.path());
        env.insert(QStringLiteral("QUENDRA_KLANG"), m_wurzel.path() + QStringLiteral("/klang.txt"));
        env.insert(QStringLiteral("QUENDRA_OEFFNEN"), m_wurzel.path() + QStringLiteral("/oeffnen.txt"));
        return env;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_wurzel.isValid());
        m_ziel = m_wurzel.path() + QStringLiteral("/quendra");
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("cmake")),
                {QStringLiteral("--install"), QStringLiteral(QUENDRA_BINARY_DIR), QStringLiteral("--prefix"), m_ziel});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    void nurWasWirAusliefern()
    {
        QStringList erwartet = kProgramme + kBibliotheken;
        const QString daten = QStringLiteral(QUENDRA_SOURCE_DIR "/data");
        for (const QString &f : dateienUnter(daten)) {
            if (f == QLatin1String("CMakeLists.txt") || f.startsWith(QLatin1String("tools/"))
                || f.startsWith(QLatin1String("demo/")))
                continue;
            erwartet << f;
        }
        erwartet.sort();
        QCOMPARE(dateienUnter(m_ziel), erwartet);
        for (const QString &p : kProgramme)
            QVERIFY2(QFileInfo(m_ziel + "/" + p).isExecutable(), qPrintable(p));
    }

    // The output program as page generator finds its feed files and export template in the
    // installed folder (no data-folder setting: the program folder is the data folder).
    void ausgabeprogrammFindetSeineDateien()
    {
        QTemporaryDir win;
        const QString ausgabeIni = m_ziel + QStringLiteral("/Ausgabe/Ausgabe.ini");
        QByteArray ini = testsupport::readFile(ausgabeIni);
        const QByteArray vorher = ini;
        ini.replace("Aktiviert=0", "Aktiviert=1").replace("ZeigeDorvel=1", "ZeigeDorvel=0");
        testsupport::writeFile(ausgabeIni, ini);
        testsupport::writeFile(m_ziel + QStringLiteral("/Dorvel.Dvl"),
                               "..Dorvelin 4.100000\r\n20261225" + QByteArray(22, ' ') + "Alle   Weihnachtsgans bestellen\r\n");
        const testsupport::RunResult r = testsupport::runExecutable(m_ziel + QStringLiteral("/dorvel"), {},
                                                                    umgebung(win.path()), 60000,
                                                                    QStringLiteral("2026-12-25 08:00:00"));
        testsupport::writeFile(ausgabeIni, vorher);
        QFile::remove(m_ziel + QStringLiteral("/Dorvel.Dvl"));
        QVERIFY2(r.finished && r.exitCode == 0, r.err.constData());
        const QByteArray seite = testsupport::readFile(m_ziel + QStringLiteral("/Ausgabe/Ausgabe.htm"));
        QVERIFY2(seite.contains("Weihnachtsgans&nbsp;bestellen"), seite.constData());
        // The holiday comes from the shipped feed file.
        QVERIFY2(seite.contains("Weihnacht"), seite.constData());
        QFile::remove(m_ziel + QStringLiteral("/Ausgabe/Ausgabe.htm"));
    }

    // The output program with its window loads the window part from the installed folder: the
    // window shows the output and ends itself at once (its end command stores its size).
    void ausgabefensterStartet()
    {
        QTemporaryDir win;
        testsupport::writeFile(win.path() + QStringLiteral("/Quendra.ini"), "[Dorvel]\r\nDorvelAutoEnde=0\r\n");
        testsupport::writeFile(m_ziel + QStringLiteral("/Dorvel.Dvl"), "..Dorvelin 4.100000\r\n");
        const testsupport::RunResult r = testsupport::runExecutable(m_ziel + QStringLiteral("/dorvel"), {},
                                                                    umgebung(win.path()), 60000,
                                                                    QStringLiteral("2026-12-25 08:00:00"));
        QFile::remove(m_ziel + QStringLiteral("/Dorvel.Dvl"));
        QVERIFY2(r.finished && r.exitCode == 0, r.err.constData());
        const QString weite = platform::iniRead(win.path() + QStringLiteral("/Quendra.ini"), QStringLiteral("Dorvel"),
                                                QStringLiteral("DorvelForm_Weite"));
        QVERIFY2(weite.toInt() > 0, r.err.constData());
    }

    void residenteProgrammeLaufen_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::newRow("online") << QStringLiteral("dorvelol");
        QTest::newRow("scheduler") << QStringLiteral("dorvmemo");
    }
    void residenteProgrammeLaufen()
    {
        QFETCH(QString, programm);
        QTemporaryDir win;
        QProcessEnvironment env = umgebung(win.path());
        env.insert(QStringLiteral("QUENDRA_LAUFZEIT"), QStringLiteral("2"));
        env.insert(QStringLiteral("QUENDRA_ZUSTAND"), QStringLiteral("1"));
        const testsupport::RunResult r = testsupport::runExecutable(m_ziel + "/" + programm, {}, env, 60000);
        QVERIFY2(r.finished && r.exitCode == 0, r.err.constData());
        QVERIFY2(r.err.contains("[Zustand]"), r.err.constData());
    }

    // The entry program starts in the installed folder, loads, and saves when it is ended.
    void eingabeprogrammStartetUndEndet()
    {
        QTemporaryDir win;
        QProcess p;
        p.setProcessEnvironment(umgebung(win.path()));
        p.start(m_ziel + QStringLiteral("/dorvelin"), {});
        QVERIFY(p.waitForStarted(10000));
        const bool bereit = testsupport::waitUntil(
            [&] {
                return p.state() != QProcess::Running
                    || testsupport::readFile(win.path() + QStringLiteral("/Quendra.ini")).contains("DefVonBis=");
            },
            60000)
            && p.state() == QProcess::Running;
        QVERIFY2(bereit, p.readAllStandardError().constData());
        p.terminate();
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
        // It saved into the program folder, which serves as data folder here.
        QVERIFY(QFile::exists(m_ziel + QStringLiteral("/Dorvel.Dvl")));
        QFile::remove(m_ziel + QStringLiteral("/Dorvel.Dvl"));
    }
};

QTEST_GUILESS_MAIN(TstProgInstallation)
#include "tst_prog_installation.moc"
