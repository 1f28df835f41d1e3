// The graph pane on the toolkit: what its pixels show, which messages it
// takes and what a click sends to the library.

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "GuiHarness.h"
#include "KxMessageCmd.h"
#include "KxwxGraphPane.h"

namespace {

constexpr long kPaneId = 4711;

class KxwxGraphPaneGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFrame = new wxFrame(nullptr, wxID_ANY, "Graph", wxPoint(10, 10), wxSize(300, 200));
        mPane = new KxwxGraphPane(mFrame, wxID_ANY, wxSize(200, 100), kPaneId);
    }
    void TearDown() override
    {
        mFrame->Destroy();
        gui::DeletePending();
    }

    wxImage Picture() { return mPane->RenderBitmap(wxSize(200, 100)).ConvertToImage(); }

    wxFrame* mFrame = nullptr;
    KxwxGraphPane* mPane = nullptr;
};

struct Pixel {
    int x;
    int y;
    unsigned char grey;
};

TEST_F(KxwxGraphPaneGuiTest, EmptyPanePaintsBackgroundGridAndOutline)
{
    const wxImage image = Picture();
    const Pixel pixels[] = {{5, 5, 255}, {20, 55, 192}, {100, 10, 192}, {0, 55, 0}, {199, 55, 0}, {198, 55, 255}};
    for (const Pixel& p : pixels) {
        EXPECT_EQ(image.GetRed(p.x, p.y), p.grey) << p.x << "," << p.y;
        EXPECT_EQ(image.GetBlue(p.x, p.y), p.grey) << p.x << "," << p.y;
    }
}

TEST_F(KxwxGraphPaneGuiTest, CommandsFromTheLibraryReachOnlyTheirPane)
{
    gui::FromLibrary(CmdGraphCommands, kPaneId, 0, 0, "grid off c 255 0 0 f 0 0 1 1");
    gui::FromLibrary(CmdGraphCommands, kPaneId + 1, 0, 0, "c 0 255 0 f 0 0 1 1");
    gui::FromLibrary(CmdGraphCommands, kPaneId, 0, 0, "show");
    const wxImage image = Picture();
    EXPECT_EQ(image.GetRed(100, 50), 255);
    EXPECT_EQ(image.GetGreen(100, 50), 0);
    // Each paint starts afresh: the second picture equals the first.
    const wxImage again = Picture();
    EXPECT_EQ(again.GetRed(5, 5), image.GetRed(5, 5));
    EXPECT_EQ(again.GetGreen(5, 5), image.GetGreen(5, 5));
}

// Lines of one pen are stroked together: every change of colour or width,
// anything else drawn, and the end of the paint still take effect in order.
TEST_F(KxwxGraphPaneGuiTest, GatheredLinesKeepTheirPenAndOrder)
{
    const struct {
        const char* text;
        Pixel expected[2];
    } cases[] = {
        {"c 255 0 0 m 0 0.5 l 0.5 0.5 c 0 0 255 l 1 0.5", {{50, 50, 255}, {150, 50, 0}}},
        {"lw 1 m 0 0.5 l 0.5 0.5 lw 7 l 1 0.5", {{50, 47, 255}, {150, 47, 0}}},
        // Lines drawn before a clip are not clipped by it.
        {"m 0 0.5 l 1 0.5 clip 0 0 0 0", {{100, 50, 0}, {5, 5, 255}}},
    };
    for (const auto& c : cases) {
        mPane->Clear();
        mPane->GraphCmd(KxString("grid off ") + c.text);
        const wxImage image = Picture();
        for (const Pixel& p : c.expected)
            EXPECT_EQ(image.GetRed(p.x, p.y), p.grey) << c.text << " at " << p.x << "," << p.y;
    }

    // Translucent segments blend where they cross, as when stroked one by one.
    mPane->Clear();
    mPane->GraphCmd("grid off o 128 c 255 0 0 m 0 0.5 l 1 0.5 m 0.5 0 l 0.5 1");
    const wxImage crossing = Picture();
    EXPECT_LT(crossing.GetGreen(100, 50) + 40, crossing.GetGreen(50, 50));
}

// The height of a line of plain text, known per font, equals its measure.
TEST(KxwxGraphCanvasGuiTest, LineHeightsKnownPerFontMatchTheMeasure)
{
    wxBitmap bitmap(50, 50);
    wxMemoryDC dc(bitmap);
    wxGraphicsContext* gc = wxGraphicsContext::Create(dc);
    ASSERT_NE(gc, nullptr);
    wxFont font = *wxNORMAL_FONT;
    font.SetPointSize(10);
    KxwxGraphCanvas known(*gc, font);
    const KxGraphFont fonts[] = {{10, 400}, {24, 700}, {7, 300}};
    const char* texts[] = {"Curve 1", "g", "W_|", "\xc3\xa9t\xc3\xa9", "a\nb", ""};
    for (const KxGraphFont& f : fonts) {
        known.SetFont(f, KxGraphColor{});
        for (const char* text : texts) {
            KxwxGraphCanvas measured(*gc, font);
            measured.SetFont(f, KxGraphColor{});
            EXPECT_EQ(known.GetTextHeight(text), measured.GetTextExtent(text).height)
                << f.pointSize << " " << text;
        }
    }
    delete gc;
}

TEST_F(KxwxGraphPaneGuiTest, ClickSendsTheDataPoint)
{
    mPane->SetRange(0, 0, 100, 10);
    mPane->SetClientSize(200, 100);
    mPane->GetGraph().DoSize(200, 100);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(mPane);
    press.m_x = 50;
    press.m_y = 20;
    mPane->GetEventHandler()->ProcessEvent(press);
    const std::vector<gui::Crossing> sent = gui::SentToLibrary(CmdGraphClick);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().target, kPaneId);
    EXPECT_EQ(sent.back().text, "25.000000 8.000000");
}

}  // namespace
