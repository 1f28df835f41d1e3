// A print job worked through as a person walks it, in the real program with
// the default start-up and rules: Tools > "PSO Analysis" opens the start
// dialog, a new job is named there, the sheet layout editor is opened from it,
// a layout saved under a new name and the editor closed, the job is started
// and its wedges are measured at the ticks (autosave goes from wedge to wedge
// through every sheet), job processing is closed, the new job and layout are
// listed in the start dialog, and the report of the now complete sample job
// is asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "E2ELauncher.h"
#include "KxMessageCmd.h"
#include "KxPSOIds.h"
#include "KxTEPOIds.h"
#include "KxTestLibraryIds.h"
#include "KxwxTestAgent.h"

namespace {

using e2e::FlowEnding;

namespace fs = std::filesystem;
using e2e::AgentCommand;
using e2e::AgentReport;
using e2e::AgentReported;
using e2e::AgentSend;
using e2e::Crossing;
using e2e::RunOptions;
using e2e::RunProgram;
using e2e::RunResult;

using kxtest::kMainWindow;
using kxtest::kShowJobProcessing;
constexpr int32_t kWedges = 8;  // the sample job's rows, two per sheet
constexpr int32_t kOpenJob = 1;
constexpr int32_t kCloseJob = 0;
constexpr int32_t kShowReport = -5;
constexpr int32_t kStoreJob = -2;
constexpr int32_t kPrintReport = 1;
constexpr int32_t kRowOK = 1;

// Until the main window is on screen after the default start-up.
const std::string kMainWindowShown = e2e::AgentUntilShown(PATNotebook);

std::string Control(const char* window, int id)
{
    return std::string(window) + "/" + std::to_string(id);
}

// The flow: the start dialog's activation is sent where a person's click
// into it would cause it, since the test display has no window manager.
std::string Flow()
{
    const char* start = "PSOStartDialog";
    std::string steps = kMainWindowShown;
    steps += AgentCommand("menu " + std::to_string(kTEPOMenuPSOAnalysis));
    steps += AgentCommand("activate " + std::string(start));
    // A filled job list comes with its selected job, so the choice shows it.
    steps += e2e::AgentUntil(Control(start, kPSOStartJobs) + " selection 0");
    steps += AgentCommand("check " + Control(start, kPSOStartJobs) + " selection 0");
    steps += AgentCommand("check " + Control(start, kPSOStartContinue) + " enabled 1");
    steps += AgentCommand("type " + Control(start, kPSOStartJobName) + " Proof run");
    steps += AgentCommand("type " + Control(start, kPSOStartCustomer) + " Print shop");
    steps += AgentCommand("type " + Control(start, kPSOStartMachine) + " Press 2");
    // The library proposed the sample rows' four sheets.
    steps += AgentCommand("check " + Control(start, kPSOStartSheets) + " value 4");
    steps += AgentCommand("check " + Control(start, kPSOStartNew) + " enabled 1");
    steps += AgentCommand("shot " + std::string(start) + " pso-start");

    // The editor runs modally inside the click, whose report comes once it
    // has been closed.
    steps += AgentCommand("answer run");
    steps += AgentSend("click " + Control(start, kPSOStartAdminister));
    steps +=
        e2e::AgentUntil(Control("PSOSheetLayoutDialog", kPSOLayoutName) + " value Standard sheet");
    steps += AgentCommand("check " + Control("PSOSheetLayoutDialog", kPSOLayoutName) +
                          " value Standard sheet");
    steps += AgentCommand("shot PSOSheetLayoutDialog pso-sheet-layout");
    // Saved under a new name, the layout is listed beside the canned one.
    const char* editor = "PSOSheetLayoutDialog";
    steps += AgentCommand("type " + Control(editor, kPSOLayoutName) + " Narrow web");
    steps += AgentCommand("click " + Control(editor, kPSOLayoutSave));
    steps += AgentCommand("check " + Control(editor, kPSOLayoutChoice) +
                          " items Standard sheet|Narrow web");
    steps += AgentCommand("close PSOSheetLayoutDialog");
    steps += AgentReported();  // the click's

    steps += AgentCommand("activate " + std::string(start));
    steps += AgentCommand("click " + Control(start, kPSOStartNew));
    steps += e2e::AgentUntil("PSOJobProcessingDialog shown 1");
    steps += AgentCommand("windows");
    steps += AgentCommand("shot PSOJobProcessingDialog pso-job-processing");
    // The header is the new job's own: its title names what was typed.
    steps += AgentCommand("check PSOJobProcessingDialog label Print shop/Press 2/Proof run");
    // The wedges measured one after the other, until the library has
    // answered the last one's save: no field says that it was saved.
    steps += e2e::SeenToProgram(std::to_string(CmdPSORowStatus) + " * " +
                                std::to_string(kWedges - 1) + " " + std::to_string(kRowOK));
    steps +=
        AgentCommand("check " + Control("PSOJobProcessingDialog", kPSOJobSheet) + " label 4/4");
    steps += AgentCommand("check " + Control("PSOJobProcessingDialog", kPSOJobWedge) +
                          " label Tessaline V2, two lines");
    steps += AgentCommand("close PSOJobProcessingDialog");
    steps += e2e::AgentUntil(std::string(start) + " shown 1");
    steps += AgentCommand("windows");

    steps += AgentCommand("activate " + std::string(start));
    // The new job follows the sample job; the saved layout is offered too.
    steps += AgentCommand("check " + Control(start, kPSOStartJobs) + " items Sample job|Proof run");
    // The job just worked through stays selected.
    steps += AgentCommand("check " + Control(start, kPSOStartJobs) + " selection 1");
    steps += AgentCommand("check " + Control(start, kPSOStartLayout) +
                          " items Standard sheet|Narrow web");
    // The sample job was never worked through; the new job is complete.
    steps += AgentCommand("choose " + Control(start, kPSOStartJobs) + " Sample job");
    steps += AgentCommand("check " + Control(start, kPSOStartReport) + " enabled 0");
    steps += AgentCommand("choose " + Control(start, kPSOStartJobs) + " Proof run");
    steps += AgentCommand("check " + Control(start, kPSOStartReport) + " enabled 1");
    steps += AgentCommand("click " + Control(start, kPSOStartReport));
    steps += e2e::AgentUntil("PSOReportDialog shown 1");
    steps += AgentCommand("windows");
    steps += AgentCommand("shot PSOReportDialog pso-report");
    steps += AgentCommand("click " + Control("PSOReportDialog", kPSOReportPrint));
    // The library answers the print request before its quit.
    steps += e2e::SeenToProgram(std::to_string(CmdReport));
    steps += "send " + std::to_string(CmdQuit) + " 0 0 0\n";
    return steps;
}

// The first crossing from `from` on that fits, or the end.
size_t Find(const std::vector<Crossing>& crossings, size_t from,
            const std::function<bool(const Crossing&)>& fits)
{
    for (size_t i = from; i < crossings.size(); ++i)
        if (fits(crossings[i]))
            return i;
    return crossings.size();
}

bool ToLibrary(const Crossing& crossing, int32_t cmd, int32_t data)
{
    return crossing.verb == "expect" && crossing.cmd == cmd && crossing.data == data;
}

bool FromLibrary(const Crossing& crossing, int32_t cmd)
{
    return crossing.verb != "expect" && crossing.cmd == cmd;
}

// The new job is opened with the names typed; its header comes before its
// rows, and both before job processing is shown.
void CheckJobOpened(const RunResult& run)
{
    const std::vector<Crossing>& crossings = run.crossings;
    const size_t open =
        Find(crossings, 0, [](const Crossing& c) { return ToLibrary(c, CmdPSOJobOpen, kOpenJob); });
    ASSERT_LT(open, crossings.size()) << run.Summary();
    for (const char* field :
         {"Name = \"Proof run\"", "Customer = \"Print shop\"", "Machine = \"Press 2\""})
        EXPECT_NE(crossings[open].text.find(field), std::string::npos)
            << field << " in " << crossings[open].text;
    const size_t header =
        Find(crossings, open, [](const Crossing& c) { return FromLibrary(c, CmdPSOJobHeader); });
    const size_t rows =
        Find(crossings, open, [](const Crossing& c) { return FromLibrary(c, CmdPSOJobRows); });
    const size_t shown = Find(crossings, open, [](const Crossing& c) {
        return FromLibrary(c, CmdPSODialogs) && c.data == kShowJobProcessing && c.data2 == 1;
    });
    EXPECT_LT(header, rows);
    EXPECT_LT(rows, shown);
    EXPECT_LT(shown, crossings.size());
}

// Every wedge of every sheet is saved in turn before the job is closed, once.
void CheckWedgesSaved(const RunResult& run)
{
    const std::vector<Crossing>& crossings = run.crossings;
    // Each save is followed by the row's OK and the request of the next row.
    std::vector<int32_t> okRows;
    std::vector<int32_t> requestedRows;
    size_t lastSave = 0;
    int32_t saves = 0;
    for (size_t i = 0; i < crossings.size(); ++i) {
        const Crossing& c = crossings[i];
        if (ToLibrary(c, CmdPSOWedgeSave, 0)) {
            ++saves;
            lastSave = i;
        } else if (FromLibrary(c, CmdPSORowStatus) && c.data2 == kRowOK) {
            okRows.push_back(c.data);
        } else if (c.verb == "expect" && c.cmd == CmdPSOWedgeRow) {
            requestedRows.push_back(c.data);
        }
    }
    EXPECT_EQ(saves, kWedges) << run.Summary();
    EXPECT_EQ(okRows, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(requestedRows, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));

    const size_t close = Find(crossings, lastSave, [](const Crossing& c) {
        return ToLibrary(c, CmdPSOJobOpen, kCloseJob);
    });
    ASSERT_LT(close, crossings.size()) << run.Summary();
    const size_t back = Find(crossings, close, [](const Crossing& c) {
        return FromLibrary(c, CmdPSODialogs) && c.data == kShowJobProcessing && c.data2 == 0;
    });
    EXPECT_LT(back, crossings.size());
    // Closed once: the close the library's answer causes is not sent again.
    const auto closes = std::count_if(crossings.begin(), crossings.end(), [](const Crossing& c) {
        return ToLibrary(c, CmdPSOJobOpen, kCloseJob);
    });
    EXPECT_EQ(closes, 1);
}

// The complete job's print report is requested of the main window's
// library and answered.
void CheckReportRequested(const RunResult& run)
{
    const std::vector<Crossing>& crossings = run.crossings;
    const size_t close = Find(
        crossings, 0, [](const Crossing& c) { return ToLibrary(c, CmdPSOJobOpen, kCloseJob); });
    const size_t request = Find(crossings, close, [](const Crossing& c) {
        return ToLibrary(c, CmdReport, kPrintReport) && c.target == kMainWindow;
    });
    ASSERT_LT(request, crossings.size()) << run.Summary();
    for (const char* field :
         {"Name = \"Proof run\"", "DataSrc = \"PSO/Proof run\"", "RefWedge = \"Coated paper\""})
        EXPECT_NE(crossings[request].text.find(field), std::string::npos)
            << field << " in " << crossings[request].text;
    const size_t report =
        Find(crossings, request, [](const Crossing& c) { return FromLibrary(c, CmdReport); });
    EXPECT_LT(report, crossings.size());
}

// Job processing takes the start dialog's place while the job is worked
// through and gives it back when closed; the report dialog joins it.
void CheckWindowsShown(const RunResult& run)
{
    std::vector<std::string> windows;
    for (const AgentReport& report : run.agentReports)
        if (report.cmd == kKxTestAgentReport && report.text.rfind("frame,", 0) == 0)
            windows.push_back(report.text);
    EXPECT_EQ(windows,
              (std::vector<std::string>{"frame,PSOJobProcessingDialog", "frame,PSOStartDialog",
                                        "frame,PSOStartDialog,PSOReportDialog"}))
        << run.Summary();
}

// A screenshot of each dialog.
void CheckScreenshots(const RunResult& run)
{
    std::vector<std::string> shots;
    for (const AgentReport& report : run.agentReports) {
        const std::string& text = report.text;
        if (report.cmd == kKxTestAgentReport && text.size() > 4 &&
            text.compare(text.size() - 4, 4, ".png") == 0)
            shots.push_back(fs::path(text).filename().string());
    }
    EXPECT_EQ(shots, (std::vector<std::string>{"pso-start.png", "pso-sheet-layout.png",
                                               "pso-job-processing.png", "pso-report.png"}))
        << run.Summary();
    for (const std::string& shot : shots) {
        const fs::path file = fs::path(e2e::ScreenshotFolder()) / shot;
        EXPECT_TRUE(fs::exists(file) && fs::file_size(file) > 0) << file;
    }
}

TEST(PSOAnalysis, ANewJobIsWorkedThroughEverySheetAndItsReportRequested)
{
    const RunOptions options = e2e::ProgramRun(Flow());
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    ASSERT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_TRUE(run.AgentFailures().empty()) << run.Summary();

    CheckJobOpened(run);
    CheckWedgesSaved(run);
    CheckWindowsShown(run);
    CheckReportRequested(run);
    CheckScreenshots(run);
}

// The library hands the report dialog a job whose customer is longer than a
// person may type there: the dialog shows it, and the job stored and the
// report asked for carry it whole.
TEST(PSOAnalysis, ALongCustomerFromTheLibraryIsShownAndReportedWhole)
{
    const std::string customer = "Customer_" + std::string(24, 'c');  // 33 characters
    const std::string job =
        "Name = Long\\nCustomer = " + customer + "\\nComplete = 1\\nDataSrc = /tmp/long\\n";
    std::string steps = kMainWindowShown;
    steps += "send " + std::to_string(CmdPSODialogs) + " " + std::to_string(kMainWindow) + " " +
             std::to_string(kShowReport) + " 0 \"" + job + "\"\n";
    steps += AgentCommand("check " + Control("PSOReportDialog", kPSOReportCustomer) + " value " +
                          customer);
    steps += AgentCommand("shot PSOReportDialog pso-report-long-customer");
    steps += AgentCommand("click " + Control("PSOReportDialog", kPSOReportPrint));
    // The library answers the print request before its quit.
    steps += e2e::SeenToProgram(std::to_string(CmdReport));
    steps += "send " + std::to_string(CmdQuit) + " 0 0 0\n";

    const RunOptions options = e2e::ProgramRun(steps);
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);

    const auto carries = [&](const Crossing& c) {
        return c.text.find(customer) != std::string::npos;
    };
    std::vector<Crossing> stores;
    for (const Crossing& c : run.SentToLibrary(CmdPSOJob))
        if (c.data == kStoreJob)
            stores.push_back(c);
    ASSERT_FALSE(stores.empty()) << run.Summary();
    EXPECT_TRUE(std::all_of(stores.begin(), stores.end(), carries)) << stores[0].text;
    const std::vector<Crossing> reports = run.SentToLibrary(CmdReport);
    ASSERT_EQ(reports.size(), 1u) << run.Summary();
    EXPECT_EQ(reports[0].data, kPrintReport);
    EXPECT_TRUE(carries(reports[0])) << reports[0].text;
}

const char* const kReportDialog = "PSOReportDialog";

// The main window, then the report dialog with a complete job created at
// `date` (its ISO text), then `checks`, then the library's quit.
std::string ReportOfAJobCreated(const std::string& date, const std::string& checks)
{
    const std::string job =
        "Name = Dated\\nCreationDate = " + date + "\\nComplete = 1\\nDataSrc = /tmp/dated\\n";
    return kMainWindowShown + "send " + std::to_string(CmdPSODialogs) + " " +
           std::to_string(kMainWindow) + " " + std::to_string(kShowReport) + " 0 \"" + job +
           "\"\n" + checks + "send " + std::to_string(CmdQuit) + " 0 0 0\n";
}

// The report dialog shows a job's day in the form a reader of the
// program's language reads it (the toolkit's pickers took the C form, the
// American one, whatever the language).
struct ShownDayCase {
    const char* name;
    const char* language;  // LANGUAGE of the environment, which the program follows
    const char* shown;     // the creation day 1 December 2026 as the picker shows it
};

void PrintTo(const ShownDayCase& row, std::ostream* out)
{
    *out << row.name;
}

const ShownDayCase kShownDays[] = {
    {"german", "de", "01.12.2026"},
    {"english", "en", "12/01/2026"},
};

class ReportDay : public testing::TestWithParam<ShownDayCase> {};

TEST_P(ReportDay, IsShownAsTheProgramsLanguageWritesIt)
{
    const std::string steps =
        ReportOfAJobCreated("2026-12-01T09:30:00",
                            AgentCommand("check " + Control(kReportDialog, kPSOReportCreationDate) +
                                         " value " + GetParam().shown));
    RunOptions options = e2e::ProgramRun(steps);
    options.environment["LANGUAGE"] = GetParam().language;
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);
}

INSTANTIATE_TEST_SUITE_P(E2E, ReportDay, testing::ValuesIn(kShownDays), e2e::CaseName());

// A creation date that the calendar lacks reads as it stands: the picker
// shows the current day, as for a job without a date, and the spins their
// hour and minute as far as their ranges reach, with no toolkit fault.
TEST(ReportCreationDate, OneTheCalendarLacksShowsTheCurrentDay)
{
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16] = {};
        std::strftime(text, sizeof text, "%m/%d/%Y", &local);
        return std::string(text);
    };
    const std::string day = today();
    const std::string steps = ReportOfAJobCreated(
        "2014-02-30T24:99:00",
        AgentCommand("check " + Control(kReportDialog, kPSOReportCreationDate) + " value " + day) +
            AgentCommand("check " + Control(kReportDialog, kPSOReportCreationHour) + " value 23") +
            AgentCommand("check " + Control(kReportDialog, kPSOReportCreationMinute) +
                         " value 59"));
    RunOptions options = e2e::ProgramRun(steps);
    options.environment["LANGUAGE"] = "en";
    const RunResult run = RunProgram(options);
    if (today() != day)
        GTEST_SKIP() << "the day changed during the run";
    e2e::ExpectCleanRun(run);
}

// A job record that reaches the report dialog before a person first opens
// it is taken as if the dialog had been open: the job shown next keeps its
// reference, and an edit stores that reference.
TEST(PSOAnalysis, AJobSentBeforeTheReportDialogIsOpenedKeepsItsReference)
{
    const std::string dialog = "PSOReportDialog";
    std::string steps = kMainWindowShown;
    steps +=
        "send " + std::to_string(CmdPSOJob) + " 200 0 0 \"Name = J\\nReference = Newsprint\\n\"\n";
    steps += "send " + std::to_string(CmdPSODialogs) + " " + std::to_string(kMainWindow) + " " +
             std::to_string(kShowReport) + " 0 \"Name = K\\nComplete = 1\\nDataSrc = x\\n\"\n";
    steps +=
        AgentCommand("check " + Control(dialog.c_str(), kPSOReportReference) + " value Newsprint");
    steps += AgentCommand("type " + Control(dialog.c_str(), kPSOReportPaperName) + " Gloss");
    steps += "send " + std::to_string(CmdQuit) + " 0 0 0\n";

    const RunResult run = RunProgram(e2e::ProgramRun(steps));
    e2e::ExpectCleanRun(run);
    std::vector<Crossing> stores;
    for (const Crossing& c : run.SentToLibrary(CmdPSOJob))
        if (c.data == kStoreJob)
            stores.push_back(c);
    ASSERT_FALSE(stores.empty()) << run.Summary();
    EXPECT_NE(stores.back().text.find("Reference = Newsprint"), std::string::npos)
        << stores.back().text;
}

// The library's close (1101) hides job processing and leaves its job open;
// its later close request closes the job (8127 data 0), though the dialog
// is hidden.
TEST(PSOAnalysis, JobProcessingHiddenByTheLibraryClosesItsJobAtItsLaterClose)
{
    constexpr int32_t kPSODialogs = 200;  // as the default start-up makes them
    const std::string show = "send " + std::to_string(CmdPSODialogs) + " " +
                             std::to_string(kMainWindow) + " " +
                             std::to_string(kShowJobProcessing) + " ";
    std::string steps = kMainWindowShown;
    steps += show + "1\n";
    steps += e2e::AgentUntil("PSOJobProcessingDialog shown 1");
    steps +=
        "send " + std::to_string(CmdCloseWindow) + " " + std::to_string(kPSODialogs) + " 0 0\n";
    steps += e2e::AgentUntil("PSOJobProcessingDialog shown 0");
    steps += show + "0\n";
    steps += "send " + std::to_string(CmdQuit) + " 0 0 0\n";

    const RunResult run = RunProgram(e2e::ProgramRun(steps));
    e2e::ExpectCleanRun(run);
    std::vector<int32_t> closes;
    for (const Crossing& c : run.SentToLibrary(CmdPSOJobOpen)) closes.push_back(c.data);
    EXPECT_EQ(closes, std::vector<int32_t>{kCloseJob}) << run.Summary();
}

// ---------------------------------------------------------------- ending

std::string StoreCall(int32_t cmd)
{
    return std::to_string(cmd) + " * " + std::to_string(kStoreJob);
}

// The report dialog, shown by the library with a complete job, and its
// Print pressed: the job is stored, saved, and its report asked for.
std::string ReportPrinted()
{
    return kMainWindowShown + "send " + std::to_string(CmdPSODialogs) + " " +
           std::to_string(kMainWindow) + " " + std::to_string(kShowReport) +
           " 0 \"Name = J\\nComplete = 1\\nDataSrc = /tmp/j\\n\"\n" +
           e2e::AgentUntil("PSOReportDialog shown 1") +
           AgentSend("click " + Control("PSOReportDialog", kPSOReportPrint));
}

// The sheet layout editor, shown modally by the library, saving the loaded
// layout under a new name: the layout is stored, the layouts saved and
// listed anew.
std::string LayoutSaved()
{
    constexpr int32_t kSheetLayoutDialog = -1;
    const char* editor = "PSOSheetLayoutDialog";
    return kMainWindowShown + AgentCommand("answer run") + "send " + std::to_string(CmdPSODialogs) +
           " " + std::to_string(kMainWindow) + " " + std::to_string(kSheetLayoutDialog) + " 1\n" +
           e2e::AgentUntil(Control(editor, kPSOLayoutName) + " value Standard sheet") +
           AgentCommand("type " + Control(editor, kPSOLayoutName) + " Narrow web") +
           AgentSend("click " + Control(editor, kPSOLayoutSave));
}

const e2e::EndingCase kEndingCases[] = {
    {"report_print", ReportPrinted(), StoreCall(CmdPSOJob)},
    {"layout_save", LayoutSaved(), StoreCall(CmdPSOLayout)},
};

// The library quits, or closes the main window, in its answer to the first
// call of a PSO dialog's flow: the flow sends nothing more.
INSTANTIATE_TEST_SUITE_P(E2E, FlowEnding,
                         testing::Combine(testing::ValuesIn(kEndingCases),
                                          testing::ValuesIn(e2e::Endings())),
                         e2e::CaseEndingName());

// ---------------------------------------------------------------- closed alone

constexpr int32_t kPSODialogs = 200;  // as the default start-up makes them
const char* const kJobProcessing = "PSOJobProcessingDialog";

std::string Send(int32_t cmd, int32_t target, int32_t data, int32_t data2,
                 const std::string& text = std::string())
{
    return "send " + e2e::MessageNumbers(cmd, target, data, data2) +
           (text.empty() ? std::string() : " " + text) + "\n";
}

// Job processing with the sample job, shown by the library as its own
// message (no start dialog around it); autosave as given.
std::string JobProcessingShown(bool autosave)
{
    return kMainWindowShown + Send(CmdPSOJobHeader, kPSODialogs, 0, 0, "@SampleJob.txt") +
           Send(CmdPSOJobRows, kPSODialogs, 0, 0, "@PSOJobRows.txt") +
           Send(CmdPSOAutosave, kPSODialogs, autosave ? 1 : 0, 0) +
           Send(CmdPSODialogs, kMainWindow, kShowJobProcessing, 1) +
           e2e::AgentUntil(std::string(kJobProcessing) + " shown 1");
}

std::string Clicked(int id)
{
    return AgentSend("click " + Control(kJobProcessing, id));
}

std::string RowRequest(int32_t row)
{
    return std::to_string(CmdPSOWedgeRow) + " " + std::to_string(kPSODialogs) + " " +
           std::to_string(row) + " 1";
}

// The library closes the PSO dialogs (its close to their id) in its answer
// to a call of job processing's flow, and leaves the main window open.
const e2e::EndingCase kClosedAloneCases[] = {
    {"next_page", JobProcessingShown(false) + Clicked(kPSOJobNextPage), RowRequest(1)},
    {"next_sheet", JobProcessingShown(false) + Clicked(kPSOJobNextSheet), RowRequest(2)},
    // The library reports the wedge complete: autosave saves it, then
    // would ask for the next row.
    {"autosave", JobProcessingShown(true) + Send(CmdPSOWedgeStatus, kPSODialogs, 2, 0),
     std::to_string(CmdPSOWedgeSave) + " " + std::to_string(kPSODialogs)},
};

class PSOClosedAlone : public testing::TestWithParam<e2e::EndingCase> {};

// The flow stops at the call whose answer closed its window, though no
// modal loop runs and the main window stays: no row request, no chart of
// a selected row. The program ends at the library's quit after that.
TEST_P(PSOClosedAlone, TheFlowSendsNothingMore)
{
    const e2e::Ending close{"close_pso", CmdCloseWindow, kPSODialogs};
    RunOptions options = e2e::ProgramRun(GetParam().steps + e2e::EndInCall(GetParam().call, close) +
                                         e2e::WaitTicks(4) + Send(CmdQuit, 0, 0, 0));
    options.timeoutSeconds = 60;
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);
    EXPECT_EQ(e2e::SentAfterEnding(run, close), std::vector<std::string>()) << run.Summary();
    EXPECT_EQ(e2e::RefusedAfterEnding(run), std::vector<std::string>()) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, PSOClosedAlone, testing::ValuesIn(kClosedAloneCases),
                         e2e::CaseName());

// The library ends the sheet layout editor as it shows it: its quit, with
// its tick in the same answer, comes in the answer to the editor's list
// request, before the editor's modal loop is up. That loop must not run on
// for nobody: the program ends.
TEST(PSOAnalysis, TheLayoutEditorEndedWhileItShowsRunsNoLoop)
{
    constexpr int32_t kSheetLayoutDialog = -1;
    const e2e::Ending quit{"quit", CmdQuit, 0};
    const std::string showRequest =
        std::to_string(CmdPSOLayout) + " " + std::to_string(kPSODialogs) + " -1";
    const std::string steps = kMainWindowShown + AgentCommand("answer run") +
                              Send(CmdPSODialogs, kMainWindow, kSheetLayoutDialog, 1) +
                              e2e::EndInCall(showRequest, quit) + "answer " +
                              std::to_string(CmdIdle) + " 0 0 0\n";
    RunOptions options = e2e::ProgramRun(steps);
    options.timeoutSeconds = 60;
    e2e::ExpectEndedRun(RunProgram(options), quit);
}

// ---------------------------------------------------------------- tooltip

// A job named wider than the start dialog's list: resting the pointer
// on the list, a person reads its whole name. The list lies in the
// "Existing measurements" frame, which covers it for the desktop.
TEST(PSOStartDialogToolTip, GivesTheWholeJobNameUnderThePointer)
{
    constexpr int32_t kShowStart = -4;
    constexpr int32_t kReplaceAll = -5;
    constexpr int32_t kSelectText = -3;
    // Wider than the list, whose entries are cut to its width.
    const std::string job = "Job " + std::string(80, 'W');
    const std::string list = Control("PSOStartDialog", kPSOStartJobs);
    const std::string steps =
        kMainWindowShown + Send(CmdPSODialogs, kMainWindow, kShowStart, 1) +
        e2e::AgentUntil("PSOStartDialog shown 1") +
        Send(CmdItemUpdate, kPSODialogs, CmdPSOJobList, kReplaceAll, "\"" + job + "\"") +
        Send(CmdItemUpdate, kPSODialogs, CmdPSOJobList, kSelectText, "\"" + job + "\"") +
        e2e::AgentUntil(list + " count 1") + e2e::AgentHover(list) +
        e2e::AgentUntilToolTip(list, job) + Send(CmdQuit, 0, 0, 0);
    e2e::ExpectCleanRun(RunProgram(e2e::ProgramRun(steps)));
}

// ---------------------------------------------------------------- shown again

// The library shows job processing for the first time and closes it in
// the same turn of the program's event loop. The desktop reports the show
// only after the close: the dialog must still count as hidden (as it is
// on the screen) and show again when the library asks.
TEST(PSOAnalysis, JobProcessingClosedInTheTurnThatShowedItStaysHidden)
{
    const std::string show = Send(CmdPSODialogs, kMainWindow, kShowJobProcessing, 1);
    std::string steps = kMainWindowShown;
    steps += Send(CmdPSOJobHeader, kPSODialogs, 0, 0, "@SampleJob.txt");
    steps += Send(CmdPSOJobRows, kPSODialogs, 0, 0, "@PSOJobRows.txt");
    steps += show + Send(CmdCloseWindow, kPSODialogs, 0, 0) + e2e::WaitTicks(4);
    steps += AgentCommand("windows");
    steps += show + e2e::AgentUntil(std::string(kJobProcessing) + " shown 1");
    steps += AgentCommand("windows");
    steps += Send(CmdQuit, 0, 0, 0);

    const RunResult run = RunProgram(e2e::ProgramRun(steps));
    e2e::ExpectCleanRun(run);
    std::vector<std::string> windows;
    for (const AgentReport& report : run.agentReports)
        if (report.cmd == kKxTestAgentReport && report.text.rfind("frame", 0) == 0)
            windows.push_back(report.text);
    EXPECT_EQ(windows, (std::vector<std::string>{"frame", "frame," + std::string(kJobProcessing)}))
        << run.Summary();
}

}  // namespace
