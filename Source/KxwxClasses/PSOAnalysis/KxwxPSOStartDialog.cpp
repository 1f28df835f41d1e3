#include "KxwxPSOStartDialog.h"

#include <wx/choice.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "KxMessageCmd.h"
#include "KxObject.h"
#include "KxPSORecords.h"
#include "KxwxData.h"
#include "KxwxItem.h"
#include "KxwxPSOAnalysis_wdr.h"
#include "KxwxPSOBitmaps.h"
#include "KxwxPSOSettings.h"
#include "KxwxPSOShared.h"
#include "KxwxTools.h"

namespace {

// The start dialog's requests to the main window, through the user
// interface's own broadcast.
constexpr int32_t kPSOShowSheetLayout = -1;
constexpr int32_t kPSOShowReport = -5;
constexpr int32_t kListRequest = -1;
constexpr int32_t kOpenJob = 1;
constexpr int kNameLength = 32;

const wxColour kEmptyField(255, 255, 0);
const wxColour kFilledField(255, 255, 255);

}  // namespace

wxBEGIN_EVENT_TABLE(KxwxPSOStartDialog, KxwxDialog)
    EVT_BUTTON(wxID_ANY, KxwxPSOStartDialog::OnDialog)
    EVT_CHECKBOX(wxID_ANY, KxwxPSOStartDialog::OnDialog)
    EVT_CHOICE(wxID_ANY, KxwxPSOStartDialog::OnDialog)
    EVT_HYPERLINK(wxID_ANY, KxwxPSOStartDialog::OnHyperlinkEvent)
    EVT_TEXT(wxID_ANY, KxwxPSOStartDialog::OnText)
    EVT_CLOSE(KxwxPSOStartDialog::OnClose)
    EVT_ACTIVATE(KxwxPSOStartDialog::OnActivate)
wxEND_EVENT_TABLE()

KxwxPSOStartDialog::KxwxPSOStartDialog(wxWindow* parent, long refID, long uiTarget)
    : KxwxDialog(static_cast<int32_t>(refID), parent, wxID_ANY, PSOTitle("PSO Analysis"),
                 wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOStartDialog"),
      mUITarget(uiTarget)
{
}

void KxwxPSOStartDialog::MakeContent()
{
    MakeContentInPlace([this] {
        MakeControls();
        wxTextValidator names(wxFILTER_EXCLUDE_CHAR_LIST);
        names.SetCharExcludes("\\/:*?\"<>|");
        for (int id : {kPSOStartJobName, kPSOStartCustomer, kPSOStartMachine}) {
            KxwxItem field(this, id);
            field.SetValidator(names);
            field.SetMaxValue(kNameLength);
        }
        if (auto* link = dynamic_cast<wxGenericHyperlinkCtrl*>(FindWindow(kPSOStartSettings))) {
            link->SetNormalColour(*wxBLACK);
            link->SetVisitedColour(*wxBLACK);
            link->SetHoverColour(*wxBLACK);
        }
    });
}

bool KxwxPSOStartDialog::Show(bool show)
{
    if (show)
        MakeContent();
    return KxwxDialog::Show(show);
}

void KxwxPSOStartDialog::MakeControls()
{
    wxSizer* top = PSOStartDialogFunc(this, false, false);
    mNewSizer = PSOStartNewSizer;
    mExistingSizer = PSOExistingJobsSizer;
    DoTranslation();
    KxwxSetFileDropTargetToGUI(FindWindow(kPSOStartJobs), this, 0);
    if (top != nullptr) {
        SetSizer(top, true);
        top->SetSizeHints(this);
    }
    Layout();
}

void KxwxPSOStartDialog::DoTranslation()
{
    KxwxItem(mNewSizer).SetText("New measurement job", "New measurement job");
    KxwxItem(mExistingSizer).SetText("Existing measurement jobs", "Existing measurement jobs");
    const struct {
        int id;
        const char* text;
    } labels[] = {{kPSOStartJobLabel, "Job name:"},      {kPSOStartSumJobLabel, "Job name:"},
                  {kPSOStartCustomerLabel, "Customer:"}, {kPSOStartSumCustomerLabel, "Customer:"},
                  {kPSOStartMachineLabel, "Machine:"},   {kPSOStartSumMachineLabel, "Machine:"},
                  {kPSOStartSheetsLabel, "Sheets:"},     {kPSOStartSumLayoutLabel, "Layout:"}};
    for (const auto& label : labels) KxwxItem(this, label.id).SetText(label.text, label.text);
    const struct {
        int id;
        const char* text;
    } tips[] = {{kPSOStartAdminister, "Administer sheets"},
                {kPSOStartNew, "Start new measurement job"},
                {kPSOStartContinue, "Continue an existing job"},
                {kPSOStartReport, "Create report from existing job"}};
    for (const auto& tip : tips) KxwxItem(this, tip.id).SetToolTip(tip.text, tip.text);
}

void KxwxPSOStartDialog::Init()
{
    mJob.Clear();
    // The controls wait until the dialog is first shown or filled: many
    // sessions never open it.
    SendApp(CmdPSOJobList, kListRequest);
    SendApp(CmdPSOJob, kListRequest);
    SendApp(CmdPSOLayout, kListRequest);
    RestorePosition(KxString());
}

int32_t KxwxPSOStartDialog::SendApp(int32_t cmd, int32_t data, int32_t data2, const KxString& text)
{
    return CallApp(KxMessage(cmd, GetRefID(), data, text, data2));
}

void KxwxPSOStartDialog::DoMessage(const KxMessage& message)
{
    switch (message.GetCmd()) {
    case CmdItemUpdate: {
        if (!mActive)
            break;
        int id = 0;
        if (message.GetData() == CmdPSOLayout)
            id = kPSOStartLayout;
        else if (message.GetData() == CmdPSOJobList)
            id = kPSOStartJobs;
        else
            break;
        WhenContentMade([this, id, message] {
            if (auto* choice = dynamic_cast<wxChoice*>(FindWindow(id)))
                KxwxSelectChoice(choice, message.GetData2(), message.GetStr());
        });
        break;
    }
    case CmdPSOLayout:
        WhenContentMade(
            [this, index = message.GetData()] { KxwxItem(this, kPSOStartLayout).SetValue(index); });
        break;
    case CmdPSOJob:
        UpdateSelectedJob(message.GetStr());
        WhenContentMade([this, index = message.GetData()] {
            KxwxItem(this, kPSOStartJobs).SetValue(index);
            UpdateControls();
        });
        break;
    case CmdPSOJobDefaults:
        DoJobDefaults(message.GetStr());
        break;
    default:
        // Window commands (close, title, raise) are left alone: the
        // main window decides when this dialog shows.
        break;
    }
}

void KxwxPSOStartDialog::DoJobDefaults(const KxString& text)
{
    // A record that does not read proposes nothing: the fields stay as they
    // are and the layouts are not asked for again.
    PSOJobDefaults defaults;
    if (!PSOReadJobDefaults(text, defaults))
        return;
    WhenContentMade([this, defaults] {
        PSOShowLibraryText(this, kPSOStartJobName, defaults.name, kNameLength);
        PSOShowLibraryText(this, kPSOStartCustomer, defaults.customer, kNameLength);
        PSOShowLibraryText(this, kPSOStartMachine, defaults.machine, kNameLength);
        KxwxItem(this, kPSOStartSheets).SetValue(defaults.numberOfSheets);
        KxwxItem(this, kPSOStartLayout).SetValue(defaults.sheetIndex);
    });
    SendApp(CmdPSOLayout, kListRequest);
}

void KxwxPSOStartDialog::UpdateSelectedJob(const KxString& text)
{
    mJob.Clear();
    PSOReadJobSpec(mJob, text);
}

void KxwxPSOStartDialog::UpdateControls()
{
    MakeContent();
    bool allNamed = true;
    for (int id : {kPSOStartJobName, kPSOStartCustomer, kPSOStartMachine}) {
        KxwxItem field(this, id);
        const bool empty = field.IsEmpty();
        field.SetBackgroundColor(empty ? kEmptyField : kFilledField);
        allNamed = allNamed && !empty;
    }
    const bool layouts = KxwxItem(this, kPSOStartLayout).GetCount() > 0;
    KxwxItem(this, kPSOStartLayout).Enable(layouts);
    KxwxItem(this, kPSOStartNew).Enable(allNamed && layouts);
    if (mNewSizer != nullptr)
        mNewSizer->Layout();

    const bool jobs = KxwxItem(this, kPSOStartJobs).GetCount() > 0;
    KxwxItem(this, kPSOStartJobs).Enable(jobs);
    KxwxItem(this, kPSOStartContinue).Enable(jobs);
    if (mExistingSizer != nullptr)
        mExistingSizer->Layout();

    const PSOJobSummary summary = PSOSummaryOf(mJob, PSOText("Sheets"));
    KxwxItem(this, kPSOStartReport).Enable(summary.complete);
    if (auto* indicator = dynamic_cast<wxStaticBitmap*>(FindWindow(kPSOStartComplete)))
        indicator->SetBitmap(PSOIndicatorBitmapFunc(summary.complete ? 1 : 0));
    KxwxItem(this, kPSOStartSumJob).SetText(summary.name, KxString());
    KxwxItem(this, kPSOStartSumCustomer).SetText(summary.customer, KxString());
    KxwxItem(this, kPSOStartSumMachine).SetText(summary.machine, KxString());
    KxwxItem(this, kPSOStartSumLayout).SetText(summary.layout, KxString());
}

void KxwxPSOStartDialog::UpdateUI()
{
    SendApp(CmdPSOJobList, kListRequest);
    SendApp(CmdPSOLayout, kListRequest);
}

KxString KxwxPSOStartDialog::GetCurrentJobSpecString() const
{
    auto* self = const_cast<KxwxPSOStartDialog*>(this);
    self->MakeContent();
    PSONewJob job;
    job.name = KxwxItem(self, kPSOStartJobName).GetText();
    job.customer = KxwxItem(self, kPSOStartCustomer).GetText();
    job.machine = KxwxItem(self, kPSOStartMachine).GetText();
    job.numberOfSheets = KxwxItem(self, kPSOStartSheets).GetValue();
    job.sheetSpecName = KxwxItem(self, kPSOStartLayout).GetText();
    return PSONewJobSpec(job);
}

void KxwxPSOStartDialog::DoAnalyze(const KxString& defaultDataSource)
{
    if (mJob.GetString("DataSrc", defaultDataSource).isEmpty()) {
        PSOShowNoDataSource(this);
        return;
    }
    CallUI(KxMessage(CmdPSODialogs, static_cast<int32_t>(mUITarget), kPSOShowReport,
                     mJob.WriteToString(), 0));
}

void KxwxPSOStartDialog::OnDialog(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kPSOStartNew:
        SendApp(CmdPSOJobOpen, kOpenJob, 0, GetCurrentJobSpecString());
        break;
    case kPSOStartLayout:
        SendApp(CmdPSOLayout, KxwxItem(this, kPSOStartLayout).GetValue());
        break;
    case kPSOStartAdminister:
        CallUI(
            KxMessage(CmdPSODialogs, static_cast<int32_t>(mUITarget), kPSOShowSheetLayout, {}, 1));
        break;
    case kPSOStartContinue:
        SendApp(CmdPSOJobOpen, kOpenJob, KxwxItem(this, kPSOStartJobs).GetValue());
        break;
    case kPSOStartReport:
        DoAnalyze(KxString());
        break;
    case kPSOStartJobs:
        SendApp(CmdPSOJob, KxwxItem(this, kPSOStartJobs).GetValue());
        break;
    default:
        break;
    }
}

void KxwxPSOStartDialog::OnText(wxCommandEvent&)
{
    UpdateControls();
}

void KxwxPSOStartDialog::OnHyperlinkEvent(wxHyperlinkEvent& event)
{
    if (event.GetId() != kPSOStartSettings) {
        event.Skip();
        return;
    }
    KxwxPrefs prefs;
    KxwxPSOSettings settings(this, &prefs);
    if (settings.ShowModal() != wxID_OK)
        return;
    mJob.Clear();
    UpdateUI();
    UpdateControls();
}

void KxwxPSOStartDialog::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive())
        UpdateUI();
    event.Skip();
}

void KxwxPSOStartDialog::OnClose(wxCloseEvent&)
{
    if (!IsShown())
        return;
    SavePosition();
    Hide();
}

void KxwxPSOStartDialog::OnDrop(int, int, int, const KxString& path)
{
    SendApp(CmdPSODrop, 0, 0, path);
}
