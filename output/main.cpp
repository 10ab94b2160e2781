// dorvel: the output program. Shows once a day (or on demand) the appointments that are
// due, with the feed-file texts, and can serve as a silent HTML page generator.
#include "base/dialog.h"
#include "base/gui/einzelinstanz.h"
#include "base/gui/hilfefenster.h"
#include "base/gui/meldungen.h"
#include "base/programm.h"
#include "output/ausgabestart.h"
#include "output/export.h"
#include "output/gui/ausgabefenster.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::setApplicationTitle(QStringLiteral("Dorvel, Terminausgabe"));
    FensterDiensteEinrichten();
    HilfeFensterEinrichten();

    Ausgabefenster fenster(AusgabeSchalter::aus(Befehlszeile()));
    EinzelInstanzFensterSetzen(&fenster);
    if (!fenster.Form_Load())
        return 0;
    // A page generator writes its page and ends; its window appears only when the run goes
    // on after the export (a failed export, say).
    if (!AlsSeitengenerator())
        fenster.show();
    return app.exec();
}
