// The patch chart without a display: the patch-colour text, the grid
// format, where patches and labels go, the hit test and the scroll bars.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "KxObject.h"
#include "KxPatchLayout.h"
#include "KxTestCaseName.h"
#include "KxwxPatchTestSupport.h"

namespace {

using kxtest::operator<<;

using kxtest::PatchDigits;

// One patch takes 48 digits. The "Example" case gives the colour it decodes to, and other cases
// cut or spoil this text to get bad input.
const std::string kExamplePatch =
    "00007F43"
    "00000043"
    "00000000" +
    std::string(24, '0');

// ---------------------------------------------------------------- decoding

struct DecodeCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    std::string text;
    // The patch count expected even when decoding throws.
    int32_t count;
    std::vector<uint8_t> rgb;  // expected bytes when it decodes
    // Apart from `count`, because a text shorter than one patch gives an array with no patches in
    // it, while an empty text gives no array.
    bool bytes;                // whether any array comes back
    bool error;                // KxError 19
};

class PatchColorDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(PatchColorDecoding, GivesCountBytesOrFormatError)
{
    const DecodeCase& c = GetParam();
    // A value no decoding gives, so a count left unset would be noticed.
    int32_t count = -7;
    std::unique_ptr<uint8_t[]> rgb;
    try {
        rgb = KxDecodePatchColors(c.text.data(), c.text.size(), count);
        // Reached only when nothing was thrown; the handler below makes the opposite check, so
        // both outcomes are tested against the table.
        EXPECT_FALSE(c.error);
    } catch (const KxError& error) {
        EXPECT_TRUE(c.error);
        EXPECT_EQ(error.GetCode(), KxErr::FormatErr);
    }
    // Checked after success and failure alike, since the caller's count must be right in both.
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(rgb != nullptr, c.bytes);
    if (rgb) {
        // Three bytes a patch, in the order red, green, blue.
        EXPECT_EQ(std::vector<uint8_t>(rgb.get(), rgb.get() + 3 * count), c.rgb);
    }
}

// For these values a plain conversion to a byte is undefined in C++. Not-a-number must give 0, and
// the infinities the nearer end of 0..255.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Fractions are cut, not rounded: 254.5 gives 254. An odd length fails with count 0, while a bad
// digit fails with the count already worked out from the length. Digits beyond the last whole
// patch add no colour but must still be hex, so "FF" passes and "0x" is an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, PatchColorDecoding,
    testing::Values(
        DecodeCase{"Example", kExamplePatch, 1, {255, 128, 0}, true, false},
        DecodeCase{"Clamped", PatchDigits(-5.0f, 300.0f, 127.99f), 1, {0, 255, 127}, true, false},
        DecodeCase{"Truncated", PatchDigits(255.9f, 0.99f, 254.5f), 1, {255, 0, 254}, true, false},
        DecodeCase{"NotANumber", PatchDigits(kNaN, kInf, -kInf), 1, {0, 255, 0}, true, false},
        DecodeCase{"TwoPatchesInOrder",
                   PatchDigits(1, 2, 3) + PatchDigits(4, 5, 6),
                   2,
                   {1, 2, 3, 4, 5, 6},
                   true,
                   false},
        DecodeCase{"TrailingBytesIgnored", kExamplePatch + "FF", 1, {255, 128, 0}, true, false},
        DecodeCase{"LessThanOnePatch", "0000803F", 0, {}, true, false},
        DecodeCase{"Empty", "", 0, {}, false, false},
        DecodeCase{"OddLength", kExamplePatch.substr(0, 47), 0, {}, false, true},
        DecodeCase{"BadDigitKeepsCount", "G" + kExamplePatch.substr(1), 1, {}, false, true},
        DecodeCase{"BadDigitInTrailingBytes", kExamplePatch + "0x", 1, {}, false, true},
        DecodeCase{"Blank", kExamplePatch.substr(0, 46) + " 0", 1, {}, false, true}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(PatchColorDecoding, AcceptsLowerCaseHex)
{
    std::string text = PatchDigits(171, 205, 239);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int32_t count = 0;
    const std::unique_ptr<uint8_t[]> rgb = KxDecodePatchColors(text.data(), text.size(), count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(rgb[0], 171);
    EXPECT_EQ(rgb[2], 239);
}

// One comparison of a newly decoded text with the colours held so far. The held format is 3 in
// each case, passed as the last argument of the call.
struct ChangeCase {
    const char* name;
    // False stands for a text that did not decode, so no new bytes exist.
    bool newBytes;
    int32_t newCount;
    bool heldBytes;
    int32_t heldCount;
    // Chooses whether the new bytes equal the held ones; without meaning when newBytes is false.
    bool sameBytes;
    int32_t newFormat;
    bool replace;
    bool reformatted;
};

class PatchColorChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(PatchColorChange, ReplacesOnlyWhatDiffers)
{
    const ChangeCase& c = GetParam();
    const uint8_t held[6] = {1, 2, 3, 4, 5, 6};
    // Differs from `held` in the last byte alone, so a comparison that stops before 3 * 2 = 6
    // bytes would miss it.
    const uint8_t other[6] = {1, 2, 3, 4, 5, 7};
    const uint8_t* fresh = c.newBytes ? (c.sameBytes ? held : other) : nullptr;
    const KxPatchColorChange change = KxComparePatchColors(
        fresh, c.newCount, c.heldBytes ? held : nullptr, c.heldCount, c.newFormat, 3);
    EXPECT_EQ(change.replace, c.replace);
    EXPECT_EQ(change.reformatted, c.reformatted);
}

// A changed count or format asks for a new layout; changed colours with the same count do not. A
// text that failed to decode leaves the held colours in place while the count stays the same, and
// replaces them when the count differs.
INSTANTIATE_TEST_SUITE_P(
    Texts, PatchColorChange,
    testing::Values(ChangeCase{"SameTextSameFormat", true, 2, true, 2, true, 3, false, false},
                    ChangeCase{"SameTextOtherFormat", true, 2, true, 2, true, -3, false, true},
                    ChangeCase{"OtherColours", true, 2, true, 2, false, 3, true, false},
                    ChangeCase{"OtherCount", true, 1, true, 2, true, 3, true, true},
                    ChangeCase{"BadTextOtherCount", false, 1, true, 2, true, 3, true, true},
                    ChangeCase{"BadTextSameCount", false, 2, true, 2, true, 3, false, false},
                    ChangeCase{"FirstColoursSameCount", true, 2, false, 2, true, 3, true, false}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- format

struct FormatCase {
    // The sign chooses the direction: 3 fixes three rows, -3 fixes three columns.
    int32_t format;
    int32_t count;
    int32_t rows;
    int32_t columns;
    bool rowsGiven;
    // The dimension that was computed, not the one given: columns for a positive format, rows for
    // a negative one.
    int32_t result;
};

// The free dimension is the count divided by the given one, rounded up: 10 patches in 3 rows need
// 4 columns. No patches give 0, and 12 in 12 rows give 1.
TEST(PatchFormat, PositiveGivesRowsNegativeGivesColumns)
{
    const FormatCase cases[] = {
        {3, 10, 3, 4, true, 4},   {-3, 10, 4, 3, false, 4}, {4, 10, 4, 3, true, 3},
        {-4, 10, 3, 4, false, 3}, {5, 0, 5, 0, true, 0},    {-5, 0, 0, 5, false, 0},
        {1, 1, 1, 1, true, 1},    {-1, 7, 7, 1, false, 7},  {12, 12, 12, 1, true, 1},
    };
    for (const FormatCase& c : cases) {
        const KxPatchFormat f = KxComputePatchFormat(c.format, c.count);
        EXPECT_EQ(f.rows, c.rows) << c.format << " " << c.count;
        EXPECT_EQ(f.columns, c.columns) << c.format << " " << c.count;
        EXPECT_EQ(f.rowsGiven, c.rowsGiven) << c.format;
        EXPECT_EQ(f.result, c.result) << c.format << " " << c.count;
    }
}

TEST(PatchFormat, ZeroIsAMathErrorAndExtremesWrap)
{
    try {
        KxComputePatchFormat(0, 10);
        // Without this line the test would pass when no error is thrown.
        FAIL() << "format 0 accepted";
    } catch (const KxError& error) {
        EXPECT_EQ(error.GetCode(), KxErr::MathErr);
    }
    // The extremes wrap as 32-bit arithmetic does, without undefined behaviour.
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    // The smallest int32_t has no positive counterpart, so turning it into a column count gives
    // the same negative number back.
    EXPECT_EQ(KxComputePatchFormat(kMin, 10).columns, kMin);
    EXPECT_EQ(KxComputePatchFormat(kMax, kMax).rows, kMax);
}

// ---------------------------------------------------------------- layout

KxPatchGrid Grid(int32_t format, int32_t count, long options, int32_t shape = 0,
                 KxPatchExtent window = {0, 0})
{
    const KxPatchFormat f = KxComputePatchFormat(format, count);
    KxPatchGrid grid;
    grid.rows = f.rows;
    grid.columns = f.columns;
    // The direction bit follows the sign of the format whatever the caller passed, so options and
    // format cannot contradict each other.
    grid.options = (options & ~long{kPatchRowsGiven}) | (f.rowsGiven ? long{kPatchRowsGiven} : 0L);
    grid.shape = shape;
    grid.count = count;
    // Matters for centring and for shape 2; the other cases work from the size passed to the
    // layout function and can leave it at 0 by 0.
    grid.window = window;
    return grid;
}

// Where a patch must lie, counted in cells; the test multiplies by the patch size of 10 to get
// pixels.
struct PositionCase {
    int32_t format;
    long index;
    long column;
    long row;
};

// With four rows, patch 4 starts the second column, as 4 / 4 = 1 with remainder 0. With four
// columns the same division gives the row, so it starts the second row instead.
TEST(PatchLayout, FormatsFillByColumnOrByRow)
{
    // Ten patches of 10 by 10 pixels, no labels.
    const PositionCase cases[] = {
        {4, 4, 1, 0},  {4, 3, 0, 3},  {4, 9, 2, 1},   // 4 rows, 3 columns, column by column
        {-4, 4, 0, 1}, {-4, 3, 3, 0}, {-4, 9, 1, 2},  // 4 columns, 3 rows, row by row
        {3, 4, 1, 1},  {-3, 4, 1, 1}, {3, 9, 3, 0},  {-3, 9, 0, 3},
    };
    for (const PositionCase& c : cases) {
        const KxPatchGrid grid = Grid(c.format, 10, 0);
        const KxPatchPoint at = KxPatchTopLeft(grid, c.index, {10, 10}, {400, 400});
        EXPECT_EQ(at.x, 10 * c.column) << "format " << c.format << " patch " << c.index;
        EXPECT_EQ(at.y, 10 * c.row) << "format " << c.format << " patch " << c.index;
    }
}

struct ShapeCase {
    int32_t shape;
    KxPatchExtent size;
    KxPatchExtent patch;
};

// At 400 by 200 a cell is 80 by 100. Shape 0 takes the smaller side as a square and shape 1 the
// larger; shape 3 fits 4:3 into the cell, so a cell of 100 by 40 gives 53 by 40. Shape 4 first
// gives up 20 pixels of width: 380 / 5 = 76. Shape 5 fills the cell, and the unknown shapes 9 and
// -1 act like 0. Five columns on 3 pixels divide to 0.
TEST(PatchLayout, ShapesTurnTheCellIntoAPatch)
{
    // Format 2 with 10 patches: 2 rows, 5 columns; no labels.
    const ShapeCase cases[] = {
        {0, {400, 200}, {80, 80}},
        {1, {400, 200}, {100, 100}},
        {3, {400, 200}, {80, 60}},
        {3, {500, 80}, {53, 40}},
        {4, {400, 200}, {76, 76}},
        {5, {400, 200}, {80, 100}},
        {9, {400, 200}, {80, 80}},
        {-1, {400, 200}, {80, 80}},
        {0, {3, 200}, {0, 0}},
        // Shape 2 in a window of 300 by 200: a centred square of 200.
        {2, {300, 200}, {40, 40}},
    };
    for (const ShapeCase& c : cases) {
        const KxPatchGrid grid = Grid(2, 10, 0, c.shape, {300, 200});
        const KxPatchExtent patch = KxPatchSize(grid, c.size);
        EXPECT_EQ(patch.width, c.patch.width) << "shape " << c.shape;
        EXPECT_EQ(patch.height, c.patch.height) << "shape " << c.shape;
    }
    // Without rows or columns a patch is 1 by 1; labels wider than the chart
    // give 0, never a negative size.
    const KxPatchExtent empty = KxPatchSize(Grid(3, 0, 0), {400, 200});
    EXPECT_EQ(empty.width, 1);
    EXPECT_EQ(empty.height, 1);
    const KxPatchExtent squeezed = KxPatchSize(Grid(2, 10, kPatchRowLabels), {20, 200});
    // Row labels take 25 pixels, more than the 20 there are.
    EXPECT_EQ(squeezed.width, 0);
}

// Row labels take 25 pixels on the left and column labels 20 at the top. Shape 4 moves the chart
// 20 to the right even without row labels. For shape 2 the square starts at (300 - 200) / 2 = 50.
TEST(PatchLayout, OffsetsMakeRoomForLabelsAndShapes)
{
    struct OffsetCase {
        long options;
        int32_t shape;
        KxPatchRect chart;
    };
    const OffsetCase cases[] = {
        {0, 0, {0, 0, 300, 200}},
        {kPatchRowLabels, 0, {25, 0, 275, 200}},
        {kPatchRowNumbers | kPatchColumnLetters, 0, {25, 20, 275, 180}},
        {kPatchColumnLabels, 4, {20, 20, 280, 180}},
        // Shape 2 in a window of 300 by 200 with column labels: the square
        // of 200 is centred, then reduced by the label margin.
        {kPatchColumnLabels, 2, {50, 20, 200, 180}},
    };
    for (const OffsetCase& c : cases) {
        KxPatchGrid grid = Grid(2, 10, c.options, c.shape, {300, 200});
        const KxPatchRect chart = KxPatchesRect(grid, {300, 200});
        EXPECT_EQ(chart.x, c.chart.x) << c.options << " shape " << c.shape;
        EXPECT_EQ(chart.y, c.chart.y) << c.options << " shape " << c.shape;
        EXPECT_EQ(chart.width, c.chart.width) << c.options << " shape " << c.shape;
        EXPECT_EQ(chart.height, c.chart.height) << c.options << " shape " << c.shape;
    }
}

// The 40 pixels left below the grid are halved, giving an offset of 20; across, the grid fills the
// window and the offset is 0.
TEST(PatchLayout, CentringOffsetCentresTheGridInTheWindow)
{
    // 2 rows, 5 columns in 400 by 200: patches of 80, grid 400 by 160.
    const KxPatchGrid grid = Grid(2, 10, kPatchCentered, 0, {400, 200});
    const KxPatchPoint centre = KxPatchCenterOffset(grid);
    EXPECT_EQ(centre.x, 0);
    EXPECT_EQ(centre.y, 20);
    // The position already contains the centring offset, so a caller must not add it again.
    const KxPatchPoint first = KxPatchTopLeft(grid, 0, {80, 80}, {400, 200});
    EXPECT_EQ(first.y, 20);
}

struct HitCase {
    const char* where;
    KxPatchPoint point;
    // Index of the patch under the point, or -1 for none.
    long index;
};

// A patch owns its left and top edge but not the next patch's: x = 74 is still in the first column
// and x = 75 begins the second. Patch 6 begins at 25 + 3 * 50 = 175, and the free cell below it
// would be patch 7, which does not exist.
TEST(PatchHitTest, OnlyDrawnPatchesAreHit)
{
    // Row letters and column numbers: chart at (25, 20), 200 by 100; format
    // 2 with 7 patches: 2 rows, 4 columns of 50 by 50, column by column,
    // so the last column holds one patch.
    const KxPatchGrid byColumn = Grid(2, 7, kPatchRowLabels | kPatchColumnLabels);
    const KxPatchExtent size{225, 120};
    const HitCase cases[] = {
        {"row label margin", {24, 30}, -1},
        {"column label margin", {30, 19}, -1},
        {"first patch corner", {25, 20}, 0},
        {"first patch far corner", {74, 69}, 0},
        {"second row", {25, 70}, 1},
        {"second column", {75, 20}, 2},
        {"last patch", {175, 20}, 6},
        {"below short last column", {175, 70}, -1},
        {"right of last column", {225, 20}, -1},
        {"below last row", {30, 120}, -1},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(KxPatchHitTest(byColumn, c.point, size), c.index) << c.where;

    // Format -4 with 7 patches: 2 rows of 4 columns, row by row; the last
    // row is short.
    const KxPatchGrid byRow = Grid(-4, 7, kPatchRowLabels | kPatchColumnLabels);
    // Filled by row, one cell to the right is patch 1 and one row down is patch 4. The same place
    // in byColumn holds patch 2.
    EXPECT_EQ(KxPatchHitTest(byRow, {75, 20}, size), 1);
    EXPECT_EQ(KxPatchHitTest(byRow, {25, 70}, size), 4);
    EXPECT_EQ(KxPatchHitTest(byRow, {175, 70}, size), -1) << "right of short last row";

    // No patches, or patches of no size: nothing is hit.
    EXPECT_EQ(KxPatchHitTest(Grid(2, 0, 0), {0, 0}, size), -1);
    // 26 pixels less the label margin leave 1 for four columns, so patches are 0 wide; this must
    // end as a miss, not as a division by zero.
    EXPECT_EQ(KxPatchHitTest(byColumn, {30, 30}, {26, 120}), -1);

    // Centred: the offset moves the patches and their hit area alike.
    const KxPatchGrid centred = Grid(2, 10, kPatchCentered, 0, {400, 200});
    // The grid covers y from 20 to 179. Its last pixel belongs to column 4, row 1, which is patch
    // 4 * 2 + 1 = 9.
    EXPECT_EQ(KxPatchHitTest(centred, {1, 19}, {400, 200}), -1);
    EXPECT_EQ(KxPatchHitTest(centred, {1, 20}, {400, 200}), 0);
    EXPECT_EQ(KxPatchHitTest(centred, {399, 179}, {400, 200}), 9);
    EXPECT_EQ(KxPatchHitTest(centred, {1, 180}, {400, 200}), -1);
}

// A rectangle contains itself, so shared edges count as inside. The last one starts inside but
// ends at y = 65, past the outer bottom at 60.
TEST(PatchLayout, RectContainsBothCorners)
{
    const KxPatchRect outer{10, 10, 100, 50};
    EXPECT_TRUE(KxPatchRectContains(outer, {10, 10, 100, 50}));
    EXPECT_FALSE(KxPatchRectContains(outer, {10, 10, 101, 50}));
    EXPECT_FALSE(KxPatchRectContains(outer, {9, 10, 10, 10}));
    EXPECT_FALSE(KxPatchRectContains(outer, {50, 55, 10, 10}));
}

// The position is rounded to the nearest patch row and one row is taken off: 300 / 30 - 1 = 9. The
// change lies at half a patch: 44 rounds to row 1 and gives 0, 45 rounds to row 2 and gives 1.
TEST(PatchLayout, ScrollTargetKeepsOnePatchRowAbove)
{
    const KxPatchPoint target = KxPatchScrollTarget({0, 300}, {30, 30}, 0, 30);
    EXPECT_EQ(target.x, 0);
    EXPECT_EQ(target.y, 9);
    EXPECT_EQ(KxPatchScrollTarget({0, 44}, {30, 30}, 1, 30).y, 0);
    EXPECT_EQ(KxPatchScrollTarget({0, 45}, {30, 30}, 1, 30).y, 1);
}

// ---------------------------------------------------------------- scroll bars

TEST(PatchScrollbars, ScrollModeScrollsByPatchRows)
{
    // 6 rows of 3 in a client of 90 by 400: patches of 30 pixels.
    const KxPatchScrollLayout rows =
        KxPatchScrollbars(Grid(-3, 18, kPatchScrollMode), {90, 400}, 400);
    EXPECT_TRUE(rows.scrollY);
    EXPECT_EQ(rows.pixelsPerUnitY, 30);
    // One unit more than the six rows.
    EXPECT_EQ(rows.unitsY, 7);
    EXPECT_FALSE(rows.switchToCentered);

    // The same grid without the scroll option gets no units, so it never scrolls.
    const KxPatchScrollLayout fixed = KxPatchScrollbars(Grid(-3, 18, 0), {90, 400}, 400);
    EXPECT_FALSE(fixed.scrollY);
    EXPECT_EQ(fixed.unitsY, 0);

    // Labels reduce the virtual size.
    const KxPatchScrollLayout labelled = KxPatchScrollbars(
        Grid(-3, 18, kPatchScrollMode | kPatchRowNumbers | kPatchColumnLabels), {115, 400}, 400);
    // The margins come off the size passed in: 115 - 25 = 90 and 400 - 20 = 380.
    EXPECT_EQ(labelled.virtualSize.width, 90);
    EXPECT_EQ(labelled.virtualSize.height, 380);
}

TEST(PatchScrollbars, RepeatedCallKeepsThePatchSize)
{
    // The toolkit reports the scroll range a call sets as the next virtual
    // height: the layout must not grow from it. Shapes sized by the height.
    for (const int32_t shape : {kPatchShapeSquareMin, kPatchShapeSquareMax, kPatchShapeCell}) {
        const KxPatchGrid grid =
            Grid(-3, 12, kPatchScrollMode | kPatchColumnLabels, shape, {300, 200});
        const KxPatchScrollLayout first = KxPatchScrollbars(grid, {300, 200}, 200);
        // Widened before the multiplication, so the product is computed as long.
        const long range = long{first.pixelsPerUnitY} * first.unitsY;
        // If the range did not exceed the client height, the second call would not be given a
        // greater height and the test would prove nothing.
        ASSERT_GT(range, 200) << "shape " << shape;
        // The virtual height is now the range of the first call, while the client height stays
        // 200; the patch size must follow the latter.
        const KxPatchScrollLayout again = KxPatchScrollbars(grid, {300, range}, 200);
        EXPECT_EQ(again.pixelsPerUnitY, first.pixelsPerUnitY) << "shape " << shape;
        EXPECT_EQ(again.unitsY, first.unitsY) << "shape " << shape;
    }
}

TEST(PatchScrollbars, SingleRowTallerThanTheWindowBecomesCentred)
{
    // One row of 3 patches of 100 pixels in a client 60 pixels high.
    const KxPatchScrollLayout tall =
        KxPatchScrollbars(Grid(1, 3, kPatchScrollMode, 4, {300, 60}), {320, 100}, 60);
    // Scrolling by whole patch rows is no use with a single row, so the layout asks for centred
    // mode and reports no units.
    EXPECT_TRUE(tall.switchToCentered);
    EXPECT_EQ(tall.unitsY, 0);
    const KxPatchScrollLayout fits =
        KxPatchScrollbars(Grid(1, 3, kPatchScrollMode, 0, {300, 60}), {300, 60}, 60);
    // Shape 0 limits the patch to the client height of 60, so the row fits and the mode stays.
    EXPECT_FALSE(fits.switchToCentered);
}

// ---------------------------------------------------------------- labels

TEST(PatchLabels, TextsOfRowsAndColumns)
{
    struct LabelCase {
        std::string text;
        std::string expected;
    };
    // The flags have opposite meanings: true gives numbers for rows but letters for columns. Row
    // labels count from 1 and the other two from 0, so row 27, column 26 and letter 26 share one
    // text. After Z the letters go on with AA, and row numbers are padded to two digits without
    // cutting longer ones.
    const LabelCase cases[] = {
        {KxPatchRowLabel(1, true), "01"},    {KxPatchRowLabel(9, true), "09"},
        {KxPatchRowLabel(10, true), "10"},   {KxPatchRowLabel(123, true), "123"},
        {KxPatchRowLabel(1, false), "A"},    {KxPatchRowLabel(26, false), "Z"},
        {KxPatchRowLabel(27, false), "AA"},  {KxPatchRowLabel(53, false), "BA"},
        {KxPatchColumnLabel(0, false), "1"}, {KxPatchColumnLabel(10, false), "11"},
        {KxPatchColumnLabel(0, true), "A"},  {KxPatchColumnLabel(10, true), "K"},
        {KxPatchColumnLabel(20, true), "U"}, {KxPatchColumnLabel(30, true), "AE"},
        {KxPatchLetterLabel(25), "Z"},       {KxPatchLetterLabel(52), "BA"},
    };
    for (const LabelCase& c : cases) EXPECT_EQ(c.text, c.expected);
}

// The step is the smallest that keeps labels 12 pixels apart: rows of 5 need 3 (15 pixels), rows
// of 6 need 2 and rows of 12 need 1. Height 0 has its own answer, 13, instead of a division by
// zero.
TEST(PatchLabels, RowStepKeepsLabelsApart)
{
    const long heights[] = {0, 5, 6, 11, 12, 40};
    const long steps[] = {13, 3, 2, 2, 1, 1};
    for (size_t i = 0; i < std::size(heights); ++i)
        EXPECT_EQ(KxPatchRowLabelStep(heights[i]), steps[i]) << "height " << heights[i];
}

// Drops the positions, for tests that compare just which labels appear.
std::vector<std::string> Texts(const std::vector<KxPatchLabel>& labels)
{
    std::vector<std::string> texts;
    for (const KxPatchLabel& label : labels) texts.push_back(label.text);
    return texts;
}

TEST(PatchLabels, ThirtyRowsOfTwentyPixels)
{
    const KxPatchGrid numbers = Grid(30, 30, kPatchRowLabels | kPatchRowNumbers);
    const std::vector<KxPatchLabel> labels = KxPatchLabels(numbers, {20, 20}, {25, 0}, {400, 600});
    ASSERT_EQ(labels.size(), 30u);
    EXPECT_EQ(labels[0].text, "01");
    EXPECT_EQ(labels[8].text, "09");
    EXPECT_EQ(labels[29].text, "30");
    EXPECT_EQ(labels[0].at.x, 0);
    // Labels start 2 pixels below the top of their row, so the second is at 20 + 2 = 22.
    EXPECT_EQ(labels[0].at.y, 2);
    EXPECT_EQ(labels[1].at.y, 22);

    const std::vector<std::string> letters =
        Texts(KxPatchLabels(Grid(30, 30, kPatchRowLabels), {20, 20}, {25, 0}, {400, 600}));
    ASSERT_EQ(letters.size(), 30u);
    EXPECT_EQ(letters[25], "Z");
    EXPECT_EQ(letters[26], "AA");
    EXPECT_EQ(letters[29], "AD");

    // Rows of 8 pixels: every second row.
    const std::vector<std::string> every2 =
        Texts(KxPatchLabels(numbers, {8, 8}, {25, 0}, {400, 600}));
    // Rows of 8 pixels have step 2; the labels keep their row's own number, so they read 01, 03,
    // 05 and not 01, 02, 03.
    EXPECT_EQ(every2, (std::vector<std::string>{"01", "03", "05", "07", "09", "11", "13", "15",
                                                "17", "19", "21", "23", "25", "27", "29"}));
}

TEST(PatchLabels, ColumnLabelsEveryTenColumns)
{
    // 2 rows of 25 columns of 10 pixels, column numbers.
    const std::vector<KxPatchLabel> labels =
        KxPatchLabels(Grid(2, 50, kPatchColumnLabels), {10, 10}, {5, 20}, {400, 100});
    ASSERT_EQ(Texts(labels), (std::vector<std::string>{"1", "11", "21"}));
    // The eleventh column starts at the offset plus ten patches: 5 + 10 * 10 = 105.
    EXPECT_EQ(labels[1].at.x, 105);
    EXPECT_EQ(labels[1].at.y, 0);
    EXPECT_EQ(Texts(KxPatchLabels(Grid(2, 50, kPatchColumnLetters), {10, 10}, {5, 20}, {400, 100})),
              (std::vector<std::string>{"A", "K", "U"}));
    // A grid of far more rows than pixels draws a bounded number of labels.
    const KxPatchGrid huge = Grid(std::numeric_limits<int32_t>::max(), 1, kPatchRowNumbers);
    // With patches 0 pixels high no row ever passes the bottom edge, so the position alone cannot
    // end the labelling; the chart height of 100 has to bound the count.
    EXPECT_LE(KxPatchLabels(huge, {0, 0}, {0, 0}, {100, 100}).size(), 101u);
}

}  // namespace
