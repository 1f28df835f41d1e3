#!/usr/bin/env bash
# Memory per PSO job: the real program of a bundle works through JOBS new
# PSO jobs one after the other, as a person does (Tools > "PSO Analysis",
# a new job named in the start dialog, its wedges measured through every
# sheet, job processing closed, the start dialog closed), on a display
# server of its own with a window manager, at a window scale. After each
# job the program's resident memory (VmRSS) is written, one line a job.
#
#   Bench/pso-soak.sh [--jobs N] [--scale S] [--bundle DIR] [--out FILE]
#                     [--no-animations] [--heaptrack FILE] [--preload LIB]
#
# --jobs 40, --scale 2 (a screen of 2560x2048 device pixels with
# GDK_SCALE=2; 1280x1024 at 1), --bundle build/bundle by default. Output:
# "job KB" lines on FILE (standard output by default), then the growth per
# job from the tenth job on. The program and the toolkit read and store
# their settings in a fresh folder (XDG_CONFIG_HOME) of the run's own; with
# --no-animations the toolkit's settings there switch its animations off
# (gtk-enable-animations), as a person may on a desktop. --heaptrack FILE
# runs the program under heaptrack, which writes its profile to
# FILE(.zst); --preload LIB loads LIB into the program (LD_PRELOAD), a
# probe such as Bench/Probes/pixbuf-origin.c.
set -euo pipefail

jobs=40
scale=2
bundle=
out=/dev/stdout
heaptrackFile=
preload=
animations=true
while [ $# -gt 0 ]; do
    case "$1" in
    --jobs) jobs=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --bundle) bundle=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --heaptrack) heaptrackFile=$2; shift 2 ;;
    --preload) preload=$2; shift 2 ;;
    --no-animations) animations=false; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
here=$(cd "$(dirname "$0")/.." && pwd)
bundle=${bundle:-$here/build/bundle}
program=$bundle/bin/ZENTA
[ -x "$program" ] || { echo "no program at $program: build the bundle first" >&2; exit 2; }

# The job whose growth is measured from: the first jobs fill the toolkit's
# caches of what every job shows.
readonly kSettledJob=10
# A job's wedges: the last is row 7 of the sample job's rows.
readonly kLastRow=7
readonly kRowOK=1
# Ticks (a quarter second each) for the program to settle before a reading.
readonly kSettleTicks=4
readonly kSecondsPerJob=60

work=$(mktemp -d)
cleanup() {
    [ -n "${managerPid:-}" ] && kill "$managerPid" 2>/dev/null || true
    [ -n "${serverPid:-}" ] && kill "$serverPid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/config/gtk-3.0"
printf '[Settings]\ngtk-enable-animations=%s\n' "$animations" >"$work/config/gtk-3.0/settings.ini"

screen=1280x1024x24
[ "$scale" -gt 1 ] && screen=2560x2048x24
exec 3> >(cat >"$work/display")
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 2>/dev/null &
serverPid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -n 1 "$work/display")
DISPLAY=$display openbox --sm-disable --startup "touch $work/wm-ready" 2>/dev/null &
managerPid=$!
for _ in $(seq 200); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || { echo "the window manager did not start" >&2; exit 1; }

agent() { # one command to the agent, and the wait for its report
    printf 'send kKxTestAgentCommand kKxTestAgentRefID 0 0 "%s"\n' "$1"
    printf 'expect kKxTestAgentReport kKxTestAgentRefID\n'
}
until_() { # the agent's wait until a window's field has a value
    printf 'send kKxTestAgentCommand kKxTestAgentRefID 0 0 "until %s"\n' "$1"
    printf 'expect kKxTestAgentWaited kKxTestAgentRefID\n'
}
start=PSOStartDialog
{
    cat "$bundle/Frameworks/KxAppLibRecords/Default.scenario"
    echo
    until_ "PATNotebook shown 1"
    for job in $(seq "$jobs"); do
        agent "menu kTEPOMenuPSOAnalysis"
        until_ "$start shown 1"
        agent "type $start/kPSOStartJobName Soak job $job"
        agent "type $start/kPSOStartCustomer Print shop"
        agent "type $start/kPSOStartMachine Press 2"
        agent "click $start/kPSOStartNew"
        until_ "PSOJobProcessingDialog shown 1"
        echo "seen send CmdPSORowStatus * $kLastRow $kRowOK"
        agent "close PSOJobProcessingDialog"
        until_ "$start shown 1"
        agent "close $start"
        until_ "$start shown 0"
        echo "wait $kSettleTicks"
        agent "echo job $job"
    done
    echo "send CmdQuit 0 0 0"
} >"$work/soak.scenario"

launcher=()
[ -n "$heaptrackFile" ] && launcher=(heaptrack -o "$heaptrackFile")
(
    cd "$work"
    export DISPLAY=$display KXAPPLIB_SCENARIO=$work/soak.scenario KXAPPLIB_RULES=Default.rules
    export KXAPPLIB_TRANSCRIPT=$work/transcript.txt ZENTA_TEST_AGENT=1
    export ZENTA_TEST_AGENT_LOG=$work/agent.log ZENTA_TEST_AGENT_SHOTS=$work/shots
    export LANG=C.UTF-8 LANGUAGE= XDG_CONFIG_HOME=$work/config
    [ "$scale" -gt 1 ] && export GDK_SCALE=$scale
    [ -n "$preload" ] && export LD_PRELOAD=$preload
    exec "${launcher[@]}" "$program" >"$work/output.txt" 2>&1
) &
runner=$!

# The program itself (under heaptrack, a child of heaptrack's): the one
# that plays this run's scenario.
pid=
for _ in $(seq 200); do
    for candidate in $(pgrep -x ZENTA || true); do
        if tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null |
            grep -qx "KXAPPLIB_SCENARIO=$work/soak.scenario"; then
            pid=$candidate
        fi
    done
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || { echo "the program did not start" >&2; exit 1; }

deadline=$((SECONDS + jobs * kSecondsPerJob + 60))
seen=0
readings=()
while [ "$seen" -lt "$jobs" ] && kill -0 "$runner" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    next=$((seen + 1))
    if grep -q -P "\tjob $next\$" "$work/agent.log" 2>/dev/null; then
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
        readings+=("$rss")
        echo "$next $rss" >>"$out"
        seen=$next
    else
        sleep 0.05
    fi
done
wait "$runner" || true
if [ "$seen" -lt "$jobs" ]; then
    echo "the run stopped after $seen jobs; the program's output:" >&2
    tail -n 20 "$work/output.txt" >&2
    grep -v '^9903 0' "$work/agent.log" | tail -n 5 >&2
    exit 1
fi
if [ "$jobs" -gt "$kSettledJob" ]; then
    first=${readings[$((kSettledJob - 1))]}
    last=${readings[$((jobs - 1))]}
    echo "# KB a job from job $kSettledJob to job $jobs:" \
        "$(awk -v a="$first" -v b="$last" -v n=$((jobs - kSettledJob)) 'BEGIN {printf "%.1f", (b - a) / n}')" >>"$out"
fi
