// The stand-in library's ending at a chosen call (KXAPPLIB_ENDING): the
// answer to the program's N-th message is the quit, the close of the dialog
// in front and the main window, or the close of the dialog alone, and
// afterwards the library is silent and notes whatever still reaches it.
#include <algorithm>

#include "KxAppLibEnding.h"
#include "KxAppLibScenario.h"
#include "KxAppLibStandInFixture.h"
#include "KxMessageCmd.h"
#include "KxStoredPlacementCases.h"
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
#include "Testing/KxTestAgentCodes.h"

namespace {

using kxtest::operator<<;

using kxtest::ReadFile;
using standin::Arrival;

using kxtest::kMainWindow;
constexpr int32_t kDialog = 200;
constexpr int32_t kSplash = 90;
constexpr int32_t kSettingsTarget = -1;

// The library's start: the main window, then it waits for the program's
// help request and answers it; a tick later it would say more.
const std::string kAfterTheMainWindow =
    "expect CmdShowHelp\n"
    "answer CmdInfoMessage 0 0 0 \"Help is on its way\"\n"
    "wait 1\n"
    "send CmdSetTitle 100 0 0 \"Later\"\n";
const std::string kScenario =
    "wait 1\nsend CmdCreateMainWindow 0 100 0 \"0\"\n" + kAfterTheMainWindow;
// The same with the splash open, which the library would close later.
const std::string kSplashScenario =
    "wait 1\nsend CmdShowSplash 0 90 0 \"0\"\nsend CmdCreateMainWindow 0 100 0 \"0\"\n" +
    kAfterTheMainWindow;
const std::string kNoWindowScenario = "wait 5\n";

// "cmd target" of each arrival.
std::vector<std::string> Seen(const std::vector<Arrival>& arrivals)
{
    std::vector<std::string> seen;
    for (const Arrival& arrival : arrivals)
        seen.push_back(std::to_string(arrival.cmd) + " " + std::to_string(arrival.target));
    return seen;
}

std::string Message(int32_t cmd, int32_t target)
{
    return std::to_string(cmd) + " " + std::to_string(target);
}

class KxAppLibEndingTest : public standin::StandInTest {
protected:
    void TearDown() override
    {
        unsetenv("KXAPPLIB_ENDING");
        StandInTest::TearDown();
    }

    // The program's side of a short run: its messages, with ticks between
    // them, and what arrived in the answer to each.
    std::vector<std::vector<Arrival>> Run(const std::string& scenario)
    {
        Start(scenario.c_str());
        Tick();
        Tick();  // the main window, when the scenario makes it
        std::vector<std::vector<Arrival>> answers;
        answers.push_back(Call(CmdDeviceStatus, kDialog, 0, "x"));          // 1
        Tick();                                                             // not counted
        answers.push_back(Call(CmdItemUpdate, kMainWindow, 0, "y"));        // 2
        answers.push_back(Call(CmdShowHelp, 0, 0, "Measure"));              // 3
        answers.push_back(Call(CmdPrefValue, kSettingsTarget, 0, "Key"));   // 4
        answers.push_back(Call(CmdDeviceStatus, kMainWindow, 0, "after"));  // 5
        return answers;
    }
};

struct EndingCase {
    const char* name;
    const char* ending;
    std::string scenario;
    size_t answered;  // the message whose answer is the ending, from 1
    std::vector<std::string> endingMessages;
    // Whether the settings read after the ending (message 4) is answered,
    // and the message to the main window (5) is noted as after the end.
    bool settingsAnswered;
    bool mainWindowAfterTheEnd;
};

const std::string kQuit = Message(CmdQuit, 0);
const std::string kTick = Message(CmdIdle, 0);
const std::string kCloseDialog = Message(CmdCloseWindow, kDialog);
const std::string kCloseMain = Message(CmdCloseWindow, kMainWindow);
const std::string kCloseSplash = Message(CmdCloseWindow, kSplash);

const EndingCase kEndingCases[] = {
    {"quit", "2 quit", kScenario, 2, {kQuit}, false, true},
    {"quit_then_tick", "2 quit tick", kScenario, 2, {kQuit, kTick}, false, true},
    // The help request was the scenario's expect: the ending takes its
    // place, and the scenario's answer never comes.
    {"quit_at_the_expected_message", "3 quit", kScenario, 3, {kQuit}, false, true},
    {"close", "3 close", kScenario, 3, {kCloseDialog, kCloseMain}, true, true},
    {"close_then_tick",
     "2 close tick",
     kScenario,
     2,
     {kCloseDialog, kCloseMain, kTick},
     true,
     true},
    {"close_with_the_splash_open",
     "1 close",
     kSplashScenario,
     1,
     {kCloseDialog, kCloseSplash, kCloseMain},
     true,
     true},
    {"close_without_a_main_window_quits", "1 close", kNoWindowScenario, 1, {kQuit}, false, true},
    // The dialog that message 1 addressed closes alone: the main window
    // stays open, and what it sends is no message after the end.
    {"close_last", "1 close-last", kScenario, 1, {kCloseDialog}, true, false},
    {"close_last_then_tick", "2 close-last tick", kScenario, 2, {kCloseDialog, kTick}, true, false},
    {"close_last_leaves_the_splash",
     "1 close-last",
     kSplashScenario,
     1,
     {kCloseDialog},
     true,
     false},
    {"beyond_the_run", "9 quit", kScenario, 0, {}, true, false},
};

class EndingAtTheNthMessage : public KxAppLibEndingTest,
                              public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingAtTheNthMessage, IsTheAnswerAndThenTheLibraryIsSilent)
{
    const EndingCase& c = GetParam();
    setenv("KXAPPLIB_ENDING", c.ending, 1);
    const std::vector<std::vector<Arrival>> answers = Run(c.scenario);
    for (size_t i = 0; i + 1 < c.answered; ++i) {
        if (i + 1 != 3) {  // the help request's answer is the scenario's
            EXPECT_TRUE(answers[i].empty()) << "message " << i + 1;
        }
    }
    if (c.answered > 0) {
        EXPECT_EQ(Seen(answers[c.answered - 1]), c.endingMessages);
    }
    // Silent after the ending: no answer to its expect, no later send.
    const std::vector<Arrival> later = Tick();
    EXPECT_EQ(Seen(later).empty(), c.answered > 0) << "the scenario goes on after the ending";
    EXPECT_EQ(answers[3].size(), c.settingsAnswered ? 1u : 0u) << "the settings read";

    const std::string transcript = ReadFile(mTranscript);
    EXPECT_EQ(transcript.find("# after the end: " + std::to_string(CmdDeviceStatus) + " " +
                              std::to_string(kMainWindow)) != std::string::npos,
              c.mainWindowAfterTheEnd)
        << transcript;
    EXPECT_EQ(transcript.find("# scenario done") != std::string::npos, c.answered == 0)
        << "a stopped scenario is not done";
}

INSTANTIATE_TEST_SUITE_P(StandIn, EndingAtTheNthMessage, testing::ValuesIn(kEndingCases),
                         [](const testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.name);
                         });

// A dialog that shares the main window's id asks for its close: the first
// close answers the dialog's request, the second closes the main window.
TEST_F(KxAppLibEndingTest, ACloseRequestForTheMainWindowsIdGetsTwoCloses)
{
    setenv("KXAPPLIB_ENDING", "1 close", 1);
    Start(kScenario.c_str());
    Tick();
    Tick();
    EXPECT_EQ(Seen(Call(CmdCloseWindow, kMainWindow, 0, "")),
              (std::vector<std::string>{kCloseMain, kCloseMain}));
}

// A placement that a window stores when the toolkit reports a move or a new
// size, earlier or later with the machine's load, is not counted: the
// ending comes at the same message of the flow either way.
TEST_F(KxAppLibEndingTest, APlacementStoredBetweenMessagesIsNotCounted)
{
    setenv("KXAPPLIB_ENDING", "2 quit", 1);
    Start(kScenario.c_str());
    Tick();
    Tick();
    EXPECT_EQ(Seen(Call(CmdDeviceStatus, kDialog, 0, "x")), std::vector<std::string>{});  // 1
    EXPECT_EQ(Seen(Call(CmdPrefValue, kSettingsTarget, 1, "GUI/Dialog = 1 2 3 4")),
              std::vector<std::string>{});
    EXPECT_EQ(Seen(Call(CmdPrefValue, kSettingsTarget, 0, "GUI/Dialog")),
              (std::vector<std::string>{kQuit}));  // 2: reading a placement counts
}

// The library's start forgets the splash of an earlier run that ended with
// it open: the close ending closes only what this run opened.
TEST_F(KxAppLibEndingTest, ARestartForgetsTheSplashOfTheRunBefore)
{
    Start(kSplashScenario.c_str());
    Tick();
    Tick();
    Stop();
    setenv("KXAPPLIB_ENDING", "1 close", 1);
    Start(kScenario.c_str());
    Tick();
    Tick();
    EXPECT_EQ(Seen(Call(CmdDeviceStatus, kMainWindow, 0, "x")),
              (std::vector<std::string>{kCloseMain}));
}

// Without an ending, a quit of the library's own is still answered as
// before; what the program sends after it is noted.
TEST_F(KxAppLibEndingTest, AfterTheLibrarysOwnQuitMessagesAreNotedAndAnswered)
{
    Start("wait 1\nsend CmdQuit 0 0 0\n");
    Tick();
    EXPECT_TRUE(Call(CmdPrefValue, kSettingsTarget, 1, "GUI/Main = 1 2 3 4").empty());
    EXPECT_EQ(Call(CmdPrefValue, kSettingsTarget, 0, "Key").size(), 1u);
    const std::string transcript = ReadFile(mTranscript);
    EXPECT_NE(transcript.find("# after the end: 1013 -1 1 0 \"GUI/Main = 1 2 3 4\""),
              std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("# after the end: 1013 -1 0 0 \"Key\""), std::string::npos)
        << transcript;
}

// Only a quit of every window (target 0) is the library's end: a quit
// addressed to a window closes that window alone, and the program, which
// goes on, sends no message after the end.
TEST_F(KxAppLibEndingTest, OnlyAQuitOfEveryWindowEndsTheRun)
{
    const struct {
        const char* name;
        int32_t target;
        bool afterTheEnd;
    } cases[] = {{"every window", 0, true}, {"one window", kDialog, false}};
    for (const auto& c : cases) {
        Start(("wait 1\nsend CmdQuit " + std::to_string(c.target) + " 0 0\n").c_str());
        Tick();
        EXPECT_TRUE(Call(CmdDeviceStatus, kMainWindow, 0, "open").empty()) << c.name;
        const std::string transcript = ReadFile(mTranscript);
        EXPECT_EQ(transcript.find("# after the end: " + Message(CmdDeviceStatus, kMainWindow)) !=
                      std::string::npos,
                  c.afterTheEnd)
            << c.name << "\n"
            << transcript;
        Stop();
    }
}

// The line of the transcript that holds the program's message, from its
// verb on; empty when there is none.
std::string LineOf(const std::string& transcript, const std::string& message)
{
    const size_t at = transcript.find(message);
    if (at == std::string::npos)
        return std::string();
    return transcript.substr(at, transcript.find('\n', at) - at);
}

// Each message of the program, before the library's quit and after it, is
// marked in the transcript as a stored placement when the shared rule says
// so, and only then: the sweep tells the placements by that mark.
TEST_F(KxAppLibEndingTest, TheTranscriptMarksTheStoredPlacementsByTheSharedRule)
{
    Start("wait 1\nsend CmdQuit 0 0 0\n");
    const auto sendAll = [this] {
        for (const KxStoredPlacementCase& c : kKxStoredPlacementCases) {
            if (c.text != nullptr)
                Call(c.cmd, kSettingsTarget, c.data, c.text);
        }
    };
    sendAll();
    Tick();
    sendAll();
    const std::string transcript = ReadFile(mTranscript);
    const std::string mark = "(a stored placement)";
    for (const KxStoredPlacementCase& c : kKxStoredPlacementCases) {
        if (c.text == nullptr)
            continue;
        const std::string message = std::to_string(c.cmd) + " " + std::to_string(kSettingsTarget) +
                                    " " + std::to_string(c.data) + " 0 \"" + c.text + "\"";
        for (const char* verb : {"expect ", "# after the end: "}) {
            const std::string line = LineOf(transcript, verb + message);
            ASSERT_FALSE(line.empty()) << c.name << ": " << verb << "\n" << transcript;
            const bool marked = line.size() >= mark.size() &&
                                line.compare(line.size() - mark.size(), mark.size(), mark) == 0;
            EXPECT_EQ(marked, c.stored) << c.name << ": " << line;
        }
    }
}

// After the close of the dialog alone, the library quits by itself once the
// main window had its ticks, or at once when the agent reports a box, which
// holds the ticks off; what the program still sends to the closed dialog is
// after the end.
TEST_F(KxAppLibEndingTest, AfterTheCloseOfTheLastWindowTheLibraryQuitsByItself)
{
    for (const bool box : {false, true}) {
        setenv("KXAPPLIB_ENDING", "1 close-last", 1);
        Start(kScenario.c_str());
        Tick();
        Tick();
        EXPECT_EQ(Seen(Call(CmdDeviceStatus, kDialog, 0, "x")),
                  std::vector<std::string>{kCloseDialog});
        EXPECT_TRUE(Call(CmdDeviceStatus, kDialog, 0, "on").empty());
        EXPECT_TRUE(Call(CmdDeviceStatus, kMainWindow, 0, "open").empty());
        std::vector<std::string> quit;
        if (box) {
            quit = Seen(Call(kKxTestAgentDialog, kKxTestAgentRefID, 0, "box\tQuestion\topen"));
        } else {
            for (int32_t tick = 1; tick < kKxAppLibTicksBeforeTheQuit; ++tick)
                EXPECT_TRUE(Tick().empty()) << "tick " << tick;
            quit = Seen(Tick());
        }
        EXPECT_EQ(quit, std::vector<std::string>{kQuit}) << (box ? "box" : "ticks");
        EXPECT_TRUE(Tick().empty());
        const std::string transcript = ReadFile(mTranscript);
        EXPECT_NE(transcript.find("# after the end: " + Message(CmdDeviceStatus, kDialog) + " 0"),
                  std::string::npos)
            << transcript;
        EXPECT_EQ(transcript.find("# after the end: " + Message(CmdDeviceStatus, kMainWindow)),
                  std::string::npos)
            << transcript;
        Stop();
    }
}

// The PSO dialogs share their id, and only job processing takes the
// library's close: after a close of that id alone, the start dialog's and
// the layout editor's requests to it are theirs; job processing's row
// request is after the end. A window of another id stays as it was.
TEST_F(KxAppLibEndingTest, AClosedPSOIdSilencesOnlyJobProcessing)
{
    const struct {
        const char* name;
        int32_t dialogs;  // the id the library made the PSO dialogs with
    } cases[] = {{"pso_dialogs", kDialog}, {"another_window", kDialog + 1}};
    for (const auto& c : cases) {
        setenv("KXAPPLIB_ENDING", "1 close-last", 1);
        Start(("wait 1\nsend CmdCreateMainWindow 0 100 0 \"0\"\nsend CmdPSODialogs 100 " +
               std::to_string(c.dialogs) + " 0\n" + kAfterTheMainWindow)
                  .c_str());
        Tick();
        Tick();
        EXPECT_EQ(Seen(Call(CmdPSOJobList, kDialog, -1, "")),
                  std::vector<std::string>{kCloseDialog})
            << c.name;
        Call(CmdPSOLayout, kDialog, -1, "");
        Call(CmdPSOWedgeRow, kDialog, 1, "");
        const std::string transcript = ReadFile(mTranscript);
        const bool pso = c.dialogs == kDialog;
        EXPECT_EQ(transcript.find("# after the end: " + Message(CmdPSOLayout, kDialog)) ==
                      std::string::npos,
                  pso)
            << c.name << "\n"
            << transcript;
        EXPECT_NE(transcript.find("# after the end: " + Message(CmdPSOWedgeRow, kDialog)),
                  std::string::npos)
            << c.name << "\n"
            << transcript;
        Stop();
    }
}

// With no window but the main one addressed yet, there is nothing to close
// alone: the library quits.
TEST_F(KxAppLibEndingTest, CloseLastWithOnlyTheMainWindowQuits)
{
    setenv("KXAPPLIB_ENDING", "1 close-last", 1);
    Start(kScenario.c_str());
    Tick();
    Tick();
    EXPECT_EQ(Seen(Call(CmdDeviceStatus, kMainWindow, 0, "x")), std::vector<std::string>{kQuit});
}

// The test agent's reports reach the stand-in only: a real library never
// sees them, so they are no message of the flow to end at.
TEST_F(KxAppLibEndingTest, TheTestAgentsReportsAreNotCounted)
{
    setenv("KXAPPLIB_ENDING", "2 quit", 1);
    Start(kScenario.c_str());
    Tick();
    Tick();
    EXPECT_TRUE(Call(CmdDeviceStatus, kDialog, 0, "x").empty());  // 1
    for (const int32_t report : {kKxTestAgentReport, kKxTestAgentDialog, kKxTestAgentWaited})
        EXPECT_TRUE(Call(report, kKxTestAgentRefID, kKxTestAgentOK, "done").empty()) << report;
    EXPECT_EQ(Seen(Call(CmdDeviceStatus, kDialog, 0, "y")), std::vector<std::string>{kQuit});  // 2
}

// An ending that does not read ends the run at start-up, saying why, as a
// scenario that cannot be played does.
TEST_F(KxAppLibEndingTest, AnEndingThatDoesNotReadEndsTheRun)
{
    const struct {
        const char* ending;
        const char* why;
    } bad[] = {
        {"0 quit", "no number from 1"},
        {"x quit", "no number from 1"},
        {"3", "none of quit, close and close-last"},
        {"3 stop", "none of quit, close and close-last"},
        {"3 close-all", "none of quit, close and close-last"},
        {"3 quit later", "is not tick"},
        {"3 quit tick 4", "more than N"},
    };
    for (const auto& c : bad) {
        setenv("KXAPPLIB_ENDING", c.ending, 1);
        EXPECT_EXIT(Start("wait 1\n"), testing::ExitedWithCode(kKxAppLibScenarioUnplayable),
                    std::string("KXAPPLIB_ENDING .*") + c.why)
            << c.ending;
        EXPECT_NE(ReadFile(mTranscript).find(std::string("# ending error: ")), std::string::npos)
            << c.ending;
    }
}

}  // namespace
