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
    Terminabstand lesen(QByteArrayView code, bool rueck);
    // Direct-mapped by the code's bytes: a table uses a few dozen codes at most, and a
    // code pushed out of its slot is only parsed again.
    static constexpr int kPlaetze = 64;
    struct Eintrag {
        quint64 code = 0; // the bytes, zero-padded
        qsizetype laenge = -1;
        bool rueck = false;
        Terminabstand abstand;
    };
    std::array<Eintrag, kPlaetze> m_eintraege;
};

} // namespace Tagesdatum
