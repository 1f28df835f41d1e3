// From a complete measurement to the evaluation on screen: the main window
// on its Measure page takes the library's completion (4607, acknowledged
// and followed by the request for the evaluation), then the evaluation
// result with every category (8102), which fills the score panel and enables
// the pages; then the person chooses the Evaluation page's tab and the page
// is laid out and painted: the time ends with the frame in which the total
// row's bar, the last control of the page, is painted. One frame's work: the
// goal is under 16 ms.
//
// The toolkit lays out and paints a window in frames of its frame clock,
// each when it comes due; the messages and the page change run the
// toolkit's events (each quality bar's new value, the chart selection's
// yield), and a frame that comes due there is drawn inside them. How many
// come due follows the wall clock, so the work would follow the machine's
// speed. The timed part holds the main window's frame clock, so that its
// handlers draw no frame, and ends with exactly one frame drawn after them
// (none when only the messages are handled): the same work on any machine,
// at any load, and under callgrind.
//
// The counters split each run: the two messages handled, the page change
// with its handlers, and the frame (paint_cpu_ms is the program's work in
// it); frames counts the frames drawn in the timed part.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include <wx/evtloop.h>
#include <wx/notebook.h>

#include "BenchDisplay.h"
#include "BenchEventCounter.h"
#include "BenchFrameClock.h"
#include "BenchMainWindow.h"
#include "KxMessageCmd.h"
#include "KxwxTEPODlg.h"
#include "wxTEPO_wdr.h"

namespace {

// How long the page may take to be painted once its frame may be drawn.
constexpr int kPaintDeadlineSeconds = 10;
// Categories of a full result: the eleven rows, the total (12) and the
// verdict code (14), with two more the label reads.
constexpr int kCategories = 15;
constexpr int kTotalCategory = 12;
constexpr int kVerdictCategory = 14;

std::string ResultRecord()
{
    std::string text;
    for (int i = 0; i < kCategories; ++i) {
        const int score = i == kTotalCategory ? 91 : i == kVerdictCategory ? 0 : 20 + 6 * i;
        text += std::to_string(i) + " =\n{\n";
        text += "\tScore = " + std::to_string(score) + "\n";
        text += "\tResult = " + std::to_string(i) + ".25\n";
        text += "\tLimit = 3.00\n\tQuality = good\n}\n";
    }
    return text;
}

// Counts the paints a control receives, and lets it paint as ever.
using PaintCounter = BenchEventCounter<wxPaintEvent>;

// Runs the toolkit's events until the control has painted once more than
// `before`, or a second has passed; whether it painted.
bool RunUntilPainted(const PaintCounter& counter, int before)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (counter.Count() <= before && std::chrono::steady_clock::now() < end)
        loop.DispatchTimeout(50);
    // What the paint left pending runs as well.
    while (loop.Pending()) loop.Dispatch();
    return counter.Count() > before;
}

// Runs the toolkit's events until the control has painted once more than
// `before`, and no further: a frame is drawn whole within one dispatch, so
// this ends with the frame that painted it. Whether it painted within the
// deadline (which callgrind's pace must be able to meet).
bool RunToThePaintsFrame(const PaintCounter& counter, int before)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kPaintDeadlineSeconds);
    while (counter.Count() <= before && std::chrono::steady_clock::now() < end)
        loop.DispatchTimeout(kBenchFrameMilliseconds);
    return counter.Count() > before;
}

double Milliseconds(std::chrono::steady_clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

// The processor time this thread has used, in milliseconds.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// With paint, the person then chooses the Evaluation page, which is painted;
// without, only the two messages are handled (on the Measure page).
void CompletionToEvaluation(benchmark::State& state, bool paint)
{
    if (!BenchDisplayReady()) {
        state.SkipWithError("no display: the main window needs the toolkit");
        return;
    }
    KxwxTEPODlg& window = BenchMainWindow();
    auto* book = dynamic_cast<wxNotebook*>(window.FindWindow(PATNotebook));
    if (book == nullptr || book->GetPageCount() <= kTEPOPageEvaluation) {
        state.SkipWithError("the main window has no Evaluation page");
        return;
    }
    const PaintCounter measurePage(window.FindWindow(PATPatchPane), wxEVT_PAINT);
    const PaintCounter totalRow(window.FindWindow(PATScoreBar), wxEVT_PAINT);
    BenchFrameClock frames(window);
    if (!frames.Ready()) {
        state.SkipWithError("the main window has no frame clock");
        return;
    }
    const std::string record = ResultRecord();
    using Clock = std::chrono::steady_clock;
    double handled = 0;
    double switched = 0;
    double painted = 0;
    double paintWork = 0;
    double framesDrawn = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The frame the messages alone asked for is drawn out of the time.
        frames.Release();
        // Back on the Measure page, painted and settled, as after measuring.
        if (book->GetSelection() != kTEPOPageMeasure) {
            const int measurePaints = measurePage.Count();
            book->SetSelection(kTEPOPageMeasure);
            if (!RunUntilPainted(measurePage, measurePaints)) {
                state.SkipWithError("the Measure page was not painted");
                break;
            }
        }
        // A person reads the result a while after the last frame: what the
        // page change left to paint is drawn before, not charged to the
        // completion.
        BenchSettle();
        // A new text each time: the window acts on a completion only once
        // per text.
        const std::string completion = "Measurement complete " + std::to_string(++run);
        const int totalPaints = totalRow.Count();
        const int framesBefore = frames.Frames();
        frames.Hold();
        state.ResumeTiming();

        BenchCountInstructions();
        const Clock::time_point start = Clock::now();
        BenchFromLibrary(CmdMeasurementState, 1, 1, completion);
        BenchFromLibrary(CmdEvaluation, 0, 0, record);
        const Clock::time_point messages = Clock::now();
        handled += Milliseconds(messages - start);
        if (paint) {
            book->SetSelection(kTEPOPageEvaluation);
            const Clock::time_point chosen = Clock::now();
            const double work = ThreadMilliseconds();
            frames.Release();
            if (!RunToThePaintsFrame(totalRow, totalPaints)) {
                state.SkipWithError("the Evaluation page was not painted");
                break;
            }
            paintWork += ThreadMilliseconds() - work;
            switched += Milliseconds(chosen - messages);
            painted += Milliseconds(Clock::now() - chosen);
        }
        BenchStopCountingInstructions();
        framesDrawn += frames.Frames() - framesBefore;
    }
    state.counters["messages_ms"] = benchmark::Counter(handled, benchmark::Counter::kAvgIterations);
    // Drawn in the timed part: none for the messages alone, one with the page.
    state.counters["frames"] = benchmark::Counter(framesDrawn, benchmark::Counter::kAvgIterations);
    if (paint) {
        state.counters["switch_ms"] =
            benchmark::Counter(switched, benchmark::Counter::kAvgIterations);
        state.counters["paint_ms"] =
            benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
        // Of the frame's time, the time the program worked.
        state.counters["paint_cpu_ms"] =
            benchmark::Counter(paintWork, benchmark::Counter::kAvgIterations);
    }
}

void BM_CompletionToEvaluationPage(benchmark::State& state)
{
    CompletionToEvaluation(state, true);
}
BENCHMARK(BM_CompletionToEvaluationPage)->Unit(benchmark::kMillisecond);

void BM_CompletionAndResultHandled(benchmark::State& state)
{
    CompletionToEvaluation(state, false);
}
BENCHMARK(BM_CompletionAndResultHandled)->Unit(benchmark::kMillisecond);

}  // namespace
