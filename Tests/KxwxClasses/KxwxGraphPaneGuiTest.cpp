// The graph pane on the toolkit: what its pixels show, which messages it
// takes and what a click sends to the library.

#include <algorithm>
#include <string>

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
    const Pixel pixels[] = {{5, 5, 255}, {20, 55, 192}, {100, 10, 192},
                            {0, 55, 0},  {199, 55, 0},  {198, 55, 255}};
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

// Every change of colour or width and a clip take effect in their order.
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

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Curves, markers, labels and translucent strokes, as graphs write them.
std::string BusyPicture(bool strokeEachLineAlone)
{
    std::string text = "r 0 0 100 100 ps 3";
    for (int curve = 0; curve < 6; ++curve) {
        text += " c " + std::to_string(curve * 40) + " 0 " + std::to_string(255 - curve * 40);
        text += " lw " + std::to_string(1 + curve % 3);
        if (curve == 4)
            text += " o 100";
        text += " m 0 " + std::to_string(10 + curve * 15);
        for (int step = 1; step <= 20; ++step) {
            const int y = 10 + curve * 15 + (step * 37 + curve * 11) % 23;
            text += " l " + std::to_string(step * 5) + " " + std::to_string(y);
            if (strokeEachLineAlone)
                text += " unclip";
        }
        text += " o 255 p 50 " + std::to_string(20 + curve * 10);
        text += " t \"Curve " + std::to_string(curve) + "\" 80 " + std::to_string(12 + curve * 15);
    }
    return text + " c 0 128 0 poly 4 10 10 40 60 60 5 90 50 f 70 70 95 95";
}

// Repeated paints give the same picture, and each line draws the pixels it
// draws when stroked alone (here: with a change of clip after each one).
TEST_F(KxwxGraphPaneGuiTest, PaintsAreRepeatableAndLinesDrawAsIfStrokedAlone)
{
    mPane->GraphCmd(BusyPicture(false).c_str());
    const wxImage first = Picture();
    const wxImage second = Picture();
    EXPECT_TRUE(SamePixels(first, second));
    mPane->Clear();
    mPane->GraphCmd(BusyPicture(true).c_str());
    EXPECT_TRUE(SamePixels(first, Picture()));
}

// Coordinates far beyond the pane still draw toward where they lie, even
// past the range the toolkit's backend holds.
TEST_F(KxwxGraphPaneGuiTest, FarCoordinatesDrawTowardWhereTheyLie)
{
    mPane->GetGraph().SetGridFlag(false);
    const struct {
        const char* text;
        Pixel expected[3];
    } cases[] = {
        {"m 0.5 0.5 l 1e6 0.5", {{150, 50, 0}, {199, 50, 0}, {50, 50, 255}}},
        {"m 0.5 0.5 l -1e300 0.5", {{50, 50, 0}, {0, 50, 0}, {150, 50, 255}}},
        {"f 0.25 0.25 1e6 0.75", {{150, 50, 0}, {199, 30, 0}, {20, 50, 255}}},
        {"poly 3 0.25 0.25 1e6 0.25 0.25 0.75", {{150, 50, 0}, {60, 30, 0}, {20, 50, 255}}},
        {"lw 2147483647 m 0.5 0.5 l 0.6 0.5", {{5, 5, 0}, {199, 99, 0}, {100, 50, 0}}},
        {"t WWWWWWWWWWWWWWWWWWWW 1e6 0.5 t WWWWWWWWWWWWWWWWWWWW -1e6 0.5",
         {{5, 5, 255}, {100, 50, 255}, {190, 60, 255}}},
    };
    for (const auto& c : cases) {
        mPane->Clear();
        mPane->GraphCmd(c.text);
        const wxImage image = Picture();
        for (const Pixel& p : c.expected)
            EXPECT_EQ(image.GetRed(p.x, p.y), p.grey) << c.text << " at " << p.x << "," << p.y;
    }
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

namespace {

// Tone-value curves as the recorder writes them, for a person to look at:
// four coloured curves over the 0..100 grid with a label at each end.
TEST(KxwxGraphPaneScreenshotGuiTest, ToneValueCurves)
{
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "Tone value increase", wxPoint(10, 10), wxSize(420, 320));
    auto* pane = new KxwxGraphPane(frame, wxID_ANY, wxSize(400, 300), kPaneId);
    pane->SetRange(0, 0, 100, 35);
    pane->GraphCmd("gridrange 0 0 100 35 grid on lw 2");
    const struct {
        int r, g, b;
        double peak;
        const char* name;
    } curves[] = {
        {0, 160, 220, 14, "C"}, {220, 0, 140, 17, "M"}, {200, 180, 0, 12, "Y"}, {0, 0, 0, 19, "K"}};
    for (const auto& c : curves) {
        pane->SetColor(c.r, c.g, c.b);
        pane->Move(0, 0);
        for (int tone = 5; tone <= 100; tone += 5)
            pane->LineTo(tone, c.peak * 4 * tone * (100 - tone) / 10000.0);
        pane->Text(c.name, 52, c.peak + 1);
    }
    pane->Draw();
    const wxImage shot = gui::SaveScreenshot(frame, "graph-pane");
    ASSERT_TRUE(shot.IsOk());
    // The black curve's peak at tone 50 lies at 19 of 35 on a 300-pixel axis.
    const wxImage picture = pane->RenderBitmap(wxSize(400, 300)).ConvertToImage();
    const int peakY = 300 - static_cast<int>(19.0 / 35.0 * 300);
    int darkest = 255;
    for (int y = peakY - 3; y <= peakY + 3; ++y)
        darkest = std::min<int>(darkest, picture.GetRed(200, y));
    EXPECT_LT(darkest, 64);
    frame->Destroy();
    gui::DeletePending();
}

}  // namespace
