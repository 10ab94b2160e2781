/*
 * Checks and adapts appointment lines read from exchange files, words the result of a load, and
 * builds the rows of the organizer export. AustauschZeileGueltig decides whether a line is taken,
 * and AustauschZeileUebernehmen rewrites an accepted line whose message starts with '@'.
 * OrganizerKopf gives the export's first row, and OrganizerZeile each following row, with
 * OrganizerWiederholung supplying its last field.
 */
#include "entry/austausch.h"

#include "base/clock.h"
#include "base/text.h"
#include "entry/terminzeile.h"
#include "rules/datum.h"
#include "rules/programmstart.h"

bool AustauschZeileGueltig(QStringView zeile)
{
    // A message of up to 1024 characters starts in column 38.
    if (zeile.size() <= Terminspalte::Meldung || zeile.size() > Terminspalte::Meldung + 1024)
        return false;
    // The date is checked on the date columns alone. Each of the three codes is trimmed and passed
    // through GrossText before AbstandGueltig judges it.
    if (!SortierTextDatum(zeile.first(Terminspalte::DatumBreite)).isValid())
        return false;
    const TerminzeileTeile t = TerminzeileZerlegen(zeile);
    for (QStringView code : {t.meldenAb, t.meldenBis, t.zyklus}) {
        if (!AbstandGueltig(GrossText(code.trimmed().toString())))
            return false;
    }
    return true;
}

QString AustauschZeileUebernehmen(const QString &zeile)
{
    const QStringView meldung = TerminMeldungRoh(zeile);
    // A question from someone else could hide what is opened.
    if (meldung.startsWith(u'@'))
        return zeile.left(Terminspalte::Meldung) + QStringLiteral("@@") + StartZiel(meldung.toString());
    return zeile;
}

QString OrganizerKopf()
{
    return QStringLiteral("DATE,TIME,ALARM,CATEGORY,TEXT,RRULE");
}

QString OrganizerWiederholung(const QString &zyklus)
{
    const QString z = KleinText(zyklus);
    if (z == QLatin1String("1t"))
        return QStringLiteral("1");
    if (z == QLatin1String("1w"))
        return QStringLiteral("2");
    if (z == QLatin1String("1j"))
        return QStringLiteral("3");
    return QStringLiteral("0");
}

QString OrganizerZeile(const QString &datum, const QString &text, const QString &zyklus)
{
    QString x = text;
    QString zeit = QStringLiteral("12:00");
    auto ziffer = [&x](int i) { return x.size() > i && x[i] >= u'0' && x[i] <= u'9'; };
    // Only two digits, a colon and two digits at the very start count as a time, so "9:30 Arzt"
    // keeps 12:00 and its whole text.
    if (ziffer(0) && ziffer(1) && x.size() > 2 && x[2] == u':' && ziffer(3) && ziffer(4)) {
        zeit = x.left(5);
        x = x.mid(5).trimmed();
    }
    // The row has no quoting: a comma would add a column, a quote would open a field.
    x.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    x.replace(u'\n', u' ');
    // Line breaks become blanks before the cut, and commas and quotes are swapped one for one
    // after it, so the length holds: "09:30 Zahnarzt, Kontrolle" gives 09:30 and "Zahnarzt;
    // Kontro".
    x = x.left(16);
    x.replace(u',', u';');
    x.replace(u'"', u'\'');
    // "dd.mm.yyyy" -> "dd.mm.yy"
    const QDate d = platform::toDate(datum);
    const QString kurz = d.isValid() ? QStringLiteral("%1.%2.%3")
                                           .arg(d.day(), 2, 10, QLatin1Char('0'))
                                           .arg(d.month(), 2, 10, QLatin1Char('0'))
                                           .arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                                     : datum;
    return kurz + u',' + zeit + QStringLiteral(",1,2,") + x + u',' + OrganizerWiederholung(zyklus);
}

QString AustauschBericht(int uebernommen, int ungueltig, int zuViele, int grenze)
{
    // With 5 lines taken, 1 invalid and 0 beyond the limit, the text is "5 Zeilen übernommen, 1
    // ungültige übersprungen".
    if (ungueltig == 0 && zuViele == 0)
        return {};
    const auto zeilen = [](int n) {
        return QString::number(n) + (n == 1 ? QStringLiteral(" Zeile") : QStringLiteral(" Zeilen"));
    };
    QString text = zeilen(uebernommen) + QStringLiteral(" übernommen, ") + QString::number(ungueltig) +
                   QStringLiteral(" ungültige übersprungen");
    if (zuViele > 0)
        text += u'~' + zeilen(zuViele) +
                QStringLiteral(" nicht übernommen: die Liste hat schon mehr als %1 Termine.").arg(grenze);
    return text;
}
