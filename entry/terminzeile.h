#pragma once
// One appointment as one fixed-column text line (columns counted from 1):
//  1-8 TerminDatum "yyyymmdd", 9-12 MeldenAb, 13-16 MeldenBis, 17-26 Filter,
//  27-30 Zyklus, 31-37 MeldenAn, 38.. Meldung.
// Every field but the message is blank-padded and cut to its width on writing;
// readers take each field by its columns and drop trailing blanks.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace Terminspalte {
// 0-based start and width of each field.
constexpr qsizetype Datum = 0, DatumBreite = 8;
constexpr qsizetype Ab = 8, AbBreite = 4;
constexpr qsizetype Bis = 12, BisBreite = 4;
constexpr qsizetype Filter = 16, FilterBreite = 10;
constexpr qsizetype Zyklus = 26, ZyklusBreite = 4;
constexpr qsizetype An = 30, AnBreite = 7;
constexpr qsizetype Meldung = 37;
} // namespace Terminspalte

// The fields of a line as views into it (no copies), trailing blanks removed.
// Valid only while the line they point into lives.
struct TerminzeileTeile {
    QStringView terminDatum, meldenAb, meldenBis, filter, zyklus, meldenAn, meldung;
};

// The fields of a line as owned texts.
struct Termin {
    QString terminDatum; // "yyyymmdd"
    QString meldenAb;
    QString meldenBis;
    QString filter;
    QString zyklus;
    QString meldenAn;
    QString meldung;
};

// Reads a line by its columns. A line shorter than a field yields an empty field;
// nothing else is checked.
TerminzeileTeile TerminzeileZerlegen(QStringView zeile);
Termin TerminzeileLesen(QStringView zeile);
// One field by its columns, trailing blanks removed.
QStringView TerminFeld(QStringView zeile, qsizetype start, qsizetype breite);
// The message from column 38 on exactly as stored (not trimmed); empty for shorter lines.
QStringView TerminMeldungRoh(QStringView zeile);

// Builds the line from stored field values: pads and cuts every field but the message.
QString TerminzeileBauen(const Termin &t);

// Write rules that turn the edit fields into stored values.
// MeldenAb, MeldenBis, Zyklus: trimmed, upper case; empty and "0T" become "-".
QString AbstandSchreiben(QStringView feld);
// Text before the first "'" (a comment), trimmed; empty becomes "-".
QString FilterSchreiben(QStringView feld);
// Trimmed, lower case with the first letter upper case; empty becomes "Alle".
// Cutting to 7 characters happens when the line is built.
QString MeldenAnSchreiben(QStringView feld);
// Line breaks (CR LF, or LF as the edit control gives them) become "°°"; "°°" pairs
// and blanks at the end are dropped until the message ends in neither; empty becomes "?".
QString MeldungSchreiben(QStringView feld);

// The texts of the edit fields of one appointment.
struct Termineingaben {
    QString datum;   // "dd.mm.yyyy"
    QString von;     // MeldenAb
    QString bis;     // MeldenBis
    QString filter;
    QString zyklus;
    QString adresse; // MeldenAn
    QString meldung; // line breaks as CR LF
};

// The whole line from the edit fields by the write rules (the date taken apart by position).
QString TerminzeileAusEingaben(const Termineingaben &e);

// A stored Terminabstand code the programs can rely on: "-", or a count from 1 to 999
// followed by T, W, M, Q or J.
bool AbstandGueltig(QStringView code);
// The write rules with the three codes checked: a code that is not valid keeps the code
// of the previous line `bisher` in that field (when that one is valid), else "-".
// The names of the refused fields ("melden ab", "melden bis", "Zyklus") go to
// *abgelehnt.
QString TerminzeileUebernehmen(const Termineingaben &e, QStringView bisher,
                               QStringList *abgelehnt = nullptr);

// The edit fields of a stored line: date as "dd.mm.yyyy", the fields right-trimmed,
// "°°" in the message as CR LF.
Termineingaben TermineingabenAusZeile(QStringView zeile);

// Display line: "dd.mm.yyyy", blank, short weekday ("Mo".."So"), ": ", the message
// from column 38 exactly as stored. A date that is no date gets no weekday.
QString Anzeigezeile(QStringView zeile);

// The stand-in line of an empty table: next year's 31 December, "yyyy1231".
QString PlatzhalterterminFuer(int startJahr);
// The process-wide placeholder, computed once at start (PlatzhalterterminSetzen);
// until then it is computed from today's year.
QString Platzhaltertermin();
void PlatzhalterterminSetzen(const QString &zeile);
