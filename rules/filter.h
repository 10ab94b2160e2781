#pragma once
// The appointment filter (the "Filter" field of an appointment line): days of the month
// ("15", "1-7"), weekdays ("mo"), months ("mär"), week numbers ("kw12"), fixed chances
// ("10%"), the dynamic chance ("dyn%"), "!" for not, and two terms joined by "," (either)
// or ";" (both).
#include <QDate>
#include <QDateTime>
#include <QStringView>

// 1 when the appointment is to be reported on the day, else 0. The filter may carry
// blanks and any case; an empty filter or one that begins with "-" gives 1. An invalid
// day gives 0. termindatum and meldebeginn ("dd.mm.yyyy": the appointment date and the
// first day of its reporting range) are read only by the dynamic chance, which compares
// them with today's date of the computer. Chances draw from the process random source
// (rules/zufall.h). Cheap enough to run for every appointment of a day.
int FilterErfuellt(QStringView filter, const QDate &tag, QStringView termindatum,
                   QStringView meldebeginn);
int FilterErfuellt(QStringView filter, const QDateTime &tag, QStringView termindatum,
                   QStringView meldebeginn);
