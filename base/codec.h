#pragma once
// Files on disk stay in the Windows formats: Windows-1252 bytes, CR LF line ends.
// Conversion happens here, at the file boundary, and nowhere else.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cerrno>

namespace platform {

// Every byte 0x00-0xFF maps to one character and back; the five bytes that
// Windows-1252 leaves undefined map to U+0081, U+008D, U+008F, U+0090, U+009D.
QString fromCp1252(QByteArrayView bytes);
// A character Windows-1252 cannot hold is written as "?".
QByteArray toCp1252(QStringView text);
// The same into out, which holds text.size() bytes (one byte per character).
void toCp1252Into(QStringView text, char *out);
// True when the character survives toCp1252 unchanged.
bool isCp1252(QChar c);

// Splits at CR LF or a lone LF (a lone CR stays in the line). A final line end
// does not add an empty line.
QStringList splitLines(const QString &text);
// The same as splitLines(fromCp1252(bytes)), without the text of the whole file in between.
QStringList linesFromCp1252(QByteArrayView bytes);
// Each line followed by CR LF, encoded as Windows-1252.
QByteArray joinCrLf(const QStringList &lines);

// The file helpers below report a failure by their result, by the German text of the
// system's error in *error ("Datenträger voll (61).") and by the system's error itself,
// which lastFileError() gives until the next helper call of the same thread.
struct FileError {
    int code = 0; // errno of the failed call; 0 when the last call succeeded
    QString path; // the path as the caller gave it
};
FileError lastFileError();
// Records a failure of a file operation made without these helpers, for the same report.
void setLastFileError(const QString &path, int code);

// The helpers below work on regular files only and never wait for the other end of a path:
// a pipe, a device or a socket where a file belongs fails with kNoRegularFile, a folder with
// EISDIR (both error 75, "Fehler beim Zugriff auf Pfad/Datei"), and is left as it is.
constexpr int kNoRegularFile = EINVAL;
// A file longer than the caller's limit (error 75): a reader never holds more than it allows.
constexpr int kFileTooLong = EOVERFLOW;

// Opens the path (symbolic links followed) when it is a regular file: flags as for open(2),
// mode for a file that O_CREAT makes. The descriptor, or -1 and the system's error in *code;
// nothing is recorded for lastFileError(). A pipe or a terminal is never opened in a way that
// waits, and a device is not opened at all.
int openRegularFile(const QString &path, int flags, int *code, int mode = 0666);

// Reads a whole file as bytes. False (and an error text) when it cannot be read, or when it
// holds more than limit bytes (kFileTooLong; a negative limit sets none): memory stays
// bounded whatever the path turns out to be.
bool readFile(const QString &path, QByteArray &bytes, QString *error = nullptr, qint64 limit = -1);
// Reads a Windows-1252 text file into lines.
bool readTextLines(const QString &path, QStringList &lines, QString *error = nullptr);
// Writes the whole file atomically: temporary file in the same folder, synced, renamed. A
// symbolic link is followed; a file without write permission is refused, and so is a target
// that is no regular file, also when it becomes one just before the rename.
bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// Appends bytes (archives are appended, never rewritten); a failed append leaves the file
// as it was.
bool appendFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// Appends lines (each ended by CR LF) to a text file: when the file does not end with a
// line end, its last line is ended first (CR LF, or LF after a final CR). A failed append
// leaves the file as it was.
bool appendLines(const QString &path, const QByteArray &lines, QString *error = nullptr);

} // namespace platform
