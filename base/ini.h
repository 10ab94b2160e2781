#pragma once
// Settings files. Our own INI engine behaves like the Windows profile functions:
// names compared ignoring case, first match wins, values trimmed and unquoted, at most
// 249 characters read, every other byte of a file kept on writing. A file's content is
// reused only while the file on disk is unchanged, so every read sees the file as it is now.
// Every write is read-modify-write under a lock file and replaces the file atomically.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// Reads one key. Empty file: Quendra.ini in the Windows folder; empty section: the
// program's own section. A null key returns "" at once. "**" in the value comes back as CR LF.
QString IniLesen(const QString &datei, const QString &abschnitt, const QString &schluessel,
                 const QString &vorgabe = QString());
// Writes one key; returns the value as written (trimmed, CR LF as "**").
QString IniSchreiben(const QString &datei, const QString &abschnitt, const QString &schluessel,
                     const QString &wert);
// Counter: adds the amount, writes the sum as a whole number, returns the unrounded sum.
double IniZaehlen(const QString &datei, const QString &abschnitt, const QString &schluessel, double betrag);
// Whether a question is due again after the given days ([Fragen] stamps of Quendra.ini).
bool FrageFaellig(const QString &frage, int tage);
// True only in a development build (compile switch QUENDRA_ENTWICKLUNG); false in every built program.
bool EntwicklungsUmgebung();
// The program's own section ("Dorvel" for dorvelin, dorvel, dorvelol; else the program name).
QString Programmabschnitt();
// The file-name rules of IniLesen / IniSchreiben: the full path that is read or written.
QString IniDateiPfad(const QString &datei, bool nurRechtsTrimmen = false);

// Converting any argument to its plain text form (numbers without locale).
QString IniText(const QVariant &v);

namespace platform {

// Raw engine on a full path (no file-name rules, no "**" handling).
// found tells whether the key exists; the value is trimmed and unquoted, not cut.
QString iniRead(const QString &path, const QString &section, const QString &key,
                const QString &fallback = QString(), bool *found = nullptr);
// Writes a key (creating file and section); a null value deletes the key. Line breaks
// (CR LF or a lone LF) in the value are stored as "**". An existing key keeps its spelling.
bool iniWrite(const QString &path, const QString &section, const QString &key, const QString &value);
// Deletes a whole section.
bool iniDeleteSection(const QString &path, const QString &section);
// Names of all sections, in file order (first spelling of each).
QStringList iniSections(const QString &path);
// Key/value pairs of the first matching section, in file order (values trimmed, unquoted).
QList<QPair<QString, QString>> iniSectionEntries(const QString &path, const QString &section);

} // namespace platform
