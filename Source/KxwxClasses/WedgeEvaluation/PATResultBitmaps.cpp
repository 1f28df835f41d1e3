// The main window's result pictures. The raw ones are drawn at compile time
// by the shaders of KxwxPictureShader.h; the scale bar is made once from its
// three segment colours.
#include "KxwxPictureShader.h"
#include "wxTEPO_wdr.h"

#include <array>
#include <map>

#include <wx/statbmp.h>

using namespace KxwxPicture;

namespace {

constexpr double kHalfRoot2 = 0.70710678118654752;

// Squared distance of a point from the segment (ax,ay)-(bx,by).
constexpr double SegmentDistance2(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    t = Min(1.0, Max(0.0, t));
    const double px = ax + t * dx - x;
    const double py = ay + t * dy - y;
    return px * px + py * py;
}

constexpr bool OnSegment(double x, double y, double ax, double ay, double bx, double by,
                         double halfWidth)
{
    return SegmentDistance2(x, y, ax, ay, bx, by) <= halfWidth * halfWidth;
}

// Round-ended strokes of one colour, given in units of a 16-pixel picture.
struct Stroke {
    double ax, ay, bx, by;
};

template <std::size_t Size, std::size_t N>
constexpr auto Strokes(Rgb colour, std::array<Stroke, N> strokes)
{
    return RenderMasked<Size, Size>([colour, strokes](double x, double y) {
        const double u = Size / 16.0;
        for (const Stroke& s : strokes) {
            if (OnSegment(x, y, s.ax * u, s.ay * u, s.bx * u, s.by * u, 1.5 * u))
                return Paint(colour.r, colour.g, colour.b);
        }
        return Nothing();
    });
}

constexpr std::array<Stroke, 2> kCross = {Stroke{3, 3, 13, 13}, Stroke{3, 13, 13, 3}};
constexpr std::array<Stroke, 2> kTick = {Stroke{2.5, 8.5, 6.5, 12.5}, Stroke{6.5, 12.5, 13.5, 3.5}};

// A disc with a darker rim.
template <std::size_t Size>
constexpr auto Disc(Rgb colour)
{
    return RenderMasked<Size, Size>([colour](double x, double y) {
        const double c = Size / 2.0;
        const double radius = c - 0.6;
        if (!InDisc(x, y, c, c, radius))
            return Nothing();
        if (!InDisc(x, y, c, c, radius - Size / 16.0))
            return Paint(colour.r * 0.75, colour.g * 0.75, colour.b * 0.75);
        return Paint(colour.r, colour.g, colour.b);
    });
}

constexpr Rgb kRed{204, 34, 34};
constexpr Rgb kGreen{30, 150, 60};
constexpr Rgb kOrange{240, 140, 20};

constexpr auto kRedCross = Strokes<16>(kRed, kCross);
constexpr auto kGreenTick = Strokes<16>(kGreen, kTick);
constexpr auto kLargeGreenTick = Strokes<32>(kGreen, kTick);
constexpr auto kLargeRedCross = Strokes<32>(kRed, kCross);
constexpr auto kInfo = InfoDiamond<32>(15.2, kGreen);
constexpr auto kSmallInfo = InfoDiamond<16>(7.6, kGreen);
constexpr auto kOrangeDisc = Disc<16>(kOrange);
constexpr auto kLargeOrangeDisc = Disc<32>(kOrange);
constexpr auto kWarning = RenderMasked<16, 16>(WarningTriangle);

// A red ring on white with a bar from top left to bottom right.
constexpr auto kNotConnected = RenderMasked<32, 29>([](double x, double y) {
    const double cx = 16;
    const double cy = 14.5;
    if (!InDisc(x, y, cx, cy, 14))
        return Nothing();
    const double across = ((x - cx) - (y - cy)) * kHalfRoot2;
    if (!InDisc(x, y, cx, cy, 10.5) || Abs(across) <= 2.2)
        return Paint(kRed.r, kRed.g, kRed.b);
    return Paint(255, 255, 255);
});

// A grey gear wheel of eight teeth on the light grey ground of the option
// buttons, with an optional status dot.
constexpr Rgb kGearGround{234, 234, 234};

constexpr bool InGear(double x, double y)
{
    const double dx = x - 7;
    const double dy = y - 7;
    if (InDisc(dx, dy, 0, 0, 1.8))
        return false;  // the axle hole
    if (InDisc(dx, dy, 0, 0, 4.6))
        return true;
    if (!InDisc(dx, dy, 0, 0, 6.6))
        return false;
    const double u = (dx + dy) * kHalfRoot2;
    const double v = (dx - dy) * kHalfRoot2;
    return Abs(dx) <= 1.1 || Abs(dy) <= 1.1 || Abs(u) <= 1.1 || Abs(v) <= 1.1;
}

template <bool WithDot>
constexpr auto Gear(Rgb dot)
{
    return RenderMasked<16, 14>([dot](double x, double y) {
        if (WithDot && InDisc(x, y, 12.6, 10.4, 3.0))
            return Paint(dot.r, dot.g, dot.b);
        if (InGear(x, y))
            return Paint(118, 118, 118);
        return Paint(kGearGround.r, kGearGround.g, kGearGround.b);
    });
}

constexpr auto kGear = Gear<false>(Rgb{});
constexpr auto kGearGreen = Gear<true>(kGreen);
constexpr auto kGearRed = Gear<true>(kRed);

// ---------------------------------------------------------------- scale

// The scale behind a quality bar: three equal segments, green, orange and
// red, each shaded in seven steps from 35 % lighter at the top to 25 %
// darker at the bottom, under a highlight row and over a shadow row, framed
// and separated by black lines. Its pixels are set directly: as picture text
// it took as long to decode as a page takes to build.
wxImage ScaleImage()
{
    constexpr int kWidth = 282;
    constexpr int kHeight = 16;
    constexpr int kShades = 7;
    const Rgb segments[3] = {Rgb{40, 170, 60}, Rgb{245, 150, 30}, Rgb{215, 40, 40}};
    const auto shaded = [&](int segment, int shade) {
        const double f = 0.35 - 0.6 * shade / (kShades - 1);
        const auto mix = [f](double c) { return f >= 0 ? c + (255 - c) * f : c * (1 + f); };
        const Rgb& c = segments[segment];
        return Rgb{static_cast<double>(Byte(mix(c.r))), static_cast<double>(Byte(mix(c.g))),
                   static_cast<double>(Byte(mix(c.b)))};
    };
    wxImage image(kWidth, kHeight, false);
    unsigned char* pixel = image.GetData();
    // The frame at x 0 and 281, the separators at the thirds.
    const int third = kWidth / 3;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x, pixel += 3) {
            Rgb colour{0, 0, 0};
            const bool line =
                y == 0 || y == kHeight - 1 || x == 0 || x == kWidth - 1 || x % third == 0;
            if (!line) {
                if (y == 1)
                    colour = Rgb{0xF4, 0xF4, 0xF4};
                else if (y == kHeight - 2)
                    colour = Rgb{0x5A, 0x5A, 0x5A};
                else
                    colour = shaded(x / third, (y - 2) * kShades / (kHeight - 4));
            }
            pixel[0] = Byte(colour.r);
            pixel[1] = Byte(colour.g);
            pixel[2] = Byte(colour.b);
        }
    }
    return image;
}

const char* const kDashXpm[] = {
    "20 20 3 1",
    "  c None",
    "X c #000000",
    ". c #606060",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
    "   ..............   ",
    "   XXXXXXXXXXXXXX   ",
    "   XXXXXXXXXXXXXX   ",
    "   ..............   ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
};

const char* const kEmptyXpm[] = {
    "16 15 1 1",        "  c None",         "                ", "                ",
    "                ", "                ", "                ", "                ",
    "                ", "                ", "                ", "                ",
    "                ", "                ", "                ", "                ",
    "                ", "                ",
};

// The image of a picture, wrapping the constant data where it can.
wxImage WrappedImage(unsigned long index)
{
    switch (index) {
    case kPATBitmapRedCross:
        return WrapMasked(kRedCross);
    case kPATBitmapGreenTick:
        return WrapMasked(kGreenTick);
    case kPATBitmapQualityScale: {
        // Each of the summary's twelve quality bars asks for it: it is made
        // once. Callers get their own copy (see the two functions below).
        static const wxImage scale(ScaleImage());
        return scale;
    }
    case kPATBitmapDash:
        return wxImage(kDashXpm);
    case kPATBitmapEmpty:
        return wxImage(kEmptyXpm);
    case kPATBitmapLargeGreenTick:
        return WrapMasked(kLargeGreenTick);
    case kPATBitmapLargeRedCross:
        return WrapMasked(kLargeRedCross);
    case kPATBitmapNotConnected:
        return WrapMasked(kNotConnected);
    case kPATBitmapInfo:
        return WrapMasked(kInfo);
    case kPATBitmapSmallInfo:
        return WrapMasked(kSmallInfo);
    case kPATBitmapOrangeDisc:
        return WrapMasked(kOrangeDisc);
    case kPATBitmapLargeOrangeDisc:
        return WrapMasked(kLargeOrangeDisc);
    case kPATBitmapWarning:
        return WrapMasked(kWarning);
    case kPATBitmapGear:
        return WrapOpaque(kGear);
    case kPATBitmapGearGreen:
        return WrapOpaque(kGearGreen);
    case kPATBitmapGearRed:
        return WrapOpaque(kGearRed);
    default:
        return wxImage();
    }
}

}  // namespace

wxImage PATResultImageFunc(unsigned long index)
{
    return OwnImage(WrappedImage(index));
}

wxBitmap PATResultBitmapsFunc(unsigned long index)
{
    return ScreenBitmap(WrappedImage(index));
}

const wxBitmap& PATResultBitmap(unsigned long index)
{
    // Never freed: the pictures outlive the toolkit's windows.
    static auto* const pictures = new std::map<unsigned long, wxBitmap>;
    auto known = pictures->find(index);
    if (known == pictures->end())
        known = pictures->emplace(index, PATResultBitmapsFunc(index)).first;
    return known->second;
}

void PATShowResultPicture(wxStaticBitmap* control, unsigned long index)
{
    if (control == nullptr)
        return;
    const wxBitmap& picture = PATResultBitmap(index);
    if (!control->GetBitmap().IsSameAs(picture))
        control->SetBitmap(picture);
}
