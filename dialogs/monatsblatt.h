#pragma once
// The month sheet's arithmetic: the date it shows, the 42 day cells of a month, the status
// texts and the key table. The window in dialogs/gui/monatsblatt.h only draws what these
// routines compute.
#include <QDate>
#include <QList>
#include <QString>

// The sheet shows the years 1500 to 2200 only.
inline constexpr int MonatsblattErstesJahr = 1500;
inline constexpr int MonatsblattLetztesJahr = 2200;
inline constexpr int MonatsblattZellenAnzahl = 42;

// The date the sheet shows for the text of its label Datum: today for a text that is no
// date, 01.01.1500 for an earlier year and 31.12.2200 for a later one.
QDate MonatsblattDatum(const QString &datum, const QDate &heute);
QDate MonatsblattDatum(const QDate &datum, const QDate &heute);

// Day d of the date's month stands in cell Versatz + d: the weekday of the first of the
// month (Monday 1 .. Sunday 7) minus 2, so -1 to 5.
int MonatsblattVersatz(const QDate &datum);
// The cell of the date's day.
int MonatsblattZelle(const QDate &datum);

// One day cell: hidden outside the month; a weekend day or a holiday is shown bold and red.
struct Tageszelle {
    bool sichtbar = false;
    int tag = 0;
    QString datum;   // "dd.mm.yyyy"
    QString tipp;    // holiday name, "" when none
    bool hervorgehoben = false;
};
// The 42 cells of the date's month (holiday names from Feiertag.dci).
QList<Tageszelle> MonatsblattZellen(const QDate &datum);

// Heading: month name, blank, four-digit year ("März 2001").
QString MonatsblattUeberschrift(const QDate &datum);

// The four status panels "Datum", "KW", "vor" and "Feiertag".
struct MonatsblattStatus {
    QString datum;    // " 24.12.2001 "
    QString kw;       // " 52. Woche "
    QString vor;      // " vor 1.234 Tagen ", " in 1 Tag "
    QString feiertag; // holiday name or ""
};
MonatsblattStatus MonatsblattStatusTexte(const QDate &datum, const QDate &heute);

// One calendar month or year forward (positive) or back; a day that the target month lacks
// becomes its last day (31.03. one month back gives 28.02. or 29.02.).
QDate MonatsblattMonate(const QDate &datum, int monate);

// The classic key code of the sheet's key table: shift state (Shift 1, Ctrl 2, Alt 4)
// x 1000 + the key's code (Enter 13, PageUp 33, PageDown 34, Home 36, arrows 37-40,
// letters 65-90). -1 for a key that has no such code. The key pad flag is ignored.
int MonatsblattTastenCode(int qtTaste, int qtModifikatoren);

// What a key of the table does.
enum class BlattTaste {
    Keine, // not a key of the table: the sheet leaves it to its controls
    Datum, // the date was moved
    Ok     // accept
};
// Applies a key code of the table to the date (Home gives today).
BlattTaste MonatsblattTaste(int code, QDate &datum, const QDate &heute);

// The date a step button (index 0 to 5) leads to: 0 today, 1 the return date,
// 2/3 one month back/forward, 4/5 one year back/forward, each within the sheet's years.
// A return date that is no date gives today, an index outside leaves the date.
QDate MonatsblattKnopf(int index, const QDate &datum, const QDate &heute, const QString &ruecksprung);
