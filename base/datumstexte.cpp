/*
 * Builds German texts for weekday and month names, formatted dates, durations and day counts.
 * DatumFormatieren lower-cases the format and replaces its tokens one after another with names
 * from WochentagMonatName and the local month table. DauerText, TageText and RelativeTage pick a
 * unit through a row of thresholds in which each later match overwrites the text of the earlier
 * one. The day thresholds are read from the section Skalierung on each call, with built-in
 * defaults.
 */
#include "base/datumstexte.h"

#include "base/clock.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/text.h"

#include <cmath>

namespace {

// Weekday counted from Sunday = 1 as the clock's day of week (Monday = 1).
int wochentagAbMontag(int index)
{
    // Sunday (1) gives (1 + 5) % 7 + 1 = 7, Monday (2) gives 7 % 7 + 1 = 1.
    return (index + 5) % 7 + 1;
}

// The "mmm" token of DatumFormatieren: short forms with a dot, short months written out.
const char16_t *const kMonateFormat[] = {u"Jan.", u"Feb.", u"März", u"April", u"Mai", u"Juni",
                                         u"Juli", u"Aug.", u"Sep.", u"Okt.", u"Nov.", u"Dez."};

// One decimal, German comma, no digit before the comma below 1 (",5").
QString skaliert(double v)
{
    // 0.5 gives "0,5" and then ",5"; 1.5 stays "1,5".
    QString s = platform::formatNumber(v, 1);
    if (s.startsWith(QStringLiteral("0,")))
        s.remove(0, 1);
    return s;
}

// A number as the regional text form of a plain number ("21", "2,5").
QString zahlText(double v)
{
    // Any "." in the plain number becomes ",".
    QString s = platform::plainNumber(v);
    s.replace(u'.', u',');
    return s;
}

// A scaling threshold: an absent key gives the default, a key without a number reads 0.
double schwelle(const char *schluessel, const char *vorgabe)
{
    // The default text also passes through Val, so an absent key yields the default as a number.
    return Val(IniLesen(QString(), QStringLiteral("Skalierung"), QLatin1String(schluessel),
                        QLatin1String(vorgabe)));
}

} // namespace

QString WochentagMonatName(int index, const QString &art)
{
    // The kind is lower-cased first, so "WT" works like "wt".
    const QString a = KleinText(art);
    if (a == QLatin1String("wt"))
        return index >= 1 && index <= 7 ? platform::weekdayName(wochentagAbMontag(index)) : QStringLiteral("Tag???");
    if (a == QLatin1String("wt2"))
        return index >= 1 && index <= 7 ? platform::weekdayShort(wochentagAbMontag(index)) : QStringLiteral("??");
    if (a == QLatin1String("mo"))
        return index >= 1 && index <= 12 ? platform::monthName(index) : QStringLiteral("Monat???");
    if (a == QLatin1String("mo3"))
        return index >= 1 && index <= 12 ? platform::monthShort(index) : QStringLiteral("???");
    return QStringLiteral("");
}

QString DatumFormatieren(const QString &format, const QString &datum)
{
    // Lower-casing lets the tokens match in any case; the literal text of the format comes out
    // lower-cased as well.
    QString text = KleinText(format);
    QDate d;
    if (!platform::parseDate(datum, d)) {
        platform::MsgBox(QStringLiteral("Die Angabe ") + datum + QStringLiteral(" ist kein gültiges Datum!\r\n")
                             + QStringLiteral("Bitte überprüfen Sie die Ländereinstellungen."),
                         platform::vbCritical | platform::vbOKOnly, QStringLiteral("Ungültiges Datum"));
        return text;
    }
    // Qt counts Monday = 1 .. Sunday = 7: Sunday gives 7 % 7 + 1 = 1, Monday 2.
    const int wt = d.dayOfWeek() % 7 + 1; // 1 = Sunday
    // Padded to four digits: year 987 gives "0987", and "yy" gives "87".
    const QString jahr = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    // Longer tokens come first, so "dddd" is not taken as "ddd" plus "d"; "d." only matches a "d"
    // followed by a dot.
    text = Ersetzen(text, QStringLiteral("dddd"), WochentagMonatName(wt, QStringLiteral("wt")));
    text = Ersetzen(text, QStringLiteral("ddd"), WochentagMonatName(wt, QStringLiteral("wt2")));
    text = Ersetzen(text, QStringLiteral("d."), QString::number(d.day()) + u'.');
    text = Ersetzen(text, QStringLiteral("mmmm"), WochentagMonatName(d.month(), QStringLiteral("mo")));
    text = Ersetzen(text, QStringLiteral("mmm"), QString::fromUtf16(kMonateFormat[d.month() - 1]));
    text = Ersetzen(text, QStringLiteral("mm"), QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')));
    text = Ersetzen(text, QStringLiteral("yyyy"), jahr);
    text = Ersetzen(text, QStringLiteral("yy"), jahr.right(2));
    return text;
}

QString DauerText(double sekunden)
{
    // Rounded half to even, then without sign; each threshold overwrites the text before it. 90 s
    // gives "90 Sekunden", then 1.5 minutes "1,5 Minuten"; 60 s stays "60 Sekunden" because
    // minutes start at 61; 129600 s (36 hours) is the first "1,5 Tage".
    const double n = std::fabs(platform::roundHalfEven(sekunden));
    QString text;
    if (n == 1)
        text = QStringLiteral("1 Sekunde");
    else
        text = zahlText(n) + QStringLiteral(" Sekunden");
    if (n >= 61)
        text = skaliert(n / 60) + QStringLiteral(" Minuten");
    if (n >= 3600)
        text = skaliert(n / 3600) + QStringLiteral(" Stunden");
    if (n >= 129600)
        text = skaliert(n / 86400) + QStringLiteral(" Tage");
    if (n >= 31557600)
        text = skaliert(n / 31557600) + QStringLiteral(" Jahre");
    return text;
}

QString TageText(double tage)
{
    // Not rounded: 21 gives "21 Tagen", 22 reaches the default week threshold, 22 / 7 = 3.14, "3,1
    // Wochen". A fraction between 0 and 1 matches no case and gives "".
    const double n = std::fabs(tage);
    QString text = QStringLiteral("");
    if (n == 0)
        text = QStringLiteral("0 Tagen");
    else if (n == 1)
        text = QStringLiteral("1 Tag");
    else if (n > 1)
        text = zahlText(n) + QStringLiteral(" Tagen");
    if (n >= schwelle("TageInWochen", "22"))
        text = skaliert(n / 7) + QStringLiteral(" Wochen");
    if (n >= schwelle("TageInMonaten", "183"))
        text = skaliert(n / 30.4375) + QStringLiteral(" Monaten");
    if (n >= schwelle("TageInJahren", "556"))
        text = skaliert(n / 365.2425) + QStringLiteral(" Jahren");
    return text;
}

QString RelativeTage(double tage)
{
    // Within two days the rounded offset picks a word: -1 gives index 1, "gestern"; the prefix is
    // dropped for these words. Zero and negative offsets get "vor ", positive ones "in ".
    const double n = platform::roundHalfEven(tage);
    const double a = std::fabs(n);
    QString vorsatz = n > 0 ? QStringLiteral("in ") : QStringLiteral("vor ");
    QString text = QStringLiteral("");
    if (a <= 2) {
        static const char16_t *const nah[] = {u"vorgestern", u"gestern", u"heute", u"morgen", u"übermorgen"};
        text = QString::fromUtf16(nah[int(n) + 2]);
        vorsatz.clear();
    } else {
        text = zahlText(a) + QStringLiteral(" Tagen");
    }
    // These thresholds compare strictly and have other defaults than those of TageText.
    if (a > schwelle("TageInWochen", "31"))
        text = skaliert(a / 7) + QStringLiteral(" Wochen");
    if (a > schwelle("TageInMonaten", "170"))
        text = skaliert(a / 30.436875) + QStringLiteral(" Monaten");
    if (a > schwelle("TageInJahren", "438"))
        text = skaliert(a / 365.2425) + QStringLiteral(" Jahren");
    return vorsatz + text;
}
