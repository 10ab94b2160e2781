/*
 * Helpers for tests that run the program's executables: waiting on a condition, named pipes and
 * files, reading PDFs through pdftotext and pdfinfo, and throwaway installations. PipeWatch and
 * MemoryWatch each own a State shared with a thread of their own; the destructor sets done under
 * the mutex, notifies and joins, which happens before the unique_ptr frees the State the thread
 * points to. Installation builds app, win and daten folders under a temporary root, and
 * runExecutable() starts a program with a given environment, optionally under a faked clock, and
 * collects exit code and output.
 */
#include "testsupport.h"

#include "base/codec.h"
#include "base/ini.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// Checks every pollMs until timeoutMs has passed, then once more, so a condition that turns true
// during the last sleep still counts; a timeout of 0 gives a single check.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int pollMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (condition())
            return true;
        QThread::msleep(pollMs);
    }
    return condition();
}

bool makePipe(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Fails when the path already exists; the 0644 mode is reduced by the umask.
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

struct PipeWatch::State {
    QByteArray pipe;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::atomic<bool> released{false};
    std::thread thread;
};

// When limitMs passes before the destructor, the thread opens the pipe every 100 ms until done,
// which lets a program blocked opening the other end go on; released() tells whether that
// happened.
PipeWatch::PipeWatch(const QString &pipe, int limitMs) : m_state(std::make_unique<State>())
{
    // For the whole process, a write to a pipe without a reader then fails with an error instead
    // of ending the test program.
    std::signal(SIGPIPE, SIG_IGN);
    m_state->pipe = QFile::encodeName(pipe);
    State *s = m_state.get();
    s->thread = std::thread([s, limitMs] {
        std::unique_lock<std::mutex> lock(s->mutex);
        if (s->ended.wait_for(lock, std::chrono::milliseconds(limitMs), [s] { return s->done; }))
            return;
        s->released = true;
        while (!s->done) {
            lock.unlock();
            // Opened for reading and writing, a pipe never waits; it counts as both ends.
            const int fd = ::open(s->pipe.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            // Closed at once, so a program reading the pipe then sees end of file.
            if (fd >= 0)
                ::close(fd);
            lock.lock();
            s->ended.wait_for(lock, std::chrono::milliseconds(100), [s] { return s->done; });
        }
    });
}

PipeWatch::~PipeWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->done = true;
    }
    m_state->ended.notify_all();
    m_state->thread.join();
}

bool PipeWatch::released() const
{
    return m_state->released;
}

namespace {

// Resident memory of this process in bytes (0 when it cannot be read).
qint64 residentBytes()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char buffer[128] = {};
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0)
        return 0;
    const QList<QByteArray> fields = QByteArray(buffer, n).split(' ');
    // The second field counts resident pages: "1000 250 ..." with 4096-byte pages gives 250 × 4096
    // = 1,024,000 bytes.
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

struct MemoryWatch::State {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread thread;
};

MemoryWatch::MemoryWatch(int limitMb) : m_state(std::make_unique<State>())
{
    State *s = m_state.get();
    const qint64 start = residentBytes();
    // e.g. 64 MB allows 67,108,864 bytes of growth over the resident size measured at
    // construction.
    const qint64 limit = qint64(limitMb) << 20;
    s->thread = std::thread([s, start, limit, limitMb] {
        std::unique_lock<std::mutex> lock(s->mutex);
        while (!s->ended.wait_for(lock, std::chrono::milliseconds(20), [s] { return s->done; })) {
            if (residentBytes() - start > limit) {
                std::fprintf(stderr, "FAIL: the memory grew by more than %d MB\n", limitMb);
                std::fflush(stderr);
                // Checked every 20 ms; _Exit ends the process at once with code 3, running no
                // destructors, so the test fails even inside a call that never returns.
                std::_Exit(3);
            }
        }
    });
}

MemoryWatch::~MemoryWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->done = true;
    }
    m_state->ended.notify_all();
    m_state->thread.join();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Creates missing parent folders; when the file cannot be opened nothing is written and
    // nothing is reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QStringList readLines(const QString &path)
{
    QStringList lines;
    platform::readTextLines(path, lines);
    return lines;
}

namespace {

QString ausgabeVon(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000))
        return QString();
    // Empty when the program cannot start or runs longer than 30 s; only standard output is kept.
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString &path)
{
    return ausgabeVon(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QString pdfInfo(const QString &path)
{
    return ausgabeVon(QStringLiteral("pdfinfo"), {path});
}

QString pdfSeitenGroesse(const QString &path)
{
    // "Page size:      612 x 792 pts (letter)"
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(pdfInfo(path));
    if (!m.hasMatch())
        return QString();
    // "595.276 x 841.89" becomes "595 x 842", the same form as papierVonLp().
    return QString::number(qRound(m.captured(1).toDouble())) + QStringLiteral(" x ")
           + QString::number(qRound(m.captured(2).toDouble()));
}

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = QDir(from).relativeFilePath(f);
        QDir().mkpath(QFileInfo(to + u'/' + rel).absolutePath());
        // QFile::copy does not overwrite, so an existing target is removed first.
        QFile::remove(to + u'/' + rel);
        QFile::copy(f, to + u'/' + rel);
        // Copies get owner read/write and read for group and others whatever the source had, so
        // read-only fixture files can be changed in the installation.
        QFile(to + u'/' + rel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ReadOther);
    }
}

namespace {

// The temporary folder the test program started with. activate() points TMPDIR into the
// installation; one made after that would lie inside it and go when it goes, while the
// test writes its files again into the removed folder, which then stays.
const QString kTempBeimStart = QDir::tempPath();

QString installationsVorlage()
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("qt_temp");
    return kTempBeimStart + u'/' + name + QStringLiteral("-XXXXXX");
}

} // namespace

Installation::Installation(bool withShippedData)
    : root(installationsVorlage())
{
    app = root.path() + QStringLiteral("/app");
    win = root.path() + QStringLiteral("/win");
    daten = root.path() + QStringLiteral("/daten");
    QDir().mkpath(app);
    QDir().mkpath(win);
    QDir().mkpath(daten);
    if (withShippedData)
        copyTree(QString::fromUtf8(QUENDRA_SOURCE_DIR "/data"), app);
    QFile::remove(app + QStringLiteral("/CMakeLists.txt"));
    QDir(app + QStringLiteral("/tools")).removeRecursively();
    QDir(app + QStringLiteral("/demo")).removeRecursively();
    // Lines end in CR LF; DirData names the daten folder.
    writeFile(app + QStringLiteral("/DudUvuvi.ini"), QByteArray("[Ordner]\r\nDirData=") + daten.toLocal8Bit() + "\r\n");
}

QProcessEnvironment Installation::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUENDRA_WINDIR"), win);
    env.insert(QStringLiteral("QUENDRA_APPDIR"), app);
    env.insert(QStringLiteral("QUENDRA_DIALOGE"), QStringLiteral("auto"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    // TEMP and TMP are removed so that only TMPDIR names the temporary folder.
    env.insert(QStringLiteral("TMPDIR"), root.path() + QStringLiteral("/tmp"));
    env.remove(QStringLiteral("TEMP"));
    env.remove(QStringLiteral("TMP"));
    return env;
}

void Installation::activate() const
{
    qputenv("QUENDRA_WINDIR", win.toLocal8Bit());
    qputenv("QUENDRA_APPDIR", app.toLocal8Bit());
    qputenv("TMPDIR", (root.path() + QStringLiteral("/tmp")).toLocal8Bit());
    qunsetenv("TEMP");
    qunsetenv("TMP");
}

void Installation::copyFixture(const QString &fixture) const
{
    copyTree(fixture + QStringLiteral("/daten"), daten);
    copyTree(fixture + QStringLiteral("/win"), win);
}

QString Installation::setting(const QString &section, const QString &key, const QString &fallback) const
{
    return platform::iniRead(win + QStringLiteral("/Quendra.ini"), section, key, fallback);
}

namespace {

// The programs end through _Exit, past the clean-up of the preloaded clock library: the
// semaphore and shared memory it makes in /dev/shm for each program it starts in, named
// after the program's process number, would stay. When the test program ends, those made
// while it ran whose program has ended go, as the library removes them at a normal end.
struct UhrReste {
    const QDateTime seit = QDateTime::currentDateTime().addSecs(-1);
    ~UhrReste()
    {
        const QRegularExpression name(QStringLiteral("^(?:sem\\.)?faketime_(?:sem|shm)_(\\d+)$"));
        const QDir shm(QStringLiteral("/dev/shm"));
        for (const QFileInfo &f : shm.entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
            const QRegularExpressionMatch m = name.match(f.fileName());
            if (!m.hasMatch() || f.lastModified() < seit)
                continue;
            // A file stays while a process with its number exists: "sem.faketime_sem_1234" is
            // removed only when /proc/1234 is missing.
            if (QFileInfo::exists(QStringLiteral("/proc/") + m.captured(1)))
                continue;
            QFile::remove(f.absoluteFilePath());
        }
    }
};

} // namespace

void fakeClock(QProcessEnvironment &env, const QString &time)
{
    // Built at the first fake clock and destroyed at the test program's normal end, when it tidies
    // /dev/shm.
    static UhrReste reste;
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"));
    env.insert(QStringLiteral("FAKETIME"), QLatin1Char('@') + time);
    // Monotonic clock and file times stay real, so timeouts and file stamps are not shifted.
    env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    env.insert(QStringLiteral("NO_FAKE_STAT"), QStringLiteral("1"));
}

RunResult runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &env, int timeoutMs,
                     const QString &fakeTime)
{
    return runExecutable(QString::fromUtf8(QUENDRA_APP_DIR "/") + program, args, env, timeoutMs, fakeTime);
}

RunResult runExecutable(const QString &exe, const QStringList &args, QProcessEnvironment env, int timeoutMs,
                        const QString &fakeTime)
{
    RunResult r;
    QProcess p;
    // env is a copy, so the fake clock never reaches the caller's environment.
    if (!fakeTime.isEmpty())
        fakeClock(env, fakeTime);
    p.setProcessEnvironment(env);
    p.start(exe, args);
    if (!p.waitForStarted(10000))
        return r;
    r.finished = p.waitForFinished(timeoutMs);
    // After a timeout the program is killed and waited for up to 5 s; finished stays false, but
    // exit code and output are still read.
    if (!r.finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace testsupport
