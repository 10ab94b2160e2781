#include "output/fortschreiben.h"

#include "entry/terminzeile.h"
#include "output/tagesdatum.h"
#include "rules/datum.h"

namespace {

// Moves the day on by the cycle until the reporting end reaches heute. False when the
// cycle cannot get there (it does not move forward, or the date leaves the calendar).
bool vorruecken(qint64 &tag, qint64 &ende, const Terminabstand &zyklus, const Terminabstand &bis, qint64 heute)
{
    if (!zyklus.verschiebt() || zyklus.anzahl <= 0)
        return false;
    // Day and week cycles with a day-based end: jump over the whole steps at once.
    if (Tagesdatum::inTagen(zyklus) && Tagesdatum::inTagen(bis)) {
        const qint64 schritt = Tagesdatum::tageJeSchritt(zyklus);
        const qint64 schritte = (heute - ende + schritt - 1) / schritt;
        const qint64 neu = Tagesdatum::verschieben(Terminabstand{int(std::min<qint64>(schritte * zyklus.anzahl, 1 << 30)),
                                                                 zyklus.einheit},
                                                   tag);
        const qint64 neuEnde = Tagesdatum::verschieben(bis, neu);
        if (neu == Tagesdatum::kKein || neuEnde == Tagesdatum::kKein)
            return false;
        tag = neu;
        ende = neuEnde;
        return ende >= heute;
    }
    while (ende < heute) {
        const qint64 neu = Tagesdatum::verschieben(zyklus, tag);
        if (neu == Tagesdatum::kKein || neu <= tag)
            return false;
        const qint64 neuEnde = Tagesdatum::verschieben(bis, neu);
        if (neuEnde == Tagesdatum::kKein)
            return false;
        tag = neu;
        ende = neuEnde;
    }
    return true;
}

} // namespace

void TermineFortschreiben(Terminliste &termine, const QDate &heute)
{
    using namespace Terminspalte;
    const qint64 h = heute.toJulianDay();
    Tagesdatum::Abstaende abstaende;
    std::vector<char> bleibt(size_t(termine.size()), 1);
    std::vector<qsizetype> bewegt;
    for (qsizetype i = 0; i < termine.size(); ++i) {
        qint64 tag = termine.tagnummer(i);
        if (tag == Tagesdatum::kKein)
            continue;
        const Terminabstand bis = abstaende.vorwaerts(termine.feld(i, Bis, BisBreite));
        qint64 ende = Tagesdatum::verschieben(bis, tag);
        if (ende == Tagesdatum::kKein || ende >= h)
            continue;
        const QByteArrayView z = termine.feld(i, Zyklus, ZyklusBreite);
        if (z.isEmpty() || z == "-" || !vorruecken(tag, ende, abstaende.vorwaerts(z), bis, h)) {
            bleibt[size_t(i)] = 0;
            continue;
        }
        termine.datumSetzen(i, QDate::fromJulianDay(tag));
        bleibt[size_t(i)] = 2;
    }
    // Only the moved lines can be out of place in a file that was written sorted.
    qsizetype neu = 0;
    termine.behalten([&](qsizetype i) {
        if (bleibt[size_t(i)] == 2)
            bewegt.push_back(neu);
        if (bleibt[size_t(i)] != 0)
            ++neu;
        return bleibt[size_t(i)] != 0;
    });
    termine.sortieren(bewegt);
}

void TermineFortschreiben(QStringList &termine, const QDate &heute)
{
    Terminliste l = Terminliste::ausZeilen(termine);
    TermineFortschreiben(l, heute);
    termine = l.zeilen();
}

void TermineSortieren(QStringList &termine)
{
    Terminliste l = Terminliste::ausZeilen(termine);
    l.sortieren();
    termine = l.zeilen();
}

int TerminzeilenVergleich(const QString &a, const QString &b)
{
    const Terminliste l = Terminliste::ausZeilen({a, b});
    return l.vergleichen(0, 1);
}
