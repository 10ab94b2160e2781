#pragma once
// Helpers shared by the tests: fixture folders and running the real programs.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace testsupport {

// Makes a pipe (FIFO) at the path, where the programs expect a file; false when it cannot.
bool makePipe(const QString &path);

// Guards code that must never wait at a pipe. When the guard is not ended within the limit,
// it opens the pipe's other end again and again: that releases a reader or writer waiting in
// open(), so the test fails (released()) instead of hanging. A write that was released fails
// (the broken-pipe signal is ignored while a guard lives).
class PipeWatch
{
public:
    explicit PipeWatch(const QString &pipe, int limitMs = 10000);
    ~PipeWatch();
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;
    // True when the guarded code waited at the pipe and had to be released.
    bool released() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Guards code that must keep its memory bounded: when the resident memory of the process
// grows by more than limitMb while the guard lives, the test program ends with a message
// (a reader that never stops, at /dev/zero say, would otherwise take the machine's memory).
class MemoryWatch
{
public:
    explicit MemoryWatch(int limitMb = 512);
    ~MemoryWatch();
    MemoryWatch(const MemoryWatch &) = delete;
    MemoryWatch &operator=(const MemoryWatch &) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Time limits in tests only hold for the normal build: the sanitizers make code several
// times slower.
constexpr bool sanitizerBuild()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Polls the condition until it holds; false when it still fails after the limit. Tests wait
// for conditions with generous limits, never for a fixed time: they run on busy machines.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int pollMs = 50);

// Writes bytes to a file (folders created).
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
// The lines of a text file (CR LF or LF); none when it is missing.
QStringList readLines(const QString &path);
// The text of a PDF file as pdftotext -layout lays it out; empty when it cannot be read.
QString pdfText(const QString &path);
// pdfinfo's report of a PDF file; empty when it cannot be read.
QString pdfInfo(const QString &path);
// The page size in points, rounded, as "612 x 792"; empty when it cannot be read.
QString pdfSeitenGroesse(const QString &path);
// Copies a fixture folder (recursively) into dest.
void copyTree(const QString &from, const QString &to);

// A temporary installation: app/ (program folder with the shipped data files),
// win/ (settings folder) and daten/ (data folder, named in DudUvuvi.ini).
struct Installation {
    QTemporaryDir root;
    QString app, win, daten;
    Installation(bool withShippedData = true);
    QProcessEnvironment environment() const;
    // Sets QUENDRA_WINDIR / QUENDRA_APPDIR in this process too (unit tests of routines).
    void activate() const;
    // Copies a fixture's daten/ and win/ folders into this installation.
    void copyFixture(const QString &fixture) const;
    // A key of the settings file win/Quendra.ini.
    QString setting(const QString &section, const QString &key, const QString &fallback = QString()) const;
};

// Fakes the clock of a program started with env (and of what it starts) from inside the
// process: it starts at time ("2026-12-16 08:00:00") and runs on; timers keep the real
// monotonic clock, file times stay real (fontconfig checks its caches by them). The
// faketime wrapper is not used: it leaves a semaphore behind when it is killed, and a later
// wrapper whose process number is the same then fails to start.
void fakeClock(QProcessEnvironment &env, const QString &time);

struct RunResult {
    int exitCode = -1;
    bool finished = false;
    QByteArray out, err;
};

// Runs a program of build/app with the environment; fakeTime like "2026-12-16 08:00:00"
// runs it under faketime (TZ=Europe/Berlin).
RunResult runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                     int timeoutMs = 30000, const QString &fakeTime = QString());
// The same for any executable (an installed copy, say).
RunResult runExecutable(const QString &exe, const QStringList &args, QProcessEnvironment env,
                        int timeoutMs = 30000, const QString &fakeTime = QString());

// A program of build/app that keeps running while the test drives it (on a virtual display,
// say); killed when the test leaves it still running.
class LaufendesProgramm : public QProcess
{
public:
    ~LaufendesProgramm() override
    {
        if (state() == QProcess::Running) {
            kill();
            waitForFinished();
        }
    }
    bool starten(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                 const QString &folder)
    {
        setProcessEnvironment(env);
        setWorkingDirectory(folder);
        start(QStringLiteral(QUENDRA_APP_DIR "/") + program, args);
        return waitForStarted(10000);
    }
};

} // namespace testsupport
