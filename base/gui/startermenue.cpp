/*
 * Builds one menu action per launcher table row, each starting its own program. Before each
 * showing, the entries that ProgrammVerbergen selects are hidden.
 */
#include "base/gui/startermenue.h"

#include "base/starter.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

QList<QAction *> ProgrammMenueAnlegen(QMenu *menu)
{
    QList<QAction *> eintraege;
    if (!menu)
        return eintraege;
    for (int i = 0; i < StarterAnzahl; ++i) {
        QAction *a = menu->addAction(StarterEintrag(i).menue);
        a->setObjectName(QStringLiteral("mnuPrg_%1").arg(i));
        // i is captured by value, so each action starts its own row; the menu as context ends the
        // connection with the menu.
        QObject::connect(a, &QAction::triggered, menu, [i] { ProgrammStarten(i); });
        eintraege << a;
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [eintraege] { ProgrammMenueAnpassen(eintraege); });
    return eintraege;
}

void ProgrammMenueAnpassen(const QList<QAction *> &mnuPrg)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Entries are only ever hidden here, never made visible again.
    for (int i = 0; i < mnuPrg.size() && i < StarterAnzahl; ++i) {
        if (mnuPrg[i] && ProgrammVerbergen(i))
            mnuPrg[i]->setVisible(false);
    }
    QGuiApplication::restoreOverrideCursor();
}
