#!/usr/bin/env bash
# The sweep: the library ends (quits, closes the main window and the dialog
# in front, or closes the window addressed last alone) in its answer to each
# message a flow sends, one run per message and form, each on its own
# display under a time limit, with the program of the sanitizer build's
# bundle. Every run must end with status 0 (after a close of the last window
# alone, by the library's own quit that follows it), without a sanitizer
# report, without a message to the library after the end or to the closed
# window after its close (but the window placements that windows store as
# they close, what windows tell as they go: an option dialog hidden, 4615
# with data2 0, and a job closed, 8127 with data 0 (KxIsToldOnTheWayOut),
# and the test agent's reports) and without one that the
# program's layers had to refuse after the end (its flow went on past the
# call that ended).
#
# The flows are end-to-end tests, run once to record how they start the
# program and how many messages they send (ZENTA_SWEEP_FLOWS, kept by the
# end-to-end launcher), then played again with KXAPPLIB_ENDING set.
#
#   Tools/sweep.sh [options]
#     --build DIR     the sanitizer build (default build-asan)
#     --jobs N        runs at a time (default: the processors at hand)
#     --sample        the fixed part: one flow of each kind, the library
#                     ending at a message in the middle of the flow's own
#                     part, in every form (SWEEP_SAMPLE_PER_FLOW messages,
#                     spread evenly; with --flows, those flows)
#     --flows REGEX   only the flows whose names match
#     --seconds N     added to twice the counted run's time: a run's limit
#                     (default 90)
#     --count         record and count the flows, and say how many runs the
#                     sweep makes of them, without making them
#     --rerun FLOW N FORM
#                     one run again, from the flows the last sweep recorded,
#                     in a folder of its own (FORM-N.XXXXXX), so that reruns
#                     side by side never share one; a failed run's folder is
#                     kept and named
# Forms: quit, quit-tick, close, close-tick, close-last, close-last-tick
# ("-tick": the library's message 0 follows the ending in the same answer;
# "close-last": the window addressed last closes alone, see
# docs/stand-in-library.md).
set -uo pipefail
cd "$(dirname "$0")/.."

BUILD=build-asan
JOBS=$(nproc)
SAMPLE=0
COUNT_ONLY=0
ONLY=
SECONDS_LIMIT=90
RERUN=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD=$2; shift 2 ;;
    --jobs) JOBS=$2; shift 2 ;;
    --sample) SAMPLE=1; shift ;;
    --count) COUNT_ONLY=1; shift ;;
    --flows) ONLY=$2; shift 2 ;;
    --seconds) SECONDS_LIMIT=$2; shift 2 ;;
    --rerun) RERUN=("$2" "$3" "$4"); shift 4 ;;
    *) echo "sweep: unknown option $1" >&2; exit 2 ;;
  esac
done

BUILD=$(cd "$BUILD" 2>/dev/null && pwd) || { echo "sweep: no build folder" >&2; exit 2; }
WORK=${SWEEP_WORK:-$BUILD/sweep}  # another folder: sweeps side by side
FLOWS=$WORK/flows
RUNS=$WORK/runs
TESTS=$BUILD/Tests/E2E/zenta_e2e_tests
FORMS=(quit quit-tick close close-tick close-last close-last-tick)
# In the fixed part: this many messages of each flow, spread evenly, and
# the flows it takes: start-up, command line, label printing, PSO, an
# instrument option dialog and the popup menu.
SAMPLE_PER_FLOW=${SWEEP_SAMPLE_PER_FLOW:-1}
SAMPLE_TESTS=(
  'E2E/StartupOrder.SplashMainWindowListsAndPagesInTheirOrder/without_arguments'
  'E2E/CommandLinePreset.SendsItsMessagesThenShowsTheMainWindow/pipe'
  'Label.PrintsEveryRowThroughThePrintDialog'
  'PSOAnalysis.ANewJobIsWorkedThroughEverySheetAndItsReportRequested'
  'DeviceOptions.TheExactDialogIsShownByTheLibraryAndConfirmed'
  'E2E/Popups.TheEvaluationOptionMenuEndsWithTheProgram/quit'
)
# The flows that sweep the program's usual start-up, which the others share.
# A start-up that these do not make (the default one, with the PSO dialogs,
# or one with other arguments) is swept in the first flow by name that
# makes it (see the runs below).
START_UP_FLOWS='^E2E_ProgramEnd|^E2E_StartupOrder|^SecondMainWindow'

# The flows: end-to-end tests that together open every window and reach
# every library call.
FLOW_TESTS=(
  # start-up, with and without arguments, and the program's own end
  'E2E/StartupOrder.SplashMainWindowListsAndPagesInTheirOrder/*'
  'E2E/ProgramEnd.EndsWithStatusZeroAndDisconnectsTheLibrary/*'
  'SecondMainWindow.*'
  # the command line: -w, -d, -p, -o and -A twice
  'E2E/CommandLinePreset.SendsItsMessagesThenShowsTheMainWindow/chart'
  'E2E/CommandLinePreset.SendsItsMessagesThenShowsTheMainWindow/device'
  'E2E/CommandLinePreset.SendsItsMessagesThenShowsTheMainWindow/pipe'
  'E2E/CommandLinePreset.SendsItsMessagesThenShowsTheMainWindow/output'
  'E2E/CommandLinePreset.SendsItsMessagesThenShowsTheMainWindow/start_message_repeated'
  'E2E/CommandLineAnalysis.EndsByItselfWithTheLibrarysVerdict/served'
  # every page, connect, measure, import, the report and the exports
  'Demonstration.PagesThroughTheMainWindowWithScreenshots'
  'MeasuredWedge.VirtualInstrumentConnectedMeasuresAndTheEvaluationFollows'
  'E2E/ImportPath.ImportedFileIsEvaluatedAndEnablesPagesExportsAndReport/file_menu'
  'ImportedMeasurement.*'
  'E2E/RefusedImport.TheLibrarysErrorBoxAndNothingImported/missing_file'
  'DeviceStatusMachine.ChangePageStatusOnlyShowsItsBox'
  # the label dialog, its page setup and printing
  'Label.*'
  # PSO: start, settings, layout editor, report and printing
  'PSOAnalysis.*'
  # PSO: the settings with their folder chooser and error box, the layout
  # editor's "Save changes?" and refusal boxes, the no-data box
  'PSOWindows.*'
  # the transfer question, answered Yes and No
  'E2E/BatchModeTransfer.AnsweredYesWritesTheResultsAndEndsTheProgram/utf8'
  'BatchMode.TransferAnsweredNoKeepsTheProgramRunningWithoutResults'
  # the library's boxes, file choosers and choice
  'LibraryRequests.*'
  # every instrument option dialog and wizard
  'DeviceOptions.*'
  'Datacolor.MeasuresTheChartThroughThePlugInAndShowsTheMeasuredColours'
  # the popup menus
  'E2E/Popups.*'
)

# ------------------------------------------------------------------ one run

# Plays one flow; with N 0 as it is, to count its messages ("COUNT flow
# prefix total seconds": the messages of the start-up it shares with other
# flows, all of them, and how long it took), else with the library's ending
# at message N in a form ("PASS flow N form" or "FAIL flow N form: why").
# A failed run's folder is kept. RUN_FOLDER, when set, is the run's folder
# instead of the one its flow, message and form name.
run_one() {
  local flow=$1 n=$2 form=$3
  local from=$FLOWS/$flow dir=${RUN_FOLDER:-$RUNS/$flow/$form-$n}
  rm -rf "$dir" && mkdir -p "$dir/pictures"
  local ending=
  if [ "$n" -gt 0 ]; then
    ending="$n ${form%-tick}"
    [ "$form" != "${form%-tick}" ] && ending="$ending tick"
  fi
  # Counting: the flow's own watchdog; an ending: twice the counted run
  # and some.
  local limit=$SECONDS_LIMIT
  [ "$n" -eq 0 ] && [ -s "$from/seconds" ] && limit=$(cat "$from/seconds")
  [ "$n" -gt 0 ] && [ -s "$from/limit" ] && limit=$(cat "$from/limit")
  # The run's pictures and printed files in its own folder: runs side by
  # side must not meet at one file.
  local pictures
  pictures=$(cat "$from/pictures")
  sed "s|$pictures|$dir/pictures|g" "$from/scenario" >"$dir/scenario"

  local envs=() args=()
  mapfile -d '' envs <"$from/environment"
  mapfile -d '' args <"$from/arguments"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>/dev/null &
  local server=$!
  local tries=0
  while [ ! -s "$dir/display" ] && [ $tries -lt 400 ]; do sleep 0.05; tries=$((tries + 1)); done
  local display
  display=$(head -n1 "$dir/display")
  local status=0 began
  began=$(date +%s)
  (
    cd "$(cat "$from/start-folder")" || exit 126
    exec env "${envs[@]}" DISPLAY=":$display" KXAPPLIB_SCENARIO="$dir/scenario" \
      KXAPPLIB_TRANSCRIPT="$dir/transcript" KXAPPLIB_ENDING="$ending" \
      ZENTA_TEST_AGENT_LOG="$dir/agent.log" ZENTA_TEST_AGENT_SHOTS="$dir/pictures" \
      ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      timeout -k 5 "$limit" "$(cat "$from/program")" "${args[@]}"
  ) >"$dir/output" 2>&1 </dev/null || status=$?
  local took=$(($(date +%s) - began))
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null

  local why=
  if [ -z "$display" ]; then
    why="no display server"
  elif [ $status -eq 124 ] || [ $status -eq 137 ]; then
    why="hang: still running after ${limit}s"
  elif grep -q -m1 -E 'ERROR: AddressSanitizer|runtime error:' "$dir/output"; then
    local top
    top=$(grep -m1 -E '^ +#[0-9]+ 0x[0-9a-f]+ in (Kx|ZENTA)' "$dir/output" |
      sed -E 's/^ +#[0-9]+ 0x[0-9a-f]+ in //; s/\(.*\)//' | cut -c1-200)
    why="sanitizer: $(grep -m1 -o -E '(AddressSanitizer: [a-z-]+|runtime error: .{0,80})' "$dir/output") at ${top:-?}"
  elif [ $status -ne 0 ]; then
    why="exit status $status"
  fi
  # Sent after the end: all but the placements that windows store as they
  # close, what windows tell as they go and the agent's reports. The
  # stand-in marks a stored placement at the end of its line, by the rule
  # the program and the tests use (KxIsStoredPlacement): the sweep tells one
  # by that mark alone.
  local after
  after=$(grep -E '^ *# after the end: ' "$dir/transcript" 2>/dev/null |
    grep -v -F -e '(a stored placement)' |
    grep -v -E '# after the end: 4615 -?[0-9]+ -?[0-9]+ 0 ' |
    grep -v -E '# after the end: 8127 -?[0-9]+ 0 -?[0-9]+ ' |
    grep -v -E '# after the end: 990[0-9] 99999 ' |
    sed -E 's/^ *# after the end: //' | head -n3 | tr '\n' ';')
  [ -n "$after" ] && why="${why:+$why; }sent after the end: $after"
  # What the program's layers refused to send after the end: a flow that
  # went on past the call that came back ended (the agent's reports aside).
  local refused
  refused=$(grep -a -E "Not sent (after the library's quit|for a closed window): " "$dir/output" |
    grep -a -v -E ' to 99999$' | sed -E 's/.*Not sent/Not sent/' | head -n3 | tr '\n' ';')
  [ -n "$refused" ] && why="${why:+$why; }$refused"
  if [ "$n" -gt 0 ] && ! grep -q '# the ending, in the answer to message' "$dir/transcript"; then
    why="${why:+$why; }the ending never came: the flow sent fewer messages than its count"
  fi
  if [ "$n" -eq 0 ]; then
    if [ -n "$why" ]; then
      echo "FAIL $flow 0 count: $why"
      return
    fi
    # The program's messages as the stand-in counts them: a window's stored
    # placement (marked by the stand-in, as above) comes earlier or later
    # with the machine's load, and the test agent's reports (990x to its id
    # 99999) never reach a real library: neither is counted.
    counted_lines() {
      grep -E '^ *expect ' | grep -v -F -e '(a stored placement)' |
        grep -v -E '^ *expect 990[0-9] 99999 ' || true
    }
    local total prefix=0 marker
    total=$(counted_lines <"$dir/transcript" | wc -l)
    marker=$(grep -n -m1 -F 'echo the flow begins' "$dir/transcript" | cut -d: -f1)
    if [ -n "$marker" ]; then
      prefix=$(head -n "$marker" "$dir/transcript" | counted_lines | wc -l)
      # The shared start-up by its messages' codes and targets: the runs
      # below sweep each start-up once.
      head -n "$marker" "$dir/transcript" | counted_lines |
        awk '{ print $2, $3 }' | md5sum | cut -c1-12 >"$from/start-up"
    fi
    echo "COUNT $flow $prefix $total $took"
    rm -rf "$dir"
  elif [ -z "$why" ]; then
    echo "PASS $flow $n $form"
    rm -rf "$dir"
  else
    echo "FAIL $flow $n $form: $why"
  fi
}
export -f run_one
export FLOWS RUNS SECONDS_LIMIT

# A run played again has a folder of its own: runs of one flow, message and
# form side by side (the same run repeated, or beside a sweep) would
# otherwise share one, and each one's start would remove the others'
# transcript while they run.
if [ ${#RERUN[@]} -eq 3 ]; then
  mkdir -p "$RUNS/${RERUN[0]}"
  RUN_FOLDER=$(mktemp -d "$RUNS/${RERUN[0]}/${RERUN[2]}-${RERUN[1]}.XXXXXX") || exit 2
  RUN_FOLDER=$RUN_FOLDER run_one "${RERUN[@]}"
  echo "folder: $RUN_FOLDER"
  exit 0
fi

# ------------------------------------------------------------------ the flows

[ -x "$TESTS" ] || { echo "sweep: $TESTS is not built" >&2; exit 2; }
rm -rf "$WORK"
mkdir -p "$FLOWS" "$RUNS"
started=$(date +%s)

echo "== Recording the flows"
record_one() {
  local filter=$1
  local log
  log=$WORK/record-$(echo "$filter" | tr -c 'A-Za-z0-9_.-' '_').log
  if ZENTA_SWEEP_FLOWS=$FLOWS ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$TESTS" --gtest_filter="$filter" >"$log" 2>&1; then
    echo "PASS record $filter"
  else
    echo "FAIL record $filter: the flow's own test failed, see $log"
  fi
}
export -f record_one
export WORK TESTS
[ $SAMPLE -eq 1 ] && [ -z "$ONLY" ] && FLOW_TESTS=("${SAMPLE_TESTS[@]}")
printf '%s\n' "${FLOW_TESTS[@]}" | grep -E "${ONLY:-.}" |
  xargs -d '\n' -P "$JOBS" -I{} bash -c 'record_one "$1"' _ {} >"$WORK/record.txt"
grep '^FAIL' "$WORK/record.txt"

# ------------------------------------------------------------------ the runs

echo "== Counting the messages of each flow"
for from in "$FLOWS"/*/; do echo "$(basename "$from") 0 count"; done |
  xargs -P "$JOBS" -L 1 bash -c 'run_one "$@"' _ >"$WORK/counts.txt"
grep '^FAIL' "$WORK/counts.txt"

jobs_file=$WORK/jobs.txt
: >"$jobs_file"
flows=0
swept_start_ups=" "
while read -r _ flow prefix total took; do
  flows=$((flows + 1))
  # A run lasts at most as long as the whole flow; the rest is for a
  # machine under load.
  echo $((took * 2 + SECONDS_LIMIT)) >"$FLOWS/$flow/limit"
  # The start-up's own flows sweep the start-up; the others begin after it,
  # but the first flow by name of each start-up they share, which sweeps
  # it once (not in the fixed part, which sweeps the flows' own parts).
  printf '%s' "$flow" | grep -q -E "$START_UP_FLOWS" && prefix=0
  start_up=$(cat "$FLOWS/$flow/start-up" 2>/dev/null)
  if [ $SAMPLE -eq 0 ] && [ -n "$start_up" ] && [ "${swept_start_ups#* $start_up }" = "$swept_start_ups" ]; then
    swept_start_ups="$swept_start_ups$start_up "
    prefix=0
  fi
  count=$((total - prefix))
  if [ $SAMPLE -eq 1 ]; then
    # Spread over the flow's own part, its last message among them.
    ns=$(for i in $(seq 1 "$SAMPLE_PER_FLOW"); do
      echo $((prefix + (count * i + SAMPLE_PER_FLOW) / (SAMPLE_PER_FLOW + 1)))
    done | sort -un)
  else
    ns=$(seq $((prefix + 1)) "$total")
  fi
  for n in $ns; do
    for form in "${FORMS[@]}"; do echo "$flow $n $form" >>"$jobs_file"; done
  done
done < <(grep '^COUNT' "$WORK/counts.txt" | sort -k2,2)
runs=$(wc -l <"$jobs_file")
echo "== $runs runs of $flows flows"
if [ $COUNT_ONLY -eq 1 ]; then
  record_failed=$(cat "$WORK/record.txt" "$WORK/counts.txt" | grep -c '^FAIL')
  echo "== Counted: $flows flows, $runs runs ($(( runs / ${#FORMS[@]} )) messages in ${#FORMS[@]} forms), $record_failed flows that failed by themselves"
  [ "$record_failed" -eq 0 ]
  exit
fi
xargs -P "$JOBS" -L 1 bash -c 'run_one "$@"' _ <"$jobs_file" >"$WORK/results.txt"

failed=$(grep -c '^FAIL' "$WORK/results.txt")
record_failed=$(cat "$WORK/record.txt" "$WORK/counts.txt" | grep -c '^FAIL')
echo "== Summary: $flows flows, $runs runs, $failed failed, $record_failed flows that failed by themselves, $(($(date +%s) - started))s"
if [ "$failed" -gt 0 ]; then
  sort -k2,2 -k3,3n "$WORK/results.txt" | grep '^FAIL' | head -n 200
  echo "Rerun one: Tools/sweep.sh --build $BUILD --rerun FLOW N FORM (keeps its folder in $RUNS)"
fi
[ "$failed" -eq 0 ] && [ "$record_failed" -eq 0 ]
