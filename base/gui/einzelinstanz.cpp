/*
 * Answers a later program start by restoring and raising a window: the one set by
 * EinzelInstanzFensterSetzen while it exists, since QPointer drops a deleted one, otherwise
 * HauptFenster().
 */
#include "base/gui/einzelinstanz.h"

#include "base/gui/fenster.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> g_fenster;

void nachVorneHolen()
{
    QWidget *w = g_fenster ? g_fenster.data() : HauptFenster();
    if (!w)
        return;
    if (w->isMinimized())
        w->showNormal();
    else if (!w->isVisible())
        w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

bool EinzelInstanz()
{
    setEinzelInstanzNachVorne(nachVorneHolen);
    return EinzelInstanzSichern();
}

void EinzelInstanzFensterSetzen(QWidget *fenster)
{
    g_fenster = fenster;
    setEinzelInstanzNachVorne(nachVorneHolen);
}
