#include "dialogs/geburtstage.h"

#include "base/clock.h"
#include "base/text.h"
#include "dialogs/kelmaro.h"
#include "dialogs/suche.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// A date with day, month and year ("24.12.1960", "24.12.60", "1.2.1960", "1960-12-24").
// A day and month alone are not enough here, although a user may type them elsewhere.
bool vollesDatum(const QString &text, QDate &d)
{
    // The pattern only checks the shape; platform::parseDate must still accept the text for it to
    // count.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,2}[./-]\\d{1,2}[./-]\\d{1,4}|\\d{4}-\\d{1,2}-\\d{1,2})\\s*$"));
    if (!form.match(text).hasMatch())
        return false;
    return platform::parseDate(text, d);
}


} // namespace

QString GeburtstagsZeile(const QString &adresszeile)
{
    const QStringList felder = AdressFelder(adresszeile);
    const QString geb = AdressFeld(felder, 21);
    if (geb.isEmpty())
        return QString();
    QString datum;
    QDate d;
    if (vollesDatum(geb.left(6) + QStringLiteral("1900"), d))
        datum = d.toString(QStringLiteral("dd.MM.")) + QStringLiteral("????");
    if (vollesDatum(geb, d))
        datum = platform::dateText(d);
    if (datum.isEmpty())
        return QString();
    // Field 3, a blank and field 2, with BlankTrim removing stray blanks when a field is empty.
    const QString name = BlankTrim(AdressFeld(felder, 3) + u' ' + AdressFeld(felder, 2));
    return datum + u' ' + name;
}

bool GeburtstageLesen(const QString &datei, QStringList &zeilen)
{
    zeilen.clear();
    QStringList adressen;
    if (!AdresslisteLesen(datei, adressen))
        return false;
    // A line with the same date and name is listed once, at its first occurrence.
    QSet<QString> gesehen;
    for (const QString &a : adressen) {
        const QString z = GeburtstagsZeile(a);
        if (z.isEmpty() || gesehen.contains(z))
            continue;
        gesehen.insert(z);
        zeilen.append(z);
    }
    return true;
}

bool GeburtstagVorhanden(const QString &zeile, const QStringList &anzeigeZeilen)
{
    // The date part keeps its "????" as a wildcard for any year; a name such as
    // "Anna [Büro]" must match only itself.
    const QString datum = u'*' + KleinText(zeile.left(10).trimmed()) + u'*';
    // Both patterns are wrapped in "*" and compared in lower case, so each may match anywhere in a
    // display line, and both must match the same line.
    const QString name = u'*' + MusterMaskieren(KleinText(zeile.mid(11, 255).trimmed())) + u'*';
    for (const QString &a : anzeigeZeilen) {
        const QString klein = KleinText(a);
        if (MusterPasst(klein, datum) && MusterPasst(klein, name))
            return true;
    }
    return false;
}

GeburtstagsTermin GeburtstagAlsTermin(const QString &zeile, const QDate &heute)
{
    const QString s = zeile + QStringLiteral("  ");
    const QString name = s.mid(11).trimmed();
    GeburtstagsTermin t;
    t.zyklus = QStringLiteral("1J");
    QDate d;
    // Only a full ten-character date such as "24.12.1960" keeps its year. "1.2.1960" parses but is
    // shorter, so it is handled like a yearless line.
    if (vollesDatum(s.left(10), d) && s.left(10).trimmed().size() == 10) {
        t.datum = s.left(10);
        t.meldung = QStringLiteral("Geburtstag: ") + name + QStringLiteral(" wird {DiffJa:") + t.datum
                    + QStringLiteral("} alt");
        return t;
    }
    t.datum = s.left(6) + QStringLiteral("%1").arg(heute.year(), 4, 10, QLatin1Char('0'));
    if (!vollesDatum(t.datum, d)) {
        // A birthday of 29 February in a year without that day: the last day of February.
        const int tag = s.left(2).toInt(), monat = s.mid(3, 2).toInt();
        if (tag == 29 && monat == 2)
            t.datum = QStringLiteral("28.02.") + QStringLiteral("%1").arg(heute.year(), 4, 10, QLatin1Char('0'));
    }
    t.meldung = QStringLiteral("Geburtstag: ") + name;
    return t;
}

// Counts only the calls whose result is non-zero; the lines are offered in their given order.
int GeburtstageImportieren(const QStringList &zeilen, const GeburtstagHinzufuegen &hinzufuegen, const QDate &heute)
{
    int n = 0;
    for (const QString &z : zeilen)
        if (hinzufuegen(GeburtstagAlsTermin(z, heute)) != 0)
            ++n;
    return n;
}

QString GeburtstageImportText(int n)
{
    // n == 1 gives "Es wurde 1 Geburtstag"; any other n, 0 included, gives the plural "Es wurden n
    // Geburtstage".
    return QStringLiteral("Es wurde") + (n == 1 ? QString() : QStringLiteral("n")) + u' ' + QString::number(n)
           + QStringLiteral(" Geburtstag") + (n == 1 ? QString() : QStringLiteral("e"))
           + QStringLiteral(" am Ende der Termin-Liste eingefügt.") + QStringLiteral("\r\n")
           + QStringLiteral("Wenn Sie Ihre Daten speichern, werden die neuen Termine automatisch einsortiert.");
}
