// The graph pane's drawing-command language: parsing and replaying a text of
// about 1 MB (curves, filled boxes, polygons, labels and colour changes, as
// the tone-value graphs write them) on a canvas that records every call, and
// on the toolkit's canvas over a memory DC as the pane paints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>

#include "BenchDisplay.h"
#include "KxGraphCommands.h"
#include "KxwxGraphPane.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr size_t kTextBytes = 1 << 20;

// A repeatable pseudo-random fraction in [0, 1).
class Noise {
public:
    double Next()
    {
        mState = mState * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(mState >> 11) / 9007199254740992.0;
    }

private:
    uint64_t mState = 0x2545F4914F6CDD1Dull;
};

// Numbers as the recorder writes them ("%f"), whatever the locale.
void Append(std::string& text, double value)
{
    char digits[32];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    text.push_back(' ');
    text.append(digits, result.ptr);
}

void Append(std::string& text, int value)
{
    text += ' ';
    text += std::to_string(value);
}

// One curve of a graph in data units 0..100: its colour and pen, 40 line
// segments that stay within the range, a label at its end, and now and then
// a small filled box and a small polygon (markers).
void AppendCurve(std::string& text, Noise& noise, int curve)
{
    text += "\nc";
    Append(text, static_cast<int>(noise.Next() * 256));
    Append(text, static_cast<int>(noise.Next() * 256));
    Append(text, static_cast<int>(noise.Next() * 256));
    text += " lw";
    Append(text, 1 + curve % 2);
    double y = 10 + noise.Next() * 80;
    text += " m";
    Append(text, 0.0);
    Append(text, y);
    for (int step = 1; step <= 40; ++step) {
        y = std::clamp(y + (noise.Next() - 0.5) * 8, 0.0, 100.0);
        text += " l";
        Append(text, step * 2.0);
        Append(text, y);
    }
    text += " t \"Curve " + std::to_string(curve) + "\"";
    Append(text, 82.0);
    Append(text, y);
    const double x = noise.Next() * 95;
    const double top = noise.Next() * 95;
    if (curve % 4 == 0) {
        text += " f";
        Append(text, x);
        Append(text, top);
        Append(text, x + 1 + noise.Next() * 4);
        Append(text, top + 1 + noise.Next() * 4);
    }
    if (curve % 8 == 0) {
        text += " poly";
        Append(text, 6);
        for (int corner = 0; corner < 6; ++corner) {
            Append(text, x + 2.5 + 2.5 * std::cos(corner * 1.0472));
            Append(text, top + 2.5 + 2.5 * std::sin(corner * 1.0472));
        }
    }
}

std::string GraphText()
{
    std::string text = "r 0 0 100 100 gridrange 0 0 100 100 grid on al 0 3 ps 2 fw 90 fs 9";
    Noise noise;
    for (int curve = 0; text.size() < kTextBytes; ++curve) AppendCurve(text, noise, curve);
    return text;
}

const KxGraphCommands& Graph()
{
    static const KxGraphCommands graph = [] {
        KxGraphCommands g(kWidth, kHeight);
        g.GraphCmd(KxString(GraphText().c_str()));
        return g;
    }();
    return graph;
}

// Keeps every call as a record, as the tests' canvas does.
class RecordingCanvas : public KxGraphCanvas {
public:
    struct Call {
        char kind;
        int a, b, c, d;
    };

    void SetColor(const KxGraphColor& color) override
    {
        Add('c', color.red, color.green, color.blue, 0);
    }
    void SetFont(const KxGraphFont& font, const KxGraphColor&) override
    {
        Add('F', font.pointSize, font.weight, 0, 0);
    }
    void SetPenWidth(int width) override { Add('w', width, 0, 0, 0); }
    void StrokeLine(const KxGraphPoint& from, const KxGraphPoint& to) override
    {
        Add('l', from.x, from.y, to.x, to.y);
    }
    void StrokeRectangle(const KxGraphRect& r) override { Add('s', r.x, r.y, r.width, r.height); }
    void DrawRectangle(const KxGraphRect& r) override { Add('r', r.x, r.y, r.width, r.height); }
    void DrawEllipse(const KxGraphRect& r) override { Add('e', r.x, r.y, r.width, r.height); }
    void DrawPolygon(const std::vector<KxGraphPoint>& points) override
    {
        for (const KxGraphPoint& p : points) Add('p', p.x, p.y, 0, 0);
    }
    KxGraphExtent GetTextExtent(const std::string& text) override
    {
        return {7.5 * static_cast<double>(text.size()), 12.0};
    }
    void DrawText(const std::string& text, const KxGraphPoint& at, double) override
    {
        texts.push_back(text);
        Add('t', at.x, at.y, 0, 0);
    }
    void Clip(const KxGraphRect& r) override { Add('C', r.x, r.y, r.width, r.height); }
    void ResetClip() override { Add('U', 0, 0, 0, 0); }

    void Reset()
    {
        calls.clear();
        texts.clear();
    }

    std::vector<Call> calls;
    std::vector<std::string> texts;

private:
    void Add(char kind, int a, int b, int c, int d) { calls.push_back({kind, a, b, c, d}); }
};

void BM_GraphReplayRecording(benchmark::State& state)
{
    KxGraphCommands graph = Graph();
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.Reset();
        graph.Paint(canvas, kWidth, kHeight);
        benchmark::DoNotOptimize(canvas.calls.data());
    }
    state.counters["calls"] = static_cast<double>(canvas.calls.size());
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(graph.GetCommands().length()));
}
BENCHMARK(BM_GraphReplayRecording)->Unit(benchmark::kMillisecond);

// As the pane paints: a fresh bitmap and graphics context on a memory DC,
// lines without antialiasing, the toolkit's canvas.
void BM_GraphReplayMemoryDC(benchmark::State& state)
{
    if (!BenchDisplayReady()) {
        state.SkipWithError("no display: memory DCs need the toolkit");
        return;
    }
    KxGraphCommands graph = Graph();
    wxFont font = *wxNORMAL_FONT;
    font.SetPointSize(10);
    for (auto _ : state) {
        wxBitmap bitmap(kWidth, kHeight);
        wxMemoryDC dc(bitmap);
        dc.SetFont(font);
        wxGraphicsContext* gc = wxGraphicsContext::Create(dc);
        gc->SetFont(font, *wxBLACK);
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        KxwxGraphCanvas canvas(*gc, font);
        graph.Paint(canvas, kWidth, kHeight);
        delete gc;
        dc.SelectObject(wxNullBitmap);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(graph.GetCommands().length()));
}
BENCHMARK(BM_GraphReplayMemoryDC)->Unit(benchmark::kMillisecond);

}  // namespace
