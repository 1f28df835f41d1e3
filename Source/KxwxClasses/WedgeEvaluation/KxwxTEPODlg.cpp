// The main window's construction, menu bar, event table and destructor.
#include "KxwxTEPODlg.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "KxLanguage.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxItem.h"
#include "KxwxTools.h"
#include "KxwxPSOAnalysisDialogs.h"
#include "wxTEPO_wdr.h"

// The ids header is free of the toolkit, so it writes the exit id out.
static_assert(static_cast<int>(kTEPOMenuQuit) == static_cast<int>(wxID_EXIT),
              "Quit must stay the toolkit's exit command");

namespace {

// The toolkit's default frame style without clip-children.
constexpr long kMainWindowStyle =
    wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX;

// Display options of the patch chart and its patch shape at start.
constexpr long kPatchPaneOptions = 22;
constexpr int kPatchShapeSquare = 4;

// Margins around the pictures of the two gear buttons.
constexpr int kGearButtonMargin = 6;

// Font sizes of the Measure page; one point is one pixel here, as on the
// platform the layouts were designed for.
constexpr int kChartFontPixels = 10;
constexpr int kDeviceFieldFontPixels = 8;

KxString Tr(const char* key, const char* deflt)
{
    return KxLanguage::Instance()->GetString(key, deflt);
}

void SetPixelFont(wxWindow* window, int pixels)
{
    if (window != nullptr)
        AdjustWindowFont(window, 100, pixels, 0, 0, 0, false, wxString());
}

// Destroys a dialog the framework way (deferred while a loop runs) and
// forgets it.
template <class Dialog>
void DestroyLater(Dialog*& dialog)
{
    if (dialog != nullptr)
        dialog->Destroy();
    dialog = nullptr;
}

}  // namespace

// Each control's event, by the control's id, to the handler of its group. In
// the class's table, not bound: the window's bound handlers are searched one
// by one for every event that reaches it, and the update-UI event of every
// control does, at each of the many idle runs a result starts; the table is
// looked up by event type. It holds before the controls exist, so the texts
// set while the window is made reach their handlers.
wxBEGIN_EVENT_TABLE(KxwxTEPODlg, KxwxFrame)
    EVT_RADIOBUTTON(PATTessalineV3Radio, KxwxTEPODlg::OnWedgeRadio)
    EVT_RADIOBUTTON(PATTessalineV22Radio, KxwxTEPODlg::OnWedgeRadio)
    EVT_RADIOBUTTON(PATTessalineV21Radio, KxwxTEPODlg::OnWedgeRadio)
    EVT_RADIOBUTTON(PATOtherWedgesRadio, KxwxTEPODlg::OnOtherChart)
    EVT_CHOICE(PATOtherWedgesChsr, KxwxTEPODlg::OnOtherChart)
    EVT_CHOICE(PATDeviceChsr, KxwxTEPODlg::OnInstrumentEvent)
    EVT_CHOICE(PATDeviceMeasCondChsr, KxwxTEPODlg::OnInstrumentEvent)
    EVT_BUTTON(PATDeviceOptionsToggleBtn, KxwxTEPODlg::OnInstrumentEvent)
    EVT_CHOICE(PATMeasureModeChsr, KxwxTEPODlg::OnInstrumentEvent)
    EVT_BUTTON(PATDeviceConnectBtn, KxwxTEPODlg::OnInstrumentEvent)
    EVT_TEXT(PATInfoJobText, KxwxTEPODlg::OnInfoEvent)
    EVT_BUTTON(PATInfoClearBtn, KxwxTEPODlg::OnInfoEvent)
    EVT_CHOICE(PATInfoSetsChsr, KxwxTEPODlg::OnInfoEvent)
    EVT_BUTTON(PATInfoSaveBtn, KxwxTEPODlg::OnInfoEvent)
    EVT_BUTTON(PATInfoDeleteBtn, KxwxTEPODlg::OnInfoEvent)
    EVT_BUTTON(PATEvaluationOptionsBtn, KxwxTEPODlg::OnEvaluationEvent)
    EVT_CHOICE(PATTVIReferenceChsr, KxwxTEPODlg::OnEvaluationEvent)
    EVT_CHOICE(PATSummaryReferenceChsr, KxwxTEPODlg::OnEvaluationEvent)
    EVT_RADIOBOX(PATTVIChannelRadioBox, KxwxTEPODlg::OnEvaluationEvent)
    EVT_CHECKBOX(PATTVIPolarizationCheck, KxwxTEPODlg::OnEvaluationEvent)
    EVT_RADIOBUTTON(PATMethodPrintRadio, KxwxTEPODlg::OnEvaluationEvent)
    EVT_RADIOBUTTON(PATMethodProofRadio, KxwxTEPODlg::OnEvaluationEvent)
    EVT_RADIOBUTTON(PATMethodCertificationRadio, KxwxTEPODlg::OnEvaluationEvent)
    EVT_CHECKBOX(PATTVIInReportCheck, KxwxTEPODlg::OnReportEvent)
    EVT_BUTTON(PATSaveReportBtn, KxwxTEPODlg::OnReportEvent)
    EVT_BUTTON(PATPrintReportBtn, KxwxTEPODlg::OnReportEvent)
    EVT_NOTEBOOK_PAGE_CHANGED(PATNotebook, KxwxTEPODlg::OnNotebookEvent)
    EVT_MENU(wxID_ANY, KxwxTEPODlg::OnMenu)
wxEND_EVENT_TABLE()

KxwxTEPODlg::KxwxTEPODlg(wxWindow* parent, long refId)
    : KxwxFrame(static_cast<int32_t>(refId), parent, wxID_ANY, wxString(), wxDefaultPosition,
                wxDefaultSize, kMainWindowStyle, "frame")
{
    SetTitle(KxStringTowxString(Tr("appNameStr", "Quillmark")));
    wxSizer* top = PATNotebookDialogFunc(this, true, true);
    Init();

    for (int id : {PATEvaluationOptionsBtn, PATDeviceOptionsToggleBtn}) {
        if (auto* button = dynamic_cast<wxBitmapButton*>(FindWindow(id)))
            button->SetBitmapMargins(kGearButtonMargin, kGearButtonMargin);
    }

    if (top != nullptr) {
        SetSizer(top);
        top->SetSizeHints(this);
    }
    FitWindowToPages();
}

void KxwxTEPODlg::FitWindowToPages()
{
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr)
        return;
    // The notebook was given a fixed size, which then stands as its minimum
    // even when a page inserted later needs more; its best size covers
    // every page it holds.
    if (mNotebook != nullptr) {
        mNotebook->InvalidateBestSize();
        wxSize notebookMin = mNotebook->GetMinSize();
        notebookMin.IncTo(mNotebook->GetBestSize());
        mNotebook->SetMinSize(notebookMin);
    }
    // The window's size, not its client size: the menu bar takes its height
    // from the window as well.
    const wxSize fitting = sizer->ComputeFittingWindowSize(this);
    SetMinSize(fitting);
    wxSize size = GetSize();
    size.IncTo(fitting);
    if (size != GetSize())
        SetSize(size);
    else
        Layout();
    // A page not selected yet is laid out by nothing: its controls would keep
    // the sizes they were made with, short of their translated texts, and
    // the toolkit would place them so when the window is shown.
    if (mNotebook != nullptr)
        for (size_t i = 0; i < mNotebook->GetPageCount(); ++i) {
            wxWindow* page = mNotebook->GetPage(i);
            wxSize pageSize = page->GetSize();
            pageSize.IncTo(page->GetBestSize());
            page->SetSize(pageSize);
            page->Layout();
        }
}

void KxwxTEPODlg::Init()
{
    KxwxItem(this, PATVersionText).SetText(Tr("appVersionStr", "x.x.x"), KxString());

    mPatchPane = dynamic_cast<KxwxCmpColorPatchesPane*>(FindWindow(PATPatchPane));
    if (mPatchPane != nullptr) {
        // Messages addressed to the main window reach the chart as well.
        mPatchPane->SetRefID(GetRefID());
        mPatchPane->SetOptions(kPatchPaneOptions);
        mPatchPane->SetComparePatches(mComparePatches);
        mPatchPane->SetPatchShape(kPatchShapeSquare);
    }

    DoCreateMenu();

    mNotebook = dynamic_cast<wxNotebook*>(FindWindow(PATNotebook));
    mLastPage = kTEPOPageMeasure;
    if (mNotebook != nullptr && mNotebook->GetPageCount() > 0)
        KxwxMacAdjustBackgroundColor(mNotebook->GetPage(kTEPOPageMeasure), 1);

    KxwxSetFileDropTargetToGUI(FindWindow(PATDeviceBitmap), this, 0);
    if (mPatchPane != nullptr)
        KxwxSetFileDropTargetToGUI(mPatchPane, this, 0);

    for (int id :
         {PATTestchartText, PATMeasuredChartText, PATMeasureStatusText, PATCurrentStatusText})
        SetPixelFont(FindWindow(id), kChartFontPixels);
    for (int id = PATDeviceStatusLabel; id <= PATDeviceFilterText; ++id)
        SetPixelFont(FindWindow(id), kDeviceFieldFontPixels);

    KxwxItem(this, PATMeasureModeChsr).Enable(false);

    SetMeasurementCompleted(false);
    EnableSummaryPage(false);
    DoTranslation();
}

void KxwxTEPODlg::DoCreateMenu()
{
    auto text = [](const char* key) { return KxStringTowxString(Tr(key, key)); };

    auto* file = new wxMenu;
    file->Append(kTEPOMenuImport, text("Import Measurement..."));
    file->AppendSeparator();
    file->Append(kTEPOMenuExportSpectral, text("Export spectral data..."));
    file->Append(kTEPOMenuExportLab, text("Export LAB data..."));
    file->AppendSeparator();
    file->Append(kTEPOMenuExportTVI, text("Export TVI data..."));
    file->Append(kTEPOMenuExportTVICsv, text("Export TVI data in CSV format..."));
    // The desktop has no application menu here, so File ends with Quit.
    file->AppendSeparator();
    file->Append(kTEPOMenuQuit, text("Quit") + "\tCtrl+Q");
    for (int id :
         {kTEPOMenuExportSpectral, kTEPOMenuExportLab, kTEPOMenuExportTVI, kTEPOMenuExportTVICsv})
        file->Enable(id, false);

    auto* view = new wxMenu;
    view->AppendCheckItem(kTEPOMenuShowReference, text("ShowReferenceCheck"),
                          text("ShowReferenceCheckTip"));
    view->Check(kTEPOMenuShowReference, mComparePatches);

    auto* bar = new wxMenuBar;
    bar->Append(file, text("File"));
    bar->Append(view, text("View"));
    SetMenuBar(bar);
    UpdateMenu();
}

KxwxTEPODlg::~KxwxTEPODlg()
{
    mSummaryResultPanel = nullptr;
    DestroyLater(mPSOReportDlg);
    DestroyLater(mPSOSheetLayoutDlg);
    DestroyLater(mPSOJobProcDlg);
    DestroyLater(mPSOStartDlg);
    // The patch chart shares the window's id; it leaves the bus with its
    // own destruction.
    mPatchPane = nullptr;
    mNotebook = nullptr;
    Unregister();
}

KxCallResult KxwxTEPODlg::SendToLibrary(int32_t cmd, int32_t data, const KxString& text,
                                        int32_t data2)
{
    return Call(KxMessage(cmd, GetRefID(), data, text, data2));
}

void KxwxTEPODlg::AddList2Choice(wxChoice* choice, KxArray<KxString>& list)
{
    if (choice == nullptr)
        return;
    KxwxItem item(choice);
    item.Clear();
    item.Enable(list.GetCount() > 0);
    for (int32_t i = 0; i < list.GetCount(); ++i) choice->Append(KxStringTowxString(list[i]));
    KxwxShortenEntries(choice);
}
