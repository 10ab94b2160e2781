#pragma once
// Brings the in-memory appointment table up to today before the day output tests it.
// Nothing is written back: the entry program does the same at its next load and save.
#include "output/terminliste.h"

#include <QDate>
#include <QStringList>

// A recurring line whose reporting range lies wholly before today is moved on by its
// cycle (each step from the date reached before) until the range reaches today; its
// date columns are rewritten. A one-time line whose range has passed is dropped, and so
// is an expired line whose cycle does not move its date forward. A line whose date is
// no valid "yyyymmdd" stays as it is. Afterwards the table is sorted.
void TermineFortschreiben(Terminliste &termine, const QDate &heute);
void TermineFortschreiben(QStringList &termine, const QDate &heute);

// Ascending by the whole line, letters compared without regard to case (Windows-1252
// codes); lines that compare equal keep their order.
void TermineSortieren(QStringList &termine);
// The comparison of the sort: <0, 0, >0.
int TerminzeilenVergleich(const QString &a, const QString &b);
