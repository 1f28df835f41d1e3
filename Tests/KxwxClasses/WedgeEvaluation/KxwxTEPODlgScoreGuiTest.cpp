// The Evaluation page's score panel as a person meets it: the main window
// gets the library's evaluation method and result records (8106, 8102) and
// shows the category rows, the total score and the verdict.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "KxDataBase.h"
#include "KxEvaluationRecordSupport.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxTestCaseName.h"
#include "KxwxQualityPane.h"
#include "KxScorePanel.h"
#include "KxwxTEPODlgGuiFixture.h"

namespace {

using kxtest::operator<<;

using kxtest::EvaluationRecord;
using kxtest::kMainWindow;

// The method decides the wording of the verdict and the unit of some rows. With verdict code 101,
// for example, print reads "Print is not accepted!" and proof reads "Proof/Print is not
// accepted!".
constexpr eKxEvaluationMethod kPrint = kKxMethodIso12647_2;
constexpr eKxEvaluationMethod kProof = kKxMethodIso12647_7;
constexpr eKxEvaluationMethod kCertification = kKxMethodOrvoCertification;

// Whether an image shows the result picture: same size, and every pixel
// the picture does not leave transparent.
bool ShowsPicture(const wxImage& shown, ePATResultBitmap index)
{
    const wxImage picture = PATResultImageFunc(index);
    // The sizes are compared first, so that the loops below read both images at coordinates valid
    // in each. An image that is not valid counts as not showing the picture.
    if (!shown.IsOk() || shown.GetSize() != picture.GetSize())
        return false;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) {
            // The stored colour of a transparent pixel is not seen and may change on the way
            // through a bitmap, so it tells nothing about which picture is shown.
            if (picture.IsTransparent(x, y))
                continue;
            if (shown.GetRed(x, y) != picture.GetRed(x, y) ||
                shown.GetGreen(x, y) != picture.GetGreen(x, y) ||
                shown.GetBlue(x, y) != picture.GetBlue(x, y))
                return false;
        }
    return true;
}

// Shared base of the score tests: a test sends a method and a record through Evaluate, then reads
// the controls back by their ids. When a control is missing, the readers for bar, picture, tool
// tip and colour return -999, false, an empty text or an invalid colour, so the test reports a
// failed comparison instead of using a null pointer.
class KxwxTEPODlgScoreGuiTest : public gui::TEPODlgFixture {
protected:
    void SetUp() override
    {
        gui::TEPODlgFixture::SetUp();
        // As the program does, the string tables are loaded before the
        // window is built: its translation records what they lack.
        mWindow->Destroy();
        // Destroy only queues a top-level window for deletion. The old window has to be gone
        // before the tables are loaded and the new one is built.
        gui::DeletePending();
        gui::LoadShippedStringTables(kKxLanguageEnglish);
        mWindow = new KxwxTEPODlg(nullptr, kMainWindow);
        Send(CmdStartup, 1);
    }

    // Sends the method before the record, because the record's texts depend on it: the same result
    // "1.5" in row 9 reads "1.5 dH" under kProof and "1.5 dE" under kPrint.
    void Evaluate(eKxEvaluationMethod method, const KxString& record)
    {
        Send(CmdEvaluationMethod, method);
        Send(CmdEvaluation, 0, 0, record);
    }

    wxPanel* Panel() { return Find<wxPanel>(PATResultPanel); }
    int BarValue(int id)
    {
        auto* bar = Find<KxwxDATQualityPane>(id);
        // No case expects -999, so a missing bar cannot pass for an empty one, whose value is 0.
        return bar != nullptr ? bar->GetValue() : -999;
    }
    bool Shows(int id, ePATResultBitmap picture)
    {
        auto* bitmap = Find<wxStaticBitmap>(id);
        return bitmap != nullptr && ShowsPicture(bitmap->GetBitmap().ConvertToImage(), picture);
    }
    std::string ToolTip(int id)
    {
        wxWindow* window = mWindow->FindWindow(id);
        return window != nullptr ? window->GetToolTipText().utf8_string() : std::string();
    }
    wxColour TextColour(int id)
    {
        wxWindow* window = mWindow->FindWindow(id);
        return window != nullptr ? window->GetForegroundColour() : wxColour();
    }

    // What the total and verdict block shows, to tell that nothing changed.
    std::string TotalState()
    {
        // Bar, total text, verdict and colour are joined into one string, so one comparison covers
        // them all. The two pictures are not part of it.
        return std::to_string(BarValue(PATScoreBar)) + "|" + Text(PATScoreText) + "|" +
               VerdictText() + "|" + TextColour(PATScoreText).GetAsString().utf8_string();
    }
    // The string tables end their lines with a carriage return, which the
    // label breaks at as at a line feed.
    std::string VerdictText()
    {
        // Works on a copy and replaces character by character, so the expected texts can be
        // written with a line feed whichever of the two the label holds.
        std::string text = Text(PATVerdictText);
        for (char& c : text)
            if (c == '\r')
                c = '\n';
        return text;
    }
};

// ---------------------------------------------------------------- total and verdict

struct TotalCase {
    const char* name;
    eKxEvaluationMethod method;
    const char* total;    // 12/Score
    const char* verdict;  // 14/Score
    // Expected bar value. It falls as the total rises: 99 gives 5, 93 gives 33, 86 gives 67, and a
    // total shown as 0 gives 101.
    int bar;
    // Picture beside the total. It goes with the colour of the text: green tick at 93, orange disc
    // at 91 and 86, red cross at 85.
    ePATResultBitmap bandPicture;
    const char* text;
    wxColour colour;
    const char* verdictText;
    ePATResultBitmap verdictPicture;
};

// These colours must stay above kTotals, which copies them: objects in one source file are
// initialised in the order they are written.
const wxColour kRed(255, 0, 0);
const wxColour kOrange(255, 66, 0);
const wxColour kGreen(0, 146, 30);

// Band and verdict are judged apart: 99 with code 101 has a green tick yet is not accepted, and -5
// with code 50 is red yet certified. Codes 0, 50 and 100 accept; 101, an empty code and a word do
// not. Only for certification does the total also choose the accepting text: 86 is "acceptable",
// 85 plainly "certified" and 93 "Orvo certified".
const TotalCase kTotals[] = {
    {"MiddleBandCertificationAcceptable", kCertification, "86", "100", 67, kPATBitmapOrangeDisc,
     "86 %", kOrange, "Proof/Print\nis acceptable!", kPATBitmapLargeOrangeDisc},
    {"LowBandCertificationStillCertified", kCertification, "85", "100", 68, kPATBitmapRedCross,
     "85 %", kRed, "Proof/Print is\ncertified!", kPATBitmapLargeGreenTick},
    {"HighBandPrint", kPrint, "93", "0", 33, kPATBitmapGreenTick, "93 %", kGreen,
     "Print is\ncertified!", kPATBitmapLargeGreenTick},
    {"HighBandProof", kProof, "93", "0", 33, kPATBitmapGreenTick, "93 %", kGreen,
     "Proof/Print is\ncertified!", kPATBitmapLargeGreenTick},
    {"HighBandCertification", kCertification, "93", "0", 33, kPATBitmapGreenTick, "93 %", kGreen,
     "Proof/Print is\nOrvo certified!", kPATBitmapLargeGreenTick},
    {"VerdictCodeOver100ProofNotAccepted", kProof, "99", "101", 5, kPATBitmapGreenTick, "99 %",
     kGreen, "Proof/Print is\nnot accepted!", kPATBitmapLargeRedCross},
    {"VerdictCodeOver100PrintNotAccepted", kPrint, "99", "101", 5, kPATBitmapGreenTick, "99 %",
     kGreen, "Print is\nnot accepted!", kPATBitmapLargeRedCross},
    {"EmptyVerdictCodeNotAccepted", kPrint, "96", "", 19, kPATBitmapGreenTick, "96 %", kGreen,
     "Print is\nnot accepted!", kPATBitmapLargeRedCross},
    {"WordAsVerdictCodeNotAccepted", kCertification, "96", "none", 19, kPATBitmapGreenTick, "96 %",
     kGreen, "Proof/Print is\nnot accepted!", kPATBitmapLargeRedCross},
    {"NegativeTotalShowsZeroFullBar", kProof, "-5", "50", 101, kPATBitmapRedCross, "0 %", kRed,
     "Proof/Print is\ncertified!", kPATBitmapLargeGreenTick},
    {"FractionalTotalReadAsInteger", kPrint, "91.7", "50", 44, kPATBitmapOrangeDisc, "91 %",
     kOrange, "Print is\ncertified!", kPATBitmapLargeGreenTick},
};

// The parameter comes in through WithParamInterface because the base is already a complete
// fixture, which the plain TEST_F tests below use without a parameter.
class ScoreTotalGuiTest : public KxwxTEPODlgScoreGuiTest,
                          public testing::WithParamInterface<TotalCase> {};

TEST_P(ScoreTotalGuiTest, ShowsTheBandAndVerdict)
{
    const TotalCase& c = GetParam();
    // Read before the record is sent, to be compared with the label afterwards.
    const std::string totalLabel = Text(PATScoreLabel);
    Evaluate(c.method, EvaluationRecord({{"12/Score", c.total}, {"14/Score", c.verdict}}));
    EXPECT_EQ(BarValue(PATScoreBar), c.bar);
    EXPECT_TRUE(Shows(PATScoreBitmap, c.bandPicture));
    EXPECT_EQ(Text(PATScoreText), c.text);
    EXPECT_EQ(TextColour(PATScoreText), c.colour);
    EXPECT_EQ(VerdictText(), c.verdictText);
    EXPECT_TRUE(Shows(PATVerdictBitmap, c.verdictPicture));
    // The total row's label keeps its text.
    EXPECT_EQ(Text(PATScoreLabel), totalLabel);
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreTotalGuiTest, testing::ValuesIn(kTotals), gui::CaseName());

// ---------------------------------------------------------------- category rows

struct RowCase {
    const char* name;
    eKxEvaluationMethod method;
    int row;
    // Kept as text so that a case can hold something that is no number, such as "-", which fails
    // the row with a full bar.
    const char* score;  // "<row>/Score"
    bool visible;
    int bar;
    ePATResultBitmap picture;
    // Null for a hidden row. The test must return before it compares this field, since a string
    // cannot be compared with a null pointer.
    const char* resultText;
};

// The bar shows two thirds of the score, rounded, so a score of exactly 100 stands at the
// two-thirds mark: 40 gives 26.7 and shows 27, 100 and 101 both show 67, and 150 fills the bar at
// 100. As 100 and 101 look alike on the bar, only the picture tells them apart. The unit depends
// on row and method: dH for row 4 under print and row 9 under proof, dE in the other visible
// cases.
const RowCase kRows[] = {
    {"NegativeScoreHidesTheRow", kPrint, 0, "-1", false, 0, kPATBitmapRedCross, nullptr},
    {"ScoreZeroEmptyBarWithinLimit", kPrint, 1, "0", true, 0, kPATBitmapGreenTick, "1.5 dE"},
    {"Score100WithinLimit", kPrint, 2, "100", true, 67, kPATBitmapGreenTick, "1.5 dE"},
    {"Score101OverLimit", kPrint, 3, "101", true, 67, kPATBitmapRedCross, "1.5 dE"},
    {"Score150FullBar", kProof, 5, "150", true, 100, kPATBitmapRedCross, "1.5 dE"},
    {"DashScoreFailsTheRow", kCertification, 7, "-", true, 100, kPATBitmapRedCross, "1.5 dE"},
    {"PrimariesToneInDeltaH", kPrint, 4, "40", true, 27, kPATBitmapGreenTick, "1.5 dH"},
    {"GradientToneInDeltaE", kProof, 6, "40", true, 27, kPATBitmapGreenTick, "1.5 dE"},
    {"AverageGrayInDeltaHForProof", kProof, 9, "40", true, 27, kPATBitmapGreenTick, "1.5 dH"},
    {"AverageGrayInDeltaEForPrint", kPrint, 9, "40", true, 27, kPATBitmapGreenTick, "1.5 dE"},
    {"MaximumGrayInDeltaE", kProof, 10, "40", true, 27, kPATBitmapGreenTick, "1.5 dE"},
};

class ScoreRowGuiTest : public KxwxTEPODlgScoreGuiTest,
                        public testing::WithParamInterface<RowCase> {};

TEST_P(ScoreRowGuiTest, ShowsTheRow)
{
    const RowCase& c = GetParam();
    const PATResultRowIds& ids = PATResultRows[c.row];
    const std::string score = std::to_string(c.row) + "/Score";
    const std::string result = std::to_string(c.row) + "/Result";
    const std::string limit = std::to_string(c.row) + "/Limit";
    const std::string label = Text(ids.label);
    // Result and limit are the same in each case, so the picture can only follow the score: 101
    // gets the cross although the result 1.5 lies below the limit 3.0. The total and verdict
    // entries are fixed too and play no part in what is checked.
    Evaluate(c.method, EvaluationRecord({{score.c_str(), c.score},
                                         {result.c_str(), "1.5"},
                                         {limit.c_str(), "3.0"},
                                         {"12/Score", "95"},
                                         {"14/Score", "0"}}));
    // The four controls of a row appear and disappear together; one left behind would stand in the
    // table without its row.
    for (int id : {ids.label, ids.bar, ids.picture, ids.result})
        EXPECT_EQ(Shown(id), c.visible) << id;
    EXPECT_EQ(Text(ids.label), label);
    // A hidden row has no expected text, and its bar and picture have no meaning to check.
    if (!c.visible)
        return;
    EXPECT_EQ(BarValue(ids.bar), c.bar);
    EXPECT_TRUE(Shows(ids.picture, c.picture));
    EXPECT_EQ(Text(ids.result), c.resultText);
    // The limit appears only in the tool tips, with its text as the record gives it: "3.0" keeps
    // its zero.
    EXPECT_EQ(ToolTip(ids.bar), "Limit: 3.0");
    EXPECT_EQ(ToolTip(ids.picture), "Limit: 3.0");
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreRowGuiTest, testing::ValuesIn(kRows), gui::CaseName());

TEST_F(KxwxTEPODlgScoreGuiTest, AHiddenRowReturnsWithTheNextRecord)
{
    const PATResultRowIds& ids = PATResultRows[8];
    Evaluate(kProof, EvaluationRecord({{"8/Score", "-1"}, {"12/Score", "95"}}));
    // Without this the test could pass on a row that was never hidden.
    ASSERT_FALSE(Shown(ids.bar));
    // The second record has neither a limit nor a total, so the row's return depends on its own
    // score alone: 30 gives a bar of 20.
    Evaluate(kProof, EvaluationRecord({{"8/Score", "30"}, {"8/Result", "0.7"}}));
    for (int id : {ids.label, ids.bar, ids.picture, ids.result}) EXPECT_TRUE(Shown(id)) << id;
    EXPECT_EQ(BarValue(ids.bar), 20);
    EXPECT_EQ(Text(ids.result), "0.7 dE");
}

// ---------------------------------------------------------------- visibility and bad records

// Texts the data base reader rejects.
const char* const kMalformedRecords[] = {"12=80", "12 =\n{\n\tScore = 20\n\tQuality\n}\n",
                                         "0 = 35\nlast"};

TEST_F(KxwxTEPODlgScoreGuiTest, ThePanelShowsOnceAResultEnablesThePage)
{
    // A null panel ends the test here, because the lines below use the pointer unchecked.
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->IsShown());
    // While the page is disabled, an empty text changes nothing.
    EXPECT_FALSE(mWindow->UpdateScorePanel(KxString()));
    EXPECT_FALSE(Panel()->IsShown());
    Evaluate(kPrint, EvaluationRecord({{"12/Score", "95"}, {"14/Score", "0"}}));
    EXPECT_TRUE(Panel()->IsShown());
    // Each Freeze needs its Thaw; a panel left frozen would be shown but not repainted.
    EXPECT_FALSE(Panel()->IsFrozen());
}

TEST_F(KxwxTEPODlgScoreGuiTest, UpdateTellsWhetherTheRecordWasRead)
{
    // Called directly instead of through a message, since the return value is what is tested: true
    // for a record that was read, false for an empty text and for each malformed one.
    EXPECT_TRUE(mWindow->UpdateScorePanel(EvaluationRecord({{"12/Score", "95"}})));
    EXPECT_FALSE(mWindow->UpdateScorePanel(KxString()));
    for (const char* bad : kMalformedRecords) EXPECT_FALSE(mWindow->UpdateScorePanel(bad)) << bad;
    // Checked after the rejected texts, so that a way out which skips the Thaw is noticed.
    EXPECT_FALSE(Panel()->IsFrozen());
}

TEST_F(KxwxTEPODlgScoreGuiTest, AMalformedRecordLeavesThePanelAsItWasAndUsable)
{
    // Sets up a state that differs from an empty panel in each checked place: row 0 fails with a
    // bar of 67, and the total 88 with code 50 gives the certification its "acceptable" text.
    Evaluate(
        kCertification,
        EvaluationRecord(
            {{"0/Score", "101"}, {"0/Result", "4.2"}, {"12/Score", "88"}, {"14/Score", "50"}}));
    const PATResultRowIds& paper = PATResultRows[0];
    const std::string total = TotalState();
    // Makes sure the state to be kept is a filled one, as two blank states would compare equal as
    // well.
    ASSERT_EQ(VerdictText(), "Proof/Print\nis acceptable!");

    for (const char* bad : kMalformedRecords) {
        // Sent as a message, so the whole path from the window's message handling to the panel has
        // to cope with the bad text.
        Send(CmdEvaluation, 0, 0, bad);
        EXPECT_EQ(TotalState(), total) << bad;
        EXPECT_EQ(Text(paper.result), "4.2 dE") << bad;
        EXPECT_EQ(BarValue(paper.bar), 67) << bad;
        EXPECT_TRUE(Shows(paper.picture, kPATBitmapRedCross)) << bad;
        EXPECT_FALSE(Panel()->IsFrozen()) << bad;
        // The window is checked as well as the panel, because a freeze of the parent stops the
        // drawing of its children too.
        EXPECT_FALSE(mWindow->IsFrozen()) << bad;
    }
    // The next good record fills the panel again.
    Evaluate(kCertification, EvaluationRecord({{"12/Score", "97"}, {"14/Score", "0"}}));
    EXPECT_EQ(Text(PATScoreText), "97 %");
    EXPECT_EQ(VerdictText(), "Proof/Print is\nOrvo certified!");
    EXPECT_TRUE(Book()->GetPage(kTEPOPageEvaluation)->IsEnabled());
}

// ---------------------------------------------------------------- the window's first size

struct FirstSizeCase {
    const char* name;
    // Rows the record leaves out (score -1); the others are scored.
    std::vector<int> hiddenRows;
};

// From all rows to none, since the rows shown decide how much height the table needs above the
// total row. The last list names rows 0 to 10 and has to grow with PATResultRowCount to go on
// hiding every row.
const FirstSizeCase kFirstSizeCases[] = {
    {"every_row", {}},
    {"two_rows_left_out", {7, 8}},
    {"no_rows", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
};

class FirstSizeGuiTest : public KxwxTEPODlgScoreGuiTest,
                         public testing::WithParamInterface<FirstSizeCase> {};

// The window as the program opens it, with the Evaluation page chosen: the
// total row and the verdict lie inside what the page shows, not below it.
TEST_P(FirstSizeGuiTest, TotalRowAndVerdictAreInsideTheShownPage)
{
    KxDataBase record;
    for (int row = 0; row < PATResultRowCount; ++row) {
        const bool hidden =
            std::count(GetParam().hiddenRows.begin(), GetParam().hiddenRows.end(), row) != 0;
        const std::string key = std::to_string(row);
        // A score of -1 hides the row; 40 is a passing score that keeps it visible.
        record.SetString((key + "/Score").c_str(), hidden ? "-1" : "40");
        record.SetString((key + "/Result").c_str(), "1.25");
    }
    record.SetString("12/Score", "87");
    record.SetString("14/Score", "0");
    Evaluate(kPrint, record.WriteToString());
    // Shown only after the record is in, so that the size measured is the one the window opens
    // with, without any resizing by the test.
    mWindow->Show();
    Book()->SetSelection(kTEPOPageEvaluation);
    // A window comes onto the screen only after events have been handled, and its position cannot
    // be relied on before that.
    ASSERT_TRUE(gui::WaitUntil([&] { return Panel()->IsShownOnScreen(); }));
    gui::Pump();

    wxWindow* page = Book()->GetPage(kTEPOPageEvaluation);
    const wxRect frameArea(mWindow->ClientToScreen(wxPoint(0, 0)), mWindow->GetClientSize());
    const wxRect pageArea(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
    // Both areas are in screen coordinates. A page can reach beyond the frame's client area, so
    // only the part common to both is really visible.
    const wxRect shown = frameArea.Intersect(pageArea);
    for (int id : {PATScoreLabel, PATScoreBar, PATScoreBitmap, PATScoreText, PATVerdictBitmap,
                   PATVerdictText}) {
        wxWindow* control = mWindow->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        // Contains asks for the whole rectangle, so a control cut off at the bottom edge fails as
        // well.
        EXPECT_TRUE(shown.Contains(control->GetScreenRect()))
            << id << " at " << control->GetScreenRect().GetBottom() << ", page shows up to "
            << shown.GetBottom();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstSizeGuiTest, testing::ValuesIn(kFirstSizeCases),
                         gui::CaseName());

// A result text of any length from the library stays inside its cell,
// shortened: the verdict beside the table stays clear and the total bar
// keeps the width its scale is drawn for.
TEST_F(KxwxTEPODlgScoreGuiTest, ALongResultIsShortenedInsideItsCell)
{
    const PATResultRowIds& row = PATResultRows[4];
    // Lays out the page after each record, so that the sizes read next belong to the new text and
    // not to the one before.
    const auto evaluate = [&](const std::string& result) {
        Evaluate(kPrint, EvaluationRecord({{"4/Score", "40"},
                                           {"4/Result", result.c_str()},
                                           {"12/Score", "87"},
                                           {"14/Score", "0"}}));
        Book()->SetSelection(kTEPOPageEvaluation);
        Book()->GetPage(kTEPOPageEvaluation)->Layout();
        gui::Pump();
    };
    mWindow->Show();
    evaluate("1.25");
    // Measured with a short result as the reference; the long one must leave this width unchanged.
    const int barWidth = mWindow->FindWindow(PATScoreBar)->GetSize().x;
    // The minimum width of row 0's result cell serves as the limit for row 4.
    const int cellWidth = mWindow->FindWindow(PATResultRows[0].result)->GetMinSize().x;

    evaluate(std::string(300, '7'));
    // The dots stand at the very end, so the unit that follows a short result is cut away with the
    // rest.
    EXPECT_EQ(Text(row.result).substr(Text(row.result).size() - 3), "...");
    wxWindow* result = mWindow->FindWindow(row.result);
    EXPECT_LE(result->GetSize().x, cellWidth);
    EXPECT_EQ(mWindow->FindWindow(PATScoreBar)->GetSize().x, barWidth);
    // Compared in screen coordinates, which hold whatever parents the two controls have.
    EXPECT_FALSE(
        result->GetScreenRect().Intersects(mWindow->FindWindow(PATVerdictText)->GetScreenRect()));
    gui::SaveScreenshot(mWindow, "KxwxTEPODlg-Evaluation-LongResult");
}

// ---------------------------------------------------------------- screenshot

TEST_F(KxwxTEPODlgScoreGuiTest, EvaluationPageScreenshot)
{
    // One record with each kind of row: row 0 passes with 20, row 1 fails with 130 and row 2 is
    // hidden by -1. The total 78 lies in the red band and code 101 gives the large red cross.
    Evaluate(kProof, EvaluationRecord({{"0/Score", "20"},
                                       {"0/Result", "0.8"},
                                       {"0/Limit", "3.0"},
                                       {"1/Score", "130"},
                                       {"1/Result", "5.1"},
                                       {"1/Limit", "4.0"},
                                       {"2/Score", "-1"},
                                       {"12/Score", "78"},
                                       {"14/Score", "101"}}));
    ASSERT_TRUE(Book()->GetPage(kTEPOPageEvaluation)->IsEnabled());
    // At the window's first size, which holds the total row.
    Book()->SetSelection(kTEPOPageEvaluation);
    const wxImage shot = gui::SaveScreenshot(mWindow, "KxwxTEPODlg-Evaluation");
    ASSERT_TRUE(shot.IsOk());

    // A pixel of the picture a static bitmap shows (centred in the control)
    // as the screen shows it, against the picture's own pixel there.
    auto expectPixel = [&](int id, ePATResultBitmap index, wxPoint at) {
        auto* control = Find<wxStaticBitmap>(id);
        // A failed ASSERT leaves only this lambda, so the calls that follow still check their own
        // pixels.
        ASSERT_NE(control, nullptr) << id;
        const wxImage picture = PATResultImageFunc(index);
        const wxSize size = control->GetSize();
        // Half the spare space on each side: a picture 32 wide in a control 40 wide begins at 4.
        const wxPoint origin((size.x - picture.GetWidth()) / 2, (size.y - picture.GetHeight()) / 2);
        // The screenshot begins at the frame's client area (below the menus).
        const wxPoint p =
            control->GetScreenPosition() - mWindow->ClientToScreen(wxPoint(0, 0)) + origin + at;
        // Reading a pixel outside the image is not allowed, so a control beyond the captured area
        // has to stop here.
        ASSERT_TRUE(wxRect(shot.GetSize()).Contains(p)) << id;
        EXPECT_EQ(wxColour(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y)),
                  wxColour(picture.GetRed(at.x, at.y), picture.GetGreen(at.x, at.y),
                           picture.GetBlue(at.x, at.y)))
            << id;
    };
    // The verdict's large red cross, the failing row's cross, the passing
    // row's tick.
    expectPixel(PATVerdictBitmap, kPATBitmapLargeRedCross, wxPoint(16, 16));
    // The points given must be opaque in their picture, because at a transparent one the
    // screenshot shows the background instead.
    expectPixel(PATResultRows[1].picture, kPATBitmapRedCross, wxPoint(8, 8));
    expectPixel(PATResultRows[0].picture, kPATBitmapGreenTick, wxPoint(6, 12));
    expectPixel(PATScoreBitmap, kPATBitmapRedCross, wxPoint(8, 8));
    EXPECT_FALSE(Shown(PATResultRows[2].bar));
}

}  // namespace
