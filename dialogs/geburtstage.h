#pragma once
// Birthdays from the address lists of the companion address book: the rows of the
// selection ("dd.mm.yyyy Name" or "dd.mm.???? Name"), which of them the appointment list
// holds already, and the yearly appointments that an import makes of the ticked rows.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The row of one address line (field 21 the birthday, fields 3 and 2 the name), or "" when
// the line gives none. A birthday without a year must be a day of the year 1900, so a
// 29 February without a year gives no row.
QString GeburtstagsZeile(const QString &adresszeile);
// The rows of an address-list file in file order, repeats removed; false when the file
// cannot be read.
bool GeburtstageLesen(const QString &datei, QStringList &zeilen);

// True when one of the display lines holds the row's date part (its "????" matching any
// year) and its name; the name is matched literally.
bool GeburtstagVorhanden(const QString &zeile, const QStringList &anzeigeZeilen);

// One appointment made of a row.
struct GeburtstagsTermin {
    QString datum;   // "dd.mm.yyyy"
    QString zyklus;  // "1J"
    QString meldung;
};
// A row with a full date: that date and the message with the age formula; a row without
// year: that day in the year of heute, the message without it. A 29 February that the
// year lacks becomes the 28th.
GeburtstagsTermin GeburtstagAlsTermin(const QString &zeile, const QDate &heute);

// Adds the rows through hinzufuegen (the main window's TerminHinzufuegen: date, cycle,
// message; its result 0 means not added) and returns how many were added.
using GeburtstagHinzufuegen = std::function<int(const GeburtstagsTermin &termin)>;
int GeburtstageImportieren(const QStringList &zeilen, const GeburtstagHinzufuegen &hinzufuegen,
                           const QDate &heute);

// The text of the summary box (title GeburtstageImportTitel) after n > 0 birthdays.
QString GeburtstageImportText(int n);
inline constexpr char16_t GeburtstageImportTitel[] = u"Termine importieren";
