#!/usr/bin/env bash
# Installs what the build needs, builds the programs and runs the main one.
# Usage: tools/run.sh [spectrum-file]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
bash "$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target krshared-info >/dev/null
exec "$build/apps/krshared-info" "$@"
