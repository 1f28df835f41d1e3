// The drawing-command language without a display: what the canvas is asked
// to draw for a command text, and the text the recorder writes.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KxTestSupport.h"
#include "KxGraphCommands.h"

namespace {

std::string PointText(const KxGraphPoint& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Writes position and then size, not two corners: "20 20 40 40" covers pixels from 20 up to 60 in
// both directions.
std::string RectText(const KxGraphRect& r)
{
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
           std::to_string(r.height);
}

// A stroked line kept as numbers, together with the colour in force when it was stroked.
// CollectGrid needs that colour to sort lines, which the text form in `calls` gives only as a
// separate entry.
struct RecordedLine {
    KxGraphPoint from;
    KxGraphPoint to;
    KxGraphColor color;
};

// Records every call as one line of text; a text is 6 pixels a character
// wide and 10 high.
class RecordingCanvas : public KxGraphCanvas {
public:
    void SetColor(const KxGraphColor& c) override
    {
        // Remembered as well as logged, because StrokeLine receives no colour and has to take the
        // last one set.
        mColor = c;
        Add("color " + std::to_string(c.red) + " " + std::to_string(c.green) + " " +
            std::to_string(c.blue) + " " + std::to_string(c.alpha));
    }
    // The colour argument is left out of the log, so a call that differs in nothing but text
    // colour compares equal here.
    void SetFont(const KxGraphFont& font, const KxGraphColor&) override
    {
        Add("font " + std::to_string(font.pointSize) + " " + std::to_string(font.weight));
    }
    void SetPenWidth(int width) override { Add("pen " + std::to_string(width)); }
    void StrokeLine(const KxGraphPoint& from, const KxGraphPoint& to) override
    {
        // Stored with the current colour; a later SetColor does not change lines already recorded.
        lines.push_back({from, to, mColor});
        Add("line " + PointText(from) + " " + PointText(to));
    }
    void StrokeRectangle(const KxGraphRect& r) override { Add("outline " + RectText(r)); }
    void DrawRectangle(const KxGraphRect& r) override { Add("rect " + RectText(r)); }
    void DrawEllipse(const KxGraphRect& r) override { Add("ellipse " + RectText(r)); }
    void DrawPolygon(const std::vector<KxGraphPoint>& points) override
    {
        std::string call = "poly";
        for (const KxGraphPoint& p : points) call += " " + PointText(p);
        Add(call);
    }
    // Measuring is not logged, so expected call lists hold no entry for it. The fixed size makes
    // alignment computable by hand: "abc" is 18 wide and 10 high.
    KxGraphExtent GetTextExtent(const std::string& text) override
    {
        return {6.0 * static_cast<double>(text.size()), 10.0};
    }
    // The angle arrives in radians and is logged as whole degrees, so a quarter turn reads "90"
    // without depending on the last digits of the conversion.
    void DrawText(const std::string& text, const KxGraphPoint& at, double angle) override
    {
        char degrees[32];
        std::snprintf(degrees, sizeof degrees, "%.0f", angle * 180.0 / 3.14159265358979323846);
        Add("text '" + text + "' " + PointText(at) + " " + degrees);
    }
    void Clip(const KxGraphRect& r) override { Add("clip " + RectText(r)); }
    void ResetClip() override { Add("unclip"); }

    std::vector<std::string> calls;
    std::vector<RecordedLine> lines;

private:
    void Add(const std::string& call) { calls.push_back(call); }
    // Colour of the latest SetColor call, copied into each RecordedLine.
    KxGraphColor mColor;
};

// The calls of a paint before the replay with the grid off: font, pen and
// colour set, background filled, colour set back.
constexpr size_t kPreambleCalls = 6;

// Replays `text` (sent as one message) on a 100 x 100 pane whose grid is
// off and returns the calls the replay made.
std::vector<std::string> ReplayCalls(const char* text)
{
    KxGraphCommands pane(100, 100);
    // With the grid on, the background would add a varying number of colour and line calls, and
    // kPreambleCalls would no longer mark where the replay begins.
    pane.SetGridFlag(false);
    pane.GraphCmd(text);
    RecordingCanvas canvas;
    pane.Paint(canvas, 100, 100);
    EXPECT_GE(canvas.calls.size(), kPreambleCalls);
    // Drops the calls made before the text is replayed, so expectations list just what the text
    // itself caused.
    return std::vector<std::string>(canvas.calls.begin() + kPreambleCalls, canvas.calls.end());
}

using Calls = std::vector<std::string>;

// A command text and the calls it must cause after the preamble. The test of extreme numbers uses
// the same type for its own table.
struct ReplayCase {
    const char* text;
    // An empty list means that the text draws nothing and sets nothing on the canvas.
    Calls expected;
};

// Range 0..1 on a 100 x 100 pane: x maps to 100 x, y to 100 - 100 y.
const ReplayCase kReplayCases[] = {
    // Operands are taken by position: "l" is the second operand of "m".
    {"r 0 0 10 10 m 5 l 6 7 l 1 1", {"line 50,100 10,90"}},
    // The start point is converted with the range of the moment.
    {"m 1 1 r 0 0 2 2 l 0 0", {"line 50,50 0,100"}},
    {"l 0,5 1e0", {"line 0,100 0,0"}},
    {"l .5 5e-1", {"line 0,100 50,50"}},
    {"l +.5 -5.e-1x", {"line 0,100 50,150"}},
    {"e 5 l 1 1", {"line 0,100 100,0"}},
    {"domain 1 2 3 4 0 show l 1 1", {"line 0,100 100,0"}},
    {"\"m 1 1\" l 1 1", {"line 0,100 100,0"}},
    {"# m 1 1 poly 3\nl 1 1", {"line 0,100 100,0"}},
    {"#\nl 1 1", {"line 0,100 100,0"}},
    {"#x m 1 1\rl 1 1", {"line 0,100 100,0"}},
    {"f 0.2 0.8 0.6 0.4", {"rect 20 20 40 40"}},
    {"p 0.5 0.5 l 1 1", {"ellipse 48 48 5 5", "line 50,50 100,0"}},
    {"ps 3.7 p 0.5 0.5", {"ellipse 47 47 8 8"}},
    {"poly 0 m 1 1 l 0 0", {"line 100,0 0,100"}},
    {"poly -3 m 1 1 l 0 0", {"line 100,0 0,100"}},
    {"poly 3 0 0 1 0 1 1", {"poly 0,100 100,100 100,0"}},
    {"clip 0 0 1 1 unclip", {"clip 0 0 100 100", "unclip"}},
    {"fs 0 fs -1 fs 24 ft", {"font 10 400", "font 10 400", "font 24 400", "font 24 400"}},
    {"o 128 c 300 0 0", {"color 0 0 0 128", "color 44 0 0 128"}},
    {"c -1 256 7.9", {"color 255 0 7 255"}},
    {"lw 3 lw -2", {"pen 3", "pen 0"}},
    // The background colour serves the next clear; the drawing colour stays.
    {"c 1 2 3 bc 9 8 7 bo 6 clear",
     {"color 1 2 3 255", "color 9 8 7 6", "rect 0 0 100 100", "color 1 2 3 255"}},
    {"al 0 0 t \"a b\" 0.5 0.5", {"text 'a b' 50,50 0"}},
    {"t hi 0.5 0.5", {"text 'hi' 50,40 0"}},
    {"al 2 2 t abcd\" 0.5 0.5", {"text 'abcd' 38,45 0"}},
    // At rotation 90 a right-aligned text ends at the point, read upward.
    {"rot 90 al 1 0 t abc 0.5 0.5", {"text 'abc' 50,68 90"}},
    {"rot 90 al 0 3 t abc 0.5 0.5", {"text 'abc' 40,50 90"}},
    {"rot 45 al 1 3 t abc 0.5 0.5", {"text 'abc' 32,40 45"}},
};

// In the first case "m" takes 5 and the word "l" as operands; "l" reads as 0, so the start is (5,
// 0), or pixel 50,100 in a range of 10. The stray 6 and 7 are skipped and "l 1 1" ends at 10,90. A
// missing closing quote, a number with a letter behind it and an unknown word are likewise read
// without stopping the replay.
TEST(KxGraphCommandsTest, ReplayAsksTheCanvasForWhatTheTextSays)
{
    // Colour parts keep their low byte after the fraction is cut: 300 gives 44, -1 gives 255, 256
    // gives 0 and 7.9 gives 7. Alignment uses the canvas's fixed text size: "al 2 2" centres
    // "abcd" (24 by 10) at 50 - 12 = 38 and 50 - 5 = 45. Rotation by 90 turns this offset with the
    // text, while at 45 it stays as for upright text: 50 - 18 = 32 and 50 - 10 = 40.
    for (const ReplayCase& c : kReplayCases) EXPECT_EQ(ReplayCalls(c.text), c.expected) << c.text;
}

// 90, 91 and 92 are special values for 400, 300 and 700. Other numbers go to the nearest hundred,
// held between 100 and 1000: 449 gives 400, 450 gives 500, 0 gives 100 and 5000 gives 1000.
TEST(KxGraphCommandsTest, FontWeightsReachTheToolkitOnlyAsValidWeights)
{
    const struct {
        long value;
        int weight;
    } cases[] = {{90, 400},  {91, 300},  {92, 700},   {0, 100},     {-7, 100},         {449, 400},
                 {450, 500}, {700, 700}, {999, 1000}, {5000, 1000}, {2147483647, 1000}};
    for (const auto& c : cases) EXPECT_EQ(KxGraphFontWeight(c.value), c.weight) << c.value;
    // The same mapping reached through the command word. 93 is not a special value, so it rounds
    // to 100.
    EXPECT_EQ(ReplayCalls("fw 92 fw 91 fw 93"),
              (Calls{"font 10 700", "font 10 300", "font 10 100"}));
}

// A paint with the grid on, of a pane whose range the recorder set.
RecordingCanvas PaintGrid(double x0, double y0, double x1, double y1, int width, int height)
{
    // The pane and the paint get the same size, so the range spreads over the whole canvas and
    // line positions can be computed from width and height.
    KxGraphCommands pane(width, height);
    pane.SetRange(x0, y0, x1, y1);
    RecordingCanvas canvas;
    pane.Paint(canvas, width, height);
    return canvas;
}

// The grid lines a paint drew after the background, by direction.
struct GridLines {
    // Positions and greys run in parallel: entry i of a grey list is the colour of the line at
    // entry i of the position list, in drawing order.
    std::vector<int> verticalX;
    std::vector<int> verticalGrey;
    std::vector<int> horizontalY;
    std::vector<int> horizontalGrey;
};

// Splits the recorded lines by direction. It leans on the colours: grid lines are grey with a red
// part of 192 or 128, so a red part of 0 cannot belong to the grid.
GridLines CollectGrid(const RecordingCanvas& canvas)
{
    GridLines grid;
    for (const RecordedLine& line : canvas.lines) {
        if (line.color.red == 0)
            continue;  // the frame
        // Equal x at both ends means a vertical line, for which x alone says where it is; the
        // other lines are taken as horizontal and described by y.
        if (line.from.x == line.to.x) {
            grid.verticalX.push_back(line.from.x);
            grid.verticalGrey.push_back(line.color.red);
        } else {
            grid.horizontalY.push_back(line.from.y);
            grid.horizontalGrey.push_back(line.color.red);
        }
    }
    return grid;
}

// The range 0..1 steps by 0.1, which is 10 pixels across and 5 down on a pane of 100 by 50. Values
// grow upward while pixels grow downward, so the horizontal lines come in the order 45, 40 and so
// on. The borders themselves get no grid line.
TEST(KxGraphCommandsTest, PaneWithoutCommandsPaintsBackgroundGridAndOutline)
{
    const RecordingCanvas canvas = PaintGrid(0, 0, 1, 1, 100, 50);
    // Fatal on purpose: the indexes below would read past the end of a shorter list.
    ASSERT_GE(canvas.calls.size(), 5u);
    EXPECT_EQ(canvas.calls[3], "color 255 255 255 255");
    EXPECT_EQ(canvas.calls[4], "rect 0 0 100 50");
    const GridLines grid = CollectGrid(canvas);
    EXPECT_EQ(grid.verticalX, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_EQ(grid.horizontalY, (std::vector<int>{45, 40, 35, 30, 25, 20, 15, 10, 5}));
    EXPECT_EQ(grid.verticalGrey, std::vector<int>(9, 192));
    EXPECT_EQ(grid.horizontalGrey, std::vector<int>(9, 192));
    // Counted from the end because the number of grid calls in between depends on the range. The
    // outline is one pixel smaller than the pane each way, so its right and bottom edges fall on
    // the last pixels, 99 and 49.
    EXPECT_EQ(canvas.calls[canvas.calls.size() - 3], "color 0 0 0 255");
    EXPECT_EQ(canvas.calls[canvas.calls.size() - 2], "outline 0 0 99 49");
    EXPECT_EQ(canvas.calls.back(), "color 0 0 0 255");
}

TEST(KxGraphCommandsTest, GridStepsFollowTheExponentRule)
{
    // 0..100 by 0..35: exponents 2 and 1 differ by one, both axes step 10.
    const GridLines wide = CollectGrid(PaintGrid(0, 0, 100, 35, 1000, 350));
    EXPECT_EQ(wide.verticalX, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900}));
    // 35 units on 350 pixels make 10 pixels a unit, so the values 10, 20 and 30 lie at 350 - 100 =
    // 250, 150 and 50.
    EXPECT_EQ(wide.horizontalY, (std::vector<int>{250, 150, 50}));
    EXPECT_EQ(wide.horizontalGrey, (std::vector<int>{192, 192, 192}));

    // 0..100 by 0..8: exponents 2 and 0, each axis keeps its own step.
    const GridLines tall = CollectGrid(PaintGrid(0, 0, 100, 8, 1000, 800));
    EXPECT_EQ(tall.verticalX.size(), 9u);
    // The vertical axis steps by 0.1 from 0.1 to 7.9, which gives 79 lines inside the borders. The
    // check is fatal because the loop below indexes the greys by the same count.
    ASSERT_EQ(tall.horizontalY.size(), 79u);
    std::vector<int> grey128;
    for (size_t i = 0; i < tall.horizontalY.size(); ++i)
        if (tall.horizontalGrey[i] == 128)
            grey128.push_back(tall.horizontalY[i]);
    // Each tenth line is the darker grey. At 100 pixels a unit these are the whole values 1 to 7,
    // at 800 - 100 = 700 up to 100.
    EXPECT_EQ(grey128, (std::vector<int>{700, 600, 500, 400, 300, 200, 100}));
}

TEST(KxGraphCommandsTest, GridWordSwitchesOnlyForOn)
{
    const struct {
        const char* text;
        bool drawn;
    } cases[] = {{"grid off clear", false}, {"grid yes clear", false}, {"grid on clear", true}};
    for (const auto& c : cases) {
        KxGraphCommands pane(100, 100);
        // The background is painted without a grid, so a recorded line can come only from "clear"
        // inside the text, which repaints with the grid setting of that moment.
        pane.SetGridFlag(false);
        // The message is longer than the bare word "clear", so it is recorded for the replay
        // instead of emptying the record.
        pane.GraphCmd(c.text);
        RecordingCanvas canvas;
        pane.Paint(canvas, 100, 100);
        EXPECT_EQ(!canvas.lines.empty(), c.drawn) << c.text;
    }
}

// The text changes grid, colours, opacity, line width and range. If any of these settings outlived
// the replay, the second paint would open with different calls.
TEST(KxGraphCommandsTest, EveryPaintOfATextDrawsTheSamePicture)
{
    KxGraphCommands pane(100, 100);
    pane.GraphCmd("grid off c 255 0 0 bc 0 0 255 bo 9 lw 5 r 0 0 10 10 gridrange 0 0 5 5 l 1 1");
    RecordingCanvas first;
    pane.Paint(first, 100, 100);
    RecordingCanvas second;
    pane.Paint(second, 100, 100);
    EXPECT_EQ(first.calls, second.calls);
    // The second paint starts from the initial state: white background, grid.
    EXPECT_EQ(second.calls[0], "font 10 400");
    EXPECT_EQ(second.calls[1], "pen 1");
    EXPECT_EQ(second.calls[3], "color 255 255 255 255");
    EXPECT_FALSE(second.lines.empty());
    // The text's own line is stroked in red 255, so a first line with 192 shows that the grid came
    // before it.
    EXPECT_EQ(second.lines.front().color.red, 192);
}

// The count is an upper bound and the points present decide. In "poly 5 1" the point has x 1 and
// its missing y reads as 0, giving 100,100; with no operand left after the count, no polygon is
// drawn at all.
TEST(KxGraphCommandsTest, PolyCountBeyondTheTextStopsAtItsEnd)
{
    EXPECT_EQ(ReplayCalls("poly 2147483647 0 0 1 1"), (Calls{"poly 0,100 100,0"}));
    EXPECT_EQ(ReplayCalls("poly 5 1"), (Calls{"poly 100,100"}));
    EXPECT_EQ(ReplayCalls("poly 99"), Calls{});
}

// Finite results too large for an int are cut to its limits, while a point that is infinite is not
// drawn. A range of 1e-300 maps 1 to 1e302, which is cut to 2147483647; a range of 1e-320
// overflows to infinity and the line is dropped. An infinite range maps 1 to 0, so that line is
// still drawn. From -1e308 to 1e308 the width itself overflows, and "clear" then paints a
// background without grid lines.
TEST(KxGraphCommandsTest, ExtremeNumbersNeverReachTheCanvasUnclamped)
{
    const ReplayCase cases[] = {
        {"m 1e999 0 l 1 1", {}},
        {"l -1e999 0 p 1e999 1", {}},
        {"l 1e300 -1e300", {"line 0,100 2147483647,2147483647"}},
        {"l -1e300 1e300", {"line 0,100 -2147483648,-2147483648"}},
        {"r 0 0 1e-300 1 l 1 1", {"line 0,100 2147483647,0"}},
        {"r 0 0 1e-320 1 l 1 1", {}},
        {"r 0 0 1e999 1 l 1 1", {"line 0,100 0,0"}},
        {"ps 1e999 p 0 0", {}},
        {"ps 1e300 p 0 0", {"ellipse -2147483648 -2147483648 2147483647 2147483647"}},
        {"f -1e300 0 1e300 1", {"rect -2147483648 0 2147483647 100"}},
        {"poly 2 0 0 1e999 1", {}},
        {"clip -2147483648 0 2147483647 1", {"clip -2147483648 0 2147483647 100"}},
        {"r -1e308 0 1e308 1 grid on clear",
         {"color 255 255 255 255", "rect 0 0 100 100", "color 0 0 0 255"}},
    };
    for (const ReplayCase& c : cases) EXPECT_EQ(ReplayCalls(c.text), c.expected) << c.text;

    // A grid far from zero counts its lines with 64-bit indexes.
    const RecordingCanvas far = PaintGrid(1e12, 0, 1e12 + 1, 1, 100, 100);
    const GridLines grid = CollectGrid(far);
    // About nine lines are expected at steps of 0.1, whose indexes are near 1e13. A double near
    // 1e12 cannot hold such steps exactly, so a line at the border may fall in or out and the
    // count is given as a span.
    EXPECT_GE(grid.verticalX.size(), 8u);
    EXPECT_LE(grid.verticalX.size(), 11u);
}

// Gives an empty text for an empty list, which is how the tables below say that nothing is left.
// Ten significant digits print 4194304 in full and whole values without a decimal point.
std::string PointsText(const std::vector<KxGraphPointF>& points)
{
    std::string text;
    for (const KxGraphPointF& p : points) {
        // Large enough for a blank, a comma and two numbers in exponent form with sign.
        char pair[64];
        std::snprintf(pair, sizeof pair, "%s%.10g,%.10g", text.empty() ? "" : " ", p.x, p.y);
        text += pair;
    }
    return text;
}

// What the toolkit's canvas hands on is cut to the limits of its backend.
TEST(KxGraphCommandsTest, GeometryIsBroughtWithinTheBackendLimits)
{
    // The expected texts below spell this limit out as 4194304, so a change of the constant has to
    // be repeated there.
    constexpr int L = kGraphCoordinateLimit;
    // Written as a difference because 2147483648 does not fit an int, so its negation would be
    // computed in a wider type.
    constexpr int kMin = -2147483647 - 1;
    constexpr int kMax = 2147483647;
    const struct {
        KxGraphPointF from, to;
        const char* kept;  // "" when nothing is left
    } segments[] = {
        {{50, 50}, {150, 60}, "50,50 150,60"},
        {{50, 50}, {kMax, 50}, "50,50 4194304,50"},
        {{kMin, 20}, {50, 20}, "-4194304,20 50,20"},
        {{0, 0}, {2.0 * L, 2.0 * L}, "0,0 4194304,4194304"},
        {{kMin, kMin}, {kMax, kMax}, "-4194304,-4194304 4194304,4194304"},
        {{L + 1.0, 0}, {kMax, 100}, ""},
        {{0, kMin}, {100, -L - 1.0}, ""},
    };
    for (const auto& c : segments) {
        // KxGraphLimitSegment shortens the points it is given in place. Copies leave the table
        // entry intact for the failure message.
        KxGraphPointF from = c.from;
        KxGraphPointF to = c.to;
        const bool kept = KxGraphLimitSegment(from, to);
        // The points are compared only when the segment was kept; after a false result their
        // values are not looked at.
        EXPECT_EQ(kept ? PointsText({from, to}) : "", c.kept) << c.from.x << "," << c.from.y;
    }
    KxGraphPointF from{0, 0};
    // The segment is cut along its own slope. It leaves the limit at x = L, a quarter of the way,
    // so y must be L / 4; cutting each coordinate by itself would give L and bend the line.
    KxGraphPointF to{4.0 * L, L};
    ASSERT_TRUE(KxGraphLimitSegment(from, to));
    EXPECT_EQ(to.x, L);
    EXPECT_EQ(to.y, L / 4);

    // Cutting can add corners. The corner at 2 * L is replaced by the two places where its edges
    // cross the limit: (L, 0), and (L, 50) halfway down the slanting edge. A polygon wholly beyond
    // the limit becomes an empty list.
    const struct {
        std::vector<KxGraphPoint> corners;
        std::vector<KxGraphPointF> cut;
    } polygons[] = {
        {{{0, 0}, {100, 0}, {0, 100}}, {{0, 0}, {100, 0}, {0, 100}}},
        {{{0, 0}, {2 * L, 0}, {0, 100}}, {{0, 0}, {L, 0}, {L, 50}, {0, 100}}},
        {{{kMax, 0}, {kMax, 100}, {L + 1, 50}}, {}},
        {{}, {}},
    };
    for (const auto& c : polygons)
        EXPECT_EQ(PointsText(KxGraphLimitPolygon(c.corners)), PointsText(c.cut))
            << c.corners.size();

    // Edges are limited, not position and width separately: from kMin with width kMax the right
    // edge is -1, and it stays there as -L + (L - 1). A negative width keeps its sign, and a
    // rectangle beyond the limit shrinks to size 0 at the limit.
    const struct {
        KxGraphRect rect, limited;
    } rects[] = {
        {{-5, 10, 100, 20}, {-5, 10, 100, 20}},
        {{kMin, 10, kMax, 20}, {-L, 10, L - 1, 20}},
        {{0, 0, kMin, 5}, {0, 0, -L, 5}},
        {{kMax, kMax, kMax, kMax}, {L, L, 0, 0}},
    };
    for (const auto& c : rects)
        EXPECT_EQ(RectText(KxGraphLimitRect(c.rect)), RectText(c.limited)) << RectText(c.rect);
}

TEST(KxGraphCommandsTest, RecorderWritesCLocaleEntries)
{
    KxGraphCommands pane(200, 100);
    KxString click;
    Calls replay;
    {
        // Lives to the end of the inner block. Under a decimal comma, locale-dependent formatting
        // would write "0,000000" and change the recorded text.
        const kxtest::CommaDecimalLocale comma;  // stays "C" when missing

        pane.SetRange(0, -1.5, 100, 35);
        pane.Move(1, 2);
        pane.LineTo(3.25, 4);
        pane.Point(5, 6);
        pane.Fill(0, 0, 1, 1);
        pane.Text("Tone", 10, 20);
        // The record keeps 300 as given; reduction to a byte happens when the text is replayed.
        pane.SetColor(1, 2, 300);
        pane.Clip(1, 2, 3, 4);
        pane.Unclip();
        pane.SetAlign(2, 4);
        pane.SetRotate(90);
        pane.SetDomain(10, 90, 190, 10, 1);
        // The click is in the middle of the pane, so it reads as the middle of the range: 50
        // across and (-1.5 + 35) / 2 = 16.75 up.
        EXPECT_TRUE(pane.ClickText(100, 50, click));
        // Replayed while the comma locale is still in force, because reading ".5" and "0.25" is as
        // open to the locale as writing them.
        replay = ReplayCalls("l .5 0.25");
    }

    EXPECT_EQ(replay, Calls{"line 0,100 50,75"});
    EXPECT_STREQ(click.c_str(), "50.000000 16.750000");
    EXPECT_STREQ(
        pane.GetCommands().c_str(),
        " r 0.000000 -1.500000 100.000000 35.000000 m 1.000000 2.000000 l 3.250000 4.000000"
        " p 5.000000 6.000000 f 0.000000 0.000000 1.000000 1.000000"
        " t \"Tone\" 10.000000 20.000000 c 1 2 300 clip 1 2 3 4 unclip al 2 4 rot 90"
        " domain 10 90 190 10 1");
    // Pixel columns run from 0 to 199, so x = 200 is outside and gives no text.
    EXPECT_FALSE(pane.ClickText(200, 50, click));
}

// A double quote becomes a single one, and a single backslash at the end becomes a slash, since it
// would otherwise escape the closing quote. Two backslashes at the end form a pair and are kept.
TEST(KxGraphCommandsTest, RecordedTextNeverEndsItsQuotesEarly)
{
    KxGraphCommands pane(100, 100);
    pane.SetGridFlag(false);
    pane.Text("say \"hi\" m 1 1 l 0 0", 0.5, 0.5);
    pane.Text("back\\", 0.5, 0.5);
    pane.Text("\\\\", 0.5, 0.5);
    EXPECT_STREQ(pane.GetCommands().c_str(),
                 " t \"say 'hi' m 1 1 l 0 0\" 0.500000 0.500000 t \"back/\" 0.500000 0.500000"
                 " t \"\\\\\" 0.500000 0.500000");
    RecordingCanvas canvas;
    pane.Paint(canvas, 100, 100);
    // The replay shows that "m 1 1 l 0 0" inside the quotes stays text: three text calls and no
    // line.
    const Calls replay(canvas.calls.begin() + kPreambleCalls, canvas.calls.end());
    EXPECT_EQ(replay, (Calls{"text 'say 'hi' m 1 1 l 0 0' 50,40 0", "text 'back/' 50,40 0",
                             "text '\\\\' 50,40 0"}));
}

// GraphCmd returns true for the bare word "show". With a leading blank the word is recorded like
// other text, as is "clear" followed by more. Entries are joined by a blank, hence the two blanks
// before the second "show".
TEST(KxGraphCommandsTest, ShowAndClearActOnlyAsExactTexts)
{
    KxGraphCommands pane(100, 100);
    EXPECT_FALSE(pane.GraphCmd("m 1 1"));
    EXPECT_TRUE(pane.GraphCmd("show"));
    EXPECT_FALSE(pane.GraphCmd(" show"));
    EXPECT_FALSE(pane.GraphCmd("clear l 1 1"));
    EXPECT_STREQ(pane.GetCommands().c_str(), " m 1 1 show  show clear l 1 1");

    pane.SetRange(0, 0, 5, 5);
    // The bare "clear" empties the record and sets the range back to 0..1, yet returns false.
    // Clear() below must leave the same state.
    EXPECT_FALSE(pane.GraphCmd("clear"));
    EXPECT_TRUE(pane.GetCommands().isEmpty());
    EXPECT_EQ(pane.GetRange().x1, 1.0);
    pane.SetRange(0, 0, 5, 5);
    pane.Clear();
    EXPECT_TRUE(pane.GetCommands().isEmpty());
    EXPECT_EQ(pane.GetRange().y1, 1.0);
}

TEST(KxGraphCommandsTest, DomainFollowsItsMode)
{
    KxGraphCommands pane(200, 100);
    // The arguments run left, bottom, right, top and mode. Mode 2 keeps the distances to the right
    // and bottom borders: 300 - 50 = 250 and 200 - 10 = 190.
    pane.SetDomain(10, 90, 150, 5, 2);  // margins 50 right, 10 bottom
    pane.DoSize(300, 200);
    EXPECT_EQ(pane.GetDomain().right, 250);
    EXPECT_EQ(pane.GetDomain().bottom, 190);
    // 20 - 50 and 8 - 10 are negative, so each edge stops one pixel past its opposite one: 10 + 1
    // and 5 + 1.
    pane.DoSize(20, 8);  // right and bottom would cross left and top
    EXPECT_EQ(pane.GetDomain().right, 11);
    EXPECT_EQ(pane.GetDomain().bottom, 6);

    // Mode 1 keeps the given edges whatever the pane's size.
    pane.SetDomain(1, 2, 3, 4, 1);
    pane.DoSize(500, 500);
    EXPECT_EQ(pane.GetDomain().right, 3);
    // Mode 0 ignores the given edges and takes the whole pane, and the record holds the edges that
    // result, "0 500 500 0", not the arguments.
    pane.SetDomain(1, 2, 3, 4, 0);
    EXPECT_EQ(pane.GetDomain().right, 500);
    EXPECT_EQ(pane.GetDomain().bottom, 500);
    EXPECT_STREQ(pane.GetCommands().c_str(),
                 " domain 10 90 150 5 2 domain 1 2 3 4 1 domain 0 500 500 0 0");

    // A margin past the int range stays clamped.
    KxGraphCommands extreme(100, 100);
    extreme.SetDomain(0, -2147483647 - 1, -2147483647 - 1, 0, 2);
    extreme.DoSize(-2147483647 - 1, 100);
    // The margin is too wide for an int and the new width is the smallest int, yet right still
    // ends one past left.
    EXPECT_EQ(extreme.GetDomain().right, 1);
}

}  // namespace
