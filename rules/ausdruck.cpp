#include "rules/ausdruck.h"

AusdruckErgebnis AusdruckBerechnen(QString &ausdruck)
{
    Q_UNUSED(ausdruck);
    return {};
}

QString AusdruckZahlText(double wert)
{
    return QString::number(wert);
}
