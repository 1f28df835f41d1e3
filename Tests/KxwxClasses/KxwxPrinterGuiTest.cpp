// The printer object's shared settings and papers, and its printouts drawing
// into a memory device context set up as a printer page. Nothing here opens
// a print, preview or page-setup dialog: the modal hook answers the print and
// page-setup dialogs before they are shown.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>

#include "GuiHarness.h"
#include "KxwxPrinter.h"

namespace {

// Fills its picture in red and remembers how it was asked to draw.
class TestDrawer : public Drawer {
public:
    TestDrawer(int width, int height, int pages) : mWidth(width), mHeight(height), mPages(pages) {}

    void Draw(wxDC& dc, int page) override
    {
        ++mDraws;
        mDC = &dc;
        mPage = page;
        dc.GetUserScale(&mScaleX, &mScaleY);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxRED_BRUSH);
        dc.DrawRectangle(0, 0, mWidth, mHeight);
    }
    void Size(int* width, int* height) override
    {
        if (width != nullptr)
            *width = mWidth;
        if (height != nullptr)
            *height = mHeight;
    }
    int PageCount() override { return mPages; }

    int mWidth;
    int mHeight;
    int mPages;
    int mDraws = 0;
    wxDC* mDC = nullptr;
    int mPage = 0;
    double mScaleX = 0;
    double mScaleY = 0;
};

// A printer page of 400 x 300 pixels (34 x 25 mm at 300 pixels per inch)
// on a white memory bitmap, handed to a printout as the toolkit would.
class Page {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    Page() : mBitmap(kWidth, kHeight, 24)
    {
        mDC.SelectObject(mBitmap);
        mDC.SetBackground(*wxWHITE_BRUSH);
        mDC.Clear();
    }
    ~Page() { mDC.SelectObject(wxNullBitmap); }

    void SetUp(KxwxPrintout& printout)
    {
        printout.SetDC(&mDC);
        printout.SetPPIPrinter(300, 300);
        printout.SetPPIScreen(96, 96);
        printout.SetPageSizePixels(kWidth, kHeight);
        printout.SetPaperRectPixels(wxRect(0, 0, kWidth, kHeight));
        printout.SetPageSizeMM(34, 25);
    }

    wxImage Picture()
    {
        mDC.SelectObject(wxNullBitmap);
        const wxImage image = mBitmap.ConvertToImage();
        mDC.SelectObject(mBitmap);
        return image;
    }

    wxMemoryDC& DC() { return mDC; }

private:
    wxBitmap mBitmap;
    wxMemoryDC mDC;
};

std::string Text(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

bool IsRed(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
}

class KxwxPrinterGuiTest : public testing::Test {};

TEST_F(KxwxPrinterGuiTest, ConstructorWithADrawerWritesPaperZeroToTheSharedSettings)
{
    // A printer without a drawer leaves existing settings alone.
    TestDrawer drawer(100, 50, 1);
    KxwxPrinter first(&drawer, "first");
    KxwxPrinter::mPrintData->SetPrinterName("Chosen before");
    KxwxPrinter::mPageSetupData->SetMarginTopLeft(wxPoint(9, 9));
    const wxPrintData* printData = KxwxPrinter::mPrintData;
    const wxPageSetupDialogData* pageSetupData = KxwxPrinter::mPageSetupData;
    {
        KxwxPrinter without(nullptr, "without");
        EXPECT_EQ(without.GetPapers().GetCount(), 0);
        EXPECT_EQ(KxwxPrinter::mPrintData->GetPrinterName(), "Chosen before");
        EXPECT_EQ(KxwxPrinter::mPageSetupData->GetMarginTopLeft(), wxPoint(9, 9));
    }

    KxwxPrinter printer(&drawer, "Print label");
    EXPECT_EQ(KxwxPrinter::mPrintData, printData);
    EXPECT_EQ(KxwxPrinter::mPageSetupData, pageSetupData);
    EXPECT_EQ(printer.GetPapers().GetCount(), 3);
    EXPECT_EQ(printer.GetCurrentPaper(), 0);
    EXPECT_EQ(printer.GetFitMode(), kKxPrintFitPageMargins);
    EXPECT_EQ(printer.GetResolution(), 96);
    EXPECT_EQ(printer.GetCentring(), 0);
    EXPECT_EQ(printer.GetPrintTitle(), "Print label");
    EXPECT_EQ(KxwxPrinter::mPrintData->GetPrinterName(), "");
    EXPECT_EQ(KxwxPrinter::mPrintData->GetOrientation(), wxLANDSCAPE);
    const wxPageSetupDialogData& pageSetup = *KxwxPrinter::mPageSetupData;
    // 35.7 x 88.5 mm with margins of 6, 2 and 2, 1 mm.
    EXPECT_EQ(pageSetup.GetPaperSize(), wxSize(36, 89));
    EXPECT_EQ(pageSetup.GetMarginTopLeft(), wxPoint(6, 2));
    EXPECT_EQ(pageSetup.GetMarginBottomRight(), wxPoint(2, 1));
    EXPECT_EQ(pageSetup.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_FALSE(pageSetup.GetDefaultMinMargins());
    EXPECT_TRUE(pageSetup.GetEnableMargins());
    EXPECT_TRUE(pageSetup.GetEnableOrientation());
    EXPECT_TRUE(pageSetup.GetEnablePaper());
    EXPECT_TRUE(pageSetup.GetEnablePrinter());
    EXPECT_FALSE(pageSetup.GetEnableHelp());
}

TEST_F(KxwxPrinterGuiTest, SetPaperTypeTakesPapersInTheTableOnly)
{
    // Applied in order: an index outside the table keeps the paper before.
    const struct {
        int index;
        int orientation;
        wxSize paperTenths;
        wxPoint topLeftMM;
        wxSize paperMM;
    } steps[] = {
        {2, wxPORTRAIT, wxSize(572, 318), wxPoint(1, 2), wxSize(57, 32)},
        {3, wxPORTRAIT, wxSize(572, 318), wxPoint(1, 2), wxSize(57, 32)},
        {1, wxLANDSCAPE, wxSize(540, 1008), wxPoint(5, 2), wxSize(54, 101)},
        {-1, wxLANDSCAPE, wxSize(540, 1008), wxPoint(5, 2), wxSize(54, 101)},
        {0, wxLANDSCAPE, wxSize(357, 885), wxPoint(6, 2), wxSize(36, 89)},
    };
    TestDrawer drawer(100, 50, 1);
    KxwxPrinter printer(&drawer, "papers");
    printer.SetPrinterName("Label printer");
    for (const auto& step : steps) {
        printer.SetPaperType(step.index);
        EXPECT_EQ(printer.GetCurrentPaper(), step.index);
        EXPECT_EQ(printer.GetOrientation(), step.orientation) << step.index;
        EXPECT_EQ(printer.GetPaperSize(), step.paperTenths) << step.index;
        EXPECT_EQ(printer.GetSize1(), step.paperTenths) << step.index;
        EXPECT_EQ(printer.GetMarginTopLeft(), step.topLeftMM) << step.index;
        EXPECT_EQ(printer.GetMarginBottomRight(), wxPoint(2, 1)) << step.index;
        // The shared settings are written in every case.
        EXPECT_EQ(KxwxPrinter::mPrintData->GetPrinterName(), "Label printer");
        EXPECT_EQ(KxwxPrinter::mPrintData->GetOrientation(), step.orientation) << step.index;
        EXPECT_EQ(KxwxPrinter::mPageSetupData->GetPaperSize(), step.paperMM) << step.index;
        EXPECT_EQ(KxwxPrinter::mPageSetupData->GetMarginTopLeft(), step.topLeftMM) << step.index;
        EXPECT_EQ(KxwxPrinter::mPageSetupData->GetMarginBottomRight(), wxPoint(2, 1)) << step.index;
    }

    // Read back, the printer holds the paper's whole millimetres in tenths
    // and the margins as they are, and writing them again changes nothing.
    printer.GetSettings();
    EXPECT_EQ(printer.GetPaperSize(), wxSize(360, 890));
    EXPECT_EQ(printer.GetMarginTopLeft(), wxPoint(6, 2));
    EXPECT_EQ(printer.GetMarginBottomRight(), wxPoint(2, 1));
    EXPECT_EQ(printer.GetSize1(), wxSize(357, 885));
    printer.UpdateSettings();
    EXPECT_EQ(KxwxPrinter::mPageSetupData->GetPaperSize(), wxSize(36, 89));
    EXPECT_EQ(KxwxPrinter::mPageSetupData->GetMarginTopLeft(), wxPoint(6, 2));
    EXPECT_EQ(KxwxPrinter::mPageSetupData->GetMarginBottomRight(), wxPoint(2, 1));
}

TEST_F(KxwxPrinterGuiTest, PagesComeFromTheDrawer)
{
    for (const int pages : {0, 1, 3}) {
        TestDrawer drawer(100, 50, pages);
        KxwxPrinter printer(&drawer, "pages");
        std::unique_ptr<KxwxPrintout> printout(printer.MakePrintout("pages"));
        // One page until the printing starts.
        EXPECT_TRUE(printout->HasPage(1));
        printout->OnPreparePrinting();
        EXPECT_EQ(printout->GetPageCount(), pages);
        const struct {
            int page;
            bool has;
        } cases[] = {
            {-1, false}, {0, false}, {1, pages >= 1}, {pages, pages >= 1}, {pages + 1, false}};
        for (const auto& c : cases)
            EXPECT_EQ(printout->HasPage(c.page), c.has) << c.page << " of " << pages;
        int minPage = -1, maxPage = -1, pageFrom = -1, pageTo = -1;
        printout->GetPageInfo(&minPage, &maxPage, &pageFrom, &pageTo);
        EXPECT_EQ(minPage, 1);
        EXPECT_EQ(maxPage, pages);
        EXPECT_EQ(pageFrom, 1);
        EXPECT_EQ(pageTo, pages);
    }
}

// Both printouts of a preview fit as a new printout does, whatever the
// printer's own fit settings; only a print takes those.
TEST_F(KxwxPrinterGuiTest, PreviewPrintoutsKeepTheirCreationFitSettings)
{
    TestDrawer drawer(100, 50, 1);
    KxwxPrinter printer(&drawer, "Print label");
    printer.SetFitMode(kKxPrintFitResolution);
    printer.SetResolution(150);
    printer.SetCentring(4);
    const KxwxPrinter::PreviewPrintouts printouts = printer.MakePreviewPrintouts();
    const struct {
        const KxwxPrintout* printout;
        const char* title;
    } cases[] = {{printouts.preview.get(), "Preview"}, {printouts.print.get(), "Print label"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.printout->GetTitle(), c.title);
        EXPECT_EQ(c.printout->GetDrawer(), &drawer);
        EXPECT_EQ(c.printout->GetFitMode(), kKxPrintFitPageMargins) << c.title;
        EXPECT_EQ(c.printout->GetResolution(), kKxPrintDefaultResolution) << c.title;
        EXPECT_EQ(c.printout->GetCentring(), 0) << c.title;
    }
}

// One way of a printer to use the shared settings.
struct PrinterRun {
    const char* name;
    std::function<bool(KxwxPrinter&)> run;
};

const PrinterRun kPrinterRuns[] = {
    {"print", [](KxwxPrinter& printer) { return printer.DoPrint(true); }},
    {"page setup", [](KxwxPrinter& printer) { return printer.DoPageSetup(); }},
    {"preview", [](KxwxPrinter& printer) { return printer.DoPrintPreview(); }},
};

// Every printer of the process prints from the same settings: while one
// printer's print or page setup runs, another printer starts nothing, and
// once it has returned the other's runs open their dialog again.
TEST_F(KxwxPrinterGuiTest, NoPrinterRunsInsideAnothersPrintOrPageSetup)
{
    TestDrawer drawer(100, 50, 1);
    const PrinterRun& pageSetup = kPrinterRuns[1];
    for (const PrinterRun& outer : {kPrinterRuns[0], kPrinterRuns[1]}) {
        for (const PrinterRun& inner : kPrinterRuns) {
            SCOPED_TRACE(std::string(inner.name) + " inside the " + outer.name);
            KxwxPrinter first(&drawer, "first");
            KxwxPrinter second(&drawer, "second");
            gui::ModalAnswers answers;
            bool innerStarted = false;
            answers.Expect([&](wxDialog&) {
                innerStarted = inner.run(second);
                return int(wxID_CANCEL);
            });
            EXPECT_FALSE(outer.run(first));
            EXPECT_FALSE(innerStarted);
            EXPECT_EQ(answers.Shown(), 1) << "dialogs shown";
            answers.Expect([](wxDialog&) { return int(wxID_CANCEL); });
            EXPECT_FALSE(pageSetup.run(second));
            EXPECT_EQ(answers.Shown(), 2) << "the page setup after the " << outer.name;
        }
    }
}

TEST_F(KxwxPrinterGuiTest, FitModesScaleThePage)
{
    const struct {
        const char* name;
        int mode;
        wxSize drawer;
        int resolution;
        double scaleX;
        double scaleY;
        wxRect fitted;
    } cases[] = {
        // Picture 200 x 100 on a page of 400 x 300 pixels, 34 x 25 mm.
        {"paper", kKxPrintFitPaper, wxSize(200, 100), 96, 2.0, 2.0, wxRect(0, 0, 200, 150)},
        // Inside paper 0's margins of 6, 2 and 2, 1 mm (11.76 by 12 pixels
        // a millimetre): 306 x 264 pixels from 71, 24; the width decides.
        {"margins", kKxPrintFitPageMargins, wxSize(200, 100), 96, 1.53, 1.53,
         wxRect(1, 0, 200, 173)},
        {"page", kKxPrintFitPage, wxSize(200, 100), 96, 2.0, 2.0, wxRect(0, 0, 200, 150)},
        // 300 printer pixels per inch against the screen's 96.
        {"screen on page", kKxPrintFitScreenOnPage, wxSize(200, 100), 96, 3.125, 3.125,
         wxRect(0, 0, 128, 96)},
        {"screen on paper", kKxPrintFitScreenOnPaper, wxSize(200, 100), 96, 3.125, 3.125,
         wxRect(0, 0, 128, 96)},
        {"screen on device", kKxPrintFitScreenOnDevice, wxSize(200, 100), 96, 1.0, 1.0,
         wxRect(0, 0, 400, 300)},
        // The drawer's own pixels per inch; the area is the page's.
        {"resolution", kKxPrintFitResolution, wxSize(100, 50), 150, 2.0, 2.0,
         wxRect(0, 0, 400, 300)},
        {"no resolution", kKxPrintFitResolution, wxSize(100, 50), 0, 3.125, 3.125,
         wxRect(0, 0, 400, 300)},
        {"negative resolution", kKxPrintFitResolution, wxSize(100, 50), -150, 3.125, 3.125,
         wxRect(0, 0, 400, 300)},
        // A drawer without a size is fitted with the device context's.
        {"width 0", kKxPrintFitPaper, wxSize(0, 50), 96, 1.0, 1.0, wxRect(0, 0, 400, 300)},
        {"height 0", kKxPrintFitPage, wxSize(200, 0), 96, 1.0, 1.0, wxRect(0, 0, 400, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDrawer drawer(c.drawer.x, c.drawer.y, 1);
        KxwxPrinter printer(&drawer, "fit");
        printer.SetFitMode(c.mode);
        printer.SetResolution(c.resolution);
        std::unique_ptr<KxwxPrintout> printout(printer.MakePrintout("fit"));
        Page page;
        page.SetUp(*printout);
        EXPECT_TRUE(printout->OnPrintPage(1));
        EXPECT_EQ(drawer.mDraws, 1);
        EXPECT_EQ(drawer.mDC, &page.DC());
        EXPECT_EQ(drawer.mPage, 1);
        EXPECT_NEAR(drawer.mScaleX, c.scaleX, 1e-6);
        EXPECT_NEAR(drawer.mScaleY, c.scaleY, 1e-6);
        EXPECT_EQ(Text(printout->GetFittedArea()), Text(c.fitted));
    }
}

// Fit mode 1 puts the label's top-left corner at the page-setup margins of
// paper 0, 6 mm from the left and 2 mm from the top (70.6 and 24 pixels; the
// toolkit's logical origin makes the first 70), and scales it to the width
// between the left and right margins (306 pixels).
TEST_F(KxwxPrinterGuiTest, PageMarginsPlaceTheLabel)
{
    TestDrawer drawer(200, 100, 1);
    KxwxPrinter printer(&drawer, "label");
    std::unique_ptr<KxwxPrintout> printout(printer.MakePrintout("label"));
    Page page;
    page.SetUp(*printout);
    ASSERT_TRUE(printout->OnPrintPage(1));
    const wxImage picture = page.Picture();
    const struct {
        int x;
        int y;
        bool red;
    } pixels[] = {
        {70, 24, true},   {69, 24, false},   {70, 23, false},
        {375, 176, true}, {376, 100, false}, {200, 177, false},
    };
    for (const auto& p : pixels) EXPECT_EQ(IsRed(picture, p.x, p.y), p.red) << p.x << "," << p.y;
}

TEST_F(KxwxPrinterGuiTest, CentringMovesTheScaledPicture)
{
    // 100 x 50 drawer pixels at 150 per inch are 200 x 100 printer pixels;
    // centred on the 400 x 300 page they start at 100, 100.
    const struct {
        int centring;
        wxPoint topLeft;
    } cases[] = {
        {4, wxPoint(100, 100)}, {2, wxPoint(100, 0)}, {1, wxPoint(0, 100)}, {0, wxPoint(0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centring);
        TestDrawer drawer(100, 50, 1);
        KxwxPrinter printer(&drawer, "centred");
        printer.SetFitMode(kKxPrintFitResolution);
        printer.SetResolution(150);
        printer.SetCentring(c.centring);
        std::unique_ptr<KxwxPrintout> printout(printer.MakePrintout("centred"));
        Page page;
        page.SetUp(*printout);
        ASSERT_TRUE(printout->OnPrintPage(1));
        const wxImage picture = page.Picture();
        const wxPoint& p = c.topLeft;
        EXPECT_TRUE(IsRed(picture, p.x, p.y));
        EXPECT_TRUE(IsRed(picture, p.x + 199, p.y + 99));
        EXPECT_FALSE(IsRed(picture, p.x + 200, p.y + 50));
        EXPECT_FALSE(IsRed(picture, p.x + 100, p.y + 100));
        if (p.x > 0) {
            EXPECT_FALSE(IsRed(picture, p.x - 1, p.y));
        }
        if (p.y > 0) {
            EXPECT_FALSE(IsRed(picture, p.x, p.y - 1));
        }
    }
}

TEST_F(KxwxPrinterGuiTest, UnknownFitModeAsksHowAndDrawsUnfitted)
{
    for (const int mode : {-1, 7}) {
        TestDrawer drawer(100, 50, 1);
        KxwxPrinter printer(&drawer, "unknown");
        printer.SetFitMode(mode);
        std::unique_ptr<KxwxPrintout> printout(printer.MakePrintout("unknown"));
        Page page;
        page.SetUp(*printout);
        gui::ModalAnswers answers;
        answers.ExpectMessageBox(wxID_OK);
        EXPECT_TRUE(printout->OnPrintPage(1));
        ASSERT_EQ(answers.Boxes().size(), 1u) << mode;
        EXPECT_EQ(answers.Boxes()[0].message, "How did i get here?");
        EXPECT_EQ(answers.Boxes()[0].caption, std::string(wxMessageBoxCaptionStr));
        EXPECT_EQ(answers.Boxes()[0].style & (wxOK | wxCANCEL | wxYES_NO), wxOK);
        EXPECT_EQ(drawer.mDraws, 1);
        EXPECT_EQ(drawer.mScaleX, 1.0);
        EXPECT_EQ(drawer.mScaleY, 1.0);
        const wxImage picture = page.Picture();
        EXPECT_TRUE(IsRed(picture, 99, 49));
        EXPECT_FALSE(IsRed(picture, 100, 50));
    }
}

TEST_F(KxwxPrinterGuiTest, NoDeviceContextPrintsNothing)
{
    TestDrawer drawer(100, 50, 1);
    KxwxPrinter printer(&drawer, "no page");
    std::unique_ptr<KxwxPrintout> printout(printer.MakePrintout("no page"));
    EXPECT_FALSE(printout->OnPrintPage(1));
    EXPECT_EQ(drawer.mDraws, 0);
    int w = -1, h = -1;
    printout->Size(&w, &h, nullptr);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
}

// The fitted area and scale of a fit-mode-1 page: what decides the printed
// label's size.
std::string FittedLabel(KxwxPrinter& printer, TestDrawer& drawer)
{
    std::unique_ptr<KxwxPrintout> printout(printer.MakePrintout("fitted"));
    Page page;
    page.SetUp(*printout);
    printout->OnPrintPage(1);
    return Text(printout->GetFittedArea()) + " at " + std::to_string(drawer.mScaleX);
}

// Answers the page-setup dialog with OK once `choose` has changed its data,
// as the user would in the dialog.
gui::ModalAnswers::Answer ConfirmPageSetup(std::function<void(wxPageSetupDialogData&)> choose)
{
    return [choose](wxDialog& dialog) {
        auto* setup = dynamic_cast<wxPageSetupDialogBase*>(&dialog);
        if (setup == nullptr) {
            ADD_FAILURE() << "not the page setup";
            return int(wxID_CANCEL);
        }
        choose(setup->GetPageSetupDialogData());
        return int(wxID_OK);
    };
}

TEST_F(KxwxPrinterGuiTest, ConfirmedPageSetupKeepsTheLabelsSize)
{
    // The page-setup dialog is answered by the modal hook and never shown;
    // the answer hands back what GTK's dialog gives for a label paper: its
    // default margins of a quarter inch.
    TestDrawer drawer(200, 100, 1);
    KxwxPrinter printer(&drawer, "setup");
    const std::string label = FittedLabel(printer, drawer);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        gui::ModalAnswers answers;
        answers.Expect(ConfirmPageSetup([](wxPageSetupDialogData& chosen) {
            chosen.SetMarginTopLeft(wxPoint(6, 6));
            chosen.SetMarginBottomRight(wxPoint(6, 6));
        }));
        EXPECT_TRUE(printer.DoPageSetup());
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(printer.GetMarginTopLeft(), wxPoint(6, 2));
        EXPECT_EQ(printer.GetMarginBottomRight(), wxPoint(2, 1));
        // Printing writes the printer back to the shared settings.
        printer.UpdateSettings();
        EXPECT_EQ(KxwxPrinter::mPageSetupData->GetPaperSize(), wxSize(36, 89));
        EXPECT_EQ(KxwxPrinter::mPageSetupData->GetMarginTopLeft(), wxPoint(6, 2));
        EXPECT_EQ(KxwxPrinter::mPageSetupData->GetMarginBottomRight(), wxPoint(2, 1));
        EXPECT_EQ(FittedLabel(printer, drawer), label);
    }
}

// The shared settings carry a confirmed page setup to the next printer,
// which writes paper 0 and its own printer name over it in its constructor;
// the print data's other choices, such as the printing system's paper, stay.
TEST_F(KxwxPrinterGuiTest, LaterPrinterWritesPaperZeroOverAConfirmedPageSetup)
{
    TestDrawer drawer(200, 100, 1);
    const wxPaperSize paperBefore =
        KxwxPrinter::mPrintData != nullptr ? KxwxPrinter::mPrintData->GetPaperId() : wxPAPER_NONE;
    {
        KxwxPrinter first(&drawer, "first");
        gui::ModalAnswers answers;
        answers.Expect(ConfirmPageSetup([](wxPageSetupDialogData& chosen) {
            chosen.GetPrintData().SetPaperId(wxPAPER_A5);
            chosen.GetPrintData().SetPrinterName("Office");
            chosen.GetPrintData().SetOrientation(wxPORTRAIT);
        }));
        ASSERT_TRUE(first.DoPageSetup());
        EXPECT_EQ(KxwxPrinter::mPrintData->GetPaperId(), wxPAPER_A5);
        EXPECT_EQ(first.GetPrinterName(), "Office");
        EXPECT_EQ(first.GetOrientation(), wxPORTRAIT);
    }

    KxwxPrinter later(&drawer, "later");
    EXPECT_EQ(KxwxPrinter::mPrintData->GetPrinterName(), "");
    EXPECT_EQ(KxwxPrinter::mPrintData->GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(KxwxPrinter::mPrintData->GetPaperId(), wxPAPER_A5);
    EXPECT_EQ(KxwxPrinter::mPageSetupData->GetPaperSize(), wxSize(36, 89));
    EXPECT_EQ(KxwxPrinter::mPageSetupData->GetMarginTopLeft(), wxPoint(6, 2));
    EXPECT_EQ(KxwxPrinter::mPageSetupData->GetMarginBottomRight(), wxPoint(2, 1));
    KxwxPrinter::mPrintData->SetPaperId(paperBefore);
}

TEST_F(KxwxPrinterGuiTest, PrintingReportsWhetherThePageWasPrinted)
{
    // The print dialog is answered by the modal hook, so nothing is shown and
    // nothing printed. "printed" chooses a printer as GTK's dialog does: in
    // the native settings shared by the copies of the print data.
    const struct {
        const char* name;
        int answer;
        bool printed;
        const char* printerAfter;
        bool box;
    } cases[] = {
        {"printed", wxID_OK, true, "Chosen", false},
        {"cancelled", wxID_CANCEL, false, "Label printer", false},
        {"failed", wxID_NO, false, "Label printer", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDrawer drawer(100, 50, 1);
        KxwxPrinter printer(&drawer, "Print label");
        printer.SetPrinterName("Label printer");
        gui::ModalAnswers answers;
        answers.Expect([&c](wxDialog& dialog) {
            auto* print = dynamic_cast<wxPrintDialogBase*>(&dialog);
            if (print == nullptr) {
                ADD_FAILURE() << "not the print dialog";
                return int(wxID_CANCEL);
            }
            if (c.answer == wxID_OK) {
                wxPrintData chosen = print->GetPrintDialogData().GetPrintData();
                chosen.SetPrinterName("Chosen");
                chosen.ConvertToNative();
            }
            return c.answer;
        });
        if (c.box)
            answers.ExpectMessageBox(wxID_OK);
        EXPECT_EQ(printer.DoPrint(true), c.printed);
        EXPECT_TRUE(answers.AllAnswered());
        ASSERT_EQ(answers.Boxes().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(answers.Boxes()[0].message,
                      "There was a problem printing.\nPerhaps your current printer is not set "
                      "correctly?");
            EXPECT_EQ(answers.Boxes()[0].caption, "Printing");
            EXPECT_EQ(answers.Boxes()[0].parent, nullptr);
        }
        EXPECT_EQ(drawer.mDraws, 0);
        EXPECT_EQ(KxwxPrinter::mPrintData->GetPrinterName().ToStdString(), c.printerAfter);
        printer.GetSettings();
        EXPECT_EQ(printer.GetPrinterName().ToStdString(), c.printerAfter);
    }
}

TEST_F(KxwxPrinterGuiTest, PageSetupNeedsSharedSettings)
{
    wxPrintData* const printData = KxwxPrinter::mPrintData;
    wxPageSetupDialogData* const pageSetupData = KxwxPrinter::mPageSetupData;
    KxwxPrinter::mPageSetupData = nullptr;
    KxwxPrinter without(nullptr, "without");
    EXPECT_FALSE(without.DoPageSetup());
    EXPECT_EQ(KxwxPrinter::mPageSetupData, nullptr);
    KxwxPrinter::mPrintData = printData;
    KxwxPrinter::mPageSetupData = pageSetupData;
}

}  // namespace
