// The exit statuses of the start-up benchmark (StartupBench.cpp), for the
// scripts and tests that run it.
#pragma once

// The figures were measured and printed.
constexpr int kStartupBenchMeasured = 0;
// The command line or the run's folder could not be used.
constexpr int kStartupBenchUnusable = 1;
// The program did not come up: its bundle lacks what it loads, it ended
// before its window was painted, or it was not painted before the deadline.
constexpr int kStartupBenchNotUp = 2;
