// What the user does in the main window, and the operations that keep its
// state visible: the menu update, the status line of the Measure page, help.
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>

#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxTEPOFlowRules.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxData.h"
#include "KxwxDeviceSelection.h"
#include "KxwxItem.h"
#include "KxwxLabelDialog.h"
#include "KxStartArguments.h"
#include "KxwxTEPODlg.h"
#include "KxwxModalLoops.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

// The library's quit request goes to no window in particular.
constexpr int32_t kQuitTarget = 0;

// Export formats of message 7, in the order of the File menu's items.
constexpr int32_t kExportSpectral = 0;

// Data of 4611, 8105, 7002 and the Info page's 8101.
constexpr int32_t kShowOptionsDialog = 1;
constexpr int32_t kMeasurementSeen = 2;
constexpr int32_t kNoDevice = -1;
constexpr int32_t kSelectJobSet = -1;
constexpr int32_t kSaveJobSet = -2;
constexpr int32_t kDeleteJobSet = -3;

// The Info page's texts that "Clear form" empties.
const int kInfoTexts[] = {PATInfoJobText, PATInfoPrinterText, PATInfoPaperText, PATInfoInkText,
                          PATInfoNotesText};

// The file names of the output profiles, in the list's order.
KxArray<KxString> ProfileNames(const KxProfileList& list)
{
    KxArray<KxString> names;
    for (int32_t n = 0; n < list.GetCount(); ++n) names.AddBack(list.GetProfile(n).GetName());
    return names;
}

// The selected entry of a choice and its text; -1 and "" without one.
struct Selection {
    int index;
    KxString text;
};

Selection SelectionOf(wxWindow* parent, int id)
{
    KxwxItem choice(parent, id);
    const int index = choice.GetValue();
    return {index, index >= 0 ? choice.GetIndexedText(index) : KxString()};
}

wxStaticBitmap* CurrentStatusPicture(wxWindow* parent)
{
    return dynamic_cast<wxStaticBitmap*>(parent->FindWindow(PATCurrentStatusBitmap));
}

void LayoutSizer(wxSizer* sizer)
{
    if (sizer != nullptr)
        sizer->Layout();
}

}  // namespace

void KxwxTEPODlg::OnMenu(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (KxOutputProfileOfMenu(id, ProfileNames(mProfileList), mOutputProfile)) {
        if (!SendToLibrary(CmdOutputProfile, 0, mOutputProfile).GoesOn())
            return;
        UpdateEvalOptButtonState(true);
        return;
    }
    switch (id) {
    case kTEPOMenuQuit:
        Call(KxMessage(CmdQuit, kQuitTarget, 0, KxString(), 0)).Done();
        break;
    // The toolkit's frame and application-menu commands.
    case wxID_MAXIMIZE_FRAME:
    case wxID_ICONIZE_FRAME:
    case wxID_OSX_HIDE:
    case wxID_OSX_HIDEOTHERS:
    case wxID_OSX_SHOWALL:
    case wxID_OSX_SERVICES:
        KxwxWinBase::DoMenuEvt(event);
        break;
    case kTEPOMenuExportSpectral:
    case kTEPOMenuExportLab:
    case kTEPOMenuExportTVI:
    case kTEPOMenuExportTVICsv:
        SendToLibrary(CmdExport, kExportSpectral + (id - kTEPOMenuExportSpectral)).Done();
        break;
    case kTEPOMenuShowReference:
        mComparePatches = !mComparePatches;
        if (mPatchPane != nullptr) {
            mPatchPane->SetComparePatches(mComparePatches);
            mPatchPane->UpdateScrollbars();
            mPatchPane->Refresh(false);
        }
        break;
    case kTEPOMenuPSOReport:
        ShowPSOReportDlg(KxString());
        break;
    case kTEPOMenuPSOSheetLayout:
        ShowPSOSheetLayoutDlg(true);
        break;
    case kTEPOMenuPSOAnalysis:
        ShowPSOStartDlg(true);
        break;
    case kTEPOMenuImport:
        DoOpen();
        break;
    default:
        break;
    }
}

void KxwxTEPODlg::OnClose(wxCloseEvent& event)
{
    if (mPipeMode && !mMeasurementCompleted) {
        const KxString text = KxLanguage::Instance()->GetString(
            "PATIncomplMeasCloseDlgMsg",
            "Incomplete measurements can not be transferred. For successful transmission, press "
            "<Cancel> and complete the measurement.\n\nPress <Ok> to dismiss the measurement "
            "and close.");
        const KxString caption = KxLanguage::Instance()->GetString("Alert", "Alert");
        const KxwxFlowGuard flow(this);
        if (KxwxMessageDialog(this, text, caption, wxOK | wxCANCEL | wxICON_WARNING,
                              wxDefaultPosition) == wxID_CANCEL) {
            event.Veto();
            return;
        }
        // Closed or quit by the library meanwhile: no request is left to send.
        if (!flow.GoesOn())
            return;
    }
    event.Skip();
}

void KxwxTEPODlg::UpdateMenu()
{
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    const bool expertMode = KxwxAppData().GetBoolean("ExpertMode", false);
    const wxString title = KxStringTowxString(KxLanguage::Instance()->Translate("Tools"));
    // A Tools menu is made only to take the item: made and discarded on
    // every page change, it cost the toolkit a native menu each time.
    if (bar->FindItem(kTEPOMenuPSOAnalysis) == nullptr && expertMode) {
        const int existing = bar->FindMenu(title);
        wxMenu* tools =
            existing != wxNOT_FOUND ? bar->GetMenu(static_cast<size_t>(existing)) : nullptr;
        const bool made = tools == nullptr;
        if (made)
            tools = new wxMenu;
        tools->Append(kTEPOMenuPSOAnalysis,
                      KxStringTowxString(KxLanguage::Instance()->Translate("PSO Analysis")));
        if (made)
            bar->Insert(2, tools, title);
    }
    if (bar->FindItem(kTEPOMenuPSOAnalysis) != nullptr)
        bar->Enable(kTEPOMenuPSOAnalysis, expertMode);
}

// The status line shows a text on one line.
KxString KxwxTEPODlg::StatusLineText(const KxString& text)
{
    return text.replace("\n", " ", false);
}

KxString KxwxTEPODlg::TVIWedgeHint()
{
    return KxLanguage::Instance()->Translate("SelectedTVIWedgeText");
}

void KxwxTEPODlg::UpdateCurrentStatusText(const wxBitmap& picture)
{
    unsigned long shown = kPATBitmapWarning;
    if (mCurrentStatusText.isEmpty() && mTVIWedge) {
        mCurrentStatusText = TVIWedgeHint();
        shown = kPATBitmapSmallInfo;
    }
    if (mCurrentStatusText.isEmpty())
        return;
    wxStaticBitmap* control = CurrentStatusPicture(this);
    if (picture.IsOk() && shown == kPATBitmapWarning) {
        if (control != nullptr && !control->GetBitmap().IsSameAs(picture))
            control->SetBitmap(picture);
    } else {
        PATShowResultPicture(control, shown);
    }
    KxwxItem(this, PATCurrentStatusText).SetText(StatusLineText(mCurrentStatusText), KxString());
    LayoutSizer(PATTVIStatusSizer);
    Layout();
    mCurrentStatusText = KxString();
}

void KxwxTEPODlg::ClearCurrentStatusText()
{
    KxwxItem(this, PATCurrentStatusText).SetText(KxString(), KxString());
    PATShowResultPicture(CurrentStatusPicture(this), kPATBitmapEmpty);
    LayoutSizer(PATTVIStatusSizer);
}

// ---------------------------------------------------------------- controls

int32_t KxwxTEPODlg::ControlValue(int id)
{
    // A choice's or radio box's index, a check box's 0 or 1.
    return static_cast<int32_t>(KxwxItem(this, id).GetValue());
}

// Before the chart changes: an instrument whose option dialog holds the
// device lets it go.
bool KxwxTEPODlg::LeaveChart()
{
    if (mDeviceOptionsDlg != nullptr &&
        KxReleasesDeviceOnChartChange(mDeviceOptionsDlg->GetDeviceName()))
        return SendToLibrary(CmdSelectDevice, kNoDevice).GoesOn();
    return true;
}

// The measurement and its result are gone with the chart.
void KxwxTEPODlg::ChangeChart(int32_t chart)
{
    SetMeasurementCompleted(false);
    EnableSummaryPage(false);
    mIgnoreNextReset = false;
    KxwxItem(this, PATMeasuredChartText).SetText(KxString(), KxString());
    if (!SendToLibrary(CmdTestChart, chart).GoesOn())
        return;
    if (mPatchPane != nullptr) {
        mPatchPane->UpdateScrollbars();
        mPatchPane->Update();
    }
}

void KxwxTEPODlg::SendCondition()
{
    const Selection condition = SelectionOf(this, PATDeviceMeasCondChsr);
    if (condition.index >= 0)
        SendToLibrary(CmdSelectCondition, condition.index, condition.text).Done();
}

void KxwxTEPODlg::OnWedgeRadio(wxCommandEvent& event)
{
    // The library's own selection of a radio is no choice of the user.
    if (KxCommObject::IsProcessing() != 0)
        return;
    if (LeaveChart())
        ChangeChart(event.GetId() - PATTessalineV3Radio);
}

void KxwxTEPODlg::OnOtherChart(wxCommandEvent& event)
{
    KxwxItem others(this, PATOtherWedgesChsr);
    if (event.GetId() == PATOtherWedgesRadio) {
        if (KxCommObject::IsProcessing() != 0)
            return;
        others.SetValue(KxOtherChartToRestore(mLastOtherChart));
        others.Enable(KxwxItem(PATTestchartSizer).IsEnabled());
    }
    if (!LeaveChart())
        return;
    const Selection chosen = SelectionOf(this, PATOtherWedgesChsr);
    const bool separator =
        chosen.index > 0 && chosen.text.cmpIgnoreCase(KxLanguage::Instance()->GetString(
                                "listSeperator", "--------")) == 0;
    const KxOtherChartChange change = KxChooseOtherChart(chosen.index, separator, mLastOtherChart);
    if (change.openImport) {
        DoOpen();
        return;
    }
    if (change.chart < 0)
        return;
    if (change.select != chosen.index)
        others.SetValue(change.select);
    // A chart picked from the list while a wedge radio is on: the window
    // names the chart that is measured.
    KxwxItem(this, PATOtherWedgesRadio).SetValue(1);
    ChangeChart(change.chart);
}

void KxwxTEPODlg::OnInstrumentEvent(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case PATDeviceChsr:
        KxwxItem(this, PATDeviceConnectBtn).Enable(false);
        KxwxItem(this, PATDeviceMeasCondChsr).Show(false);
        KxwxItem(this, PATDeviceOptionsToggleBtn).Show(false);
        DeleteDeviceOptionsDialog();
        if (!StartMeasuring(false))
            return;
        ConnectDevice();
        for (wxSizer* sizer : {PATMainSizer, PATSettingsMeasDeviceSizer}) LayoutSizer(sizer);
        break;
    case PATDeviceMeasCondChsr:
        SendCondition();
        break;
    case PATDeviceOptionsToggleBtn:
        SendToLibrary(CmdDeviceOptionsDialog, kShowOptionsDialog).Done();
        break;
    case PATMeasureModeChsr:
        SendToLibrary(CmdMeasureMode, ControlValue(PATMeasureModeChsr)).Done();
        break;
    case PATDeviceConnectBtn:
        // The answers to the start may have connected the instrument.
        if (StartMeasuring(!mDeviceConnected) && mDeviceConnected)
            SendCondition();
        break;
    default:
        event.Skip();
        break;
    }
}

void KxwxTEPODlg::OnInfoEvent(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case PATInfoJobText:
        UpdateInfoControls();
        break;
    case PATInfoClearBtn:
        ClearInfoForm();
        break;
    case PATInfoSetsChsr:
        SendToLibrary(CmdJobInfo, kSelectJobSet, SelectionOf(this, PATInfoSetsChsr).text).Done();
        break;
    case PATInfoSaveBtn:
        if (SendInfoToApp())
            SendToLibrary(CmdJobInfo, kSaveJobSet, KxwxItem(this, PATInfoJobText).GetText()).Done();
        break;
    case PATInfoDeleteBtn:
        SendToLibrary(CmdJobInfo, kDeleteJobSet, SelectionOf(this, PATInfoSetsChsr).text).Done();
        break;
    default:
        event.Skip();
        break;
    }
}

void KxwxTEPODlg::ClearInfoForm()
{
    for (int text : kInfoTexts) KxwxItem(this, text).SetText(KxString(), KxString());
}

void KxwxTEPODlg::OnEvaluationEvent(wxCommandEvent& event)
{
    const int id = event.GetId();
    switch (id) {
    case PATEvaluationOptionsBtn:
        ShowEvaluationOptionMenu();
        break;
    case PATTVIReferenceChsr:
    case PATSummaryReferenceChsr: {
        const int32_t reference = ControlValue(id);
        if (!SendToLibrary(CmdReference, reference).GoesOn())
            break;
        // Both pages show the one reference.
        KxwxItem(this, id == PATTVIReferenceChsr ? PATSummaryReferenceChsr : PATTVIReferenceChsr)
            .SetValue(reference);
        break;
    }
    case PATTVIChannelRadioBox:
        if (SendToLibrary(CmdTVISelection, ControlValue(id)).GoesOn())
            SendToLibrary(CmdEvaluation, 0).Done();
        break;
    case PATTVIPolarizationCheck:
        if (SendToLibrary(CmdPolarization, ControlValue(id)).GoesOn())
            SendToLibrary(CmdEvaluation, 0).Done();
        break;
    case PATMethodPrintRadio:
    case PATMethodProofRadio:
    case PATMethodCertificationRadio:
        mEvaluationMethod = id - PATMethodPrintRadio;
        if (SendToLibrary(CmdEvaluationMethod, mEvaluationMethod).GoesOn() &&
            SendToLibrary(CmdEvaluation, 0).GoesOn())
            UpdateUI();
        break;
    default:
        event.Skip();
        break;
    }
}

void KxwxTEPODlg::ShowEvaluationOptionMenu()
{
    wxMenu menu;
    for (const KxMenuEntry& entry :
         KxEvaluationOptionMenu(ProfileNames(mProfileList), mOutputProfile,
                                KxLanguage::Instance()->Translate("Deactivated"))) {
        if (entry.separator) {
            menu.AppendSeparator();
            continue;
        }
        menu.AppendCheckItem(entry.id, KxStringTowxString(entry.label))->Check(entry.checked);
    }
    // Closed by the library's close or quit like a modal window.
    KxwxModalLoops::RunPopupMenu(*this, menu);
}

void KxwxTEPODlg::OnReportEvent(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case PATTVIInReportCheck:
        if (SendToLibrary(CmdTVIInReport, ControlValue(PATTVIInReportCheck)).GoesOn())
            SendToLibrary(CmdReport, 0).Done();
        break;
    case PATSaveReportBtn:
        Call(KxMessage(CmdSaveReport, 0, 0, KxString(), 0)).Done();
        break;
    case PATPrintReportBtn:
        ShowLabelDialog();
        break;
    default:
        event.Skip();
        break;
    }
}

void KxwxTEPODlg::ShowLabelDialog()
{
    // One label dialog at a time: the second click of a double click brings
    // the open one to the front. It may come while the first is still being
    // made, before it shows: the library's answers to its requests let the
    // toolkit handle pending events. A closed one that waits for its print
    // to return before it goes counts as gone.
    for (wxWindow* child : GetChildren()) {
        auto* open = dynamic_cast<KxwxTEPOPrintLabelDialog*>(child);
        if (open != nullptr && !open->IsBeingDeleted() && !open->IsClosed()) {
            if (open->IsShown())
                open->Raise();
            return;
        }
    }
    // Modeless and sharing this window's reference id, so it hears the label
    // values and rows the library sends to this window.
    auto* label = new KxwxTEPOPrintLabelDialog(this, GetRefID());
    // The library may have quit or closed this window while the dialog
    // asked it for the label.
    if (!label->GoesOn())
        return;
    label->SetTVIStatus(mTVIWedge);
    label->SetEvaluationMode(mEvaluationMethod);
    label->Show(true);
}

void KxwxTEPODlg::OnNotebookEvent(wxBookCtrlEvent& event)
{
    if (mNotebook != nullptr) {
        Refresh(true);
        const int page = mNotebook->GetSelection();
        for (KxPageAction action :
             KxPageChangeActions(mLastPage, page, static_cast<int>(mNotebook->GetPageCount()),
                                 mMeasurementCompleted)) {
            bool goesOn = true;
            switch (action) {
            case KxPageAction::kSendInfo:
                goesOn = SendInfoToApp();
                break;
            case KxPageAction::kAckMeasurement:
                goesOn = SendToLibrary(CmdMeasureStartStop, kMeasurementSeen).GoesOn();
                break;
            case KxPageAction::kRequestReport:
                goesOn = SendToLibrary(CmdReport, 0).GoesOn();
                break;
            case KxPageAction::kUpdateUI:
                UpdateUI();
                goesOn = GoesOn();
                break;
            }
            // The library may have quit or closed the window in its answer.
            if (!goesOn)
                break;
        }
    }
    event.Skip();
}

void KxwxTEPODlg::OnDrop(int, int, int, const KxString& path)
{
    // A relative path means the folder the program works in; the library
    // gets it whole.
    Import(KxAbsoluteArgument(path, KxwxFilePath2KxString(wxFileName::GetCwd())));
}

void KxwxTEPODlg::UpdateUI()
{
    UpdateMenu();
    if (!UpdateTestChartSelection(-1, !mChartLocked))
        return;
    if (mTVIWedge) {
        // A TVI wedge is evaluated by the print method only.
        KxwxItem(this, PATMethodPrintRadio).SetValue(1);
        mEvaluationMethod = 0;
        if (!SendToLibrary(CmdEvaluationMethod, 0).GoesOn())
            return;
    }
    if (mNotebook == nullptr || mNotebook->GetSelection() != kTEPOPageEvaluation)
        return;
    UpdateItemLayout(PATResultLine);
    for (wxSizer* sizer : {PATResultMainSizer, PATResultSizer, PATResultTableSizer})
        LayoutSizer(sizer);
    for (int id : {PATScoreBar, PATScoreBitmap, PATScoreText}) UpdateItemLayout(id);
    LayoutSizer(PATResultOrvoScoreSizer);
}

void KxwxTEPODlg::ShowHelp(const KxString& topic)
{
    if (mNotebook == nullptr)
        return;
    const int page = mNotebook->GetSelection();
    KxString text = topic;
    text += "-";
    if (page >= 0)
        text += wxStringToKxString(mNotebook->GetPageText(static_cast<size_t>(page)));
    Call(KxMessage(CmdShowHelp, 0, 0, text, 0)).Done();
}
