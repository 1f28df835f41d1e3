#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time on a scratch copy
# of its committed seed corpus. A crash, a leak or any report of undefined
# behaviour fails the run.
set -euo pipefail
build=$1
seconds=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
targets=("$build"/Fuzz/fuzz_*)
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets in $build/Fuzz" >&2
  exit 1
fi
# A report of undefined behaviour ends the run as a crash does (the targets
# are built not to recover from one; this holds for code built otherwise).
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The inputs that failed a target are kept in the build folder.
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
# One target's run; what it says goes to standard output, which the caller
# keeps apart from the other targets' so that reports do not interleave.
fuzz_one() {
  local target=$1 name seed size file largest log
  name=$(basename "$target"); name=${name#fuzz_}
  mkdir -p "$work/$name"
  if [ -d "$root/Fuzz/corpus/$name" ]; then cp -r "$root/Fuzz/corpus/$name/." "$work/$name/"; fi
  # The seeds' names, so that what the run added can be told from them.
  local -A seeds=()
  for seed in "$work/$name"/*; do seeds[$(basename "$seed")]=1; done
  echo "fuzzing $name for ${seconds}s"
  log="$work/$name.log"
  if ! "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 -artifact_prefix="$artifacts/$name-" "$work/$name" > "$log" 2>&1; then
    tail -50 "$log"; return 1
  fi
  # Should a report ever recover, the exit status alone would not show it.
  if grep -q "runtime error:" "$log"; then
    grep -m 5 -A 10 "runtime error:" "$log"; return 1
  fi
  if grep -q "disabled leak detection" "$log"; then
    echo "warning: $name keeps memory across inputs, leaks go unchecked"
  fi
  grep -E "^Done [0-9]+ runs" "$log" || tail -2 "$log"
  grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | sed -E "s/.*(cov: [0-9]+).*(corp: [^ ]+).*/  \1 \2/" || true
  # The largest input the run itself added to the corpus; the seeds' sizes
  # are known and say nothing of how far the run got.
  largest=0
  while read -r size file; do
    [ -n "${seeds[$file]+x}" ] || ((size <= largest)) || largest=$size
  done < <(find "$work/$name" -type f -printf '%s %f\n')
  echo "  largest input the run reached: $largest bytes"
}

# The targets run side by side, one a core: each still gets its full time on
# a core of its own, and the run ends sooner on a machine with several.
jobs=${FUZZ_JOBS:-$(nproc)}
names=()
running=0
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  names+=("$name")
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  (
    status=0
    fuzz_one "$target" >"$work/$name.report" 2>&1 || status=$?
    echo "$status" >"$work/$name.status"
  ) &
  running=$((running + 1))
done
wait
failed=0
for name in "${names[@]}"; do
  cat "$work/$name.report"
  if [ "$(cat "$work/$name.status" 2>/dev/null)" != 0 ]; then failed=1; fi
done
exit $failed
