// The library closes a window (1101) or quits (12) while one of the
// program's modal windows is open, as a real library does whenever its own
// timer, an instrument or a script decides so. Every kind of modal window is
// met as a person meets it: a box of the main window, the transfer question,
// a box or choice the library asked for, each instrument option dialog, the
// barbieri wizard and a PSO dialog the library opened. The program must end
// by itself with status 0 (under the sanitizers: without a report).
//
// A box or standard dialog holds the idle tick off, so the library cannot
// speak from a tick while it is open: it speaks in the call that reports the
// box (the agent's report of the dialog it lets run). Inside the framework's
// own dialogs the ticks go on, and the library speaks from one of them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "E2ELauncher.h"
#include "KxDeviceOptionsIds.h"
#include "KxMessageCmd.h"
#include "KxPSOIds.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

using e2e::AgentCommand;
using e2e::AgentDialogReported;
using e2e::AgentReported;
using e2e::AgentSend;
using e2e::Ending;
using e2e::RunOptions;
using e2e::RunProgram;
using e2e::RunResult;
using e2e::SentAfterEnding;
using e2e::WaitTicks;

using kxtest::kMainWindow;
// The library's reference id for the answers of the dialogs it asks for.
constexpr int32_t kRequest = 300;
// What the main window's status message (4602) carries to ask for the next
// page, and the library's page mode of a later chart page (4613 data 13).
constexpr int32_t kChangePage = -1;
constexpr int32_t kPageMode = 13;
constexpr int32_t kLaterPage = 13;
constexpr int32_t kShowWizard = 14;
// The PSO dialog the library shows modally (8120 data -1, data2 1).
constexpr int32_t kSheetLayoutDialog = -1;

std::string Message(int32_t cmd, int32_t target, int32_t data, int32_t data2,
                    const std::string& text = std::string())
{
    return e2e::MessageNumbers(cmd, target, data, data2) + " \"" + text + "\"";
}

std::string Send(int32_t cmd, int32_t target, int32_t data, int32_t data2,
                 const std::string& text = std::string())
{
    return "send " + Message(cmd, target, data, data2, text) + "\n";
}

// The agent lets the next dialog run for real.
const std::string kLetRun = AgentCommand("answer run");

// How the library reaches the open window: in the call that reports a box,
// or from a tick inside a framework dialog's loop.
enum class Reach { kInReport, kFromTick };

struct ModalCase {
    const char* name;
    std::vector<std::string> scenarioFiles;
    const char* rules;
    std::vector<std::string> arguments;
    std::string opening;  // up to the modal window being open
    Reach reach;
};

std::string StartScenario()
{
    return std::string(ZENTA_E2E_SCENARIO_DIR) + "/Start.scenario";
}

// The default start-up with the person's instrument chosen; the options
// button has the library show its dialog, which the agent lets run.
std::string OptionsButtonClicked(const char* device)
{
    return e2e::ChooseInstrument(device) + kLetRun +
           AgentSend("click " + std::to_string(PATDeviceOptionsToggleBtn));
}

// The same until the dialog's control is shown.
std::string OptionDialog(const char* device, int control)
{
    return OptionsButtonClicked(device) + e2e::AgentUntilShown(control);
}

// The barbieri wizard on a later chart page, shown by the library.
std::string Wizard()
{
    return WaitTicks(1) + Send(CmdDeviceOptionsDialog, kMainWindow, 0, 0, "barbieri Spectro LFP") +
           Send(CmdDeviceOption, kMainWindow, kPageMode, 2) + kLetRun +
           Send(CmdDeviceOption, kMainWindow, kShowWizard, 1) +
           e2e::AgentUntilShown(MDBarbieriBook);
}

// The label dialog, opened from the Report page once the virtual
// instrument has measured and the library has evaluated, with GTK's print
// dialog running inside it.
std::string LabelPrintDialog()
{
    constexpr int kReportPage = 4;
    return e2e::AgentUntilShown(PATDeviceChsr) +
           AgentCommand("choose " + std::to_string(PATDeviceChsr) + " Virtual instrument") +
           "expect 8105 100 2\n" + Send(CmdItemUpdate, kMainWindow, CmdSaveReport, 1) +
           e2e::AgentUntil(std::to_string(PATPrintReportBtn) + " enabled 1") +
           AgentCommand("page " + std::to_string(PATNotebook) + " " + std::to_string(kReportPage)) +
           e2e::AgentUntilShown(PATPrintReportBtn) +
           AgentCommand("click " + std::to_string(PATPrintReportBtn)) +
           e2e::AgentUntilShown(PATLabelPrintBtn) + kLetRun +
           AgentSend("click " + std::to_string(PATLabelPrintBtn));
}

// A case's first tick or two after the start-up are the library's: its
// messages come from its ticks, as in the program's own use.
const ModalCase kModalCases[] = {
    {"import_overwrite_question",
     {StartScenario()},
     "none",
     {},
     WaitTicks(1) + Send(CmdMeasurementState, kMainWindow, 1, 1, "x") + WaitTicks(1) +
         AgentCommand("answer file /tmp/zenta-e2e-modal.txt") + kLetRun +
         AgentSend("menu " + std::to_string(kTEPOMenuImport)) + AgentDialogReported(),
     Reach::kInReport},
    {"pipe_mode_close_question",
     {StartScenario()},
     "none",
     {"-p"},
     WaitTicks(2) + kLetRun + AgentSend("close frame"),
     Reach::kInReport},
    {"change_page_box",
     {StartScenario()},
     "none",
     {},
     WaitTicks(1) + kLetRun + Send(CmdDeviceStatus, kMainWindow, kChangePage, 0, "Next page"),
     Reach::kInReport},
    {"transfer_question",
     {std::string(ZENTA_E2E_SCENARIO_DIR) + "/CommandLine.scenario"},
     "none",
     {"-p"},
     WaitTicks(2) + kLetRun + Send(CmdMeasurementState, kMainWindow, 1, 1, "Measurement complete"),
     Reach::kInReport},
    {"library_question",
     {StartScenario()},
     "none",
     {},
     WaitTicks(1) + kLetRun + Send(CmdAskYesNo, kMainWindow, kRequest, 0, "Proceed?"),
     Reach::kInReport},
    {"library_choice",
     {StartScenario()},
     "none",
     {},
     WaitTicks(1) + kLetRun + Send(CmdChoiceDialog, kMainWindow, kRequest, 0, "One\\tTwo"),
     Reach::kInReport},
    {"library_file_chooser",
     {StartScenario()},
     "none",
     {},
     WaitTicks(1) + kLetRun + Send(CmdOpenFileDialog, kMainWindow, kRequest, 0, "Select a file"),
     Reach::kInReport},
    {"techkon_options",
     {"Default.scenario"},
     "Default.rules",
     {},
     OptionDialog("TECHKON SpectroDens", MDTechkonNotebook),
     Reach::kFromTick},
    {"exact_options",
     {"Default.scenario"},
     "Default.rules",
     {},
     OptionDialog("eXact", MDeXactChartWidthText),
     Reach::kFromTick},
    {"eye_one_io_options",
     {"Default.scenario"},
     "Default.rules",
     {},
     OptionDialog("eye-one iO", MDi1iONextBtn),
     Reach::kFromTick},
    {"barbieri_wizard", {StartScenario()}, "none", {}, Wizard(), Reach::kFromTick},
    {"barbieri_abort_question",
     {StartScenario()},
     "none",
     {},
     Wizard() + kLetRun + AgentSend("close dialog"),
     Reach::kInReport},
    {"pso_sheet_layout",
     {"Default.scenario"},
     "Default.rules",
     {},
     e2e::AgentUntilShown(PATNotebook) + kLetRun +
         Send(CmdPSODialogs, kMainWindow, kSheetLayoutDialog, 1) +
         e2e::AgentUntil("PSOSheetLayoutDialog shown 1"),
     Reach::kFromTick},
    {"label_print_dialog",
     {"Default.scenario"},
     "Default.rules",
     {},
     LabelPrintDialog(),
     Reach::kInReport},
    {"pso_sheet_layout_save_question",
     {"Default.scenario"},
     "Default.rules",
     {},
     e2e::AgentUntilShown(PATNotebook) + kLetRun +
         Send(CmdPSODialogs, kMainWindow, kSheetLayoutDialog, 1) +
         e2e::AgentUntil("PSOSheetLayoutDialog shown 1") +
         AgentCommand("type PSOSheetLayoutDialog/" + std::to_string(kPSOLayoutName) +
                      " Narrow web") +
         kLetRun + AgentSend("close PSOSheetLayoutDialog"),
     Reach::kInReport},
};

using ModalParam = std::tuple<ModalCase, Ending>;

class ModalClose : public testing::TestWithParam<ModalParam> {};

// The library's ending as the case reaches the open window.
std::string EndingStep(const ModalCase& modal, const Ending& ending)
{
    return (modal.reach == Reach::kInReport ? AgentDialogReported() + "answer " : "send ") +
           e2e::MessageNumbers(ending.cmd, ending.target, 0, 0) + "\n";
}

// Runs the case up to the window, then the library's steps; the program
// must end by itself with status 0 (under the sanitizers: without a report).
RunResult RunToEnding(const ModalCase& modal, const std::string& steps)
{
    RunOptions options;
    options.scenarioFiles = modal.scenarioFiles;
    options.arguments = modal.arguments;
    options.environment = {{"KXAPPLIB_RULES", modal.rules}};
    options.scenarioText = modal.opening + steps;
    options.timeoutSeconds = 90;
    RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_TRUE(run.AgentFailures().empty()) << run.Summary();
    EXPECT_EQ(run.output.find("AddressSanitizer"), std::string::npos) << run.Summary();
    return run;
}

TEST_P(ModalClose, ProgramEndsCleanly)
{
    const ModalCase& modal = std::get<0>(GetParam());
    RunToEnding(modal, EndingStep(modal, std::get<1>(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(E2E, ModalClose,
                         testing::Combine(testing::ValuesIn(kModalCases),
                                          testing::ValuesIn(e2e::Endings())),
                         [](const testing::TestParamInfo<ModalParam>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The library closes the main window, or quits, while an option dialog is
// open. The dialog goes, and tells the library so where it tells every hide
// (the eXact dialog: 4615 with data2 0), also at the library's close, which
// stops only the dialog's own flows. After the quit nothing is sent.
struct OptionDialogGoesCase {
    const char* name;            // a case of kModalCases
    const char* toldAtTheClose;  // empty: nothing
};

const OptionDialogGoesCase kOptionDialogGoesCases[] = {
    {"techkon_options", ""},
    {"exact_options", "4615 100 104 0"},
    {"eye_one_io_options", ""},
    {"barbieri_wizard", ""},
};

const ModalCase& ModalCaseNamed(const std::string& name)
{
    for (const ModalCase& modal : kModalCases)
        if (name == modal.name)
            return modal;
    throw std::invalid_argument("no modal case " + name);
}

using OptionDialogGoesParam = std::tuple<OptionDialogGoesCase, Ending>;

class OptionDialogGoes : public testing::TestWithParam<OptionDialogGoesParam> {};

TEST_P(OptionDialogGoes, TellsItsHideWhereItTellsEveryHide)
{
    const OptionDialogGoesCase& row = std::get<0>(GetParam());
    const Ending& ending = std::get<1>(GetParam());
    const ModalCase& dialog = ModalCaseNamed(row.name);
    const RunResult run = RunToEnding(dialog, EndingStep(dialog, ending));
    const e2e::Ending last{ending.name, ending.cmd, ending.target};
    std::vector<std::string> told;
    if (ending.cmd == CmdCloseWindow && *row.toldAtTheClose != '\0')
        told.push_back(row.toldAtTheClose);
    EXPECT_EQ(e2e::ToldAfterEnding(run, last), told) << run.Summary();
    EXPECT_EQ(SentAfterEnding(run, last), std::vector<std::string>()) << run.Summary();
    EXPECT_EQ(e2e::RefusedAfterEnding(run), std::vector<std::string>()) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, OptionDialogGoes,
                         testing::Combine(testing::ValuesIn(kOptionDialogGoesCases),
                                          testing::ValuesIn(e2e::Endings())),
                         e2e::CaseEndingName());

// ---------------------------------------------------------------- pairs

// A flow that shows two modal windows one after the other, or goes on to
// the library once its modal window returned: the library closes the main
// window or quits in the call that reports the first window. The second
// never opens, and the library hears nothing more of the flow: neither the
// agent's report of a second dialog nor a message the flow would send.
// Each case opens the flow up to the first window, which the agent answers.
// The sheet layout editor, shown modally by the library, with a new name
// typed over the loaded layout's: its close box asks "Save changes?".
std::string LayoutEditorClosed(const std::string& name, const std::string& saveAnswer)
{
    const std::string nameField =
        "PSOSheetLayoutDialog/" + std::to_string(static_cast<int>(kPSOLayoutName));
    return e2e::AgentUntilShown(PATNotebook) + kLetRun +
           Send(CmdPSODialogs, kMainWindow, kSheetLayoutDialog, 1) +
           e2e::AgentUntil(nameField + " value Standard sheet") +
           AgentCommand("type " + nameField + " " + name) + AgentCommand("answer " + saveAnswer) +
           AgentSend("close PSOSheetLayoutDialog");
}

// A completed measurement, then File > Import: the person picks a file and
// answers the overwrite question with Yes.
std::string ImportOverMeasurement()
{
    return WaitTicks(1) + Send(CmdDeviceStatus, kMainWindow, kKxDeviceMeasured, 0, "x") +
           WaitTicks(1) + AgentCommand("answer file /tmp/zenta-e2e-modal.txt") +
           AgentCommand("answer yes") + AgentSend("menu " + std::to_string(kTEPOMenuImport));
}

// A request of the library addressed to the main window, answered by the
// person.
std::string LibraryRequest(int32_t cmd, const std::string& text, const std::string& answer)
{
    return WaitTicks(1) + AgentCommand("answer " + answer) +
           Send(cmd, kMainWindow, kRequest, 0, text);
}

const ModalCase kPairCases[] = {
    // The chooser, then the overwrite question.
    {"import_chooser_then_overwrite_question",
     {StartScenario()},
     "none",
     {},
     ImportOverMeasurement(),
     Reach::kInReport},
    // The overwrite question, then the import sent to the library.
    {"import_overwrite_question_then_import",
     {StartScenario()},
     "none",
     {},
     ImportOverMeasurement() + AgentDialogReported(),
     Reach::kInReport},
    // "Save changes?", then the name-problem box.
    {"layout_save_question_then_name_box",
     {"Default.scenario"},
     "Default.rules",
     {},
     LayoutEditorClosed("#bad", "yes"),
     Reach::kInReport},
    // "Save changes?", then the layout stored.
    {"layout_save_question_then_store",
     {"Default.scenario"},
     "Default.rules",
     {},
     LayoutEditorClosed("Narrow web", "yes"),
     Reach::kInReport},
    // The transfer question, declined, then the library told.
    {"transfer_question_no",
     {std::string(ZENTA_E2E_SCENARIO_DIR) + "/CommandLine.scenario"},
     "none",
     {"-p"},
     WaitTicks(2) + AgentCommand("answer no") +
         Send(CmdMeasurementState, kMainWindow, 1, 1, "Measurement complete"),
     Reach::kInReport},
    // The wizard's abort question, then the abort and the close request.
    {"barbieri_abort_question_yes",
     {StartScenario()},
     "none",
     {},
     Wizard() + AgentCommand("answer yes") + AgentSend("close dialog"),
     Reach::kInReport},
    // The library's own question, chooser and choice, then their answer.
    {"library_question_answer",
     {StartScenario()},
     "none",
     {},
     LibraryRequest(CmdAskYesNo, "Proceed?", "yes"),
     Reach::kInReport},
    {"library_file_chooser_answer",
     {StartScenario()},
     "none",
     {},
     LibraryRequest(CmdOpenFileDialog, "Select a file", "file /tmp/zenta-e2e-modal.txt"),
     Reach::kInReport},
    {"library_choice_answer",
     {StartScenario()},
     "none",
     {},
     LibraryRequest(CmdChoiceDialog, "One\\tTwo", "ok"),
     Reach::kInReport},
};

class ModalPairClose : public testing::TestWithParam<ModalParam> {};

TEST_P(ModalPairClose, NothingOpensOrIsSentAfterTheEnding)
{
    const ModalCase& pair = std::get<0>(GetParam());
    const Ending& ending = std::get<1>(GetParam());
    const RunResult run = RunToEnding(pair, EndingStep(pair, ending));
    EXPECT_EQ(SentAfterEnding(run, ending.cmd, ending.target), std::vector<std::string>())
        << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, ModalPairClose,
                         testing::Combine(testing::ValuesIn(kPairCases),
                                          testing::ValuesIn(e2e::Endings())),
                         [](const testing::TestParamInfo<ModalParam>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The library quits, or closes the main window, and asks a question of the
// main window in the same tick. After the quit every window is closed, and
// the library, which asked, is answered as if it had asked without a window:
// the box is shown and its answer goes to the id the request names. After
// the close alone nothing is shown for the closed window. (A box it asks for
// without a window after its quit: LibraryEndsE2ETest.cpp.)
struct BoxAfterEndingCase {
    const char* name;
    int32_t endingCmd;
    int32_t endingTarget;
    std::vector<std::string> boxes;  // as the agent reports them
    std::vector<std::string> sent;   // after the ending
};

void PrintTo(const BoxAfterEndingCase& row, std::ostream* out)
{
    *out << row.name;
}

const BoxAfterEndingCase kBoxAfterEndingCases[] = {
    {"window_box_after_quit",
     CmdQuit,
     0,
     {"box\tQuestion\tProceed?\tyes\tYes|No"},
     {e2e::MessageNumbers(CmdDialogResult, kRequest, 1, 0)}},
    {"window_box_after_close", CmdCloseWindow, kMainWindow, {}, {}},
};

class BoxAfterEnding : public testing::TestWithParam<BoxAfterEndingCase> {};

TEST_P(BoxAfterEnding, IsAnsweredOnlyAfterTheQuit)
{
    const BoxAfterEndingCase& row = GetParam();
    const ModalCase start{
        row.name,        {StartScenario()}, "none", {}, WaitTicks(1) + AgentCommand("answer yes"),
        Reach::kFromTick};
    const RunResult run =
        RunToEnding(start, Send(row.endingCmd, row.endingTarget, 0, 0) +
                               Send(CmdAskYesNo, kMainWindow, kRequest, 0, "Proceed?"));
    EXPECT_EQ(run.DialogReports(), row.boxes) << run.Summary();
    EXPECT_EQ(SentAfterEnding(run, row.endingCmd, row.endingTarget), row.sent) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, BoxAfterEnding, testing::ValuesIn(kBoxAfterEndingCases),
                         e2e::CaseName());

// The confirmed abort closes the wizard and leaves the main window, although
// the library's answer to the wizard's close request is addressed to the id
// both share.
TEST(ModalClose, ConfirmedBarbieriAbortClosesOnlyTheWizard)
{
    RunOptions options;
    options.scenarioFiles = {StartScenario()};
    options.environment = {{"KXAPPLIB_RULES", "none"}};
    options.scenarioText = Wizard() + AgentCommand("answer yes") + AgentSend("close dialog") +
                           "expect " + Message(CmdCloseWindow, kMainWindow, 0, 0) + "\n" +
                           AgentReported() +
                           e2e::AgentUntil(std::to_string(MDBarbieriBook) + " shown 0") +
                           AgentCommand("windows") + Send(CmdQuit, 0, 0, 0);
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_FALSE(reports.empty()) << run.Summary();
    EXPECT_EQ(reports.back(), "frame") << run.Summary();
}

// The library makes a new main window while a box of the old one is open:
// the old one goes as at a close, after its box, and the new one stays.
TEST(ModalClose, NewMainWindowWhileABoxOfTheOldOneIsOpen)
{
    constexpr int32_t kNewMainWindow = 101;
    RunOptions options;
    options.scenarioFiles = {StartScenario()};
    options.environment = {{"KXAPPLIB_RULES", "none"}};
    options.scenarioText = WaitTicks(1) + kLetRun +
                           Send(CmdDeviceStatus, kMainWindow, kChangePage, 0, "Next page") +
                           AgentDialogReported() + "answer " +
                           Message(CmdCreateMainWindow, 0, kNewMainWindow, 0, "0") +
                           // Ticks in which the old window goes; no field tells the two apart.
                           "\n" + WaitTicks(4) + AgentCommand("windows") + Send(CmdQuit, 0, 0, 0);
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_FALSE(reports.empty()) << run.Summary();
    EXPECT_EQ(reports.back(), "frame") << run.Summary();
}

// ---------------------------------------------------------------- eXact notices

// The eXact dialog tells the library when it is shown or hidden (4615 with
// its data and the change as data2): what it told, in order.
constexpr int32_t kExactDialog = 104;

std::vector<int32_t> ExactNotices(const RunResult& run)
{
    std::vector<int32_t> told;
    for (const e2e::Crossing& crossing : run.SentToLibrary(CmdOptionsDialogShown)) {
        if (crossing.data == kExactDialog)
            told.push_back(crossing.data2);
    }
    return told;
}

// Shown, then hidden: each once.
const std::vector<int32_t> kShownThenHidden = {kKxOptionsDialogShown, kKxOptionsDialogHidden};

// A quit hides every window, but this one, confirmed and hidden already,
// has nothing to tell.
TEST(ModalClose, HiddenExactDialogSaysNothingMoreAtTheQuit)
{
    RunOptions options;
    options.scenarioFiles = {"Default.scenario"};
    options.environment = {{"KXAPPLIB_RULES", "Default.rules"}};
    options.scenarioText = OptionDialog("eXact", MDeXactChartWidthText) +
                           AgentCommand("click " + std::to_string(MDeXactOKBtn)) + AgentReported() +
                           e2e::AgentUntil(std::to_string(MDeXactOKBtn) + " shown 0") +
                           Send(CmdQuit, 0, 0, 0);
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);
    EXPECT_EQ(ExactNotices(run), kShownThenHidden) << run.Summary();
}

// The library closes the main window, and the dialog in it, in its answer
// to the dialog's notice: of the show (the dialog is then not shown, and
// the library hears that it is hidden), or of a hide by OK or the close box
// (the close hides it again from inside that answer, which tells nothing
// more). The flow ends there.
std::string ExactCall(int32_t change)
{
    return std::to_string(CmdOptionsDialogShown) + " * " + std::to_string(kExactDialog) + " " +
           std::to_string(change);
}

const e2e::EndingCase kExactNoticeCases[] = {
    {"shown", OptionsButtonClicked("eXact"), ExactCall(kKxOptionsDialogShown)},
    {"hidden_by_ok",
     OptionDialog("eXact", MDeXactChartWidthText) +
         AgentSend("click " + std::to_string(MDeXactOKBtn)),
     ExactCall(kKxOptionsDialogHidden)},
    {"hidden_by_the_close_box",
     OptionDialog("eXact", MDeXactChartWidthText) +
         AgentSend("close " + std::to_string(MDeXactChartWidthText)),
     ExactCall(kKxOptionsDialogHidden)},
};

class ExactNoticeAnsweredWithAClose : public testing::TestWithParam<e2e::EndingCase> {};

TEST_P(ExactNoticeAnsweredWithAClose, TellsEachChangeOnce)
{
    const Ending close{"close", CmdCloseWindow, kMainWindow};
    const RunResult run = e2e::RunEndedInCall(GetParam(), close);
    EXPECT_EQ(ExactNotices(run), kShownThenHidden) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, ExactNoticeAnsweredWithAClose, testing::ValuesIn(kExactNoticeCases),
                         e2e::CaseName());

}  // namespace
