// The start dialog, the report dialog and the sheet layout editor make
// their controls when first shown. What the library sends before then must
// leave each of them as if the controls had been made at once: every case
// runs twice, once with the controls made right after the dialogs and once
// as the program makes them, and both runs must show the same controls,
// send the library the same messages and write the same debug lines.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "KxDataBase.h"
#include "KxPSOJobRules.h"
#include "KxTestCaseName.h"
#include "KxwxClasses/KxwxDebugLines.h"
#include "KxwxPSOAnalysis_wdr.h"
#include "KxwxPSOGuiActions.h"
#include "KxwxPSOJobLayouts_wdr.h"
#include "KxwxPSOShared.h"
#include "KxwxTools.h"

namespace gui {
namespace {

using kxtest::operator<<;

using namespace pso;

// One message of the library to the PSO dialogs.
struct LibraryMessage {
    int32_t cmd;
    int32_t data;
    int32_t data2;
    const char* text;
};

// What the person does once the dialog is shown.
enum class PersonStep {
    kNothing,
    kStartsANewJob,      // start dialog: New
    kPicksTheSecondJob,  // start dialog: the job choice
    kTypesAPaperName,    // report dialog: an edit that stores the job
    kSavesTheLayout,     // sheet layout editor: Save
};

struct FirstShowCase {
    const char* name;
    std::vector<LibraryMessage> messages;
    ePSOShowRequest dialog;  // start, report (with `record`) or sheet layout
    const char* record;
    PersonStep person;
};

constexpr int32_t kFillList = kKxListFill;

const char* const kCompleteJob =
    "Name = J\nCustomer = C\nComplete = 1\nDataSrc = /data/j\n"
    "CreationDate = 2014-05-07T13:45:00\nReference = Newsprint\n";

const FirstShowCase kFirstShowCases[] = {
    // Start dialog.
    {"StartLists",
     {{CmdItemUpdate, CmdPSOLayout, kFillList, "Standard\nTwo sheets"},
      {CmdItemUpdate, CmdPSOJobList, kFillList, "Job one\nJob two"},
      {CmdPSOLayout, 1, 0, ""},
      {CmdItemUpdate, CmdPSOLayout, 0, "Renamed"}},
     kPSOShowStart,
     "",
     PersonStep::kPicksTheSecondJob},
    {"StartJob",
     {{CmdItemUpdate, CmdPSOJobList, kFillList, "Job one\nJob two"},
      {CmdPSOJob, 1, 0, kCompleteJob}},
     kPSOShowStart,
     "",
     PersonStep::kNothing},
    {"StartDefaultsBeyond32Bits",
     {{CmdItemUpdate, CmdPSOLayout, kFillList, "Standard\nTwo sheets"},
      {CmdPSOJobDefaults, 0, 0,
       "LastJobName = N\nLastJobCustomer = C\nLastJobMachine = M\n"
       "LastJobNumberOfSheets = 99999999999\nLastSheetIndex = 1\n"},
      {CmdPSOJob, 0, 0, "Name = J\n"}},
     kPSOShowStart,
     "",
     PersonStep::kStartsANewJob},
    {"StartMalformedDefaults",
     {{CmdPSOJobDefaults, 0, 0, "LastJobName = N\nLastJobNumberOfSheets = 3\n"},
      {CmdPSOJobDefaults, 0, 0, "LastJobName = X\nLastJobCustomer\n"},
      {CmdPSOJob, 0, 0, "Name = J\n"}},
     kPSOShowStart,
     "",
     PersonStep::kNothing},
    // Report dialog.
    {"ReportJobBeforeTheShow",
     {{CmdItemUpdate, CmdReference, kFillList, "Coated paper\nUncoated paper\nNewsprint"},
      {CmdPSOJob, 0, 0, kCompleteJob}},
     kPSOShowReport,
     "Name = K\nComplete = 1\nDataSrc = x\n",
     PersonStep::kTypesAPaperName},
    {"ReportDateThatDoesNotRead",
     {{CmdPSOJob, 0, 0, kCompleteJob}, {CmdPSOJob, 0, 0, "Name = J\nCreationDate = soon\n"}},
     kPSOShowReport,
     "Name = K\nCreationDate = never\nComplete = TRUE\nDataSrc = x\n",
     PersonStep::kTypesAPaperName},
    {"ReportReferencesEdited",
     {{CmdItemUpdate, CmdReference, kFillList, "Coated paper\nNewsprint"},
      {CmdItemUpdate, CmdReference, 1, ""},
      {CmdItemUpdate, CmdReference, 2, "Added"},
      {CmdItemUpdate, CmdPSOLayout, kFillList, "Not a reference"}},
     kPSOShowReport,
     "Name = K\nComplete = 0\n",
     PersonStep::kTypesAPaperName},
    // Sheet layout editor (the library's own rules answer its show).
    {"LayoutTypesAndList",
     {{CmdTestChart, -2, 0, ""},
      {CmdTestChart, 0, 0, "Wedge A"},
      {CmdTestChart, 0, 0, "MediaSeparator"},
      {CmdTestChart, 0, 0, "Wedge B"},
      {CmdItemUpdate, CmdPSOLayout, kFillList, "Kept\nOther"}},
     kPSOShowSheetLayout,
     "",
     PersonStep::kSavesTheLayout},
    {"LayoutRecordsWithAndWithoutRows",
     {{CmdTestChart, -2, 0, ""},
      {CmdTestChart, 0, 0, "Wedge A"},
      {CmdPSOLayout, 0, 0, "Mine\n{\n\t0\n\t{\n\t\tPage = 2\n\t\tType = 0\n\t}\n}\n"},
      {CmdPSOLayout, 0, 0, "Empty = x\n"},
      {CmdPSOLayout, 0, 0, "{ malformed"}},
     kPSOShowSheetLayout,
     "",
     PersonStep::kNothing},
};

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Every control of the dialog as a person could tell it apart, one line
// each, and the dialog's size.
std::string ControlsOf(wxWindow* dialog)
{
    std::ostringstream out;
    out << "size " << dialog->GetSize().x << 'x' << dialog->GetSize().y << '\n';
    for (wxWindow* child : dialog->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        // Ids the toolkit gives (group boxes) differ from run to run; the
        // report date's controls show the moment of the run.
        const int id = child->GetId();
        const bool now = id == kPSOReportDate || id == kPSOReportHour || id == kPSOReportMinute;
        out << (id < 0 ? std::string("auto") : std::to_string(id)) << ' '
            << Utf8(child->GetClassInfo()->GetClassName()) << " shown=" << child->IsShown()
            << " enabled=" << child->IsEnabled() << (now ? "\n" : "");
        if (now)
            continue;
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            out << " text=" << Utf8(text->GetValue())
                << " bg=" << Utf8(text->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX));
        else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            out << " selected=" << choice->GetSelection() << " items=";
            for (unsigned i = 0; i < choice->GetCount(); ++i)
                out << Utf8(choice->GetString(i)) << '|';
        } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(child))
            out << " value=" << spin->GetValue();
        else if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(child))
            out << " day=" << Utf8(picker->GetValue().FormatISODate());
        else if (auto* box = dynamic_cast<wxCheckBox*>(child))
            out << " checked=" << box->GetValue();
        else if (auto* label = dynamic_cast<wxStaticText*>(child))
            out << " label=" << Utf8(label->GetLabel());
        else if (auto* grid = dynamic_cast<wxGrid*>(child)) {
            out << " cursor=" << grid->GetGridCursorRow() << " rows=";
            for (int row = 0; row < grid->GetNumberRows(); ++row) {
                out << Utf8(grid->GetRowLabelValue(row)) << ':';
                for (int column = 0; column < grid->GetNumberCols(); ++column)
                    out << Utf8(grid->GetCellValue(row, column)) << ',';
                out << (grid->IsInSelection(row, 0) ? "selected" : "") << ';';
            }
        }
        out << '\n';
    }
    return out.str();
}

// A store writes the time of its making: the seconds between two runs are
// no difference.
std::string WithoutStoreTimes(const std::string& text)
{
    std::istringstream in(text);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.find("ReportDate = ") == std::string::npos)
            kept += line + '\n';
    return kept;
}

// What one run leaves: the shown dialog's controls, what went to the
// library from the first message on, and the debug lines.
struct RunResult {
    std::string controls;
    std::string sent;
    std::string debug;
};

class PSOFirstShowGuiTest : public PSOWindowsFixture,
                            public testing::WithParamInterface<FirstShowCase> {
protected:
    PSOFirstShowGuiTest() : PSOWindowsFixture("Default.rules") {}

    wxWindow* Dialog(ePSOShowRequest request) const
    {
        if (request == kPSOShowStart)
            return mStart;
        if (request == kPSOShowReport)
            return mReport;
        return mLayouts;
    }

    void ShowAsTheLibraryDoes(const FirstShowCase& c)
    {
        if (c.dialog == kPSOShowReport) {
            FromLibrary(CmdPSODialogs, kMainWindow, kPSOShowReport, 0, c.record);
        } else if (c.dialog == kPSOShowStart) {
            ShowDialog(kPSOShowStart);
        } else {
            // As the main window's modal run does, without its loop.
            mLayouts->ShowSelection(true, -1);
            mLayouts->Show(true);
        }
    }

    void Act(PersonStep step)
    {
        switch (step) {
        case PersonStep::kNothing:
            break;
        case PersonStep::kStartsANewJob:
            Click(mStart, kPSOStartNew);
            break;
        case PersonStep::kPicksTheSecondJob:
            Choose(mStart, kPSOStartJobs, 1);
            break;
        case PersonStep::kTypesAPaperName:
            Type(mReport, kPSOReportPaperName, "Gloss 90");
            break;
        case PersonStep::kSavesTheLayout:
            Click(mLayouts, kPSOLayoutSave);
            break;
        }
    }

    // One run on dialogs made afresh; `atOnce` makes their controls first.
    RunResult Run(const FirstShowCase& c, bool atOnce)
    {
        TearDown();
        SetUp();
        if (atOnce) {
            mStart->MakeContent();
            mReport->MakeContent();
            mLayouts->MakeContent();
        }
        const size_t before = Transcript().size();
        RunResult result;
        ModalAnswers answers;
        result.debug = kxtest::DebugLinesOf([&] {
            for (const LibraryMessage& m : c.messages) Send(m.cmd, m.data, m.data2, m.text);
            ShowAsTheLibraryDoes(c);
            Act(c.person);
        });
        result.controls = ControlsOf(Dialog(c.dialog));
        const std::vector<Crossing> transcript = Transcript();
        for (size_t i = before; i < transcript.size(); ++i)
            result.sent += transcript[i].verb + ' ' + std::to_string(transcript[i].cmd) + ' ' +
                           std::to_string(transcript[i].data) + ' ' +
                           std::to_string(transcript[i].data2) + ' ' +
                           WithoutStoreTimes(transcript[i].text) + '\n';
        result.debug = WithoutStoreTimes(result.debug);
        return result;
    }
};

TEST_P(PSOFirstShowGuiTest, WhatCameBeforeTheFirstShowLeavesTheDialogAsIfMadeAtOnce)
{
    const FirstShowCase& c = GetParam();
    const RunResult atOnce = Run(c, true);
    const RunResult onShow = Run(c, false);
    EXPECT_EQ(onShow.controls, atOnce.controls);
    EXPECT_EQ(onShow.sent, atOnce.sent);
    EXPECT_EQ(onShow.debug, atOnce.debug);
}

INSTANTIATE_TEST_SUITE_P(Messages, PSOFirstShowGuiTest, testing::ValuesIn(kFirstShowCases),
                         [](const testing::TestParamInfo<FirstShowCase>& info) {
                             return std::string(info.param.name);
                         });

// A dialog whose controls are not made keeps its lists as data: every list
// edit leaves that data as it leaves a choice on screen.
TEST(PSOChoiceDataGuiTest, ListEditsLeaveTheDataAsTheyLeaveAChoice)
{
    wxDialog dialog(nullptr, wxID_ANY, "lists");
    auto* choice = new wxChoice(&dialog, wxID_ANY);
    choice->Append("ChoiceItem");
    PSOChoiceData data(wxArrayString(1, "ChoiceItem"));
    const struct {
        int code;
        const char* text;
    } edits[] = {
        {0, ""},
        {kKxListFill, "A\nB\nC"},
        {2, ""},
        {1, "B2"},
        {2, "C2"},
        {5, "F"},
        {kKxListSelectText, "b2"},
        {0, ""},
        {kKxListTruncate, "2"},
        {kKxListTruncate, "0"},
        {kKxListClear, ""},
        {0, "First"},
        {1, "Second"},
        {kKxListSelectText, "nothing"},
        {kKxListFill, ""},
    };
    for (const auto& edit : edits) {
        KxwxSelectItemContainer(choice, choice, edit.code, edit.text);
        data.Edit(edit.code, edit.text);
        SCOPED_TRACE(std::to_string(edit.code) + " " + edit.text);
        ASSERT_EQ(data.Selected(), choice->GetSelection());
        ASSERT_EQ(data.Count(), static_cast<int>(choice->GetCount()));
        for (int i = 0; i < data.Count(); ++i)
            ASSERT_EQ(std::string(data.ItemText(i).c_str()),
                      Utf8(choice->GetString(static_cast<unsigned>(i))));
    }
}

// A job and defaults that the library sends before the dialogs are first
// shown: what a person then sees in them and what the library gets back.
class PSOJobSentBeforeFirstShowGuiTest : public PSOWindowsFixture {
protected:
    PSOJobSentBeforeFirstShowGuiTest() : PSOWindowsFixture("Default.rules") {}
};

TEST_F(PSOJobSentBeforeFirstShowGuiTest, AJobBeforeTheShowKeepsItsReferenceDateAndDump)
{
    Send(CmdItemUpdate, CmdReference, kFillList, "Coated paper\nUncoated paper\nNewsprint");
    const std::string dump = kxtest::DebugLinesOf([&] {
        Send(CmdPSOJob, 0, 0,
             "Name = J\nReference = Newsprint\nCreationDate = 2014-05-07T13:45:00\n");
    });
    EXPECT_NE(dump.find("=== KxwxPSOReportDialog::UpdateUI"), std::string::npos) << dump;
    FromLibrary(CmdPSODialogs, kMainWindow, kPSOShowReport, 0,
                "Name = K\nComplete = 1\nDataSrc = x\nCreationDate = soon\n");
    EXPECT_EQ(Text(mReport, kPSOReportReference), "Newsprint");
    EXPECT_EQ(KxwxItem(mReport, kPSOReportCreationHour).GetValue(), 13);
    EXPECT_EQ(KxwxItem(mReport, kPSOReportCreationMinute).GetValue(), 45);
    Type(mReport, kPSOReportPaperName, "Gloss 90");
    const std::vector<Crossing> stored = SentToLibrary(CmdPSOJob);
    ASSERT_FALSE(stored.empty());
    KxDataBase job;
    job.ReadFromString(stored.back().text.c_str());
    EXPECT_EQ(std::string(job.GetString("Reference", "").c_str()), "Newsprint");
}

TEST_F(PSOJobSentBeforeFirstShowGuiTest, SheetsBeyond32BitsAreProposedAtTheFieldsBounds)
{
    const struct {
        const char* sheets;
        int shown;
    } cases[] = {{"99999999999", 1000}, {"-99999999999", 1}};
    for (const auto& c : cases) {
        Send(CmdPSOJobDefaults, 0, 0,
             (std::string("LastJobName = N\nLastJobNumberOfSheets = ") + c.sheets + "\n").c_str());
        ShowDialog(kPSOShowStart);
        EXPECT_EQ(KxwxItem(mStart, kPSOStartSheets).GetValue(), c.shown) << c.sheets;
        KxDataBase job;
        job.ReadFromString(mStart->GetCurrentJobSpecString());
        EXPECT_EQ(job.GetInt("NumberOfSheets", 0), c.shown) << c.sheets;
    }
}

}  // namespace
}  // namespace gui
