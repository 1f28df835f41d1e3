#include "KxwxPSOReportDialog.h"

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
#include "KxwxData.h"
#include "KxwxItem.h"
#include "KxwxPSOAnalysis_wdr.h"
#include "KxwxPSOShared.h"
#include "KxwxTools.h"

namespace {

constexpr int32_t kListRequest = -1;
constexpr int32_t kStoreJob = -2;
constexpr int32_t kPrintReport = 1;
constexpr int32_t kProofReport = 2;
constexpr int kFieldLength = 32;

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

// A text field, the record key it shows and the most a person may type
// into it (0: no limit).
struct RecordText {
    int id;
    const char* key;
    int limit;
};

// The shown-only texts.
const RecordText kShownTexts[] = {
    {kPSOReportJob, "Name", kFieldLength},
    {kPSOReportPath, "DataSrc", 0},
};

// The editable texts, in the order they are stored.
const RecordText kTextKeys[] = {
    {kPSOReportCustomer, "Customer", kFieldLength},
    {kPSOReportMachine, "Machine", kFieldLength},
    {kPSOReportPaperName, "PaperName", kFieldLength},
    {kPSOReportPaperType, "PaperType", kFieldLength},
    {kPSOReportGloss, "PaperGloss", kFieldLength},
    {kPSOReportGlossDevice, "PaperMeasDevice", 0},
    {kPSOReportCalDate, "PaperMeasDeviceCalDate", 0},
};

bool IsStoredText(int id)
{
    for (const auto& text : kTextKeys)
        if (text.id == id)
            return true;
    return false;
}

}  // namespace

void KxwxSetDatePicker(wxDatePickerCtrl* picker, const KxDate& date)
{
    const wxDateTime moment = PSOPickerMoment(date);
    if (moment.IsValid() && picker != nullptr)
        picker->SetValue(moment);
}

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
      mReplyTarget(replyTarget)
{
}

void KxwxPSOReportDialog::MakeContent()
{
    MakeContentInPlace([this] {
        MakeControls();
        EnableDatePicker(kPSOReportCreationCustom, false);
        EnableDatePicker(kPSOReportDateCustom, false);
        Fit();
    });
}

void KxwxPSOReportDialog::MakeControls()
{
    mFilling = true;
    PSOReportDialogFunc(this, true, true);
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
    for (const RecordText& text : kShownTexts) KxwxItem(this, text.id).SetMaxValue(text.limit);
    for (const RecordText& text : kTextKeys) KxwxItem(this, text.id).SetMaxValue(text.limit);
    KxwxItem(this, kPSOReportPath).Enable(false);
    KxwxItem(this, kPSOReportJob).Enable(false);
    mFilling = false;
}

void KxwxPSOReportDialog::Init()
{
    // The controls wait until the dialog is first shown or filled: most
    // sessions never open it, and its date pickers and spin buttons are
    // among the costliest controls to make.
    CallApp(KxMessage(CmdPSOJobList, GetRefID(), kListRequest, KxString(), 0));
    RestorePosition(KxString());
}

void KxwxPSOReportDialog::UpdateSelectedJob(const KxString& text)
{
    PSOReadJobSpec(mJob, text);
}

bool KxwxPSOReportDialog::Show(bool show)
{
    if (show)
        UpdateUI();
    return KxwxModalDialog::Show(show);
}

void KxwxPSOReportDialog::UpdateUI()
{
    KxDebugDumpDBImpl(kKxDebugGeneral, mJob, "\n=== KxwxPSOReportDialog::UpdateUI\n");
    MakeContent();
    struct Filling {
        bool& flag;
        explicit Filling(bool& f) : flag(f) { flag = true; }
        ~Filling() { flag = false; }
    } filling(mFilling);

    for (const RecordText& text : kShownTexts)
        PSOShowLibraryText(this, text.id, mJob.GetString(text.key, KxString()), text.limit);
    for (const RecordText& text : kTextKeys)
        PSOShowLibraryText(this, text.id, mJob.GetString(text.key, KxString()), text.limit);
    KxwxItem(this, kPSOReportReference).SelectText(mJob.GetString("Reference", KxString()), false);

    // Each date stands alone: one that does not read leaves its own
    // controls as they were and the rest of the job is still shown.
    const auto showDate = [&](const DateGroup& group, const char* key, const KxDate& fallback) {
        const KxString what = KxString::printf("PSO report date %s", key);
        KxReadLibraryText(what.c_str(), mJob.GetString(key, KxString()), "not shown", [&] {
            KxDate date = PSOReadRecordDate(mJob, key, fallback);
            KxwxSetDatePicker(dynamic_cast<wxDatePickerCtrl*>(FindWindow(group.picker)), date);
            KxwxItem(this, group.hour).SetValue(date.Hour());
            KxwxItem(this, group.minute).SetValue(date.Minute());
        });
    };
    showDate(kCreationGroup, "CreationDate", KxDate(0, 0, 0, 0, 0, 0));
    showDate(kReportGroup, "ReportDate", KxSystem::GetDate());

    const bool complete = PSOJobComplete(mJob);
    KxwxItem(this, kPSOReportPrint).Enable(complete);
    KxwxItem(this, kPSOReportProof).Enable(complete);
}

void KxwxPSOReportDialog::EnableDatePicker(int checkBoxId, bool enable)
{
    const DateGroup* group = nullptr;
    if (checkBoxId == kCreationGroup.check)
        group = &kCreationGroup;
    else if (checkBoxId == kReportGroup.check)
        group = &kReportGroup;
    if (group == nullptr)
        return;
    MakeContent();
    for (int id : {group->picker, group->hour, group->minute}) KxwxItem(this, id).Enable(enable);
    KxwxItem(this, group->check).SetBool(enable);
}

namespace {

// The custom date of a group as record text; empty when its box is off.
KxString CustomDate(wxWindow* dialog, const DateGroup& group)
{
    auto* picker = dynamic_cast<wxDatePickerCtrl*>(dialog->FindWindow(group.picker));
    if (picker == nullptr || !KxwxItem(dialog, group.check).GetBool())
        return KxString();
    return PSORecordDate(picker->GetValue(), KxwxItem(dialog, group.hour).GetValue(),
                         KxwxItem(dialog, group.minute).GetValue());
}

}  // namespace

void KxwxPSOReportDialog::SaveJobSpec()
{
    if (mJob.GetCount() == 0)
        return;
    MakeContent();
    for (const auto& text : kTextKeys) mJob.SetString(text.key, KxwxItem(this, text.id).GetText());
    mJob.SetString("Reference", KxwxItem(this, kPSOReportReference).GetText());

    KxString reportDate = CustomDate(this, kReportGroup);
    if (reportDate.isEmpty())
        reportDate = KxSystem::GetDate().GetISOString("-", ":");
    mJob.SetString("ReportDate", reportDate);

    const KxString creation = CustomDate(this, kCreationGroup);
    if (!creation.isEmpty()) {
        // Kept under both keys: the library reads the custom creation date
        // as "LastModifiedDate", while this dialog and the report request
        // read "CreationDate".
        mJob.SetString("LastModifiedDate", creation);
        mJob.SetString("CreationDate", creation);
    }
    CallApp(KxMessage(CmdPSOJob, GetRefID(), kStoreJob, mJob.WriteToString(), 0));
    CallApp(KxMessage(CmdPSOJobSave, GetRefID(), 0, KxString(), 0));
}

void KxwxPSOReportDialog::DoAnalyze(bool proof)
{
    if (mJob.GetString("DataSrc", KxString()).isEmpty()) {
        PSOShowNoDataSource(this);
        return;
    }
    SaveJobSpec();
    KxwxPrefs prefs;
    const KxString request = PSOReportRequest(mJob, prefs.GetString("DocumentsPath", KxString()));
    CallApp(KxMessage(CmdReport, static_cast<int32_t>(mReplyTarget),
                      proof ? kProofReport : kPrintReport, request, 0));
}

void KxwxPSOReportDialog::DoMessage(const KxMessage& message)
{
    switch (message.GetCmd()) {
    case CmdPSOJob:
        UpdateSelectedJob(message.GetStr());
        // Shown now, or by the first showing, which shows the job it has.
        if (IsContentMade())
            UpdateUI();
        break;
    case CmdItemUpdate:
        if (message.GetData() != CmdReference)
            break;
        WhenContentMade([this, message] { ShowReferenceUpdate(message); });
        break;
    default:
        break;
    }
}

void KxwxPSOReportDialog::ShowReferenceUpdate(const KxMessage& update)
{
    if (auto* choice = dynamic_cast<wxChoice*>(FindWindow(kPSOReportReference)))
        KxwxSelectChoice(choice, update.GetData2(), update.GetStr());
}

void KxwxPSOReportDialog::OnDialog(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (mFilling)
        return;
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

void KxwxPSOReportDialog::OnDateChange(wxDateEvent& event)
{
    if (mFilling)
        return;
    if (event.GetId() == kPSOReportCreationDate || event.GetId() == kPSOReportDate)
        SaveJobSpec();
}

void KxwxPSOReportDialog::OnClose(wxCloseEvent&)
{
    Show(false);
}
