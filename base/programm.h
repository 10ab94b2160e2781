#pragma once
// Program start and end: version text, read-only mode, multi-user reservation of the
// appointment data, recording the program folder at the end, ending in order, command-line
// switches and starting other programs without a shell.
#include <QString>
#include <QStringList>

#include <functional>

// --- Version ---------------------------------------------------------------------------

// Version numbers of the product (major at least 4: appointment-file readers rely on it).
int VersionHaupt();
int VersionNeben();
int VersionRevision();
// Determines the version text ("4.100000": major, ".", minor with two digits, revision
// with four digits), stores it in VersionsText and returns it.
QString VersionErmitteln();
// The process-wide version text; empty until VersionErmitteln ran.
QString VersionsText();
// Display version "4.10.0000" (start-up form, about box, printouts).
QString VersionsAnzeige();

// --- Read-only mode ----------------------------------------------------------------------

// Process-wide read-only flag (false at process start).
bool NurLesen();
// Sets the flag. Only the start routines and tests set it back to false.
void NurLesenSetzen(bool wert);

// Sets NurLesen from the command line ("readonly" as a whole argument, also "/readonly"),
// a write-protected first "*.dvl" of the program folder and "READONLY.TXT" in the current
// folder or its parent (its text is shown once, cut to 600 characters).
void SchreibschutzPruefen();
void SchreibschutzPruefen(const QStringList &argumente);

// --- Command line ------------------------------------------------------------------------

// The program's arguments without the program itself (QCoreApplication::arguments()
// unless set for a test).
QStringList Befehlszeile();
void BefehlszeileSetzen(const QStringList &argumente);
// True when one argument equals the switch, ignoring case ("/n", "/p", "/autoprint").
bool SchalterGesetzt(const QString &schalter);
bool SchalterGesetzt(const QStringList &argumente, const QString &schalter);
// The rest of the first argument that begins with the prefix, ignoring case
// ("/GeheZu:" gives the text after it); a null QString when no argument begins with it.
QString SchalterWert(const QString &praefix);
QString SchalterWert(const QStringList &argumente, const QString &praefix);

// --- Multi-user reservation --------------------------------------------------------------

// Claims (modus 1) or releases (modus 0) the reservation named by name in DudUvuvi.ini of the
// program folder; name is rewritten with capital initials. A claim held by another user
// asks whether to run read-only or not at all. Claim and release run under a lock; only the
// holder releases; a held claim is renewed every hour while the program runs. A claim that
// cannot be written gives read-only mode with a notice.
// Returns false when the program is to end (after ProgrammSofortBeenden returned, in tests).
bool DateiReservierung(int modus, QString &name);
bool DateiReservierung(int modus);
// Writes a new "Seit" for the claim this process holds; false when it holds none any more.
bool ReservierungErneuern();

// --- Settings migration, start and end -----------------------------------------------------

// One-time copy of Varnok.ini / VnokPrn.ini into Quendra.ini / Quen_Prn.ini.
void IniDateienUmstellen();
// At program start: determines VersionsText.
void StartVermerken();
// At program end: writes Dir (the real program folder), Ver and VerBit into the program section.
void EndeVermerken();
// Closes every window (their closing handlers run), handles pending events once, ends the process.
void ProgrammBeenden(int code = 0);
// True while ProgrammBeenden closes the windows (closing handlers tell it from a user close).
bool ProgrammEndetGerade();
// Ends the process at once, without closing windows in order.
void ProgrammSofortBeenden(int code = 0);
// Tests replace the immediate end (the handler may return; the caller then returns too).
void setSofortEndeHandler(std::function<void(int code)> handler);
// The time after which a resident program ends itself in an unattended run: $QUENDRA_LAUFZEIT
// seconds, as the milliseconds a timer takes; 0 (no end) when unset or not above 0. A longer
// time than a timer can hold gives the longest it can (about 24 days).
int LaufzeitMillisekunden();

// --- Starting programs -------------------------------------------------------------------

// A program name from a text or a setting: "\" become "/", ".exe" is dropped, and the file is
// looked for ignoring case: a name with a folder there (relative to ordner when given), a bare
// name in ordner, then in the program folder, then on the search path. "" when not found.
QString ProgrammDateiFinden(const QString &name, const QString &ordner = QString());
// Starts a command line (program and arguments, split like a shell would but never run by one)
// detached in the folder (empty: the current folder). False when it could not be started.
bool ProgrammAusfuehren(const QString &befehlszeile, const QString &ordner = QString());
