// The stand-in application library, loaded through the bridge as the program
// loads it, with its messages broadcast on the bus.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "KxAppLib.h"
#include "KxCommObject.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxTestSupport.h"

namespace {

using kxtest::ReadFile;
using kxtest::WriteFile;

using kxtest::BytesOf;

// One message that reached the user interface, and during which of the
// test's own calls into the library it came.
struct Arrival {
    int32_t cmd;
    int32_t target;
    int32_t data;
    int32_t data2;
    std::string text;
    int during;  // the number of the call, 0 outside every call
};

// Sees every message on the bus, whatever its target.
class Recorder : public KxCommObject {
public:
    Recorder() : KxCommObject(0, true) {}
    bool IsTarget(const KxMessage&) const override { return true; }
    void DoMessage(const KxMessage& message) override
    {
        mArrivals.push_back({message.GetCmd(), message.GetTarget(), message.GetData(),
                             message.GetData2(), BytesOf(message.GetStr()), mCurrentCall});
        if (message.GetCmd() == mRequestOn)  // a window asking for its placement
            CallApp(KxMessage(1013, -1, 0, "GUI/Main", 0));
    }

    std::vector<Arrival> mArrivals;
    int mCurrentCall = 0;
    int32_t mRequestOn = -1;
};

class KxAppLibStandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mFolder.Path().empty());
        mTranscript = mFolder / "transcript.txt";
        setenv("KXAPPLIB_TRANSCRIPT", mTranscript.c_str(), 1);
        ASSERT_NE(KxLoadAPP(KXAPPLIB_LIBRARY), nullptr);
        SetUICommFunc(&KxwxCommFunc);
    }

    void TearDown() override
    {
        Stop();
        SetUICommFunc(nullptr);
        KxUnLoadAPP();
        unsetenv("KXAPPLIB_SCENARIO");
        unsetenv("KXAPPLIB_TRANSCRIPT");
    }

    // Starts the library with the given scenario (none: the default one).
    void Start(const char* scenario, const char* name = "test.scenario")
    {
        if (scenario != nullptr) {
            WriteFile(mFolder / name, scenario);
            setenv("KXAPPLIB_SCENARIO", (mFolder / name).c_str(), 1);
        }
        AppInit("ZENTA");
        mStarted = true;
    }

    void Stop()
    {
        if (mStarted)
            AppDeInit();
        mStarted = false;
    }

    // One call into the library; returns what arrived during it.
    std::vector<Arrival> Call(int32_t cmd, int32_t target, int32_t data, const char* text,
                              int32_t data2 = 0)
    {
        const size_t before = mRecorder.mArrivals.size();
        mRecorder.mCurrentCall = ++mCalls;
        mRecorder.CallApp(KxMessage(cmd, target, data, text, data2));
        mRecorder.mCurrentCall = 0;
        return std::vector<Arrival>(mRecorder.mArrivals.begin() + static_cast<long>(before),
                                    mRecorder.mArrivals.end());
    }

    std::vector<Arrival> Tick() { return Call(0, 0, 0, nullptr); }

    // The transcript without the line naming the scenario file.
    std::string Transcript()
    {
        std::istringstream lines(ReadFile(mTranscript));
        std::string kept;
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("# scenario /", 0) != 0)
                kept += line + "\n";
        }
        return kept;
    }

    kxtest::TempFolder mFolder;
    std::string mTranscript;
    Recorder mRecorder;
    int mCalls = 0;
    bool mStarted = false;
};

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
        {1016, "ExpertMode", "ExpertMode = false"},  // canned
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
        "  send 8100 0 100 0 \"0\"\n"
        "    expect 1013 -1 0 0 \"GUI/Main\"\n"
        "      # auto: answer 1013 -1 1 0 \"GUI/Main = \"\n"
        "# ticks 1\n"
        "expect 1111 0 0 0 \"Measure\"\n"
        "  answer 1000 0 0 0 \"Help is on its way\"\n"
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
    const std::string library = KXAPPLIB_LIBRARY;
    const std::string records = library.substr(0, library.rfind('/')) + "/KxAppLibRecords/";
    EXPECT_EQ(sent[0].text, ReadFile(records + "Settings.txt"));
    EXPECT_NE(sent[0].text.find("ExpertMode"), std::string::npos);
}

TEST_F(KxAppLibStandInTest, WithoutAScenarioTheDefaultOneBoots)
{
    unsetenv("KXAPPLIB_SCENARIO");
    Start(nullptr);
    std::vector<int32_t> sent;
    for (int tick = 0; tick < 3; ++tick) {
        for (const Arrival& arrival : Tick()) sent.push_back(arrival.cmd);
    }
    EXPECT_EQ(sent, (std::vector<int32_t>{1010, 8100, 8190}));
    EXPECT_NE(ReadFile(mTranscript).find("Default.scenario"), std::string::npos);
}

TEST_F(KxAppLibStandInTest, BadScenarioIsReportedAndPlaysNothing)
{
    const char* bad[] = {
        "wait 1\nsend 3 0 x 0\n",
        "wait\n",
        "expect\n",
        "jump 3\n",
        "send 3 0 0 0 \"open\n",
        "send 3 0 0 0 \"bad \\q escape\"\n",
        "send 3 0 0 0 @NoSuchRecord.txt\n",
    };
    for (const char* scenario : bad) {
        Start(scenario);
        EXPECT_TRUE(Tick().empty()) << scenario;
        EXPECT_NE(ReadFile(mTranscript).find("# scenario error: line "), std::string::npos)
            << scenario;
        Stop();
    }
}

}  // namespace
