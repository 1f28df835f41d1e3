/*
 * Moves one job between three places: the record mJob, the members that hold what is shown, and
 * the controls, which may not be made yet. A job from the library goes through UpdateSelectedJob
 * into the record, UpdateUI into the members and ShowData into the controls. A person's edit goes
 * back the other way: TakeEdits reads the controls into the members, and SaveJobSpec writes these
 * into the record and sends it. DoAnalyze saves first and then builds the report request from that
 * record. While mFilling is set, events from the controls are ignored, so that filling them does
 * not count as editing.
 */
#include "KxwxPSOReportDialog.h"

#include <iterator>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "KxDebug.h"
#include "KxLibraryRecord.h"
#include "KxMessageCmd.h"
#include "KxObject.h"
#include "KxPSORecords.h"
#include "KxSystem.h"
#include "KxTemplates.h"
#include "KxwxData.h"
#include "KxwxItem.h"
#include "KxwxPSOAnalysis_wdr.h"
#include "KxwxPSOShared.h"
#include "KxwxTools.h"

namespace {

// Data values of the requests sent below: -1 goes with CmdPSOJobList, -2 with CmdPSOJob, and 1 or
// 2 with CmdReport.
constexpr int32_t kListRequest = -1;
constexpr int32_t kStoreJob = -2;
constexpr int32_t kPrintReport = 1;
constexpr int32_t kProofReport = 2;
constexpr int kFieldLength = kPSOTypedNameLength;

// The controls of one custom-date group.
struct DateGroup {
    int check;
    int picker;
    int hour;
    int minute;
};
constexpr DateGroup kCreationGroup{kPSOReportCreationCustom, kPSOReportCreationDate,
                                   kPSOReportCreationHour, kPSOReportCreationMinute};
constexpr DateGroup kReportGroup{kPSOReportDateCustom, kPSOReportDate, kPSOReportHour,
                                 kPSOReportMinute};

// A text field, the record key it shows, the most a person may type into
// it (0: no limit) and whether the person's edits are stored.
struct RecordText {
    int id;
    const char* key;
    int limit;
    bool stored;
};

// In the order UpdateUI takes them; the editable ones in the order they
// are stored.
const RecordText kTexts[] = {
    {kPSOReportJob, "Name", kFieldLength, false},
    {kPSOReportPath, "DataSrc", 0, false},
    {kPSOReportCustomer, "Customer", kFieldLength, true},
    {kPSOReportMachine, "Machine", kFieldLength, true},
    {kPSOReportPaperName, "PaperName", kFieldLength, true},
    {kPSOReportPaperType, "PaperType", kFieldLength, true},
    {kPSOReportGloss, "PaperGloss", kFieldLength, true},
    {kPSOReportGlossDevice, "PaperMeasDevice", 0, true},
    {kPSOReportCalDate, "PaperMeasDeviceCalDate", 0, true},
};

// False also for ids outside the table. Text events that come from other controls, such as the
// spin fields, therefore do not store the job in OnDialog.
bool IsStoredText(int id)
{
    for (const auto& text : kTexts)
        if (text.id == id)
            return text.stored;
    return false;
}

// Null for an id that is neither check box; EnableDatePicker relies on this to turn away foreign
// ids.
const DateGroup* GroupOf(int checkBoxId)
{
    if (checkBoxId == kCreationGroup.check)
        return &kCreationGroup;
    if (checkBoxId == kReportGroup.check)
        return &kReportGroup;
    return nullptr;
}

}  // namespace

void KxwxSetDatePicker(wxDatePickerCtrl* picker, const KxDate& date)
{
    const wxDateTime moment = PSOPickerMoment(date);
    if (moment.IsValid() && picker != nullptr)
        picker->SetValue(moment);
}

// The entries take any id, so the handlers sort by id themselves. OnDialog gets four kinds of
// event and has to look at the event type as well.
wxBEGIN_EVENT_TABLE(KxwxPSOReportDialog, KxwxModalDialog)
    EVT_BUTTON(wxID_ANY, KxwxPSOReportDialog::OnDialog)
    EVT_TEXT(wxID_ANY, KxwxPSOReportDialog::OnDialog)
    EVT_CHOICE(wxID_ANY, KxwxPSOReportDialog::OnDialog)
    EVT_CHECKBOX(wxID_ANY, KxwxPSOReportDialog::OnDialog)
    EVT_SPINCTRL(wxID_ANY, KxwxPSOReportDialog::OnSpinCtrl)
    EVT_DATE_CHANGED(wxID_ANY, KxwxPSOReportDialog::OnDateChange)
    EVT_CLOSE(KxwxPSOReportDialog::OnClose)
wxEND_EVENT_TABLE()

KxwxPSOReportDialog::KxwxPSOReportDialog(wxWindow* parent, long refID, long replyTarget)
    : KxwxModalDialog(static_cast<int32_t>(refID), parent, wxID_ANY, PSOTitle("PSO Analysis"),
                      wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOReportDialog"),
      mReplyTarget(replyTarget),
      mTexts(std::size(kTexts))
{
}

void KxwxPSOReportDialog::MakeContent()
{
    MakeContentInPlace([this] {
        // The guard clears the flag also when making the controls throws; left set, it would make
        // the dialog ignore its events and TakeEdits for good.
        const KxScopeGuard made([this] { mFilling = false; });
        mFilling = true;
        MakeControls();
        ShowData();
        Fit();
    });
}

void KxwxPSOReportDialog::MakeControls()
{
    PSOReportDialogFunc(this, true, true);
    // The button that belongs to the source path is switched off and hidden; the path is shown but
    // cannot be chosen here.
    KxwxItem path(this, kPSOReportPathButton);
    path.Enable(false);
    path.Show(false);
    KxwxItem(PSOReportJobInfoSizer).SetText("Job details", "Job details");
    KxwxItem(PSOReportPaperInfoSizer).SetText("Paper details", "Paper details");
    KxwxItem(PSOReportCreateSizer).SetText("Report options", "Report options");
    const struct {
        int id;
        const char* text;
    } labels[] = {
        {kPSOReportPathLabel, "Source:"},
        {kPSOReportPathButton, "..."},
        {kPSOReportJobLabel, "Job:"},
        {kPSOReportCustomerLabel, "Customer:"},
        {kPSOReportMachineLabel, "Machine:"},
        {kPSOReportPaperNameLabel, "Name:"},
        {kPSOReportPaperTypeLabel, "Type:"},
        {kPSOReportGlossLabel, "Gloss:"},
        {kPSOReportGlossDeviceLabel, "Gloss Measurement Device:"},
        {kPSOReportCalDateLabel, "Last Calibration:"},
        {kPSOReportReferenceLabel, "Reference:"},
        {kPSOReportClose, "Close"},
    };
    for (const auto& label : labels) KxwxItem(this, label.id).SetText(label.text, label.text);
    for (const RecordText& text : kTexts) KxwxItem(this, text.id).SetMaxValue(text.limit);
    // Matches `stored` being false for these two in kTexts: text typed here would not reach the
    // record.
    KxwxItem(this, kPSOReportPath).Enable(false);
    KxwxItem(this, kPSOReportJob).Enable(false);
}

void KxwxPSOReportDialog::ShowData()
{
    // The old value is put back instead of false because MakeContent calls this with the flag
    // already set and needs it to stay set until its own end.
    const bool filling = mFilling;
    mFilling = true;
    const KxScopeGuard done([this, filling] { mFilling = filling; });
    for (size_t i = 0; i < std::size(kTexts); ++i)
        PSOShowLibraryText(this, kTexts[i].id, mTexts[i]);
    mReferences.ShowIn(this, kPSOReportReference);
    for (const DateGroup* group : {&kCreationGroup, &kReportGroup}) {
        const DateShown& date = DateOf(group->check);
        auto* picker = dynamic_cast<wxDatePickerCtrl*>(FindWindow(group->picker));
        // A group whose date has not been read yet has no valid day; its picker keeps the value it
        // was made with.
        if (date.day.IsValid() && picker != nullptr)
            picker->SetValue(date.day);
        KxwxItem(this, group->hour).SetValue(date.hour);
        KxwxItem(this, group->minute).SetValue(date.minute);
        // Day, hour and minute can be changed only while the custom box of their group is on.
        for (int id : {group->picker, group->hour, group->minute})
            KxwxItem(this, id).Enable(date.custom);
        KxwxItem(this, group->check).SetBool(date.custom);
    }
    KxwxItem(this, kPSOReportPrint).Enable(mComplete);
    KxwxItem(this, kPSOReportProof).Enable(mComplete);
}

void KxwxPSOReportDialog::ShowIfMade()
{
    if (IsContentMade())
        ShowData();
}

void KxwxPSOReportDialog::TakeEdits()
{
    // Without controls there is nothing to read. During a fill some controls still show old
    // values, and reading them would overwrite the members that are just being shown.
    if (!IsContentMade() || mFilling)
        return;
    for (size_t i = 0; i < std::size(kTexts); ++i)
        mTexts[i] = KxwxItem(this, kTexts[i].id).GetText();
    mReferences.TakeFrom(this, kPSOReportReference);
    for (const DateGroup* group : {&kCreationGroup, &kReportGroup}) {
        DateShown& date = DateOf(group->check);
        if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(FindWindow(group->picker)))
            date.day = picker->GetValue();
        date.hour = KxwxItem(this, group->hour).GetValue();
        date.minute = KxwxItem(this, group->minute).GetValue();
        date.custom = KxwxItem(this, group->check).GetBool();
    }
}

// Every id but the creation check box means the report date, so an id from outside must pass
// GroupOf first.
KxwxPSOReportDialog::DateShown& KxwxPSOReportDialog::DateOf(int checkBoxId)
{
    return checkBoxId == kCreationGroup.check ? mCreation : mReportDate;
}

void KxwxPSOReportDialog::Init()
{
    // The controls wait until the dialog is first shown: most sessions
    // never open it, and its date pickers and spin buttons are among the
    // costliest controls to make. What the library sends meanwhile is kept.
    if (Call(KxMessage(CmdPSOJobList, GetRefID(), kListRequest, KxString(), 0)).GoesOn())
        RestorePosition(KxString());
}

// Changes the record alone. UpdateUI has to follow, as DoMessage does it: otherwise the next
// SaveJobSpec would write the texts of the previous job into the new record.
void KxwxPSOReportDialog::UpdateSelectedJob(const KxString& text)
{
    PSOReadJobSpec(mJob, text);
}

bool KxwxPSOReportDialog::Show(bool show)
{
    // The custom boxes are not part of the record, so their state has to be taken from the
    // controls before they are filled again.
    TakeEdits();
    if (show) {
        // Runs before MakeContent so that controls made on the first showing are filled from the
        // current job; when they exist already, UpdateUI fills them itself.
        UpdateUI();
        MakeContent();
    }
    return KxwxModalDialog::Show(show);
}

void KxwxPSOReportDialog::UpdateUI()
{
    KxDebugDumpDBImpl(kKxDebugGeneral, mJob, "\n=== KxwxPSOReportDialog::UpdateUI\n");
    for (size_t i = 0; i < std::size(kTexts); ++i)
        mTexts[i] = mJob.GetString(kTexts[i].key, KxString());
    // No entry of that text: the selection stays as it was.
    mReferences.SelectText(mJob.GetString("Reference", KxString()), false);

    // Each date stands alone: one that does not read leaves its own
    // controls as they were and the rest of the job is still shown.
    const auto showDate = [&](DateShown& shown, const char* key, const KxDate& fallback) {
        const KxString what = KxString::printf("PSO report date %s", key);
        KxReadLibraryText(what.c_str(), mJob.GetString(key, KxString()), "not shown", [&] {
            // Read before `shown` is touched: if this fails, day, hour and minute all keep their
            // old values instead of a mixture.
            KxDate date = PSOReadRecordDate(mJob, key, fallback);
            const wxDateTime day = PSOPickerMoment(date);
            if (day.IsValid())
                shown.day = day;
            shown.hour = date.Hour();
            shown.minute = date.Minute();
        });
    };
    // The fallback names no day, so PSOPickerMoment turns it into the current moment for the
    // picker, while the hour and minute come from the fallback itself and are 0.
    showDate(mCreation, "CreationDate", KxDate(0, 0, 0, 0, 0, 0));
    showDate(mReportDate, "ReportDate", KxSystem::GetDate());

    mComplete = PSOJobComplete(mJob);
    ShowIfMade();
}

void KxwxPSOReportDialog::EnableDatePicker(int checkBoxId, bool enable)
{
    // DateOf would take a foreign id for the report date, hence the check.
    if (GroupOf(checkBoxId) == nullptr)
        return;
    DateOf(checkBoxId).custom = enable;
    ShowIfMade();
}

namespace {

// The custom date of a group as record text; empty when its box is off.
KxString CustomDate(const KxwxPSOReportDialog::DateShown& date)
{
    if (!date.custom || !date.day.IsValid())
        return KxString();
    return PSORecordDate(date.day, date.hour, date.minute);
}

}  // namespace

bool KxwxPSOReportDialog::SaveJobSpec()
{
    // Without a job there is nothing to store. This counts as success, since false is kept for a
    // dialog that must not go on.
    if (mJob.GetCount() == 0)
        return true;
    // Job name and source path are skipped, so the record keeps them as the library sent them.
    for (size_t i = 0; i < std::size(kTexts); ++i)
        if (kTexts[i].stored)
            mJob.SetString(kTexts[i].key, mTexts[i]);
    mJob.SetString("Reference", mReferences.SelectedText());

    // Without a custom date the report is dated with the moment of saving, so each save renews
    // "ReportDate". The creation date below has no such substitute: without a custom one the
    // record's value stays.
    KxString reportDate = CustomDate(mReportDate);
    if (reportDate.isEmpty())
        reportDate = KxSystem::GetDate().GetISOString("-", ":");
    mJob.SetString("ReportDate", reportDate);

    const KxString creation = CustomDate(mCreation);
    if (!creation.isEmpty()) {
        // Kept under both keys: the library reads the custom creation date
        // as "LastModifiedDate", while this dialog and the report request
        // read "CreationDate".
        mJob.SetString("LastModifiedDate", creation);
        mJob.SetString("CreationDate", creation);
    }
    // Two steps in fixed order: the whole record is handed over first, then the library is asked
    // to save. The second request is not sent when the first ends the dialog.
    if (!Call(KxMessage(CmdPSOJob, GetRefID(), kStoreJob, mJob.WriteToString(), 0)).GoesOn())
        return false;
    return Call(KxMessage(CmdPSOJobSave, GetRefID(), 0, KxString(), 0)).GoesOn();
}

void KxwxPSOReportDialog::DoAnalyze(bool proof)
{
    // Checked before saving, so a job without a source changes nothing and sends nothing. An empty
    // record also ends here.
    if (mJob.GetString("DataSrc", KxString()).isEmpty()) {
        PSOShowNoDataSource(this);
        return;
    }
    // The request is built from mJob, so the save must come first to bring the shown values and
    // the report date into it.
    if (!SaveJobSpec())
        return;
    KxwxPrefs prefs;
    const KxString documents = prefs.GetString("DocumentsPath", KxString());
    if (!GoesOn())
        return;
    const KxString request = PSOReportRequest(mJob, documents);
    // Carries mReplyTarget where the other requests carry the dialog's own reference id.
    Call(KxMessage(CmdReport, static_cast<int32_t>(mReplyTarget),
                   proof ? kProofReport : kPrintReport, request, 0))
        .Done();
}

void KxwxPSOReportDialog::DoMessage(const KxMessage& message)
{
    // Both cases below end in ShowData, which rewrites all the controls and not just those the
    // message concerns. The edits also have to be read before mReferences.Edit changes the list,
    // because the choice is read by index.
    TakeEdits();
    switch (message.GetCmd()) {
    case CmdPSOJob:
        UpdateSelectedJob(message.GetStr());
        UpdateUI();
        break;
    case CmdItemUpdate:
        // The data value names the list that the update is for; updates for other lists are
        // ignored.
        if (message.GetData() != CmdReference)
            break;
        // The second data value is the edit code and the string its text.
        mReferences.Edit(message.GetData2(), message.GetStr());
        ShowIfMade();
        break;
    default:
        break;
    }
}

void KxwxPSOReportDialog::OnDialog(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (mFilling)
        return;
    TakeEdits();
    // A text event comes with every change, so each typed character in a stored field sends the
    // record and a save request.
    if ((event.GetEventType() == wxEVT_TEXT && IsStoredText(id)) ||
        (event.GetEventType() == wxEVT_CHOICE && id == kPSOReportReference)) {
        SaveJobSpec();
        return;
    }
    if (event.GetEventType() == wxEVT_CHECKBOX) {
        if (id == kPSOReportCreationCustom || id == kPSOReportDateCustom)
            EnableDatePicker(id, event.IsChecked());
        return;
    }
    if (event.GetEventType() != wxEVT_BUTTON)
        return;
    switch (id) {
    case kPSOReportPrint:
        DoAnalyze(false);
        break;
    case kPSOReportProof:
        DoAnalyze(true);
        break;
    case kPSOReportClose:
        // Raises the close event, so the button and the close box both end in OnClose.
        Close();
        break;
    default:
        break;
    }
}

void KxwxPSOReportDialog::OnSpinCtrl(wxSpinEvent& event)
{
    if (mFilling)
        return;
    TakeEdits();
    switch (event.GetId()) {
    case kPSOReportCreationHour:
    case kPSOReportCreationMinute:
    case kPSOReportHour:
    case kPSOReportMinute:
        SaveJobSpec();
        break;
    default:
        break;
    }
}

// For the creation date SaveJobSpec uses the picked day only while the custom box is on.
void KxwxPSOReportDialog::OnDateChange(wxDateEvent& event)
{
    if (mFilling)
        return;
    TakeEdits();
    if (event.GetId() == kPSOReportCreationDate || event.GetId() == kPSOReportDate)
        SaveJobSpec();
}

// Hides the dialog and keeps it: record, members and controls stay for the next Show. The close
// event is not passed on, so the default handling does not run.
void KxwxPSOReportDialog::OnClose(wxCloseEvent&)
{
    Show(false);
}
