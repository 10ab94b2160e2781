/*
 * Builds the heading of a page and prints a list page by page on the shared printer. The mouse
 * pointer shows an hourglass throughout and is restored before any printer error is reported once.
 */
#include "base/gui/listendruck.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/gui/drucker.h"
#include "base/gui/drucktext.h"
#include "base/text.h"

QString ListenKopf(const QString &kopf, int seite)
{
    const QDateTime jetzt = platform::now();
    QString k = Ersetzen(kopf, QStringLiteral("&[Seite]"), QString::number(seite));
    k = Ersetzen(k, QStringLiteral("&[Datum]"), platform::dateText(jetzt.date()));
    return Ersetzen(k, QStringLiteral("&[Zeit]"), platform::timeText(jetzt.time()));
}

void ListeDrucken(const QStringList &liste, const QString &kopf, const QString &schrift, double groesse, double links)
{
    // Saved so the caller's pointer comes back after printing.
    const int zeiger = platform::mousePointer();
    platform::setMousePointer(platform::vbHourglass);
    Drucker &d = Printer();
    int seite = 0;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        // The bottom counts from the origin as the caller moved it (top margin).
        const bool neueSeite =
            i == 0 || d.CurrentY() + d.TextHeight(QStringLiteral("Ay")) > d.ScaleTop() + d.ScaleHeight();
        if (neueSeite) {
            // Ending the job per page means every page is its own print job.
            if (i > 0)
                d.EndDoc();
            ++seite;
            d.setSchrift(schrift.trimmed().isEmpty() ? QStringLiteral("Arial") : schrift, groesse > 4 ? groesse : 10);
            d.setCurrentX(links);
            d.setCurrentY(0.5);
            d.Print(ListenKopf(kopf, seite));
            d.Print();
        }
        d.setCurrentX(links);
        d.Print(liste[i]);
    }
    DruckFusszeile(links);
    d.EndDoc();
    // Restored before the error message, so a dialog never shows with the hourglass.
    platform::setMousePointer(zeiger);
    d.FehlerMelden(QStringLiteral("Beim Drucken der Liste ist ein Fehler aufgetreten."));
}
