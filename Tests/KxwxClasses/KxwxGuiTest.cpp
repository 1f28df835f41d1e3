// The framework's windows: the close protocol with the library, window
// commands, placement through the preferences, dropped files, and windows
// that are destroyed or throw while a message is delivered to them.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GuiHarness.h"
#include "KxwxGtk.h"
#include "KxwxServerView.h"
#include "KxAppLib.h"
#include "KxMessageCmd.h"
#include "Kxwx.h"
#include "KxwxApp.h"
#include "KxwxData.h"
#include "KxwxTools.h"

namespace {

using gui::FromLibrary;
using gui::SentToLibrary;
using gui::WaitUntil;

// Nearly every test loops over these kinds, because a rule can differ between them: only a frame
// obeys Freeze, only a modal dialog ignores the help command, and a closed modal dialog is hidden
// without being marked closed.
enum class Kind { kFrame, kDialog, kModal };

// How much narrower than its least inside the window manager handed the
// report dialog, as GTK first measures a date field without its frame.
constexpr int kStaleShortfall = 8;

// The default branch stands for kModal, here and in NewWindow, so a kind added to the enum would
// pass as a modal dialog until it gets its own case in both.
const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::kFrame:
        return "frame";
    case Kind::kDialog:
        return "modeless dialog";
    default:
        return "modal dialog";
    }
}

// A failed case names its kind of window, as one word.
void PrintTo(Kind kind, std::ostream* out)
{
    // GoogleTest takes only letters, digits and underscores in the name of a parameterized test,
    // and LeastInside builds its names from this output: "modeless dialog" becomes
    // "modeless_dialog".
    std::string name = KindName(kind);
    std::replace(name.begin(), name.end(), ' ', '_');
    *out << name;
}

// The window has no parent and is not shown. The caller must see to its destruction, by passing it
// to Keep or by destroying it in the test.
KxwxWinBase* NewWindow(Kind kind, int32_t refID, const wxString& name = "window",
                       const wxPoint& pos = wxDefaultPosition)
{
    // The placement tests count on this size: a window whose stored placement is rejected must
    // still measure 400 by 300.
    const wxSize size(400, 300);
    switch (kind) {
    case Kind::kFrame:
        return new KxwxFrame(refID, nullptr, wxID_ANY, "A frame", pos, size, wxDEFAULT_FRAME_STYLE,
                             name);
    case Kind::kDialog:
        return new KxwxDialog(refID, nullptr, wxID_ANY, "A dialog", pos, size,
                              wxDEFAULT_FRAME_STYLE, name);
    default:
        return new KxwxModalDialog(refID, nullptr, wxID_ANY, "A modal dialog", pos, size,
                                   wxDEFAULT_DIALOG_STYLE, name);
    }
}

// A frame or modeless dialog is closed and hidden, and waits for its
// destruction; a modal dialog that is not in its modal loop is hidden.
bool IsClosedAndHidden(KxwxWinBase* window)
{
    wxWindow* w = window->GetWindow();
    // IsClosed is not asked for a modal dialog; being hidden is the whole test. One that was never
    // shown therefore counts as closed, so tests show the window first.
    if (dynamic_cast<KxwxModalDialog*>(window) != nullptr)
        return !w->IsShown();
    return window->IsClosed() && !w->IsShown();
}

// Disconnects the user interface from the library for its lifetime: the
// library's answers reach nothing.
class LibraryUnheard {
public:
    LibraryUnheard() { SetUICommFunc(nullptr); }
    // Installs KxwxCommFunc whatever was set before, so two of these must not overlap: the first
    // to end would reconnect the library for both.
    ~LibraryUnheard() { SetUICommFunc(&KxwxCommFunc); }
};

// Each test starts with a restarted library, and tests that count requests per case restart it
// again inside their loops. Windows handed to Keep are destroyed after the test, even when a
// failed ASSERT leaves it early.
class KxwxGuiTest : public testing::Test {
protected:
    void SetUp() override { gui::RestartLibrary(); }
    void TearDown() override
    {
        // A window that was destroyed during the test has turned its weak reference to null and is
        // skipped. Destroy only queues a top-level window, so DeletePending has to follow to free
        // it before the next test.
        for (wxWindow* window : mWindows)
            if (window != nullptr)
                window->Destroy();
        gui::DeletePending();
    }

    // Returns the pointer with its own type, so that a test can wrap the construction in the call
    // and still reach members of a derived class, such as the drops of DropFrame.
    template <class T>
    T* Keep(T* window)
    {
        mWindows.push_back(window->GetWindow());
        return window;
    }

    // Counts the writes of one preference among all CmdPrefValue messages; reads carry data 0 and
    // are left out. The " = " belongs to the prefix, so that "GUI/Twin" does not also count
    // "GUI/Twin-2 = ...".
    size_t WritesOf(const std::string& key)
    {
        size_t n = 0;
        for (const gui::Crossing& c : SentToLibrary(CmdPrefValue))
            if (c.data == 1 && c.text.rfind(key + " = ", 0) == 0)
                ++n;
        return n;
    }

    // Weak, because a window may be freed by the test or by its own closing before TearDown comes
    // to it.
    std::vector<wxWeakRef<wxWindow>> mWindows;
};

// ---------------------------------------------------------------- closing

TEST_F(KxwxGuiTest, CloseBoxAsksTheLibraryOnceAndWaitsForItsAnswer)
{
    // The window under test has number 5. It must close on an answer to 5, on one to 0, which is
    // addressed to all windows, and on a quit, but not on a close meant for 6 or on another
    // command sent to 5.
    const struct {
        int32_t cmd;
        int32_t target;
        bool closes;
    } answers[] = {{CmdCloseWindow, 5, true},
                   {CmdCloseWindow, 0, true},
                   {CmdQuit, 0, true},
                   {CmdCloseWindow, 6, false},
                   {CmdSetTitle, 5, false}};
    for (Kind kind : {Kind::kFrame, Kind::kDialog, Kind::kModal}) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(KindName(kind)) + " answered with " +
                         std::to_string(answer.cmd) + " to " + std::to_string(answer.target));
            gui::RestartLibrary();
            KxwxWinBase* window = Keep(NewWindow(kind, 5));
            window->GetWindow()->Show();
            {
                // The request is still recorded, but the answer to it is lost. The inner block
                // ends before FromLibrary is called, so the connection is back when the test gives
                // its own answer.
                LibraryUnheard unheard;
                window->GetWindow()->Close();
            }
            const std::vector<gui::Crossing> requests = SentToLibrary(CmdCloseWindow);
            // An ASSERT, since the lines below index the first request; an empty list must end the
            // test here.
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].target, 5);
            EXPECT_EQ(requests[0].data, 0);
            EXPECT_EQ(requests[0].text, "");
            // Asking alone must not close the window: without an answer it stays open and shown.
            EXPECT_FALSE(IsClosedAndHidden(window));

            FromLibrary(answer.cmd, answer.target, 0, 0, "title");
            EXPECT_EQ(IsClosedAndHidden(window), answer.closes);
        }
    }
}

TEST_F(KxwxGuiTest, CtrlWBehavesLikeTheCloseBox)
{
    for (Kind kind : {Kind::kFrame, Kind::kDialog, Kind::kModal}) {
        SCOPED_TRACE(KindName(kind));
        gui::RestartLibrary();
        KxwxWinBase* window = Keep(NewWindow(kind, 9));
        window->GetWindow()->Show();
        // The command is given straight to the window's handler, with no key pressed: what is
        // tested is the reaction to the menu event, not the accelerator.
        wxCommandEvent command(wxEVT_MENU, CmdCloseWindow);
        window->GetWindow()->GetEventHandler()->ProcessEvent(command);
        const std::vector<gui::Crossing> requests = SentToLibrary(CmdCloseWindow);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].target, 9);
        // The stand-in answers at once, so the window closes within the call.
        EXPECT_TRUE(IsClosedAndHidden(window));
    }
}

TEST_F(KxwxGuiTest, AWindowWithoutPartnerClosesAtOnce)
{
    for (Kind kind : {Kind::kFrame, Kind::kDialog, Kind::kModal}) {
        SCOPED_TRACE(KindName(kind));
        // Number 0 means that no partner in the library belongs to the window, so there is nobody
        // to ask and Close takes effect within the call.
        KxwxWinBase* window = Keep(NewWindow(kind, 0));
        window->GetWindow()->Show();
        window->GetWindow()->Close();
        EXPECT_TRUE(IsClosedAndHidden(window));
    }
    // Checked after the loop, with no restart in between, so it covers all three kinds at once.
    EXPECT_TRUE(SentToLibrary(CmdCloseWindow).empty());
}

TEST_F(KxwxGuiTest, AModalDialogClosedByTheLibraryEndsItsLoop)
{
    auto* dialog = Keep(new KxwxModalDialog(8, nullptr, wxID_ANY, "Modal"));
    gui::ModalAnswers answers;
    answers.ExpectRun();
    // Queued before ShowModal, which does not return until the loop ends. The queued call runs
    // inside that loop, so the close command meets a dialog that is truly modal.
    dialog->CallAfter([] { FromLibrary(CmdCloseWindow, 8); });
    EXPECT_EQ(dialog->ShowModal(), wxID_CLOSE);
}

// ---------------------------------------------------------------- lifetime

// What the code of a handler may do after the call that closed its window:
// each lets the toolkit run, and none may free the window under it.
struct YieldCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*yield)();
};

// Idle processing is where wxWidgets frees objects queued for destruction, which makes it the
// hardest of the three. The true given to Yield lets a nested call return quietly instead of
// raising an assertion.
const YieldCase kYields[] = {
    {"toolkit update", [] { KxwxUpdateUI(); }},
    {"yield", [] { wxTheApp->Yield(true); }},
    {"idle processing", [] { wxTheApp->ProcessIdle(); }},
};

struct EndingCase {
    const char* name;
    int32_t cmd;
    int32_t target;
};

constexpr int32_t kLifetimeRef = 40;
// The close is addressed to the window by its number, while the quit goes to target 0; both must
// end the window in the same way.
const EndingCase kEndings[] = {
    {"close", CmdCloseWindow, kLifetimeRef},
    {"quit", CmdQuit, 0},
};

// The library closes the window, or quits, while a handler of the window
// runs; the handler then lets the toolkit run and uses the window again.
TEST_F(KxwxGuiTest, AClosedWindowOutlivesTheCodeThatRunsOnIt)
{
    // Two kinds, two endings and three ways to yield make twelve cases. Modal dialogs are left
    // out, as closing one outside its loop hides it and does not queue its destruction.
    for (Kind kind : {Kind::kFrame, Kind::kDialog}) {
        for (const EndingCase& ending : kEndings) {
            for (const YieldCase& yield : kYields) {
                SCOPED_TRACE(std::string(KindName(kind)) + ", " + ending.name + ", " + yield.name);
                gui::RestartLibrary();
                // Not handed to Keep: the window has to be destroyed by its own closing, and the
                // test checks that it was.
                KxwxWinBase* framework = NewWindow(kind, kLifetimeRef);
                // The handler captures this reference, not a raw pointer, so if the window is
                // freed too early the checks read null instead of freed memory.
                wxWeakRef<wxWindow> window = framework->GetWindow();
                window->Show();
                // Both start at the value that fails, so a handler that never runs cannot pass the
                // test.
                bool alive = false;
                bool shown = true;
                window->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
                    FromLibrary(ending.cmd, ending.target);
                    // Read before the toolkit runs again, since the window must be hidden by the
                    // command itself and not by later event handling.
                    shown = window && window->IsShown();
                    yield.yield();
                    // The label of a top-level window is its title, which NewWindow never leaves
                    // empty, so this both proves the window alive and reads from it.
                    alive = window && !window->GetLabel().empty();
                });
                wxCommandEvent click(wxEVT_BUTTON, wxID_ANY);
                window->GetEventHandler()->ProcessEvent(click);
                EXPECT_FALSE(shown) << "hidden at once";
                EXPECT_TRUE(alive) << "freed under the handler";
                // The handler has returned by now, so nothing runs on the window any more and the
                // queued destruction may take place.
                gui::DeletePending();
                EXPECT_FALSE(window) << "destroyed once nothing runs on it";
                if (window)
                    window->Destroy();
            }
        }
    }
    gui::RestartLibrary();  // the next test starts without the quit
}

// ---------------------------------------------------------------- window commands

TEST_F(KxwxGuiTest, WindowCommands)
{
    // Characters outside ASCII, so that the title shows whether the text survives the conversion
    // to the library's string and back.
    const wxString title = wxString::FromUTF8("Grün – ✓");
    for (Kind kind : {Kind::kFrame, Kind::kDialog, Kind::kModal}) {
        SCOPED_TRACE(KindName(kind));
        KxwxWinBase* window = Keep(NewWindow(kind, 12));
        auto* top = static_cast<wxTopLevelWindow*>(window->GetWindow());
        FromLibrary(CmdSetTitle, 12, 0, 0, wxStringToKxString(title));
        EXPECT_EQ(top->GetTitle(), title);
        FromLibrary(CmdSetTitle, 13, 0, 0, "another window's");
        EXPECT_EQ(top->GetTitle(), title);

        // wxWidgets counts freezes, so two passed straight on would need two thaws. A frame must
        // take the second as already done, and the dialogs must not freeze at all.
        FromLibrary(CmdUICommand, 12, 0, 0, "Freeze");
        FromLibrary(CmdUICommand, 12, 0, 0, "Freeze");
        EXPECT_EQ(top->IsFrozen(), kind == Kind::kFrame);
        FromLibrary(CmdUICommand, 12, 0, 0, "Thaw");
        EXPECT_FALSE(top->IsFrozen());  // one thaw undoes the one freeze
        // A thaw too many must be swallowed, because wxWidgets asserts when a window that is not
        // frozen is thawed.
        FromLibrary(CmdUICommand, 12, 0, 0, "Thaw");
        EXPECT_FALSE(top->IsFrozen());
    }
}

TEST_F(KxwxGuiTest, HelpAsksTheLibraryWithTheTitle)
{
    for (Kind kind : {Kind::kFrame, Kind::kDialog, Kind::kModal}) {
        SCOPED_TRACE(KindName(kind));
        gui::RestartLibrary();
        KxwxWinBase* window = Keep(NewWindow(kind, 14));
        wxCommandEvent help(wxEVT_MENU, wxID_HELP);
        window->GetWindow()->GetEventHandler()->ProcessEvent(help);
        const std::vector<gui::Crossing> requests = SentToLibrary(CmdShowHelp);
        if (kind == Kind::kModal) {
            EXPECT_TRUE(requests.empty());  // F1 has no effect in a modal dialog
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].target, 0);
        EXPECT_EQ(
            requests[0].text,
            static_cast<wxTopLevelWindow*>(window->GetWindow())->GetTitle().utf8_str().data());
    }
}

TEST_F(KxwxGuiTest, ResizableWindowsGetMaximizeAndMinimizeBoxes)
{
    // WindowStyle only computes flags, so no window is needed. The resize border is what brings in
    // the two boxes; a style without it comes back unchanged.
    EXPECT_EQ(KxwxWinBase::WindowStyle(wxCAPTION | wxRESIZE_BORDER),
              wxCAPTION | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX);
    EXPECT_EQ(KxwxWinBase::WindowStyle(wxCAPTION), wxCAPTION);
}

// ---------------------------------------------------------------- placement

TEST_F(KxwxGuiTest, RestoringWithoutAStoredPlacementCentres)
{
    // Placed at (5, 5) so that any centring shows as a move. RestorePosition gets an empty name
    // below, and the key that is read, "GUI/Centred", shows that the window's own name takes its
    // place.
    KxwxWinBase* window = Keep(NewWindow(Kind::kFrame, 20, "Centred", wxPoint(5, 5)));
    wxWindow* w = window->GetWindow();
    w->Show();
    window->RestorePosition("");
    const std::vector<gui::Crossing> reads = SentToLibrary(CmdPrefValue);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].target, -1);
    EXPECT_EQ(reads[0].data, 0);
    EXPECT_EQ(reads[0].text, "GUI/Centred");
    // The window manager moves the window some time after the call, so the position has to be
    // waited for.
    EXPECT_TRUE(WaitUntil([&] { return w->GetPosition() != wxPoint(5, 5); }));
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // One pixel of tolerance covers the halving of an odd rest: an area 1920 wide and a window 401
    // wide leave 1519, and half of that is cut to 759.
    EXPECT_NEAR(w->GetPosition().x, screen.x + (screen.width - w->GetSize().x) / 2, 1);
}

TEST_F(KxwxGuiTest, RestoringPlacesFromTheStoredPreference)
{
    // The value holds x, y, width and height after a leading blank, the same form that
    // SavePosition writes. The other two are unusable, one for its width of 0 and one for lying
    // far left of the screen.
    KxwxPrefs().SetString("GUI/Stored", " 50 60 320 240");
    KxwxPrefs().SetString("GUI/ZeroWide", " 50 60 0 240");
    KxwxPrefs().SetString("GUI/Offscreen", " -5000 60 320 240");

    const struct {
        const char* name;
        wxPoint position;
        wxSize size;
    } cases[] = {
        {"Stored", wxPoint(50, 60), wxSize(320, 240)},
        {"ZeroWide", wxPoint(10, 10), wxSize(400, 300)},  // neither placed nor centred
        {"Offscreen", wxPoint(10, 10), wxSize(400, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxwxWinBase* window = Keep(NewWindow(Kind::kFrame, 21, c.name, wxPoint(10, 10)));
        wxWindow* w = window->GetWindow();
        w->Show();
        window->RestorePosition(c.name);
        // The restore counts as done even when the stored value was rejected.
        EXPECT_TRUE(window->IsPositionRestored());
        EXPECT_TRUE(
            WaitUntil([&] { return w->GetPosition() == c.position && w->GetSize() == c.size; }, 8))
            << w->GetPosition().x << "," << w->GetPosition().y << " " << w->GetSize().x << "x"
            << w->GetSize().y;
    }
}

TEST_F(KxwxGuiTest, WindowsOfOneNameGetUniqueNamesAndKeys)
{
    // Windows restore their placement as they are built.
    KxwxWinBase* first = Keep(NewWindow(Kind::kFrame, 22, "Twin", wxPoint(10, 10)));
    first->RestorePosition("Twin");
    // Built while the first window still holds the name, which is what forces the suffix "-2" on
    // this one. The preference key follows the changed name, so the two do not overwrite each
    // other's placement.
    KxwxWinBase* second = Keep(NewWindow(Kind::kFrame, 22, "Twin", wxPoint(10, 10)));
    second->RestorePosition("Twin");
    EXPECT_EQ(first->GetWindow()->GetName(), "Twin");
    EXPECT_EQ(second->GetWindow()->GetName(), "Twin-2");

    // Windows store where they were seen standing.
    for (KxwxWinBase* twin : {first, second}) {
        wxWindow* window = twin->GetWindow();
        window->Show();
        ASSERT_TRUE(gui::WaitUntil([window] { return KxwxServerShowsAsToolkit(*window); }));
        ASSERT_TRUE(gui::WaitUntil([window] { return KxwxGtk::StandsPlaced(*window); }));
    }
    // Saved in reverse order of creation, so the last write but one belongs to "Twin-2" and the
    // last to "Twin". The list is read from its end because the restores have put their reads
    // before them.
    second->SavePosition();
    first->SavePosition();
    const std::vector<gui::Crossing> writes = SentToLibrary(CmdPrefValue);
    ASSERT_GE(writes.size(), 2u);
    const wxRect r = second->GetWindow()->GetRect();
    // Two blanks follow the equals sign, one from the separator and one that begins the value:
    // "GUI/Twin-2 =  10 10 400 300" for a window standing at (10, 10).
    EXPECT_EQ(writes[writes.size() - 2].text,
              "GUI/Twin-2 =  " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                  std::to_string(r.width) + " " + std::to_string(r.height));
    EXPECT_EQ(writes.back().text.rfind("GUI/Twin = ", 0), 0u);
}

TEST_F(KxwxGuiTest, RestoringWithNoNameAsksForTheBareKey)
{
    // An empty name is left empty and gets no suffix, so the key is the prefix alone.
    KxwxWinBase* window = Keep(NewWindow(Kind::kDialog, 23, ""));
    window->RestorePosition("");
    EXPECT_EQ(window->GetWindow()->GetName(), "");
    const std::vector<gui::Crossing> reads = SentToLibrary(CmdPrefValue);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].text, "GUI/");
}

TEST_F(KxwxGuiTest, MovesAreSavedOnlyAfterTheRestore)
{
    KxwxWinBase* window = Keep(NewWindow(Kind::kFrame, 24, "Mover", wxPoint(10, 10)));
    wxWindow* w = window->GetWindow();
    w->Show();
    // Moved and pumped before the restore, so the move has had its chance to be saved. Saving it
    // would overwrite the stored placement before it was ever read.
    w->Move(30, 30);
    gui::Pump();
    EXPECT_EQ(WritesOf("GUI/Mover"), 0u);

    window->RestorePosition("");
    w->Move(70, 80);
    EXPECT_TRUE(WaitUntil([&] { return WritesOf("GUI/Mover") > 0; }, 8));
}

TEST_F(KxwxGuiTest, PlacementByMessageMovesOnlyTheNamedWindow)
{
    KxwxWinBase* left = Keep(NewWindow(Kind::kFrame, 25, "Left", wxPoint(10, 10)));
    KxwxWinBase* right = Keep(NewWindow(Kind::kDialog, 26, "Right", wxPoint(10, 10)));
    left->GetWindow()->Show();
    right->GetWindow()->Show();
    // Sent to target 0: the window is picked by the name that begins the text, not by its number.
    // The second message names no window of this test and must move neither.
    FromLibrary(CmdGuiSetting, 0, 0, 0, "Left\t30 40 300 200");
    FromLibrary(CmdGuiSetting, 0, 0, 0, "Nobody 500 500 300 200");
    EXPECT_TRUE(
        WaitUntil([&] { return left->GetWindow()->GetRect() == wxRect(30, 40, 300, 200); }, 8));
    // Checked after the wait for the left window, by which time both messages have been delivered.
    EXPECT_EQ(right->GetWindow()->GetPosition(), wxPoint(10, 10));
}

// A window that the window manager hands less than its least inside for a
// moment (the size it had before it grew) lays its controls out at what they
// need: its edge is cut off, and no control of a row is squeezed below what
// it needs, which GTK refuses.
class LeastInside : public KxwxGuiTest, public testing::WithParamInterface<Kind> {};

TEST_P(LeastInside, KeepsEveryControlOfARowWhole)
{
    auto* window = dynamic_cast<wxTopLevelWindow*>(Keep(NewWindow(GetParam(), 28))->GetWindow());
    ASSERT_NE(window, nullptr);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(window, wxID_ANY, "Report date: 15/12/2026 12:00"));
    row->Add(new wxCheckBox(window, wxID_ANY, "Custom date"));
    // Fits the window to the row and makes that size its least, so any narrower width is too
    // little for the two controls.
    window->SetSizerAndFit(row);
    // The toolkit takes the size the window manager hands it, whatever the
    // least size.
    const wxSize least = window->GetMinSize();
    // wxWidgets would not let SetSize go below the least size, so the limit is lifted for the one
    // call and then put back, as Layout is to meet a window smaller than its least.
    window->SetMinSize(wxDefaultSize);
    window->SetSize(least.x - kStaleShortfall, least.y);
    window->SetMinSize(least);
    // Makes sure the shortage really came about; otherwise the checks below would pass without
    // testing anything.
    ASSERT_LT(window->GetClientSize().x, window->GetMinClientSize().x);

    window->Layout();
    // Only widths are compared, since the window was made short in width alone.
    for (const wxWindow* control : window->GetChildren())
        EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << control->GetLabel();
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeastInside,
                         testing::Values(Kind::kFrame, Kind::kDialog, Kind::kModal),
                         [](const testing::TestParamInfo<Kind>& info) {
                             // PrintToString finds the PrintTo above, so a case is called
                             // "modal_dialog" and not by a bare number.
                             return testing::PrintToString(info.param);
                         });

// ---------------------------------------------------------------- helpers of the message part

TEST_F(KxwxGuiTest, StayOnTopIsSwitchedAtTheRootWindow)
{
    auto* frame = Keep(new KxwxFrame(27, nullptr, wxID_ANY, "On top", wxDefaultPosition,
                                     wxDefaultSize, wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP));
    auto* label = new wxStaticText(frame, wxID_ANY, "inside");
    // The result is the state before the call: true here from the frame's style, false on the next
    // call as the flag is now off, and false again when it is switched back on. The label is only
    // a way to its frame, whose flag is the one that changes.
    EXPECT_TRUE(KxwxWindowOnTop(label, false));
    EXPECT_FALSE(frame->HasFlag(wxSTAY_ON_TOP));
    EXPECT_FALSE(KxwxWindowOnTop(label, false));
    EXPECT_FALSE(KxwxWindowOnTop(frame, true));
    EXPECT_TRUE(frame->HasFlag(wxSTAY_ON_TOP));
    // Without a window there is no earlier state, and the answer is false.
    EXPECT_FALSE(KxwxWindowOnTop(nullptr, true));
}

class DropFrame : public KxwxFrame {
public:
    DropFrame() : KxwxFrame(28, nullptr, wxID_ANY, "Drops") {}
    // Records each call as "id x y path" in order of arrival, so a test can compare order,
    // position and path in one step.
    void OnDrop(int dropId, int x, int y, const KxString& path) override
    {
        drops.push_back(std::to_string(dropId) + " " + std::to_string(x) + " " + std::to_string(y) +
                        " " + path.c_str());
    }
    std::vector<std::string> drops;
};

TEST_F(KxwxGuiTest, DroppedFilesReachTheTargetOneByOne)
{
    auto* frame = Keep(new DropFrame());
    // The frame is both the window dropped on and the receiver. The 3 comes back as the first
    // number of every recorded drop. The window owns its drop target from here on, so the test
    // must not delete it.
    KxwxSetFileDropTargetToGUI(frame, frame, 3);
    auto* target = dynamic_cast<KxwxFileDropTargetToGUI*>(frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString files;
    // The doubled slash must arrive as a single one, as the expected "/a/one.txt" shows.
    files.Add("/a//one.txt");
    files.Add("/b/two.cxf");
    files.Add(wxString::FromUTF8("/c/drei ä.it8"));
    EXPECT_TRUE(target->OnDropFiles(10, 20, files));
    EXPECT_EQ(frame->drops, (std::vector<std::string>{"3 10 20 /a/one.txt", "3 10 20 /b/two.cxf",
                                                      "3 10 20 /c/drei ä.it8"}));
    // The effect the toolkit suggests is handed back unchanged, here a copy and below a move.
    EXPECT_EQ(target->OnDragOver(1, 2, wxDragCopy), wxDragCopy);

    // A target without a receiver still accepts the files, but passes them to nobody.
    KxwxFileDropTargetToGUI orphan(nullptr, 4);
    EXPECT_TRUE(orphan.OnDropFiles(0, 0, files));
    EXPECT_EQ(orphan.OnDragOver(0, 0, wxDragMove), wxDragMove);
    KxwxSetFileDropTargetToGUI(nullptr, frame, 5);  // nothing happens
}

TEST_F(KxwxGuiTest, TranslateItemLooksTheTextUpAsItsOwnKey)
{
    // The tables must be loaded before the lookups. The text a control shows is its own key, and a
    // text that is not found stays as it is.
    gui::LoadTestStrings();
    auto* frame = Keep(new KxwxFrame(29, nullptr, wxID_ANY, "Translate"));
    auto* known = new wxStaticText(frame, 101, "gui-test-label");
    auto* unknown = new wxStaticText(frame, 102, "Not in the tables");
    frame->TranslateItem(101);
    frame->TranslateItem(102);
    frame->TranslateItem(103);  // no such control
    EXPECT_EQ(known->GetLabel(), "translated-label");
    EXPECT_EQ(unknown->GetLabel(), "Not in the tables");
}

// ---------------------------------------------------------------- delivery faults

// A window that the toolkit destroys while a message is delivered to it.
class VanishingFrame : public KxwxFrame {
public:
    explicit VanishingFrame(int32_t refID) : KxwxFrame(refID, nullptr, wxID_ANY, "Vanishing") {}
    void DoMessage(const KxMessage& message) override
    {
        if (message.GetCmd() == CmdEcho) {
            // Deleted on the spot, not queued with Destroy, so the object is gone while the
            // delivery is still under way. The return must follow at once, as the base class would
            // work on freed memory.
            delete this;
            return;
        }
        KxwxFrame::DoMessage(message);
    }
};

// The witness in both fault tests: it shares the number of the faulty window and is created after
// it, so its count tells whether the delivery went on past the fault.
class CountingFrame : public KxwxFrame {
public:
    explicit CountingFrame(int32_t refID) : KxwxFrame(refID, nullptr, wxID_ANY, "Counting") {}
    void DoMessage(const KxMessage& message) override
    {
        if (message.GetCmd() == CmdEcho)
            ++echoes;
        KxwxFrame::DoMessage(message);
    }
    int echoes = 0;
};

class ThrowingFrame : public KxwxFrame {
public:
    explicit ThrowingFrame(int32_t refID) : KxwxFrame(refID, nullptr, wxID_ANY, "Throwing") {}
    void DoMessage(const KxMessage& message) override
    {
        // Only the echo throws; other commands reach the base class, which lets the test show that
        // the window is still served afterwards. With kNoLog the error writes nothing itself, so
        // text on the error channel must come from whoever caught it.
        if (message.GetCmd() == CmdEcho)
            throw KxError(KxErr::ArgErr, "broken window", __FILE__, __LINE__, KxError::kNoLog);
        KxwxFrame::DoMessage(message);
    }
};

TEST_F(KxwxGuiTest, AWindowDestroyedDuringDeliveryIsNotTouchedAgain)
{
    auto* vanishing = new VanishingFrame(30);
    // Taken while the frame lives, because after the delivery it may only be looked up by its
    // address and no longer used as an object.
    const KxCommObject* gone = vanishing;
    auto* after = Keep(new CountingFrame(30));
    EXPECT_EQ(FromLibrary(CmdEcho, 30), 0);
    EXPECT_FALSE(KxCommObject::IsRegistered(gone));
    EXPECT_EQ(after->echoes, 1);  // the broadcast went on
}

TEST_F(KxwxGuiTest, AWindowThatThrowsEndsOnlyThatDelivery)
{
    auto* throwing = Keep(new ThrowingFrame(31));
    auto* after = Keep(new CountingFrame(31));
    // Capturing starts right before the delivery and ends right after it, so the text searched
    // below comes from this message alone.
    testing::internal::CaptureStderr();
    EXPECT_EQ(FromLibrary(CmdEcho, 31), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    // Written on the debug channel by the receiver, not by the error itself.
    EXPECT_NE(errors.find("broken window"), std::string::npos) << errors;
    EXPECT_EQ(after->echoes, 0);  // later receivers miss that message
    // The throw costs the window that one message, not its registration, and the new title proves
    // that it still receives commands.
    EXPECT_TRUE(KxCommObject::IsRegistered(throwing));
    FromLibrary(CmdSetTitle, 31, 0, 0, "still served");
    EXPECT_EQ(throwing->GetTitle(), "still served");
}

}  // namespace
