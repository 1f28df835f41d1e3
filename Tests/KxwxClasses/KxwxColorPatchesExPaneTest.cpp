// The interactive patch charts' rules without a display: frame colours,
// marks texts, menu entries, comparison triangles and wheel scrolling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KxwxPatchMarks.h"

namespace {

// Checks the rules behind the patch charts as plain functions and one small class, with no window
// or event loop. Most tests walk a table of inputs and expected results, turned into text so that
// a failure reads easily; colours are compared with their alpha. The rows are independent except
// in the marks test, where one marks object takes the texts in order and each row starts from what
// the row before left.
std::string Text(const wxColour& c)
{
    return std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," +
           std::to_string(c.Blue()) + "," + std::to_string(c.Alpha());
}

// `mark` counts when `marked` is set; otherwise a null pointer is passed, which stands for a patch
// without a mark.
struct FrameCase {
    const char* name;
    wxColour patch;
    bool selected;
    bool marked;
    wxColour mark;
    wxColour frame;
};

TEST(KxPatchFrameColourTest, SelectionWinsThenMarksStandOutElseInvisible)
{
    // Marks nearer than 100 to the patch colour are changed: the light one is halved, 210 to 105,
    // and the dark one goes halfway to white, (99 + 255) / 2 = 177 and (0 + 255) / 2 = 127. The
    // rows with 99 and 100 pin the limit.
    const FrameCase cases[] = {
        {"light patch selected: black", {128, 128, 128}, true, false, {}, {0, 0, 0}},
        {"dark patch selected: white", {127, 128, 128}, true, false, {}, {255, 255, 255}},
        {"selection beats mark", {200, 200, 200}, true, true, {255, 0, 0}, {0, 0, 0}},
        {"close light mark halved", {200, 200, 200}, false, true, {210, 190, 200}, {105, 95, 100}},
        {"distant mark as is", {200, 200, 200}, false, true, {0, 0, 255}, {0, 0, 255}},
        {"close dark mark brightened", {0, 0, 0}, false, true, {99, 0, 0}, {177, 127, 127}},
        {"distance 100 is not close", {0, 0, 0}, false, true, {100, 0, 0}, {100, 0, 0}},
        {"plain patch framed in itself", {12, 34, 56}, false, false, {}, {12, 34, 56}},
    };
    for (const FrameCase& c : cases) {
        const wxColour frame =
            KxPatchFrameColour(c.patch, c.selected, c.marked ? &c.mark : nullptr);
        EXPECT_EQ(Text(frame), Text(c.frame)) << c.name;
    }
}

TEST(KxPatchFrameColourTest, SecondFrameMovesTenPercentAwayFromItsOwnLightness)
{
    struct Case {
        wxColour patch, frame, expected;
    };
    // Results are cut off, not rounded: 10% of 255 takes black to 25, and white drops to 229. For
    // 127 the step is a tenth of the remaining 128, giving 139. A frame equal to its patch comes
    // back unchanged, so an invisible frame stays invisible.
    const Case cases[] = {
        {{40, 50, 60}, {40, 50, 60}, {40, 50, 60}},     // equal: unchanged
        {{255, 255, 255}, {0, 0, 0}, {25, 25, 25}},     // dark: toward white
        {{0, 0, 0}, {255, 255, 255}, {229, 229, 229}},  // light: toward black
        {{0, 0, 0}, {127, 128, 128}, {139, 140, 140}},  // sum 383 counts as dark
        {{0, 0, 0}, {128, 128, 128}, {115, 115, 115}},  // sum 384 counts as light
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(KxFrameColourLightness(c.patch, c.frame)), Text(c.expected))
            << Text(c.frame);
}

// The marks of patches 0 to 9 as "index:r,g,b" words.
std::string MarksText(const KxPatchMarks& marks)
{
    // Asking for patches in rising order makes the text independent of the order in which marks
    // were set. Marks on patches above 9 would not show.
    std::string text;
    for (int32_t i = 0; i < 10; ++i) {
        wxColour colour;
        if (marks.Find(i, colour))
            text += (text.empty() ? "" : " ") + std::to_string(i) + ":" +
                    std::to_string(colour.Red()) + "," + std::to_string(colour.Green()) + "," +
                    std::to_string(colour.Blue());
    }
    return text;
}

TEST(KxPatchMarksTest, EachTextReplacesTheMarksOfItsColour)
{
    struct Step {
        const char* text;
        const char* marks;
    };
    // These rows must stay in order. A text first removes the marks of its colour, then marks the
    // listed patches, taking over any that had another colour. In "-1 256 0 6" the low 8 bits of
    // -1 are 255 and those of 256 are 0, so the colour is red and patch 4, red until then, loses
    // its mark.
    const Step steps[] = {
        {"255 0 0 3 7", "3:255,0,0 7:255,0,0"},
        {"0 0 255 7", "3:255,0,0 7:0,0,255"},  // 7 re-coloured
        {"0 0 255", "3:255,0,0"},              // removes every blue mark
        {"255 0 0 3 7", "3:255,0,0 7:255,0,0"},
        {"255 0 0 5", "5:255,0,0"},                  // only the named patches keep red
        {"", ""},                                    // empty: all gone
        {"255", ""},                                 // missing words read as 0
        {"255\t0\r\n0  4", "4:255,0,0"},             // any blank separates
        {"-1 256 0 6", "6:255,0,0"},                 // low 8 bits: red again, 4 loses its mark
        {"1 2 3 x 2", "0:1,2,3 2:1,2,3 6:255,0,0"},  // a non-numeric index is 0
    };
    KxPatchMarks marks;
    for (const Step& step : steps) {
        marks.Apply(step.text);
        EXPECT_EQ(MarksText(marks), step.marks) << "after \"" << step.text << "\"";
    }
}

TEST(KxPatchMenuTest, EntriesFollowTheOptionsInMenuOrder)
{
    struct Case {
        int32_t options;
        bool spectral;
        const char* labels;
    };
    // Bit 0x01 adds no entry by itself. The separator and the spectrum entry come as a pair, and
    // the pair needs both the spectral data and Edit.
    const Case cases[] = {
        {0x01, true, ""},
        {0x03, false, "Edit..."},
        {0x03, true, "Edit...|-|Spectrum Dialog"},
        {0x21, true, "Copy"},  // the spectrum entry needs Edit
        {0x7F, true, "Edit...|Add|Delete|Cut|Copy|Paste|-|Spectrum Dialog"},
    };
    for (const Case& c : cases) {
        std::string labels;
        // Identifier 0 stands for the separator, which is written as "-" without looking at its
        // label.
        for (const KxPatchMenuEntry& entry : KxPatchMenuEntries(c.options, c.spectral))
            labels += std::string(labels.empty() ? "" : "|") + (entry.id == 0 ? "-" : entry.label);
        EXPECT_EQ(labels, c.labels) << c.options << " " << c.spectral;
    }
}

TEST(KxPatchMenuTest, IdentifiersGiveTheirEventData)
{
    // The identifiers just below Edit and just above Spectrum give -1, the answer for a command
    // that is not the menu's. Delete gives 4 and Add 5, although the menu lists Add first.
    const std::pair<int, int32_t> cases[] = {
        {kPatchMenuIdEdit - 1, -1}, {kPatchMenuIdEdit, 3},     {kPatchMenuIdDelete, 4},
        {kPatchMenuIdAdd, 5},       {kPatchMenuIdCut, 6},      {kPatchMenuIdCopy, 7},
        {kPatchMenuIdPaste, 8},     {kPatchMenuIdSpectrum, 9}, {kPatchMenuIdSpectrum + 1, -1}};
    for (const auto& c : cases) EXPECT_EQ(KxPatchMenuData2(c.first), c.second) << c.first;
}

TEST(KxPatchTriangleTest, HalvesShareTheDiagonal)
{
    struct Case {
        bool lowerRight, inner;
        std::array<wxPoint, 3> points;
    };
    // For 20 by 10 pixels the outer corners stop at 19 and 9, the last column and row, and both
    // halves run along 19,0 to 0,9. The inner triangles lie 1 pixel in from the straight sides and
    // 2 from the diagonal's ends.
    const Case cases[] = {
        {false, false, {wxPoint(0, 0), wxPoint(19, 0), wxPoint(0, 9)}},
        {false, true, {wxPoint(1, 1), wxPoint(17, 1), wxPoint(1, 7)}},
        {true, false, {wxPoint(19, 0), wxPoint(0, 9), wxPoint(19, 9)}},
        {true, true, {wxPoint(18, 2), wxPoint(2, 8), wxPoint(18, 8)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxPatchTriangle(20, 10, c.lowerRight, c.inner), c.points)
            << c.lowerRight << c.inner;
}

TEST(KxPatchScrollTest, WheelMovesStayWithinTheScrollUnits)
{
    struct Case {
        int position, delta, virtualPixels, clientPixels, pixelsPerUnit, expected;
    };
    // The target is held between 0 and the limit. With 110 hidden pixels and units of 20 the limit
    // is 5.5, rounded up to 6. A unit of 0 gives position 0 although 400 pixels are hidden. In the
    // last row position plus delta exceeds the largest int, so the sum must not be formed in plain
    // int.
    const Case cases[] = {
        {0, 3, 210, 100, 20, 3},
        {0, 10, 210, 100, 20, 6},  // limit in units (110 px / 20, rounded up), not 110
        {6, 3, 200, 100, 20, 5},   // a position past the end comes back
        {2, -5, 210, 100, 20, 0},
        {0, 3, 90, 100, 20, 0},                         // everything fits
        {0, 3, 500, 100, 0, 0},                         // a direction that does not scroll
        {2147483647, 1, 2147483647, 0, 1, 2147483647},  // no overflow at the extreme
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            KxScrollMove(c.position, c.delta, c.virtualPixels, c.clientPixels, c.pixelsPerUnit),
            c.expected)
            << c.position << "+" << c.delta;
    // The sign turns round: rolling the wheel toward the user is negative rotation and moves the
    // view forward, by the given number of lines for one notch of 120.
    EXPECT_EQ(KxWheelStep(-120, 3), 3);
    EXPECT_EQ(KxWheelStep(120, 3), -3);
}

}  // namespace
