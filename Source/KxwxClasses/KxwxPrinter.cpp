#include "KxwxPrinter.h"

#include <memory>

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>

#include "KxAppLib.h"
#include "KxLanguage.h"
#include "KxwxGtk.h"
#include "KxwxModalLoops.h"
#include "KxwxStdDialogs.h"
#include "KxwxTools.h"

wxPrintData* KxwxPrinter::mPrintData = nullptr;
wxPageSetupDialogData* KxwxPrinter::mPageSetupData = nullptr;
bool KxwxPrinter::mRunning = false;

namespace {

struct BuiltInPaper {
    const char* name;
    wxSize size;
    wxPoint marginTopLeft;
    wxPoint marginBottomRight;
    int orientation;
};

// Sizes in tenths of a millimetre, margins in millimetres.
const BuiltInPaper kBuiltInPapers[] = {
    {"DYMO 99012", wxSize(357, 885), wxPoint(6, 2), wxPoint(2, 1), wxLANDSCAPE},
    {"DYMO 99014", wxSize(540, 1008), wxPoint(5, 2), wxPoint(2, 1), wxLANDSCAPE},
    {"DYMO 11354", wxSize(572, 318), wxPoint(1, 2), wxPoint(2, 1), wxPORTRAIT},
};

wxPrintOrientation ToOrientation(int orientation)
{
    return orientation == wxLANDSCAPE ? wxLANDSCAPE : wxPORTRAIT;
}

void ShowOkBox(const KxString& message, const KxString& caption)
{
    KxwxMessageDialog(nullptr, message, caption, wxOK | wxCENTRE, wxDefaultPosition);
}

}  // namespace

// ---------------------------------------------------------------- papers

PrinterPapers::PrinterPapers()
    : mSize1(0, 0),
      mSize2(0, 0),
      mMarginTopLeft(0, 0),
      mMarginBottomRight(0, 0),
      mOrientation(wxPORTRAIT)
{
}

void KxAppendLabelPapers(KxArray<PrinterPapers>& papers)
{
    for (const BuiltInPaper& paper : kBuiltInPapers) {
        papers.AddBack(PrinterPapers());
        PrinterPapers& record = papers.Back();
        record.mName = KxString(paper.name);
        record.mSize1 = paper.size;
        record.mSize2 = paper.size;
        record.mMarginTopLeft = paper.marginTopLeft;
        record.mMarginBottomRight = paper.marginBottomRight;
        record.mOrientation = paper.orientation;
    }
}

// ---------------------------------------------------------------- printout

KxwxPrintout::KxwxPrintout(const wxString& title, Drawer* drawer,
                           wxPageSetupDialogData* pageSetupData)
    : wxPrintout(title), mDrawer(drawer), mPageSetupData(pageSetupData), mFittedArea(0, 0, 0, 0)
{
}

int KxwxPrintout::DrawerPageCount() const
{
    return mDrawer != nullptr ? mDrawer->PageCount() : 0;
}

void KxwxPrintout::OnPreparePrinting()
{
    mPageCount = DrawerPageCount();
    // Every run prints from the shared print data, whose GTK side holds the
    // run while it is on (a preview has none).
    if (KxwxPrinter::mPrintData == nullptr)
        return;
    // The library may have quit, or closed the drawer's window, while the
    // print dialog was open: nothing is printed for it any more.
    if (!KxwxModalLoops::MayOpen(dynamic_cast<wxWindow*>(mDrawer))) {
        KxwxGtk::CancelPrintRun(*KxwxPrinter::mPrintData);
        return;
    }
    // GTK moves the origin of each printed page into the page margins by rules
    // of its own for each orientation (in landscape by the bottom and the left
    // margin), and the toolkit's printer device context moves it back by the
    // left and the top margin, to the paper's corner. In landscape the two
    // differ: on A4 the page began 0.31 inch right of the paper's edge,
    // and a label fitted to the page-setup margins ran off the paper's right
    // side. Every page of a print is given no margins of GTK's, so that both
    // leave the origin at the paper's corner, where the fitting takes it to be.
    // (The fitting keeps the page-setup margins; GTK's are only where it would
    // put the origin.)
    KxwxGtk::LayPagesFromThePapersCorner(*KxwxPrinter::mPrintData);
}

bool KxwxPrintout::HasPage(int page)
{
    return page > 0 && page <= mPageCount;
}

bool KxwxPrintout::OnPrintPage(int page)
{
    // False cancels the print: nothing is printed for a library that quit,
    // also when the quit came while the print dialog was closing.
    if (GetDC() == nullptr || KxAppHasQuit())
        return false;
    DrawPage(page);
    return true;
}

void KxwxPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    const int count = DrawerPageCount();
    if (minPage != nullptr)
        *minPage = 1;
    if (maxPage != nullptr)
        *maxPage = count;
    if (pageFrom != nullptr)
        *pageFrom = 1;
    if (pageTo != nullptr)
        *pageTo = count;
}

void KxwxPrintout::DrawPage(int page)
{
    wxDC* dc = GetDC();
    FitPosition(dc);
    FitPage(dc, mFitMode);
    if (mDrawer != nullptr && dc != nullptr)
        mDrawer->Draw(*dc, page);
}

void KxwxPrintout::Size(int* width, int* height, wxDC* dc)
{
    int w = 0;
    int h = 0;
    if (mDrawer != nullptr)
        mDrawer->Size(&w, &h);
    if (dc != nullptr && (w <= 0 || h <= 0))
        dc->GetSize(&w, &h);
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}

void KxwxPrintout::FitPosition(wxDC* dc)
{
    int w = 0;
    int h = 0;
    Size(&w, &h, dc);
    wxSize ppi;
    GetPPIPrinter(&ppi.x, &ppi.y);
    const wxSize picture = KxPrintScaledSize(wxSize(w, h), ppi, mResolution);

    if (mFittedArea.width > 0 && mFittedArea.height > 0)
        return;
    wxSize page;
    GetPageSizePixels(&page.x, &page.y);
    mFittedArea = wxRect(0, 0, page.x, page.y);

    const wxPoint offset = KxPrintCentringOffset(page, picture, mCentring);
    if (dc != nullptr && offset != wxPoint(0, 0))
        OffsetLogicalOrigin(offset.x, offset.y);
}

void KxwxPrintout::FitPage(wxDC* dc, int mode)
{
    if (dc == nullptr)
        return;
    int w = 0;
    int h = 0;
    Size(&w, &h, dc);
    const wxSize size(w, h);
    // Without shared settings the page margins are none.
    const wxPageSetupDialogData noMargins;
    const wxPageSetupDialogData& pageSetup =
        mPageSetupData != nullptr ? *mPageSetupData : noMargins;

    switch (mode) {
    case kKxPrintFitPaper:
        FitThisSizeToPaper(size);
        mFittedArea = GetLogicalPaperRect();
        break;
    case kKxPrintFitPageMargins:
        FitThisSizeToPageMargins(size, pageSetup);
        mFittedArea = GetLogicalPageMarginsRect(pageSetup);
        break;
    case kKxPrintFitPage:
        FitThisSizeToPage(size);
        mFittedArea = GetLogicalPageRect();
        break;
    case kKxPrintFitScreenOnPage:
        MapScreenSizeToPage();
        mFittedArea = GetLogicalPageRect();
        break;
    case kKxPrintFitScreenOnPaper:
        MapScreenSizeToPaper();
        mFittedArea = GetLogicalPaperRect();
        break;
    case kKxPrintFitScreenOnDevice:
        MapScreenSizeToDevice();
        mFittedArea = GetLogicalPageRect();
        break;
    case kKxPrintFitResolution: {
        wxSize ppi;
        GetPPIPrinter(&ppi.x, &ppi.y);
        dc->SetUserScale(KxPrintScale(ppi.x, mResolution), KxPrintScale(ppi.y, mResolution));
        break;
    }
    default:
        // Intended, though the box comes up while a page is drawn: no choice
        // a person can make leads here, only a mistake in the program, and
        // the box shows it at once. The page is then drawn unfitted.
        ShowOkBox(KxString("How did i get here?"), wxStringToKxString(wxMessageBoxCaptionStr));
        break;
    }
}

// ---------------------------------------------------------------- printer

class KxwxPrinter::SharedRun {
public:
    SharedRun() : mClaimed(!mRunning) { mRunning = true; }
    ~SharedRun()
    {
        if (mClaimed)
            mRunning = false;
    }
    SharedRun(const SharedRun&) = delete;
    SharedRun& operator=(const SharedRun&) = delete;

    bool Claimed() const { return mClaimed; }

private:
    const bool mClaimed;
};

KxwxPrinter::KxwxPrinter(Drawer* drawer, wxString title) : wxFrame(), mDrawer(drawer), mTitle(title)
{
    if (mDrawer == nullptr)
        return;
    InitSupportedPapers();
    SetPaperType(0);
    UpdateSettings();
}

KxwxPrinter::~KxwxPrinter() = default;

wxLayoutDirection KxwxPrinter::GetLayoutDirection() const
{
    if (GetHandle() != nullptr)
        return wxFrame::GetLayoutDirection();
    return wxTheApp != nullptr ? wxTheApp->GetLayoutDirection() : wxLayout_Default;
}

void KxwxPrinter::InitSupportedPapers()
{
    KxAppendLabelPapers(mPapers);
}

void KxwxPrinter::SetPaperType(int index)
{
    mCurrentPaper = index;
    if (index >= 0 && index < mPapers.GetCount()) {
        const KxArray<PrinterPapers>& papers = mPapers;
        const PrinterPapers& paper = papers[index];
        mOrientation = paper.mOrientation;
        mSize1 = paper.mSize1;
        mPaperSize = paper.mSize2;
        mMarginTopLeft = paper.mMarginTopLeft;
        mMarginBottomRight = paper.mMarginBottomRight;
    }
    UpdateSettings();
}

void KxwxPrinter::UpdateSettings()
{
    if (mPageSetupData == nullptr) {
        mPageSetupData = new wxPageSetupDialogData;
        mPageSetupData->SetDefaultMinMargins(false);
        mPageSetupData->EnableMargins(true);
        mPageSetupData->EnableOrientation(true);
        mPageSetupData->EnablePaper(true);
        mPageSetupData->EnablePrinter(true);
        mPageSetupData->EnableHelp(false);
    }
    if (mPrintData == nullptr)
        mPrintData = new wxPrintData;

    mPrintData->SetPrinterName(mPrinterName);
    mPrintData->SetOrientation(ToOrientation(mOrientation));
    *mPageSetupData = *mPrintData;
    // The paper size stays in the page-setup data only: every print starts
    // from the shared print data and so from the printing system's paper.
    mPageSetupData->SetPaperSize(KxPaperSizeToMM(mPaperSize));
    mPageSetupData->SetMarginTopLeft(mMarginTopLeft);
    mPageSetupData->SetMarginBottomRight(mMarginBottomRight);
}

void KxwxPrinter::GetSettings()
{
    if (mPrintData != nullptr) {
        mPrinterName = mPrintData->GetPrinterName();
        mOrientation = mPrintData->GetOrientation();
    }
    if (mPageSetupData != nullptr) {
        mPaperSize = KxPaperSizeFromMM(mPageSetupData->GetPaperSize());
        mMarginTopLeft = mPageSetupData->GetMarginTopLeft();
        mMarginBottomRight = mPageSetupData->GetMarginBottomRight();
    }
}

KxwxPrintout* KxwxPrinter::MakePrintout(const wxString& title) const
{
    KxwxPrintout* printout = new KxwxPrintout(title, mDrawer, mPageSetupData);
    printout->SetFitSettings(*this);
    return printout;
}

KxwxPrinter::PreviewPrintouts KxwxPrinter::MakePreviewPrintouts() const
{
    PreviewPrintouts printouts;
    printouts.preview = std::make_unique<KxwxPrintout>("Preview", mDrawer, mPageSetupData);
    printouts.print = std::make_unique<KxwxPrintout>(mTitle, mDrawer, mPageSetupData);
    return printouts;
}

bool KxwxPrinter::DoPrint(bool prompt)
{
    const SharedRun run;
    if (!run.Claimed())
        return false;
    UpdateSettings();
    // Print to File proposes a file where the person's files are.
    KxwxGtk::ProposePrintFile(*mPrintData, KxwxChooserFolder(KxString()).c_str());
    wxPrintDialogData dialogData(*mPrintData);
    wxPrinter printer(&dialogData);
    std::unique_ptr<KxwxPrintout> printout(MakePrintout(mTitle));

    // GTK's print dialog takes its parent's native window, which this frame
    // never has: GTK would be handed a null widget and complain, and the
    // dialog would have no parent all the same.
    wxWindow* parent = GetHandle() != nullptr ? this : nullptr;
    if (printer.Print(parent, printout.get(), prompt)) {
        // The printer and options chosen in the dialog are the next run's.
        // GTK's print dialog leaves them in the native settings that every
        // copy of the print data shares, not in the copies' own fields.
        *mPrintData = printer.GetPrintDialogData().GetPrintData();
        mPrintData->ConvertFromNative();
        return true;
    }
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        ShowOkBox(
            KxLanguage::Instance()->Translate("There was a problem printing.\n"
                                              "Perhaps your current printer is not set correctly?"),
            KxLanguage::Instance()->Translate("Printing"));
    return false;
}

bool KxwxPrinter::DoPrintPreview()
{
    const SharedRun run;
    if (!run.Claimed())
        return false;
    UpdateSettings();
    wxPrintDialogData dialogData(*mPrintData);
    PreviewPrintouts printouts = MakePreviewPrintouts();
    // The preview owns its printouts from here on.
    wxPrintPreview* preview =
        new wxPrintPreview(printouts.preview.release(), printouts.print.release(), &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        // Intended: the preview's texts (this box, the frame's and the
        // printout's titles) are not in the string tables, unlike the
        // printing box; the preview is a look at the layout, and its few
        // words read the same in every language.
        ShowOkBox(KxString("There was a problem previewing.\n"
                           "Perhaps your current printer is not set correctly?"),
                  KxString("Previewing"));
        return false;
    }
    wxPreviewFrame* frame =
        new wxPreviewFrame(preview, this, "Print Preview", wxPoint(100, 100), wxSize(700, 900),
                           wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show(true);
    return true;
}

bool KxwxPrinter::DoPageSetup()
{
    const SharedRun run;
    if (mPageSetupData == nullptr || !run.Claimed())
        return false;
    UpdateSettings();
    wxPageSetupDialog dialog(this, mPageSetupData);
    const bool confirmed = dialog.ShowModal() == wxID_OK;
    if (confirmed) {
        // GTK's page setup offers no margins: for a paper of its own size
        // (every label paper) it hands back its default margins of a quarter
        // inch, which would shrink the label at each confirmed page setup.
        // The margins stay those given to the dialog.
        const wxPoint topLeft = mPageSetupData->GetMarginTopLeft();
        const wxPoint bottomRight = mPageSetupData->GetMarginBottomRight();
        *mPrintData = dialog.GetPageSetupDialogData().GetPrintData();
        *mPageSetupData = dialog.GetPageSetupDialogData();
        // A paper of its own size comes back from GTK in tenths of a
        // millimetre where the print data keeps millimetres: the next print
        // would ask for a page ten times the label. The page-setup data has
        // the chosen paper in millimetres, turned by the orientation.
        if (mPrintData->GetPaperId() == wxPAPER_NONE) {
            const wxSize chosen = mPageSetupData->GetPaperSize();
            mPrintData->SetPaperSize(
                mPrintData->GetOrientation() == wxLANDSCAPE ? wxSize(chosen.y, chosen.x) : chosen);
        }
        mPageSetupData->SetMarginTopLeft(topLeft);
        mPageSetupData->SetMarginBottomRight(bottomRight);
        GetSettings();
    }
    return confirmed;
}
