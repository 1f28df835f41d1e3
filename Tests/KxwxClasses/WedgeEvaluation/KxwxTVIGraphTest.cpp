// The TVI graph without a display: the drawing commands recorded for a TVI
// result text, and the colours of the printing channels.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KxIO/KxFileTestSupport.h"
#include "KxLanguage.h"
#include "KxTestCaseName.h"
#include "KxTVIGraph.h"
#include "KxTestSupport.h"

namespace {

using kxtest::operator<<;

using kxtest::BytesOf;

// A pane whose frame is 340 by 270 pixels.
constexpr int kWidth = 400;
constexpr int kHeight = 330;
constexpr int kInset = 30;

// The nominal values 0 and 100 are the scale's ends; 25 and 50 are marked.
const char* const kSample =
    "Magenta 1,45 1 4 0 25 50 100\n"
    "5 0 0 25 12 37,5 15 50 18 100 0\n"
    "3 0 0 50 16 100 0\n"
    "2 0 0 50 20\n"
    "1 25 8\n";

// One recorded entry: its command word and its operands (a text operand
// keeps its quotes).
struct Entry {
    std::string word;
    std::vector<std::string> operands;
};

bool IsCommandWord(const std::string& word)
{
    static const std::set<std::string> words = {"r", "m",    "l",      "p",  "f",   "t",
                                                "c", "clip", "unclip", "al", "rot", "domain"};
    return words.count(word) != 0;
}

// The recorder's text split into entries; a quoted operand may hold blanks.
std::vector<Entry> Entries(const KxString& commands)
{
    const std::string text = BytesOf(commands);
    std::vector<Entry> entries;
    size_t pos = 0;
    while (true) {
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string::npos)
            break;
        size_t end = text[pos] == '"' ? text.find('"', pos + 1) + 1 : text.find(' ', pos);
        if (end == std::string::npos || end == 0)
            end = text.size();
        const std::string word = text.substr(pos, end - pos);
        pos = end;
        if (IsCommandWord(word))
            entries.push_back({word, {}});
        else if (!entries.empty())
            entries.back().operands.push_back(word);
    }
    return entries;
}

// A number as the recorder writes it.
std::string F(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// The y of unit i of a tone-value-increase axis ending at M, in frame units.
double YAt(int i, int M)
{
    return static_cast<double>(i) / M * (kHeight - 2 * kInset) + kInset;
}

// Lines recorded as a move followed at once by a line, as "colour x0 y0 x1
// y1" with the colour as "r,g,b".
std::vector<std::string> Strokes(const std::vector<Entry>& entries)
{
    std::vector<std::string> strokes;
    std::string color;
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        const Entry& a = entries[i];
        const Entry& b = entries[i + 1];
        if (a.word == "c")
            color = a.operands[0] + "," + a.operands[1] + "," + a.operands[2];
        if (a.word == "m" && b.word == "l")
            strokes.push_back(color + " " + a.operands[0] + " " + a.operands[1] + " " +
                              b.operands[0] + " " + b.operands[1]);
    }
    return strokes;
}

const std::string kGridGrey = "220,220,220 ";
const std::string kBlack = "0,0,0 ";

std::vector<std::string> Texts(const std::vector<Entry>& entries)
{
    std::vector<std::string> texts;
    for (const Entry& e : entries) {
        if (e.word == "t")
            texts.push_back(e.operands[0] + " " + e.operands[1] + " " + e.operands[2]);
    }
    return texts;
}

size_t Count(const std::vector<std::string>& list, const std::string& item)
{
    size_t count = 0;
    for (const std::string& entry : list) count += entry == item ? 1 : 0;
    return count;
}

// The moves, lines and dots of the curves (those inside the clip), as
// "colour word x y" with the colour as "r,g,b".
std::vector<std::string> Curves(const std::vector<Entry>& entries)
{
    std::vector<std::string> curves;
    std::string color;
    bool clipped = false;
    for (const Entry& e : entries) {
        if (e.word == "clip")
            clipped = true;
        else if (e.word == "unclip")
            clipped = false;
        else if (e.word == "c")
            color = e.operands[0] + "," + e.operands[1] + "," + e.operands[2];
        else if (clipped && (e.word == "m" || e.word == "l" || e.word == "p"))
            curves.push_back(color + " " + e.word + " " + e.operands[0] + " " + e.operands[1]);
    }
    return curves;
}

// Every test starts with a fresh language object without tables, so keys
// answer with their defaults.
class KxwxTVIGraphTest : public testing::Test {
protected:
    void SetUp() override { KxLanguage::Delete(); }
    void TearDown() override { KxLanguage::Delete(); }

    std::vector<Entry> Record(const char* text, int maxTVI = kKxTVIDefaultMaximum)
    {
        mOutcome = KxRecordTVIGraph(mGraph, text, kWidth, kHeight, maxTVI);
        return Entries(mGraph.GetCommands());
    }

    KxGraphCommands mGraph{kWidth, kHeight};
    KxTVIGraphOutcome mOutcome;
};

struct ScaleCase {
    const char* name;
    int M;
    std::vector<int> gridRows;  // horizontal grey lines
    int ticks;                  // at every unit 0..M
    std::vector<int> labels;
};

class KxwxTVIGraphScaleTest : public KxwxTVIGraphTest,
                              public testing::WithParamInterface<ScaleCase> {};

TEST_P(KxwxTVIGraphScaleTest, VerticalScaleFollowsTheMaximum)
{
    const ScaleCase& c = GetParam();
    const std::vector<Entry> entries = Record(kSample, c.M);
    const std::vector<std::string> strokes = Strokes(entries);
    const std::vector<std::string> texts = Texts(entries);
    const std::string left = F(kInset);
    const std::string right = F(kWidth - kInset);
    const std::string tickEnd = F(28);

    for (int i : c.gridRows) {
        const std::string y = F(YAt(i, c.M));
        EXPECT_EQ(Count(strokes, kGridGrey + left + " " + y + " " + right + " " + y), 1u)
            << "grid row " << i;
    }
    size_t gridRows = 0, ticks = 0, labels = 0;
    for (const std::string& s : strokes) {
        std::vector<std::string> p;
        for (size_t at = 0, end = 0; end != std::string::npos; at = end + 1) {
            end = s.find(' ', at);
            p.push_back(s.substr(at, end - at));
        }
        gridRows += p[0] + " " == kGridGrey && p[1] == left && p[3] == right;
        ticks += p[0] + " " == kBlack && p[1] == left && p[3] == tickEnd;
    }
    for (const std::string& t : texts) labels += t.find(" " + F(27) + " ") != std::string::npos;
    EXPECT_EQ(gridRows, c.gridRows.size());
    EXPECT_EQ(ticks, static_cast<size_t>(c.ticks));
    EXPECT_EQ(labels, c.labels.size());
    for (int k : c.labels) {
        const std::string label = "\"" + std::to_string(k) + "\" " + F(27) + " " + F(YAt(k, c.M));
        EXPECT_EQ(Count(texts, label), 1u) << label;
    }
    EXPECT_EQ(mOutcome.scaleDropped, c.ticks == 0);
}

const ScaleCase kScaleCases[] = {
    // None at 35, where the frame lies; ticks at every unit.
    {"Max35", 35, {0, 5, 10, 15, 20, 25, 30}, 36, {0, 5, 10, 15, 20, 25, 30, 35}},
    {"Max10", 10, {0, 5}, 11, {0, 5, 10}},
    {"Max1", 1, {0}, 2, {0}},
    // Nothing to divide by: no vertical scale.
    {"Max0", 0, {}, 0, {}},
    {"Negative", -5, {}, 0, {}},
    // A tick per unit would be far more commands than pixels.
    {"AboveTheLimit", kKxTVIScaleLimit + 1, {}, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KxwxTVIGraphScaleTest, testing::ValuesIn(kScaleCases),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KxwxTVIGraphTest, FrameAndPercentScaleLieThirtyPixelsInside)
{
    const std::vector<Entry> entries = Record(kSample);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].word, "domain");
    EXPECT_EQ(entries[0].operands,
              (std::vector<std::string>{"30", std::to_string(kHeight - kInset),
                                        std::to_string(kWidth - kInset), "30", "1"}));
    const std::vector<std::string> strokes = Strokes(entries);
    const std::vector<std::string> texts = Texts(entries);
    for (int i = 0; i <= 10; ++i) {
        const std::string x = F(i * 10 / 100.0 * (kWidth - 2 * kInset) + kInset);
        EXPECT_EQ(Count(strokes, kGridGrey + x + " " + F(30) + " " + x + " " + F(kHeight - kInset)),
                  1u)
            << i;
        EXPECT_EQ(Count(strokes, kBlack + x + " " + F(30) + " " + x + " " + F(28)), 1u) << i;
        EXPECT_EQ(Count(texts, "\"" + std::to_string(i * 10) + "\" " + x + " " + F(25)), 1u) << i;
    }
    // The titles, the y title reading upward; then the frame range stays,
    // so clicks report pixels from the left and bottom edges.
    EXPECT_EQ(Count(texts, "\"Ink Value (%)\" " + F(200) + " " + F(16)), 1u);
    EXPECT_EQ(Count(texts, "\"Tone Value Increase\" " + F(16) + " " + F(165)), 1u);
    EXPECT_EQ(entries.back().word, "t");
    const KxGraphRange range = mGraph.GetRange();
    EXPECT_EQ(range.x0, kInset);
    EXPECT_EQ(range.y0, kInset);
    EXPECT_EQ(range.x1, kWidth - kInset);
    EXPECT_EQ(range.y1, kHeight - kInset);
    EXPECT_TRUE(mOutcome.drawn);
    EXPECT_FALSE(mOutcome.truncated);
}

// Each block in its colour: a move, lines, and a dot at each marked value
// (never at 0 or 100); a block of one pair records only its move and dot.
TEST_F(KxwxTVIGraphTest, CurvesWithDotsAtTheMarkedValues)
{
    const std::vector<std::string> curves = Curves(Record(kSample));
    const std::string magenta = "255,0,255 ";
    const std::string grey = "192,192,192 ";
    const std::vector<std::string> expected = {
        magenta + "m " + F(0) + " " + F(0),   magenta + "l " + F(25) + " " + F(12),
        magenta + "p " + F(25) + " " + F(12), magenta + "l " + F(37.5) + " " + F(15),
        magenta + "l " + F(50) + " " + F(18), magenta + "p " + F(50) + " " + F(18),
        magenta + "l " + F(100) + " " + F(0), grey + "m " + F(0) + " " + F(0),
        grey + "l " + F(50) + " " + F(16),    grey + "p " + F(50) + " " + F(16),
        grey + "l " + F(100) + " " + F(0),    grey + "m " + F(0) + " " + F(0),
        grey + "l " + F(50) + " " + F(20),    grey + "p " + F(50) + " " + F(20),
        grey + "m " + F(25) + " " + F(8),     grey + "p " + F(25) + " " + F(8),
    };
    EXPECT_EQ(curves, expected);
}

struct BeyondCase {
    const char* name;
    const char* text;
    int M;
    std::vector<std::string> curve;  // of the measured block, black
};

class KxwxTVIGraphBeyondTest : public KxwxTVIGraphTest,
                               public testing::WithParamInterface<BeyondCase> {};

// A value beyond the axes is drawn at the frame's edge, not far outside it
// with a line that the frame only cuts.
TEST_P(KxwxTVIGraphBeyondTest, ValuesBeyondTheAxesAreDrawnAtTheFramesEdge)
{
    const BeyondCase& c = GetParam();
    EXPECT_EQ(Curves(Record(c.text, c.M)), c.curve);
}

const std::string kCurveBlack = "0,0,0 ";

const BeyondCase kBeyondCases[] = {
    {"FarBelow",
     "Black - 1 2 20 40 3 0 0 20 12 40 -1e300",
     kKxTVIDefaultMaximum,
     {kCurveBlack + "m " + F(0) + " " + F(0), kCurveBlack + "l " + F(20) + " " + F(12),
      kCurveBlack + "p " + F(20) + " " + F(12), kCurveBlack + "l " + F(40) + " " + F(0),
      kCurveBlack + "p " + F(40) + " " + F(0)}},
    {"FarAbove",
     "Black - 1 1 50 2 0 0 50 1e300",
     kKxTVIDefaultMaximum,
     {kCurveBlack + "m " + F(0) + " " + F(0), kCurveBlack + "l " + F(50) + " " + F(35),
      kCurveBlack + "p " + F(50) + " " + F(35)}},
    {"JustAboveTheMaximum",
     "Black - 1 0 2 0 0 60 20",
     10,
     {kCurveBlack + "m " + F(0) + " " + F(0), kCurveBlack + "l " + F(60) + " " + F(10)}},
    {"NominalBeyondBothEnds",
     "Black - 1 0 2 -1e300 5 1e300 5",
     kKxTVIDefaultMaximum,
     {kCurveBlack + "m " + F(0) + " " + F(5), kCurveBlack + "l " + F(100) + " " + F(5)}},
    {"NoScale",
     "Black - 1 0 2 0 -3 50 8",
     0,
     {kCurveBlack + "m " + F(0) + " " + F(0), kCurveBlack + "l " + F(50) + " " + F(0)}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KxwxTVIGraphBeyondTest, testing::ValuesIn(kBeyondCases),
                         [](const testing::TestParamInfo<BeyondCase>& info) {
                             return std::string(info.param.name);
                         });

struct TruncatedCase {
    const char* name;
    const char* text;
    size_t curveEntries;  // moves, lines and dots of the curves
};

class KxwxTVIGraphTruncatedTest : public KxwxTVIGraphTest,
                                  public testing::WithParamInterface<TruncatedCase> {};

// Counts beyond the words that follow stop at the end of the text; the
// graph is complete around what is there.
TEST_P(KxwxTVIGraphTruncatedTest, CountsStopAtTheEndOfTheText)
{
    const TruncatedCase& c = GetParam();
    const std::vector<Entry> entries = Record(c.text);
    size_t curveEntries = 0;
    bool clipped = false;
    for (const Entry& e : entries) {
        clipped = e.word == "clip" ? true : e.word == "unclip" ? false : clipped;
        curveEntries += clipped && (e.word == "m" || e.word == "l" || e.word == "p");
    }
    EXPECT_EQ(curveEntries, c.curveEntries);
    EXPECT_TRUE(mOutcome.truncated);
    EXPECT_EQ(Count(Texts(entries), "\"Tone Value Increase\" " + F(16) + " " + F(165)), 1u);
}

const TruncatedCase kTruncatedCases[] = {
    {"NominalCount", "Cyan - 1 2147483647 10 50", 0},
    {"PairCount", "Cyan - 1 1 50 2147483647 10 5 50 9", 3},  // a dot at 50
    {"HalfPair", "Cyan - 1 1 50 3 10 5 50", 1},
    {"BlockCountAfterTheEnd", "Cyan - 1 1 50 1 50 7 2000000000", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, KxwxTVIGraphTruncatedTest, testing::ValuesIn(kTruncatedCases),
                         [](const testing::TestParamInfo<TruncatedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KxwxTVIGraphTest, EmptyTextChangesNothing)
{
    Record(kSample);
    const std::string before = BytesOf(mGraph.GetCommands());
    EXPECT_FALSE(Record("").empty());
    EXPECT_FALSE(mOutcome.drawn);
    EXPECT_EQ(BytesOf(mGraph.GetCommands()), before);
}

// A new result replaces what the library sent before, with its own "clear".
TEST_F(KxwxTVIGraphTest, ResultReplacesEarlierCommands)
{
    mGraph.GraphCmd("c 1 2 3 t \"from the library\" 5 5");
    const std::vector<Entry> entries = Record(kSample);
    EXPECT_EQ(entries[0].word, "domain");
    EXPECT_EQ(BytesOf(mGraph.GetCommands()).find("from the library"), std::string::npos);
}

struct ColorCase {
    const char* channel;
    KxGraphColor curve;
    KxGraphColor background;
};

// A failed case names its channel, as the case's name does.
void PrintTo(const ColorCase& row, std::ostream* out)
{
    *out << row.channel;
}

std::string ColorText(const KxGraphColor& c)
{
    return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue) +
           " " + std::to_string(c.alpha);
}

class KxwxTVIGraphColorTest : public KxwxTVIGraphTest,
                              public testing::WithParamInterface<ColorCase> {};

TEST_P(KxwxTVIGraphColorTest, ChannelColorsWithoutTableEntries)
{
    const ColorCase& c = GetParam();
    EXPECT_EQ(ColorText(KxTVICurveColor(c.channel)), ColorText(c.curve));
    EXPECT_EQ(ColorText(KxTVIBackgroundColor(c.channel)), ColorText(c.background));
}

const ColorCase kColorCases[] = {
    {"Cyan", {0, 255, 255, 255}, {231, 255, 255, 255}},
    {"Magenta", {255, 0, 255, 255}, {255, 231, 255, 255}},
    {"Yellow", {255, 255, 0, 255}, {255, 255, 231, 255}},
    {"Black", {0, 0, 0, 255}, {232, 232, 232, 255}},
    {"Spot_485", {0, 0, 0, 255}, {232, 232, 232, 255}},
    // The names compare exactly.
    {"cyan", {0, 0, 0, 255}, {232, 232, 232, 255}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KxwxTVIGraphColorTest, testing::ValuesIn(kColorCases),
                         [](const testing::TestParamInfo<ColorCase>& info) {
                             return testing::PrintToString(info.param);
                         });

// Table entries override the built-in colours, each value taken as its low
// byte, and reach the recorded graph.
TEST_F(KxwxTVIGraphTest, StringTableEntriesOverrideChannelColors)
{
    kxtest::TempFolder folder;
    const std::string path = folder / "TVIColors-UTF8.txt";
    kxtest::WriteFile(path,
                      "CyanCurveColor =\n{\n\teng = 0 128 255\n}\n"
                      "CyanBgColor =\n{\n\teng = 256 300 -1\n}\n");
    KxLanguage::Instance()->LoadStringsFile(path.c_str(), true);
    EXPECT_EQ(ColorText(KxTVICurveColor("Cyan")), "0 128 255 255");
    EXPECT_EQ(ColorText(KxTVIBackgroundColor("Cyan")), "0 44 255 255");
    Record("Cyan - 1 1 50 1 50 10 0 0 0");
    const std::string recorded = BytesOf(mGraph.GetCommands());
    EXPECT_NE(recorded.find("c 0 44 255 f"), std::string::npos);
    EXPECT_NE(recorded.find("c 0 128 255"), std::string::npos);
}

}  // namespace
