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
#include "KxTestAgentCodes.h"

namespace {

using e2e::AgentCommand;
using e2e::AgentSend;
using e2e::RunResult;

std::string Until(int id, const std::string& fieldAndValue)
{
    return e2e::AgentUntil(std::to_string(id) + " " + fieldAndValue);
}

// The virtual instrument measures, the evaluation follows, and the options
// button of the Measure page's status row opens the evaluation's menu; the
// menu's loop holds the click's report. The agent reports the menu open,
// and is asked from the ticks inside it.
std::string EvaluationOptionMenuOpen()
{
    return Until(PATDeviceChsr, "shown 1") +
           AgentCommand("choose " + std::to_string(PATDeviceChsr) + " Virtual instrument") +
           "expect 8105 100 2\n" + Until(PATSummaryReferenceChsr, "enabled 1") +
           Until(PATEvaluationOptionsBtn, "shown 1") +
           AgentSend("click " + std::to_string(PATEvaluationOptionsBtn)) +
           e2e::AgentDialogReported() + AgentCommand("windows");
}

// The agent's report of the open popup menu.
bool PopupReported(const RunResult& run)
{
    for (const e2e::AgentReport& report : run.agentReports) {
        if (report.cmd == kKxTestAgentDialog && report.text.rfind("popup\t", 0) == 0 &&
            report.text.size() > std::string("popup\t\topen").size())
            return true;
    }
    return false;
}

class Popups : public testing::TestWithParam<e2e::Ending> {};

TEST_P(Popups, TheEvaluationOptionMenuEndsWithTheProgram)
{
    const e2e::Ending& ending = GetParam();
    e2e::RunOptions options =
        e2e::ProgramRun(EvaluationOptionMenuOpen() + "send " +
                        e2e::MessageNumbers(ending.cmd, ending.target, 0, 0) + "\n");
    options.timeoutSeconds = 90;
    const RunResult run = e2e::RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_TRUE(run.AgentFailures().empty()) << run.Summary();
    EXPECT_TRUE(PopupReported(run)) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, Popups, testing::ValuesIn(e2e::Endings()), e2e::CaseName());

}  // namespace
