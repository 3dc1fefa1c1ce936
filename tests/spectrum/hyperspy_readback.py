#!/usr/bin/python3
"""HyperSpy (Debian's python3-hyperspy) reads the EMSA/MAS file that the writer writes for a fixed
spectrum (tests/golden/spectrum/sample.emsa, which the writer's test holds it to byte for byte)
with the counts, the channel width and the offset that were written. Exits 77, which CTest counts
as skipped, when HyperSpy is absent.

Usage: hyperspy_readback.py FILE
"""
import math
import sys

try:
    import hyperspy.api as hs
except ImportError:
    print("HyperSpy is absent")
    sys.exit(77)


def written_counts():
    """The counts of Sample(24) in EmsaWriterTest.cpp."""
    return [(i * 7919) % 5000 + (2147000000 if i == 3 else 0) - (5000 if i == 5 else 0) for i in range(24)]


def main(path):
    signal = hs.load(path)
    failures = []
    counts = [float(c) for c in signal.data]
    if counts != [float(c) for c in written_counts()]:
        failures.append(f"counts {counts} != {written_counts()}")
    axis = signal.axes_manager[0]
    if not math.isclose(axis.scale, 0.02, rel_tol=1e-12):
        failures.append(f"channel width {axis.scale} != 0.02")
    if axis.offset != 0.0:
        failures.append(f"offset {axis.offset} != 0")
    if axis.units.lower() != "kev":
        failures.append(f"units {axis.units!r} != keV")
    if signal.metadata.General.title != "Fe-Cr steel, 30 kV":
        failures.append(f"title {signal.metadata.General.title!r}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"HyperSpy read {len(counts)} counts, {axis.scale} {axis.units} per channel from {axis.offset}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
