#!/usr/bin/env bash
# Installs what is needed, builds ZENTA and starts it.
set -euo pipefail
cd "$(dirname "$0")"
Tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
if [ -x build/bundle/bin/ZENTA ]; then
  exec build/bundle/bin/ZENTA "$@"
fi
echo "Built the libraries; there is no program to start yet."
