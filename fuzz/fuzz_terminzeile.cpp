// Feeds arbitrary bytes (at most 16 KiB) as appointment lines, one per text line, to the
// fixed-column reader and writer, the edit-field rules and the expiry pass. Checks:
// - reading and building a line gives it back byte for byte (when it is at least 37
//   characters long and ends in no blank), and the fields read back unchanged;
// - taking over the edit fields of a line stores valid codes and a message that ends in
//   neither a blank nor a line break, and doing it a second time changes nothing;
// - the display line ends with the message as stored;
// - the expiry pass loses no line, and a pass that completes leaves the table sorted.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "entry/ablauf.h"
#include "entry/terminzeile.h"
#include "fuzzhilfe.h"

namespace {

bool gleich(const Termin &a, const Termin &b)
{
    return a.terminDatum == b.terminDatum && a.meldenAb == b.meldenAb && a.meldenBis == b.meldenBis
           && a.filter == b.filter && a.zyklus == b.zyklus && a.meldenAn == b.meldenAn && a.meldung == b.meldung;
}

void zeilePruefen(const QString &zeile)
{
    using namespace Terminspalte;
    const Termin t = TerminzeileLesen(zeile);
    const QString gebaut = TerminzeileBauen(t);
    pruefen(gleich(TerminzeileLesen(gebaut), t));
    if (zeile.size() >= Meldung && !zeile.endsWith(u' '))
        pruefen(gebaut == zeile);
    const TerminzeileTeile teile = TerminzeileZerlegen(zeile);
    pruefen(teile.meldung == t.meldung && teile.filter == t.filter && teile.zyklus == t.zyklus);

    // Taking the edit fields over again.
    QStringList abgelehnt;
    const QString uebernommen = TerminzeileUebernehmen(TermineingabenAusZeile(zeile), zeile, &abgelehnt);
    const Termin u = TerminzeileLesen(uebernommen);
    pruefen(AbstandGueltig(u.meldenAb) && AbstandGueltig(u.meldenBis) && AbstandGueltig(u.zyklus));
    const QStringView meldung = TerminMeldungRoh(uebernommen);
    pruefen(!meldung.isEmpty() && !meldung.endsWith(u' ') && !meldung.endsWith(u"°°"));
    pruefen(!u.meldenAn.isEmpty() && u.meldenAn.size() <= AnBreite);
    const QString zweimal = TerminzeileUebernehmen(TermineingabenAusZeile(uebernommen), uebernommen);
    pruefen(zweimal == uebernommen);

    pruefen(Anzeigezeile(zeile).endsWith(TerminMeldungRoh(zeile)));

    // The counter token is replaced wherever its text occurs in the line, so only a failed
    // raise is sure to leave the line alone.
    QString gezaehlt = zeile;
    if (!ZyklusZaehlerErhoehen(gezaehlt))
        pruefen(gezaehlt == zeile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhilfe::einrichten();
    if (size > 16384)
        return 0;
    const QStringList zeilen = platform::splitLines(fuzzhilfe::text(data, size));
    for (const QString &z : zeilen)
        zeilePruefen(z);

    QStringList tabelle = zeilen;
    QList<AbgelaufenerTermin> abgelaufen;
    const AblaufErgebnis r = AbgelaufeneVerarbeiten(tabelle, QDate(2001, 5, 16), &abgelaufen);
    pruefen(tabelle.size() + abgelaufen.size() == zeilen.size());
    if (r.ok) {
        for (qsizetype i = 1; i < tabelle.size(); ++i)
            pruefen(DatumSortierVergleich(tabelle[i - 1], tabelle[i]) <= 0);
        // A second pass on the same day finds nothing more to expire.
        QStringList nochmal = tabelle;
        QList<AbgelaufenerTermin> mehr;
        const AblaufErgebnis r2 = AbgelaufeneVerarbeiten(nochmal, QDate(2001, 5, 16), &mehr);
        pruefen(r2.ok && mehr.isEmpty() && nochmal == tabelle);
    } else {
        pruefen(r.fehlerIndex >= 0 && r.fehlerIndex < zeilen.size());
    }
    return 0;
}
