#include "KxTVIGraph.h"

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

KxTVIGraphOutcome KxRecordTVIGraph(KxGraphCommands& graph, const KxString& text, int width,
                                   int height, int maxTVI)
{
    KxTVIGraphOutcome outcome;
    if (text.isEmpty())
        return outcome;
    outcome.drawn = true;

    const KxTVIResult result = KxReadTVIResult(text);
    outcome.truncated = result.truncated;
    const int M = maxTVI;
    const bool scale = M > 0 && M <= kKxTVIScaleLimit;
    outcome.scaleDropped = !scale;

    // Frame units: pixels from the pane's left and bottom edges.
    const int left = kFrameInset;
    const int bottom = kFrameInset;
    const int right = width - kFrameInset;
    const int top = height - kFrameInset;
    const int frameWidth = width - 2 * kFrameInset;
    const int frameHeight = height - 2 * kFrameInset;
    auto xAt = [&](int i) { return i * kXStepPercent / kPercentEnd * frameWidth + left; };
    auto yAt = [&](int i) { return static_cast<double>(i) / M * frameHeight + bottom; };

    graph.Clear();
    graph.SetDomain(kFrameInset, height - kFrameInset, width - kFrameInset, kFrameInset, 1);
    graph.SetRange(left, bottom, right, top);
    SetColor(graph, KxTVIBackgroundColor(result.channel));
    graph.Fill(left, bottom, right, top);

    graph.SetColor(kGridGrey, kGridGrey, kGridGrey);
    for (int i = 0; i <= kXDivisions; ++i) {
        graph.Move(xAt(i), bottom);
        graph.LineTo(xAt(i), top);
    }
    graph.SetColor(kGridGrey, kGridGrey, kGridGrey);
    if (scale) {
        // None at M itself, where the frame lies.
        for (int i = 0; i < M; i += kYLabelStep) {
            graph.Move(left, yAt(i));
            graph.LineTo(right, yAt(i));
        }
    }

    graph.Clip(left, bottom, right, top);
    graph.SetRange(0, 0, kPercentEnd, M);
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
            if (first)
                graph.Move(pair.nominal, pair.increase);
            else
                graph.LineTo(pair.nominal, pair.increase);
            first = false;
            if (isMarked(pair.nominal))
                graph.Point(pair.nominal, pair.increase);
        }
        graph.SetColor(kReferenceGrey, kReferenceGrey, kReferenceGrey);
    }
    graph.Unclip();

    graph.SetRange(left, bottom, right, top);
    graph.SetColor(0, 0, 0);
    graph.SetAlign(kAlignCentre, kAlignTop);
    for (int i = 0; i <= kXDivisions; ++i) {
        graph.Move(xAt(i), bottom);
        graph.LineTo(xAt(i), kTickEnd);
        graph.Text(KxString::printf("%d", static_cast<int>(i * kXStepPercent + 0.5)), xAt(i),
                   kXLabelY);
    }
    graph.SetAlign(kAlignRight, kAlignCentre);
    if (scale) {
        for (int i = 0; i <= M; ++i) {
            graph.Move(left, yAt(i));
            graph.LineTo(kTickEnd, yAt(i));
            if (i % kYLabelStep == 0)
                graph.Text(KxString::printf("%d", i), kYLabelX, yAt(i));
        }
    }

    graph.SetRange(left, bottom, right, top);
    graph.SetColor(0, 0, 0);
    graph.Move(left, bottom);
    graph.LineTo(right, bottom);
    graph.LineTo(right, top);
    graph.LineTo(left, top);
    graph.LineTo(left, bottom);

    graph.SetAlign(kAlignCentre, kAlignTop);
    graph.Text(Translated("Ink Value (%)"), frameWidth / 2 + left, kTitleOffset);
    graph.SetAlign(kAlignCentre, kAlignBottom);
    graph.SetRotate(kUpward);
    graph.Text(Translated("Tone Value Increase"), kTitleOffset, frameHeight / 2 + bottom);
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
