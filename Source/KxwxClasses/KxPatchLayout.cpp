/*
 * Turns patch-colour text into RGB bytes and works out where patches and labels go, as functions
 * that keep no state between calls. A format and a patch count first give the rows and columns,
 * which the caller puts into a KxPatchGrid. From that grid, the margins are taken off the chart
 * size, the remainder is divided into patches, and the patch size then yields corners, hits,
 * scroll ranges and label positions. Drawing and hit testing agree only if they are given the same
 * grid and the same chart size.
 */
#include "KxPatchLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "KxObject.h"

namespace {

constexpr long kRowLabelMargin = 25;
constexpr long kColumnLabelMargin = 20;
constexpr long kShapeWidthMargin = 20;
constexpr long kRowLabelHeight = 16;
constexpr long kColumnLabelEvery = 10;

// Value of a hexadecimal digit, -1 for any other character.
constexpr std::array<int8_t, 256> MakeHexTable()
{
    std::array<int8_t, 256> table{};
    // Zero is a valid digit value, so the zero-filled table has to be overwritten with -1 before
    // the digits go in.
    for (size_t c = 0; c < table.size(); ++c) table[c] = -1;
    for (int d = 0; d < 10; ++d) table[static_cast<size_t>('0' + d)] = static_cast<int8_t>(d);
    for (int d = 0; d < 6; ++d) {
        table[static_cast<size_t>('A' + d)] = static_cast<int8_t>(10 + d);
        table[static_cast<size_t>('a' + d)] = static_cast<int8_t>(10 + d);
    }
    return table;
}
constexpr std::array<int8_t, 256> kHexValue = MakeHexTable();

int HexDigit(char c)
{
    // A plain char may be signed; without the cast a character above 127 could index before the
    // table.
    return kHexValue[static_cast<unsigned char>(c)];
}

// The little-endian 32-bit float whose first byte's digits start at `digits`.
float ReadFloat(const char* digits)
{
    // Both digits of each byte must already be known to be valid, since a -1 would set all the
    // bits from that byte upwards. The digits "0000803F" are the bytes 00 00 80 3F, which assemble
    // to 0x3F800000, the float 1.0.
    uint32_t bits = 0;
    for (int byte = 0; byte < 4; ++byte) {
        const int high = HexDigit(digits[2 * byte]);
        const int low = HexDigit(digits[2 * byte + 1]);
        bits |= static_cast<uint32_t>((high << 4) | low) << (8 * byte);
    }
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// 32-bit arithmetic that wraps instead of overflowing.
int32_t Wrap32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

bool RowLabelsOn(long options)
{
    return (options & (kPatchRowLabels | kPatchRowNumbers)) != 0;
}
bool ColumnLabelsOn(long options)
{
    return (options & (kPatchColumnLabels | kPatchColumnLetters)) != 0;
}

}  // namespace

// ---------------------------------------------------------------- colours

uint8_t KxPatchChannelByte(float value)
{
    if (!(value >= 0.0f))  // also not a number
        return 0;
    if (value > 255.0f)
        return 255;
    // Converting a float outside the byte's range is undefined, so both limits are handled before
    // this cast. 254.9 becomes 254.
    return static_cast<uint8_t>(value);
}

std::unique_ptr<uint8_t[]> KxDecodePatchColors(const char* text, size_t length, int32_t& count)
{
    count = 0;
    if (text == nullptr || length == 0)
        return nullptr;
    if (length % 2 != 0)
        throw KxError(KxErr::FormatErr, "Patch colours: odd number of digits", __FILE__, __LINE__);
    const size_t bytes = length / 2;
    // Bytes after the last whole patch do not count: 100 digits are 50 bytes, which make 2 patches
    // and leave 2 bytes unused.
    count = static_cast<int32_t>(
        std::min<size_t>(bytes / kPatchTextBytesPerPatch, std::numeric_limits<int32_t>::max()));
    // The whole text is checked before anything is allocated or read, including digits beyond the
    // last whole patch. ReadFloat relies on this.
    for (size_t i = 0; i < length; ++i)
        if (HexDigit(text[i]) < 0)
            throw KxError(KxErr::FormatErr, "Patch colours: not a hexadecimal digit", __FILE__,
                          __LINE__);

    const size_t patches = static_cast<size_t>(count);
    // With 1 to 23 bytes the count is 0, yet the result is an empty array and not null, so callers
    // must go by `count`.
    std::unique_ptr<uint8_t[]> rgb(new uint8_t[3 * patches]);
    for (size_t p = 0; p < patches; ++p) {
        const char* patch = text + 2 * kPatchTextBytesPerPatch * p;
        // Numbers 1 to 3 of the six are red, green and blue.
        for (size_t channel = 0; channel < 3; ++channel)
            rgb[3 * p + channel] = KxPatchChannelByte(ReadFloat(patch + 8 * channel));
    }
    return rgb;
}

KxPatchColorChange KxComparePatchColors(const uint8_t* newBytes, int32_t newCount,
                                        const uint8_t* heldBytes, int32_t heldCount,
                                        int32_t newFormat, int32_t heldFormat)
{
    KxPatchColorChange change;
    // A different count replaces the held colours even when `newBytes` is null, which leaves the
    // chart without any.
    if (newCount != heldCount) {
        change.replace = true;
        change.reformatted = true;
        return change;
    }
    change.reformatted = newFormat != heldFormat;
    // With equal counts, missing new bytes leave the held ones in place; only the format can still
    // ask for a new layout.
    if (newBytes == nullptr)
        return change;
    // A negative count compares zero bytes, so it can never turn into a huge size.
    const size_t size = 3 * static_cast<size_t>(std::max(newCount, 0));
    change.replace = heldBytes == nullptr || std::memcmp(newBytes, heldBytes, size) != 0;
    return change;
}

// ---------------------------------------------------------------- grid format

KxPatchFormat KxComputePatchFormat(int32_t format, int32_t count)
{
    if (format == 0)
        KX_THROW(KxErr::MathErr);
    KxPatchFormat grid;
    if (format > 0) {
        grid.rows = format;
        // Adding format - 1 rounds the division up, so a partly filled last column still counts:
        // 10 patches in 4 rows give 13 / 4 = 3 columns.
        grid.columns = Wrap32(int64_t{count} + format - 1) / format;
        grid.rowsGiven = true;
        grid.result = grid.columns;
    } else {
        // -format wraps for the smallest int32, as the 32-bit original did;
        // the divisor is then never -1.
        grid.columns = Wrap32(-int64_t{format});
        // The same rounding up for a negative format: 10 patches with format -4 give (10 + 4 - 1)
        // / 4 = 3 rows.
        grid.rows = Wrap32(int64_t{count} - format - 1) / grid.columns;
        grid.rowsGiven = false;
        grid.result = grid.rows;
    }
    return grid;
}

// ---------------------------------------------------------------- layout

KxPatchPoint KxPatchChartOffsets(const KxPatchGrid& grid, KxPatchExtent& size)
{
    KxPatchPoint offset;
    if (RowLabelsOn(grid.options))
        offset.x += kRowLabelMargin;
    if (ColumnLabelsOn(grid.options))
        offset.y += kColumnLabelMargin;
    if (grid.shape == kPatchShapeCentered) {
        // The patches occupy a centred square of the smaller side.
        const long a = std::min(grid.window.width, size.width);
        const long b = std::min(grid.window.height, size.height);
        const long m = std::min(a, b);
        // The size is reduced while the offset still holds only the label margins; the centring
        // shift is added afterwards. For a 400 by 300 window and chart with row labels, the width
        // becomes 400 - (25 + 100) = 275 and the x offset 25 + 50 = 75.
        size.width -= offset.x + (a - m);
        size.height -= offset.y + (b - m);
        offset.x += (a - m) / 2;
        offset.y += (b - m) / 2;
        return offset;
    }
    if (grid.shape == kPatchShapeWidth)
        offset.x += kShapeWidthMargin;
    size.width -= offset.x;
    size.height -= offset.y;
    return offset;
}

KxPatchRect KxPatchesRect(const KxPatchGrid& grid, KxPatchExtent size)
{
    // This call also shrinks the local copy of `size`, so it has to come before the rectangle is
    // built from it.
    const KxPatchPoint offset = KxPatchChartOffsets(grid, size);
    return {offset.x, offset.y, size.width, size.height};
}

KxPatchExtent KxPatchSize(const KxPatchGrid& grid, KxPatchExtent size)
{
    if (grid.rows == 0 || grid.columns == 0)
        return {1, 1};
    const KxPatchRect chart = KxPatchesRect(grid, size);
    const long w = chart.width / grid.columns;
    const long h = chart.height / grid.rows;
    KxPatchExtent patch;
    switch (grid.shape) {
    case kPatchShapeSquareMax:
        patch.width = patch.height = std::max(w, h);
        break;
    case kPatchShapeFourThree:
        patch = {w, h};
        // A cell wider than 4:3 is limited by its height, any other by its width. A 100 by 60 cell
        // gives 80 by 60, a 60 by 100 cell gives 60 by 45.
        if (3 * w > 4 * h)
            patch.width = 4 * h / 3;
        else
            patch.height = 3 * w / 4;
        break;
    case kPatchShapeWidth:
        patch.width = patch.height = w;
        break;
    case kPatchShapeCell:
        patch = {w, h};
        break;
    default:
        patch.width = patch.height = std::min(w, h);
        break;
    }
    // A chart smaller than its margins leaves a negative area. The patch then shrinks to 0, which
    // KxPatchHitTest takes as nothing to hit.
    patch.width = std::max(patch.width, 0L);
    patch.height = std::max(patch.height, 0L);
    return patch;
}

KxPatchPoint KxPatchCenterOffset(const KxPatchGrid& grid)
{
    const KxPatchExtent patch = KxPatchSize(grid, grid.window);
    return {std::labs(grid.columns * patch.width - grid.window.width) / 2,
            std::labs(grid.rows * patch.height - grid.window.height) / 2};
}

KxPatchPoint KxPatchTopLeft(const KxPatchGrid& grid, long index, KxPatchExtent patch,
                            KxPatchExtent size)
{
    const bool rowsGiven = (grid.options & kPatchRowsGiven) != 0;
    // The given dimension is the one that fills first. With 4 rows given, index 6 is column 1, row
    // 2; with 4 columns given, it is row 1, column 2.
    const long divisor = rowsGiven ? grid.rows : grid.columns;
    long column = 0;
    long row = 0;
    // Options may claim a dimension the format left at 0: then every patch
    // sits at the origin instead of dividing by zero.
    if (divisor != 0) {
        const long major = index / divisor;
        const long minor = index % divisor;
        column = rowsGiven ? major : minor;
        row = rowsGiven ? minor : major;
    }
    const KxPatchRect chart = KxPatchesRect(grid, size);
    KxPatchPoint corner{chart.x + patch.width * column, chart.y + patch.height * row};
    if (grid.options & kPatchCentered) {
        // The centring shift comes on top of the chart's margins and is measured against
        // grid.window, not against `size`.
        const KxPatchPoint centre = KxPatchCenterOffset(grid);
        corner.x += centre.x;
        corner.y += centre.y;
    }
    return corner;
}

long KxPatchHitTest(const KxPatchGrid& grid, KxPatchPoint point, KxPatchExtent size)
{
    if (grid.count <= 0)
        return -1;
    const KxPatchExtent patch = KxPatchSize(grid, size);
    if (patch.width == 0 || patch.height == 0)
        return -1;
    const KxPatchPoint origin = KxPatchTopLeft(grid, 0, patch, size);
    // Points before the grid must be refused before dividing: division truncates toward zero, so a
    // point one pixel to the left would land in column 0.
    if (point.x < origin.x || point.y < origin.y)
        return -1;
    const long column = (point.x - origin.x) / patch.width;
    const long row = (point.y - origin.y) / patch.height;
    // Without this limit a point below the grid would name a patch of another column: with 4 rows
    // given, column 0 and row 5 would give index 5, which lies in column 1.
    if (row >= grid.rows || column >= grid.columns)
        return -1;
    const long index = (grid.options & kPatchRowsGiven) ? long{grid.rows} * column + row
                                                        : long{grid.columns} * row + column;
    // The last row or column may be partly empty: 10 patches in 4 rows and 3 columns leave cells
    // 10 and 11 without a patch.
    return index < grid.count ? index : -1;
}

bool KxPatchRectContains(const KxPatchRect& outer, const KxPatchRect& inner)
{
    const auto contains = [&outer](long x, long y) {
        return x >= outer.x && y >= outer.y && x < outer.x + outer.width &&
               y < outer.y + outer.height;
    };
    // The right and bottom edges are exclusive, so the far corner tested is the last pixel inside,
    // hence the - 1. An `inner` of zero size tests the pixel before its corner and so fails at the
    // outer rectangle's own corner.
    return contains(inner.x, inner.y) &&
           contains(inner.x + inner.width - 1, inner.y + inner.height - 1);
}

KxPatchPoint KxPatchScrollTarget(KxPatchPoint corner, KxPatchExtent patch, int xUnit, int yUnit)
{
    const auto unit = [](long pixels, long size, int perUnit) {
        // Taking off one patch size leaves a patch visible before the target. Adding 0.5 rounds to
        // the nearest unit: corner 320, patch 50 and unit 50 give 270 / 50 + 0.5 = 5.9, so 5. A
        // unit size below 1 counts as 1, and targets before the start clamp to 0.
        const double units =
            std::trunc(static_cast<double>(pixels - size) / std::max(perUnit, 1) + 0.5);
        const double limit = static_cast<double>(std::numeric_limits<int>::max());
        return static_cast<long>(std::clamp(units, 0.0, limit));
    };
    return {unit(corner.x, patch.width, xUnit), unit(corner.y, patch.height, yUnit)};
}

// ---------------------------------------------------------------- scroll bars

KxPatchScrollLayout KxPatchScrollbars(const KxPatchGrid& grid, KxPatchExtent virtualSize,
                                      long clientHeight)
{
    // A virtual height beyond the client's is the scroll range of the last
    // call (one patch row more than the grid). Patches sized for it would
    // grow on every call, so the layout takes the client height.
    const KxPatchExtent size{virtualSize.width, std::min(virtualSize.height, clientHeight)};
    KxPatchScrollLayout layout;
    // KxPatchSize takes the margins off itself, so it gets the full size here; `reduced` is a
    // separate copy because KxPatchChartOffsets changes its argument.
    KxPatchExtent patch = KxPatchSize(grid, size);
    KxPatchExtent reduced = size;
    const KxPatchPoint offset = KxPatchChartOffsets(grid, reduced);
    if (clientHeight < grid.rows * patch.height + offset.y && grid.rows <= 1) {
        // A single row taller than the window: square patches in a centred
        // square area instead.
        layout.switchToCentered = true;
        KxPatchGrid centered = grid;
        centered.shape = kPatchShapeCentered;
        patch = KxPatchSize(centered, reduced);
    }
    layout.virtualSize = reduced;
    layout.scrollY = (grid.options & kPatchScrollMode) != 0;
    if (layout.scrollY) {
        constexpr long kIntMax = std::numeric_limits<int>::max();
        const long perUnit = std::min(patch.height, kIntMax);
        // A single row has nothing to scroll. Otherwise a unit is one patch height: 8 rows of 50
        // pixels give 9 units, a range of 450 pixels.
        long units = grid.rows <= 1 ? 0 : long{grid.rows} + 1;
        // The toolkit multiplies the two in int.
        if (perUnit > 0)
            units = std::min(units, kIntMax / perUnit);
        layout.pixelsPerUnitY = static_cast<int>(perUnit);
        // The cap still matters when the patch height is 0 and the division above was skipped, as
        // rows + 1 can exceed an int.
        layout.unitsY = static_cast<int>(std::min(units, kIntMax));
    }
    return layout;
}

// ---------------------------------------------------------------- labels

std::string KxPatchLetterLabel(int32_t index)
{
    std::string label;
    // Code 64 is the one before 'A', so index 27 gives 64 + 1 = 'A' and then 'B', "AB". The first
    // letter stays within A to Z up to index 701, "ZZ".
    if (index >= 26)
        label += static_cast<char>(64 + index / 26);
    label += static_cast<char>('A' + index % 26);
    return label;
}

std::string KxPatchRowLabel(int32_t row, bool numbers)
{
    // Rows count from 1 but letters from 0, so row 1 is "A" and row 27 is "AA".
    if (!numbers)
        return KxPatchLetterLabel(Wrap32(int64_t{row} - 1));
    if (row >= 1 && row <= 9)
        return "0" + std::to_string(row);
    return std::to_string(row);
}

std::string KxPatchColumnLabel(int32_t column, bool letters)
{
    if (letters)
        return KxPatchLetterLabel(column);
    // Widened before adding, so the largest int32 column does not overflow.
    return std::to_string(int64_t{column} + 1);
}

long KxPatchRowLabelStep(long patchHeight)
{
    // The + 1 in the divisor keeps a height of 0 from dividing by zero. A height of 12 gives 12 /
    // 13 + 1 = 1, a height of 5 gives 12 / 6 + 1 = 3, and 0 gives 13.
    return 12 / (std::max(patchHeight, 0L) + 1) + 1;
}

std::vector<KxPatchLabel> KxPatchLabels(const KxPatchGrid& grid, KxPatchExtent patch,
                                        KxPatchPoint origin, KxPatchExtent area)
{
    std::vector<KxPatchLabel> labels;
    if (RowLabelsOn(grid.options) && grid.rows >= 1) {
        const bool numbers = (grid.options & kPatchRowNumbers) != 0;
        const long step = KxPatchRowLabelStep(patch.height);
        // With patches of height 0 the labels never move down and the check on `top` could not end
        // the loop; the budget does.
        long budget = std::max(area.height, 0L) + 1;
        for (long r = 1; r <= grid.rows && budget > 0; r += step, --budget) {
            // Centres the label's height on its row: 12 pixels down in a 40-pixel patch, 3 pixels
            // above the top of a 10-pixel one.
            const long top =
                origin.y + (patch.height - kRowLabelHeight) / 2 + patch.height * (r - 1);
            if (top > area.height)
                break;
            labels.push_back({KxPatchRowLabel(static_cast<int32_t>(r), numbers), {0, top}});
        }
    }
    if (ColumnLabelsOn(grid.options)) {
        const bool letters = (grid.options & kPatchColumnLetters) != 0;
        long budget = std::max(area.width, 0L) + 1;
        // Starting at 0 in steps of ten, the labelled columns read 1, 11, 21 as numbers or A, K, U
        // as letters. The budget ends the loop when the patch width is 0.
        for (long c = 0; c < grid.columns && budget > 0; c += kColumnLabelEvery, --budget) {
            const long left = origin.x + patch.width * c;
            if (left > area.width)
                break;
            labels.push_back({KxPatchColumnLabel(static_cast<int32_t>(c), letters), {left, 0}});
        }
    }
    return labels;
}
