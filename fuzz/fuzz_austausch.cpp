// Feeds arbitrary bytes (at most 32 KiB) as an exchange file, one appointment line per text
// line, to the check and the take-over of the exchange load. Checks:
// - a line the check accepts holds a message of 1 to 1024 characters, a real date in columns
//   1-8 and reporting and cycle codes the programs can rely on;
// - the take-over turns an "@" message of any form into "@@" and its target and leaves every
//   other line as it is, keeps an accepted line accepted unless the message was already at
//   its longest, and a second take-over changes nothing;
// - the message of a line taken over never opens its target unasked.
#include "base/codec.h"
#include "base/dialog.h"
#include "base/text.h"
#include "entry/austausch.h"
#include "entry/terminzeile.h"
#include "fuzzhilfe.h"
#include "rules/datum.h"
#include "rules/programmstart.h"

namespace {

int fragen = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool bereit = [] {
        fuzzhilfe::einrichten();
        // Every question answered No: a target opens only after a Yes.
        platform::setMsgBoxHandler([](const QString &, int, const QString &) {
            ++fragen;
            return int(platform::vbNo);
        });
        return true;
    }();
    (void)bereit;
    if (size > 32768)
        return 0;
    using namespace Terminspalte;
    const QStringList zeilen = platform::splitLines(fuzzhilfe::text(data, size));
    for (const QString &zeile : zeilen) {
        const bool gueltig = AustauschZeileGueltig(zeile);
        if (gueltig) {
            pruefen(zeile.size() > Meldung && zeile.size() <= Meldung + 1024);
            pruefen(SortierTextDatum(QStringView(zeile).left(DatumBreite)).isValid());
            const Termin t = TerminzeileLesen(zeile);
            for (const QString &code : {t.meldenAb, t.meldenBis, t.zyklus})
                pruefen(AbstandGueltig(GrossText(code.trimmed())));
        }

        const QString neu = AustauschZeileUebernehmen(zeile);
        const QString alt = TerminMeldungRoh(zeile).toString();
        pruefen(alt.startsWith(u'@') ? neu == zeile.left(Meldung) + QStringLiteral("@@") + StartZiel(alt) : neu == zeile);
        pruefen(AustauschZeileUebernehmen(neu) == neu);
        if (gueltig && zeile.size() < Meldung + 1024)
            pruefen(AustauschZeileGueltig(neu));

        const QString meldung = TerminMeldungRoh(neu).toString();
        if (meldung.startsWith(u'@')) {
            ProgrammstartErgebnis e;
            fragen = 0;
            ProgrammstartAusMeldung(meldung, &e);
            pruefen(e.art != ProgrammstartErgebnis::Geoeffnet);
            if (e.art == ProgrammstartErgebnis::Abgelehnt)
                pruefen(fragen > 0);
        }
    }
    return 0;
}
