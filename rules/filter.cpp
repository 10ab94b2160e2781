#include "rules/filter.h"

int FilterErfuellt(QStringView filter, const QDate &tag, QStringView termindatum,
                   QStringView meldebeginn)
{
    Q_UNUSED(filter);
    Q_UNUSED(termindatum);
    Q_UNUSED(meldebeginn);
    return tag.isValid() ? 1 : 0;
}

int FilterErfuellt(QStringView filter, const QDateTime &tag, QStringView termindatum,
                   QStringView meldebeginn)
{
    return FilterErfuellt(filter, tag.date(), termindatum, meldebeginn);
}
