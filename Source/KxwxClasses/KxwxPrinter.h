// Printing the picture of a window: a window implements Drawer, a printer
// object keeps the print settings and runs printing, preview and page setup,
// and its printouts fit the picture onto the printed page.
#pragma once

#include <memory>

#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/print.h>

#include "KxArray.h"
#include "KxString.h"
#include "KxwxPrintFit.h"

// A picture that can be printed.
class Drawer {
public:
    // Draws page `page` (1-based) on a device context that the printout has
    // already scaled and positioned.
    virtual void Draw(wxDC& dc, int page) = 0;
    // The picture's size in the drawer's own pixels; a null pointer is not
    // written.
    virtual void Size(int* width, int* height) = 0;
    virtual int PageCount() = 0;
    virtual ~Drawer() = default;
};

// One built-in label paper. Sizes are in tenths of a millimetre, margins in
// millimetres; the orientation is the toolkit's (1 portrait, 2 landscape).
struct PrinterPapers {
    PrinterPapers();

    KxString mName;
    // The paper's first size, equal to the second in every built-in paper.
    // The printer keeps it and hands it to nothing, on purpose: no page setup
    // changes it, so it always tells the size of the paper chosen from the
    // table.
    wxSize mSize1;
    wxSize mSize2;  // the paper size for the page-setup data
    wxPoint mMarginTopLeft;
    wxPoint mMarginBottomRight;
    int mOrientation;
};

// Appends the built-in label papers, in their fixed order, to the table.
void KxAppendLabelPapers(KxArray<PrinterPapers>& papers);

// Fits a drawer's picture onto the printed page by its fit settings and lets
// the drawer draw.
class KxwxPrintout : public wxPrintout, public KxPrintFitSettings {
public:
    KxwxPrintout(const wxString& title, Drawer* drawer, wxPageSetupDialogData* pageSetupData);

    // The toolkit calls this first in every run, printing and preview
    // alike: the page count is taken here, once a run.
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // Positions and fits the page on the printout's device context, then
    // lets the drawer draw it.
    void DrawPage(int page);
    // Centres the picture by the centring flags, the first time only.
    void FitPosition(wxDC* dc);
    // Scales the device context by the fit mode and keeps the fitted area.
    void FitPage(wxDC* dc, int mode);
    // The drawer's picture size; the device context's size when the drawer
    // gives none.
    void Size(int* width, int* height, wxDC* dc);

    int GetPageCount() const { return mPageCount; }
    const wxRect& GetFittedArea() const { return mFittedArea; }
    Drawer* GetDrawer() const { return mDrawer; }

private:
    int DrawerPageCount() const;

    Drawer* mDrawer;
    wxPageSetupDialogData* mPageSetupData;
    int mPageCount = 1;
    wxRect mFittedArea;
};

// The printing of one window's picture. A frame that is never created as a
// native window: it only parents the print, page-setup and preview windows.
// Its fit settings are those of every printout it makes.
class KxwxPrinter : public wxFrame, public KxPrintFitSettings {
public:
    KxwxPrinter(Drawer* drawer, wxString title);
    ~KxwxPrinter() override;

    // The frame has no native window, so no direction of its own: the
    // preview frame and the print dialog ask their parent for it when they
    // are created, and asking GTK would hand it a null widget. They take the
    // application's.
    wxLayoutDirection GetLayoutDirection() const override;

    void InitSupportedPapers();
    // Takes the paper's orientation, size and margins when the index is in
    // the table; the shared settings are updated in any case.
    void SetPaperType(int index);
    // Printer to shared settings.
    void UpdateSettings();
    // Shared settings back to the printer.
    void GetSettings();

    // Prints every page of the drawer, with the print dialog first when
    // asked; false when cancelled or failed, or refused while another run
    // of any printer is on (see IsRunning).
    bool DoPrint(bool prompt);
    bool DoPrintPreview();
    bool DoPageSetup();

    // True while a printer of the process prints, runs its page setup or
    // opens its preview window. No run starts while one is on: they all
    // work on the shared settings, and GTK holds no grab while it sends a
    // job, so a click can come inside a print (a second print dialog there
    // frees what the first still holds).
    static bool IsRunning() { return mRunning; }

    // A printout as the printer prints it: its drawer, the shared page-setup
    // data and the printer's fit mode, resolution and centring.
    KxwxPrintout* MakePrintout(const wxString& title) const;
    // The two printouts of a preview: the one shown, titled "Preview", and
    // the one printed from the preview, with the printer's title. Both keep
    // a new printout's fit settings: the printer's own are set for a print
    // just before it runs (the label dialog's fit mode reaches the printer
    // only then), so they are not the preview's to show.
    struct PreviewPrintouts {
        std::unique_ptr<KxwxPrintout> preview;
        std::unique_ptr<KxwxPrintout> print;
    };
    PreviewPrintouts MakePreviewPrintouts() const;

    void SetPrinterName(const wxString& name) { mPrinterName = name; }
    const wxString& GetPrinterName() const { return mPrinterName; }

    Drawer* GetDrawer() const { return mDrawer; }
    const wxString& GetPrintTitle() const { return mTitle; }
    int GetOrientation() const { return mOrientation; }
    const wxSize& GetSize1() const { return mSize1; }
    const wxSize& GetPaperSize() const { return mPaperSize; }
    const wxPoint& GetMarginTopLeft() const { return mMarginTopLeft; }
    const wxPoint& GetMarginBottomRight() const { return mMarginBottomRight; }
    const KxArray<PrinterPapers>& GetPapers() const { return mPapers; }
    int GetCurrentPaper() const { return mCurrentPaper; }

    // The settings shared by every printer of the process; null until the
    // first UpdateSettings, never freed.
    static wxPrintData* mPrintData;
    static wxPageSetupDialogData* mPageSetupData;

private:
    // Claims the shared settings for one run unless another run holds them.
    class SharedRun;
    static bool mRunning;

    Drawer* mDrawer;
    wxString mTitle;
    int mOrientation = wxPORTRAIT;
    // Paper sizes in tenths of a millimetre, as in the paper table, converted
    // at the page-setup data; margins in millimetres, as it takes them.
    wxSize mSize1;
    wxSize mPaperSize;
    wxPoint mMarginTopLeft;
    wxPoint mMarginBottomRight;
    wxString mPrinterName;
    KxArray<PrinterPapers> mPapers;
    int mCurrentPaper = -1;
};
