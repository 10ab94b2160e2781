// The entry program's main window on n generated appointments (30,000 is the most its
// commands allow), offscreen: from creating the window through its start-up (settings,
// loading the file, expiry pass, sort, selection, edit pane) and show() to the end of its
// first paint. Processor time of the whole process; items are lines.
// - Start: a window of a process that has shown one before (fonts, style and icons loaded);
// - Kaltstart: the first window of the process, from creating the application object on,
//   as a start of the program pays it (without the dynamic linker's work before main()).
//   It runs once and only as the first benchmark of the process.
#include "support/generator.h"

#include "base/dialog.h"
#include "base/paths.h"
#include "base/programm.h"
#include "entry/gui/hauptfenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void dateiAblegen(int n)
{
    static int abgelegt = -1;
    if (abgelegt != n)
        bench::TermineAblegen(n, bench::Stichtag().date().addDays(-3));
    abgelegt = n;
}

// Notes the first paint of the list's viewport; the window's controls are painted in the
// same pass of the backing store.
class Anstrich : public QObject
{
public:
    bool gemalt = false;

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            gemalt = true;
        return QObject::eventFilter(objekt, e);
    }
};

// One start of the window up to its first paint; false when it did not get there.
bool starten(int n)
{
    auto fenster = std::make_unique<Main>();
    // The tips belong to the moment after the first paint.
    fenster->TipsGezeigt = true;
    if (!fenster->Form_Load())
        return false;
    Anstrich anstrich;
    fenster->ListeAnzeige->viewport()->installEventFilter(&anstrich);
    fenster->show();
    QElapsedTimer uhr;
    uhr.start();
    while (!anstrich.gemalt && uhr.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The pass that painted the list also painted the rest of the window.
    QCoreApplication::processEvents();
    const bool ok = anstrich.gemalt && fenster->tabelle().anzahl() + fenster->tabelle().vorgemerkt().size() == n;
    fenster->ListeAnzeige->viewport()->removeEventFilter(&anstrich);
    DateiReservierung(0);
    return ok;
}

// The application object, made when first needed.
bool anwendung()
{
    if (QCoreApplication::instance())
        return false;
    static int argc = 1;
    static char name[] = "dorvelin";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}

void BM_Kaltstart(benchmark::State &state)
{
    const int n = int(state.range(0));
    bench::umgebung();
    dateiAblegen(n);
    for (auto _ : state) {
        if (!anwendung()) {
            state.SkipWithError("nur als erster Lauf des Prozesses");
            break;
        }
        if (!starten(n))
            state.SkipWithError("Fenster nicht gestartet oder nicht gemalt");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Kaltstart)
    ->Arg(30000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_Start(benchmark::State &state)
{
    const int n = int(state.range(0));
    bench::umgebung();
    dateiAblegen(n);
    anwendung();
    for (auto _ : state) {
        if (!starten(n))
            state.SkipWithError("Fenster nicht gestartet oder nicht gemalt");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Start)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::setProgramName(QStringLiteral("dorvelin"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
