// Printing the output text: through the print-setup dialog with the preset
// "Dorvel_Ausgabe", in the font of the text box, page after page until all of it is
// printed, each page with the footer, one job per copy.
#include "output/gui/ausgabefenster.h"

#include "base/dateien.h"
#include "base/gui/drucker.h"
#include "base/gui/drucktext.h"
#include "base/gui/printerset.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace {

const QString kKontext = QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten.");

} // namespace

QString Ausgabefenster::DruckText(bool markierung) const
{
    QString t = markierung ? Auswahl() : Text->toPlainText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    t.replace(QChar::LineSeparator, u'\n');
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

void Ausgabefenster::PulDrucken_Click()
{
    DruckDialogOptionen optionen;
    optionen.markierungMoeglich = Auswahl().size() > 3;
    const DruckWahl wahl = DruckDialog(this, QStringLiteral("Dorvel_Ausgabe"), windowTitle(), optionen);
    if (wahl.abgebrochen)
        return;
    Drucker &d = Printer();
    d.SkalaZentimeter();
    platform::setMousePointer(platform::vbHourglass);
    // The selection only when its option could be chosen and was.
    const QString text = DruckText(wahl.markierung && optionen.markierungMoeglich);
    const QFont schrift = Text->font();
    for (int kopie = 0; kopie < wahl.exemplare; ++kopie) {
        QString rest = text;
        bool ersteSeite = true;
        // Page after page until the whole text is out; a page that takes nothing ends it.
        while (ersteSeite || !rest.trimmed().isEmpty()) {
            if (!ersteSeite)
                d.NewPage();
            d.SkalaZentimeter();
            // The footer of the page before changed the font.
            d.setSchrift(schrift.family(), schrift.pointSizeF(), schrift.bold(), schrift.italic());
            const QString vorher = rest;
            rest = TextAnDrucker(rest, wahl.links, wahl.oben);
            DruckFusszeile(wahl.links);
            ersteSeite = false;
            if (rest == vorher || d.Fehler() != 0)
                break;
        }
        d.EndDoc();
        if (d.Fehler() != 0 && d.FehlerMelden(kKontext) == 2)
            break;
    }
    platform::setMousePointer(platform::vbDefault);
}
