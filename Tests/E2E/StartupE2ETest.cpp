// The program from the bundle as a person starts and ends it: the start-up
// order, the end by the library and by the person, the missing library, a
// second main window, and the demonstration that run.sh shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "E2ELauncher.h"
#include "KxAppLibScenario.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

namespace fs = std::filesystem;
using e2e::AgentReport;
using e2e::ExpectCleanRun;
using e2e::RunOptions;
using e2e::RunProgram;
using e2e::RunResult;
using e2e::StateField;

std::string Scenario(const std::string& name)
{
    return std::string(ZENTA_E2E_SCENARIO_DIR) + "/" + name;
}

// The width in a PNG file's header; 0 when the file is no PNG picture.
int PngWidth(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return 0;
    return (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
}

// ---------------------------------------------------------------- start-up

struct StartCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* windowsBeforeStart;  // names of the shown top-level windows before 8190
};

const StartCase kStartCases[] = {
    {"without_arguments", {}, "dialog"},
    {"with_an_argument", {"-u"}, ""},
};

class StartupOrder : public testing::TestWithParam<StartCase> {};

TEST_P(StartupOrder, SplashMainWindowListsAndPagesInTheirOrder)
{
    RunOptions options;
    options.scenarioFiles = {Scenario("StartupOrder.scenario")};
    options.arguments = GetParam().arguments;
    const RunResult run = RunProgram(options);
    ExpectCleanRun(run);

    // Exactly one "started", to the application object, with nothing in it.
    const std::vector<e2e::Crossing> started = run.SentToLibrary(CmdStartup);
    ASSERT_EQ(started.size(), 1u) << run.Summary();
    EXPECT_EQ(started[0].target, 0);
    EXPECT_EQ(started[0].data, 0);
    EXPECT_EQ(started[0].data2, 0);
    EXPECT_EQ(started[0].text, "");

    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_EQ(reports.size(), 6u) << run.Summary();
    EXPECT_EQ(reports[0], GetParam().windowsBeforeStart) << "the splash only without arguments";
    EXPECT_EQ(reports[1], "frame") << "only the main window after the start";

    const std::string notebook = reports[2];
    EXPECT_EQ(StateField(notebook, "shown"), "1");
    EXPECT_EQ(StateField(notebook, "pages"), "5") << notebook;
    EXPECT_EQ(StateField(notebook, "selection"), "0") << notebook;
    const std::string devices = reports[3];
    EXPECT_EQ(StateField(devices, "count"), "3") << devices;
    EXPECT_NE(StateField(devices, "selection"), "-1") << devices;
    EXPECT_GE(std::stoi(StateField(reports[4], "count")), 3) << reports[4];
    EXPECT_GT(PngWidth(reports[5]), 300) << reports[5];
}

INSTANTIATE_TEST_SUITE_P(E2E, StartupOrder, testing::ValuesIn(kStartCases), e2e::CaseName());

// ---------------------------------------------------------------- started again

// A fault of the toolkit that a start-up meets now and then (one start in
// eight) is met in this many starts all but once in a hundred times.
constexpr int kRepeatedStarts = 36;

// On a bare display server, and with a window manager that frames the
// windows, as on a person's desktop: the toolkit shows a window for the
// first time only once the frame's size is known, which a bare display
// never tells.
class RepeatedStartup : public testing::TestWithParam<std::tuple<bool, int>> {};

// The usual start, nothing clicked, until the main window lists the
// instruments; the library then ends the program. A clean run means the
// toolkit laid the windows out without a warning or a critical message.
TEST_P(RepeatedStartup, LeavesTheToolkitQuiet)
{
    RunOptions options = e2e::ProgramRun(e2e::AgentUntilShown(PATDeviceChsr) + "send 12 0 0 0\n");
    options.windowManager = std::get<0>(GetParam());
    ExpectCleanRun(RunProgram(options));
}

INSTANTIATE_TEST_SUITE_P(E2E, RepeatedStartup,
                         testing::Combine(testing::Bool(), testing::Range(0, kRepeatedStarts)),
                         [](const testing::TestParamInfo<std::tuple<bool, int>>& info) {
                             return std::string(std::get<0>(info.param) ? "framed_" : "bare_") +
                                    std::to_string(std::get<1>(info.param));
                         });

// The check of a clean run sees the toolkit's complaints: with a theme whose
// style sheet the toolkit cannot read, the same start-up warns.
TEST(StartupCheck, SeesAWarningOfTheToolkit)
{
    const fs::path data = fs::path(ZENTA_E2E_WORK_DIR) / "StartupCheck" / "data";
    const fs::path theme = data / "themes" / "Unreadable" / "gtk-3.0";
    fs::create_directories(theme);
    std::ofstream(theme / "gtk.css") << "window { color: notacolour; }\n";

    RunOptions options = e2e::ProgramRun(e2e::AgentUntilShown(PATDeviceChsr) + "send 12 0 0 0\n");
    options.environment["XDG_DATA_HOME"] = data.string();
    options.environment["GTK_THEME"] = "Unreadable";
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    const std::vector<std::string> faults = run.ToolkitFaults();
    ASSERT_EQ(faults.size(), 1u) << run.output;
    EXPECT_NE(faults[0].find("Gtk-WARNING **"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("notacolour"), std::string::npos) << faults[0];
}

// ---------------------------------------------------------------- the end

struct EndCase {
    const char* name;
    std::string steps;  // after the start
    int quitRequests;   // 12 sent by the user interface
};

const EndCase kEndCases[] = {
    {"by_the_library", "send 12 0 0 0\n", 0},
    // File > Quit only asks; the library's answer ends the program. The
    // agent's report of the menu comes after the quit, and nothing reaches
    // a library that has quit.
    {"by_the_users_quit", e2e::AgentSend("menu " + std::to_string(kTEPOMenuQuit)) + "expect 12 0\n",
     1},
    // A library that still sends while the windows close: a closing window
    // takes nothing more.
    {"with_messages_after_the_quit",
     "send 12 0 0 0\n"
     "send 4607 100 1 1 \"Measurement complete\"\n"
     "send 8102 100 0 0 \"12 =\\n{\\n\\tScore = 87\\n}\\n\"\n"
     "send 7001 100 0 0 \"Virtual instrument\"\n",
     0},
};

class ProgramEnd : public testing::TestWithParam<EndCase> {};

TEST_P(ProgramEnd, EndsWithStatusZeroAndDisconnectsTheLibrary)
{
    RunOptions options;
    options.scenarioFiles = {Scenario("Start.scenario")};
    options.scenarioText = GetParam().steps;
    const RunResult run = RunProgram(options);
    ExpectCleanRun(run);
    const std::vector<e2e::Crossing> quits = run.SentToLibrary(CmdQuit);
    ASSERT_EQ(static_cast<int>(quits.size()), GetParam().quitRequests) << run.Summary();
    for (const e2e::Crossing& quit : quits) EXPECT_EQ(quit.target, 0);
    EXPECT_NE(run.transcriptText.find("# AppDeInit"), std::string::npos) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, ProgramEnd, testing::ValuesIn(kEndCases), e2e::CaseName());

// ---------------------------------------------------------------- no library

struct LibraryCase {
    const char* name;
    const char* replacement;  // null: the library file is removed
};

const LibraryCase kLibraryCases[] = {
    {"missing", nullptr},
    {"without_AppInit", KX_PROBE_APPLIB_WITHOUT_AppInit},
    {"without_CallApp", KX_PROBE_APPLIB_WITHOUT_CallApp},
};

class LibraryNotFound : public testing::TestWithParam<LibraryCase> {};

TEST_P(LibraryNotFound, OnlyTheEnglishErrorBoxThenTheProgramEnds)
{
    const std::string bundle = e2e::CopyBundle("bundle");
    const fs::path library = fs::path(bundle) / "Frameworks" / "libKxAppLib.so";
    ASSERT_TRUE(fs::remove(library));
    if (GetParam().replacement != nullptr)
        fs::copy_file(GetParam().replacement, library);

    RunOptions options;
    options.bundle = bundle;
    options.startAnswers = {"ok"};
    options.timeoutSeconds = 30;
    const RunResult run = RunProgram(options);
    EXPECT_FALSE(run.timedOut) << run.Summary();
    EXPECT_EQ(run.signal, 0) << run.Summary();
    EXPECT_NE(run.exitCode, 0) << run.Summary();
    ASSERT_EQ(run.agentReports.size(), 1u) << run.Summary();
    const AgentReport& box = run.agentReports[0];
    EXPECT_EQ(box.cmd, kKxTestAgentDialog);
    EXPECT_EQ(box.result, kKxTestAgentOK);
    EXPECT_EQ(box.text, "box\tError\tApplication library not found - terminating program.\tok\tOK");
    EXPECT_TRUE(run.crossings.empty()) << "nothing may reach a library";
}

INSTANTIATE_TEST_SUITE_P(E2E, LibraryNotFound, testing::ValuesIn(kLibraryCases), e2e::CaseName());

// ---------------------------------------------------------------- second main window

TEST(SecondMainWindow, OnlyTheLatestIsShownAndTheProgramStillEnds)
{
    RunOptions options;
    options.scenarioText =
        "wait 1\n"
        "send 8100 0 100 0 \"0\"\n"
        "send 8100 0 101 0 \"0\"\n"
        "send 8190 0 0 0\n"
        "expect 5480 0\n" +
        e2e::AgentUntilShown(PATNotebook) + e2e::AgentCommand("windows") +
        // Messages for the first window's id find nothing to touch, in the
        // ticks they are given.
        "send 7001 100 0 0 \"Virtual instrument\"\n"
        "send 8190 0 0 0\n"
        "wait 2\n"
        "send 12 0 0 0\n";
    const RunResult run = RunProgram(options);
    ExpectCleanRun(run);
    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_EQ(reports.size(), 1u) << run.Summary();
    EXPECT_EQ(reports[0].find(','), std::string::npos)
        << "one main window shown, not " << reports[0];
}

// A main window that the library makes after the start takes the place of
// the shown one and is shown itself, so the person can go on and end the
// program by closing it.
TEST(SecondMainWindow, OneMadeAfterTheStartIsShownAndClosingItEndsTheProgram)
{
    RunOptions options;
    options.scenarioFiles = {Scenario("Start.scenario")};
    options.scenarioText = "send 8100 0 101 0 \"0\"\n" + e2e::AgentUntilShown(PATNotebook) +
                           e2e::AgentCommand("windows") +
                           e2e::AgentCommand("state " + std::to_string(PATDeviceChsr)) +
                           e2e::AgentCommand("close " + std::to_string(PATDeviceChsr));
    const RunResult run = RunProgram(options);
    ExpectCleanRun(run);
    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_EQ(reports.size(), 3u) << run.Summary();
    EXPECT_EQ(reports[0], "frame") << run.Summary();
    EXPECT_EQ(StateField(reports[1], "shown"), "1") << reports[1];
    EXPECT_TRUE(run.SentToLibrary(CmdQuit).empty()) << run.Summary();
}

// ---------------------------------------------------------------- relative paths

// Start-up moves to the program's own folder; a relative path in the
// environment is still meant in the folder the program was started in: each
// row names one in the start folder, and shows by what lands or is read
// there that it was taken there.
struct RelativePathCase {
    const char* name;
    const char* variable;
    const char* path;  // relative, in the start folder
    // A record of the bundle put at `path` first (a scenario with the case's
    // steps after it); null: none.
    const char* placed;
    // Where the path shows: a file relative to the start folder, or "" for
    // the run's own transcript; and what it holds ("$/" the start folder).
    const char* evidence;
    const char* text;
};

const RelativePathCase kRelativePathCases[] = {
    {"transcript", "KXAPPLIB_TRANSCRIPT", "kept/transcript.txt", nullptr, "kept/transcript.txt",
     "# AppInit"},
    {"agent_log", kKxTestAgentLogEnv, "kept/agent.log", nullptr, "kept/agent.log", "main.png"},
    {"screenshots", kKxTestAgentShotsEnv, "shots", nullptr, "shots/main.png", "PNG"},
    {"scenario", "KXAPPLIB_SCENARIO", "kept/case.scenario", "Default.scenario", "",
     "# scenario $/kept/case.scenario\n"},
    {"rules", "KXAPPLIB_RULES", "kept/case.rules", "Default.rules", "",
     "# rules $/kept/case.rules\n"},
};

class RelativePaths : public testing::TestWithParam<RelativePathCase> {};

TEST_P(RelativePaths, AreMeantInTheFolderTheProgramWasStartedIn)
{
    const RelativePathCase& c = GetParam();
    const std::string start = e2e::CaseFolder("start");
    fs::create_directories(fs::path(start) / "kept");
    const std::string steps = e2e::AgentUntilShown(PATNotebook) +
                              e2e::AgentCommand("shot frame main") + "send 12 0 0 0\n";
    RunOptions options = e2e::ProgramRun(steps);
    options.startFolder = start;
    options.environment[c.variable] = c.path;
    if (c.placed != nullptr) {
        std::string placed =
            kxtest::ReadFile(e2e::BuildBundle() + "/Frameworks/KxAppLibRecords/" + c.placed);
        if (std::string(c.variable) == "KXAPPLIB_SCENARIO")
            placed += "\n" + steps;
        ASSERT_FALSE(placed.empty()) << c.placed;
        std::ofstream(fs::path(start) / c.path) << placed;
    }
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    const std::string shown =
        *c.evidence != '\0' ? kxtest::ReadFile(start + "/" + c.evidence) : run.transcriptText;
    std::string text = c.text;
    if (const size_t mark = text.find("$/"); mark != std::string::npos)
        text.replace(mark, 1, start);
    EXPECT_NE(shown.find(text), std::string::npos) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, RelativePaths, testing::ValuesIn(kRelativePathCases),
                         e2e::CaseName());

// A file the program keeps for a test that cannot be written (its folder
// does not exist) is said, once; the program runs on.
struct UnwritableCase {
    const char* name;
    const char* variable;
    const char* message;  // before the path
};

const UnwritableCase kUnwritableCases[] = {
    {"transcript", "KXAPPLIB_TRANSCRIPT", "Stand-in library: the transcript cannot be written to "},
    {"agent_log", kKxTestAgentLogEnv, "Test agent: the log cannot be written to "},
};

class UnwritableFiles : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableFiles, AreSaid)
{
    const UnwritableCase& c = GetParam();
    const std::string start = e2e::CaseFolder("start");
    // More than one report of the agent: the command's, and the missing keys at the end.
    RunOptions options = e2e::ProgramRun(e2e::AgentCommand("windows") + "send 12 0 0 0\n");
    options.startFolder = start;
    options.environment[c.variable] = "absent/file.txt";
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    const std::string said = c.message + start + "/absent/file.txt: No such file or directory\n";
    const size_t first = run.output.find(said);
    EXPECT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(first, run.output.rfind(said)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(E2E, UnwritableFiles, testing::ValuesIn(kUnwritableCases),
                         e2e::CaseName());

// A scenario or rule file that cannot be read ends the run: without its
// rules a case could pass that should not. A bare name is one of the
// stand-in's records, even when the start folder has a file of that name; a
// relative path with a '/' is meant in the start folder. The message names
// the path that was tried once, in full, and why it cannot be read.
struct UnreadableCase {
    const char* name;
    const char* variable;
    const char* kind;
    const char* path;  // as the variable gives it
    // For a bare name, a record, what a file of that name in the start
    // folder holds (which, taken, would let the run end well); null: the
    // path is meant in the start folder.
    const char* placed;
};

const UnreadableCase kUnreadableCases[] = {
    {"bare_scenario", "KXAPPLIB_SCENARIO", "scenario", "my.scenario", "send 12 0 0 0\n"},
    {"bare_rules", "KXAPPLIB_RULES", "rules", "x.rules", ""},
    {"relative_rules", "KXAPPLIB_RULES", "rules", "sc/missing.rules", nullptr},
};

class UnreadableFiles : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFiles, EndTheRunNamingThePathTried)
{
    const UnreadableCase& c = GetParam();
    const std::string start = e2e::CaseFolder("start");
    if (c.placed != nullptr)
        std::ofstream(fs::path(start) / c.path) << c.placed;
    RunOptions options = e2e::ProgramRun("send 12 0 0 0\n");
    options.startFolder = start;
    options.environment[c.variable] = c.path;
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(kKxAppLibScenarioUnplayable)) << run.Summary();
    const std::string tried =
        c.placed != nullptr
            ? fs::canonical(e2e::BuildBundle() + "/Frameworks/KxAppLibRecords").string() + "/" +
                  c.path
            : start + "/" + c.path;
    EXPECT_NE(run.output.find(std::string(c.kind) + " " + tried +
                              ": cannot be read: No such file or directory\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(tried), run.output.rfind(tried)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(E2E, UnreadableFiles, testing::ValuesIn(kUnreadableCases),
                         e2e::CaseName());

// Started in a folder that is gone, the program cannot know where a person
// meant a relative path: a PWD a shell left naming another folder is not
// taken for it. The path is taken as it stands, in the program's own
// folder, and the program says so.
TEST(RelativePaths, AStartFolderThatIsGoneIsNotTakenFromAStalePWD)
{
    const std::string bundle = e2e::CopyBundle("bundle");
    const std::string gone = e2e::CaseFolder("gone");
    const std::string stale = e2e::CaseFolder("stale");
    // The shell's folder goes before the program starts in it.
    const std::string starter = e2e::CaseFolder("starter") + "/start-in-gone-folder";
    std::ofstream(starter) << "#!/bin/sh\nrmdir \"$1\" && exec env PWD=\"$2\" \"$3\"\n";
    fs::permissions(starter, fs::perms::owner_all);
    RunOptions options = e2e::ProgramRun("send 12 0 0 0\n");
    options.program = starter;
    options.arguments = {gone, stale, bundle + "/bin/ZENTA"};
    options.startFolder = gone;
    options.environment["KXAPPLIB_TRANSCRIPT"] = "transcript.txt";
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_FALSE(fs::exists(stale + "/transcript.txt"));
    EXPECT_NE(kxtest::ReadFile(bundle + "/bin/transcript.txt").find("# AppInit"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("The folder the program was started in is gone: relative paths "
                              "are taken in the program's own folder"),
              std::string::npos)
        << run.output;
}

// ---------------------------------------------------------------- demonstration

// What run.sh shows without a display: the program's own start-up, a wedge
// measured with the virtual instrument, then every page of the main window,
// each kept as a screenshot.
TEST(Demonstration, PagesThroughTheMainWindowWithScreenshots)
{
    RunOptions options = e2e::ProgramRun("");
    options.scenarioFiles.push_back(Scenario("Demo.scenario"));
    const RunResult run = RunProgram(options);
    ExpectCleanRun(run);
    std::vector<std::string> shots;
    std::vector<std::string> pixels;
    for (const std::string& report : run.CommandReports()) {
        if (report.size() > 4 && report.compare(report.size() - 4, 4, ".png") == 0)
            shots.push_back(report);
        else if (!report.empty() && report[0] == '#')
            pixels.push_back(report);
    }
    // The banner's cyan and magenta patches as the picture file has them.
    EXPECT_EQ(pixels, (std::vector<std::string>{"#00a0e1", "#e1007d"})) << run.Summary();
    ASSERT_EQ(shots.size(), 5u) << run.Summary();
    for (const std::string& shot : shots) EXPECT_GT(PngWidth(shot), 300) << shot;
}

}  // namespace
