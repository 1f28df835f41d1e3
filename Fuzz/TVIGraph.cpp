// Fuzz target for the TVI graph: the drawing commands recorded for a TVI
// result text from the library. The first two bytes give the pane's size,
// the third the axis maximum, the rest is the text.
//
// An empty text changes nothing; any other text is drawn, says whether its
// counts ran past its end as the result reader does, and gives commands
// whose amount is bounded by the text (and by the scale's limit), however
// large the counts in it are. The pane's paint of them draws only what a
// canvas can take and does work bounded the same way.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzCanvas.h"
#include "FuzzSupport.h"
#include "KxTVIGraph.h"
#include "KxTVIResultText.h"

namespace {

using kxfuzz::Require;

const char* const kEarlier = "C 1 2 3\n";
// Generous bounds: a word of the text gives at most a few commands, and the
// axes with their ticks (at most kKxTVIScaleLimit of them) a fixed amount.
constexpr long kBytesPerTextByte = 200;
constexpr long kScaleBytes = 200 * (kKxTVIScaleLimit + 200);
// The paint's calls of the canvas: a pair of the text (four bytes at least)
// draws its line and dot, a tick of the vertical scale its line, grid line
// and label, and the rest (background, grid, frame, the ticks and labels
// across, titles) a fixed few hundred; each bound about four times that.
constexpr size_t kWorkPerTextByte = 2;
constexpr size_t kWorkPerTick = 4;
constexpr size_t kFixedWork = 1000;

// Axis maxima around the limits the recording treats apart.
int MaximumOf(uint8_t byte)
{
    const int maxima[] = {kKxTVIDefaultMaximum, 0,       -1,        kKxTVIScaleLimit,
                          kKxTVIScaleLimit + 1, 1 << 30, -(1 << 30)};
    const int n = static_cast<int>(sizeof maxima / sizeof maxima[0]);
    return byte < n ? maxima[byte] : byte - n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int width = data[0] * 4;
    const int height = data[1] * 4;
    const int maxTVI = MaximumOf(data[2]);
    const char* bytes = reinterpret_cast<const char*>(data + 3);
    const KxString text(bytes, static_cast<long>(strnlen(bytes, size - 3)));

    KxGraphCommands graph(width, height);
    graph.GraphCmd(kEarlier);
    const KxString before = graph.GetCommands();
    const KxTVIGraphOutcome outcome = KxRecordTVIGraph(graph, text, width, height, maxTVI);
    if (text.isEmpty()) {
        Require(!outcome.drawn && graph.GetCommands() == before);
        return 0;
    }
    Require(outcome.drawn);
    Require(outcome.truncated == KxReadTVIResult(text).truncated);
    Require(graph.GetCommands().length() <= kBytesPerTextByte * text.length() + kScaleBytes);

    kxfuzz::CheckingCanvas canvas;
    graph.Paint(canvas, width, height);
    const size_t ticks = outcome.scaleDropped ? 0 : static_cast<size_t>(maxTVI) + 1;
    Require(canvas.work <= kWorkPerTextByte * static_cast<size_t>(text.length()) +
                               kWorkPerTick * ticks + kFixedWork);
    return 0;
}
