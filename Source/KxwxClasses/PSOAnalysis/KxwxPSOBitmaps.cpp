/*
 * Paints the small pictures of the PSO dialogs into memory, pixel by pixel, and hands them out as
 * images or bitmaps. An index picks a painting routine, which fills a Canvas with overlapping
 * shapes; later shapes cover earlier ones, so the order of the drawing calls is part of each
 * picture. The finished canvas is copied into a wxImage, with a mask colour for the 16 x 15 icons
 * and an alpha plane for the others. The bitmap functions convert that image and turn an unknown
 * index into wxNullBitmap. Nothing is cached, so callers share no state.
 */
#include "KxwxPSOBitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "KxLanguage.h"
#include "KxMathTools.h"
#include "KxPSORecords.h"

namespace {

struct RGB {
    uint8_t r, g, b;
};

constexpr RGB kBlack{0, 0, 0};
constexpr RGB kLightGrey{200, 200, 200};
constexpr RGB kGrey{128, 128, 128};
constexpr RGB kWhite{255, 255, 255};

// A small picture painted shape by shape; every pixel starts transparent.
class Canvas {
public:
    Canvas(int width, int height)
        : mWidth(width),
          mHeight(height),
          mRGB(static_cast<size_t>(width * height) * 3, 0),
          mAlpha(static_cast<size_t>(width * height), 0)
    {
    }

    // Writes colour and alpha outright, without blending, so a later call replaces what was there
    // and alpha 0 erases a pixel.
    void Set(int x, int y, RGB c, uint8_t alpha = 255)
    {
        // The shapes rely on this clipping: the gear's teeth, for instance, reach past the edge.
        // It also keeps negative coordinates from becoming huge indices in the cast below.
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return;
        const size_t i = static_cast<size_t>(y * mWidth + x);
        mRGB[i * 3] = c.r;
        mRGB[i * 3 + 1] = c.g;
        mRGB[i * 3 + 2] = c.b;
        mAlpha[i] = alpha;
    }
    // Both corners are included: Rect(2, 6, 13, 8) covers 12 x 3 pixels. If a second corner lies
    // before the first, nothing is drawn.
    void Rect(int x0, int y0, int x1, int y1, RGB c, uint8_t alpha = 255)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Set(x, y, c, alpha);
    }
    // Every pixel whose centre lies within `width` / 2 of the segment.
    void Line(double ax, double ay, double bx, double by, double width, RGB c)
    {
        const double dx = bx - ax, dy = by - ay;
        // The lower bound avoids a division by zero when both ends coincide; t is then 0 and the
        // line becomes a dot around that point.
        const double length2 = std::max(dx * dx + dy * dy, 1e-9);
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x) {
                // Projects the pixel's centre onto the segment: t is 0 at the first end and 1 at
                // the second. Clamping measures pixels beyond an end from the end itself, which
                // makes the ends round and lets joined strokes meet without a notch.
                const double t =
                    std::clamp(((x + 0.5 - ax) * dx + (y + 0.5 - ay) * dy) / length2, 0.0, 1.0);
                const double px = ax + t * dx - (x + 0.5), py = ay + t * dy - (y + 0.5);
                // Squared distances are compared, which saves a root per pixel; for width 3 the
                // limit is 2.25.
                if (px * px + py * py <= width * width / 4)
                    Set(x, y, c);
            }
    }
    // The ring between the two radii around (cx, cy); a disc for inner 0.
    void Ring(double cx, double cy, double inner, double outer, RGB c)
    {
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d >= inner && d <= outer)
                    Set(x, y, c);
            }
    }
    // A filled triangle.
    void Triangle(double ax, double ay, double bx, double by, double cx, double cy, RGB c)
    {
        // Cross product whose sign tells on which side of the line from p to q the point lies; 0
        // means on the line.
        const auto side = [](double px, double py, double qx, double qy, double x, double y) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double d1 = side(ax, ay, bx, by, px, py);
                const double d2 = side(bx, by, cx, cy, px, py);
                const double d3 = side(cx, cy, ax, ay, px, py);
                const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
                const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
                // A pixel is inside when the three signs don't conflict. Accepting all-negative as
                // well as all-positive makes the corner order irrelevant, which Arrow needs
                // because mirroring reverses it. Pixels on an edge count as inside.
                if (!(negative && positive))
                    Set(x, y, c);
            }
    }
    // Three-by-five pixel letters, each pixel `scale` wide.
    void Letters(const char* text, int x, int y, int scale, RGB c)
    {
        static const struct {
            char letter;
            // Top row first; the highest of the three bits is the left column.
            uint16_t rows[5];
        } kGlyphs[] = {
            {'P', {0b110, 0b101, 0b110, 0b100, 0b100}},
            {'D', {0b110, 0b101, 0b101, 0b101, 0b110}},
            {'F', {0b111, 0b100, 0b110, 0b100, 0b100}},
        };
        // A letter takes three columns and a gap of one, hence 4 * scale: at scale 3 and x 11,
        // "PDF" starts its letters at 11, 23 and 35. A character without a glyph draws nothing but
        // still takes its place.
        for (; *text != 0; ++text, x += 4 * scale)
            for (const auto& glyph : kGlyphs)
                if (glyph.letter == *text)
                    for (int row = 0; row < 5; ++row)
                        for (int col = 0; col < 3; ++col)
                            if (glyph.rows[row] & (0b100 >> col))
                                Rect(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                                     y + row * scale + scale - 1, c);
    }

    wxImage Image() const
    {
        // The image is created uncleared because the copy below fills all of its bytes.
        wxImage image(mWidth, mHeight, false);
        std::copy(mRGB.begin(), mRGB.end(), image.GetData());
        // Called without data, this allocates the alpha plane; GetAlpha() has nothing to copy into
        // before it.
        image.SetAlpha();
        std::copy(mAlpha.begin(), mAlpha.end(), image.GetAlpha());
        return image;
    }
    // The same with a mask colour in place of the alpha plane, as the
    // few-colour icons have it: every pixel is either drawn or transparent.
    wxImage MaskedImage() const
    {
        wxImage image(mWidth, mHeight, false);
        std::copy(mRGB.begin(), mRGB.end(), image.GetData());
        // No shape drawn on a masked icon may use this colour, or its pixels would turn
        // transparent.
        const RGB mask{255, 0, 255};
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                if (mAlpha[static_cast<size_t>(y * mWidth + x)] == 0)
                    image.SetRGB(x, y, mask.r, mask.g, mask.b);
        image.SetMaskColour(mask.r, mask.g, mask.b);
        return image;
    }

private:
    int mWidth;
    int mHeight;
    // Row by row, three bytes per pixel, the layout wxImage uses, so it can be copied in one go.
    // On a canvas 16 wide, pixel (3, 2) has index 35 and its red byte is at 105.
    std::vector<uint8_t> mRGB;
    std::vector<uint8_t> mAlpha;
};

constexpr int kIconW = 16;
constexpr int kIconH = 15;

// An arrow of the small icons: a shaft and a head, pointing right, mirrored
// as asked. `dx` shifts it along its direction.
void Arrow(Canvas& canvas, int direction, double shift, bool withShaft, RGB c)
{
    // direction: 0 right, 1 left, 2 down, 3 up; drawn on a 16 x 15 grid.
    const auto put = [&](double along, double across) {
        // Maps (along the arrow, across it) to the icon's pixels.
        switch (direction) {
        // The grid is 16 wide but 15 high, so its middle is 8 across and 7.5 down. Vertical arrows
        // therefore move half a pixel to stay centred: the tip (11.5, 7.5) becomes (8, 11)
        // pointing down and (8, 4) pointing up.
        case 0:
            return std::pair<double, double>(along, across);
        case 1:
            return std::pair<double, double>(kIconW - along, across);
        case 2:
            return std::pair<double, double>(across + 0.5, along - 0.5);
        default:
            return std::pair<double, double>(across + 0.5, kIconH - along + 0.5);
        }
    };
    const auto tip = put(11.5 + shift, 7.5);
    const auto top = put(6.5 + shift, 2.5);
    const auto bottom = put(6.5 + shift, 12.5);
    canvas.Triangle(tip.first, tip.second, top.first, top.second, bottom.first, bottom.second, c);
    if (withShaft) {
        // The shaft ends at 7.5, inside the head that begins at 6.5, so no gap shows between them.
        const auto from = put(2.5 + shift, 7.5);
        const auto to = put(7.5 + shift, 7.5);
        canvas.Line(from.first, from.second, to.first, to.second, 3, c);
    }
}

wxImage Icon(unsigned long index)
{
    Canvas canvas(kIconW, kIconH);
    switch (index) {
    case 0:  // plus
        canvas.Rect(2, 6, 13, 8, kBlack);
        canvas.Rect(6, 2, 9, 12, kBlack);
        // Both light bars follow both black ones; otherwise the upright's black border would cut
        // through the light crossbar.
        canvas.Rect(3, 7, 12, 7, kLightGrey);
        canvas.Rect(7, 3, 8, 11, kLightGrey);
        return canvas.MaskedImage();
    case 1:  // minus
        canvas.Rect(2, 6, 13, 8, kBlack);
        canvas.Rect(3, 7, 12, 7, kLightGrey);
        return canvas.MaskedImage();
    case 2:  // double arrow right
    case 3:  // double arrow left
        // The shifts run along the arrow's own direction, so the black head leads in either case.
        // Pointing right, the grey head covers 2.5 to 7.5 and the black one 8.5 to 13.5.
        Arrow(canvas, index == 2 ? 0 : 1, -4, false, kGrey);
        Arrow(canvas, index == 2 ? 0 : 1, 2, false, kBlack);
        return canvas.MaskedImage();
    case 4:  // left
        Arrow(canvas, 1, 0, true, kBlack);
        return canvas.MaskedImage();
    case 5:  // right
        Arrow(canvas, 0, 0, true, kBlack);
        return canvas.MaskedImage();
    case 6:
    case 8:  // down
        Arrow(canvas, 2, 0, true, kBlack);
        return canvas.MaskedImage();
    case 9:  // up
        Arrow(canvas, 3, 0, true, kBlack);
        return canvas.MaskedImage();
    case 7:  // floppy disk: body, shutter, label
        canvas.Rect(1, 0, 14, 14, kBlack);
        canvas.Rect(2, 1, 13, 13, RGB{40, 60, 150});
        canvas.Rect(4, 1, 11, 5, kLightGrey);
        canvas.Rect(9, 2, 10, 4, kBlack);
        canvas.Rect(4, 8, 11, 13, kWhite);
        return canvas.MaskedImage();
    default:
        return wxImage();
    }
}

wxImage Gear()
{
    Canvas canvas(20, 20);
    canvas.Ring(10, 10, 3, 7, kBlack);
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double angle = tooth * kKxPi / 4;
        // Teeth start at radius 6, within the ring that ends at 7, so they join it; the hole of
        // radius 3 stays open.
        canvas.Line(10 + 6 * std::cos(angle), 10 + 6 * std::sin(angle), 10 + 9 * std::cos(angle),
                    10 + 9 * std::sin(angle), 3, kBlack);
    }
    return canvas.Image();
}

wxImage CrossedTools()
{
    Canvas canvas(20, 20);
    canvas.Line(3, 3, 17, 17, 3, kGrey);   // screwdriver
    canvas.Line(17, 3, 3, 17, 3, kBlack);  // spanner handle
    canvas.Ring(16, 4, 1.5, 4, kBlack);    // spanner head
    return canvas.Image();
}

// The check mark of the indicators.
wxImage CheckMark(RGB c)
{
    Canvas canvas(20, 19);
    canvas.Line(3, 10, 8, 15, 3.5, c);
    canvas.Line(8, 15, 17, 3, 3.5, c);
    return canvas.Image();
}

wxImage LargeButton(unsigned long index)
{
    Canvas canvas(64, 64);
    // The colour strip all three share: cyan, magenta, yellow, black.
    const RGB strip[] = {{0, 160, 230}, {230, 0, 126}, {255, 230, 0}, {30, 30, 30}};
    const auto colourStrip = [&](int y) {
        // Bars are 13 wide and abut: the first covers x 6 to 18, the last 45 to 57.
        for (int i = 0; i < 4; ++i) canvas.Rect(6 + i * 13, y, 6 + i * 13 + 12, y + 9, strip[i]);
    };
    switch (index) {
    case 0:  // grey tile, strip, green plus
        canvas.Rect(2, 2, 61, 61, RGB{90, 90, 90});
        canvas.Rect(4, 4, 59, 59, RGB{190, 190, 190});
        colourStrip(8);
        canvas.Rect(22, 34, 50, 44, RGB{0, 150, 0});
        canvas.Rect(31, 25, 41, 53, RGB{0, 150, 0});
        return canvas.Image();
    case 1:  // strip, arrow, PDF
        colourStrip(6);
        canvas.Line(10, 28, 26, 28, 6, RGB{60, 60, 60});
        canvas.Triangle(26, 20, 26, 36, 36, 28, RGB{60, 60, 60});
        canvas.Rect(8, 40, 57, 60, RGB{200, 20, 20});
        canvas.Letters("PDF", 11, 43, 3, kWhite);
        return canvas.Image();
    case 2:  // strip, blue circular arrow
        colourStrip(6);
        canvas.Ring(32, 40, 11, 17, RGB{20, 80, 200});
        // Alpha 0 erases the ring's upper right quarter. The head has to come after this, since it
        // lies partly in the erased area.
        canvas.Rect(32, 20, 52, 39, RGB{0, 0, 0}, 0);               // the ring cut open ...
        canvas.Triangle(32, 18, 32, 34, 44, 26, RGB{20, 80, 200});  // ... and end it in a head
        return canvas.Image();
    default:
        return wxImage();
    }
}

wxBitmap ToBitmap(const wxImage& image)
{
    // An invalid image can't be converted, so the check comes before the wxBitmap constructor.
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

}  // namespace

wxImage PSOSheetLayoutImage(unsigned long index)
{
    if (index == 10)
        return Gear();
    if (index == 11)
        return CrossedTools();
    return Icon(index);
}

wxBitmap PSOSheetLayoutBitmapFunc(unsigned long index)
{
    return ToBitmap(PSOSheetLayoutImage(index));
}

wxImage PSOIndicatorImage(unsigned long index)
{
    switch (index) {
    case 0:
        return CheckMark(RGB{235, 235, 235});
    case 1:
        return CheckMark(kBlack);
    case 2: {
        Canvas canvas(19, 19);
        // On a 19 x 19 canvas the centre 9.5 is the middle of pixel 9, so ticks one pixel wide sit
        // exactly on the axes.
        canvas.Ring(9.5, 9.5, 6.5, 8.5, kBlack);
        canvas.Rect(9, 2, 9, 5, kBlack);
        canvas.Rect(9, 14, 9, 16, kBlack);
        canvas.Rect(2, 9, 5, 9, kBlack);
        canvas.Rect(14, 9, 16, 9, kBlack);
        return canvas.Image();
    }
    case 3:
        // An unpainted canvas gives a valid, fully transparent image, unlike the invalid one for
        // an unknown index.
        return Canvas(20, 19).Image();
    default:
        return wxImage();
    }
}

wxBitmap PSOIndicatorBitmapFunc(unsigned long index)
{
    return ToBitmap(PSOIndicatorImage(index));
}

wxImage PSOButtonImage(unsigned long index)
{
    return LargeButton(index);
}

wxBitmap PSOButtonBitmapFunc(unsigned long index)
{
    return ToBitmap(PSOButtonImage(index));
}

wxColour GetBGColour()
{
    const PSORGBA c = PSOParseColour(
        KxLanguage::Instance()->GetString("PSOJobTableBackgroundColour", "255,255,255,255"));
    return wxColour(c.red, c.green, c.blue, c.alpha);
}
