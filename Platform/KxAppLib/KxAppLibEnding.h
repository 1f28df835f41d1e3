// The library's ending at a chosen call: it quits, or closes the main window
// and the dialog in front, in its answer to the program's N-th message, as a
// real library may at any call. A run set up this way shows whether the
// program survives the ending wherever it comes, and whether it still talks
// to the library afterwards.
//
// KXAPPLIB_ENDING="N FORM [tick]":
//   N     the program's message, counted from 1 in the order the library
//         receives them; its idle ticks (message 0) do not count, since how
//         many of them a flow sends depends on the machine's speed, nor do
//         the placements its windows store ("GUI/..." written by 1013),
//         since a window stores its placement whenever the toolkit reports
//         a move or a new size, earlier or later with the machine's load
//   FORM  "quit" (12 with target 0) or "close" (1101 to the window the
//         program's messages addressed last other than the main window, if
//         any, to the splash while it is open, then 1101 to the main
//         window, twice when message N was a close request for the main
//         window's id, which the first answers; before the main window exists
//         there is nothing to close and the library quits instead)
//   tick  the library's message 0 follows in the same answer, which lets the
//         toolkit run before the program's handler goes on
// A value that does not read this way ends the run at start-up as a scenario
// that cannot be played does.
#pragma once

#include <cstdint>
#include <string>

struct KxAppLibEnding {
    enum Form { kNone, kQuit, kClose };

    Form form = kNone;
    int32_t at = 0;  // the program's message whose answer ends, from 1
    bool tick = false;
};

// Reads the value of KXAPPLIB_ENDING; the empty text is no ending. Returns
// an error text, empty on success.
std::string KxAppLibParseEnding(const std::string& text, KxAppLibEnding& ending);
