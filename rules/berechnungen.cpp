#include "rules/berechnungen.h"

QString BerechnungenAuswerten(QString &text)
{
    return text;
}

QString ZahlFormatieren(double, const QString &)
{
    return QString();
}
