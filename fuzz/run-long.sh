#!/usr/bin/env bash
# The long fuzz run: every fuzz target for 10 million inputs (RUNS) on its seed corpus, built with
# AddressSanitizer and UndefinedBehaviorSanitizer, at most two at a time (JOBS), each printing
# whether it ran clean, how many inputs it ran, how fast and in how much memory. A slow target
# can share its inputs among SPLIT processes that grow one corpus (SPLIT=8 fuzz/run-long.sh rtf).
# CI runs each target for a minute only (.ci/run). Logs stay in the folder the script names at
# the end.
# Usage: fuzz/run-long.sh [target...]   (default: every fuzz/*.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
export RUNS=${RUNS:-10000000}
jobs=${JOBS:-2}
export SPLIT=${SPLIT:-1}
export BUILD=${BUILD:-build-fuzz}
cmake -S . -B "$BUILD" -G Ninja -DKRS_BUILD_FUZZ=ON -DKRS_BUILD_TESTS=OFF -DKRS_BUILD_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build "$BUILD" -j "$jobs" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
LOGS=$(mktemp -d -t krs-fuzz-long-XXXXXX)
export LOGS

run_one() {
  local name=$1 corpus seeds=() start status=clean part pids=()
  corpus=$(mktemp -d)  # new inputs go here; the seed corpus in the tree stays as it is
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  start=$(date +%s)
  for ((part = 0; part < SPLIT; part++)); do
    "$BUILD/fuzz/fuzz_$name" -runs=$(((RUNS + SPLIT - 1) / SPLIT)) -print_final_stats=1 "$corpus" "${seeds[@]}" \
      >"$LOGS/$name.$part.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=FAILED; done
  rm -rf "$corpus"
  total() { cat "$LOGS/$name".*.log | awk -v key="stat::$1:" '$1 == key {sum += $2} END {print sum + 0}'; }
  most() { cat "$LOGS/$name".*.log | awk -v key="stat::$1:" '$1 == key && $2 > max {max = $2} END {print max + 0}'; }
  printf '%-16s %-6s %12s inputs %8s/s %6s s %6s MB\n' "$name" "$status" "$(total number_of_executed_units)" \
    "$(total average_exec_per_sec)" "$(( $(date +%s) - start ))" "$(most peak_rss_mb)"
  [ "$status" = clean ]
}
export -f run_one

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
echo "logs: $LOGS"
