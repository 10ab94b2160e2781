/*
 * Builds the text page of the single-appointment print from the fields of EinzelDruckAngaben. Each
 * date line gets its weekday and week number from tagUndWoche, and DauerText puts the reporting
 * range into words. The page is laid out with '~', which one last replacement turns into CR LF.
 */
#include "entry/einzeldruck.h"

#include "base/clock.h"
#include "base/datumstexte.h"
#include "base/text.h"
#include "rules/einzug.h"

namespace
{

// " (Mo, 51.Woche)" for a date text; a text that is no date gives empty parts.
QString tagUndWoche(const QString &datum)
{
    const QDate d = platform::toDate(datum);
    const QString tag = d.isValid() ? platform::weekdayShort(d.dayOfWeek()) : QString();
    const QString woche = d.isValid() ? QString::number(Kalenderwoche(d)) : QString();
    return QStringLiteral(" (") + tag + QStringLiteral(", ") + woche + QStringLiteral(".Woche)");
}

} // namespace

QString EinzelDruckText(const EinzelDruckAngaben &a)
{
    const QDate von = platform::toDate(a.von);
    const QDate bis = platform::toDate(a.bis);
    // The range length in seconds for DauerText: 01.03. to 08.03. is 7 days, or 604800 seconds. It
    // is 0 when either date does not parse.
    const double sekunden = von.isValid() && bis.isValid() ? double(von.daysTo(bis)) * 86400.0 : 0.0;

    QString t;
    t += QStringLiteral("~~Termin für ") + a.datum + tagUndWoche(a.datum) + QStringLiteral("~~");
    t += a.meldung;
    t += QStringLiteral("~~~~~Melden vom ") + a.von + tagUndWoche(a.von) + QStringLiteral("~");
    t += QStringLiteral("       bis ") + a.bis + tagUndWoche(a.bis) + QStringLiteral("~~");
    t += QStringLiteral("Meldebereich ") + DauerText(sekunden) + QStringLiteral("~~~");
    t += QStringLiteral("Melden an : ") + a.meldenAn + QStringLiteral("~");
    t += QStringLiteral("Filter    : ") + a.filter + QStringLiteral("~");
    t += QStringLiteral("Zyklus    : ") + a.zyklus + QStringLiteral("~~~");
    return Ersetzen(t, QStringLiteral("~"), QStringLiteral("\r\n"));
}
