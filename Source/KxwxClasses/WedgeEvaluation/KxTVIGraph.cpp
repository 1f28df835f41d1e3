#include "KxTVIGraph.h"

#include <algorithm>
#include <vector>

#include "KxDebug.h"
#include "KxLanguage.h"
#include "KxTVIResultText.h"

namespace {

// The plot frame lies this many pixels inside each edge of the pane.
constexpr int kFrameInset = 30;
// Tick marks reach this far outside the frame, labels sit a little further.
constexpr int kTickEnd = 28;
constexpr int kXLabelY = 25;
constexpr int kYLabelX = 27;
// The axis titles' distance from the pane's left and bottom edges.
constexpr int kTitleOffset = 16;

// Grid lines and x labels every 10 per cent; grid lines and y labels every 5
// units of tone value increase.
constexpr int kXDivisions = 10;
constexpr double kXStepPercent = 10;
constexpr double kPercentEnd = 100;
constexpr int kYLabelStep = 5;

// Text alignments and the rotation of the y title.
constexpr int kAlignRight = 1;
constexpr int kAlignCentre = 2;
constexpr int kAlignBottom = 3;
constexpr int kAlignTop = 4;
constexpr int kUpward = 90;

constexpr int kGridGrey = 220;
// The optimum, maximum and minimum curves.
constexpr int kReferenceGrey = 192;

struct ChannelColors {
    const char* channel;
    KxGraphColor curve;
    KxGraphColor background;
};

const ChannelColors kChannelColors[] = {
    {"Cyan", {0, 255, 255, 255}, {231, 255, 255, 255}},
    {"Magenta", {255, 0, 255, 255}, {255, 231, 255, 255}},
    {"Yellow", {255, 255, 0, 255}, {255, 255, 231, 255}},
};
const KxGraphColor kOtherCurve{0, 0, 0, 255};
const KxGraphColor kOtherBackground{232, 232, 232, 255};

constexpr uint8_t LowByte(long value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

KxGraphColor ChannelColor(const KxString& channel, const char* keySuffix, bool background)
{
    const KxString answer =
        KxLanguage::Instance()->GetString(channel + keySuffix, KxString(), true);
    if (!answer.isEmpty()) {
        long pos = 0;
        KxGraphColor color;
        color.red = LowByte(answer.ReadString(pos, false, " ").atol());
        color.green = LowByte(answer.ReadString(pos, false, " ").atol());
        color.blue = LowByte(answer.ReadString(pos, false, " ").atol());
        return color;
    }
    for (const ChannelColors& known : kChannelColors) {
        if (channel == known.channel)
            return background ? known.background : known.curve;
    }
    return background ? kOtherBackground : kOtherCurve;
}

void SetColor(KxGraphCommands& graph, const KxGraphColor& color)
{
    graph.SetColor(color.red, color.green, color.blue);
}

KxString Translated(const char* key)
{
    return KxLanguage::Instance()->GetString(key, key, true);
}

}  // namespace

KxGraphColor KxTVICurveColor(const KxString& channel)
{
    return ChannelColor(channel, "CurveColor", false);
}

KxGraphColor KxTVIBackgroundColor(const KxString& channel)
{
    return ChannelColor(channel, "BgColor", true);
}

namespace {

// The plot frame in frame units (pixels from the pane's left and bottom
// edges) and the tone-value-increase axis, which ends at M.
struct Plot {
    int left;
    int bottom;
    int right;
    int top;
    int width;
    int height;
    int M;
    bool scale;  // whether the vertical scale is drawn

    double XAt(int i) const { return i * kXStepPercent / kPercentEnd * width + left; }
    double YAt(int i) const { return static_cast<double>(i) / M * height + bottom; }

    // A pair beyond the axes' ends is drawn at the frame's edge. The library
    // marks a value it has not got with one far beyond them: a line towards
    // it, only cut by the frame, would drop straight down from the point
    // before it, as if that point had a second value.
    KxTVIPair Within(const KxTVIPair& pair) const
    {
        const double top = static_cast<double>(M);
        return {std::clamp(pair.nominal, 0.0, kPercentEnd),
                std::clamp(pair.increase, std::min(0.0, top), std::max(0.0, top))};
    }
};

Plot PlotOf(int width, int height, int maxTVI)
{
    return {kFrameInset,
            kFrameInset,
            width - kFrameInset,
            height - kFrameInset,
            width - 2 * kFrameInset,
            height - 2 * kFrameInset,
            maxTVI,
            maxTVI > 0 && maxTVI <= kKxTVIScaleLimit};
}

void RecordBackground(KxGraphCommands& graph, const Plot& plot, const KxString& channel)
{
    graph.Clear();
    graph.SetDomain(plot.left, plot.top, plot.right, plot.bottom, 1);
    graph.SetRange(plot.left, plot.bottom, plot.right, plot.top);
    SetColor(graph, KxTVIBackgroundColor(channel));
    graph.Fill(plot.left, plot.bottom, plot.right, plot.top);
}

void RecordGrid(KxGraphCommands& graph, const Plot& plot)
{
    graph.SetColor(kGridGrey, kGridGrey, kGridGrey);
    for (int i = 0; i <= kXDivisions; ++i) {
        graph.Move(plot.XAt(i), plot.bottom);
        graph.LineTo(plot.XAt(i), plot.top);
    }
    if (plot.scale) {
        // None at M itself, where the frame lies.
        for (int i = 0; i < plot.M; i += kYLabelStep) {
            graph.Move(plot.left, plot.YAt(i));
            graph.LineTo(plot.right, plot.YAt(i));
        }
    }
}

// The measured curve in the channel's colour, then the optimum, maximum and
// minimum in grey, each with a dot at the marked nominal values.
void RecordCurves(KxGraphCommands& graph, const Plot& plot, const KxTVIResult& result)
{
    graph.Clip(plot.left, plot.bottom, plot.right, plot.top);
    graph.SetRange(0, 0, kPercentEnd, plot.M);
    SetColor(graph, KxTVICurveColor(result.channel));
    const std::vector<double> marked = KxTVIColumns(result);
    auto isMarked = [&](double x) {
        for (double value : marked) {
            if (value == x)
                return true;
        }
        return false;
    };
    for (const std::vector<KxTVIPair>& block : result.blocks) {
        bool first = true;
        for (const KxTVIPair& pair : block) {
            const KxTVIPair at = plot.Within(pair);
            if (first)
                graph.Move(at.nominal, at.increase);
            else
                graph.LineTo(at.nominal, at.increase);
            first = false;
            if (isMarked(pair.nominal))
                graph.Point(at.nominal, at.increase);
        }
        graph.SetColor(kReferenceGrey, kReferenceGrey, kReferenceGrey);
    }
    graph.Unclip();
}

// Ticks and labels: every 10 per cent below the frame, every unit of tone
// value increase at its left with a label every 5.
void RecordScales(KxGraphCommands& graph, const Plot& plot)
{
    graph.SetRange(plot.left, plot.bottom, plot.right, plot.top);
    graph.SetColor(0, 0, 0);
    graph.SetAlign(kAlignCentre, kAlignTop);
    for (int i = 0; i <= kXDivisions; ++i) {
        graph.Move(plot.XAt(i), plot.bottom);
        graph.LineTo(plot.XAt(i), kTickEnd);
        graph.Text(KxString::printf("%d", static_cast<int>(i * kXStepPercent + 0.5)), plot.XAt(i),
                   kXLabelY);
    }
    graph.SetAlign(kAlignRight, kAlignCentre);
    if (plot.scale) {
        for (int i = 0; i <= plot.M; ++i) {
            graph.Move(plot.left, plot.YAt(i));
            graph.LineTo(kTickEnd, plot.YAt(i));
            if (i % kYLabelStep == 0)
                graph.Text(KxString::printf("%d", i), kYLabelX, plot.YAt(i));
        }
    }
}

// The frame's outline and the axis titles, the y title reading upward. The
// frame's range stays, so clicks report pixels from the pane's edges.
void RecordFrameAndTitles(KxGraphCommands& graph, const Plot& plot)
{
    graph.SetRange(plot.left, plot.bottom, plot.right, plot.top);
    graph.SetColor(0, 0, 0);
    graph.Move(plot.left, plot.bottom);
    graph.LineTo(plot.right, plot.bottom);
    graph.LineTo(plot.right, plot.top);
    graph.LineTo(plot.left, plot.top);
    graph.LineTo(plot.left, plot.bottom);

    graph.SetAlign(kAlignCentre, kAlignTop);
    graph.Text(Translated("Ink Value (%)"), plot.width / 2 + plot.left, kTitleOffset);
    graph.SetAlign(kAlignCentre, kAlignBottom);
    graph.SetRotate(kUpward);
    graph.Text(Translated("Tone Value Increase"), kTitleOffset, plot.height / 2 + plot.bottom);
}

}  // namespace

KxTVIGraphOutcome KxRecordTVIGraph(KxGraphCommands& graph, const KxString& text, int width,
                                   int height, int maxTVI)
{
    KxTVIGraphOutcome outcome;
    if (text.isEmpty())
        return outcome;
    outcome.drawn = true;

    const KxTVIResult result = KxReadTVIResult(text);
    outcome.truncated = result.truncated;
    const Plot plot = PlotOf(width, height, maxTVI);
    outcome.scaleDropped = !plot.scale;

    RecordBackground(graph, plot, result.channel);
    RecordGrid(graph, plot);
    RecordCurves(graph, plot, result);
    RecordScales(graph, plot);
    RecordFrameAndTitles(graph, plot);
    return outcome;
}

void KxReportTVIGraphOutcome(const KxTVIGraphOutcome& outcome, const KxString& text, int maxTVI)
{
    if (outcome.truncated)
        KxDebugPrintfImpl(kKxDebugGeneral,
                          "TVI graph: a count asks for more words than the %d characters of the "
                          "result hold; the graph draws what is there",
                          text.length());
    if (outcome.drawn && outcome.scaleDropped)
        KxDebugPrintfImpl(kKxDebugGeneral,
                          "TVI graph: the maximum tone value increase %d is not within 1..%d; "
                          "the graph has no vertical scale",
                          maxTVI, kKxTVIScaleLimit);
}
