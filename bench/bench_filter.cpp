// The appointment filter and the expression evaluator on n filters and n calculations as
// the generated appointment files hold them, and the whole message expansion (formulas,
// abbreviations, calculations) of n due messages. Items are evaluations.
#include "support/generator.h"

#include "rules/ausdruck.h"
#include "rules/filter.h"
#include "rules/formeln.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Filter(benchmark::State &state)
{
    const int n = int(state.range(0));
    static bench::Umgebung umgebung;
    const QStringList filter = bench::FilterErzeugen(n);
    const QDateTime tag = bench::Stichtag();
    const QString termin = QStringLiteral("20.05.2026"), beginn = QStringLiteral("06.05.2026");
    for (auto _ : state) {
        int treffer = 0;
        for (const QString &f : filter)
            treffer += FilterErfuellt(f, tag, termin, beginn);
        benchmark::DoNotOptimize(treffer);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Filter)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Ausdruck(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QStringList ausdruecke = bench::AusdrueckeErzeugen(n);
    for (auto _ : state) {
        double summe = 0;
        for (const QString &a : ausdruecke) {
            QString text = a;
            summe += AusdruckBerechnen(text).wert;
        }
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Ausdruck)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Formeln(benchmark::State &state)
{
    const int n = int(state.range(0));
    static bench::Umgebung umgebung;
    // The messages of the generated lines, expanded as due messages are.
    QStringList meldungen;
    for (const QString &z : bench::TermineErzeugen(n, bench::Stichtag().date()))
        meldungen.append(z.mid(37));
    const QDateTime jetzt = bench::Stichtag();
    const QString datum = QStringLiteral("20.05.2026");
    for (auto _ : state) {
        qsizetype laenge = 0;
        for (const QString &m : meldungen)
            laenge += FormelnAuswerten(m, jetzt, datum).size();
        benchmark::DoNotOptimize(laenge);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Formeln)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
