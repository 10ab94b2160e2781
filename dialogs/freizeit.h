#pragma once
// The day search of the dialog "Terminsuche": which appointments of the table are
// reported on a given day, and the info text of the day field.
#include <QDate>
#include <QString>
#include <QStringList>

// The text listed when nothing was found.
inline constexpr char16_t FreizeitNichtsGefunden[] = u"*** keine Termine gefunden ***";

// The entries for the day: one per stored line whose reporting range holds the day, in
// table order, as "dd.mm.yyyy (first-last) message" (the message trimmed, from character
// 36 on). Lines whose message opens a file ("@") or holds a separator ("-------") are left
// out, and so are lines whose date is no valid date. No entry: an empty list.
QStringList FreizeitSuchen(const QStringList &terminzeilen, const QDate &tag);

// "Dienstag, heute", "Dienstag, in 2 Tagen", "Montag, vor 1 Tag"; "" when the field's
// text is no date.
QString FreizeitInfo(const QString &feld, const QDate &heute);

// The day field's text as a date (the forms a user types); an invalid QDate when it is none.
QDate FreizeitDatum(const QString &feld);
