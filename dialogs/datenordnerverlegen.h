#pragma once
// Moving the data folder ("&Daten-Ordner verlegen..." of the settings dialog). Asks through
// the message and input boxes, so it runs the same with real windows and unattended.
#include <QString>

#include <functional>

// The whole command: question, input of the new folder, the move and the closing box.
// The move is all or nothing: the appointment, archive and notes files are copied and
// checked, both DirData keys are written and read back and the data folder is set again
// before the old files are removed; on any failure the new copies are removed, the keys
// restored and the old files left as they were. True when the data now live in the new folder.
bool DatenOrdnerVerlegen();

// The folder as it is stored and compared: "\" as "/", one trailing separator removed,
// a leading "~/" expanded, relative names taken from the current folder ("" when that no
// longer exists), "." and ".." resolved and links followed as far as the folder exists.
QString VerlegenZielOrdner(const QString &eingabe);

namespace platform {
// Copies one file (tests replace it to make a copy fail); default QFile::copy.
using DateiKopierer = std::function<bool(const QString &von, const QString &nach)>;
DateiKopierer setDateiKopierer(DateiKopierer kopierer);
} // namespace platform
