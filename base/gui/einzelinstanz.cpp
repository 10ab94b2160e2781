#include "base/gui/einzelinstanz.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> g_fenster;
}

bool EinzelInstanz() { return true; }
void EinzelInstanzFensterSetzen(QWidget *fenster) { g_fenster = fenster; }
QString EinzelInstanzName() { return QString(); }

EinzelInstanzMelder *EinzelInstanzMelder::instanz()
{
    static EinzelInstanzMelder m;
    return &m;
}
