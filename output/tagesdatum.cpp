#include "output/tagesdatum.h"

#include "base/codec.h"

#include <cstring>

namespace Tagesdatum {

namespace {

const qint64 kErster = QDate(100, 1, 1).toJulianDay();
const qint64 kLetzter = QDate(9999, 12, 31).toJulianDay();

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
    case u'q':
    case u'j': {
        const QDate d = DatumVerschieben(a, QDate::fromJulianDay(tag));
        return d.isValid() ? d.toJulianDay() : kKein;
    }
    default:
        return tag;
    }
    return (r < kErster || r > kLetzter) ? kKein : r;
}

Terminabstand Abstaende::lesen(QByteArrayView code, bool rueck)
{
    if (code.size() > qsizetype(sizeof(Eintrag::code))) {
        // Longer than a slot: parsed every time.
        const QString text = platform::fromCp1252(code);
        return rueck ? Terminabstand::rueckwaerts(text) : Terminabstand::lesen(text);
    }
    // An empty field may have no bytes at all (a null pointer): memcpy stays off it.
    quint64 wort = 0;
    if (!code.isEmpty())
        std::memcpy(&wort, code.data(), size_t(code.size()));
    const quint64 streu = (wort ^ (quint64(code.size()) << 1 | (rueck ? 1 : 0))) * 0x9E3779B97F4A7C15ull;
    Eintrag &e = m_eintraege[size_t(streu >> 58)];
    if (e.code == wort && e.laenge == code.size() && e.rueck == rueck)
        return e.abstand;
    e.code = wort;
    e.laenge = code.size();
    e.rueck = rueck;
    const QString text = platform::fromCp1252(code);
    e.abstand = rueck ? Terminabstand::rueckwaerts(text) : Terminabstand::lesen(text);
    return e.abstand;
}

} // namespace Tagesdatum
