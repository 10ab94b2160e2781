/*
 * Converts between "dd.mm.yyyy" texts, "yyyymmdd" sort keys and QDate values, parses Terminabstand
 * codes and moves dates by them, and formats hours and today's date as stamps. The text form of
 * DatumVerschieben reads the date (a fast path for "dd.mm.yyyy", else the general reader), writes
 * it back normalised and hands it to the QDate form. The QDate form checks the years 100 to 9999
 * both before and after the move. SystemDatumGueltig checks that the system's date survives a
 * round trip through its own text form, and warns otherwise.
 */
#include "rules/datum.h"

#include "base/clock.h"
#include "base/dialog.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/text.h"

#include <algorithm>

#include <cmath>

QString DatumAlsSortierText(QString &datum)
{
    // Cutting the caller's variable drops any time part: "01.02.2024 10:00" becomes "01.02.2024",
    // giving "20240201".
    datum.truncate(10);
    return datum.mid(6, 4) + datum.mid(3, 2) + datum.mid(0, 2);
}

QString DatumAlsSortierText(const QString &datum)
{
    // A copy, so that the caller's constant text is not cut.
    QString d = datum;
    return DatumAlsSortierText(d);
}

QString SortierTextAlsDatum(QString &sortierText)
{
    sortierText.truncate(8);
    return sortierText.mid(6, 2) + u'.' + sortierText.mid(4, 2) + u'.' + sortierText.mid(0, 4);
}

QString SortierTextAlsDatum(const QString &sortierText)
{
    QString s = sortierText;
    return SortierTextAlsDatum(s);
}

QString SortierText(const QDate &datum)
{
    if (!datum.isValid())
        return QString();
    // Every part is zero-padded, so year 5, month 3, day 7 gives "00050307" and keys sort as text.
    return QStringLiteral("%1%2%3")
        .arg(datum.year(), 4, 10, QLatin1Char('0'))
        .arg(datum.month(), 2, 10, QLatin1Char('0'))
        .arg(datum.day(), 2, 10, QLatin1Char('0'));
}

QDate SortierTextDatum(QStringView s)
{
    // Characters past the eighth are ignored; any non-digit among the first eight gives an invalid
    // date.
    if (s.size() < 8)
        return QDate();
    int v[3] = {0, 0, 0};
    const int len[3] = {4, 2, 2};
    qsizetype pos = 0;
    for (int part = 0; part < 3; ++part) {
        for (int i = 0; i < len[part]; ++i, ++pos) {
            const char16_t c = s[pos].unicode();
            if (c < u'0' || c > u'9')
                return QDate();
            v[part] = v[part] * 10 + (c - u'0');
        }
    }
    // The QDate constructor rejects impossible dates, so "20240230" gives an invalid QDate.
    return QDate(v[0], v[1], v[2]);
}

Terminabstand Terminabstand::lesen(QStringView code)
{
    Terminabstand a;
    qsizetype n = code.size();
    // Trailing blanks are skipped, so the unit is the last non-blank character: "6M  " gives 'm'.
    while (n > 0 && code[n - 1] == u' ')
        --n;
    if (n == 0)
        return a;
    a.einheit = code[n - 1].toLower();
    // Far beyond any date range; keeps the arithmetic in int.
    a.anzahl = platform::ganzeZahl(code, -10000000, 10000000);
    return a;
}

Terminabstand Terminabstand::rueckwaerts(QStringView code)
{
    qsizetype n = code.size();
    while (n > 0 && code[n - 1] == u' ')
        --n;
    // "3T " becomes "-3T", which lesen reads as minus three days.
    return lesen(QString(u'-' + code.left(n).toString()));
}

bool Terminabstand::verschiebt() const
{
    const char16_t e = einheit.unicode();
    return e == u't' || e == u'w' || e == u'm' || e == u'q' || e == u'j';
}

namespace {

bool imBereich(const QDate &d)
{
    return d.isValid() && d.year() >= 100 && d.year() <= 9999;
}

// "dd.mm.yyyy" read directly (the common case), any other form through the general reader.
QDate datumLesen(QStringView t)
{
    // The fast path needs exactly ten characters with dots at the third and sixth; any non-digit
    // falls through to the general reader.
    if (t.size() == 10 && t[2] == u'.' && t[5] == u'.') {
        int v[8];
        const int pos[8] = {0, 1, 3, 4, 6, 7, 8, 9};
        bool ziffern = true;
        for (int i = 0; i < 8 && ziffern; ++i) {
            const char16_t c = t[pos[i]].unicode();
            ziffern = c >= u'0' && c <= u'9';
            v[i] = c - u'0';
        }
        if (ziffern)
            return QDate(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], v[2] * 10 + v[3], v[0] * 10 + v[1]);
    }
    return platform::toDate(t);
}

// "dd.mm.yyyy" of a date in the years 100 to 9999.
QString datumText(const QDate &d)
{
    int j, m, t;
    d.getDate(&j, &m, &t);
    // The digits are built by hand; callers pass only dates already checked to lie in the years
    // 100 to 9999, so year 100 shows as "0100".
    const char16_t z[10] = {char16_t(u'0' + t / 10), char16_t(u'0' + t % 10), u'.', char16_t(u'0' + m / 10),
                            char16_t(u'0' + m % 10), u'.', char16_t(u'0' + j / 1000), char16_t(u'0' + j / 100 % 10),
                            char16_t(u'0' + j / 10 % 10), char16_t(u'0' + j % 10)};
    return QString(reinterpret_cast<const QChar *>(z), 10);
}

} // namespace

QDate DatumVerschieben(const Terminabstand &a, const QDate &datum)
{
    if (!imBereich(datum))
        return QDate();
    QDate r;
    switch (a.einheit.unicode()) {
    case u't':
        r = datum.addDays(a.anzahl);
        break;
    case u'w':
        // The count is widened to qint64 before it is multiplied by seven.
        r = datum.addDays(qint64(a.anzahl) * 7);
        break;
    case u'm':
        // 120000 months, 40000 quarters and 10000 years all span 10000 years, more than the
        // allowed range; rejecting them first also keeps the quarter count times three within int.
        r = std::abs(a.anzahl) > 120000 ? QDate() : datum.addMonths(a.anzahl);
        break;
    case u'q':
        r = std::abs(a.anzahl) > 40000 ? QDate() : datum.addMonths(a.anzahl * 3);
        break;
    case u'j':
        r = std::abs(a.anzahl) > 10000 ? QDate() : datum.addYears(a.anzahl);
        break;
    default:
        // Units other than t, w, m, q and j leave the (already checked) date unchanged.
        return datum;
    }
    // 31.12.9999 moved by "1T" lands in year 10000 and gives an invalid date.
    return imBereich(r) ? r : QDate();
}

qint64 FesterZyklusTage(const Terminabstand &zyklus, const Terminabstand &meldenBis)
{
    const char16_t e = zyklus.einheit.unicode();
    const char16_t eb = meldenBis.einheit.unicode();
    // Only a positive cycle in days or weeks has a fixed length; for example "2W" gives 14.
    if (zyklus.anzahl <= 0 || (e != u't' && e != u'w'))
        return 0;
    // A reporting end with a non-moving unit does not block skipping; one in months, quarters or
    // years does.
    if (meldenBis.verschiebt() && eb != u't' && eb != u'w')
        return 0;
    return qint64(zyklus.anzahl) * (e == u'w' ? 7 : 1);
}

QDate DatumVerschieben(QStringView code, const QDate &datum)
{
    return DatumVerschieben(Terminabstand::lesen(code), datum);
}

QString DatumVerschieben(const QString &code, QString &datum, bool *ok)
{
    if (ok)
        *ok = false;
    const QDate d = datumLesen(datum);
    if (!imBereich(d))
        return QString();
    // The normalised text is written into the caller's variable before the move is tried.
    datum = datumText(d);
    const QDate r = DatumVerschieben(Terminabstand::lesen(code), d);
    if (!r.isValid())
        return QString();
    if (ok)
        *ok = true;
    return datumText(r);
}

QString DatumVerschieben(const QString &code, const QString &datum, bool *ok)
{
    QString d = datum;
    return DatumVerschieben(code, d, ok);
}

namespace {

QString zweiStellen(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QString StundenFormat(double stunden, int modus)
{
    // Modes outside 0 to 20 act as mode 1.
    if (modus < 0 || modus > 20)
        modus = 1;
    if (modus >= 5 && modus <= 19)
        return QStringLiteral("");
    if (modus == 0)
        return platform::formatNumber(stunden, 1);
    // A tiny allowance so that 6.1 hours reads as 6:06 and not as 6:05 with a remainder
    // just below the full minute.
    constexpr double kSpiel = 1e-9;
    // With 6.1 hours, rest*60 is just below 6; the allowance lifts it to 6 minutes, and the
    // seconds then come out below zero and are held at 0.
    qint64 h = qint64(std::floor(stunden + kSpiel));
    const double rest = std::max(0.0, stunden - double(h));
    // Minutes are held to 0 to 59 whatever rounding left in rest.
    qint64 m = std::clamp<qint64>(qint64(std::floor(rest * 60 + kSpiel)), 0, 59);
    // Seconds never carry into the minutes: a remainder just below a minute shows 60.
    const double s = std::max(0.0, rest * 3600 - double(m) * 60);
    const QString sek = zweiStellen(qint64(platform::roundHalfAway(s, 0)));
    switch (modus) {
    case 2:
        return zweiStellen(h) + u':' + zweiStellen(m);
    case 20: {
        // Mode 20 rounds the minutes to tens, halves to even: 45 gives 40, 55 gives 60, which
        // becomes the next full hour.
        m = qint64(platform::roundHalfEven(double(m) / 10)) * 10;
        if (m == 60) {
            m = 0;
            ++h;
        }
        return zweiStellen(h) + u':' + zweiStellen(m);
    }
    case 3:
        return QString::number(h) + u':' + zweiStellen(m) + u':' + sek;
    case 4:
        // Mode 4 shows total minutes: 1.5 hours gives "90:00".
        return QString::number(m + 60 * h) + u':' + sek;
    default:
        // Mode 1 leaves the hours unpadded: 6.1 gives "6:06".
        return QString::number(h) + u':' + zweiStellen(m);
    }
}

QString DatumsStempel(int modus)
{
    const QDate heute = platform::today();
    // Before 2000 the year has two digits: 1999 gives "99".
    const QString jahr = heute.year() >= 2000 ? QString::number(heute.year()) : zweiStellen(heute.year() % 100);
    const QString monat = zweiStellen(heute.month());
    switch (modus) {
    case 1:
        return jahr;
    case 2:
        return monat;
    case 3:
        return QStringLiteral("0000");
    case 10:
        return jahr + u'.' + monat + u'.' + zweiStellen(heute.day());
    default:
        return jahr + u'.' + monat;
    }
}

bool SystemDatumGueltig()
{
    const QDateTime jetzt = platform::now();
    QDateTime gelesen;
    // The date is valid only when its platform text form parses back to the same date.
    const bool gut = jetzt.isValid() && imBereich(jetzt.date()) &&
                     platform::parseDateTime(platform::dateTimeText(jetzt), gelesen) &&
                     gelesen.date() == jetzt.date();
    if (gut)
        return true;
    QString alsText;
    // The warning shows whichever of date and time is valid, or "?" when neither is.
    if (jetzt.date().isValid())
        alsText = platform::dateText(jetzt.date());
    if (jetzt.time().isValid())
        alsText += (alsText.isEmpty() ? QString() : QStringLiteral(" ")) + jetzt.time().toString(QStringLiteral("HH:mm:ss"));
    if (alsText.isEmpty())
        alsText = QStringLiteral("?");
    KlangAusgeben(QStringLiteral("#SystemExclamation"));
    QString text = QStringLiteral("Als aktuelles Datum / Uhrzeit wird~ ") + alsText +
                   QStringLiteral("~vom System gemeldet.~~Das ist aber laut Windows kein gültiges Format und unter "
                                  "Umständen wird die Software nicht fehlerfrei arbeiten.~~Überprüfen Sie bitte Ihre "
                                  "Einstellungen in der~Systemsteuerung / Ländereinstellungen / Datum und Zeit.~Ein "
                                  "typischer Fehler ist z. B. eine deutsche Ländereinstellung mit zusätzlicher am/pm "
                                  "Ausgabe.");
    // "~" marks the line breaks of the message.
    text = Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation,
                     QStringLiteral("Aktuelles Datum / Uhrzeit ist ungültig"));
    return false;
}
