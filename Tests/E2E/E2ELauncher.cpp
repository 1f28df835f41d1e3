/*
 * Plays a scripted library scenario against the real program in a child process and turns what the
 * run leaves on disk into a RunResult. The small string builders at the end of the flow make
 * scenario lines, ProgramRun wraps them in options, and RunProgram writes the scenario, starts the
 * program, watches it and parses the transcript, the agent's log and the output. The Expect
 * functions and the readers of places and frames then work on that result alone. Folders are named
 * after the running test, and RunProgram empties its work folder first, so a second run in one
 * test replaces the files of the first. The display servers live in function statics and are
 * shared by the runs of the process.
 */
#include "E2ELauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "KxAppLibScenario.h"
#include "KxMessageCmd.h"
#include "KxSettingsIds.h"
#include "KxSourceLiterals.h"
#include "KxTEPOIds.h"
#include "KxTestDisplay.h"
#include "KxTestLibraryIds.h"
#include "KxwxServerView.h"
#include "KxwxTestAgent.h"

namespace fs = std::filesystem;

namespace e2e {

namespace {

// A file that cannot be opened gives an empty text and no error, so a program that ended before
// writing its transcript or log still yields a result, one with no crossings or reports.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The current test's name as a folder name.
std::string TestFolderName()
{
    // The test info is null while no test is running, hence the fixed name.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info == nullptr ? std::string("outside-a-test")
                                       : std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised suites carry slashes in their names: "E2E/OptionWindowsInSequence" becomes
    // "E2E_OptionWindowsInSequence", so that the name stays one folder and not a nested path.
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    return name;
}

// A display server of this test process's own, started on first use: at a
// window scale of 2, a screen of high density, of as many of the window's
// pixels as at 1.
const std::string& OwnDisplayName(int scale)
{
    // The return type is spelled out because a deduced one would be a plain string, and the outer
    // function would then hand out a reference to a temporary.
    const auto named = [](const kxtest::DisplayServer& server) -> const std::string& {
        if (server.Name().empty())
            throw std::runtime_error("the display server (Xvfb) did not start");
        return server.Name();
    };
    if (scale > 1) {
        // A static inside the branch is constructed only when control first gets here, so a
        // process that stays at scale 1 never starts the dense display. Scales above 1 share this
        // one server.
        static const kxtest::DisplayServer dense("2560x2048x24");
        return named(dense);
    }
    static const kxtest::DisplayServer server;
    return named(server);
}

// The files come first, in their order, and the case's own steps last, so the steps play after the
// start-up that the files script.
std::string ComposeScenario(const RunOptions& options)
{
    std::string text;
    for (const std::string& file : options.scenarioFiles) {
        // A name with a slash is taken as a path; a bare one such as "Default.scenario" is looked
        // up among the records of the built bundle, even when options.bundle names another bundle
        // to run.
        const std::string path = file.find('/') != std::string::npos
                                     ? file
                                     : BuildBundle() + "/Frameworks/KxAppLibRecords/" + file;
        std::string part;
        if (!KxScenarioReadFile(path, part))
            throw std::runtime_error("cannot read the scenario " + path);
        // The added line break keeps a file that lacks a final one from running into the next
        // heading or the first step.
        text += "# ---- " + path + "\n" + part + "\n";
    }
    return text + options.scenarioText;
}

std::string Join(const std::vector<std::string>& parts, const char* separator)
{
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : separator) + part;
    return joined;
}

std::string Tail(const std::string& text, size_t lines)
{
    // One line break more than the lines wanted is searched for, because the first one found is
    // normally the text's own last character. With "a\nb\nc\n" and 2 lines, the search stops at
    // the break after a and returns "b\nc\n". A text with fewer breaks is returned whole.
    size_t pos = text.size();
    for (size_t n = 0; n <= lines && pos != std::string::npos && pos > 0; ++n)
        pos = text.rfind('\n', pos - 1);
    return pos == std::string::npos ? text : text.substr(pos + 1);
}

// With ZENTA_SWEEP_FLOWS naming a folder, every run is kept there as a flow
// that the sweep (Tools/sweep.sh) plays again with the library ending at each
// of its calls: one folder per run, holding what starts the program the same
// way; the sweep counts its messages in a run of its own. The files the
// sweep reads with the shell: lists are separated by NUL, since arguments
// and answers may hold line breaks.
constexpr const char* kFlowBegins = "the flow begins";

void KeepFlow(const RunOptions& options, const std::map<std::string, std::string>& environment,
              const std::string& program)
{
    const char* flows = std::getenv("ZENTA_SWEEP_FLOWS");
    if (flows == nullptr || *flows == '\0')
        return;
    // Counts the runs of a test within this process: the first is kept under the test's name, the
    // second with ".2" after it. The folder is emptied before use, so a flow kept by an earlier
    // process is replaced, not mixed with the new one.
    static std::map<std::string, int> runsOfTest;
    const std::string test = TestFolderName();
    const int run = ++runsOfTest[test];
    const fs::path folder = fs::path(flows) / (run == 1 ? test : test + "." + std::to_string(run));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // After the program's usual start-up, which every such flow shares and
    // the start-up's own flows sweep, the agent's echo marks where the
    // flow's own part begins.
    RunOptions marked = options;
    // The marker goes in front of the steps only, and ComposeScenario puts those after the files,
    // so the echo comes exactly between start-up and flow. A run with other scenario files has no
    // such shared start-up and stays unmarked.
    if (options.scenarioFiles == std::vector<std::string>{"Default.scenario"})
        marked.scenarioText =
            AgentCommand("echo " + std::string(kFlowBegins)) + options.scenarioText;
    WriteText((folder / "scenario").string(), ComposeScenario(marked));
    std::string arguments;
    // The NUL ends each argument, the last included, so an empty argument still leaves its mark in
    // the file.
    for (const std::string& argument : options.arguments) arguments += argument + '\0';
    WriteText((folder / "arguments").string(), arguments);
    // The sweep gives each run its own display, transcript, log and folder
    // for pictures.
    std::string kept;
    for (const auto& [name, value] : environment) {
        if (name != "DISPLAY" && name != "KXAPPLIB_SCENARIO" && name != "KXAPPLIB_TRANSCRIPT" &&
            name != kKxTestAgentLogEnv && name != kKxTestAgentShotsEnv)
            kept += name + "=" + value + '\0';
    }
    WriteText((folder / "environment").string(), kept);
    WriteText((folder / "program").string(), program);
    // Without a start folder the child inherits the folder of the test process, so that one is
    // written down to make a later replay start in the same place.
    WriteText((folder / "start-folder").string(),
              options.startFolder.empty() ? fs::current_path().string() : options.startFolder);
    WriteText((folder / "pictures").string(), ScreenshotFolder());
    WriteText((folder / "seconds").string(), std::to_string(options.timeoutSeconds));
}

}  // namespace

std::string BuildBundle()
{
    return ZENTA_BUNDLE_DIR;
}

// Returns an empty folder on each call, dropping what an earlier call with the same name left.
// RunProgram uses and empties "run" beside it, so a case has to pick another name.
std::string CaseFolder(const std::string& name)
{
    const fs::path folder = fs::path(ZENTA_E2E_WORK_DIR) / TestFolderName() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

std::string CopyBundle(const std::string& name)
{
    const std::string target = CaseFolder(name);
    // Links are copied as links and not followed, so a relative link inside the bundle points into
    // the copy.
    fs::copy(BuildBundle(), target, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    return target;
}

std::string ScreenshotFolder()
{
    // The agent makes it when it saves the first picture.
    return (fs::path(ZENTA_E2E_SCREENSHOT_DIR) / TestFolderName()).string();
}

RunOptions ProgramRun(const std::string& steps, const std::string& rules)
{
    constexpr int kLongestFlowSeconds = 150;  // a PSO job through every sheet, under sanitizers
    RunOptions options;
    options.scenarioFiles = {"Default.scenario"};
    options.scenarioText = steps;
    // RunProgram starts with the rules "none"; this entry overrides that, since the environment of
    // the options is applied after the defaults.
    options.environment = {{"KXAPPLIB_RULES", rules}};
    options.timeoutSeconds = kLongestFlowSeconds;
    return options;
}

// Returns a result however the program ended, and leaves judging it to ExpectCleanRun and the
// case; only the string tables are checked here. It throws when the display, the window manager or
// a scenario file is not to be had, and it does so before the fork, so no program is left running.
RunResult RunProgram(const RunOptions& options)
{
    RunResult result;
    const fs::path work = fs::path(ZENTA_E2E_WORK_DIR) / TestFolderName() / "run";
    fs::remove_all(work);
    fs::create_directories(work);
    result.workFolder = work.string();
    const std::string scenario = (work / "case.scenario").string();
    const std::string transcript = (work / "transcript.txt").string();
    const std::string agentLog = (work / "agent.log").string();
    const std::string output = (work / "output.txt").string();
    const std::string standardOutput = (work / "stdout.txt").string();
    WriteText(scenario, ComposeScenario(options));
    // Started before the program, ended after it.
    std::unique_ptr<kxtest::WindowManager> manager;
    if (options.windowManager) {
        manager = std::make_unique<kxtest::WindowManager>(
            OwnDisplayName(options.windowScale), (work / "window-manager-ready").string(),
            options.framesUnannounced ? kxtest::WindowManager::kTwm
                                      : kxtest::WindowManager::kOpenbox);
        if (!manager->Ready())
            throw std::runtime_error(std::string("the window manager (") + manager->Name() +
                                     ") did not start");
    }

    const std::string bundle = options.bundle.empty() ? BuildBundle() : options.bundle;
    const std::string program = options.program.empty() ? bundle + "/bin/ZENTA" : options.program;
    std::map<std::string, std::string> environment = {
        {"DISPLAY", OwnDisplayName(options.windowScale)},
        {"KXAPPLIB_SCENARIO", scenario},
        {"KXAPPLIB_TRANSCRIPT", transcript},
        {"KXAPPLIB_RULES", "none"},
        {kKxTestAgentEnv, "1"},
        {kKxTestAgentLogEnv, agentLog},
        {kKxTestAgentShotsEnv, ScreenshotFolder()},
        {kKxTestAgentAnswersEnv, Join(options.startAnswers, "\n")},
        // The program's texts in English, whatever this machine's language.
        {"LANG", "C.UTF-8"},
        {"LANGUAGE", ""},
    };
    if (options.windowScale > 1)
        environment["GDK_SCALE"] = std::to_string(options.windowScale);
    // The case's values come last and win over the defaults above, as LANGUAGE does for the German
    // runs. The results are read from the paths set up in this function, so a case that redirects
    // the transcript or the agent's log gets nothing back from them.
    for (const auto& [name, value] : options.environment) environment[name] = value;

    const pid_t child = fork();
    if (child == 0) {
        // Makes the child the leader of a process group of its own, so that the watchdog can end
        // it together with what it started, without hitting the test process.
        setpgid(0, 0);
        // If the test process dies first, the kernel kills the program. In its own group it no
        // longer gets the terminal's interrupt, so it would otherwise run on.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // These are set on top of the inherited environment: a variable not named here keeps the
        // value it has in the test process.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        // Kept apart: the program's listings are checked to the byte.
        const int out = open(standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            close(out);
        }
        if (!options.startFolder.empty() && chdir(options.startFolder.c_str()) != 0)
            _exit(127);
        // execv wants a null-terminated array of non-const pointers, with the program's path first
        // by convention. The casts only satisfy that signature; the strings belong to options and
        // program, which outlive the call.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : options.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. The child is a copy of the test process, and a plain exit
        // would run that copy's static destructors, those of the display servers among them; _exit
        // skips them.
        _exit(127);
    }
    // Says that the fork succeeded, not that the program was found: a failed exec or change of
    // folder shows up as exit status 127.
    result.started = child > 0;
    if (child > 0) {
        // The watchdog: a program that hangs is ended, with all it started.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
        int status = 0;
        pid_t ended = 0;
        // With WNOHANG, waitpid returns 0 while the program runs, its pid once it has ended and -1
        // on an error; the last two both leave the loop. The deadline is looked at between polls,
        // about every 50 milliseconds.
        while ((ended = waitpid(child, &status, WNOHANG)) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                result.timedOut = true;
                // The negative number addresses the whole process group that the child set up for
                // itself.
                kill(-child, SIGKILL);
                // This wait blocks, which is short after SIGKILL, and collects the child so that
                // no zombie stays behind.
                waitpid(child, &status, 0);
                ended = child;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // After a timeout, exitCode and signal keep their initial values, so the watchdog's own
        // SIGKILL is not reported as a crash of the program.
        if (ended == child && !result.timedOut) {
            if (WIFEXITED(status))
                result.exitCode = WEXITSTATUS(status);
            else if (WIFSIGNALED(status))
                result.signal = WTERMSIG(status);
        }
    }
    KeepFlow(options, environment, program);
    result.transcriptText = ReadText(transcript);
    result.crossings = ParseTranscript(result.transcriptText);
    result.agentReports = ParseAgentLog(ReadText(agentLog));
    result.standardOutput = ReadText(standardOutput);
    // Standard error first and standard output behind it, not interleaved by time. ToolkitFaults
    // and RefusedAfterEnding search this joined text, while standardOutput stays as the program
    // wrote it.
    result.output = ReadText(output) + result.standardOutput;
    // Part of every run, whatever its case checks besides: each text the
    // program looks up ships in the string tables.
    EXPECT_EQ(Join(result.KeysMissingFromTables(), "\n"), "")
        << "translation keys of the program that the shipped string tables lack";
    return result;
}

// ---------------------------------------------------------------- reading back

std::vector<AgentReport> ParseAgentLog(const std::string& text)
{
    std::vector<AgentReport> reports;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        AgentReport report;
        const size_t first = line.find('\t');
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos)
            continue;
        report.cmd = std::atoi(line.substr(0, first).c_str());
        report.result = std::atoi(line.substr(first + 1, second - first - 1).c_str());
        // Undo the log's escapes of line breaks, tabs and backslashes.
        const std::string escaped = line.substr(second + 1);
        for (size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '\\' && i + 1 < escaped.size()) {
                // Stepping over the escaped character here keeps it from being read again: two
                // backslashes followed by n give one backslash and an n, not a line break. A
                // single backslash at the very end has no partner and is kept as it is.
                const char next = escaped[++i];
                report.text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
            } else {
                report.text += escaped[i];
            }
        }
        reports.push_back(report);
    }
    return reports;
}

// Needed beside the exit status, which alone does not tell whether the scenario was played to its
// last step.
bool RunResult::ScenarioDone() const
{
    return transcriptText.find("# scenario done") != std::string::npos;
}

std::vector<Crossing> RunResult::SentToLibrary(int32_t cmd) const
{
    std::vector<Crossing> found;
    for (const Crossing& crossing : crossings) {
        // The verbs are the library's view: "expect" marks a message the program sent, so the same
        // command going the other way is not counted.
        if (crossing.verb == "expect" && crossing.cmd == cmd)
            found.push_back(crossing);
    }
    return found;
}

std::vector<std::string> RunResult::ReportsOf(int32_t cmd) const
{
    std::vector<std::string> texts;
    for (const AgentReport& report : agentReports) {
        if (report.cmd == cmd)
            texts.push_back(report.text);
    }
    return texts;
}

std::vector<std::string> RunResult::CommandReports() const
{
    return ReportsOf(kKxTestAgentReport);
}

std::vector<std::string> RunResult::DialogReports() const
{
    return ReportsOf(kKxTestAgentDialog);
}

std::vector<std::string> RunResult::KeysMissingFromTables() const
{
    std::vector<std::string> keys;
    for (const AgentReport& report : agentReports) {
        if (report.cmd != kKxTestAgentMissingKeys)
            continue;
        // The tabs between the keys were escaped in the log, and ParseAgentLog has already
        // restored them, so a report can be split at them here.
        std::istringstream words(report.text);
        std::string key;
        while (std::getline(words, key, '\t')) keys.push_back(key);
    }
    return kxtest::KeysOfTheProgram(keys);
}

std::vector<std::string> RunResult::ToolkitFaults() const
{
    std::vector<std::string> faults;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // GLib writes "WARNING **" and "CRITICAL **" into the lines it logs at those levels. A
        // line is listed once, whichever of the marks it holds.
        if (line.find("WARNING **") != std::string::npos ||
            line.find("CRITICAL **") != std::string::npos ||
            line.find("Toolkit assertion at ") != std::string::npos)
            faults.push_back(line);
    }
    return faults;
}

// These are expectations and not assertions, so one run reports everything that is wrong with it,
// and the case goes on with its own checks.
void ExpectCleanRun(const RunResult& run)
{
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    EXPECT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_TRUE(run.AgentFailures().empty()) << run.Summary();
    // Comparing the joined lines with an empty text makes a failure print the messages themselves
    // and not just their number.
    EXPECT_EQ(Join(run.ToolkitFaults(), "\n"), "")
        << "the toolkit's warnings, critical messages and assertions";
}

const std::vector<Ending>& Endings()
{
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid.
    static const std::vector<Ending> endings(std::begin(kxtest::kEndings),
                                             std::end(kxtest::kEndings));
    return endings;
}

// Waits for the program's call and has the library answer with its ending inside that call, before
// the program gets control back. The text in `sent` is a command, target and data, where the flows
// put "*" for the target.
std::string EndInCall(const std::string& sent, const Ending& ending)
{
    return "expect " + sent + "\nanswer " + std::to_string(ending.cmd) + " " +
           std::to_string(ending.target) + " 0 0\n";
}

namespace {

// The program's messages after the library's ending (its last message with
// that command and target) that `take` takes, "cmd target data data2" each;
// never the test agent's reports or the placements that windows save as
// they close. A transcript without the ending fails.
template <class Take>
std::vector<std::string> ProgramMessagesAfterEnding(const RunResult& run, int32_t cmd,
                                                    int32_t target, Take take)
{
    // The size stands for "not found". The loop does not stop at the first match, because the same
    // command and target may have come earlier: with matches at 4 and 9, collecting starts at 10.
    // Without a match the expectation fails and the second loop has nothing to visit.
    size_t end = run.crossings.size();
    for (size_t i = 0; i < run.crossings.size(); ++i) {
        const Crossing& crossing = run.crossings[i];
        if (crossing.verb != "expect" && crossing.cmd == cmd && crossing.target == target)
            end = i;
    }
    EXPECT_LT(end, run.crossings.size()) << "the library's ending is not in the transcript";
    std::vector<std::string> sent;
    for (size_t i = end + 1; i < run.crossings.size(); ++i) {
        const Crossing& crossing = run.crossings[i];
        const bool placement =
            KxIsStoredPlacement(crossing.cmd, crossing.data, crossing.text.c_str());
        if (crossing.verb != "expect" || crossing.cmd == kKxTestAgentReport || placement ||
            !take(crossing))
            continue;
        sent.push_back(std::to_string(crossing.cmd) + " " + std::to_string(crossing.target) + " " +
                       std::to_string(crossing.data) + " " + std::to_string(crossing.data2));
    }
    return sent;
}

bool ToldOnTheWayOut(const Crossing& crossing)
{
    return KxIsToldOnTheWayOut(crossing.cmd, crossing.data, crossing.data2);
}

}  // namespace

// Leaves out what the program may still tell while closing. ToldAfterEnding takes exactly those
// messages through the same predicate, so a message is in one of the two lists and never in both.
std::vector<std::string> SentAfterEnding(const RunResult& run, int32_t cmd, int32_t target)
{
    return ProgramMessagesAfterEnding(run, cmd, target,
                                      [](const Crossing& c) { return !ToldOnTheWayOut(c); });
}

std::vector<std::string> ToldAfterEnding(const RunResult& run, const Ending& ending)
{
    return ProgramMessagesAfterEnding(run, ending.cmd, ending.target, ToldOnTheWayOut);
}

std::vector<std::string> SentAfterEnding(const RunResult& run, const Ending& ending)
{
    return SentAfterEnding(run, ending.cmd, ending.target);
}

// Refused messages did not cross to the library, so they are looked for in the program's output
// and not in the transcript. Those addressed to the test agent are left out.
std::vector<std::string> RefusedAfterEnding(const RunResult& run)
{
    const std::string agent = " to " + std::to_string(kKxTestAgentRefID);
    std::vector<std::string> refused;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        const bool refusal =
            line.find("Not sent after the library's quit: ") != std::string::npos ||
            line.find("Not sent for a closed window: ") != std::string::npos;
        // The length is compared first because the subtraction is unsigned and would wrap on a
        // shorter line. The suffix starts with " to ", so a longer number that merely ends in the
        // agent's digits does not match.
        const bool ofTheAgent = line.size() >= agent.size() &&
                                line.compare(line.size() - agent.size(), agent.size(), agent) == 0;
        if (refusal && !ofTheAgent)
            refused.push_back(line);
    }
    return refused;
}

// Stricter than a clean exit: after the ending the program has neither sent a message, apart from
// those told on the way out, nor tried one that was held back.
void ExpectEndedRun(const RunResult& run, const Ending& ending)
{
    ExpectCleanRun(run);
    EXPECT_EQ(SentAfterEnding(run, ending), std::vector<std::string>()) << run.Summary();
    EXPECT_EQ(RefusedAfterEnding(run), std::vector<std::string>()) << run.Summary();
}

// GoogleTest finds this by argument-dependent lookup and prints the flow's name for a parameter,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const EndingCase& flow, std::ostream* out)
{
    *out << flow.name;
}

// The steps must leave the flow just before `call`, since the ending is appended right behind
// them. A flow cut short there needs less time than a whole one, hence a limit of 60 seconds in
// place of ProgramRun's 150.
RunResult RunEndedInCall(const EndingCase& flow, const Ending& ending)
{
    constexpr int kEndedFlowSeconds = 60;
    RunOptions options = ProgramRun(flow.steps + EndInCall(flow.call, ending));
    options.timeoutSeconds = kEndedFlowSeconds;
    RunResult run = RunProgram(options);
    ExpectEndedRun(run, ending);
    return run;
}

// Sends without waiting, for a command whose report comes late or is awaited elsewhere. The
// command is put between the quotes as it stands; nothing in it is escaped here.
std::string AgentSend(const std::string& command)
{
    return "send " + std::to_string(kKxTestAgentCommand) + " " + std::to_string(kKxTestAgentRefID) +
           " 0 0 \"" + command + "\"\n";
}

// The wait for a message of the agent.
std::string ExpectFromAgent(int32_t cmd)
{
    return "expect " + std::to_string(cmd) + " " + std::to_string(kKxTestAgentRefID) + "\n";
}

std::string AgentReported()
{
    return ExpectFromAgent(kKxTestAgentReport);
}

std::string AgentDialogReported()
{
    return ExpectFromAgent(kKxTestAgentDialog);
}

// The script stands still until the report is there. A click that opens a modal dialog reports
// only after the dialog has ended, so waiting here would keep the script from ever working that
// dialog; use AgentSend and a later AgentReported for it.
std::string AgentCommand(const std::string& command)
{
    return AgentSend(command) + AgentReported();
}

// The end of a wait has a message of its own, distinct from a command's report. That lets a script
// wait inside a modal dialog while the report of the click that opened it is still due.
std::string AgentUntil(const std::string& condition)
{
    return AgentSend("until " + condition) + ExpectFromAgent(kKxTestAgentWaited);
}

std::string AgentUntilShown(int id)
{
    return AgentUntil(std::to_string(id) + " shown 1");
}

std::string AgentHover(const std::string& window)
{
    return AgentUntil(window + " standing 1") + AgentCommand("hover " + window);
}

std::string AgentUntilToolTip(const std::string& window, const std::string& text)
{
    // GTK shows a tooltip after half a second's rest: twenty seconds leave a
    // loaded machine room, and a wrong tooltip fails well inside a run's
    // own limit.
    constexpr int kRestTicks = 80;
    // The number at the end limits the wait in ticks: 80 of them in twenty seconds, so a quarter
    // of a second each.
    return AgentUntil(window + " tooltip " + text + " " + std::to_string(kRestTicks));
}

// Ends by waiting for the options button, so it suits only instruments that have options. For one
// without them, the plain "choose" command is the way, as that last wait would not be met.
std::string ChooseInstrument(const char* device)
{
    return AgentUntilShown(PATDeviceChsr) +
           AgentCommand("choose " + std::to_string(PATDeviceChsr) + " " + device) +
           AgentUntilShown(PATDeviceOptionsToggleBtn);
}

std::string MessageNumbers(int32_t cmd, int32_t target, int32_t data, int32_t data2)
{
    return std::to_string(cmd) + " " + std::to_string(target) + " " + std::to_string(data) + " " +
           std::to_string(data2);
}

std::string SeenFromProgram(const std::string& message)
{
    return "seen expect " + message + "\n";
}

std::string SeenToProgram(const std::string& message)
{
    return "seen send " + message + "\n";
}

std::string WaitTicks(int ticks)
{
    return "wait " + std::to_string(ticks) + "\n";
}

std::vector<std::string> ReportFields(const std::string& text)
{
    // Starting with one empty field means the result is never empty: an empty text gives one empty
    // field, and two tabs in a row give an empty field between them.
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::string StateField(const std::string& state, const std::string& name)
{
    const std::string key = name + "=";
    size_t start = key.size();
    // A name counts only at the start of the state or right after a semicolon, so it cannot match
    // the tail of a longer name. In "outer=1,2,3,4;inner=5,6,7,8" the search for inner finds the
    // semicolon at 13, and the value starts at 13 + 1 + 6 = 20.
    if (state.compare(0, key.size(), key) != 0) {
        const size_t at = state.find(";" + key);
        // A missing field gives a text that names it, so a failed comparison shows which one was
        // absent, and PlacedRect cannot read numbers from it.
        if (at == std::string::npos)
            return "<no " + name + ">";
        start = at + 1 + key.size();
    }
    const size_t end = state.find(';', start);
    return state.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool ScreenRect::Contains(const ScreenRect& other) const
{
    // Shared edges count as inside: 0,0 100x50 contains 60,10 40x40, since 60 + 40 = 100 and 10 +
    // 40 = 50. A rectangle without area contains nothing, not even itself.
    return width > 0 && height > 0 && other.x >= x && other.y >= y &&
           other.x + other.width <= x + width && other.y + other.height <= y + height;
}

bool ScreenRect::operator==(const ScreenRect& other) const
{
    return x == other.x && y == other.y && width == other.width && height == other.height;
}

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect)
{
    return out << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
}

ScreenRect PlacedRect(const std::string& place, const std::string& field)
{
    ScreenRect rect;
    std::istringstream numbers(StateField(place, field));
    char comma = 0;
    // Reads four numbers such as "10,20,300,200". If one is missing, a fresh rectangle is returned
    // and not the partly filled one.
    if (!(numbers >> rect.x >> comma >> rect.y >> comma >> rect.width >> comma >> rect.height))
        return ScreenRect();
    return rect;
}

std::vector<std::string> PlaceReports(const RunResult& run)
{
    std::vector<std::string> places;
    for (const std::string& report : run.CommandReports()) {
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix without scanning the rest of the report.
        if (report.rfind("outer=", 0) == 0)
            places.push_back(report);
    }
    return places;
}

ServerFrame ParseFrame(const std::string& report)
{
    ServerFrame frame;
    int viewable = 0;
    int announced = 0;
    // All nine numbers have to be read and the scale has to be at least 1; otherwise a default
    // frame is returned, so no half-read values reach a check.
    if (std::sscanf(report.c_str(),
                    "frame=%d,%d,%d,%d;viewable=%d;scale=%d;inside=%d,%d;announced=%d",
                    &frame.rect.x, &frame.rect.y, &frame.rect.width, &frame.rect.height, &viewable,
                    &frame.scale, &frame.insideWidth, &frame.insideHeight, &announced) != 9 ||
        frame.scale < 1)
        return ServerFrame();
    frame.viewable = viewable == 1;
    frame.announced = announced == 1;
    return frame;
}

std::vector<ServerFrame> FrameReports(const RunResult& run)
{
    std::vector<ServerFrame> frames;
    for (const std::string& report : run.CommandReports()) {
        if (report.rfind("frame=", 0) == 0)
            frames.push_back(ParseFrame(report));
    }
    return frames;
}

bool CoversFrame(const ScreenRect& rect, const ServerFrame& frame)
{
    KxServerFrame server;
    server.x = frame.rect.x;
    server.y = frame.rect.y;
    server.width = frame.rect.width;
    server.height = frame.rect.height;
    server.scale = frame.scale;
    server.insideWidth = frame.insideWidth;
    server.insideHeight = frame.insideHeight;
    server.announced = frame.announced;
    // A frame that the server does not show is never covered, whatever its numbers say.
    return frame.viewable && KxCoversFrame(server, rect.x, rect.y, rect.width, rect.height);
}

std::ostream& operator<<(std::ostream& out, const ServerFrame& frame)
{
    return out << frame.rect << (frame.viewable ? " shown" : " not shown") << " at scale "
               << frame.scale << ", inside " << frame.insideWidth << "x" << frame.insideHeight
               << (frame.announced ? "" : ", frame not announced");
}

std::vector<AgentReport> RunResult::AgentFailures() const
{
    std::vector<AgentReport> failures;
    for (const AgentReport& report : agentReports) {
        if (report.result != kKxTestAgentOK)
            failures.push_back(report);
    }
    return failures;
}

std::string RunResult::Summary() const
{
    std::ostringstream text;
    text << "work folder " << workFolder << "\n";
    if (!started)
        text << "the program did not start\n";
    // The timeout is asked first because signal and exitCode say nothing about a run that the
    // watchdog ended.
    if (timedOut)
        text << "the watchdog ended the program\n";
    else if (signal != 0)
        text << "ended by signal " << signal << "\n";
    else
        text << "exit status " << exitCode << "\n";
    text << "scenario " << (ScenarioDone() ? "done" : "NOT done") << "\n";
    for (const AgentReport& failure : AgentFailures())
        text << "agent failure " << failure.cmd << ": " << failure.text << "\n";
    text << "---- end of the transcript\n" << Tail(transcriptText, 25);
    // Standard output follows standard error in this text, so a long listing can push the
    // program's error lines out of these last 15; the whole is in the work folder.
    text << "---- end of the output\n" << Tail(output, 15);
    return text.str();
}

}  // namespace e2e
