// The application object and its idle timer, with the stand-in library.

#include <gtest/gtest.h>
#include <wx/utils.h>

#include "GuiHarness.h"
#include "KxMessageCmd.h"
#include "KxwxApp.h"

namespace {

using gui::App;
using gui::FromLibrary;
using gui::SentToLibrary;
using gui::WaitUntil;

class KxwxAppGuiTest : public testing::Test {
protected:
    void SetUp() override { gui::RestartLibrary(); }
};

TEST_F(KxwxAppGuiTest, EachTickSendsOneEmptyMessage)
{
    const int before = App().TicksSent();
    ASSERT_TRUE(WaitUntil([&] { return App().TicksSent() >= before + 2; }));
    const std::vector<KxMessage>& sent = App().LastTickMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetCmd(), 0);
    EXPECT_EQ(sent[0].GetTarget(), 0);
    EXPECT_EQ(sent[0].GetData(), 0);
    EXPECT_EQ(sent[0].GetData2(), 0);
    EXPECT_STREQ(sent[0].GetStr().c_str(), "");
}

TEST_F(KxwxAppGuiTest, QueuedMessagesGoOutInsteadOfTheTick)
{
    App().AddMessageOnIdle(KxMessage(CmdEcho, 3, 1, "first", 0));
    App().AddMessageOnIdle(KxMessage(CmdEcho, 3, 2, "second", 0));
    std::vector<KxMessage> tick;
    ASSERT_TRUE(WaitUntil([&] {
        tick = App().LastTickMessages();
        return !tick.empty() && tick[0].GetCmd() == CmdEcho;
    }));
    ASSERT_EQ(tick.size(), 2u);  // no empty tick with them
    EXPECT_EQ(tick[0].GetData(), 1);
    EXPECT_EQ(tick[1].GetData(), 2);
    const std::vector<gui::Crossing> echoes = SentToLibrary(CmdEcho);
    ASSERT_EQ(echoes.size(), 2u);
    EXPECT_EQ(echoes[0].text, "first");
    EXPECT_EQ(echoes[1].text, "second");
    // The next tick is an empty one again.
    const int ticks = App().TicksSent();
    EXPECT_TRUE(WaitUntil([&] { return App().TicksSent() > ticks; }));
}

TEST_F(KxwxAppGuiTest, SendIdleGivesOneExtraTick)
{
    App().StopIdleTimer();
    EXPECT_FALSE(App().IsIdleTimerRunning());
    const int ticks = App().TicksSent();
    FromLibrary(CmdUICommand, 0, 0, 0, "SendIdle");
    EXPECT_EQ(App().TicksSent(), ticks);  // from the event loop, not within the call
    EXPECT_TRUE(WaitUntil([&] { return App().TicksSent() > ticks; }, 4));
    gui::Pump();
    EXPECT_EQ(App().TicksSent(), ticks + 1);
    App().StartIdleTimer();
    EXPECT_TRUE(App().IsIdleTimerRunning());
    EXPECT_TRUE(WaitUntil([&] { return App().TicksSent() > ticks + 1; }));
}

TEST_F(KxwxAppGuiTest, BusyCursorNestsAndNeverGoesNegative)
{
    const struct {
        const char* command;
        bool busy;
    } steps[] = {
        {"BeginBusyCursor", true}, {"BeginBusyCursor", true}, {"EndBusyCursor", true},
        {"EndBusyCursor", false},  {"EndBusyCursor", false},  {"BeginBusyCursor", true},
        {"endbusycursor", true},   {"EndBusyCursor", false},
    };
    for (const auto& step : steps) {
        FromLibrary(CmdUICommand, 0, 0, 0, step.command);
        EXPECT_EQ(wxIsBusy(), step.busy) << step.command;
    }
}

TEST_F(KxwxAppGuiTest, TranslationRequestsAreAnsweredAtOnce)
{
    gui::LoadTestStrings();
    const struct {
        const char* key;
        const char* answer;
    } cases[] = {{"gui-test-label", "translated-label"}, {"Not a key", "Not a key"}};
    for (const auto& c : cases) {
        const size_t before = SentToLibrary(CmdTranslate).size();
        FromLibrary(CmdTranslate, 0, 0, 0, c.key);
        const std::vector<gui::Crossing> answers = SentToLibrary(CmdTranslate);
        ASSERT_EQ(answers.size(), before + 1);
        EXPECT_EQ(answers.back().target, 0);
        EXPECT_EQ(answers.back().text, c.answer);
    }
}

TEST_F(KxwxAppGuiTest, QuitEndsTheMainLoop)
{
    const int before = App().QuitRequests();
    FromLibrary(CmdQuit, 0);
    EXPECT_EQ(App().QuitRequests(), before + 1);
    FromLibrary(CmdQuit, 17);  // addressed to a window, not to the application
    EXPECT_EQ(App().QuitRequests(), before + 1);
}

TEST_F(KxwxAppGuiTest, DocumentsFromTheDesktopGoToTheLibrary)
{
    App().MacOpenFile(wxString::FromUTF8("/tmp//Messung ä.cxf"));
    const std::vector<gui::Crossing> opened = SentToLibrary(CmdOpenFile);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].target, 0);
    EXPECT_EQ(opened[0].data, 0);
    EXPECT_EQ(opened[0].text, "/tmp/Messung ä.cxf");
}

TEST_F(KxwxAppGuiTest, TheLibrarySendsLaterFromInsideATick)
{
    // The library's own messages arrive during a tick; the application
    // object shows an alert addressed to nobody in particular.
    gui::RestartLibrary("wait 1\nsend 1001 0 0 0 \"From the library\"\n");
    gui::ModalAnswers answers;
    answers.ExpectMessageBox(wxID_OK);
    ASSERT_TRUE(WaitUntil([&] { return answers.Shown() == 1; }));
    EXPECT_EQ(answers.Boxes()[0].message, "From the library");
    EXPECT_EQ(answers.Boxes()[0].caption, "Alert");
}

}  // namespace
