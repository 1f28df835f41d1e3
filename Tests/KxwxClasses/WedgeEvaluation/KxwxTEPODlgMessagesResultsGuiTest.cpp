// The main window driven by the library's messages about the evaluation,
// the report, the TVI page and the PSO dialogs.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbmp.h>

#include "KxMessageCmd.h"
#include "KxTestCaseName.h"
#include "KxwxDebugLines.h"
#include "KxwxLayoutChecks.h"
#include "KxwxPSOAnalysisDialogs.h"
#include "KxwxTVIGraphPane.h"
#include "KxwxTEPODlgGuiFixture.h"

namespace {

using kxtest::operator<<;

using gui::SentToLibrary;
using kxtest::kMainWindow;

// The plot frame lies this many pixels inside the TVI graph's edges.
constexpr int kTVIPlotInset = 30;

class KxwxTEPODlgMessagesResultsGuiTest : public gui::TEPODlgFixture {
protected:
    // The base class sets up first, then the startup message brings the report pages into being.
    // The tests below look these pages up by index, so they depend on both steps.
    void SetUp() override
    {
        gui::TEPODlgFixture::SetUp();
        Send(CmdStartup, 1);
    }
    // The page must exist already, as the result of GetPage is used without a check. The cast is
    // there because the page constants are handled as int and the book counts in size_t.
    bool PageEnabled(int page) { return Book()->GetPage(static_cast<size_t>(page))->IsEnabled(); }
};

// ---------------------------------------------------------------- evaluation

TEST_F(KxwxTEPODlgMessagesResultsGuiTest, AResultEnablesTheEvaluationPages)
{
    const std::string record = Record("Evaluation.txt");
    // An empty record is itself a valid message, the one that disables the pages. Stopping here
    // tells a record that could not be read from a window that failed to enable them.
    ASSERT_FALSE(record.empty());
    Send(CmdEvaluation, 0, 0, record.c_str());
    for (int page : {kTEPOPageEvaluation, kTEPOPageTVI, kTEPOPageReport})
        EXPECT_TRUE(PageEnabled(page)) << page;
    // An empty result disables them again.
    Send(CmdEvaluation, 0, 0, "");
    for (int page : {kTEPOPageEvaluation, kTEPOPageTVI, kTEPOPageReport})
        EXPECT_FALSE(PageEnabled(page)) << page;
}

TEST_F(KxwxTEPODlgMessagesResultsGuiTest, AMalformedResultLeavesNoOldResultShowing)
{
    Send(CmdEvaluation, 0, 0, Record("Evaluation.txt").c_str());
    // The pages have to be enabled before the malformed record comes; otherwise the checks for
    // disabled pages below would hold without the window doing anything.
    ASSERT_TRUE(PageEnabled(kTEPOPageEvaluation));
    // An entry without its "=". The debug line says what the window does.
    const std::string said =
        kxtest::DebugLinesOf([&] { Send(CmdEvaluation, 0, 0, "0 =\n{\n\tScore 35\n}\n"); });
    for (int page : {kTEPOPageEvaluation, kTEPOPageTVI, kTEPOPageReport})
        EXPECT_FALSE(PageEnabled(page)) << page;
    EXPECT_NE(said.find("Evaluation result: a record of"), std::string::npos) << said;
    EXPECT_NE(said.find("the Evaluation, TVI and Report pages are disabled"), std::string::npos)
        << said;
    // The debug line must agree with the pages: they are disabled, so it may not claim that an
    // earlier result is still in use.
    EXPECT_EQ(said.find("keeps the previous"), std::string::npos) << said;
    auto* panel = Find<wxPanel>(PATResultPanel);
    ASSERT_NE(panel, nullptr);
    // A frozen window does not repaint, so giving up on a record must not leave the panel frozen.
    EXPECT_FALSE(panel->IsFrozen());
    // A completion then asks for nothing the window cannot show.
    Send(CmdMeasurementState, 1, 1, "Measurement complete");
    EXPECT_FALSE(PageEnabled(kTEPOPageEvaluation));
}

TEST_F(KxwxTEPODlgMessagesResultsGuiTest, ReportButtonsAndPageFollowTheLibrary)
{
    ExpectItemUpdateSwitches(CmdSaveReport, 0, 1, {PATSaveReportBtn, PATPrintReportBtn});

    // The checks search ToText, the page's text without its tags, so they look at what the window
    // has parsed and not at the string that was sent.
    auto* html = Find<wxHtmlWindow>(PATReportHtml);
    ASSERT_NE(html, nullptr);
    Send(CmdReport, 0, 0, "<html><body><p>Job 17 report</p></body></html>");
    EXPECT_NE(html->ToText().Find("Job 17 report"), wxNOT_FOUND);
    // A report sent with data 1 does not replace the page: the text of the first report, sent with
    // data 0, must still be found afterwards.
    Send(CmdReport, 1, 0, "<html><body><p>other</p></body></html>");
    EXPECT_NE(html->ToText().Find("Job 17 report"), wxNOT_FOUND);
}

// The answer goes to the main window's target and repeats nothing of the question: 5 and "ping"
// come in, 0 and an empty text go out.
TEST_F(KxwxTEPODlgMessagesResultsGuiTest, EchoIsAnswered)
{
    Send(CmdEcho, 5, 0, "ping");
    const std::vector<gui::Crossing> echoes = SentToLibrary(CmdEcho);
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].target, kMainWindow);
    EXPECT_EQ(echoes[0].data, 0);
    EXPECT_EQ(echoes[0].text, "");
}

// The item update decides whether the check box is offered and CmdPolarization whether it is
// ticked. With data2 at 1 the message's text is put into the label as the factor; with 0 the box
// is hidden and the label loses the factor, even though "0.8" is sent again.
TEST_F(KxwxTEPODlgMessagesResultsGuiTest, PolarizationIsOfferedWithItsFactor)
{
    Send(CmdItemUpdate, CmdPolarization, 1, "0.8");
    EXPECT_TRUE(Shown(PATTVIPolarizationCheck));
    EXPECT_TRUE(Enabled(PATTVIPolarizationCheck));
    EXPECT_EQ(Text(PATTVIPolarizationCheck), "Use Polarization Correction (0.8)");
    Send(CmdPolarization, 1);
    EXPECT_TRUE(Find<wxCheckBox>(PATTVIPolarizationCheck)->GetValue());
    Send(CmdItemUpdate, CmdPolarization, 0, "0.8");
    EXPECT_FALSE(Shown(PATTVIPolarizationCheck));
    EXPECT_EQ(Text(PATTVIPolarizationCheck), "Use Polarization Correction");
}

TEST_F(KxwxTEPODlgMessagesResultsGuiTest, PSODialogsAreMadeOnce)
{
    // Counts the PSO dialogs among the direct children of the main window, so a dialog created
    // with another parent would be missed.
    auto dialogs = [this]() {
        int count = 0;
        for (wxWindow* child : mWindow->GetChildren())
            if (dynamic_cast<KxwxPSOStartDialog*>(child) != nullptr ||
                dynamic_cast<KxwxPSOSheetLayoutDialog*>(child) != nullptr ||
                dynamic_cast<KxwxPSOJobProcessingDialog*>(child) != nullptr ||
                dynamic_cast<KxwxPSOReportDialog*>(child) != nullptr)
                ++count;
        return count;
    };
    // There are no dialogs before the first message. That message makes the four together, and a
    // later one with a different number must find them instead of adding four more.
    EXPECT_EQ(dialogs(), 0);
    Send(CmdPSODialogs, 300);
    EXPECT_EQ(dialogs(), 4);
    Send(CmdPSODialogs, 301);
    EXPECT_EQ(dialogs(), 4);
}

// ---------------------------------------------------------------- TVI page

TEST_F(KxwxTEPODlgMessagesResultsGuiTest, TVIResultFillsTheTable)
{
    Send(CmdTVIResult, 0, 35, Record("TVICyan.txt").c_str());
    // Header and values are lined up in columns five characters wide, for example "  10%" over "
    // 4.8" and "  30%" over " 11.3". The leading blanks are therefore part of the expected text.
    EXPECT_EQ(Text(PATTVIHeaderText), "  10%  20%  30%  40%  50%  60%  70%  80%  90%");
    EXPECT_EQ(Text(PATTVIDotGainValues), "  4.8  8.6 11.3 12.6 12.6 11.3  9.1  6.2  3.0");
    EXPECT_EQ(Text(PATTVIMinimumValues), "  3.3  6.0  7.9  8.9  8.8  7.9  6.3  4.3  2.1");
    EXPECT_EQ(Text(PATTVIChannelText), "Cyan - Solid density 1.45");
    EXPECT_EQ(Text(PATTVIWarningText), "");
}

TEST_F(KxwxTEPODlgMessagesResultsGuiTest, TVIResultReachesTheGraphWithItsAxis)
{
    auto* graph = Find<KxwxTVIGraphPane>(PATTVIGraph);
    ASSERT_NE(graph, nullptr);
    const std::string cyan = Record("TVICyan.txt");
    // The second number of the message is the upper end of the graph's axis, and the text reaches
    // the graph unchanged.
    Send(CmdTVIResult, 0, 20, cyan.c_str());
    EXPECT_EQ(graph->GetMaxTVI(), 20);
    EXPECT_EQ(std::string(graph->GetTVIResult().c_str()), cyan);
    // An empty result sets the axis but keeps the picture.
    Send(CmdTVIResult, 0, 30, "");
    EXPECT_EQ(graph->GetMaxTVI(), 30);
    EXPECT_EQ(std::string(graph->GetTVIResult().c_str()), cyan);
}

// What a person sees of the TVI page: within the graph's place on the
// window, the magenta channel's background and its measured curve, which
// runs from 10 to 90 per cent, that is across most of the plot.
TEST_F(KxwxTEPODlgMessagesResultsGuiTest, TVIPageScreenshotShowsTheChannelsCurve)
{
    // The evaluation comes first because it enables the TVI page, and the page is selected before
    // the shot because a notebook shows one page at a time.
    Send(CmdEvaluation, 0, 0, Record("Evaluation.txt").c_str());
    Send(CmdTVIResult, 0, 20, Record("TVIMagenta.txt").c_str());
    Book()->SetSelection(kTEPOPageTVI);
    const wxImage shot = gui::SaveScreenshot(mWindow, "KxwxTEPODlg-TVI");
    ASSERT_TRUE(shot.IsOk());
    auto* graph = Find<KxwxTVIGraphPane>(PATTVIGraph);
    ASSERT_NE(graph, nullptr);
    // The graph's position is relative to its own parent, so it is taken through screen
    // coordinates into those of the main window, which the picture is indexed by.
    const wxRect place(mWindow->ScreenToClient(graph->GetScreenPosition()), graph->GetSize());
    // The loops below read the picture pixel by pixel without checking bounds, so the graph's
    // place must lie inside it entirely.
    ASSERT_TRUE(wxRect(shot.GetSize()).Contains(place)) << place.x << "," << place.y;
    // Pixels are compared for equality with these two colours. A pixel blended at the edge of the
    // curve counts for neither, which is one reason why the limits below ask for half of the plot
    // and not for all of it.
    const wxColour curve(255, 0, 255);
    const wxColour background(255, 231, 255);
    int curvePixels = 0;
    int backgroundPixels = 0;
    // GetBottom and GetRight give the last row and column inside the rectangle, hence the
    // comparisons with <=.
    for (int y = place.GetTop(); y <= place.GetBottom(); ++y)
        for (int x = place.GetLeft(); x <= place.GetRight(); ++x) {
            const wxColour pixel(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
            curvePixels += pixel == curve ? 1 : 0;
            backgroundPixels += pixel == background ? 1 : 0;
        }
    // With a graph of 400 by 300 pixels the plot is 340 wide and 240 high, so at least 170 pixels
    // of the curve and 40800 of the background are required.
    const int plotWidth = place.width - 2 * kTVIPlotInset;
    EXPECT_GE(curvePixels, plotWidth / 2) << "the measured curve in the channel's colour";
    EXPECT_GE(backgroundPixels, plotWidth * (place.height - 2 * kTVIPlotInset) / 2)
        << "the channel's background over most of the plot";
}

TEST_F(KxwxTEPODlgMessagesResultsGuiTest, ColorimetricTVIShowsTheWarning)
{
    // The "-" in the density's place leaves the bare name "Black" as the label. The record has one
    // tone step, so the table shrinks to a single column: -2 at 5 per cent, with a dash for the
    // optimum.
    Send(CmdTVIResult, 0, 35, "Black - 0 3 0 5 100 1 5 -2 0 0 0");
    EXPECT_EQ(Text(PATTVIHeaderText), "   5%");
    EXPECT_EQ(Text(PATTVIDotGainValues), " -2.0");
    EXPECT_EQ(Text(PATTVIOptimumValues), "   - ");
    EXPECT_EQ(Text(PATTVIChannelText), "Black");
    EXPECT_TRUE(Shown(PATTVIWarningBitmap));
    EXPECT_EQ(Text(PATTVIWarningText),
              "Tone value calculation is based on colorimetric measurement data.");
    // An empty result resets the table and hides the warning.
    Send(CmdTVIResult, 0, 35, "");
    // The reset table has nine dashes again, one for each step from 10 to 90 per cent, and not the
    // single column of the record before.
    EXPECT_EQ(Text(PATTVIDotGainValues), "  -    -    -    -    -    -    -    -    - ");
    EXPECT_FALSE(Shown(PATTVIWarningBitmap));
}

// The shipped evaluation with the secondary and tertiary colors rated too.
std::string EvaluationWithAllRows()
{
    std::string record = gui::BundleRecord("Evaluation.txt");
    const std::string unrated = "Score = -1\n\tLimit = -1";
    // The search may start from the beginning each time: the replacement does not contain the text
    // looked for, so every round removes one match and the loop ends. A record whose line breaks
    // or tabs differ from the pattern would come back unchanged.
    for (size_t at = record.find(unrated); at != std::string::npos; at = record.find(unrated))
        record.replace(at, unrated.size(), "Score = 30\n\tResult = 1.00\n\tLimit = 3.00");
    return record;
}

// A control that a message shows after the page was laid out without it
// stands in its row, not at the page's top-left corner over the boxes there.
TEST_F(KxwxTEPODlgMessagesResultsGuiTest, ControlsShownLaterStandWhereTheLayoutPutsThem)
{
    // The last case's lambda holds this string by reference, so it has to be declared before the
    // table and live as long as it.
    const std::string rated = EvaluationWithAllRows();
    const struct {
        const char* name;
        int page;
        int id;
        std::function<void()> hide;
        std::function<void()> show;
    } cases[] = {
        {"colorimetric TVI warning", kTEPOPageTVI, PATTVIWarningBitmap,
         [] { Send(CmdTVIResult, 0, 35, ""); },
         [] { Send(CmdTVIResult, 0, 35, "Black - 0 3 0 5 100 1 5 -2 0 0 0"); }},
        {"polarization offered", kTEPOPageTVI, PATTVIPolarizationCheck,
         [] { Send(CmdItemUpdate, CmdPolarization, 0, ""); },
         [] { Send(CmdItemUpdate, CmdPolarization, 1, "0.8"); }},
        {"secondary colors rated", kTEPOPageEvaluation, PATResultRows[7].bar,
         [] { Send(CmdEvaluation, 0, 0, Record("Evaluation.txt").c_str()); },
         [&rated] { Send(CmdEvaluation, 0, 0, rated.c_str()); }},
    };
    // The window has to be on the screen before the layout is judged, and showing it may take
    // effect only after events have been handled, hence the wait.
    mWindow->Show();
    ASSERT_TRUE(gui::WaitUntil([this] { return mWindow->IsShownOnScreen(); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Book()->SetSelection(static_cast<size_t>(c.page));
        wxWindow* page = Book()->GetPage(static_cast<size_t>(c.page));
        // The order makes the case: the page is laid out while the control is hidden, and sizers
        // give hidden windows no place. No Layout call follows show, so the window itself has to
        // arrange the page again when the message comes.
        c.hide();
        page->Layout();
        c.show();
        gui::Pump();
        EXPECT_TRUE(Shown(c.id));
        gui::ExpectLaidOut(page);
    }
    // The last case has left the Evaluation page selected with the extra rows rated, so this
    // picture needs no selection of its own; the next one does.
    gui::SaveScreenshot(mWindow, "KxwxTEPODlg-EvaluationAllRows");
    Book()->SetSelection(kTEPOPageTVI);
    gui::SaveScreenshot(mWindow, "KxwxTEPODlg-TVIWarning");
}

// The channel's name and its density come from the library: the label above
// the table keeps to the width of the table and the warning below it.
TEST_F(KxwxTEPODlgMessagesResultsGuiTest, ChannelLabelKeepsToTheTable)
{
    // Numbers too large for their place are shown as a limit: the density 1e300 becomes ">99999"
    // and the value -1e300 becomes " <-99", which still fills a column of five characters.
    Send(CmdTVIResult, 0, 35, "Cyan 1e300 1 1 50 1 50 -1e300 0 0 0");
    EXPECT_EQ(Text(PATTVIChannelText), "Cyan - Solid density >99999");
    EXPECT_EQ(Text(PATTVIDotGainValues), " <-99");

    const std::string name(300, 'C');
    Send(CmdTVIResult, 0, 35, (name + " - 1 1 50 0 0 0 0").c_str());
    const std::string shown = Text(PATTVIChannelText);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    // The label may be as wide as the wider of two neighbours: the table, measured by what its
    // sizer needs, and the warning, measured by its minimum size.
    const int table = mWindow->FindWindow(PATTVIHeaderText)->GetContainingSizer()->CalcMin().x;
    const int warning = mWindow->FindWindow(PATTVIWarningText)->GetMinSize().x;
    EXPECT_LE(mWindow->FindWindow(PATTVIChannelText)->GetBestSize().x, std::max(table, warning));
}

// A chart's description from the library keeps to the width the layout gives
// it: the Measure page does not grow with it.
TEST_F(KxwxTEPODlgMessagesResultsGuiTest, AChartDescriptionKeepsToItsCell)
{
    Send(CmdItemUpdate, CmdTestChart, -1, "Tessaline V3: three rows of 24 patches");
    EXPECT_EQ(Text(PATTestchartText), "Tessaline V3: three rows of 24 patches");
    wxWindow* page = Book()->GetPage(kTEPOPageMeasure);
    // Measured with a description of ordinary length, as the reference for the comparison after
    // the one of 300 characters.
    const int pageWidth = page->GetSizer()->CalcMin().x;

    Send(CmdItemUpdate, CmdTestChart, -1, std::string(300, 'T').c_str());
    const std::string shown = Text(PATTestchartText);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    wxWindow* description = mWindow->FindWindow(PATTestchartText);
    // The best size is what the shortened text needs and the minimum size is what the layout
    // reserves for it, so the text has been cut to fit its cell.
    EXPECT_LE(description->GetBestSize().x, description->GetMinSize().x);
    EXPECT_EQ(page->GetSizer()->CalcMin().x, pageWidth);
}

// The hint of a TVI wedge leaves with it; a status text of the library's
// own stays whatever chart comes.
struct ChartAfterTVICase {
    // A row is a chart that follows a TVI wedge. The wedge itself is the item update with data2 0,
    // which the test sends, so 0 does not appear as a kind here.
    const char* name;
    int32_t kind;  // data2 of the chart's item update
    const char* text;
};
const ChartAfterTVICase kChartsAfterTVI[] = {
    {"wedge_with_its_description", -1, "Tessaline V3"},
    {"wedge_without_description", -2, ""},
    {"chart_of_another_kind", 1, ""},
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ChartAfterTVIGuiTest : public KxwxTEPODlgMessagesResultsGuiTest,
                             public testing::WithParamInterface<ChartAfterTVICase> {};

TEST_P(ChartAfterTVIGuiTest, TheTVIHintLeavesWithTheTVIWedge)
{
    // This is the text from before the wedge. The assertion that it changes proves that the wedge
    // put a hint there; without it, the empty text expected afterwards could have been there from
    // the start.
    const std::string hint = Text(PATCurrentStatusText);
    Send(CmdItemUpdate, CmdTestChart, 0);
    ASSERT_NE(Text(PATCurrentStatusText), hint);
    Send(CmdItemUpdate, CmdTestChart, GetParam().kind, GetParam().text);
    EXPECT_EQ(Text(PATCurrentStatusText), "");

    // The second round puts the library's text in place of the hint before the next chart comes.
    // The window thus has to know whose text is showing: clearing the line at every change of
    // chart would pass the first round and fail here.
    Send(CmdItemUpdate, CmdTestChart, 0);
    Send(CmdCurrentStatusText, 0, 0, "Measure the control strip");
    Send(CmdItemUpdate, CmdTestChart, GetParam().kind, GetParam().text);
    EXPECT_EQ(Text(PATCurrentStatusText), "Measure the control strip");
}

INSTANTIATE_TEST_SUITE_P(Table, ChartAfterTVIGuiTest, testing::ValuesIn(kChartsAfterTVI),
                         gui::CaseName());

TEST_F(KxwxTEPODlgMessagesResultsGuiTest, TVISelectionAndReportCheckFollowTheLibrary)
{
    Send(CmdTVISelection, 2);
    EXPECT_EQ(KxwxItem(mWindow, PATTVIChannelRadioBox).GetValue(), 2);
    // The check box is switched on and then off, so a window that ignored the message would fail
    // one of the two checks whatever state the box starts in.
    Send(CmdTVIInReport, 1);
    EXPECT_TRUE(Find<wxCheckBox>(PATTVIInReportCheck)->GetValue());
    Send(CmdTVIInReport, 0);
    EXPECT_FALSE(Find<wxCheckBox>(PATTVIInReportCheck)->GetValue());
}

}  // namespace
