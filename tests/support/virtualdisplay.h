#pragma once
// A virtual X display with a window manager for whole-program tests of what the offscreen
// platform hides (focus, activation, placement). Every wait is for a condition with a
// generous limit, so the tests hold on a fresh, busy machine; nothing sleeps a fixed time.
//
//     testsupport::VirtualDisplay x;                      // one per test program will do
//     if (testsupport::sanitizerBuild() || !testsupport::VirtualDisplay::missingTools().isEmpty())
//         QSKIP("no virtual display");
//     QVERIFY2(x.start(), qPrintable(x.error()));       // Xvfb, then openbox, running
//     QProcessEnvironment env = inst.environment();
//     testsupport::fakeClock(env, QStringLiteral("2026-12-16 08:00:00"));
//     x.addTo(env);                                       // DISPLAY, QT_QPA_PLATFORM=xcb
//     ... start the program with env ...
//     const QString id = x.waitForWindow(QStringLiteral("Termineingabe"));
//     QVERIFY(x.activate(id));                            // retried until the window has it
//     QVERIFY(x.key({QStringLiteral("ctrl+n"), QStringLiteral("ctrl+s")}));
//     QVERIFY(testsupport::waitUntil([&] { return ...the file shows it...; }, 30000));
//
// Results are best read from the files the programs write, not from the screen. stop() or
// the destructor ends openbox and Xvfb; the programs the test started are its own to end.
#include "testsupport.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

namespace testsupport {

class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;
    ~VirtualDisplay();

    // Tools the display needs that are not installed (Xvfb, openbox, xdotool, xprop) plus
    // the extra ones named.
    static QStringList missingTools(const QStringList &extra = {});

    // Starts Xvfb on a free display and openbox on it, and returns once the window manager
    // announces itself on the root window; false (see error()) when that fails in the limit.
    bool start(int timeoutMs = 60000);
    // The two steps alone, for a desktop whose window manager starts at the same moment as a
    // program, as at a login: the server, then openbox, without waiting for it to run when
    // wait is false.
    bool startServer(int timeoutMs = 60000);
    bool startWindowManager(bool wait = true, int timeoutMs = 60000);
    void stop();
    QString display() const { return m_display; }
    QString error() const { return m_error; }

    // DISPLAY of this display and the X platform plugin.
    void addTo(QProcessEnvironment &env) const;

    // Runs an X tool (xdotool, xprop, xwininfo ...) on this display; true when it ended with
    // exit code 0 within the limit. Standard output goes to out.
    bool run(const QString &tool, const QStringList &args, QByteArray *out = nullptr, int timeoutMs = 30000) const;
    bool xdotool(const QStringList &args, QByteArray *out = nullptr) const
    {
        return run(QStringLiteral("xdotool"), args, out);
    }

    // The first visible window whose title matches (a regular expression, as xdotool takes
    // it), once it is shown; empty after the limit.
    QString waitForWindow(const QString &title, int timeoutMs = 60000) const;
    // The visible windows of a process (its main window, dialogs, open menus).
    QStringList visibleWindows(qint64 pid) const;
    // The windows of a process whose title matches, mapped or not (a minimised window is
    // not visible).
    QStringList windows(qint64 pid, const QString &title) const;
    // The windows the window manager manages (_NET_CLIENT_LIST), as xdotool names them.
    QStringList managedWindows() const;
    // The window's WM_STATE as xprop names it ("Normal", "Iconic"); empty when it has none,
    // so no window manager has taken it.
    QString windowState(const QString &window) const;
    // True once no visible window's title matches.
    bool waitForNoWindow(const QString &title, int timeoutMs = 60000) const;
    // Activates the window through the window manager and waits until it is active; retried
    // until it succeeds within the limit.
    bool activate(const QString &window, int timeoutMs = 60000) const;
    // The active window's id as xdotool prints it; empty when there is none.
    QString activeWindow() const;
    // Key presses ("ctrl+n", "F3", "Return") and typed text, sent to the focused window.
    bool key(const QStringList &keys) const;
    bool type(const QString &text) const;
    // The window's inner geometry on the screen (without the frame); invalid when unknown.
    QRect geometry(const QString &window) const;

private:
    bool windowManagerRuns() const;

    QProcess m_xvfb, m_wm;
    QString m_display, m_error;
};

} // namespace testsupport
