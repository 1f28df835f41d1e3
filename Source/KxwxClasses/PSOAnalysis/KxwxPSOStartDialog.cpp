/*
 * Lets a person describe a new measurement job or pick an existing one, and turns the choices into
 * messages to the library and the main window. The members hold the data and the controls are a
 * copy of it: TakeEdits reads the controls into the members, ShowData writes the members back, and
 * mFilling mutes the events that this writing causes. What the library sends comes in through
 * DoMessage, which changes the members and then shows them; UpdateControls derives colours and
 * enable states from them. The order to keep is: take the edits, change the members, show them,
 * and only then send.
 */
#include "KxwxPSOStartDialog.h"

#include <algorithm>
#include <iterator>

#include <wx/choice.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "KxMessageCmd.h"
#include "KxObject.h"
#include "KxPSORecords.h"
#include "KxTemplates.h"
#include "KxwxData.h"
#include "KxwxItem.h"
#include "KxwxModalLoops.h"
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
// Stands in the place where a selected index goes otherwise: CmdPSOLayout with -1 is a request,
// with mLayouts.Selected() it reports a choice.
constexpr int32_t kListRequest = -1;
constexpr int32_t kOpenJob = 1;
constexpr int kNameLength = kPSOTypedNameLength;

const wxColour kEmptyField(255, 255, 0);
const wxColour kFilledField(255, 255, 255);

// The new job's name, customer and machine.
constexpr int kNewJobFields[] = {kPSOStartJobName, kPSOStartCustomer, kPSOStartMachine};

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
      mUITarget(uiTarget),
      mLayouts(wxArrayString(1, "ChoiceItem"))
{
}

void KxwxPSOStartDialog::MakeContent()
{
    MakeContentInPlace([this] {
        // The guard ends the filling on every way out, also when making the controls throws; a
        // flag left true would make the dialog ignore all later input.
        const KxScopeGuard made([this] { mFilling = false; });
        mFilling = true;
        MakeControls();
        // Keeps the nine characters that Windows forbids in file names out of the name, customer
        // and machine fields.
        wxTextValidator names(wxFILTER_EXCLUDE_CHAR_LIST);
        names.SetCharExcludes("\\/:*?\"<>|");
        for (int id : kNewJobFields) {
            KxwxItem field(this, id);
            field.SetValidator(names);
            field.SetMaxValue(kNameLength);
        }
        // The cast gives null when the control is missing or of another kind. All three colours
        // are set so that the link looks the same unvisited, visited and under the mouse.
        if (auto* link = dynamic_cast<wxGenericHyperlinkCtrl*>(FindWindow(kPSOStartSettings))) {
            link->SetNormalColour(*wxBLACK);
            link->SetVisitedColour(*wxBLACK);
            link->SetHoverColour(*wxBLACK);
        }
        ShowData();
    });
}

bool KxwxPSOStartDialog::Show(bool show)
{
    // The controls have to exist before the base class shows the window; hiding never makes them.
    if (show)
        MakeContent();
    return KxwxDialog::Show(show);
}

void KxwxPSOStartDialog::MakeControls()
{
    wxSizer* top = PSOStartDialogFunc(this, false, false);
    mNewSizer = PSOStartNewSizer;
    mExistingSizer = PSOExistingJobsSizer;
    // Needs both sizers from above, and comes before SetSizeHints so that the smallest window size
    // is measured with the translated texts.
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

void KxwxPSOStartDialog::ShowData()
{
    // The former value is put back, not false: called from MakeContent, the flag is true before
    // and stays true until that method's guard ends it; called from ShowIfMade, it usually goes
    // from false to true and back.
    const bool filling = mFilling;
    mFilling = true;
    const KxScopeGuard done([this, filling] { mFilling = filling; });
    mLayouts.ShowIn(this, kPSOStartLayout);
    mJobs.ShowIn(this, kPSOStartJobs);
    const KxString* texts[] = {&mNewJob.name, &mNewJob.customer, &mNewJob.machine};
    for (size_t i = 0; i < std::size(kNewJobFields); ++i)
        PSOShowLibraryText(this, kNewJobFields[i], *texts[i]);
    KxwxItem(this, kPSOStartSheets).SetValue(mNewJob.numberOfSheets);
    // Until UpdateControls has run, the flags in mState are all false; applying them would disable
    // the buttons and choices for no reason. The lists and texts above do not depend on them.
    if (!mState.worked)
        return;
    // mState.empty has the order of kNewJobFields: with only the customer missing it is {false,
    // true, false}, so the second field turns yellow and the others white.
    for (size_t i = 0; i < std::size(kNewJobFields); ++i)
        KxwxItem(this, kNewJobFields[i])
            .SetBackgroundColor(mState.empty[i] ? kEmptyField : kFilledField);
    KxwxItem(this, kPSOStartLayout).Enable(mState.layouts);
    KxwxItem(this, kPSOStartNew).Enable(mState.canStart);
    if (mNewSizer != nullptr)
        mNewSizer->Layout();
    KxwxItem(this, kPSOStartJobs).Enable(mState.jobs);
    KxwxItem(this, kPSOStartContinue).Enable(mState.jobs);
    if (mExistingSizer != nullptr)
        mExistingSizer->Layout();
    const PSOJobSummary& summary = mState.summary;
    KxwxItem(this, kPSOStartReport).Enable(summary.complete);
    if (auto* indicator = dynamic_cast<wxStaticBitmap*>(FindWindow(kPSOStartComplete)))
        indicator->SetBitmap(PSOIndicatorBitmapFunc(summary.complete ? 1 : 0));
    PSOShowFittedLabel(this, kPSOStartSumJob, summary.name);
    PSOShowFittedLabel(this, kPSOStartSumCustomer, summary.customer);
    PSOShowFittedLabel(this, kPSOStartSumMachine, summary.machine);
    PSOShowFittedLabel(this, kPSOStartSumLayout, summary.layout);
}

void KxwxPSOStartDialog::ShowIfMade()
{
    if (IsContentMade())
        ShowData();
}

void KxwxPSOStartDialog::TakeEdits()
{
    // Without controls there is nothing to read, and during filling some of them still show old
    // values, which would overwrite the newer data in the members.
    if (!IsContentMade() || mFilling)
        return;
    KxString* texts[] = {&mNewJob.name, &mNewJob.customer, &mNewJob.machine};
    for (size_t i = 0; i < std::size(kNewJobFields); ++i)
        *texts[i] = KxwxItem(this, kNewJobFields[i]).GetText();
    mNewJob.numberOfSheets = KxwxItem(this, kPSOStartSheets).GetValue();
    mLayouts.TakeFrom(this, kPSOStartLayout);
    mJobs.TakeFrom(this, kPSOStartJobs);
}

void KxwxPSOStartDialog::Init()
{
    mJob.Clear();
    // The controls wait until the dialog is first shown: many sessions
    // never open it. What the library sends meanwhile is kept.
    // The library may end the dialog in its answer to any of them.
    for (const int32_t cmd : {CmdPSOJobList, CmdPSOJob, CmdPSOLayout})
        if (!SendApp(cmd, kListRequest))
            return;
    // Reached only when the dialog may go on after all three requests.
    RestorePosition(KxString());
}

bool KxwxPSOStartDialog::SendApp(int32_t cmd, int32_t data, int32_t data2, const KxString& text)
{
    // KxMessage takes the text before the second number, while SendApp takes it last, so the two
    // argument orders must not be mixed up.
    return Call(KxMessage(cmd, GetRefID(), data, text, data2)).GoesOn();
}

void KxwxPSOStartDialog::DoMessage(const KxMessage& message)
{
    // Comes before any change, since the cases below rewrite all controls from the members and an
    // edit not yet taken would be lost.
    TakeEdits();
    switch (message.GetCmd()) {
    case CmdItemUpdate:
        // Updates that arrive while inactive are dropped, not kept for later; the other commands
        // still work.
        if (!mActive)
            break;
        if (message.GetData() == CmdPSOLayout)
            mLayouts.Edit(message.GetData2(), message.GetStr());
        else if (message.GetData() == CmdPSOJobList)
            mJobs.Edit(message.GetData2(), message.GetStr());
        else
            break;
        // Shows the changed list with the enable states as last worked out; only UpdateControls
        // derives new ones from the counts.
        ShowIfMade();
        break;
    case CmdPSOLayout:
        mLayouts.Select(message.GetData());
        ShowIfMade();
        break;
    case CmdPSOJob:
        // The record is replaced first because UpdateControls builds the summary from it.
        UpdateSelectedJob(message.GetStr());
        mJobs.Select(message.GetData());
        UpdateControls();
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
    mNewJob.name = defaults.name;
    mNewJob.customer = defaults.customer;
    mNewJob.machine = defaults.machine;
    // The sheets field holds only counts within its range.
    mNewJob.numberOfSheets = std::clamp(defaults.numberOfSheets, kPSOSheetsLeast, kPSOSheetsMost);
    mLayouts.Select(defaults.sheetIndex);
    // Must come before the request: a message arriving during that call begins with TakeEdits,
    // which would read the old texts from the controls and undo the defaults just stored.
    ShowIfMade();
    SendApp(CmdPSOLayout, kListRequest);
}

void KxwxPSOStartDialog::UpdateSelectedJob(const KxString& text)
{
    // Cleared first so that entries the new text lacks do not survive from the job before. Nothing
    // is shown here; that takes a call of UpdateControls.
    mJob.Clear();
    PSOReadJobSpec(mJob, text);
}

void KxwxPSOStartDialog::UpdateControls()
{
    const KxString* texts[] = {&mNewJob.name, &mNewJob.customer, &mNewJob.machine};
    bool allNamed = true;
    // One empty field is enough to block the start: name "A", customer "" and machine "M" give
    // allNamed false, and canStart stays false however many layouts there are.
    for (size_t i = 0; i < std::size(kNewJobFields); ++i) {
        mState.empty[i] = texts[i]->isEmpty();
        allNamed = allNamed && !mState.empty[i];
    }
    mState.worked = true;
    mState.layouts = mLayouts.Count() > 0;
    mState.canStart = allNamed && mState.layouts;
    mState.jobs = mJobs.Count() > 0;
    mState.summary = PSOSummaryOf(mJob, PSOText("Sheets"));
    ShowIfMade();
}

void KxwxPSOStartDialog::UpdateUI()
{
    // The second request goes out only if the dialog survived the first. The outcome is not
    // returned, so a caller with more to do asks GoesOn itself.
    if (SendApp(CmdPSOJobList, kListRequest))
        SendApp(CmdPSOLayout, kListRequest);
}

KxString KxwxPSOStartDialog::GetCurrentJobSpecString() const
{
    // Works on a copy: the layout's name is filled in from the current selection only for the
    // text, and mNewJob stays as it is.
    PSONewJob job = mNewJob;
    job.sheetSpecName = mLayouts.SelectedText();
    return PSONewJobSpec(job);
}

void KxwxPSOStartDialog::DoAnalyze(const KxString& defaultDataSource)
{
    // Without a data source the person gets a notice and no report is requested.
    if (mJob.GetString("DataSrc", defaultDataSource).isEmpty()) {
        PSOShowNoDataSource(this);
        return;
    }
    CallUI(KxMessage(CmdPSODialogs, static_cast<int32_t>(mUITarget), kPSOShowReport,
                     mJob.WriteToString(), 0));
}

void KxwxPSOStartDialog::OnDialog(wxCommandEvent& event)
{
    if (mFilling)
        return;
    // The cases below send indexes and texts from the members, so the choice just made has to be
    // taken over first.
    TakeEdits();
    switch (event.GetId()) {
    // New and existing jobs are opened by the same command: a new one travels as its specification
    // text with 0 as second number, an existing one as its list index without text.
    case kPSOStartNew:
        SendApp(CmdPSOJobOpen, kOpenJob, 0, GetCurrentJobSpecString());
        break;
    case kPSOStartLayout:
        SendApp(CmdPSOLayout, mLayouts.Selected());
        break;
    case kPSOStartAdminister:
        CallUI(
            KxMessage(CmdPSODialogs, static_cast<int32_t>(mUITarget), kPSOShowSheetLayout, {}, 1));
        break;
    case kPSOStartContinue:
        SendApp(CmdPSOJobOpen, kOpenJob, mJobs.Selected());
        break;
    case kPSOStartReport:
        DoAnalyze(KxString());
        break;
    // Only reports the choice; mJob and the summary change when a CmdPSOJob message comes in.
    case kPSOStartJobs:
        SendApp(CmdPSOJob, mJobs.Selected());
        break;
    // The event is not skipped, so buttons with other ids end here and do not reach the base
    // class's handlers.
    default:
        break;
    }
}

void KxwxPSOStartDialog::OnText(wxCommandEvent&)
{
    // The dialog's own filling is no typing.
    if (mFilling)
        return;
    TakeEdits();
    // Writes the texts back into the fields as well; the text events this causes return at the
    // mFilling test above, which keeps the handler from calling itself again and again.
    UpdateControls();
}

void KxwxPSOStartDialog::OnHyperlinkEvent(wxHyperlinkEvent& event)
{
    if (event.GetId() != kPSOStartSettings) {
        // Skipping leaves other links to the toolkit's own handling, which opens them in the
        // browser.
        event.Skip();
        return;
    }
    TakeEdits();
    // Declared before the settings dialog, which holds a pointer to it, and so destroyed after it.
    KxwxPrefs prefs;
    KxwxPSOSettings settings(this, &prefs);
    const KxwxFlowGuard flow(this);
    // The modal loop lets messages in, so the flow is checked after ShowModal returns and before
    // any member is touched.
    if (settings.ShowModal() != wxID_OK || !flow.GoesOn())
        return;
    // Cleared before the lists are requested, so that a job record sent in answer is not wiped out
    // afterwards.
    mJob.Clear();
    UpdateUI();
    if (GoesOn())
        UpdateControls();
}

void KxwxPSOStartDialog::OnActivate(wxActivateEvent& event)
{
    // The toolkit may deliver an activation after the library closed the
    // dialog: nothing is asked for then.
    if (event.GetActive() && GoesOn())
        UpdateUI();
    // Lets the toolkit's own activation handling run too.
    event.Skip();
}

void KxwxPSOStartDialog::OnClose(wxCloseEvent&)
{
    // A dialog already hidden has had its position saved, so a second close changes nothing.
    if (!IsShown())
        return;
    SavePosition();
    // Hidden, not destroyed: members and controls stay for the next Show.
    Hide();
}

void KxwxPSOStartDialog::OnDrop(int, int, int, const KxString& path)
{
    // The drop's id and coordinates are not passed on; the library gets just the path.
    SendApp(CmdPSODrop, 0, 0, path);
}
