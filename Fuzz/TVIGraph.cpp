// Fuzz target for the TVI graph: the drawing commands recorded for a TVI
// result text from the library. The first two bytes give the pane's size,
// the third the axis maximum, the rest is the text.
//
// An empty text changes nothing; any other text is drawn and says whether
// its counts ran past its end, as the target's own count of the text's words
// tells. Its commands are bounded by the text (and by the scale's limit),
// however large the counts in it are. The pane's paint of them draws within
// the plot's clip exactly what the text holds: one stroke from each pair of
// a block to the next and a dot at each pair whose nominal value is one of
// the marked ones, and no more work than the text bounds.
//
// The seed long-block-60-pairs holds a block of 60 pairs with marked values
// among them: at the target's speed the fuzzer does not grow one that long,
// and a curve drawn twice or a dot missed shows in a long block first. Keep
// colorimetric-truncated too: a colorimetric text whose counts run past its
// end, where a fault in telling the text's end went unfound without it. The
// seeds scale-at-limit and scale-above-limit hold the maxima on either side
// of the scale's limit in short texts, which the fuzzer runs before the
// longer huge-maximum: a limit let through shows there at once, not as the
// time-out that a scale of 2^30 ticks would run into.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// What a result text holds by its own counts, read here without the
// result reader: the text's words are separated by blanks, line feeds,
// carriage returns and tabs; the channel, the density and its flag come
// first, then a count of nominal values and four blocks of a count and as
// many pairs. A count beyond the words that follow takes what is there.
struct TextShape {
    std::vector<double> nominals;
    std::vector<double> blockNominals[kKxTVIBlockCount];
    bool truncated = false;
};

std::vector<std::string> WordsOf(const char* bytes, size_t length)
{
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i <= length; ++i) {
        const char c = i < length ? bytes[i] : ' ';
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// A decimal number with a comma or a point, as the library writes them.
double NumberOf(std::string word)
{
    const size_t comma = word.find(',');
    if (comma != std::string::npos)
        word[comma] = '.';
    return std::strtod(word.c_str(), nullptr);
}

TextShape ShapeOf(const char* bytes, size_t length)
{
    const std::vector<std::string> words = WordsOf(bytes, length);
    TextShape shape;
    size_t next = 3;  // after the channel, the density and its flag
    // How many items of `wordsEach` words a count asks for and the text has.
    auto take = [&](size_t wordsEach) {
        if (next >= words.size())
            return size_t{0};
        const long long asked = std::strtoll(words[next++].c_str(), nullptr, 10);
        const size_t left = (words.size() - next) / wordsEach;
        if (asked <= 0)
            return size_t{0};
        if (static_cast<unsigned long long>(asked) > left) {
            shape.truncated = true;
            return left;
        }
        return static_cast<size_t>(asked);
    };
    const size_t nominals = take(1);
    for (size_t i = 0; i < nominals; ++i) shape.nominals.push_back(NumberOf(words[next++]));
    for (std::vector<double>& block : shape.blockNominals) {
        const size_t pairs = shape.truncated ? 0 : take(2);
        for (size_t i = 0; i < pairs; ++i, next += 2) block.push_back(NumberOf(words[next]));
    }
    return shape;
}

// The ends of the nominal scale, which are no marked values.
constexpr double kScaleStart = 0;
constexpr double kScaleEnd = 100;

// The strokes and dots that picture the blocks.
void CurveWork(const TextShape& shape, size_t& strokes, size_t& dots)
{
    strokes = dots = 0;
    for (const std::vector<double>& block : shape.blockNominals) {
        strokes += block.empty() ? 0 : block.size() - 1;
        for (double nominal : block)
            for (double marked : shape.nominals)
                if (marked == nominal && marked != kScaleStart && marked != kScaleEnd) {
                    ++dots;
                    break;
                }
    }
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
    // The vertical scale is drawn only for a maximum up to the limit: its
    // ticks are what bounds the paint's work below.
    Require(outcome.scaleDropped == !(maxTVI > 0 && maxTVI <= kKxTVIScaleLimit));
    const TextShape shape = ShapeOf(bytes, static_cast<size_t>(text.length()));
    Require(outcome.truncated == shape.truncated);
    Require(graph.GetCommands().length() <= kBytesPerTextByte * text.length() + kScaleBytes);

    kxfuzz::CheckingCanvas canvas;
    graph.Paint(canvas, width, height);
    const size_t ticks = outcome.scaleDropped ? 0 : static_cast<size_t>(maxTVI) + 1;
    size_t strokes = 0;
    size_t dots = 0;
    CurveWork(shape, strokes, dots);
    Require(canvas.clippedStrokes == strokes && canvas.clippedDots == dots);
    Require(canvas.work <= kWorkPerTextByte * static_cast<size_t>(text.length()) +
                               kWorkPerTick * ticks + kFixedWork);
    return 0;
}
