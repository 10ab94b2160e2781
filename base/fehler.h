#pragma once
// The common error report: the [Fehler] record of Quendra.ini, the error sound, one box
// with Yes / No / Cancel and, on Yes, the diagnostics protocol. Error numbers follow the
// classic run-time numbering (53 file not found, 70 permission denied, 76 path not found,
// 482 printer error, ...) with their German texts.
#include <QString>
#include <QStringList>

#include <functional>

// Reports the error and returns 0 (number 0: nothing happens), 5 (Yes or No: go on with
// the next step) or 2 (Cancel: leave the routine). kontext is one German sentence ("~"
// for a line break), pos the source position or 0. Never fails towards the caller.
int FehlerMelden(int nummer, const QString &kontext = QString(), int pos = 0);

// The German standard text of a run-time error number.
QString FehlerText(int nummer);
// The tip line for a number ("Tipp: Ist der Dateiname in Ordnung?"), or "".
QString FehlerTipp(int nummer);
// The run-time error number for a file that could not be read (schreiben false) or
// written: 52 for an empty name; else the number of the system's error when the file
// helpers (base/codec.h) just failed on this path; else a guess from the file's state
// (76 path not found, 53 file not found, 70 permission denied, 75 other access errors).
int DateiFehlerNummer(const QString &pfad, bool schreiben);
// The run-time error number of a system error (errno) on a path: no space 61, permission
// 70, a missing file 53 or missing folder 76, a bad name 64, no medium 71, ...; any other
// 75; 0 for 0.
int SystemFehlerNummer(int systemFehler, const QString &pfad);
// Its German text with the number, as the error box shows it: "Datenträger voll (61)."
QString SystemFehlerText(int systemFehler, const QString &pfad);

// Total (welche != 0) or available (welche == 0) physical memory in bytes.
qint64 Arbeitsspeicher(int welche);
// The processor text of the classic processor types (386 "386", 586 "Pentium", ...),
// "" for a type not in the table.
QString ProzessorName(int typ);
// The processor of this machine: the classic text where its kind has one, else the
// architecture name.
QString ProzessorName();

// What the protocol needs from the windows, the printer and the data folder. The window
// part installs the source of the screen and printer figures; the programs that have a
// data folder install its source.
struct ProtokollAngaben {
    int bildschirmSchriften = 0;
    int druckerSchriften = 0;
    int bildschirmBreite = 0;   // pixels
    int bildschirmHoehe = 0;    // pixels
    QString drucker;
};
// Installers; each returns the one installed before.
std::function<ProtokollAngaben()> setProtokollAngabenQuelle(std::function<ProtokollAngaben()> quelle);
void setDatenOrdnerQuelle(std::function<QString()> quelle);

// The lines of the diagnostics protocol for a message body ("~" for line breaks).
QStringList FehlerProtokoll(const QString &meldung);
// Hands the protocol out (printing it). Without one installed, the protocol is saved as
// "Fehlerprotokoll.txt" in the temporary folder and shown in a box.
std::function<void(const QStringList &zeilen)> setProtokollAusgabe(std::function<void(const QStringList &zeilen)> ausgabe);
