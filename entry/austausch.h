#pragma once
// Exchange files (appointment lines without a header) and the organizer export (one CSV
// row per appointment for the phone organizer's import).
#include <QString>
#include <QStringView>

// True for a line that the table can take: message present and not longer than a message
// may be, a real date in columns 1-8, valid reporting and cycle codes.
bool AustauschZeileGueltig(QStringView zeile);

// A line as the table takes it from an exchange file: an "@" message of any form becomes
// "@@" + its target, so the output program asks first, with the default question that
// names the target.
QString AustauschZeileUebernehmen(const QString &zeile);

// The box after an exchange load, "~" between its lines: how many lines came in and which
// were left out (invalid, or beyond the table limit grenze). Empty when none was left out:
// the success sound alone ends the command then.
QString AustauschBericht(int uebernommen, int ungueltig, int zuViele, int grenze);

// The first line of a new organizer file.
QString OrganizerKopf();

// One row (without line end): the date field "dd.mm.yyyy" as "dd.mm.yy", the time from a
// leading "hh:mm" of the text (else "12:00"), alarm 1, category 2, the rest of the text cut
// to 16 characters, the repeat rule from the cycle field.
QString OrganizerZeile(const QString &datum, const QString &text, const QString &zyklus);

// The repeat digit of a cycle field: "1t" daily 1, "1w" weekly 2, "1j" yearly 3, else 0.
QString OrganizerWiederholung(const QString &zyklus);
