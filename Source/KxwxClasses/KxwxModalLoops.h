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
// loop runs any more. A loop opened inside a closing window, or while the
// program quits, ends as soon as it runs.
//
// A box or standard dialog of the toolkit holds the idle tick off while it is
// open; the framework's own dialogs do not: the library drives them from its
// ticks.
#pragma once

#include <functional>

class wxDialog;
class wxWindow;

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

    // Whether any modal loop runs (or is about to).
    static bool AnyRunning();
    // Whether the dialog's own modal loop runs (or is about to).
    static bool Runs(const wxDialog* dialog);

    // A close of the window: ends the loops of the window and of every
    // window inside it, innermost first. The window's own loop, when it is a
    // framework dialog, ends through its close: true when it has one, and
    // then its close comes later, from here.
    static bool EndLoopsOf(wxWindow* window);
    // A quit: ends every loop, and every loop that opens before they have
    // all returned.
    static void EndAll();

    // Runs the action once no modal loop runs any more, from the event loop,
    // and only while the window still exists; at once when none runs now.
    static void WhenNoLoop(wxWindow* window, std::function<void()> action);
};
