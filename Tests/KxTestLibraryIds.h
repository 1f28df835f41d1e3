// The reference ids that the stand-in library's start-up gives the program's
// windows, as the tests meet them, and the library's ways to end a run; free
// of the toolkit, for the window tests and the end-to-end tests alike.
#pragma once

#include <cstdint>
#include <ostream>

#include "KxMessageCmd.h"

namespace kxtest {

// The main window's, as the start-up scenarios (Default.scenario,
// CommandLine.scenario) and the tests' own start-ups make it.
constexpr int32_t kMainWindow = 100;
// The PSO dialog that the library's CmdPSODialogs to the main window shows
// (data2 1) or hides (0): job processing.
constexpr int32_t kShowJobProcessing = -3;

// The library's last word in a run: its quit, or its close of the main
// window (with every window in it).
struct Ending {
    const char* name;
    int32_t cmd;
    int32_t target;
};
inline constexpr Ending kEndings[] = {
    {"quit", CmdQuit, 0},
    {"close", CmdCloseWindow, kMainWindow},
};
// A failed case names its ending and its message's numbers.
inline void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << ending.name << " (cmd " << ending.cmd << ", target " << ending.target << ")";
}

}  // namespace kxtest
