// Small pictures drawn by code: a shader tells for a point (in pixels) which
// colour covers it, if any, and each pixel is sampled 4 x 4 times. Rendered
// at compile time the results are constant arrays that images wrap without
// copying; the same shaders also serve pictures drawn at run time.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <array>
#include <cstddef>

namespace KxwxPicture {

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

// A yellow-orange warning triangle with an exclamation mark, on 16 x 16.
constexpr Hit WarningTriangle(double x, double y)
{
    if (!InTriangle(x, y, 8, 0.5, 15.5, 15, 0.5, 15))
        return Nothing();
    if (InBox(x, y, 7, 5, 9, 10.5) || InBox(x, y, 7, 12, 9, 14))
        return Paint(20, 20, 20);
    if (!InTriangle(x, y, 8, 2.6, 13.8, 14, 2.2, 14))
        return Paint(150, 104, 0);
    return Paint(255, 204, 0);
}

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

template <std::size_t W, std::size_t H>
wxImage WrapOpaque(const RawPicture<W, H>& picture)
{
    return wxImage(picture.kWidth, picture.kHeight, const_cast<unsigned char*>(picture.rgb.data()),
                   true);
}

// A copy of the wrapped image of its own, so that the caller may change it.
inline wxImage OwnImage(const wxImage& wrapped)
{
    return wrapped.IsOk() ? wrapped.Copy() : wrapped;
}

// A new bitmap of the screen's depth at scale 1; the null bitmap for an
// invalid image.
inline wxBitmap ScreenBitmap(const wxImage& wrapped)
{
    if (!wrapped.IsOk())
        return wxNullBitmap;
    return wxBitmap(wrapped, wxBITMAP_SCREEN_DEPTH, 1.0);
}

}  // namespace KxwxPicture
