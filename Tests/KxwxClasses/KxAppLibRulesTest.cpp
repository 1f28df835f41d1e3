// The stand-in library's rules: which rule answers a message, what its
// answers copy, what it sends later from the ticks, and that a transcript
// of a run with rules replays without them.
#include <dirent.h>

#include <algorithm>

#include "KxAppLibStandInFixture.h"
#include "KxDataBase.h"
#include "KxMessageCmd.h"
#include "KxPatchLayout.h"
#include "KxTestAgentCodes.h"

namespace {

using kxtest::ReadFile;
using kxtest::WriteFile;
using standin::Arrival;

using KxAppLibRulesTest = standin::StandInTest;

std::vector<int32_t> Commands(const std::vector<Arrival>& arrivals)
{
    std::vector<int32_t> commands;
    for (const Arrival& arrival : arrivals) commands.push_back(arrival.cmd);
    return commands;
}

// Every rule answers with its own line number in data, so a case names the
// rule it expects by that line.
TEST_F(KxAppLibRulesTest, TheFirstRuleWhosePatternMatchesAnswers)
{
    UseRules(
        "on 8107 100 5 0\n"            // 1
        "  answer 1000 0 1 0\n"        // 2
        "on 8107 * 5\n"                // 3
        "  answer 1000 0 3 0\n"        // 4
        "on 6 * * * \"*.cxf\"\n"       // 5
        "  answer 1000 0 5 0\n"        // 6
        "on 6 * * * \"scan??.txt\"\n"  // 7
        "  answer 1000 0 7 0\n"        // 8
        "on 6 * * * \"a*b*c\"\n"       // 9
        "  answer 1000 0 9 0\n"        // 10
        "on 6 0 0 0 \"\"\n"            // 11
        "  answer 1000 0 11 0\n"       // 12
        "on 1111\n"                    // 13
        "  answer 1000 0 13 0\n");     // 14
    Start("# no scenario steps\n");
    const struct {
        int32_t cmd, target, data, data2;
        const char* text;
        int32_t rule;  // 0: none answers
    } cases[] = {
        {CmdTestChart, 100, 5, 0, "", 1},
        {CmdTestChart, 7, 5, 0, "", 3},
        {CmdTestChart, 100, 5, 1, "", 3},
        {CmdTestChart, 100, 4, 0, "", 0},
        {CmdOpenFile, 100, 0, 0, "/home/u/strip.cxf", 5},
        {CmdOpenFile, 100, 0, 0, "/home/u/strip.cxf.bak", 0},
        {CmdOpenFile, 100, 0, 0, "scan01.txt", 7},
        {CmdOpenFile, 100, 0, 0, "scan1.txt", 0},
        {CmdOpenFile, 100, 0, 0, "abcbc", 9},
        {CmdOpenFile, 100, 0, 0, "acb", 0},
        {CmdOpenFile, 0, 0, 0, "", 11},
        {CmdShowHelp, 0, 4, 4, "Measure", 13},
        {CmdExport, 100, 0, 0, "", 0},
    };
    for (const auto& c : cases) {
        const std::vector<Arrival> answers = Call(c.cmd, c.target, c.data, c.text, c.data2);
        if (c.rule == 0) {
            EXPECT_TRUE(answers.empty()) << c.cmd << " " << c.text;
            continue;
        }
        ASSERT_EQ(answers.size(), 1u) << c.cmd << " " << c.text;
        EXPECT_EQ(answers[0].data, c.rule) << c.cmd << " " << c.text;
    }
}

// A command code reads as a number or by its name, in every field that
// takes one: the two spellings give the same run.
TEST_F(KxAppLibRulesTest, RulesAndScenariosWrittenWithNamesRunAsWithNumbers)
{
    const struct {
        const char* rules;
        const char* scenario;
    } spellings[] = {
        {"on 7002 * -1 1\n"
         "  answer 4602 $target 34 0 \"Ready\"\n"
         "  send 4603 $target 0 0 \"Place it\"\n",
         "wait 1\nsend 8100 0 100 0 \"0\"\nexpect 1111 0\nanswer 1000 0 7 0\n"},
        {"on CmdSelectDevice * -1 1\n"
         "  answer CmdDeviceStatus $target 34 0 \"Ready\"\n"
         "  send CmdCurrentStatusText $target 0 0 \"Place it\"\n",
         "wait 1\nsend CmdCreateMainWindow 0 100 0 \"0\"\nexpect CmdShowHelp 0\n"
         "answer CmdInfoMessage 0 7 0\n"},
    };
    std::vector<std::vector<int32_t>> runs;
    for (const auto& spelling : spellings) {
        UseRules(spelling.rules);
        Start(spelling.scenario);
        std::vector<int32_t> run = Commands(Tick());
        for (const auto& arrivals :
             {Call(CmdSelectDevice, 100, -1, "", 1), Tick(), Call(CmdShowHelp, 0, 0, "")}) {
            const std::vector<int32_t> commands = Commands(arrivals);
            run.insert(run.end(), commands.begin(), commands.end());
        }
        Stop();
        EXPECT_NE(Transcript().find("# scenario done"), std::string::npos) << spelling.rules;
        runs.push_back(run);
    }
    EXPECT_EQ(runs[0], (std::vector<int32_t>{CmdCreateMainWindow, CmdDeviceStatus,
                                             CmdCurrentStatusText, CmdInfoMessage}));
    EXPECT_EQ(runs[1], runs[0]);
}

// The test agent's codes read by their names too, in every field.
TEST_F(KxAppLibRulesTest, AScenarioMayNameTheTestAgentsCodes)
{
    UseRules("");
    Start(
        "wait 1\nsend kKxTestAgentCommand kKxTestAgentRefID kKxTestAgentOK 0 \"windows\"\n"
        "expect kKxTestAgentReport kKxTestAgentRefID kKxTestAgentFailed\n");
    const std::vector<Arrival> sent = Tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd, kKxTestAgentCommand);
    EXPECT_EQ(sent[0].target, kKxTestAgentRefID);
    EXPECT_EQ(sent[0].data, kKxTestAgentOK);
    Call(kKxTestAgentReport, kKxTestAgentRefID, kKxTestAgentFailed, "frame");
    Stop();
    EXPECT_NE(Transcript().find("# scenario done"), std::string::npos) << Transcript();
}

// The automatic answers come first, then the scenario's expect line, and
// only then a rule.
TEST_F(KxAppLibRulesTest, AutomaticAnswersAndTheScenarioComeBeforeTheRules)
{
    UseRules(
        "on 1016\n  answer 1000 0 1 0\n"
        "on 12\n  answer 1000 0 2 0\n"
        "on 1101\n  answer 1000 0 3 0\n"
        "on 6\n  answer 1000 0 4 0\n");
    Start("expect 6 0\nanswer 1000 0 99 0\n");
    const struct {
        int32_t cmd, target, data;
        const char* text;
        std::vector<int32_t> answers;
    } cases[] = {
        {CmdAppDataValue, -1, 0, "ExpertMode", {CmdAppDataValue}},
        {CmdQuit, 0, 0, "", {CmdQuit}},
        {CmdCloseWindow, 90, 0, "", {CmdCloseWindow}},
        {CmdOpenFile, 0, 0, "first.txt", {CmdInfoMessage}},   // the scenario's
        {CmdOpenFile, 0, 0, "second.txt", {CmdInfoMessage}},  // the rule's
    };
    std::vector<int32_t> data;
    for (const auto& c : cases) {
        const std::vector<Arrival> answers = Call(c.cmd, c.target, c.data, c.text);
        EXPECT_EQ(Commands(answers), c.answers) << c.cmd;
        for (const Arrival& answer : answers) {
            if (answer.cmd == CmdInfoMessage)
                data.push_back(answer.data);
        }
    }
    EXPECT_EQ(data, (std::vector<int32_t>{99, 4}));
}

// Answers copy the fields of the message that fired the rule and named
// values; nothing is computed.
TEST_F(KxAppLibRulesTest, AnswersCopyTheMessageAndNamedValues)
{
    UseRules(
        "on 7002 * 3 0\n"
        "  set device \"eXact\"\n"
        "  set id $data\n"
        "on 7002 * -1 1\n"
        "  answer 4611 $target 0 0 $device\n"
        "  answer 3 $target $id $data2 $id\n"
        "  answer $cmd $data $data2 $target $text\n"
        "  answer 10709 $target $missing 0 $missing\n"
        "  answer 10710 $target $device 0 \"$device\"\n"
        "  answer 1103 $target 0 0 \"${device} on ${target}:${missing} ${1x} ${\"\n");
    Start("# rules only\n");
    EXPECT_TRUE(Call(CmdSelectDevice, 100, 3, "").empty());
    const std::vector<Arrival> answers = Call(CmdSelectDevice, 100, -1, "tail text", 1);
    ASSERT_EQ(answers.size(), 6u);
    const struct {
        int32_t cmd, target, data, data2;
        const char* text;
    } expected[] = {
        {CmdDeviceOptionsDialog, 100, 0, 0, "eXact"},
        {CmdItemUpdate, 100, 3, 1, "3"},
        {CmdSelectDevice, -1, 1, 100, "tail text"},
        {CmdDeviceSerial, 100, 0, 0, ""},                    // unset: empty, 0
        {CmdDeviceFilter, 100, 0, 0, "$device"},             // not a number: 0; quoted stays
        {CmdSetTitle, 100, 0, 0, "eXact on 100: ${1x} ${"},  // copies inside a quoted text
    };
    for (size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].cmd, expected[i].cmd) << i;
        EXPECT_EQ(answers[i].target, expected[i].target) << i;
        EXPECT_EQ(answers[i].data, expected[i].data) << i;
        EXPECT_EQ(answers[i].data2, expected[i].data2) << i;
        EXPECT_EQ(answers[i].text, expected[i].text) << i;
    }
}

TEST_F(KxAppLibRulesTest, ConditionsChooseBetweenRulesByNamedValues)
{
    UseRules(
        "on 8105 * 1\n"
        "  set options create\n"
        "on 4611 * 1\n"
        "  when options create\n"
        "  set options \"\"\n"
        "  answer 4611 $target 0 0 eXact\n"
        "on 4611 * 1\n"
        "  answer 4611 $target 1 0\n");
    Start("# rules only\n");
    const std::vector<Arrival> before = Call(CmdDeviceOptionsDialog, 100, 1, "");
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].data, 1) << "no option dialog asked for yet: show the existing one";
    Call(CmdMeasureStartStop, 100, 1, "");
    const std::vector<Arrival> created = Call(CmdDeviceOptionsDialog, 100, 1, "");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].data, 0);
    EXPECT_EQ(created[0].text, "eXact");
    EXPECT_EQ(Call(CmdDeviceOptionsDialog, 100, 1, "")[0].data, 1);
}

// An "end_unless" line in a sequence ends it unless the named value holds; a
// scenario's "set" gives the rules their named values.
TEST_F(KxAppLibRulesTest, ASequenceGoesOnOnlyWhileItsConditionHolds)
{
    UseRules(
        "on 8107\n"
        "  start measure\n"
        "on 8105 * 0\n"
        "  set connected \"\"\n"
        "sequence measure\n"
        "  end_unless connected yes\n"
        "  send 3011 $target $format 0 $colors\n"
        "  end_unless connected yes\n"
        "  send 4607 $target 1 1 \"complete\"\n");
    Start(
        "set format 3\n"
        "set colors 00FF\n"
        "set connected yes\n");
    Tick();
    Call(CmdTestChart, 100, 0, "");
    const std::vector<Arrival> measured = Tick();
    ASSERT_EQ(Commands(measured), (std::vector<int32_t>{CmdPatchColors, CmdMeasurementState}));
    EXPECT_EQ(measured[0].data, 3);
    EXPECT_EQ(measured[0].text, "00FF");

    Call(CmdMeasureStartStop, 100, 0, "");
    Call(CmdTestChart, 100, 1, "");
    EXPECT_TRUE(Tick().empty()) << "not connected: the sequence ends at once";
    EXPECT_TRUE(Tick().empty());
}

// A watch learns of every message that matches it, whoever answers it: an
// expect line of the scenario, an automatic answer or a rule; its
// conditions hold as for a rule, and it runs before the answer.
TEST_F(KxAppLibRulesTest, WatchesSeeEveryMatchingMessageWhoeverAnswersIt)
{
    UseRules(
        "watch 8105 * 2\n"
        "  set seen \"${seen}+\"\n"
        "watch 8105\n"
        "  when armed yes\n"
        "  stop repeat\n"
        "watch 12\n"
        "  set seen \"${seen}quit\"\n"
        "on 8105 * 2\n"
        "  answer 1000 0 0 0 $seen\n"
        "on 8104\n"
        "  set armed yes\n"
        "  start repeat\n"
        "sequence repeat\n"
        "  send 4607 100 1 1 again\n"
        "  start repeat\n");
    Start("expect 8105 100 2\nanswer 1000 0 7 0 scenario\n");
    // The scenario's expect line takes the first one, the rule the second,
    // which sees what both watches set before it.
    ASSERT_EQ(Call(CmdMeasureStartStop, 100, 2, "").at(0).text, "scenario");
    ASSERT_EQ(Call(CmdMeasureStartStop, 100, 2, "").at(0).text, "++");
    Call(CmdQuit, 0, 0, "");  // answered automatically
    EXPECT_EQ(Call(CmdMeasureStartStop, 100, 2, "").at(0).text, "++quit+");

    // A watch's condition: the repeat runs on until a watch that holds stops it.
    Call(CmdSaveReport, 100, 0, "");
    EXPECT_EQ(Commands(Tick()), std::vector<int32_t>{CmdMeasurementState});
    EXPECT_EQ(Commands(Tick()), std::vector<int32_t>{CmdMeasurementState});
    Call(CmdMeasureStartStop, 100, 1, "");
    EXPECT_TRUE(Tick().empty());
    EXPECT_NE(ReadFile(mTranscript).find("# watch line 3"), std::string::npos);
}

// The canned instrument measures any chart in at most twelve steps, a
// twelfth of it at a time, ending on the chart's own colours; a chart
// changed under it ends the measurement.
TEST_F(KxAppLibRulesTest, TheCannedInstrumentMeasuresAChartInAFewSteps)
{
    UseRules(
        "on 6\n"
        "  set colors $text\n"
        "on 8107\n"
        "  canned start\n"
        "  answer 3011 0 0 0 $dcmeasuring\n"
        "on 8104\n"
        "  canned measure\n"
        "  answer 3011 0 0 0 $dccolors\n"
        "  answer 3012 0 0 0 $dcmeasuring\n");
    Start("# rules only\n");
    const struct {
        size_t patches;
        size_t steps;
    } cases[] = {{1, 1}, {12, 12}, {13, 7}, {72, 12}};
    for (const auto& c : cases) {
        std::string chart;
        for (size_t patch = 0; patch < c.patches; ++patch) {
            char digits[17];
            std::snprintf(digits, sizeof digits, "%06zX", patch + 1);
            chart += std::string(digits) + std::string(42, '0');
        }
        Call(CmdOpenFile, 0, 0, chart.c_str());
        EXPECT_EQ(Call(CmdTestChart, 0, 0, "").at(0).text, "yes");
        size_t steps = 0;
        std::vector<Arrival> measured;
        do {
            measured = Call(CmdSaveReport, 0, 0, "");
            ASSERT_EQ(measured.size(), 2u);
        } while (++steps < 20 && measured[1].text == "yes");
        EXPECT_EQ(steps, c.steps) << c.patches;
        EXPECT_EQ(measured[1].text, "done") << c.patches;
        EXPECT_EQ(measured[0].text, chart) << c.patches;
    }
    Call(CmdTestChart, 0, 0, "");
    Call(CmdOpenFile, 0, 0, std::string(96, '1').c_str());
    EXPECT_EQ(Call(CmdSaveReport, 0, 0, "").at(1).text, "") << "the chart changed";
    EXPECT_EQ(Call(CmdTestChart, 0, 0, "").at(0).text, "yes");
    Call(CmdOpenFile, 0, 0, "");
    EXPECT_EQ(Call(CmdTestChart, 0, 0, "").at(0).text, "") << "no patches";
}

// The library's quit ends the program: what the rules would send later
// never reaches a closing window, whoever sent the quit.
TEST_F(KxAppLibRulesTest, AQuitStopsEveryRunningSequence)
{
    UseRules(
        "on 8104\n"
        "  start repeat\n"
        "  send 1000 0 0 0 later\n"
        "sequence repeat\n"
        "  send 4607 100 1 1 again\n"
        "  start repeat\n");
    const struct {
        const char* scenario;
        bool windowQuits;  // else the scenario sends the quit at the second tick
    } cases[] = {{"wait 2\nsend 12 0 0 0\n", false}, {"# rules only\n", true}};
    for (const auto& c : cases) {
        Start(c.scenario);
        Call(CmdSaveReport, 100, 0, "");
        EXPECT_EQ(Commands(Tick()), (std::vector<int32_t>{CmdMeasurementState, CmdInfoMessage}));
        if (c.windowQuits) {
            EXPECT_EQ(Commands(Call(CmdQuit, 0, 0, "")), std::vector<int32_t>{CmdQuit});
        }
        for (int tick = 0; tick < 4; ++tick) {
            for (const Arrival& arrival : Tick()) EXPECT_EQ(arrival.cmd, CmdQuit) << c.scenario;
        }
        Stop();
    }
}

// A quit addressed to a window closes that window alone: the program goes
// on, and so do the rules' sequences.
TEST_F(KxAppLibRulesTest, AQuitOfOneWindowLeavesTheSequencesRunning)
{
    UseRules(
        "on 8104\n"
        "  start repeat\n"
        "sequence repeat\n"
        "  send 4607 100 1 1 again\n"
        "  start repeat\n");
    Start("wait 2\nsend 12 200 0 0\n");
    Call(CmdSaveReport, 100, 0, "");
    EXPECT_EQ(Commands(Tick()), std::vector<int32_t>{CmdMeasurementState});
    EXPECT_EQ(Commands(Tick()), (std::vector<int32_t>{CmdQuit, CmdMeasurementState}));
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(Commands(Tick()), std::vector<int32_t>{CmdMeasurementState}) << tick;
}

// The send and wait lines of a rule, and named sequences, go out from the
// ticks that follow, with the scenario's timing.
TEST_F(KxAppLibRulesTest, SendsAndSequencesGoOutFromLaterTicks)
{
    UseRules(
        "on 8105 * 1\n"
        "  answer 4602 $target 34 0 \"Ready to measure\"\n"
        "  start measure\n"
        "on 8105 * 0\n"
        "  stop measure\n"
        "on 8104\n"
        "  send 1000 0 87 0 first\n"
        "  wait 2\n"
        "  send 1000 0 87 0 $text\n"
        "sequence measure\n"
        "  send 4603 $target 0 0 \"Measure patch 1\"\n"
        "  wait 1\n"
        "  send 4603 $target 0 0 \"Measure patch 2\"\n"
        "  wait 1\n"
        "  send 4602 $target 404 0 \"Measured\"\n");
    Start("# rules only\n");
    EXPECT_EQ(Commands(Call(CmdMeasureStartStop, 100, 1, "")),
              std::vector<int32_t>{CmdDeviceStatus});
    const std::vector<Arrival> first = Tick();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].text, "Measure patch 1");
    EXPECT_EQ(first[0].target, 100) << "the sequence sees the message that started it";
    EXPECT_EQ(Tick().at(0).text, "Measure patch 2");
    EXPECT_EQ(Tick().at(0).data, kKxDeviceMeasured);
    EXPECT_TRUE(Tick().empty());

    // Started again and stopped before its end; a rule's own sends run beside it.
    Call(CmdMeasureStartStop, 100, 1, "");
    EXPECT_TRUE(Call(CmdSaveReport, 0, 0, "second").empty());
    EXPECT_EQ(Commands(Tick()), (std::vector<int32_t>{CmdCurrentStatusText, CmdInfoMessage}));
    Call(CmdMeasureStartStop, 100, 0, "");
    EXPECT_TRUE(Tick().empty());
    const std::vector<Arrival> last = Tick();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].text, "second");
    EXPECT_TRUE(Tick().empty());
}

// Rule answers are ordinary transcript lines: played back as a scenario
// with the rules off, the transcript gives the same run again.
TEST_F(KxAppLibRulesTest, ATranscriptOfARunWithRulesReplaysWithout)
{
    UseRules(
        "on 7002 * -1 1\n"
        "  answer 4602 $target 34 0 \"Ready to measure\"\n"
        "  send 4603 $target 0 0 \"Place the instrument\"\n"
        "on 1111\n"
        "  answer 1000 0 87 0 \"No help\"\n");
    auto run = [this] {
        Call(CmdSelectDevice, 100, -1, "", 1);
        Tick();
        Tick();
        Call(CmdShowHelp, 0, 0, "Measure");
        Call(CmdPrefValue, -1, 0, "Key");
        Stop();
    };
    Start("wait 1\nsend 8100 0 100 0 \"0\"\n");
    const size_t first = mRecorder.mArrivals.size();
    const int firstCall = mCalls;
    run();
    const std::vector<Arrival> withRules(mRecorder.mArrivals.begin() + static_cast<long>(first),
                                         mRecorder.mArrivals.end());
    const std::string transcript = Transcript();
    EXPECT_NE(transcript.find("# rule line 1"), std::string::npos) << transcript;

    WriteFile(mFolder / "replay.scenario", ReadFile(mTranscript));
    setenv("KXAPPLIB_RULES", "none", 1);
    setenv("KXAPPLIB_SCENARIO", (mFolder / "replay.scenario").c_str(), 1);
    Start(nullptr);
    const size_t second = mRecorder.mArrivals.size();
    const int secondCall = mCalls;
    run();
    const std::vector<Arrival> replayed(mRecorder.mArrivals.begin() + static_cast<long>(second),
                                        mRecorder.mArrivals.end());
    ASSERT_EQ(replayed.size(), withRules.size());
    for (size_t i = 0; i < replayed.size(); ++i) {
        EXPECT_EQ(replayed[i].cmd, withRules[i].cmd) << i;
        EXPECT_EQ(replayed[i].text, withRules[i].text) << i;
        EXPECT_EQ(replayed[i].during - secondCall, withRules[i].during - firstCall) << i;
    }
    EXPECT_NE(Transcript().find("# scenario done"), std::string::npos);
}

// Rules that answer each other's answers stop at a fixed depth instead of
// running the stack out.
TEST_F(KxAppLibRulesTest, RulesThatAnswerEachOtherStopAtAFixedDepth)
{
    mRecorder.mReact = [this](const KxMessage& message) {
        if (message.GetCmd() == CmdEcho)  // the main window answers an echo at once
            mRecorder.CallApp(KxMessage(CmdEcho, 100, 0, "", 0));
    };
    UseRules("on 8109\n  answer 8109 $target 0 0\n");
    Start("# rules only\n");
    const std::vector<Arrival> echoes = Call(CmdEcho, 100, 0, "");
    EXPECT_FALSE(echoes.empty());
    EXPECT_LT(echoes.size(), 64u);
    EXPECT_NE(Transcript().find("not applied: its answers nest too deep"), std::string::npos);
}

// An included file's rules take its place in the order: the first rule that
// matches still wins, across files.
TEST_F(KxAppLibRulesTest, IncludedRulesTakeTheirPlaceInTheOrder)
{
    WriteFile(mFolder / "more.rules",
              "on 6\n  answer 1000 0 2 0\n"
              "on 7\n  answer 1000 0 2 0\n"
              "sequence later\n  send 1000 0 3 0\n");
    UseRules(
        "on 7\n  answer 1000 0 1 0\n"
        "include " +
        (mFolder / "more.rules") +
        "\n"
        "on 6\n  answer 1000 0 4 0\n"
        "on 1111\n  start later\n");
    Start("# rules only\n");
    EXPECT_EQ(Call(CmdExport, 0, 0, "").at(0).data, 1);
    EXPECT_EQ(Call(CmdOpenFile, 0, 0, "").at(0).data, 2);
    Call(CmdShowHelp, 0, 0, "");
    EXPECT_EQ(Tick().at(0).data, 3);
    Stop();

    // A file that includes itself is an error, not an endless read.
    WriteFile(mFolder / "loop.rules", "include " + (mFolder / "loop.rules") + "\n");
    UseRules("include " + (mFolder / "loop.rules") + "\n");
    Start("# rules only\n");
    EXPECT_NE(ReadFile(mTranscript).find("includes nest too deep"), std::string::npos);
}

TEST_F(KxAppLibRulesTest, BadRuleFilesAreReportedAndAnswerNothing)
{
    const char* bad[] = {
        "answer 1000 0 0 0\n",                             // before any rule
        "on\n",                                            // no code
        "on x\n",                                          // not a number
        "on 6\n  answer 1000 0 zero 0\n",                  // bad number
        "on 6\n  answer 1000 $0 0 0\n",                    // bad copy
        "on 6\n  send 1000 0 0 0\n  answer 1000 0 0 0\n",  // answer after send
        "on 6\n  answer 1000 0 0 0\n  when a b\n",         // when after an answer
        "on 6\n  start nothing\n",                         // no such sequence
        "on 6\n  set data 1\n",                            // a field's name
        "on 6\n  jump 3\n",                                // unknown line
        "sequence s\n  answer 1000 0 0 0\n",               // a sequence cannot answer
        "sequence s\nsequence s\n",                        // twice
        "on 6\n  answer 1000 0 0 0 @NoSuchRecord\n",       // missing record
        "on 6\n  wait -1\n",                               // negative wait
        "include NoSuchRules\n",                           // missing file
        "on 6\ninclude Default\n  answer 1000 0 0 0\n",    // a rule does not go on after an include
        "on 6\n  store 1st put $text\n",                   // a list's name
        "on 6\n  store jobs keep $text\n",                 // unknown store verb
        "on 6\n  store jobs get\n",                        // no index
        "records jobs \"Customer = x\"\n",                 // a canned record naming nothing
        "records jobs @NoSuchRecord\n",                    // missing canned record
        "watch\n",                                         // no code
        "watch 6\n  answer 1000 0 0 0\n",                  // a watch answers nothing
        "watch 6\n  send 1000 0 0 0\n",                    // nor sends later
        "watch 6\n  wait 1\n",                             // nor waits
        "watch 6\n  device close\n",                       // nor acts on an instrument
        "watch 6\n  write report\n",                       // nor writes a file
        "watch 6\n  set a 1\n  when a 1\n",                // when after a line
        "watch 6\n  stop nothing\n",                       // no such sequence
        "on 6\n  canned calibrate\n",                      // not a step of the canned instrument
        "watch 6\n  readable\n",                           // no name
        "watch 6\n  readable importable\n",                // no patterns
        "sequence s\n  when a 1\n",                        // a rule's guard in a sequence
        "on 6\n  end_unless a 1\n",                        // a sequence's end in a rule
        "on CmdNoSuchCommand\n",                           // no code of that name
        "on 6\n  send CmdNoSuchCommand 0 0 0\n",           // nor here
    };
    for (const char* rules : bad) {
        UseRules(std::string(rules) + "on 1111\n  answer 1000 0 0 0\n");
        Start("# rules only\n");
        EXPECT_TRUE(Call(CmdShowHelp, 0, 0, "Measure").empty()) << rules;
        EXPECT_TRUE(Call(CmdOpenFile, 0, 0, "a.txt").empty()) << rules;
        EXPECT_NE(ReadFile(mTranscript).find("# rules error: line "), std::string::npos) << rules;
        Stop();
    }
}

// The canned records that the default start-up and rules send are in the
// forms the windows read.
TEST_F(KxAppLibRulesTest, TheCannedRecordsAreInTheFormsTheWindowsRead)
{
    const std::string folder = RecordsFolder();
    int colourRecords = 0;
    DIR* dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() < 8 || name.compare(name.size() - 7, 7, ".colors") != 0)
            continue;
        ++colourRecords;
        const std::string text = ReadFile(folder + name);
        int32_t count = 0;
        EXPECT_NE(KxDecodePatchColors(text.data(), text.size(), count), nullptr) << name;
        EXPECT_GT(count, 0) << name;
        EXPECT_EQ(text.size() % 48, 0u) << name << ": whole patches only";
    }
    closedir(dir);
    EXPECT_GE(colourRecords, 3);

    KxDataBase evaluation;
    const std::string text = ReadFile(folder + "Evaluation.txt");
    evaluation.ReadFromString(KxString(text.data(), static_cast<long>(text.size())));
    EXPECT_EQ(evaluation.GetInt("12/Score", -1), 87);
    EXPECT_LE(evaluation.GetInt("14/Score", 101), 100) << "accepted";
    for (int category = 0; category <= 10; ++category) {
        const std::string key = std::to_string(category) + "/Score";
        const int score = evaluation.GetInt(key.c_str(), 1000);
        EXPECT_TRUE(score < 0 || score <= 100) << category;
    }

    // A TVI text: channel, density, flag, n nominal values, four blocks of
    // m pairs, nothing after.
    for (const char* name : {"TVICyan.txt", "TVIMagenta.txt", "TVIYellow.txt", "TVIBlack.txt"}) {
        std::istringstream words(ReadFile(folder + name));
        std::string channel, density;
        int flag = -1;
        size_t n = 0;
        words >> channel >> density >> flag >> n;
        std::vector<double> nominal(n);
        for (double& value : nominal) words >> value;
        for (int block = 0; block < 4; ++block) {
            size_t m = 0;
            words >> m;
            EXPECT_GT(m, 0u) << name;
            for (size_t i = 0; i < m; ++i) {
                double tone = 0;
                double increase = 0;
                words >> tone >> increase;
                EXPECT_NE(std::find(nominal.begin(), nominal.end(), tone), nominal.end()) << name;
            }
        }
        EXPECT_TRUE(static_cast<bool>(words)) << name;
        std::string rest;
        EXPECT_FALSE(words >> rest) << name << ": " << rest;
    }
}

// A person's measurement with the default start-up and rules: the chosen
// instrument connects, measures the chart after a few seconds, and the
// evaluation, report and TVI page follow the window's requests.
TEST_F(KxAppLibRulesTest, TheDefaultRulesMeasureEvaluateAndReport)
{
    unsetenv("KXAPPLIB_SCENARIO");
    unsetenv("KXAPPLIB_RULES");
    Start(nullptr);
    for (int tick = 0; tick < 3; ++tick) Tick();  // the start-up
    for (const int32_t data : {-1, 3, -3}) Call(CmdSelectDevice, 100, data, "");
    Call(CmdSelectDevice, 100, -1, "", 1);
    std::vector<Arrival> measured;
    for (int tick = 0; tick < 40 && measured.empty(); ++tick) {
        for (const Arrival& arrival : Tick()) {
            if (arrival.cmd == CmdMeasurementState)
                measured.push_back(arrival);
        }
    }
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].data, 1) << "complete";
    EXPECT_EQ(measured[0].data2, 1) << "results available";

    const std::string folder = RecordsFolder();
    Call(CmdMeasureStartStop, 100, 2, "");  // the acknowledgement
    Call(CmdEvaluationMethod, 100, 1, "");
    std::vector<Arrival> evaluated = Call(CmdEvaluation, 100, 0, "");
    ASSERT_EQ(Commands(evaluated),
              (std::vector<int32_t>{CmdEvaluation, CmdTVIResult, CmdItemUpdate}));
    EXPECT_EQ(evaluated[0].text, ReadFile(folder + "Evaluation.txt"));
    EXPECT_EQ(evaluated[1].text, ReadFile(folder + "TVICyan.txt"));
    Call(CmdTVISelection, 100, 3, "");
    evaluated = Call(CmdEvaluation, 100, 0, "");
    ASSERT_EQ(evaluated.size(), 3u);
    EXPECT_EQ(evaluated[1].text, ReadFile(folder + "TVIBlack.txt"));
    EXPECT_EQ(Call(CmdReport, 100, 0, "").at(0).text, ReadFile(folder + "MeasuredReport.html"));

    // The label dialog asks with target 0 and gets the label's texts as
    // "name TAB value", with what the Info page and the choices gave.
    Call(CmdJobInfo, 100, 1, "Job 42");
    const std::vector<Arrival> label = Call(CmdReport, 0, 0, "");
    EXPECT_EQ(Commands(label), (std::vector<int32_t>{CmdReport, CmdEvaluation, CmdItemUpdate}));
    std::vector<std::string> values;
    for (const Arrival& arrival : Tick()) {
        if (arrival.cmd == CmdItemUpdate)
            values.push_back(arrival.text);
    }
    for (const char* value : {"ReportJobInfo\tJob 42", "MeasurementDevice\teXact",
                              "PrintingStandard\tCoated paper", "Category\tCategory"}) {
        EXPECT_NE(std::find(values.begin(), values.end(), value), values.end()) << value;
    }

    // Another chart is not measured yet.
    Call(CmdTestChart, 100, 1, "");
    EXPECT_EQ(Call(CmdEvaluation, 100, 0, "").at(0).text, "");
    EXPECT_EQ(Call(CmdReport, 100, 0, "").at(0).text, ReadFile(folder + "Report.html"));
}

// The canned instrument's patches arrive a few at a tick, from an unmeasured
// (white) chart to the canned colours; the completion then comes again with
// another text at later ticks until the window acknowledges it, and never
// after that.
TEST_F(KxAppLibRulesTest, TheDefaultRulesMeasurePatchByPatchAndRepeatTheCompletionUntilSeen)
{
    unsetenv("KXAPPLIB_SCENARIO");
    unsetenv("KXAPPLIB_RULES");
    Start(nullptr);
    for (int tick = 0; tick < 3; ++tick) Tick();  // the start-up
    Call(CmdSelectDevice, 100, -1, "", 1);
    std::vector<std::string> charts;
    std::vector<std::string> completions;
    for (int tick = 0; tick < 80 && completions.size() < 3; ++tick) {
        for (const Arrival& arrival : Tick()) {
            if (arrival.cmd == CmdPatchColors && completions.empty())
                charts.push_back(arrival.text);
            if (arrival.cmd == CmdMeasurementState)
                completions.push_back(arrival.text);
        }
    }
    const std::string canned = ReadFile(RecordsFolder() + "TessalineV3.colors");
    ASSERT_GE(charts.size(), 3u);
    int32_t count = 0;
    const std::unique_ptr<uint8_t[]> first =
        KxDecodePatchColors(charts.front().data(), charts.front().size(), count);
    ASSERT_EQ(count, 72);
    EXPECT_TRUE(std::all_of(first.get(), first.get() + 3 * count, [](uint8_t b) {
        return b == 255;
    })) << "unmeasured patches are white";
    EXPECT_NE(charts[1], charts.front());
    EXPECT_NE(charts[1], canned) << "not all at once";
    EXPECT_EQ(charts.back(), canned);
    ASSERT_EQ(completions.size(), 3u);
    EXPECT_NE(completions[1], completions[0]);
    EXPECT_NE(completions[2], completions[1]);

    Call(CmdMeasureStartStop, 100, 2, "");  // the acknowledgement
    for (int tick = 0; tick < 20; ++tick) {
        for (const Arrival& arrival : Tick()) EXPECT_NE(arrival.cmd, CmdMeasurementState);
    }
}

// A measurement interrupted halfway: Disconnect ends it without a
// completion, and another chart is measured anew from its start, so that no
// completion comes for a chart only partly measured.
TEST_F(KxAppLibRulesTest, TheDefaultRulesEndAnInterruptedMeasurement)
{
    const struct {
        const char* name;
        int32_t cmd, data;
        const char* chart;  // the record measured to the end; null: none
    } cases[] = {
        {"disconnect", CmdMeasureStartStop, 0, nullptr},
        {"another chart", CmdTestChart, 2, "TessalineV2OneLine.colors"},
    };
    unsetenv("KXAPPLIB_SCENARIO");
    unsetenv("KXAPPLIB_RULES");
    for (const auto& c : cases) {
        Start(nullptr);
        for (int tick = 0; tick < 3; ++tick) Tick();  // the start-up
        Call(CmdSelectDevice, 100, -1, "", 1);
        bool halfway = false;
        for (int tick = 0; tick < 40 && !halfway; ++tick) {
            for (const Arrival& arrival : Tick())
                halfway = halfway || arrival.text == "Patch 36 of 72 measured";
        }
        ASSERT_TRUE(halfway) << c.name;
        Call(c.cmd, 100, c.data, "");
        std::string chart;
        size_t completions = 0;
        for (int tick = 0; tick < 60; ++tick) {
            for (const Arrival& arrival : Tick()) {
                if (arrival.cmd == CmdPatchColors && completions == 0)
                    chart = arrival.text;
                completions += arrival.cmd == CmdMeasurementState;
            }
        }
        if (c.chart == nullptr) {
            EXPECT_EQ(completions, 0u) << c.name;
        } else {
            EXPECT_GT(completions, 0u) << c.name;
            EXPECT_EQ(chart, ReadFile(RecordsFolder() + c.chart)) << c.name;
        }
        Stop();
    }
}

// Closing job processing sends 8127 data 0, and so does the close that the
// library's answer causes: the start dialog comes back once.
TEST_F(KxAppLibRulesTest, TheDefaultRulesCloseAJobOnce)
{
    mRecorder.mReact = [this](const KxMessage& message) {
        if (message.GetCmd() == CmdPSODialogs && message.GetData() == -3 && message.GetData2() != 1)
            mRecorder.CallApp(KxMessage(CmdPSOJobOpen, 200, 0, "", 0));
    };
    unsetenv("KXAPPLIB_SCENARIO");
    Start(nullptr);
    for (int tick = 0; tick < 3; ++tick) Tick();  // the start-up
    const std::vector<Arrival> opened = Call(CmdPSOJobOpen, 200, 1, "", 0);
    const std::vector<int32_t> openedCommands = Commands(opened);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(openedCommands.front(), CmdPSOJobHeader) << "the header comes first";
    EXPECT_EQ(openedCommands.back(), CmdPSODialogs) << "then job processing opens";
    EXPECT_EQ(opened.back().target, 100) << "to the main window";
    EXPECT_EQ(opened.back().data2, 1);
    std::vector<int32_t> closes;
    for (const Arrival& arrival : Call(CmdPSOJobOpen, 200, 0, "", 0)) {
        if (arrival.cmd == CmdPSODialogs)
            closes.push_back(arrival.data2);
    }
    EXPECT_EQ(closes, std::vector<int32_t>{0});
}

// The library echoes every close request to the id that asked, the barbieri
// wizard's after a confirmed abort as well: the window that asked takes it,
// also where another window shares the id.
TEST_F(KxAppLibRulesTest, TheDefaultRulesEchoEveryCloseRequest)
{
    const int32_t kAbortMeasurement = 10;
    const struct {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> before;  // cmd, data
    } cases[] = {
        {"after a confirmed abort", {{CmdDeviceOption, kAbortMeasurement}}},
        {"after stop", {{CmdDeviceOption, kAbortMeasurement}, {CmdDeviceMeasuring, 0}}},
        {"without a measurement", {}},
    };
    for (const auto& c : cases) {
        Stop();
        setenv("KXAPPLIB_RULES", "Default", 1);
        Start("# the default rules alone\n");
        Call(CmdSelectDevice, 100, 1, "");
        for (const auto& [cmd, data] : c.before) Call(cmd, 100, data, "");
        const std::vector<Arrival> answers = Call(CmdCloseWindow, 100, 0, "");
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0].cmd, CmdCloseWindow) << c.name;
        EXPECT_EQ(answers[0].target, 100) << c.name;
        EXPECT_EQ(answers[0].data, 0) << c.name;
    }
}

// What a person meets: the default rules answer the requests of the main
// window's pages and menus.
TEST_F(KxAppLibRulesTest, TheDefaultRulesAnswerWhatTheMainWindowAsks)
{
    setenv("KXAPPLIB_RULES", "Default", 1);
    Start("# the default rules alone\n");
    EXPECT_EQ(ReadFile(mTranscript).find("error"), std::string::npos) << ReadFile(mTranscript);
    const std::string strip = mFolder / "strip.txt";
    WriteFile(strip, "CGATS.17\n");

    // Choosing an instrument: the four 7002 of the choice.
    EXPECT_TRUE(Call(CmdSelectDevice, 100, -1, "").empty());
    EXPECT_TRUE(Call(CmdSelectDevice, 100, 3, "").empty());
    EXPECT_TRUE(Call(CmdSelectDevice, 100, -3, "").empty());
    const std::vector<Arrival> connected = Call(CmdSelectDevice, 100, -1, "", 1);
    std::vector<int32_t> statuses;
    std::string optionDialog;
    for (const Arrival& arrival : connected) {
        EXPECT_EQ(arrival.target, 100) << arrival.cmd;
        if (arrival.cmd == CmdDeviceStatus)
            statuses.push_back(arrival.data);
        if (arrival.cmd == CmdDeviceOptionsDialog)
            optionDialog = arrival.text;
    }
    EXPECT_EQ(statuses, (std::vector<int32_t>{kKxDeviceAttached, kKxDeviceConnected}));
    EXPECT_EQ(optionDialog, "eXact");

    // Requests of the pages and menus, each answered inside the call (among
    // the answers, the one named).
    const struct {
        int32_t cmd, target, data;
        const char* text;
        int32_t answer;
    } requests[] = {
        {CmdMeasureStartStop, 100, 0, "", CmdDeviceStatus},
        {CmdMeasureStartStop, 100, 1, "", CmdDeviceStatus},
        {CmdDeviceOptionsDialog, 100, 1, "", CmdDeviceOptionsDialog},
        {CmdMeasureMode, 100, 1, "", CmdMeasureMode},
        {CmdSelectCondition, 100, 2, "M2", CmdSelectCondition},
        {CmdTestChart, 100, 0, "", CmdItemUpdate},
        {CmdTestChart, 100, 1, "", CmdItemUpdate},
        {CmdTestChart, 100, 2, "", CmdItemUpdate},
        {CmdTestChart, 100, 5, "", CmdItemUpdate},
        {CmdReference, 100, 1, "", CmdReference},
        {CmdEvaluation, 100, 0, "", CmdEvaluation},
        {CmdReport, 100, 0, "", CmdReport},
        {CmdOutputProfile, 100, 0, "Proof coated.icc", CmdOutputProfile},
        {CmdJobInfo, 100, -1, "Sample job", CmdJobInfo},
        {CmdOpenFile, 100, 0, strip.c_str(), CmdItemUpdate},
        {CmdShowHelp, 0, 0, "Main-Measure", CmdInfoMessage},
        {CmdPSOJobList, 200, -1, "", CmdItemUpdate},
        {CmdPSOJob, 200, -1, "", CmdPSOJob},
        {CmdPSOJobOpen, 200, 1, "", CmdPSODialogs},
    };
    for (const auto& r : requests) {
        const std::vector<int32_t> answers = Commands(Call(r.cmd, r.target, r.data, r.text));
        EXPECT_NE(std::find(answers.begin(), answers.end(), r.answer), answers.end())
            << r.cmd << " " << r.data;
    }
}

}  // namespace
