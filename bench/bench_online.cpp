// The online program's re-read after a change notice, on n generated lines that the entry
// program saved on the day of the run: the notice is read and reset, the file read and
// decoded, the table rolled forward in memory and the day's timed list built (only the
// appointment's own day, as set by default, or the whole reporting range). Items are lines.
#include "support/generator.h"

#include "base/clock.h"
#include "companions/online/onlinetermine.h"
#include "rules/datenordner.h"


#include <benchmark/benchmark.h>

namespace {

void dateiAblegen(int n)
{
    static int abgelegt = -1;
    if (abgelegt != n)
        bench::TermineAblegen(n, bench::Stichtag().date());
    abgelegt = n;
}

void BM_Neulesen(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool nurTerminTag = state.range(1) != 0;
    bench::umgebung();
    dateiAblegen(n);
    const QDate heute = platform::today();
    qsizetype gelistet = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AenderungSetzen(true);
        state.ResumeTiming();
        if (!AenderungGemeldet()) {
            state.SkipWithError("keine Änderung gemeldet");
            break;
        }
        AenderungSetzen(false);
        OnlineTermineGelesen g = OnlineTermineLesen(TermineDatei());
        QStringList termine = std::move(g.termine);
        const OnlineFortschreibung f = OnlineTermineFortschreiben(termine, heute);
        const QStringList liste = TermineHeuteErmitteln(termine, heute, heute, nurTerminTag);
        if (g.status != OnlineTermineGelesen::Gelesen || termine.size() != n || !f.fehlerhaft.isEmpty()) {
            state.SkipWithError("Termine nicht gelesen");
            break;
        }
        gelistet = liste.size();
        benchmark::DoNotOptimize(gelistet);
    }
    state.counters["gelistet"] = double(gelistet);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Neulesen)
    ->ArgNames({"n", "nurTerminTag"})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
