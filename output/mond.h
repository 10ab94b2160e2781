#pragma once
// The phase of the moon of a day, counted in mean synodic months from a fixed new moon,
// and the moon text shown on a double-click: age, phase name, waxing or waning, and moon
// rise, moon set and libration from the feed file "Astro_Mond-Infos.dci".
#include <QDateTime>
#include <QString>

// Mean synodic month in days.
inline constexpr double SynodischerMonat = 29.530587962963;

// The reference new moon: 17.04.1996 23:49 (local wall-clock time).
QDateTime BezugsNeumond();

struct Mondphase {
    double alter = 0; // days since the last new moon (0 .. S)
    int prozent = 0;  // p: 100 x the fraction of the cycle, whole (halves to even), 0 .. 100
    bool neumond = false;
    bool vollmond = false;
    bool halbmond = false;
    bool abnehmend = false; // p > 50
    // Edge factors of the shading: the shaded band of each line runs from
    // cx + r * k1 * sin a to cx + r * k2 * sin a.
    double k1 = -1;
    double k2 = 1;
};

// The phase at the moment. Minutes count on the wall clock (seconds ignored); a moment
// before the reference counts backwards through the cycles, so every moment gets the
// age since its own last new moon.
Mondphase MondphaseBerechnen(const QDateTime &zeitpunkt);

// "Mondalter: 3,25 Tage~Neumond, zunehmend~" ("~" for a line break, decimal comma).
QString MondText(const Mondphase &phase);

// The extra lines of a feed text: the five characters after the first "Auf ", "Unt "
// and "Lib " with " Mondaufgang", " Monduntergang", " Libration", each ending in CR LF.
QString MondZusatzzeilen(const QString &einzugText);

// Whether the moon display is on ([Dorvel] Mondphase is not exactly "0").
bool MondphaseAn();

// The whole text kept with the moon picture for the day: the moon text, CR LF and the
// extra lines of "Astro_Mond-Infos.dci" in the program folder.
QString MondInfoText(const QDateTime &zeitpunkt);

// The box shown on a double-click: its text ("~" as line breaks) and its title.
QString MondInfoMeldung(const QString &infoText);
QString MondInfoTitel(const QDate &ausgabedatum);
