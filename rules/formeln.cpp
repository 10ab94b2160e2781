#include "rules/formeln.h"

QString FormelnAuswerten(const QString &text, const QString &, const QString &)
{
    return text;
}

QString FormelnAuswerten(const QString &text, const QDate &, const QString &)
{
    return text;
}

QString FormelnAuswerten(const QString &text, const QDateTime &, const QString &)
{
    return text;
}
