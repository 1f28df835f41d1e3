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
# (build/screenshots/demo, or $ZENTA_DEMO_FOLDER).
set -euo pipefail
cd "$(dirname "$0")"
root="$(pwd)"
Tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
program="$root/build/bundle/bin/ZENTA"
if [ ! -x "$program" ]; then
  echo "Built the libraries; there is no program to start yet." >&2
  exit 1
fi

if [ -n "${DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

folder="${ZENTA_DEMO_FOLDER:-$root/build/screenshots/demo}"
work="$(mktemp -d)"
mkdir -p "$folder"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

# A display of its own: the server picks a free number and writes it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "The display server (Xvfb) did not start." >&2
  exit 1
fi

# The program's own start-up, then the demonstration's steps.
cat build/bundle/Frameworks/KxAppLibRecords/Default.scenario \
  Tests/E2E/Scenarios/Demo.scenario >"$work/demo.scenario"
echo "Running the demonstration on display :$(head -n1 "$work/display")..."
status=0
DISPLAY=":$(head -n1 "$work/display")" \
  KXAPPLIB_SCENARIO="$work/demo.scenario" \
  KXAPPLIB_RULES=Default \
  KXAPPLIB_TRANSCRIPT="$folder/transcript.txt" \
  ZENTA_TEST_AGENT=1 \
  ZENTA_TEST_AGENT_SHOTS="$folder" \
  LANG=C.UTF-8 \
  timeout 120 "$program" "$@" >"$folder/output.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "The demonstration ended with status $status; see $folder/output.txt." >&2
  exit "$status"
fi
echo "Screenshots of the pages are in $folder:"
ls "$folder"/*.png
