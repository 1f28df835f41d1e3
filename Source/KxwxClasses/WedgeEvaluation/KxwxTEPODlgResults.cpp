// The main window's messages about the test chart, the Info page, the
// evaluation method, references, output profiles, the export menu, the
// report, the TVI page and the PSO dialogs.
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statbmp.h>

#include "KxFileName.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxItem.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

// Chart lists of message 8107 that add nothing to the other-chart choice.
bool IsOtherChartListIgnored(int32_t list)
{
    return list == 1 || list == 2 || list == 3;
}

// The other-chart choice selects its third entry after an append.
constexpr int kOtherChartDefaultIndex = 2;

// Patch shapes: one wide patch, or the square patches of a chart.
constexpr int kPatchShapeSingle = 2;
constexpr int kPatchShapeSquare = 4;

// The TVI table without a result: the nine nominal tone values and a dash
// in each column.
const char* const kTVIEmptyHeader = " 10%  20%  30%  40%  50%  60%  70%  80%  90%";
const char* const kTVIEmptyRow = "  -    -    -    -    -    -    -    -    - ";

// The method sentence with the method's name in place of its "%s". Only the
// first "%s" is filled and any other '%' stays as it is: the sentence comes
// from a string table and is never used as a format.
KxString FillMethodName(const KxString& sentence, const KxString& name)
{
    const long at = sentence.find("%s", 0, false);
    if (at < 0)
        return sentence;
    return sentence.substr(0, at) + name + sentence.substr(at + 2, -1);
}

}  // namespace

void KxwxTEPODlg::UpdatePatchShape()
{
    if (mPatchPane == nullptr)
        return;
    mPatchPane->SetPatchShape(mPatchPane->GetCount() == 1 ? kPatchShapeSingle : kPatchShapeSquare);
    mPatchPane->UpdateScrollbars();
    mPatchPane->Refresh(false);
}

void KxwxTEPODlg::DoItemUpdate(const KxMessage& message)
{
    switch (message.GetData()) {
    case CmdMeasureMode:
        DoMeasureModeItem(message);
        break;
    case CmdMeasureStartStop:
        DoDeviceSelectionLock(message);
        break;
    case CmdSaveReport:
        DoReportButtonsItem(message);
        break;
    case CmdTestChart:
        DoTestChartItem(message);
        break;
    case CmdPolarization:
        DoPolarizationItem(message);
        break;
    default:
        break;
    }
}

void KxwxTEPODlg::DoTestChartItem(const KxMessage& message)
{
    mTVIWedge = false;
    const int32_t kind = message.GetData2();
    const KxString text = message.GetStr();
    if (kind < 0) {
        if (kind == -1 && !text.isEmpty()) {
            KxwxItem(this, PATOtherWedgesRadio).SetValue(1);
            KxwxItem(this, PATOtherWedgesChsr).SetValue(0);
        }
        UpdatePatchShape();
        KxwxItem chartText(this, PATTestchartText);
        chartText.SetText(text, KxString());
        chartText.Layout(0);
    } else if (kind == 0) {
        mTVIWedge = true;
        mCurrentStatusText = KxString();
        UpdateCurrentStatusText(wxNullBitmap);
    }
}

void KxwxTEPODlg::DoTestChart(const KxMessage& message)
{
    const int32_t chart = message.GetData();
    auto* others = dynamic_cast<wxChoice*>(FindWindow(PATOtherWedgesChsr));
    if (chart >= 0) {
        UpdateTestChartSelection(chart, true);
        UpdatePatchShape();
        if (mSummaryResultPanel != nullptr)
            mSummaryResultPanel->Enable(false);
    } else if (chart == -1) {
        if (!IsOtherChartListIgnored(message.GetData2()) && others != nullptr) {
            KxString entry = message.GetStr();
            if (entry.isEmpty())
                entry = KxLanguage::Instance()->GetString("listSeperator", "--------");
            others->Append(KxStringTowxString(entry));
            KxwxItem(others).SetValue(kOtherChartDefaultIndex);
        }
    } else if (chart == -2) {
        if (others != nullptr)
            others->Clear();
    }
}

void KxwxTEPODlg::DoJobInfo(const KxMessage& message)
{
    KxwxItem sets(this, PATInfoSetsChsr);
    const KxString text = message.GetStr();
    switch (message.GetData()) {
    case -2:
        sets.Clear();
        break;
    case -1: {
        int index = sets.GetIndex(text);
        if (index < 0)
            index = sets.GetMaxValue() + 1;
        sets.SetIndexedText(index, text, KxString());
        sets.SetValue(index);
        break;
    }
    case 0:
        sets.SetValue(message.GetData2());
        if (message.GetData2() < 0) {
            // The window's own "Clear form".
            wxCommandEvent clear(wxEVT_BUTTON, PATInfoClearBtn);
            OnDialogEvent(clear);
        }
        break;
    case 1:
        KxwxItem(this, PATInfoJobText).SetText(text, KxString());
        break;
    case 2:
        KxwxItem(this, PATInfoPrinterText).SetText(text, KxString());
        break;
    case 3:
        KxwxItem(this, PATInfoPaperText).SetText(text, KxString());
        break;
    case 4:
        KxwxItem(this, PATInfoNotesText).SetText(text, KxString());
        break;
    case 5:
        KxwxItem(this, PATInfoInkText).SetText(text, KxString());
        break;
    default:
        break;
    }
    UpdateInfoControls();
}

void KxwxTEPODlg::DoEvaluationMethod(const KxMessage& message)
{
    mEvaluationMethod = message.GetData();
    KxString name;
    static const int kMethodRadios[] = {PATMethodPrintRadio, PATMethodProofRadio,
                                        PATMethodCertificationRadio};
    if (mEvaluationMethod >= 0 && mEvaluationMethod <= 2) {
        KxwxItem radio(this, kMethodRadios[mEvaluationMethod]);
        radio.SetValue(1);
        name = radio.GetText();
    }
    const KxString sentence = KxLanguage::Instance()->GetString(
        "PATSummaryInfoStr",
        "The measurement was evaluated according to %s and appraised with the Orvo Score.");
    KxwxItem(this, PATResultMethodText).SetText(FillMethodName(sentence, name), KxString());
    Update();
}

void KxwxTEPODlg::DoReference(const KxMessage& message)
{
    const int32_t data = message.GetData();
    const KxString text = message.GetStr();
    KxwxItem summaryChoice(this, PATSummaryReferenceChsr);
    KxwxItem tviChoice(this, PATTVIReferenceChsr);
    if (data == -3 || data == -2) {
        KxString shown;
        if (data == -3) {
            shown = KxwxItem(this, PATRefInfoText).GetText();
            if (!shown.isEmpty())
                shown += "\n\n";
        }
        shown += text;
        KxwxItem(this, PATRefInfoText).SetText(shown, KxString());
        KxwxItem(this, PATTVIRefInfoText).SetText(shown, KxString());
    } else if (data == -1) {
        AddList2Choice(dynamic_cast<wxChoice*>(FindWindow(PATSummaryReferenceChsr)),
                       mReferenceList);
        AddList2Choice(dynamic_cast<wxChoice*>(FindWindow(PATTVIReferenceChsr)), mReferenceList);
    } else if (data >= 0) {
        if (message.GetData2() == -1) {
            if (text.isEmpty())
                mReferenceList.Clear();
            else
                mReferenceList.AddBack(text);
            summaryChoice.SetValue(data);
            tviChoice.SetValue(data);
        } else if (text.isEmpty()) {
            summaryChoice.SetValue(data);
            tviChoice.SetValue(data);
        } else {
            for (int id : {PATSummaryReferenceChsr, PATTVIReferenceChsr}) {
                if (auto* choice = dynamic_cast<wxChoice*>(FindWindow(id)))
                    choice->SetStringSelection(KxStringTowxString(text));
            }
        }
    }
    Layout();
}

void KxwxTEPODlg::DoEnableExport(const KxMessage& message)
{
    wxMenuBar* bar = GetMenuBar();
    const int32_t item = message.GetData();
    if (bar == nullptr || item < 0 || item > 3)
        return;
    bar->Enable(kTEPOMenuExportSpectral + item, message.GetData2() == 1);
}

void KxwxTEPODlg::DoProfileList(const KxMessage& message)
{
    if (message.GetData() == -1)
        mProfileList.Clear();
    else
        mProfileList.AddProfile(KxFileSpec(message.GetStr(), kKxFolderNone), false);
}

void KxwxTEPODlg::DoTVIResult(const KxMessage& message)
{
    if (!message.GetStr().isEmpty()) {
        // The TVI table of a result follows with the TVI page's work.
        return;
    }
    KxwxItem(this, PATTVIChannelText)
        .SetText(KxwxItem(this, PATTVIChannelRadioBox).GetIndexedText(-1), KxString());
    KxwxItem(this, PATTVIHeaderText).SetText(kTVIEmptyHeader, KxString());
    for (int id :
         {PATTVIDotGainValues, PATTVIOptimumValues, PATTVIMaximumValues, PATTVIMinimumValues})
        KxwxItem(this, id).SetText(kTVIEmptyRow, KxString());
    if (auto* warning = dynamic_cast<wxStaticBitmap*>(FindWindow(PATTVIWarningBitmap)))
        warning->Hide();
    KxwxItem(this, PATTVIWarningText).SetText(KxString(), KxString());
}

// The handling of the messages below follows with the evaluation, report,
// TVI and PSO work of the main window.

void KxwxTEPODlg::DoReportButtonsItem(const KxMessage&) {}

void KxwxTEPODlg::DoPolarizationItem(const KxMessage&) {}

void KxwxTEPODlg::DoEvaluation(const KxMessage&) {}

void KxwxTEPODlg::DoReport(const KxMessage&) {}

void KxwxTEPODlg::DoEcho(const KxMessage&) {}

void KxwxTEPODlg::DoOutputProfile(const KxMessage&) {}

void KxwxTEPODlg::DoPSODialogs(const KxMessage&) {}

void KxwxTEPODlg::DoTVISelection(const KxMessage&) {}

void KxwxTEPODlg::DoTVIInReport(const KxMessage&) {}

void KxwxTEPODlg::DoPolarization(const KxMessage&) {}
