#!/usr/bin/python3
"""Peak identification of KRShared beside PyMca's peak search on the same simulated spectra.

For every sample of tests/peakid/samples.txt, krspec simulates the spectrum (100 uA, 100 s, seed 1)
and identifies its peaks (krspec peaks); PyMca's SpecfitFuns.seek finds the peaks of the same
counts, and its peaks are matched to element lines by the rule CPeakID uses for its candidates: a
line lies within 0.6 FWHM of a peak, the FWHM from a 120 eV zero width and Fano broadening. An
element counts as found by the search when the alpha line of its highest excited series in the
spectrum matches a peak, and its beta line too unless that is weaker than a tenth of the alpha.
Both sides are scored alike: an element is expected from 0.5 % and from silicon on, found elements
the sample lacks are false, and the tube's anode (Rh) and the elements excluded by default are not
looked for. Prints a table of recall and precision; skips (exit 0) when PyMca is absent.

Usage: bench/peakid/compare_pymca.py [BUILD_FOLDER]   (default: build)
"""
import math
import os
import re
import subprocess
import sys
import tempfile

try:
    import numpy
    from PyMca5.PyMcaMath.fitting import SpecfitFuns
    from PyMca5.PyMcaPhysics.xrf import Elements
except ImportError:
    print("PyMca (Debian python3-pymca5) is absent: the comparison is skipped")
    sys.exit(0)

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "..", "tests", "peakid", "samples.txt")
EXCLUDED = {21, 36, 43, 54, 45, 75, 76, 84, 85, 86, 87, 89, 91} | set(range(59, 72)) | set(range(93, 97))
SERIES = [("K", "KL3", "KM3"), ("L3", "L3M5", "L2M4"), ("M5", "M5N7", "M4N6")]
LOWEST_KEV = 1.1


def fwhm_kev(kev):
    return math.sqrt(120.0 ** 2 + 2.3548 ** 2 * 0.114 * 3.76 * kev * 1000.0) / 1000.0


def composition(text):
    """Element symbol -> weight fraction of 'Fe2O3:0.1,CuO:0.9', 'Fe' or 'S:10%,...'."""
    parts = []
    for item in text.split(","):
        formula, _, fraction = item.partition(":")
        share = float(fraction.rstrip("%")) / (100.0 if fraction.endswith("%") else 1.0) if fraction else 1.0
        parts.append((formula, share))
    total = sum(s for _, s in parts)
    mass = {}
    for formula, share in parts:
        atoms = [(sym, float(n) if n else 1.0) for sym, n in re.findall(r"([A-Z][a-z]?)(\d*\.?\d*)", formula)]
        weight = sum(Elements.Element[s]["mass"] * n for s, n in atoms)
        for s, n in atoms:
            mass[s] = mass.get(s, 0.0) + share / total * Elements.Element[s]["mass"] * n / weight
    return mass


def matched(kev, peaks):
    return any(abs(kev - p) <= 0.6 * fwhm_kev(kev) for p in peaks)


def pymca_elements(peaks, kv, top_kev):
    found = set()
    for z in range(11, 93):
        if z in EXCLUDED:
            continue
        e = Elements.Element[Elements.ElementList[z - 1]]
        for shell, alpha, beta in SERIES:
            if e["binding"].get(shell, 0.0) >= kv or alpha not in e or e[alpha]["energy"] > top_kev:
                continue
            a = e[alpha]
            if a["energy"] < LOWEST_KEV:
                break
            b = e.get(beta)
            need_beta = b and b["energy"] <= top_kev and b["rate"] >= 0.1 * a["rate"]
            if matched(a["energy"], peaks) and (not need_beta or matched(b["energy"], peaks)):
                found.add(z)
            break  # only the highest excited series speaks for the element
    return found


def run(build, *args):
    return subprocess.run([os.path.join(build, "apps", "krspec"), *args], check=True, capture_output=True, text=True).stdout


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build")
    tally = {"KRShared": [0, 0, 0], "PyMca seek": [0, 0, 0]}  # expected, found, right
    print(f"{'sample':60s} {'KRShared':>20s} {'PyMca seek':>20s}")
    with tempfile.TemporaryDirectory() as tmp:
        for line in open(SAMPLES):
            if not line.strip() or line.startswith("#"):
                continue
            kv, text = line.split()
            kv = float(kv)
            spc = os.path.join(tmp, "s.spc")
            run(build, "simulate", "-s", text, "--kv", str(kv), "--ua", "100", "-t", "100", "--seed", "1", "-o", spc, "-f")
            ours = {Elements.getz(row.split()[1]) for row in run(build, "peaks", spc).splitlines()[2:] if row.split()}
            counts = numpy.array([float(r.split(",")[1]) for r in run(build, "csv", spc).splitlines()[1:]])
            channels = numpy.arange(len(counts))
            positions = SpecfitFuns.seek(counts, 0, len(counts), fwhm_kev(6.4) / 0.02, 3.5)
            peaks = [0.02 * (p + 0.5) for p in positions]
            theirs = pymca_elements(peaks, kv, 0.02 * channels[-1])
            mass = composition(text)
            present = {Elements.getz(s) for s in mass}
            expected = {Elements.getz(s) for s, f in mass.items() if Elements.getz(s) >= 14 and f >= 0.005}
            cells = []
            for name, found in (("KRShared", ours), ("PyMca seek", theirs)):
                right = len(found & expected)
                false = len(found - present)
                t = tally[name]
                t[0] += len(expected)
                t[1] += right + false
                t[2] += right
                cells.append(f"{right}/{len(expected)} +{false} false")
            print(f"{text[:60]:60s} {cells[0]:>20s} {cells[1]:>20s}")
    print()
    for name, (expected, found, right) in tally.items():
        recall = 100.0 * right / expected if expected else 100.0
        precision = 100.0 * right / found if found else 100.0
        print(f"{name:12s} recall {recall:5.1f} %  precision {precision:5.1f} %  ({right} of {expected} expected, {found} found)")


if __name__ == "__main__":
    main()
