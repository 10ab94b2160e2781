#pragma once
// Sunrise, sunset and culmination of a day by the short approximation the sun display
// uses: the sun's yearly course counted from late December, a fixed declination swing of
// 23.5 degrees and a two-term equation of time. Rise and set are kept as 32-bit floats,
// and the text shows them rounded to ten minutes.
#include <QDate>
#include <QString>

// The settings of the sun display ([Dorvel] of Quendra.ini unless named).
struct SonnenEinstellungen {
    bool an = true;            // Sonnenzeit: off returns at once
    bool sommerzeit = true;    // MESZ: summer time taken into account
    double ut = 1;             // [Allgemein] UT: hours east of Greenwich
    double nordBreite = 53.48; // NordBreite, D.MMSS
    double ostLaenge = 10.25;  // OstLänge, D.MMSS

    // Reads the keys with their defaults (numbers by Val; a text counts as 0).
    static SonnenEinstellungen lesen();
};

// A position written as D.MMSS (53.4830 = 53 deg 48 min 30 s) in degrees. A negative value
// (south, west) is decoded from its magnitude and keeps its sign.
double PositionInGrad(double dmmss);

// What the sun does on the day at the place.
enum class Sonnenlauf {
    Normal,     // rises and sets
    Polartag,   // stays above the horizon all day
    Polarnacht, // stays below the horizon all day
    Unbestimmt, // the settings give no usable number (e.g. far out of range)
};

struct Sonnenzeiten {
    Sonnenlauf lauf = Sonnenlauf::Unbestimmt;
    // Hours of the day in the user's zone; valid only for Sonnenlauf::Normal.
    float aufgang = 0;
    float untergang = 0;
    float kulmination = 0;
    // "", "MEZ" or "MESZ": the suffix of the text.
    QString zone;
};

// The three times for the day of the date (only day and month enter the formula; the
// year decides summer time).
Sonnenzeiten SonnenzeitenRechnen(const SonnenEinstellungen &einstellungen, const QDate &tag);

// The caption of the sun label: three lines joined by CR LF ("04:50 Sonnenaufgang",
// "21:50 Sonnenuntergang", "13:20 Kulmination (MESZ)"). Days without rise or set give two
// lines that say so.
QString SonnenText(const Sonnenzeiten &zeiten);

// The tooltip of the dial: "Tages- und Nachtstunden für den dd.mm.yyyy".
QString SonnenTooltip(const QDate &tag);
