// dorvelol: the online output. Lists the day's appointments that carry a clock time and
// raises a repeated alarm with sound when such a time comes near.
#include "base/dialog.h"
#include "base/gui/einzelinstanz.h"
#include "base/gui/hilfefenster.h"
#include "base/gui/meldungen.h"
#include "base/programm.h"
#include "companions/online/gui/onlinefenster.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::setApplicationTitle(QStringLiteral("Dorvel Memo"));
    // A second start ends without a word.
    if (OnlineLaeuftSchon())
        return 0;
    FensterDiensteEinrichten();
    HilfeFensterEinrichten();
    if (!EinzelInstanz())
        return 0;
    StartVermerken();

    Onlinefenster fenster;
    EinzelInstanzFensterSetzen(&fenster);
    if (!fenster.Form_Load())
        return 0;
    fenster.show();
    return app.exec();
}
