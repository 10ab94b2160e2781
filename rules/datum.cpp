#include "rules/datum.h"

#include "base/clock.h"
#include "base/numbers.h"

#include <cmath>

QString DatumAlsSortierText(QString &datum)
{
    datum.truncate(10);
    return datum.mid(6, 4) + datum.mid(3, 2) + datum.mid(0, 2);
}

QString DatumAlsSortierText(const QString &datum)
{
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
    return QStringLiteral("%1%2%3")
        .arg(datum.year(), 4, 10, QLatin1Char('0'))
        .arg(datum.month(), 2, 10, QLatin1Char('0'))
        .arg(datum.day(), 2, 10, QLatin1Char('0'));
}

QDate SortierTextDatum(QStringView s)
{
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
    return QDate(v[0], v[1], v[2]);
}

Terminabstand Terminabstand::lesen(QStringView code)
{
    Terminabstand a;
    qsizetype n = code.size();
    while (n > 0 && code[n - 1] == u' ')
        --n;
    if (n == 0)
        return a;
    a.einheit = code[n - 1].toLower();
    const double anzahl = Val(code);
    const double gerundet = platform::roundHalfEven(anzahl);
    // Far beyond any date range; keeps the arithmetic in int.
    a.anzahl = int(std::clamp(gerundet, -10000000.0, 10000000.0));
    return a;
}

Terminabstand Terminabstand::rueckwaerts(QStringView code)
{
    qsizetype n = code.size();
    while (n > 0 && code[n - 1] == u' ')
        --n;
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
        r = datum.addDays(qint64(a.anzahl) * 7);
        break;
    case u'm':
        r = std::abs(a.anzahl) > 120000 ? QDate() : datum.addMonths(a.anzahl);
        break;
    case u'q':
        r = std::abs(a.anzahl) > 40000 ? QDate() : datum.addMonths(a.anzahl * 3);
        break;
    case u'j':
        r = std::abs(a.anzahl) > 10000 ? QDate() : datum.addYears(a.anzahl);
        break;
    default:
        return datum;
    }
    return imBereich(r) ? r : QDate();
}

QDate DatumVerschieben(QStringView code, const QDate &datum)
{
    return DatumVerschieben(Terminabstand::lesen(code), datum);
}

QString DatumVerschieben(const QString &code, QString &datum, bool *ok)
{
    if (ok)
        *ok = false;
    const QDate d = platform::toDate(datum);
    if (!imBereich(d))
        return QString();
    datum = platform::dateText(d);
    const QDate r = DatumVerschieben(Terminabstand::lesen(code), d);
    if (!r.isValid())
        return QString();
    if (ok)
        *ok = true;
    return platform::dateText(r);
}

QString DatumVerschieben(const QString &code, const QString &datum, bool *ok)
{
    QString d = datum;
    return DatumVerschieben(code, d, ok);
}

QString StundenFormat(double stunden, int modus)
{
    (void)stunden;
    (void)modus;
    return QString();
}

QString DatumsStempel(int modus)
{
    (void)modus;
    return QString();
}

bool SystemDatumGueltig()
{
    return true;
}
