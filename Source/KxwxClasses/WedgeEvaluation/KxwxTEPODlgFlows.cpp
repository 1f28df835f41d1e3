// The flows that the main window's handlers share: the chart selection,
// the device list order, completion of a measurement, the report pages and
// the Info page's buttons; and the freeze and busy-cursor helpers.
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxStringTools.h"
#include "KxwxItem.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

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

// The toolkit limits the length of a single-line text only; a multi-line
// one (the notes) is cut back to the limit after each change.
void LimitTextLength(wxWindow* window, int limit)
{
    auto* text = dynamic_cast<wxTextCtrl*>(window);
    if (text == nullptr || !text->IsMultiLine()) {
        KxwxItem(window).SetMaxValue(limit);
        return;
    }
    text->Bind(wxEVT_TEXT, [text, limit](wxCommandEvent& event) {
        const wxString value = text->GetValue();
        if (value.length() > static_cast<size_t>(limit))
            text->ChangeValue(value.Left(static_cast<size_t>(limit)));
        event.Skip();
    });
}

}  // namespace

// ---------------------------------------------------------------- helpers

KxwxFreezeHelper::KxwxFreezeHelper(wxWindow* parent, bool freeze) : mFreeze(freeze), mParent(parent)
{
    if (mFreeze)
        Freeze(true);
}

KxwxFreezeHelper::~KxwxFreezeHelper()
{
    if (mFreeze)
        Freeze(false);
}

void KxwxFreezeHelper::SetIds(const int* ids, int count)
{
    if (mIds.GetCount() != 0)
        return;
    for (int i = 0; i < count; ++i) mIds.AddBack(ids[i]);
}

void KxwxFreezeHelper::Freeze(bool freeze)
{
    for (int32_t i = 0; i < mIds.GetCount() && mParent != nullptr; ++i) {
        wxWindow* control = mParent->FindWindow(mIds[i]);
        if (control == nullptr)
            continue;
        if (freeze && !control->IsFrozen())
            control->Freeze();
        else if (!freeze && control->IsFrozen())
            control->Thaw();
    }
}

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

KxwxBusyIndicator::KxwxBusyIndicator()
{
    if (!wxIsBusy())
        wxBeginBusyCursor();
}

KxwxBusyIndicator::~KxwxBusyIndicator()
{
    if (wxIsBusy())
        wxEndBusyCursor();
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

void KxwxTEPODlg::UpdateTestChartSelection(int selection, bool enable)
{
    static int sLastSelection = 0;
    sLastSelection = GetTestChartSelection();
    {
        // Without freezing at the start, the end leaves the radios as set.
        KxwxFreezeTestChartSelection radios(this, false);
        radios.Freeze(!enable);
    }
    KxwxUpdateUI();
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
    if (!completed) {
        show_msg = true;
        return;
    }
    if (mPipeMode && show_msg) {
        if (!ShowTransferDlg()) {
            SendToLibrary(CmdPatchEvent, 0, KxString(), 1);
            mMeasurementCompleted = false;
        }
        show_msg = false;
        return;
    }
    SendToLibrary(CmdEvaluationMethod, mEvaluationMethod);
    SendToLibrary(CmdEvaluation, 0);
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
                    LimitTextLength(page->FindWindow(id), kInfoFieldMaxLength);
                LimitTextLength(page->FindWindow(PATInfoNotesText), kInfoNotesMaxLength);
            } else if (i == 1) {
                mSummaryResultPanel = dynamic_cast<wxPanel*>(page->FindWindow(PATResultPanel));
                if (mSummaryResultPanel != nullptr) {
                    PATSummaryResultFunc(mSummaryResultPanel, true, true);
                    mSummaryResultPanel->Hide();
                }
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
        SendToLibrary(CmdJobInfo, 0);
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
    if (mSummaryResultPanel != nullptr)
        mSummaryResultPanel->Enable(enable);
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

// The flows below follow with the import, measuring, device and PSO work of
// the main window.

void KxwxTEPODlg::UpdateItemLayout(int) {}

void KxwxTEPODlg::Import(const KxString&) {}

bool KxwxTEPODlg::AskImportOverwriteMsg()
{
    return false;
}

void KxwxTEPODlg::DoOpen() {}

void KxwxTEPODlg::StartMeasuring(bool) {}

void KxwxTEPODlg::ConnectDevice() {}

void KxwxTEPODlg::DeleteDeviceOptionsDialog() {}

bool KxwxTEPODlg::ShowTransferDlg()
{
    return true;
}

void KxwxTEPODlg::UpdateEvalOptButtonState(bool) {}

void KxwxTEPODlg::SendInfoToApp() {}

void KxwxTEPODlg::ShowPSOStartDlg(bool) {}

void KxwxTEPODlg::ShowPSOSheetLayoutDlg(bool) {}

void KxwxTEPODlg::ShowPSOJobProcDlg(bool) {}

void KxwxTEPODlg::ShowPSOReportDlg(const KxString&) {}
