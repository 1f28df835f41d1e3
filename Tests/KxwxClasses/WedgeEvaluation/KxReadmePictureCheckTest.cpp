// The check that keeps the README's label picture true, tried on doctored
// copies of the committed picture: a change smaller than a digit's fails
// it, a glyph edge drawn a shade lighter does not.

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <functional>

#include "KxwxClasses/KxwxPictureChecks.h"

namespace {

// The first pixel of ink (a dark pixel) at or after row `fromY`.
wxPoint FirstInk(const wxImage& image, int fromY)
{
    for (int y = fromY; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 64 && image.GetGreen(x, y) < 64 && image.GetBlue(x, y) < 64)
                return {x, y};
    return {-1, -1};
}

struct Doctoring {
    const char* name;
    std::function<void(wxImage&)> change;
    bool same;
};

TEST(ReadmePictureCheck, FailsOnLessThanADigitAndPassesAGlyphEdgesShade)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxImage committed(ZENTA_SOURCE_DIR "/docs/label.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(committed.IsOk());
    // Ink in the lower half: the table's texts, with the score.
    const wxPoint ink = FirstInk(committed, committed.GetHeight() / 2);
    ASSERT_GE(ink.x, 0);

    const Doctoring kCases[] = {
        {"the picture itself", [](wxImage&) {}, true},
        {"one pixel of ink made paper",
         [ink](wxImage& image) { image.SetRGB(ink.x, ink.y, 255, 255, 255); }, false},
        // What a digit drawn as another (an "8" as "7.7") changes, and less.
        {"a digit's ink moved a pixel aside",
         [ink](wxImage& image) {
             const wxRect digit(ink.x, ink.y, 5, 8);
             const wxImage glyph = image.GetSubImage(digit);
             image.SetRGB(digit, 255, 255, 255);
             image.Paste(glyph, ink.x + 1, ink.y);
         },
         false},
        {"a glyph's edge a shade lighter",
         [ink](wxImage& image) {
             const int shade = kxtest::kGlyphEdgeShade;
             image.SetRGB(ink.x, ink.y,
                          static_cast<unsigned char>(image.GetRed(ink.x, ink.y) + shade),
                          static_cast<unsigned char>(image.GetGreen(ink.x, ink.y) + shade),
                          static_cast<unsigned char>(image.GetBlue(ink.x, ink.y) + shade));
         },
         true},
        {"one row fewer",
         [](wxImage& image) {
             image.Resize(wxSize(image.GetWidth(), image.GetHeight() - 1), {0, 0});
         },
         false},
    };
    for (const Doctoring& c : kCases) {
        wxImage doctored = committed.Copy();
        c.change(doctored);
        EXPECT_EQ(static_cast<bool>(kxtest::SamePicture(committed, doctored)), c.same) << c.name;
    }
}

}  // namespace
