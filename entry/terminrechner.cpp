/*
 * Caches the date reading and date moving of rules/datum.h per Terminrechner object. Three hash
 * maps keep the date of each 8-digit text, the Terminabstand of each code and the result of each
 * move. Inputs that cannot become a key go straight to the uncached functions.
 */
#include "entry/terminrechner.h"

#include <optional>

namespace {

// A code of up to four Latin-1 characters as a number (length in the low bits), or none.
std::optional<quint64> codeSchluessel(QStringView code)
{
    // Up to four characters of 8 bits each start at bit 3, above the length (0-4) in bits 0-2:
    // "1T" gives 2 | 0x31<<3 | 0x54<<11. Longer codes, or characters from U+0100 up, have no key.
    if (code.size() > 4)
        return std::nullopt;
    quint64 k = quint64(code.size());
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        if (c >= 0x100)
            return std::nullopt;
        k |= quint64(c) << (3 + 8 * i);
    }
    return k;
}

// Julian days of the years 100 to 9999 fit in 23 bits.
constexpr qint64 kTageGrenze = qint64(1) << 23;

} // namespace

QDate Terminrechner::datum(QStringView zeile)
{
    if (zeile.size() < 8)
        return QDate();
    // Eight decimal digits, at most 99999999, fit in quint32 and serve as the key. A shorter line
    // or any non-digit gives an invalid date without a lookup. Invalid results of SortierTextDatum
    // are cached too.
    quint32 wert = 0;
    for (int i = 0; i < 8; ++i) {
        const char16_t c = zeile[i].unicode();
        if (c < u'0' || c > u'9')
            return QDate();
        wert = wert * 10 + quint32(c - u'0');
    }
    const auto it = m_daten.find(wert);
    if (it != m_daten.end())
        return it->second;
    const QDate d = SortierTextDatum(zeile);
    m_daten.emplace(wert, d);
    return d;
}

Terminabstand Terminrechner::abstand(QStringView code)
{
    const std::optional<quint64> k = codeSchluessel(code);
    if (!k)
        return Terminabstand::lesen(code);
    const auto it = m_abstaende.find(*k);
    if (it != m_abstaende.end())
        return it->second;
    const Terminabstand a = Terminabstand::lesen(code);
    m_abstaende.emplace(*k, a);
    return a;
}

QDate Terminrechner::bewegen(QStringView code, const QDate &datum, bool rueckwaerts)
{
    const auto rechnen = [&] {
        return DatumVerschieben(rueckwaerts ? Terminabstand::rueckwaerts(code) : Terminabstand::lesen(code), datum);
    };
    const std::optional<quint64> k = codeSchluessel(code);
    const qint64 tag = datum.toJulianDay();
    if (!k || !datum.isValid() || tag < 0 || tag >= kTageGrenze)
        return rechnen();
    // Key layout: Julian day in bits 0-22, direction in bit 23, code key from bit 24 on. The code
    // key takes at most 35 bits, so 59 bits are used.
    const quint64 schluessel = (((*k << 1) | (rueckwaerts ? 1 : 0)) << 23) | quint64(tag);
    const auto it = m_zuege.find(schluessel);
    if (it != m_zuege.end())
        return it->second;
    const QDate r = rechnen();
    m_zuege.emplace(schluessel, r);
    return r;
}

QDate Terminrechner::verschieben(QStringView code, const QDate &datum)
{
    return bewegen(code, datum, false);
}

QDate Terminrechner::zurueck(QStringView code, const QDate &datum)
{
    return bewegen(code, datum, true);
}

QString SortierTextSchnell(const QDate &datum)
{
    int j, m, t;
    datum.getDate(&j, &m, &t);
    if (!datum.isValid() || j < 0 || j > 9999)
        return SortierText(datum);
    // The eight digits are built directly, so 2024-03-07 gives "20240307". Invalid dates and years
    // outside 0-9999 go to SortierText instead.
    const char16_t z[8] = {char16_t(u'0' + j / 1000), char16_t(u'0' + j / 100 % 10), char16_t(u'0' + j / 10 % 10),
                           char16_t(u'0' + j % 10),   char16_t(u'0' + m / 10),       char16_t(u'0' + m % 10),
                           char16_t(u'0' + t / 10),   char16_t(u'0' + t % 10)};
    return QString(reinterpret_cast<const QChar *>(z), 8);
}
