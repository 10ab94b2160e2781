// Feeds arbitrary bytes (at most 32 KiB) as the appointment file to the output program's
// reader, its roll-forward and the day output. Checks:
// - every line of the file is read, unchanged;
// - after the roll-forward the table is in order, no line whose range still reaches today
//   was dropped, and a second roll-forward on the same day changes nothing;
// - each line it rolls forward gets the date the entry program's expiry pass gives it;
// - the day output's sections are empty or whole lines, the notice for an empty day is there
//   exactly when nothing was listed, and without chances the same day gives the same output
//   twice.
#include "base/clock.h"
#include "base/codec.h"
#include "entry/ablauf.h"
#include "entry/terminzeile.h"
#include "fuzzhilfe.h"
#include "output/fortschreiben.h"
#include "output/tagesausgabe.h"
#include "output/terminliste.h"
#include "rules/datum.h"

namespace {

bool ganzeZeilen(const QString &abschnitt)
{
    return abschnitt.isEmpty() || abschnitt.endsWith(QLatin1String("\r\n"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhilfe::einrichten();
    if (size > 32768)
        return 0;
    const QByteArray bytes = fuzzhilfe::bytes(data, size);
    const QDateTime jetzt(QDate(2001, 5, 16), QTime(9, 0));
    const QDate heute = jetzt.date();
    TermineDateiInhalt d = TermineDateiAuswerten(bytes);
    if (d.status != TermineDateiInhalt::Gelesen)
        return 0;
    const QStringList gelesen = d.termine.zeilen();
    pruefen(gelesen == platform::splitLines(platform::fromCp1252(bytes)).mid(1));

    TermineFortschreiben(d.termine, heute);
    const QStringList gerollt = d.termine.zeilen();
    for (qsizetype i = 1; i < d.termine.size(); ++i)
        pruefen(d.termine.vergleichen(i - 1, i) <= 0);
    // A line whose reporting end reaches today stays.
    for (const QString &z : gelesen) {
        const QDate datum = SortierTextDatum(z);
        const QDate ende = datum.isValid() ? DatumVerschieben(TerminFeld(z, Terminspalte::Bis, Terminspalte::BisBreite), datum)
                                           : QDate();
        if (ende.isValid() && ende >= heute)
            pruefen(gerollt.contains(z));
    }
    Terminliste nochmal = d.termine;
    TermineFortschreiben(nochmal, heute);
    pruefen(nochmal.zeilen() == gerollt);

    // Line by line against the entry program's expiry pass (dates only: the counter is the
    // entry program's business).
    for (const QString &z : gelesen) {
        QStringList eins{z};
        const AblaufErgebnis a = AbgelaufeneVerarbeiten(eins, heute, nullptr);
        Terminliste ausgabe = Terminliste::ausZeilen({z});
        TermineFortschreiben(ausgabe, heute);
        // A line without a valid date stays as it is in the entry program; the output program
        // has no date to compare it by.
        if (a.ok && a.ohneDatum.isEmpty() && eins.size() == 1 && ausgabe.size() == 1)
            pruefen(ausgabe.zeile(0).left(8) == eins.first().left(8));
    }

    AusgabeEinstellungen e;
    e.benutzername = QStringLiteral("Anna");
    e.dciOut.clear();
    const Tagesausgabe a = TagesausgabeBerechnen(d.termine, jetzt, e, {}, QString());
    for (const QString &abschnitt : a.abschnitte)
        pruefen(ganzeZeilen(abschnitt) || &abschnitt == &a.abschnitte[7]);
    pruefen((a.meldungenAnzahl == 0) == a.abschnitte[2].startsWith(QStringLiteral("Für heute liegen keine Meldungen vor.")));
    // Chances ("50%", "dyn%") draw from the random source: only without them is the output
    // the same twice.
    if (!bytes.contains('%')) {
        const Tagesausgabe b = TagesausgabeBerechnen(d.termine, jetzt, e, {}, QString());
        pruefen(a.abschnitte == b.abschnitte && a.meldungenAnzahl == b.meldungenAnzahl);
    }
    return 0;
}
