#!/usr/bin/env bash
# What README.md shows stays true. Each command it shows (every line of a
# ```sh block, and an inline `...` that is a command) is one that a script of
# the tree runs (test.sh, run.sh, .ci/run: CI runs test.sh), one that a named
# test runs, or one cheap enough that this check runs it itself: a ctest run
# of `build` (NAME standing for one small test) and the program itself. A
# ```text block after a command is what that command prints on standard
# output, to the byte. The files and folders it names in `...` exist, in the
# tree or in the build's bundle.
#
#   ReadmeCommands.sh check README BUILD       the check
#   ReadmeCommands.sh self-test README BUILD   the check refuses altered copies
#   ReadmeCommands.sh run-sh BUILD             ./run.sh as a newcomer runs it
#                                              without a display
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

# A small test that needs nothing but the compiler: what NAME stands for when
# this check runs a README's ctest command.
readonly kSmallTest=IdsHeaders.KxTEPOIdsCompilesWithoutTheToolkit
# README commands that a test runs, and that test.
declare -A kRunByTest=(
  ["./run.sh"]=RunScript.ShowsTheDemonstrationWithoutADisplay
)
# What CI runs (it runs test.sh).
readonly kRunByCI=.ci/run
readonly kNoRunner="no script, CI run or test runs this command"

fail() {
  echo "README.md:$1: $2" >&2
  failures=$((failures + 1))
}

# One command a line: continued lines joined, comments dropped, blanks
# collapsed, "exec" taken for the command it runs.
normalize() {
  sed -E -e 's/^[[:space:]]*#.*$//' -e 's/[[:space:]]+#.*$//' -e 's/[[:space:]]+/ /g' \
    -e 's/^ //' -e 's/ $//' -e 's/^exec //' | grep -v '^$' || true
}

join_continued() {
  awk '{ if (sub(/\\$/, "")) { joined = joined $0; next } print joined $0; joined = "" }' "$@"
}

# The README in records: C line block command (a command of a ```sh block),
# S line span (an inline `...`), O block line (a line of the ```text block
# after ```sh block `block`), E line message.
read_readme() {
  awk '
    function flush() {
      if (para != "") {
        n = split(para, parts, "`")
        if (n % 2 == 0)
          print "E\t" paraline "\tan inline ` without its closing `"
        for (i = 2; i <= n; i += 2) print "S\t" paraline "\t" parts[i]
      }
      para = ""
    }
    /^```/ {
      if (fence == "") {
        flush()
        fence = substr($0, 4)
        gsub(/[ \t]/, "", fence)
        start = NR
        if (fence == "sh") {
          block = NR
        } else if (fence == "text") {
          if (block == 0)
            print "E\t" NR "\ta ```text block with no ```sh block before it"
        } else {
          print "E\t" NR "\ta code block that is neither ```sh (commands) nor ```text (what they print)"
        }
      } else {
        if (fence == "text")
          block = 0
        fence = ""
        blank = 0
      }
      next
    }
    fence == "sh" {
      line = $0
      if (sub(/\\$/, "", line)) {
        if (joined == "")
          joinedline = NR
        joined = joined line
        next
      }
      if (joined != "") {
        line = joined line
        joined = ""
      } else {
        joinedline = NR
      }
      if (line !~ /^[ \t]*(#.*)?$/)
        print "C\t" joinedline "\t" block "\t" line
      next
    }
    fence == "text" { print "O\t" block "\t" $0; next }
    /^[ \t]*$/ { flush(); blank = 1; next }
    /^(    |\t)/ && blank {
      print "E\t" NR "\tan indented code block: fence it as ```sh (commands) or ```text (what they print)"
    }
    {
      if (para == "")
        paraline = NR
      para = para " " $0
      blank = 0
    }
    END {
      flush()
      if (fence != "")
        print "E\t" start "\ta code block without its closing ```"
    }
  ' "$1"
}

# Whether an inline `...` is a command rather than a name: it starts with a
# program, a script of the tree or "./", or is a path with arguments.
is_command() {
  local words=() i=0
  read -r -a words <<<"$1" || true
  while [[ ${words[i]:-} =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do i=$((i + 1)); done
  local first=${words[i]:-}
  case $first in
    "") return 1 ;;
    ./* | ctest | cmake | xvfb-run | ninja | make | bash | sh | env | sudo | apt-get | timeout) return 0 ;;
  esac
  [[ $first == */* ]] || return 1
  # A script of the tree is a command even alone; what a build made is named.
  ((${#words[@]} > i + 1)) || [[ $first != build* && -f $root/$first && -x $root/$first ]]
}

# Whether a file or folder that the README names exists: in the tree, or in
# the bundle of the build. Other names (tests, patterns) are not paths.
path_exists() {
  local path=${1%/} base
  case $path in
    build/bundle | build/bundle/*) base=$work ;;
    bin | bin/* | Frameworks | Frameworks/* | PlugIns | PlugIns/*) base=$work/build/bundle ;;
    Source | Source/* | Platform | Platform/* | Tests | Tests/* | Fuzz | Fuzz/* | Bench | Bench/* | \
      Tools | Tools/* | docs | docs/* | cmake | cmake/* | .ci | .ci/* | Resources | Resources/*)
      base=$root ;;
    *) return 0 ;;
  esac
  compgen -G "$base/$path" >/dev/null
}

# What this check runs itself: ctest on `build` and the bundle's program,
# each a single command.
# shellcheck disable=SC2016 # a "$(" in the command itself
runs_itself() {
  [[ $1 =~ ^(xvfb-run\ .*\ )?ctest\ --test-dir\ build(\ |$) || $1 =~ ^build/bundle/bin/ZENTA(\ |$) ]] &&
    ! [[ $1 =~ [\;\&\|\<\>\`] || $1 == *'$('* ]]
}

declare -A found_tests=()
test_exists() {
  if [ -z "${found_tests[$1]+x}" ]; then
    found_tests[$1]=0
    if ctest --test-dir "$build" -N -R "^${1//./\\.}\$" 2>/dev/null | grep -q "^Total Tests: 1\$"; then
      found_tests[$1]=1
    fi
  fi
  ((found_tests[$1] == 1))
}

# Runs one README command in a folder where `build` is this build, NAME
# standing for the small test; its standard output goes to `out`.
run_command() {
  local command=${1//NAME/$kSmallTest} out=$2 status=0
  if [[ $command == build/bundle/bin/ZENTA* ]]; then
    # The program needs a display; a test run's leak checks are not for the
    # toolkit's caches.
    (cd "$work" && env -u KXAPPLIB_SCENARIO -u KXAPPLIB_RULES -u KXAPPLIB_TRANSCRIPT \
      -u ZENTA_TEST_AGENT ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      timeout 120 xvfb-run -a bash -c "$command" >"$out" 2>"$out.err") || status=$?
  else
    (cd "$work" && timeout 600 bash -c "$command" >"$out" 2>&1) || status=$?
    if ((status == 0)) && grep -q "No tests were found" "$out"; then status=1; fi
  fi
  if ((status != 0)); then
    tail -20 "$out" "$out.err" 2>/dev/null >&2 || true
  fi
  return $status
}

check() {
  local readme=$1
  build=$(cd "$2" && pwd)
  failures=0
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # `build` here is this build: its tests (ctest reads them from there, and
  # keeps its own logs here) and its bundle.
  mkdir -p "$work/build"
  echo "subdirs(\"$build\")" >"$work/build/CTestTestfile.cmake"
  ln -s "$build/bundle" "$work/build/bundle"

  local scripts
  scripts=$(cd "$root" && join_continued test.sh run.sh .ci/run | normalize)
  local records
  records=$(read_readme "$readme")

  local kind line block text command
  local -a torun=() torunline=() torunblock=()
  local -A expected=() last=()
  while IFS=$'\t' read -r kind line block text; do
    case $kind in
      E) fail "$line" "$block${text:+	$text}" ;;
      O) expected[$line]+="$block"$'\n' ;;
      C | S)
        if [ "$kind" = S ]; then
          text="$block"
          block=0
          if ! is_command "$text"; then
            if [[ $text != *" "* ]] && ! path_exists "$text"; then
              fail "$line" "\`$text\` names no file or folder of the tree or the bundle"
            fi
            continue
          fi
        fi
        command=$(normalize <<<"$text")
        # The last command of a block is the one whose output may follow it.
        last[$block]=$command
        if [ "$command" = "$kRunByCI" ] || grep -qxF -- "$command" <<<"$scripts"; then
          continue
        elif [ -n "${kRunByTest[$command]+x}" ]; then
          test_exists "${kRunByTest[$command]}" ||
            fail "$line" "the test ${kRunByTest[$command]} that runs \`$command\` is not there"
        elif runs_itself "$command"; then
          torun+=("$command")
          torunline+=("$line")
          torunblock+=("$block")
        else
          fail "$line" "$kNoRunner: \`$command\`"
        fi
        ;;
    esac
  done <<<"$records"

  # What a ```text block shows must come from a command that runs here.
  local -A checked=()
  for ((i = 0; i < ${#torun[@]}; i++)); do
    if [ "${last[${torunblock[i]}]}" = "${torun[i]}" ]; then checked[${torunblock[i]}]=$i; fi
  done
  for block in "${!expected[@]}"; do
    [ -n "${checked[$block]+x}" ] ||
      fail "$block" "a \`\`\`text block after a command this check does not run: nothing checks it"
  done
  # Nothing runs while the README shows what nothing runs.
  if ((failures > 0)); then
    exit 1
  fi

  for ((i = 0; i < ${#torun[@]}; i++)); do
    command=${torun[i]}
    echo "running: $command"
    if ! run_command "$command" "$work/out"; then
      fail "${torunline[i]}" "\`$command\` failed"
      continue
    fi
    block=${torunblock[i]}
    if [ "${checked[$block]:-}" = "$i" ] && [ -n "${expected[$block]+x}" ]; then
      if ! diff <(printf '%s' "${expected[$block]}") "$work/out" >&2; then
        fail "${torunline[i]}" "\`$command\` prints otherwise than the README shows"
      fi
    fi
  done
  if ((failures > 0)); then
    exit 1
  fi
  echo "Every command of the README is run by a script, CI or a test; the paths it names exist."
}

# The check refuses a README altered so that a command no longer runs, the
# program's output differs, a block escapes the check or a path is wrong.
self_test() {
  local readme=$1 build=$2 scratch
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  local cases=(
    # sed expression | what the check says
    "s|^\./test\.sh|./test.sh --quick|                          |$kNoRunner"
    "s|ctest --test-dir build -R NAME|ctest --test-dir build-release -R NAME|  |$kNoRunner"
    "\$a\\\\nRun \`./run.sh --fast\` first.                       |$kNoRunner"
    "\$a\\\\n    make everything                                  |an indented code block"
    "s|SampleMeasurement\.txt|SampleMeasurements.txt|g          |names no file"
    "s|^Usage: ZENTA \[OPTIONS\]\$|Usage: ZENTA [OPTION]...|    |prints otherwise"
  )
  local failed=0 row expression message
  for row in "${cases[@]}"; do
    expression=$(sed -E 's/[[:space:]]*\|[^|]*$//' <<<"$row")
    message=${row##*|}
    sed -e "$expression" "$readme" >"$scratch/README.md"
    if cmp -s "$readme" "$scratch/README.md"; then
      echo "the case \"$expression\" changes nothing in the README" >&2
      failed=1
      continue
    fi
    if (bash "$0" check "$scratch/README.md" "$build" >"$scratch/log" 2>&1); then
      echo "the check passed a README altered by \"$expression\"" >&2
      failed=1
    elif ! grep -qF -- "$message" "$scratch/log"; then
      echo "the check refused a README altered by \"$expression\", but not with \"$message\":" >&2
      cat "$scratch/log" >&2
      failed=1
    else
      echo "refused as it should: $expression"
    fi
  done
  exit $failed
}

# ./run.sh as a newcomer runs it on a machine without a display: what is
# needed is there, the bundle is built in the tree's build folder and the
# demonstration leaves its screenshots. It builds there and nowhere else.
run_sh() {
  local build here
  build=$(cd "$1" && pwd -P)
  here=$(cd "$root/build" 2>/dev/null && pwd -P) || here=""
  if [ "$build" != "$here" ]; then
    echo "run.sh builds in $root/build, not in $build: not run here"
    exit 77
  fi
  # The same configuration as run.sh asks for, so that it rebuilds nothing.
  if ! grep -q "^CMAKE_BUILD_TYPE:STRING=RelWithDebInfo\$" "$build/CMakeCache.txt"; then
    echo "run.sh configures a RelWithDebInfo build; this one is another: not run here"
    exit 77
  fi
  local folder=$build/run-sh-demo
  rm -rf "$folder"
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u KXAPPLIB_SCENARIO -u KXAPPLIB_RULES \
    -u KXAPPLIB_TRANSCRIPT -u ZENTA_TEST_AGENT ZENTA_DEMO_FOLDER="$folder" \
    timeout 600 "$root/run.sh" >"$build/run-sh.log" 2>&1 || status=$?
  cat "$build/run-sh.log"
  if ((status != 0)); then
    echo "run.sh ended with status $status" >&2
    exit 1
  fi
  if ! compgen -G "$folder/*.png" >/dev/null; then
    echo "run.sh left no screenshot in $folder" >&2
    exit 1
  fi
}

case ${1:-} in
  check) check "$2" "$3" ;;
  self-test) self_test "$2" "$3" ;;
  run-sh) run_sh "$2" ;;
  *)
    echo "usage: $0 check|self-test README BUILD, or $0 run-sh BUILD" >&2
    exit 2
    ;;
esac
