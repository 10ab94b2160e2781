/*
 * Prints a string list on the shared printer after the print-setup dialog, once in full for each
 * copy requested.
 */
#include "dialogs/gui/druckbefehl.h"

#include "base/gui/drucker.h"
#include "base/gui/listendruck.h"
#include "base/gui/printerset.h"

bool ListeMitVorgabeDrucken(QWidget *eltern, const QString &presetName, const QString &fensterTitel,
                            const QStringList &zeilen, const QString &kopf, const QString &schriftName,
                            double schriftGroesse)
{
    const DruckWahl wahl = DruckDialog(eltern, presetName, fensterTitel);
    if (wahl.abgebrochen)
        return false;
    Drucker &d = Printer();
    d.SkalaZentimeter();
    // In centimetre scale, a ScaleTop of minus oben puts y 0 that far below the top edge.
    d.setScaleTop(-wahl.oben);
    // A copy count of zero or less prints nothing, yet the function still returns true.
    for (int kopie = 0; kopie < wahl.exemplare; ++kopie) {
        // A blank line opens the page; the list then starts at the top margin.
        d.Print(QStringLiteral(" "));
        d.setCurrentY(0);
        ListeDrucken(zeilen, kopf, schriftName, schriftGroesse, wahl.links);
    }
    return true;
}
