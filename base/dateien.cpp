/*
 * Keeps a per-thread cache of file and folder stamps while a StampMoment lives, tracks the mouse
 * pointer code with an optional handler, and provides path parts, backup copies and waits that
 * handle events. StampMoment counts its nesting in t_moment: only the outermost one starts a new
 * id and clears the cache at its end. fileStamp and folderStamp go through stampOf, which calls
 * stat directly outside a moment and otherwise caches the first look at each path. forgetStamps
 * clears the cache and draws a new id, so other caches keyed on stampMomentId are dropped as well.
 * SicherungAnlegen shows the hourglass through setMousePointer and restores the previous code
 * afterwards.
 */
#include "base/dateien.h"

#include "base/codec.h"
#include "base/paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// depth counts the nested StampMoments of the thread; id is 0 outside a moment; files and folders
// are kept apart, so one path can be looked up both ways.
struct Moment {
    int depth = 0;
    quint64 id = 0;
    QHash<QString, FileStamp> files, folders;
};

thread_local Moment t_moment;

// A process-wide atomic counter with pre-increment, so ids differ across threads and the first id
// is 1, never the 0 that means no moment.
quint64 neueMomentId()
{
    static std::atomic<quint64> zaehler{0};
    return ++zaehler;
}

// Any failure (an empty path, a failed stat, the wrong kind of entry) gives the default stamp with
// exists false and all fields 0; stat follows symbolic links.
FileStamp statStamp(const QString &path, bool folder)
{
    FileStamp s;
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0
        || !(folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)))
        return s;
    s.exists = true;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    // Nanoseconds since the epoch: 12 s and 5 ns give 12000000005.
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

// Inside a moment even a missing path is cached, so a file created later in the moment stays
// absent until forgetStamps or the end of the outermost moment.
FileStamp stampOf(const QString &path, bool folder)
{
    if (t_moment.depth == 0)
        return statStamp(path, folder);
    QHash<QString, FileStamp> &taken = folder ? t_moment.folders : t_moment.files;
    const auto it = taken.constFind(path);
    if (it != taken.cend())
        return *it;
    const FileStamp s = statStamp(path, folder);
    taken.insert(path, s);
    return s;
}

} // namespace

StampMoment::StampMoment()
{
    // Only the outermost moment draws an id; nested moments share it and its cache.
    if (t_moment.depth++ == 0)
        t_moment.id = neueMomentId();
}

StampMoment::~StampMoment()
{
    // Only the end of the outermost moment clears the cache and the id.
    if (--t_moment.depth == 0) {
        t_moment.files.clear();
        t_moment.folders.clear();
        t_moment.id = 0;
    }
}

// Outside a moment there is nothing to forget; inside, a fresh id replaces the old one instead of
// 0, because the moment is still open.
void forgetStamps()
{
    if (t_moment.depth == 0)
        return;
    t_moment.files.clear();
    t_moment.folders.clear();
    t_moment.id = neueMomentId();
}

quint64 stampMomentId()
{
    return t_moment.id;
}

// Compares wall-clock nanoseconds with both times: now 10.5 s and modified 9.0 s differ by 1.5 s,
// under 2 s, so recent; a time in the future gives a negative difference and counts as recent too.
bool FileStamp::recent() const
{
    const qint64 nowNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    constexpr qint64 kRecentNs = 2000000000;
    return nowNs - modifiedNs < kRecentNs || nowNs - changedNs < kRecentNs;
}

FileStamp fileStamp(const QString &path)
{
    return stampOf(path, false);
}

FileStamp folderStamp(const QString &path)
{
    return stampOf(path, true);
}
namespace {

int &currentPointer()
{
    static int p = vbDefault;
    return p;
}

MousePointerHandler &pointerHandler()
{
    static MousePointerHandler h;
    return h;
}

} // namespace

int mousePointer()
{
    return currentPointer();
}

// The code is stored before the handler runs, so a handler calling mousePointer sees the new
// value; without a handler only the code is stored.
void setMousePointer(int pointer)
{
    currentPointer() = pointer;
    if (pointerHandler())
        pointerHandler()(pointer);
}

void setMousePointerHandler(MousePointerHandler handler)
{
    pointerHandler() = std::move(handler);
}

} // namespace platform

bool DateiVorhanden(const QString &pfad)
{
    // Patterns are refused before anything is opened.
    if (pfad.isEmpty() || pfad.contains(u'*') || pfad.contains(u'?'))
        return false;
    // A pipe or a device is no file to read: opening it might wait or act on it.
    const int fd = platform::openRegularFile(platform::resolve(pfad), O_RDONLY, nullptr);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

QString PfadTeil(const QVariant &pfad, int teil)
{
    return PfadTeil(pfad.toString(), teil);
}

// For "/a/b.tar.gz" the cut falls after "/a/": 0 gives "/a/", -1 "/a", 1 "b.tar", 2 "gz", 3
// "b.tar.gz". Without a "/" the folder is "" and the whole text is the file name.
QString PfadTeil(const QString &pfad, int teil)
{
    const QString p = platform::slashes(pfad.trimmed());
    const qsizetype schnitt = p.lastIndexOf(u'/');
    const QString ordner = p.left(schnitt + 1);
    const QString datei = p.mid(schnitt + 1);
    const qsizetype punkt = datei.lastIndexOf(u'.');
    switch (teil) {
    case -2:
        return QStringLiteral("");
    case -1:
        // The root folder keeps its "/": without it the path would name the current folder.
        return ordner.size() > 1 ? ordner.chopped(1) : ordner;
    case 0:
        return ordner;
    case 1:
        return punkt < 0 ? datei : datei.left(punkt);
    case 2:
        return punkt < 0 ? QStringLiteral("") : datei.mid(punkt + 1);
    case 3:
        return datei;
    default:
        return QStringLiteral("");
    }
}

QString Sicherungskopie(const QString &datei)
{
    // The extension is dropped, so "x.a" and "x.b" share one backup.
    return TempOrdner() + u'/' + PfadTeil(datei, 1) + QStringLiteral(".bak");
}

bool SicherungAnlegen(const QString &datei, int modus)
{
    const int vorher = platform::mousePointer();
    platform::setMousePointer(platform::vbHourglass);
    const QString ziel = Sicherungskopie(datei);
    bool ok = true;
    if (modus == 1 && DateiVorhanden(datei)) {
        // The new copy replaces the old backup only once it is complete.
        const QString quelle = platform::resolve(datei);
        QByteArray inhalt;
        // No size limit is passed to readFile.
        ok = platform::readFile(quelle, inhalt) && platform::writeFileAtomic(ziel, inhalt);
        if (ok) {
            QFile kopie(ziel);
            // A failed time setting leaves ok as it is.
            if (kopie.open(QIODevice::ReadWrite))
                kopie.setFileTime(QFileInfo(quelle).lastModified(), QFileDevice::FileModificationTime);
        }
    } else if (QFileInfo::exists(ziel) || QFileInfo(ziel).isSymLink()) {
        ok = ::unlink(QFile::encodeName(ziel).constData()) == 0;
        if (!ok)
            platform::setLastFileError(ziel, errno);
    }
    platform::setMousePointer(vorher);
    return ok;
}

void Warten(double sekunden)
{
    // The negated test also turns NaN into 0.
    if (!(sekunden > 0))
        sekunden = 0;
    // Rounded to milliseconds: 0.0004 s gives 0, so events are handled once and the wait ends.
    const qint64 dauer = qint64(sekunden * 1000.0 + 0.5);
    QCoreApplication *app = QCoreApplication::instance();
    // Off the main thread, or without an application, the thread sleeps without handling events
    // during the sleep.
    if (!app || QThread::currentThread() != app->thread()) {
        if (app)
            QCoreApplication::processEvents();
        QThread::msleep(quint64(dauer));
        return;
    }
    QElapsedTimer uhr;
    uhr.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (dauer <= 0)
        return;
    // A timer wakes the loop at the end, so the wait sleeps between events.
    QTimer wecker;
    wecker.setSingleShot(true);
    wecker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wecker, &QTimer::timeout, &wecker, [] {});
    while (true) {
        const qint64 rest = dauer - uhr.elapsed();
        if (rest <= 0)
            break;
        // Each round waits at most one second and recomputes the rest, as other events may wake it
        // early: 2.5 s sleeps in rounds of 1000, 1000 and 500 ms when nothing else arrives.
        wecker.start(int(qMin<qint64>(rest, 1000)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
