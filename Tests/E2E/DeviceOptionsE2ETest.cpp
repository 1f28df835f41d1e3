// The instrument option dialogs in the real program with the default
// start-up and rules: the person chooses the instrument, the library names
// it and the main window makes its dialog; the options button has the
// library show it modally, and inside its loop the person works it and the
// library answers from its ticks until the dialog ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "E2ELauncher.h"
#include "KxDeviceOptionsIds.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

using e2e::FlowEnding;

namespace fs = std::filesystem;
using e2e::AgentCommand;
using e2e::AgentReported;
using e2e::AgentSend;
using e2e::Crossing;
using e2e::ExpectCleanRun;
using e2e::RunOptions;
using e2e::RunProgram;
using e2e::RunResult;

constexpr int32_t kIOStart = 9;  // option 9 with data2 1; from the library: close
using kxtest::kMainWindow;
// The main window's 8105 that acknowledges a complete measurement.
constexpr int32_t kMeasurementAcknowledged = 2;

// A command whose report comes only after the modal loop it opens has ended.
std::string AgentOpening(const std::string& command)
{
    return AgentCommand("answer run") + AgentSend(command);
}

// The dialog's end reported: its loop has ended, and what it tells the
// library has crossed, answered inside; then the library ends the program.
std::string Finish()
{
    return AgentReported() + "send 12 0 0 0\n";
}

RunResult RunWithDefaults(const std::string& steps)
{
    return RunProgram(e2e::ProgramRun(steps));
}

bool Sent(const RunResult& run, int32_t cmd, int32_t data, int32_t data2)
{
    return std::any_of(run.crossings.begin(), run.crossings.end(), [&](const Crossing& c) {
        return c.verb == "expect" && c.cmd == cmd && c.data == data && c.data2 == data2;
    });
}

void CheckShot(const RunResult& run, const std::string& name)
{
    const bool reported = std::any_of(
        run.agentReports.begin(), run.agentReports.end(),
        [&](const e2e::AgentReport& r) { return r.text.find(name + ".png") != std::string::npos; });
    EXPECT_TRUE(reported) << name;
    const fs::path file = fs::path(e2e::ScreenshotFolder()) / (name + ".png");
    EXPECT_TRUE(fs::exists(file) && fs::file_size(file) > 0) << file;
}

TEST(DeviceOptions, TheEyeOneIOCornerWizardIsRunByTheLibraryToItsEnd)
{
    std::string steps = e2e::ChooseInstrument("eye-one iO");
    steps += AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
    steps += e2e::AgentUntilShown(MDi1iONextBtn);
    steps += AgentCommand("shot dialog e2e-io-options");
    steps += AgentCommand("click " + std::to_string(MDi1iONextBtn));
    // The library reports the corners from its ticks, the third last.
    steps += e2e::AgentUntil(std::to_string(MDi1iOCorner3Text) + " value X 231.0 mm  Y 160.5 mm");
    steps +=
        AgentCommand("check " + std::to_string(MDi1iOCorner1Text) + " value X 12.0 mm  Y 8.5 mm");
    steps += AgentCommand("check " + std::to_string(MDi1iOCorner3Text) +
                          " value X 231.0 mm  Y 160.5 mm");
    steps += AgentCommand("check " + std::to_string(MDi1iONextBtn) + " enabled 1");
    steps += AgentCommand("shot dialog e2e-io-corners");
    steps += AgentCommand("click " + std::to_string(MDi1iONextBtn));  // Start
    steps += Finish();
    const RunResult run = RunWithDefaults(steps);
    ExpectCleanRun(run);
    EXPECT_TRUE(Sent(run, CmdDeviceOption, kIOStart, 1)) << run.Summary();
    CheckShot(run, "e2e-io-options");
    CheckShot(run, "e2e-io-corners");
}

TEST(DeviceOptions, TheExactDialogIsShownByTheLibraryAndConfirmed)
{
    std::string steps = e2e::ChooseInstrument("eXact");
    steps += AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
    steps += e2e::AgentUntilShown(MDeXactChartWidthText);
    steps += AgentCommand("check " + std::to_string(MDeXactChartWidthText) + " value 100.00");
    steps += AgentCommand("type " + std::to_string(MDeXactChartWidthText) + " 125");
    steps += AgentCommand("shot dialog e2e-exact");
    steps += AgentCommand("click " + std::to_string(MDeXactOKBtn));
    steps += Finish();
    const RunResult run = RunWithDefaults(steps);
    ExpectCleanRun(run);
    EXPECT_TRUE(Sent(run, CmdDeviceOption, 2, 0)) << run.Summary();
    EXPECT_TRUE(Sent(run, CmdOptionsDialogShown, 104, 0)) << run.Summary();
    CheckShot(run, "e2e-exact");
}

// The person clicks the options button just as the library's evaluation
// arrives: the quality bars repaint at once, inside the library's message,
// and let the toolkit run. The click waits for the message's end, as every
// input does, so that the dialog it opens runs with the library's ticks
// going: the library shows the dialog, and the person confirms it.
TEST(DeviceOptions, AClickDuringTheLibrarysEvaluationOpensTheDialogWithTheTicksGoing)
{
    std::string steps = e2e::ChooseInstrument("eXact");
    steps += AgentCommand("answer run");
    steps += AgentSend("click " + std::to_string(PATDeviceOptionsToggleBtn));
    steps += "send " + e2e::MessageNumbers(CmdEvaluation, kMainWindow, 0, 0) + " @Evaluation.txt\n";
    steps += e2e::AgentUntilShown(MDeXactChartWidthText);
    steps += AgentCommand("click " + std::to_string(MDeXactOKBtn));
    steps += Finish();
    const RunResult run = RunWithDefaults(steps);
    ExpectCleanRun(run);
    EXPECT_TRUE(Sent(run, CmdOptionsDialogShown, 104, 0)) << run.Summary();
}

// The options button has the library show the dialog by its exact device
// name, which the Techkon dialog puts on its tab.
TEST(DeviceOptions, TheTechkonDialogsTabNamesItsInstrument)
{
    std::string steps = e2e::ChooseInstrument("TECHKON SpectroDens");
    steps += AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
    steps += e2e::AgentUntilShown(MDTechkonNotebook);
    steps +=
        AgentCommand("check " + std::to_string(MDTechkonNotebook) + " items TECHKON SpectroDens");
    steps += AgentCommand("shot dialog e2e-techkon");
    steps += AgentCommand("click " + std::to_string(MDTechkonOKBtn));
    steps += Finish();
    const RunResult run = RunWithDefaults(steps);
    ExpectCleanRun(run);
    CheckShot(run, "e2e-techkon");
}

// The barbieri wizard's head goes where an arrow sends it, and once the
// wizard was shown and closed, a chart change still releases the
// instrument before the chart goes to the library.
TEST(DeviceOptions, TheBarbieriHeadMovesByTheArrowsAndAChartChangeReleasesTheInstrument)
{
    std::string steps = e2e::ChooseInstrument("barbieri Spectro LFP");
    steps += AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
    // Set up at the first corner, (40, 30).
    steps += e2e::AgentUntil(std::to_string(MDBarbieriPositionX) + " value 40");
    steps += AgentCommand("click " + std::to_string(MDBarbieriStep100Radio));
    steps += AgentCommand("click " + std::to_string(MDBarbieriLeftBtn));
    steps += e2e::AgentUntil(std::to_string(MDBarbieriPositionX) + " value 140");
    steps += AgentCommand("check " + std::to_string(MDBarbieriPositionX) + " value 140");
    steps += AgentCommand("check " + std::to_string(MDBarbieriPositionY) + " value 30");
    steps += AgentCommand("shot dialog e2e-barbieri-moved");
    steps += AgentCommand("close " + std::to_string(MDBarbieriPositionX));
    steps += AgentReported();
    steps += AgentCommand("click " + std::to_string(PATTessalineV22Radio));
    // The library answers the chart inside its message: once that has
    // crossed, the library may end the program.
    steps += e2e::SeenFromProgram(std::to_string(CmdTestChart) + " " + std::to_string(kMainWindow) +
                                  " " + std::to_string(e2e::kChartTessalineV2TwoLines));
    steps += "send 12 0 0 0\n";
    const RunResult run = RunWithDefaults(steps);
    ExpectCleanRun(run);
    CheckShot(run, "e2e-barbieri-moved");

    const auto chart =
        std::find_if(run.crossings.rbegin(), run.crossings.rend(), [](const Crossing& c) {
            return c.verb == "expect" && c.cmd == CmdTestChart &&
                   c.data == e2e::kChartTessalineV2TwoLines;
        });
    ASSERT_NE(chart, run.crossings.rend()) << run.Summary();
    const auto before = std::find_if(chart + 1, run.crossings.rend(), [](const Crossing& c) {
        return c.verb == "expect" && c.cmd != kKxTestAgentReport;
    });
    ASSERT_NE(before, run.crossings.rend());
    EXPECT_EQ(before->cmd, CmdSelectDevice) << run.Summary();
    EXPECT_EQ(before->data, -1);
}

// In German, the option windows one after another as a person opens them:
// the barbieri wizard, started and shown again by the library for the next
// sheet, closed with the measurement aborted; then an instrument without
// options; then the eXact dialog. The toolkit lays every one out without a
// warning or a critical message.
TEST(DeviceOptions, InGermanTheOptionWindowsOneAfterAnotherLeaveTheToolkitQuiet)
{
    constexpr int kWizardPages = 4;  // the last one's button starts measuring
    constexpr int kTicksToTheNextSheet = 40;
    std::string steps = e2e::ChooseInstrument("barbieri Spectro LFP");
    steps += AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
    steps += e2e::AgentUntilShown(MDBarbieriBook);
    for (int page = 0; page < kWizardPages; ++page)
        steps += AgentCommand("click " + std::to_string(MDBarbieriNextBtn));
    steps += AgentReported();
    // The library measures the sheet and shows the wizard for the next one.
    steps += AgentCommand("answer run");
    steps += e2e::AgentUntil(std::to_string(MDBarbieriBook) + " shown 1 " +
                             std::to_string(kTicksToTheNextSheet));
    steps += AgentCommand("answer yes");
    steps += e2e::AgentSend("close dialog");
    steps += e2e::AgentUntil(std::to_string(MDBarbieriBook) + " shown 0");
    steps += AgentCommand("choose " + std::to_string(PATDeviceChsr) + " datacolor 1005");
    steps += "expect " + std::to_string(CmdMeasureStartStop) + " " + std::to_string(kMainWindow) +
             " " + std::to_string(kMeasurementAcknowledged) + "\n";
    steps += AgentCommand("choose " + std::to_string(PATDeviceChsr) + " eXact");
    steps += e2e::AgentUntilShown(PATDeviceOptionsToggleBtn);
    steps += AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
    steps += e2e::AgentUntilShown(MDeXactChartWidthText);
    steps += AgentCommand("shot dialog e2e-exact-after-others-de");
    steps += AgentCommand("click " + std::to_string(MDeXactOKBtn));
    steps += Finish();
    RunOptions options = e2e::ProgramRun(steps);
    options.environment["LANGUAGE"] = "de";
    const RunResult run = RunProgram(options);
    ExpectCleanRun(run);
    // The abort was asked, in German.
    const bool askedInGerman = std::any_of(
        run.agentReports.begin(), run.agentReports.end(),
        [](const e2e::AgentReport& r) { return r.text.find("Warnung") != std::string::npos; });
    EXPECT_TRUE(askedInGerman) << run.Summary();
    CheckShot(run, "e2e-exact-after-others-de");
}

// ---------------------------------------------------------------- one after another

std::string Click(int id)
{
    return AgentCommand("click " + std::to_string(id));
}

// The barbieri wizard opened by the options button and closed at its first
// page, which asks nothing; then an instrument without options; then the
// eXact dialog by its options button.
std::string WizardClosedThenWithoutOptionsThenExact()
{
    std::string steps = e2e::ChooseInstrument("barbieri Spectro LFP");
    steps += AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
    steps += e2e::AgentUntilShown(MDBarbieriBook);
    steps += AgentCommand("close " + std::to_string(MDBarbieriBook));
    steps += AgentReported();
    steps += AgentCommand("choose " + std::to_string(PATDeviceChsr) + " datacolor 1005");
    steps += e2e::ChooseInstrument("eXact");
    steps += AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
    steps += e2e::AgentUntilShown(MDeXactChartWidthText);
    steps += AgentCommand("shot dialog e2e-sequence-exact");
    steps += Click(MDeXactOKBtn);
    return steps + Finish();
}

// The Techkon options confirmed, then the barbieri wizard by its options
// button.
std::string TechkonThenWizard()
{
    std::string steps = e2e::ChooseInstrument("TECHKON SpectroDens");
    steps += AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
    steps += e2e::AgentUntilShown(MDTechkonNotebook);
    steps += AgentCommand("shot dialog e2e-sequence-techkon");
    steps += Click(MDTechkonOKBtn);
    steps += AgentReported();
    steps += e2e::ChooseInstrument("barbieri Spectro LFP");
    steps += AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
    steps += e2e::AgentUntilShown(MDBarbieriBook);
    steps += AgentCommand("shot dialog e2e-sequence-wizard");
    steps += AgentCommand("close " + std::to_string(MDBarbieriBook));
    return steps + Finish();
}

struct SequenceCase {
    std::string name;
    const char* language;  // LANGUAGE of the program's environment
    std::string (*steps)();
    std::vector<const char*> shots;
    bool framed;  // a window manager frames the windows, as on a desktop
};

const SequenceCase kSequences[] = {
    {"wizard_closed_then_without_options_then_exact_de",
     "de",
     WizardClosedThenWithoutOptionsThenExact,
     {"e2e-sequence-exact"},
     false},
    {"wizard_closed_then_without_options_then_exact_en",
     "en",
     WizardClosedThenWithoutOptionsThenExact,
     {"e2e-sequence-exact"},
     false},
    {"techkon_then_wizard_en",
     "en",
     TechkonThenWizard,
     {"e2e-sequence-techkon", "e2e-sequence-wizard"},
     false},
    {"techkon_then_wizard_de",
     "de",
     TechkonThenWizard,
     {"e2e-sequence-techkon", "e2e-sequence-wizard"},
     false},
    {"wizard_closed_then_without_options_then_exact_de_framed",
     "de",
     WizardClosedThenWithoutOptionsThenExact,
     {"e2e-sequence-exact"},
     true},
    {"techkon_then_wizard_en_framed",
     "en",
     TechkonThenWizard,
     {"e2e-sequence-techkon", "e2e-sequence-wizard"},
     true},
};

// The option windows one after another as a person opens them: each is
// laid out without a warning or a critical message of the toolkit (a clean
// run says so).
class OptionWindowsInSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(OptionWindowsInSequence, LeaveTheToolkitQuiet)
{
    RunOptions options = e2e::ProgramRun(GetParam().steps());
    options.environment["LANGUAGE"] = GetParam().language;
    options.windowManager = GetParam().framed;
    const RunResult run = RunProgram(options);
    ExpectCleanRun(run);
    for (const char* shot : GetParam().shots) CheckShot(run, shot);
}

INSTANTIATE_TEST_SUITE_P(E2E, OptionWindowsInSequence, testing::ValuesIn(kSequences),
                         e2e::CaseName());

// ---------------------------------------------------------------- ending

constexpr int32_t kOptionRequest = 0;
constexpr int32_t kExactPatchCount = 0;

std::string Call(int32_t cmd, int32_t data)
{
    return std::to_string(cmd) + " * " + std::to_string(data);
}

// The eXact dialog shown by the library: it asks for its options first.
std::string ExactShown()
{
    return e2e::ChooseInstrument("eXact") +
           AgentOpening("click " + std::to_string(PATDeviceOptionsToggleBtn));
}

// A chart width typed and OK pressed: every option is sent, then the OK.
std::string ExactConfirmed()
{
    return ExactShown() + e2e::AgentUntilShown(MDeXactChartWidthText) +
           AgentCommand("type " + std::to_string(MDeXactChartWidthText) + " 125") +
           AgentSend("click " + std::to_string(MDeXactOKBtn));
}

const e2e::EndingCase kEndingCases[] = {
    {"exact_shown", ExactShown(), Call(CmdDeviceOptions, kOptionRequest)},
    {"exact_ok", ExactConfirmed(), Call(CmdDeviceOption, kExactPatchCount)},
};

// The library quits, or closes the main window, in its answer to the first
// call of an option dialog's flow: the flow sends nothing more, and the
// dialog is not shown.
INSTANTIATE_TEST_SUITE_P(E2E, FlowEnding,
                         testing::Combine(testing::ValuesIn(kEndingCases),
                                          testing::ValuesIn(e2e::Endings())),
                         e2e::CaseEndingName());

}  // namespace
