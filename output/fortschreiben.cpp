#include "output/fortschreiben.h"

#include "base/text.h"
#include "entry/terminzeile.h"
#include "rules/datum.h"

#include <algorithm>

namespace {

inline char16_t klein(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return KleinBuchstabe(QChar(c)).unicode();
}

bool istTageSchritt(const Terminabstand &a)
{
    return a.einheit == u't' || a.einheit == u'w';
}

qint64 tageJeSchritt(const Terminabstand &a)
{
    return a.einheit == u'w' ? qint64(a.anzahl) * 7 : qint64(a.anzahl);
}

// Moves d on by the cycle until the reporting end reaches heute. False when the cycle
// cannot get there (it does not move forward, or the date leaves the calendar).
bool vorruecken(QDate &d, QDate &ende, const Terminabstand &zyklus, const Terminabstand &bis,
                const QDate &heute)
{
    if (!zyklus.verschiebt() || zyklus.anzahl <= 0)
        return false;
    // Day and week cycles with a day-based end: jump over the whole steps at once.
    if (istTageSchritt(zyklus) && !(bis.einheit == u'm' || bis.einheit == u'q' || bis.einheit == u'j')) {
        const qint64 schritt = tageJeSchritt(zyklus);
        const qint64 fehlend = ende.daysTo(heute);
        const qint64 schritte = (fehlend + schritt - 1) / schritt;
        const QDate neu = d.addDays(schritte * schritt);
        if (!neu.isValid() || neu.year() > 9999)
            return false;
        const QDate neuEnde = DatumVerschieben(bis, neu);
        if (!neuEnde.isValid())
            return false;
        d = neu;
        ende = neuEnde;
        return ende >= heute;
    }
    while (ende < heute) {
        const QDate neu = DatumVerschieben(zyklus, d);
        if (!neu.isValid() || neu <= d)
            return false;
        const QDate neuEnde = DatumVerschieben(bis, neu);
        if (!neuEnde.isValid())
            return false;
        d = neu;
        ende = neuEnde;
    }
    return true;
}

} // namespace

int TerminzeilenVergleich(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar *pa = a.data();
    const QChar *pb = b.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = pa[i].unicode(), cb = pb[i].unicode();
        if (ca == cb)
            continue;
        const char16_t ka = klein(ca), kb = klein(cb);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

void TermineSortieren(QStringList &termine)
{
    const auto kleiner = [](const QString &a, const QString &b) { return TerminzeilenVergleich(a, b) < 0; };
    // The file is written sorted by date, so most tables are sorted already.
    if (std::is_sorted(termine.begin(), termine.end(), kleiner))
        return;
    std::stable_sort(termine.begin(), termine.end(), kleiner);
}

void TermineFortschreiben(QStringList &termine, const QDate &heute)
{
    qsizetype behalten = 0;
    for (qsizetype i = 0; i < termine.size(); ++i) {
        QString &zeile = termine[i];
        bool bleibt = true;
        const TerminzeileTeile t = TerminzeileZerlegen(zeile);
        QDate d = SortierTextDatum(t.terminDatum);
        if (d.isValid()) {
            const Terminabstand bis = Terminabstand::lesen(t.meldenBis);
            QDate ende = DatumVerschieben(bis, d);
            if (ende.isValid() && ende < heute) {
                const bool einmalig = t.zyklus.isEmpty() || t.zyklus == u"-";
                const Terminabstand zyklus = Terminabstand::lesen(t.zyklus);
                if (einmalig || !vorruecken(d, ende, zyklus, bis, heute))
                    bleibt = false;
                else
                    zeile.replace(0, 8, SortierText(d));
            }
        }
        if (bleibt) {
            if (behalten != i)
                termine[behalten] = std::move(zeile);
            ++behalten;
        }
    }
    termine.resize(behalten);
    TermineSortieren(termine);
}
