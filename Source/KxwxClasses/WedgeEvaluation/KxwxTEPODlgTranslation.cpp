// The main window's texts from the string tables. The layouts create the
// controls with English texts; each control gets the translation of its key,
// the English text being the default. Controls that do not exist yet (the
// pages after Measure before they are inserted) are skipped, so the call
// after the insertion translates them.
#include <algorithm>
#include <iterator>
#include <vector>

#include <wx/notebook.h>

#include "KxLanguage.h"
#include "KxwxItem.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

// One control's text: its id, the English default and the key (the default
// itself when no key is given).
struct Text {
    int id;
    const char* deflt;
    const char* key;
};

// One box title of a static-box sizer.
struct BoxTitle {
    wxSizer* const* sizer;
    const char* deflt;
    const char* key;
};

const char* KeyOf(const char* deflt, const char* key)
{
    return key != nullptr ? key : deflt;
}

// Measure page.
const Text kMeasureTexts[] = {
    {PATDeviceConnectBtn, "Connect", "PATDeviceConnectBtn"},
    {PATDeviceStatusLabel, "Status", "PATDeviceStatusLabel"},
    {PATDeviceStatusText, "No device connected!", "PATDeviceStatusText"},
    {PATDeviceSerialLabel, "Serial", "PATDeviceSerialLabel"},
    {PATDeviceFilterLabel, "Filter", "PATDeviceFilterLabel"},
    {PATOtherWedgesRadio, "Others", nullptr},
};
const Text kMeasureToolTips[] = {
    {PATDeviceChsr, "Select measurement device", nullptr},
    {PATDeviceMeasCondChsr, "Select measurement condition", nullptr},
};

// Info page.
const Text kInfoTexts[] = {
    {PATInfoText, "Info", "PATInfoText"},
    {PATInfoClearBtn, "Clear", "PATInfoClearBtn"},
    {PATInfoDeleteBtn, "Delete", "PATInfoDeleteBtn"},
    {PATInfoSaveBtn, "Save", "PATInfoSaveBtn"},
    {PATInfoJobLabel, "Job:", nullptr},
    {PATInfoPrinterLabel, "Printer:", nullptr},
    {PATInfoPaperLabel, "Paper:", nullptr},
    {PATInfoInkLabel, "Inktype:", nullptr},
    {PATInfoNotesLabel, "Notes:", nullptr},
};

// Evaluation page: the method radios, the category labels of the result
// rows, the total and the verdict. The gradient rows have texts of their
// own, those the label gives their categories, so that they read apart from
// the solid primaries' rows.
const Text kEvaluationTexts[] = {
    {PATMethodPrintRadio, "ISO 12647-2 (Print)", "ISO12647_2"},
    {PATMethodProofRadio, "ISO 12647-7 (Proof)", "ISO12647_7"},
    {PATMethodCertificationRadio, "Orvo Proof Certification", nullptr},
    {PATResultRows[0].label, "Paper", nullptr},
    {PATResultRows[1].label, "Average", nullptr},
    {PATResultRows[2].label, "Maximum", nullptr},
    {PATResultRows[3].label, "Primaries (dE)", "Primaries"},
    {PATResultRows[4].label, "Primaries (dH)", "Primaries (Tone)"},
    {PATResultRows[5].label, "Primaries Gradient (dE)", "Primaries Gradient"},
    {PATResultRows[6].label, "Primaries Gradient (dH)", "Primaries Gradient (Tone)"},
    {PATResultRows[7].label, "Secondary Colors (dE)", "Secondary Colors"},
    {PATResultRows[8].label, "Tertiary Colors (dE)", "Tertiary Colors"},
    {PATResultRows[9].label, "Average Gray (dH)", "Composite Gray Avg"},
    {PATResultRows[10].label, "Maximum Gray (dE)", "Composite Gray Max"},
    {PATScoreLabel, "Score", "ORVO-Score"},
    {PATVerdictText, "Proof is not\nOrvo certified", "ProofNotCertified"},
};

// TVI page.
const Text kTVITexts[] = {
    {PATTVIChannelRadioBox, "Evaluation Method", "PATMediaStandard"},
    {PATTVIPolarizationCheck, "Use Polarization Correction", "UsePolFactor"},
    {PATTVIReferenceLabel, "Reference", nullptr},
    {PATTVIDotGainLabel, "Dot Gain", nullptr},
    {PATTVIOptimumLabel, "Optimum", nullptr},
    {PATTVIMinimumLabel, "Lower Limit", nullptr},
    {PATTVIMaximumLabel, "Upper Limit", nullptr},
};
const char* const kTVIChannels[] = {"Cyan", "Magenta", "Yellow", "Black"};

// Report page.
const Text kReportTexts[] = {
    {PATSaveReportBtn, "Save Report...", "PATSaveReportBtn"},
    {PATPrintReportBtn, "Print Label...", "PATPrintReportBtn"},
    {PATTVIInReportCheck, "Include TVI results in report", nullptr},
};

// Box titles, page by page.
const BoxTitle kBoxTitles[] = {
    {&PATMeasDeviceSizer, "Measurement Instrument", "PATSettingsMeasDeviceSizer"},
    {&PATTestchartSizer, "Wedge Types", "PATTestchartSizer"},
    {&PATSummaryReferenceSizer, "Reference", nullptr},
    {&PATMediaStandardSizer, "Evaluation Method", "PATMediaStandard"},
    {&PATRefInformationSizer, "Printing Standard Information", "PATRefInformationSizer"},
    {&PATTVIReferenceSizer, "Reference", nullptr},
    {&PATTVIRefInformationSizer, "Printing Standard Information", "PATRefInformationSizer"},
};

template <size_t N>
void SetTexts(wxWindow* window, const Text (&texts)[N])
{
    for (const Text& text : texts)
        KxwxItem(window, text.id).SetText(text.deflt, KeyOf(text.deflt, text.key));
}

template <size_t N>
void SetToolTips(wxWindow* window, const Text (&texts)[N])
{
    for (const Text& text : texts)
        KxwxItem(window, text.id).SetToolTip(text.deflt, KeyOf(text.deflt, text.key));
}

// The category labels and the score label share one column width, so that
// the score's bar stands under the categories' bars: the widest the labels
// need in the language they now show. Measuring the labels and laying out
// their panel again is worked out once per language: `sharedFor` holds the
// texts the width was last worked out for.
void ShareResultLabelWidth(wxWindow* window, wxString& sharedFor)
{
    std::vector<wxWindow*> labels;
    for (const PATResultRowIds& row : PATResultRows)
        labels.push_back(window->FindWindow(row.label));
    labels.push_back(window->FindWindow(PATScoreLabel));
    wxString texts;
    for (wxWindow* label : labels) {
        if (label == nullptr)
            return;
        texts << label->GetLabel() << '\n';
    }
    if (texts == sharedFor)
        return;
    sharedFor = texts;
    int widest = 0;
    for (wxWindow* label : labels) {
        label->InvalidateBestSize();
        widest = std::max({widest, label->GetMinSize().x, label->GetBestSize().x});
    }
    // The height is given too: a label's size left open is asked of GTK
    // again at the next layout, and the first result's layout of the page
    // would pay for measuring every label once more.
    for (wxWindow* label : labels) label->SetMinSize(wxSize(widest, label->GetBestSize().y));
    labels.front()->GetParent()->Layout();
}

}  // namespace

void KxwxTEPODlg::DoTranslation()
{
    if (mNotebook != nullptr && mNotebook->GetPageCount() > 0)
        mNotebook->SetPageText(kTEPOPageMeasure,
                               KxStringTowxString(KxLanguage::Instance()->Translate("Measure")));

    SetTexts(this, kMeasureTexts);
    SetToolTips(this, kMeasureToolTips);
    // Only the pages present own their sizers: a global sizer may still
    // name the page of a window that no longer exists.
    const bool reportPages = mNotebook != nullptr && mNotebook->GetPageCount() > 1;
    const size_t titles = reportPages ? std::size(kBoxTitles) : 2;
    for (size_t i = 0; i < titles; ++i) {
        if (*kBoxTitles[i].sizer != nullptr)
            KxwxItem(*kBoxTitles[i].sizer)
                .SetText(kBoxTitles[i].deflt, KeyOf(kBoxTitles[i].deflt, kBoxTitles[i].key));
    }
    if (!reportPages)
        return;

    SetTexts(this, kInfoTexts);
    SetTexts(this, kEvaluationTexts);
    ShareResultLabelWidth(this, mResultLabelTexts);
    SetTexts(this, kTVITexts);
    KxwxItem channels(this, PATTVIChannelRadioBox);
    for (int i = 0; i < static_cast<int>(std::size(kTVIChannels)); ++i)
        channels.SetIndexedText(i, kTVIChannels[i], kTVIChannels[i]);
    SetTexts(this, kReportTexts);

    if (PATInfoSizer != nullptr)
        PATInfoSizer->Layout();
    if (PATTVIDialogSizer != nullptr)
        PATTVIDialogSizer->Layout();
}
