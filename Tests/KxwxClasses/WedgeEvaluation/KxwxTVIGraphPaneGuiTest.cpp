// The TVI graph pane on the toolkit: the picture of a result as a person
// sees it, its redrawing on resize, and its place on the TVI page.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "GuiHarness.h"
#include "KxTestSupport.h"
#include "KxwxTVIGraphPane.h"
#include "wxTEPO_wdr.h"

namespace {

constexpr int kInset = 30;
constexpr int kMaxTVI = 35;

// The measured curve runs level at 20 from 40 to 60 per cent, the optimum at
// 10; 50 is a marked value.
const char* const kResult =
    "Magenta 1,45 1 5 0 25 50 75 100\n"
    "5 0 0 25 14 40 20 60 20 100 0\n"
    "4 0 0 40 10 60 10 100 0\n"
    "3 0 0 50 16 100 0\n"
    "3 0 0 50 4 100 0\n";

struct Rgb {
    int red, green, blue;
};

std::string RgbText(const Rgb& c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

std::string PixelText(const wxImage& image, int x, int y)
{
    return RgbText({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)});
}

// Whether a pixel within one of (x, y) has the colour: a one-pixel line may
// fall on either side of its coordinate.
bool ColourNear(const wxImage& image, int x, int y, const Rgb& colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (PixelText(image, x + dx, y + dy) == RgbText(colour))
                return true;
    return false;
}

class KxwxTVIGraphPaneGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFrame = new wxFrame(nullptr, wxID_ANY, "TVI graph", wxPoint(10, 10), wxSize(100, 100));
        mPane = new KxwxTVIGraphPane(mFrame, PATTVIGraph, wxSize(460, 360), 0);
        mFrame->SetClientSize(460, 360);
        gui::Pump();
    }
    void TearDown() override
    {
        mFrame->Destroy();
        gui::DeletePending();
    }

    wxImage Picture() { return mPane->RenderBitmap(mPane->GetClientSize()).ConvertToImage(); }

    // Pixel of a data point: x in per cent, y in units of tone value
    // increase.
    wxPoint At(double x, double y) const
    {
        const wxSize size = mPane->GetClientSize();
        const double width = size.GetWidth() - 2 * kInset;
        const double height = size.GetHeight() - 2 * kInset;
        return wxPoint(static_cast<int>(width * x / 100 + kInset + 0.5),
                       static_cast<int>(-height * y / kMaxTVI + size.GetHeight() - kInset + 0.5));
    }

    wxFrame* mFrame = nullptr;
    KxwxTVIGraphPane* mPane = nullptr;
};

TEST_F(KxwxTVIGraphPaneGuiTest, ResultShowsCurvesOnTheChannelsBackground)
{
    EXPECT_EQ(PixelText(Picture(), 230, 180), "255,255,255");  // nothing before a result

    mPane->SetMaxTVI(kMaxTVI);
    mPane->SetTVIResult(kResult);
    const wxImage shot = gui::SaveScreenshot(mFrame, "tvi-graph");
    EXPECT_TRUE(shot.IsOk());

    const wxImage picture = Picture();
    const wxPoint measured = At(50, 20);
    const wxPoint optimum = At(45, 10);
    const wxPoint plot = At(5, 33);
    EXPECT_TRUE(ColourNear(picture, measured.x, measured.y, {255, 0, 255}))
        << PixelText(picture, measured.x, measured.y);
    EXPECT_TRUE(ColourNear(picture, optimum.x, optimum.y, {192, 192, 192}))
        << PixelText(picture, optimum.x, optimum.y);
    EXPECT_EQ(PixelText(picture, plot.x, plot.y), "255,231,255");
    EXPECT_EQ(PixelText(picture, 10, 10), "255,255,255");  // outside the frame
    EXPECT_TRUE(ColourNear(picture, 460 - kInset, 180, {0, 0, 0}));
}

TEST_F(KxwxTVIGraphPaneGuiTest, ResizeDrawsTheResultForTheNewSize)
{
    mPane->SetMaxTVI(kMaxTVI);
    mPane->SetTVIResult(kResult);
    mFrame->Show();
    mFrame->SetClientSize(600, 420);
    gui::WaitUntil([this] { return mPane->GetClientSize() == wxSize(600, 420); });
    ASSERT_EQ(mPane->GetClientSize(), wxSize(600, 420));

    const std::string commands = kxtest::BytesOf(mPane->GetGraph().GetCommands());
    EXPECT_EQ(commands.rfind(" domain 30 390 570 30 1", 0), 0u) << commands.substr(0, 60);
    const wxImage picture = Picture();
    EXPECT_TRUE(ColourNear(picture, 600 - kInset, 210, {0, 0, 0}));
    const wxPoint measured = At(50, 20);
    EXPECT_TRUE(ColourNear(picture, measured.x, measured.y, {255, 0, 255}));
}

TEST_F(KxwxTVIGraphPaneGuiTest, EmptyResultKeepsTheGraph)
{
    mPane->SetTVIResult(kResult);
    const KxString commands = mPane->GetGraph().GetCommands();
    mPane->SetMaxTVI(10);
    mPane->SetTVIResult("");
    EXPECT_EQ(kxtest::BytesOf(mPane->GetTVIResult()), kResult);
    EXPECT_EQ(kxtest::BytesOf(mPane->GetGraph().GetCommands()), kxtest::BytesOf(commands));
}

// The TVI page makes the TVI graph, which draws no grid of the graph pane.
TEST(KxwxTVIGraphPageGuiTest, TVIPageHoldsTheTVIGraph)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "TVI page");
    auto* page = new wxPanel(frame);
    PATTVIDialogFunc(page, false, true);
    auto* graph = dynamic_cast<KxwxTVIGraphPane*>(wxWindow::FindWindowById(PATTVIGraph, page));
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(graph->GetGraph().GetGridFlag());
    EXPECT_EQ(graph->GetMaxTVI(), kKxTVIDefaultMaximum);
    EXPECT_EQ(graph->GetRefID(), 0);
    frame->Destroy();
    gui::DeletePending();
}

}  // namespace
