#pragma once
// The one way every program asks the user: message boxes and input boxes with the
// classic button and icon flags and answer codes. The window part installs real boxes;
// with QUENDRA_DIALOGE=auto (or no window part) every box answers with its default
// button at once and writes its title and text to standard error.
#include <QString>

#include <functional>

namespace platform {

enum MsgBoxFlags : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbSystemModal = 4096, // stays above the windows of all programs
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

using MsgBoxHandler = std::function<int(const QString &text, int flags, const QString &title)>;
// Returns the entered text, or a null QString for cancel.
using InputBoxHandler = std::function<QString(const QString &prompt, const QString &title, const QString &proposal)>;

// Shows a message box; the text may use "~" or CR LF for line breaks as given by the caller.
// An empty title gives the application title.
int MsgBox(const QString &text, int flags = vbOKOnly, const QString &title = QString());
// Input box; null QString on cancel.
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &proposal = QString());

// The answer a box gives with its default button.
int defaultAnswer(int flags);
// True when QUENDRA_DIALOGE=auto is set.
bool dialogsAuto();

// Installed by the window part (only when dialogsAuto() is false), and by tests that
// answer boxes themselves. Without a handler boxes answer with their default button.
void setMsgBoxHandler(MsgBoxHandler handler);
void setInputBoxHandler(InputBoxHandler handler);

// Application title of the running program ("Dorvel", "Dorvel, Terminausgabe", "Dorvel Memo").
QString applicationTitle();
void setApplicationTitle(const QString &title);

} // namespace platform
