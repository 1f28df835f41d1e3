// The test agent on real windows: a person's actions as the toolkit's
// events, the state it reports, dialogs and file choosers answered from the
// queue, screenshots and pixels, and its command and report messages.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "GuiHarness.h"
#include "KxTestCaseName.h"
#include "Kxwx.h"
#include "KxwxStdDialogs.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

using gui::FromLibrary;
using gui::SentToLibrary;
using gui::WaitUntil;

// The ids count up from 100, and some expected texts spell the numbers out: the button is 100 and
// kMenuId, seventh after it, is 107, as in "button 100" and "menu 107". A new id put in before the
// end shifts the later ones and breaks those texts.
enum TestIds {
    kButtonId = 100,
    kCheckId,
    kChoiceId,
    kTextId,
    kBookId,
    kPatchId,
    kDisabledId,
    kMenuId,
    kDisabledMenuId,
    kSpinId,
};

// A frame with one control of every kind the agent acts on, recording the
// events its handlers see.
class AgentFrame : public wxFrame {
public:
    AgentFrame() : wxFrame(nullptr, wxID_ANY, "Agent test", wxPoint(20, 20), wxSize(400, 300))
    {
        // The agent's commands address the frame by this name, alone as in "shot agentframe" or as
        // the start of a path to a control, as in "click agentframe/101".
        SetName("agentframe");
        auto* panel = new wxPanel(this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxButton(panel, kButtonId, "Press"));
        sizer->Add(new wxCheckBox(panel, kCheckId, "Tick"));
        auto* choice = new wxChoice(panel, kChoiceId);
        choice->Append("first");
        choice->Append("second");
        sizer->Add(choice);
        sizer->Add(new wxTextCtrl(panel, kTextId, ""));
        auto* book = new wxNotebook(panel, kBookId);
        book->AddPage(new wxPanel(book), "One");
        book->AddPage(new wxPanel(book), "Two");
        sizer->Add(book, 1, wxEXPAND);
        // The patch is 40 pixels wide, so x runs from 0 to 39; the pixel test reads at x 5 and
        // expects a refusal at x 40.
        auto* patch = new wxPanel(panel, kPatchId, wxDefaultPosition, wxSize(40, 20));
        // The pixel test expects this colour in hexadecimal: 200, 30 and 60 are c8, 1e and 3c, so
        // "#c81e3c".
        patch->SetBackgroundColour(wxColour(200, 30, 60));
        sizer->Add(patch);
        auto* disabled = new wxButton(panel, kDisabledId, "Never");
        disabled->Disable();
        sizer->Add(disabled);
        sizer->Add(new wxSpinCtrl(panel, kSpinId));
        panel->SetSizer(sizer);

        // The bar takes ownership of the menu and the frame that of the bar, so neither is deleted
        // by hand.
        auto* menu = new wxMenu;
        menu->Append(kMenuId, "Do");
        menu->Append(kDisabledMenuId, "Don't");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "File");
        SetMenuBar(bar);
        // The bar looks the id up in its menus, so this has to follow the menu's Append.
        bar->Enable(kDisabledMenuId, false);

        // Command events climb from a control to its parents, so handlers bound on the frame see
        // those of the controls in the panel. They are bound only after the controls are built:
        // what a control sends while it is being made stays out of the list, which the tests
        // compare as a whole.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { events.push_back("button " + Id(e)); });
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
            events.push_back("check " + std::to_string(e.GetInt()));
        });
        Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
            events.push_back("choice " + std::to_string(e.GetInt()));
        });
        Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            events.push_back("text " + std::string(e.GetString().utf8_str().data()));
        });
        Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
            events.push_back("page " + std::to_string(e.GetSelection()));
        });
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) { events.push_back("menu " + Id(e)); });
        Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& e) {
            events.push_back("spin " + std::to_string(e.GetPosition()));
        });
        // The 7 is the drop id that comes back in OnDrop, so a drop of /tmp/a is recorded as "7
        // /tmp/a".
        KxwxSetFileDropTargetToGUI(patch, &dropTarget, 7);
        Show();
    }

    static std::string Id(const wxCommandEvent& e) { return std::to_string(e.GetId()); }

    // Receives the drops of the patch.
    struct DropReceiver : public KxwxCommObject {
        DropReceiver() : KxwxCommObject(4242) {}
        void OnDrop(int dropId, int, int, const KxString& path) override
        {
            drops.push_back(std::to_string(dropId) + " " + path.c_str());
        }
        wxWindow* GetWindow() override { return nullptr; }
        std::vector<std::string> drops;
    };

    // One entry per event in the order of arrival, made of a word for the kind and the id or new
    // value. Drops are not listed here but in dropTarget.drops.
    std::vector<std::string> events;
    DropReceiver dropTarget;
};

// Each test gets a restarted library, a newly installed agent and a new frame, so no recorded
// event carries over from one test to the next. The parameterized fixtures further down build on
// this one.
class KxwxTestAgentGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        gui::RestartLibrary();
        agent = KxwxTestAgent::Install();
        frame = new AgentFrame;
        // The actions refuse a control that is not shown, so a test may start only once the frame
        // is on the screen.
        WaitUntil([this] { return frame->IsShownOnScreen(); }, 8);
        gui::Pump();
    }
    void TearDown() override
    {
        // Destroy() on a top-level window only marks it for deletion later. The pending deletions
        // are carried out here, so that the frame is gone before the agent is uninstalled and
        // before the next test makes its own.
        frame->Destroy();
        gui::DeletePending();
        KxwxTestAgent::Uninstall();
    }

    // Runs the command and gives its report; the expected outcome checked.
    std::string Run(const std::string& command, bool expectOk = true)
    {
        std::string report;
        // The report is returned for a refused command too, so that callers can compare the
        // reason. An "until" that has to wait also makes the agent's Run return false, with an
        // empty report; the test of "until" therefore calls the agent directly.
        EXPECT_EQ(agent->Run(command, report), expectOk) << command << ": " << report;
        return report;
    }

    KxwxTestAgent* agent = nullptr;
    AgentFrame* frame = nullptr;
};

// Each command's report tells what the control holds afterwards, such as the ticked state, the
// chosen item or the page number. What follows the id is taken whole, spaces included, as "12 mm"
// and the path "/tmp/a scan.txt" show.
TEST_F(KxwxTestAgentGuiTest, ActionsReachTheHandlersAsEvents)
{
    Run("click " + std::to_string(kButtonId));
    EXPECT_EQ(Run("click agentframe/" + std::to_string(kCheckId)), "1");
    EXPECT_EQ(Run("choose " + std::to_string(kChoiceId) + " second"), "second");
    EXPECT_EQ(Run("type " + std::to_string(kTextId) + " 12 mm"), "12 mm");
    EXPECT_EQ(Run("page " + std::to_string(kBookId) + " 1"), "1");
    EXPECT_EQ(Run("menu " + std::to_string(kMenuId)), "Do");
    EXPECT_EQ(Run("drop " + std::to_string(kPatchId) + " /tmp/a scan.txt"), "accepted");
    gui::Pump();
    // The typed text has to arrive as one event with the full value, not one per character. The
    // choice and the page are counted from 0, so "second" and "Two" are both 1.
    const std::vector<std::string> expected = {"button 100", "check 1", "choice 1",
                                               "text 12 mm", "page 1",  "menu 107"};
    EXPECT_EQ(frame->events, expected);
    EXPECT_EQ(frame->dropTarget.drops, std::vector<std::string>{"7 /tmp/a scan.txt"});
}

TEST_F(KxwxTestAgentGuiTest, RefusesWhatAPersonCannotDo)
{
    // The book has the pages 0 and 1, so 2 is the first number past its end. The id 4711 belongs
    // to no control of the frame.
    const struct {
        std::string command;
        std::string report;
    } refused[] = {
        {"click " + std::to_string(kDisabledId), "disabled"},
        {"menu " + std::to_string(kDisabledMenuId), "disabled"},
        {"click " + std::to_string(kTextId), "not a button"},
        {"choose " + std::to_string(kChoiceId) + " third", "no item \"third\""},
        {"page " + std::to_string(kBookId) + " 2", "no page 2"},
        {"drop " + std::to_string(kButtonId) + " /x", "no file drop target"},
        {"state 4711", "no window 4711"},
        {"fly away", "unknown command \"fly\""},
    };
    for (const auto& r : refused) EXPECT_EQ(Run(r.command, false), r.report);
    // A refusal must come before anything is sent: a command that reports failure but still
    // reached a handler would show up here.
    EXPECT_TRUE(frame->events.empty());
}

TEST_F(KxwxTestAgentGuiTest, ReportsStateAndChecksFields)
{
    // An item can be chosen by its number as well as by its text: 0 picks "first", which the state
    // then gives as both value and selection.
    Run("choose " + std::to_string(kChoiceId) + " 0");
    EXPECT_EQ(
        Run("state " + std::to_string(kChoiceId)),
        "label=;value=first;enabled=1;shown=1;selection=0;count=2;pages=0;items=first|second");
    EXPECT_EQ(Run("check " + std::to_string(kBookId) + " items One|Two"), "items=One|Two");
    // A failed check reports the value found, not the one asked for: the button is disabled, so
    // asking for 1 gives "enabled=0".
    EXPECT_EQ(Run("check " + std::to_string(kDisabledId) + " enabled 1", false), "enabled=0");
    // A window that is not there can be checked for just that, whereas "state 4711" is refused.
    Run("check 4711 exists 0");
    EXPECT_NE(Run("windows").find("agentframe"), std::string::npos);
}

// "until" reports at once when the field has the value, else at the tick
// it gets it, or fails when its bound of ticks has gone by.
TEST_F(KxwxTestAgentGuiTest, UntilWaitsForAFieldsValueWithinItsTicks)
{
    const std::string disabled = std::to_string(kDisabledId);
    // The number at the end of a command is its bound in ticks. With "enabled 1 2" and a button
    // that stays disabled, the wait ends in "enabled=0 after 2 ticks"; with 40 ticks and the
    // button enabled meanwhile, it ends in "enabled=1".
    const struct {
        std::string command;
        bool enableLater;  // the control becomes enabled after the command
        bool ok;
        std::string report;
    } cases[] = {
        {"until " + disabled + " enabled 0", false, true, "enabled=0"},
        {"until " + disabled + " enabled 1 40", true, true, "enabled=1"},
        {"until " + disabled + " enabled 1 2", false, false, "enabled=0 after 2 ticks"},
        {"until 4711 exists 1 1", false, false, "exists=0 after 1 ticks"},
    };
    for (const auto& c : cases) {
        // An earlier case may have left the button enabled, and "enabled 1" would then be met at
        // once instead of waiting.
        frame->FindWindow(kDisabledId)->Disable();
        // Reports of earlier cases stay in the list, so a new one is recognized by the count
        // growing beyond this number.
        const size_t before = SentToLibrary(kKxTestAgentWaited).size();
        std::string report;
        if (agent->Run(c.command, report)) {
            EXPECT_TRUE(c.ok) << c.command;
            EXPECT_EQ(report, c.report) << c.command;
            continue;
        }
        // The empty report tells a command that is still waiting from one that was refused, since
        // both return false.
        EXPECT_EQ(report, "") << c.command << ": decided later";
        if (c.enableLater)
            frame->FindWindow(kDisabledId)->Enable();
        ASSERT_TRUE(
            WaitUntil([before] { return SentToLibrary(kKxTestAgentWaited).size() > before; }, 60))
            << c.command;
        // The wait above is asserted, so the list is not empty here and its last entry is this
        // case's report.
        const gui::Crossing sent = SentToLibrary(kKxTestAgentWaited).back();
        EXPECT_EQ(sent.data, c.ok ? kKxTestAgentOK : kKxTestAgentFailed) << c.command;
        EXPECT_EQ(sent.text, c.report) << c.command;
    }
    // One waits at a time; one left waiting ends with the agent.
    std::string report;
    // The last case left the button disabled, so this command really has to wait. Both calls
    // return false, the first because it waits and the second because it is refused; only the
    // report tells them apart.
    EXPECT_FALSE(agent->Run("until " + disabled + " enabled 1 40", report));
    EXPECT_FALSE(agent->Run("until " + disabled + " enabled 1 40", report));
    EXPECT_EQ(report, "until: another until still waits");
}

TEST_F(KxwxTestAgentGuiTest, ScreenshotAndPixelShowWhatTheScreenShows)
{
    // The variable names the folder for the pictures. It is set just for this one command and
    // removed again, so that later tests in the same process do not inherit it.
    setenv(kKxTestAgentShotsEnv, ZENTA_SCREENSHOT_DIR, 1);
    const std::string file = Run("shot agentframe agent-frame");
    unsetenv(kKxTestAgentShotsEnv);
    std::ifstream png(file, std::ios::binary);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, so the
    // comparison skips the first byte. If the file cannot be read, the zeros remain and the
    // comparison fails.
    char signature[4] = {};
    png.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << file;
    EXPECT_EQ(Run("pixel " + std::to_string(kPatchId) + " 5 5"), "#c81e3c");
    Run("pixel " + std::to_string(kPatchId) + " 40 5", false);
}

TEST_F(KxwxTestAgentGuiTest, AnswersMessageBoxesFromTheQueueAndReportsThem)
{
    // The answer has to be queued before the box opens, because wxMessageBox returns only once the
    // box is closed.
    Run("answer yes");
    EXPECT_EQ(wxMessageBox("Delete it?", "Question", wxYES_NO), wxYES);
    // Nothing queued: the cautious button, reported as a failure.
    EXPECT_EQ(wxMessageBox("Go on?", "Question", wxYES_NO), wxNO);
    // Both boxes are reported in the order they were shown. The text holds the kind, title,
    // message, answer and buttons, separated by tabs; the data tells whether an answer had been
    // queued.
    const std::vector<gui::Crossing> boxes = SentToLibrary(kKxTestAgentDialog);
    ASSERT_EQ(boxes.size(), 2u);
    // The toolkit's own box names its buttons by GTK's stock items.
    EXPECT_EQ(boxes[0].text, "box\tQuestion\tDelete it?\tyes\tgtk-yes|gtk-no");
    EXPECT_EQ(boxes[0].data, kKxTestAgentOK);
    EXPECT_EQ(boxes[1].data, kKxTestAgentFailed);
}

TEST_F(KxwxTestAgentGuiTest, AnswersFileChoosersThroughTheFrameworksRunner)
{
    // Answers are used up in the order they were queued: the first chooser gets the two files,
    // separated by a semicolon, and the second is cancelled.
    Run("answer file /tmp/one.txt;/tmp/two.txt");
    Run("answer cancel");
    wxFileDialog chooser(frame, "Import", "", "", "*.txt", wxFD_OPEN | wxFD_MULTIPLE);
    const KxwxFileChoice chosen = KxwxRunFileChooser(chooser);
    EXPECT_EQ(chosen.button, wxID_OK);
    ASSERT_EQ(chosen.paths.size(), 2u);
    EXPECT_EQ(chosen.paths[1], "/tmp/two.txt");
    wxFileDialog next(frame, "Import", "", "", "*.txt", wxFD_OPEN);
    EXPECT_EQ(KxwxRunFileChooser(next).button, wxID_CANCEL);
    const std::vector<gui::Crossing> reports = SentToLibrary(kKxTestAgentDialog);
    // The first report is compared only up to the slash that begins its folder, because that
    // folder depends on where the test runs. The second one's folder is known, /tmp, and is
    // compared in full.
    ASSERT_EQ(reports.size(), 2u);
    // Each with the folder it opened in: the second where the first chose.
    EXPECT_EQ(reports[0].text.rfind("file\tImport\t/tmp/one.txt;/tmp/two.txt\t/", 0), 0u)
        << reports[0].text;
    EXPECT_EQ(reports[1].text, "file\tImport\tcancel\t/tmp");
}

// The program's folder choosers go through the framework's runner too: the
// toolkit's own chooser keeps no folder that the agent would set.
TEST_F(KxwxTestAgentGuiTest, AnswersFolderChoosersThroughTheFrameworksRunner)
{
    Run("answer folder /tmp");
    Run("answer cancel");
    // One chooser serves for both runs: the first takes the queued folder, the second the queued
    // cancel.
    wxDirDialog chooser(frame, "Data");
    const KxwxFolderChoice chosen = KxwxRunFolderChooser(chooser);
    EXPECT_EQ(chosen.button, wxID_OK);
    EXPECT_EQ(chosen.path, "/tmp");
    EXPECT_EQ(KxwxRunFolderChooser(chooser).button, wxID_CANCEL);
    const std::vector<gui::Crossing> reports = SentToLibrary(kKxTestAgentDialog);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].text, "folder\tData\t/tmp");
    EXPECT_EQ(reports[1].text, "folder\tData\tcancel");
}

TEST_F(KxwxTestAgentGuiTest, TakesCommandsFromTheLibraryAndReportsBack)
{
    FromLibrary(kKxTestAgentCommand, kKxTestAgentRefID, 0, 0, "echo ready");
    // Run after the library's call returned, never inside it.
    EXPECT_TRUE(SentToLibrary(kKxTestAgentReport).empty());
    // Asserted, because the next line takes the first report and must not do so from an empty
    // list.
    ASSERT_TRUE(WaitUntil([] { return !SentToLibrary(kKxTestAgentReport).empty(); }));
    const gui::Crossing report = SentToLibrary(kKxTestAgentReport)[0];
    EXPECT_EQ(report.text, "ready");
    EXPECT_EQ(report.target, kKxTestAgentRefID);
    EXPECT_EQ(report.depth, 0);
    // Addressed to someone else, a command is not the agent's.
    FromLibrary(kKxTestAgentCommand, 0, 0, 0, "echo nobody");
    gui::Pump();
    gui::Pump();
    // No report is expected, so there is no condition to wait for; after the two rounds of
    // pumping, the count must still be the one from "echo ready".
    EXPECT_EQ(SentToLibrary(kKxTestAgentReport).size(), 1u);
}

// The checked actions that the agent's commands and the window tests both
// use: each reaches its control's handler as the toolkit's event, and each
// refuses a control that a person cannot reach.
using CheckedAction = std::function<bool(wxWindow& control, std::string& report)>;

struct ActionCase {
    const char* name;
    int id;
    CheckedAction act;
    // Compared as the only entry of the frame's list, so it must match the text that the frame's
    // handler builds, letter for letter.
    std::string event;  // what the handler sees
};

const ActionCase kActions[] = {
    {"Click", kButtonId, KxwxTestActions::Click, "button 100"},
    {"Check", kCheckId,
     [](wxWindow& box, std::string& report) { return KxwxTestActions::Check(box, true, report); },
     "check 1"},
    {"Choose", kChoiceId,
     [](wxWindow& list, std::string& report) {
         // "second" is the item with index 1, which is why the handler sees "choice 1".
         return KxwxTestActions::Choose(list, "second", report);
     },
     "choice 1"},
    {"Type", kTextId,
     [](wxWindow& field, std::string& report) {
         return KxwxTestActions::Type(field, "12 mm", report);
     },
     "text 12 mm"},
    {"Spin", kSpinId,
     [](wxWindow& spin, std::string& report) { return KxwxTestActions::Spin(spin, 7, report); },
     "spin 7"},
    {"TypeIntoASpin", kSpinId,
     [](wxWindow& spin, std::string& report) { return KxwxTestActions::Type(spin, "7", report); },
     "spin 7"},
};

// How a control is out of a person's reach, and what the refusal says.
struct Unreachable {
    const char* name;
    // Applied to the control just before the action. It may change a parent instead: the control
    // itself then stays shown and enabled, and the action has to notice the state of the windows
    // around it.
    std::function<void(wxWindow& control)> make;
    const char* report;
};

const Unreachable kUnreachable[] = {
    {"Hidden", [](wxWindow& control) { control.Hide(); }, "not shown"},
    {"InAHiddenWindow", [](wxWindow& control) { wxGetTopLevelParent(&control)->Hide(); },
     "not shown"},
    {"Disabled", [](wxWindow& control) { control.Disable(); }, "disabled"},
    {"InADisabledPanel", [](wxWindow& control) { control.GetParent()->Disable(); }, "disabled"},
};

class KxwxTestActionsGuiTest : public KxwxTestAgentGuiTest,
                               public testing::WithParamInterface<ActionCase> {};

TEST_P(KxwxTestActionsGuiTest, ReachesTheHandler)
{
    const ActionCase& c = GetParam();
    std::string report;
    EXPECT_TRUE(c.act(*frame->FindWindow(c.id), report)) << report;
    gui::Pump();
    // The whole list is compared, so an action that sends its event twice, or another one along
    // with it, fails too.
    EXPECT_EQ(frame->events, std::vector<std::string>{c.event});
}

INSTANTIATE_TEST_SUITE_P(Actions, KxwxTestActionsGuiTest, testing::ValuesIn(kActions),
                         [](const testing::TestParamInfo<ActionCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in this part
                             // of a test's name, and it must be unique within the suite; the names
                             // in the tables have to keep to that.
                             return std::string(info.param.name);
                         });

// Each action is paired with each way of being out of reach, 6 times 4 or 24 tests. Each has its
// own frame, so hiding or disabling a window does not affect the next.
class KxwxTestActionsRefusalGuiTest
    : public KxwxTestAgentGuiTest,
      public testing::WithParamInterface<std::tuple<ActionCase, Unreachable>> {};

TEST_P(KxwxTestActionsRefusalGuiTest, RefusesAControlAPersonCannotReach)
{
    const ActionCase& c = std::get<0>(GetParam());
    const Unreachable& out = std::get<1>(GetParam());
    wxWindow* control = frame->FindWindow(c.id);
    out.make(*control);
    std::string report;
    EXPECT_FALSE(c.act(*control, report));
    EXPECT_EQ(report, out.report);
    gui::Pump();
    EXPECT_TRUE(frame->events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, KxwxTestActionsRefusalGuiTest,
    testing::Combine(testing::ValuesIn(kActions), testing::ValuesIn(kUnreachable)),
    [](const testing::TestParamInfo<std::tuple<ActionCase, Unreachable>>& info) {
        // The two names are joined, as in "ClickHidden" or "SpinInADisabledPanel".
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
