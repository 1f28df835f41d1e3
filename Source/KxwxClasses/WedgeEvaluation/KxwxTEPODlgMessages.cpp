// The main window as receiver of the library's messages: which messages are
// its own, the dispatch over every command code, and the framework,
// instrument, measuring and device-list messages.
#include <algorithm>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>

#include "KxDeviceStatusRules.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxDeviceSelection.h"
#include "KxwxItem.h"
#include "KxwxTEPODlg.h"
#include "KxwxModalLoops.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

// Serial number and filter without an instrument.
const char* const kNoInstrumentField = "-";
// The library names no filter so.
const char* const kNoFilter = "None";

// An alert about the patch limit names the limit by this mark; its data is
// the negated command that set the limit.
constexpr int32_t kAlertPatchLimit = -CmdMaxPatches;
const char* const kPatchLimitMark = "<LIMIT>";
// An alert about the report (data 8103) with this data2 says that the
// report failed.
constexpr int32_t kReportFailed = 1;

// Measure status lines with this mark are not for the status line.
const char* const kNoSpaceMark = "NoSpace";
// The data of 8105 that acknowledges a measurement state.
constexpr int32_t kMeasurementAcknowledged = 2;
// The only override setting that concerns the evaluation-option button.
const char* const kOverrideMeasureTestKey = "AppMeasReflectiveBase.OverrideMeasureTest";
// 4611 with this data shows the existing option dialog.
constexpr int32_t kShowOptionsDialog = 1;
// Message 3 for the measurement modes: this data2 removes every entry.
constexpr int32_t kClearList = -1;

// The English text is passed both as the look-up key and as the default, so call sites need no
// separate key name.
KxString Translated(const char* text)
{
    return KxLanguage::Instance()->GetString(text, text);
}

// For texts that arrive in a message and are known only at run time; the received text itself is
// the key.
KxString Translated(const KxString& text)
{
    return KxLanguage::Instance()->GetString(text, text);
}

// Accepts a null sizer, so handlers can ask for a layout without checking first.
void LayoutSizer(wxSizer* sizer)
{
    if (sizer != nullptr)
        sizer->Layout();
}

// A missing notebook counts as "not shown", so DoPatchColors and DoMeasurementState then drop
// their messages.
bool IsMeasurePageShown(wxNotebook* notebook)
{
    return notebook != nullptr && notebook->GetSelection() == kTEPOPageMeasure;
}

// The measured-chart text changes only when the text is new.
void ShowMeasuredChartText(wxWindow* parent, const KxString& text)
{
    KxwxItem chart(parent, PATMeasuredChartText);
    if (text.cmp(chart.GetText()) != 0)
        chart.SetText(text, KxString());
}

}  // namespace

bool KxwxTEPODlg::IsTarget(const KxMessage& message) const
{
    // A library may go on sending while the windows close at its quit; the
    // controls of a closing window may be freed already, so it takes nothing.
    if (IsEnded())
        return false;
    // Two addresses are accepted: whatever the frame accepts, and the second id that
    // DoSecondaryTarget stored last.
    return KxwxFrame::IsTarget(message) || message.GetTarget() == mSecondaryRefID;
}

// Linear search, as in the graph commands' playback: some forty codes, and
// a message costs the window far more than the look-up.
const KxwxTEPODlg::MessageEntry KxwxTEPODlg::kMessageHandlers[] = {
    {CmdItemUpdate, &KxwxTEPODlg::DoItemUpdate},
    {CmdInfoMessage, &KxwxTEPODlg::DoDeviceStatus},
    {CmdDeviceStatus, &KxwxTEPODlg::DoDeviceStatus},
    {CmdCalibrationState, &KxwxTEPODlg::DoDeviceStatus},
    {CmdAlertMessage, &KxwxTEPODlg::DoAlertMessage},
    {CmdErrorMessage, &KxwxTEPODlg::DoAlertMessage},
    {CmdPrefValue, &KxwxTEPODlg::DoImportFolder},
    {CmdCloseWindow, &KxwxTEPODlg::DoCloseWindow},
    {CmdReconnectDevice, &KxwxTEPODlg::DoReconnectDevice},
    // The frame's "Freeze" and "Thaw" do not apply to the main window.
    {CmdUICommand, &KxwxTEPODlg::DoIgnore},
    {CmdSecondaryTarget, &KxwxTEPODlg::DoSecondaryTarget},
    {CmdPatchColors, &KxwxTEPODlg::DoPatchColors},
    {CmdReferenceColors, &KxwxTEPODlg::DoPatchColors},
    {CmdMeasureStatusLine, &KxwxTEPODlg::DoMeasureStatusLine},
    {CmdMeasureMode, &KxwxTEPODlg::DoMeasureMode},
    {CmdCurrentStatusText, &KxwxTEPODlg::DoCurrentStatusText},
    {CmdMeasurementState, &KxwxTEPODlg::DoMeasurementState},
    {CmdOverrideMeasureTest, &KxwxTEPODlg::DoOverrideMeasureTest},
    {CmdDeviceOptionsDialog, &KxwxTEPODlg::DoDeviceOptionsDialog},
    {CmdStartup, &KxwxTEPODlg::DoStartup},
    {CmdAddDevice, &KxwxTEPODlg::DoAddDevice},
    {CmdSelectDevice, &KxwxTEPODlg::DoSelectDeviceMessage},
    {CmdConditionList, &KxwxTEPODlg::DoConditionList},
    {CmdSelectCondition, &KxwxTEPODlg::DoSelectCondition},
    {CmdDeviceListDone, &KxwxTEPODlg::DoDeviceListDone},
    {CmdJobInfo, &KxwxTEPODlg::DoJobInfo},
    {CmdEvaluation, &KxwxTEPODlg::DoEvaluation},
    {CmdReport, &KxwxTEPODlg::DoReport},
    {CmdEvaluationMethod, &KxwxTEPODlg::DoEvaluationMethod},
    {CmdTestChart, &KxwxTEPODlg::DoTestChart},
    {CmdReference, &KxwxTEPODlg::DoReference},
    {CmdEcho, &KxwxTEPODlg::DoEcho},
    {CmdEnableExport, &KxwxTEPODlg::DoEnableExport},
    {CmdOutputProfile, &KxwxTEPODlg::DoOutputProfile},
    {CmdProfileList, &KxwxTEPODlg::DoProfileList},
    {CmdPSODialogs, &KxwxTEPODlg::DoPSODialogs},
    {CmdTVISelection, &KxwxTEPODlg::DoTVISelection},
    {CmdTVIResult, &KxwxTEPODlg::DoTVIResult},
    {CmdTVIInReport, &KxwxTEPODlg::DoTVIInReport},
    {CmdPolarization, &KxwxTEPODlg::DoPolarization},
    {CmdDeviceSerial, &KxwxTEPODlg::DoDeviceSerial},
    {CmdDeviceFilter, &KxwxTEPODlg::DoDeviceFilter},
};

// Runs the first table entry with the message's code and stops there. A listed code therefore
// never reaches the frame by itself; a handler that still wants the frame's treatment must forward
// the message, as DoCloseWindow and DoAlertMessage do. Codes without an entry go to the frame.
void KxwxTEPODlg::DoMessage(const KxMessage& message)
{
    for (const MessageEntry& entry : kMessageHandlers) {
        if (entry.cmd == message.GetCmd()) {
            (this->*entry.handler)(message);
            return;
        }
    }
    KxwxFrame::DoMessage(message);
}

// ---------------------------------------------------------------- framework codes

void KxwxTEPODlg::DoImportFolder(const KxMessage& message)
{
    mImportDir = message.GetStr();
}

void KxwxTEPODlg::DoCloseWindow(const KxMessage& message)
{
    // Once destruction is under way, a further close request is dropped instead of starting a
    // second close in the frame.
    if (!IsBeingDeleted())
        KxwxFrame::DoMessage(message);
}

void KxwxTEPODlg::DoReconnectDevice(const KxMessage&)
{
    ConnectDevice();
}

// Must stay in the table although it does nothing: without an entry, DoMessage would pass the code
// on to the frame, which would act on it.
void KxwxTEPODlg::DoIgnore(const KxMessage&) {}

void KxwxTEPODlg::DoSecondaryTarget(const KxMessage& message)
{
    // From here on IsTarget also accepts messages for this id; a later message replaces it.
    mSecondaryRefID = message.GetData();
}

void KxwxTEPODlg::DoStartup(const KxMessage& message)
{
    EnableReport(message.GetData() == 1);
}

// ---------------------------------------------------------------- device lists

void KxwxTEPODlg::DoAddDevice(const KxMessage& message)
{
    // Id 0 starts a new list, so clearing has to come before the insertion: ids 0, 5, 7 build up
    // one list, and the next 0 begins again with itself as the first entry. The choice control is
    // not touched until DoDeviceListDone.
    if (message.GetData() == 0)
        mDeviceList.Clear();
    mDeviceList[KxLanguage::Instance()->Translate(message.GetStr())] = message.GetData();
}

void KxwxTEPODlg::DoDeviceListDone(const KxMessage& message)
{
    // Sorting comes before filling, because the choice and mShownDeviceIds are filled in one pass
    // and must keep the same order: position i in the one belongs to position i in the other.
    SortDeviceList();
    KxwxItem devices(this, PATDeviceChsr);
    devices.Clear();
    // Cleared even when the choice control is not found; DoSelectDevice then finds no id and
    // selects nothing.
    mShownDeviceIds.clear();
    if (auto* choice = dynamic_cast<wxChoice*>(FindWindow(PATDeviceChsr))) {
        // All at once: the toolkit then inserts each entry in constant time.
        wxArrayString names;
        names.reserve(static_cast<size_t>(mDeviceList.GetCount()));
        for (int32_t i = 0; i < mDeviceList.GetCount(); ++i) {
            names.push_back(KxStringTowxString(mDeviceList.GetKey(i)));
            mShownDeviceIds.push_back(mDeviceList.GetValue(i));
        }
        choice->Append(names);
        KxwxShortenEntries(choice);
    }
    // The selection can only be made now, since it needs the positions that were just filled in.
    DoSelectDevice(message.GetData());
}

void KxwxTEPODlg::DoSelectDeviceMessage(const KxMessage& message)
{
    DoSelectDevice(message.GetData());
}

// Shared by the end of the device list and the plain selection message. The condition choice and
// the options button belong to the instrument selected before, so both are hidden first;
// DoConditionList, DoSelectCondition and DoDeviceOptionsDialog bring them back when the library
// sends data for the new one.
void KxwxTEPODlg::DoSelectDevice(int32_t deviceId)
{
    KxwxItem conditions(this, PATDeviceMeasCondChsr);
    conditions.Show(false);
    conditions.Enable(false);
    conditions.Layout(0);
    KxwxItem(this, PATDeviceOptionsToggleBtn).Show(false);

    // Turns the library's id into a position in the choice: with shown ids 7, 0, 5, device 5 gives
    // index 2. An id that is not in the list leaves the present selection alone.
    const auto shown = std::find(mShownDeviceIds.begin(), mShownDeviceIds.end(), deviceId);
    if (shown != mShownDeviceIds.end())
        KxwxItem(this, PATDeviceChsr).SetValue(static_cast<int>(shown - mShownDeviceIds.begin()));
    ClearCurrentStatusText();
}

// ---------------------------------------------------------------- instrument status

void KxwxTEPODlg::DoDeviceStatus(const KxMessage& message)
{
    const KxString text = message.GetStr();
    // The rules work on a copy of the three flags and return what has to change in the window. The
    // members are written back before any control or dialog is touched, so messages handled while
    // a box is open already meet the new state.
    KxDeviceFlags flags{mDeviceConnected, mDeviceCalibrated, mIgnoreNextReset};
    const KxDeviceStatusChange change =
        KxDeviceStatusStep(flags, message.GetCmd(), message.GetData());
    mDeviceConnected = flags.connected;
    mDeviceCalibrated = flags.calibrated;
    mIgnoreNextReset = flags.ignoreNextReset;

    // The box replaces all the window changes below; only the flags have been updated by then.
    if (change.changePageBox) {
        KxwxMessageDialog(this, text, Translated("Change page"), wxOK | wxICON_ERROR,
                          wxDefaultPosition);
        return;
    }
    // Each part of the change that is not set leaves its control as it is, so most messages touch
    // only a few controls.
    if (change.connectLabel)
        KxwxItem(this, PATDeviceConnectBtn)
            .SetText(change.connectLabel->text, change.connectLabel->key);
    if (change.statusText)
        KxwxItem(this, PATDeviceStatusText)
            .SetText(change.statusText->text, change.statusText->key);
    if (change.clearInstrumentFields) {
        KxwxItem(this, PATDeviceSerialText).SetText(kNoInstrumentField, KxString());
        KxwxItem(this, PATDeviceFilterText).SetText(kNoInstrumentField, KxString());
    }
    // The condition asks whether there is a value at all; the value itself, which may be false,
    // decides between enabling and disabling.
    if (change.connectEnabled)
        KxwxItem(this, PATDeviceConnectBtn).Enable(*change.connectEnabled);
    // Only the clearing is done here. A new text is written near the end, after the completion
    // steps, which may leave the method early.
    if (change.measureText == KxMeasureTextChange::kClear)
        KxwxItem(this, PATMeasuredChartText).SetText(KxString(), KxString());
    if (change.statusPicture)
        PATShowResultPicture(dynamic_cast<wxStaticBitmap*>(FindWindow(PATDeviceStatusBitmap)),
                             *change.statusPicture);
    if (change.modesEnabled) {
        KxwxItem(this, PATMeasureModeChsr).Enable(*change.modesEnabled);
        KxwxItem(this, PATDeviceMeasCondChsr).Enable(*change.modesEnabled);
    }
    if (change.releaseOptionsDialog)
        DeleteDeviceOptionsDialog();

    if (change.completed) {
        SetMeasurementCompleted(true);
        // In pipe mode the transfer question's "Yes" has the library quit,
        // which closes this window: it is only scheduled for destruction,
        // and the next pending-event run frees it.
        if (!GoesOn())
            return;
        UpdateUI();
    }
    if (change.resetCompleted)
        SetMeasurementCompleted(false);
    if (change.disableSummary)
        EnableSummaryPage(false);
    // This is the same control whose text DoMeasurementState compares with to recognise a repeated
    // message, so what is written here also decides what counts as a repeat there.
    if (change.measureText == KxMeasureTextChange::kShowMessage)
        ShowMeasuredChartText(this, Translated(text));
    // The texts set above may have changed in length, so both rows are laid out again at the end.
    LayoutSizer(PATMeasureStatusSizer);
    LayoutSizer(PATDeviceStatusSizer);
}

void KxwxTEPODlg::DoAlertMessage(const KxMessage& message)
{
    const KxString text = message.GetStr();
    const KxString caption = Translated("Error");
    // The alert's data tells what it is about. Cases that return show only their box; those that
    // break also put the text on the status line below. A report alert with data2 1 gets its box
    // here, any other data2 is left to the frame, and both reach the status line.
    switch (message.GetData()) {
    case kKxDeviceError:
        // Set before the box opens, because messages may be handled while it is up.
        // DoSelectCondition reads this flag and shows the condition choice disabled as long as it
        // is false.
        mDeviceCalibrated = false;
        KxwxMessageDialog(this, text, caption, wxOK | wxICON_ERROR, wxDefaultPosition);
        return;
    // The text is translated with the mark still in it, since the mark is part of the look-up key;
    // the number goes in afterwards. With data2 1500, "<LIMIT>" becomes "1500".
    case kAlertPatchLimit:
        KxwxMessageDialog(this,
                          Translated(text).replace(
                              kPatchLimitMark, KxString::printf("%d", message.GetData2()), false),
                          caption, wxOK | wxICON_ERROR, wxDefaultPosition);
        return;
    case CmdReport:
        if (message.GetData2() == kReportFailed) {
            KxwxMessageDialog(this, text, caption, wxOK | wxICON_ERROR, wxDefaultPosition);
            break;
        }
        KxwxFrame::DoMessage(message);
        break;
    default:
        KxwxFrame::DoMessage(message);
        break;
    }
    // The box's text also goes to the status line, as a 4603 would.
    DoCurrentStatusText(message);
}

// ---------------------------------------------------------------- measuring

void KxwxTEPODlg::DoPatchColors(const KxMessage& message)
{
    // Colours that arrive while another page is shown are dropped, not kept for later.
    if (mPatchPane == nullptr || !IsMeasurePageShown(mNotebook))
        return;
    const KxString text = message.GetStr();
    if (message.GetCmd() == CmdReferenceColors) {
        mPatchPane->SetCmpColors(text);
    } else {
        mPatchPane->SetColors(text, message.GetData());
        // Without an instrument the colours are their own comparison.
        if (!mDeviceConnected)
            mPatchPane->SetCmpColors(text);
    }
    // The order matters: the status line is updated while mCurrentStatusText still holds its text,
    // and only then is the text emptied, so later updates find none.
    UpdateCurrentStatusText(wxNullBitmap);
    mCurrentStatusText = KxString();
}

void KxwxTEPODlg::DoMeasureStatusLine(const KxMessage& message)
{
    const KxString text = message.GetStr();
    // A mark at the very start gives position 0, hence the test for >= 0. A marked line leaves the
    // previous status text standing.
    if (text.find(kNoSpaceMark, 0, false) >= 0)
        return;
    KxwxItem(this, PATMeasureStatusText).SetText(text, KxString());
    LayoutSizer(PATMeasureStatusSizer);
}

void KxwxTEPODlg::DoMeasureMode(const KxMessage& message)
{
    KxwxItem(this, PATMeasureModeChsr).SetValue(message.GetData());
}

void KxwxTEPODlg::DoCurrentStatusText(const KxMessage& message)
{
    const KxString text = message.GetStr();
    // An empty text takes the extra clearing step, but is still stored and passed through the
    // update like any other. DoAlertMessage also comes through here with its own message.
    if (text.isEmpty())
        ClearCurrentStatusText();
    mCurrentStatusText = text;
    UpdateCurrentStatusText(wxNullBitmap);
}

void KxwxTEPODlg::DoMeasurementState(const KxMessage& message)
{
    // The library repeats a completion until it is acknowledged, so only
    // the page where measuring happens acts on it, and only once per text.
    if (!IsMeasurePageShown(mNotebook))
        return;
    const KxString text = message.GetStr();
    if (text.cmp(KxwxItem(this, PATMeasuredChartText).GetText()) == 0)
        return;
    // Written before the acknowledgement is sent, so that a repeat arriving during the send
    // compares equal above and is dropped.
    KxwxItem(this, PATMeasuredChartText).SetText(text, text);
    // Both the send and SetMeasurementCompleted can lead to the end of this window, so GoesOn is
    // asked after each one before any further member or control is used.
    if (!SendToLibrary(CmdMeasureStartStop, kMeasurementAcknowledged).GoesOn())
        return;
    SetMeasurementCompleted(message.GetData() == 1);
    if (!GoesOn())
        return;
    // The summary page needs both the library's permission in data2 and a result that DoEvaluation
    // could read; either one alone leaves it disabled.
    EnableSummaryPage(message.GetData2() == 1 && mSummaryAvailable);
    UpdateCurrentStatusText(wxNullBitmap);
    UpdateUI();
}

void KxwxTEPODlg::DoOverrideMeasureTest(const KxMessage& message)
{
    // Other override settings are ignored. The sense is reversed: data 0 passes true to the
    // button's update, any other data passes false.
    if (message.GetStr().cmp(kOverrideMeasureTestKey) == 0)
        UpdateEvalOptButtonState(message.GetData() == 0);
}

void KxwxTEPODlg::DoDeviceOptionsDialog(const KxMessage& message)
{
    // Two steps of one protocol: a message with other data builds the dialog from its text, and a
    // later one with data 1 shows it. Data 1 without a dialog shows nothing.
    if (message.GetData() == kShowOptionsDialog) {
        if (mDeviceOptionsDlg != nullptr)
            mDeviceOptionsDlg->ShowModal();
    } else {
        // The old dialog goes first, so at most one exists and mDeviceOptionsDlg never loses track
        // of it.
        DeleteDeviceOptionsDialog();
        mDeviceOptionsDlg =
            NewDeviceOptionsDialog(this, static_cast<unsigned long>(GetRefID()), message.GetStr());
        if (mDeviceOptionsDlg != nullptr)
            mDeviceOptionsDlg->Fit();
    }
    // The button follows the dialog's existence after either branch. The pointer is read again
    // here because the modal loop may have handled messages that replaced or released the dialog.
    KxwxItem options(this, PATDeviceOptionsToggleBtn);
    options.Show(mDeviceOptionsDlg != nullptr);
    options.Enable(mDeviceOptionsDlg != nullptr);
    LayoutSizer(PATSettingsMeasDeviceSizer);
    LayoutSizer(PATMainSizer);
}

void KxwxTEPODlg::DoMeasureModeItem(const KxMessage& message)
{
    auto* modes = dynamic_cast<wxChoice*>(FindWindow(PATMeasureModeChsr));
    if (modes == nullptr)
        return;
    // A data2 of 0 or more only means "append"; it is not used as a position, so entries stand in
    // order of arrival. The value -1 empties the list, and other negative values do nothing.
    if (message.GetData2() >= 0) {
        modes->Append(KxStringTowxString(KxLanguage::Instance()->Translate(message.GetStr())));
        KxwxShortenEntries(modes);
    } else if (message.GetData2() == kClearList)
        modes->Clear();
}

void KxwxTEPODlg::DoDeviceSelectionLock(const KxMessage& message)
{
    // Only data2 1 unlocks; any other value locks the device controls and the chart selection
    // together.
    const bool unlock = message.GetData2() == 1;
    {
        // Built without freezing, so its end leaves the controls as set.
        KxwxFreezeDeviceSelection devices(this, false);
        devices.Freeze(!unlock);
    }
    // Passes -1 where DoTestChart passes a chart number: this message carries no chart, only the
    // lock state.
    UpdateTestChartSelection(-1, unlock);
}

// ---------------------------------------------------------------- instrument fields

void KxwxTEPODlg::DoDeviceSerial(const KxMessage& message)
{
    KxwxItem(this, PATDeviceSerialText).SetText(message.GetStr(), KxString());
}

void KxwxTEPODlg::DoDeviceFilter(const KxMessage& message)
{
    const KxString tip = KxLanguage::Instance()->GetString(
        "FilterWarningToolTip",
        "Make sure the selected reference uses the\nsame filter as your measurement instrument.");
    KxString filter = message.GetStr();
    // "None" is turned into an empty text so that both ways of saying "no filter" take the same
    // branch: the field shows "-" without picture or tip. Any other name shows "On" with the
    // warning; the name itself is not displayed.
    if (filter.cmp(kNoFilter) == 0)
        filter = KxString();
    KxwxItem text(this, PATDeviceFilterText);
    auto* warning = dynamic_cast<wxStaticBitmap*>(FindWindow(PATDeviceFilterBitmap));
    if (filter.isEmpty()) {
        text.SetText(kNoInstrumentField, KxString());
        if (warning != nullptr) {
            // The picture is swapped for an empty one and not hidden, so the tip has to be removed
            // separately or it would still appear over the blank spot.
            PATShowResultPicture(warning, kPATBitmapEmpty);
            warning->UnsetToolTip();
        }
    } else {
        text.SetText(Translated("On"), KxString());
        if (warning != nullptr) {
            PATShowResultPicture(warning, kPATBitmapWarning);
            warning->SetToolTip(KxStringTowxString(tip));
        }
    }
    text.Layout(0);
    KxwxItem(this, PATDeviceFilterBitmap).Layout(0);
}

// ---------------------------------------------------------------- conditions

void KxwxTEPODlg::DoConditionList(const KxMessage& message)
{
    if (auto* conditions = dynamic_cast<wxChoice*>(FindWindow(PATDeviceMeasCondChsr))) {
        KxwxSelectChoice(conditions, message.GetData(), message.GetStr());
        KxwxShortenEntries(conditions);
        // DoSelectDevice hid the choice; it returns once there is something to choose from. It is
        // only shown here, not enabled: DoDeviceStatus does that through modesEnabled.
        if (conditions->GetCount() > 0 && !conditions->IsShown()) {
            conditions->Show();
            KxwxItem(conditions).Layout(0);
        }
    }
    LayoutSizer(PATSettingsMeasDeviceSizer);
}

void KxwxTEPODlg::DoSelectCondition(const KxMessage& message)
{
    if (auto* conditions = dynamic_cast<wxChoice*>(FindWindow(PATDeviceMeasCondChsr))) {
        KxwxItem(conditions).SetValue(message.GetData());
        // A choice that was hidden gets its enabled state from the flags kept by DoDeviceStatus,
        // so it is usable only with a connected and calibrated instrument. One that is already
        // visible keeps the state it has.
        if (!conditions->IsShown()) {
            conditions->Show();
            conditions->Enable(mDeviceCalibrated && mDeviceConnected);
            LayoutSizer(PATMainSizer);
            LayoutSizer(PATSettingsMeasDeviceSizer);
        }
    }
    LayoutSizer(PATSettingsMeasDeviceSizer);
}
