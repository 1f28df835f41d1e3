// The instrument list as the library fills it: one message per instrument
// (7001, the first with id 0 starting a new list), then the end of the list
// (7009) with the instrument to select; the main window sorts the names and
// fills its instrument choice on the Measure page. The time ends when the
// toolkit has run what the fill left pending. Most of it is the toolkit's
// drop-down list, which takes longer per entry the more it holds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <wx/choice.h>

#include "BenchMainWindow.h"
#include "KxMessageCmd.h"

namespace {

// The instrument selected at the end of the list.
constexpr int32_t kFirstInstrument = 0;

void SendInstrumentList(int count)
{
    for (int id = 0; id < count; ++id) {
        char name[40];
        // Sent in the reverse of the order shown, so that the window's
        // sorting has work to do.
        std::snprintf(name, sizeof name, "Instrument %06d", count - id);
        BenchFromLibrary(CmdAddDevice, id, 0, name);
    }
    BenchFromLibrary(CmdDeviceListDone, kFirstInstrument, 0, "");
}

void BM_InstrumentList(benchmark::State& state)
{
    wxChoice* const choice = BenchInstrumentChoice(state);
    if (choice == nullptr)
        return;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchCountInstructions();
        SendInstrumentList(count);
        BenchDispatchPending();
        BenchStopCountingInstructions();
        state.PauseTiming();
        if (static_cast<int>(choice->GetCount()) != count) {
            state.SkipWithError("the instrument choice does not hold the list");
            break;
        }
        // The next run, and the other benchmarks, start from a short list.
        SendInstrumentList(1);
        BenchDispatchPending();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// One run each: 2,000 entries take seconds.
BENCHMARK(BM_InstrumentList)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
