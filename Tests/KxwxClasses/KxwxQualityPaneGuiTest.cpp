// The quality panes on the toolkit: the bar's pixels for the edge values,
// the size taken from the bitmap (never in the paint handler) and a picture
// of a few panes for a person to look at.

#include <string>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "GuiHarness.h"
#include "KxTestCaseName.h"
#include "KxwxQualityPane.h"

namespace {

using kxtest::operator<<;

const wxColour kBackdrop(200, 200, 255);
const std::string kBackdropRgb = "rgb(200, 200, 255)";
const std::string kGreenRgb = "rgb(110, 170, 36)";
const std::string kBlackRgb = "rgb(0, 0, 0)";
const std::string kWhiteRgb = "rgb(255, 255, 255)";

wxBitmap FilledBitmap(int width, int height, const wxColour& colour)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Colours compare as "rgb(r, g, b)" texts, which also read well in failures.
std::string Rgb(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

std::string PixelAt(const wxImage& image, int x, int y)
{
    return Rgb(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
}

class KxwxQualityPaneGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFrame = new wxFrame(nullptr, wxID_ANY, "Quality", wxPoint(10, 10), wxSize(400, 200));
    }
    void TearDown() override
    {
        mFrame->Destroy();
        gui::DeletePending();
    }

    // What a paint of the pane shows, drawn over a red surface.
    static wxImage Picture(const KxwxDATQualityPane& pane)
    {
        const wxSize size = pane.GetSize();
        wxBitmap bitmap = FilledBitmap(size.GetWidth(), size.GetHeight(), *wxRED);
        wxMemoryDC dc(bitmap);
        pane.Render(dc, size);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }

    wxFrame* mFrame = nullptr;
};

struct BarCase {
    const char* name;
    int value;
    int barWidth;  // on a pane 282 pixels wide; 0 for no bar
};

class KxwxQualityBarTest : public KxwxQualityPaneGuiTest,
                           public testing::WithParamInterface<BarCase> {};

TEST_P(KxwxQualityBarTest, BarOverTheBitmap)
{
    const BarCase& c = GetParam();
    auto* pane = new KxwxDATQualityPane(mFrame, wxID_ANY, FilledBitmap(282, 16, kBackdrop));
    pane->SetValue(c.value);
    const wxImage image = Picture(*pane);
    const int mid = 8;
    if (c.barWidth == 0) {
        EXPECT_EQ(KxwxQualityBarRect(c.value, wxSize(282, 16)), wxRect());
        for (const wxPoint p : {wxPoint(1, 4), wxPoint(2, mid), wxPoint(280, 11)})
            EXPECT_EQ(PixelAt(image, p.x, p.y), kBackdropRgb) << p.x << "," << p.y;
        return;
    }
    EXPECT_EQ(KxwxQualityBarRect(c.value, wxSize(282, 16)), wxRect(1, 4, c.barWidth, 8));
    const int right = c.barWidth;  // last column of the outline
    struct Expected {
        int x, y;
        std::string colour;
    } const pixels[] = {
        {0, mid, kBackdropRgb},         {1, mid, kBlackRgb},       {right, mid, kBlackRgb},
        {right + 1, mid, kBackdropRgb}, {1, 3, kBackdropRgb},      {1, 4, kBlackRgb},
        {right, 11, kBlackRgb},         {right, 12, kBackdropRgb},
    };
    for (const Expected& p : pixels)
        EXPECT_EQ(PixelAt(image, p.x, p.y), p.colour) << p.x << "," << p.y;
    if (c.barWidth > 2) {
        EXPECT_EQ(PixelAt(image, 2, mid), kGreenRgb);
    }
}

const BarCase kBarCases[] = {
    {"zero", 0, 0},      {"negative", -5, 0}, {"one", 1, 2},      {"half", 50, 140},
    {"almost", 99, 277}, {"full", 100, 280},  {"over", 150, 280},
};
INSTANTIATE_TEST_SUITE_P(Values, KxwxQualityBarTest, testing::ValuesIn(kBarCases), gui::CaseName());

TEST_F(KxwxQualityPaneGuiTest, SizeComesFromTheBitmapNotFromPainting)
{
    auto* pane =
        new KxwxPATQualityPane(mFrame, wxID_ANY, FilledBitmap(120, 20, kBackdrop), wxSize(282, 16));
    EXPECT_EQ(pane->GetSize(), wxSize(120, 20));
    EXPECT_EQ(pane->GetMinSize(), wxSize(282, 16));

    pane->SetBitmap(wxNullBitmap);  // an invalid bitmap changes nothing
    EXPECT_EQ(pane->GetSize(), wxSize(120, 20));
    EXPECT_TRUE(pane->GetBitmap().IsOk());

    pane->SetPosition(wxPoint(7, 9));
    pane->SetBitmap(FilledBitmap(90, 12, kBackdrop));
    EXPECT_EQ(pane->GetRect(), wxRect(7, 9, 90, 12));

    // Someone else sizes the pane: painting leaves that size alone.
    int paints = 0;
    pane->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    mFrame->Show();
    pane->SetSize(150, 30);
    pane->SetValue(40);
    EXPECT_TRUE(gui::WaitUntil([&paints] { return paints > 0; }));
    EXPECT_EQ(pane->GetSize(), wxSize(150, 30));
}

TEST_F(KxwxQualityPaneGuiTest, WithoutBitmapTheBufferIsClearedFirst)
{
    auto* pane = new KxwxDATQualityPane(mFrame, wxID_ANY, wxNullBitmap);
    pane->SetSize(60, 16);
    pane->SetBackgroundColour(*wxWHITE);
    pane->SetValue(100);
    const wxImage image = Picture(*pane);
    EXPECT_EQ(PixelAt(image, 0, 0), kWhiteRgb);
    EXPECT_EQ(PixelAt(image, 59, 15), kWhiteRgb);
    EXPECT_EQ(PixelAt(image, 30, 8), kGreenRgb);
}

TEST_F(KxwxQualityPaneGuiTest, ScreenshotOfSeveralValues)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (int value : {0, 1, 33, 50, 99, 100}) {
        auto* pane = new KxwxPATQualityPane(mFrame, wxID_ANY, FilledBitmap(282, 16, kBackdrop),
                                            wxSize(282, 16));
        pane->SetValue(value);
        sizer->Add(pane, 0, wxALL, 4);
    }
    mFrame->SetSizerAndFit(sizer);
    // For a person to look at; the pixels are checked on the panes' own
    // drawing above.
    const wxImage shot = gui::SaveScreenshot(mFrame, "quality-panes");
    EXPECT_TRUE(shot.IsOk());
}

}  // namespace
