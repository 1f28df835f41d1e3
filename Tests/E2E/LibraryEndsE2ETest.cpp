// The library quits (12) or closes the main window (1101) in its answer to
// one of the program's messages outside any modal window: during the
// start-up, the command line's messages, a page change, an instrument
// choice; or it quits and then still asks for a translation, a box or a
// start-up. The program must end by itself with status 0 (under the
// sanitizers: without a report), stop the flow at the call that was
// answered so, and start nothing more for a library that has quit: it
// sends only the placements of the windows it closes, which the library
// keeps, and the answers to what the library asked after its quit.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "E2ELauncher.h"
#include "KxMessageCmd.h"
#include "KxSettingsIds.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

using e2e::AgentSend;
using e2e::Crossing;
using e2e::Ending;
using e2e::RunOptions;
using e2e::RunProgram;
using e2e::RunResult;

using kxtest::kMainWindow;
// The instrument choice's first message, and the first field of the job
// information that the Report page sends.
constexpr int32_t kNoDevice = -1;
constexpr int32_t kJobField = 1;
constexpr int32_t kMeasureStop = 0;
constexpr int kReportPage = 4;

std::string Expect(int32_t cmd, int32_t target, int32_t data)
{
    return "expect " + std::to_string(cmd) + " " + std::to_string(target) + " " +
           std::to_string(data) + "\n";
}

// The library's start-up up to its start message, without the splash.
const char* const kStartUp =
    "wait 1\n"
    "send CmdCreateMainWindow 0 100 0 \"0\"\n"
    "send CmdAddDevice 100 0 0 \"Virtual instrument\"\n"
    "send CmdAddDevice 100 1 0 \"eXact\"\n"
    "send CmdDeviceListDone 100 0 0\n"
    "send CmdTestChart 100 -2 0\n"
    "send CmdTestChart 100 -1 0 \"Import Measurement...\"\n"
    "send CmdTestChart 100 0 0\n"
    "send CmdStart 0 0 0\n";

// A measurement of the virtual instrument, evaluated, and the Report page
// chosen by the person.
std::string ReportPage()
{
    return e2e::AgentUntilShown(PATDeviceChsr) +
           e2e::AgentCommand("choose " + std::to_string(PATDeviceChsr) + " Virtual instrument") +
           "expect 8105 100 2\n" + "send CmdItemUpdate 100 " + std::to_string(CmdSaveReport) +
           " 1\n" + e2e::AgentUntil(std::to_string(PATPrintReportBtn) + " enabled 1") +
           AgentSend("page " + std::to_string(PATNotebook) + " " + std::to_string(kReportPage));
}

// The person chooses another instrument after the start-up.
std::string InstrumentChoice()
{
    return std::string(kStartUp) + "expect CmdStartup 0\n" + e2e::AgentUntilShown(PATDeviceChsr) +
           AgentSend("choose " + std::to_string(PATDeviceChsr) + " eXact");
}

struct EndCase {
    const char* name;
    std::vector<std::string> arguments;
    // The program's own start-up and the stand-in's answers to a person's
    // use ("Default.rules"), or the short start-up in `opening` ("none").
    const char* rules;
    // Up to the message whose answer ends the program (its expect line).
    std::string opening;
    // The library's message 0 follows its answer.
    bool idleAfter;
};

const EndCase kEndCases[] = {
    {"startup", {}, "none", std::string(kStartUp) + Expect(CmdStartup, 0, 0), false},
    {"chart_option",
     {"-w", "Tessaline V3", "-d", "eXact"},
     "none",
     std::string(kStartUp) + Expect(CmdTestChart, 0, 0),
     false},
    {"device_option",
     {"-d", "eXact", "-p"},
     "none",
     std::string(kStartUp) + Expect(CmdSelectDevice, 0, kNoDevice),
     false},
    {"pipe_option", {"-p"}, "none", std::string(kStartUp) + Expect(CmdStartup, 0, 1), false},
    {"first_of_two_analyses",
     {"-A", "a.txt", "-A", "b.txt"},
     "none",
     std::string(kStartUp) + Expect(CmdReport, 0, 1),
     false},
    {"instrument_choice",
     {},
     "none",
     InstrumentChoice() + Expect(CmdSelectDevice, kMainWindow, kNoDevice),
     true},
    // The measurement's stop, before the new instrument is selected.
    {"instrument_choice_stop",
     {},
     "none",
     InstrumentChoice() + Expect(CmdMeasureStartStop, kMainWindow, kMeasureStop),
     false},
    {"report_page",
     {},
     "Default.rules",
     ReportPage() + Expect(CmdJobInfo, kMainWindow, kJobField),
     false},
};

// What the program sent once the library's ending had crossed: nothing but
// placements after the quit.
std::vector<std::string> SentAfter(const RunResult& run, const Ending& ending)
{
    std::vector<std::string> sent;
    bool ended = false;
    for (const Crossing& crossing : run.crossings) {
        if (crossing.verb != "expect") {
            ended = ended || (crossing.cmd == ending.cmd && crossing.target == ending.target);
            continue;
        }
        // The library still runs after a close: its ticks, and the agent's
        // report of the person's action that the flow answered.
        if (!ended || KxIsStoredPlacement(crossing.cmd, crossing.data, crossing.text.c_str()) ||
            (ending.cmd == CmdCloseWindow &&
             (crossing.cmd == CmdIdle || crossing.target == kKxTestAgentRefID)))
            continue;
        sent.push_back(
            e2e::MessageNumbers(crossing.cmd, crossing.target, crossing.data, crossing.data2) +
            " " + crossing.text);
    }
    return sent;
}

// The messages that were refused because the flow that sent them went on
// after the library's quit or its window's close, as the program says them
// on its debug channel; the agent's reports of its commands excepted.
std::vector<std::string> Refused(const RunResult& run)
{
    const std::string agent = " to " + std::to_string(kKxTestAgentRefID);
    std::vector<std::string> refused;
    size_t at = 0;
    while ((at = run.output.find("Not sent ", at)) != std::string::npos) {
        const size_t end = run.output.find('\n', at);
        const std::string line = run.output.substr(at, end - at);
        at = end;
        if (line.size() < agent.size() ||
            line.compare(line.size() - agent.size(), agent.size(), agent) != 0)
            refused.push_back(line);
    }
    return refused;
}

void ExpectEndedCleanly(const RunResult& run)
{
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_EQ(run.output.find("AddressSanitizer"), std::string::npos) << run.Summary();
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.Summary();
}

using EndParam = std::tuple<EndCase, Ending>;

class LibraryEnds : public testing::TestWithParam<EndParam> {};

TEST_P(LibraryEnds, TheFlowStopsAndTheProgramEnds)
{
    const EndCase& row = std::get<0>(GetParam());
    const Ending& ending = std::get<1>(GetParam());
    RunOptions options;
    options.arguments = row.arguments;
    options.environment = {{"KXAPPLIB_RULES", row.rules}};
    if (std::string(row.rules) != "none")
        options.scenarioFiles = {"Default.scenario"};
    options.scenarioText =
        row.opening + "answer " + e2e::MessageNumbers(ending.cmd, ending.target, 0, 0) + "\n" +
        (row.idleAfter ? "answer " + e2e::MessageNumbers(CmdIdle, 0, 0, 0) + "\n" : "");
    options.timeoutSeconds = 90;
    const RunResult run = RunProgram(options);
    ExpectEndedCleanly(run);
    EXPECT_EQ(SentAfter(run, ending), std::vector<std::string>()) << run.Summary();
    // The flow stopped by itself: nothing it tried had to be refused.
    EXPECT_EQ(Refused(run), std::vector<std::string>()) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, LibraryEnds,
                         testing::Combine(testing::ValuesIn(kEndCases),
                                          testing::ValuesIn(e2e::Endings())),
                         [](const testing::TestParamInfo<EndParam>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// After its quit the library still speaks. What it asks is answered: a
// translation at once, and the boxes it asks for are shown, a question's
// answer going back to it; also when all of it comes in the one answer
// that quits. What would be the program's own, a main window and its
// start-up, is not made. Nothing else is sent.
struct AfterQuitCase {
    const char* name;
    std::string afterStartup;          // the scenario from the program's start-up message on
    std::vector<std::string> answers;  // the agent's, for the boxes in turn
    std::vector<std::string> sent;     // what the program sends after the quit
    std::vector<std::string> boxes;    // the boxes shown, as the agent reports them
};

const AfterQuitCase kAfterQuitCases[] = {
    {"translation_request",
     "wait 1\nsend CmdQuit 0 0 0\nsend CmdTranslate 0 0 0 \"Question\"\n",
     {},
     {"1014 0 0 0 Question"},
     {}},
    {"startup_again",
     "wait 1\nsend CmdQuit 0 0 0\nsend CmdCreateMainWindow 0 101 0 \"0\"\nsend CmdStart 0 0 0\n",
     {},
     {},
     {}},
    {"in_the_quitting_answer",
     "answer CmdQuit 0 0 0\n"
     "answer CmdTranslate 0 0 0 \"Alert\"\n"
     "answer CmdErrorMessage 0 0 0 \"Settings could not be saved\"\n"
     "answer CmdAskYesNo 0 7 0 \"Keep the old settings?\"\n",
     {"ok", "yes"},
     {"1014 0 0 0 Alert", "1006 7 1 0 "},
     {"box\tError\tSettings could not be saved\tok\tOK",
      "box\tQuestion\tKeep the old settings?\tyes\tYes|No"}},
};

class AfterTheQuit : public testing::TestWithParam<AfterQuitCase> {};

TEST_P(AfterTheQuit, TheLibraryIsAnsweredAndNothingStarts)
{
    const AfterQuitCase& row = GetParam();
    RunOptions options;
    options.environment = {{"KXAPPLIB_RULES", "none"}};
    options.startAnswers = row.answers;
    options.scenarioText = std::string(kStartUp) + "expect CmdStartup 0\n" + row.afterStartup;
    const RunResult run = RunProgram(options);
    ExpectEndedCleanly(run);
    const Ending quit = e2e::Endings()[0];
    EXPECT_EQ(SentAfter(run, quit), row.sent) << run.Summary();
    std::vector<std::string> boxes;
    for (const e2e::AgentReport& report : run.agentReports)
        if (report.cmd == kKxTestAgentDialog)
            boxes.push_back(report.text);
    EXPECT_EQ(boxes, row.boxes) << run.Summary();
    // Not even tried: no answer refused, no window shown.
    EXPECT_EQ(Refused(run), std::vector<std::string>()) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, AfterTheQuit, testing::ValuesIn(kAfterQuitCases), e2e::CaseName());

}  // namespace
