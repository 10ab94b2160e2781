// Feeds arbitrary bytes (at most 16 KiB) as the lines of an appointment file of the older
// column layout (header version 3.60) to the conversion. Checks: each line is taken exactly
// when columns 1-10 read as a date, and then becomes an appointment line with that date, valid
// codes in "melden ab", "melden bis" and "Zyklus", an addressee and a message that is not
// empty; every refused line gets its warning; a converted line survives the edit-field rules
// unchanged.
#include "base/clock.h"
#include "base/codec.h"
#include "entry/termindatei.h"
#include "entry/terminzeile.h"
#include "fuzzhilfe.h"
#include "rules/datum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhilfe::einrichten();
    if (size > 16384)
        return 0;
    const QStringList zeilen = platform::splitLines(fuzzhilfe::text(data, size));

    qsizetype genommen = 0, abgelehnt = 0;
    for (const QString &alt : zeilen) {
        if (alt.isEmpty())
            continue;
        QString zeile, meldung;
        const bool ok = AltzeileWandeln(alt, zeile, &meldung);
        QDate datum;
        pruefen(ok == platform::parseDate(alt.left(10), datum));
        if (!ok) {
            ++abgelehnt;
            continue;
        }
        ++genommen;
        const Termin t = TerminzeileLesen(zeile);
        pruefen(SortierTextDatum(t.terminDatum) == datum);
        pruefen(AbstandGueltig(t.meldenAb) && AbstandGueltig(t.meldenBis) && AbstandGueltig(t.zyklus));
        pruefen(!t.meldenAn.isEmpty() && !t.meldung.isEmpty());
        pruefen(TerminzeileUebernehmen(TermineingabenAusZeile(zeile), zeile) == zeile);
    }

    QStringList datei = zeilen;
    datei.prepend(QStringLiteral("..Dorvelin 3.60"));
    const TermineGelesen g = TermineAuswerten(datei);
    pruefen(g.art == Dateiart::AltesLayout);
    pruefen(g.zeilen.size() == genommen && g.abgelehnt.size() == abgelehnt);
    return 0;
}
