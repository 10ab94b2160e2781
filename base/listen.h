#pragma once
// List helpers on plain lists of texts. Windows keep their entries in list and combo
// boxes; base/gui/listenfelder.h adapts these routines to them.
#include <QString>
#include <QStringList>

// Appends every line of the file (Windows-1252, empty lines included, in file order) to
// the list, which is not cleared first; nothing when the file does not exist. The name is
// resolved ignoring case. Hourglass pointer meanwhile. Returns 0.
int ListeAusDatei(QStringList &liste, const QString &pfad);

// Every entry followed by the separator ("a;b;"); "" for an empty list. An empty
// separator means ";".
QString ListeAlsText(const QStringList &liste, const QString &trenner = QString());

// Clears the list and adds every non-empty field of the text split at the separator (one
// character; empty means ";"). Returns the number of entries.
int ListeAusText(QStringList &liste, const QString &text, const QString &trenner = QString());

// Removes every entry equal (with case) to an earlier one; the first stays, the order
// stays. Hourglass pointer meanwhile.
void DoppelteEntfernen(QStringList &liste);

// Most-recently-used history: the current text becomes the first entry, followed by the
// earlier entries 0 .. max - 2 that differ from it ignoring case (an entry further down
// is dropped even when a duplicate freed a place). Empty texts are not kept. text is set
// to the first entry. Returns the number of entries.
int ZuletztBenutztListe(QStringList &liste, QString &text, int max);
