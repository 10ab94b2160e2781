#pragma once
// Opening links, files and programs, and the keyboard state, without Qt Gui.
// The window part (base/gui/oeffnen.cpp) installs the desktop opener and the keyboard
// query; tests install recorders. Programs are always started without a shell.
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform {

// Opens a link (http, https, ftp, mailto, file://) with the desktop's handler.
// Returns the real success of the handler.
using UrlOeffner = std::function<bool(const QUrl &url)>;
// Starts a program detached, without a shell, in the given working folder ("" = current).
using ProgrammStarter = std::function<bool(const QString &programm, const QStringList &argumente,
                                           const QString &arbeitsordner)>;
// Reads one key state (true = on / held down).
using TastenAbfrage = std::function<bool()>;

// Opens a link through the installed opener. Without one (a program without the window
// part) nothing is opened and the result is false.
// When $QUENDRA_OEFFNEN names a file, nothing is opened: a line "URL <link>" is appended
// to that file and the result is true (unattended runs and whole-program tests).
bool UrlOeffnen(const QUrl &url);
// Opens a local file (absolute or relative to the current folder) with its program.
bool DateiOeffnen(const QString &pfad);
// Starts a program without a shell (default: QProcess::startDetached). Under
// $QUENDRA_OEFFNEN a line "START <program> <args...> IN <folder>" is recorded instead.
bool ProgrammStartenOhneShell(const QString &programm, const QStringList &argumente = {},
                              const QString &arbeitsordner = QString());

// Caps Lock state: the installed query, else the keyboard LED state under
// /sys/class/leds (off when the system offers none).
bool CapsLock();
// Whether a Shift key is held down: the installed query, else false.
bool ShiftKey();

// Installers; an empty function restores the default. Return the previous one.
UrlOeffner setUrlOeffner(UrlOeffner oeffner);
ProgrammStarter setProgrammStarter(ProgrammStarter starter);
void setTastenAbfrage(TastenAbfrage capsLock, TastenAbfrage shiftKey);

} // namespace platform
