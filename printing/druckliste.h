#pragma once
// The appointment-list print without windows: the range of days, the lines of the list
// (one block per day), the captions of the dialog and its stored settings.
#include <QDate>
#include <QString>
#include <QStringList>

// Earliest and latest day a print range may name (the month sheet's limits).
QDate DruckDatumMin();
QDate DruckDatumMax();
// The date moved into the limits above; an invalid date stays invalid.
QDate DruckDatumBegrenzen(const QDate &datum);

// The end date of a range: the start date moved by the range code ("3W", "1M", "12T";
// a code without unit gives the start date), kept within the limits. False when the code
// moves the date out of every valid year; the caller then keeps its last end date.
bool DruckBereichSchritt(const QString &code, const QDate &ab, QDate &bis);
// The range code that leads from the start date to a picked end date: "12T", "0T", "-3T".
QString DruckBereichCode(const QDate &ab, const QDate &bis);

// Caption texts of the dialog: "1 Leerzeile für Notizen pro Tag", "0 Leerzeilen ...",
// "oder max. 1 Seite", "oder max. 2 Seiten".
QString LeerzeilenText(int n);
QString MaxSeitenText(int n);

// The day prefix of a block: "dd.mm.yyyy (Mo) ", 16 characters.
QString TagesPraefix(const QDate &tag);
// Whether a message (right-trimmed) is never printed: empty, "#" or "@" in front, or a
// separator line (characters 2 to 11 are ten "-").
bool MeldungUebergehen(QStringView meldung);

struct DruckListeOptionen {
    QDate ab, bis;
    bool alleTage = true;  // also days without appointments, with note lines
    int leerzeilen = 1;    // note-line pairs per day, 0 to 5
};

// The lines of the list for the table (stored appointment lines, table order): per day the
// message lines (formulas expanded for the day, "°°" giving further lines), the note lines
// and the empty-day line, then a blank separator; every line cut to 99 characters and the
// date of repeated day prefixes blanked. Stops after the first day at whose end more than
// 201 lines are built. The start day always gets its block.
QStringList DruckListeErstellen(const QStringList &termine, const DruckListeOptionen &optionen);

// The heading of a printed page: "Termine vom 01.01.2001 bis 21.01.2001, Seite 1".
QString TerminListenKopf(const QDate &ab, const QDate &bis, int seite);

// The dialog's stored settings in the program section of Quendra.ini.
struct ListenEinstellungen {
    // Stored values as read; the dialog checks whether its controls can take them.
    int maxSeiten = 1;      // DruckenMaxSeiten, 1 to 5
    int alleTage = 1;       // DruckenAlleTage, 0 or 1
    int leerzeilen = 1;     // DruckenLeerzeilen, 0 to 5
    QString bis = QStringLiteral("3W"); // DruckenBis
};
// Reads the four keys as whole numbers (leading-number rule, halves to even) and the code.
ListenEinstellungen ListenEinstellungenLesen();
// Writes the four keys ("Jetzt sichern"; also in read-only mode).
void ListenEinstellungenSchreiben(const ListenEinstellungen &e);

// The favourite printout of the print button and of the automatic print: true for the
// calendar sheet ([Dorvel] Lieblingsausdruck not 0, default "1"), false for the list.
bool LieblingKalenderblatt();
// Writes today into [Dorvel] AutoPrintZuletzt: the day's print is done.
void AutoDruckVermerken();
// Whether AutoDruckVermerken ran in this process: a print run was completed.
bool AutoDruckVermerkt();
// After an automatic print whose printer failed: the day's print is still to do. The
// output program marks today before it starts the automatic print; that mark goes back
// to the value of no print ("01.01.1970"), so a later run tries again. A date other than
// today (a print recorded meanwhile is today's) stays.
void AutoDruckOffenLassen();
