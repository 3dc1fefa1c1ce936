#!/usr/bin/env bash
# Installs what the build needs, builds the programs (krspec and, with Xlib, the window demos) and
# runs krspec: `krspec info` on the embedded sample spectrum without arguments, `krspec info FILE...`
# when the first argument is no command, else krspec with the arguments as given ("run.sh csv x.spc").
# The build's progress goes to stderr, the program's output to stdout.
# Usage: tools/run.sh [spectrum-file...] | tools/run.sh COMMAND [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
bash "$here/tools/install-deps.sh"
echo "configuring $build" >&2
cmake -S "$here" -B "$build" -G Ninja >/dev/null
echo "building krspec (the first build takes a few minutes)" >&2
cmake --build "$build" --target programs >&2
case "${1:-}" in
  info | csv | convert | simulate | tophat | escape | -*) ;;
  *) set -- info "$@" ;;
esac
exec "$build/apps/krspec" "$@"
