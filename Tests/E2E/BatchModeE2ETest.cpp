// Batch mode from a script: a completed measurement asks whether to transfer
// the results. Yes writes them to the output file of the command line and
// ends the program; No keeps it running with the measurement incomplete.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "E2ELauncher.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

namespace fs = std::filesystem;
using e2e::AgentReport;
using e2e::RunOptions;
using e2e::RunProgram;
using e2e::RunResult;
using kxtest::ReadFile;

using kxtest::kMainWindow;

// The library's completion of a measurement, as it sends it after the last
// patch; a different text counts as a new completion.
std::string Completion(const char* text)
{
    return "send " + std::to_string(CmdMeasurementState) + " " + std::to_string(kMainWindow) +
           " 1 1 \"" + text + "\"\n";
}

// The person's answer to the next question, queued with the agent.
std::string Answer(const char* answer)
{
    return e2e::AgentCommand("answer " + std::string(answer));
}

// A fresh folder for the output file, which must not exist before the run.
std::string OutputFile(const std::string& caseName, const std::string& name = "results.txt")
{
    const fs::path folder = fs::path(ZENTA_E2E_WORK_DIR) / ("BatchMode" + caseName);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return (folder / name).string();
}

// The command line's start without rules: only the scenario speaks for the
// library, so nothing but the window's own decision reaches it.
RunResult RunBatch(const std::vector<std::string>& arguments, const std::string& scenario)
{
    RunOptions options;
    options.scenarioFiles = {std::string(ZENTA_E2E_SCENARIO_DIR) + "/CommandLine.scenario"};
    options.arguments = arguments;
    options.environment = {{"KXAPPLIB_RULES", "none"}};
    // Two ticks after the start, as a library's first results come.
    options.scenarioText = "wait 2\n" + scenario;
    return RunProgram(options);
}

// The agent's reports of answered message boxes, with their answers.
std::vector<std::string> AnsweredBoxes(const RunResult& run)
{
    std::vector<std::string> boxes;
    for (const AgentReport& report : run.agentReports) {
        if (report.cmd == kKxTestAgentDialog && report.text.rfind("box\t", 0) == 0)
            boxes.push_back(e2e::ReportFields(report.text).at(3));
    }
    return boxes;
}

struct OutputCase {
    const char* name;
    const char* file;
};

// A file name is bytes: the results go where the command line names them,
// UTF-8 or not.
const OutputCase kOutputCases[] = {
    {"utf8", "results.txt"},
    {"not_utf8", "r\xff\xfe.txt"},
};

class BatchModeTransfer : public testing::TestWithParam<OutputCase> {};

TEST_P(BatchModeTransfer, AnsweredYesWritesTheResultsAndEndsTheProgram)
{
    const std::string output = OutputFile(std::string("Yes_") + GetParam().name, GetParam().file);
    const RunResult run =
        RunBatch({"-p", "-o", output}, Answer("yes") + Completion("Measurement complete") +
                                           "expect " + std::to_string(CmdQuit) + " " +
                                           std::to_string(kMainWindow) + " 0\n");
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_EQ(AnsweredBoxes(run), std::vector<std::string>{"yes"}) << run.Summary();
    ASSERT_TRUE(fs::is_regular_file(output)) << run.Summary();
    EXPECT_EQ(ReadFile(output),
              ReadFile(e2e::BuildBundle() + "/Frameworks/KxAppLibRecords/BatchResults.txt"));
    // Written before the program was let go.
    const size_t written = run.transcriptText.find("# results written to \"" + output + "\"");
    const size_t granted = run.transcriptText.find("# auto: answer 12 100 0 0");
    ASSERT_NE(written, std::string::npos) << run.Summary();
    EXPECT_LT(written, granted) << run.Summary();
    EXPECT_TRUE(run.SentToLibrary(CmdPatchEvent).empty()) << run.Summary();
    EXPECT_TRUE(run.SentToLibrary(CmdEvaluation).empty()) << run.Summary();
    EXPECT_EQ(run.standardOutput, "");
}

INSTANTIATE_TEST_SUITE_P(E2E, BatchModeTransfer, testing::ValuesIn(kOutputCases), e2e::CaseName());

// No leaves the measurement incomplete and tells the library with the
// patch event; the next completion asks nothing and goes to the evaluation.
TEST(BatchMode, TransferAnsweredNoKeepsTheProgramRunningWithoutResults)
{
    const std::string output = OutputFile("No");
    const std::string declined =
        "expect " + std::to_string(CmdPatchEvent) + " " + std::to_string(kMainWindow) + " 0 1\n";
    const std::string evaluation =
        "expect " + std::to_string(CmdEvaluationMethod) + " " + std::to_string(kMainWindow) +
        "\nexpect " + std::to_string(CmdEvaluation) + " " + std::to_string(kMainWindow) + " 0\n";
    const RunResult run =
        RunBatch({"-o", output}, Answer("no") + Completion("Measurement complete") + declined +
                                     e2e::AgentCommand("windows") +
                                     Completion("Measurement complete again") + evaluation +
                                     "send 12 0 0 0\n");
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_EQ(AnsweredBoxes(run), std::vector<std::string>{"no"}) << run.Summary();
    EXPECT_EQ(run.SentToLibrary(CmdPatchEvent).size(), 1u) << run.Summary();
    EXPECT_EQ(run.SentToLibrary(CmdEvaluation).size(), 1u) << run.Summary();
    EXPECT_TRUE(run.SentToLibrary(CmdQuit).empty()) << run.Summary();
    bool shown = false;
    for (const AgentReport& report : run.agentReports)
        shown = shown || (report.cmd == kKxTestAgentReport && report.text == "frame");
    EXPECT_TRUE(shown) << "the main window stays after No\n" << run.Summary();
    EXPECT_FALSE(fs::exists(output)) << run.Summary();
}

// A quit that confirms no transfer (File > Quit with nothing measured)
// leaves no output file, so a script does not take it for results.
TEST(BatchMode, AQuitWithNothingMeasuredWritesNoResults)
{
    const std::string output = OutputFile("Quit");
    const RunResult run =
        // The agent's report of the menu would come after the quit: the
        // library is sent nothing more.
        RunBatch({"-p", "-o", output},
                 e2e::AgentSend("menu " + std::to_string(kTEPOMenuQuit)) + "expect 12 0\n");
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_EQ(run.SentToLibrary(CmdQuit).size(), 1u) << run.Summary();
    EXPECT_FALSE(fs::exists(output)) << run.Summary();
}

}  // namespace
