// The application object and its idle timer, with the stand-in library.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "GuiHarness.h"
#include "KxAppLib.h"
#include "KxDebug.h"
#include "KxIO/KxCaptureStream.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxObject.h"
#include "Kxwx.h"
#include "KxwxApp.h"
#include "KxwxTools.h"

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

// ---------------------------------------------------------------- modal loops

// A window of the library's that, on an echo addressed to it, shows a modal
// framework dialog until the library closes it: the dialog's loop runs
// inside the tick that brought the echo.
class ModalOpener : public KxCommObject {
public:
    static constexpr int32_t kId = 4711;
    static constexpr int32_t kDialogId = 4712;
    static constexpr int kGaveUp = 9999;
    static constexpr int kGiveUpMs = 8000;

    ModalOpener() : KxCommObject(kId, true) {}

    void DoMessage(const KxMessage& message) override
    {
        if (message.GetCmd() != CmdEcho) {
            KxCommObject::DoMessage(message);
            return;
        }
        KxwxModalDialog dialog(kDialogId, nullptr, wxID_ANY, "Modal");
        // Without ticks inside the loop the library never closes the dialog:
        // end it after a while so that the test fails instead of hanging.
        wxTimer giveUp;
        giveUp.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) { dialog.EndModal(kGaveUp); });
        giveUp.StartOnce(kGiveUpMs);
        opened = true;
        result = dialog.ShowModal();
        ended = true;
    }

    bool opened = false;
    bool ended = false;
    int result = wxID_NONE;
};

// The scenario opens the dialog at one tick and closes it at a later one: the
// ticks must reach the library while the dialog's loop runs.
TEST_F(KxwxAppGuiTest, TicksReachTheLibraryInsideAModalLoopThatATickOpened)
{
    ModalOpener opener;
    gui::RestartLibrary("wait 1\nsend 8109 4711 0 0\nwait 2\nsend 1101 4712 0 0\n");
    ASSERT_TRUE(WaitUntil([&] { return opener.opened; }));
    ASSERT_TRUE(WaitUntil([&] { return opener.ended; }, 40));
    EXPECT_EQ(opener.result, wxID_CLOSE) << "the library's close never reached the modal dialog";
    const std::vector<gui::Crossing> closes = gui::SentByLibrary(CmdCloseWindow);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_GT(closes[0].depth, 0) << "sent from a tick inside the modal loop";
    opener.Unregister();
}

// The library's quit arrives inside the modal loop: every window closes, and
// the main loop ends once the modal loop has ended (the toolkit can only end
// the innermost loop).
TEST_F(KxwxAppGuiTest, QuitInsideAModalLoopEndsTheMainLoopAfterIt)
{
    ModalOpener opener;
    const int quits = App().QuitRequests();
    gui::RestartLibrary("wait 1\nsend 8109 4711 0 0\nwait 2\nsend 12 0 0 0\n");
    ASSERT_TRUE(WaitUntil([&] { return opener.opened; }));
    ASSERT_TRUE(WaitUntil([&] { return opener.ended; }, 40));
    EXPECT_EQ(opener.result, wxID_CLOSE) << "the library's quit never reached the modal dialog";
    EXPECT_TRUE(WaitUntil([&] { return App().QuitRequests() == quits + 1; }, 8));
    opener.Unregister();
}

// A tick that comes due while the user interface handles pending events on
// the library's behalf is held off when it runs, not when it was scheduled.
TEST_F(KxwxAppGuiTest, TicksAreHeldOffWhenTheyRun)
{
    const struct {
        const char* name;
        bool* flag;
    } holdOffs[] = {{"modal box", &gBlockTimers}, {"pending events", &gInWXUpdateUI}};
    for (const auto& holdOff : holdOffs) {
        const int ticks = App().TicksSent();
        const int runs = App().TimerEvents();
        *holdOff.flag = true;
        EXPECT_TRUE(WaitUntil([&] { return App().TimerEvents() >= runs + 2; }));
        *holdOff.flag = false;
        EXPECT_EQ(App().TicksSent(), ticks) << holdOff.name;
        EXPECT_TRUE(WaitUntil([&] { return App().TicksSent() > ticks; })) << holdOff.name;
    }
}

// ---------------------------------------------------------------- errors in handlers

// A KxError thrown by a user-event handler is written to the debug channel
// and the program goes on.
TEST_F(KxwxAppGuiTest, AnErrorInAnEventHandlerIsLoggedNotFatal)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "handler");
    auto* button = new wxButton(frame, wxID_ANY, "throw");
    int calls = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        ++calls;
        throw KxError(KxErr::ArgErr, "from a handler", __FILE__, __LINE__);
    });
    KxCaptureStream* debug = new KxCaptureStream;
    debug->NewRef();  // one for the test, one handed to the output
    KxSetDebugOutputImpl(debug);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    EXPECT_NO_THROW(button->GetEventHandler()->ProcessEvent(click));
    // What the event loop catches goes to the application's exception hook.
    try {
        throw KxError(KxErr::ArgErr, "from the event loop", __FILE__, __LINE__);
    } catch (...) {
        EXPECT_TRUE(App().OnExceptionInMainLoop());
    }
    const std::string lines = debug->text;
    KxSetDebugOutputImpl(nullptr);
    debug->Delete();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(lines.find("from a handler"), std::string::npos) << lines;
    EXPECT_NE(lines.find("from the event loop"), std::string::npos) << lines;
    frame->Destroy();
}

// ---------------------------------------------------------------- language

// The application object installs the bridge's encoding source: crossings
// follow the language's encoding.
TEST_F(KxwxAppGuiTest, TheBridgeFollowsTheLanguageEncoding)
{
    KxLanguage* language = KxLanguage::Instance();
    const int before = language->GetEncoding();
    language->SetEncoding(kKxEncodingISO8859_1);
    EXPECT_EQ(KxGetAppEncoding(), kKxEncodingISO8859_1);
    language->SetEncoding(before);
    EXPECT_EQ(KxGetAppEncoding(), before);
}

}  // namespace
