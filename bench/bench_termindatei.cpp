// Loading and saving the appointment file Dorvel.Dvl of n generated lines (saved three days
// before the day of the run):
// - Laden: the entry program's TermineLaden (read, decode, version rules, duplicates, table,
//   expiry pass with roll-forward and sort);
// - Speichern: TermineSpeichern (expiry pass, backup, atomic write, change notice) of a table
//   that needs no roll-forward;
// - Auswerten and Inhalt: decoding and encoding alone, without the file.
// Items are lines. The output program's reader is measured in bench_tagesausgabe.
#include "support/generator.h"

#include "base/codec.h"
#include "entry/termindatei.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

bench::Umgebung &umgebung()
{
    static bench::Umgebung u;
    return u;
}

const QStringList &zeilen(int n)
{
    static std::map<int, QStringList> alle;
    auto it = alle.find(n);
    if (it == alle.end())
        it = alle.emplace(n, bench::TermineGeladen(n, bench::Stichtag().date().addDays(-3))).first;
    return it->second;
}

void dateiAblegen(int n)
{
    const QByteArray inhalt = bench::TermineDateiErzeugen(zeilen(n));
    QFile f(umgebung().termineDatei());
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("Termindatei nicht geschrieben");
}

void BM_Laden(benchmark::State &state)
{
    const int n = int(state.range(0));
    umgebung();
    dateiAblegen(n);
    for (auto _ : state) {
        Termintabelle tabelle;
        TermineLaden(tabelle);
        // The expiry pass takes the one-time appointments of the last three days out.
        if (tabelle.anzahl() + tabelle.vorgemerkt().size() != n) {
            std::fprintf(stderr, "%d + %d != %d\n", tabelle.anzahl(), int(tabelle.vorgemerkt().size()), n);
            state.SkipWithError("falsche Zahl von Terminen");
        }
        benchmark::DoNotOptimize(tabelle.anzahl());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Laden)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Speichern(benchmark::State &state)
{
    const int n = int(state.range(0));
    umgebung();
    dateiAblegen(n);
    Termintabelle tabelle;
    TermineLaden(tabelle);
    for (auto _ : state) {
        if (!TermineSpeichern(tabelle))
            state.SkipWithError("nicht gespeichert");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Speichern)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Auswerten(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QByteArray bytes = bench::TermineDateiErzeugen(zeilen(n));
    for (auto _ : state) {
        const TermineGelesen g = TermineAuswerten(platform::linesFromCp1252(bytes));
        benchmark::DoNotOptimize(g.zeilen.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Auswerten)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Inhalt(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QStringList &z = zeilen(n);
    for (auto _ : state) {
        const QByteArray bytes = TermineDateiInhalt(z, QStringLiteral("4.100000"));
        benchmark::DoNotOptimize(bytes.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Inhalt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
