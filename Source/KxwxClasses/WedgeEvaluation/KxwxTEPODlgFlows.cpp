// The flows that the main window's handlers share: the chart selection,
// importing, measuring, connecting the instrument, the device list order,
// completion of a measurement with the transfer question, the report pages,
// the Info page and the PSO dialogs; and the main window's freeze groups.
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxStringTools.h"
#include "KxTEPOFlowRules.h"
#include "KxwxApp.h"
#include "KxwxDeviceSelection.h"
#include "KxwxItem.h"
#include "KxwxModalLoops.h"
#include "KxwxMsgDlg.h"
#include "KxwxPSOAnalysisDialogs.h"
#include "KxwxStdDialogs.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"
#include "KxTemplates.h"

namespace {

// Data of 8105 and 4611.
constexpr int32_t kMeasureStop = 0;
constexpr int32_t kMeasureStart = 1;
constexpr int32_t kShowOptionsDialog = 1;

// The library's device selection (7002): none, then the chosen one, then
// "chosen", then none again with data2 marking the end of the selection.
constexpr int32_t kNoDevice = -1;
constexpr int32_t kDeviceChosen = -3;
constexpr int32_t kDeviceSelectionDone = 1;

// Data2 of 3013 after the transfer was declined.
constexpr int32_t kTransferDeclined = 1;

// True while the transfer question of pipe mode may still be asked for the
// current measurement.
bool show_msg = true;

// Chart selection numbers: the three wedge radios, then "Others" with the
// index of its choice added.
constexpr int kFirstOtherChart = 3;
const int kChartRadios[] = {PATTessalineV3Radio, PATTessalineV22Radio, PATTessalineV21Radio};

// Limits of the Info page's texts.
constexpr int kInfoFieldMaxLength = 60;
constexpr int kInfoNotesMaxLength = 600;

// Result rows that the Evaluation page does not offer.
constexpr int kSecondaryColorsRow = 7;
constexpr int kTertiaryColorsRow = 8;

}  // namespace

// ---------------------------------------------------------------- helpers

KxwxFreezeTestChartSelection::KxwxFreezeTestChartSelection(wxWindow* parent, bool freeze)
    : KxwxFreezeHelper(parent, freeze)
{
    static const int kIds[] = {PATTessalineV3Radio, PATTessalineV22Radio, PATTessalineV21Radio,
                               PATOtherWedgesRadio};
    SetIds(kIds, 4);
    if (mFreeze)
        Freeze(true);
}

KxwxFreezeDeviceSelection::KxwxFreezeDeviceSelection(wxWindow* parent, bool freeze)
    : KxwxFreezeHelper(parent, freeze)
{
    static const int kIds[] = {PATDeviceChsr, PATDeviceConnectBtn, PATDeviceMeasCondChsr,
                               PATDeviceOptionsToggleBtn};
    SetIds(kIds, 4);
    if (mFreeze)
        Freeze(true);
}

// ---------------------------------------------------------------- charts

int KxwxTEPODlg::GetTestChartSelection()
{
    for (int i = 0; i < kFirstOtherChart; ++i) {
        if (KxwxItem(this, kChartRadios[i]).GetBool())
            return i;
    }
    if (KxwxItem(this, PATOtherWedgesRadio).GetBool())
        return kFirstOtherChart + KxwxItem(this, PATOtherWedgesChsr).GetValue();
    return -1;
}

void KxwxTEPODlg::SetChartLocked(bool locked)
{
    mChartLocked = locked;
    KxwxFreezeTestChartSelection radios(this, false);
    radios.Freeze(locked);
}

bool KxwxTEPODlg::UpdateTestChartSelection(int selection, bool enable)
{
    static int sLastSelection = 0;
    sLastSelection = GetTestChartSelection();
    // The command line's lock holds whoever selects the chart: the library
    // answering the chart it named, or the end of a measurement.
    enable = enable && !mChartLocked;
    {
        // Without freezing at the start, the end leaves the radios as set.
        KxwxFreezeTestChartSelection radios(this, false);
        radios.Freeze(!enable);
    }
    KxwxUpdateUI();
    // What ran meanwhile may have ended the window.
    if (!GoesOn())
        return false;
    if (selection < 0)
        selection = sLastSelection;
    if (selection >= 0 && selection < kFirstOtherChart) {
        KxwxItem(this, kChartRadios[selection]).SetValue(1);
    } else if (selection >= kFirstOtherChart) {
        KxwxItem(this, PATOtherWedgesRadio).SetValue(1);
        KxwxItem others(this, PATOtherWedgesChsr);
        others.Enable(enable);
        others.SetValue(selection - kFirstOtherChart);
    }
    return true;
}

// ---------------------------------------------------------------- devices

void KxwxTEPODlg::SortDeviceList()
{
    KxArray<KxString> names;
    for (int32_t i = 0; i < mDeviceList.GetCount(); ++i) names.AddBack(mDeviceList.GetKey(i));
    KxSortStringsClass sorter(names, true);
    KxQuickSort(sorter, 0, -1);

    KxDictionary<KxString, int> sorted;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const int32_t at = mDeviceList.GetIndex(names[i]);
        sorted[names[i]] = mDeviceList.GetValue(at);
    }
    mDeviceList.Clear();
    mDeviceList = sorted;
}

// ---------------------------------------------------------------- completion

void KxwxTEPODlg::SetMeasurementCompleted(bool completed)
{
    mMeasurementCompleted = completed;
    switch (KxCompletionStep(completed, mPipeMode, show_msg)) {
    case KxCompletionAction::kNothing:
        show_msg = true;
        break;
    case KxCompletionAction::kAskTransfer: {
        show_msg = false;
        const KxwxFlowGuard flow(this);
        if (!ShowTransferDlg() && flow.GoesOn()) {
            if (!SendToLibrary(CmdPatchEvent, 0, KxString(), kTransferDeclined).GoesOn())
                break;
            mMeasurementCompleted = false;
        }
        break;
    }
    case KxCompletionAction::kRequestEvaluation:
        if (SendToLibrary(CmdEvaluationMethod, mEvaluationMethod).GoesOn())
            SendToLibrary(CmdEvaluation, 0).Done();
        break;
    }
}

// ---------------------------------------------------------------- pages

void KxwxTEPODlg::EnableReport(bool enable)
{
    if (mNotebook == nullptr)
        return;
    mNotebook->Freeze();
    if (enable && mNotebook->GetPageCount() == 1) {
        static const char* const labels[] = {"Info", "Evaluation", "TVI", "Report"};
        using LayoutFunc = wxSizer* (*)(wxWindow*, bool, bool);
        static const LayoutFunc dlg_funcs[] = {PATInfoDialogFunc, PATSummaryDialogFunc,
                                               PATTVIDialogFunc, PATReportDialogFunc};
        for (int i = 0; i < 4; ++i) {
            auto* page = new wxPanel(mNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
            dlg_funcs[i](page, false, true);
            mNotebook->InsertPage(static_cast<size_t>(i + 1), page,
                                  KxStringTowxString(KxLanguage::Instance()->Translate(labels[i])),
                                  false);
            if (i == 0) {
                for (int id :
                     {PATInfoJobText, PATInfoPrinterText, PATInfoPaperText, PATInfoInkText})
                    KxwxItem(page->FindWindow(id)).SetMaxValue(kInfoFieldMaxLength);
                KxwxItem(page->FindWindow(PATInfoNotesText)).SetMaxValue(kInfoNotesMaxLength);
            } else if (i == 1) {
                mSummaryResultPanel = dynamic_cast<wxPanel*>(page->FindWindow(PATResultPanel));
                if (mSummaryResultPanel != nullptr)
                    PATSummaryResultFunc(mSummaryResultPanel, true, true);
            }
            if (i >= 1)
                page->Enable(false);
        }
        if (PATResultMainSizer != nullptr)
            PATResultMainSizer->Layout();
        if (mReferenceList.GetCount() > 0) {
            AddList2Choice(dynamic_cast<wxChoice*>(FindWindow(PATSummaryReferenceChsr)),
                           mReferenceList);
            AddList2Choice(dynamic_cast<wxChoice*>(FindWindow(PATTVIReferenceChsr)),
                           mReferenceList);
        }
        // The Secondary and Tertiary Colors rows and the polarization check
        // box are not offered.
        for (const PATResultRowIds& row :
             {PATResultRows[kSecondaryColorsRow], PATResultRows[kTertiaryColorsRow]}) {
            for (int id : {row.label, row.picture, row.bar, row.result})
                KxwxItem(this, id).Show(false);
        }
        KxwxItem(this, PATTVIPolarizationCheck).Show(false);
        // Sized while the result panel still counts: hidden, its page
        // would ask for no room for the total row and the verdict.
        FitWindowToPages();
        if (mSummaryResultPanel != nullptr)
            mSummaryResultPanel->Hide();
        if (!SendToLibrary(CmdJobInfo, 0).GoesOn())
            return;
    }
    DoTranslation();
    if (wxWindow* page = mNotebook->GetCurrentPage())
        page->Layout();
    mNotebook->Thaw();
}

void KxwxTEPODlg::EnableSummaryPage(bool enable)
{
    if (mNotebook == nullptr || mNotebook->GetPageCount() <= 1)
        return;
    if (mNotebook->GetPageCount() > kTEPOPageEvaluation)
        mNotebook->GetPage(kTEPOPageEvaluation)->Enable(enable);
    if (mSummaryResultPanel != nullptr) {
        mSummaryResultPanel->Enable(enable);
        // Disabled, the panel would still show the last verdict, which is no
        // longer the chart's; the next result shows the panel again.
        if (!enable)
            mSummaryResultPanel->Hide();
    }
    UpdateScorePanel(KxString());
    if (enable) {
        KxwxItem(this, PATMethodPrintRadio).Enable(true);
        KxwxItem(this, PATMethodProofRadio).Enable(!mTVIWedge);
        KxwxItem(this, PATMethodCertificationRadio).Enable(!mTVIWedge);
    }
    for (size_t page : {kTEPOPageTVI, kTEPOPageReport}) {
        if (page < mNotebook->GetPageCount())
            mNotebook->GetPage(page)->Enable(enable);
    }
}

void KxwxTEPODlg::UpdateInfoControls()
{
    KxwxItem sets(this, PATInfoSetsChsr);
    const int last = sets.GetCount() - 1;
    const int selected = sets.GetValue();
    KxwxItem(this, PATInfoClearBtn).Enable(true);
    sets.Enable(last >= 0);
    KxwxItem(this, PATInfoDeleteBtn).Enable(last >= 0 && selected >= 0);
    KxwxItem(this, PATInfoSaveBtn).Enable(!KxwxItem(this, PATInfoJobText).GetText().isEmpty());
}

bool KxwxTEPODlg::SendInfoToApp()
{
    // The library numbers the fields: job, printer, paper, notes, ink type.
    const int ids[] = {PATInfoJobText, PATInfoPrinterText, PATInfoPaperText, PATInfoNotesText,
                       PATInfoInkText};
    for (int32_t field = 1; field <= 5; ++field) {
        if (!SendToLibrary(CmdJobInfo, field, KxwxItem(this, ids[field - 1]).GetText()).GoesOn())
            return false;
    }
    return true;
}

void KxwxTEPODlg::UpdateEvalOptButtonState(bool enable)
{
    const char* const key =
        mOutputProfile.isEmpty() ? "PATMeasureEvaluationOff" : "PATMeasureEvaluationOn";
    KxwxItem button(this, PATEvaluationOptionsBtn);
    button.Enable(enable);
    button.SetToolTip(KxLanguage::Instance()->Translate(key), KxString());
    button.Layout(0);
}

void KxwxTEPODlg::UpdateItemLayout(int id)
{
    wxWindow* control = FindWindow(id);
    if (control == nullptr)
        return;
    if (dynamic_cast<wxStaticBitmap*>(control) != nullptr)
        control->Refresh(true);
    else if (dynamic_cast<wxStaticLine*>(control) != nullptr)
        control->SetSize(control->GetBestSize());
    else
        control->Refresh();
    control->Layout();
}

// ---------------------------------------------------------------- import

void KxwxTEPODlg::Import(const KxString& path)
{
    wxWindow* measurePage =
        mNotebook != nullptr && mNotebook->GetPageCount() > 0 ? mNotebook->GetPage(0) : nullptr;
    if (measurePage != nullptr && !measurePage->IsFrozen())
        measurePage->Freeze();
    const KxwxFlowGuard flow(this);
    const bool overwrite = !mMeasurementCompleted || AskImportOverwriteMsg();
    // The library may have closed this window or quit while the question
    // was open: then the import ends here, and the window is not touched.
    if (!flow.GoesOn())
        return;
    if (overwrite && StartMeasuring(false))
        SendToLibrary(CmdOpenFile, 0, path).Done();
    if (measurePage != nullptr && measurePage->IsFrozen())
        measurePage->Thaw();
    UpdateEvalOptButtonState(KxwxItem(this, PATEvaluationOptionsBtn).IsEnabled());
}

bool KxwxTEPODlg::AskImportOverwriteMsg()
{
    KxLanguage* strings = KxLanguage::Instance();
    const KxString text = strings->GetString(
        "MeasurementOverwriteMessage",
        "The current measurements will be overwritten! Do you want to continue?");
    const KxString caption = strings->GetString("Question", "Question");
    return KxwxMessageDialog(nullptr, text, caption, wxYES_NO | wxICON_INFORMATION,
                             wxDefaultPosition) == wxID_YES;
}

void KxwxTEPODlg::DoOpen()
{
    KxString wildcard = KxImportWildcard();
#ifdef __WXGTK__
    // GTK compares file names by case: "A.TXT" would not be offered.
    wildcard = KxCaseFreeWildcard(wildcard);
#endif
    auto* chooser = new wxFileDialog(
        this, KxStringTowxString(KxLanguage::Instance()->Translate("Select a file")), wxString(),
        wxString(), KxStringTowxString(wildcard), wxFD_OPEN, wxDefaultPosition, wxDefaultSize);
    chooser->SetDirectory(KxStringTowxString(mImportDir));
    const KxwxFlowGuard flow(this);
    const KxwxFileChoice choice = KxwxRunFileChooser(*chooser);
    KxString path;
    if (choice.button == wxID_OK && !choice.paths.empty())
        path = KxwxFilePath2KxString(choice.paths[0]);
    KxwxApp::DestroyWhenSafe(chooser);
    if (path.isEmpty() || !flow.GoesOn())
        return;
    if (mNotebook != nullptr && mNotebook->GetPageCount() > 0)
        mNotebook->SetSelection(kTEPOPageMeasure);
    Import(path);
}

// ---------------------------------------------------------------- measuring

bool KxwxTEPODlg::StartMeasuring(bool start)
{
    KxwxBusyIndicator busy;
    if (start) {
        return SendToLibrary(CmdMeasureStartStop, kMeasureStart).GoesOn() &&
               SendToLibrary(CmdDeviceOptionsDialog, kShowOptionsDialog).GoesOn();
    }
    if (!SendToLibrary(CmdMeasureStartStop, kMeasureStop).GoesOn())
        return false;
    KxwxItem(this, PATMeasureStatusText).SetText(KxString(), KxString());
    return true;
}

// ---------------------------------------------------------------- devices

void KxwxTEPODlg::ConnectDevice()
{
    KxwxFreezeDeviceSelection devices(this, true);
    KxwxBusyIndicator busy;
    KxwxItem choice(this, PATDeviceChsr);
    choice.Enable(false);
    KxScopeGuard enable([this] { KxwxItem(this, PATDeviceChsr).Enable(true); });
    const int shown = choice.GetValue();
    const int32_t device = shown >= 0 && static_cast<size_t>(shown) < mShownDeviceIds.size()
                               ? mShownDeviceIds[static_cast<size_t>(shown)]
                               : 0;
    // Each answer may quit or close the window: the choice ends there.
    if (SendToLibrary(CmdSelectDevice, kNoDevice).GoesOn() &&
        SendToLibrary(CmdSelectDevice, device).GoesOn() &&
        SendToLibrary(CmdSelectDevice, kDeviceChosen).GoesOn())
        SendToLibrary(CmdSelectDevice, kNoDevice, KxString(), kDeviceSelectionDone).Done();
}

void KxwxTEPODlg::DeleteDeviceOptionsDialog()
{
    if (mDeviceOptionsDlg != nullptr) {
        KxwxDeviceOptionsBaseDlg* dialog = mDeviceOptionsDlg;
        mDeviceOptionsDlg = nullptr;
        dialog->Close(false);
        dialog->Delete();
    }
    ClearCurrentStatusText();
    KxwxItem(this, PATMeasuredChartText).SetText(KxString(), KxString());
    KxwxItem options(this, PATDeviceOptionsToggleBtn);
    options.Show(false);
    options.Enable(false);
    if (PATSettingsMeasDeviceSizer != nullptr)
        PATSettingsMeasDeviceSizer->Layout();
}

// ---------------------------------------------------------------- transfer

bool KxwxTEPODlg::ShowTransferDlg()
{
    KxLanguage* strings = KxLanguage::Instance();
    const KxString text = strings->Translate("QuitDlgCap");
    const KxString caption = strings->Translate("MeasCompleteCap");
    const KxString buttons = strings->Translate("QuitDlgBtnCap");
    KxwxApp* app = KxwxApp::Instance();
    const bool timerRan = app != nullptr && app->IsIdleTimerRunning();
    if (timerRan)
        app->StopIdleTimer();
    int answer = wxID_NO;
    const KxwxFlowGuard flow(this);
    {
        KxwxMsgDlg question(this, text, caption, buttons);
        answer = question.ShowModal();
    }
    if (timerRan)
        app->StartIdleTimer();
    if (answer != wxID_YES || !flow.GoesOn())
        return false;
    // The library answers the quit by closing every window, and the next run
    // of pending events destroys them: asked from here, or from any run of
    // pending events the handlers on the stack make, that would free this
    // window under them. The idle tick sends it, which never runs inside
    // those.
    const KxMessage quit(CmdQuit, GetRefID(), 0, KxString(), 0);
    if (app != nullptr)
        app->AddMessageOnIdle(quit);
    else
        Call(quit).Done();
    return true;
}

// ---------------------------------------------------------------- PSO dialogs

void KxwxTEPODlg::ShowPSOStartDlg(bool show)
{
    if (mPSOStartDlg == nullptr)
        return;
    mPSOStartDlg->Refresh();
    mPSOStartDlg->Update();
    mPSOStartDlg->Show(show);
    if (show)
        mPSOStartDlg->Raise();
}

void KxwxTEPODlg::ShowPSOSheetLayoutDlg(bool withSelection)
{
    if (mPSOSheetLayoutDlg == nullptr)
        return;
    mPSOSheetLayoutDlg->ShowSelection(withSelection, -1);
    if (mPSOStartDlg != nullptr)
        mPSOStartDlg->SetActive(false);
    const KxwxFlowGuard flow(this);
    mPSOSheetLayoutDlg->ShowModal();
    if (mPSOStartDlg != nullptr && flow.GoesOn())
        mPSOStartDlg->SetActive(true);
}

void KxwxTEPODlg::ShowPSOJobProcDlg(bool show)
{
    if (mPSOJobProcDlg == nullptr)
        return;
    // No other chart while a job's sheets are measured.
    KxwxItem(PATTestchartSizer).Enable(!show);
    if (show) {
        ShowPSOStartDlg(false);
        mPSOJobProcDlg->Show(true);
        mPSOJobProcDlg->Raise();
    } else {
        mPSOJobProcDlg->Close(false);
        ShowPSOStartDlg(true);
    }
}

void KxwxTEPODlg::ShowPSOReportDlg(const KxString& job)
{
    if (mPSOReportDlg == nullptr)
        return;
    mPSOReportDlg->UpdateSelectedJob(job);
    mPSOReportDlg->Show(true);
    mPSOReportDlg->Raise();
}
