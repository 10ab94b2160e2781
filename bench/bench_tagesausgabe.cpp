// The day output of the output program without its window, on generated appointment files
// saved three days before the day of the run:
// - Tagesausgabe: what one run computes: read the file, roll forward, sort, test every line,
//   expand the due messages, add the feed texts;
// - Tagesausgabe_Test: only the due test and the expansion, on a table already rolled forward;
// - Lesen: only reading the file (mapped, lines in place);
// - Fortschreiben: only the roll-forward and the sort.
// Items are appointments, so items_per_second gives the cost per appointment.
#include "support/generator.h"

#include "output/fortschreiben.h"
#include "output/tagesausgabe.h"
#include "output/terminliste.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <map>

namespace {

bench::Umgebung &umgebung()
{
    static bench::Umgebung u;
    return u;
}

// The file for n lines, written once per n into the data folder of the environment.
const QByteArray &datei(int n)
{
    static std::map<int, QByteArray> dateien;
    auto it = dateien.find(n);
    if (it == dateien.end())
        it = dateien.emplace(n, bench::TermineDateiErzeugen(bench::TermineErzeugen(n, bench::Stichtag().date().addDays(-3))))
                 .first;
    return it->second;
}

void dateiAblegen(int n)
{
    QFile f(umgebung().termineDatei());
    if (!f.open(QIODevice::WriteOnly) || f.write(datei(n)) != datei(n).size())
        qFatal("Termindatei nicht geschrieben");
}

void BM_Tagesausgabe(benchmark::State &state)
{
    const int n = int(state.range(0));
    umgebung();
    dateiAblegen(n);
    const QDateTime jetzt = bench::Stichtag();
    int gemeldet = 0;
    for (auto _ : state) {
        const AusgabeEinstellungen einstellungen = AusgabeEinstellungen::lesen();
        TermineDateiInhalt inhalt = TermineDateiLesen(umgebung().termineDatei());
        if (inhalt.status != TermineDateiInhalt::Gelesen)
            state.SkipWithError("Termindatei nicht gelesen");
        TermineFortschreiben(inhalt.termine, jetzt.date());
        const Tagesausgabe a = TagesausgabeBerechnen(inhalt.termine, jetzt, einstellungen,
                                                     EinzugsTexteLesen(einstellungen, jetzt.date()), QString());
        gemeldet = a.meldungenAnzahl;
        benchmark::DoNotOptimize(a.abschnitte[2].size());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["gemeldet"] = gemeldet;
}
BENCHMARK(BM_Tagesausgabe)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Tagesausgabe_Test(benchmark::State &state)
{
    const int n = int(state.range(0));
    umgebung();
    const QDateTime jetzt = bench::Stichtag();
    TermineDateiInhalt inhalt = TermineDateiAuswerten(datei(n));
    TermineFortschreiben(inhalt.termine, jetzt.date());
    const AusgabeEinstellungen einstellungen = AusgabeEinstellungen::lesen();
    const QStringList einzug = EinzugsTexteLesen(einstellungen, jetzt.date());
    for (auto _ : state) {
        const Tagesausgabe a = TagesausgabeBerechnen(inhalt.termine, jetzt, einstellungen, einzug, QString());
        benchmark::DoNotOptimize(a.meldungenAnzahl);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Tagesausgabe_Test)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The output program's reader: the mapped file, lines in place.
void BM_Lesen(benchmark::State &state)
{
    const int n = int(state.range(0));
    umgebung();
    dateiAblegen(n);
    for (auto _ : state) {
        const TermineDateiInhalt inhalt = TermineDateiLesen(umgebung().termineDatei());
        if (inhalt.termine.size() != n)
            state.SkipWithError("falsche Zahl von Terminen");
        benchmark::DoNotOptimize(inhalt.termine.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Lesen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Fortschreiben(benchmark::State &state)
{
    const int n = int(state.range(0));
    umgebung();
    const QDate heute = bench::Stichtag().date();
    const TermineDateiInhalt inhalt = TermineDateiAuswerten(datei(n));
    for (auto _ : state) {
        state.PauseTiming();
        Terminliste liste = inhalt.termine;
        state.ResumeTiming();
        TermineFortschreiben(liste, heute);
        benchmark::DoNotOptimize(liste.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Fortschreiben)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
