#include "KxwxToolsBitmaps.h"

#include <array>
#include <cstddef>

// The raw icons are drawn at compile time by small shaders: each pixel is
// sampled 4 x 4 times, and a shader tells for a point (in pixels) which
// colour covers it, if any. The results are constant arrays that the images
// wrap without copying.

namespace {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

struct Hit {
    bool covered = false;
    Rgb colour;
};

constexpr Hit Paint(double r, double g, double b)
{
    return Hit{true, Rgb{r, g, b}};
}
constexpr Hit Nothing()
{
    return Hit{};
}

constexpr double Abs(double v)
{
    return v < 0 ? -v : v;
}
constexpr double Min(double a, double b)
{
    return a < b ? a : b;
}
constexpr double Max(double a, double b)
{
    return a > b ? a : b;
}
constexpr double Round(double v)
{
    return static_cast<int>(v + 0.5);
}
constexpr unsigned char Byte(double v)
{
    const double clamped = Min(255.0, Max(0.0, v));
    return static_cast<unsigned char>(clamped + 0.5);
}

constexpr bool InBox(double x, double y, double left, double top, double right, double bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}
constexpr bool InDisc(double x, double y, double cx, double cy, double radius)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}
// A diamond: the points whose city-block distance from the centre is small.
constexpr bool InDiamond(double x, double y, double cx, double cy, double radius)
{
    return Abs(x - cx) + Abs(y - cy) <= radius;
}
// Inside the triangle (ax,ay) (bx,by) (cx,cy), in either winding.
constexpr bool InTriangle(double x, double y, double ax, double ay, double bx, double by, double cx,
                          double cy)
{
    const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
    const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
    const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

constexpr int kSamples = 4;

template <std::size_t W, std::size_t H>
struct RawPicture {
    static constexpr int kWidth = static_cast<int>(W);
    static constexpr int kHeight = static_cast<int>(H);
    std::array<unsigned char, W * H * 3> rgb{};
    std::array<unsigned char, W * H> alpha{};
};

// Averages the shader's colour over the covered samples of each pixel.
// With a transparent background the coverage becomes the alpha; with a mask
// colour a pixel belongs to the picture when at least half of it is covered.
template <std::size_t W, std::size_t H, class Shader>
constexpr RawPicture<W, H> Render(Shader shader, bool masked)
{
    RawPicture<W, H> picture;
    for (std::size_t py = 0; py < H; ++py) {
        for (std::size_t px = 0; px < W; ++px) {
            Rgb sum;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = static_cast<double>(px) + (sx + 0.5) / kSamples;
                    const double y = static_cast<double>(py) + (sy + 0.5) / kSamples;
                    const Hit hit = shader(x, y);
                    if (hit.covered) {
                        sum.r += hit.colour.r;
                        sum.g += hit.colour.g;
                        sum.b += hit.colour.b;
                        ++covered;
                    }
                }
            }
            const std::size_t at = py * W + px;
            const int all = kSamples * kSamples;
            Rgb colour{240, 240, 240};
            if (covered > 0 && (!masked || 2 * covered >= all))
                colour = Rgb{sum.r / covered, sum.g / covered, sum.b / covered};
            picture.rgb[at * 3] = Byte(colour.r);
            picture.rgb[at * 3 + 1] = Byte(colour.g);
            picture.rgb[at * 3 + 2] = Byte(colour.b);
            picture.alpha[at] = masked ? 255 : Byte(255.0 * covered / all);
        }
    }
    return picture;
}

template <std::size_t W, std::size_t H, class Shader>
constexpr RawPicture<W, H> RenderAlpha(Shader shader)
{
    return Render<W, H>(shader, false);
}
template <std::size_t W, std::size_t H, class Shader>
constexpr RawPicture<W, H> RenderMasked(Shader shader)
{
    return Render<W, H>(shader, true);
}

// ---------------------------------------------------------------- tiles

constexpr bool InTile(double x, double y)
{
    return InBox(x, y, 1, 1, 15, 15);
}
constexpr bool OnTileBorder(double x, double y)
{
    return InTile(x, y) && !InBox(x, y, 2, 2, 14, 14);
}

constexpr auto kNoColourTile = RenderAlpha<16, 16>([](double x, double y) {
    if (!InTile(x, y))
        return Nothing();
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
    return Nothing();
});

// Glyphs of 4 x 7 pixels for the lettered tiles, one row per text, '#' set.
using Glyph = std::array<const char*, 7>;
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
    const int gx = static_cast<int>(x) - left;
    const int gy = static_cast<int>(y) - top;
    return gx >= 0 && gx < 4 && gy >= 0 && gy < 7 && glyph[static_cast<std::size_t>(gy)][gx] == '#';
}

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

constexpr RawPicture<16, 16> kLetteredTiles[8] = {
    LetteredTile<1>(), LetteredTile<2>(), LetteredTile<3>(), LetteredTile<4>(),
    LetteredTile<5>(), LetteredTile<6>(), LetteredTile<7>(), LetteredTile<8>()};

// Hue 0..6 of a direction, from a pseudo-angle that grows with the true
// angle (exact at the axes and diagonals, close enough between).
constexpr double HueOf(double dx, double dy)
{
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
    const double dy = 8 - y;
    const double radius = 7.2;
    if (!InDisc(dx, dy, 0, 0, radius))
        return Nothing();
    if (dx == 0 && dy == 0)
        return Paint(255, 255, 255);
    // Pale in the middle, full colour at the rim.
    const Rgb hue = HueColour(HueOf(dx, dy));
    const double white = 1 - (dx * dx + dy * dy) / (radius * radius);
    return Paint(hue.r + (255 - hue.r) * white, hue.g + (255 - hue.g) * white,
                 hue.b + (255 - hue.b) * white);
});

// ---------------------------------------------------------------- signs

constexpr auto kWarningTriangle = RenderMasked<16, 16>([](double x, double y) {
    if (!InTriangle(x, y, 8, 0.5, 15.5, 15, 0.5, 15))
        return Nothing();
    if (InBox(x, y, 7, 5, 9, 10.5) || InBox(x, y, 7, 12, 9, 14))
        return Paint(20, 20, 20);
    if (!InTriangle(x, y, 8, 2.6, 13.8, 14, 2.2, 14))
        return Paint(150, 104, 0);
    return Paint(255, 204, 0);
});

// A diamond in a colour with a white letter i, scaled to the picture's size.
template <std::size_t Size>
constexpr auto InfoDiamond(double radius, Rgb colour)
{
    return RenderMasked<Size, Size>([radius, colour](double x, double y) {
        const double c = Size / 2.0;
        if (!InDiamond(x, y, c, c, radius))
            return Nothing();
        // The letter in units of a 16-pixel diamond, on whole pixels so
        // that it stays crisp at every size.
        const double u = radius / 7.6;
        const double left = c - Round(u);
        const double right = c + Round(u);
        const bool dot = InBox(x, y, left, Round(c - 5 * u), right, Round(c - 3 * u));
        const bool stem = InBox(x, y, left, Round(c - 2 * u), right, Round(c + 4 * u));
        if (dot || stem)
            return Paint(255, 255, 255);
        return Paint(colour.r, colour.g, colour.b);
    });
}

constexpr auto kGreenInfo = InfoDiamond<16>(7.6, Rgb{30, 150, 60});
constexpr auto kBlueInfo = InfoDiamond<32>(15.2, Rgb{30, 90, 200});
constexpr auto kSmallBlueInfo = InfoDiamond<16>(5.6, Rgb{30, 90, 200});

constexpr auto kRedAlert = RenderMasked<16, 16>([](double x, double y) {
    if (!InDisc(x, y, 8, 8, 7.6))
        return Nothing();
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

template <std::size_t W, std::size_t H>
wxImage WrapWithAlpha(const RawPicture<W, H>& picture)
{
    // The image only reads the constant data: static_data keeps it from
    // freeing or copying it.
    return wxImage(picture.kWidth, picture.kHeight, const_cast<unsigned char*>(picture.rgb.data()),
                   const_cast<unsigned char*>(picture.alpha.data()), true);
}

template <std::size_t W, std::size_t H>
wxImage WrapMasked(const RawPicture<W, H>& picture)
{
    wxImage image(picture.kWidth, picture.kHeight, const_cast<unsigned char*>(picture.rgb.data()),
                  true);
    image.SetMaskColour(240, 240, 240);
    return image;
}

// The second numbering of the signs, used by older callers.
constexpr unsigned long kSignAliasBase = 10067;
constexpr unsigned long kFirstSign = 14;

wxImage WrappedImage(unsigned long index)
{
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
    // A copy of its own, so that the caller may change it.
    const wxImage image = WrappedImage(index);
    return image.IsOk() ? image.Copy() : image;
}

wxBitmap ToolsBitmapsFunc(unsigned long index)
{
    const wxImage image = WrappedImage(index);
    if (!image.IsOk())
        return wxNullBitmap;
    return wxBitmap(image, wxBITMAP_SCREEN_DEPTH, 1.0);
}
