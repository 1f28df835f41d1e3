// The printing arithmetic that needs no device: resolution, scale, centring,
// the label papers and their millimetres.

#include <gtest/gtest.h>

#include <climits>

#include "KxwxPrintFit.h"
#include "KxwxPrinter.h"

namespace {

// Zero and negative resolutions both fall back to 96, while 1 is already taken as given, so the
// boundary lies between 0 and 1. The scale is the printer's pixels per inch divided by the
// resolution actually used: 300 / 96 = 3.125 for the fallback, 300 / 600 = 0.5 for a fine one.
TEST(KxwxPrintFitTest, ResolutionOfZeroOrLessIsTheDefault)
{
    const struct {
        int resolution;
        int used;
        float scaleAt300;
    } cases[] = {
        {INT_MIN, 96, 3.125f}, {-1, 96, 3.125f}, {0, 96, 3.125f},
        {1, 1, 300.0f},        {150, 150, 2.0f}, {600, 600, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KxPrintResolution(c.resolution), c.used) << c.resolution;
        // EXPECT_FLOAT_EQ allows a few units in the last place, so the test does not depend on how
        // the division is rounded.
        EXPECT_FLOAT_EQ(KxPrintScale(300, c.resolution), c.scaleAt300) << c.resolution;
    }
}

TEST(KxwxPrintFitTest, ScalesDrawerPixelsToPrinterPixels)
{
    // With 600 by 300 at 96, the width is 488 * 600 / 96 = 3050 exactly and the height 211 * 300 /
    // 96 = 659.375, which becomes 659. A resolution of 0 must take the same fallback here as in
    // KxPrintScale, hence 1525 = 488 * 3.125.
    const struct {
        wxSize drawer;
        wxSize ppi;
        int resolution;
        wxSize expected;
    } cases[] = {
        // The label panel at the label dialog's 150 pixels per inch.
        {wxSize(488, 211), wxSize(300, 300), 150, wxSize(976, 422)},
        // Each axis has its own scale; fractions are truncated.
        {wxSize(488, 211), wxSize(600, 300), 96, wxSize(3050, 659)},
        {wxSize(488, 211), wxSize(300, 300), 0, wxSize(1525, 659)},
        {wxSize(-7, 0), wxSize(300, 300), 150, wxSize(-14, 0)},
        // Far outside the int range: clamped, not wrapped.
        {wxSize(INT_MAX, INT_MIN), wxSize(600, 600), 1, wxSize(INT_MAX, INT_MIN)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxPrintScaledSize(c.drawer, c.ppi, c.resolution), c.expected)
            << c.drawer.x << "x" << c.drawer.y << " at " << c.resolution;
}

TEST(KxwxPrintFitTest, CentringOffsetFollowsTheFlags)
{
    // Flag 4 centres both axes, 2 only the horizontal and 1 only the vertical; an axis left out
    // stays at 0. The offset is half the difference: (1000 - 600) / 2 = 200. Negative differences
    // do not follow plain integer halving: -7 and -6 both give -2, where truncation would give -3.
    // In the last row INT_MAX - INT_MIN does not fit an int, so the difference needs a wider type.
    const struct {
        wxSize page;
        wxSize picture;
        int flags;
        wxPoint expected;
    } cases[] = {
        {wxSize(1000, 800), wxSize(600, 400), 4, wxPoint(200, 200)},
        {wxSize(1000, 800), wxSize(600, 400), 2, wxPoint(200, 0)},
        {wxSize(1000, 800), wxSize(600, 400), 1, wxPoint(0, 200)},
        {wxSize(1000, 800), wxSize(600, 400), 0, wxPoint(0, 0)},
        // The flags are bits, tested from 4 down: the first one set decides.
        {wxSize(1000, 800), wxSize(600, 400), 6, wxPoint(200, 200)},
        {wxSize(1000, 800), wxSize(600, 400), 5, wxPoint(200, 200)},
        {wxSize(1000, 800), wxSize(600, 400), 3, wxPoint(200, 0)},
        {wxSize(1000, 800), wxSize(600, 400), 8, wxPoint(0, 0)},
        // An odd difference loses its half pixel.
        {wxSize(101, 51), wxSize(0, 0), 4, wxPoint(50, 25)},
        // A picture larger than the page: the half pixel moves it towards 0.
        {wxSize(100, 100), wxSize(107, 106), 4, wxPoint(-2, -2)},
        {wxSize(INT_MAX, 0), wxSize(INT_MIN, INT_MAX), 4, wxPoint(INT_MAX, -1073741822)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxPrintCentringOffset(c.page, c.picture, c.flags), c.expected)
            << c.page.x << "x" << c.page.y << " flags " << c.flags;
}

TEST(KxwxPrintFitTest, TenthsOfMillimetresBecomeWholeMillimetres)
{
    // Paper sizes go to the nearest millimetre.
    const struct {
        // Halves round away from zero: 5 gives 1 and -15 gives -2, while 354 stays at 35. INT_MAX
        // guards the rounding step, since adding 5 to it in int arithmetic would overflow.
        int tenths;
        int sizeMM;
    } cases[] = {
        {0, 0},
        {1, 0},
        {4, 0},
        {5, 1},
        {6, 1},
        {10, 1},
        {11, 1},
        {357, 36},
        {885, 89},
        {354, 35},
        {-6, -1},
        {-15, -2},
        {INT_MAX, 214748365},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxPaperSizeToMM(wxSize(c.tenths, c.tenths)), wxSize(c.sizeMM, c.sizeMM))
            << c.tenths;
    EXPECT_EQ(KxPaperSizeFromMM(wxSize(36, 89)), wxSize(360, 890));
    // Going back multiplies by ten, which leaves the int range here, so both ends must clamp
    // instead of wrapping.
    EXPECT_EQ(KxPaperSizeFromMM(wxSize(INT_MAX, INT_MIN)), wxSize(INT_MAX, INT_MIN));
}

TEST(KxwxPrinterPapersTest, BuiltInLabelPapers)
{
    // Rows stand in the order in which the papers are appended, as the loop compares by index.
    // Sizes are in tenths of a millimetre: 885 becomes 89.
    const struct {
        const char* name;
        wxSize size;
        wxPoint topLeft;
        wxPoint bottomRight;
        int orientation;
        wxSize sizeMM;
    } expected[] = {
        {"DYMO 99012", wxSize(357, 885), wxPoint(6, 2), wxPoint(2, 1), 2, wxSize(36, 89)},
        {"DYMO 99014", wxSize(540, 1008), wxPoint(5, 2), wxPoint(2, 1), 2, wxSize(54, 101)},
        {"DYMO 11354", wxSize(572, 318), wxPoint(1, 2), wxPoint(2, 1), 1, wxSize(57, 32)},
    };
    KxArray<PrinterPapers> papers;
    KxAppendLabelPapers(papers);
    // An ASSERT rather than an EXPECT, so that a short list ends the test before the loop indexes
    // past its end.
    ASSERT_EQ(papers.GetCount(), 3);
    const KxArray<PrinterPapers>& table = papers;
    for (int i = 0; i < 3; ++i) {
        const PrinterPapers& paper = table[i];
        EXPECT_STREQ(paper.mName.c_str(), expected[i].name);
        EXPECT_EQ(paper.mSize1, expected[i].size) << i;
        EXPECT_EQ(paper.mSize2, expected[i].size) << i;
        EXPECT_EQ(paper.mMarginTopLeft, expected[i].topLeft) << i;
        EXPECT_EQ(paper.mMarginBottomRight, expected[i].bottomRight) << i;
        EXPECT_EQ(paper.mOrientation, expected[i].orientation) << i;
        EXPECT_EQ(KxPaperSizeToMM(paper.mSize2), expected[i].sizeMM) << i;
    }

    // A default paper must come out fully initialised, with orientation 1 rather than 0.
    const PrinterPapers empty;
    EXPECT_TRUE(empty.mName.isEmpty());
    EXPECT_EQ(empty.mSize1, wxSize(0, 0));
    EXPECT_EQ(empty.mSize2, wxSize(0, 0));
    EXPECT_EQ(empty.mMarginTopLeft, wxPoint(0, 0));
    EXPECT_EQ(empty.mMarginBottomRight, wxPoint(0, 0));
    EXPECT_EQ(empty.mOrientation, 1);
}

}  // namespace
