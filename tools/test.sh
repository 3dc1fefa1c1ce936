#!/usr/bin/env bash
# Installs what the build needs, builds the library and its tests, and runs them.
# Usage: tools/test.sh [build-folder] [extra cmake arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true
bash "$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
jobs=$(nproc)
cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600
