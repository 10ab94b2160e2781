#include "base/gui/startermenue.h"

#include <QAction>
#include <QMenu>

QList<QAction *> ProgrammMenueAnlegen(QMenu *) { return {}; }
void ProgrammMenueAnpassen(const QList<QAction *> &) {}
