// The dialogs the main window opens, behind the replaceable functions of Main::dialoge.
#include "base/dialog.h"
#include "dialogs/gui/monatsblatt.h"
#include "entry/gui/dateiwahl.h"
#include "entry/gui/hauptfenster.h"

void Main::dialogeEinrichten()
{
    dialoge.datumswahl = [](QWidget *eltern, const QString &titel, const QString &datum, const QString &ruecksprung) {
        QString gewaehlt = datum;
        Datumswahl(eltern, titel, gewaehlt, ruecksprung);
        return gewaehlt;
    };
    dialoge.dateiOeffnen = [](QWidget *eltern, const QString &titel, const QString &filter) {
        return DateiWahl(eltern, false, titel, filter, QString(), QString());
    };
}
