// The TVI graph's redraw on resize: the result text read again and the
// whole command text recorded for the new size, then the pane's two paints
// (its own after recording, and the graph pane's resize repaint), each a
// replay into a memory DC on the toolkit.
#include <benchmark/benchmark.h>

#include <string>

#include <wx/bitmap.h>
#include <wx/frame.h>

#include "BenchDisplay.h"
#include "KxTVIGraph.h"
#include "KxwxTVIGraphPane.h"

namespace {

// The TVI page's graph on a large screen, and a size one pixel larger, so
// that every iteration is a real change of size.
constexpr int kWidth = 900;
constexpr int kHeight = 600;

// A channel with 21 nominal values (every 5 per cent) and four full blocks.
std::string ResultText()
{
    std::string text = "Magenta 1,45 1 21";
    for (int tone = 0; tone <= 100; tone += 5) text += " " + std::to_string(tone);
    const double peaks[] = {17.5, 14, 18, 10};
    for (double peak : peaks) {
        text += "\n21";
        for (int tone = 0; tone <= 100; tone += 5)
            text += " " + std::to_string(tone) + " " +
                    std::to_string(peak * 4 * tone * (100 - tone) / 10000.0);
    }
    return text;
}

// One pane for the whole run, in a frame that is never shown.
KxwxTVIGraphPane& Pane()
{
    static KxwxTVIGraphPane* const pane = [] {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "TVI graph");
        auto* graph = new KxwxTVIGraphPane(frame, wxID_ANY, wxSize(kWidth, kHeight), 0);
        return graph;
    }();
    return *pane;
}

void BM_TVIGraphResizeRedraw(benchmark::State& state)
{
    if (!BenchDisplayReady()) {
        state.SkipWithError("no display: memory DCs need the toolkit");
        return;
    }
    KxwxTVIGraphPane& pane = Pane();
    const KxString text(ResultText().c_str());
    int step = 0;
    for (auto _ : state) {
        const wxSize size(kWidth + step % 2, kHeight + step % 2);
        ++step;
        KxRecordTVIGraph(pane.GetGraph(), text, size.GetWidth(), size.GetHeight(),
                         kKxTVIDefaultMaximum);
        for (int paint = 0; paint < 2; ++paint) {
            wxBitmap picture = pane.RenderBitmap(size);
            benchmark::DoNotOptimize(picture.IsOk());
        }
    }
    state.counters["commandBytes"] = static_cast<double>(pane.GetGraph().GetCommands().length());
}
BENCHMARK(BM_TVIGraphResizeRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
