// File and folder helpers: readable files, path parts, the backup before a write, waits.
#include "base/dateien.h"
#include "base/paths.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// Tests the file and folder helpers inside one temporary folder: DateiVorhanden, PfadTeil, the
// backup by Sicherungskopie and SicherungAnlegen, and Warten. initTestCase points TMPDIR at a
// subfolder and removes TEMP and TMP, so backups go below that temporary folder. It also writes
// Dorvel.Dvl, whose bytes the backup test compares.
class TstDateien : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    // Counts entries of /proc/self/fd, the descriptors this process holds open; equal counts
    // before and after a call show it closed what it opened.
    static int offeneDateien() { return int(QDir(QStringLiteral("/proc/self/fd")).count()); }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        qputenv("TMPDIR", tmp.filePath(QStringLiteral("temp")).toUtf8());
        qunsetenv("TEMP");
        qunsetenv("TMP");
        QDir().mkpath(tmp.filePath(QStringLiteral("temp")));
        testsupport::writeFile(tmp.filePath(QStringLiteral("Dorvel.Dvl")), "..Dorvelin 4.100000\r\n");
        QDir().mkpath(tmp.filePath(QStringLiteral("ordner")));
    }

    void dateiVorhanden_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("file") << "Dorvel.Dvl" << true;
        // A name in other case still counts, so the match ignores case even on a case-sensitive
        // file system.
        QTest::newRow("other case") << "dorvel.dvl" << true;
        QTest::newRow("empty") << "" << false;
        // Wildcards are never taken as a pattern that matches the file.
        QTest::newRow("asterisk") << "*.Dvl" << false;
        QTest::newRow("question mark") << "Dorvel.Dv?" << false;
        QTest::newRow("folder") << "ordner" << false;
        QTest::newRow("missing") << "Dorvel.Old" << false;
        QTest::newRow("missing folder") << "nichts/Dorvel.Dvl" << false;
    }
    void dateiVorhanden()
    {
        QFETCH(QString, pfad);
        QFETCH(bool, vorhanden);
        const int vorher = offeneDateien();
        // An empty path is passed as it is, not joined to the folder, so the helper sees "".
        QCOMPARE(DateiVorhanden(pfad.isEmpty() ? pfad : tmp.filePath(pfad)), vorhanden);
        QCOMPARE(offeneDateien(), vorher);
    }

    void unreadableFileIsNotThere()
    {
        // Permissions do not stop root, so the test could not fail as meant.
        if (geteuid() == 0)
            QSKIP("root reads every file");
        const QString p = tmp.filePath(QStringLiteral("gesperrt.txt"));
        testsupport::writeFile(p, "x");
        // A file that exists but cannot be read counts as not there until read permission returns.
        QFile::setPermissions(p, QFileDevice::WriteOwner);
        QVERIFY(!DateiVorhanden(p));
        QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(DateiVorhanden(p));
    }

    void pfadTeil_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("teil");
        QTest::addColumn<QString>("ergebnis");
        // Codes: -2 drive (empty here), -1 folder, 0 folder with a slash, 1 name without its last
        // extension, 2 extension, 3 file name; other codes give "". "archiv.tar.gz" gives
        // "archiv.tar" and "gz".
        QTest::newRow("drive") << "/home/anna/Daten/Dorvel.Dvl" << -2 << "";
        QTest::newRow("folder") << "/home/anna/Daten/Dorvel.Dvl" << -1 << "/home/anna/Daten";
        QTest::newRow("folder slash") << "/home/anna/Daten/Dorvel.Dvl" << 0 << "/home/anna/Daten/";
        QTest::newRow("name") << "/home/anna/Daten/Dorvel.Dvl" << 1 << "Dorvel";
        QTest::newRow("extension") << "/home/anna/Daten/Dorvel.Dvl" << 2 << "Dvl";
        QTest::newRow("file") << "/home/anna/Daten/Dorvel.Dvl" << 3 << "Dorvel.Dvl";
        QTest::newRow("other code") << "/home/anna/Daten/Dorvel.Dvl" << 5 << "";
        QTest::newRow("blanks trimmed") << "  /opt/q/dorvel  " << 3 << "dorvel";
        QTest::newRow("two dots name") << "archiv.tar.gz" << 1 << "archiv.tar";
        QTest::newRow("two dots ext") << "archiv.tar.gz" << 2 << "gz";
        QTest::newRow("no dot name") << "/opt/q/dorvel" << 1 << "dorvel";
        QTest::newRow("no dot ext") << "/opt/q/dorvel" << 2 << "";
        QTest::newRow("dotted folder") << "/opt/q.1/dorvel" << 2 << "";
        QTest::newRow("bare name folder") << "Dorvel.Dvl" << 0 << "";
        QTest::newRow("bare name folder -1") << "Dorvel.Dvl" << -1 << "";
        // For a file at the root, both -1 and 0 keep the single slash.
        QTest::newRow("root -1") << "/f.txt" << -1 << "/";
        QTest::newRow("root 0") << "/f.txt" << 0 << "/";
        QTest::newRow("folder only") << "/opt/q/" << 3 << "";
        QTest::newRow("backslashes") << "C:\\Daten\\Dorvel.Dvl" << 3 << "Dorvel.Dvl";
        // Backslashes become slashes: "C:\Daten\Dorvel.Dvl" with -1 gives "C:/Daten".
        QTest::newRow("backslash folder") << "C:\\Daten\\Dorvel.Dvl" << -1 << "C:/Daten";
        QTest::newRow("network folder") << "\\\\srv\\share\\f.txt" << 0 << "//srv/share/";
        QTest::newRow("network drive") << "\\\\srv\\share\\f.txt" << -2 << "";
        QTest::newRow("empty") << "" << 3 << "";
    }
    void pfadTeil()
    {
        QFETCH(QString, pfad);
        QFETCH(int, teil);
        QFETCH(QString, ergebnis);
        QCOMPARE(PfadTeil(pfad, teil), ergebnis);
        // The QVariant overload must give the same part as the QString one.
        QCOMPARE(PfadTeil(QVariant(pfad), teil), ergebnis);
    }

    void backupCopiesTheFile()
    {
        const QString datei = tmp.filePath(QStringLiteral("Dorvel.Dvl"));
        const QString bak = Sicherungskopie(datei);
        // The backup takes the file's base name with .bak, in TempOrdner.
        QCOMPARE(bak, TempOrdner() + QStringLiteral("/Dorvel.bak"));
        // A stale backup that mode 1 must overwrite with the file's current bytes.
        testsupport::writeFile(bak, "alt");
        QVERIFY(SicherungAnlegen(datei, 1));
        QCOMPARE(testsupport::readFile(bak), QByteArray("..Dorvelin 4.100000\r\n"));
        // Only the backup is left; no temporary copy stays beside it.
        QCOMPARE(QDir(TempOrdner()).entryList(QDir::Files), QStringList{QStringLiteral("Dorvel.bak")});
        // Any other mode only deletes the old backup.
        QVERIFY(SicherungAnlegen(datei, 0));
        QVERIFY(!QFile::exists(bak));
        QVERIFY(QFile::exists(datei));
        // The mouse pointer is back to its default after the backup.
        QCOMPARE(platform::mousePointer(), int(platform::vbDefault));
    }

    void backupOfMissingFileDeletesOldBackup()
    {
        const QString datei = tmp.filePath(QStringLiteral("Fehlt.Dvl"));
        // An old backup is deleted even when the file to back up is missing.
        testsupport::writeFile(Sicherungskopie(datei), "alt");
        QVERIFY(SicherungAnlegen(datei, 1));
        QVERIFY(!QFile::exists(Sicherungskopie(datei)));
    }

    void failedCopyKeepsPreviousBackup()
    {
        // The file-size limit lets the new copy fail half-way (like a full disk).
        const QString datei = tmp.filePath(QStringLiteral("Gross.Dvl"));
        testsupport::writeFile(datei, QByteArray(256 * 1024, 'x'));
        const QString bak = Sicherungskopie(datei);
        testsupport::writeFile(bak, "vorige Sicherung");
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit alt{};
        getrlimit(RLIMIT_FSIZE, &alt);
        rlimit eng = alt;
        // 64 KiB allowed against a 256 KiB file, so the copy breaks off part-way.
        eng.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &eng), 0);
        const bool ok = SicherungAnlegen(datei, 1);
        // Restored before any check, so a failing check does not leave the limit on for later
        // tests.
        setrlimit(RLIMIT_FSIZE, &alt);
        QVERIFY(!ok);
        QCOMPARE(testsupport::readFile(bak), QByteArray("vorige Sicherung"));
        // Hidden files are listed too, so a leftover temporary copy would show; only the previous
        // backup may remain.
        const QStringList uebrig = QDir(TempOrdner()).entryList({QStringLiteral("Gross*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(uebrig, QStringList{QStringLiteral("Gross.bak")});
        QCOMPARE(platform::mousePointer(), int(platform::vbDefault));
    }

    void waitHandlesEvents()
    {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(20);
        QElapsedTimer uhr;
        uhr.start();
        // 0.3 means seconds. The 20 ms timer would tick about 15 times; requiring 5 shows events
        // were handled during the wait.
        Warten(0.3);
        QVERIFY(uhr.elapsed() >= 300);
        QVERIFY(uhr.elapsed() < 2000);
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }

    void negativeWaitHandlesEventsOnce()
    {
        bool gelaufen = false;
        // The queued call runs only if events are handled; a negative wait still handles pending
        // events once and returns at once, under 200 ms.
        QMetaObject::invokeMethod(this, [&gelaufen] { gelaufen = true; }, Qt::QueuedConnection);
        QElapsedTimer uhr;
        uhr.start();
        Warten(-3);
        QVERIFY(gelaufen);
        QVERIFY(uhr.elapsed() < 200);
    }
};

QTEST_GUILESS_MAIN(TstDateien)
#include "tst_dateien.moc"
