#pragma once
// Menu entries of the companion launcher (the main window's mnuPrg 0 to 3).
#include <QList>

class QAction;
class QMenu;

// Adds the four entries to the menu, each starting its program; the menu hides the entry of the
// running program whenever it is about to show. Returns the entries (index = table row).
QList<QAction *> ProgrammMenueAnlegen(QMenu *menu);
// Hides the entries that point at the running program; hidden entries are never shown again.
void ProgrammMenueAnpassen(const QList<QAction *> &mnuPrg);
