#pragma once
// Formulas in braces in messages and feed-file texts ("{Diff:24.12.2001}", "{j}",
// abbreviations of "Kuerzel.lst"), followed by the calculations in square brackets.
#include <QDate>
#include <QDateTime>
#include <QString>

// Expands the formulas of the text for the reference date; a date argument that is
// missing or no date is replaced by the substitute date ("dd.mm.yyyy").
// A reference date that is no date gives "<its text> ist kein gültiges Datum!".
// A text without "{" and "[" comes back unchanged at once.
// A cancelled error report gives an empty text.
// Abbreviations that lead back to themselves end after a bounded number of expansions;
// the formula that would go on looping is shown as "???<name>: Schleife???".
QString FormelnAuswerten(const QString &text, const QString &bezugsdatum, const QString &ersatzdatum);
QString FormelnAuswerten(const QString &text, const QDate &bezugsdatum, const QString &ersatzdatum);
QString FormelnAuswerten(const QString &text, const QDateTime &bezugsdatum, const QString &ersatzdatum);
