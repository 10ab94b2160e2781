#pragma once
// Feed files (*.dci in the program folder), holiday names, the system's week number and
// the summer-time rule.
#include <QDate>
#include <QString>

#include <vector>

// The text of a feed file for one day: [Zyklisch] "dd.mm" and [Einmalig] "dd.mm.yyyy",
// joined by a line break and framed by [Allgemein] Info1/Info2, else Info0; "~" becomes
// CR LF and "_" a blank. An empty file name means "Astro.dci". The date text is normalised
// to "dd.mm.yyyy" in the caller's variable; a date text that is no date gives a null
// QString and *ok = false. A missing file, section or key reads as empty.
QString EinzugsText(const QString &datei, QString &datum, bool *ok = nullptr);
QString EinzugsText(const QString &datei, const QString &datum, bool *ok = nullptr);
QString EinzugsText(const QString &datei, const QDate &datum);

// The holiday name of "Feiertag.dci" for the day ("" when none); an [Einmalig] entry
// replaces the [Zyklisch] one. A date text that is no date gives a null QString and
// *ok = false.
QString FeiertagsName(const QString &datum, bool *ok = nullptr);
QString FeiertagsName(const QDate &datum);
// For the anzahl days from von on: whether each is a holiday (its FeiertagsName is not
// empty). The holiday file is looked at once for all of them.
std::vector<bool> Feiertage(const QDate &von, int anzahl);

// The system's week number 1 to 53 (weeks begin on Monday; week 1 holds the first
// Thursday, except around leap years that begin on a Thursday); 0 for no valid date.
int Kalenderwoche(const QDate &datum);
int Kalenderwoche(const QString &datum);

// True when Central European summer time is in force on the day (whole days: the spring
// switch Sunday counts as summer time, the autumn switch Sunday as standard time).
bool IstSommerzeit(const QDate &datum);
bool IstSommerzeit(const QString &datum);

// Installs FeiertagsName as the holiday test of the calendar helpers (base/kalender.h).
// Done by DatenOrdnerSetzen too; programs that count days without it call this at start.
void FeiertagsTestEinrichten();
