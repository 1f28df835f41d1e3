// The score panel of the Evaluation page: the category rows, the total
// score and the verdict of an evaluation result. What the panel shows is
// decided by KxReadScorePanel; this side only finds the controls and sets
// them.

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "KxLanguage.h"
#include "KxwxItem.h"
#include "KxwxQualityPane.h"
#include "KxScorePanel.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

// The unit texts are translated once, on the first update that gets past
// the panel's checks, and keep that language for the life of the process.
struct ScoreUnitTexts {
    bool translated = false;
    KxString deltaE;
    KxString deltaH;

    const KxString& Of(eKxScoreUnit unit) const
    {
        return unit == eKxScoreUnit::DeltaH ? deltaH : deltaE;
    }
};

ScoreUnitTexts& UnitTexts()
{
    static ScoreUnitTexts texts;
    if (!texts.translated) {
        KxLanguage* strings = KxLanguage::Instance();
        for (eKxScoreUnit unit : {eKxScoreUnit::DeltaE, eKxScoreUnit::DeltaH}) {
            KxString& text = unit == eKxScoreUnit::DeltaH ? texts.deltaH : texts.deltaE;
            text = strings->GetString(KxScoreUnitKey(unit), KxScoreUnitDefaultText(unit));
        }
        texts.translated = true;
    }
    return texts;
}

// The panel repaints once, after everything is set; whichever way the update
// ends, it is never left frozen.
class PanelFreeze {
public:
    explicit PanelFreeze(wxWindow* panel) : mPanel(panel)
    {
        if (!mPanel->IsFrozen())
            mPanel->Freeze();
    }
    ~PanelFreeze()
    {
        if (mPanel->IsFrozen())
            mPanel->Thaw();
    }
    PanelFreeze(const PanelFreeze&) = delete;
    PanelFreeze& operator=(const PanelFreeze&) = delete;

private:
    wxWindow* mPanel;
};

// A tooltip that stays is left alone: setting it makes the toolkit ask the
// pointer's place again, for every row of every record.
void SetToolTip(wxWindow* control, const wxString& text)
{
    if (control->GetToolTipText() != text)
        control->SetToolTip(text);
}

template <class Control>
Control* FindIn(wxWindow* parent, int id)
{
    return dynamic_cast<Control*>(parent->FindWindow(id));
}

// The width of the result column: that of the first row's result, which
// the layout makes wide enough for a difference and its unit. A longer
// result is shortened to it rather than widening the column, which would
// push the verdict aside and stretch the total bar past its scale.
int ResultColumnWidth(wxWindow* panel)
{
    wxWindow* first = panel->FindWindow(PATResultRows[0].result);
    if (first == nullptr)
        return 0;
    return first->GetMinSize().x > 0 ? first->GetMinSize().x : first->GetBestSize().x;
}

// A result shortened to its column once is not measured again while its row
// shows it: the measure asks the toolkit for the label's style each time,
// which costs more than the rest of the row. The same text in the same
// width gives the same label, so a label that still shows what the last fit
// gave is left as it is.
struct FittedResult {
    KxString text;
    int width = 0;
    wxString shown;
};

void SetResult(wxStaticText* result, int row, const KxString& text, int width)
{
    static FittedResult fitted[PATResultRowCount];
    FittedResult& last = fitted[row];
    if (text == last.text && width == last.width && result->GetLabel() == last.shown)
        return;
    KxwxItem(result).SetTextWithin(text, width);
    last = {text, width, result->GetLabel()};
}

void SetRow(wxWindow* panel, int index, const KxScoreRowView& row, const ScoreUnitTexts& units)
{
    auto* bar = FindIn<KxwxDATQualityPane>(panel, row.ids.bar);
    auto* picture = FindIn<wxStaticBitmap>(panel, row.ids.picture);
    auto* result = FindIn<wxStaticText>(panel, row.ids.result);
    auto* label = FindIn<wxStaticText>(panel, row.ids.label);
    if (bar == nullptr || picture == nullptr || result == nullptr || label == nullptr)
        return;
    for (wxWindow* control : {static_cast<wxWindow*>(label), static_cast<wxWindow*>(bar),
                              static_cast<wxWindow*>(picture), static_cast<wxWindow*>(result)})
        control->Show(row.visible);
    if (!row.visible)
        return;
    const wxString tooltip = KxStringTowxString(row.tooltip);
    bar->SetValue(row.barValue);
    SetToolTip(bar, tooltip);
    PATShowResultPicture(picture, row.picture);
    SetToolTip(picture, tooltip);
    SetResult(result, index, row.result + units.Of(row.unit), ResultColumnWidth(panel));
}

}  // namespace

bool KxwxTEPODlg::UpdateScorePanel(const KxString& text)
{
    wxWindow* panel = mSummaryResultPanel;
    if (panel == nullptr)
        return false;
    // A disabled panel keeps even its visibility until a record arrives.
    if (!panel->IsEnabled() && text.isEmpty())
        return false;
    const ScoreUnitTexts& units = UnitTexts();
    PanelFreeze freeze(panel);

    if (mNotebook == nullptr || mNotebook->GetPageCount() <= kTEPOPageEvaluation)
        return false;
    wxWindow* page = mNotebook->GetPage(kTEPOPageEvaluation);
    if (page == nullptr)
        return false;
    if (panel->IsShown() != page->IsEnabled())
        panel->Show(page->IsEnabled());
    page->Layout();
    page->Refresh(true);

    if (text.isEmpty())
        return false;
    const bool proofRadioSet = KxwxItem(this, PATMethodProofRadio).GetValue() != 0;
    const std::optional<KxScorePanelView> view =
        KxReadScorePanel(text, static_cast<eKxEvaluationMethod>(mEvaluationMethod), proofRadioSet);
    // Nothing changes for a record that does not read; the reader said why.
    if (!view)
        return false;
    mTotalScore = view->totalScore;

    for (int row = 0; row < PATResultRowCount; ++row) SetRow(panel, row, view->rows[row], units);

    auto* totalBar = FindIn<KxwxDATQualityPane>(panel, PATScoreBar);
    auto* bandPicture = FindIn<wxStaticBitmap>(panel, PATScoreBitmap);
    auto* totalText = FindIn<wxStaticText>(panel, PATScoreText);
    auto* totalLabel = FindIn<wxStaticText>(panel, PATScoreLabel);
    auto* verdictText = FindIn<wxStaticText>(panel, PATVerdictText);
    auto* verdictPicture = FindIn<wxStaticBitmap>(this, PATVerdictBitmap);
    if (totalBar == nullptr || bandPicture == nullptr || totalText == nullptr ||
        totalLabel == nullptr || verdictText == nullptr || verdictPicture == nullptr)
        return true;
    totalBar->SetValue(view->totalBarValue);
    PATShowResultPicture(bandPicture, view->bandPicture);
    KxwxItem(totalText).SetText(view->totalText, KxString());
    totalText->SetForegroundColour(wxColour(view->totalRed, view->totalGreen, view->totalBlue));
    PATShowResultPicture(verdictPicture, KxVerdictPicture(view->verdict));
    const KxString verdict = KxLanguage::Instance()->GetString(KxVerdictKey(view->verdict),
                                                               KxVerdictDefaultText(view->verdict));
    KxwxItem(verdictText).SetText(verdict, KxString());
    return true;
}
