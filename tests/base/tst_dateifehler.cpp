// Failed file operations are named by the system's cause: the run-time error number comes
// from the error of the failed call (no space, permission, missing folder ...), not from a
// guess at the file's state, and the text the helpers hand out is the German one.
#include "base/codec.h"
#include "base/dateien.h"
#include "base/fehler.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <functional>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the work while no file of this process may grow past a few bytes: writes fail as on
// a full device.
bool mitVollerPlatte(const std::function<bool()> &arbeit)
{
    static const bool signalAus = (std::signal(SIGXFSZ, SIG_IGN), true);
    (void)signalAus;
    rlimit vorher{};
    getrlimit(RLIMIT_FSIZE, &vorher);
    rlimit r = vorher;
    r.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &r);
    const bool ok = arbeit();
    setrlimit(RLIMIT_FSIZE, &vorher);
    return ok;
}

// Makes a folder and its files refuse writes: permissions, and for root (whom permissions
// do not stop) the immutable flag.
class Schreibsperre
{
public:
    explicit Schreibsperre(const QString &pfad) : m_pfad(pfad)
    {
        QFile::setPermissions(pfad, QFileInfo(pfad).isDir() ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                            : QFileDevice::ReadOwner);
        if (gesperrt())
            return;
        m_chattr = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), pfad}) == 0;
    }
    ~Schreibsperre()
    {
        if (m_chattr)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_pfad});
        QFile::setPermissions(m_pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool gesperrt() const
    {
        if (!QFileInfo(m_pfad).isDir())
            return access(QFile::encodeName(m_pfad).constData(), W_OK) != 0;
        QFile probe(m_pfad + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.close();
        probe.remove();
        return false;
    }

private:
    QString m_pfad;
    bool m_chattr = false;
};

} // namespace

class TstDateifehler : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};
    QString ordner;

private slots:
    void initTestCase() { inst.activate(); }
    void init()
    {
        ordner = inst.root.path() + QStringLiteral("/f");
        QDir(ordner).removeRecursively();
        QVERIFY(QDir().mkpath(ordner));
    }

    void systemErrors_data()
    {
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "/tmp/x" << 0 << "";
        QTest::newRow("no space") << int(ENOSPC) << "/tmp/x" << 61 << "Datenträger voll (61).";
        QTest::newRow("quota") << int(EDQUOT) << "/tmp/x" << 61 << "Datenträger voll (61).";
        QTest::newRow("too large") << int(EFBIG) << "/tmp/x" << 61 << "Datenträger voll (61).";
        QTest::newRow("access") << int(EACCES) << "/tmp/x" << 70 << "Zugriff verweigert (70).";
        QTest::newRow("not permitted") << int(EPERM) << "/tmp/x" << 70 << "Zugriff verweigert (70).";
        QTest::newRow("read-only file system") << int(EROFS) << "/tmp/x" << 70 << "Zugriff verweigert (70).";
        QTest::newRow("file missing") << int(ENOENT) << "/tmp/fehlt.txt" << 53 << "Datei nicht gefunden (53).";
        QTest::newRow("folder missing") << int(ENOENT) << "/tmp/fehlt/nicht/x.txt" << 76 << "Pfad nicht gefunden (76).";
        QTest::newRow("not a folder") << int(ENOTDIR) << "/etc/passwd/x" << 76 << "Pfad nicht gefunden (76).";
        QTest::newRow("name too long") << int(ENAMETOOLONG) << "/tmp/x" << 64 << "Dateiname falsch (64).";
        QTest::newRow("is a folder") << int(EISDIR) << "/tmp" << 75 << "Fehler beim Zugriff auf Pfad/Datei (75).";
        QTest::newRow("exists") << int(EEXIST) << "/tmp/x" << 58 << "Datei existiert bereits (58).";
        QTest::newRow("too many files") << int(EMFILE) << "/tmp/x" << 67 << "Zu viele Dateien (67).";
        QTest::newRow("device error") << int(EIO) << "/tmp/x" << 57 << "Fehler beim Lesen/Schreiben auf Gerät (57).";
        QTest::newRow("no device") << int(ENXIO) << "/tmp/x" << 68 << "Gerät nicht verfügbar (68).";
        QTest::newRow("no medium") << int(ENOMEDIUM) << "/tmp/x" << 71 << "Datenträger nicht bereit (71).";
        QTest::newRow("other drive") << int(EXDEV) << "/tmp/x" << 74
                                     << "Umbenennen bei Angabe unterschiedlicher Laufwerke nicht möglich (74).";
        QTest::newRow("anything else") << int(EBUSY) << "/tmp/x" << 75 << "Fehler beim Zugriff auf Pfad/Datei (75).";
    }
    void systemErrors()
    {
        QFETCH(int, fehler);
        QFETCH(QString, pfad);
        QFETCH(int, nummer);
        QFETCH(QString, text);
        QCOMPARE(SystemFehlerNummer(fehler, pfad), nummer);
        if (nummer != 0)
            QCOMPARE(SystemFehlerText(fehler, pfad), text);
        // The tip table keeps its meaning for the numbers it names.
        if (nummer == 70)
            QCOMPARE(FehlerTipp(nummer), QStringLiteral("Tipp: Ist der Schreibschutz entfernt?"));
        if (nummer == 64 || nummer == 76)
            QCOMPARE(FehlerTipp(nummer), QStringLiteral("Tipp: Ist der Dateiname in Ordnung?"));
    }

    // Each helper hands out the German text, and DateiFehlerNummer the number, of the
    // system's error; the file stays as it was.
    void helperFailures_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("nummer");
        QTest::newRow("whole file, disk full") << "ganz voll" << 61;
        QTest::newRow("append, disk full") << "anhaengen voll" << 61;
        // A device is no data file: refused before anything is written into it.
        QTest::newRow("append to a full device") << "anhaengen geraet" << 75;
        QTest::newRow("whole file into a full device") << "ganz geraet" << 75;
        QTest::newRow("whole file, folder missing") << "ganz ordner fehlt" << 76;
        QTest::newRow("append, folder missing") << "anhaengen ordner fehlt" << 76;
        QTest::newRow("read, file missing") << "lesen fehlt" << 53;
        QTest::newRow("read, folder missing") << "lesen ordner fehlt" << 76;
        QTest::newRow("read a folder") << "lesen ordner" << 75;
        QTest::newRow("whole file over a folder") << "ganz ordner" << 75;
    }
    void helperFailures()
    {
        QFETCH(QString, art);
        QFETCH(int, nummer);
        QString pfad = ordner + QStringLiteral("/Dorvel.Txt");
        testsupport::writeFile(pfad, "alt\r\n");
        const QByteArray neu = "eine neue Zeile, länger als die Grenze\r\n";
        QString text;
        bool ok = true;
        QByteArray gelesen;
        if (art.contains(QLatin1String("geraet")))
            pfad = QStringLiteral("/dev/full");
        if (art.contains(QLatin1String("ordner fehlt")))
            pfad = ordner + QStringLiteral("/fehlt/Dorvel.Txt");
        if (art == QLatin1String("lesen fehlt"))
            pfad = ordner + QStringLiteral("/Fehlt.Txt");
        if (art == QLatin1String("lesen ordner") || art == QLatin1String("ganz ordner"))
            pfad = ordner;
        if (art.startsWith(QLatin1String("ganz")))
            ok = mitVollerPlatte([&] { return platform::writeFileAtomic(pfad, neu, &text); });
        else if (art.startsWith(QLatin1String("anhaengen")))
            ok = mitVollerPlatte([&] { return platform::appendFile(pfad, neu, &text); });
        else
            ok = platform::readFile(pfad, gelesen, &text);
        QVERIFY(!ok);
        QCOMPARE(text, FehlerText(nummer) + QStringLiteral(" (%1).").arg(nummer));
        QCOMPARE(platform::lastFileError().path, pfad);
        QCOMPARE(DateiFehlerNummer(pfad, !art.startsWith(QLatin1String("lesen"))), nummer);
        if (pfad.startsWith(ordner + QStringLiteral("/Dorvel")))
            QCOMPARE(testsupport::readFile(pfad), QByteArray("alt\r\n"));
        // The device stays a device.
        QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
        QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QFileInfo::exists(ordner + QStringLiteral("/Dorvel.Txt")) ? QStringList{QStringLiteral("Dorvel.Txt")}
                                                                           : QStringList());
    }

    // A pipe, a device or a folder where a data file belongs: every helper refuses it at once
    // as error 75 and leaves it as it is. Nothing waits for a pipe's other end (before, a
    // reader or writer waited in open() until another program came).
    void noRegularFile_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("aktion");
        for (const char *art : {"pipe", "link to a pipe", "device", "full device", "link to /dev/zero", "folder"}) {
            for (const char *aktion : {"read", "read lines", "whole file", "append", "append lines", "exists"}) {
                // A read of the full device never ends: it gives zeros.
                if (QByteArrayView(art) == "full device" && QByteArrayView(aktion).startsWith("read"))
                    continue;
                QTest::addRow("%s, %s", art, aktion) << QString::fromLatin1(art) << QString::fromLatin1(aktion);
            }
        }
    }
    void noRegularFile()
    {
        QFETCH(QString, art);
        QFETCH(QString, aktion);
        QString pfad = ordner + QStringLiteral("/Dorvel.Txt");
        QString rohr = pfad;
        QStringList eintraege{QStringLiteral("Dorvel.Txt")};
        if (art == QLatin1String("pipe")) {
            QVERIFY(testsupport::makePipe(pfad));
        } else if (art == QLatin1String("link to a pipe")) {
            rohr = ordner + QStringLiteral("/Rohr");
            QVERIFY(testsupport::makePipe(rohr));
            QVERIFY(QFile::link(rohr, pfad));
            eintraege << QStringLiteral("Rohr");
        } else if (art == QLatin1String("device")) {
            pfad = rohr = QStringLiteral("/dev/null");
            eintraege.clear();
        } else if (art == QLatin1String("full device")) {
            pfad = rohr = QStringLiteral("/dev/full");
            eintraege.clear();
        } else if (art == QLatin1String("link to /dev/zero")) {
            rohr = QStringLiteral("/dev/zero");
            QVERIFY(QFile::link(rohr, pfad));
        } else {
            QVERIFY(QDir().mkpath(pfad));
        }
        const bool schreiben = aktion.startsWith(QLatin1String("append")) || aktion == QLatin1String("whole file");
        const QByteArray neu = "neue Zeile\r\n";
        bool ok = true;
        QString text;
        {
            testsupport::PipeWatch wache(rohr);
            // A read of /dev/zero would never end.
            testsupport::MemoryWatch speicher;
            QByteArray bytes;
            QStringList zeilen;
            if (aktion == QLatin1String("read"))
                ok = platform::readFile(pfad, bytes, &text);
            else if (aktion == QLatin1String("read lines"))
                ok = platform::readTextLines(pfad, zeilen, &text);
            else if (aktion == QLatin1String("whole file"))
                ok = platform::writeFileAtomic(pfad, neu, &text);
            else if (aktion == QLatin1String("append"))
                ok = platform::appendFile(pfad, neu, &text);
            else if (aktion == QLatin1String("append lines"))
                ok = platform::appendLines(pfad, neu, &text);
            else
                ok = DateiVorhanden(pfad);
            QVERIFY2(!wache.released(), "waited at the pipe");
        }
        QVERIFY(!ok);
        if (aktion != QLatin1String("exists")) {
            QCOMPARE(text, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei (75)."));
            QCOMPARE(platform::lastFileError().path, pfad);
            QCOMPARE(DateiFehlerNummer(pfad, schreiben), 75);
        }
        // Left as it was: the pipe a pipe, the folder a folder, the device a device, and no
        // temporary file beside them.
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(rohr).constData(), &st), 0);
        if (art == QLatin1String("folder"))
            QVERIFY(S_ISDIR(st.st_mode));
        else if (rohr.startsWith(QLatin1String("/dev/")))
            QVERIFY(S_ISCHR(st.st_mode));
        else
            QVERIFY(S_ISFIFO(st.st_mode));
        if (art.startsWith(QLatin1String("link")))
            QVERIFY(QFileInfo(pfad).isSymLink());
        QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 eintraege);
    }

    // A reader with a limit refuses a longer file (error 75) before it holds more than the
    // limit; a file of the limit is read whole. A file that turns out longer than it claims
    // (a system file that gives its length as 0, one that grows while it is read) is cut off
    // at the limit too.
    void lengthLimit_data()
    {
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<qint64>("grenze");
        QTest::addColumn<bool>("gelesen");
        QTest::newRow("at the limit") << qint64(1000) << qint64(1000) << true;
        QTest::newRow("one byte over") << qint64(1001) << qint64(1000) << false;
        QTest::newRow("empty, limit 0") << qint64(0) << qint64(0) << true;
        QTest::newRow("no limit") << qint64(5000) << qint64(-1) << true;
        QTest::newRow("huge sparse file") << (qint64(1) << 36) << (qint64(8) << 20) << false;
        QTest::newRow("longer than it claims") << qint64(-1) << qint64(10) << false;
    }
    void lengthLimit()
    {
        QFETCH(qint64, groesse);
        QFETCH(qint64, grenze);
        QFETCH(bool, gelesen);
        const QString pfad = groesse < 0 ? QStringLiteral("/proc/self/maps") : ordner + QStringLiteral("/Seite.html");
        if (groesse >= 0) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(groesse));
        }
        testsupport::MemoryWatch speicher;
        QByteArray bytes = "alt";
        QString text;
        QCOMPARE(platform::readFile(pfad, bytes, &text, grenze), gelesen);
        if (gelesen) {
            QCOMPARE(bytes.size(), groesse);
            QVERIFY(text.isEmpty());
        } else {
            QCOMPARE(bytes, QByteArray("alt"));
            QCOMPARE(text, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei (75)."));
            QCOMPARE(platform::lastFileError().code, platform::kFileTooLong);
            QCOMPARE(DateiFehlerNummer(pfad, false), 75);
        }
    }

    // A write-protected file or folder: permission denied, with its German text, where the
    // system texts said "Permission denied" or "Existing file ... is not writable".
    void writeProtected_data()
    {
        QTest::addColumn<bool>("ganzerOrdner");
        QTest::addColumn<bool>("anhaengen");
        QTest::newRow("file, whole write") << false << false;
        QTest::newRow("file, append") << false << true;
        QTest::newRow("folder, whole write") << true << false;
        QTest::newRow("folder, new file appended") << true << true;
    }
    void writeProtected()
    {
        QFETCH(bool, ganzerOrdner);
        QFETCH(bool, anhaengen);
        // Into a locked folder a new file is appended; a locked file is written itself.
        const QString name = ganzerOrdner && anhaengen ? QStringLiteral("/Neu.Old") : QStringLiteral("/Dorvel.Old");
        const QString pfad = ordner + name;
        testsupport::writeFile(ordner + QStringLiteral("/Dorvel.Old"), "alt\r\n");
        Schreibsperre sperre(ganzerOrdner ? ordner : pfad);
        if (!sperre.gesperrt())
            QSKIP("Schreibschutz lässt sich hier nicht setzen.");
        QString text;
        const bool ok = anhaengen ? platform::appendFile(pfad, "neu\r\n", &text)
                                  : platform::writeFileAtomic(pfad, "neu\r\n", &text);
        QVERIFY(!ok);
        QCOMPARE(text, QStringLiteral("Zugriff verweigert (70)."));
        QCOMPARE(DateiFehlerNummer(pfad, true), 70);
        QCOMPARE(testsupport::readFile(ordner + QStringLiteral("/Dorvel.Old")), QByteArray("alt\r\n"));
    }

    // The backup before a save reports its own failure the same way.
    void backupOnFullDisk()
    {
        const QString pfad = ordner + QStringLiteral("/Dorvel.Dvl");
        testsupport::writeFile(pfad, "..Dorvelin 2001.05\r\n20010501-   -   -         -   Alle   Zahnarzt\r\n");
        QFile::remove(Sicherungskopie(pfad));
        QVERIFY(!mitVollerPlatte([&] { return SicherungAnlegen(pfad, 1); }));
        QCOMPARE(DateiFehlerNummer(Sicherungskopie(pfad), true), 61);
        QVERIFY(!QFileInfo::exists(Sicherungskopie(pfad)));
    }

    // The system's error counts only for the path it concerns and until the next helper
    // call: elsewhere the number is guessed from the file's state as before.
    void onlyForItsPath()
    {
        const QString pfad = ordner + QStringLiteral("/Dorvel.Txt");
        QVERIFY(!mitVollerPlatte([&] { return platform::writeFileAtomic(pfad, "zu lang fuer die Grenze"); }));
        QCOMPARE(DateiFehlerNummer(pfad, true), 61);
        QCOMPARE(DateiFehlerNummer(ordner + QStringLiteral("/fehlt/x.txt"), true), 76);
        QCOMPARE(DateiFehlerNummer(ordner + QStringLiteral("/Anderes.txt"), false), 53);
        QVERIFY(platform::writeFileAtomic(pfad, "jetzt geht es"));
        QCOMPARE(platform::lastFileError().code, 0);
        QCOMPARE(DateiFehlerNummer(pfad, true), 75);
        QCOMPARE(DateiFehlerNummer(QString(), true), 52);
    }
};

QTEST_GUILESS_MAIN(TstDateifehler)
#include "tst_dateifehler.moc"
