#pragma once
// Calendar helpers: year and month lengths, the day of the year and the day counter.
// The holiday test comes from outside (the rules library installs it), so the base library
// needs nothing above it.
#include <QDate>
#include <QString>

#include <functional>

// 365 or 366; the year is rounded to a whole number, years below 100 count as 1900 + year.
int TageImJahr(double jahr);
// 28 to 31: the days of the date's month; 0 for a text that is no date.
int TageImMonat(const QString &datum);
int TageImMonat(const QDate &datum);
// Days from 1 January of the date's year to the date (0 for 1 January); -1 for no date.
int TagDesJahres(const QString &datum);
int TagDesJahres(const QDate &datum);

// Kinds of the day counter.
enum TageArt : int {
    AlleTage = 0,
    Werktage = 10,              // Monday to Friday
    WerktageOhneFeiertage = 11, // Monday to Friday that are no holiday
    Wochenende = 20,            // Saturday and Sunday
    WochenendeUndFeiertage = 21 // Saturday, Sunday and every holiday
};

// Counts the days of the kind from the earlier to the later date, both included; other
// kinds count nothing; -1 when a date is not valid. Shows the hourglass while counting and
// restores the previous mouse pointer on every exit.
int TageZaehlenNachArt(const QString &von, const QString &bis, int art);
int TageZaehlenNachArt(const QDate &von, const QDate &bis, int art);

// The holiday test: true when the day has a holiday name. Without one no day is a holiday.
using FeiertagsTest = std::function<bool(const QDate &)>;
void FeiertagsTestSetzen(FeiertagsTest test);
bool IstFeiertag(const QDate &datum);
