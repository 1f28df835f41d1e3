// The certification label dialog as the operator meets it: opened hidden
// with the main window's id, filled by the library's messages, its label
// painted on its panel, previewed, printed up to the printout (the print
// dialog is answered by the modal hook), and the label rendered into a
// picture whose verdict is checked pixel by pixel.

#include "KxwxLabelDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/prntbase.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>
#include <wx/dcsvg.h>
#include <wx/weakref.h>

#include "GuiHarness.h"
#include "KxTestCaseName.h"
#include "KxwxGuiActions.h"
#include "KxCommObject.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxEvaluationRecordSupport.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxTestSupport.h"
#include "KxPrintedPDF.h"
#include "KxwxGtk.h"
#include "KxwxPrintDialogAnswer.h"
#include "KxwxItem.h"
#include "KxwxPictureChecks.h"
#include "wxTEPO_wdr.h"

namespace {

using kxtest::operator<<;

using gui::FromLibrary;
using gui::SentToLibrary;
using kxtest::BytesOf;

constexpr int32_t kMainWindowId = 77;
constexpr int32_t kOtherWindowId = 78;

// The library's label values and its verdict code.
void SendLabelTexts(const char* passed)
{
    const char* const values[] = {
        "ReportDate\t12.12.2026",
        "PrintingStandard\tCoated paper",
        "MeasurementDevice\tSpectro 1",
        "ReportJobInfo\tJob 7",
        "ReportPrinterInfo\tProof printer with a name much too long for the right column",
        "ReportPaperInfo\tGloss 250",
        "ReportInktypeInfo\tOffset",
        "ReportNotesInfo\tNone",
        "Category\tCategory",
        "Delta\tDelta",
        "Limit\tLimit",
        "Result\tResult",
    };
    for (const char* value : values) FromLibrary(CmdItemUpdate, kMainWindowId, 0, 0, value);
    FromLibrary(CmdItemUpdate, kMainWindowId, 0, 0, KxString("Passed\t") + passed);
}

// The label values and an evaluation with three categories and the score
// row.
void SendLabel(const char* passed, const char* total)
{
    SendLabelTexts(passed);
    FromLibrary(CmdEvaluation, kMainWindowId, 0, 0,
                kxtest::EvaluationRecord({{"0/Limit", "3"},
                                          {"0/Result", "1.2"},
                                          {"0/Quality", "40"},
                                          {"0/Score", "40"},
                                          {"1/Limit", "4"},
                                          {"1/Result", "4.5"},
                                          {"1/Quality", "112"},
                                          {"1/Score", "112"},
                                          {"7/Limit", "4"},
                                          {"7/Result", "2"},
                                          {"7/Quality", "50"},
                                          {"7/Score", "50"},
                                          {"12/Limit", "1"},
                                          {"12/Result", "0"},
                                          {"12/Quality", total},
                                          {"12/Score", total}}));
}

// Counts the pages that a printout or preview asks it to draw.
class CountingLabelDialog : public KxwxTEPOPrintLabelDialog {
public:
    using KxwxTEPOPrintLabelDialog::KxwxTEPOPrintLabelDialog;
    void Draw(wxDC& dc, int page) override
    {
        ++mDraws;
        KxwxTEPOPrintLabelDialog::Draw(dc, page);
    }
    int mDraws = 0;
};

class KxwxLabelDialogGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        gui::RestartLibrary();
        // As the application registers them at start-up.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        if (wxImage::FindHandler(wxBITMAP_TYPE_TIFF) == nullptr)
            wxImage::AddHandler(new wxTIFFHandler);
    }
    void TearDown() override
    {
        for (wxWeakRef<KxwxTEPOPrintLabelDialog>& dialog : mDialogs)
            if (dialog.get() != nullptr)
                dialog->Destroy();
        gui::DeletePending();
    }

    CountingLabelDialog* NewDialog(int method = kKxMethodOrvoCertification)
    {
        auto* dialog = new CountingLabelDialog(nullptr, kMainWindowId);
        dialog->SetTVIStatus(false);
        dialog->SetEvaluationMode(method);
        mDialogs.emplace_back(dialog);
        return dialog;
    }

    // Shows the dialog and waits for its panel's first paint.
    static void ShowPainted(KxwxTEPOPrintLabelDialog* dialog)
    {
        dialog->Show();
        EXPECT_TRUE(gui::WaitUntil([dialog] { return dialog->GetMargins().left != 0; }));
    }

    std::vector<wxWeakRef<KxwxTEPOPrintLabelDialog>> mDialogs;
};

bool IsShown(wxWindow* parent, int id)
{
    wxWindow* window = parent->FindWindow(id);
    return window != nullptr && window->IsShown();
}

TEST_F(KxwxLabelDialogGuiTest, OpensWithThePanelAndTwoButtonsAndAsksTheLibrary)
{
    KxwxTEPOPrintLabelDialog* dialog = NewDialog();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(KxCommObject::IsRegistered(dialog));
    EXPECT_EQ(dialog->GetRefID(), kMainWindowId);
    EXPECT_EQ(dialog->GetTitle(), "Print label dialog");
    EXPECT_EQ(static_cast<wxWindow*>(dialog)->GetName(), "dialog");
    EXPECT_TRUE(dialog->HasFlag(wxCAPTION));
    EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));

    for (int id : {PATLabelPanel, PATLabelPrintBtn, PATLabelPageSetupBtn})
        EXPECT_TRUE(IsShown(dialog, id)) << id;
    for (int id : {PATLabelScalingLabel, PATLabelFontSizeLabel, PATLabelPrintModeLabel,
                   PATLabelPPILabel, PATLabelScalingSpin, PATLabelFontSizeSpin,
                   PATLabelPrintModeSpin, PATLabelPPISpin, PATLabelDebugChsr, PATLabelPreviewBtn})
        EXPECT_FALSE(IsShown(dialog, id)) << id;
    EXPECT_EQ(KxwxItem(dialog, PATLabelScalingSpin).GetValue(), 16);
    EXPECT_EQ(KxwxItem(dialog, PATLabelFontSizeSpin).GetValue(), 10);
    EXPECT_EQ(KxwxItem(dialog, PATLabelPrintModeSpin).GetValue(), 1);
    EXPECT_EQ(KxwxItem(dialog, PATLabelPPISpin).GetValue(), 150);
    EXPECT_EQ(BytesOf(KxwxItem(dialog, PATLabelPrintBtn).GetText()), "Print Label...");
    EXPECT_EQ(BytesOf(KxwxItem(dialog, PATLabelPageSetupBtn).GetText()), "Page Setup...");
    EXPECT_EQ(dialog->GetFontSize(), 10);
    EXPECT_EQ(dialog->GetEvaluationMode(), kKxMethodOrvoCertification);

    // The stored printer and paper are asked for, then the report.
    std::vector<std::string> asked;
    for (const gui::Crossing& c : gui::Transcript()) {
        if (c.verb != "expect" || (c.cmd != CmdGuiSetting && c.cmd != CmdReport))
            continue;
        EXPECT_EQ(c.target, 0);
        EXPECT_EQ(c.data, c.cmd == CmdGuiSetting ? 1 : 0);
        asked.push_back(std::to_string(c.cmd) + " " + c.text);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"1005 PrinterName", "1005 PaperId", "8103 "}));

    KxwxPrinter* printer = dialog->GetPrinter();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->GetPrintTitle(), "Print label");
    EXPECT_EQ(printer->GetResolution(), 150);
    EXPECT_EQ(printer->GetCurrentPaper(), 0);
    EXPECT_EQ(printer->GetDrawer(), static_cast<Drawer*>(dialog));
    int width = 0, height = 0;
    dialog->Size(&width, &height);
    EXPECT_EQ(wxSize(width, height), dialog->GetLabelPanel()->GetSize());
    dialog->Size(nullptr, nullptr);
    EXPECT_EQ(dialog->PageCount(), 1);
}

TEST_F(KxwxLabelDialogGuiTest, KeepsWhatTheLibrarySendsToTheMainWindowsId)
{
    KxwxTEPOPrintLabelDialog* dialog = NewDialog();
    FromLibrary(CmdItemUpdate, kMainWindowId, 5, 6, "ReportJobInfo\tJob 7");
    FromLibrary(CmdItemUpdate, 0, 0, 0, "ReportNotesInfo\tNone");
    FromLibrary(CmdItemUpdate, kOtherWindowId, 0, 0, "ReportPaperInfo\tNot mine");
    EXPECT_EQ(BytesOf(dialog->GetLabelValues().Get("ReportJobInfo", "-")), "Job 7");
    EXPECT_EQ(BytesOf(dialog->GetLabelValues().Get("ReportNotesInfo", "-")), "None");
    EXPECT_EQ(BytesOf(dialog->GetLabelValues().Get("ReportPaperInfo", "-")), "-");

    FromLibrary(CmdGuiSetting, kMainWindowId, 0, 0, "PrinterName Label Writer 450");
    EXPECT_EQ(BytesOf(dialog->GetPrinterName()), "Label Writer 450");
    const wxPoint position = dialog->GetPosition();
    FromLibrary(CmdGuiSetting, kMainWindowId, 0, 0, "dialog 300 200 600 400");
    EXPECT_EQ(BytesOf(dialog->GetPrinterName()), "Label Writer 450");
    EXPECT_EQ(dialog->GetPosition(), position);

    // The evaluation rows; a malformed one keeps them and the dialog goes on.
    FromLibrary(CmdEvaluation, kMainWindowId, 0, 0,
                kxtest::EvaluationRecord({{"0/Limit", "3"}, {"0/Result", "1.2"}}));
    FromLibrary(CmdEvaluation, kMainWindowId, 0, 0, "0 =\n{\n\tLimit 1\n}\n");
    ASSERT_NE(dialog->GetLabelValues().Row(kKxCategoryPaper), nullptr);
    EXPECT_EQ(BytesOf(dialog->GetLabelValues().Row(kKxCategoryPaper)->result), "1.2");

    // The main window's close and quit are not the dialog's.
    wxWeakRef<KxwxTEPOPrintLabelDialog> alive(dialog);
    FromLibrary(CmdCloseWindow, kMainWindowId);
    gui::DeletePending();
    EXPECT_NE(alive.get(), nullptr);
}

TEST_F(KxwxLabelDialogGuiTest, CloseBoxDestroysWithoutAskingTheLibrary)
{
    KxwxTEPOPrintLabelDialog* dialog = NewDialog();
    dialog->Show();
    wxWeakRef<KxwxTEPOPrintLabelDialog> alive(dialog);
    const size_t requests = SentToLibrary(CmdCloseWindow).size();
    dialog->Close();
    gui::DeletePending();
    EXPECT_EQ(alive.get(), nullptr);
    EXPECT_EQ(SentToLibrary(CmdCloseWindow).size(), requests);
}

TEST_F(KxwxLabelDialogGuiTest, SpinControlsSetFontAndResolution)
{
    KxwxTEPOPrintLabelDialog* dialog = NewDialog();
    const struct {
        int id;
        int value;
        int fontSize;
        int resolution;
    } steps[] = {
        {PATLabelFontSizeSpin, 12, 12, 150},
        {PATLabelPPISpin, 200, 12, 200},
        // The print mode is only read when printing.
        {PATLabelPrintModeSpin, 4, 12, 200},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        KxwxItem(dialog, step.id).SetValue(step.value);
        wxSpinEvent event(wxEVT_SPINCTRL, step.id);
        event.SetEventObject(dialog->FindWindow(step.id));
        dialog->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(dialog->GetFontSize(), step.fontSize);
        EXPECT_EQ(dialog->GetResolution(), step.resolution);
        EXPECT_EQ(dialog->GetPrinter()->GetResolution(), step.resolution);
        EXPECT_EQ(dialog->GetPrinter()->GetFitMode(), kKxPrintFitPageMargins);
    }
}

// ---------------------------------------------------------------- the label

// The label as the panel shows it, in a picture of the panel's size, or
// larger by `beyond` to show what would be drawn past the panel.
wxImage RenderLabel(KxwxTEPOPrintLabelDialog* dialog, const std::string& name,
                    const wxSize& beyond = wxSize())
{
    const wxSize size = dialog->GetLabelPanel()->GetSize() + beyond;
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dialog->DoPaintLabel(dc);
    }
    wxImage image = bitmap.ConvertToImage();
    wxFileName::Mkdir(ZENTA_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    image.SaveFile(wxString::FromUTF8(std::string(ZENTA_SCREENSHOT_DIR) + "/" + name + ".png"),
                   wxBITMAP_TYPE_PNG);
    return image;
}

bool IsHeadingGrey(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 192 && image.GetGreen(x, y) == 192 && image.GetBlue(x, y) == 192;
}

// The top of the table: the first line with a run of the heading's grey.
int TableTop(const wxImage& image)
{
    for (int y = 0; y < image.GetHeight(); ++y) {
        int run = 0;
        for (int x = 0; x < image.GetWidth() && run < 20; ++x)
            run = IsHeadingGrey(image, x, y) ? run + 1 : 0;
        if (run >= 20)
            return y - 1;  // the cell's border line is above its fill
    }
    return -1;
}

// The share of the picture's opaque pixels that the label shows unchanged
// with the picture's top-left corner at (left, top).
double PictureMatch(const wxImage& label, const wxImage& picture, int left, int top)
{
    int opaque = 0, same = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            if (picture.IsTransparent(x, y))
                continue;
            ++opaque;
            const int lx = left + x, ly = top + y;
            if (lx < 0 || ly < 0 || lx >= label.GetWidth() || ly >= label.GetHeight())
                continue;
            if (label.GetRed(lx, ly) == picture.GetRed(x, y) &&
                label.GetGreen(lx, ly) == picture.GetGreen(x, y) &&
                label.GetBlue(lx, ly) == picture.GetBlue(x, y))
                ++same;
        }
    }
    return opaque == 0 ? 0 : static_cast<double>(same) / opaque;
}

struct LabelCase {
    const char* name;
    const char* passed;
    const char* total;
    ePATResultBitmap picture;
};

class KxwxLabelPictureGuiTest : public KxwxLabelDialogGuiTest,
                                public testing::WithParamInterface<LabelCase> {};

TEST_P(KxwxLabelPictureGuiTest, VerdictPictureBesideTheTable)
{
    const LabelCase& c = GetParam();
    KxwxTEPOPrintLabelDialog* dialog = NewDialog(kKxMethodOrvoCertification);
    ShowPainted(dialog);
    SendLabel(c.passed, c.total);
    const wxImage label = RenderLabel(dialog, std::string("Label-") + c.name);
    ASSERT_TRUE(label.IsOk());

    const int yT = TableTop(label);
    ASSERT_GT(yT, 0);
    // The picture's centre sits on the right value column (x 301 at the
    // default scale), moved 5 pixels to the left.
    const ePATResultBitmap pictures[] = {kPATBitmapLargeGreenTick, kPATBitmapLargeRedCross,
                                         kPATBitmapLargeOrangeDisc};
    for (ePATResultBitmap index : pictures) {
        const wxImage picture = PATResultImageFunc(index);
        ASSERT_TRUE(picture.IsOk());
        const double match = PictureMatch(label, picture, 301 - picture.GetWidth() / 2 - 5, yT);
        if (index == c.picture) {
            EXPECT_GT(match, 0.95) << "picture " << index;
        } else {
            EXPECT_LT(match, 0.5) << "picture " << index;
        }
    }
}

const LabelCase kLabelCases[] = {
    {"NotAccepted85_9", "50", "85.9", kPATBitmapLargeRedCross},
    {"Acceptable86", "50", "86", kPATBitmapLargeOrangeDisc},
    {"Certified93", "50", "93", kPATBitmapLargeGreenTick},
    {"NotPassed", "abc", "95", kPATBitmapLargeRedCross},
};

INSTANTIATE_TEST_SUITE_P(Cases, KxwxLabelPictureGuiTest, testing::ValuesIn(kLabelCases),
                         gui::CaseName());

TEST_F(KxwxLabelDialogGuiTest, NoScoreRowNoVerdict)
{
    KxwxTEPOPrintLabelDialog* dialog = NewDialog();
    ShowPainted(dialog);
    FromLibrary(CmdItemUpdate, kMainWindowId, 0, 0, "Passed\t50");
    FromLibrary(CmdEvaluation, kMainWindowId, 0, 0,
                kxtest::EvaluationRecord({{"0/Limit", "3"}, {"0/Result", "1"}}));
    const wxImage label = RenderLabel(dialog, "Label-NoScoreRow");
    const int yT = TableTop(label);
    ASSERT_GT(yT, 0);
    for (ePATResultBitmap index :
         {kPATBitmapLargeGreenTick, kPATBitmapLargeRedCross, kPATBitmapLargeOrangeDisc}) {
        const wxImage picture = PATResultImageFunc(index);
        EXPECT_LT(PictureMatch(label, picture, 301 - picture.GetWidth() / 2 - 5, yT), 0.5);
    }
}

// Every category evaluated, as the default rules do: more rows than the
// label holds. Drawn on a surface larger than the panel, nothing reaches
// past the panel, and the table ends above the bottom margin.
TEST_F(KxwxLabelDialogGuiTest, EveryCategoryEvaluatedStaysInsideThePanel)
{
    KxwxTEPOPrintLabelDialog* dialog = NewDialog();
    ShowPainted(dialog);
    SendLabel("50", "93");
    KxDataBase record;
    for (int i = 0; i < kKxCategoryCount; ++i) {
        record.SetString(KxString::printf("%d/Limit", i), "3");
        record.SetString(KxString::printf("%d/Result", i), "1.5");
        record.SetString(KxString::printf("%d/Quality", i), "50");
        record.SetString(KxString::printf("%d/Score", i), "93");
    }
    FromLibrary(CmdEvaluation, kMainWindowId, 0, 0, record.WriteToString());

    const wxSize panel = dialog->GetLabelPanel()->GetSize();
    const wxImage label = RenderLabel(dialog, "Label-EveryCategory", wxSize(100, 100));
    ASSERT_TRUE(label.IsOk());
    auto white = [&label](int x, int y) {
        return label.GetRed(x, y) == 255 && label.GetGreen(x, y) == 255 &&
               label.GetBlue(x, y) == 255;
    };
    const KxLabelGeometry g = KxLabelLayout(kKxLabelDefaultScale, kKxLabelPaintedMargins, 0, 0, 0);
    const int tableRight = kKxLabelPaintedMargins.left + g.w1 + g.w2 + g.w3 + g.w4;
    int outside = 0, inMargin = 0;
    for (int y = 0; y < label.GetHeight(); ++y) {
        for (int x = 0; x < label.GetWidth(); ++x) {
            if (white(x, y))
                continue;
            if (x >= panel.GetWidth() || y >= panel.GetHeight())
                ++outside;
            else if (x <= tableRight && y >= kKxLabelBottom - kKxLabelPaintedMargins.bottom)
                ++inMargin;
        }
    }
    EXPECT_EQ(outside, 0) << "pixels drawn past the panel";
    EXPECT_EQ(inMargin, 0) << "table pixels in the bottom margin";
    // The table's left border reaches down to its last row.
    const int lastBorder = kKxLabelBottom - kKxLabelPaintedMargins.bottom - 1;
    int lowest = -1;
    for (int y = 0; y <= lastBorder; ++y)
        if (!white(kKxLabelPaintedMargins.left, y))
            lowest = y;
    EXPECT_GT(lowest, lastBorder - 20) << "the rows stop well above the margin";
}

TEST_F(KxwxLabelDialogGuiTest, PanelShowsTheLabelAndThePreviewOpens)
{
    CountingLabelDialog* dialog = NewDialog();
    SendLabel("50", "93");
    ShowPainted(dialog);
    // The one-second repaint shows values that came after the first paint.
    const wxImage shown = gui::SaveScreenshot(dialog, "LabelDialog");
    ASSERT_TRUE(shown.IsOk());
    const wxPoint panel =
        dialog->GetLabelPanel()->GetScreenPosition() - dialog->GetScreenPosition();
    const wxImage picture = PATResultImageFunc(kPATBitmapLargeGreenTick);
    const wxImage label = RenderLabel(dialog, "Label-Dialog");
    const int yT = TableTop(label);
    // The panel's client area starts inside its raised border.
    const wxPoint client = dialog->GetLabelPanel()->GetClientAreaOrigin();
    double best = 0;
    for (int dx = 0; dx <= 3; ++dx)
        for (int dy = 0; dy <= 3; ++dy)
            best = std::max(best,
                            PictureMatch(shown, picture,
                                         panel.x + client.x + dx + 301 - picture.GetWidth() / 2 - 5,
                                         panel.y + client.y + dy + yT));
    EXPECT_GT(best, 0.95);

    auto previewFrames = [] {
        std::vector<wxPreviewFrame*> frames;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* frame = dynamic_cast<wxPreviewFrame*>(window))
                if (!frame->IsBeingDeleted())
                    frames.push_back(frame);
        return frames;
    };
    ASSERT_TRUE(previewFrames().empty());
    // The preview button stays hidden, out of a person's reach: the test asks
    // for the preview as the button would.
    ASSERT_FALSE(IsShown(dialog, PATLabelPreviewBtn));
    dialog->GetPrinter()->DoPrintPreview();
    ASSERT_TRUE(gui::WaitUntil([&] { return previewFrames().size() == 1; }));
    wxPreviewFrame* preview = previewFrames()[0];
    EXPECT_EQ(preview->GetTitle(), "Print Preview");
    // The preview draws the page into its own picture before it shows it.
    EXPECT_TRUE(gui::WaitUntil([dialog] { return dialog->mDraws > 0; }));
    gui::Pump();
    EXPECT_TRUE(gui::SaveScreenshot(preview, "LabelPreview").IsOk());
    preview->Close(true);
    gui::DeletePending();
}

// ---------------------------------------------------------------- printing

TEST_F(KxwxLabelDialogGuiTest, PrinterIsReportedOnlyAfterAPrint)
{
    const struct {
        const char* name;
        int answer;
        bool box;
        const char* reported;  // nullptr: nothing reported
    } cases[] = {
        {"printed", wxID_OK, false, "PrinterName Chosen printer"},
        {"cancelled", wxID_CANCEL, false, nullptr},
        {"failed", wxID_NO, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxwxTEPOPrintLabelDialog* dialog = NewDialog();
        ShowPainted(dialog);
        FromLibrary(CmdGuiSetting, kMainWindowId, 0, 0, "PrinterName Label printer");
        KxwxItem(dialog, PATLabelPrintModeSpin).SetValue(kKxPrintFitResolution);
        gui::ModalAnswers answers;
        answers.Expect(gui::AnswerPrintDialog(c.answer, "Chosen printer"));
        if (c.box)
            answers.ExpectMessageBox(wxID_OK);
        gui::RestartLibrary();
        gui::Click(dialog, PATLabelPrintBtn);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(dialog->GetPrinter()->GetFitMode(), kKxPrintFitResolution);

        std::vector<std::string> reported;
        for (const gui::Crossing& sent : SentToLibrary(CmdGuiSetting)) {
            EXPECT_EQ(sent.target, 0);
            EXPECT_EQ(sent.data, 0);
            reported.push_back(sent.text);
        }
        const std::vector<std::string> expected = c.reported != nullptr
                                                      ? std::vector<std::string>{c.reported}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(reported, expected);
        dialog->Destroy();
        gui::DeletePending();
    }
}

TEST_F(KxwxLabelDialogGuiTest, PrintoutDrawsTheLabelInsideThePageMargins)
{
    KxwxTEPOPrintLabelDialog* dialog = NewDialog();
    ShowPainted(dialog);
    SendLabel("50", "93");

    // A landscape label page at 300 pixels per inch (89 x 36 mm).
    const int width = 1051, height = 425;
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    std::unique_ptr<KxwxPrintout> printout(dialog->GetPrinter()->MakePrintout("Print label"));
    printout->SetDC(&dc);
    printout->SetPPIPrinter(300, 300);
    printout->SetPPIScreen(96, 96);
    printout->SetPageSizePixels(width, height);
    printout->SetPaperRectPixels(wxRect(0, 0, width, height));
    printout->SetPageSizeMM(89, 36);
    printout->OnPreparePrinting();
    EXPECT_TRUE(printout->HasPage(1));
    EXPECT_FALSE(printout->HasPage(2));
    ASSERT_TRUE(printout->OnPrintPage(1));
    dc.SelectObject(wxNullBitmap);
    const wxImage page = bitmap.ConvertToImage();
    page.SaveFile(wxString::FromUTF8(std::string(ZENTA_SCREENSHOT_DIR) + "/LabelPrintout.png"),
                  wxBITMAP_TYPE_PNG);

    // The label fills the page inside its margins of 6 and 2 mm (top left)
    // and 2 and 1 mm (bottom right), keeping its proportions.
    const wxRect area = printout->GetFittedArea();
    EXPECT_GT(area.width, 0);
    int inked = 0, outside = 0;
    const int left = 6 * 300 * 10 / 254;  // 6 mm in printer pixels
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (page.GetRed(x, y) < 128 && page.GetGreen(x, y) < 128 && page.GetBlue(x, y) < 128) {
                ++inked;
                if (x < left - 1)
                    ++outside;
            }
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(outside, 0);
}

// GTK's own print and page-setup dialogs run a loop of GTK's that ending the
// toolkit's dialog does not end: cancelled from outside, as a closing
// program must, the print and the page setup end as after a person's Cancel.
TEST_F(KxwxLabelDialogGuiTest, GtkDialogsCancelledFromOutsideEnd)
{
    for (const int button : {PATLabelPrintBtn, PATLabelPageSetupBtn}) {
        SCOPED_TRACE(button);
        KxwxTEPOPrintLabelDialog* dialog = NewDialog();
        ShowPainted(dialog);
        gui::RestartLibrary();
        wxTimer outside;
        int cancelled = 0;
        gui::ModalAnswers answers;
        answers.ExpectRun([&](wxDialog& shown) {
            outside.Bind(wxEVT_TIMER, [&outside, &cancelled, &shown](wxTimerEvent&) {
                if (KxwxGtk::CancelPrintDialog(shown)) {
                    ++cancelled;
                    outside.Stop();
                }
            });
            outside.Start(100);
        });
        gui::Click(dialog, button);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(cancelled, 1);
        EXPECT_TRUE(SentToLibrary(CmdGuiSetting).empty()) << "a printer reported after a cancel";
    }
}

// ---------------------------------------------------------------- a whole evaluation

// Presses "Print Label..." and prints through the print dialog to the PDF
// file <name>.pdf in the screenshot folder; its path.
std::string PrintToPDF(KxwxTEPOPrintLabelDialog* dialog, const std::string& name)
{
    wxFileName::Mkdir(ZENTA_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string pdf = std::string(ZENTA_SCREENSHOT_DIR) + "/" + name + ".pdf";
    std::remove(pdf.c_str());
    gui::ModalAnswers answers;
    KxwxGtkDialogAnswer printToPDF(KxwxGtkDialogAnswer::kPrintToPDF, pdf);
    answers.Expect(gui::RunAndAnswer(printToPDF));
    gui::Click(dialog, PATLabelPrintBtn);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(printToPDF.Pressed());
    // GTK writes the file once the printing has ended.
    EXPECT_TRUE(gui::WaitUntil([&] { return !kxtest::PDFPageSizeMM(pdf).empty(); }));
    return pdf;
}

// The dark pixels inside the heading's grey cells that are no border: a
// border runs through the whole height of the grey, a letter does not.
int LettersOnGrey(const wxImage& page)
{
    auto grey = [&page](int x, int y) {
        return std::abs(page.GetRed(x, y) - 192) < 8 && std::abs(page.GetGreen(x, y) - 192) < 8 &&
               std::abs(page.GetBlue(x, y) - 192) < 8;
    };
    auto dark = [&page](int x, int y) {
        return page.GetRed(x, y) < 96 && page.GetGreen(x, y) < 96 && page.GetBlue(x, y) < 96;
    };
    // The grey's extent.
    int left = page.GetWidth(), right = -1, top = page.GetHeight(), bottom = -1;
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x)
            if (grey(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    int letters = 0;
    for (int x = left + 1; x < right; ++x) {
        int column = 0;
        for (int y = top; y <= bottom; ++y) column += dark(x, y) ? 1 : 0;
        if (column < bottom - top + 1)
            letters += column;
    }
    return letters;
}

// One category row of the label as the person should read it.
struct ExpectedRow {
    std::string name;  // translated
    std::string result;
    std::string limit;
    std::string mark;  // translated "NOT OK", or the total
};

std::string Translated(const char* key)
{
    return BytesOf(KxLanguage::Instance()->GetString(key, key));
}

// The shipped sample evaluation (the stand-in's record), sent to the label
// with the label texts: as it is with a passing "Passed" code, or with every
// evaluated category beyond its limit and a failing code. The rows the label
// must show, in the string tables' language.
std::vector<ExpectedRow> SendShippedSample(bool allNotOK)
{
    KxDataBase record;
    record.ReadFromString(KxString(
        kxtest::ReadFile(ZENTA_SOURCE_DIR "/Platform/KxAppLib/Records/Evaluation.txt").c_str()));
    const KxEvaluateMeasurements categories;
    std::vector<ExpectedRow> rows;
    for (int i = 0; i < kKxCategoryCount; ++i) {
        const double limit = record.GetDouble(KxString::printf("%d/Limit", i), -1);
        if (limit < 0 || i == kKxCategoryKxScore || i == kKxCategoryOrvoScore)
            continue;
        if (allNotOK)
            record.SetString(KxString::printf("%d/Result", i), KxString::printf("%.2f", limit + 1));
        const KxString name = categories.GetName(i);
        rows.push_back({Translated(name.c_str()),
                        BytesOf(record.GetString(KxString::printf("%d/Result", i), "")),
                        BytesOf(record.GetString(KxString::printf("%d/Limit", i), "")),
                        Translated(allNotOK ? "NOT OK" : "OK")});
    }
    SendLabelTexts(allNotOK ? "150" : "50");
    FromLibrary(CmdEvaluation, kMainWindowId, 0, 0, record.WriteToString());
    const double total = record.GetDouble("12/Quality", -1);
    rows.push_back({Translated("ORVO-Score"), "", "", BytesOf(KxString::printf("%.1f%%", total))});
    return rows;
}

// The texts of the label that are not rows: headings, verdict, signature.
std::vector<std::string> ExpectedTexts()
{
    std::vector<std::string> texts;
    for (const char* heading : {"Category", "Delta", "Limit", "Result", "Signature"})
        texts.push_back(Translated(heading));
    // The verdict of a failing code with the certification method, a line
    // each (the string tables end their lines with carriage returns).
    std::string verdict = Translated(KxVerdictKey(eKxVerdict::ProofNotCertified));
    std::replace(verdict.begin(), verdict.end(), '\r', '\n');
    std::istringstream lines(verdict);
    for (std::string line; std::getline(lines, line);) texts.push_back(line);
    return texts;
}

struct LanguageCase {
    const char* name;
    int language;
};

constexpr int kGerman = 1;  // the language id of the tables' "ger" texts
const LanguageCase kLanguages[] = {{"English", kKxLanguageEnglish}, {"German", kGerman}};

class KxwxLabelLanguageGuiTest : public KxwxLabelDialogGuiTest,
                                 public testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        KxwxLabelDialogGuiTest::SetUp();
        gui::LoadShippedStringTables(GetParam().language);
    }
    void TearDown() override
    {
        KxwxLabelDialogGuiTest::TearDown();
        KxLanguage::Delete();
    }
    std::string Name(const std::string& what) const { return what + "-" + GetParam().name; }
};

// The label on the screen holds the heading, all nine categories and the
// score row, with no "..." row.
TEST_P(KxwxLabelLanguageGuiTest, ScreenShowsEveryCategoryRow)
{
    KxwxTEPOPrintLabelDialog* dialog = NewDialog(kKxMethodOrvoCertification);
    ShowPainted(dialog);
    const std::vector<ExpectedRow> rows = SendShippedSample(true);
    gui::SaveScreenshot(dialog, Name("LabelDialog-AllNotOK"));
    const wxImage label = RenderLabel(dialog, Name("Label-AllNotOK"));
    ASSERT_TRUE(label.IsOk());
    // A row's top border: a dark line across the whole category cell.
    const KxLabelGeometry g = KxLabelLayout(kKxLabelDefaultScale, kKxLabelPaintedMargins, 0, 0, 0);
    const int left = kKxLabelPaintedMargins.left;
    int lines = 0;
    for (int y = 0; y < label.GetHeight(); ++y) {
        bool line = true;
        for (int x = left; x <= left + g.w1 && line; ++x)
            line = label.GetRed(x, y) < 64 && label.GetGreen(x, y) < 64 && label.GetBlue(x, y) < 64;
        lines += line ? 1 : 0;
    }
    // The heading and each row between two lines.
    EXPECT_EQ(lines, static_cast<int>(rows.size()) + 2);

    // The texts as drawn with the screen's letters, none shortened.
    const std::string svg =
        std::string(ZENTA_SCREENSHOT_DIR) + "/" + Name("Label-AllNotOK") + ".svg";
    {
        const wxSize size = dialog->GetLabelPanel()->GetSize();
        wxSVGFileDC dc(wxString::FromUTF8(svg), size.x, size.y);
        // Pictures inside the drawing: written beside it, each run would
        // leave more files with ever longer names.
        dc.SetBitmapHandler(new wxSVGBitmapEmbedHandler());
        dialog->DoPaintLabel(dc);
    }
    const std::string drawn = kxtest::ReadFile(svg);
    for (const ExpectedRow& row : rows)
        for (const std::string& cell : {row.name, row.result, row.limit, row.mark})
            EXPECT_NE(drawn.find(">" + cell + "<"), std::string::npos) << cell;
    for (const char* heading : {"Category", "Delta", "Limit", "Result"})
        EXPECT_NE(drawn.find(">" + Translated(heading) + "<"), std::string::npos) << heading;
    EXPECT_EQ(drawn.find(">" + std::string(kKxLabelMoreRows) + "<"), std::string::npos);
}

// Printed through the print dialog to a PDF file, the label carries every
// category's name, result, limit and mark, the total, the headings, the
// verdict and the signature, on a page a person can read.
TEST_P(KxwxLabelLanguageGuiTest, PrintedLabelCarriesEveryResult)
{
    KxwxTEPOPrintLabelDialog* dialog = NewDialog(kKxMethodOrvoCertification);
    ShowPainted(dialog);
    const std::vector<ExpectedRow> rows = SendShippedSample(true);
    const std::string pdf = PrintToPDF(dialog, Name("LabelPrinted"));
    const std::string text = kxtest::PDFText(pdf);
    ASSERT_FALSE(text.empty()) << "no text read from " << pdf << " (pdftotext, poppler-utils)";

    // Each row on a line of its own, its cells in order.
    for (const ExpectedRow& row : rows)
        EXPECT_EQ(kxtest::PDFRowMisses(text, {row.name, row.result, row.limit, row.mark}), "")
            << text;
    for (const std::string& expected : ExpectedTexts())
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // No row stands for rows left out (the shortened printer ends in "..."
    // too, in the middle of its line).
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(' ');
        EXPECT_FALSE(start != std::string::npos && line.compare(start, 3, kKxLabelMoreRows) == 0)
            << text;
    }

    // The headings are readable on their grey: dark letters between the
    // cells' borders.
    const std::string picture = std::string(ZENTA_SCREENSHOT_DIR) + "/" + Name("LabelPrinted");
    ASSERT_TRUE(kxtest::PDFPicture(pdf, picture, 150));
    const wxImage page(wxString::FromUTF8(picture + ".png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(page.IsOk());
    EXPECT_GT(LettersOnGrey(page), 50);
}

INSTANTIATE_TEST_SUITE_P(Languages, KxwxLabelLanguageGuiTest, testing::ValuesIn(kLanguages),
                         gui::CaseName());

// The print settings as the program starts: none until the first printer
// makes them; those of the earlier tests come back afterwards.
class FreshPrintSettings {
public:
    FreshPrintSettings()
    {
        KxwxPrinter::mPrintData = nullptr;
        KxwxPrinter::mPageSetupData = nullptr;
    }
    ~FreshPrintSettings()
    {
        delete KxwxPrinter::mPrintData;
        delete KxwxPrinter::mPageSetupData;
        KxwxPrinter::mPrintData = mPrintData;
        KxwxPrinter::mPageSetupData = mPageSetupData;
    }

private:
    wxPrintData* const mPrintData = KxwxPrinter::mPrintData;
    wxPageSetupDialogData* const mPageSetupData = KxwxPrinter::mPageSetupData;
};

// Page Setup shows the label paper; confirmed there, the label prints on a
// page of that paper's size, landscape.
TEST_F(KxwxLabelDialogGuiTest, PrintsOnThePaperConfirmedInPageSetup)
{
    FreshPrintSettings fresh;
    KxwxTEPOPrintLabelDialog* dialog = NewDialog();
    ShowPainted(dialog);
    SendLabel("50", "93");
    {
        gui::ModalAnswers answers;
        KxwxGtkDialogAnswer confirm(KxwxGtkDialogAnswer::kConfirmPageSetup);
        answers.Expect(gui::RunAndAnswer(confirm));
        gui::Click(dialog, PATLabelPageSetupBtn);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(confirm.Pressed());
    }
    const std::string pdf = PrintToPDF(dialog, "LabelOnLabelPaper");
    EXPECT_EQ(kxtest::PDFPageSizeMM(pdf), "89 x 36");
    EXPECT_TRUE(
        kxtest::PDFPicture(pdf, std::string(ZENTA_SCREENSHOT_DIR) + "/LabelOnLabelPaper", 300));
}

// The Info page's texts as long as a person may type them (60 characters,
// the notes in lines).
const char* const kLongInfoTexts[] = {
    "ReportJobInfo\tSpring catalogue 2027, cover and inside pages, second proof",
    "ReportPrinterInfo\tWide format proof printer WX-9000 in hall B, left bay, PRN-4",
    "ReportPaperInfo\tSemi-matt proofing paper 250 g/m2, roll 610 mm, batch 44711A",
    "ReportNotesInfo\tSkin tones on page 4 against the signed proof\nGrey balance\nAgain on "
    "Monday",
};

// The page-setup margins of a page `width` x `height` points: left, top,
// right and bottom edges of the area inside them, in points.
struct MarginArea {
    double left, top, right, bottom;
    bool Holds(const kxtest::PDFWord& w) const
    {
        return w.xMin >= left && w.yMin >= top && w.xMax <= right && w.yMax <= bottom;
    }
};

MarginArea InsideMargins(const wxPageSetupDialogData& setup, double width, double height)
{
    const double pointsPerMM = 72 / 25.4;
    return {setup.GetMarginTopLeft().x * pointsPerMM, setup.GetMarginTopLeft().y * pointsPerMM,
            width - setup.GetMarginBottomRight().x * pointsPerMM,
            height - setup.GetMarginBottomRight().y * pointsPerMM};
}

std::string Box(const kxtest::PDFWord& w)
{
    std::ostringstream text;
    text << "\"" << w.text << "\" " << w.xMin << "," << w.yMin << " - " << w.xMax << "," << w.yMax;
    return text.str();
}

// Printed on the printing system's paper (A4 landscape) with the longest
// Info texts, every word and line of the label lies inside the page-setup
// margins, every shortened value ends in "..." on the page, and no text runs
// into another.
TEST_F(KxwxLabelDialogGuiTest, PrintedLongInfoTextsStayInsideTheMarginsAndApart)
{
    FreshPrintSettings fresh;
    KxwxTEPOPrintLabelDialog* dialog = NewDialog();
    ShowPainted(dialog);
    SendLabel("50", "93");
    for (const char* value : kLongInfoTexts) FromLibrary(CmdItemUpdate, kMainWindowId, 0, 0, value);
    // As the person chooses the paper in the print dialog.
    KxwxPrinter::mPrintData->SetPaperId(wxPAPER_A4);
    const std::string pdf = PrintToPDF(dialog, "LabelLongInfo");
    ASSERT_EQ(kxtest::PDFPageSizeMM(pdf), "297 x 210");
    const kxtest::PDFPageWords page = kxtest::PDFWords(pdf);
    ASSERT_FALSE(page.words.empty())
        << "no words read from " << pdf << " (pdftotext, poppler-utils)";
    const MarginArea area = InsideMargins(*KxwxPrinter::mPageSetupData, page.width, page.height);

    int shortened = 0;
    for (size_t i = 0; i < page.words.size(); ++i) {
        const kxtest::PDFWord& word = page.words[i];
        EXPECT_TRUE(area.Holds(word)) << Box(word) << " outside " << area.left << "," << area.top
                                      << " - " << area.right << "," << area.bottom;
        const std::string& text = word.text;
        shortened += text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0 ? 1 : 0;
        // Boxes of one line may touch; none reaches into another.
        for (size_t j = i + 1; j < page.words.size(); ++j) {
            const kxtest::PDFWord& other = page.words[j];
            const double across = std::min(word.xMax, other.xMax) - std::max(word.xMin, other.xMin);
            const double down = std::min(word.yMax, other.yMax) - std::max(word.yMin, other.yMin);
            EXPECT_FALSE(across > 0.5 && down > 0.5) << Box(word) << " over " << Box(other);
        }
    }
    // Job, printer, paper and notes.
    EXPECT_EQ(shortened, 4) << kxtest::PDFText(pdf);
    // The Job value ends well before the Notes label: further apart than its
    // own words are.
    auto word = [&page](const std::string& text) {
        const auto found =
            std::find_if(page.words.begin(), page.words.end(),
                         [&text](const kxtest::PDFWord& w) { return w.text == text; });
        return found != page.words.end() ? &*found : nullptr;
    };
    const kxtest::PDFWord* notes = word("Notes:");
    const kxtest::PDFWord* spring = word("Spring");
    const kxtest::PDFWord* catalogue = word("catalogue");
    ASSERT_TRUE(notes != nullptr && spring != nullptr && catalogue != nullptr)
        << kxtest::PDFText(pdf);
    const kxtest::PDFWord* beforeNotes = nullptr;
    for (const kxtest::PDFWord& w : page.words)
        if (w.yMin < notes->yMax && w.yMax > notes->yMin && w.xMin < notes->xMin &&
            (beforeNotes == nullptr || w.xMax > beforeNotes->xMax))
            beforeNotes = &w;
    ASSERT_NE(beforeNotes, nullptr);
    EXPECT_GT(notes->xMin - beforeNotes->xMax, 2 * (catalogue->xMin - spring->xMax))
        << Box(*beforeNotes) << " then " << Box(*notes);

    // The lines: nothing inked outside the margins.
    const std::string picture = std::string(ZENTA_SCREENSHOT_DIR) + "/LabelLongInfo";
    const int dpi = 100;
    ASSERT_TRUE(kxtest::PDFPicture(pdf, picture, dpi));
    const wxImage image(wxString::FromUTF8(picture + ".png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    const double pixelsPerPoint = dpi / 72.0;
    const wxRect inside(wxPoint(static_cast<int>(area.left * pixelsPerPoint),
                                static_cast<int>(area.top * pixelsPerPoint)),
                        wxPoint(static_cast<int>(area.right * pixelsPerPoint + 1),
                                static_cast<int>(area.bottom * pixelsPerPoint + 1)));
    int outside = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 &&
                image.GetBlue(x, y) < 128 && !inside.Contains(x, y))
                ++outside;
    EXPECT_EQ(outside, 0) << "inked pixels outside the margins";
}

// The README's picture of the label: the shipped sample evaluation of a
// certified proof with the shipped string tables in English.
// ZENTA_WRITE_README_PICTURES=1 writes it to docs/label.png; otherwise the
// committed picture must show what the label draws now, pixel for pixel.
TEST_F(KxwxLabelDialogGuiTest, ReadmePictureIsTheLabelWithTheShippedTexts)
{
    gui::LoadShippedStringTables(kKxLanguageEnglish);

    KxwxTEPOPrintLabelDialog* dialog = NewDialog(kKxMethodIso12647_7);
    ShowPainted(dialog);
    SendShippedSample(false);
    const wxImage label = RenderLabel(dialog, "Label-Readme");
    KxLanguage::Delete();
    ASSERT_TRUE(label.IsOk());
    EXPECT_EQ(label.GetSize(), dialog->GetLabelPanel()->GetSize());

    const wxString committed = wxString::FromUTF8(ZENTA_SOURCE_DIR "/docs/label.png");
    if (std::getenv("ZENTA_WRITE_README_PICTURES") != nullptr) {
        wxFileName::Mkdir(ZENTA_SOURCE_DIR "/docs", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(label.SaveFile(committed, wxBITMAP_TYPE_PNG));
    }
    const wxImage readme(committed, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(readme.IsOk()) << "run this test with ZENTA_WRITE_README_PICTURES=1";
    EXPECT_TRUE(kxtest::SamePicture(readme, label));
}

}  // namespace
