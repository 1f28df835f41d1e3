// From a complete measurement to the evaluation on screen: the main window
// on its Measure page takes the library's completion (4607, acknowledged
// and followed by the request for the evaluation), then the evaluation
// result with every category (8102), which fills the score panel and enables
// the pages; then the person chooses the Evaluation page's tab and the page
// is painted: the time ends with the paint of the total row's bar, the last
// control of the page. One frame's work: the goal is under 16 ms.
//
// The counters split each run: the two messages handled, the page switch
// with its handlers, and the wait for the paint (the toolkit draws on its
// frame clock, so part of this wait is idle; paint_cpu_ms is the work);
// paints_in_messages counts the windows painted inside the messages.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/notebook.h>

#include "BenchDisplay.h"
#include "BenchMainWindow.h"
#include "KxMessageCmd.h"
#include "KxwxTEPODlg.h"
#include "wxTEPO_wdr.h"

namespace {

// The toolkit paints at most once per frame of a 60 Hz screen.
constexpr unsigned long kFrameMilliseconds = 17;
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
class PaintCounter {
public:
    explicit PaintCounter(wxWindow* window) : mWindow(window)
    {
        if (mWindow != nullptr)
            mWindow->Bind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
    }
    ~PaintCounter()
    {
        if (mWindow != nullptr)
            mWindow->Unbind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
    }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int Count() const { return mCount; }

private:
    void OnPaint(wxPaintEvent& event)
    {
        ++mCount;
        event.Skip();
    }

    wxWindow* mWindow;
    int mCount = 0;
};

// Counts the paint events of every window of the program.
class AllPaints : public wxEventFilter {
public:
    AllPaints() { wxEvtHandler::AddFilter(this); }
    ~AllPaints() override { wxEvtHandler::RemoveFilter(this); }
    AllPaints(const AllPaints&) = delete;
    AllPaints& operator=(const AllPaints&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT)
            ++mCount;
        return Event_Skip;
    }
    int Count() const { return mCount; }

private:
    int mCount = 0;
};

// Runs the toolkit's events until none has come for two frames (at most
// half a second): a page change paints more than once, its last frame a
// while after the first.
void Settle()
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (loop.DispatchTimeout(2 * kFrameMilliseconds) > 0 &&
           std::chrono::steady_clock::now() < end) {
    }
}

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
    const PaintCounter measurePage(window.FindWindow(PATPatchPane));
    const PaintCounter totalRow(window.FindWindow(PATScoreBar));
    const std::string record = ResultRecord();
    using Clock = std::chrono::steady_clock;
    double handled = 0;
    double switched = 0;
    double painted = 0;
    double paintWork = 0;
    double paintsInMessages = 0;
    const AllPaints allPaints;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back on the Measure page, painted and settled, as after measuring.
        if (book->GetSelection() != kTEPOPageMeasure) {
            const int measurePaints = measurePage.Count();
            book->SetSelection(kTEPOPageMeasure);
            if (!RunUntilPainted(measurePage, measurePaints)) {
                state.SkipWithError("the Measure page was not painted");
                break;
            }
        }
        // A person reads the result a while after the last frame: without
        // the pause the toolkit's frame clock would hold the paint back to
        // one frame after the Measure page's, and what the page change left
        // to paint would be charged to the completion.
        Settle();
        // A new text each time: the window acts on a completion only once
        // per text.
        const std::string completion = "Measurement complete " + std::to_string(++run);
        const int totalPaints = totalRow.Count();
        const int paintsBefore = allPaints.Count();
        state.ResumeTiming();

        BenchCountInstructions();
        const Clock::time_point start = Clock::now();
        BenchFromLibrary(CmdMeasurementState, 1, 1, completion);
        BenchFromLibrary(CmdEvaluation, 0, 0, record);
        const Clock::time_point messages = Clock::now();
        handled += Milliseconds(messages - start);
        paintsInMessages += allPaints.Count() - paintsBefore;
        if (paint) {
            book->SetSelection(kTEPOPageEvaluation);
            const Clock::time_point chosen = Clock::now();
            const double work = ThreadMilliseconds();
            if (!RunUntilPainted(totalRow, totalPaints)) {
                state.SkipWithError("the Evaluation page was not painted");
                break;
            }
            paintWork += ThreadMilliseconds() - work;
            switched += Milliseconds(chosen - messages);
            painted += Milliseconds(Clock::now() - chosen);
        }
        BenchStopCountingInstructions();
    }
    state.counters["messages_ms"] = benchmark::Counter(handled, benchmark::Counter::kAvgIterations);
    // The slow mode: the toolkit's frame clock came due inside the event runs
    // that the messages start, and the window was drawn there.
    state.counters["paints_in_messages"] =
        benchmark::Counter(paintsInMessages, benchmark::Counter::kAvgIterations);
    if (paint) {
        state.counters["switch_ms"] =
            benchmark::Counter(switched, benchmark::Counter::kAvgIterations);
        state.counters["paint_ms"] =
            benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
        // Of the wait for the paint, the time the program worked.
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
