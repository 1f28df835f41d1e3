#!/usr/bin/env bash
# What README.md, and each page of the tree that it links, shows stays true.
# Each command a page shows (every line of a ```sh block, and an inline `...`
# that is a command) is one that a script of the tree runs (test.sh, run.sh,
# .ci/run: CI runs test.sh), one that a named test runs, or one cheap enough
# that this check runs it itself: a ctest run of `build` (NAME standing for
# one small test) and the program itself. A ```text block after a command is
# what that command prints on standard output, to the byte. The files and
# folders a page names in `...` exist, in the tree or in the build's bundle,
# and each of its links to a file of the tree leads to one.
#
#   ReadmeCommands.sh check README BUILD       the check
#   ReadmeCommands.sh self-test README BUILD   the check refuses altered copies
#   ReadmeCommands.sh run-sh BUILD PICTURE_DIFF
#                                              ./run.sh as a newcomer runs it
#                                              without a display, and from
#                                              another folder with one
#   ReadmeCommands.sh run-sh-options BUILD NAME FOLDER STATUS LINE OPTION...
#                                              ./run.sh without a display,
#                                              given options
#   ReadmeCommands.sh run-sh-gone              ./run.sh from a folder that
#                                              is gone
set -euo pipefail
shopt -s extglob
root="$(cd "$(dirname "$0")/../.." && pwd)"

# A small test that needs nothing but the compiler: what NAME stands for when
# this check runs a README's ctest command.
readonly kSmallTest=IdsHeaders.KxTEPOIdsCompilesWithoutTheToolkit
# README commands that a test runs, and that test.
declare -A kRunByTest=(
  ["./run.sh"]=RunScript.ShowsTheDemonstrationWithoutADisplay
)
# Linked pages whose commands a person runs by hand, and why: of these only
# the paths they name and their links are checked.
declare -A kRunByHand=(
  ["docs/performance.md"]="the benchmarks: speed is measured there, never in a test"
  ["docs/sweep.md"]="the whole sweep: some thousand runs of the program, hours"
)
# What CI runs (it runs test.sh).
readonly kRunByCI=.ci/run
readonly kNoRunner="no script, CI run or test runs this command"

# The page being checked, as its messages name it.
page=README.md

fail() {
  echo "$page:$1: $2" >&2
  failures=$((failures + 1))
}

# One command a line: continued lines joined, comments dropped, blanks
# collapsed, "exec" taken for the command it runs, and output thrown away
# (a script's `>/dev/null`) taken for the same command.
normalize() {
  sed -E -e 's/^[[:space:]]*#.*$//' -e 's/[[:space:]]+#.*$//' -e 's/[[:space:]]+/ /g' \
    -e 's/^ //' -e 's/ $//' -e 's/^exec //' -e 's/ >\/dev\/null$//' | grep -v '^$' || true
}

# The same for one command, into `normalized`, without starting a program
# or a subshell: the check meets some hundred commands and spans a run, and
# its self-test checks a dozen altered trees.
normalize_command() {
  local line=$1
  [[ $line =~ ^[[:space:]]*# ]] && line=""
  line=${line%%[[:space:]]#*}
  line=${line//+([[:space:]])/ }
  line=${line# }
  line=${line% }
  line=${line#exec }
  line=${line% >/dev/null}
  normalized=$line
}

join_continued() {
  awk '{ if (sub(/\\$/, "")) { joined = joined $0; next } print joined $0; joined = "" }' "$@"
}

# A page in records: C line block command (a command of a ```sh block),
# S line span (an inline `...`), O block line (a line of the ```text block
# after ```sh block `block`), L line target (a link's or a picture's target),
# E line message.
read_readme() {
  awk '
    function flush() {
      if (para != "") {
        n = split(para, parts, "`")
        if (n % 2 == 0)
          print "E\t" paraline "\tan inline ` without its closing `"
        for (i = 2; i <= n; i += 2) print "S\t" paraline "\t" parts[i]
        # Links outside the inline spans: ](target)
        for (i = 1; i <= n; i += 2) {
          rest = parts[i]
          while (match(rest, /\]\([^)]*\)/)) {
            print "L\t" paraline "\t" substr(rest, RSTART + 2, RLENGTH - 3)
            rest = substr(rest, RSTART + RLENGTH)
          }
        }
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

# A page's records into `page_records`, each page read once a process: the
# self-test's cases share the pages that they leave as they were.
declare -A page_cache=()
read_page() {
  [ -n "${page_cache[$1]+x}" ] || page_cache[$1]=$(read_readme "$1")
  page_records=${page_cache[$1]}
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
    if ((status == 0)) && [[ $(<"$out") == *"No tests were found"* ]]; then status=1; fi
  fi
  if ((status != 0)); then
    tail -20 "$out" "$out.err" 2>/dev/null >&2 || true
  fi
  return $status
}

# Whether a link of a page leads to a file of the tree: addresses of other
# sites and anchors of the page itself are not files.
link_exists() {
  local target=${2%%#*} folder=.
  [[ -z $target || $2 =~ ^[A-Za-z][A-Za-z0-9+.-]*: ]] && return 0
  [[ $1 != */* ]] || folder=${1%/*}
  [ -e "$folder/$target" ]
}

# Checks one page's commands, paths and links; the commands that this check
# runs itself are added to `torun`, with their page and line.
check_page() {
  local file=$1
  page=$2
  local records
  read_page "$file"
  records=$page_records
  local kind line block text command
  local -A expected=() last=()
  local -a mine=()
  local byhand=0
  [ -z "${kRunByHand[$page]+x}" ] || byhand=1
  while IFS=$'\t' read -r kind line block text; do
    # A page run by hand: its links and the paths it names.
    if ((byhand)) && [[ $kind != L && $kind != S ]]; then continue; fi
    case $kind in
      E) fail "$line" "$block${text:+	$text}" ;;
      O) expected[$line]+="$block"$'\n' ;;
      L)
        link_exists "$file" "$block" || fail "$line" "links to no file: ($block)"
        ;;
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
          ((byhand == 0)) || continue
        fi
        normalize_command "$text"
        command=$normalized
        # The last command of a block is the one whose output may follow it.
        last[$block]=$command
        if [ "$command" = "$kRunByCI" ] || [ -n "${scripted[$command]+x}" ]; then
          continue
        elif [ -n "${kRunByTest[$command]+x}" ]; then
          test_exists "${kRunByTest[$command]}" ||
            fail "$line" "the test ${kRunByTest[$command]} that runs \`$command\` is not there"
        elif runs_itself "$command"; then
          mine+=(${#torun[@]})
          torun+=("$command")
          torunline+=("$page:$line")
          torunblock+=("$block")
          torunexpected+=("")
        else
          fail "$line" "$kNoRunner: \`$command\`"
        fi
        ;;
    esac
  done <<<"$records"

  # What a ```text block shows must come from a command that runs here.
  local -A checked=()
  local i
  for i in "${mine[@]}"; do
    if [ "${last[${torunblock[i]}]}" = "${torun[i]}" ]; then checked[${torunblock[i]}]=$i; fi
  done
  for block in "${!expected[@]}"; do
    if [ -n "${checked[$block]+x}" ]; then
      torunexpected[${checked[$block]}]=${expected[$block]}
    else
      fail "$block" "a \`\`\`text block after a command this check does not run: nothing checks it"
    fi
  done
}

# What every check against one build shares: a folder where `build` is this
# build (its tests, which ctest reads from there and keeps its own logs
# beside, and its bundle), and the commands that the scripts run. The folder
# goes when the shell ends.
prepare() {
  build=$(cd "$1" && pwd)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/build"
  echo "subdirs(\"$build\")" >"$work/build/CTestTestfile.cmake"
  ln -s "$build/bundle" "$work/build/bundle"

  declare -gA scripted=()
  local line
  while IFS= read -r line; do
    scripted[$line]=1
  done < <(cd "$root" && join_continued test.sh run.sh .ci/run | normalize)
}

# The README and the pages it links, then what they show runs; exits 1 at
# the first stage that found a fault.
check_tree() {
  local readme=$1
  failures=0
  torun=() torunline=() torunblock=() torunexpected=()

  check_page "$readme" README.md
  local readme_records=$page_records
  # The pages of the tree that the README links, each once.
  local folder=. kind target
  [[ $readme != */* ]] || folder=${readme%/*}
  local -A seen=()
  local -a pages=()
  while IFS=$'\t' read -r kind _ target; do
    [ "$kind" = L ] || continue
    target=${target%%#*}
    [[ $target == *.md && ! $target =~ ^[A-Za-z][A-Za-z0-9+.-]*: ]] || continue
    [ -f "$folder/$target" ] && [ -z "${seen[$target]+x}" ] || continue
    seen[$target]=1
    pages+=("$target")
  done <<<"$readme_records"
  for target in "${pages[@]}"; do
    check_page "$folder/$target" "$target"
  done
  # Nothing runs while a page shows what nothing runs.
  if ((failures > 0)); then
    exit 1
  fi

  local i command
  for ((i = 0; i < ${#torun[@]}; i++)); do
    command=${torun[i]}
    page=${torunline[i]%:*}
    echo "running: $command ($page)"
    if ! run_command "$command" "$work/out"; then
      fail "${torunline[i]#*:}" "\`$command\` failed"
      continue
    fi
    if [ -n "${torunexpected[i]}" ] &&
      ! diff <(printf '%s' "${torunexpected[i]}") "$work/out" >&2; then
      fail "${torunline[i]#*:}" "\`$command\` prints otherwise than the page shows"
    fi
  done
  if ((failures > 0)); then
    exit 1
  fi
}

check() {
  prepare "$2"
  check_tree "$1"
  echo "Every command of the README and of the pages it links is run by a script, CI or a test;"
  echo "the paths they name exist and their links lead to files."
}

# The check refuses a README, or a page it links, altered so that a command
# no longer runs, the program's output differs, a block escapes the check, a
# path is wrong or a link leads nowhere. Each case alters one file of a copy
# of the README and its folder of pages, and the whole check runs on it in a
# subshell of this one, which shares the preparation and what ctest was
# asked: of the cases, only the one whose command prints otherwise runs
# commands (on one loaded core, a dozen checks each started anew ran past
# ten minutes).
self_test() {
  local readme=$1 scratch
  prepare "$2"
  scratch=$work/self-test
  local source
  source=$(dirname "$readme")
  local cases=(
    # file | sed expression | what the check says
    "README.md        |s|^\./test\.sh|./test.sh --quick|                        |$kNoRunner"
    "README.md        |\$a\\\\nRun \`./run.sh --fast\` first.                     |$kNoRunner"
    "README.md        |\$a\\\\n    make everything                                |an indented code block"
    "README.md        |s|SampleMeasurement\.txt|SampleMeasurements.txt|g        |names no file"
    "README.md        |s|(docs/testing\.md)|(docs/tests.md)|                    |links to no file"
    "README.md        |s|(docs/main-window\.png)|(docs/main.png)|               |links to no file"
    "docs/testing.md  |s|ctest --test-dir build -R NAME|ctest --test-dir build-release -R NAME|  |$kNoRunner"
    "docs/testing.md  |s|^cmake --build build\$|cmake --build build --target all| |$kNoRunner"
    "docs/testing.md  |s|\`Tools/deps\.sh\`|\`Tools/dep.sh\`|                    |names no file"
    "docs/command-line.md |s|^Usage: ZENTA \[OPTIONS\]\$|Usage: ZENTA [OPTION]...| |prints otherwise"
    "docs/performance.md  |\$a\\\\nSee \`Bench/no-such-script.sh\`.           |names no file"
    "docs/performance.md  |\$a\\\\nSee [the list](no-such-page.md).            |links to no file"
  )
  mkdir -p "$scratch/tree"
  cp "$readme" "$scratch/tree/README.md"
  cp -r "$source/docs" "$scratch/tree/docs"
  # What the check asks ctest once and each page of the tree as it is,
  # read here, so that each case finds them.
  local name page
  for name in "${kRunByTest[@]}"; do test_exists "$name" || true; done
  for page in "$scratch/tree/README.md" "$scratch/tree/docs/"*.md; do read_page "$page"; done
  local failed=0 row file expression message log status
  for row in "${cases[@]}"; do
    file=${row%%|*}
    file=${file%%+([[:space:]])}
    expression=${row#*|}
    expression=${expression%|*}
    expression=${expression%%+([[:space:]])}
    message=${row##*|}
    sed -e "$expression" "$source/$file" >"$scratch/tree/$file"
    if cmp -s "$source/$file" "$scratch/tree/$file"; then
      echo "the case \"$expression\" changes nothing in $file" >&2
      failed=1
      continue
    fi
    # The check runs apart, so that its exit ends only the case, and
    # started in the background, so that a failed command stops it as it
    # would stop the check alone (a subshell in a condition ignores that).
    status=0
    (
      unset 'page_cache[$scratch/tree/$file]'
      check_tree "$scratch/tree/README.md"
    ) >"$scratch/log" 2>&1 &
    wait $! || status=$?
    log=$(<"$scratch/log")
    if ((status == 0)); then
      echo "the check passed $file altered by \"$expression\"" >&2
      failed=1
    elif [[ $log != *"$message"* ]]; then
      echo "the check refused $file altered by \"$expression\", but not with \"$message\":" >&2
      echo "$log" >&2
      failed=1
    else
      echo "refused as it should: $file: $expression"
    fi
    # The next case alters the tree as it was.
    cp "$source/$file" "$scratch/tree/$file"
  done
  exit $failed
}

# The build that run.sh builds, into `build`: the tree's build folder,
# configured as run.sh configures it. Any other build ends the test here,
# skipped (77): run.sh would build there anew.
run_sh_build() {
  local here
  build=$(cd "$1" && pwd -P)
  here=$(cd "$root/build" 2>/dev/null && pwd -P) || here=""
  if [ "$build" != "$here" ]; then
    echo "run.sh builds in $root/build, not in $build: not run here"
    exit 77
  fi
  # run.sh configures build/ as test.sh does, so that neither compiles again
  # what the other built.
  local configure
  configure=$(cd "$root" && join_continued run.sh | normalize | grep '^cmake -S \. -B build ')
  if ! (cd "$root" && join_continued test.sh | normalize | grep -qxF -- "$configure"); then
    echo "run.sh configures build/ otherwise than test.sh: $configure" >&2
    exit 1
  fi
  # A build configured otherwise (another build type, say) run.sh would
  # configure anew and compile again: not run there.
  local option
  for option in $configure; do
    [[ $option == -D* ]] || continue
    option=${option#-D}
    if ! grep -q "^${option%%=*}:[A-Z]*=${option#*=}\$" "$build/CMakeCache.txt"; then
      echo "run.sh configures ${option}; this build is another: not run here"
      exit 77
    fi
  done
}

# ./run.sh as a newcomer runs it on a machine without a display: what is
# needed is there, the bundle is built in the tree's build folder and the
# demonstration leaves its screenshots. It builds there and nowhere else,
# and starts the program in the folder it was started in.
run_sh() {
  local build
  run_sh_build "$1"
  # Started from the build folder with a relative folder, which is meant
  # there: not in the tree, where run.sh goes, nor in the program's folder.
  local folder=$build/run-sh-demo
  rm -rf "$folder"
  local status=0
  (cd "$build" && env -u DISPLAY -u WAYLAND_DISPLAY -u KXAPPLIB_SCENARIO -u KXAPPLIB_RULES \
    -u KXAPPLIB_TRANSCRIPT -u ZENTA_TEST_AGENT ZENTA_DEMO_FOLDER=run-sh-demo \
    timeout 600 "$root/run.sh") >"$build/run-sh.log" 2>&1 || status=$?
  cat "$build/run-sh.log"
  if ((status != 0)); then
    echo "run.sh ended with status $status" >&2
    exit 1
  fi
  if ! compgen -G "$folder/*.png" >/dev/null; then
    echo "run.sh left no screenshot in $folder" >&2
    exit 1
  fi
  if ! grep -q "AppInit" "$folder/transcript.txt" 2>/dev/null; then
    echo "run.sh left no transcript in $folder" >&2
    exit 1
  fi
  # The README shows the demonstration's Evaluation page: the picture must
  # be what the demonstration shows now (ZENTA_WRITE_README_PICTURES=1 copies
  # it there).
  local shot=$folder/3-evaluation.png readme=$root/docs/main-window.png
  if [ -n "${ZENTA_WRITE_README_PICTURES:-}" ]; then cp "$shot" "$readme"; fi
  if ! "$2" "$readme" "$shot"; then
    echo "docs/main-window.png is not the demonstration's $shot" >&2
    exit 1
  fi
  # Started from a folder of its own with a display, run.sh starts the
  # program there, not in the tree where it builds: the file that -A names
  # and the transcript, both relative, are meant in that folder.
  local sub=$build/run-sh-sub
  rm -rf "$sub"
  mkdir -p "$sub"
  echo measurement >"$sub/scan.txt"
  status=0
  (cd "$sub" && env -u ZENTA_TEST_AGENT -u ZENTA_DEMO_FOLDER \
    KXAPPLIB_SCENARIO="$root/Tests/E2E/Scenarios/CommandLine.scenario" \
    KXAPPLIB_RULES=Default KXAPPLIB_TRANSCRIPT=transcript.txt LANG=C.UTF-8 \
    timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" ../../run.sh -A scan.txt) \
    >"$build/run-sh-sub.log" 2>&1 || status=$?
  cat "$build/run-sh-sub.log"
  if ((status != 0)); then
    echo "run.sh -A scan.txt from $sub ended with status $status" >&2
    exit 1
  fi
  if ! grep -qF "DataSrc = $sub/scan.txt" "$sub/transcript.txt" 2>/dev/null; then
    echo "run.sh from $sub did not send the library $sub/scan.txt, or wrote no transcript there" >&2
    exit 1
  fi
  # This build is up to date and configured as run.sh configures it.
  if cat "$build/run-sh.log" "$build/run-sh-sub.log" |
    grep -E "Building (C|CXX) object|Linking " >&2; then
    echo "run.sh compiled again what this build had built" >&2
    exit 1
  fi
}

# ./run.sh without a display, given options, from a folder of its own
# (NAME) with a relative ZENTA_DEMO_FOLDER there: FOLDER "earlier" holds an
# earlier run's pictures, "fresh" is not there yet. run.sh must end with
# STATUS, the program's for those options, show LINE (unless it is -) on its
# standard output, name no picture (pictures of an earlier run are not this
# run's, and these options end the program before it takes one) and leave
# the earlier pictures as they were.
run_sh_options() {
  local build
  run_sh_build "$1"
  local name=$2 state=$3 want=$4 line=$5
  shift 5
  local sub=$build/run-sh-options/$name
  rm -rf "$sub"
  mkdir -p "$sub"
  echo measurement >"$sub/scan.txt"
  local picture
  if [ "$state" = earlier ]; then
    mkdir "$sub/demo"
    for picture in 1-measure 3-evaluation; do echo "$picture" >"$sub/demo/$picture.png"; done
  fi
  local status=0
  (cd "$sub" && env -u DISPLAY -u WAYLAND_DISPLAY -u KXAPPLIB_SCENARIO -u KXAPPLIB_RULES \
    -u KXAPPLIB_TRANSCRIPT -u ZENTA_TEST_AGENT ZENTA_DEMO_FOLDER=demo \
    timeout 600 "$root/run.sh" "$@") >"$sub/out" 2>"$sub/err" || status=$?
  cat "$sub/out" "$sub/err"
  local failed=0
  if ((status != want)); then
    echo "run.sh $* ended with status $status, the program with $want" >&2
    failed=1
  fi
  if [ "$line" != - ] && ! grep -qxF -- "$line" "$sub/out"; then
    echo "run.sh $* did not show the program's \"$line\" on its standard output" >&2
    failed=1
  fi
  # Only what names the folder of the pictures: a build step may name a
  # picture of the bundle.
  if grep -hF "$sub/demo/" "$sub/out" "$sub/err" | grep -F .png >&2; then
    echo "run.sh $* named a picture that this run did not take" >&2
    failed=1
  fi
  if [ "$state" = earlier ]; then
    for picture in 1-measure 3-evaluation; do
      if [ "$(cat "$sub/demo/$picture.png" 2>/dev/null)" != "$picture" ]; then
        echo "run.sh $* did not leave the earlier $picture.png as it was" >&2
        failed=1
      fi
    done
  fi
  exit $failed
}

# run.sh started in a folder that is gone stops with a message of its own.
# A copy runs, alone in a tree of its own: should it go on, it finds
# nothing there to install or build with.
run_sh_gone() {
  local status=0
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$root/run.sh" "$work/run.sh"
  mkdir "$work/gone"
  (cd "$work/gone" && rmdir "$work/gone" && timeout 60 "$work/run.sh") \
    >"$work/out" 2>&1 || status=$?
  cat "$work/out"
  if ((status == 0)); then
    echo "run.sh started in a folder that is gone ended with status 0" >&2
    exit 1
  fi
  if ! grep -q "^run.sh: the folder it was started in is gone" "$work/out"; then
    echo "run.sh started in a folder that is gone did not say so" >&2
    exit 1
  fi
}

case ${1:-} in
  check) check "$2" "$3" ;;
  self-test) self_test "$2" "$3" ;;
  run-sh) run_sh "$2" "$3" ;;
  run-sh-options) run_sh_options "${@:2}" ;;
  run-sh-gone) run_sh_gone ;;
  *)
    echo "usage: $0 check|self-test README BUILD, $0 run-sh BUILD PICTURE_DIFF," >&2
    echo "  $0 run-sh-options BUILD NAME FOLDER STATUS LINE OPTION... or $0 run-sh-gone" >&2
    exit 2
    ;;
esac
