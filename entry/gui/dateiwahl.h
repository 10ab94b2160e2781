#pragma once
// File dialogs of the entry window. Tests install their own answer; in unattended runs
// (QUENDRA_DIALOGE=auto) the dialog answers with the proposed file, which an open dialog
// takes only when it exists, and writes its title to standard error.
#include <QString>

#include <functional>

class QWidget;

// speichern: a save dialog (an existing file is used without asking), else an open dialog
// (the file must exist). filter in the classic form "Name|*.ext|Alles|*.*|". Returns the
// chosen full path, or a null QString when the user cancelled.
QString DateiWahl(QWidget *owner, bool speichern, const QString &titel, const QString &filter, const QString &ordner,
                  const QString &name);

using DateiWahlAntwort = std::function<QString(bool speichern, const QString &titel, const QString &vorschlag)>;
// Replaces the dialog (tests); an empty function restores it.
void setDateiWahlAntwort(DateiWahlAntwort antwort);
