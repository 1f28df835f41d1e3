#!/usr/bin/env bash
# Measures every figure of docs/performance.md with one command, printing the
# load average before and after each part:
#
#   Bench/measure-all.sh [build-folder]      (default: build-release)
#
# SECTIONS="completion startup" runs only those parts (of: basics, panes,
# completion, instruments, placement, startup); REPS sets the repetitions
# (5); JOBS the build's jobs (every processor).
#
# Builds the benchmarks in Release (ccache when there is one), then runs under
# Xvfb: the benchmarks of the data base, strings, colour science and
# matrices; the panes; the main window's completion path and instrument list
# (wall and processor time, and instructions counted by callgrind, which the
# load does not move: the timed parts draw a fixed number of frames); the
# main window's move and resize, its placement stored (instructions); the
# start-up against a bare frame (wall, processor time, memory) and its
# instructions. About 10 minutes on 6 idle cores, half of it callgrind.
# Nothing here is a test: the figures are read, never checked.
#
# Needs valgrind (callgrind counts the instructions), which Tools/deps.sh
# does not install since no test uses it: sudo apt-get install valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-release}
SCREEN="-screen 0 1280x1024x24"
REPS=${REPS:-5}

# The first line of a text. Not through `head -n1`: head ends after its
# line, and the writer it leaves behind dies of SIGPIPE, which pipefail and
# set -e make the end of the script, without a word.
first_line() { printf '%s\n' "${1%%$'\n'*}"; }

want() { [[ " ${SECTIONS:-all} " == *" all "* || " ${SECTIONS:-} " == *" $1 "* ]]; }
load() { echo "load average ($1): $(cut -d' ' -f1-3 /proc/loadavg)"; }

# Refused before the build, rather than figures missing at the end.
if (want completion || want instruments || want placement || want startup) &&
  ! command -v valgrind >/dev/null; then
  echo "measure-all.sh: valgrind is needed for the instruction counts" \
    "(sudo apt-get install valgrind)" >&2
  exit 1
fi

echo "== Machine"
echo "commit $(git rev-parse --short HEAD), $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-)"
echo "build: Release, -DZENTA_BENCH=ON ($BUILD)"

LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTA_BENCH=ON "${LAUNCHER[@]}" >/dev/null
# The start-up benchmark brings the bundle its program runs from: built
# only when its part is asked for.
TARGETS=(zenta_bench)
if want startup; then TARGETS+=(zenta_startup_bench); fi
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target "${TARGETS[@]}" >/dev/null
BENCH="$BUILD/Bench/zenta_bench"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zenta-measure.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# Google Benchmark, medians of $REPS repetitions; the first argument is the
# filter.
bench() {
  local filter=$1
  shift
  xvfb-run -a -s "$SCREEN" "$BENCH" --benchmark_filter="$filter" \
    --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true "$@" 2>&1 |
    grep -E '^(BM_|Benchmark|-)' | grep -vE '_(mean|stddev|cv)( |$)' || true
}

# Runs the command with openbox managing the display, as a person's desktop
# has a window manager: ready once it runs its start-up command. xvfb-run
# starts it under its display when MANAGED holds the call below (its shell
# would not pass an exported function on).
under_openbox() {
  local ready manager status
  ready=$(mktemp -u "${TMPDIR:-/tmp}/zenta-openbox.XXXXXX")
  openbox --sm-disable --startup "touch '$ready'" >/dev/null 2>&1 &
  manager=$!
  for _ in $(seq 500); do
    [[ -e $ready ]] && break
    sleep 0.02
  done
  "$@"
  status=$?
  kill "$manager"
  wait "$manager" 2>/dev/null
  rm -f "$ready"
  return $status
}
MANAGED=()

# A counter of the benchmark runs under callgrind, run by run (the first
# run first).
run_by_run() {
  local counter=$1 runs=$2 values
  # (awk reads to the end, where head would leave cut to SIGPIPE.)
  values=$({ grep -oE " $counter=[0-9.]+" "$WORK/cg.out" || true; } | cut -d= -f2 |
    awk -v runs="$runs" 'NR <= runs' | paste -sd' ')
  echo "${values:-(not counted)}"
}

# The replies from the display server that a profile waited for (its round
# trips): the calls of Xlib's reply wait, however the toolkit asked.
round_trips() {
  awk '
    /^c?fn=\(/ {
      match($0, /\([0-9]+\)/)
      id = substr($0, RSTART + 1, RLENGTH - 2)
      name = substr($0, RSTART + RLENGTH + 1)
      if (name != "") names[id] = name
      if ($0 ~ /^cfn=/) callee = names[id]
      next
    }
    /^calls=/ {
      if (callee == "_XReply") { split($1, c, "="); n += c[2] }
      callee = ""
    }
    END { print n + 0 }' "$1"
}

# Instructions of each run of a window benchmark's timed part, counted by
# callgrind (one profile per run; the first, which makes what later runs
# reuse, is shown apart).
instructions() {
  local filter=$1 runs=$2
  rm -f "$WORK"/cg.*
  xvfb-run -a -s "$SCREEN" "${MANAGED[@]}" valgrind --tool=callgrind --collect-atstart=no \
    --callgrind-out-file="$WORK/cg.%p" "$BENCH" --benchmark_filter="$filter" \
    --benchmark_min_time=0.0001 --benchmark_repetitions="$runs" >"$WORK/cg.out" 2>&1
  # The frames the toolkit drew in the timed part, run by run (the first run
  # first): the same in every run, or the counts would not be the same work.
  # (A benchmark that draws no window counts none.)
  echo "$filter: frames drawn in the timed part, run by run: $(run_by_run frames "$runs")"
  # The toolkit's idle runs, where a benchmark counts them.
  local idle
  idle=$(run_by_run idle_runs "$runs")
  if [[ $idle != "(not counted)" ]]; then
    echo "$filter: idle runs in the timed part, run by run: $idle"
  fi
  echo "$filter: X round trips in the timed part, run by run:" \
    "$(for f in $(ls "$WORK"/cg.*.* | sort -V); do round_trips "$f"; done | paste -sd' ')"
  local counts
  counts=$(for f in $(ls "$WORK"/cg.*.* | sort -V); do
    awk '/^summary:/ {print $2}' "$f"
  done)
  local first rest n
  first=$(first_line "$counts")
  rest=$(echo "$counts" | tail -n +2 | sort -n)
  n=$(echo "$rest" | wc -l)
  echo "$rest" | awk -v name="$filter" -v first="$first" -v n="$n" '
    NR == 1 { min = $1 }
    NR == int((n + 1) / 2) { median = $1 }
    { max = $1 }
    END {
      printf "%s: first run %.3f M instructions, then median %.3f M (min %.3f, max %.3f) of %d runs\n",
        name, first / 1e6, median / 1e6, min / 1e6, max / 1e6, n
    }'
}

if want basics; then
  echo
  echo "== Data base, strings, colour science, matrices (processor time)"
  load before
  bench 'DataBase|RapidJson|StringCopy|StringAppend|CIEDE2000|XYZ2Lab|CIECAM02|Remission|Matrix'
  load after
fi

if want panes; then
  echo
  echo "== Panes (memory DCs and recording canvases)"
  load before
  bench 'PatchChart|GraphReplay|TVIGraph'
  load after
fi

if want completion; then
  echo
  echo "== Main window: completion to the Evaluation page (wall and processor time)"
  load before
  bench 'Completion|IdleRun'
  load after
  instructions '^BM_CompletionAndResultHandled$' 6
  instructions '^BM_CompletionToEvaluationPage$' 6
  # What each yield inside those messages pays at least once.
  instructions '^BM_IdleRun$' 6
  load after
fi

if want instruments; then
  echo
  echo "== Main window: the instrument list of N entries (one run each, $((REPS > 3 ? 3 : REPS)) repetitions)"
  load before
  REPS=$((REPS > 3 ? 3 : REPS)) bench 'InstrumentList'
  load after
  # One run each of the lists of 250, 500 and 1,000 entries.
  rm -f "$WORK"/cg.*
  xvfb-run -a -s "$SCREEN" valgrind --tool=callgrind --collect-atstart=no \
    --callgrind-out-file="$WORK/cg.%p" "$BENCH" --benchmark_filter='InstrumentList/(250|500|1000)/' \
    >/dev/null 2>&1
  for f in $(ls "$WORK"/cg.*.* | sort -V); do awk '/^summary:/ {print $2}' "$f"; done |
    awk 'BEGIN { split("250 500 1000", n) } { printf "BM_InstrumentList/%s: %.2f G instructions\n", n[NR], $1 / 1e9 }'
  load after
fi

if want placement; then
  echo
  echo "== Main window: one move and one resize through the display server, its placement stored"
  load before
  bench 'MainWindow(Move|Resize)$'
  load after
  instructions '^BM_MainWindowMove$' 6
  instructions '^BM_MainWindowResize$' 6
  load after
  if command -v openbox >/dev/null; then
    echo "-- the same under a window manager (openbox)"
    MANAGED=(bash -c "$(declare -f under_openbox); under_openbox \"\$@\"" under_openbox)
    instructions '^BM_MainWindowMove$' 6
    instructions '^BM_MainWindowResize$' 6
    MANAGED=()
    load after
  fi
fi

if want startup; then
  echo
  echo "== Start-up against a bare frame (wall, processor time, memory)"
  load before
  # A program that does not come up ends the script with the benchmark's
  # message.
  xvfb-run -a -s "$SCREEN" "$BUILD/Bench/zenta_startup_bench" 21
  load after
fi

if want startup; then
  echo
  echo "== Start-up instructions (callgrind; to the main window painted, to the end)"
  BIN="$BUILD/bundle/bin"
  RECORDS="$BIN/../Frameworks/KxAppLibRecords"
  {
    cat "$RECORDS/Default.scenario"
    printf '\nsend 12 0 0 0\n'
  } >"$WORK/scenario"
  rm -f "$WORK"/start.*
  KXAPPLIB_SCENARIO="$WORK/scenario" KXAPPLIB_RULES="$RECORDS/Default.rules" \
    KXAPPLIB_TRANSCRIPT="$WORK/transcript" xvfb-run -a -s "$SCREEN" valgrind --tool=callgrind \
    --dump-after='ZENTAApp::Start()' --callgrind-out-file="$WORK/start.%p" \
    "$BIN/ZENTA" >/dev/null 2>&1 || true
  xvfb-run -a -s "$SCREEN" valgrind --tool=callgrind --callgrind-out-file="$WORK/bare.%p" \
    "$BUILD/Bench/zenta_bare_frame" >/dev/null 2>&1 || true
  # The dump after the main window's showing holds what came before it; the
  # file without a number holds the rest to the end.
  # (A child that the toolkit forks at its start, in both programs, when it
  # asks the display for its GL support, writes a file of its own: left out.)
  main=$(ls "$WORK"/start.*.1)
  main=$(first_line "$main")
  main=${main%.1}
  painted=$(awk '/^summary:/ { s += $2 } END { print s }' "$main".1)
  total=$(cat "$main" "$main".* | awk '/^summary:/ { s += $2 } END { print s }')
  awk -v p="$painted" -v t="$total" 'BEGIN {
    printf "ZENTA: %.3f G instructions to the main window painted, %.3f G to the end\n", p / 1e9, t / 1e9 }'
  bare=$(ls "$WORK"/bare.* | sort -V)
  bare=$(first_line "$bare")
  awk '/^summary:/ { s += $2 } END { printf "bare frame: %.3f G instructions to the end\n", s / 1e9 }' "$bare"
  load after
fi
