// The main window's result pictures without a display: their sizes, forms
// and transparency, where they show their meaning, and the null picture
// outside the set; and the sizer flags the layouts keep.

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <climits>
#include <string>

#include "KxTestCaseName.h"
#include "PATSizerFlags.h"
#include "wxTEPO_wdr.h"

namespace {

using kxtest::operator<<;

// Runs table-driven checks on the result pictures and on PATEffectiveSizerFlags. The first table
// gives a picture's size and its Form, which selects how transparency is judged: Masked needs some
// but not all pixels clear, Opaque needs no mask at all, and Xpm takes its rule from the picture's
// index. The second table probes single pixels for a class of colour, so a picture of the right
// size with the wrong content still fails. The last one compares sizer flags as designed with
// those that remain. The tests share only constant tables, so they can run in any order.
enum class Form { Masked, Opaque, Xpm };

struct PictureCase {
    const char* name;
    unsigned long index;
    int width;
    int height;
    Form form;
};

// The form must fit the picture's data: a row moved from Masked to Opaque would fail on HasMask,
// and a new Xpm row must be fully opaque unless the switch in HasItsSizeAndForm gets a branch for
// its index.
const PictureCase kPictures[] = {
    {"RedCross", kPATBitmapRedCross, 16, 16, Form::Masked},
    {"GreenTick", kPATBitmapGreenTick, 16, 16, Form::Masked},
    {"QualityScale", kPATBitmapQualityScale, 282, 16, Form::Xpm},
    {"Dash", kPATBitmapDash, 20, 20, Form::Xpm},
    {"Empty", kPATBitmapEmpty, 16, 15, Form::Xpm},
    {"LargeGreenTick", kPATBitmapLargeGreenTick, 32, 32, Form::Masked},
    {"LargeRedCross", kPATBitmapLargeRedCross, 32, 32, Form::Masked},
    {"NotConnected", kPATBitmapNotConnected, 32, 29, Form::Masked},
    {"Info", kPATBitmapInfo, 32, 32, Form::Masked},
    {"SmallInfo", kPATBitmapSmallInfo, 16, 16, Form::Masked},
    {"OrangeDisc", kPATBitmapOrangeDisc, 16, 16, Form::Masked},
    {"LargeOrangeDisc", kPATBitmapLargeOrangeDisc, 32, 32, Form::Masked},
    {"Warning", kPATBitmapWarning, 16, 16, Form::Masked},
    {"Gear", kPATBitmapGear, 16, 14, Form::Opaque},
    {"GearGreen", kPATBitmapGearGreen, 16, 14, Form::Opaque},
    {"GearRed", kPATBitmapGearRed, 16, 14, Form::Opaque},
};

// IsTransparent yields a bool, which adds 0 or 1 per pixel. An image with neither mask nor alpha
// gives 0; a fully clear one gives width times height, 16 * 15 = 240 for the Empty picture.
int TransparentPixels(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) count += image.IsTransparent(x, y);
    return count;
}

class ResultPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(ResultPictureTest, HasItsSizeAndForm)
{
    const PictureCase& c = GetParam();
    const wxImage image = PATResultImageFunc(c.index);
    // Fatal, because the size and pixel reads below need a valid image.
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), c.width);
    EXPECT_EQ(image.GetHeight(), c.height);
    // Without an alpha channel only the mask can make a pixel transparent, so the count below is
    // the number of pixels in the mask colour.
    EXPECT_FALSE(image.HasAlpha());
    const int all = c.width * c.height;
    const int transparent = TransparentPixels(image);
    switch (c.form) {
    case Form::Masked:
        // Fatal, since the mask colour read next has a meaning only when a mask is set.
        ASSERT_TRUE(image.HasMask());
        EXPECT_EQ(wxColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()),
                  wxColour(240, 240, 240));
        EXPECT_GT(transparent, 0);  // the window's ground shows around the sign
        // A count equal to the whole area would mean a sign that cannot be seen. For a 16 by 16
        // picture the count must lie from 1 to 255.
        EXPECT_LT(transparent, all);
        break;
    case Form::Opaque:
        EXPECT_FALSE(image.HasMask());
        // The button's light grey ground in the corners.
        for (const wxPoint& p : {wxPoint(0, 0), wxPoint(c.width - 1, 0), wxPoint(0, c.height - 1)})
            EXPECT_EQ(
                wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)),
                wxColour(234, 234, 234));
        break;
    case Form::Xpm:
        // The forms differ within this group: Empty is clear throughout, Dash is clear in part,
        // and the quality scale covers its whole area.
        if (c.index == kPATBitmapEmpty)
            EXPECT_EQ(transparent, all);
        else if (c.index == kPATBitmapDash)
            EXPECT_GT(transparent, 0);
        else
            EXPECT_EQ(transparent, 0);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ResultPictureTest, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             // GoogleTest needs these names to be unique within the table and made
                             // of letters, digits or underscores, so a new row's name must keep to
                             // that.
                             return std::string(info.param.name);
                         });

TEST(ResultPicture, OutsideTheSetIsNull)
{
    // 16 is the first index past the sixteen pictures in the table and must move if a picture is
    // added there. ULONG_MAX catches an index that is narrowed or made signed before the range
    // check, where it could turn into -1.
    for (unsigned long index : {16UL, 17UL, 10000UL, ULONG_MAX}) {
        EXPECT_FALSE(PATResultImageFunc(index).IsOk()) << index;
        EXPECT_FALSE(PATResultBitmapsFunc(index).IsOk()) << index;
    }
}

TEST(ResultPicture, ImagesAreIndependentCopies)
{
    wxImage first = PATResultImageFunc(kPATBitmapGreenTick);
    // Writes over a corner pixel that holds the mask grey 240. If the function handed out shared
    // pixel data, the second fetch would read 1 here.
    first.SetRGB(0, 0, 1, 2, 3);
    const wxImage second = PATResultImageFunc(kPATBitmapGreenTick);
    EXPECT_EQ(second.GetRed(0, 0), 240);
}

// One probed pixel, counted from the top left corner. The scale's points follow from its width:
// 282 / 3 = 94 per third, so the middles lie at 47, 94 + 47 = 141 and 188 + 47 = 235, and x = 94
// is the first separator.
struct SpotCase {
    const char* name;
    unsigned long index;
    int x;
    int y;
    // Which channel rules the pixel: 'r', 'g', 'o' (orange: red over green
    // over blue), 'w' white, 'k' black, '-' grey.
    char kind;
};

// Where each picture shows its meaning.
const SpotCase kSpots[] = {
    {"CrossCentreRed", kPATBitmapRedCross, 8, 8, 'r'},
    {"TickBendGreen", kPATBitmapGreenTick, 6, 12, 'g'},
    {"ScaleFirstThirdGreen", kPATBitmapQualityScale, 47, 8, 'g'},
    {"ScaleSecondThirdOrange", kPATBitmapQualityScale, 141, 8, 'o'},
    {"ScaleLastThirdRed", kPATBitmapQualityScale, 235, 8, 'r'},
    {"ScaleFrameBlack", kPATBitmapQualityScale, 0, 8, 'k'},
    {"ScaleSeparatorBlack", kPATBitmapQualityScale, 94, 8, 'k'},
    {"DashBlack", kPATBitmapDash, 10, 10, 'k'},
    {"LargeTickGreen", kPATBitmapLargeGreenTick, 13, 25, 'g'},
    {"LargeCrossRed", kPATBitmapLargeRedCross, 16, 16, 'r'},
    {"ProhibitionRingRed", kPATBitmapNotConnected, 16, 2, 'r'},
    {"ProhibitionBarRed", kPATBitmapNotConnected, 16, 14, 'r'},
    {"ProhibitionInsideWhite", kPATBitmapNotConnected, 22, 9, 'w'},
    {"InfoDiamondGreen", kPATBitmapInfo, 8, 16, 'g'},
    {"InfoLetterWhite", kPATBitmapInfo, 16, 18, 'w'},
    {"SmallInfoDiamondGreen", kPATBitmapSmallInfo, 4, 8, 'g'},
    {"SmallInfoLetterWhite", kPATBitmapSmallInfo, 8, 9, 'w'},
    {"DiscOrange", kPATBitmapOrangeDisc, 8, 8, 'o'},
    {"LargeDiscOrange", kPATBitmapLargeOrangeDisc, 16, 16, 'o'},
    {"WarningBodyOrange", kPATBitmapWarning, 5, 12, 'o'},
    {"WarningMarkBlack", kPATBitmapWarning, 8, 7, 'k'},
    {"GearGrey", kPATBitmapGear, 7, 3, '-'},
    {"GearGreenDot", kPATBitmapGearGreen, 13, 11, 'g'},
    {"GearRedDot", kPATBitmapGearRed, 13, 11, 'r'},
};

class ResultPictureSpotTest : public testing::TestWithParam<SpotCase> {};

TEST_P(ResultPictureSpotTest, ShowsItsColour)
{
    const SpotCase& c = GetParam();
    const wxImage image = PATResultImageFunc(c.index);
    ASSERT_TRUE(image.IsOk());
    // A probe on a masked pixel would test a colour that is never drawn, so the spot must be
    // visible first.
    EXPECT_FALSE(image.IsTransparent(c.x, c.y));
    const int r = image.GetRed(c.x, c.y);
    const int g = image.GetGreen(c.x, c.y);
    const int b = image.GetBlue(c.x, c.y);
    const wxString at = wxString::Format("%d %d %d", r, g, b);
    // The limits are ranges, so shades and smoothed edges pass; only white must match exactly.
    switch (c.kind) {
    case 'r':
        EXPECT_TRUE(r > 150 && g < 100 && b < 100) << at;
        break;
    case 'g':
        EXPECT_TRUE(g > 120 && r < 100 && b < 100) << at;
        break;
    case 'o':
        EXPECT_TRUE(r > 200 && g > 90 && g < 220 && b < 80) << at;
        break;
    case 'w':
        EXPECT_TRUE(r == 255 && g == 255 && b == 255) << at;
        break;
    case 'k':
        EXPECT_TRUE(r < 40 && g < 40 && b < 40) << at;
        break;
    // Takes '-' and also any letter not listed above. Equal channels make a grey, and the bounds
    // 60 and 200 keep it apart from the black and white kinds.
    default:
        EXPECT_TRUE(r == g && g == b && r > 60 && r < 200) << at;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ResultPictureSpotTest, testing::ValuesIn(kSpots),
                         [](const testing::TestParamInfo<SpotCase>& info) {
                             // Named after the spot and not the picture, because several rows
                             // probe the same picture.
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- sizer flags

struct FlagCase {
    const char* name;
    int sizer;  // wxVERTICAL, wxHORIZONTAL, or 0 for a grid
    int designed;
    int effective;
};

// In a box sizer, alignment works only across its direction, and wxEXPAND leaves no room to align.
// So a vertical box reduces wxALIGN_CENTER | wxALL to wxALIGN_CENTER_HORIZONTAL | wxALL, while a
// grid cell keeps both alignments until wxEXPAND fills it. Border flags such as wxTOP stay in
// every row.
const FlagCase kFlags[] = {
    {"VerticalDropsVerticalAlignment", wxVERTICAL, wxALIGN_CENTER_VERTICAL | wxALL, wxALL},
    {"VerticalKeepsCentreAcross", wxVERTICAL, wxALIGN_CENTER | wxALL,
     wxALIGN_CENTER_HORIZONTAL | wxALL},
    {"VerticalExpandDropsAlignment", wxVERTICAL,
     wxEXPAND | wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM | wxTOP, wxEXPAND | wxTOP},
    {"HorizontalKeepsBottom", wxHORIZONTAL, wxALIGN_BOTTOM | wxALIGN_RIGHT | wxALL,
     wxALIGN_BOTTOM | wxALL},
    {"HorizontalExpandDropsAlignment", wxHORIZONTAL, wxEXPAND | wxALIGN_CENTER_VERTICAL, wxEXPAND},
    {"GridKeepsBothAlignments", 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT,
     wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT},
    {"GridExpandFillsTheCell", 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, wxEXPAND | wxALL},
};

class SizerFlagTest : public testing::TestWithParam<FlagCase> {};

TEST_P(SizerFlagTest, DropsOnlyIgnoredFlags)
{
    const FlagCase& c = GetParam();
    // wxBoxSizer accepts only wxVERTICAL or wxHORIZONTAL, so a grid row, marked 0, builds an
    // unused vertical box.
    wxBoxSizer box(c.sizer == 0 ? wxVERTICAL : c.sizer);
    wxFlexGridSizer grid(2, 0, 0);
    // The cast gives both branches the type wxSizer&, so the reference binds to the real grid or
    // box and its dynamic type stays available to the function.
    const wxSizer& sizer = c.sizer == 0 ? static_cast<wxSizer&>(grid) : box;
    EXPECT_EQ(PATEffectiveSizerFlags(sizer, c.designed), c.effective);
}

INSTANTIATE_TEST_SUITE_P(Table, SizerFlagTest, testing::ValuesIn(kFlags),
                         [](const testing::TestParamInfo<FlagCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
