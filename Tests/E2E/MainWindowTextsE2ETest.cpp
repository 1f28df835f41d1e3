// What the main window tells a person, as an operator meets it in the real
// program with the default start-up and rules: the chart the radios name is
// the chart chosen, the TVI wedge's hint goes with the TVI wedge, and a
// double click on "Print Label..." opens one label dialog; resting the
// pointer on the instrument list shows the instrument's whole name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2ELauncher.h"
#include "KxMessageCmd.h"
#include "KxShownName.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"

namespace {

using kxtest::operator<<;

// The library's chart update (CmdItemUpdate to CmdTestChart) marks a TVI
// wedge with this data2; the window then shows its hint.
constexpr int kTVIWedgeMark = 0;

using e2e::RunOptions;
using e2e::RunResult;
using e2e::StateField;

std::string Id(int id)
{
    return std::to_string(id);
}

std::string Until(int id, const std::string& fieldAndValue)
{
    return e2e::AgentUntil(Id(id) + " " + fieldAndValue);
}

std::string Steps()
{
    // The library answers a chart chosen inside its message, which no
    // field tells apart from the chart before: the message itself is waited
    // for.
    return Until(PATOtherWedgesRadio, "shown 1") +
           // "Others" makes its list usable; a wedge radio then, and a chart
           // from the list.
           e2e::AgentCommand("click " + Id(PATOtherWedgesRadio)) +
           Until(PATOtherWedgesChsr, "enabled 1") +
           e2e::AgentCommand("click " + Id(PATTessalineV22Radio)) +
           e2e::SeenFromProgram(Id(CmdTestChart) + " * " + Id(e2e::kChartTessalineV2TwoLines)) +
           e2e::AgentCommand("choose " + Id(PATOtherWedgesChsr) + " Control strip, 72 patches") +
           Until(PATOtherWedgesRadio, "value 1") +
           e2e::AgentCommand("state " + Id(PATOtherWedgesRadio)) +
           e2e::AgentCommand("state " + Id(PATTessalineV22Radio)) +
           // The TVI wedge from the list shows its hint; Tessaline V3 after
           // it takes the hint away.
           e2e::AgentCommand("choose " + Id(PATOtherWedgesChsr) + " TVI wedge, black") +
           e2e::SeenToProgram(Id(CmdItemUpdate) + " * " + Id(CmdTestChart) + " " +
                              Id(kTVIWedgeMark)) +
           e2e::AgentCommand("state " + Id(PATCurrentStatusText)) +
           e2e::AgentCommand("click " + Id(PATTessalineV3Radio)) +
           Until(PATCurrentStatusText, "label  ") +
           e2e::AgentCommand("state " + Id(PATCurrentStatusText)) +
           // Measured and evaluated, the Report page with its buttons usable;
           // two clicks in a row on "Print Label...".
           e2e::AgentCommand("choose " + Id(PATDeviceChsr) + " Virtual instrument") +
           "expect 8105 100 2\nsend 3 100 8104 1\n" + Until(PATPrintReportBtn, "enabled 1") +
           e2e::AgentCommand("page " + Id(PATNotebook) + " " + std::to_string(kTEPOPageReport)) +
           Until(PATPrintReportBtn, "shown 1") + e2e::AgentSend("click " + Id(PATPrintReportBtn)) +
           e2e::AgentSend("click " + Id(PATPrintReportBtn)) + e2e::AgentReported() +
           e2e::AgentReported() + Until(PATLabelPanel, "shown 1") + e2e::AgentCommand("windows") +
           e2e::AgentCommand("close " + Id(PATLabelPanel)) +
           e2e::AgentUntil(Id(PATLabelPanel) + " exists 0") + "send 12 0 0 0\n";
}

TEST(MainWindowTexts, ChartHintAndLabelDialogAreWhatThePersonChose)
{
    const RunOptions options = e2e::ProgramRun(Steps());
    const RunResult run = e2e::RunProgram(options);
    e2e::ExpectCleanRun(run);

    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_EQ(reports.size(), 15u) << run.Summary();
    EXPECT_EQ(StateField(reports[3], "value"), "1") << "\"Others\" names the chosen chart";
    EXPECT_EQ(StateField(reports[4], "value"), "0") << reports[4];
    EXPECT_EQ(StateField(reports[6], "label").rfind("A TVI wedge is selected", 0), 0u)
        << reports[6];
    EXPECT_EQ(StateField(reports[8], "label"), " ") << "the TVI hint stays after Tessaline V3";
    EXPECT_EQ(reports[13], "frame,dialog") << "one label dialog for a double click";
}

// ---------------------------------------------------------------- tooltip

struct ToolTipCase {
    const char* name;
    std::string instrument;  // the library's only instrument
    std::string tooltip;     // what the person reads resting on the list
};

const ToolTipCase kToolTipCases[] = {
    {"shortened_name", "Spectrophotometer" + std::string(kKxShownNameLength, '.'),
     "Spectrophotometer" + std::string(kKxShownNameLength, '.')},
    {"whole_name", "Virtual instrument", "Select measurement device"},
};

class InstrumentListToolTip : public testing::TestWithParam<ToolTipCase> {};

// The list lies in the "Measurement Instrument" frame, which covers it for
// the desktop: the pointer rests on the list, and the tooltip that shows is
// the list's.
TEST_P(InstrumentListToolTip, IsWhatThePointerRestsOn)
{
    const std::string steps =
        Until(PATDeviceChsr, "shown 1") + "send " + Id(CmdAddDevice) + " 100 0 0 \"" +
        GetParam().instrument + "\"\nsend " + Id(CmdDeviceListDone) + " 100 0 0\n" +
        Until(PATDeviceChsr, "count 1") + e2e::AgentHover(Id(PATDeviceChsr)) +
        e2e::AgentUntilToolTip(Id(PATDeviceChsr), GetParam().tooltip) + "send 12 0 0 0\n";
    const RunResult run = e2e::RunProgram(e2e::ProgramRun(steps));
    e2e::ExpectCleanRun(run);
}

INSTANTIATE_TEST_SUITE_P(E2E, InstrumentListToolTip, testing::ValuesIn(kToolTipCases),
                         e2e::CaseName());

}  // namespace
