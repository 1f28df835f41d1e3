// The main window's messages about the test chart, the Info page, the
// evaluation method, references, output profiles, the export menu, the
// report, the TVI page and the PSO dialogs.
#include <algorithm>
#include <vector>

#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statbmp.h>

#include "KxDebug.h"
#include "KxFileName.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxTVIResultText.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxPSOAnalysisDialogs.h"
#include "KxScorePanel.h"
#include "KxwxTVIGraphPane.h"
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

// The four rows of the TVI table, in the order of the result's blocks.
const int kTVIRows[kKxTVIBlockCount] = {PATTVIDotGainValues, PATTVIOptimumValues,
                                        PATTVIMaximumValues, PATTVIMinimumValues};
// The density flag of tone values calculated from colorimetric data.
constexpr long kTVIColorimetric = 0;
// The solid density word of a result without one.
const char* const kTVINoDensity = "-";

// 8103 with this data carries the report's HTML.
constexpr int32_t kReportPage = 0;

// The requests of 8120 with negative data.
constexpr int32_t kPSOShowSheetLayout = -1;
constexpr int32_t kPSOShowJobProcessing = -3;
constexpr int32_t kPSOShowStart = -4;
constexpr int32_t kPSOShowReport = -5;

// Hands a TVI result to the graph of the TVI page with the upper end of its
// tone-value-increase axis (the graph keeps the axis also for an empty text,
// which leaves its picture).
void ShowTVIGraph(wxWindow* window, int32_t maxTVI, const KxString& text)
{
    auto* graph = dynamic_cast<KxwxTVIGraphPane*>(window);
    if (graph == nullptr)
        return;
    graph->SetMaxTVI(maxTVI);
    graph->SetTVIResult(text);
}

// The width of the TVI page's side panel without the channel's name: that
// of the value table or of the warning text below it. The name keeps to it,
// whatever name the library sent.
int TVISidePanelWidth(wxWindow* window)
{
    int width = 0;
    wxWindow* header = window->FindWindow(PATTVIHeaderText);
    if (header != nullptr && header->GetContainingSizer() != nullptr)
        width = header->GetContainingSizer()->CalcMin().x;
    if (wxWindow* warning = window->FindWindow(PATTVIWarningText))
        width = std::max(width, warning->GetMinSize().x);
    return width;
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
    // The hint of a TVI wedge goes with it; any other status text stays.
    if (mTVIWedge &&
        KxwxItem(this, PATCurrentStatusText).GetText() == StatusLineText(TVIWedgeHint()))
        ClearCurrentStatusText();
    mTVIWedge = false;
    const int32_t kind = message.GetData2();
    const KxString text = message.GetStr();
    if (kind < 0) {
        if (kind == -1 && !text.isEmpty()) {
            KxwxItem(this, PATOtherWedgesRadio).SetValue(1);
            KxwxItem(this, PATOtherWedgesChsr).SetValue(0);
        }
        UpdatePatchShape();
        // The description keeps to the width the layout gives it.
        wxWindow* description = FindWindow(PATTestchartText);
        KxwxItem chartText(description);
        chartText.SetTextWithin(text, description != nullptr ? description->GetMinSize().x : 0);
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
            KxwxShortenEntries(others);
            KxwxItem(others).SetValue(kOtherChartDefaultIndex);
            KxwxGrowToContent(others);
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
        KxwxShortenEntries(dynamic_cast<wxChoice*>(FindWindow(PATInfoSetsChsr)));
        sets.SetValue(index);
        break;
    }
    case 0:
        sets.SetValue(message.GetData2());
        if (message.GetData2() < 0) {
            // The window's own "Clear form".
            ClearInfoForm();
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
            // By the whole name, however the choice shows it.
            for (KxwxItem* choice : {&summaryChoice, &tviChoice}) {
                const int index = choice->GetIndex(text);
                if (index >= 0)
                    choice->SetValue(index);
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
    const KxString text = message.GetStr();
    if (wxWindow* graph = FindWindow(PATTVIGraph))
        ShowTVIGraph(graph, message.GetData2(), text);
    auto* warning = dynamic_cast<wxStaticBitmap*>(FindWindow(PATTVIWarningBitmap));

    if (text.isEmpty()) {
        KxwxItem(this, PATTVIChannelText)
            .SetText(KxwxItem(this, PATTVIChannelRadioBox).GetIndexedText(-1), KxString());
        KxwxItem(this, PATTVIHeaderText).SetText(kKxTVIEmptyHeader, KxString());
        for (int id : kTVIRows) KxwxItem(this, id).SetText(kKxTVIEmptyRow, KxString());
        if (warning != nullptr)
            warning->Hide();
        KxwxItem(this, PATTVIWarningText).SetText(KxString(), KxString());
        KxwxRelayout(warning);
        return;
    }

    const KxTVIResult result = KxReadTVIResult(text);
    if (result.truncated)
        KxDebugPrintfImpl(kKxDebugGeneral,
                          "TVI result: a count asks for more words than the %d characters hold; "
                          "the table shows what is there",
                          text.length());
    if (result.densityFlag != kTVIColorimetric) {
        if (warning != nullptr)
            PATShowResultPicture(warning, kPATBitmapEmpty);
        KxwxItem(this, PATTVIWarningText).SetText(KxString(), KxString());
    } else {
        if (warning != nullptr) {
            PATShowResultPicture(warning, kPATBitmapWarning);
            warning->Show();
        }
        KxwxItem(this, PATTVIWarningText)
            .SetText(KxLanguage::Instance()->GetString(
                         "TVIXYZWarning",
                         "Tone value calculation is based on colorimetric measurement data."),
                     KxString());
        // Hidden at the first layout, the picture has no place of its own
        // until its row is laid out again.
        KxwxRelayout(warning);
    }

    const std::vector<double> columns = KxTVIColumns(result);
    KxwxItem(this, PATTVIHeaderText).SetText(KxTVIHeaderText(columns), KxString());
    for (int block = 0; block < kKxTVIBlockCount; ++block)
        KxwxItem(this, kTVIRows[block])
            .SetText(KxTVIRowText(columns, result.blocks[block]), KxString());

    KxString label = KxLanguage::Instance()->Translate(result.channel);
    if (result.density.cmp(kTVINoDensity) != 0)
        label += " - " + KxLanguage::Instance()->GetString("Solid density", "Solid density ") +
                 KxTVIDensityText(result.density);
    KxwxItem(this, PATTVIChannelText).SetTextWithin(label, TVISidePanelWidth(this));
}

void KxwxTEPODlg::DoReportButtonsItem(const KxMessage& message)
{
    const bool enable = message.GetData2() == 1;
    KxwxItem(this, PATSaveReportBtn).Enable(enable);
    KxwxItem(this, PATPrintReportBtn).Enable(enable);
}

void KxwxTEPODlg::DoPolarizationItem(const KxMessage& message)
{
    const bool offered = message.GetData2() != 0;
    KxString label =
        KxLanguage::Instance()->GetString("UsePolFactor", "Use Polarization Correction");
    if (offered && !message.GetStr().isEmpty())
        label += " (" + message.GetStr() + ")";
    KxwxItem check(this, PATTVIPolarizationCheck);
    check.Enable(offered);
    check.Show(offered);
    check.SetText(label, KxString());
    KxwxRelayout(FindWindow(PATTVIPolarizationCheck));
}

void KxwxTEPODlg::DoEvaluation(const KxMessage& message)
{
    const KxString text = message.GetStr();
    // A result that does not read must not leave the previous one on an
    // enabled page as if it were this one; the reader has said why.
    const bool proofRadioSet = KxwxItem(this, PATMethodProofRadio).GetValue() != 0;
    mSummaryAvailable =
        !text.isEmpty() &&
        KxReadScorePanel(text, static_cast<eKxEvaluationMethod>(mEvaluationMethod), proofRadioSet)
            .has_value();
    if (mSummaryAvailable)
        UpdateScorePanel(text);
    EnableSummaryPage(mSummaryAvailable);
}

void KxwxTEPODlg::DoReport(const KxMessage& message)
{
    if (message.GetData() != kReportPage)
        return;
    if (auto* html = dynamic_cast<wxHtmlWindow*>(FindWindow(PATReportHtml)))
        html->SetPage(KxStringTowxString(message.GetStr()));
}

void KxwxTEPODlg::DoEcho(const KxMessage&)
{
    SendToLibrary(CmdEcho, 0).Done();
}

void KxwxTEPODlg::DoOutputProfile(const KxMessage& message)
{
    mOutputProfile = message.GetStr();
    UpdateEvalOptButtonState(message.GetData() == 1);
}

void KxwxTEPODlg::DoPSODialogs(const KxMessage& message)
{
    const int32_t request = message.GetData();
    const bool yes = message.GetData2() == 1;
    if (request >= 0) {
        const long id = request;
        // Each dialog asks the library for its data as it is made; an
        // answer that ends this window leaves the dialogs after it unmade.
        if (mPSOStartDlg == nullptr) {
            mPSOStartDlg = new KxwxPSOStartDialog(this, id, 0);
            mPSOStartDlg->Init();
        }
        if (!GoesOn())
            return;
        if (mPSOSheetLayoutDlg == nullptr) {
            mPSOSheetLayoutDlg = new KxwxPSOSheetLayoutDialog(this, id, 0);
            mPSOSheetLayoutDlg->Init();
        }
        if (!GoesOn())
            return;
        if (mPSOJobProcDlg == nullptr) {
            mPSOJobProcDlg = new KxwxPSOJobProcessingDialog(this, id);
            mPSOJobProcDlg->Init();
        }
        if (!GoesOn())
            return;
        if (mPSOReportDlg == nullptr) {
            mPSOReportDlg = new KxwxPSOReportDialog(this, id, GetRefID());
            mPSOReportDlg->Init();
        }
        return;
    }
    switch (request) {
    case kPSOShowSheetLayout:
        ShowPSOSheetLayoutDlg(yes);
        break;
    case kPSOShowJobProcessing:
        ShowPSOJobProcDlg(yes);
        break;
    case kPSOShowStart:
        ShowPSOStartDlg(true);
        break;
    case kPSOShowReport:
        ShowPSOReportDlg(message.GetStr());
        break;
    default:
        break;
    }
}

void KxwxTEPODlg::DoTVISelection(const KxMessage& message)
{
    KxwxItem(this, PATTVIChannelRadioBox).SetValue(message.GetData());
}

void KxwxTEPODlg::DoTVIInReport(const KxMessage& message)
{
    KxwxItem(this, PATTVIInReportCheck).SetValue(message.GetData());
}

void KxwxTEPODlg::DoPolarization(const KxMessage& message)
{
    KxwxItem check(this, PATTVIPolarizationCheck);
    if (check.GetValue() == message.GetData())
        return;
    check.SetValue(message.GetData());
    UpdateItemLayout(PATResultPanel);
}
