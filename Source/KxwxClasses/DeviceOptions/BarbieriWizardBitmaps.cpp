/*
 * Draws each picture pixel by pixel into a new wxImage. KxBarbieriWizardImage picks a painter by
 * index, and the painters that draw shapes build them from Fill, Triangle and Disc. Triangle and
 * Disc hand every pixel they cover to Fill as a 1 x 1 rectangle, so clipping and alpha are handled
 * in Fill alone. Later shapes overwrite earlier ones, which makes the order of calls in a painter
 * its layering.
 */
#include "BarbieriWizardBitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct Rgb {
    unsigned char r, g, b;
};

// The right and bottom bounds are exclusive: 12, 16, 20, 29 covers columns 12 to 19 and rows 16 to
// 28. The rectangle is cut to the image first, so callers may reach past its edges, and an empty
// or reversed one paints nothing.
void Fill(wxImage& image, int left, int top, int right, int bottom, Rgb colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.GetWidth());
    bottom = std::min(bottom, image.GetHeight());
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            image.SetRGB(x, y, colour.r, colour.g, colour.b);
            if (image.HasAlpha())
                image.SetAlpha(x, y, 255);
        }
}

// The cross product of a-b and a-p: its sign tells on which side of the line the point lies, and 0
// means on the line. With a (0, 0) and b (4, 0), the point (1, 2) gives 8 and (1, -2) gives -8.
double Edge(double ax, double ay, double bx, double by, double px, double py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// A filled triangle, sampled at the pixel centres.
void Triangle(wxImage& image, double ax, double ay, double bx, double by, double cx, double cy,
              Rgb colour)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double e0 = Edge(ax, ay, bx, by, px, py);
            const double e1 = Edge(bx, by, cx, cy, px, py);
            const double e2 = Edge(cx, cy, ax, ay, px, py);
            // Both sign patterns count as inside, so the corners may be given in either turning
            // direction; the two heads in UpDownArrow do differ in this. Zero belongs to both,
            // which keeps centres lying exactly on an edge.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                Fill(image, x, y, x + 1, y + 1, colour);
        }
}

void Disc(wxImage& image, double cx, double cy, double radius, Rgb colour)
{
    // Distances run from the pixel centres, so radius 9 around a whole-numbered centre spans 18
    // pixels, not 19.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius)
                Fill(image, x, y, x + 1, y + 1, colour);
}

const Rgb kArrowColour = {40, 72, 140};

// An arrow pointing up in a 32 x 32 square, turned a quarter `turns` times
// clockwise; transparent around it.
wxImage Arrow(int turns)
{
    wxImage image(kBarbieriArrowImageSize, kBarbieriArrowImageSize);
    image.InitAlpha();
    // InitAlpha starts out opaque, which would leave a black square around the arrow. The plane
    // holds one byte per pixel, 32 * 32 = 1024 here.
    memset(image.GetAlpha(), 0, kBarbieriArrowImageSize * kBarbieriArrowImageSize);
    Triangle(image, 16, 3, 4, 16, 28, 16, kArrowColour);
    Fill(image, 12, 16, 20, 29, kArrowColour);
    for (int i = 0; i < turns; ++i) image = image.Rotate90(true);
    return image;
}

wxImage UpDownArrow()
{
    wxImage image(kBarbieriArrowImageSize, kBarbieriArrowImageSize);
    image.InitAlpha();
    memset(image.GetAlpha(), 0, kBarbieriArrowImageSize * kBarbieriArrowImageSize);
    Triangle(image, 16, 2, 6, 12, 26, 12, kArrowColour);
    Triangle(image, 16, 30, 6, 20, 26, 20, kArrowColour);
    // The shaft fills rows 12 to 19, exactly the gap between the bases of the two heads.
    Fill(image, 13, 12, 19, 20, kArrowColour);
    return image;
}

// A colour chart on the measuring table and the head above one of its
// corners (0 top left, 1 top right, 2 bottom right), with a red cross where
// the head's aperture meets the corner.
wxImage HeadOverCorner(int corner)
{
    wxImage image(kBarbieriCornerImageWidth, kBarbieriCornerImageHeight);
    Fill(image, 0, 0, image.GetWidth(), image.GetHeight(), {214, 216, 220});
    const int left = 24, top = 30, columns = 8, rows = 5, patch = 16;
    // The chart ends at 24 + 8 * 16 = 152 and 30 + 5 * 16 = 110, so its 4-pixel white margin still
    // fits into 180 x 120.
    const int right = left + columns * patch, bottom = top + rows * patch;
    Fill(image, left - 4, top - 4, right + 4, bottom + 4, {250, 250, 250});
    const Rgb inks[] = {{0, 158, 224}, {226, 0, 122}, {255, 237, 0}, {35, 31, 32},
                        {230, 50, 40}, {0, 150, 70},  {50, 50, 150}, {160, 160, 160}};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Each row starts three inks further on, so equal inks do not line up in columns; row
            // 1 starts with ink 3.
            Rgb ink = inks[(row * 3 + column) % 8];
            // Rows get lighter downwards by 30 per step. The sum is capped before the cast,
            // because 226 + 120 = 346 would otherwise wrap round in an unsigned char.
            const int tint = row * 30;
            ink = {static_cast<unsigned char>(std::min(255, ink.r + tint)),
                   static_cast<unsigned char>(std::min(255, ink.g + tint)),
                   static_cast<unsigned char>(std::min(255, ink.b + tint))};
            Fill(image, left + column * patch + 1, top + row * patch + 1,
                 left + (column + 1) * patch - 1, top + (row + 1) * patch - 1, ink);
        }
    const int cx = corner == 0 ? left : right;
    const int cy = corner == 2 ? bottom : top;
    // The head's carriage comes in from the top edge; the head sits on it.
    Fill(image, cx - 3, 0, cx + 3, cy - 10, {90, 94, 100});
    Fill(image, cx - 14, cy - 22, cx + 14, cy - 8, {60, 64, 70});
    Disc(image, cx, cy, 9, {60, 64, 70});
    Disc(image, cx, cy, 5, {235, 235, 235});
    const Rgb red = {220, 20, 20};
    Fill(image, cx - 12, cy - 1, cx + 13, cy + 1, red);
    // Drawn last so that the cross stays visible over the aperture. At the bottom corner it would
    // run to row 122, and Fill cuts it at the image edge.
    Fill(image, cx - 1, cy - 12, cx + 1, cy + 13, red);
    return image;
}

// The header gives width 16, height 15, one colour and one character per pixel; the number of rows
// below must match that height.
const char* const kBlankXpm[] = {"16 15 1 1",        "  c None",         "                ",
                                 "                ", "                ", "                ",
                                 "                ", "                ", "                ",
                                 "                ", "                ", "                ",
                                 "                ", "                ", "                ",
                                 "                ", "                "};

}  // namespace

wxImage KxBarbieriWizardImage(unsigned long index)
{
    switch (index) {
    case kBarbieriBlankImage:
    case kBarbieriBlankImageId:
        return wxImage(kBlankXpm);
    case kBarbieriCorner1Image:
        return HeadOverCorner(0);
    case kBarbieriCorner2Image:
        return HeadOverCorner(1);
    case kBarbieriCorner3Image:
        return HeadOverCorner(2);
    // The arrow is drawn pointing up and turned clockwise, so left takes three quarter turns.
    case kBarbieriArrowLeftImage:
        return Arrow(3);
    case kBarbieriArrowUpImage:
        return Arrow(0);
    case kBarbieriArrowRightImage:
        return Arrow(1);
    case kBarbieriArrowDownImage:
        return Arrow(2);
    case kBarbieriArrowUpDownImage:
        return UpDownArrow();
    default:
        return wxImage();
    }
}
