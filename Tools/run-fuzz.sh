#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time on a scratch copy
# of its committed seed corpus. A crash fails the run.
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
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  mkdir -p "$work/$name"
  if [ -d "$root/Fuzz/corpus/$name" ]; then cp -r "$root/Fuzz/corpus/$name/." "$work/$name/"; fi
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 "$work/$name" > "$work/$name.log" 2>&1 || { tail -50 "$work/$name.log"; exit 1; }
  grep -E "^Done [0-9]+ runs" "$work/$name.log" || tail -2 "$work/$name.log"
done
