#pragma once
// What the fuzz targets share: one temporary installation per process (Windows folder,
// program folder, temporary folder, on a memory file system where there is one), a fixed
// clock, boxes that answer with their default button without a word, nothing opened or
// started, and the check that stops the run with the line that failed.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace fuzzhilfe {

struct Ordner {
    QString wurzel;   // holds the three below
    QString windows;  // QUENDRA_WINDIR: Quendra.ini, Quen_Prn.ini
    QString programm; // QUENDRA_APPDIR: lists, feed files, Tips.Bot
    QString temp;     // TMPDIR
};

// Sets the installation up on the first call (later calls return it unchanged): the three
// folders and their environment variables, QUENDRA_DIALOGE=auto, the clock standing at uhr,
// message boxes giving their default answer and input boxes their proposal, a URL opener
// and a program starter that only report success, Caps Lock and Shift released.
const Ordner &einrichten(const QDateTime &uhr = QDateTime(QDate(2001, 5, 16), QTime(9, 0)));

// The input as bytes, and as text read the way files are (Windows-1252).
QByteArray bytes(const uint8_t *data, size_t size);
QString text(const uint8_t *data, size_t size);
// The input split at line feeds into at most n parts, the last taking the rest.
QStringList teile(const uint8_t *data, size_t size, int n);

// Writes the file whole; a failure stops the run (it would hide every later check).
void schreiben(const QString &pfad, const QByteArray &inhalt);
// Removes the files of the folder except those named (ignoring case); subfolders stay.
void leeren(const QString &ordner, const QStringList &ausser = {});

[[noreturn]] void verletzt(const char *bedingung, const char *datei, int zeile);

} // namespace fuzzhilfe

// Stops the run (a finding) when the condition does not hold.
#define pruefen(bedingung) ((bedingung) ? void(0) : fuzzhilfe::verletzt(#bedingung, __FILE__, __LINE__))
