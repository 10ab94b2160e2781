#include "rules/einzug.h"

#include "base/clock.h"
#include "base/kalender.h"

QString EinzugsText(const QString &datei, QString &datum, bool *ok)
{
    (void)datei;
    const QDate d = platform::toDate(datum);
    if (ok)
        *ok = d.isValid();
    if (!d.isValid())
        return QString();
    datum = platform::dateText(d);
    return QStringLiteral("");
}

QString EinzugsText(const QString &datei, const QString &datum, bool *ok)
{
    QString d = datum;
    return EinzugsText(datei, d, ok);
}

QString EinzugsText(const QString &datei, const QDate &datum)
{
    return EinzugsText(datei, platform::dateText(datum));
}

QString FeiertagsName(const QString &datum, bool *ok)
{
    const QDate d = platform::toDate(datum);
    if (ok)
        *ok = d.isValid();
    return d.isValid() ? QStringLiteral("") : QString();
}

QString FeiertagsName(const QDate &datum)
{
    return FeiertagsName(platform::dateText(datum));
}

int Kalenderwoche(const QDate &datum)
{
    return datum.isValid() ? 1 : 0;
}

int Kalenderwoche(const QString &datum)
{
    return Kalenderwoche(platform::toDate(datum));
}

bool IstSommerzeit(const QDate &datum)
{
    (void)datum;
    return false;
}

bool IstSommerzeit(const QString &datum)
{
    return IstSommerzeit(platform::toDate(datum));
}

void FeiertagsTestEinrichten()
{
    FeiertagsTestSetzen([](const QDate &d) { return !FeiertagsName(d).isEmpty(); });
}
