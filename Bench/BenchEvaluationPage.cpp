// From a complete measurement to the evaluation on screen: the main window
// on its Measure page takes the library's completion (4607, acknowledged
// and followed by the request for the evaluation), then the evaluation
// result with every category (8102), which fills the score panel and enables
// the pages; then the Evaluation page is shown and painted. One frame's
// work: the goal is under 16 ms.
#include <benchmark/benchmark.h>

#include <string>

#include <wx/notebook.h>
#include <wx/utils.h>

#include "BenchDisplay.h"
#include "KxCommObject.h"
#include "KxMessageCmd.h"
#include "KxwxTEPODlg.h"
#include "wxTEPO_wdr.h"

namespace {

constexpr int32_t kRefId = 100;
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

// Straight into the user interface's receiver, as the library calls it.
void FromLibrary(int32_t cmd, int32_t data, int32_t data2, const std::string& text)
{
    KxwxCommFunc(cmd, data2, text.c_str(), data, kRefId);
}

KxwxTEPODlg& Window()
{
    static KxwxTEPODlg* const window = [] {
        auto* dialog = new KxwxTEPODlg(nullptr, kRefId);
        FromLibrary(CmdStartup, 1, 0, "");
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

// With paint, the Evaluation page is shown and painted after the messages;
// without, only the two messages are handled (on the Measure page).
void CompletionToEvaluation(benchmark::State& state, bool paint)
{
    if (!BenchDisplayReady()) {
        state.SkipWithError("no display: the main window needs the toolkit");
        return;
    }
    KxwxTEPODlg& window = Window();
    auto* book = dynamic_cast<wxNotebook*>(window.FindWindow(PATNotebook));
    if (book == nullptr || book->GetPageCount() <= kTEPOPageEvaluation) {
        state.SkipWithError("the main window has no Evaluation page");
        return;
    }
    const std::string record = ResultRecord();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        book->ChangeSelection(kTEPOPageMeasure);
        window.Update();
        // A new text each time: the window acts on a completion only once
        // per text.
        const std::string completion = "Measurement complete " + std::to_string(++run);
        state.ResumeTiming();

        FromLibrary(CmdMeasurementState, 1, 1, completion);
        FromLibrary(CmdEvaluation, 0, 0, record);
        if (paint) {
            book->ChangeSelection(kTEPOPageEvaluation);
            window.Update();
        }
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
