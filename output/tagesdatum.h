#pragma once
// Day arithmetic of the output program's hot paths: dates as Julian day numbers moved by
// Terminabstand codes with the same results as DatumVerschieben, and the codes of a
// table read once each.
#include "rules/datum.h"

#include <QByteArrayView>

#include <array>
#include <limits>

namespace Tagesdatum {

// No valid day (the date was none, or the move left the years 100 to 9999).
inline constexpr qint64 kKein = std::numeric_limits<qint64>::min();

// The day moved by the code (kKein when the day or the result lies outside 100-9999).
qint64 verschieben(const Terminabstand &abstand, qint64 tag);

// The Gregorian year, month and day of a Julian day number (for positive years, where
// QDate counts the same).
void zerlegen(qint64 tag, qint64 &jahr, int &monat, int &mtag);

// True when the code moves by whole days (days, weeks) or not at all.
inline bool inTagen(const Terminabstand &a)
{
    return a.einheit != u'm' && a.einheit != u'q' && a.einheit != u'j';
}
inline qint64 tageJeSchritt(const Terminabstand &a)
{
    return a.einheit == u'w' ? qint64(a.anzahl) * 7 : qint64(a.anzahl);
}

// The codes of one table: few distinct ones occur, so each is parsed once.
class Abstaende
{
public:
    // The code as stored (Windows-1252 bytes, at most a few characters).
    Terminabstand vorwaerts(QByteArrayView code) { return lesen(code, false); }
    // The code applied backwards, as MeldenAb is ("-" + code).
    Terminabstand rueckwaerts(QByteArrayView code) { return lesen(code, true); }

private:
    // The cache is looked up inline: every line of a table reads two or three codes.
    Terminabstand lesen(QByteArrayView code, bool rueck)
    {
        if (code.size() <= qsizetype(sizeof(quint64))) {
            const quint64 wort = codeWort(code);
            const Eintrag &e = m_eintraege[platz(wort, code.size(), rueck)];
            if (e.code == wort && e.laenge == code.size() && e.rueck == rueck)
                return e.abstand;
        }
        return nachlesen(code, rueck);
    }
    Terminabstand nachlesen(QByteArrayView code, bool rueck);
    // The bytes of a code of at most eight bytes as one number (a byte loop: an empty field
    // may have no bytes at all).
    static quint64 codeWort(QByteArrayView code)
    {
        quint64 wort = 0;
        for (qsizetype i = 0; i < code.size(); ++i)
            wort |= quint64(static_cast<unsigned char>(code.data()[i])) << (8 * i);
        return wort;
    }
    static size_t platz(quint64 wort, qsizetype laenge, bool rueck)
    {
        return size_t(((wort ^ (quint64(laenge) << 1 | (rueck ? 1 : 0))) * 0x9E3779B97F4A7C15ull) >> 58);
    }
    // Direct-mapped by the code's bytes: a table uses a few dozen codes at most, and a
    // code pushed out of its slot is only parsed again.
    static constexpr int kPlaetze = 64; // platz() keeps the top six bits
    struct Eintrag {
        quint64 code = 0; // the bytes, zero-padded
        qsizetype laenge = -1;
        bool rueck = false;
        Terminabstand abstand;
    };
    std::array<Eintrag, kPlaetze> m_eintraege;
};

} // namespace Tagesdatum
