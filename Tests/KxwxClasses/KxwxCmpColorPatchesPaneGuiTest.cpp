// The comparison patch chart on the toolkit: how many patches it shows and
// hits, what the two halves of a patch show, and when a selection change
// repaints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "GuiHarness.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxDebugLines.h"
#include "KxwxPatchTestSupport.h"

namespace {

// Paints the comparison pane into a bitmap and checks pixels, patch counts, hit tests and the
// rectangles it asks to repaint. Measured, comparison and difference colours go in as text through
// separate setters, and the tests show how the three sets limit one another: a patch needs both a
// measured and a comparison colour to be shown. The pane keeps its state between the cases of a
// loop, so the loops reset what a previous case may have left before they draw.
constexpr long kPaneId = 4822;

using RGB = kxtest::PatchRGB;
using kxtest::ColourText;
using kxtest::PatchText;
using kxtest::PixelText;

// `count` patches of a colour ramp, shifted by `shift` for comparison colours.
std::vector<RGB> Ramp(int count, float shift = 0)
{
    std::vector<RGB> patches;
    for (int i = 0; i < count; ++i) {
        // The ramp divides by count, so it stops short of 255: with 24 patches the step is 10.625
        // and patch 23 gets 243.75. Neighbouring patches thus differ in red and green.
        const float step = static_cast<float>(i) * 255.0f / static_cast<float>(count);
        patches.push_back({step + shift, 255.0f - step, 128.0f + shift});
    }
    return patches;
}

// Keeps the rectangle of each repaint request before passing it on, so a test can tell which
// patches were invalidated. A request without a rectangle, which means the whole window, is stored
// as an empty one.
class RecordingPane : public KxwxCmpColorPatchesPane {
public:
    using KxwxCmpColorPatchesPane::KxwxCmpColorPatchesPane;

    void Refresh(bool eraseBackground, const wxRect* rect) override
    {
        refreshed.push_back(rect != nullptr ? *rect : wxRect());
        KxwxCmpColorPatchesPane::Refresh(eraseBackground, rect);
    }

    std::vector<wxRect> refreshed;
};

class KxwxCmpColorPatchesPaneGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFrame = new wxFrame(nullptr, wxID_ANY, "Comparison", wxPoint(10, 10), wxSize(480, 280));
        mPanel = new wxPanel(mFrame);
        mPane = new RecordingPane(mPanel, wxID_ANY, wxSize(240, 100), kPaneId);
    }
    void TearDown() override
    {
        mFrame->Destroy();
        gui::DeletePending();
    }

    wxImage Picture()
    {
        wxBitmap bitmap(mPane->GetVirtualSize());
        {
            // The inner block ends the device context before the conversion, because a bitmap
            // should not be read while it is still selected into one.
            wxMemoryDC dc(bitmap);
            mPane->Draw(dc, 1);
        }
        return bitmap.ConvertToImage();
    }

    // Gives the patch index at a point of the chart, or -1 where no patch is shown.
    long HitAt(int x, int y) const
    {
        return mPane->GetColorID(wxPoint(x, y), mPane->GetVirtualSize());
    }

    wxFrame* mFrame = nullptr;
    wxPanel* mPanel = nullptr;
    RecordingPane* mPane = nullptr;
};

TEST_F(KxwxCmpColorPatchesPaneGuiTest, ShowsOnlyPatchesThatHaveBothColours)
{
    // 24 patches in 6 columns of 25-pixel squares on 240 by 100: patch 19 in
    // column 1, patch 20 in column 2 of the last row.
    struct Case {
        const char* name;
        int comparison;  // patches of comparison colour, -1 for none
        int shown;
        long hit19, hit20;
    };
    const Case cases[] = {
        {"no comparison: empty box", -1, 0, -1, -1},
        {"fewer comparison colours", 20, 20, 19, -1},
        {"as many", 24, 24, 19, 20},
        {"more comparison colours", 30, 24, 19, 20},
    };
    for (const Case& c : cases) {
        // Comparison colours of the previous case would survive SetColors, so they are removed
        // first; the case with -1 relies on having none.
        mPane->DeleteCmpColors();
        mPane->SetColors(PatchText(Ramp(24)), -6);
        if (c.comparison >= 0)
            mPane->SetCmpColors(PatchText(Ramp(c.comparison, 3)));
        EXPECT_EQ(mPane->GetCount(), c.shown) << c.name;
        // Format -6 means six columns. The point (37, 87) falls in column 37 / 25 = 1 and row 87 /
        // 25 = 3, which is patch 3 * 6 + 1 = 19; x 62 is column 2 and so patch 20.
        EXPECT_EQ(HitAt(37, 87), c.hit19) << c.name;
        EXPECT_EQ(HitAt(62, 87), c.hit20) << c.name;
        const wxImage image = Picture();
        // The empty box has a grey edge at x 0. When patches are shown, this pixel belongs to
        // patch 18, whose red is about 191, so the two cannot be confused.
        EXPECT_EQ(PixelText(image, 0, 90) == "128,128,128", c.shown == 0)
            << c.name << ": crossed-out box";
    }
}

TEST_F(KxwxCmpColorPatchesPaneGuiTest, HalvesShowMeasuredAndComparisonColoursWithTheirOwnFrames)
{
    // Two patches of 100 by 100; patch 0 measured light grey, compared dark.
    mPane->SetSize(200, 100);
    mPane->UpdateScrollbars();
    mPane->SetColors(PatchText({{200, 200, 200}, {10, 10, 10}}), 1);
    mPane->SetCmpColors(PatchText({{20, 40, 60}, {10, 10, 10}}));
    struct Case {
        const char* name;
        bool compare;
        const char* diff;  // difference colours, null for none
        bool selected;
        const char* marks;
        int frameStyle;
        // upper inside, lower inside, upper frame, lower frame
        const char* pixels[4];
    };
    // In the mark text the first three numbers are a colour and the rest patch indexes. A mark of
    // 30,40,60 is close to the comparison colour 20,40,60, so in the lower half the frame is moved
    // halfway to white: (30 + 255) / 2 gives 142, and likewise 147 and 157. Beside the light grey
    // upper half it stays as given.
    const Case cases[] = {
        {"compare",
         true,
         nullptr,
         false,
         "",
         0,
         {"200,200,200", "20,40,60", "200,200,200", "20,40,60"}},
        {"compare off: whole patch",
         false,
         nullptr,
         false,
         "",
         0,
         {"200,200,200", "200,200,200", "200,200,200", "200,200,200"}},
        {"difference colours fill",
         true,
         "diff",
         false,
         "",
         0,
         {"255,0,0", "255,0,0", "255,0,0", "255,0,0"}},
        {"difference of the wrong count",
         true,
         "short",
         false,
         "",
         0,
         {"200,200,200", "20,40,60", "200,200,200", "20,40,60"}},
        {"selected: black and white",
         true,
         nullptr,
         true,
         "",
         0,
         {"200,200,200", "20,40,60", "0,0,0", "255,255,255"}},
        {"mark far from both",
         true,
         nullptr,
         false,
         "255 0 0 0",
         0,
         {"200,200,200", "20,40,60", "255,0,0", "255,0,0"}},
        {"mark close to the comparison",
         true,
         nullptr,
         false,
         "30 40 60 0",
         0,
         {"200,200,200", "20,40,60", "30,40,60", "142,147,157"}},
    };
    for (const Case& c : cases) {
        // Difference colours cover both halves when present, so those of an earlier case must go
        // before this one is drawn.
        mPane->DeleteDiffColors();
        mPane->SetComparePatches(c.compare);
        mPane->SetSelection(c.selected ? 0 : -1);
        mPane->SetSelectedIds(c.marks);
        mPane->SetFrameStyle(static_cast<KxwxColorPatchesPane::FrameStyles>(c.frameStyle));
        // \"short\" passes one colour for a chart of two patches. The count does not match, so the
        // halves keep their measured and comparison colours.
        if (c.diff != nullptr)
            mPane->SetDiffColors(std::string(c.diff) == "diff"
                                     ? PatchText({{255, 0, 0}, {0, 255, 0}})
                                     : PatchText({{255, 0, 0}}));
        const wxImage image = Picture();
        // All four points lie in patch 0, which covers 0 to 99 both ways: two well inside, one on
        // its top edge and one on its bottom edge.
        const wxPoint at[4] = {{25, 25}, {75, 75}, {25, 0}, {75, 99}};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(PixelText(image, at[i].x, at[i].y), c.pixels[i])
                << c.name << " at " << at[i].x << "," << at[i].y;
    }
    // Frame style 1 adds a frame inside each, adjusted in lightness.
    mPane->SetComparePatches(true);
    mPane->SetSelection(0);
    mPane->SetSelectedIds("");
    mPane->SetFrameStyle(KxwxColorPatchesPane::FrameDouble);
    const wxImage image = Picture();
    // The inner frame is the outer one shifted by about a tenth of the range, towards the middle:
    // black 0 becomes 25 and white 255 becomes 229.
    EXPECT_EQ(PixelText(image, 25, 1), "25,25,25");
    EXPECT_EQ(PixelText(image, 75, 98), "229,229,229");
}

TEST_F(KxwxCmpColorPatchesPaneGuiTest, MissingComparisonColoursReadWhiteMissingDifferencesBlack)
{
    // Difference colours for a chart of 2 patches; then the chart grows to 3
    // with 3 comparison colours, so patch 2 is shown but has no difference.
    mPane->SetColors(PatchText({{1, 2, 3}, {4, 5, 6}}), 1);
    // Difference colours are accepted when their number equals that of the measured patches, so
    // they must be set while the chart still has two.
    mPane->SetDiffColors(PatchText({{200, 0, 0}, {0, 200, 0}}));
    mPane->SetColors(PatchText({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), 1);
    mPane->SetCmpColors(PatchText({{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}));
    ASSERT_EQ(mPane->GetCount(), 3);
    struct Case {
        long index;
        const char* comparison;
        const char* difference;
    };
    // The indexes -1 and 3 lie just outside the chart on either side; index 2 is inside it but
    // beyond the two differences held.
    const Case cases[] = {
        {-1, "255,255,255", "0,0,0"}, {0, "10,20,30", "200,0,0"},  {1, "40,50,60", "0,200,0"},
        {2, "70,80,90", "0,0,0"},     {3, "255,255,255", "0,0,0"},
    };
    for (const Case& c : cases) {
        wxColour comparison;
        wxColour difference;
        mPane->GetCmpPatchColor(c.index, comparison);
        mPane->GetDiffPatchColor(c.index, difference);
        EXPECT_EQ(ColourText(comparison), c.comparison) << "patch " << c.index;
        EXPECT_EQ(ColourText(difference), c.difference) << "patch " << c.index;
        EXPECT_EQ(comparison.Alpha(), 255);
    }
    // None held: white and black everywhere, also where patches are shown.
    mPane->DeleteDiffColors();
    mPane->DeleteCmpColors();
    EXPECT_EQ(mPane->GetCmpPatchCount(), 0);
    wxColour comparison;
    wxColour difference;
    mPane->GetCmpPatchColor(0, comparison);
    mPane->GetDiffPatchColor(0, difference);
    EXPECT_EQ(ColourText(comparison), "255,255,255");
    EXPECT_EQ(ColourText(difference), "0,0,0");
}

// A comparison or difference text that does not decode is told on the debug
// channel and the chart paints on. As on the patch chart, a bad digit in a
// text of as many patches keeps the comparison colours; differences go.
TEST_F(KxwxCmpColorPatchesPaneGuiTest, MalformedColourTextIsLoggedAndDropped)
{
    // Swapping one digit keeps the length, so the text still counts as one patch and fails on the
    // digit alone.
    const std::string badDigit = "G" + std::string(PatchText({{1, 2, 3}}).c_str()).substr(1);
    const struct {
        const char* name;
        std::string text;
        const char* comparison;  // patch 0 afterwards
    } texts[] = {{"odd length", std::string(47, '0'), "255,255,255"},
                 {"bad digit", badDigit, "10,20,30"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        mPane->SetColors(PatchText({{1, 2, 3}}), 1);
        mPane->SetCmpColors(PatchText({{10, 20, 30}}));
        mPane->SetDiffColors(PatchText({{200, 0, 0}}));
        const std::string lines = kxtest::DebugLinesOf([&] {
            mPane->SetCmpColors(KxString(t.text.c_str()));
            mPane->SetDiffColors(KxString(t.text.c_str()));
        });
        // Counts the reports by their common wording. Each search resumes one character after the
        // last hit, so the same line is not found twice.
        size_t told = 0;
        for (size_t at = lines.find(": a text of "); at != std::string::npos;
             at = lines.find(": a text of ", at + 1))
            ++told;
        // One report from each of the two setters.
        EXPECT_EQ(told, 2u) << lines;
        wxColour comparison;
        wxColour difference;
        mPane->GetCmpPatchColor(0, comparison);
        mPane->GetDiffPatchColor(0, difference);
        EXPECT_EQ(ColourText(comparison), t.comparison);
        EXPECT_EQ(ColourText(difference), "0,0,0");
        // Drawing must still work after the rejected texts, and the picture has the size of the
        // pane's virtual area.
        EXPECT_EQ(Picture().GetWidth(), mPane->GetVirtualSize().GetWidth());
    }
}

TEST_F(KxwxCmpColorPatchesPaneGuiTest, SelectionNeedsComparisonColoursWhileComparing)
{
    mPane->SetColors(PatchText(Ramp(24)), -6);
    wxColour measured;
    wxColour frame;
    mPane->GetPatchColor(3, measured);
    mPane->refreshed.clear();

    // A refused selection is seen through the frame colour, which stays equal to the patch's own
    // colour.
    mPane->SetSelection(3);
    mPane->GetFrameColor(3, frame);
    EXPECT_EQ(ColourText(frame), ColourText(measured))
        << "no comparison colours: the selection stays";

    mPane->SetComparePatches(false);
    mPane->SetSelection(3);
    mPane->GetFrameColor(3, frame);
    EXPECT_EQ(ColourText(frame), "255,255,255") << "compare off: the plain chart's rule";
    EXPECT_TRUE(mPane->refreshed.empty()) << "no patch is shown, none repainted";

    mPane->SetComparePatches(true);
    mPane->SetCmpColors(PatchText(Ramp(24, 3)));
    mPane->refreshed.clear();
    // Setting equal text again must not repaint, which would cause flicker whenever a caller
    // resends its data.
    mPane->SetCmpColors(PatchText(Ramp(24, 3)));
    EXPECT_TRUE(mPane->refreshed.empty()) << "the same comparison text again";
    mPane->SetSelection(4);
    // Patch 3 is still selected from the time comparing was off. Moving to 4 repaints just the two
    // squares concerned, at x 3 * 25 = 75 and 4 * 25 = 100.
    EXPECT_EQ(mPane->refreshed,
              (std::vector<wxRect>{wxRect(75, 0, 25, 25), wxRect(100, 0, 25, 25)}));
}

TEST_F(KxwxCmpColorPatchesPaneGuiTest, Screenshot)
{
    mPane->SetSize(440, 220);
    mPane->SetOptions(0x06);
    mPane->UpdateScrollbars();
    mPane->SetColors(PatchText(Ramp(24)), 4);
    mPane->SetCmpColors(PatchText(Ramp(24, 40)));
    mPane->SetSelection(5);
    mPane->SetSelectedIds("255 0 0 10 17");
    // The look is left to a person; the test itself requires only a valid image.
    const wxImage picture = gui::SaveScreenshot(mFrame, "comparison-patch-chart");
    EXPECT_TRUE(picture.IsOk());
}

}  // namespace
