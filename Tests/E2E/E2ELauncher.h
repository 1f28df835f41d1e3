// The launcher of the end-to-end tests: runs the program of a bundle on a
// display server of the test's own, with the stand-in library playing a
// scenario and the test agent switched on, under a watchdog, and reads back
// what crossed (the transcript) and what the agent reported (its log).
//
// A case is a scenario: the library's side ("send", "expect", "wait") and the
// person's side (messages to the agent, kKxTestAgentCommand, and its reports,
// kKxTestAgentReport) in one file, so the transcript records both. The test
// runs it and checks the exit, the transcript and the agent's reports.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "KxTestLibraryIds.h"
#include "KxTestTranscript.h"

namespace e2e {

using kxtest::Crossing;

// One report of the agent, from its log.
struct AgentReport {
    int32_t cmd = 0;
    int32_t result = 0;
    std::string text;
};

// The chart that the main window's radio for Tessaline V2 with two lines
// sends (CmdTestChart).
constexpr int32_t kChartTessalineV2TwoLines = 1;

struct RunOptions {
    // The scenario: these files (a name without '/' is one of the library's
    // records, such as "Default.scenario"), then the text, one after the other.
    std::vector<std::string> scenarioFiles;
    std::string scenarioText;
    std::vector<std::string> arguments;  // after the program's path
    // The folder the program is started in; empty: the test's own.
    std::string startFolder;
    // The bundle whose bin/ZENTA runs; empty: the build's bundle.
    std::string bundle;
    // Another program to run in its place (one that starts it); empty: none.
    std::string program;
    // Answers for dialogs before any command can arrive, one per entry.
    std::vector<std::string> startAnswers;
    std::map<std::string, std::string> environment;  // added or replaced
    // A window manager frames the program's windows, as on a person's desktop.
    bool windowManager = false;
    // That window manager is one that announces no frame (twm), in place of
    // one that tells the windows the size of their frames (openbox).
    bool framesUnannounced = false;
    // Device pixels to one of the windows' pixels (GDK_SCALE): at 2, a
    // screen of high density with as many of the windows' pixels as at 1.
    int windowScale = 1;
    int timeoutSeconds = 60;
};

struct RunResult {
    bool started = false;  // the program could be started at all
    bool timedOut = false;
    int exitCode = -1;  // when it exited
    int signal = 0;     // when a signal ended it
    std::string workFolder;
    std::string transcriptText;
    std::vector<Crossing> crossings;
    std::vector<AgentReport> agentReports;
    std::string output;          // what the program wrote on stderr, then on stdout
    std::string standardOutput;  // what it wrote on stdout alone

    bool ExitedWith(int code) const { return !timedOut && signal == 0 && exitCode == code; }
    bool ScenarioDone() const;
    // The crossings the user interface sent to the library with this command.
    std::vector<Crossing> SentToLibrary(int32_t cmd) const;
    // The agent's reports that say something went wrong.
    std::vector<AgentReport> AgentFailures() const;
    // The texts of the agent's command reports, in order (dialogs left out).
    std::vector<std::string> CommandReports() const;
    // The texts of the agent's reports of the dialogs and choosers it
    // answered or let run, in order.
    std::vector<std::string> DialogReports() const;
    // The translation keys of the program's own sources that the program
    // asked for and no string table had, as it reported them at its end.
    std::vector<std::string> KeysMissingFromTables() const;
    // The lines of the toolkit's warnings, critical messages and assertions
    // in what the program wrote on stderr (GLib's log format,
    // "Domain-WARNING **: ...", and the program's "Toolkit assertion at ...").
    std::vector<std::string> ToolkitFaults() const;
    // Exit, scenario and the agent's reports, with the end of the transcript
    // and output for a failure message.
    std::string Summary() const;

private:
    std::vector<std::string> ReportsOf(int32_t cmd) const;
};

// The bundle the build made.
std::string BuildBundle();
// A fresh, empty folder of that name in the case's work folder.
std::string CaseFolder(const std::string& name);
// A copy of the build's bundle in a fresh folder of the case's own.
std::string CopyBundle(const std::string& name);
// The folder for this test's screenshots.
std::string ScreenshotFolder();

// The usual run of a case: the program's own start-up (Default.scenario),
// the stand-in's answers to a person's use (the rules: a rule file, or
// "none" for the scenario alone), then the case's steps; under a watchdog
// long enough for the longest flow.
RunOptions ProgramRun(const std::string& steps, const std::string& rules = "Default.rules");

// Runs the program and reads back what the run left. Every run fails its
// test when a key of the program's sources that the program looked up was
// missing from the shipped string tables.
RunResult RunProgram(const RunOptions& options);
// Expects a run that went as its scenario says: ended by itself with status
// 0, every step played, nothing the agent did went wrong and the toolkit
// reported no warning, critical message or assertion.
void ExpectCleanRun(const RunResult& run);

// A scenario's lines for one person's action through the agent: the command
// to the agent, then the wait for its report.
std::string AgentCommand(const std::string& command);
// The two halves, for a command whose report comes only after the modal
// loop it opens has ended: the command alone, and the wait for a report.
std::string AgentSend(const std::string& command);
std::string AgentReported();
// The wait for the agent's report of a dialog it answered, let run or left
// open.
std::string AgentDialogReported();
// A scenario's lines that wait until a window's field has a value ("until"
// of the agent: WIN FIELD VALUE [TICKS]), and for the end of that wait.
std::string AgentUntil(const std::string& condition);
// The same until the control (or window) with the id is shown.
std::string AgentUntilShown(int id);
// The pointer put to rest on the window, once the display server shows its
// top-level window where the toolkit has it (the agent's "standing"): a pointer moved onto a window the display
// server does not show yet enters nothing, and no tooltip follows.
std::string AgentHover(const std::string& window);
// The same until the tooltip that shows, once the pointer rests on the
// window, is the text.
std::string AgentUntilToolTip(const std::string& window, const std::string& text);
// A person's choice of the instrument in the main window, up to the options
// button that the library's naming of it shows.
std::string ChooseInstrument(const char* device);
// A message's four numbers as a scenario line writes them:
// "CMD TARGET DATA DATA2".
std::string MessageNumbers(int32_t cmd, int32_t target, int32_t data, int32_t data2);
// A scenario's line that waits until the program has sent a message that
// fits MESSAGE ("CMD [TARGET [DATA [DATA2 [TEXT]]]]", '*' for any field, as
// in expect) since the scenario's last send; the rules still answer it.
std::string SeenFromProgram(const std::string& message);
// The same for a message to the program, from the scenario or the rules.
std::string SeenToProgram(const std::string& message);
// A scenario's line that lets the ticks pass: for what truly takes the
// library's time, or a time in which something must not happen.
std::string WaitTicks(int ticks);

// The library's last word in a run (KxTestLibraryIds.h).
using kxtest::Ending;
const std::vector<Ending>& Endings();
// A scenario's lines: the wait for a message of the program that matches
// `sent` (the fields of an "expect" line), and the ending sent inside that
// call, as the library's answer.
std::string EndInCall(const std::string& sent, const Ending& ending);
// What the program sent to the library after the library's ending (its last
// message with that command and target), but the test agent's reports of
// its commands, the placements that windows save as they close and what
// windows tell as they go (KxIsToldOnTheWayOut): "cmd target data data2"
// each. A transcript without the ending fails.
std::vector<std::string> SentAfterEnding(const RunResult& run, int32_t cmd, int32_t target);
std::vector<std::string> SentAfterEnding(const RunResult& run, const Ending& ending);
// What windows told the library as they went, after its ending (the rest
// of what SentAfterEnding leaves out but the placements and the agent's
// reports), in the same form.
std::vector<std::string> ToldAfterEnding(const RunResult& run, const Ending& ending);
// The lines in which the program said that it refused to send something
// after the library's quit or for a window the library closed (a flow that
// went on past the call that ended it), but the test agent's reports.
std::vector<std::string> RefusedAfterEnding(const RunResult& run);
// Expects a run that the library ended inside one of the program's calls:
// ended by itself with status 0, every step played, nothing the agent did
// went wrong and nothing sent, or refused, after the ending.
void ExpectEndedRun(const RunResult& run, const Ending& ending);
// A flow that the library ends in its answer to one of the flow's calls.
struct EndingCase {
    const char* name;
    std::string steps;  // the scenario up to the call
    std::string call;   // the fields of the call the library ends in
};
// A failed case names its flow.
void PrintTo(const EndingCase& flow, std::ostream* out);
// Runs the case with the ending (the usual start-up and rules) and expects
// a run that ended cleanly (ExpectEndedRun). A flow that went on showing a
// window would keep the program alive: the watchdog comes well before the
// longest flow's.
RunResult RunEndedInCall(const EndingCase& flow, const Ending& ending);

// A table of flows, each ended by the library in its answer to one of its
// calls, with each ending: every such table is an instantiation of this
// fixture (one per file of flows), whose one case runs the flow with the
// ending (RunEndedInCall, in FlowEndingE2ETest.cpp).
class FlowEnding : public testing::TestWithParam<std::tuple<EndingCase, Ending>> {};

// A parameterised case's name: the name in its table row.
struct CaseName {
    template <class Param>
    std::string operator()(const Param& info) const
    {
        return info.param.name;
    }
};

// The name of a case crossed with the library's endings: the row's name,
// then the ending's.
struct CaseEndingName {
    template <class Param>
    std::string operator()(const Param& info) const
    {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    }
};

// The tab-separated fields of an agent's dialog report ("box", caption,
// message, answer, buttons; "file", message, paths, folder; ...).
std::vector<std::string> ReportFields(const std::string& text);

// One field of the agent's "state" report ("label=..;value=..;..."), or
// "<no NAME>" when the report lacks it.
std::string StateField(const std::string& state, const std::string& name);

// A rectangle of the agent's "place" report, in screen pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(const ScreenRect& other) const;
    bool operator==(const ScreenRect& other) const;
};
std::ostream& operator<<(std::ostream& out, const ScreenRect& rect);
// One rectangle ("outer", "inside", "area" or a control's "control") of a
// "place" report; a report without it gives an empty rectangle, which
// contains nothing.
ScreenRect PlacedRect(const std::string& place, const std::string& field);
// The agent's "place" reports of a run, in order.
std::vector<std::string> PlaceReports(const RunResult& run);

// The agent's "frame" report: where the display server has a window's frame,
// as the agent's own connection to the server read it, in device pixels.
struct ServerFrame {
    ScreenRect rect;
    bool viewable = false;
    int scale = 1;
    int insideWidth = 0;
    int insideHeight = 0;
    // The window manager announces the size of its frames; when it does
    // not, a program can know only the frame's corner and the inside's size.
    bool announced = false;
};
// The report read; a text that is no frame report gives a frame that is not
// viewable, with an empty rectangle.
ServerFrame ParseFrame(const std::string& report);
// The agent's "frame" reports of a run, in order.
std::vector<ServerFrame> FrameReports(const RunResult& run);
// Whether a rectangle in the window's pixels (as a window stores its
// placement) is the frame's, shown, by the rule the agent's "standing"
// follows (KxCoversFrame).
bool CoversFrame(const ScreenRect& rect, const ServerFrame& frame);
std::ostream& operator<<(std::ostream& out, const ServerFrame& frame);

// The transcript's crossings and the agent log's reports, read from text.
using kxtest::ParseTranscript;
std::vector<AgentReport> ParseAgentLog(const std::string& text);

}  // namespace e2e
