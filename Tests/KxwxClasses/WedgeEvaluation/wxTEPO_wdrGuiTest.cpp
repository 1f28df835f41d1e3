// The main window's pages and the label dialog as their layout functions
// build them on real windows: the controls the windows look up exist with
// their kinds and default texts, the named group sizers address the latest
// window built, and each page is saved as a screenshot.

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GuiHarness.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxTestCaseName.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxQualityPane.h"
#include "KxwxTVIGraphPane.h"
#include "wxTEPO_wdr.h"

namespace {

using kxtest::operator<<;

// One control a window looks up: its id, what kind it must be and, where
// it has one, its default text.
struct Control {
    int id;
    // The check is stored as a function, so one list can mix controls of unrelated window classes;
    // the class itself is fixed when Expect builds the entry.
    std::function<bool(wxWindow*)> isKind;
    // The kind is a word for the failure message and plays no part in the check.
    const char* kind;
    // An empty string is checked like other text: it demands an empty label.
    const char* text;  // nullptr: not checked
};

// The template argument names the class the window must have. The test is a dynamic_cast, so an
// instance of a derived class passes as well.
template <class T>
Control Expect(int id, const char* kind, const char* text = nullptr)
{
    return Control{id, [](wxWindow* w) { return dynamic_cast<T*>(w) != nullptr; }, kind, text};
}

// Looks up each id below top, nested children included, and compares kind and text. A missing
// window ends this function at the ASSERT, but not the test that called it: the caller runs on,
// with the failure already recorded.
void ExpectControls(wxWindow* top, const std::vector<Control>& controls)
{
    for (const Control& c : controls) {
        wxWindow* window = wxWindow::FindWindowById(c.id, top);
        ASSERT_NE(window, nullptr) << c.id;
        EXPECT_TRUE(c.isKind(window)) << c.id << " is no " << c.kind;
        // With nullptr the label is not looked at, which suits texts too long to repeat in a table
        // and kinds of control that have no label of interest.
        if (c.text) {
            EXPECT_EQ(window->GetLabel(), wxString::FromUTF8(c.text)) << c.id;
        }
    }
}

// Returns null both when the id does not exist below top and when the window is of another class.
// Many callers use the result at once, so a control should be confirmed by ExpectControls or an
// ASSERT before its members are needed.
template <class T>
T* Find(wxWindow* top, int id)
{
    return dynamic_cast<T*>(wxWindow::FindWindowById(id, top));
}

// A null sizer or one without a box gives the text "(no box)", so a comparison with the expected
// title fails with a readable message instead of following a null pointer.
wxString BoxTitle(wxSizer* sizer)
{
    wxStaticBoxSizer* box = dynamic_cast<wxStaticBoxSizer*>(sizer);
    return box ? box->GetStaticBox()->GetLabel() : wxString("(no box)");
}

// Reads the shot at a point given in w's own coordinates. The difference of the two screen
// positions moves the point into the picture: with top at (10, 200), w at (110, 250) and at = (6,
// 20), the pixel read is (106, 70). This holds as long as the shot starts at top's screen position
// and is not scaled, and the point must lie inside the image.
wxColour PixelAt(const wxImage& shot, const wxWindow* top, const wxWindow* w, wxPoint at)
{
    const wxPoint p = w->GetScreenPosition() - top->GetScreenPosition() + at;
    return wxColour(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y));
}

// The window as a person sees it, once the display has drawn it.
wxImage Screenshot(wxTopLevelWindow* top, const std::string& name)
{
    // The sizers place the controls before the window is shown, so the first drawing already has
    // the final positions.
    top->Layout();
    top->Show();
    gui::WaitUntil([top] { return top->IsShownOnScreen(); }, 20);
    // Ten rounds of repainting and pumping with 20 ms between them leave the display at least 200
    // ms to bring the content to the screen. A shot taken as soon as the window counts as shown
    // could still hold a blank or half-drawn window.
    for (int i = 0; i < 10; ++i) {
        top->Refresh();
        top->Update();
        gui::Pump();
        wxMilliSleep(20);
    }
    return gui::SaveScreenshot(top, name);
}

// A pixel of the picture a static bitmap shows, which the control centres.
wxColour PicturePixel(const wxImage& shot, const wxWindow* top, const wxStaticBitmap* picture,
                      wxPoint at)
{
    const wxSize size = picture->GetSize();
    const wxSize bitmap = picture->GetBitmap().GetSize();
    // Half of the spare room lies on either side of the bitmap. A 32 pixel wide bitmap in a 40
    // pixel wide control starts at x = 4; if both have the same size the origin is (0, 0) and the
    // point is used as it stands.
    const wxPoint origin((size.x - bitmap.x) / 2, (size.y - bitmap.y) / 2);
    return PixelAt(shot, top, picture, origin + at);
}

// Gives each test a frame of its own to build on. The named sizers belong to whichever window was
// built last, so a test has to build its page before it reads them.
class LayoutGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The size is fixed so that pages have room and the screenshots are comparable between
        // runs. The frame stays hidden until a test shows it.
        mFrame = new wxFrame(nullptr, wxID_ANY, "Layout", wxPoint(0, 0), wxSize(1000, 800));
    }
    void TearDown() override
    {
        // Destroying a top-level window merely queues it for deletion. The pending deletions are
        // then carried out here, so that the frame and its controls do not live on into the next
        // test, where their ids would exist twice.
        mFrame->Destroy();
        gui::DeletePending();
    }
    // A page panel on the frame, as the main window inserts its pages.
    wxPanel* Page()
    {
        // The page is a child of the frame, which owns it. Proportion 1 with wxEXPAND makes it
        // fill the frame's client area when the frame is laid out.
        wxPanel* page = new wxPanel(mFrame);
        wxBoxSizer* frameSizer = new wxBoxSizer(wxVERTICAL);
        frameSizer->Add(page, 1, wxEXPAND);
        mFrame->SetSizer(frameSizer);
        return page;
    }
    // Shoots the whole frame, not just the page, so pixel lookups in the result must pass mFrame
    // as their top window.
    wxImage Shoot(const std::string& name) { return Screenshot(mFrame, name); }

    wxFrame* mFrame = nullptr;
};

// ---------------------------------------------------------------- notebook and Measure page

TEST_F(LayoutGuiTest, MainWindowHoldsTheMeasurePageBannerAndVersion)
{
    // The two flags are call_fit and set_sizer, in this order. With both set the frame takes over
    // the returned root sizer and its size hints.
    wxSizer* root = PATNotebookDialogFunc(mFrame, true, true);
    EXPECT_EQ(root, gDATNotebookDialogSizer0);
    EXPECT_EQ(mFrame->GetSizer(), root);

    wxNotebook* notebook = Find<wxNotebook>(mFrame, PATNotebook);
    // Stops the test here if the notebook is absent, because the following lines use the pointer.
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_EQ(notebook->GetPageText(0), "Measure");
    // Two sizers are at work: the root sizer lays out the frame around the notebook, while
    // PATMainSizer belongs to the page inside it.
    EXPECT_EQ(notebook->GetPage(0)->GetSizer(), PATMainSizer);

    // The search starts at the frame and descends through the notebook into its page, so controls
    // outside and inside the notebook can share one table.
    ExpectControls(
        mFrame, {
                    Expect<wxStaticBitmap>(PATLogoBanner, "picture"),
                    Expect<wxStaticText>(PATVersionText, "text", ""),
                    Expect<wxRadioButton>(PATTessalineV3Radio, "radio", "Tessaline V3"),
                    Expect<wxRadioButton>(PATTessalineV22Radio, "radio", "Tessaline V2, two lines"),
                    Expect<wxRadioButton>(PATTessalineV21Radio, "radio", "Tessaline V2, one line"),
                    Expect<wxRadioButton>(PATOtherWedgesRadio, "radio", "Others"),
                    Expect<wxChoice>(PATOtherWedgesChsr, "choice"),
                    Expect<wxStaticText>(PATTestchartText, "text", ""),
                    Expect<wxChoice>(PATDeviceChsr, "choice"),
                    Expect<wxChoice>(PATDeviceMeasCondChsr, "choice"),
                    Expect<wxBitmapButton>(PATDeviceOptionsToggleBtn, "picture button"),
                    Expect<wxChoice>(PATMeasureModeChsr, "choice"),
                    Expect<wxButton>(PATDeviceConnectBtn, "button", "Connect"),
                    Expect<wxStaticBitmap>(PATDeviceStatusBitmap, "picture"),
                    Expect<wxStaticText>(PATDeviceStatusLabel, "text", "Status:"),
                    Expect<wxStaticText>(PATDeviceStatusText, "text", "No device connected!"),
                    Expect<wxStaticText>(PATDeviceSerialLabel, "text", "Serial:"),
                    Expect<wxStaticText>(PATDeviceSerialText, "text", "-"),
                    Expect<wxStaticText>(PATDeviceFilterLabel, "text", "Filter:"),
                    Expect<wxStaticText>(PATDeviceFilterText, "text", "-"),
                    Expect<wxStaticBitmap>(PATDeviceFilterBitmap, "picture"),
                    Expect<wxStaticBitmap>(PATDeviceBitmap, "picture"),
                    Expect<wxStaticLine>(PATStaticLine, "line"),
                    Expect<wxStaticText>(PATMeasuredChartText, "text", ""),
                    Expect<wxStaticText>(PATMeasureStatusText, "text", ""),
                    Expect<wxBitmapButton>(PATEvaluationOptionsBtn, "picture button"),
                    Expect<KxwxCmpColorPatchesPane>(PATPatchPane, "patch chart"),
                    Expect<wxStaticBitmap>(PATCurrentStatusBitmap, "picture"),
                    Expect<wxStaticText>(PATCurrentStatusText, "text", ""),
                });

    EXPECT_EQ(Find<wxChoice>(mFrame, PATDeviceChsr)->GetToolTipText(), "Select measurement device");
    EXPECT_EQ(Find<wxChoice>(mFrame, PATDeviceMeasCondChsr)->GetToolTipText(),
              "Select measurement condition");
    EXPECT_EQ(Find<wxWindow>(mFrame, PATVersionText)->GetForegroundColour(), *wxLIGHT_GREY);
    // A lower bound, since the button may be given more room than its minimum width of 310.
    EXPECT_GE(Find<wxWindow>(mFrame, PATDeviceConnectBtn)->GetSize().x, 310);

    // The group sizers hold what the window re-lays out through them.
    EXPECT_EQ(BoxTitle(PATTestchartSizer), "Wedge Types");
    EXPECT_EQ(BoxTitle(PATMeasDeviceSizer), "Measurement Instrument");
    // GetItem without its recursive flag looks at the direct members of a sizer. The control must
    // therefore sit in this very sizer; finding it in a nested one would not count.
    EXPECT_NE(PATSettingsMeasDeviceSizer->GetItem(Find<wxWindow>(mFrame, PATDeviceChsr)), nullptr);
    EXPECT_NE(
        PATSettingsMeasDeviceSizer->GetItem(Find<wxWindow>(mFrame, PATDeviceOptionsToggleBtn)),
        nullptr);
    EXPECT_NE(PATDeviceStatusSizer->GetItem(Find<wxWindow>(mFrame, PATDeviceStatusBitmap)),
              nullptr);
    EXPECT_NE(PATMeasureStatusSizer->GetItem(Find<wxWindow>(mFrame, PATMeasuredChartText)),
              nullptr);
    EXPECT_NE(PATTVIStatusSizer->GetItem(Find<wxWindow>(mFrame, PATCurrentStatusBitmap)), nullptr);

    const wxImage shot = Shoot("layout-main-window");
    ASSERT_TRUE(shot.IsOk());
    // The banner's round mark (its dark blue ground left of the letter) and
    // the first patch of its strip.
    wxWindow* banner = Find<wxWindow>(mFrame, PATLogoBanner);
    // The two points below are offsets inside a banner of this size, so another size ends the test
    // before they are read.
    ASSERT_EQ(banner->GetSize(), wxSize(300, 40));
    // Exact colours can be demanded because the banner is expected unscaled and the points lie
    // within areas of one flat colour.
    EXPECT_EQ(PixelAt(shot, mFrame, banner, wxPoint(6, 20)), wxColour(40, 60, 100));
    EXPECT_EQ(PixelAt(shot, mFrame, banner, wxPoint(55, 20)), wxColour(0, 160, 225));
    // The instrument is not connected: the red prohibition sign.
    const wxColour sign =
        PicturePixel(shot, mFrame, Find<wxStaticBitmap>(mFrame, PATDeviceStatusBitmap), {16, 2});
    // Two limits describe a red without fixing its shade: (200, 30, 30) passes, while a grey of
    // (160, 160, 160) fails on its green part.
    EXPECT_GT(sign.Red(), 150);
    EXPECT_LT(sign.Green(), 100);
}

// A picture file that is missing or broken leaves its picture empty; the
// layout goes on without a word to the user.
TEST_F(LayoutGuiTest, MissingOrBrokenPictureFilesLeaveThePicturesEmpty)
{
    kxtest::TempFolder bundle;
    // The layout is run from "bin" with "Resources" as its sibling. Resources receives nothing but
    // a banner file made of plain text, so the banner stands for the broken picture and the device
    // picture for the missing one.
    std::filesystem::create_directories(bundle / "bin");
    std::filesystem::create_directories(bundle / "Resources");
    kxtest::WriteFile(bundle / "Resources/LogoBanner.png", "not a picture");
    // The working directory belongs to the whole process. It is kept here and put back right after
    // the layout is built, before any check, so that later tests find their pictures again.
    const wxString before = wxGetCwd();
    // If the change fails, the test ends while the old directory is still in force, so nothing has
    // to be restored.
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(bundle / "bin")));
    PATNotebookDialogFunc(mFrame, true, true);
    wxSetWorkingDirectory(before);

    EXPECT_FALSE(Find<wxStaticBitmap>(mFrame, PATLogoBanner)->GetBitmap().IsOk());
    EXPECT_FALSE(Find<wxStaticBitmap>(mFrame, PATDeviceBitmap)->GetBitmap().IsOk());
    // The patch pane shows that building went on after the pictures could not be loaded.
    EXPECT_NE(Find<wxWindow>(mFrame, PATPatchPane), nullptr);
}

TEST_F(LayoutGuiTest, OnlyTheOtherChartChoiceStartsDisabled)
{
    PATNotebookDialogFunc(mFrame, true, true);
    wxChoice* others = Find<wxChoice>(mFrame, PATOtherWedgesChsr);
    // The choice starts both disabled and empty; the layout function puts no entries into it.
    EXPECT_FALSE(others->IsEnabled());
    EXPECT_EQ(others->GetCount(), 0u);
    // The loop counts through the ids as plain integers, so it covers the controls whose ids lie
    // between these two. Adding or moving ids changes what is covered.
    for (int id = PATTessalineV3Radio; id <= PATCurrentStatusText; ++id) {
        wxWindow* w = Find<wxWindow>(mFrame, id);
        // Numbers in the range that belong to no window of this page give null and are passed
        // over. IsShown reports the control's own state, so the frame itself need not be visible.
        if (w && id != PATOtherWedgesChsr) {
            EXPECT_TRUE(w->IsEnabled() && w->IsShown()) << id;
        }
    }
}

TEST_F(LayoutGuiTest, ChartRadiosFormOneGroup)
{
    PATNotebookDialogFunc(mFrame, true, true);
    mFrame->Show();
    // The last radio is chosen first and must clear the other three; then one of those three must
    // clear it in turn. A second group starting anywhere among them would leave two radios on.
    Find<wxRadioButton>(mFrame, PATOtherWedgesRadio)->SetValue(true);
    for (int id : {PATTessalineV3Radio, PATTessalineV22Radio, PATTessalineV21Radio})
        EXPECT_FALSE(Find<wxRadioButton>(mFrame, id)->GetValue()) << id;
    Find<wxRadioButton>(mFrame, PATTessalineV22Radio)->SetValue(true);
    EXPECT_FALSE(Find<wxRadioButton>(mFrame, PATOtherWedgesRadio)->GetValue());
}

TEST_F(LayoutGuiTest, ASecondWindowTakesTheGroupSizers)
{
    PATNotebookDialogFunc(mFrame, true, true);
    wxWindow* firstPage = Find<wxNotebook>(mFrame, PATNotebook)->GetPage(0);
    wxSizer* firstMain = PATMainSizer;
    EXPECT_EQ(firstPage->GetSizer(), firstMain);

    wxFrame* second = new wxFrame(nullptr, wxID_ANY, "Second");
    PATNotebookDialogFunc(second, true, true);
    // The first page still owns its sizer, so that address cannot have been reused and different
    // pointers do mean different sizers.
    EXPECT_NE(PATMainSizer, firstMain);
    EXPECT_EQ(Find<wxNotebook>(second, PATNotebook)->GetPage(0)->GetSizer(), PATMainSizer);
    // Building a second window redirects the names, but the first page keeps the sizer it was
    // given.
    EXPECT_EQ(firstPage->GetSizer(), firstMain);
    // The frame is queued for deletion here, and the fixture's TearDown clears the queue.
    second->Destroy();
}

// ---------------------------------------------------------------- Info, Report, TVI

TEST_F(LayoutGuiTest, InfoPage)
{
    wxPanel* page = Page();
    // call_fit is off, because the page's size comes from the frame around it.
    wxSizer* root = PATInfoDialogFunc(page, false, true);
    EXPECT_EQ(root, PATInfoSizer);
    EXPECT_EQ(page->GetSizer(), root);
    ExpectControls(page, {
                             Expect<wxStaticBitmap>(PATInfoPicture, "picture"),
                             Expect<wxStaticText>(PATInfoText, "text"),
                             Expect<wxStaticText>(PATInfoJobLabel, "text", "Job:"),
                             Expect<wxTextCtrl>(PATInfoJobText, "field"),
                             Expect<wxStaticText>(PATInfoPrinterLabel, "text", "Printer:"),
                             Expect<wxTextCtrl>(PATInfoPrinterText, "field"),
                             Expect<wxStaticText>(PATInfoPaperLabel, "text", "Paper:"),
                             Expect<wxTextCtrl>(PATInfoPaperText, "field"),
                             Expect<wxStaticText>(PATInfoInkLabel, "text", "Inktype:"),
                             Expect<wxTextCtrl>(PATInfoInkText, "field"),
                             Expect<wxStaticText>(PATInfoNotesLabel, "text", "Notes:"),
                             Expect<wxTextCtrl>(PATInfoNotesText, "field"),
                             Expect<wxButton>(PATInfoClearBtn, "button", "Clear form"),
                             Expect<wxStaticLine>(PATStaticLine, "line"),
                             Expect<wxChoice>(PATInfoSetsChsr, "choice"),
                             Expect<wxButton>(PATInfoSaveBtn, "button", "Save"),
                             Expect<wxButton>(PATInfoDeleteBtn, "button", "Delete"),
                         });
    wxChoice* sets = Find<wxChoice>(page, PATInfoSetsChsr);
    ASSERT_EQ(sets->GetCount(), 1u);
    EXPECT_EQ(sets->GetString(0), "ChoiceItem");
    EXPECT_TRUE(Find<wxTextCtrl>(page, PATInfoNotesText)->IsMultiLine());
    // Only the start of this long text is compared; its entry in the table above checks the kind
    // alone.
    EXPECT_TRUE(Find<wxStaticText>(page, PATInfoText)->GetLabel().StartsWith("A valid proof"));

    const wxImage shot = Shoot("layout-info-page");
    ASSERT_TRUE(shot.IsOk());
    // The green information sign.
    const wxColour sign =
        PicturePixel(shot, mFrame, Find<wxStaticBitmap>(page, PATInfoPicture), {8, 16});
    EXPECT_EQ(sign, wxColour(30, 150, 60));
}

TEST_F(LayoutGuiTest, ReportPage)
{
    wxPanel* page = Page();
    PATReportDialogFunc(page, false, true);
    ExpectControls(page, {
                             Expect<wxHtmlWindow>(PATReportHtml, "HTML window"),
                             Expect<wxStaticLine>(PATStaticLine, "line"),
                             Expect<wxCheckBox>(PATTVIInReportCheck, "check box",
                                                "Include TVI results in report"),
                             Expect<wxButton>(PATSaveReportBtn, "button", "Save Report..."),
                             Expect<wxButton>(PATPrintReportBtn, "button", "Print Label..."),
                         });
    EXPECT_EQ(Find<wxWindow>(page, PATReportHtml)->GetName(), "htmlWindow");
    EXPECT_EQ(Find<wxWindow>(page, PATSaveReportBtn)->GetSize().x, 150);
    EXPECT_EQ(Find<wxWindow>(page, PATPrintReportBtn)->GetSize().x, 150);
    // Gives the HTML window some content, so that the screenshot shows a rendered report rather
    // than an empty area.
    Find<wxHtmlWindow>(page, PATReportHtml)->SetPage("<h1>Report</h1><p>Text of the report.</p>");
    EXPECT_TRUE(Shoot("layout-report-page").IsOk());
}

TEST_F(LayoutGuiTest, TVIPage)
{
    wxPanel* page = Page();
    wxSizer* root = PATTVIDialogFunc(page, false, true);
    EXPECT_EQ(root, PATTVIDialogSizer);
    ExpectControls(
        page,
        {
            Expect<wxChoice>(PATTVIReferenceChsr, "choice"),
            Expect<wxRadioBox>(PATTVIChannelRadioBox, "radio box"),
            Expect<wxStaticBitmap>(PATInfoPicture, "picture"),
            Expect<wxStaticText>(PATTVIRefInfoText, "text", "Instrumentation info"),
            Expect<KxwxTVIGraphPane>(PATTVIGraph, "TVI graph"),
            Expect<wxCheckBox>(PATTVIPolarizationCheck, "check box", "Use Polarization Correction"),
            Expect<wxStaticText>(PATTVIChannelText, "text", "Magenta"),
            Expect<wxStaticText>(PATTVIReferenceLabel, "text", "Reference"),
            Expect<wxStaticText>(PATTVIHeaderText, "text"),
            Expect<wxStaticText>(PATTVIDotGainLabel, "text", "Dot Gain"),
            Expect<wxStaticText>(PATTVIDotGainValues, "text"),
            Expect<wxStaticText>(PATTVIOptimumLabel, "text", "Optimum"),
            Expect<wxStaticText>(PATTVIOptimumValues, "text"),
            Expect<wxStaticText>(PATTVIMaximumLabel, "text", "Maximum"),
            Expect<wxStaticText>(PATTVIMaximumValues, "text"),
            Expect<wxStaticText>(PATTVIMinimumLabel, "text", "Minimum"),
            Expect<wxStaticText>(PATTVIMinimumValues, "text"),
            Expect<wxStaticBitmap>(PATTVIWarningBitmap, "picture"),
            Expect<wxStaticText>(PATTVIWarningText, "text", ""),
        });
    EXPECT_EQ(BoxTitle(PATTVIReferenceSizer), "Reference");
    EXPECT_EQ(BoxTitle(PATTVIRefInformationSizer), "Printing Standard Information");
    EXPECT_NE(PATTVIResultSizer, nullptr);

    wxRadioBox* channels = Find<wxRadioBox>(page, PATTVIChannelRadioBox);
    ASSERT_EQ(channels->GetCount(), 4u);
    // One column means that the four channels are stacked on top of each other.
    EXPECT_EQ(channels->GetColumnCount(), 1u);
    EXPECT_EQ(channels->GetSelection(), 0);
    EXPECT_EQ(channels->GetString(3), "Black");
    EXPECT_EQ(Find<wxChoice>(page, PATTVIReferenceChsr)->GetString(0), "ChoiceItem");

    // The value table lines up under its header only in a fixed-pitch font
    // of 8 pixels.
    for (int id : {PATTVIHeaderText, PATTVIDotGainValues, PATTVIOptimumValues, PATTVIMaximumValues,
                   PATTVIMinimumValues}) {
        wxWindow* values = Find<wxWindow>(page, id);
        const wxFont font = values->GetFont();
        // The font has to be selected into the drawing context by hand; otherwise the widths could
        // be measured in a different font from the one the control uses.
        wxClientDC dc(values);
        dc.SetFont(font);
        // In a proportional font five i are much narrower than five M. Equal widths therefore show
        // a fixed pitch, and would also reveal a fallback to another font.
        EXPECT_EQ(dc.GetTextExtent("iiiii").x, dc.GetTextExtent("MMMMM").x) << id;
        // The measured height includes the space above and below the letters, so the limit is
        // somewhat larger than 8.
        EXPECT_LE(dc.GetTextExtent("M").y, 12) << id;
        // The header and the four value rows have the same length of 45 characters, which together
        // with the fixed pitch keeps the columns under each other.
        EXPECT_EQ(values->GetLabel().length(), 45u) << id;
    }
    EXPECT_TRUE(Shoot("layout-tvi-page").IsOk());
}

// ---------------------------------------------------------------- Evaluation page

TEST_F(LayoutGuiTest, EvaluationPageWithItsResultPanel)
{
    wxPanel* page = Page();
    EXPECT_EQ(PATSummaryDialogFunc(page, false, true), PATSummaryDialogSizer);
    // The page contains just an empty panel for the results. A second layout function fills it, so
    // the page has to be built first and the panel found in it.
    wxPanel* panel = Find<wxPanel>(page, PATResultPanel);
    ASSERT_NE(panel, nullptr);
    PATSummaryResultFunc(panel, true, true);

    EXPECT_EQ(BoxTitle(PATSummaryReferenceSizer), "Reference");
    EXPECT_EQ(BoxTitle(PATMediaStandardSizer), "Evaluation Method");
    EXPECT_EQ(BoxTitle(PATRefInformationSizer), "Printing Standard Information");
    for (wxSizer* s : {PATResultMainSizer, PATResultSizer, PATResultTableSizer,
                       PATResultCategorySizer, PATResultOrvoScoreSizer, PATSummaryResultSizer})
        EXPECT_NE(s, nullptr);
    // Each result row adds four items: label, bar, picture and result, the same four that are
    // checked row by row below.
    EXPECT_EQ(PATResultCategorySizer->GetItemCount(), 4u * PATResultRowCount);

    ExpectControls(
        page,
        {
            Expect<wxChoice>(PATSummaryReferenceChsr, "choice"),
            Expect<wxRadioButton>(PATMethodPrintRadio, "radio", "ISO 12647-2 (Print)"),
            Expect<wxRadioButton>(PATMethodProofRadio, "radio", "ISO 12647-7 (Proof)"),
            Expect<wxRadioButton>(PATMethodCertificationRadio, "radio", "Orvo Proof Certification"),
            Expect<wxStaticBitmap>(PATInfoPicture, "picture"),
            Expect<wxStaticText>(PATRefInfoText, "text", ""),
            Expect<wxStaticText>(PATResultMethodText, "text", ""),
            Expect<wxStaticLine>(PATResultLine, "line"),
            Expect<wxStaticText>(PATScoreLabel, "text", "Orvo-Score"),
            Expect<KxwxPATQualityPane>(PATScoreBar, "quality bar"),
            Expect<wxStaticBitmap>(PATScoreBitmap, "picture"),
            Expect<wxStaticText>(PATScoreText, "text", "100 %"),
            Expect<wxStaticBitmap>(PATVerdictBitmap, "picture"),
            Expect<wxStaticText>(PATVerdictText, "text", ""),
        });
    // clang-format off
    const char* const labels[PATResultRowCount] = {"Paper", "Average", "Maximum",
        "Primaries (dE)", "Primaries (dH)", "Primaries Gradient (dE)", "Primaries Gradient (dH)",
        "Secondary Colors (dE)", "Tertiary Colors (dE)", "Average Gray (dH)", "Maximum Gray (dE)"};
    // clang-format on
    for (int row = 0; row < PATResultRowCount; ++row) {
        // The ids of a row come from the PATResultRows table, whose order must match the labels
        // above: index 0 is "Paper", index 1 "Average" and so on.
        const PATResultRowIds& ids = PATResultRows[row];
        ExpectControls(panel, {
                                  Expect<wxStaticText>(ids.label, "text", labels[row]),
                                  Expect<KxwxPATQualityPane>(ids.bar, "quality bar"),
                                  Expect<wxStaticBitmap>(ids.picture, "picture"),
                                  Expect<wxStaticText>(ids.result, "text", "-"),
                              });
        // The bar's bitmap size is fixed; the pixel read from the scale further down relies on the
        // width of 282.
        EXPECT_EQ(Find<KxwxPATQualityPane>(panel, ids.bar)->GetBitmap().GetSize(), wxSize(282, 16))
            << row;
    }

    // The radios are one group.
    Find<wxRadioButton>(page, PATMethodCertificationRadio)->SetValue(true);
    // Choosing the third radio must leave the other two off, including the one that precedes it
    // directly.
    EXPECT_FALSE(Find<wxRadioButton>(page, PATMethodPrintRadio)->GetValue());
    EXPECT_FALSE(Find<wxRadioButton>(page, PATMethodProofRadio)->GetValue());

    // The fixed boxes and their pixel fonts.
    wxWindow* verdict = Find<wxWindow>(panel, PATVerdictText);
    EXPECT_EQ(verdict->GetSize(), wxSize(200, 60));
    EXPECT_EQ(verdict->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(verdict->GetFont().GetFamily(), wxFONTFAMILY_SWISS);
    wxWindow* total = Find<wxWindow>(panel, PATScoreText);
    EXPECT_EQ(total->GetSize().x, 75);
    EXPECT_EQ(total->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    // A design's N points are letters N pixels high (em), and the boxes hold
    // the longest texts they get.
    EXPECT_DOUBLE_EQ(total->GetFont().GetFractionalPointSize(), 16 * 72.0 / 96.0);
    // 14 pixels at 96 pixels per inch are 14 * 72 / 96 = 10.5 points, and the 16 pixels of the
    // score are 12 points. The fractional size is needed, as a whole number of points could not
    // express 10.5.
    EXPECT_DOUBLE_EQ(verdict->GetFont().GetFractionalPointSize(), 14 * 72.0 / 96.0);
    {
        // The block ends the life of the drawing context before the window is shown and captured.
        wxClientDC dc(panel);
        dc.SetFont(total->GetFont());
        EXPECT_LE(dc.GetTextExtent("100 %").x, 75);
        dc.SetFont(verdict->GetFont());
        // The text has a line break, so it needs the multi-line measurement: the wider line gives
        // x and both lines together give y.
        const wxSize verdictText = dc.GetMultiLineTextExtent("Proof/Print is\nnot accepted!");
        EXPECT_LE(verdictText.x, 200);
        EXPECT_LE(verdictText.y, 60);
    }

    // The verdict starts out empty; a two-line text makes the screenshot show how the box is
    // filled.
    Find<wxStaticText>(panel, PATVerdictText)->SetLabel("Proof is not\nOrvo certified");
    const wxImage shot = Shoot("layout-evaluation-page");
    ASSERT_TRUE(shot.IsOk());
    // A row's red cross and the green third of its scale.
    const PATResultRowIds& first = PATResultRows[0];
    const wxColour cross =
        PicturePixel(shot, mFrame, Find<wxStaticBitmap>(panel, first.picture), {8, 8});
    // Limits instead of an exact colour, as for the sign on the main window.
    EXPECT_GT(cross.Red(), 150);
    EXPECT_LT(cross.Green(), 100);
    // The bar is 282 pixels wide, so its first third covers x = 0 to 93 and x = 47 is the middle
    // of it. The point counts from the window's corner, as the bar is not a centred static bitmap.
    const wxColour scale = PixelAt(shot, mFrame, Find<wxWindow>(panel, first.bar), {47, 2});
    EXPECT_GT(scale.Green(), scale.Red());
}

// ---------------------------------------------------------------- label dialog

TEST_F(LayoutGuiTest, LabelDialog)
{
    wxDialog* dialog = new wxDialog(mFrame, wxID_ANY, "Label");
    PATLabelDialogFunc(dialog, true, true);
    ExpectControls(dialog, {
                               Expect<wxPanel>(PATLabelPanel, "panel"),
                               Expect<wxStaticText>(PATLabelScalingLabel, "text", "Scaling"),
                               Expect<wxStaticText>(PATLabelFontSizeLabel, "text", "Font size"),
                               Expect<wxStaticText>(PATLabelPrintModeLabel, "text", "Print mode"),
                               Expect<wxStaticText>(PATLabelPPILabel, "text", "PPI"),
                               Expect<wxSpinCtrl>(PATLabelScalingSpin, "spin"),
                               Expect<wxSpinCtrl>(PATLabelFontSizeSpin, "spin"),
                               Expect<wxSpinCtrl>(PATLabelPrintModeSpin, "spin"),
                               Expect<wxSpinCtrl>(PATLabelPPISpin, "spin"),
                               Expect<wxChoice>(PATLabelDebugChsr, "choice"),
                               Expect<wxButton>(PATLabelPreviewBtn, "button", "Print Preview..."),
                               Expect<wxButton>(PATLabelPrintBtn, "button", "Print Label..."),
                               Expect<wxButton>(PATLabelPageSetupBtn, "button", "Page Setup..."),
                           });
    wxWindow* panel = Find<wxWindow>(dialog, PATLabelPanel);
    EXPECT_EQ(panel->GetSize(), wxSize(488, 211));
    EXPECT_EQ(panel->GetBackgroundColour(), *wxWHITE);

    // One row of the table below: the start value and the inclusive limits of a spin control. The
    // print mode, for example, starts at 0 and runs from 0 to 6.
    struct Spin {
        int id;
        int value;
        int min;
        int max;
    };
    for (const Spin& s :
         {Spin{PATLabelScalingSpin, 10, 1, 99}, Spin{PATLabelFontSizeSpin, 8, 1, 99},
          Spin{PATLabelPrintModeSpin, 0, 0, 6}, Spin{PATLabelPPISpin, 150, 0, 300}}) {
        wxSpinCtrl* spin = Find<wxSpinCtrl>(dialog, s.id);
        EXPECT_EQ(spin->GetValue(), s.value) << s.id;
        EXPECT_EQ(spin->GetMin(), s.min) << s.id;
        EXPECT_EQ(spin->GetMax(), s.max) << s.id;
    }
    EXPECT_GE(Find<wxWindow>(dialog, PATLabelPrintBtn)->GetSize().x, 100);

    // The settings row as the dialog hides it.
    ASSERT_NE(PATPrintLabelDebugSizer, nullptr);
    EXPECT_NE(PATPrintLabelDebugSizer->GetItem(Find<wxWindow>(dialog, PATLabelPreviewBtn)),
              nullptr);
    // The settings sizer must be a direct member of the outer one, so that laying out the outer
    // sizer closes the gap when the settings are hidden.
    EXPECT_NE(PATPrintLabelSizer->GetItem(PATPrintLabelDebugSizer), nullptr);

    // As the dialog shows itself: the settings row hidden.
    PATPrintLabelDebugSizer->ShowItems(false);
    // Hiding the items does not move anything by itself. The new layout gives their space back to
    // the rest of the dialog.
    PATPrintLabelSizer->Layout();
    const wxImage shot = Screenshot(dialog, "layout-label-dialog");
    ASSERT_TRUE(shot.IsOk());
    // (244, 105) is the centre of the 488 by 211 panel, with 211 / 2 rounded down. With nothing
    // drawn on it, the panel shows its white background there.
    EXPECT_EQ(PixelAt(shot, dialog, panel, {244, 105}), *wxWHITE);
    // If the test ends earlier, the dialog still goes away with the frame, which is its parent.
    dialog->Destroy();
}

// ---------------------------------------------------------------- set_sizer and call_fit

using LayoutFunc = wxSizer* (*)(wxWindow*, bool, bool);

// The name becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits or underscores.
struct FuncCase {
    const char* name;
    LayoutFunc func;
};

// These functions share one signature, which lets a single test run over them. A new layout
// function is covered by adding a line here.
const FuncCase kFuncs[] = {
    {"Notebook", PATNotebookDialogFunc},
    {"Measure", PATMeasureDialogFunc},
    {"Info", PATInfoDialogFunc},
    {"TVI", PATTVIDialogFunc},
    {"Report", PATReportDialogFunc},
    {"Summary", PATSummaryDialogFunc},
    {"SummaryResult", PATSummaryResultFunc},
    {"Label", PATLabelDialogFunc},
};

// Does not use the LayoutGuiTest fixture, so the test creates and destroys its own frame.
class LayoutFlagsGuiTest : public testing::TestWithParam<FuncCase> {};

TEST_P(LayoutFlagsGuiTest, SetSizerAndCallFitDecideWhatThePanelGets)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Flags", wxPoint(0, 0), wxSize(100, 100));
    // Kept for the check at the end: laying out panels must not resize the frame that holds them.
    const wxSize before = frame->GetSize();

    // Without set_sizer the parent is not touched, whatever call_fit says.
    wxPanel* untouched = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(50, 50));
    const wxSize minBefore = untouched->GetMinSize();
    // call_fit is on and set_sizer off. Fitting is thus requested but must have no effect, which
    // the unchanged size and minimum size confirm.
    wxSizer* loose = GetParam().func(untouched, true, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(untouched->GetSizer(), nullptr);
    EXPECT_EQ(untouched->GetSize(), wxSize(50, 50));
    EXPECT_EQ(untouched->GetMinSize(), minBefore);
    // The panel did not take this sizer, so the test owns it and has to delete it. The two sizers
    // below belong to their panels and must not be deleted here.
    delete loose;

    // With set_sizer alone the parent takes the sizer, keeping its size hints.
    wxPanel* unfitted = new wxPanel(frame);
    wxSizer* kept = GetParam().func(unfitted, false, true);
    EXPECT_EQ(unfitted->GetSizer(), kept);
    // wxDefaultSize is (-1, -1), the value of a minimum size that was not set.
    EXPECT_EQ(unfitted->GetMinSize(), wxDefaultSize);

    // With both the sizer sets the parent's size hints.
    wxPanel* fitted = new wxPanel(frame);
    wxSizer* fits = GetParam().func(fitted, true, true);
    EXPECT_EQ(fitted->GetSizer(), fits);
    // The panel can no longer be made smaller by a sizer than its content requires, because both
    // minimum sizes agree.
    EXPECT_EQ(fitted->GetMinSize(), fits->GetMinSize());

    EXPECT_EQ(frame->GetSize(), before);
    frame->Destroy();
    // Carries out the queued deletion before the next case builds controls with the same ids.
    gui::DeletePending();
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutFlagsGuiTest, testing::ValuesIn(kFuncs),
                         [](const testing::TestParamInfo<FuncCase>& info) {
                             // Uses the table's name instead of an index, so a failing case ends
                             // in "/Info", for example, and not in "/2".
                             return std::string(info.param.name);
                         });

}  // namespace
