#pragma once
// Who the user is, and whether the regional settings are the German ones.
#include <QLocale>
#include <QString>

#include <functional>

// The user name (never empty, at most 99 characters): [Allgemein] User of Quendra.ini,
// else the login name, else the environment ("User", "USERID", "Station", "Username",
// "LOGNAME", looked up ignoring case), else Win.ini [MS User Info] DefName, in proper
// case; else asked for until given. An empty [Allgemein] User is filled with the result.
QString Benutzername();

// The login name of the user, or "".
QString WindowsBenutzer();
// Replaces the login-name query (tests); an empty function restores it.
void setWindowsBenutzerQuelle(std::function<QString()> quelle);

// "" when today is 01.01.1999 or later, else the request to check the system date.
QString SystemDatumPruefen();

// Checks the regional settings (decimal comma, grouping point, day-first dates with "."
// and the system date) and returns the warning with CR LF line breaks, or "". With
// frage not 0 the warning is shown as a question (unless [Allgemein] LänderHinweis is 0);
// No stores LänderHinweis=0.
QString LaenderEinstellungPruefen(int frage);
// The same on the given regional settings (QLocale::system() above).
QString LaenderEinstellungPruefen(int frage, const QLocale &gebiet);
