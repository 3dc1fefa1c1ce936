#!/usr/bin/python3
"""Reading a 2048-point XY EMSA/MAS file: KRShared's reader (BM_EmsaRead2048PointXY of
bench_channels, beside its bare std::from_chars pass over the same file) and HyperSpy's hs.load
(Debian's python3-hyperspy, in this process), each the median of repeated reads of the same
file, and the ratios. The two take turns in a few rounds, so that a change in the machine's load
during the run falls on both. Prints a note and does nothing else when HyperSpy is absent.

Usage: emsa_vs_hyperspy.py BUILD/bench/bench_channels [HYPERSPY_LOADS]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

try:
    import hyperspy.api as hs
except ImportError:
    print("HyperSpy is absent: no comparison")
    sys.exit(0)

ROUNDS = 3


def bench_times(bench, path):
    """Real times in microseconds of the reader's and the bare pass's repetitions, by name."""
    run = subprocess.run(
        [bench, "--benchmark_filter=BM_EmsaRead2048PointXY|BM_FromCharsPassOverTheSameFile",
         "--benchmark_repetitions=4", "--benchmark_enable_random_interleaving=true",
         "--benchmark_format=json"],
        env=dict(os.environ, KRS_EMSA_BENCH_FILE=path), capture_output=True, text=True, check=True)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    times = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("run_type") == "iteration":
            times.setdefault(b["run_name"], []).append(b["real_time"] * scale[b["time_unit"]])
    return times


def hyperspy_times(path, loads):
    times = []
    for _ in range(loads):
        start = time.perf_counter()
        hs.load(path)
        times.append((time.perf_counter() - start) * 1e6)
    return times


def main(bench, loads):
    reader, bare, hyperspy = [], [], []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "xy2048.emsa")
        for turn in range(ROUNDS):
            times = bench_times(bench, path)  # the first run also writes the file
            reader += times["BM_EmsaRead2048PointXY"]
            bare += times["BM_FromCharsPassOverTheSameFile"]
            if turn == 0:
                hs.load(path)  # the first load imports the reader's modules
            hyperspy += hyperspy_times(path, max(1, loads // ROUNDS))
    reader, bare, hyperspy = (statistics.median(t) for t in (reader, bare, hyperspy))
    print(f"{'reading a 2048-point XY file':40} {'median':>12}")
    print(f"{'HyperSpy hs.load':40} {hyperspy:>9.0f} us")
    print(f"{'KRShared CSpectrum::Read':40} {reader:>9.0f} us")
    print(f"{'bare std::from_chars pass':40} {bare:>9.0f} us")
    print(f"HyperSpy / KRShared: {hyperspy / reader:.0f} times (wanted: at least 50)")
    print(f"KRShared / bare pass: {reader / bare:.2f} times (wanted: at most 3)")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 30)
