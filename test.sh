#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test:
# unit, gui (under Xvfb) and e2e tests, the unit, gui and e2e tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer, and short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")"
Tools/deps.sh

echo "== Formatting"
Tools/format-check.sh

JOBS=$(nproc)
# Window and end-to-end tests spend most of their time waiting for the
# toolkit, the display server and the program's ticks: twice as many run
# side by side as there are cores. Tests that do only work use one each.
TEST_JOBS=$((JOBS * 2))
FUZZ_SECONDS=${FUZZ_SECONDS:-20}

echo "== Build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTA_BENCH=ON -DZENTA_WERROR=ON >/dev/null
cmake --build build

echo "== Tests (unit, gui, e2e)"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build -j "$TEST_JOBS" --output-on-failure --timeout 300

# A failed sanitizer test runs once more: LeakSanitizer's own tracer now and
# then crashes at a process's exit after the test passed (seen with the
# stand-in library's tests), which says nothing of the test. A real failure
# fails twice.
echo "== Sanitizer build (ASan + UBSan), unit tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTA_SANITIZE=ON >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -L unit -j "$JOBS" --output-on-failure --timeout 600 --repeat until-pass:2

echo "== Sanitizer build, window tests (leak checks off: the toolkit keeps caches for the process's life)"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build-asan -L gui -j "$TEST_JOBS" --output-on-failure --timeout 600 --repeat until-pass:2

# The program of that build's bundle, under the sanitizers: a use of a freed
# window in the real program (the library closing or quitting inside a modal
# loop) fails here. Each case starts its own display server.
# The cases with a window manager (framed) run after the others, one a core:
# beside twice as many sanitizer runs as cores, GTK's file chooser of other
# cases was seen to report critical messages from its file list after the
# test agent had answered it.
echo "== Sanitizer build, end-to-end tests (leak checks off, as above)"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -L e2e -E framed -j "$TEST_JOBS" --output-on-failure --timeout 600 --repeat until-pass:2
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -L e2e -R framed -j "$JOBS" --output-on-failure --timeout 600 --repeat until-pass:2

# The library ends at a few calls of each flow (the fixed part of the
# sweep; Tools/sweep.sh runs the whole).
echo "== Sanitizer build, the sweep's fixed part"
ctest --test-dir build-asan -L sweep --output-on-failure --timeout 1800

echo "== ThreadSanitizer build, plug-in tests"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTA_TSAN=ON >/dev/null
cmake --build build-tsan --target huecatch_tests
# Only this program is built here, so it runs whole: every suite it holds.
TSAN_OPTIONS=halt_on_error=1 build-tsan/Tests/huecatch_tests

echo "== Fuzz (${FUZZ_SECONDS}s each)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTA_FUZZ=ON -DZENTA_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build build-fuzz --target fuzz
Tools/run-fuzz.sh build-fuzz "$FUZZ_SECONDS"

echo "== All tests passed"
