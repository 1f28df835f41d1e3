// The patch chart: decoding the patch-colour text of a chart of 1617 patches
// and laying out its grid and labels, the chart pane painting it into a
// memory DC (one frame's work: the goal is under 16 ms), and the marks the
// library names by a text of 10,000 patch indexes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "BenchDisplay.h"
#include "KxwxColorPane.h"
#include "KxPatchLayout.h"
#include "KxwxPatchMarks.h"

namespace {

constexpr int32_t kPatches = 1617;
constexpr int32_t kFormat = -33;  // 33 columns, 49 rows
constexpr long kOptions = kPatchRowLabels | kPatchColumnLabels | kPatchCentered | kPatchOutline;
constexpr int kWidth = 1200;
constexpr int kHeight = 800;

void AppendFloat(std::string& text, float value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    uint8_t bytes[4];
    std::memcpy(bytes, &value, sizeof bytes);  // little-endian, as the library writes
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
}

// Patches through the RGB cube with three further values each (as the
// library sends Lab beside the display colour).
std::string PatchText()
{
    std::string text;
    text.reserve(kPatches * 48);
    for (int32_t i = 0; i < kPatches; ++i) {
        const float red = static_cast<float>(i % 12) * 23.18f;
        const float green = static_cast<float>((i / 12) % 12) * 23.18f;
        const float blue = static_cast<float>(i / 144) * 23.18f;
        AppendFloat(text, red);
        AppendFloat(text, green);
        AppendFloat(text, blue);
        AppendFloat(text, 50.0f + static_cast<float>(i % 50));
        AppendFloat(text, static_cast<float>(i % 80) - 40.0f);
        AppendFloat(text, 40.0f - static_cast<float>(i % 80));
    }
    return text;
}

const std::string& Text()
{
    static const std::string text = PatchText();
    return text;
}

// What a chart does with new colours before it paints: decode, format the
// grid, place every patch and every label.
void BM_PatchChartDecodeLayout(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        int32_t count = 0;
        const std::unique_ptr<uint8_t[]> bytes =
            KxDecodePatchColors(text.data(), text.size(), count);
        const KxPatchFormat format = KxComputePatchFormat(kFormat, count);
        KxPatchGrid grid;
        grid.rows = format.rows;
        grid.columns = format.columns;
        grid.options = kOptions | (format.rowsGiven ? long{kPatchRowsGiven} : 0L);
        grid.count = count;
        grid.window = {kWidth, kHeight};
        const KxPatchExtent patch = KxPatchSize(grid, grid.window);
        long checksum = 0;
        for (int32_t i = 0; i < count; ++i) {
            const KxPatchPoint corner = KxPatchTopLeft(grid, i, patch, grid.window);
            checksum += corner.x + corner.y + bytes[static_cast<size_t>(i) * 3];
        }
        const KxPatchPoint origin = KxPatchTopLeft(grid, 0, patch, grid.window);
        const std::vector<KxPatchLabel> labels = KxPatchLabels(grid, patch, origin, grid.window);
        benchmark::DoNotOptimize(checksum);
        benchmark::DoNotOptimize(labels.data());
    }
    state.counters["patches"] = kPatches;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PatchChartDecodeLayout)->Unit(benchmark::kMicrosecond);

// One chart pane for the whole run, in a frame that is never shown.
KxwxColorPatchesPane& Pane()
{
    static KxwxColorPatchesPane* const pane = [] {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Patch chart");
        auto* chart = new KxwxColorPatchesPane(frame, wxID_ANY, wxSize(kWidth, kHeight), kOptions);
        chart->SetSize(kWidth, kHeight);
        chart->SetColors(KxString(Text().c_str()), kFormat);
        return chart;
    }();
    return *pane;
}

// The pane's paint: background, 1617 patches with outlines, the labels.
void BM_PatchChartPaintMemoryDC(benchmark::State& state)
{
    if (!BenchDisplayReady()) {
        state.SkipWithError("no display: memory DCs need the toolkit");
        return;
    }
    KxwxColorPatchesPane& pane = Pane();
    if (pane.GetCount() != kPatches) {
        state.SkipWithError("the chart did not take the patch colours");
        return;
    }
    wxBitmap bitmap(kWidth, kHeight);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) pane.Draw(dc, 0);
    dc.SelectObject(wxNullBitmap);
    state.counters["patches"] = kPatches;
}
BENCHMARK(BM_PatchChartPaintMemoryDC)->Unit(benchmark::kMillisecond);

// A marks text ("Selected patches" of the library) of one colour and
// `count` patch indexes, each named once, then each patch looked up as the
// paint does. Time grows with the count, not with its square.
void BM_PatchMarksApply(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    std::string text = "255 0 0";
    for (int32_t i = 0; i < count; ++i) text += " " + std::to_string(i);
    const KxString marks(text.c_str());
    wxColour colour;
    for (auto _ : state) {
        KxPatchMarks patchMarks;
        patchMarks.Apply(marks);
        int32_t found = 0;
        for (int32_t i = 0; i < count; ++i) found += patchMarks.Find(i, colour) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_PatchMarksApply)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
