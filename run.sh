#!/usr/bin/env bash
# Installs what is needed, builds ZENTA and starts it with the stand-in
# application library on this display.
#
# Without a display ($DISPLAY empty) it runs a short demonstration instead:
# the program on a display server of its own (Xvfb), its start-up, then the
# test agent inside the program connects the virtual instrument, lets it
# measure the wedge, then goes through the pages of the main window (the
# evaluation, TVI curves and report filled) and saves a screenshot of each
# in the folder it names at the end
# (build/screenshots/demo, or $ZENTA_DEMO_FOLDER). Options go to the
# program there too; those that end it before its window shows (-h, -l, -L,
# -A) leave no screenshot. What the program prints on standard output (a
# list, the usage) comes here, its messages go to output.txt in that folder,
# and this ends with the program's status.
set -euo pipefail
# The program starts in the folder this was started in, where relative
# paths in its arguments and environment (and ZENTA_DEMO_FOLDER) are meant;
# it is built in the clone's root.
if ! start="$(pwd 2>/dev/null)"; then
  echo "run.sh: the folder it was started in is gone; start it from a folder that exists." >&2
  exit 1
fi
cd "$(dirname "$0")"
root="$(pwd)"
Tools/deps.sh
# The same configuration as test.sh's, so that ./test.sh compiles nothing of
# what is built here again: it builds the test suites beside it.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTA_BENCH=ON -DZENTA_WERROR=ON >/dev/null
# Only the program and its bundle.
cmake --build build --target bundle
program="$root/build/bundle/bin/ZENTA"
if [ ! -x "$program" ]; then
  echo "Built the libraries; there is no program to start yet." >&2
  exit 1
fi

cd "$start"

if [ -n "${DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

folder="${ZENTA_DEMO_FOLDER:-$root/build/screenshots/demo}"
case $folder in
  /*) ;;
  *) folder="$start/$folder" ;;
esac
work="$(mktemp -d)"
mkdir -p "$folder"
trap 'if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

# A display of its own, at a number that no other server holds: not by a
# lock file, nor by a socket (a server's lock file and socket file may be
# gone while it still listens), nor by a TCP port (forwarded displays). The
# server is told to fail rather than share a number (-nopn), and writes the
# number once it is ready; should another take the number first, the next
# one is tried.
display_taken() {
  local port
  port=$(printf ':%04X' $((6000 + $1)))
  [ -e "/tmp/.X$1-lock" ] || [ -e "/tmp/.X11-unix/X$1" ] ||
    grep -q "/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null ||
    cat /proc/net/tcp /proc/net/tcp6 2>/dev/null | awk '$4 == "0A" { print $2 }' |
    grep -q "$port\$"
}
xvfb=""
for number in $(seq 20 199); do
  display_taken "$number" && continue
  : >"$work/display"
  exec 3>"$work/display"
  Xvfb ":$number" -displayfd 3 -nopn -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] && kill -0 "$xvfb" 2>/dev/null && break
  kill "$xvfb" 2>/dev/null || true
  xvfb=""
done
if [ -z "$xvfb" ]; then
  echo "The display server (Xvfb) did not start." >&2
  exit 1
fi

# The program's own start-up, then the demonstration's steps.
cat "$root/build/bundle/Frameworks/KxAppLibRecords/Default.scenario" \
  "$root/Tests/E2E/Scenarios/Demo.scenario" >"$work/demo.scenario"
echo "Running the demonstration on display :$(head -n1 "$work/display")..."
# The pictures of this run are those written after this mark: the folder
# may hold an earlier run's.
touch "$work/before"
: >"$folder/output.txt"
# Standard output is the person's (the lists and the usage that options ask
# for); with pipefail the pipeline's status is the program's. Both append
# to output.txt, and neither reads it.
status=0
# shellcheck disable=SC2094
DISPLAY=":$(head -n1 "$work/display")" \
  KXAPPLIB_SCENARIO="$work/demo.scenario" \
  KXAPPLIB_RULES=Default \
  KXAPPLIB_TRANSCRIPT="$folder/transcript.txt" \
  ZENTA_TEST_AGENT=1 \
  ZENTA_TEST_AGENT_SHOTS="$folder" \
  LANG=C.UTF-8 \
  timeout 120 "$program" "$@" 2>>"$folder/output.txt" | tee -a "$folder/output.txt" || status=$?
if [ "$status" -ne 0 ]; then
  echo "The program ended with status $status; its messages are in $folder/output.txt." >&2
  exit "$status"
fi
shots="$(find "$folder" -maxdepth 1 -name '*.png' -newer "$work/before" | sort)"
if [ -z "$shots" ]; then
  echo "The program ended with status 0 and took no screenshot; its messages are in $folder/output.txt."
  exit 0
fi
echo "Screenshots of the pages are in $folder:"
echo "$shots"
