#include "base/einsatz.h"

bool KonfigurationAnpassen() { return true; }

QStringList SetupSpezialFelder(const QString &eingabe)
{
    const QStringList teile = (eingabe + QStringLiteral(";;;;;")).split(u';');
    return teile.mid(0, 4);
}
