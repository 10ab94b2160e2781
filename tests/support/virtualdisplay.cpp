/*
 * Runs a private X server for whole-program GUI tests by starting Xvfb and openbox as child
 * processes, and queries or drives that server through X command-line tools. startServer launches
 * Xvfb with -displayfd, so Xvfb writes the display number it chose to standard output; that number
 * becomes m_display. startWindowManager then starts openbox with DISPLAY set to that display and
 * can poll the root window until openbox has registered. Every later query and action (windows,
 * state, geometry, activation, keys, typing) goes through run(), which starts xprop or xdotool
 * with the same DISPLAY and returns their standard output. stop() ends openbox before Xvfb, and
 * the destructor calls it.
 */
#include "virtualdisplay.h"

#include <QElapsedTimer>
#include <QStandardPaths>

namespace testsupport {

namespace {

// Asks a running child to terminate and kills it if it has not ended within ten seconds. A process
// that is not running is left alone, so calling this twice is harmless.
void end(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(10000);
    }
}

} // namespace

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

// Looks up each required tool, and each extra one, on the search path. A name that findExecutable
// cannot resolve is listed, so an empty result means every tool is present.
QStringList VirtualDisplay::missingTools(const QStringList &extra)
{
    QStringList missing;
    for (const QString &t : QStringList{QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool"),
                                        QStringLiteral("xprop")} + extra)
        if (QStandardPaths::findExecutable(t).isEmpty())
            missing << t;
    return missing;
}

// The window manager gets whatever is left of the limit, but at least one second. For example,
// with 60000 ms and 2500 ms spent on Xvfb, openbox gets 57500 ms.
bool VirtualDisplay::start(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    return startServer(timeoutMs) && startWindowManager(true, int(qMax<qint64>(1000, timeoutMs - clock.elapsed())));
}

bool VirtualDisplay::startServer(int timeoutMs)
{
    // stop() runs first, so a repeated start never leaves an earlier Xvfb or openbox running
    // beside the new one.
    stop();
    QElapsedTimer clock;
    clock.start();
    // Each wait gets the time left of the whole limit, never less than one second, so a slow step
    // still leaves the next step a chance.
    const auto remaining = [&] { return int(qMax<qint64>(1000, timeoutMs - clock.elapsed())); };

    // The server picks a free display and prints its number once it listens. The servers'
    // own messages are not read, so they go nowhere rather than fill a pipe.
    m_xvfb.setStandardErrorFile(QProcess::nullDevice());
    // -displayfd 1 makes Xvfb choose a free display number itself and write it to file descriptor
    // 1 once it accepts connections. -nolisten tcp keeps it to local connections.
    m_xvfb.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xvfb.waitForStarted(remaining())) {
        m_error = QStringLiteral("Xvfb does not start");
        return false;
    }
    QByteArray number;
    // Gathers standard output until a newline ends the number or Xvfb exits. The poll interval is
    // 1 ms because waitForReadyRead already blocks up to 100 ms in each round.
    const bool told = waitUntil(
        [&] {
            m_xvfb.waitForReadyRead(100);
            number += m_xvfb.readAllStandardOutput();
            return number.contains('\n') || m_xvfb.state() != QProcess::Running;
        },
        remaining(), 1);
    // An Xvfb that exited before writing a whole line also counts as failure, and stop() ends
    // whatever is still running.
    if (!told || !number.contains('\n')) {
        m_error = QStringLiteral("Xvfb told no display");
        stop();
        return false;
    }
    // Output such as "99\n" is trimmed and prefixed, giving the display name ":99".
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

bool VirtualDisplay::startWindowManager(bool wait, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    const auto remaining = [&] { return int(qMax<qint64>(1000, timeoutMs - clock.elapsed())); };

    // openbox inherits the test's environment with DISPLAY pointed at this server. SESSION_MANAGER
    // is removed, together with --sm-disable, so openbox does not contact a session manager of the
    // desktop that runs the tests.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.remove(QStringLiteral("SESSION_MANAGER"));
    m_wm.setProcessEnvironment(env);
    m_wm.setStandardOutputFile(QProcess::nullDevice());
    m_wm.setStandardErrorFile(QProcess::nullDevice());
    m_wm.start(QStandardPaths::findExecutable(QStringLiteral("openbox")), {QStringLiteral("--sm-disable")});
    if (!m_wm.waitForStarted(remaining())) {
        m_error = QStringLiteral("openbox does not start");
        stop();
        return false;
    }
    // With wait false, openbox has only been launched, not confirmed; a program started next then
    // meets a window manager that is still coming up.
    if (!wait)
        return true;
    // Windows can be activated once the window manager has put its check window on the root.
    if (!waitUntil([this] { return windowManagerRuns() || m_wm.state() != QProcess::Running; }, remaining())
        || m_wm.state() != QProcess::Running) {
        // Reached when the check window did not appear in time or openbox exited meanwhile; both
        // servers are ended then.
        m_error = QStringLiteral("openbox does not run");
        stop();
        return false;
    }
    return true;
}

void VirtualDisplay::stop()
{
    end(m_wm);
    end(m_xvfb);
}

// openbox has registered once the root window's _NET_SUPPORTING_WM_CHECK property holds a window,
// which xprop prints as "window id # ...". Any other output, or a failing xprop, counts as not
// running.
bool VirtualDisplay::windowManagerRuns() const
{
    QByteArray out;
    return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &out)
        && out.contains("window id #");
}

void VirtualDisplay::addTo(QProcessEnvironment &env) const
{
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
}

// Each tool runs in its own process with DISPLAY set to this server. On a time-out it is killed
// and false is returned without reading output. Only standard output is collected, after the
// process has ended.
bool VirtualDisplay::run(const QString &tool, const QStringList &args, QByteArray *out, int timeoutMs) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(QStandardPaths::findExecutable(tool), args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(10000);
        return false;
    }
    // out is optional; when given, it receives all of standard output, for example one window id
    // per line from xdotool search.
    if (out)
        *out = p.readAllStandardOutput();
    // Success requires both a normal exit and exit code 0; a crash or any other code gives false,
    // although out is still filled.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString VirtualDisplay::waitForWindow(const QString &title, int timeoutMs) const
{
    QString id;
    // Polls xdotool search until it prints a match. Only the first output line is kept, so with
    // several matching windows the first one listed is returned. On a time-out id stays empty.
    waitUntil(
        [&] {
            QByteArray out;
            const QStringList args{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title};
            if (xdotool(args, &out))
                id = QString::fromLatin1(out).section(QLatin1Char('\n'), 0, 0).trimmed();
            return !id.isEmpty();
        },
        timeoutMs);
    return id;
}

QStringList VirtualDisplay::visibleWindows(qint64 pid) const
{
    QByteArray out;
    // The exit status is ignored: whatever xdotool printed is split into ids, and no output gives
    // an empty list.
    xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)},
            &out);
    return QString::fromLatin1(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList VirtualDisplay::windows(qint64 pid, const QString &title) const
{
    QByteArray out;
    // Without --onlyvisible this also finds unmapped windows, such as a minimised one.
    xdotool({QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), title},
            &out);
    return QString::fromLatin1(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList VirtualDisplay::managedWindows() const
{
    // "_NET_CLIENT_LIST(WINDOW): window id # 0x400006, 0x600008"
    QByteArray out;
    // The ids after "#" are comma-separated hex numbers and are converted to decimal, as xdotool
    // prints them; for example 0x400006 becomes "4194310". Parts that do not parse as hex are
    // skipped, and output without "#" gives an empty list.
    run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")}, &out);
    QStringList ids;
    const int hash = out.indexOf('#');
    if (hash < 0)
        return ids;
    for (const QByteArray &id : out.mid(hash + 1).split(',')) {
        bool ok = false;
        const qulonglong n = id.trimmed().toULongLong(&ok, 16);
        if (ok)
            ids << QString::number(n);
    }
    return ids;
}

QString VirtualDisplay::windowState(const QString &window) const
{
    // "WM_STATE(WM_STATE):\n\t\twindow state: Iconic\n\t\ticon window: 0x0"
    QByteArray out;
    // A failing xprop, for instance for a window that no longer exists, gives an empty state.
    if (!run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")}, &out))
        return QString();
    // The state is the rest of the line after the key, trimmed; the example above gives "Iconic".
    const QByteArray key = "window state:";
    const int at = out.indexOf(key);
    if (at < 0)
        return QString();
    return QString::fromLatin1(out.mid(at + key.size()).split('\n').first().trimmed());
}

bool VirtualDisplay::waitForNoWindow(const QString &title, int timeoutMs) const
{
    // Succeeds once a search prints nothing at all; the output is checked, not the exit status.
    return waitUntil(
        [&] {
            QByteArray out;
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title}, &out);
            return out.trimmed().isEmpty();
        },
        timeoutMs);
}

bool VirtualDisplay::activate(const QString &window, int timeoutMs) const
{
    // A window that is just being mapped, or a busy window manager, can refuse or miss the
    // first request.
    return waitUntil(
        [&] {
            // Each attempt may take up to 20 s for windowactivate --sync. It counts only when
            // getactivewindow then reports this same id; otherwise waitUntil tries again every 200
            // ms until timeoutMs.
            return run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window},
                       nullptr, 20000)
                && activeWindow() == window;
        },
        timeoutMs, 200);
}

QString VirtualDisplay::activeWindow() const
{
    QByteArray out;
    // No active window, or a failing xdotool, gives an empty id.
    if (!xdotool({QStringLiteral("getactivewindow")}, &out))
        return QString();
    return QString::fromLatin1(out).trimmed();
}

bool VirtualDisplay::key(const QStringList &keys) const
{
    // The key names go to xdotool key as separate arguments and are pressed in that order, for
    // example {"ctrl+n", "ctrl+s"}.
    return xdotool(QStringList{QStringLiteral("key")} + keys);
}

bool VirtualDisplay::type(const QString &text) const
{
    return xdotool({QStringLiteral("type"), text});
}

QRect VirtualDisplay::geometry(const QString &window) const
{
    QByteArray out;
    // --shell prints lines such as "X=10" and "WIDTH=640", which are split at "=" and matched by
    // name. Width and height start at -1, so output lacking them gives an invalid rect; a failing
    // xdotool gives a null rect.
    if (!xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &out))
        return QRect();
    int x = 0, y = 0, w = -1, h = -1;
    for (const QByteArray &line : out.split('\n')) {
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray name = line.left(eq);
        const int value = line.mid(eq + 1).trimmed().toInt();
        if (name == "X")
            x = value;
        else if (name == "Y")
            y = value;
        else if (name == "WIDTH")
            w = value;
        else if (name == "HEIGHT")
            h = value;
    }
    return QRect(x, y, w, h);
}

} // namespace testsupport
