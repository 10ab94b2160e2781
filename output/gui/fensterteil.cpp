#include "output/gui/fensterteil.h"

#include "base/dialog.h"
#include "base/gui/einzelinstanz.h"
#include "base/gui/hilfefenster.h"
#include "base/gui/meldungen.h"
#include "output/gui/ausgabefenster.h"

#include <QApplication>

void DorvelFensterteilStarten(int *argc, char **argv)
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Only one application object at a time; nothing of the run hangs on the old one but
    // the single-instance server, which is set up again.
    delete QCoreApplication::instance();
    new QApplication(*argc, argv);
    FensterDiensteEinrichten();
    HilfeFensterEinrichten();
    EinzelInstanzNeuAnmelden();
}

AusgabeAnzeige *DorvelFenster(Ausgabelauf *lauf)
{
    auto *fenster = new Ausgabefenster(*lauf);
    EinzelInstanzFensterSetzen(fenster);
    return fenster;
}
