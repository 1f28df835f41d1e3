/*
 * Draws small icons and hands them out by number. The pixel pictures are computed at compile time
 * from shader functions that map a point to a colour or to nothing; the others are XPM texts,
 * parsed when they are asked for. WrappedImage turns the number into an image and both public
 * functions go through it, so they cannot disagree about which picture a number means. They differ
 * only in the last step, which yields an image or a screen bitmap. In shaders with early returns
 * the shape tested first lies on top.
 */
#include "KxwxToolsBitmaps.h"

#include "KxwxPictureShader.h"

#include <array>
#include <cstddef>

// The raw icons are drawn at compile time by the shaders of
// KxwxPictureShader.h.

using namespace KxwxPicture;

namespace {

// ---------------------------------------------------------------- tiles

constexpr bool InTile(double x, double y)
{
    return InBox(x, y, 1, 1, 15, 15);
}
constexpr bool OnTileBorder(double x, double y)
{
    // What remains of the tile once the box from 2 to 14 is taken out: a ring one unit wide.
    return InTile(x, y) && !InBox(x, y, 2, 2, 14, 14);
}

constexpr auto kNoColourTile = RenderAlpha<16, 16>([](double x, double y) {
    if (!InTile(x, y))
        return Nothing();
    // Tested before the border, so the stroke runs across it into both corners. At (3, 13) the sum
    // is -5 + 5 = 0 and the point is painted; at (3, 3) it is -10 and the later tests decide.
    if (Abs((x - 8) + (y - 8)) <= 1.1)  // the diagonal from bottom left to top right
        return Paint(70, 70, 70);
    if (OnTileBorder(x, y))
        return Paint(150, 150, 150);
    return Paint(214, 214, 214);
});

constexpr auto kGreyTile = RenderAlpha<16, 16>([](double x, double y) {
    if (!InTile(x, y))
        return Nothing();
    if (OnTileBorder(x, y))
        return Paint(90, 90, 90);
    return Paint(140, 140, 140);
});

// Three discs mixed as light: where they overlap the colours add up.
constexpr auto kRgbDiscs = RenderAlpha<16, 16>([](double x, double y) {
    // Each disc adds 255 to its own channel and carries the other two over from the hit so far.
    // The point (8, 8) lies in all three discs, so every channel gets its 255. A point in no disc
    // returns the hit as it was made.
    Hit hit;
    if (InDisc(x, y, 8, 5.6, 4.6))
        hit = Paint(hit.colour.r + 255, hit.colour.g, hit.colour.b);
    if (InDisc(x, y, 5.4, 10.2, 4.6))
        hit = Paint(hit.colour.r, hit.colour.g + 255, hit.colour.b);
    if (InDisc(x, y, 10.6, 10.2, 4.6))
        hit = Paint(hit.colour.r, hit.colour.g, hit.colour.b + 255);
    return hit;
});

constexpr auto kCmykSquares = RenderAlpha<16, 16>([](double x, double y) {
    if (InBox(x, y, 1, 1, 7.5, 7.5))
        return Paint(0, 166, 228);
    if (InBox(x, y, 8.5, 1, 15, 7.5))
        return Paint(226, 0, 122);
    if (InBox(x, y, 1, 8.5, 7.5, 15))
        return Paint(255, 232, 0);
    if (InBox(x, y, 8.5, 8.5, 15, 15))
        return Paint(30, 30, 30);
    // Also reached between the squares: the band from 7.5 to 8.5 stays empty in both directions.
    return Nothing();
});

// Glyphs of 4 x 7 pixels for the lettered tiles, one row per text, '#' set.
using Glyph = std::array<const char*, 7>;
// Entry n - 1 holds the digit n; there is no zero.
constexpr Glyph kDigitGlyphs[8] = {
    {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"},
    {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"},
    {"###.", "...#", "...#", ".##.", "...#", "...#", "###."},
    {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."},
    {"####", "#...", "###.", "...#", "...#", "#..#", ".##."},
    {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."},
    {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."},
    {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."},
};
constexpr Glyph kLetterC = {".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."};

constexpr bool GlyphSet(const Glyph& glyph, double x, double y, int left, int top)
{
    // The cast drops the fraction, so every sample within a pixel reads the same cell: x = 8.5
    // with left = 8 gives column 0.
    const int gx = static_cast<int>(x) - left;
    const int gy = static_cast<int>(y) - top;
    // The range tests must come first, as they keep points outside the glyph from indexing the
    // rows.
    return gx >= 0 && gx < 4 && gy >= 0 && gy < 7 && glyph[static_cast<std::size_t>(gy)][gx] == '#';
}

// The count is a template argument because the shader lambda captures nothing. It must be 1 to 8,
// or the glyph index leaves the table. The digit takes columns 3 to 6 and the C columns 8 to 11,
// which leaves column 7 free between them.
template <int Colours>
constexpr auto LetteredTile()
{
    return RenderAlpha<16, 16>([](double x, double y) {
        if (!InTile(x, y))
            return Nothing();
        const Glyph& digit = kDigitGlyphs[Colours - 1];
        if (GlyphSet(digit, x, y, 3, 4) || GlyphSet(kLetterC, x, y, 8, 4))
            return Paint(40, 40, 40);
        if (OnTileBorder(x, y))
            return Paint(160, 160, 160);
        return Paint(238, 238, 238);
    });
}

// In order of the count, since WrappedImage picks element index - 5.
constexpr RawPicture<16, 16> kLetteredTiles[8] = {
    LetteredTile<1>(), LetteredTile<2>(), LetteredTile<3>(), LetteredTile<4>(),
    LetteredTile<5>(), LetteredTile<6>(), LetteredTile<7>(), LetteredTile<8>()};

// Hue 0..6 of a direction, from a pseudo-angle that grows with the true
// angle (exact at the axes and diagonals, close enough between).
constexpr double HueOf(double dx, double dy)
{
    // Counts quarter turns from 0 up to 4; each branch divides by |dx| + |dy|, so dx and dy must
    // not both be 0. For (-1, 1) it is 1 + 1/2 = 1.5, and times 1.5 that makes hue 2.25 of 6, the
    // exact value for 135 degrees.
    double quarter = 0;
    if (dy >= 0)
        quarter = dx >= 0 ? dy / (dx + dy) : 1 - dx / (-dx + dy);
    else
        quarter = dx < 0 ? 2 - dy / (-dx - dy) : 3 + dx / (dx - dy);
    return quarter * 1.5;
}
constexpr Rgb HueColour(double hue)
{
    const double f = hue - static_cast<int>(hue);
    // The whole part picks the sector and f blends within it; the remainder sends a hue of 6 back
    // to 0. Hue 2.25 gives (0, 255, 63.75). Neighbouring sectors meet in the same colour, so the
    // wheel has no seams.
    switch (static_cast<int>(hue) % 6) {
    case 0:
        return Rgb{255, 255 * f, 0};
    case 1:
        return Rgb{255 * (1 - f), 255, 0};
    case 2:
        return Rgb{0, 255, 255 * f};
    case 3:
        return Rgb{0, 255 * (1 - f), 255};
    case 4:
        return Rgb{255 * f, 0, 255};
    default:
        return Rgb{255, 0, 255 * (1 - f)};
    }
}

constexpr auto kColourWheel = RenderAlpha<16, 16>([](double x, double y) {
    const double dx = x - 8;
    // Picture rows grow downwards; the flip makes angles grow anticlockwise.
    const double dy = 8 - y;
    const double radius = 7.2;
    if (!InDisc(dx, dy, 0, 0, radius))
        return Nothing();
    // The centre has no direction, and HueOf would divide by zero there.
    if (dx == 0 && dy == 0)
        return Paint(255, 255, 255);
    // Pale in the middle, full colour at the rim.
    const Rgb hue = HueColour(HueOf(dx, dy));
    // Falls with the square of the distance: halfway out, at 3.6, it is 1 - 12.96 / 51.84 = 0.75,
    // which turns pure red into (255, 191.25, 191.25).
    const double white = 1 - (dx * dx + dy * dy) / (radius * radius);
    return Paint(hue.r + (255 - hue.r) * white, hue.g + (255 - hue.g) * white,
                 hue.b + (255 - hue.b) * white);
});

// ---------------------------------------------------------------- signs

constexpr auto kWarningTriangle = RenderMasked<16, 16>(WarningTriangle);

constexpr auto kGreenInfo = InfoDiamond<16>(7.6, Rgb{30, 150, 60});
// Grid and size argument are both twice those of the green sign, which keeps the proportions.
constexpr auto kBlueInfo = InfoDiamond<32>(15.2, Rgb{30, 90, 200});
constexpr auto kSmallBlueInfo = InfoDiamond<16>(5.6, Rgb{30, 90, 200});

constexpr auto kRedAlert = RenderMasked<16, 16>([](double x, double y) {
    if (!InDisc(x, y, 8, 8, 7.6))
        return Nothing();
    // The stem and dot of an exclamation mark; the rows from 9 to 11 between them stay red.
    if (InBox(x, y, 7, 3, 9, 9) || InBox(x, y, 7, 11, 9, 13))
        return Paint(255, 255, 255);
    return Paint(204, 34, 34);
});

// ---------------------------------------------------------------- XPM

const char* const kArrowRightXpm[] = {
    "8 16 3 1", "  c None", "X c #000000", ". c #808080", "        ", "        ", "  .     ",
    "  X.    ", "  XX.   ", "  XXX.  ",    "  XXXX. ",    "  XXXXX.", "  XXXXX.", "  XXXX. ",
    "  XXX.  ", "  XX.   ", "  X.    ",    "  .     ",    "        ", "        ",
};

const char* const kEmptyXpm[] = {
    "16 16 1 1",        "  c None",         "                ", "                ",
    "                ", "                ", "                ", "                ",
    "                ", "                ", "                ", "                ",
    "                ", "                ", "                ", "                ",
    "                ", "                ",
};

// Lit from the top left: light greys there, dark ones at the bottom right.
const char* const kDiamondOutlineXpm[] = {
    "16 16 7 1",        "  c None",         "a c #D8D8D8",      "b c #B8B8B8",
    "c c #989898",      "d c #888888",      "e c #686868",      "f c #484848",
    "                ", "       ac       ", "      abdc      ", "     abbddc     ",
    "    abb  ddc    ", "   abb    ddc   ", "  abb      ddc  ", " abb        ddc ",
    " cdd        eef ", "  cdd      eef  ", "   cdd    eef   ", "    cdd  eef    ",
    "     cddeef     ", "      cdef      ", "       cf       ", "                ",
};

// ---------------------------------------------------------------- images

// The second numbering of the signs, used by older callers.
constexpr unsigned long kSignAliasBase = 10067;
constexpr unsigned long kFirstSign = 14;

wxImage WrappedImage(unsigned long index)
{
    // The aliases 10067 to 10073 map onto 14 to 20, so 10069 becomes 16, the green sign. A sign
    // added after 20 needs this range widened to have an alias too.
    if (index >= kSignAliasBase && index <= kSignAliasBase + 6)
        index = index - kSignAliasBase + kFirstSign;
    switch (index) {
    case 0:
        return wxImage(kArrowRightXpm);
    case 1:
        return WrapWithAlpha(kNoColourTile);
    case 2:
        return WrapWithAlpha(kGreyTile);
    case 3:
        return WrapWithAlpha(kRgbDiscs);
    case 4:
        return WrapWithAlpha(kCmykSquares);
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        return WrapWithAlpha(kLetteredTiles[index - 5]);
    case 13:
        return WrapWithAlpha(kColourWheel);
    case 14:
        return WrapMasked(kWarningTriangle);
    case 15:
        // A valid but fully transparent image, unlike the invalid one for an unknown index.
        return wxImage(kEmptyXpm);
    case 16:
        return WrapMasked(kGreenInfo);
    case 17:
        return WrapMasked(kBlueInfo);
    case 18:
        return WrapMasked(kSmallBlueInfo);
    case 19:
        return WrapMasked(kRedAlert);
    case 20:
        return wxImage(kDiamondOutlineXpm);
    default:
        return wxImage();
    }
}

}  // namespace

wxImage ToolsImageFunc(unsigned long index)
{
    return OwnImage(WrappedImage(index));
}

wxBitmap ToolsBitmapsFunc(unsigned long index)
{
    return ScreenBitmap(WrappedImage(index));
}
