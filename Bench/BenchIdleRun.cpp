// One idle run of the toolkit over the main window on its Measure page, its
// instrument list as the library filled it at start (one name shortened to
// fit the list): each control is sent its update-UI event, which the main
// window's handlers answer. Every quality bar's new value and every yield of
// the program runs one, so what it costs is paid many times over during an
// evaluation.
#include <benchmark/benchmark.h>

#include <wx/app.h>

#include "BenchMainWindow.h"

namespace {

void BM_IdleRun(benchmark::State& state)
{
    if (BenchInstrumentChoice(state) == nullptr)
        return;
    BenchDispatchPending();
    for (auto _ : state) {
        BenchCountInstructions();
        wxTheApp->ProcessIdle();
        BenchStopCountingInstructions();
    }
}
BENCHMARK(BM_IdleRun)->Unit(benchmark::kMicrosecond);

}  // namespace
