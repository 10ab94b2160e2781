// The entry program's expiry pass on n generated lines saved three days before the day of
// the run (rolls forward the lines whose range has passed, counts their repetitions, sorts),
// and the date sort alone on lines in random order. Items are lines.
#include "support/generator.h"

#include "entry/ablauf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

const QStringList &zeilen(int n)
{
    static std::map<int, QStringList> alle;
    auto it = alle.find(n);
    if (it == alle.end())
        it = alle.emplace(n, bench::TermineGeladen(n, bench::Stichtag().date().addDays(-3))).first;
    return it->second;
}

void BM_Ablauf(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QDate heute = bench::Stichtag().date();
    for (auto _ : state) {
        state.PauseTiming();
        QStringList tabelle = zeilen(n);
        tabelle.detach();
        QList<AbgelaufenerTermin> abgelaufen;
        state.ResumeTiming();
        const AblaufErgebnis r = AbgelaufeneVerarbeiten(tabelle, heute, &abgelaufen);
        if (!r.ok)
            state.SkipWithError("Ablauf gestoppt");
        benchmark::DoNotOptimize(tabelle.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Ablauf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_NachDatumOrdnen(benchmark::State &state)
{
    const int n = int(state.range(0));
    QStringList gemischt = zeilen(n);
    std::shuffle(gemischt.begin(), gemischt.end(), std::mt19937(7));
    for (auto _ : state) {
        state.PauseTiming();
        QStringList tabelle = gemischt;
        tabelle.detach();
        state.ResumeTiming();
        NachDatumOrdnen(tabelle);
        benchmark::DoNotOptimize(tabelle.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NachDatumOrdnen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
