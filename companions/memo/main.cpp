// dorvmemo: the scheduler. Starts the output program once a day at a clock time or after a
// number of hours since its last run.
#include "base/dialog.h"
#include "base/gui/hilfefenster.h"
#include "base/gui/meldungen.h"
#include "base/programm.h"
#include "companions/memo/gui/memofenster.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::setApplicationTitle(QStringLiteral("Dorvel Memo"));
    FensterDiensteEinrichten();
    HilfeFensterEinrichten();
    StartVermerken();

    Memofenster fenster;
    fenster.Form_Load();
    fenster.show();
    return app.exec();
}
