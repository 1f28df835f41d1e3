// Settings proxies: the wire forms of reads and writes and how answers are
// taken, with the library played by the test at the CallApp seam.

#include <gtest/gtest.h>

#include <vector>

#include "KxMessageCmd.h"
#include "KxTestCaseName.h"
#include "KxwxData.h"

namespace {

using kxtest::operator<<;

// A proxy whose requests go to a scripted library: every request is
// recorded, and a read is answered inside the call, as the library does.
template <class Proxy>
class Scripted : public Proxy {
public:
    // Stands in for the way to the library. KxwxCommFunc() runs before this returns, so the answer
    // arrives while GetString() or GetBoolean() is still inside its request. Data 0 marks a read
    // and 1 a write, which gets no answer; Save() also sends 0, so it would be answered too if
    // answerWith were set.
    int CallApp(const KxMessage& message) override
    {
        sent.push_back(message);
        if (message.GetData() == 0 && answerWith != nullptr)
            KxwxCommFunc(answerCmd != 0 ? answerCmd : message.GetCmd(), 0, answerWith, 1,
                         answerTarget);
        return 0;
    }

    // Requests in the order they were made; the tests check both their number and their content.
    std::vector<KxMessage> sent;
    const char* answerWith = nullptr;  // null: the library stays silent
    int32_t answerCmd = 0;             // 0: the request's command
    // -1 is also the target the proxies put in their requests.
    int32_t answerTarget = -1;
};

struct ReadCase {
    const char* answer;  // null: no answer
    const char* expected;
};

// A failed case shows the answer it read.
void PrintTo(const ReadCase& row, std::ostream* out)
{
    *out << testing::PrintToString(row.answer);
}

class KxwxDataReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(KxwxDataReadTest, TakesTheTextAfterTheFirstSeparator)
{
    Scripted<KxwxPrefs> prefs;
    prefs.answerWith = GetParam().answer;
    // The fallback differs from each expected value that comes from an answer, so the result shows
    // which of the two was used.
    EXPECT_STREQ(prefs.GetString("Key", "fallback").c_str(), GetParam().expected);
    ASSERT_EQ(prefs.sent.size(), 1u);
    const KxMessage& request = prefs.sent[0];
    EXPECT_EQ(request.GetCmd(), CmdPrefValue);
    EXPECT_EQ(request.GetTarget(), -1);
    EXPECT_EQ(request.GetData(), 0);
    EXPECT_EQ(request.GetData2(), 0);
    EXPECT_STREQ(request.GetStr().c_str(), "Key");
}

// The separator is an equals sign with a space on both sides, and the first one counts: "Key = a =
// b" gives "a = b". An empty value, an empty key or a missing separator leaves the fallback.
INSTANTIATE_TEST_SUITE_P(Answers, KxwxDataReadTest,
                         testing::Values(ReadCase{"Key = value", "value"},
                                         ReadCase{"Key = a = b", "a = b"},
                                         ReadCase{"Other = value", "value"},  // key not compared
                                         ReadCase{"Key = ", "fallback"},
                                         ReadCase{" = value", "fallback"},
                                         ReadCase{"Key=value", "fallback"},
                                         ReadCase{"", "fallback"}, ReadCase{nullptr, "fallback"}));

TEST(KxwxDataTest, ReadsBooleans)
{
    // Rows with a value use the opposite fallback, so the result can only come from the answer.
    // The empty value is tried with both fallbacks and must return each unchanged.
    struct Case {
        const char* answer;
        bool fallback;
        bool expected;
    } cases[] = {
        {"ExpertMode = yes", false, true}, {"ExpertMode = TRUE", false, true},
        {"ExpertMode = 1", false, true},   {"ExpertMode = false", true, false},
        {"ExpertMode = 0", true, false},   {"ExpertMode = ", true, true},
        {"ExpertMode = ", false, false},   {nullptr, true, true},
    };
    for (const Case& c : cases) {
        // A new proxy for each row keeps sent at one request.
        Scripted<KxwxAppData> data;
        data.answerWith = c.answer;
        EXPECT_EQ(data.GetBoolean("ExpertMode", c.fallback), c.expected)
            << (c.answer != nullptr ? c.answer : "(no answer)") << " / " << c.fallback;
        ASSERT_EQ(data.sent.size(), 1u);
        EXPECT_EQ(data.sent[0].GetCmd(), CmdAppDataValue);
    }
}

TEST(KxwxDataTest, TakesAnswersToItsIdOrToEveryone)
{
    // Targets -1 and 0 are accepted; 5 stands for an answer meant for another receiver and must
    // leave the fallback.
    const struct {
        int32_t target;
        const char* expected;
    } cases[] = {{-1, "value"}, {0, "value"}, {5, "fallback"}};
    for (const auto& c : cases) {
        Scripted<KxwxGlobalData> data;
        data.answerWith = "Key = value";
        data.answerTarget = c.target;
        EXPECT_STREQ(data.GetString("Key", "fallback").c_str(), c.expected) << c.target;
    }
}

TEST(KxwxDataTest, AnAnswerOfAnotherCommandIsIgnored)
{
    Scripted<KxwxPrefs> prefs;
    prefs.answerWith = "Key = from app data";
    // The answer is well formed and has the right target, so the command alone must make the proxy
    // reject it.
    prefs.answerCmd = CmdAppDataValue;
    EXPECT_STREQ(prefs.GetString("Key", "fallback").c_str(), "fallback");
}

TEST(KxwxDataTest, WritesAndSaves)
{
    Scripted<KxwxPrefs> prefs;
    Scripted<KxwxAppData> appData;
    Scripted<KxwxGlobalData> globalData;
    prefs.SetString("GUI/Main", " 1 2 3 4");
    appData.SetString("ApplicationName", "ZENTA");
    globalData.SetString("BarbieriDeviceAutoPositioning", "true");
    prefs.Save();

    // Each write is sent as key, separator and value, with the value untouched: " 1 2 3 4" keeps
    // its leading space, hence two spaces after the equals sign. Save() follows the write on the
    // same proxy, so it is entry 1 of prefs.sent, with data 0 and no text.
    const struct {
        const std::vector<KxMessage>* sent;
        size_t index;
        int32_t cmd;
        int32_t data;
        const char* text;
    } expected[] = {
        {&prefs.sent, 0, CmdPrefValue, 1, "GUI/Main =  1 2 3 4"},
        {&appData.sent, 0, CmdAppDataValue, 1, "ApplicationName = ZENTA"},
        {&globalData.sent, 0, CmdGlobalDataValue, 1, "BarbieriDeviceAutoPositioning = true"},
        {&prefs.sent, 1, CmdSavePrefs, 0, ""},
    };
    for (const auto& e : expected) {
        // Stops the test before the index below could run past the recorded requests.
        ASSERT_GT(e.sent->size(), e.index);
        const KxMessage& m = (*e.sent)[e.index];
        EXPECT_EQ(m.GetCmd(), e.cmd);
        EXPECT_EQ(m.GetTarget(), -1);
        EXPECT_EQ(m.GetData(), e.data);
        EXPECT_EQ(m.GetData2(), 0);
        EXPECT_STREQ(m.GetStr().c_str(), e.text);
    }
}

TEST(KxwxDataTest, RegisteredOnlyWhileAlive)
{
    // Declared outside the block so that the address outlasts the proxy: the block's end runs the
    // destructor, which must have taken the object off the register by the second check.
    const KxwxPrefs* gone = nullptr;
    {
        KxwxPrefs prefs;
        EXPECT_TRUE(KxCommObject::IsRegistered(&prefs));
        gone = &prefs;
    }
    EXPECT_FALSE(KxCommObject::IsRegistered(gone));
}

}  // namespace
