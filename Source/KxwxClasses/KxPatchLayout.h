// The patch chart without the toolkit: decoding the patch-colour text the
// library sends, the grid format, the layout of patches and labels in a
// window of a given size, and the hit test. The chart panes call these with
// their current numbers; tests and benchmarks call them directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------- options

// Option bits of a patch chart.
enum KxPatchOption : long {
    kPatchRowLabels = 0x01,      // row labels on (letters unless kPatchRowNumbers)
    kPatchRowNumbers = 0x02,     // row labels on, as numbers
    kPatchColumnLabels = 0x04,   // column labels on (numbers unless kPatchColumnLetters)
    kPatchColumnLetters = 0x08,  // column labels on, as letters
    kPatchScrollMode = 0x10,     // vertical scrolling by patch rows
    kPatchRowsGiven = 0x40,      // the format gave the rows: patches fill column by column
    kPatchCentered = 0x80,       // centre the grid in the window
    kPatchOutline = 0x100,       // black one-pixel outline around every patch
};

// Patch shapes: how a grid cell becomes a patch rectangle.
enum KxPatchShape : int32_t {
    kPatchShapeSquareMin = 0,  // square of the cell's smaller side (also any unknown value)
    kPatchShapeSquareMax = 1,  // square of the cell's larger side
    kPatchShapeCentered = 2,   // like 0, in a centred square area
    kPatchShapeFourThree = 3,  // the largest 4:3 rectangle in the cell
    kPatchShapeWidth = 4,      // square of the cell's width, 20 more pixels of left margin
    kPatchShapeCell = 5,       // the whole cell
};

// Display modes of SetDisplayMode.
enum KxPatchDisplayMode : int32_t {
    kPatchDisplayCentered = 0,
    kPatchDisplayScrolling = 1,
    kPatchDisplayFitted = 2,
};

// ---------------------------------------------------------------- colours

// One patch of the colour text: six 32-bit floats, 24 bytes, 48 digits.
constexpr size_t kPatchTextBytesPerPatch = 24;

// Decodes a patch-colour text of `length` characters into 3 bytes (red,
// green, blue) per patch. `count` is set to 0 first, to bytes / 24 once the
// length is known to be even, and keeps that value when a digit is bad.
// Returns null for an empty text or one without bytes. An odd length or a
// character that is not a hexadecimal digit throws KxError 19 (FormatErr).
std::unique_ptr<uint8_t[]> KxDecodePatchColors(const char* text, size_t length, int32_t& count);

// One colour channel of the text as a byte: not a number and below 0 give 0,
// above 255 gives 255, anything else is truncated toward zero.
uint8_t KxPatchChannelByte(float value);

// The effect of a new colour text on what a chart holds: whether the bytes
// are taken, and whether the grid counts as reformatted.
struct KxPatchColorChange {
    bool replace = false;      // the new bytes (or none) replace the held ones
    bool reformatted = false;  // the grid must be laid out again
};
// `newBytes`/`heldBytes` may be null (none); both hold 3 bytes per patch.
KxPatchColorChange KxComparePatchColors(const uint8_t* newBytes, int32_t newCount,
                                        const uint8_t* heldBytes, int32_t heldCount,
                                        int32_t newFormat, int32_t heldFormat);

// ---------------------------------------------------------------- grid format

struct KxPatchFormat {
    int32_t rows = -1;
    int32_t columns = -1;
    bool rowsGiven = false;  // option kPatchRowsGiven
    int32_t result = 0;      // the columns for a positive format, else the rows
};
// A positive format is the number of rows, a negative one minus the number
// of columns, for `count` patches. 0 throws KxError 44 (MathErr).
KxPatchFormat KxComputePatchFormat(int32_t format, int32_t count);

// ---------------------------------------------------------------- layout

struct KxPatchExtent {
    long width = 0;
    long height = 0;
};

struct KxPatchPoint {
    long x = 0;
    long y = 0;
};

struct KxPatchRect {
    long x = 0;
    long y = 0;
    long width = 0;
    long height = 0;
};

// The numbers of a chart that its layout depends on.
struct KxPatchGrid {
    int32_t rows = -1;
    int32_t columns = -1;
    long options = 0;
    int32_t shape = kPatchShapeSquareMin;
    int32_t count = 0;     // patches laid out and hit (GetCount)
    KxPatchExtent window;  // the window's full size
};

// Margins for labels (and shapes 2 and 4); `size` is reduced to the area
// left for the patches.
KxPatchPoint KxPatchChartOffsets(const KxPatchGrid& grid, KxPatchExtent& size);
// The area of the patches in a chart of `size`.
KxPatchRect KxPatchesRect(const KxPatchGrid& grid, KxPatchExtent size);
// One patch's size in a chart of `size`; 1 by 1 without rows or columns.
KxPatchExtent KxPatchSize(const KxPatchGrid& grid, KxPatchExtent size);
// The offset that centres the grid in the window (option kPatchCentered).
KxPatchPoint KxPatchCenterOffset(const KxPatchGrid& grid);
// Top-left corner of a patch of `patch` size in a chart of `size`.
KxPatchPoint KxPatchTopLeft(const KxPatchGrid& grid, long index, KxPatchExtent patch,
                            KxPatchExtent size);
// Index of the patch under a point of a chart of `size`, or -1.
long KxPatchHitTest(const KxPatchGrid& grid, KxPatchPoint point, KxPatchExtent size);
// Whether `inner` lies wholly within `outer` (both corners inside).
bool KxPatchRectContains(const KxPatchRect& outer, const KxPatchRect& inner);
// The scroll position, in units, that shows a patch at `corner` with one
// patch row (column) before it.
KxPatchPoint KxPatchScrollTarget(KxPatchPoint corner, KxPatchExtent patch, int xUnit, int yUnit);

// ---------------------------------------------------------------- scroll bars

// What UpdateScrollbars sets, for a chart whose virtual size is `virtualSize`.
// Patches are sized for at most the client height, so that a repeated call
// with the virtual size the last one set gives the same layout.
struct KxPatchScrollLayout {
    bool switchToCentered = false;  // one row does not fit: the shape becomes 2
    KxPatchExtent virtualSize;      // the virtual size reduced by the chart offsets
    int pixelsPerUnitY = 0;
    int unitsY = 0;
    bool scrollY = false;
};
KxPatchScrollLayout KxPatchScrollbars(const KxPatchGrid& grid, KxPatchExtent virtualSize,
                                      long clientHeight);

// ---------------------------------------------------------------- labels

// Letters from a zero-based index: A .. Z, then AA, AB .. (the first letter
// of two from the index / 26).
std::string KxPatchLetterLabel(int32_t index);
// Label of row `row` (1-based): 01 .. 09, 10 .. with numbers, else letters.
std::string KxPatchRowLabel(int32_t row, bool numbers);
// Label of column `column` (0-based): its letters, or the number column + 1.
std::string KxPatchColumnLabel(int32_t column, bool letters);
// Every how many rows a label is drawn, so that labels of 16 pixels do not
// overlap: 1 for rows of 12 pixels or more.
long KxPatchRowLabelStep(long patchHeight);

struct KxPatchLabel {
    std::string text;
    KxPatchPoint at;  // top-left of the text
};
// The row and column labels the options ask for, with the patch size and
// the top-left corner of patch 0. Labels that would start beyond `area` (the
// painted size) are left out, and never more labels than it has pixels.
std::vector<KxPatchLabel> KxPatchLabels(const KxPatchGrid& grid, KxPatchExtent patch,
                                        KxPatchPoint origin, KxPatchExtent area);
