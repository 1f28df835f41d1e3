// The PSO start, settings and report dialogs as the main window makes them
// (8120) and a person meets them, driven through the bus by the stand-in
// library with rules of this test; the clicks a person makes are toolkit
// events, and the activation a window manager would send is sent here.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dirdlg.h>
#include <wx/hyperlink.h>
#include <wx/spinctrl.h>
#include <wx/weakref.h>

#include "GuiHarness.h"
#include "KxDataBase.h"
#include "KxMessageCmd.h"
#include "KxwxClasses/KxwxDebugLines.h"
#include "KxwxItem.h"
#include "KxwxPSOAnalysisDialogs.h"
#include "KxwxPSOAnalysis_wdr.h"
#include "KxwxPSOGuiActions.h"
#include "KxwxStdDialogs.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"

namespace fs = std::filesystem;

namespace gui {
namespace {

// The folder this test program was started in (the tests run in the
// bundle's folder, as the program does).
const fs::path kStartFolder = fs::current_path();

using namespace pso;

// The library's side of these tests: one job list and one layout list, a
// complete job with its data folder, and job processing opened on a new job
// and closed by the library's own close request.
const char* const kRules = R"(
on 8135 * -1
  answer 3 $target 8135 -5 "Job one"
on 8121 * -1
  answer 3 $target 8121 -5 "Standard sheet"
on 8124 * -1
  answer 8124 $target 0 0 "Name = J1\nCustomer = C1\nMachine = M1\nNumberOfSheets = 4\nSheetSpecName = Standard\nComplete = TRUE\nDataSrc = /data/j1\nCreationDate = 2014-05-07T13:45:00\nExtra = kept\n"
on 8127 * 1
  answer 8120 100 -3 1
on 8127 * 0
  answer 8120 100 -3 0
)";

KxDataBase Record(const std::string& text)
{
    KxDataBase record;
    record.ReadFromString(text.c_str());
    return record;
}

std::string Str(const KxString& text)
{
    return text.c_str();
}

// A fresh folder of this test process for the rules and for the settings
// tests' job folders.
fs::path TestFolder()
{
    return fs::temp_directory_path() / ("pso-gui-" + std::to_string(getpid()));
}

std::string WriteRules()
{
    const fs::path folder = TestFolder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "pso.rules") << kRules;
    return (folder / "pso.rules").string();
}

class PSODialogsGuiTest : public PSOWindowsFixture {
protected:
    PSODialogsGuiTest() : PSOWindowsFixture(WriteRules().c_str()), mFolder(TestFolder()) {}

    void TearDown() override
    {
        KxwxSetFolderChooserRunner(nullptr);
        PSOWindowsFixture::TearDown();
        fs::remove_all(mFolder);
    }

    fs::path mFolder;
};

TEST_F(PSODialogsGuiTest, StartDialogAsksForItsListsInOrderAndShowsTheSelectedJob)
{
    const std::vector<Crossing> sent = Sent({CmdPSOJobList, CmdPSOJob, CmdPSOLayout});
    // What the library answered at start waits for the controls, which a
    // dialog nobody has opened does not make.
    EXPECT_EQ(mStart->FindWindow(kPSOStartJobs), nullptr);
    EXPECT_EQ(mReport->FindWindow(kPSOReportReference), nullptr);
    // It is all there when a person opens the dialog.
    ShowDialog(kPSOShowStart);
    ASSERT_GE(sent.size(), 4u);
    // The start dialog's three requests, then the report dialog's job list.
    EXPECT_EQ(sent[0].cmd, CmdPSOJobList);
    EXPECT_EQ(sent[1].cmd, CmdPSOJob);
    EXPECT_EQ(sent[2].cmd, CmdPSOLayout);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].data, -1);
        EXPECT_EQ(sent[i].target, kPSOId);
    }
    EXPECT_EQ(KxwxItem(mStart, kPSOStartJobs).GetCount(), 1);
    EXPECT_EQ(Str(KxwxItem(mStart, kPSOStartLayout).GetIndexedText(0)), "Standard sheet");
    EXPECT_EQ(Text(mStart, kPSOStartSumJob), "J1");
    EXPECT_EQ(Text(mStart, kPSOStartSumLayout), "4 Sheets, Standard");
    EXPECT_TRUE(Enabled(mStart, kPSOStartReport));
    EXPECT_TRUE(Enabled(mStart, kPSOStartContinue));
}

TEST_F(PSODialogsGuiTest, ANewJobIsSentWithItsFiveKeysAndOpensJobProcessing)
{
    ShowDialog(kPSOShowStart);
    ASSERT_TRUE(mStart->IsShown());
    Type(mStart, kPSOStartJobName, "");
    EXPECT_FALSE(Enabled(mStart, kPSOStartNew));
    EXPECT_EQ(mStart->FindWindow(kPSOStartJobName)->GetBackgroundColour(), wxColour(255, 255, 0));
    Type(mStart, kPSOStartJobName, "Job 9");
    Type(mStart, kPSOStartCustomer, "Shop");
    Type(mStart, kPSOStartMachine, "Press 1");
    KxwxItem(mStart, kPSOStartSheets).SetValue(3);
    ASSERT_TRUE(Enabled(mStart, kPSOStartNew));  // a layout need not be selected
    Choose(mStart, kPSOStartLayout, 0);
    const std::vector<Crossing> layout = SentToLibrary(CmdPSOLayout);
    ASSERT_FALSE(layout.empty());
    EXPECT_EQ(layout.back().data, 0);
    Click(mStart, kPSOStartNew);

    const std::vector<Crossing> open = SentToLibrary(CmdPSOJobOpen);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].data, 1);
    const KxDataBase job = Record(open[0].text);
    ASSERT_EQ(job.GetCount(), 5);
    const char* keys[] = {"Name", "Customer", "Machine", "NumberOfSheets", "SheetSpecName"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Str(job.GetIndexedName(i)), keys[i]);
    EXPECT_EQ(Str(job.GetString("Name", "")), "Job 9");
    EXPECT_EQ(job.GetInt("NumberOfSheets", 0), 3);
    EXPECT_EQ(Str(job.GetString("SheetSpecName", "")), "Standard sheet");
    // The library opened job processing in its answer.
    EXPECT_FALSE(mStart->IsShown());
    EXPECT_TRUE(mJobs->IsShown());
}

// Each close tells the library once; a hidden dialog's too (the library's
// 1101 hides it and leaves its job open).
TEST_F(PSODialogsGuiTest, ClosingJobProcessingTellsTheLibraryOnceForEachClose)
{
    ShowDialog(kPSOShowJobProcessing, kPSOShowYes);
    ASSERT_TRUE(mJobs->IsShown());
    // The library answers the close with its own close request (8120 -3),
    // which arrives while the dialog is closing.
    mJobs->Close();
    EXPECT_FALSE(mJobs->IsShown());
    EXPECT_TRUE(mStart->IsShown());
    std::vector<Crossing> closes = SentToLibrary(CmdPSOJobOpen);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].data, 0);
    mJobs->Close();
    ShowDialog(kPSOShowJobProcessing);
    closes = SentToLibrary(CmdPSOJobOpen);
    ASSERT_EQ(closes.size(), 3u);
    EXPECT_EQ(closes[2].data, 0);
}

TEST_F(PSODialogsGuiTest, ListUpdatesWaitWhileTheStartDialogIsInactive)
{
    ShowDialog(kPSOShowStart);
    mStart->SetActive(false);
    FromLibrary(CmdItemUpdate, kPSOId, CmdPSOLayout, -5, "A\nB\nC");
    EXPECT_EQ(KxwxItem(mStart, kPSOStartLayout).GetCount(), 1);
    FromLibrary(CmdPSOLayout, kPSOId, 0);
    mStart->SetActive(true);
    FromLibrary(CmdItemUpdate, kPSOId, CmdPSOLayout, -5, "A\nB\nC");
    EXPECT_EQ(KxwxItem(mStart, kPSOStartLayout).GetCount(), 3);
    FromLibrary(CmdPSOLayout, kPSOId, 2);
    EXPECT_EQ(Text(mStart, kPSOStartLayout), "C");
}

TEST_F(PSODialogsGuiTest, ActivationAsksForTheListsAgain)
{
    const size_t before = SentToLibrary(CmdPSOJobList).size();
    wxActivateEvent activate(wxEVT_ACTIVATE, true, mStart->GetId());
    activate.SetEventObject(mStart);
    mStart->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(SentToLibrary(CmdPSOJobList).size(), before + 1);
    wxActivateEvent deactivate(wxEVT_ACTIVATE, false, mStart->GetId());
    mStart->GetEventHandler()->ProcessEvent(deactivate);
    EXPECT_EQ(SentToLibrary(CmdPSOJobList).size(), before + 1);
}

TEST_F(PSODialogsGuiTest, AJobWithoutDataFolderIsNotReported)
{
    ShowDialog(kPSOShowStart);
    FromLibrary(CmdPSOJob, kPSOId, 0, 0, "Name = J2\nComplete = 1\n");
    ASSERT_TRUE(Enabled(mStart, kPSOStartReport));
    ModalAnswers answers;
    answers.ExpectMessageBox(wxID_OK);
    Click(mStart, kPSOStartReport);
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].message, "PsoNoDataSrc");
    EXPECT_EQ(answers.Boxes()[0].caption, "Message box");
    EXPECT_FALSE(mReport->IsShown());
}

TEST_F(PSODialogsGuiTest, AReportRequestCarriesTheWholeJobAndStoresItFirst)
{
    ShowDialog(kPSOShowStart);
    Click(mStart, kPSOStartReport);
    ASSERT_TRUE(mReport->IsShown());
    EXPECT_EQ(Text(mReport, kPSOReportJob), "J1");
    EXPECT_EQ(Text(mReport, kPSOReportPath), "/data/j1");
    EXPECT_EQ(KxwxItem(mReport, kPSOReportCreationHour).GetValue(), 13);
    EXPECT_EQ(KxwxItem(mReport, kPSOReportCreationMinute).GetValue(), 45);
    auto* picker = dynamic_cast<wxDatePickerCtrl*>(mReport->FindWindow(kPSOReportCreationDate));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetValue().GetDay(), 7);
    EXPECT_EQ(picker->GetValue().GetMonth(), wxDateTime::May);
    ASSERT_TRUE(Enabled(mReport, kPSOReportPrint));

    FromLibrary(CmdItemUpdate, kPSOId, CmdReference, -5, "Coated paper\nUncoated paper");
    Choose(mReport, kPSOReportReference, 1);
    Click(mReport, kPSOReportProof);

    const std::vector<Crossing> sent = Sent({CmdPSOJob, CmdPSOJobSave, CmdReport});
    ASSERT_GE(sent.size(), 5u);
    const auto last = sent.end() - 5;  // the reference's store, then the report's
    EXPECT_EQ(last[0].cmd, CmdPSOJob);
    EXPECT_EQ(last[0].data, -2);
    EXPECT_EQ(Str(Record(last[0].text).GetString("Reference", "")), "Uncoated paper");
    EXPECT_EQ(last[1].cmd, CmdPSOJobSave);
    EXPECT_EQ(last[2].cmd, CmdPSOJob);
    EXPECT_EQ(last[3].cmd, CmdPSOJobSave);
    EXPECT_EQ(last[4].cmd, CmdReport);
    EXPECT_EQ(last[4].data, 2);
    EXPECT_EQ(last[4].target, kMainWindow);
    const KxDataBase request = Record(last[4].text);
    EXPECT_EQ(Str(request.GetString("RefWedge", "")), "Uncoated paper");
    EXPECT_EQ(Str(request.GetString("FooterInfo/Company", "")), "C1");
    EXPECT_EQ(Str(request.GetString("FooterInfo/Date", "")), "2014-05-07T13:45:00");
    EXPECT_EQ(Str(request.GetString("Extra", "")), "kept");
    SaveScreenshot(mReport, "PSOReportDialog");
}

TEST_F(PSODialogsGuiTest, ACustomCreationDateIsStoredAsTheCreationDateAndShownAgain)
{
    mReport->UpdateSelectedJob("Name = J\nComplete = 1\nDataSrc = /d\n");
    mReport->Show(true);
    Check(mReport, kPSOReportCreationCustom, true);
    EXPECT_TRUE(Enabled(mReport, kPSOReportCreationDate));
    EXPECT_TRUE(SentToLibrary(CmdPSOJob).size() == 1u);  // only the start dialog's request
    auto* picker = dynamic_cast<wxDatePickerCtrl*>(mReport->FindWindow(kPSOReportCreationDate));
    picker->SetValue(wxDateTime(3, wxDateTime::Mar, 2015));
    KxwxItem(mReport, kPSOReportCreationHour).SetValue(9);
    KxwxItem(mReport, kPSOReportCreationMinute).SetValue(30);
    wxSpinEvent spin(wxEVT_SPINCTRL, kPSOReportCreationMinute);
    mReport->FindWindow(kPSOReportCreationMinute)->GetEventHandler()->ProcessEvent(spin);

    const std::vector<Crossing> stores = SentToLibrary(CmdPSOJob);
    ASSERT_EQ(stores.size(), 2u);
    const KxDataBase stored = Record(stores.back().text);
    EXPECT_EQ(Str(stored.GetString("CreationDate", "")), "2015-03-03T09:30:00");
    EXPECT_EQ(Str(stored.GetString("LastModifiedDate", "")), "2015-03-03T09:30:00");

    KxwxItem(mReport, kPSOReportCreationHour).SetValue(1);
    mReport->Show(false);
    mReport->Show(true);
    EXPECT_EQ(KxwxItem(mReport, kPSOReportCreationHour).GetValue(), 9);
}

TEST_F(PSODialogsGuiTest, AMalformedDateLeavesTheReportButtonsFollowingTheJob)
{
    mReport->UpdateSelectedJob("Name = A\nComplete = true\nDataSrc = /d\n");
    mReport->Show(true);
    ASSERT_TRUE(Enabled(mReport, kPSOReportPrint));
    FromLibrary(CmdPSOJob, kPSOId, 0, 0,
                "Name = B\nComplete = false\nCreationDate = \"yesterday\"\n"
                "ReportDate = 2015-03-03T09:30:00\n");
    EXPECT_EQ(Text(mReport, kPSOReportJob), "B");
    EXPECT_FALSE(Enabled(mReport, kPSOReportPrint));
    EXPECT_FALSE(Enabled(mReport, kPSOReportProof));
    EXPECT_EQ(KxwxItem(mReport, kPSOReportHour).GetValue(), 9);
    EXPECT_EQ(KxwxItem(mReport, kPSOReportMinute).GetValue(), 30);
}

// A text of `length` characters that starts with `key`, longer than the
// fields let a person type.
std::string LongText(const std::string& key, size_t length)
{
    return key + std::string(length - key.size(), '.');
}

// The library's texts are shown and sent back whole, however long: the
// fields' limits are for what a person types.
// The report dialog's controls are made when it is first shown: what the
// library set before must be there, and the dialog must stand where one
// made at once would.
TEST_F(PSODialogsGuiTest, ReferencesSetBeforeTheFirstShowAreShownWithIt)
{
    Send(CmdItemUpdate, CmdReference, kKxListFill, "Coated paper\nUncoated paper\nNewsprint");
    Send(CmdItemUpdate, CmdReference, kKxListSelectText, "Uncoated paper");
    FromLibrary(CmdPSODialogs, kMainWindow, -5, 0, "Name = J\nComplete = 1\nDataSrc = /d\n");
    ASSERT_TRUE(mReport->IsShown());
    EXPECT_EQ(KxwxItem(mReport, kPSOReportReference).GetCount(), 3);
    EXPECT_EQ(Text(mReport, kPSOReportReference), "Uncoated paper");
}

TEST_F(PSODialogsGuiTest, DialogsFirstShownStandCentredAtTheirFullSize)
{
    const struct {
        int32_t request;
        wxTopLevelWindow* dialog;
    } cases[] = {{-5, mReport}, {-4, mStart}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        FromLibrary(CmdPSODialogs, kMainWindow, c.request, 0,
                    "Name = J\nComplete = 1\nDataSrc = /d\n");
        ASSERT_TRUE(c.dialog->IsShown());
        const wxRect shown = c.dialog->GetRect();
        EXPECT_EQ(shown.GetSize(), c.dialog->GetBestSize());
        c.dialog->Centre(wxBOTH);
        EXPECT_EQ(shown.GetPosition(), c.dialog->GetPosition());
    }
}

// Whether the window shows all it lays out: its client area holds what its
// sizer needs.
void ExpectNotCut(wxWindow* dialog)
{
    const wxSize needed = dialog->GetSizer()->CalcMin();
    const wxSize has = dialog->GetClientSize();
    EXPECT_GE(has.x, needed.x) << dialog->GetName();
    EXPECT_GE(has.y, needed.y) << dialog->GetName();
}

// Names from the library longer than a person may type: the lists and the
// summary show them shortened, the dialogs are neither cut nor widened, and
// what is sent carries the whole name.
TEST_F(PSODialogsGuiTest, LongNamesNeitherCutNorWidenTheDialogs)
{
    ShowDialog(kPSOShowStart);
    FromLibrary(CmdPSODialogs, kMainWindow, kPSOShowReport, 0,
                "Name = J\nComplete = 1\nDataSrc = /d\n");
    mLayouts->Show(true);
    Pump();
    wxTopLevelWindow* dialogs[] = {mStart, mReport, mLayouts};
    std::vector<wxSize> sizes;
    for (wxTopLevelWindow* dialog : dialogs) {
        ExpectNotCut(dialog);
        sizes.push_back(dialog->GetSize());
    }
    // Wide letters: 60 of them need more room than any list gives.
    const std::string layout = "Layout " + std::string(53, 'W'),
                      job = "Job " + std::string(56, 'W');
    Send(CmdItemUpdate, CmdPSOLayout, kKxListFill, ("Standard sheet\n" + layout).c_str());
    Send(CmdItemUpdate, CmdPSOJobList, kKxListFill, job.c_str());
    Send(CmdPSOLayout, 1);
    Send(CmdPSOJob, 0, 0,
         ("Name = " + job + "\nCustomer = " + LongText("Customer", 60) +
          "\nSheetSpecName = " + layout + "\nNumberOfSheets = 4\n")
             .c_str());
    Send(CmdItemUpdate, CmdReference, kKxListFill, LongText("Reference", 60).c_str());
    // The controls measure themselves again while idle: a window that grows
    // does so within a few idle periods.
    WaitUntil([] { return false; }, 3);
    for (size_t i = 0; i < std::size(dialogs); ++i) {
        ExpectNotCut(dialogs[i]);
        EXPECT_EQ(dialogs[i]->GetSize(), sizes[i]) << dialogs[i]->GetName();
    }
    const std::string shown = Text(mStart, kPSOStartLayout);
    EXPECT_LT(shown.size(), layout.size());
    EXPECT_EQ(layout.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << shown;
    EXPECT_LT(Text(mStart, kPSOStartSumJob).size(), job.size());
    Type(mStart, kPSOStartJobName, "N");
    Type(mStart, kPSOStartCustomer, "C");
    Type(mStart, kPSOStartMachine, "M");
    Click(mStart, kPSOStartNew);
    const std::vector<Crossing> open = SentToLibrary(CmdPSOJobOpen);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(Str(Record(open[0].text).GetString("SheetSpecName", "")), layout);
    SaveScreenshot(mStart, "PSOStartDialogLongNames");
}

// Two layouts whose names differ only beyond what the list shows: the
// list's tooltip gives the selected one's whole name, whoever selected it,
// and a name shown whole needs none.
TEST_F(PSODialogsGuiTest, TheLayoutListsTooltipGivesTheSelectedNameWhole)
{
    ShowDialog(kPSOShowStart);
    Pump();  // the library's answers to the dialog's requests first
    const std::string stem = "Layout " + std::string(53, 'W');
    const std::string names[] = {"Standard sheet", stem + " 1", stem + " 2"};
    Send(CmdItemUpdate, CmdPSOLayout, kKxListFill,
         (names[0] + "\n" + names[1] + "\n" + names[2]).c_str());
    Pump();
    struct Pick {
        const char* who;
        int index;
        const char* tooltip;  // null: the whole name of the entry
    };
    const Pick picks[] = {
        {"the library", 1, nullptr},
        {"the person", 2, nullptr},
        {"the person", 0, ""},
        {"the library", 2, nullptr},
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(std::string(pick.who) + " picks " + names[pick.index]);
        if (std::string(pick.who) == "the library")
            Send(CmdPSOLayout, pick.index);
        else
            Choose(mStart, kPSOStartLayout, pick.index);
        Pump();
        const wxString tooltip = mStart->FindWindow(kPSOStartLayout)->GetToolTipText();
        EXPECT_EQ(tooltip.utf8_string(),
                  pick.tooltip != nullptr ? std::string(pick.tooltip) : names[pick.index]);
    }
}

TEST_F(PSODialogsGuiTest, TheLibrarysLongTextsAreShownAndStoredWhole)
{
    const struct {
        int id;
        const char* key;
    } fields[] = {
        {kPSOReportJob, "Name"},
        {kPSOReportCustomer, "Customer"},
        {kPSOReportMachine, "Machine"},
        {kPSOReportPaperName, "PaperName"},
        {kPSOReportPaperType, "PaperType"},
        {kPSOReportGloss, "PaperGloss"},
    };
    std::string job = "Complete = 1\nDataSrc = /d\n";
    for (const auto& field : fields)
        job += std::string(field.key) + " = " + LongText(field.key, 33) + "\n";
    mReport->UpdateSelectedJob(job.c_str());
    mReport->Show(true);
    Type(mReport, kPSOReportGlossDevice, "Glossmeter");

    const std::vector<Crossing> stores = SentToLibrary(CmdPSOJob);
    ASSERT_FALSE(stores.empty());
    const KxDataBase stored = Record(stores.back().text);
    for (const auto& field : fields) {
        SCOPED_TRACE(field.key);
        EXPECT_EQ(Text(mReport, field.id), LongText(field.key, 33));
        EXPECT_EQ(Str(stored.GetString(field.key, "")), LongText(field.key, 33));
    }
    // A short text afterwards: the person's limit holds again.
    FromLibrary(CmdPSOJob, kPSOId, 0, 0, "Name = J\nCustomer = C\nComplete = 1\nDataSrc = /d\n");
    EXPECT_EQ(Text(mReport, kPSOReportCustomer), "C");
    Type(mReport, kPSOReportCustomer, LongText("Customer", 33).c_str());
    EXPECT_LE(Text(mReport, kPSOReportCustomer).size(), 32u);
}

TEST_F(PSODialogsGuiTest, LongProposalsForANewJobAreShownAndSentWhole)
{
    ShowDialog(kPSOShowStart);
    const std::string name = LongText("Name", 40), customer = LongText("Customer", 33),
                      machine = LongText("Machine", 50);
    FromLibrary(CmdPSOJobDefaults, kPSOId, 0, 0,
                ("LastJobName = " + name + "\nLastJobCustomer = " + customer +
                 "\nLastJobMachine = " + machine + "\n")
                    .c_str());
    // The proposals leave the buttons as they were; the selected job, which
    // the library sends after the lists it fills, lets New follow them.
    FromLibrary(CmdPSOJob, kPSOId, 0, 0, "Name = J1\n");
    EXPECT_EQ(Text(mStart, kPSOStartJobName), name);
    EXPECT_EQ(Text(mStart, kPSOStartCustomer), customer);
    EXPECT_EQ(Text(mStart, kPSOStartMachine), machine);
    Click(mStart, kPSOStartNew);
    const std::vector<Crossing> open = SentToLibrary(CmdPSOJobOpen);
    ASSERT_EQ(open.size(), 1u);
    const KxDataBase spec = Record(open[0].text);
    EXPECT_EQ(Str(spec.GetString("Name", "")), name);
    EXPECT_EQ(Str(spec.GetString("Customer", "")), customer);
    EXPECT_EQ(Str(spec.GetString("Machine", "")), machine);
}

TEST_F(PSODialogsGuiTest, AMalformedProposalKeepsTheNewJobFieldsAndAsksForNothing)
{
    ShowDialog(kPSOShowStart);
    FromLibrary(CmdPSOJobDefaults, kPSOId, 0, 0,
                "LastJobName = J\nLastJobCustomer = C\nLastJobMachine = M\n"
                "LastJobNumberOfSheets = 3\n");
    const size_t asked = SentToLibrary(CmdPSOLayout).size();
    const std::string said = kxtest::DebugLinesOf([&] {
        FromLibrary(CmdPSOJobDefaults, kPSOId, 0, 0,
                    "LastJobName = X\nLastJobNumberOfSheets = 5\nLastJobCustomer\n");
    });
    EXPECT_NE(said.find("PSO job defaults"), std::string::npos) << said;
    EXPECT_EQ(Text(mStart, kPSOStartJobName), "J");
    EXPECT_EQ(Text(mStart, kPSOStartCustomer), "C");
    EXPECT_EQ(Text(mStart, kPSOStartMachine), "M");
    EXPECT_EQ(KxwxItem(mStart, kPSOStartSheets).GetValue(), 3);
    EXPECT_EQ(SentToLibrary(CmdPSOLayout).size(), asked);
}

// The settings dialog, run from the start dialog's Settings link.
class PSOSettingsGuiTest : public PSODialogsGuiTest {
protected:
    // The link is followed in the start dialog a person has opened.
    void SetUp() override
    {
        PSODialogsGuiTest::SetUp();
        ShowDialog(kPSOShowStart);
        gui::Pump();
    }

    // Follows the link; the test's modal answers act in the settings dialog.
    void FollowSettingsLink()
    {
        auto* link = mStart->FindWindow(kPSOStartSettings);
        wxHyperlinkEvent event(link, kPSOStartSettings, wxEmptyString);
        link->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(PSOSettingsGuiTest, SavingCreatesTheMissingFolderAndStoresThePreference)
{
    const fs::path folder = mFolder / "jobs";
    KxwxSetFolderChooserRunner([&](wxDirDialog&) {
        return KxwxFolderChoice{wxID_OK, wxString::FromUTF8(folder.c_str())};
    });
    const size_t listsBefore = SentToLibrary(CmdPSOJobList).size();
    ModalAnswers answers;
    int result = 0;
    answers.Expect([&](wxDialog& dialog) {
        // Nothing stored yet: the application's folder among the documents.
        const std::string proposed = Text(&dialog, kPSOSettingsFolder);
        EXPECT_EQ(proposed.substr(proposed.rfind('/')), "/ZENTA window tests");
        Click(&dialog, kPSOSettingsChoose);
        EXPECT_EQ(Text(&dialog, kPSOSettingsFolder), folder.string());
        SaveScreenshot(&dialog, "PSOSettingsDialog");
        Click(&dialog, kPSOSettingsSave);
        result = dialog.GetReturnCode();
        return result;
    });
    FollowSettingsLink();
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(fs::is_directory(folder));
    bool stored = false;
    for (const Crossing& c : SentToLibrary(CmdPrefValue))
        stored = stored || (c.data == 1 && c.text == "PSO/DatasetCustomPath = " + folder.string());
    EXPECT_TRUE(stored);
    EXPECT_EQ(SentToLibrary(CmdSavePrefs).size(), 1u);
    // The jobs under the new folder may differ: the lists are asked again
    // and the selected job is forgotten.
    EXPECT_EQ(SentToLibrary(CmdPSOJobList).size(), listsBefore + 1);
    EXPECT_EQ(mStart->JobRecord().GetCount(), 0);
}

TEST_F(PSOSettingsGuiTest, AFolderThatCannotBeMadeIsSaidAndNothingIsStored)
{
    const fs::path folder = mFolder / "missing" / "jobs";
    ModalAnswers answers;
    int result = 0;
    bool stayedOpen = false;
    answers.Expect([&](wxDialog& dialog) {
        KxwxItem(&dialog, kPSOSettingsFolder).SetText(folder.c_str(), KxString());
        dialog.SetReturnCode(0);
        Click(&dialog, kPSOSettingsSave);  // the error box, answered below
        stayedOpen = dialog.GetReturnCode() == 0;
        Click(&dialog, kPSOSettingsCancel);
        result = dialog.GetReturnCode();
        return result;
    });
    answers.ExpectMessageBox(wxID_OK);
    FollowSettingsLink();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].message, "PSOErrDirNotExist");
    EXPECT_EQ(answers.Boxes()[0].caption, "Error");
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(SentToLibrary(CmdSavePrefs).empty());
}

// The program works in its executable's folder; a relative folder means
// the folder the program was started in, and is stored absolute.
TEST_F(PSOSettingsGuiTest, ARelativeFolderIsTakenFromTheStartFolder)
{
    const fs::path working = mFolder / "bin";
    fs::create_directories(working);
    const std::string relative = mFolder.filename().string() + "-jobs";
    const fs::path folder = kStartFolder / relative;
    const fs::path before = fs::current_path();
    fs::current_path(working);
    ModalAnswers answers;
    answers.Expect([&](wxDialog& dialog) {
        KxwxItem(&dialog, kPSOSettingsFolder).SetText(relative.c_str(), KxString());
        Click(&dialog, kPSOSettingsSave);
        return dialog.GetReturnCode();
    });
    FollowSettingsLink();
    fs::current_path(before);
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(folder);
    EXPECT_FALSE(fs::exists(working / relative));
    bool stored = false;
    for (const Crossing& c : SentToLibrary(CmdPrefValue))
        stored = stored || (c.data == 1 && c.text == "PSO/DatasetCustomPath = " + folder.string());
    EXPECT_TRUE(stored);
}

TEST_F(PSOSettingsGuiTest, TheCloseBoxIsACancel)
{
    const size_t listsBefore = SentToLibrary(CmdPSOJobList).size();
    ModalAnswers answers;
    int result = 0;
    answers.Expect([&](wxDialog& dialog) {
        KxwxItem(&dialog, kPSOSettingsFolder).SetText("/tmp/edited", KxString());
        dialog.Close();
        result = dialog.GetReturnCode();
        return result;
    });
    FollowSettingsLink();
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(SentToLibrary(CmdSavePrefs).empty());
    EXPECT_EQ(SentToLibrary(CmdPSOJobList).size(), listsBefore);
    EXPECT_GT(mStart->JobRecord().GetCount(), 0);
}

// The library quits, or closes the main window with the dialogs in it, in
// its answer to the folder being stored: the folder is no saved choice, so
// nothing more is stored and the start dialog keeps its job and lists.
using kxtest::Ending;

// The library afresh, answering the folder's storing with the ending (the
// library answers settings by itself, before any rule).
void EndWhenTheFolderIsStored(const Ending& ending)
{
    RestartLibrary("expect " + std::to_string(CmdPrefValue) + " -1 1\nanswer " +
                   std::to_string(ending.cmd) + " " + std::to_string(ending.target) + " 0 0\n");
}

class PSOSettingsEndingGuiTest : public PSOSettingsGuiTest,
                                 public testing::WithParamInterface<Ending> {};

TEST_P(PSOSettingsEndingGuiTest, NothingIsTakenAsSaved)
{
    EndWhenTheFolderIsStored(GetParam());
    // A closed window goes only once nothing runs on it any more.
    const wxWeakRef<KxwxPSOStartDialog> start(mStart);
    ModalAnswers answers;
    int result = 0;
    answers.Expect([&](wxDialog& dialog) {
        KxwxItem(&dialog, kPSOSettingsFolder).SetText((mFolder / "jobs").c_str(), KxString());
        Click(&dialog, kPSOSettingsSave);
        result = dialog.GetReturnCode();
        return result;
    });
    FollowSettingsLink();
    ASSERT_FALSE(SentByLibrary(GetParam().cmd).empty()) << "the library did not end";
    EXPECT_NE(result, wxID_OK);
    EXPECT_TRUE(SentToLibrary(CmdSavePrefs).empty());
    EXPECT_TRUE(SentToLibrary(CmdPSOJobList).empty());
    ASSERT_TRUE(start);
    EXPECT_GT(start->JobRecord().GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, PSOSettingsEndingGuiTest, testing::ValuesIn(kxtest::kEndings),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

// The Settings link is drawn in black ink, not in a link's blue.
TEST_F(PSODialogsGuiTest, StartDialogScreenshotWithABlackSettingsLink)
{
    ShowDialog(kPSOShowStart);
    Type(mStart, kPSOStartJobName, "Job 9");
    const wxImage shot = SaveScreenshot(mStart, "PSOStartDialog");
    ASSERT_TRUE(shot.IsOk());
    wxWindow* link = mStart->FindWindow(kPSOStartSettings);
    ASSERT_NE(link, nullptr);
    const wxRect area = wxRect(mStart->ScreenToClient(link->GetScreenPosition()), link->GetSize())
                            .Intersect(wxRect(0, 0, shot.GetWidth(), shot.GetHeight()));
    int ink = 0;
    int blue = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
            const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
            ink += r + g + b < 3 * 64 ? 1 : 0;
            blue += b > r + 64 && b > g + 64 ? 1 : 0;
        }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(blue, 0);
}

}  // namespace
}  // namespace gui
