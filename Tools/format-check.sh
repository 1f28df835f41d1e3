#!/usr/bin/env bash
# Fails when a tracked C or C++ source is not formatted by .clang-format.
# With --fix it formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.c' 2>/dev/null || find Source Platform Tests Fuzz Bench -name '*.cpp' -o -name '*.h' -o -name '*.c')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "Unformatted sources: run Tools/format-check.sh --fix" >&2
  exit 1
fi
echo "Formatting: all ${#files[@]} sources follow .clang-format"
