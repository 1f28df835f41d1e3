// The main window's main job as a person meets it in the program from the
// bundle: the instrument's status as the library reports it, a completed
// measurement taken only on the Measure page, and a measurement file
// imported by the menu, the "Others" list or a drop, evaluated, shown on the
// Evaluation and TVI pages and reported, the report saved through the
// library's file request.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "E2ELauncher.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

namespace fs = std::filesystem;
using e2e::AgentCommand;
using e2e::CaseName;
using e2e::Crossing;
using e2e::ExpectCleanRun;
using e2e::RunOptions;
using e2e::RunProgram;
using e2e::RunResult;
using e2e::StateField;

using kxtest::kMainWindow;
// The window's requests to start measuring and its acknowledgement of a
// completed measurement (8105).
constexpr int32_t kMeasureStart = 1;
constexpr int32_t kMeasurementSeen = 2;
// The library's reference id of the report's file request (Default.rules).
constexpr int32_t kSaveReportRequest = 300;
constexpr int32_t kExportRequest = 301;  // the exports' file request

std::string AgentOn(const char* verb, int id, const std::string& rest = std::string())
{
    return AgentCommand(std::string(verb) + " " + std::to_string(id) +
                        (rest.empty() ? "" : " " + rest));
}

// A message of the library to the main window, sent from a tick.
std::string ToWindow(int32_t cmd, int32_t data, int32_t data2, const std::string& text)
{
    return "send " + std::to_string(cmd) + " " + std::to_string(kMainWindow) + " " +
           std::to_string(data) + " " + std::to_string(data2) + " \"" + text + "\"\n";
}

// Switches the notebook's page and lets the toolkit show it: the page on
// screen follows a few ticks after the switch.
std::string ToPage(int page)
{
    return AgentOn("page", PATNotebook, std::to_string(page)) + "wait 12\n";
}

const std::string kQuit = "send 12 0 0 0\n";

// The window's answer to the library's file request: a path chosen.
std::string ChosenPath(int32_t request)
{
    constexpr int kChosen = 1;
    return std::to_string(CmdDialogResult) + " " + std::to_string(request) + " " +
           std::to_string(kChosen);
}

// Until the window's id field has the value.
std::string Until(int id, const std::string& fieldAndValue)
{
    return e2e::AgentUntil(std::to_string(id) + " " + fieldAndValue);
}

// Until the main window is on screen after the start-up and the library has
// answered the selected instrument, so that Connect can be clicked.
const std::string kConnectable =
    Until(PATDeviceConnectBtn, "shown 1") + Until(PATDeviceConnectBtn, "enabled 1");

// The acknowledged completion, then until the evaluation has reached the
// window: it enables the Evaluation page's controls, and these.
std::string Evaluated(std::initializer_list<int> enabled = {})
{
    std::string steps = "expect 8105 100 2\n" + Until(PATSummaryReferenceChsr, "enabled 1");
    for (int id : enabled) steps += Until(id, "enabled 1");
    return steps;
}

// What a text control shows, as a person reads it: the framework gives an
// emptied static text a blank, so that its line keeps its height.
std::string Shown(const std::string& state)
{
    const std::string label = StateField(state, "label");
    const size_t first = label.find_first_not_of(' ');
    return first == std::string::npos
               ? std::string()
               : label.substr(first, label.find_last_not_of(' ') - first + 1);
}

// The crossings to the library with this command and data.
size_t CountSent(const RunResult& run, int32_t cmd, int32_t data)
{
    size_t count = 0;
    for (const Crossing& crossing : run.SentToLibrary(cmd)) count += crossing.data == data;
    return count;
}

// ---------------------------------------------------------------- device status

struct StatusMessage {
    int32_t cmd;  // CmdDeviceStatus, CmdCalibrationState, CmdInfoMessage or CmdDeviceSerial
    int32_t data;
    const char* text;
};

struct DeviceStatusCase {
    const char* name;
    std::vector<StatusMessage> messages;
    const char* button;  // PATDeviceConnectBtn's label
    bool buttonEnabled;
    const char* status;    // PATDeviceStatusText
    const char* measured;  // PATMeasuredChartText
    bool modesEnabled;     // PATMeasureModeChsr and PATDeviceMeasCondChsr
    const char* serial;    // PATDeviceSerialText; null: not looked at
};

const DeviceStatusCase kDeviceStatusCases[] = {
    {"attached",
     {{CmdDeviceStatus, kKxDeviceAttached, "Instrument attached"}},
     "Connect",
     true,
     "Device attached",
     "Instrument attached",
     false,
     nullptr},
    {"connected_before_calibration",
     {{CmdDeviceStatus, kKxDeviceAttached, "Instrument attached"},
      {CmdDeviceStatus, kKxDeviceConnected, "Instrument connected"}},
     "Disconnect",
     true,
     "Connected",
     "Instrument connected",
     false,
     nullptr},
    {"calibrated_then_connected",
     {{CmdDeviceStatus, kKxDeviceAttached, "Instrument attached"},
      {CmdCalibrationState, 1, "Instrument calibrated"},
      {CmdDeviceStatus, kKxDeviceConnected, "Ready"}},
     "Disconnect",
     true,
     "Ready to measure",
     "Ready",
     true,
     nullptr},
    // Calibration after the connection enables the modes only with the
    // next connected status.
    {"calibrated_after_connection",
     {{CmdDeviceStatus, kKxDeviceConnected, "Instrument connected"},
      {CmdDeviceStatus, kKxDeviceCalibrated, "Calibrated"}},
     "Disconnect",
     true,
     "Connected",
     "Calibrated",
     false,
     nullptr},
    {"calibration_lost",
     {{CmdCalibrationState, 1, "Instrument calibrated"},
      {CmdDeviceStatus, kKxDeviceConnected, "Ready"},
      {CmdCalibrationState, 0, "Calibration expired"},
      {CmdDeviceStatus, kKxDeviceConnected, "Instrument connected"}},
     "Disconnect",
     true,
     "Connected",
     "Instrument connected",
     false,
     nullptr},
    {"disconnected",
     {{CmdCalibrationState, 1, "Instrument calibrated"},
      {CmdDeviceStatus, kKxDeviceConnected, "Ready"},
      {CmdDeviceStatus, kKxDeviceNotConnected, "Instrument disconnected"}},
     "Connect",
     true,
     "Not connected",
     "",
     false,
     nullptr},
    {"not_found",
     {{CmdDeviceSerial, 0, "VI-000117"},
      {CmdCalibrationState, 1, "Instrument calibrated"},
      {CmdDeviceStatus, kKxDeviceConnected, "Ready"},
      {CmdDeviceStatus, kKxDeviceNotFound, "No instrument found"}},
     "Connect",
     false,
     "Not found",
     "No instrument found",
     false,
     "-"},
    // Status 87 and a status through an information message of the window.
    {"no_status_text_keeps_the_line",
     {{CmdDeviceStatus, kKxDeviceAttached, "Instrument attached"},
      {CmdInfoMessage, kKxDeviceKeepText, "not shown"}},
     "Connect",
     true,
     "Device attached",
     "Instrument attached",
     false,
     nullptr},
};

class DeviceStatusMachine : public testing::TestWithParam<DeviceStatusCase> {};

TEST_P(DeviceStatusMachine, ButtonStatusTextsAndModesFollowTheLibrary)
{
    const DeviceStatusCase& row = GetParam();
    // The library's messages come from its next tick after the start.
    std::string steps = "wait 1\n";
    for (const StatusMessage& message : row.messages)
        steps += ToWindow(message.cmd, message.data, 0, message.text);
    for (int id : {PATDeviceConnectBtn, PATDeviceStatusText, PATMeasuredChartText,
                   PATMeasureModeChsr, PATDeviceMeasCondChsr, PATDeviceSerialText})
        steps += AgentOn("state", id);
    steps += kQuit;

    RunOptions options;
    options.scenarioFiles = {std::string(ZENTA_E2E_SCENARIO_DIR) + "/Start.scenario"};
    options.scenarioText = steps;
    const RunResult run = RunProgram(options);
    ExpectCleanRun(run);
    const std::vector<std::string> states = run.CommandReports();
    ASSERT_EQ(states.size(), 6u) << run.Summary();
    EXPECT_EQ(StateField(states[0], "label"), row.button) << states[0];
    EXPECT_EQ(StateField(states[0], "enabled"), row.buttonEnabled ? "1" : "0") << states[0];
    EXPECT_EQ(Shown(states[1]), row.status) << states[1];
    EXPECT_EQ(Shown(states[2]), row.measured) << states[2];
    for (size_t mode : {3u, 4u}) {
        EXPECT_EQ(StateField(states[mode], "enabled"), row.modesEnabled ? "1" : "0")
            << states[mode];
    }
    if (row.serial != nullptr) {
        EXPECT_EQ(Shown(states[5]), row.serial) << states[5];
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, DeviceStatusMachine, testing::ValuesIn(kDeviceStatusCases),
                         CaseName());

TEST(DeviceStatusMachine, ChangePageStatusOnlyShowsItsBox)
{
    // The library's messages come from its next tick after the start.
    std::string steps = "wait 1\n" + AgentCommand("answer ok") +
                        ToWindow(CmdDeviceStatus, kKxDeviceAttached, 0, "Instrument attached") +
                        ToWindow(CmdDeviceStatus, kKxDeviceChangePage, 0, "Turn to the next page") +
                        Until(PATMeasuredChartText, "label Instrument attached") +
                        AgentOn("state", PATMeasuredChartText) + kQuit;
    RunOptions options;
    options.scenarioFiles = {std::string(ZENTA_E2E_SCENARIO_DIR) + "/Start.scenario"};
    options.scenarioText = steps;
    const RunResult run = RunProgram(options);
    ExpectCleanRun(run);
    std::vector<std::string> boxes;
    for (const e2e::AgentReport& report : run.agentReports) {
        if (report.cmd == kKxTestAgentDialog)
            boxes.push_back(report.text);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"box\tChange page\tTurn to the next page\tok\tOK"})
        << run.Summary();
    const std::vector<std::string> states = run.CommandReports();
    ASSERT_EQ(states.size(), 2u) << run.Summary();  // the queued answer, the state
    EXPECT_EQ(Shown(states[1]), "Instrument attached");
}

// ---------------------------------------------------------------- completion (4607)

struct CompletionCase {
    const char* name;
    int pageBefore;  // the page shown while the messages arrive
    std::vector<const char*> texts;
    size_t acknowledgements;  // 8105 with data 2
    size_t evaluations;       // 8102 requests
    const char* shown;        // PATMeasuredChartText afterwards; null: as before
};

const CompletionCase kCompletionCases[] = {
    {"on_the_measure_page",
     kTEPOPageMeasure,
     {"Measurement complete"},
     1,
     1,
     "Measurement complete"},
    {"same_text_again_changes_nothing",
     kTEPOPageMeasure,
     {"Measurement complete", "Measurement complete"},
     1,
     1,
     "Measurement complete"},
    {"changed_text_is_taken_again",
     kTEPOPageMeasure,
     {"First sheet complete", "Second sheet complete"},
     2,
     2,
     "Second sheet complete"},
    {"dropped_on_another_page", kTEPOPageInfo, {"Measurement complete"}, 0, 0, nullptr},
};

class MeasurementCompletion : public testing::TestWithParam<CompletionCase> {};

TEST_P(MeasurementCompletion, AcknowledgedAndEvaluatedOnlyOnTheMeasurePageWithANewText)
{
    const CompletionCase& row = GetParam();
    std::string steps = Until(PATNotebook, "shown 1") + AgentOn("state", PATMeasuredChartText);
    if (row.pageBefore != kTEPOPageMeasure)
        steps += ToPage(row.pageBefore);
    for (const char* text : row.texts) steps += ToWindow(CmdMeasurementState, 1, 1, text);
    steps += ToPage(kTEPOPageMeasure) + AgentOn("state", PATMeasuredChartText) + kQuit;

    const RunResult run = RunProgram(e2e::ProgramRun(steps, "none"));
    ExpectCleanRun(run);
    EXPECT_EQ(CountSent(run, CmdMeasureStartStop, kMeasurementSeen), row.acknowledgements)
        << run.Summary();
    EXPECT_EQ(run.SentToLibrary(CmdEvaluation).size(), row.evaluations) << run.Summary();
    for (const Crossing& ack : run.SentToLibrary(CmdMeasureStartStop)) {
        EXPECT_EQ(ack.target, kMainWindow);
        EXPECT_EQ(ack.text, "");
    }
    const std::vector<std::string> states = run.CommandReports();
    ASSERT_GE(states.size(), 3u) << run.Summary();
    const std::string before = Shown(states.front());
    const std::string after = Shown(states.back());
    EXPECT_EQ(after, row.shown != nullptr ? row.shown : before);
}

INSTANTIATE_TEST_SUITE_P(E2E, MeasurementCompletion, testing::ValuesIn(kCompletionCases),
                         CaseName());

// ---------------------------------------------------------------- import

// A measurement file for the import, in a folder of the test's own; the
// stand-in library answers any file with its canned patches.
std::string MeasurementFile(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / "zenta-e2e-import";
    fs::create_directories(folder);
    const fs::path path = folder / name;
    std::ofstream(path) << "CGATS.17\nNUMBER_OF_SETS 16\n";
    return path.string();
}

// The import with the one-line chart's canned colours, so that the patch
// chart shows one row of 16 patches.
RunOptions ImportRun(const std::string& steps)
{
    return e2e::ProgramRun(Until(PATNotebook, "shown 1") +
                               "set colors @TessalineV2OneLine.colors\nset format 1\n" + steps,
                           "ImportEvaluation.rules");
}

// The controls that tell whether the evaluation reached the window: one on
// each of the Evaluation, TVI and Report pages (disabled with their page),
// and the report's save and print buttons.
const int kEvaluationControls[] = {PATSummaryReferenceChsr, PATTVIReferenceChsr, PATSaveReportBtn,
                                   PATPrintReportBtn};

std::string StatesOfEvaluationControls()
{
    std::string steps;
    for (int id : kEvaluationControls) steps += AgentOn("state", id);
    return steps;
}

struct ImportCase {
    const char* name;
    const char* file;
    // How the person imports it; "FILE" stands for the file's path.
    std::vector<std::string> actions;
};

const ImportCase kImportCases[] = {
    {"file_menu", "menu.txt", {"answer file FILE", "menu " + std::to_string(kTEPOMenuImport)}},
    // Upper-case names are offered too; the chooser is answered either way.
    {"others_list",
     "OTHERS.TXT",
     {"answer file FILE", "click " + std::to_string(PATOtherWedgesRadio),
      "choose " + std::to_string(PATOtherWedgesChsr) + " 0"}},
    {"dropped_file", "dropped.cxf", {"drop " + std::to_string(PATPatchPane) + " FILE"}},
};

class ImportPath : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportPath, ImportedFileIsEvaluatedAndEnablesPagesExportsAndReport)
{
    const ImportCase& row = GetParam();
    const std::string file = MeasurementFile(row.file);
    std::string steps = StatesOfEvaluationControls();
    for (std::string command : row.actions) {
        const size_t at = command.find("FILE");
        if (at != std::string::npos)
            command.replace(at, 4, file);
        steps += AgentCommand(command);
    }
    steps += Evaluated({PATTVIReferenceChsr, PATSaveReportBtn, PATPrintReportBtn}) +
             StatesOfEvaluationControls();
    // An export is offered now: its file request is cancelled.
    steps += AgentCommand("answer cancel") + AgentOn("menu", kTEPOMenuExportSpectral) + kQuit;

    const RunResult run = RunProgram(ImportRun(steps));
    ExpectCleanRun(run);
    const std::vector<std::string> states = run.CommandReports();
    const size_t controls = std::size(kEvaluationControls);
    ASSERT_GE(states.size(), 2 * controls) << run.Summary();
    for (size_t i = 0; i < controls; ++i) {
        EXPECT_EQ(StateField(states[i], "enabled"), "0") << "before: " << states[i];
        const std::string& after = states[states.size() - 2 - controls + i];
        EXPECT_EQ(StateField(after, "enabled"), "1") << "after: " << after;
    }

    // The transcript: the file to the library, whole; the completion
    // acknowledged and the evaluation asked for; an export chosen.
    const std::vector<Crossing> opened = run.SentToLibrary(CmdOpenFile);
    ASSERT_EQ(opened.size(), 1u) << run.Summary();
    EXPECT_EQ(opened[0].text, file);
    EXPECT_EQ(opened[0].target, kMainWindow);
    EXPECT_EQ(CountSent(run, CmdMeasureStartStop, kMeasurementSeen), 1u) << run.Summary();
    EXPECT_GE(run.SentToLibrary(CmdEvaluation).size(), 1u) << run.Summary();
    EXPECT_EQ(run.SentToLibrary(CmdExport).size(), 1u) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, ImportPath, testing::ValuesIn(kImportCases), CaseName());

// The agent's state reports, in order (the other commands' reports left out).
std::vector<std::string> States(const RunResult& run)
{
    std::vector<std::string> states;
    for (const std::string& report : run.CommandReports()) {
        if (report.rfind("label=", 0) == 0)
            states.push_back(report);
    }
    return states;
}

// The texts of the boxes and choosers the agent answered, in order.
std::vector<std::string> Dialogs(const RunResult& run)
{
    std::vector<std::string> dialogs;
    for (const e2e::AgentReport& report : run.agentReports) {
        if (report.cmd == kKxTestAgentDialog)
            dialogs.push_back(report.text);
    }
    return dialogs;
}

struct RefusedImportCase {
    const char* name;
    const char* file;
    bool exists;
};

const RefusedImportCase kRefusedImportCases[] = {
    {"missing_file", "missing.txt", false},
    {"not_a_measurement_file", "program.exe", true},
};

class RefusedImport : public testing::TestWithParam<RefusedImportCase> {};

// A file the library cannot read as a measurement is refused with its
// error box, and nothing is imported or evaluated.
TEST_P(RefusedImport, TheLibrarysErrorBoxAndNothingImported)
{
    const RefusedImportCase& row = GetParam();
    std::string file = MeasurementFile(row.file);
    if (!row.exists)
        fs::remove(file);
    const std::string steps = AgentCommand("answer file " + file) + AgentCommand("answer ok") +
                              AgentOn("menu", kTEPOMenuImport) +
                              // Ticks in which an import would be taken: none may be.
                              "wait 8\n" + AgentOn("state", PATMeasuredChartText) +
                              StatesOfEvaluationControls() + kQuit;
    const RunResult run = RunProgram(ImportRun(steps));
    ExpectCleanRun(run);
    const std::vector<std::string> dialogs = Dialogs(run);
    ASSERT_EQ(dialogs.size(), 2u) << run.Summary();
    EXPECT_EQ(dialogs[0].rfind("file\t", 0), 0u) << dialogs[0];
    EXPECT_EQ(dialogs[1].rfind("box\t", 0), 0u) << dialogs[1];
    EXPECT_NE(dialogs[1].find(file), std::string::npos) << dialogs[1];
    EXPECT_EQ(run.SentToLibrary(CmdOpenFile).size(), 1u) << run.Summary();
    EXPECT_EQ(CountSent(run, CmdMeasureStartStop, kMeasurementSeen), 0u) << run.Summary();
    EXPECT_TRUE(run.SentToLibrary(CmdEvaluation).empty()) << run.Summary();
    const std::vector<std::string> states = run.CommandReports();
    const size_t controls = std::size(kEvaluationControls);
    ASSERT_GE(states.size(), controls + 1) << run.Summary();
    const size_t first = states.size() - controls - 1;
    EXPECT_NE(Shown(states[first]), "Measurement imported");
    for (size_t i = 1; i <= controls; ++i)
        EXPECT_EQ(StateField(states[first + i], "enabled"), "0") << states[first + i];
}

INSTANTIATE_TEST_SUITE_P(E2E, RefusedImport, testing::ValuesIn(kRefusedImportCases), CaseName());

TEST(ImportPath, ExportsAreNotOfferedBeforeAMeasurement)
{
    RunOptions options = ImportRun(AgentOn("menu", kTEPOMenuExportSpectral) + kQuit);
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_EQ(reports.size(), 1u) << run.Summary();
    EXPECT_EQ(reports[0], "disabled");
    EXPECT_TRUE(run.SentToLibrary(CmdExport).empty());
}

// ---------------------------------------------------------------- measuring

// With the default start-up and rules, the virtual instrument measures the
// chart once connected.

TEST(MeasuredWedge, VirtualInstrumentConnectedMeasuresAndTheEvaluationFollows)
{
    std::string steps = kConnectable + StatesOfEvaluationControls() +
                        AgentOn("click", PATDeviceConnectBtn) + Evaluated({PATTVIReferenceChsr}) +
                        StatesOfEvaluationControls() + AgentOn("state", PATDeviceStatusText) +
                        kQuit;
    const RunResult run = RunProgram(e2e::ProgramRun(steps));
    ExpectCleanRun(run);

    // Connect asks the library to start measuring; the completion is
    // acknowledged and the evaluation asked for.
    EXPECT_EQ(CountSent(run, CmdMeasureStartStop, kMeasureStart), 1u) << run.Summary();
    EXPECT_EQ(CountSent(run, CmdMeasureStartStop, kMeasurementSeen), 1u) << run.Summary();
    EXPECT_GE(run.SentToLibrary(CmdEvaluation).size(), 1u) << run.Summary();

    const std::vector<std::string> states = run.CommandReports();
    const size_t controls = std::size(kEvaluationControls);
    ASSERT_EQ(states.size(), 2 * controls + 2) << run.Summary();
    for (size_t i = 0; i < controls; ++i) {
        EXPECT_EQ(StateField(states[i], "enabled"), "0") << "before: " << states[i];
        // The report buttons wait for the library's word; the pages follow
        // the evaluation.
        if (kEvaluationControls[i] == PATSaveReportBtn ||
            kEvaluationControls[i] == PATPrintReportBtn)
            continue;
        EXPECT_EQ(StateField(states[controls + 1 + i], "enabled"), "1")
            << "after: " << states[controls + 1 + i];
    }
    EXPECT_EQ(Shown(states.back()), "Ready to measure") << states.back();
}

// A measurement completed, then measured anew and abandoned halfway by
// Disconnect: the completion takes the instruction off the status line, and
// the abandoned one leaves no result for the chart, neither a verdict nor a
// label to print.
TEST(MeasuredWedge, AbandonedMeasurementLeavesNoResultOfTheEarlierOne)
{
    const std::string connect = AgentOn("click", PATDeviceConnectBtn);
    std::string steps = kConnectable + connect + Evaluated({PATPrintReportBtn}) +
                        AgentOn("state", PATCurrentStatusText) +
                        AgentOn("state", PATPrintReportBtn);
    // Disconnected after the end, connected again, disconnected while the
    // library measures (it has asked for the strip), then the library says
    // the measurement was abandoned.
    steps += connect + Until(PATDeviceConnectBtn, "label Connect") + connect +
             Until(PATCurrentStatusText, "label Measure the control strip") + connect +
             Until(PATMeasuredChartText, "label Measurement abandoned");
    steps += AgentOn("state", PATMeasuredChartText) + AgentOn("state", PATCurrentStatusText) +
             AgentOn("state", PATPrintReportBtn) + ToPage(kTEPOPageEvaluation) +
             AgentOn("state", PATVerdictText) + AgentCommand("shot frame abandoned-evaluation") +
             kQuit;
    const RunResult run = RunProgram(e2e::ProgramRun(steps));
    ExpectCleanRun(run);
    EXPECT_EQ(CountSent(run, CmdMeasureStartStop, kMeasurementSeen), 1u) << run.Summary();

    const std::vector<std::string> states = States(run);
    ASSERT_EQ(states.size(), 6u) << run.Summary();
    EXPECT_EQ(Shown(states[0]), "") << "no instruction beside the completion";
    EXPECT_EQ(StateField(states[1], "enabled"), "1") << "a label for the measured chart";
    EXPECT_EQ(Shown(states[2]), "Measurement abandoned");
    EXPECT_EQ(Shown(states[3]), "");
    EXPECT_EQ(StateField(states[4], "enabled"), "0") << "no label without a result";
    EXPECT_EQ(StateField(states[5], "shown"), "0") << "no verdict: " << states[5];
}

// The method the person chooses on the Evaluation page is the one its
// sentence names.
TEST(ImportedMeasurement, TheEvaluationSentenceNamesTheChosenMethod)
{
    const struct {
        int radio;
        const char* method;
    } methods[] = {{PATMethodProofRadio, "ISO 12647-7 (Proof)"},
                   {PATMethodCertificationRadio, "Orvo Proof Certification"}};
    const std::string file = MeasurementFile("method.txt");
    std::string steps = AgentCommand("answer file " + file) + AgentOn("menu", kTEPOMenuImport) +
                        Evaluated() + ToPage(kTEPOPageEvaluation);
    // The library evaluates again with the method chosen; the sentence is
    // looked at once its answer has come.
    for (const auto& method : methods) {
        steps += AgentOn("click", method.radio) +
                 e2e::SeenToProgram(std::to_string(CmdEvaluationMethod)) +
                 AgentOn("state", PATResultMethodText);
    }
    const RunResult run = RunProgram(ImportRun(steps + kQuit));
    ExpectCleanRun(run);
    const std::vector<std::string> states = States(run);
    ASSERT_EQ(states.size(), std::size(methods)) << run.Summary();
    for (size_t i = 0; i < std::size(methods); ++i) {
        const std::string& state = states[i];
        EXPECT_NE(Shown(state).find(std::string("according to ") + methods[i].method),
                  std::string::npos)
            << state;
    }
}

// ---------------------------------------------------------------- pages on screen

// A probe of the screen in a control's client coordinates, and the colour
// it must show there.
struct ScreenProbe {
    int control;
    int x;
    int y;
    const char* colour;
};

// The patch chart shows one row of 51-pixel patches after the row labels;
// each probe lies in a patch's upper triangle, which shows the measured
// colour, here the canned RGB of TessalineV2OneLine.colors.
constexpr int kPatchProbeY = 29;
constexpr int PatchProbeX(int patch)
{
    return 55 + 51 * patch;
}

struct ScreenCase {
    const char* name;
    int page;
    std::vector<ScreenProbe> probes;
    int textControl;  // a text of the page that must be filled
    const char* text;
};

const ScreenCase kScreenCases[] = {
    {"measure",
     kTEPOPageMeasure,
     {{PATPatchPane, PatchProbeX(0), kPatchProbeY, "#00a0e3"},   // cyan
      {PATPatchPane, PatchProbeX(1), kPatchProbeY, "#e4007c"},   // magenta
      {PATPatchPane, PatchProbeX(2), kPatchProbeY, "#ffed00"},   // yellow
      {PATPatchPane, PatchProbeX(3), kPatchProbeY, "#1e1e1e"}},  // black
     PATMeasuredChartText,
     "Measurement imported"},
    // A total of 87 and a verdict code of 87 with the print method: the
    // large green tick, two points of its short stroke, and the middle
    // band's orange dot in the total row, on screen at the window's first
    // size.
    {"evaluation",
     kTEPOPageEvaluation,
     {{PATVerdictBitmap, 10, 22, "#1e963c"},
      {PATVerdictBitmap, 14, 28, "#1e963c"},
      {PATScoreBitmap, 8, 8, "#f08c14"}},
     PATVerdictText,
     "Print is\rcertified!"},
    {"tvi", kTEPOPageTVI, {}, PATTVIChannelText, "Cyan - Solid density 1.45"},
};

class ImportedMeasurementOnScreen : public testing::TestWithParam<ScreenCase> {};

// One page per run, each as a person sees it after importing by the menu.
TEST_P(ImportedMeasurementOnScreen, PageShowsTheEvaluatedMeasurement)
{
    const ScreenCase& row = GetParam();
    const std::string file = MeasurementFile("screens.txt");
    std::string steps =
        AgentCommand("answer file " + file) + AgentOn("menu", kTEPOMenuImport) + Evaluated();
    if (row.page != kTEPOPageMeasure)
        steps += ToPage(row.page);
    steps += AgentCommand("shot frame import-" + std::string(row.name));
    for (const ScreenProbe& probe : row.probes) {
        steps += AgentOn("pixel", probe.control,
                         std::to_string(probe.x) + " " + std::to_string(probe.y));
    }
    steps += AgentOn("state", row.textControl) + kQuit;

    const RunResult run = RunProgram(ImportRun(steps));
    ExpectCleanRun(run);
    const std::vector<std::string> reports = run.CommandReports();
    const size_t first = reports.size() - row.probes.size() - 1;
    ASSERT_GE(reports.size(), row.probes.size() + 3) << run.Summary();
    for (size_t i = 0; i < row.probes.size(); ++i) {
        EXPECT_EQ(reports[first + i], row.probes[i].colour)
            << "at " << row.probes[i].x << "," << row.probes[i].y;
    }
    EXPECT_EQ(StateField(reports.back(), "label"), row.text) << reports.back();
    EXPECT_EQ(StateField(reports.back(), "shown"), "1") << reports.back();
}

INSTANTIATE_TEST_SUITE_P(E2E, ImportedMeasurementOnScreen, testing::ValuesIn(kScreenCases),
                         CaseName());

// A completion that arrives while the person looks at another page is not
// lost: the library repeats it with another text until the window
// acknowledges it, which it does once back on the Measure page, and then
// stops. The patches measured meanwhile show their canned colours (three
// rows of 34-pixel patches, numbered down the columns: patches 0, 24, 48
// and 1).
TEST(MeasuredWedge, CompletionMissedOnAnotherPageIsTakenFromARepeat)
{
    const ScreenProbe probes[] = {{PATPatchPane, 50, 25, "#00a0e3"},
                                  {PATPatchPane, 322, 25, "#e4007c"},
                                  {PATPatchPane, 594, 25, "#ffed00"},
                                  {PATPatchPane, 50, 59, "#1e1e1e"}};
    // On the Info page until the library has measured and repeated its
    // completion (the repeat ends in a dot); the agent's pictures paint
    // what is pending first.
    std::string steps =
        kConnectable + AgentOn("click", PATDeviceConnectBtn) + ToPage(kTEPOPageInfo) +
        e2e::SeenToProgram(std::to_string(CmdMeasurementState) +
                           " * 1 1 \"Measurement complete.\"") +
        AgentOn("page", PATNotebook, std::to_string(kTEPOPageMeasure)) + "expect 8105 100 2\n" +
        AgentOn("state", PATMeasuredChartText) + AgentCommand("shot frame repeated-completion");
    for (const ScreenProbe& probe : probes) {
        steps += AgentOn("pixel", probe.control,
                         std::to_string(probe.x) + " " + std::to_string(probe.y));
    }
    const RunResult run = RunProgram(e2e::ProgramRun(steps + kQuit));
    ExpectCleanRun(run);

    // The window acknowledges the first completion it takes, so more than
    // one before the acknowledgement means the first was passed over.
    EXPECT_EQ(CountSent(run, CmdMeasureStartStop, kMeasurementSeen), 1u) << run.Summary();
    size_t before = 0;
    size_t after = 0;
    bool acknowledged = false;
    for (const Crossing& crossing : run.crossings) {
        if (crossing.verb == "expect" && crossing.cmd == CmdMeasureStartStop &&
            crossing.data == kMeasurementSeen)
            acknowledged = true;
        if (crossing.verb == "send" && crossing.cmd == CmdMeasurementState)
            (acknowledged ? after : before) += 1;
    }
    EXPECT_GE(before, 2u) << run.Summary();
    EXPECT_EQ(after, 0u) << run.Summary();
    EXPECT_GE(run.SentToLibrary(CmdEvaluation).size(), 1u) << run.Summary();

    const std::vector<std::string> reports = run.CommandReports();
    const size_t count = std::size(probes);
    ASSERT_GE(reports.size(), count + 2) << run.Summary();
    const size_t first = reports.size() - count;
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(reports[first + i], probes[i].colour)
            << "at " << probes[i].x << "," << probes[i].y;
    }
    const std::string shown = Shown(reports[first - 2]);
    EXPECT_TRUE(shown == "Measurement complete" || shown == "Measurement complete.") << shown;
}

// ---------------------------------------------------------------- saving the report

TEST(ImportedMeasurement, SavedReportIsWrittenWhereThePersonChose)
{
    const std::string file = MeasurementFile("report.txt");
    const fs::path saved = fs::temp_directory_path() / "zenta-e2e-import" / "saved-report.html";
    fs::remove(saved);
    const std::string steps =
        AgentCommand("answer file " + file) + AgentOn("menu", kTEPOMenuImport) + Evaluated() +
        ToPage(kTEPOPageReport) + AgentCommand("answer file " + saved.string()) +
        // The library writes the file inside the chosen path's message.
        AgentOn("click", PATSaveReportBtn) + e2e::SeenFromProgram(ChosenPath(kSaveReportRequest)) +
        kQuit;

    const RunResult run = RunProgram(ImportRun(steps));
    ExpectCleanRun(run);
    // The report asked for when its page was shown.
    const std::vector<Crossing> reports = run.SentToLibrary(CmdReport);
    ASSERT_FALSE(reports.empty()) << run.Summary();
    EXPECT_EQ(reports.back().target, kMainWindow);
    EXPECT_EQ(reports.back().data, 0);

    // Save asks the library, whose file request is answered with the path.
    EXPECT_EQ(run.SentToLibrary(CmdSaveReport).size(), 1u) << run.Summary();
    const std::vector<Crossing> answers = run.SentToLibrary(CmdDialogResult);
    ASSERT_EQ(answers.size(), 1u) << run.Summary();
    EXPECT_EQ(answers[0].target, kSaveReportRequest);
    EXPECT_EQ(answers[0].data, 1);
    EXPECT_EQ(answers[0].text, saved.string());
    // The library wrote the report there.
    std::ifstream in(saved);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("<html>"), std::string::npos) << saved;
    EXPECT_NE(written.find("ORVO-Score: 87 %"), std::string::npos) << written;
}

struct ExportCase {
    const char* name;
    bool folder;  // the chosen path is a folder, which cannot be written
};

const ExportCase kExportCases[] = {{"written", false}, {"unwritable", true}};

class ExportedMeasurement : public testing::TestWithParam<ExportCase> {};

// An export writes the measurement's report where the person chose, or the
// library says in its error box why it could not.
TEST_P(ExportedMeasurement, WrittenWhereThePersonChoseOrTheLibrarySaysWhyNot)
{
    const ExportCase& row = GetParam();
    const std::string file = MeasurementFile("export.txt");
    const fs::path chosen =
        fs::temp_directory_path() / "zenta-e2e-import" / (std::string(row.name) + "-export.txt");
    fs::remove_all(chosen);
    if (row.folder)
        fs::create_directories(chosen);
    const std::string steps =
        AgentCommand("answer file " + file) + AgentOn("menu", kTEPOMenuImport) + Evaluated() +
        AgentCommand("answer file " + chosen.string()) + AgentCommand("answer ok") +
        AgentOn("menu", kTEPOMenuExportSpectral) +
        // The library writes the file inside the chosen path's message and
        // says at its next tick why it could not: for a written file, that
        // tick is the time in which no box may come.
        (row.folder ? e2e::SeenToProgram(std::to_string(CmdErrorMessage))
                    : e2e::SeenFromProgram(ChosenPath(kExportRequest)) + e2e::WaitTicks(1)) +
        kQuit;
    const RunResult run = RunProgram(ImportRun(steps));
    ExpectCleanRun(run);
    std::vector<std::string> boxes;
    for (const std::string& dialog : Dialogs(run)) {
        if (dialog.rfind("box\t", 0) == 0)
            boxes.push_back(dialog);
    }
    if (row.folder) {
        ASSERT_EQ(boxes.size(), 1u) << run.Summary();
        EXPECT_NE(boxes[0].find(chosen.string()), std::string::npos) << boxes[0];
    } else {
        EXPECT_TRUE(boxes.empty()) << run.Summary();
        std::ifstream in(chosen);
        const std::string written((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        EXPECT_NE(written.find("ORVO-Score: 87 %"), std::string::npos) << written;
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, ExportedMeasurement, testing::ValuesIn(kExportCases), CaseName());

}  // namespace

namespace {

// ---------------------------------------------------------------- README

// The README's "What to click", step by step as written there: a chart, an
// instrument measured by Connect or by choosing it, then the pages.
struct ReadmeCase {
    const char* name;
    std::string measure;  // step 2, one of its two ways
};

const ReadmeCase kReadmeCases[] = {
    {"connect", AgentOn("click", PATDeviceConnectBtn)},
    {"choose_an_instrument", AgentOn("choose", PATDeviceChsr, "datacolor 1005")},
};

void PrintTo(const ReadmeCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReadmeSteps : public testing::TestWithParam<ReadmeCase> {};

TEST_P(ReadmeSteps, MeasureTheWedgeAndFillThePages)
{
    std::string steps = kConnectable + AgentOn("click", PATTessalineV3Radio) + GetParam().measure +
                        Evaluated({PATTVIReferenceChsr, PATSaveReportBtn});
    // Connected and measured: the button offers the disconnection now.
    steps += Until(PATDeviceConnectBtn, "label Disconnect");
    for (int page : {2, 3, 4}) steps += AgentOn("page", PATNotebook, std::to_string(page));
    const RunResult run = RunProgram(e2e::ProgramRun(steps + kQuit));
    ExpectCleanRun(run);
    EXPECT_GE(run.SentToLibrary(CmdEvaluation).size(), 1u) << run.Summary();
    // Nothing stopped the instrument after its measurement: no step took a
    // click for a disconnection.
    const std::vector<Crossing> startStop = run.SentToLibrary(CmdMeasureStartStop);
    ASSERT_FALSE(startStop.empty()) << run.Summary();
    EXPECT_EQ(startStop.back().data, kMeasurementSeen) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, ReadmeSteps, testing::ValuesIn(kReadmeCases), CaseName());

}  // namespace
