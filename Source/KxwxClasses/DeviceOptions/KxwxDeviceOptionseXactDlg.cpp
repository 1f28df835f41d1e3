/*
 * Shows and edits the scan and measurement options of the instrument, with the library as the
 * source of the values and the receiver of the edits. Show and the Refresh button ask for the
 * record, InitOptions fills the controls from it, and DoMessage takes single options that arrive
 * later. The controls themselves hold the state: the width calculations read the typed texts back
 * and store nothing beside them. mOptionsChanged is the one shared flag; edits raise it, and a
 * freshly read record or a completed SendDeviceSettings lowers it. Values from the library must
 * therefore be written without change events, or they would count as edits.
 */
#include "KxwxDeviceOptionseXactDlg.h"

#include "KxLanguage.h"
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "KxMessageCmd.h"
#include "KxwxDeviceSelection_wdr.h"
#include "KxwxItem.h"
#include "KxwxScopeHelpers.h"
#include "KxwxTools.h"

namespace {

// The option indexes of 4613 for this instrument.
enum : int32_t {
    kExactPatchCount = 0,
    kExactPatchWidth = 1,
    kExactChartWidth = 2,
    kExactGapWidth = 3,
    kExactCondition = 4,
    kExactInstrumentation = 5,
    kExactClearStatus = 6,
};
constexpr int32_t kOptionRequest = 0;
constexpr int32_t kExactDialogId = 104;  // the data of 4615
constexpr int32_t kPatchEventOK = 1;

void Translate(wxSizer* sizer, const char* key, const char* text)
{
    KxwxItem(sizer).SetText(KxLanguage::Instance()->GetString(key, text), KxString());
}

}  // namespace

// EVT_TEXT is bound for every id, so any text control of the dialog that raises a change event
// ends in OnCommandEvent, where an id without its own case still marks the options as changed.
// Events not matched here go on to the base's table.
wxBEGIN_EVENT_TABLE(KxwxDeviceOptionseXactDlg, KxwxDeviceOptionsBaseDlg)
    EVT_TEXT(wxID_ANY, KxwxDeviceOptionseXactDlg::OnCommandEvent)
    EVT_SPINCTRL(wxID_ANY, KxwxDeviceOptionseXactDlg::OnSpinEvent)
wxEND_EVENT_TABLE()

KxwxDeviceOptionseXactDlg::KxwxDeviceOptionseXactDlg(wxWindow* parent, long refID,
                                                     const KxString& deviceName)
    : KxwxDeviceOptionsBaseDlg(parent, refID, deviceName, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    wxSizer* top = MDeXactDlgFunc(this, false, false);
    DoTranslation();
    RestorePosition(KxString());
    SetSizer(top);
    top->SetSizeHints(this);
    // Cleared last, since building and translating the controls may raise text events that
    // OnCommandEvent counts as edits.
    mOptionsChanged = false;
}

void KxwxDeviceOptionseXactDlg::DoTranslation()
{
    KxLanguage* strings = KxLanguage::Instance();
    Translate(MDXScanOptionsSizer, "MDXScanOptionsSizer", "Scan Options");
    Translate(MDXMeasureOptionsSizer, "MDXMeasureOptionsSizer", "Measure Options");
    Translate(MDXDeviceInfoSizer, "MDXDeviceInfoLabel", "Device Info");
    KxwxItem(this, MDeXactPatchCountLabel)
        .SetText(strings->GetString("MDXPatchCountLabel", "Patches Per Row"), KxString());
    KxwxItem(this, MDeXactPatchWidthLabel)
        .SetText(strings->GetString("MDXPatchWidthLabel", "Patch Width (mm)"), KxString());
    KxwxItem(this, MDeXactMeasCondLabel)
        .SetText(strings->GetString("MDXMeasCondLabel", "Meas. Condition"), KxString());
    KxwxItem(this, MDeXactDeviceInfoText).ChangeText(KxString(), KxString());
    KxwxItem(this, MDeXactStatusText).SetText(KxString(), KxString());
}

bool KxwxDeviceOptionseXactDlg::Show(bool show)
{
    // One the library ended while it was asked is not shown.
    if (show) {
        KxwxBusyIndicator busy;
        // The dialog appears only if the library lets the flow go on; otherwise Show returns false
        // and neither the base nor the library hears of a change of visibility. Hiding skips the
        // request. The busy indicator ends with this block, before the dialog is shown.
        if (!SendToLibrary(CmdDeviceOptions, kOptionRequest).GoesOn())
            return false;
    }
    return ShowTellingTheLibrary(show, kExactDialogId);
}

void KxwxDeviceOptionseXactDlg::DoMessage(const KxMessage& message)
{
    switch (message.GetCmd()) {
    case CmdDeviceOption:
        DoDeviceOption(message);
        break;
    case CmdInfoMessage: {
        // A repeated note leaves the line and its tooltip untouched.
        if (KxwxItem(this, MDeXactStatusText).GetText().cmp(message.GetStr()) != 0)
            ShowStatus(message.GetStr());
        break;
    }
    default:
        KxwxDeviceOptionsBaseDlg::DoMessage(message);
        break;
    }
}

void KxwxDeviceOptionseXactDlg::ShowStatus(const KxString& text)
{
    // Set as it is, neither translated nor grown to the text: the line is
    // as wide as the page and shows a long message shortened, whole in its
    // tooltip.
    if (auto* line = dynamic_cast<wxStaticText*>(FindWindow(MDeXactStatusText))) {
        // SetLabelText shows an ampersand in the message as a character, where SetLabel would take
        // it as the mark of a shortcut key.
        line->SetLabelText(KxStringTowxString(text));
        line->SetToolTip(KxStringTowxString(text));
    }
}

// Each option changes its own control only. A new gap width, for example, does not recalculate the
// patch width, because SetWidth raises no change event; the library sends the other widths itself
// if they change. Unknown indexes are ignored.
void KxwxDeviceOptionseXactDlg::DoDeviceOption(const KxMessage& message)
{
    const KxString text = message.GetStr();
    double width = 0;
    switch (message.GetData()) {
    case kExactPatchCount:
        KxwxItem(this, MDeXactPatchCountSpin).SetValue(static_cast<int>(text.atol()));
        break;
    case kExactPatchWidth:
        // The width is used only when the text could be read as a length; otherwise the field
        // keeps what it shows.
        if (KxReadLibraryLength("eXact option 1", text, width))
            UpdatePatchWidth(width);
        break;
    case kExactChartWidth:
        if (KxReadLibraryLength("eXact option 2", text, width))
            UpdateChartWidth(width);
        break;
    case kExactGapWidth:
        if (KxReadLibraryLength("eXact option 3", text, width))
            UpdateGapsWidth(width);
        break;
    case kExactCondition:
        KxwxItem(this, MDeXactMeasCondChsr).SetValue(static_cast<int>(text.atol()));
        break;
    case kExactInstrumentation:
        UpdateInstrumentation(text);
        break;
    case kExactClearStatus:
        ShowStatus(KxString());
        break;
    default:
        break;
    }
}

// An empty message or an unreadable record leaves all controls and the changed flag as they were.
void KxwxDeviceOptionseXactDlg::InitOptions(const KxMessage& message)
{
    const KxString text = message.GetStr();
    if (text.isEmpty())
        return;
    KxDataBase record;
    if (!KxReadOptionRecord("eXact options", text, record))
        return;
    const KxExactOptions options = KxReadExactOptions(record);
    // The names come before the selection, as the index in dataSet refers to the list just filled.
    UpdateMeasConditionNames(options.conditionNames);
    KxwxItem(this, MDeXactMeasCondChsr).SetValue(options.dataSet);
    KxwxItem(this, MDeXactPatchCountSpin).SetValue(options.patchCount);
    UpdatePatchWidth(options.patchWidth);
    UpdateGapsWidth(options.gapsWidth);
    // The chart width is not taken from the record but calculated from the controls, so patch
    // count, patch width and gap width must already be written. Moved further up, it would use the
    // values of the previous record.
    UpdateChartWidth(CalculateChartWidth());
    UpdateInstrumentation(options.instrumentation);
    mOptionsChanged = false;
}

void KxwxDeviceOptionseXactDlg::UpdateMeasConditionNames(const KxArray<KxString>& names)
{
    FillChoice(MDeXactMeasCondChsr, names);
    // With no name or a single one there is nothing to choose, so the control is disabled.
    KxwxItem(this, MDeXactMeasCondChsr).Enable(names.GetCount() >= 2);
}

void KxwxDeviceOptionseXactDlg::UpdateInstrumentation(const KxString& text)
{
    // Written without a change event: the library's text is no edit of the
    // person's, and the next OK must not send every option for it.
    KxwxItem(this, MDeXactDeviceInfoText).ChangeText(text, KxString());
}

double KxwxDeviceOptionseXactDlg::Width(int id)
{
    return KxTypedLength(KxwxItem(this, id).GetText());
}

// ChangeText raises no change event. This keeps the edit of one width from starting a chain: a
// typed chart width rewrites the patch width, and that write does not come back to OnCommandEvent.
void KxwxDeviceOptionseXactDlg::SetWidth(int id, double width)
{
    KxwxItem(this, id).ChangeText(KxWidthText(width), KxString());
}

double KxwxDeviceOptionseXactDlg::CalculatePatchWidth()
{
    return KxExactPatchWidth(Width(MDeXactChartWidthText), Width(MDeXactGapsWidthText),
                             KxwxItem(this, MDeXactPatchCountSpin).GetValue());
}

double KxwxDeviceOptionseXactDlg::CalculateChartWidth()
{
    return KxExactChartWidth(Width(MDeXactPatchWidthText), Width(MDeXactGapsWidthText),
                             KxwxItem(this, MDeXactPatchCountSpin).GetValue());
}

void KxwxDeviceOptionseXactDlg::UpdatePatchWidth(double width)
{
    SetWidth(MDeXactPatchWidthText, width);
}

void KxwxDeviceOptionseXactDlg::UpdateGapsWidth(double width)
{
    SetWidth(MDeXactGapsWidthText, width);
}

void KxwxDeviceOptionseXactDlg::UpdateChartWidth(double width)
{
    SetWidth(MDeXactChartWidthText, width);
}

// Sends nothing and returns true when nothing was edited, so OK and Apply go on either way. The
// chain stops at the first option after which the flow may not go on; the flag then stays set, and
// the next attempt sends all five options again, from the patch count on.
bool KxwxDeviceOptionseXactDlg::SendDeviceSettings()
{
    if (!mOptionsChanged)
        return true;
    const bool goesOn =
        SendToLibrary(CmdDeviceOption, kExactPatchCount,
                      KxwxItem(this, MDeXactPatchCountSpin).GetText())
            .GoesOn() &&
        SendToLibrary(CmdDeviceOption, kExactPatchWidth,
                      KxwxItem(this, MDeXactPatchWidthText).GetText())
            .GoesOn() &&
        SendToLibrary(CmdDeviceOption, kExactGapWidth,
                      KxwxItem(this, MDeXactGapsWidthText).GetText())
            .GoesOn() &&
        SendToLibrary(CmdDeviceOption, kExactChartWidth,
                      KxwxItem(this, MDeXactChartWidthText).GetText())
            .GoesOn() &&
        SendToLibrary(CmdDeviceOption, kExactCondition,
                      KxString::printf(
                          "%ld", static_cast<long>(KxwxItem(this, MDeXactMeasCondChsr).GetValue())))
            .GoesOn();
    if (goesOn)
        mOptionsChanged = false;
    return goesOn;
}

void KxwxDeviceOptionseXactDlg::OnCommandEvent(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case MDeXactRefreshBtn:
        SendToLibrary(CmdDeviceOptions, kOptionRequest).Done();
        break;
    case MDeXactApplyBtn:
        if (SendDeviceSettings())
            SendToLibrary(CmdDeviceOptions, kOptionRequest).Done();
        break;
    case MDeXactOKBtn:
        // The settings go out before the OK event, and the dialog closes only if the flow may go
        // on after both.
        if (SendDeviceSettings() &&
            SendToLibrary(CmdPatchEvent, 0, KxString(), kPatchEventOK).GoesOn())
            EndDialog(wxID_OK);
        break;
    case MDeXactChartWidthText:
    case MDeXactGapsWidthText:
        // Chart and gap width are the given values here and the patch width follows. A change of
        // the patch count works the other way: OnSpinEvent keeps patch and gap width and derives
        // the chart width.
        UpdatePatchWidth(CalculatePatchWidth());
        mOptionsChanged = true;
        break;
    default:
        mOptionsChanged = true;
        break;
    }
}

void KxwxDeviceOptionseXactDlg::OnSpinEvent(wxSpinEvent& event)
{
    if (event.GetId() != MDeXactPatchCountSpin)
        return;
    UpdateChartWidth(CalculateChartWidth());
    mOptionsChanged = true;
}
