// The library's ending at a chosen call: it quits, closes the main window
// and the dialog in front, or closes only the window addressed last, in its
// answer to the program's N-th message, as a real library may at any call. A run set up this way shows whether the
// program survives the ending wherever it comes, and whether it still talks
// to the library afterwards.
//
// KXAPPLIB_ENDING="N FORM [tick]":
//   N     the program's message, counted from 1 in the order the library
//         receives them; its idle ticks (message 0) do not count, since how
//         many of them a flow sends depends on the machine's speed, nor do
//         the placements its windows store ("GUI/..." written by 1013),
//         since a window stores its placement whenever the toolkit reports
//         a move or a new size, earlier or later with the machine's load,
//         nor the test agent's reports (990x to its id), which a real
//         library never sees
//   FORM  "quit" (12 with target 0) or "close" (1101 to the window the
//         program's messages addressed last other than the main window, if
//         any, to the splash while it is open, then 1101 to the main
//         window, twice when message N was a close request for the main
//         window's id, which the first answers; before the main window exists
//         there is nothing to close and the library quits instead), or
//         "close-last" (1101 to that window alone, the one the program's
//         message N addressed or else the last window other than the main
//         window that a message addressed, the splash too; the main window
//         stays open and the library quits by itself
//         kKxAppLibTicksBeforeTheQuit ticks later, or at once in its answer
//         to the test agent's next report of a dialog, since a box of the
//         main window holds the ticks off; with no such window it quits at
//         once)
//   tick  the library's message 0 follows in the same answer, which lets the
//         toolkit run before the program's handler goes on
// A value that does not read this way ends the run at start-up as a scenario
// that cannot be played does.
#pragma once

#include <cstdint>
#include <string>

struct KxAppLibEnding {
    enum Form { kNone, kQuit, kClose, kCloseLast };

    Form form = kNone;
    int32_t at = 0;  // the program's message whose answer ends, from 1
    bool tick = false;
};

// After a close-last ending: the ticks in which the main window goes on
// alone, two seconds, before the library's own quit ends the run.
constexpr int32_t kKxAppLibTicksBeforeTheQuit = 8;

// The PSO dialogs share one reference id, and of them only job processing
// takes the library's close (it hides); the start dialog, the layout
// editor and the report dialog leave it alone and stay. After a close of
// that id alone, what those others send to it is still theirs: of the
// messages to the id, only the ones job processing sends count as sent to
// the closed window.
bool KxAppLibJobProcessingSends(int32_t cmd);

// Reads the value of KXAPPLIB_ENDING; the empty text is no ending. Returns
// an error text, empty on success.
std::string KxAppLibParseEnding(const std::string& text, KxAppLibEnding& ending);
