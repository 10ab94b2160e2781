#pragma once
// Saving the output text as a plain text file (Windows-1252, CR LF), under a name the
// user confirms.
#include <QString>

// The file content: the text with CR LF line ends, followed by one CR LF, as Windows-1252.
QByteArray AusgabeDateiInhalt(const QString &text);

// Asks for the file name (speicherName proposed; a relative name counts from the current
// folder), asks before an existing file is replaced, and writes the text. The confirmed
// name becomes speicherName. A failure is reported once and ends the command. True when
// the file was written.
bool AusgabeSpeichern(const QString &text, QString &speicherName);
