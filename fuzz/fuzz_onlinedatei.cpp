// Feeds arbitrary bytes (at most 32 KiB) as the appointment file to the online output's
// reader, its roll-forward and the day's timed list. Checks:
// - a file of a current version gives the same lines as the entry program reads (empty lines
//   and equal neighbours aside, which only the entry program drops);
// - the roll-forward loses no line but the expired one-time ones, and a second one on the
//   same day changes nothing;
// - each line it rolls forward gets the date and counter the entry program's expiry pass
//   gives it (the online output jumps over whole weeks at once, the entry program steps);
// - every item of the day's list carries the clock-time key of its message, no "@" message
//   and no "-------"; the list is in the order of its keys; the keys read below 2400.
#include "base/clock.h"
#include "base/codec.h"
#include "companions/online/onlinetermine.h"
#include "entry/ablauf.h"
#include "entry/termindatei.h"
#include "entry/terminzeile.h"
#include "fuzzhilfe.h"

namespace {

QStringList ohneLeereUndNachbarn(const QStringList &zeilen)
{
    QStringList out;
    for (const QString &z : zeilen)
        if (!z.isEmpty() && (out.isEmpty() || out.last() != z))
            out.append(z);
    return out;
}

bool schluesselGueltig(const QString &s)
{
    if (s == QLatin1String("----"))
        return true;
    if (s.size() != 4)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return s < QLatin1String("2400");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhilfe::einrichten();
    if (size > 32768)
        return 0;
    const QByteArray bytes = fuzzhilfe::bytes(data, size);
    const QDate heute(2001, 5, 16);
    const OnlineTermineGelesen g = OnlineTermineAuswerten(bytes);
    if (g.status != OnlineTermineGelesen::Gelesen)
        return 0;
    QStringList termine = g.termine;

    const TermineGelesen e = TermineAuswerten(platform::splitLines(platform::fromCp1252(bytes)));
    if (e.art == Dateiart::Aktuell)
        pruefen(ohneLeereUndNachbarn(termine) == e.zeilen);

    for (const QString &z : termine)
        pruefen(schluesselGueltig(ZeitSchluessel(TerminMeldungRoh(z).trimmed())));

    const OnlineFortschreibung r = OnlineTermineFortschreiben(termine, heute);
    pruefen(termine.size() + r.entfernt == g.termine.size());
    QStringList nochmal = termine;
    const OnlineFortschreibung r2 = OnlineTermineFortschreiben(nochmal, heute);
    pruefen(r2.entfernt == 0 && r2.verschoben == 0 && nochmal == termine);

    // Line by line against the entry program's expiry pass.
    for (const QString &z : g.termine) {
        QStringList eins{z}, online{z};
        const AblaufErgebnis a = AbgelaufeneVerarbeiten(eins, heute, nullptr);
        OnlineTermineFortschreiben(online, heute);
        if (a.ok)
            pruefen(eins == online);
    }

    for (const bool nurTag : {false, true}) {
        const QStringList liste = TermineHeuteErmitteln(termine, heute, heute, nurTag);
        for (qsizetype i = 0; i < liste.size(); ++i) {
            const QString &eintrag = liste[i];
            pruefen(eintrag.size() >= 22 && eintrag[4] == u' ');
            const QString meldung = eintrag.mid(22);
            pruefen(eintrag.left(4) == ZeitSchluessel(meldung) && eintrag.left(4) != QLatin1String("----"));
            pruefen(!meldung.startsWith(u'@') && !meldung.contains(QLatin1String("-------")));
            pruefen(AnzeigeAusHeuteEintrag(eintrag) == eintrag.mid(5));
            if (i > 0)
                pruefen(liste[i - 1].left(4) <= eintrag.left(4));
        }
    }
    return 0;
}
