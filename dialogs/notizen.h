#pragma once
// The notes of the window "Notizen": the notes file (one note per line, Windows-1252,
// CR LF), its seed from the abbreviation list, the save rule, and the phone list built
// from an address list with its incremental search.
#include <QString>
#include <QStringList>

// The notes of the file, empty lines included; when it gives none, the texts after the
// first tab of the abbreviation list's lines that hold a tab. Sorted by NotizenSortieren.
// A notes file that exists but cannot be read sets *lesefehler (the seed is offered then too).
QStringList NotizenLaden(const QString &notizDatei, const QString &kuerzelDatei, bool *lesefehler = nullptr);
// Alphabetical order ignoring case (stable, so equal notes keep their order).
void NotizenSortieren(QStringList &notizen);
// Where a new note goes in the sorted list: behind every entry that sorts before or
// equal to it.
int NotizEinfuegePosition(const QStringList &notizen, const QString &notiz);

// Whether leaving the window writes the notes: not in read-only mode, not in phone-list
// mode, not for an empty list (the file then keeps what it held).
bool NotizenSichernNoetig(bool nurLesen, bool telefonModus, const QStringList &notizen);
// Writes the notes whole and puts the file in place at once; a failure keeps the old file.
bool NotizenSpeichern(const QString &notizDatei, const QStringList &notizen, QString *fehler = nullptr);

// "Surname, First name - phone" (fields 2, 3, 8 and 13; both numbers joined by " oder ");
// "" when the line has no phone number.
QString TelefonZeile(const QString &adresszeile);
// The phone lines of an address-list file, sorted; false when it cannot be read.
bool TelefonListeLesen(const QString &datei, QStringList &zeilen);

// The next entry after `ausgewaehlt` (wrapping, the selected entry itself not tried) that
// holds the search text ignoring case. No hit: the selection stays, or the last entry
// when none was selected. An empty list selects nothing (-1).
int NaechsterTreffer(const QStringList &eintraege, int ausgewaehlt, const QString &suchtext);
