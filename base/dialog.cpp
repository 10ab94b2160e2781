/*
 * Holds the process-wide box handlers and the application title. MsgBox and InputBox hand the call
 * to an installed handler; without one they write a line to standard error and answer at once with
 * the default button or the proposal. An empty title is replaced by the stored application title.
 */
#include "base/dialog.h"

#include <cstdio>

namespace platform {
namespace {

MsgBoxHandler &msgHandler()
{
    static MsgBoxHandler h;
    return h;
}

InputBoxHandler &inputHandler()
{
    static InputBoxHandler h;
    return h;
}

QString &appTitle()
{
    static QString t = QStringLiteral("Dorvel");
    return t;
}

// Line breaks become "~" so each box is one log line; CR LF is replaced first so it gives one "~",
// not two.
void logBox(const char *kind, const QString &title, const QString &text)
{
    QString flat = text;
    flat.replace(QStringLiteral("\r\n"), QStringLiteral("~"));
    flat.replace(u'\n', u'~');
    const QByteArray line = QStringLiteral("[%1] %2: %3\n").arg(QLatin1String(kind), title, flat).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

int defaultAnswer(int flags)
{
    // vbYesNo | vbDefaultButton2 = 4 | 256 gives buttons 4 and default 1, so vbNo. Button codes
    // above 5 answer vbOK, a default code of 3 counts as the first button, and the two-button rows
    // repeat their second answer for a third default.
    const int buttons = flags & 7;
    const int def = (flags >> 8) & 3; // 0, 1, 2 = first, second, third button
    static const int table[6][3] = {
        {vbOK, vbOK, vbOK},
        {vbOK, vbCancel, vbCancel},
        {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel},
        {vbYes, vbNo, vbNo},
        {vbRetry, vbCancel, vbCancel},
    };
    if (buttons > 5)
        return vbOK;
    return table[buttons][def > 2 ? 0 : def];
}

bool dialogsAuto()
{
    return qEnvironmentVariable("QUENDRA_DIALOGE").compare(QStringLiteral("auto"), Qt::CaseInsensitive) == 0;
}

int MsgBox(const QString &text, int flags, const QString &title)
{
    const QString t = title.isEmpty() ? appTitle() : title;
    // A copy: the handler may install another one while it runs.
    if (const MsgBoxHandler h = msgHandler())
        return h(text, flags, t);
    logBox("Meldung", t, text);
    return defaultAnswer(flags);
}

QString InputBox(const QString &prompt, const QString &title, const QString &proposal)
{
    const QString t = title.isEmpty() ? appTitle() : title;
    if (const InputBoxHandler h = inputHandler())
        return h(prompt, t, proposal);
    logBox("Eingabe", t, prompt);
    // A null proposal becomes an empty text, so without a handler the box never answers with the
    // null text of cancel.
    return proposal.isNull() ? QStringLiteral("") : proposal;
}

void setMsgBoxHandler(MsgBoxHandler handler)
{
    msgHandler() = std::move(handler);
}

void setInputBoxHandler(InputBoxHandler handler)
{
    inputHandler() = std::move(handler);
}

QString applicationTitle()
{
    return appTitle();
}

void setApplicationTitle(const QString &title)
{
    appTitle() = title;
}

} // namespace platform
