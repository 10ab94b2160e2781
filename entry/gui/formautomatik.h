#pragma once
// Forms that only inform (tips, about box) in unattended runs (QUENDRA_DIALOGE=auto): the
// form writes its caption and text to standard error and closes as soon as it is shown,
// as a message box answers with its default button there.
class QDialog;
class QString;

// Runs the form modally; in unattended runs it closes itself after being shown.
int FormZeigen(QDialog &form, const QString &text);
