// The reference ids that the stand-in library's start-up gives the program's
// windows, as the tests meet them; free of the toolkit.
#pragma once

#include <cstdint>

namespace kxtest {

// The main window's, as the start-up scenarios (Default.scenario,
// CommandLine.scenario) and the tests' own start-ups make it.
constexpr int32_t kMainWindow = 100;

}  // namespace kxtest
