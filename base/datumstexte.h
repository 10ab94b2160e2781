#pragma once
// German texts for dates, day counts and durations. Names come from our own tables,
// never from the locale; scaled numbers use the German decimal comma.
#include <QString>

// Names by kind (compared in lower case): "wt" weekday (1 = Sunday), "wt2" its two
// letters, "mo" month, "mo3" its three letters. Out of range: "Tag???", "??",
// "Monat???", "???"; another kind gives "".
QString WochentagMonatName(int index, const QString &art);

// The format in lower case with the tokens "dddd", "ddd", "d.", "mmmm", "mmm", "mm",
// "yyyy", "yy" replaced (in this order) by the parts of the date. A date text that is no
// date shows the box "Ungültiges Datum" and gives the lower-cased format unchanged.
QString DatumFormatieren(const QString &format, const QString &datum);

// A duration in seconds as words: "0 Sekunden", "1 Sekunde", "1,5 Minuten", "36,0 Stunden",
// "1,5 Tage", "1,0 Jahre".
QString DauerText(double sekunden);

// The size of a day count without sign: "1 Tag", "21 Tagen", "3,1 Wochen", "6,0 Monaten",
// "1,5 Jahren"; thresholds from [Skalierung] of Quendra.ini.
QString TageText(double tage);

// A day offset relative to today: "vorgestern" .. "übermorgen", "in 3 Tagen",
// "vor 1,2 Jahren"; thresholds from [Skalierung] of Quendra.ini.
QString RelativeTage(double tage);
