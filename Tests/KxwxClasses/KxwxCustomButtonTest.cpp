// The picture buttons' pixel effects and the tool icons, on plain images.

#include <gtest/gtest.h>
#include <wx/image.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "KxTestCaseName.h"
#include "KxwxCustomButton.h"
#include "KxwxToolsBitmaps.h"

namespace {

using kxtest::operator<<;

struct Rgb {
    unsigned char r, g, b;
};

// One row of the effect table: the test fills an image with in, runs effect on it and expects out
// at each pixel. The function type takes an image alone, so an effect that needs flags has to be
// wrapped first.
struct EffectCase {
    std::string name;
    std::function<wxImage(const wxImage&)> effect;
    Rgb in;
    Rgb out;
};

wxImage Disabled(const wxImage& image, int flags)
{
    return KxDisabledImage(image, flags);
}

// The Selected rows fit v / 8 * 6 in whole numbers: 7 gives 0, 9 gives 6, 255 gives 31 * 6 = 186.
// Disabled grey is the truncated mean: 10 + 20 + 31 = 61 gives 20. Flag 2 averages colour and
// grey, (255 + 85) / 2 = 170 and (0 + 85) / 2 = 42. Flag 1 goes halfway to white, 85 to 170 and 0
// to 128. The row with both fits lightening first: red becomes 255, 128, 128 with grey 170, and
// averaging then gives 212 and 149.
const EffectCase kEffectCases[] = {
    {"SelectedSteps", KxSelectedImage, {0, 7, 8}, {0, 0, 6}},
    {"SelectedTop", KxSelectedImage, {255, 128, 9}, {186, 96, 6}},
    {"HoverEnds", KxHoverImage, {0, 255, 128}, {0, 255, 159}},
    {"HoverNearEnds", KxHoverImage, {1, 254, 64}, {1, 254, 87}},
    {"DisabledGrey", [](const wxImage& i) { return Disabled(i, 0); }, {255, 0, 0}, {85, 85, 85}},
    {"DisabledTruncates",
     [](const wxImage& i) { return Disabled(i, 0); },
     {10, 20, 31},
     {20, 20, 20}},
    {"DisabledHalfColour",
     [](const wxImage& i) { return Disabled(i, 2); },
     {255, 0, 0},
     {170, 42, 42}},
    {"DisabledLightened",
     [](const wxImage& i) { return Disabled(i, 1); },
     {255, 0, 0},
     {170, 170, 170}},
    {"DisabledLightenedFromBlack",
     [](const wxImage& i) { return Disabled(i, 1); },
     {0, 0, 0},
     {128, 128, 128}},
    {"DisabledBoth", [](const wxImage& i) { return Disabled(i, 3); }, {255, 0, 0}, {212, 149, 149}},
};

class PixelEffectTest : public testing::TestWithParam<EffectCase> {};

// Every pixel of a 3 x 2 image with alpha takes the effect; alpha and the
// source image stay as they were.
TEST_P(PixelEffectTest, MapsColourBytesAndKeepsAlpha)
{
    const EffectCase& c = GetParam();
    wxImage source(3, 2);
    source.InitAlpha();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            source.SetRGB(x, y, c.in.r, c.in.g, c.in.b);
            // The six alphas are 0, 40, 80, 120, 160 and 200, all different and within a byte, so
            // a moved or overwritten alpha shows up. The first pixel is fully transparent, and its
            // colour must be mapped all the same.
            source.SetAlpha(x, y, static_cast<unsigned char>(40 * (x + 3 * y)));
        }
    // Copy() duplicates the pixels. A plain assignment would share the reference-counted data with
    // source, and an effect writing in place through GetData() would then change both sides of the
    // comparison below.
    const wxImage before = source.Copy();

    const wxImage result = c.effect(source);
    ASSERT_TRUE(result.IsOk());
    // GetAlpha() needs an alpha channel, so the test stops here if the effect dropped it.
    ASSERT_TRUE(result.HasAlpha());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(result.GetRed(x, y), c.out.r);
            EXPECT_EQ(result.GetGreen(x, y), c.out.g);
            EXPECT_EQ(result.GetBlue(x, y), c.out.b);
            EXPECT_EQ(result.GetAlpha(x, y), 40 * (x + 3 * y));
        }
    // 18 bytes: six pixels of three colour bytes each. wxImage keeps alpha in a separate array.
    EXPECT_EQ(0, std::memcmp(source.GetData(), before.GetData(), 3 * 2 * 3));
}

INSTANTIATE_TEST_SUITE_P(Table, PixelEffectTest, testing::ValuesIn(kEffectCases),
                         [](const testing::TestParamInfo<EffectCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique within the suite, so a new row must
                             // keep to that.
                             return info.param.name;
                         });

TEST(PixelEffect, InvalidImageGivesInvalidImage)
{
    // A default-constructed wxImage has no pixel data; the effects must pass that state on instead
    // of reading pixels.
    EXPECT_FALSE(KxSelectedImage(wxImage()).IsOk());
    EXPECT_FALSE(KxHoverImage(wxImage()).IsOk());
    EXPECT_FALSE(KxDisabledImage(wxImage(), 3).IsOk());
}

// ---------------------------------------------------------------- tool icons

enum class Form { Alpha, Masked, Xpm };

struct IconCase {
    unsigned long index;
    int width;
    int height;
    Form form;
};

// A failed case names its icon as the case's name does.
void PrintTo(const IconCase& row, std::ostream* out)
{
    *out << "Index" << row.index;
}

// Indexes 6, 7 and 9 to 11 have no row here; LetteredTilesDiffer asks for them and compares their
// pixels.
const IconCase kIconCases[] = {
    {0, 8, 16, Form::Xpm},      {1, 16, 16, Form::Alpha},   {2, 16, 16, Form::Alpha},
    {3, 16, 16, Form::Alpha},   {4, 16, 16, Form::Alpha},   {5, 16, 16, Form::Alpha},
    {8, 16, 16, Form::Alpha},   {12, 16, 16, Form::Alpha},  {13, 16, 16, Form::Alpha},
    {14, 16, 16, Form::Masked}, {15, 16, 16, Form::Xpm},    {16, 16, 16, Form::Masked},
    {17, 32, 32, Form::Masked}, {18, 16, 16, Form::Masked}, {19, 16, 16, Form::Masked},
    {20, 16, 16, Form::Xpm},
};

// Counts pixels that are fully transparent, by alpha or by mask colour. Images with alpha are
// tested for exactly 0 because IsTransparent() would, with its default threshold, also count faint
// pixels of alpha 1 to 127.
int TransparentPixels(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.HasAlpha() ? image.GetAlpha(x, y) == 0 : image.IsTransparent(x, y);
    return count;
}

class ToolIconTest : public testing::TestWithParam<IconCase> {};

TEST_P(ToolIconTest, HasItsSizeAndForm)
{
    const IconCase& c = GetParam();
    const wxImage image = ToolsImageFunc(c.index);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), c.width);
    EXPECT_EQ(image.GetHeight(), c.height);
    switch (c.form) {
    case Form::Alpha:
        EXPECT_TRUE(image.HasAlpha());
        EXPECT_FALSE(image.HasMask());
        break;
    case Form::Masked:
        EXPECT_FALSE(image.HasAlpha());
        // The mask colour has meaning only when a mask is set, so a missing mask ends the test
        // before the three reads.
        ASSERT_TRUE(image.HasMask());
        EXPECT_EQ(image.GetMaskRed(), 240);
        EXPECT_EQ(image.GetMaskGreen(), 240);
        EXPECT_EQ(image.GetMaskBlue(), 240);
        break;
    case Form::Xpm:
        EXPECT_FALSE(image.HasAlpha());
        EXPECT_TRUE(image.HasMask());
        break;
    }
    // A picture with a transparent surround (the empty one is all surround).
    const int transparent = TransparentPixels(image);
    EXPECT_GT(transparent, 0);
    // Index 15 is the empty picture: all 16 * 16 = 256 pixels must be transparent. The others need
    // at least one pixel that is not.
    if (c.index == 15)
        EXPECT_EQ(transparent, c.width * c.height);
    else
        EXPECT_LT(transparent, c.width * c.height);
}

INSTANTIATE_TEST_SUITE_P(Table, ToolIconTest, testing::ValuesIn(kIconCases),
                         [](const testing::TestParamInfo<IconCase>& info) {
                             // PrintToString() goes through PrintTo() above, so the row for 14 is
                             // named Index14. The names stay unique as long as no index is listed
                             // twice.
                             return testing::PrintToString(info.param);
                         });

// The size check must come first: it short-circuits, so memcmp reads b only when b holds as many
// bytes as a. Only the presence of a mask is compared, and alpha is left out.
bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() && a.HasMask() == b.HasMask() &&
           std::memcmp(a.GetData(), b.GetData(),
                       static_cast<size_t>(a.GetWidth() * a.GetHeight() * 3)) == 0;
}

TEST(ToolIcon, SignsAnswerToTheirSecondNumbers)
{
    // The second numbers run from 14 + 10053 = 10067 to 20 + 10053 = 10073.
    for (unsigned long index = 14; index <= 20; ++index)
        EXPECT_TRUE(SameImage(ToolsImageFunc(index), ToolsImageFunc(index + 10053))) << index;
}

TEST(ToolIcon, OtherIndexesGiveNoPicture)
{
    // 21 lies just past the last icon, and 10066 and 10074 lie just outside the second range 10067
    // to 10073, so a range check that is off by one fails here.
    for (unsigned long index : {21UL, 100UL, 10066UL, 10074UL, ULONG_MAX})
        EXPECT_FALSE(ToolsImageFunc(index).IsOk()) << index;
}

TEST(ToolIcon, LetteredTilesDiffer)
{
    // Starting b at a + 1 takes each pair of the eight tiles once, 28 in all. As SameImage()
    // ignores alpha, two tiles must differ in their colour bytes to pass.
    for (unsigned long a = 5; a <= 12; ++a)
        for (unsigned long b = a + 1; b <= 12; ++b)
            EXPECT_FALSE(SameImage(ToolsImageFunc(a), ToolsImageFunc(b))) << a << " " << b;
}

struct SpotCase {
    std::string name;
    unsigned long index;
    int x;
    int y;
    Rgb colour;
};

// Where a picture shows its meaning: the triangle's body, each disc, each
// square, the white letters and the sign colours.
const SpotCase kSpots[] = {
    {"ArrowBody", 0, 3, 7, {0, 0, 0}},
    {"RedDisc", 3, 8, 2, {255, 0, 0}},
    {"GreenDisc", 3, 2, 12, {0, 255, 0}},
    {"BlueDisc", 3, 13, 12, {0, 0, 255}},
    {"DiscsMeetWhite", 3, 8, 9, {255, 255, 255}},
    {"Cyan", 4, 3, 3, {0, 166, 228}},
    {"Magenta", 4, 12, 3, {226, 0, 122}},
    {"Yellow", 4, 3, 12, {255, 232, 0}},
    {"Black", 4, 12, 12, {30, 30, 30}},
    {"GreenInfoLetter", 16, 8, 9, {255, 255, 255}},
    {"GreenInfoBody", 16, 4, 8, {30, 150, 60}},
    {"BlueInfoBody", 17, 8, 16, {30, 90, 200}},
    {"SmallBlueInfoBody", 18, 5, 8, {30, 90, 200}},
    {"RedAlertBody", 19, 4, 8, {204, 34, 34}},
    {"RedAlertMark", 19, 8, 5, {255, 255, 255}},
    {"WarningBody", 14, 5, 12, {255, 204, 0}},
    {"WarningMark", 14, 8, 7, {20, 20, 20}},
};

class ToolIconSpotTest : public testing::TestWithParam<SpotCase> {};

TEST_P(ToolIconSpotTest, ShowsItsColour)
{
    const SpotCase& c = GetParam();
    const wxImage image = ToolsImageFunc(c.index);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetRed(c.x, c.y), c.colour.r);
    EXPECT_EQ(image.GetGreen(c.x, c.y), c.colour.g);
    EXPECT_EQ(image.GetBlue(c.x, c.y), c.colour.b);
    // A matching colour is not enough: the pixel must also be visible, neither of alpha 0 nor of
    // the mask colour.
    EXPECT_FALSE(image.HasAlpha() ? image.GetAlpha(c.x, c.y) == 0 : image.IsTransparent(c.x, c.y));
}

INSTANTIATE_TEST_SUITE_P(Table, ToolIconSpotTest, testing::ValuesIn(kSpots),
                         [](const testing::TestParamInfo<SpotCase>& info) {
                             return info.param.name;
                         });

TEST(ToolIcon, ColourWheelShowsTheHues)
{
    // The wheel is 16 x 16, so coordinates 1 and 14 fall near the rim and 8, 8 in the middle.
    const wxImage wheel = ToolsImageFunc(13);
    ASSERT_TRUE(wheel.IsOk());
    // Near the rim: right is red, the top yellow to green, left cyan, the
    // bottom blue to magenta; the middle is pale.
    EXPECT_GT(wheel.GetRed(14, 8), 200);
    EXPECT_LT(wheel.GetBlue(14, 8), 120);
    EXPECT_GT(wheel.GetGreen(8, 1), 200);
    EXPECT_LT(wheel.GetBlue(8, 1), 120);
    EXPECT_LT(wheel.GetRed(1, 8), 120);
    EXPECT_GT(wheel.GetBlue(8, 14), 200);
    EXPECT_LT(wheel.GetGreen(8, 14), 120);
    EXPECT_GT(wheel.GetRed(8, 8), 220);
    EXPECT_GT(wheel.GetGreen(8, 8), 220);
    EXPECT_GT(wheel.GetBlue(8, 8), 220);
}

// The icons are drawn from constant data: a caller changing its image must
// not change the next one.
TEST(ToolIcon, ImagesAreIndependentCopies)
{
    wxImage first = ToolsImageFunc(2);
    ASSERT_TRUE(first.IsOk());
    first.SetRGB(8, 8, 1, 2, 3);
    // If both calls shared one pixel buffer, the red value 1 written above would come back here.
    // The check relies on the icon's own red at 8, 8 being something other than 1.
    const wxImage second = ToolsImageFunc(2);
    EXPECT_NE(second.GetRed(8, 8), 1);
}

}  // namespace
