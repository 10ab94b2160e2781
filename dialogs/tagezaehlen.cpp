/*
 * Counts the days of a date range by weekday and holiday boxes and builds the texts that show the
 * result. TageAuszaehlen walks the range day by day and reports progress through its callback;
 * TageZaehlenErgebnis and TageZaehlenTitel format the result, with the box names from
 * TageZaehlenFeldName.
 */
#include "dialogs/tagezaehlen.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "base/text.h"
#include "rules/einzug.h"

namespace {

QString zahl(qint64 n)
{
    return platform::formatNumber(double(n), 0, true);
}

// The names of the ticked boxes in index order, Sunday first: with Sa and So ticked this gives
// "So, Sa"; with none ticked it gives "-".
QString liste(const std::array<bool, 8> &boxen)
{
    QString text;
    for (int i = 0; i < 8; ++i)
        if (boxen[size_t(i)])
            text += TageZaehlenFeldName(i) + QStringLiteral(", ");
    if (text.isEmpty())
        return QStringLiteral("-");
    text.chop(2);
    return text;
}

} // namespace

QString TageZaehlenFeldName(int index)
{
    static const char *const namen[8] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "Feiertage"};
    // An index outside 0 to 7 gives an empty name.
    return index >= 0 && index < 8 ? QString::fromLatin1(namen[index]) : QString();
}

Zaehlergebnis TageAuszaehlen(const QDate &von, const QDate &bis, const Zaehlregel &regel,
                             const std::function<void(int)> &fortschritt)
{
    Zaehlergebnis e;
    // An invalid date or a reversed range gives 0 and 0.
    if (!von.isValid() || !bis.isValid() || bis < von)
        return e;
    e.gesamt = von.daysTo(bis);
    const size_t fei = size_t(TageZaehlenFeiertage);
    int gemeldet = -1;
    // Starts on the day after von, so the loop runs exactly gesamt times.
    for (QDate tag = von.addDays(1); tag <= bis; tag = tag.addDays(1)) {
        if (fortschritt) {
            const qint64 rest = tag.daysTo(bis);
            // With gesamt 364, the first day leaves rest 363 and gives 100 - 36300 / 365 = 1; the
            // last day gives 100.
            const int wert = int(100 - rest * 100 / (e.gesamt + 1));
            if (wert != gemeldet) {
                gemeldet = wert;
                fortschritt(wert);
            }
        }
        // dayOfWeek runs from Monday 1 to Sunday 7; % 7 turns Sunday into 0, the box order.
        const size_t wt = size_t(tag.dayOfWeek() % 7);
        bool zaehlt = regel.zaehlen[wt];
        // The holiday is looked up only when the weekday box is not ticked and the holiday box is.
        if (!zaehlt && regel.zaehlen[fei] && !FeiertagsName(tag).isEmpty())
            zaehlt = true;
        // The "Nicht zählen" weekday box overrides any reason to count.
        if (regel.nichtZaehlen[wt])
            zaehlt = false;
        if (zaehlt && regel.nichtZaehlen[fei] && !FeiertagsName(tag).isEmpty())
            zaehlt = false;
        if (zaehlt)
            ++e.gezaehlt;
    }
    return e;
}

QString TageZaehlenDatumFehler(const QString &text)
{
    return QStringLiteral("»") + text + QStringLiteral("« ist kein gültiges Datum.");
}

QString TageZaehlenErgebnis(const QString &von, const QString &bis, const Zaehlergebnis &ergebnis,
                            const Zaehlregel &regel)
{
    QString text = QStringLiteral("Der Zeitraum~vom ") + von + QStringLiteral(" bis zum ") + bis;
    text += QStringLiteral("~umfasst insgesamt ") + zahl(ergebnis.gesamt) + QStringLiteral(" Tag")
            + (ergebnis.gesamt == 1 ? QString() : QStringLiteral("e"));
    text += QStringLiteral("~und ") + zahl(ergebnis.gezaehlt) + QStringLiteral(" gezählte Tag")
            + (ergebnis.gezaehlt == 1 ? QString() : QStringLiteral("e")) + QStringLiteral(".");
    text += QStringLiteral("~~Gezählt wurden: ") + liste(regel.zaehlen);
    text += QStringLiteral("~~Nicht gezählt wurden: ") + liste(regel.nichtZaehlen);
    // "~" stands for a line break, "~~" for an empty line between the parts.
    return Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
}

QString TageZaehlenTitel(const Zaehlergebnis &ergebnis)
{
    return QStringLiteral("Tage zählen: ") + zahl(ergebnis.gezaehlt) + QStringLiteral(" / ") + zahl(ergebnis.gesamt);
}

QStringList TageZaehlenDatumsliste(bool bis, const QDate &heute)
{
    QStringList liste{platform::dateText(heute)};
    for (int jahr = 1995; jahr <= 2039; ++jahr)
        liste << (bis ? QStringLiteral("31.12.") : QStringLiteral("01.01.")) + QString::number(jahr);
    return liste;
}
