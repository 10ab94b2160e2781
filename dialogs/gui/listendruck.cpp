#include "dialogs/gui/listendruck.h"

// Takes the list-printing arguments, uses none of them and returns false.
bool ListeMitVorgabeDrucken(QWidget *, const QString &, const QString &, const QStringList &, const QString &,
                            const QString &, double)
{
    return false;
}
