/*
 * Scans appointment lines for those whose reporting range covers a given day and formats them. It
 * also turns the day field's text into a date and a relative description. Each line is split by
 * TerminzeileZerlegen, and its date together with the reporting offsets before and after it gives
 * the range.
 */
#include "dialogs/freizeit.h"

#include "base/clock.h"
#include "entry/terminzeile.h"
#include "rules/datum.h"

namespace {

// Trims only blanks, not tabs or other whitespace, and works on a view without copying.
QStringView leerzeichenWeg(QStringView s)
{
    while (!s.isEmpty() && s.front() == u' ')
        s = s.mid(1);
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

} // namespace

QStringList FreizeitSuchen(const QStringList &terminzeilen, const QDate &tag)
{
    QStringList treffer;
    for (const QString &zeile : terminzeilen) {
        const TerminzeileTeile t = TerminzeileZerlegen(zeile);
        const QDate d = SortierTextDatum(t.terminDatum);
        if (!d.isValid())
            continue;
        // The "from" offset is reversed by Terminabstand::rueckwaerts before DatumVerschieben
        // applies it to the date; the "until" offset is applied forward. A line whose offsets give
        // no valid date is skipped.
        const QDate von = DatumVerschieben(Terminabstand::rueckwaerts(leerzeichenWeg(t.meldenAb)), d);
        const QDate bis = DatumVerschieben(leerzeichenWeg(t.meldenBis), d);
        if (!von.isValid() || !bis.isValid())
            continue;
        const QStringView text = leerzeichenWeg(TerminMeldungRoh(zeile));
        // Both ends of the range are inclusive.
        if (von > tag || bis < tag)
            continue;
        if (text.startsWith(u'@') || text.contains(u"-------"))
            continue;
        treffer.append(platform::dateText(d) + QStringLiteral(" (") + platform::dateText(von) + u'-'
                       + platform::dateText(bis) + QStringLiteral(") ") + text.toString());
    }
    return treffer;
}

QDate FreizeitDatum(const QString &feld)
{
    QDate d;
    if (!platform::parseDate(feld, d))
        return QDate();
    return d;
}

QString FreizeitInfo(const QString &feld, const QDate &heute)
{
    const QDate d = FreizeitDatum(feld);
    if (!d.isValid())
        return QString();
    QString text = platform::weekdayName(d.dayOfWeek());
    const qint64 n = heute.daysTo(d);
    if (n == 0)
        return text + QStringLiteral(", heute");
    // One day after today gives n = 1 and "in 1 Tag"; three days before gives n = −3 and "vor 3
    // Tagen".
    const qint64 a = n < 0 ? -n : n;
    text += (n < 0 ? QStringLiteral(", vor ") : QStringLiteral(", in ")) + QString::number(a) + QStringLiteral(" Tag");
    if (a > 1)
        text += QStringLiteral("en");
    return text;
}
