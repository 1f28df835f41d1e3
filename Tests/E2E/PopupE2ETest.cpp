// A popup menu of the main window is open when the library quits or closes
// the main window: the popup's loop is the toolkit's own, no modal window
// of the program's, and it must end as a modal loop does. While the menu is
// open the person asks the agent what is on screen, so the program also
// speaks to the library from inside the menu's loop (the sweep ends the
// library at each of those messages).

#include <gtest/gtest.h>

#include <string>

#include "E2ELauncher.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"

namespace {

using e2e::AgentCommand;
using e2e::AgentSend;
using e2e::RunResult;

constexpr int32_t kMainWindow = 100;  // as the default start-up makes it

std::string Until(int id, const std::string& fieldAndValue)
{
    return e2e::AgentUntil(std::to_string(id) + " " + fieldAndValue);
}

// The virtual instrument measures, the evaluation follows, and the options
// button of the Measure page's status row opens the evaluation's menu; the
// menu's loop holds the click's report, and the agent is asked from the
// ticks inside it.
std::string EvaluationOptionMenuOpen()
{
    return Until(PATDeviceChsr, "shown 1") +
           AgentCommand("choose " + std::to_string(PATDeviceChsr) + " Virtual instrument") +
           "expect 8105 100 2\n" + Until(PATSummaryReferenceChsr, "enabled 1") +
           Until(PATEvaluationOptionsBtn, "shown 1") +
           AgentSend("click " + std::to_string(PATEvaluationOptionsBtn)) + e2e::WaitTicks(4) +
           AgentCommand("windows");
}

struct PopupEnding {
    const char* name;
    std::string message;
};

const PopupEnding kEndings[] = {
    {"quit", "send " + std::to_string(CmdQuit) + " 0 0 0\n"},
    {"close",
     "send " + std::to_string(CmdCloseWindow) + " " + std::to_string(kMainWindow) + " 0 0\n"},
};

class Popups : public testing::TestWithParam<PopupEnding> {};

TEST_P(Popups, TheEvaluationOptionMenuEndsWithTheProgram)
{
    e2e::RunOptions options = e2e::ProgramRun(EvaluationOptionMenuOpen() + GetParam().message);
    options.timeoutSeconds = 90;
    const RunResult run = e2e::RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_TRUE(run.AgentFailures().empty()) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, Popups, testing::ValuesIn(kEndings), e2e::CaseName());

}  // namespace
