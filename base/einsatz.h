#pragma once
// Deployment job: Adapter.Cfg in the program folder lists settings to write and programs to
// start; the next start of the entry or output program runs it once and ends.
#include <QString>
#include <QStringList>

// At program start. Returns at once when there is no job (no file, Autorun 0, or a job file
// that already ran and could not be deleted); otherwise runs it and ends the program.
// Returns false only when the process was to end (tests replace the end).
bool KonfigurationAnpassen();

// The four fields of an expert-editor input line: file; section; key; value.
QStringList SetupSpezialFelder(const QString &eingabe);
