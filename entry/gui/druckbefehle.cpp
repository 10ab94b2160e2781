// The prints of the entry window: the current appointment as a text page, the whole
// display list, and the list-print and calendar-sheet dialogs.
#include "base/clock.h"
#include "base/dateien.h"
#include "base/gui/drucker.h"
#include "base/gui/drucktext.h"
#include "base/gui/listendruck.h"
#include "base/gui/printerset.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "entry/einzeldruck.h"
#include "entry/gui/hauptfenster.h"
#include "rules/formeln.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>

void Main::mnuDruckenEinen_Click()
{
    QApplication::processEvents();
    const DruckWahl wahl = DruckDialog(this, QStringLiteral("Dorvel_EinTermin"));
    if (wahl.abgebrochen)
        return;
    platform::setMousePointer(platform::vbHourglass);
    Drucker &d = Printer();
    const QFont schrift = ListeAnzeige->font();
    // Each copy is a document of its own, with the scale and font set again before it and EndDoc
    // after it. When FehlerMelden returns 2, the remaining copies are skipped.
    for (int kopie = 1; kopie <= wahl.exemplare; ++kopie) {
        d.SkalaZentimeter();
        d.setSchrift(schrift.family(), schrift.pointSizeF());
        EinzelDruckAngaben a;
        a.datum = STDatum->text();
        a.von = SBVon->text();
        a.bis = SBBis->text();
        // Formulas print as they read today; the appointment date fills in missing dates.
        QString meldung = STMeldung->toPlainText();
        // The field's LF breaks become CR LF before the formulas are evaluated, so the message has
        // the same form as a stored one.
        meldung.replace(u'\n', QStringLiteral("\r\n"));
        a.meldung = FormelnAuswerten(meldung, platform::today(), a.datum);
        a.meldenAn = SKAdresse->currentText();
        a.filter = SKFilter->currentText();
        a.zyklus = SKZyklus->currentText();
        TextAnDrucker(EinzelDruckText(a), wahl.links, wahl.oben, -1, -1);
        DruckFusszeile(wahl.links);
        d.EndDoc();
        if (d.FehlerMelden(QStringLiteral("Es ist ein Fehler beim Einzel-Drucken aufgetreten.")) == 2)
            break;
    }
    // The hourglass is reset here even when the loop ends early through the break.
    platform::setMousePointer(platform::vbDefault);
}

void Main::mnuDruckenListeKomplett_Click()
{
    const DruckWahl wahl = DruckDialog(this, QStringLiteral("Dorvel_ListeKomplett"), windowTitle());
    if (wahl.abgebrochen)
        return;
    QStringList zeilen;
    // The lines come from the table's display text of each entry, not from the view.
    for (int i = 0; i < tabelle().anzahl(); ++i)
        zeilen << tabelle().anzeige(i);
    Drucker &d = Printer();
    d.SkalaZentimeter();
    // y = 0 lies at the top margin.
    d.setScaleTop(-wahl.oben);
    for (int kopie = 1; kopie <= wahl.exemplare; ++kopie) {
        d.Print(QStringLiteral(" "));
        // Every copy starts again at y = 0 of the margin.
        d.setCurrentY(0);
        ListeDrucken(zeilen, QStringLiteral("Dorvel, Seite &[Seite]"), ListeAnzeige->font().family(), 10, wahl.links);
    }
}

