/*
 * Connects the main window to the two print routines and runs the unattended print started with
 * the /autoprint switch. DruckenListeZeigen and DruckenBlattZeigen gather the table together with
 * the list's font and colour or the address entries from the window. LieblingsausdruckZeigen picks
 * one of them by setting, and AutoDruck uses that choice before it ends the program.
 */
#include "entry/gui/autodruck.h"

#include "base/dateien.h"
#include "base/gui/drucker.h"
#include "base/programm.h"
#include "entry/gui/hauptfenster.h"
#include "printing/druckliste.h"
#include "printing/gui/drucken.h"
#include "printing/gui/druckenblatt.h"

#include <QComboBox>
#include <QListView>
#include <QTimer>

void DruckenListeZeigen(Main &fenster)
{
    TerminListeDrucken(&fenster, fenster.tabelle(), fenster.ListeAnzeige->font(),
                       fenster.ListeAnzeige->palette().color(QPalette::Text));
}

void DruckenBlattZeigen(Main &fenster)
{
    QStringList adressen;
    for (int i = 0; i < fenster.SKAdresse->count(); ++i)
        adressen << fenster.SKAdresse->itemText(i);
    KalenderblattDrucken(&fenster, fenster.tabelle(), adressen, fenster.ListeAnzeige->font());
}

void LieblingsausdruckZeigen(Main &fenster)
{
    if (LieblingKalenderblatt())
        DruckenBlattZeigen(fenster);
    else
        DruckenListeZeigen(fenster);
}

void AutoDruck(Main &fenster)
{
    if (!SchalterGesetzt(QStringLiteral("/autoprint")))
        return;
    if (fenster.Zeit)
        fenster.Zeit->stop();
    Warten(5);
    // The printer counters are read before the print, so their change afterwards shows whether
    // this print was handed over or failed; with neither change, nothing is recorded.
    const int fehlerVorher = Printer().GemeldeteFehler();
    const int uebergebenVorher = Printer().Uebergeben();
    LieblingsausdruckZeigen(fenster);
    // A print the printer failed is not the day's print; one that came out, even in part,
    // or may still come out, is: it must never come out twice.
    if (!AutoDruckVermerkt()) {
        if (Printer().Uebergeben() > uebergebenVorher)
            AutoDruckVermerken();
        else if (Printer().GemeldeteFehler() > fehlerVorher)
            AutoDruckOffenLassen();
    }
    // Once the switch is set, the program is ended after the print whatever its outcome.
    fenster.PulBeenden_Click();
}
