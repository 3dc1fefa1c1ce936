// A sample for the simulator: its elements with their weight fractions, infinitely thick or of a
// given mass thickness, read from a formula ("Fe2O3") or from weight fractions of formulas
// ("Fe:0.7,Ni:0.3", "SiO2:72%,Na2O:14%,CaO:12%,Al2O3:2%"; the fractions are normalised to 1).
#pragma once

#include <utility>
#include <vector>

#include "platform/String.h"

namespace KRSim {

// Atomic number and weight fraction, by atomic number.
using COMPOSITION = std::vector<std::pair<int, double>>;

struct SIM_SAMPLE {
  COMPOSITION elements;
  double massThickness = 0.0;  // g/cm²; 0 for an infinitely thick sample
};

// True when the text is a formula or a list of formula:fraction pairs; false with the reason in
// `error` otherwise (the composition is then empty).
bool ParseComposition(const char* text, COMPOSITION& composition, CString& error);

// Mass attenuation coefficient of the composition at energy keV, cm²/g.
double MassAttenuation(const COMPOSITION& composition, double keV);

} // namespace KRSim
