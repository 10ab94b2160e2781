/*
 * Moves Julian day numbers by Terminabstand codes. Days and weeks are added directly; months,
 * quarters and years go through a split into year, month and day and back. Any day or result
 * outside the years 100 to 9999 becomes kKein. zerlegen and zusammensetzen convert between day
 * numbers and Gregorian dates with integer arithmetic only. Abstaende::nachlesen parses a code and
 * fills the slot cache that the header's inline lesen looks up first.
 */
#include "output/tagesdatum.h"

#include "base/codec.h"

#include <algorithm>
#include <cstdlib>

namespace Tagesdatum {

namespace {

// The bounds of verschieben: an input or a result outside them yields kKein.
const qint64 kErster = QDate(100, 1, 1).toJulianDay();
const qint64 kLetzter = QDate(9999, 12, 31).toJulianDay();

} // namespace

void zerlegen(qint64 tag, qint64 &jahr, int &monat, int &mtag)
{
    // Integer division only, with no QDate. Months are counted from March, which puts the leap day
    // at the end of each counted year.
    const qint64 a = tag + 32044;
    const qint64 b = (4 * a + 3) / 146097;
    const qint64 c = a - 146097 * b / 4;
    const qint64 d = (4 * c + 3) / 1461;
    const qint64 e = c - 1461 * d / 4;
    const qint64 m = (5 * e + 2) / 153;
    mtag = int(e - (153 * m + 2) / 5 + 1);
    monat = int(m + 3 - 12 * (m / 10));
    jahr = 100 * b + d - 4800 + m / 10;
}

namespace {

qint64 zusammensetzen(qint64 jahr, int monat, int mtag)
{
    // The inverse of zerlegen. January and February count as months 11 and 12 of the year before.
    const int a = (14 - monat) / 12;
    const qint64 y = jahr + 4800 - a;
    const qint64 m = monat + 12 * a - 3;
    return mtag + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// Months, quarters and years as DatumVerschieben moves them (the day of the month kept, or
// the last day of a shorter month), on day numbers instead of through QDate.
qint64 umMonate(qint64 tag, qint64 monate)
{
    qint64 jahr;
    int monat, mtag;
    zerlegen(tag, jahr, monat, mtag);
    // Counts months from year 0. For 31 January 2024 plus one month the total is 2024*12+1, which
    // is February 2024.
    const qint64 gesamt = jahr * 12 + (monat - 1) + monate;
    // Floor division, so a negative total still gives a month from 1 to 12.
    const qint64 neuJahr = gesamt >= 0 ? gesamt / 12 : -((-gesamt + 11) / 12);
    const int neuMonat = int(gesamt - neuJahr * 12) + 1;
    if (neuJahr < 100 || neuJahr > 9999)
        return kKein;
    static constexpr int kMonatsTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schalt = (neuJahr % 4 == 0 && neuJahr % 100 != 0) || neuJahr % 400 == 0;
    // The day is clamped. 31 January 2024 plus one month gives 29 February 2024; in 2023 it gives
    // the 28th.
    const int laenge = kMonatsTage[neuMonat - 1] + (neuMonat == 2 && schalt ? 1 : 0);
    return zusammensetzen(neuJahr, neuMonat, std::min(mtag, laenge));
}

} // namespace

qint64 verschieben(const Terminabstand &a, qint64 tag)
{
    if (tag < kErster || tag > kLetzter)
        return kKein;
    qint64 r;
    switch (a.einheit.unicode()) {
    case u't':
        r = tag + a.anzahl;
        break;
    case u'w':
        r = tag + qint64(a.anzahl) * 7;
        break;
    case u'm':
        // These limits keep the month total from overflowing. Each already exceeds the span from
        // 100 to 9999, so a larger move could only end outside it.
        return std::abs(a.anzahl) > 120000 ? kKein : umMonate(tag, a.anzahl);
    case u'q':
        return std::abs(a.anzahl) > 40000 ? kKein : umMonate(tag, qint64(a.anzahl) * 3);
    case u'j':
        return std::abs(a.anzahl) > 10000 ? kKein : umMonate(tag, qint64(a.anzahl) * 12);
    // Any other unit leaves the day unchanged.
    default:
        return tag;
    }
    return (r < kErster || r > kLetzter) ? kKein : r;
}

Terminabstand Abstaende::nachlesen(QByteArrayView code, bool rueck)
{
    // A code of more than eight bytes does not fit the code word.
    if (code.size() > qsizetype(sizeof(Eintrag::code))) {
        // Longer than a slot: parsed every time.
        const QString text = platform::fromCp1252(code);
        return rueck ? Terminabstand::rueckwaerts(text) : Terminabstand::lesen(text);
    }
    const quint64 wort = codeWort(code);
    // The slot is overwritten whatever it held. A code pushed out is simply parsed again on its
    // next use.
    Eintrag &e = m_eintraege[platz(wort, code.size(), rueck)];
    e.code = wort;
    e.laenge = code.size();
    e.rueck = rueck;
    const QString text = platform::fromCp1252(code);
    e.abstand = rueck ? Terminabstand::rueckwaerts(text) : Terminabstand::lesen(text);
    return e.abstand;
}

} // namespace Tagesdatum
