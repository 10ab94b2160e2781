/*
 * Creates a named menu action, optionally with a shortcut, and also adds it to a given window's
 * actions so the window holds it.
 */
#include "base/gui/menuepunkt.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

QAction *Menuepunkt(QMenu *menue, const char *name, const QString &text, const QKeySequence &taste, QWidget *fenster)
{
    QAction *a = menue->addAction(text);
    a->setObjectName(QString::fromUtf8(name));
    if (!taste.isEmpty())
        a->setShortcut(taste);
    if (fenster)
        fenster->addAction(a);
    return a;
}
