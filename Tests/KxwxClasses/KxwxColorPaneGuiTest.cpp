// The patch chart pane on the toolkit: what a painted chart shows, when the
// pane lays out and repaints, its scroll bars, display modes and scrolling
// to a patch.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "GuiHarness.h"
#include "KxTestCaseName.h"
#include "KxwxDebugLines.h"
#include "KxObject.h"
#include "KxwxColorPane.h"
#include "KxwxPatchTestSupport.h"

namespace {

using kxtest::operator<<;

// Checks the patch chart pane by drawing it into a bitmap and reading single pixels, and by
// counting its calls to Refresh and UpdateScrollbars. Each test builds its own pane with the
// options it needs, feeds it colours as text together with a format, and compares layout, scroll
// units and hits. A positive format gives the number of rows and a negative one the number of
// columns. The counters run from construction on, so they are reset just before the step under
// test. Pixel positions depend on the pane's size of 300 by 200 unless a test asks for another.
struct Rgb {
    unsigned char red, green, blue;
    bool operator==(const Rgb& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    // The casts make the stream print numbers; an unsigned char would come out as a character.
    return out << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

// The patch-colour text of these colours, as the library writes it.
KxString ColourText(const std::vector<Rgb>& colours)
{
    std::string text;
    for (const Rgb& c : colours) text += kxtest::PatchDigits(c.red, c.green, c.blue);
    return KxString(text.c_str());
}

// `count` colours of a hue ramp.
std::vector<Rgb> Ramp(int count)
{
    std::vector<Rgb> colours;
    for (int i = 0; i < count; ++i) {
        // The hue runs from 0 up to but not including 1, where it would return to the first
        // colour. Twelve colours are thus a twelfth of the circle apart, and none repeats.
        const wxImage::HSVValue hsv(static_cast<double>(i) / count, 0.8, 0.9);
        const wxImage::RGBValue rgb = wxImage::HSVtoRGB(hsv);
        colours.push_back({rgb.red, rgb.green, rgb.blue});
    }
    return colours;
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kCyan{0, 255, 255}, kMagenta{255, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0},
    kGrey{128, 128, 128};
const std::vector<Rgb> kSix{kRed, kGreen, kBlue, kYellow, kCyan, kMagenta};

// Counts what the pane asks of the toolkit.
class CountingPane : public KxwxColorPatchesPane {
public:
    using KxwxColorPatchesPane::KxwxColorPatchesPane;
    // Counts the request and still forwards it, so the pane behaves as it would without the
    // counter.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        ++refreshes;
        KxwxColorPatchesPane::Refresh(eraseBackground, rect);
    }
    void UpdateScrollbars() override
    {
        ++scrollbarUpdates;
        KxwxColorPatchesPane::UpdateScrollbars();
    }
    int refreshes = 0;
    int scrollbarUpdates = 0;
};

class KxwxColorPaneGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFrame = new wxFrame(nullptr, wxID_ANY, "Patches", wxPoint(10, 10), wxSize(420, 320));
        mPanel = new wxPanel(mFrame, wxID_ANY);
        mPanel->SetBackgroundColour(wxColour(230, 230, 230));
    }
    void TearDown() override
    {
        mFrame->Destroy();
        gui::DeletePending();
    }

    // The panel owns the pane and destroys it with the frame. The helpers below work on mPane, so
    // this must be called before them.
    CountingPane* NewPane(long options, const wxSize& size = wxSize(300, 200))
    {
        mPane = new CountingPane(mPanel, wxID_ANY, size, options);
        return mPane;
    }

    // The chart as Draw paints it, at the pane's virtual size.
    wxImage Picture()
    {
        wxBitmap bitmap(mPane->GetVirtualSize(), 24);
        {
            // The context must be gone before the bitmap is converted, hence the inner block.
            wxMemoryDC dc(bitmap);
            mPane->Draw(dc, 1);
        }
        return bitmap.ConvertToImage();
    }

    static Rgb At(const wxImage& image, int x, int y)
    {
        return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }

    void ResetCounters()
    {
        mPane->refreshes = 0;
        mPane->scrollbarUpdates = 0;
    }

    // Must equal the colour SetUp gives the panel, because the pane shows that colour wherever the
    // chart leaves it uncovered.
    const Rgb kBackground{230, 230, 230};
    wxFrame* mFrame = nullptr;
    wxPanel* mPanel = nullptr;
    CountingPane* mPane = nullptr;
};

struct PixelCase {
    const char* where;
    wxPoint at;
    Rgb colour;
};

TEST_F(KxwxColorPaneGuiTest, PaintsEveryPatchInItsColourColumnByColumn)
{
    NewPane(0);
    // The pixel positions below assume exactly this client area; a border or scroll bar would
    // shift the grid, so the test stops here if it differs.
    ASSERT_EQ(mPane->GetClientSize(), wxSize(300, 200));
    // Format 2: 2 rows of 3 patches of 100 pixels, filled column by column.
    mPane->SetColors(ColourText(kSix), 2);
    ASSERT_EQ(mPane->GetPatchCount(), 6);
    const wxImage picture = Picture();
    // Filling by column puts patch 1 below patch 0 and patch 2 at the top of the next column. The
    // last two points check that a patch begins at its very first pixel and that no gap lies
    // between neighbours.
    const PixelCase plain[] = {
        {"patch 0", {50, 50}, kRed},    {"patch 1", {50, 150}, kGreen},
        {"patch 2", {150, 50}, kBlue},  {"patch 3", {150, 150}, kYellow},
        {"patch 4", {250, 50}, kCyan},  {"patch 5", {297, 197}, kMagenta},
        {"patch 0 edge", {0, 0}, kRed}, {"patch 3 corner", {101, 101}, kYellow},
    };
    for (const PixelCase& c : plain) EXPECT_EQ(At(picture, c.at.x, c.at.y), c.colour) << c.where;

    // Option 0x100 outlines every patch in black.
    mPane->SetOptions(kPatchOutline | kPatchRowsGiven);
    const wxImage outlined = Picture();
    // The outline takes the patch's own outermost pixels: for patch 0, x 0 and x 99 turn black
    // while x 1 keeps the red.
    const PixelCase framed[] = {
        {"patch 0 left edge", {0, 50}, kBlack},
        {"patch 0 right edge", {99, 50}, kBlack},
        {"patch 0 inside", {1, 50}, kRed},
        {"patch 1 top edge", {50, 100}, kBlack},
    };
    for (const PixelCase& c : framed) EXPECT_EQ(At(outlined, c.at.x, c.at.y), c.colour) << c.where;
}

TEST_F(KxwxColorPaneGuiTest, LabelsAndShortGridLeaveTheBackground)
{
    // Row numbers and column numbers: the chart starts at (25, 20); 5
    // patches in 2 rows of 3 columns of 90 pixels leave patch 5's place
    // empty.
    NewPane(kPatchRowNumbers | kPatchColumnLabels);
    // The margins leave 275 by 180 pixels. Three columns allow 275 / 3 = 91 and two rows 180 / 2 =
    // 90, and the smaller value makes the square.
    mPane->SetColors(ColourText(std::vector<Rgb>(5, kBlue)), 2);
    const wxImage picture = Picture();
    EXPECT_EQ(At(picture, 25, 20), kBlue);
    EXPECT_EQ(At(picture, 24, 100), kBackground) << "row label margin";
    // Column 2 covers x 205 to 294 and row 1 covers y 110 to 199, so this point is inside the
    // sixth place. The next check, at x 295, is the first pixel beyond the grid.
    EXPECT_EQ(At(picture, 250, 150), kBackground) << "place of a missing patch";
    EXPECT_EQ(At(picture, 295, 190), kBackground) << "right of the grid";
    // Something of the first row's label "01" is drawn in the margin beside it.
    bool labelled = false;
    // Searches the margin for any pixel that is not background instead of a fixed one, since the
    // shape of the digits depends on the system's font.
    for (int y = 40; y < 80 && !labelled; ++y)
        for (int x = 0; x < 25 && !labelled; ++x) labelled = !(At(picture, x, y) == kBackground);
    EXPECT_TRUE(labelled);
}

TEST_F(KxwxColorPaneGuiTest, WithoutPatchesPaintsACrossedOutGreyBox)
{
    NewPane(0);
    const wxImage picture = Picture();
    // The edges are the outermost pixels of 300 by 200. The last two points lie between the
    // diagonals: at x 150 these meet at y 100, and at x 60 they pass y 40 and y 160.
    const PixelCase pixels[] = {
        {"top edge", {150, 0}, kGrey},
        {"left edge", {0, 100}, kGrey},
        {"right edge", {299, 100}, kGrey},
        {"bottom edge", {150, 199}, kGrey},
        {"above the crossing", {150, 40}, kBackground},
        {"left of the crossing", {60, 100}, kBackground},
    };
    for (const PixelCase& c : pixels) EXPECT_EQ(At(picture, c.at.x, c.at.y), c.colour) << c.where;
    EXPECT_FALSE(At(picture, 150, 100) == kBackground) << "the diagonals cross in the middle";
}

// One text given to a chart that may already hold colours, with the state expected afterwards. An
// empty `before` means that the chart never received any colours.
struct CorruptCase {
    const char* name;
    std::vector<Rgb> before;  // colours held before
    std::string text;         // the new text
    int count;                // patches afterwards
    Rgb first;                // colour of patch 0 afterwards (white when none)
    bool repainted;
    bool logged;  // a debug line tells of the text that did not decode
};

class KxwxColorPaneCorruptTextGuiTest : public KxwxColorPaneGuiTest,
                                        public testing::WithParamInterface<CorruptCase> {};

TEST_P(KxwxColorPaneCorruptTextGuiTest, ShowsWhitePatchesOrKeepsTheChart)
{
    const CorruptCase& c = GetParam();
    NewPane(0);
    if (!c.before.empty())
        mPane->SetColors(ColourText(c.before), 1);
    // The colours set beforehand also cause repaints, which must not count for the text under
    // test.
    ResetCounters();
    const std::string lines =
        kxtest::DebugLinesOf([&] { mPane->SetColors(KxString(c.text.c_str()), 1); });
    EXPECT_EQ(lines.find("Patch colours: a text of") != std::string::npos, c.logged) << lines;
    EXPECT_EQ(mPane->GetPatchCount(), c.count);
    wxColour first;
    mPane->GetPatchColor(0, first);
    // Patch 0 reads white when the chart is empty, because an index out of range gives white.
    EXPECT_EQ((Rgb{first.Red(), first.Green(), first.Blue()}), c.first);
    EXPECT_EQ(mPane->refreshes > 0, c.repainted);
    // With patches, (10, 10) is inside patch 0. Without them, the corner (0, 0) lies on the grey
    // edge of the box.
    if (c.count > 0)
        EXPECT_EQ(At(Picture(), 10, 10), c.first);
    else
        EXPECT_EQ(At(Picture(), 0, 0), kGrey) << "the empty box";
}

// One patch's text with the first digit replaced: its length is right, so the patch count can be
// read although the colour cannot.
const std::string kOnePatchWithG = "G" + std::string(ColourText({kRed}).c_str()).substr(1);

// A bad digit keeps the old colours when the count is unchanged and gives white patches when it
// differs. A text of odd length empties the chart and is logged; an empty text does the same
// silently, being a valid way to clear it.
INSTANTIATE_TEST_SUITE_P(
    Texts, KxwxColorPaneCorruptTextGuiTest,
    testing::Values(CorruptCase{"BadDigitOnEmptyChart", {}, kOnePatchWithG, 1, kWhite, true, true},
                    CorruptCase{"BadDigitSameCount", {kRed}, kOnePatchWithG, 1, kRed, false, true},
                    CorruptCase{
                        "BadDigitOtherCount", {kRed, kRed}, kOnePatchWithG, 1, kWhite, true, true},
                    CorruptCase{"OddLength", {kRed}, std::string(47, '0'), 0, kWhite, true, true},
                    CorruptCase{"Empty", {kRed}, "", 0, kWhite, true, false}),
    gui::CaseName());

TEST_F(KxwxColorPaneGuiTest, IdenticalTextCausesNoLayoutAndNoRepaint)
{
    NewPane(kPatchScrollMode);
    const KxString text = ColourText(Ramp(12));
    mPane->SetColors(text, 2);
    ResetCounters();
    mPane->SetColors(text, 2);
    EXPECT_EQ(mPane->refreshes, 0);
    EXPECT_EQ(mPane->scrollbarUpdates, 0);

    // One colour of twelve changed: a repaint and new scroll bars.
    std::vector<Rgb> changed = Ramp(12);
    // Only the last patch differs, so a comparison of the length or of the first colours would
    // miss the change.
    changed[11] = kBlack;
    mPane->SetColors(ColourText(changed), 2);
    EXPECT_GT(mPane->refreshes, 0);
    EXPECT_GT(mPane->scrollbarUpdates, 0);
}

TEST_F(KxwxColorPaneGuiTest, NewFormatRecomputesTheScrollBars)
{
    // Scroll mode with patches as wide as their cells (20 pixels of left
    // margin): one scroll unit per patch row, rows + 1 units.
    NewPane(kPatchScrollMode);
    mPane->SetPatchShape(kPatchShapeWidth);
    const KxString text = ColourText(Ramp(12));
    mPane->SetColors(text, 2);  // 2 rows of 6: patches of 280 / 6 = 46 pixels
    int unitX = 0, unitY = 0;
    mPane->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitY, 46);
    // Two rows make three units, and 3 * 46 = 138 is less than the height of 200.
    EXPECT_EQ(mPane->GetScrollLines(wxVERTICAL), 0) << "3 units of 46 pixels fit in 200";

    // The same colours as 6 rows of 2: the grid and its scroll bars follow.
    ResetCounters();
    // Two columns need 12 / 2 = 6 rows. Each patch is 280 / 2 = 140 pixels wide, which is also the
    // scroll unit, and 6 + 1 = 7 units exceed the window, so it scrolls.
    mPane->SetColors(text, -2);
    EXPECT_EQ(mPane->GetStripHeight(), 6);
    EXPECT_GT(mPane->refreshes, 0);
    // One format change must lead to one update, not to one for the grid and another for the
    // colours.
    EXPECT_EQ(mPane->scrollbarUpdates, 1);
    mPane->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 0);
    EXPECT_EQ(unitY, 140);
    EXPECT_EQ(mPane->GetScrollLines(wxVERTICAL), 7);
}

TEST_F(KxwxColorPaneGuiTest, RepeatedScrollBarUpdatesKeepTheChartAndThePosition)
{
    // Square patches of the cell's smaller side in scroll mode: 4 rows of 3
    // below the column labels in 300 by 200 give 5 units of 45 pixels. The
    // scroll range this sets must not make the next call's patches taller,
    // and a call keeps the vertical position.
    NewPane(kPatchScrollMode | kPatchColumnLabels);
    // The width allows (300 - 20) / 3 = 93 pixels and the height (200 - 20) / 4 = 45. The smaller
    // one becomes the patch side and the scroll unit.
    mPane->SetColors(ColourText(Ramp(12)), -3);
    const wxImage first = Picture();
    mPane->Scroll(0, 1);
    ASSERT_EQ(mPane->GetViewStart(), wxPoint(0, 1));
    // Repeated so that an error feeding the virtual size back into the layout would add up and
    // show.
    for (int i = 0; i < 5; ++i) mPane->UpdateScrollbars();
    int unitX = 0, unitY = 0;
    mPane->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitY, 45);
    EXPECT_EQ(mPane->GetScrollLines(wxVERTICAL), 5);
    EXPECT_EQ(mPane->GetViewStart(), wxPoint(0, 1));
    const wxImage again = Picture();
    // The sizes must agree before the bytes are compared, because the length passed to memcmp
    // comes from the first picture alone.
    ASSERT_EQ(again.GetSize(), first.GetSize());
    EXPECT_EQ(
        std::memcmp(again.GetData(), first.GetData(), 3u * first.GetWidth() * first.GetHeight()),
        0);
}

TEST_F(KxwxColorPaneGuiTest, FormatZeroIsRefusedButNeverReachesTheSender)
{
    NewPane(0);
    mPane->SetColors(ColourText(kSix), 3);
    try {
        mPane->SetFormat(0);
        FAIL() << "format 0 accepted";
    } catch (const KxError& error) {
        EXPECT_EQ(error.GetCode(), KxErr::MathErr);
    }
    // Six patches in four columns need two rows, the second one partly filled; the call returns
    // that row count.
    EXPECT_EQ(mPane->SetFormat(-4), 2);
    EXPECT_EQ(mPane->GetStripWidth(), 4);
    EXPECT_EQ(mPane->GetOptions() & kPatchRowsGiven, 0);
    // SetColors catches the error and empties the chart.
    EXPECT_NO_THROW(mPane->SetColors(ColourText(kSix), 0));
    EXPECT_EQ(mPane->GetPatchCount(), 0);
}

TEST_F(KxwxColorPaneGuiTest, DisplayModesSetShapeAndOptions)
{
    NewPane(kPatchRowNumbers);
    struct ModeCase {
        int mode;
        int shape;
        long options;
    };
    // The order matters: mode 1 comes first, so that mode 0 has to clear the scroll bit and not
    // just set the centring bit. The row number option belongs to the caller and survives each
    // change. Modes 0 and 2 give the same shape and options, so GetDisplayMode alone tells them
    // apart.
    const ModeCase cases[] = {
        {1, kPatchShapeWidth, kPatchRowNumbers | kPatchScrollMode},
        {0, kPatchShapeSquareMin, kPatchRowNumbers | kPatchCentered},
        {2, kPatchShapeSquareMin, kPatchRowNumbers | kPatchCentered},
    };
    for (const ModeCase& c : cases) {
        mPane->SetDisplayMode(c.mode);
        EXPECT_EQ(mPane->GetDisplayMode(), c.mode);
        EXPECT_EQ(mPane->GetPatchShape(), c.shape) << "mode " << c.mode;
        EXPECT_EQ(mPane->GetOptions(), c.options) << "mode " << c.mode;
    }
    try {
        mPane->SetDisplayMode(3);
        FAIL() << "mode 3 accepted";
    } catch (const KxError& error) {
        EXPECT_EQ(error.GetCode(), KxErr::ArgErr);
        EXPECT_STREQ(error.GetText(), "Undefined display mode!");
    }
    // The refused mode leaves the last accepted one in force.
    EXPECT_EQ(mPane->GetDisplayMode(), 2);
}

TEST_F(KxwxColorPaneGuiTest, ScrollToPatchScrollsOnlyInScrollModeAndOnlyWhenHidden)
{
    NewPane(0);
    mPane->SetColors(ColourText(Ramp(60)), -3);  // 20 rows of 3
    EXPECT_FALSE(mPane->ScrollToPatch(59)) << "outside scroll mode";

    mPane->SetDisplayMode(kPatchDisplayScrolling);  // patches as wide as their cells
    ASSERT_TRUE(mPane->GetOptions() & kPatchScrollMode);
    EXPECT_FALSE(mPane->ScrollToPatch(-1));
    // With a null rectangle the call serves as a visibility test: its result tells whether the
    // patch is in view.
    EXPECT_TRUE(mPane->GetPatchCoords(0, nullptr));
    EXPECT_FALSE(mPane->ScrollToPatch(0)) << "already visible";
    EXPECT_FALSE(mPane->GetPatchCoords(59, nullptr));
    // True means that the view was moved, as opposed to the false for patch 0, which was visible
    // already.
    EXPECT_TRUE(mPane->ScrollToPatch(59));
    int x = 0, y = 0;
    mPane->GetViewStart(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_GT(y, 0);
    EXPECT_TRUE(mPane->GetPatchCoords(59, nullptr)) << "patch 59 is in view after scrolling";
}

TEST_F(KxwxColorPaneGuiTest, DrawerSideAndOutOfRangeColours)
{
    NewPane(0);
    // Starting from -1 shows that the zeros below were really written.
    int width = -1, height = -1;
    mPane->Size(&width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    mPane->Size(nullptr, nullptr);
    EXPECT_EQ(mPane->PageCount(), 1);

    mPane->SetColors(ColourText({kRed}), 1);
    // Covers the index just below the range, the one just past the single patch and one far away.
    for (long index : {-1L, 1L, 1000L}) {
        wxColour colour;
        mPane->GetPatchColor(index, colour);
        EXPECT_EQ(colour, wxColour(255, 255, 255, 255)) << index;
    }
    EXPECT_EQ(mPane->GetColorID(wxPoint(10, 10), mPane->GetVirtualSize()), 0);
    // A single patch is a square of 200 pixels, the smaller side of the pane, so x 290 lies to the
    // right of it.
    EXPECT_EQ(mPane->GetColorID(wxPoint(290, 10), mPane->GetVirtualSize()), -1);
}

TEST_F(KxwxColorPaneGuiTest, ChartOfFortyEightPatchesForAPerson)
{
    NewPane(kPatchRowNumbers | kPatchColumnLabels | kPatchOutline, wxSize(400, 280));
    mPane->SetColors(ColourText(Ramp(48)), 4);  // 4 rows of 12
    const wxImage shot = gui::SaveScreenshot(mFrame, "KxwxColorPane_chart");
    // Only the existence of the picture is checked here; the layout with labels and outlines is
    // for a person to judge.
    EXPECT_TRUE(shot.IsOk());
}

}  // namespace
