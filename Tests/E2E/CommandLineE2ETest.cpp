// The program run from a script: the usage and the lists on standard output
// and the program ending by itself, an analysis request with its exit status,
// the messages each option sends to the library before "started" (file names
// as the file system has them, bytes and all), and the starts that cannot go
// on (no display, no scenario for the stand-in) ending with their status.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "E2ELauncher.h"
#include "KxAppLibScenario.h"
#include "KxCommandLineRun.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"

namespace {

using kxtest::operator<<;

namespace fs = std::filesystem;
using e2e::Crossing;
using e2e::RunOptions;
using e2e::RunProgram;
using e2e::RunResult;

// The window's own start-up, then 8190; the command line answers.
RunOptions CommandLineRun(const std::vector<std::string>& arguments)
{
    RunOptions options;
    options.scenarioFiles = {std::string(ZENTA_E2E_SCENARIO_DIR) + "/CommandLine.scenario"};
    options.arguments = arguments;
    // The stand-in's own answers to the analysis request.
    options.environment = {{"KXAPPLIB_RULES", "Default.rules"}};
    return options;
}

// What the command-line run sent, as "cmd target data data2 text": the
// messages from the start message 8190 up to "started".
std::vector<std::string> SentByTheRun(const RunResult& run)
{
    const int32_t ofTheRun[] = {CmdOpenFile, CmdOutputFile, CmdMeasureMode,
                                CmdStartup,  CmdMaxPatches, CmdSelectDevice,
                                CmdReport,   CmdTestChart,  CmdWhiteMode};
    std::vector<std::string> sent;
    bool started = false;
    for (const Crossing& crossing : run.crossings) {
        if (crossing.verb == "send" && crossing.cmd == CmdStart)
            started = true;
        if (!started || crossing.verb != "expect" ||
            std::find(std::begin(ofTheRun), std::end(ofTheRun), crossing.cmd) == std::end(ofTheRun))
            continue;
        sent.push_back(std::to_string(crossing.cmd) + " " + std::to_string(crossing.target) + " " +
                       std::to_string(crossing.data) + " " + std::to_string(crossing.data2) + " " +
                       crossing.text);
        if (crossing.cmd == CmdStartup)
            break;
    }
    return sent;
}

// A file name is bytes, which need not be UTF-8 text.
#define NOT_UTF8 "r\xff\xfe.txt"
const char* const kNotUtf8File = NOT_UTF8;

// A folder to start the program in, holding what a script's folder might:
// a measurement file (one named in bytes that are no UTF-8), a file named
// like an instrument and a folder named like a number.
struct StartFolder {
    std::string path = e2e::CaseFolder("start");

    StartFolder()
    {
        fs::create_directories(fs::path(path) / "250");
        std::ofstream(fs::path(path) / "scan.txt") << "measurement\n";
        std::ofstream(fs::path(path) / "eXact") << "";
        std::ofstream(fs::path(path) / "Tessaline V3 proof.txt") << "measurement\n";
        std::ofstream(fs::path(path) / kNotUtf8File) << "measurement\n";
    }
    // The text with "$/" standing for this folder.
    std::string In(std::string text) const
    {
        const size_t mark = text.find("$/");
        if (mark != std::string::npos)
            text.replace(mark, 1, path);
        return text;
    }
};

// ---------------------------------------------------------------- listings

const char* const kCharts =
    "--------\nAvailable wedges:\n--------\n"
    "Tessaline V3\nTessaline V2 - two line\nTessaline V2 - one line\n"
    "--------\nImport Measurement...\n--------\nGray balance strip\n--------\n";
const char* const kDevices =
    "--------\nAvailable devices:\n--------\neXact\neye-one iO\nVirtual instrument\n--------\n";

struct ListingCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string output;
};

const ListingCase kListingCases[] = {
    {"usage", {"-h"}, "Usage: ZENTA [OPTIONS]\n"},
    {"charts", {"-l"}, kCharts},
    {"devices", {"--list-devices"}, kDevices},
    {"charts_then_devices", {"-l", "-L"}, std::string(kCharts) + kDevices},
};

class CommandLineListing : public testing::TestWithParam<ListingCase> {};

TEST_P(CommandLineListing, PrintsExactlyThisAndEndsByItself)
{
    const RunResult run = RunProgram(CommandLineRun(GetParam().arguments));
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_EQ(run.standardOutput, GetParam().output);
    EXPECT_EQ(SentByTheRun(run), std::vector<std::string>{"5480 0 0 0 "}) << run.Summary();
    EXPECT_NE(run.transcriptText.find("# AppDeInit"), std::string::npos) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, CommandLineListing, testing::ValuesIn(kListingCases),
                         e2e::CaseName());

// ---------------------------------------------------------------- analysis request

struct AnalysisCase {
    const char* name;
    const char* argument;
    const char* source;                // as the request record holds it; "$/" the start folder
    std::vector<std::string> answers;  // to the error boxes
    int exitCode;
    const char* rules = "Default.rules";
};

const AnalysisCase kAnalysisCases[] = {
    {"served", "scan.txt,Company=Acme,Unit=Press 1", "$/scan.txt", {}, 0},
    // The words of the parts inside a path are part of the source.
    {"source_with_the_words", "/data/PrintUnits/scan.txt", "/data/PrintUnits/scan.txt", {}, 0},
    // The library's failure of the request, shown by the main window itself,
    // and any other error box make the run fail for the script.
    {"refused_by_the_library", "unreadable.txt", "unreadable.txt", {"ok"}, 1},
    // The source as the file system names it, bytes and all.
    {"source_not_utf8", NOT_UTF8 ",Company=Acme", "$/" NOT_UTF8, {}, 0},
    {"refused_with_a_standard_error_box",
     "scan.txt",
     "$/scan.txt",
     {"ok"},
     1,
     ZENTA_E2E_SCENARIO_DIR "/AnalysisErrorBox.rules"},
};

class CommandLineAnalysis : public testing::TestWithParam<AnalysisCase> {};

TEST_P(CommandLineAnalysis, EndsByItselfWithTheLibrarysVerdict)
{
    const StartFolder start;
    RunOptions options = CommandLineRun({"-A", GetParam().argument});
    options.startFolder = start.path;
    options.environment["KXAPPLIB_RULES"] = GetParam().rules;
    options.startAnswers = GetParam().answers;
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(GetParam().exitCode)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_EQ(run.standardOutput, "");
    const std::vector<std::string> sent = SentByTheRun(run);
    ASSERT_EQ(sent.size(), 2u) << run.Summary();
    EXPECT_EQ(sent[0].rfind("8103 0 1 0 ", 0), 0u) << sent[0];
    const std::string source = start.In(GetParam().source);
    EXPECT_NE(sent[0].find("DataSrc = " + source + "\r"), std::string::npos) << sent[0];
    EXPECT_EQ(sent[1], "5480 0 0 0 ");
    size_t boxes = 0;
    for (const e2e::AgentReport& report : run.agentReports)
        boxes += report.text.rfind("box\tError\t", 0) == 0 ? 1 : 0;
    EXPECT_EQ(boxes, GetParam().answers.size()) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, CommandLineAnalysis, testing::ValuesIn(kAnalysisCases),
                         e2e::CaseName());

// ---------------------------------------------------------------- presets

struct PresetCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> sent;  // "$/" the start folder
    const char* library = "";       // what the library sends after the start
};

const PresetCase kPresetCases[] = {
    {"pipe", {"-p"}, {"5480 0 1 0 "}},
    {"chart", {"-w", "Tessaline V2 - two line"}, {"8107 0 1 0 ", "5480 0 0 0 "}},
    {"device",
     {"-d", "eye-one iO"},
     {"7002 0 -1 0 ", "7002 0 1 0 eye-one iO", "7002 0 -3 0 ", "5480 0 0 0 "}},
    {"virtual_device",
     {"-dvirtual"},
     {"7002 0 -1 0 ", "7002 0 -1 0 1", "7002 0 -3 0 ", "5480 0 0 0 "}},
    {"white_in_a_group", {"-pW"}, {"8111 0 0 0 ", "4601 0 0 0 ", "5480 0 1 0 "}},
    {"max_patches",
     {"--max-patches", "250", "--max-mcpatches", "9"},
     {"5481 0 250 0 ", "5480 0 0 0 "}},
    {"output", {"-o", "/tmp/zenta-results.txt"}, {"9 0 0 0 /tmp/zenta-results.txt", "5480 0 0 0 "}},
    // Relative paths mean the folder the program was started in, attached
    // or not; names and numbers stay as given, whatever lies in that folder.
    {"chart_file", {"-w", "scan.txt"}, {"6 0 0 0 $/scan.txt", "5480 0 0 0 "}},
    {"chart_file_attached", {"-wscan.txt"}, {"6 0 0 0 $/scan.txt", "5480 0 0 0 "}},
    {"output_relative", {"-o", "out.txt"}, {"9 0 0 0 $/out.txt", "5480 0 0 0 "}},
    {"output_attached", {"-oout.txt"}, {"9 0 0 0 $/out.txt", "5480 0 0 0 "}},
    {"device_named_like_a_file",
     {"-d", "eXact"},
     {"7002 0 -1 0 ", "7002 0 0 0 eXact", "7002 0 -3 0 ", "5480 0 0 0 "}},
    {"max_patches_named_like_a_folder", {"-M", "250"}, {"5481 0 250 0 ", "5480 0 0 0 "}},
    // A file is opened, even when its name holds a chart's.
    {"chart_file_named_like_a_chart",
     {"-w", "Tessaline V3 proof.txt"},
     {"6 0 0 0 $/Tessaline V3 proof.txt", "5480 0 0 0 "}},
    // Arguments in bytes that are no UTF-8 reach the library as given.
    {"output_not_utf8", {"-o", "/tmp/" NOT_UTF8}, {"9 0 0 0 /tmp/" NOT_UTF8, "5480 0 0 0 "}},
    {"chart_file_not_utf8", {"-w", NOT_UTF8}, {"6 0 0 0 $/" NOT_UTF8, "5480 0 0 0 "}},
    {"device_not_utf8",
     {"-d", "eXact\xff"},
     {"7002 0 -1 0 ", "7002 0 -1 0 eXact\xff", "7002 0 -3 0 ", "5480 0 0 0 "}},
    // However often the library repeats the start message, the command
    // line runs once.
    {"start_message_repeated",
     {"-p", "-M", "40"},
     {"5481 0 40 0 ", "5480 0 1 0 "},
     "send 8190 0 0 0\n"},
};

class CommandLinePreset : public testing::TestWithParam<PresetCase> {};

TEST_P(CommandLinePreset, SendsItsMessagesThenShowsTheMainWindow)
{
    const StartFolder start;
    RunOptions options = CommandLineRun(GetParam().arguments);
    options.startFolder = start.path;
    options.scenarioText = std::string(GetParam().library) + e2e::AgentUntilShown(PATNotebook) +
                           e2e::AgentCommand("windows") + "send 12 0 0 0\n";
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    std::vector<std::string> expected;
    for (const std::string& sent : GetParam().sent) expected.push_back(start.In(sent));
    EXPECT_EQ(SentByTheRun(run), expected) << run.Summary();
    EXPECT_EQ(run.SentToLibrary(CmdStartup).size(), 1u) << run.Summary();
    EXPECT_EQ(run.CommandReports(), std::vector<std::string>{"frame"}) << run.Summary();
    EXPECT_EQ(run.standardOutput, "");
}

INSTANTIATE_TEST_SUITE_P(E2E, CommandLinePreset, testing::ValuesIn(kPresetCases), e2e::CaseName());

// ---------------------------------------------------------------- chart shown

struct ChartCase {
    const char* name;
    const char* argument;
    int radio;                // the radio of the chart named
    const char* description;  // what the library says of it, under the radios
};

const ChartCase kChartCases[] = {
    {"tessaline_v3", "Tessaline V3", PATTessalineV3Radio, "Tessaline V3: three rows of 24 patches"},
    {"tessaline_v2_two_lines", "Tessaline V2 - two line", PATTessalineV22Radio,
     "Tessaline V2, two lines: two rows of 24 patches"},
    {"tessaline_v2_one_line", "Tessaline V2 - one line", PATTessalineV21Radio,
     "Tessaline V2, one line: one row of 16 patches"},
};

class CommandLineChart : public testing::TestWithParam<ChartCase> {};

// The chart that -w names is the chart the main window shows: its radio is
// the one selected, under its description. The chart choice is locked from
// the window's show, and stays so after a page change: the radios are
// disabled, the chart still selected.
TEST_P(CommandLineChart, IsTheOneTheMainWindowShows)
{
    const std::vector<int> radios = {PATTessalineV3Radio, PATTessalineV22Radio,
                                     PATTessalineV21Radio};
    std::string states;
    for (const int radio : radios) states += e2e::AgentCommand("state " + std::to_string(radio));
    const std::string notebook = std::to_string(PATNotebook);
    const std::string steps =
        e2e::AgentUntilShown(PATNotebook) +
        e2e::AgentUntil(std::to_string(PATTestchartText) + " label " + GetParam().description) +
        states + e2e::AgentCommand("page " + notebook + " " + std::to_string(kTEPOPageInfo)) +
        e2e::AgentCommand("page " + notebook + " " + std::to_string(kTEPOPageMeasure)) +
        e2e::AgentUntil(std::to_string(PATTessalineV3Radio) + " enabled 0 8") + states +
        "send 12 0 0 0\n";
    RunOptions options = e2e::ProgramRun(steps);
    options.arguments = {"-w", GetParam().argument};
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);
    std::vector<std::string> reports;
    for (const std::string& report : run.CommandReports())
        if (report.rfind("label=", 0) == 0)
            reports.push_back(report);
    ASSERT_EQ(reports.size(), 2 * radios.size()) << run.Summary();
    for (size_t i = 0; i < reports.size(); ++i) {
        const bool named = radios[i % radios.size()] == GetParam().radio;
        EXPECT_EQ(e2e::StateField(reports[i], "value"), named ? "1" : "0") << reports[i];
        EXPECT_EQ(e2e::StateField(reports[i], "enabled"), "0") << reports[i];
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, CommandLineChart, testing::ValuesIn(kChartCases), e2e::CaseName());

// ---------------------------------------------------------------- chart locked

const int kChartRadios[] = {PATTessalineV3Radio, PATTessalineV22Radio, PATTessalineV21Radio,
                            PATOtherWedgesRadio};

// Where a radio draws its indicator: probes across its left end, through its
// middle, the first at the box's own background. A radio that is drawn shows
// more than one colour there; one drawn empty shows the background alone.
constexpr int kRadioProbeY = 8;
const int kRadioProbeXs[] = {0, 3, 6, 9};
// The probe inside the indicator's ring, whose colour tells a chosen radio
// from one that is not.
constexpr int kRingProbeX = 6;

std::string RadioProbes(int radio)
{
    std::string steps;
    for (const int x : kRadioProbeXs) {
        steps += e2e::AgentCommand("pixel " + std::to_string(radio) + " " + std::to_string(x) +
                                   " " + std::to_string(kRadioProbeY));
    }
    return steps;
}

// The run with the chart named by -w: "Tessaline V2 - one line", whose
// radio is PATTessalineV21Radio.
RunOptions LockedChartRun(const std::string& steps)
{
    RunOptions options = e2e::ProgramRun(steps);
    options.arguments = {"-w", "Tessaline V2 - one line"};
    return options;
}
const char* const kLockedChartDescription = "Tessaline V2, one line: one row of 16 patches";

struct LockedChartCase {
    const char* name;
    bool windowManager;
};

void PrintTo(const LockedChartCase& row, std::ostream* out)
{
    *out << row.name;
}

const LockedChartCase kLockedChartCases[] = {{"bare", false}, {"framed", true}};

class CommandLineLockedChart : public testing::TestWithParam<LockedChartCase> {};

// After a page change and back, the "Wedge Types" box is drawn again: each
// radio shows, the chart's chosen, all disabled. A lock that froze them
// left the box empty once the page came back.
TEST_P(CommandLineLockedChart, StaysDrawnAfterAPageChange)
{
    const std::string notebook = std::to_string(PATNotebook);
    std::string steps =
        e2e::AgentUntilShown(PATNotebook) +
        e2e::AgentUntil(std::to_string(PATTestchartText) + " label " + kLockedChartDescription) +
        e2e::AgentCommand("page " + notebook + " " + std::to_string(kTEPOPageInfo)) +
        e2e::AgentCommand("page " + notebook + " " + std::to_string(kTEPOPageMeasure)) +
        e2e::AgentUntil(std::to_string(PATTessalineV21Radio) + " shown 1") +
        e2e::AgentCommand("shot frame locked-chart");
    for (const int radio : kChartRadios)
        steps += RadioProbes(radio) + e2e::AgentCommand("state " + std::to_string(radio));
    RunOptions options = LockedChartRun(steps + "send 12 0 0 0\n");
    options.windowManager = GetParam().windowManager;
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);

    const std::vector<std::string> reports = run.CommandReports();
    const size_t perRadio = std::size(kRadioProbeXs) + 1;
    ASSERT_GE(reports.size(), std::size(kChartRadios) * perRadio) << run.Summary();
    const size_t first = reports.size() - std::size(kChartRadios) * perRadio;
    std::vector<std::string> rings;
    for (size_t r = 0; r < std::size(kChartRadios); ++r) {
        const size_t at = first + r * perRadio;
        const std::vector<std::string> probes(
            reports.begin() + static_cast<std::ptrdiff_t>(at),
            reports.begin() + static_cast<std::ptrdiff_t>(at + perRadio - 1));
        const std::set<std::string> colours(probes.begin(), probes.end());
        EXPECT_GT(colours.size(), 1u) << "radio " << kChartRadios[r] << " drawn empty";
        rings.push_back(probes[std::size(kRadioProbeXs) / 2]);
        const std::string& state = reports[at + perRadio - 1];
        EXPECT_EQ(e2e::StateField(state, "value"),
                  kChartRadios[r] == PATTessalineV21Radio ? "1" : "0")
            << state;
        EXPECT_EQ(e2e::StateField(state, "enabled"), "0") << state;
    }
    // The chosen radio's ring differs from those of the others.
    EXPECT_NE(rings[2], rings[0]) << "the chosen chart does not show";
    EXPECT_EQ(rings[0], rings[1]);
}

INSTANTIATE_TEST_SUITE_P(E2E, CommandLineLockedChart, testing::ValuesIn(kLockedChartCases),
                         e2e::CaseName());

// The lock holds from the window's show: a click on another chart at the
// first tick after it reaches a disabled radio, sends no chart to the
// library and leaves the chart the command line named.
TEST(CommandLineLockedChart, AClickAtTheFirstTickChangesNothing)
{
    const std::string steps = e2e::AgentUntilShown(PATNotebook) +
                              e2e::AgentCommand("click " + std::to_string(PATTessalineV3Radio)) +
                              e2e::AgentCommand("state " + std::to_string(PATTessalineV21Radio)) +
                              e2e::AgentCommand("state " + std::to_string(PATTestchartText)) +
                              "send 12 0 0 0\n";
    const RunResult run = RunProgram(LockedChartRun(steps));
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_EQ(reports.size(), 3u) << run.Summary();
    EXPECT_EQ(reports[0], "disabled") << run.Summary();
    EXPECT_EQ(e2e::StateField(reports[1], "value"), "1") << reports[1];
    EXPECT_EQ(e2e::StateField(reports[2], "label"), kLockedChartDescription) << reports[2];
    for (const Crossing& chart : run.SentToLibrary(CmdTestChart))
        EXPECT_EQ(chart.target, 0) << "a chart chosen in the window: " << chart.data;
}

// What the library says of a name that is no UTF-8 shows the name, its
// other bytes in octal, where the box would otherwise say nothing.
TEST(CommandLine, ANameThatIsNotUtf8IsShownInTheLibrarysBox)
{
    RunOptions options = CommandLineRun({"-w", "missing" NOT_UTF8});
    options.scenarioText = e2e::AgentUntilShown(PATNotebook) + "send 12 0 0 0\n";
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_EQ(SentByTheRun(run),
              (std::vector<std::string>{"6 0 0 0 missing" NOT_UTF8, "5480 0 0 0 "}));
    std::vector<std::string> boxes;
    for (const e2e::AgentReport& report : run.agentReports) {
        if (report.text.rfind("box\tError\t", 0) == 0)
            boxes.push_back(report.text);
    }
    ASSERT_EQ(boxes.size(), 1u) << run.Summary();
    EXPECT_NE(boxes[0].find("missingr\\377\\376.txt is no readable"), std::string::npos)
        << boxes[0];
}

// ---------------------------------------------------------------- starts that cannot go on

struct NoDisplayCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* output;  // on standard output
    int exitCode;
    const char* diagnostic;  // on standard error; empty: nothing
};

// The usage needs neither windows nor the library; the lists come from the
// library, which runs with the windows.
const NoDisplayCase kNoDisplayCases[] = {
    {"usage", {"-h"}, "Usage: ZENTA [OPTIONS]\n", 0, ""},
    {"charts", {"-l"}, "", kKxExitNoDisplay, "ZENTA: -l needs a display"},
    {"devices", {"-L"}, "", kKxExitNoDisplay, "ZENTA: -L needs a display"},
    {"usage_and_devices", {"-h", "--list-devices"}, "", kKxExitNoDisplay, "-L needs a display"},
    {"window", {}, "", kKxExitNoDisplay, "ZENTA needs a display to show its window"},
};

class CommandLineWithoutDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(CommandLineWithoutDisplay, PrintsTheUsageOrSaysThatADisplayIsNeeded)
{
    RunOptions options = CommandLineRun(GetParam().arguments);
    options.environment["DISPLAY"] = "";
    options.environment["WAYLAND_DISPLAY"] = "";
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(GetParam().exitCode)) << run.Summary();
    EXPECT_EQ(run.standardOutput, GetParam().output);
    const std::string diagnostics =
        run.output.substr(0, run.output.size() - run.standardOutput.size());
    if (*GetParam().diagnostic == '\0')
        EXPECT_EQ(diagnostics, "");
    else
        EXPECT_NE(diagnostics.find(GetParam().diagnostic), std::string::npos) << diagnostics;
}

INSTANTIATE_TEST_SUITE_P(E2E, CommandLineWithoutDisplay, testing::ValuesIn(kNoDisplayCases),
                         e2e::CaseName());

// Without its scenario the stand-in would never speak: the run ends at once.
TEST(CommandLine, AScenarioThatDoesNotExistEndsTheRun)
{
    RunOptions options = CommandLineRun({"-p"});
    options.environment["KXAPPLIB_SCENARIO"] = "/nonexistent/missing.scenario";
    options.timeoutSeconds = 30;
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(kKxAppLibScenarioUnplayable)) << run.Summary();
    EXPECT_NE(run.output.find("scenario /nonexistent/missing.scenario: cannot be read: No such "
                              "file or directory\n"),
              std::string::npos)
        << run.Summary();
}

}  // namespace
