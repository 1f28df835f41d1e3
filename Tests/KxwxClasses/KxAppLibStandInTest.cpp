// The stand-in application library, loaded through the bridge as the program
// loads it, with its messages broadcast on the bus.
#include "KxAppLibStandInFixture.h"

#include <algorithm>

#include "KxAppLibScenario.h"
#include "KxMessageCmd.h"

namespace {

using kxtest::ReadFile;
using kxtest::WriteFile;
using standin::Arrival;

using KxAppLibStandInTest = standin::StandInTest;

TEST_F(KxAppLibStandInTest, SettingsAreAnsweredInsideTheRequestByKind)
{
    Start("");
    const int32_t kinds[] = {1013, 1016, 1018};
    for (const int32_t cmd : kinds)
        EXPECT_TRUE(Call(cmd, -1, 1, ("Key = value of " + std::to_string(cmd)).c_str()).empty());
    EXPECT_TRUE(Call(1013, -1, 1, "GUI/Main =  10 20 300 400").empty());

    const struct {
        int32_t cmd;
        const char* key;
        const char* answer;
    } cases[] = {
        {1013, "Key", "Key = value of 1013"},
        {1016, "Key", "Key = value of 1016"},
        {1018, "Key", "Key = value of 1018"},
        {1013, "GUI/Main", "GUI/Main =  10 20 300 400"},
        {1016, "GUI/Main", "GUI/Main = "},
        {1013, "Unknown", "Unknown = "},
        {1016, "ExpertMode", "ExpertMode = true"},  // canned: the Tools menu shows
        {1016, "ApplicationName", "ApplicationName = ZENTA"},
        {1018, "BarbieriDeviceAutoPositioning", "BarbieriDeviceAutoPositioning = false"},
    };
    for (const auto& c : cases) {
        const std::vector<Arrival> answers = Call(c.cmd, -1, 0, c.key);
        ASSERT_EQ(answers.size(), 1u) << c.cmd << " " << c.key;
        EXPECT_EQ(answers[0].cmd, c.cmd);
        EXPECT_EQ(answers[0].target, -1) << "addressed to the settings objects, never to 0";
        EXPECT_EQ(answers[0].data, 1);
        EXPECT_EQ(answers[0].text, c.answer);
    }
}

TEST_F(KxAppLibStandInTest, CloseAndQuitRequestsAreGrantedAtOnce)
{
    Start("");
    const struct {
        int32_t cmd;
        int32_t target;
    } cases[] = {{1101, 7}, {1101, 0}, {12, 0}};
    for (const auto& c : cases) {
        const std::vector<Arrival> answers = Call(c.cmd, c.target, 0, "");
        ASSERT_EQ(answers.size(), 1u) << c.cmd;
        EXPECT_EQ(answers[0].cmd, c.cmd);
        EXPECT_EQ(answers[0].target, c.target);
    }
    const std::vector<Arrival> placement = Call(1005, 0, 1, "PrinterName");
    ASSERT_EQ(placement.size(), 1u);
    EXPECT_EQ(placement[0].text, "PrinterName ");
    Call(1005, 0, 0, "PrinterName Label printer 2");
    EXPECT_EQ(Call(1005, 0, 1, "PrinterName")[0].text, "PrinterName Label printer 2");
}

// Sends come only inside ticks; answers only inside the call they answer.
TEST_F(KxAppLibStandInTest, ScenarioSendsFromTicksAndAnswersInsideTheCall)
{
    Start(
        "# a small run\n"
        "wait 2\n"
        "send 3 0 1 2 \"first\\tline\"\n"
        "expect 6 0 * * \"file.txt\"\n"
        "answer 1000 0 0 0 opened it\n"
        "send 1103 100 0 0\n");
    EXPECT_TRUE(Tick().empty());
    EXPECT_TRUE(Call(6, 0, 0, "early.txt").empty()) << "the scenario is not at its expect yet";
    const std::vector<Arrival> second = Tick();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].cmd, 3);
    EXPECT_EQ(second[0].data, 1);
    EXPECT_EQ(second[0].data2, 2);
    EXPECT_EQ(second[0].text, "first\tline");
    EXPECT_TRUE(Tick().empty()) << "waiting for the expect";
    EXPECT_TRUE(Call(6, 0, 0, "other.txt").empty());
    const std::vector<Arrival> answered = Call(6, 0, 5, "file.txt", 9);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0].cmd, 1000);
    EXPECT_EQ(answered[0].text, "opened it");
    const std::vector<Arrival> last = Tick();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].cmd, 1103);
    EXPECT_EQ(last[0].target, 100);
    EXPECT_EQ(last[0].text, "");
    EXPECT_NE(Transcript().find("# scenario done"), std::string::npos);
}

// The transcript shows every crossing with its direction and depth, and
// played back as a scenario it gives the same run again.
TEST_F(KxAppLibStandInTest, TranscriptRecordsDepthAndReplaysAsAScenario)
{
    mRecorder.mRequestOn = 8100;
    Start(
        "wait 1\n"
        "send 8100 0 100 0 \"0\"\n"
        "expect 1111 0\n"
        "answer 1000 0 0 0 \"Help is on its way\"\n");
    Tick();
    Tick();
    Call(1111, 0, 0, "Measure");
    Stop();
    const std::string expected =
        "# AppInit \"ZENTA\"\n"
        "wait 1\n"
        "  send 8100 0 100 0 \"0\"  # CmdCreateMainWindow\n"
        "    expect 1013 -1 0 0 \"GUI/Main\"  # CmdPrefValue\n"
        "      # auto: answer 1013 -1 1 0 \"GUI/Main = \"  # CmdPrefValue\n"
        "# ticks 1\n"
        "expect 1111 0 0 0 \"Measure\"  # CmdShowHelp\n"
        "  answer 1000 0 0 0 \"Help is on its way\"  # CmdInfoMessage\n"
        "  # scenario done\n"
        "# AppDeInit\n";
    const std::string first = Transcript();
    EXPECT_EQ(first, expected);

    WriteFile(mFolder / "replay.scenario", ReadFile(mTranscript));
    const size_t arrivals = mRecorder.mArrivals.size();
    setenv("KXAPPLIB_SCENARIO", (mFolder / "replay.scenario").c_str(), 1);
    Start(nullptr);
    Tick();
    Tick();
    Call(1111, 0, 0, "Measure");
    Stop();
    EXPECT_EQ(Transcript(), expected);
    EXPECT_EQ(mRecorder.mArrivals.size() - arrivals, 3u);
}

TEST_F(KxAppLibStandInTest, RecordFilesAreSentAsTheyAre)
{
    Start("wait 1\nsend 3 0 0 0 @Settings.txt\n");
    const std::vector<Arrival> sent = Tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, ReadFile(RecordsFolder() + "Settings.txt"));
    EXPECT_NE(sent[0].text.find("ExpertMode"), std::string::npos);
}

// "if" takes the next step only while the named value holds, for sends
// at ticks and for answers in the call alike.
TEST_F(KxAppLibStandInTest, IfTakesTheNextStepOnlyWhileTheNamedValueHolds)
{
    Start(
        "set mode a\n"
        "if mode a\n"
        "send 1000 0 1 0\n"
        "if mode b\n"
        "send 1000 0 2 0\n"
        "if unset \"\"\n"
        "send 1000 0 3 0\n"
        "expect 6\n"
        "if mode b\n"
        "answer 1000 0 4 0\n"
        "if mode a\n"
        "answer 1000 0 5 0\n");
    std::vector<int32_t> sent;
    for (const Arrival& arrival : Tick()) sent.push_back(arrival.data);
    EXPECT_EQ(sent, (std::vector<int32_t>{1, 3}));
    const std::vector<Arrival> answers = Call(CmdOpenFile, 0, 0, "a.txt");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].data, 5);
    EXPECT_NE(Transcript().find("# scenario done"), std::string::npos);
}

// A modal loop that a sent message opens keeps sending ticks from inside
// that message; they count, and they run the scenario on from the step after
// the one being sent, which is never sent twice.
TEST_F(KxAppLibStandInTest, TicksFromAModalLoopInsideASendGoOnWithTheNextSteps)
{
    int loopTicks = 0;
    bool closed = false;
    mRecorder.mReact = [&](const KxMessage& message) {
        if (message.GetCmd() == CmdAskYesNo) {
            for (int i = 0; i < 10 && !closed; ++i) {
                ++loopTicks;
                mRecorder.CallApp(KxMessage(CmdIdle, 0, 0, "", 0));
            }
        } else if (message.GetCmd() == CmdCloseWindow && message.GetTarget() == 300) {
            closed = true;
        }
    };
    Start(
        "wait 1\n"
        "send 1003 0 300 0 \"Continue?\"\n"
        "wait 3\n"
        "send 1101 300 0 0\n"
        "wait 1\n"
        "send 1103 100 0 0 \"Done\"\n");
    const std::vector<Arrival> first = Tick();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].cmd, CmdAskYesNo);
    EXPECT_EQ(first[1].cmd, CmdCloseWindow);
    EXPECT_EQ(loopTicks, 3);
    const std::vector<Arrival> next = Tick();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].cmd, CmdSetTitle);
    EXPECT_TRUE(Tick().empty());
    const std::string transcript = Transcript();
    EXPECT_EQ(transcript.find("send 1101"), transcript.rfind("send 1101")) << transcript;
    EXPECT_NE(transcript.find("# scenario done"), std::string::npos);
}

// Answers belong to the call they answer: a tick from a modal loop that the
// first answer opened does not send the next answer.
TEST_F(KxAppLibStandInTest, TicksInsideAnAnswerLeaveTheFollowingAnswersToTheCall)
{
    bool inLoop = false;
    std::vector<bool> answeredInLoop;
    mRecorder.mReact = [&](const KxMessage& message) {
        if (message.GetCmd() == CmdAskYesNo) {
            inLoop = true;
            for (int i = 0; i < 3; ++i) mRecorder.CallApp(KxMessage(CmdIdle, 0, 0, "", 0));
            inLoop = false;
        } else if (message.GetCmd() == CmdInfoMessage) {
            answeredInLoop.push_back(inLoop);
        }
    };
    Start(
        "expect 6 0\n"
        "answer 1003 0 300 0 \"Overwrite?\"\n"
        "answer 1000 0 0 0 \"after\"\n");
    const std::vector<Arrival> answers = Call(CmdOpenFile, 0, 0, "file.txt");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answeredInLoop, std::vector<bool>{false});
}

// A seen step waits for a crossing since the scenario's last send, in the
// direction it names, and leaves the message to the rules: they answer it
// as without the step.
TEST_F(KxAppLibStandInTest, SeenWaitsForACrossingSinceTheLastSendAndTakesNothing)
{
    constexpr int32_t kRuleAnswer = 7;
    UseRules("on 6\n  answer 1000 0 7 0\n");
    Start(
        "wait 1\n"
        "send 1000 0 1 0\n"
        "seen expect 6 0 * * \"b.txt\"\n"
        "send 1000 0 2 0\n"
        "seen send 1000 0 7\n"
        "send 1000 0 3 0\n");
    const auto data = [](const std::vector<Arrival>& arrivals) {
        std::vector<int32_t> values;
        for (const Arrival& arrival : arrivals) values.push_back(arrival.data);
        return values;
    };
    const std::vector<int32_t> answered{kRuleAnswer};
    EXPECT_EQ(data(Call(CmdOpenFile, 0, 0, "b.txt")), answered) << "before the send: not seen";
    EXPECT_EQ(data(Tick()), std::vector<int32_t>{1});
    EXPECT_TRUE(Tick().empty()) << "waiting for b.txt";
    EXPECT_EQ(data(Call(CmdOpenFile, 0, 0, "a.txt")), answered);
    EXPECT_TRUE(Tick().empty()) << "a.txt is not the message waited for";
    EXPECT_EQ(data(Call(CmdOpenFile, 0, 0, "b.txt")), answered) << "seen, and still answered";
    // The rules' answer before this send does not count for the next step.
    EXPECT_EQ(data(Tick()), std::vector<int32_t>{2});
    EXPECT_TRUE(Tick().empty()) << "waiting for the rules' answer";
    EXPECT_EQ(data(Call(CmdOpenFile, 0, 0, "c.txt")), answered);
    EXPECT_EQ(data(Tick()), std::vector<int32_t>{3});
    EXPECT_NE(Transcript().find("# scenario done"), std::string::npos);
}

// The position of the first message with this command (and data, when
// given), or the count when none came.
size_t FirstOf(const std::vector<Arrival>& sent, int32_t cmd, const int32_t* data = nullptr)
{
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].cmd == cmd && (data == nullptr || sent[i].data == *data))
            return i;
    }
    return sent.size();
}

// Without a scenario the program starts as the system orders it, and the
// default rules answer what comes after.
TEST_F(KxAppLibStandInTest, WithoutAScenarioTheDefaultStartUpRunsWithTheDefaultRules)
{
    unsetenv("KXAPPLIB_SCENARIO");
    unsetenv("KXAPPLIB_RULES");
    mRecorder.mReact = [this](const KxMessage& message) {
        if (message.GetCmd() == CmdStart)  // the user interface has started
            mRecorder.CallApp(KxMessage(CmdStartup, 0, 0, "", 0));
    };
    Start(nullptr);
    std::vector<Arrival> sent;
    for (int tick = 0; tick < 3; ++tick) {
        for (const Arrival& arrival : Tick()) sent.push_back(arrival);
    }
    const std::string transcript = ReadFile(mTranscript);
    EXPECT_NE(transcript.find("Default.scenario"), std::string::npos);
    EXPECT_NE(transcript.find("Default.rules"), std::string::npos);
    EXPECT_EQ(transcript.find("error"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("# scenario done"), std::string::npos);

    const bool withoutArguments = ::testing::internal::GetArgvs().size() == 1;
    const size_t end = sent.size();
    const size_t splash = FirstOf(sent, CmdShowSplash);
    EXPECT_EQ(splash < end, withoutArguments);
    const int32_t reportPages = 1;
    if (withoutArguments) {
        EXPECT_LT(splash, FirstOf(sent, CmdCreateMainWindow));
    }
    const size_t order[] = {
        FirstOf(sent, CmdCreateMainWindow),
        FirstOf(sent, CmdAddDevice),
        FirstOf(sent, CmdDeviceListDone),
        FirstOf(sent, CmdTestChart),
        FirstOf(sent, CmdReference),
        FirstOf(sent, CmdProfileList),
        FirstOf(sent, CmdStartup, &reportPages),
        FirstOf(sent, CmdJobInfo),
        FirstOf(sent, CmdEvaluationMethod),
        FirstOf(sent, CmdTVIResult),
        FirstOf(sent, CmdStart),
    };
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i) {
        EXPECT_LT(order[i - 1], order[i]) << "step " << i;
        EXPECT_LT(order[i], end) << "step " << i;
    }
    const size_t closed = FirstOf(sent, CmdCloseWindow);
    EXPECT_EQ(closed < end, withoutArguments);
    if (withoutArguments) {
        EXPECT_GT(closed, FirstOf(sent, CmdStart));
        EXPECT_EQ(sent[closed].target, sent[splash].data) << "the splash by its id";
    }

    // The PSO report dialog's printing references, one selected.
    const auto references = std::find_if(sent.begin(), sent.end(), [](const Arrival& arrival) {
        return arrival.cmd == CmdItemUpdate && arrival.data == CmdReference;
    });
    ASSERT_NE(references, sent.end());
    EXPECT_GT(references - sent.begin(), static_cast<long>(FirstOf(sent, CmdPSODialogs)));
    EXPECT_EQ(references->text, "Coated paper\nUncoated paper\nNewsprint");
    EXPECT_EQ(references[1].text, "Coated paper");

    std::vector<std::string> instruments;
    for (const Arrival& arrival : sent) {
        if (arrival.cmd == CmdAddDevice)
            instruments.push_back(arrival.text);
    }
    for (const char* name : {"barbieri Spectro LFP", "TECHKON SpectroDens", "eXact", "eye-one iO",
                             "datacolor 1005", "Spyder3Print SR"}) {
        EXPECT_NE(std::find(instruments.begin(), instruments.end(), name), instruments.end())
            << name;
    }
}

// Nothing would ever speak for the library, so the program would wait for
// ever: the run ends at once, saying why.
TEST_F(KxAppLibStandInTest, ScenarioThatCannotBePlayedEndsTheRun)
{
    const char* bad[] = {
        "wait 1\nsend 3 0 x 0\n",
        "wait\n",
        "expect\n",
        "seen 6 0\n",  // which direction
        "seen expect\n",
        "jump 3\n",
        "send 3 0 0 0 \"open\n",
        "send 3 0 0 0 \"bad \\q escape\"\n",
        "send 3 0 0 0 @NoSuchRecord.txt\n",
        "wait 1\nif arguments 0\n",
        "if 1st 0\nsend 3 0 0 0\n",
        "when arguments 0\nsend 3 0 0 0\n",  // a rule's guard
        "send NoSuchCommand 0 0 0\n",
        "set\n",
    };
    for (const char* scenario : bad) {
        EXPECT_EXIT(Start(scenario), testing::ExitedWithCode(kKxAppLibScenarioUnplayable),
                    "scenario .*: line ")
            << scenario;
        EXPECT_NE(ReadFile(mTranscript).find("# scenario error: line "), std::string::npos)
            << scenario;
    }
}

// A rule file that cannot be read ends the run as its scenario does: run
// without its rules, a case could pass that should not. The message names
// the path once, and why it cannot be read.
TEST_F(KxAppLibStandInTest, AFileThatCannotBeReadEndsTheRun)
{
    const struct {
        const char* variable;
        const char* kind;
        const char* file;
        const char* scenario;  // null: the one the variable names
    } missing[] = {
        {"KXAPPLIB_SCENARIO", "scenario", "missing.scenario", nullptr},
        {"KXAPPLIB_RULES", "rules", "missing.rules", "wait 1\n"},
    };
    for (const auto& c : missing) {
        const std::string path = mFolder / c.file;
        setenv(c.variable, path.c_str(), 1);
        // The whole line: a path of the temporary folder has no character
        // that a regular expression reads otherwise but '.', any character.
        EXPECT_EXIT(Start(c.scenario), testing::ExitedWithCode(kKxAppLibScenarioUnplayable),
                    std::string("Stand-in library: ") + c.kind + " " + path +
                        ": cannot be read: No such file or directory\n")
            << c.file;
        unsetenv(c.variable);
    }
}

}  // namespace
