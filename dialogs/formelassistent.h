#pragma once
// The formula assistant's list: built-in templates and the user's own lines of Formeln.txt,
// each "formula TAB description", and the two ways of taking a formula.
#include <QString>
#include <QStringList>

// The 13 built-in lines (formula, TAB, description; empty lines are separators).
QStringList FormelVorlagen();
// The lines of Formeln.txt in the program folder, unchanged and in file order (empty lines
// included); none when the file is missing.
QStringList FormelDateiZeilen();
// The whole list: built-in lines, then those of Formeln.txt.
QStringList FormelListe();

// The formula part of a list line: the text before its first TAB (the whole line without one).
QString FormelTeil(const QString &zeile);
// Whether a line offers "ohne Datum" (a formula at all) and "mit Datum..." (it holds ":}").
bool FormelOhneDatumMoeglich(const QString &zeile);
bool FormelMitDatumMoeglich(const QString &zeile);

// What a take inserts: the formula and a blank; with a date, every ":}" becomes
// ":" + date + "}".
QString FormelUebernahme(const QString &zeile, const QString &datum = QString());

// The line to select at opening from the stored [Dorvel] Wiz_Formel_Last: its number, or the
// first line when it is no number or lies outside the list.
int FormelStartZeile(const QString &gespeichert, int anzahl);

// Tab stops of the list in dialog units (a quarter of the average character width). The
// first lies two characters behind the widest formula (its width in dialog units), at 60 at
// the least, so that every description begins there; the further stops keep their distances.
QList<int> FormelTabstopps(int breitesteFormel = 0);
