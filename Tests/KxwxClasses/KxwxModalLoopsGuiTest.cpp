// The framework's watch of modal loops: the toolkit's boxes and choosers
// hold the idle tick off and the framework's dialogs do not; a close or quit
// from the library inside a loop ends the loops inside the window, innermost
// first, and the window outlives every loop that ran inside it; after it,
// nothing modal opens for what the library ended.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "GuiHarness.h"
#include "KxMessageCmd.h"
#include "KxTestCaseName.h"
#include "Kxwx.h"
#include "KxTemplates.h"
#include "KxwxModalLoops.h"
#include "KxwxStdDialogs.h"
#include "KxwxTools.h"

namespace {

using kxtest::operator<<;

constexpr int32_t kWindowRef = 700;

// Answers the framework's dialogs in place of a person for one test.
class Answering {
public:
    explicit Answering(KxwxModalLoops::Answerer answerer)
    {
        KxwxModalLoops::SetAnswerer(std::move(answerer));
    }
    ~Answering() { KxwxModalLoops::SetAnswerer(KxwxModalLoops::Answerer()); }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;
};

// A quit lasts until the library starts again: the next test in this
// process starts without it.
class QuitForgotten {
public:
    QuitForgotten() = default;
    ~QuitForgotten() { gui::RestartLibrary(); }
    QuitForgotten(const QuitForgotten&) = delete;
    QuitForgotten& operator=(const QuitForgotten&) = delete;
};

struct HoldOffCase {
    const char* name;
    void (*show)();
    bool holdsTick;
};

const HoldOffCase kHoldOffCases[] = {
    {"message box",
     [] { KxwxMessageDialog(nullptr, "Proceed?", "Question", wxYES_NO, wxDefaultPosition); }, true},
    {"file chooser",
     [] {
         wxFileDialog chooser(nullptr, "Select a file");
         chooser.ShowModal();
     },
     true},
    {"framework dialog",
     [] {
         KxwxModalDialog dialog(0, nullptr, wxID_ANY, "framework");
         dialog.ShowModal();
     },
     false},
};

class ModalHoldOff : public testing::TestWithParam<HoldOffCase> {};

TEST_P(ModalHoldOff, OnlyTheToolkitsDialogsHoldTheTickOff)
{
    std::vector<bool> held;
    {
        Answering answering([&held](wxDialog&) {
            held.push_back(gBlockTimers);
            return static_cast<int>(wxID_CANCEL);
        });
        GetParam().show();
    }
    EXPECT_EQ(held, std::vector<bool>{GetParam().holdsTick});
    EXPECT_FALSE(gBlockTimers) << "released once the dialog is answered";
}

INSTANTIATE_TEST_SUITE_P(Gui, ModalHoldOff, testing::ValuesIn(kHoldOffCases), gui::CaseName());

struct EndCase {
    const char* name;
    bool nested;  // a box inside a framework dialog inside the window
    int32_t cmd;
    int32_t target;
};

const EndCase kEndCases[] = {
    {"close inside a box", false, CmdCloseWindow, kWindowRef},
    {"quit inside a box", false, CmdQuit, 0},
    {"close inside a box inside a dialog", true, CmdCloseWindow, kWindowRef},
    {"quit inside a box inside a dialog", true, CmdQuit, 0},
};

class ModalEnd : public testing::TestWithParam<EndCase> {};

// The library speaks from inside the innermost loop; every loop returns,
// innermost first, and the window still exists after each, until the event
// loop has run again.
TEST_P(ModalEnd, LoopsEndBeforeTheWindowGoes)
{
    const EndCase& row = GetParam();
    const QuitForgotten forgotten;
    Answering answering([](wxDialog&) { return static_cast<int>(wxID_NONE); });
    auto* window = new KxwxFrame(kWindowRef, nullptr, wxID_ANY, "owner");
    wxWeakRef<wxWindow> owner = window;
    window->Show();
    std::vector<std::string> returned;
    bool ownerAliveAfterLoops = true;

    auto runBox = [&](wxWindow* parent) {
        wxDialog box(parent, wxID_ANY, "box");
        box.CallAfter([&row] { gui::FromLibrary(row.cmd, row.target); });
        box.ShowModal();
        returned.push_back("box");
        ownerAliveAfterLoops = ownerAliveAfterLoops && owner.get() != nullptr;
    };
    if (row.nested) {
        auto* dialog = new KxwxModalDialog(0, window, wxID_ANY, "dialog");
        dialog->CallAfter([&] { runBox(dialog); });
        dialog->ShowModal();
        returned.push_back("dialog");
        ownerAliveAfterLoops = ownerAliveAfterLoops && owner.get() != nullptr;
    } else {
        runBox(window);
    }

    const std::vector<std::string> expected =
        row.nested ? std::vector<std::string>{"box", "dialog"} : std::vector<std::string>{"box"};
    EXPECT_EQ(returned, expected);
    EXPECT_TRUE(ownerAliveAfterLoops);
    gui::Pump();
    gui::DeletePending();
    EXPECT_EQ(owner.get(), nullptr) << "closed once no loop runs";
    if (owner)
        owner->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Gui, ModalEnd, testing::ValuesIn(kEndCases), gui::CaseName());

constexpr int kMenuAttempts = 5;

// A popup menu runs the desktop toolkit's own loop: the library's close of
// its window or quit, from inside that loop, closes the menu, and the flow
// that opened it learns to stop.
TEST(ModalPopup, ClosesOnTheLibrarysCloseOrQuit)
{
    for (const EndCase& row : {kEndCases[0], kEndCases[1]}) {
        SCOPED_TRACE(row.name);
        gui::RestartLibrary();  // no quit of an earlier test
        const QuitForgotten forgotten;
        auto* window = new KxwxFrame(kWindowRef, nullptr, wxID_ANY, "owner");
        wxWeakRef<wxWindow> owner = window;
        window->Show();
        ASSERT_TRUE(gui::WaitUntil([window] { return window->IsShownOnScreen(); }));
        // As a person's: the pointer over the window, so that the desktop
        // toolkit has an event to open the menu from.
        wxUIActionSimulator pointer;
        pointer.MouseMove(window->GetScreenPosition() + wxPoint(40, 40));
        gui::WaitUntil([window] { return window->GetScreenRect().Contains(wxGetMousePosition()); },
                       4);
        gui::Pump();
        wxMenu menu;
        menu.Append(wxID_HIGHEST + 1, "Deactivated");
        // The desktop toolkit may decline to open a menu while the display
        // has no event to open it from: the library speaks only from inside
        // an open menu, and the menu is opened again until it was.
        bool spokeInside = false;
        bool goesOn = true;
        for (int attempt = 0; attempt < kMenuAttempts && !spokeInside; ++attempt) {
            window->CallAfter([&row, &spokeInside] {
                if (!KxwxModalLoops::AnyRunning())
                    return;
                spokeInside = true;
                gui::FromLibrary(row.cmd, row.target);
            });
            goesOn = KxwxModalLoops::RunPopupMenu(*window, menu);
            gui::Pump();
        }
        ASSERT_TRUE(spokeInside) << "the menu never opened";
        EXPECT_FALSE(goesOn);
        EXPECT_FALSE(KxwxModalLoops::AnyRunning());
        EXPECT_FALSE(KxwxModalLoops::RunPopupMenu(*window, menu)) << "none opens any more";
        gui::DeletePending();
        EXPECT_FALSE(owner);
        if (owner)
            owner->Destroy();
    }
}

struct RefusalCase {
    const char* name;
    bool inDialog;  // the flow's window is a dialog inside the closed window
    int32_t cmd;
    int32_t target;
    bool quit;  // a chooser of no window is refused too
};

const RefusalCase kRefusalCases[] = {
    {"box of a closed window", false, CmdCloseWindow, kWindowRef, false},
    {"box of a dialog inside a closed window", true, CmdCloseWindow, kWindowRef, false},
    {"box after the quit", false, CmdQuit, 0, true},
};

class ModalRefusal : public testing::TestWithParam<RefusalCase> {};

// Once the library closed the window or quit, a box of the window's flow
// returns Cancel at once, without asking the answerer, and the guard the
// flow took before says to stop; after the quit any chooser returns Cancel,
// without asking the chooser's runner.
TEST_P(ModalRefusal, NothingOpensForWhatTheLibraryEnded)
{
    const RefusalCase& row = GetParam();
    int asked = 0;
    Answering answering([&asked](wxDialog&) {
        ++asked;
        return static_cast<int>(wxID_OK);
    });
    KxwxSetFileChooserRunner([&asked](wxFileDialog&) {
        ++asked;
        KxwxFileChoice choice;
        choice.button = wxID_OK;
        return choice;
    });
    const QuitForgotten forgotten;
    KxScopeGuard noRunner([] { KxwxSetFileChooserRunner(nullptr); });
    auto* window = new KxwxFrame(kWindowRef, nullptr, wxID_ANY, "owner");
    window->Show();
    wxWindow* flowWindow =
        row.inDialog ? static_cast<wxWindow*>(new wxDialog(window, wxID_ANY, "inner")) : window;
    const KxwxFlowGuard flow(flowWindow);
    EXPECT_TRUE(flow.GoesOn());

    gui::FromLibrary(row.cmd, row.target);
    wxWeakRef<wxWindow> alive = flowWindow;
    ASSERT_TRUE(alive) << "destroyed at once";
    EXPECT_TRUE(KxwxModalLoops::IsEnded(flowWindow));
    EXPECT_FALSE(flow.GoesOn());
    EXPECT_EQ(KxwxMessageDialog(flowWindow, "Proceed?", "Question", wxYES_NO, wxDefaultPosition),
              wxID_CANCEL);
    EXPECT_EQ(asked, 0);
    wxFileDialog chooser(nullptr, "Select a file");
    EXPECT_EQ(KxwxRunFileChooser(chooser).button, row.quit ? wxID_CANCEL : wxID_OK);
    EXPECT_EQ(asked, row.quit ? 0 : 1);
    gui::Pump();
    gui::DeletePending();
}

INSTANTIATE_TEST_SUITE_P(Gui, ModalRefusal, testing::ValuesIn(kRefusalCases), gui::CaseName());

struct RequestCase {
    const char* name;
    bool quitBefore;  // the library quit before it asked
    bool quitAfter;   // the library quit while its request was shown
    bool goesOn;
    bool mayAnswer;
};

void PrintTo(const RequestCase& row, std::ostream* out)
{
    *out << row.name;
}

const RequestCase kRequestCases[] = {
    {"request", false, false, true, true},
    {"quit while the request is shown", false, true, false, false},
    {"request after the quit", true, false, false, true},
};

class RequestAnswer : public testing::TestWithParam<RequestCase> {};

// The library's request after its quit is answered, as it was shown, but no
// flow of the program's own goes on from there: the quit stops every flow,
// also inside that request. A quit while the request is shown leaves it
// unanswered.
TEST_P(RequestAnswer, GoesToTheLibraryThoughNoFlowGoesOnAfterTheQuit)
{
    const RequestCase& row = GetParam();
    const QuitForgotten forgotten;
    if (row.quitBefore)
        gui::FromLibrary(CmdQuit, 0);
    const KxwxLibraryRequest asked;
    // Shown without a window, as a request after the quit is.
    const KxwxFlowGuard flow(nullptr);
    if (row.quitAfter)
        gui::FromLibrary(CmdQuit, 0);
    EXPECT_EQ(flow.GoesOn(), row.goesOn);
    EXPECT_EQ(flow.MayAnswer(), row.mayAnswer);
}

INSTANTIATE_TEST_SUITE_P(Gui, RequestAnswer, testing::ValuesIn(kRequestCases), gui::CaseName());

}  // namespace
