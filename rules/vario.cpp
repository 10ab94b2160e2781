#include "rules/vario.h"

QString VarioErsetzen(const QString &text)
{
    return text;
}

void VarioTauschen(QString &, const QString &, const QString &) {}

int VarioKalenderwoche(const QString &)
{
    return 0;
}

QString NurZeichen(const QString &text, const QString &erlaubt)
{
    QString r;
    for (QChar c : text)
        if (erlaubt.contains(c))
            r += c;
    return r;
}

QString GetVol(const QString &)
{
    return QString();
}
