#!/usr/bin/env python3
"""Compares the simulator's net primary fluorescence with fisx's for the same sample, tube
spectrum and geometry: for a pure element, a binary alloy and a light-matrix sample, the ratios
of the line intensities must agree within 5 %. Skips (exit 77) when fisx is absent.

Usage: compare_fisx.py SIM-LINES-PROGRAM
"""
import json
import subprocess
import sys

try:
    from fisx import Detector, Elements, Material, XRF
except ImportError:
    print("fisx is absent: comparison skipped")
    sys.exit(77)

TOLERANCE = 0.05

SYMBOLS = {20: "Ca", 26: "Fe", 28: "Ni", 30: "Zn"}

# (name, composition as the simulator reads it, kV, mA, ratios: (numerator, denominator) groups)
CASES = [
    ("pure element", "Fe", 30, 0.1, [("Fe Kb", "Fe Ka")]),
    ("binary alloy", "Fe:0.7,Ni:0.3", 30, 0.1, [("Ni Ka", "Fe Ka"), ("Ni Kb", "Fe Kb")]),
    ("light matrix", "SiO2:0.90,CaCO3:0.08,Fe2O3:0.015,ZnO:0.005", 40, 0.1,
     [("Ca Ka", "Fe Ka"), ("Zn Ka", "Fe Ka")]),
]


def simulated(program, composition, kv, ma):
    out = subprocess.run([program, composition, str(kv), str(ma)], check=True,
                         capture_output=True, text=True).stdout
    return json.loads(out)


def group_of(symbol, xraylib_line):
    # xraylib: KL1..KL3 are lines -1 to -3 (Ka), the other K lines down to -29 (Kb).
    if xraylib_line >= -3:
        return symbol + " Ka"
    if xraylib_line >= -29:
        return symbol + " Kb"
    return None


def simulator_groups(data):
    groups = {}
    for z, line, _, rate in data["lines"]:
        if z in SYMBOLS:
            g = group_of(SYMBOLS[z], line)
            if g:
                groups[g] = groups.get(g, 0.0) + rate
    return groups


def fisx_groups(name, data, elements):
    xrf = XRF()
    energies = [e for e, r in data["beam"] if r > 0]
    weights = [r for e, r in data["beam"] if r > 0]
    xrf.setBeam(energies, weights)
    composition = {}
    for z, w in data["composition"]:
        composition[elements.getElementNames()[z - 1]] = w
    sample = Material(name, 1.0, 1.0)
    sample.setComposition(composition)
    elements.addMaterial(sample)
    xrf.setSample([[name, 1.0, 100.0]])  # 100 g/cm²: infinitely thick at these energies
    xrf.setGeometry(data["incident_deg"], data["takeoff_deg"])
    detector = Detector("Si1", 2.33, data["crystal_um"] * 1e-4)
    xrf.setDetector(detector)
    xrf.setAttenuators([["Air", 0.001205, data["path_cm"], 1.0],
                        ["Be1", 1.848, data["detector_window_um"] * 1e-4, 1.0]])
    families = sorted({s + " K" for s in SYMBOLS.values() if s in composition})
    result = xrf.getMultilayerFluorescence(families, elements, secondary=0, useMassFractions=1)
    groups = {}
    for family, layers in result.items():
        symbol = family.split()[0]
        for layer in layers.values():
            for line, values in layer.items():
                if not line.startswith("K"):
                    continue
                g = symbol + (" Ka" if line.startswith("KL") else " Kb")
                groups[g] = groups.get(g, 0.0) + values["rate"]
    return groups


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    elements = Elements()
    elements.initializeAsPyMca()
    air = Material("Air", 0.001205, 1.0)
    air.setComposition({"C": 0.000124, "N": 0.755268, "O": 0.231781, "Ar": 0.012827})
    elements.addMaterial(air)
    rows = []
    failed = False
    for name, composition, kv, ma, ratios in CASES:
        data = simulated(sys.argv[1], composition, kv, ma)
        ours = simulator_groups(data)
        theirs = fisx_groups(name, data, elements)
        for num, den in ratios:
            a = ours[num] / ours[den]
            b = theirs[num] / theirs[den]
            deviation = a / b - 1.0
            failed |= abs(deviation) > TOLERANCE
            rows.append((name, composition, kv, "%s / %s" % (num, den), a, b, deviation))
    print("| sample | composition | kV | ratio | simulator | fisx | deviation |")
    print("|---|---|---|---|---|---|---|")
    for name, composition, kv, ratio, a, b, d in rows:
        print("| %s | %s | %d | %s | %.4f | %.4f | %+.1f %% |" % (name, composition, kv, ratio, a, b, 100 * d))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
