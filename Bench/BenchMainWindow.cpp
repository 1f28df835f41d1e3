#include "BenchMainWindow.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#define BENCH_DUMP_STATS() CALLGRIND_DUMP_STATS
#else
#define BENCH_TOGGLE_COLLECT()
#define BENCH_DUMP_STATS()
#endif

#include <benchmark/benchmark.h>

#include <chrono>

#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "BenchDisplay.h"
#include "KxCommObject.h"
#include "KxMessageCmd.h"
#include "KxwxTEPODlg.h"
#include "wxTEPO_wdr.h"

namespace {

constexpr int32_t kRefId = 100;
constexpr int32_t kInstruments = 8;

}  // namespace

void BenchFromLibrary(int32_t cmd, int32_t data, int32_t data2, const std::string& text)
{
    KxwxCommFunc(cmd, data2, text.c_str(), data, kRefId);
}

KxwxTEPODlg& BenchMainWindow()
{
    static KxwxTEPODlg* const window = [] {
        auto* dialog = new KxwxTEPODlg(nullptr, kRefId);
        BenchFromLibrary(CmdStartup, 1, 0, "");
        // As the library starts it: its instruments listed, the first
        // selected, one name too long for the list (shortened, with its
        // whole name as the tooltip).
        BenchFromLibrary(CmdAddDevice, 0, 0,
                         "Spectrophotometer with a name far longer than the list is wide");
        for (int32_t id = 1; id < kInstruments; ++id)
            BenchFromLibrary(CmdAddDevice, id, 0, "Instrument " + std::to_string(id));
        BenchFromLibrary(CmdDeviceListDone, 0, 0, "");
        dialog->Show();
        // Until the window is on screen and painted once.
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        return dialog;
    }();
    return *window;
}

wxChoice* BenchInstrumentChoice(benchmark::State& state)
{
    if (!BenchDisplayReady()) {
        state.SkipWithError("no display: the main window needs the toolkit");
        return nullptr;
    }
    auto* choice = dynamic_cast<wxChoice*>(BenchMainWindow().FindWindow(PATDeviceChsr));
    if (choice == nullptr)
        state.SkipWithError("the main window has no instrument choice");
    return choice;
}

void BenchDispatchPending()
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (loop.Pending()) loop.Dispatch();
}

void BenchSettle()
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (loop.DispatchTimeout(2 * kBenchFrameMilliseconds) > 0 &&
           std::chrono::steady_clock::now() < end) {
    }
}

void BenchCountInstructions()
{
    BENCH_TOGGLE_COLLECT();
}

void BenchStopCountingInstructions()
{
    BENCH_TOGGLE_COLLECT();
    // One profile per run, so that the first (which makes what later runs
    // reuse) can be told from the others.
    BENCH_DUMP_STATS();
}
