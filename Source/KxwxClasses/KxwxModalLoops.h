// The modal loops the program runs, as the toolkit announces each one: every
// modal dialog, the toolkit's own boxes and choosers included, is seen here
// before its loop runs and after it returned.
//
// The application library closes windows and quits whenever it likes, also
// from inside a modal loop, and the code that opened a loop goes on after it
// returns. So a close never frees a window under a running loop: the loops
// inside the closing window (for a quit, all of them) are ended, innermost
// first, since the toolkit can only end the loop that runs innermost; a
// window that goes away is hidden at once and destroyed only once no modal
// loop runs any more.
//
// Once the library has closed a window or quit, nothing opens a new modal
// window for it: a box, dialog or chooser for a closing window, or any one
// after the quit, is refused (it returns wxID_CANCEL without being shown).
// What the library itself asks for after its quit is the exception: it
// waits for the answer (KxwxLibraryRequest). A flow that goes on after a
// modal window returned asks a KxwxFlowGuard first, and a library that has
// quit is sent nothing more of the program's own: only the answer to its
// request still goes to it.
//
// A popup menu runs a loop of the desktop toolkit's own: it is watched the
// same way (RunPopupMenu) and closed on the close of its window or the quit.
//
// A box or standard dialog of the toolkit holds the idle tick off while it is
// open; the framework's own dialogs do not: the library drives them from its
// ticks.
#pragma once

#include <cstdint>
#include <functional>

#include <wx/weakref.h>
#include <wx/window.h>

class wxDialog;
class wxMenu;

class KxwxModalLoops {
public:
    // Answers a dialog instead of running it: the result for ShowModal, or
    // wxID_NONE to let it run.
    using Answerer = std::function<int(wxDialog& dialog)>;

    // Starts and stops watching the toolkit's modal loops (the application
    // object does both). Watching begins before anything else can hook in.
    static void Install();
    static void Uninstall();
    // Only one answerer at a time (the test agent); an empty one removes it.
    // It is asked once the dialog counts as running, so that a close or quit
    // that comes while it answers already ends that dialog.
    static void SetAnswerer(Answerer answerer);

    // Whether any modal loop or popup menu runs (or is about to).
    static bool AnyRunning();
    // Shows the popup menu over the window and returns once it is gone:
    // true when it was shown and the flow that opened it may go on (a
    // command chosen in it has been handled by then). Not shown for a
    // closing window or after the quit; closed by either while open.
    static bool RunPopupMenu(wxWindow& window, wxMenu& menu,
                             const wxPoint& position = wxDefaultPosition);
    // Whether the dialog's own modal loop runs (or is about to).
    static bool Runs(const wxDialog* dialog);

    // A close of the window: ends the loops of the window and of every
    // window inside it, innermost first. The window's own loop, when it is a
    // framework dialog, ends through its close: true when it has one, and
    // then its close comes later, from here.
    static bool EndLoopsOf(wxWindow* window);
    // A quit: ends every loop; from now on none opens.
    static void EndAll();

    // Whether the window, or a window it lies in, is closed, being closed or
    // destroyed: the library has ended it (a quit aside: see MayOpen).
    static bool IsEnded(const wxWindow* window);
    // Whether a modal window may open for the window (null: for no window):
    // the library has not quit (or asked for this after its quit, see
    // KxwxLibraryRequest) and the window is not ended. Only here, and in the
    // answer to such a request (KxwxFlowGuard::MayAnswer), does the
    // library's request after its quit count: a flow of the window itself
    // no longer goes on (KxCommObject::GoesOn, KxwxFlowGuard::GoesOn).
    static bool MayOpen(const wxWindow* window);
    // How often the library has ended the window and the framework windows
    // it lies in (the sum of their KxwxWinBase::OwnEndCount): a flow of the
    // window goes on only while this stays as it was when the flow began.
    static uint64_t EndCount(const wxWindow* window);
};

// Taken while the program shows what the library asked for (a standard
// dialog, answered by 1006). A request that came after the library's quit is
// shown and answered all the same: the library waits for the answer. Only
// the request's own modal window goes past the quit, not one that something
// else opens while it runs, and a quit while it is open ends it as usual.
class KxwxLibraryRequest {
public:
    KxwxLibraryRequest();
    ~KxwxLibraryRequest();
    KxwxLibraryRequest(const KxwxLibraryRequest&) = delete;
    KxwxLibraryRequest& operator=(const KxwxLibraryRequest&) = delete;
};

// Taken by a flow before it opens a modal window. The code after a modal
// loop cannot know what the library did while it ran.
class KxwxFlowGuard {
public:
    explicit KxwxFlowGuard(wxWindow* window);

    // Whether the flow goes on once the window returned: its window (if it
    // had one) still exists, the library has not closed it meanwhile (also
    // not where it only hid), nothing closes it and the library has not
    // quit. As for KxCommObject::GoesOn, a quit stops every flow, also one
    // that runs while the program answers the library after its quit.
    bool GoesOn() const;
    // Whether what the window gave may go to the library as the answer to
    // its request (KxwxLibraryRequest): as GoesOn, except that a request
    // after the library's quit is answered, as it was shown (MayOpen). A quit
    // while the window was open ends it and leaves it unanswered.
    bool MayAnswer() const;

private:
    // The window (if the flow had one) still exists and the library has not
    // ended it since the guard was taken.
    bool WindowStays() const;

    wxWeakRef<wxWindow> mWindow;
    bool mHadWindow;
    uint64_t mCloses;
};
