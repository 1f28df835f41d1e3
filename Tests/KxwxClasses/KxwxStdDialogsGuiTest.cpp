// Standard dialogs by message: what is shown for each request, the 1006
// answers that reach the library, and the idle tick held off meanwhile.

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/radiobut.h>

#include <string>

#include "GuiHarness.h"
#include "KxTestCaseName.h"
#include "KxwxGuiActions.h"
#include "KxDebug.h"
#include "KxIO/KxCaptureStream.h"
#include "Kxwx.h"
#include "KxMessageCmd.h"
#include "KxwxApp.h"
#include "KxwxRadioBoxDialog.h"
#include "KxwxStdDialogs.h"

namespace {

using kxtest::operator<<;

using gui::App;
using gui::FromLibrary;
using gui::ModalAnswers;
using gui::SentToLibrary;
using gui::WaitUntil;

// Sends dialog requests as the library would, answers the dialogs they open from hooks, and checks
// the CmdDialogResult replies. ModalAnswers takes over modal runs, while KxwxSetFileChooserRunner
// replaces the run of a file chooser; either has to be in place before FromLibrary, which comes
// back only when the dialog is finished. A reply goes to the number the request names and carries
// 1 or 0 for the outcome, a second number for the filter or choice, and a text. While a dialog is
// open gBlockTimers is set, and it has to be clear again afterwards.
constexpr long kBoxStyleBits = wxOK | wxCANCEL | wxYES_NO | wxNO_DEFAULT | wxICON_MASK;

class KxwxStdDialogsGuiTest : public testing::Test {
protected:
    // The test strings supply the translations that the cases expect, such as "translated-notice"
    // for "gui-test-notice". They survive a later restart, as the choice list test restarts in a
    // loop and still finds them.
    void SetUp() override
    {
        gui::RestartLibrary();
        gui::LoadTestStrings();
    }
    // The runners hold references to locals of a test, so none may stay installed after it. Null
    // brings back the chooser's own modal run.
    void TearDown() override
    {
        KxwxSetFileChooserRunner(nullptr);
        EXPECT_FALSE(gBlockTimers);
    }
};

// ---------------------------------------------------------------- boxes

struct BoxCase {
    const char* name;
    int32_t cmd;
    // Its meaning depends on the request: an error number for 1002, the id to reply to for the
    // questions, and the number of another box kind for 1017.
    int32_t data;
    const char* text;
    int button;         // 0: no box may be shown
    const char* shown;  // the box's text
    const char* caption;
    long style;
    int reply;  // data of the 1006 answer; -1: no answer
};

// 10023 is shown as its own digits, while 9999 and 19999 lie outside the range and show nothing.
// An empty information text opens no box, but an empty question is still asked and answered. 1017
// can borrow the look of the alert 1001, but not that of the question 1003, for which nothing is
// shown.
const BoxCase kBoxCases[] = {
    {"information", 1000, 0, "Saved", wxID_OK, "Saved", "Information", wxOK | wxICON_INFORMATION,
     -1},
    {"alert", 1001, 0, "Careful", wxID_OK, "Careful", "Alert", wxOK | wxICON_EXCLAMATION, -1},
    {"error by number", 1002, 10023, "", wxID_OK, "10023", "Error", wxOK | wxICON_ERROR, -1},
    {"error translated", 1002, 0, "gui-test-notice", wxID_OK, "translated-notice", "Error",
     wxOK | wxICON_ERROR, -1},
    {"number below the range", 1002, 9999, "", 0, "", "", 0, -1},
    {"number above the range", 1002, 19999, "", 0, "", "", 0, -1},
    {"empty information", 1000, 0, "", 0, "", "", 0, -1},
    {"yes", 1003, 41, "gui-test-question", wxID_YES, "translated-question", "Question",
     wxYES_NO | wxICON_QUESTION, 1},
    {"no", 1003, 41, "Go on?", wxID_NO, "Go on?", "Question", wxYES_NO | wxICON_QUESTION, 0},
    {"empty question", 1003, 42, "", wxID_YES, "", "Question", wxYES_NO | wxICON_QUESTION, 1},
    {"ok", 1004, 43, "Replace?", wxID_OK, "Replace?", "Question", wxOK | wxCANCEL | wxICON_QUESTION,
     1},
    {"cancel", 1004, 43, "Replace?", wxID_CANCEL, "Replace?", "Question",
     wxOK | wxCANCEL | wxICON_QUESTION, 0},
    {"no by default", 1022, 44, "Delete?", wxID_YES, "Delete?", "Question",
     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, 1},
    {"box of alert kind", 1017, 1001, "Kind", wxID_OK, "Kind", "Alert", wxOK | wxICON_EXCLAMATION,
     -1},
    {"box of question kind", 1017, 1003, "Kind", 0, "", "", 0, -1},
};

class KxwxMessageBoxGuiTest : public KxwxStdDialogsGuiTest,
                              public testing::WithParamInterface<BoxCase> {};

TEST_P(KxwxMessageBoxGuiTest, ShowsTheBoxAndAnswers)
{
    const BoxCase& c = GetParam();
    // Counted first, so the test looks only at what this request adds.
    const size_t answersBefore = SentToLibrary(CmdDialogResult).size();
    {
        ModalAnswers answers;
        // With no answer prepared, the count of boxes below must be 0.
        if (c.button != 0)
            answers.ExpectMessageBox(c.button);
        EXPECT_EQ(FromLibrary(c.cmd, 0, c.data, 0, c.text), 0);
        ASSERT_EQ(answers.Boxes().size(), c.button != 0 ? 1u : 0u);
        if (c.button != 0) {
            const ModalAnswers::Box& box = answers.Boxes()[0];
            EXPECT_EQ(box.message, c.shown);
            EXPECT_EQ(box.caption, c.caption);
            // Only the bits for buttons, default button and icon are compared, since a box may
            // carry further style bits.
            EXPECT_EQ(box.style & kBoxStyleBits, c.style);
            // Recorded while the box was open; after the request the flag is clear again.
            EXPECT_TRUE(box.timersBlocked);
        }
    }
    const std::vector<gui::Crossing> answers = SentToLibrary(CmdDialogResult);
    if (c.reply < 0) {
        EXPECT_EQ(answers.size(), answersBefore);
        return;
    }
    ASSERT_EQ(answers.size(), answersBefore + 1);
    const gui::Crossing& reply = answers.back();
    EXPECT_EQ(reply.target, c.data);  // addressed to the request's data
    EXPECT_EQ(reply.data, c.reply);
    EXPECT_EQ(reply.data2, 0);
    EXPECT_EQ(reply.text, "");
}

INSTANTIATE_TEST_SUITE_P(Requests, KxwxMessageBoxGuiTest, testing::ValuesIn(kBoxCases),
                         gui::CaseName());

// ---------------------------------------------------------------- file choosers

struct ChooserSeen {
    long style = 0;
    std::string message;
    std::string file;
    std::string wildcard;
    std::string name;
    // -1 means that no chooser was seen, as 0 is already the first filter.
    int filter = -1;
    bool timersBlocked = false;
};

// Makes a runner that notes how the chooser was set up and returns a fixed choice. It holds seen
// by reference, so seen must live until the request is done; button, paths and filter are copied.
KxwxFileChooserRunner Answering(ChooserSeen& seen, int button, wxArrayString paths, int filter)
{
    return [&seen, button, paths, filter](wxFileDialog& chooser) {
        seen.style = chooser.GetWindowStyleFlag();
        seen.message = chooser.GetMessage().utf8_str().data();
        // A chooser for several files has no single file name, and the toolkit asserts when asked
        // for one.
        if (!chooser.HasFlag(wxFD_MULTIPLE))
            seen.file = chooser.GetFilename().utf8_str().data();
        seen.wildcard = chooser.GetWildcard().utf8_str().data();
        seen.name = chooser.GetName().utf8_str().data();
        seen.filter = chooser.GetFilterIndex();
        seen.timersBlocked = gBlockTimers;
        // The chooser loads its folder in the background: let that finish
        // while the chooser exists, as it would while shown.
        gui::Pump();
        KxwxFileChoice choice;
        choice.button = button;
        choice.paths = paths;
        choice.filterIndex = filter;
        return choice;
    };
}

TEST_F(KxwxStdDialogsGuiTest, SaveChooserAnswersWithThePathAndFilter)
{
    ChooserSeen seen;
    KxwxSetFileChooserRunner(Answering(seen, wxID_OK, wxArrayString(1, "/tmp//out/report.htm"), 1));
    // The text has four fields divided by tabs: message, default file, wildcard and folder. The
    // wildcard's pairs count from 0, so report.htm belongs to HTML at index 1.
    FromLibrary(CmdSaveFileDialog, 0, 51, 0,
                "Save report\treport.htm\tText|*.txt|HTML|*.htm\t/tmp");

    EXPECT_EQ(seen.style & (wxFD_SAVE | wxFD_OPEN | wxFD_OVERWRITE_PROMPT | wxFD_MULTIPLE),
              wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(seen.message, "Save report");
    EXPECT_EQ(seen.file, "report.htm");
    EXPECT_EQ(seen.wildcard, "Text|*.txt|HTML|*.htm");
    EXPECT_EQ(seen.name, "filedlg");
    EXPECT_EQ(seen.filter, 1);  // the filter of the default file's extension
    EXPECT_TRUE(seen.timersBlocked);

    const std::vector<gui::Crossing> answers = SentToLibrary(CmdDialogResult);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].target, 51);
    EXPECT_EQ(answers[0].data, 1);
    // The filter index that the runner returned, not the preselected one; both are 1 here.
    EXPECT_EQ(answers[0].data2, 1);
    // The doubled slash of the chosen path is reduced to one.
    EXPECT_EQ(answers[0].text, "/tmp/out/report.htm");
}

TEST_F(KxwxStdDialogsGuiTest, CancelledChooserAnswersWithNothing)
{
    ChooserSeen seen;
    // The runner returns a path and a filter although it cancels: the button decides, and neither
    // may reach the reply.
    KxwxSetFileChooserRunner(Answering(seen, wxID_CANCEL, wxArrayString(1, "/ignored"), 3));
    FromLibrary(CmdOpenFileDialog, 0, 52, 0, "Open\tm.HTM\tText|*.txt|HTML|*.htm");

    EXPECT_EQ(seen.style & (wxFD_SAVE | wxFD_OPEN | wxFD_MULTIPLE), wxFD_OPEN);
    EXPECT_EQ(seen.filter, 0);  // the extension's case differs: no preselection
    const std::vector<gui::Crossing> answers = SentToLibrary(CmdDialogResult);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].target, 52);
    EXPECT_EQ(answers[0].data, 0);
    EXPECT_EQ(answers[0].data2, 0);
    EXPECT_EQ(answers[0].text, "");
}

TEST_F(KxwxStdDialogsGuiTest, SeveralFilesAreJoinedBySemicolons)
{
    ChooserSeen seen;
    wxArrayString paths;
    paths.Add("/a//x.txt");
    // Marks the bytes as UTF-8; a plain literal would be read in the encoding of the current
    // locale.
    paths.Add(wxString::FromUTF8("/b/Grün.txt"));
    KxwxSetFileChooserRunner(Answering(seen, wxID_OK, paths, 0));
    // The empty second field means no default file, and the folder field is left out.
    FromLibrary(CmdOpenFilesDialog, 0, 53, 0, "Import\t\tText|*.txt");

    EXPECT_EQ(seen.style & (wxFD_SAVE | wxFD_OPEN | wxFD_MULTIPLE), wxFD_OPEN | wxFD_MULTIPLE);
    const std::vector<gui::Crossing> answers = SentToLibrary(CmdDialogResult);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].data, 1);
    // Each path is tidied on its own before joining: "/a//x.txt" loses a slash, and the ü comes
    // through as UTF-8.
    EXPECT_EQ(answers[0].text, "/a/x.txt;/b/Grün.txt");
}

// The toolkit's own chooser, run as the program runs it (only the modal run
// is answered by the hook): a wildcard without filters, or one that is not
// made of description and pattern pairs, must neither trip the toolkit nor
// lose the answer. A malformed one is reported on the debug channel and the
// chooser shows all files.
struct RealChooserCase {
    const char* name;
    const char* request;
    // Empty both when the request has no wildcard and when a malformed one was dropped; reported
    // tells the two apart.
    const char* wildcardShown;
    int filterIndex;
    bool reported;
};

// A lone pattern is passed on as it is. "Text|*.txt|HTML" has three parts, and so has
// "Text|*.txt|" with its empty last one, so neither forms pairs and both are dropped.
// "Text||HTML|*.htm" has four parts and is kept in spite of the empty pattern, and x.htm then
// selects index 1.
const RealChooserCase kRealChooserCases[] = {
    {"EmptyWildcard", "Open\tlabel.txt\t\t/tmp", "", 0, false},
    {"NoWildcardField", "Open", "", 0, false},
    {"OnePattern", "Open\t\t*.txt", "*.txt", 0, false},
    {"ThreeParts", "Open\tx.htm\tText|*.txt|HTML", "", 0, true},
    {"TrailingBar", "Open\tx.htm\tText|*.txt|", "", 0, true},
    {"EmptyPattern", "Open\tx.htm\tText||HTML|*.htm", "Text||HTML|*.htm", 1, false},
    {"Pairs", "Open\tx.htm\tText|*.txt|HTML|*.htm", "Text|*.txt|HTML|*.htm", 1, false},
};

class KxwxRealFileChooserGuiTest : public KxwxStdDialogsGuiTest,
                                   public testing::WithParamInterface<RealChooserCase> {};

TEST_P(KxwxRealFileChooserGuiTest, AnswersWithoutTrippingTheToolkit)
{
    const RealChooserCase& c = GetParam();
    // Has to exist before the request, as the report is written while the request is handled.
    kxtest::DebugCapture debug(kKxDebugGeneral);
    // Differs from every expected value, so a chooser that never opened is not mistaken for one
    // with an empty wildcard.
    std::string wildcardShown = "(no chooser)";
    ModalAnswers answers;
    answers.Expect([&](wxDialog& dialog) {
        auto* chooser = dynamic_cast<wxFileDialog*>(&dialog);
        // Another dialog is cancelled, so the request still comes to an end and the test fails
        // with a clear message.
        if (chooser == nullptr) {
            ADD_FAILURE() << "not a file chooser";
            return static_cast<int>(wxID_CANCEL);
        }
        wildcardShown = chooser->GetWildcard().utf8_str().data();
        gui::Pump();  // the chooser loads its folder in the background
        return static_cast<int>(wxID_OK);
    });
    FromLibrary(CmdOpenFileDialog, 0, 54, 0, c.request);

    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(wildcardShown, c.wildcardShown);
    const std::vector<gui::Crossing> replies = SentToLibrary(CmdDialogResult);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].target, 54);
    EXPECT_EQ(replies[0].data, 1);
    // The hook sets no filter, so this is the one preselected from the default file's extension.
    EXPECT_EQ(replies[0].data2, c.filterIndex);
    // Compared in both directions: a well-formed wildcard must not be reported either.
    EXPECT_EQ(debug.Text().find("File request: the wildcard") != std::string::npos, c.reported)
        << debug.Text();
}

INSTANTIATE_TEST_SUITE_P(Wildcards, KxwxRealFileChooserGuiTest,
                         testing::ValuesIn(kRealChooserCases), gui::CaseName());

// ---------------------------------------------------------------- choice list

KxwxRadioBoxDialog* AsChoiceDialog(wxDialog& dialog)
{
    // A failed expectation does not stop the test, so callers have to check the result for null.
    auto* choice = dynamic_cast<KxwxRadioBoxDialog*>(&dialog);
    EXPECT_NE(choice, nullptr) << "not the choice dialog";
    return choice;
}

void Click(wxDialog& dialog, int id)
{
    gui::Click(&dialog, id);
}

TEST_F(KxwxStdDialogsGuiTest, ChoiceListAnswersWithTheChosenEntry)
{
    const struct {
        const char* name;
        // Counts choices and not entries: 1 is B, although the separator stands before it. 4 is
        // past the three choices, so the first one is taken.
        int32_t initial;
        // The separator takes no id, so 1002 is the third choice, the one whose text is
        // translated.
        int clickId;  // 0: none
        int button;
        int32_t data;
        int32_t data2;
        const char* text;
    } cases[] = {
        {"confirmed as opened", 1, 0, wxID_OK, 1, 1, "B"},
        {"third choice clicked", 0, 1002, wxID_OK, 1, 2, "translated-choice"},
        {"cancelled", 1, 1002, wxID_CANCEL, 0, 0, ""},
        {"initial beyond the choices", 4, 0, wxID_OK, 1, 0, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorded replies, so that exactly one can be expected in every round.
        gui::RestartLibrary();
        std::string title;
        int selected = -1;
        {
            ModalAnswers answers;
            answers.Expect([&](wxDialog& dialog) {
                title = dialog.GetTitle().utf8_str().data();
                // Read before the click, to get the choice the dialog opened with.
                if (KxwxRadioBoxDialog* choice = AsChoiceDialog(dialog))
                    selected = choice->GetResultValue();
                // The cancelled case clicks as well, to show that a choice made before cancelling
                // does not get into the reply.
                if (c.clickId != 0)
                    Click(dialog, c.clickId);
                return c.button;
            });
            FromLibrary(CmdChoiceDialog, 0, 61, c.initial,
                        "Pick\tWhich one?\tA\tAddSeparator\tB\tgui-test-choice");
        }
        EXPECT_EQ(title, "Pick");
        EXPECT_EQ(selected, c.initial < 3 ? c.initial : 0);
        const std::vector<gui::Crossing> replies = SentToLibrary(CmdDialogResult);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].target, 61);
        EXPECT_EQ(replies[0].data, c.data);
        EXPECT_EQ(replies[0].data2, c.data2);
        EXPECT_EQ(replies[0].text, c.text);
    }
}

// ---------------------------------------------------------------- the idle tick

// While any standard dialog is open the timer goes on, but no tick reaches
// the library.
TEST_F(KxwxStdDialogsGuiTest, NoIdleTickWhileADialogIsOpen)
{
    // Stays at -1 when no dialog opens, so the expected 0 also proves that the wait took place.
    int ticksDuring = -1;
    // Waits for two more timer events, which shows that the timer is running, and then counts the
    // ticks sent in that time. Without the wait, 0 ticks could just mean that too little time had
    // passed.
    auto waitWhileOpen = [&] {
        const int ticks = App().TicksSent();
        const int events = App().TimerEvents();
        EXPECT_TRUE(WaitUntil([&] { return App().TimerEvents() >= events + 2; }));
        ticksDuring = App().TicksSent() - ticks;
    };
    const struct {
        int32_t cmd;
        const char* text;
    } requests[] = {
        {CmdAskYesNo, "Wait?"},
        {CmdChoiceDialog, "T\tP\tA\tB"},
        {CmdOpenFileDialog, "Open"},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.cmd);
        ticksDuring = -1;
        ModalAnswers answers;
        // File choosers are answered by their own runner, the other dialogs by ModalAnswers; both
        // wait while the dialog counts as open.
        if (request.cmd == CmdOpenFileDialog) {
            KxwxSetFileChooserRunner([&](wxFileDialog&) {
                waitWhileOpen();
                return KxwxFileChoice();
            });
        } else {
            answers.Expect([&](wxDialog&) {
                waitWhileOpen();
                return static_cast<int>(wxID_OK);
            });
        }
        FromLibrary(request.cmd, 0, 70, 0, request.text);
        EXPECT_EQ(ticksDuring, 0);
        EXPECT_FALSE(gBlockTimers);
    }
    // Afterwards the ticks go on.
    const int ticks = App().TicksSent();
    // Shows that the ticks were only held off: the count has to rise again once no dialog is open.
    EXPECT_TRUE(WaitUntil([&] { return App().TicksSent() > ticks; }));
}

// ---------------------------------------------------------------- window as parent

TEST_F(KxwxStdDialogsGuiTest, RequestForAWindowUsesItAsParentAndLiftsStayOnTop)
{
    // 7 is the number by which requests address this frame; the reply goes to 45, which the
    // request passes as its data.
    auto* frame = new KxwxFrame(7, nullptr, wxID_ANY, "Parent", wxDefaultPosition, wxSize(300, 200),
                                wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP);
    frame->Show();
    // Starts with the value that fails, so the test cannot pass if the box never opens.
    bool onTopWhileOpen = true;
    wxWindow* parent = nullptr;
    {
        ModalAnswers answers;
        answers.Expect([&](wxDialog& box) {
            parent = box.GetParent();
            // Read while the box is open. A frame that stayed on top could cover its own box, so
            // the flag is lifted for that time and is back afterwards.
            onTopWhileOpen = frame->HasFlag(wxSTAY_ON_TOP);
            return static_cast<int>(wxID_YES);
        });
        FromLibrary(CmdAskYesNo, 7, 45, 0, "Really?");
        EXPECT_EQ(answers.Shown(), 1);  // the application object left it to the window
    }
    EXPECT_EQ(parent, frame);
    EXPECT_FALSE(onTopWhileOpen);
    EXPECT_TRUE(frame->HasFlag(wxSTAY_ON_TOP));
    const std::vector<gui::Crossing> replies = SentToLibrary(CmdDialogResult);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].target, 45);
    EXPECT_EQ(replies[0].data, 1);
    // Frees the frame now, so that number 7 is not still taken when another test creates its
    // window.
    frame->Destroy();
    gui::DeletePending();
}

// After the library's quit every window is closed: a request the library
// still addresses to one is shown once, without that window, and answered
// to the id it names; an information message, which a window takes as its
// status, shows nothing.
TEST_F(KxwxStdDialogsGuiTest, RequestForAWindowAfterTheQuitIsShownWithoutIt)
{
    auto* frame = new KxwxFrame(7, nullptr, wxID_ANY, "Parent");
    frame->Show();
    // Closes the frame, so the test does not use its pointer from here on.
    FromLibrary(CmdQuit, 0);
    {
        ModalAnswers answers;
        // Only one answer is prepared for two requests: the information message must not open a
        // box.
        answers.ExpectMessageBox(wxID_YES);
        FromLibrary(CmdAskYesNo, 7, 45, 0, "Really?");
        FromLibrary(CmdInfoMessage, 7, 0, 0, "Connected");
        ASSERT_EQ(answers.Boxes().size(), 1u);
        EXPECT_EQ(answers.Boxes()[0].message, "Really?");
        // The closed frame may still be waiting for deletion, so the box must not take it as its
        // parent.
        EXPECT_EQ(answers.Boxes()[0].parent, nullptr);
    }
    const std::vector<gui::Crossing> replies = SentToLibrary(CmdDialogResult);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].target, 45);
    EXPECT_EQ(replies[0].data, 1);
    // Removes what is left of the closed frame, then starts the library again, since this test has
    // made it quit.
    gui::DeletePending();
    gui::RestartLibrary();
}

}  // namespace
