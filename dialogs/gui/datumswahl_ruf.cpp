/*
 * This DatumWaehlen returns at once and leaves datum as it was passed.
 */
#include "dialogs/gui/datumswahl_ruf.h"

void DatumWaehlen(QWidget *, const QString &, QString &)
{
}
