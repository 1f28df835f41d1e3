// The main window the window benchmarks share: made once, on first use, as
// the library starts it, shown and painted once.
#pragma once

#include <cstdint>
#include <string>

class KxwxTEPODlg;
class wxChoice;
namespace benchmark {
class State;
}

// The main window; needs BenchDisplayReady().
KxwxTEPODlg& BenchMainWindow();
// The main window's instrument choice; null, with the benchmark skipped and
// told why, when there is no display or no such choice.
wxChoice* BenchInstrumentChoice(benchmark::State& state);
// A message straight into the user interface's receiver, as the library
// calls it, addressed to the main window.
void BenchFromLibrary(int32_t cmd, int32_t data, int32_t data2, const std::string& text);
// The toolkit paints at most once per frame of a 60 Hz screen.
constexpr unsigned long kBenchFrameMilliseconds = 17;

// Runs what the toolkit has pending, without waiting for more.
void BenchDispatchPending();
// Runs the toolkit's events until none has come for two frames (at most
// half a second): a page change paints more than once, its last frame a
// while after the first.
void BenchSettle();
// Under callgrind started with --collect-atstart=no, the instructions
// between these two are counted (the timed part of a window benchmark,
// which the load of the machine cannot move) and written as one profile of
// their own; elsewhere they do nothing.
void BenchCountInstructions();
void BenchStopCountingInstructions();
