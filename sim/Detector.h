// The silicon detector of the simulator: beryllium window transmission, absorption in the crystal,
// the resolution rule (electronic noise, the width of the zero peak, added in quadrature to the
// Fano statistics of charge creation), silicon escape peaks 1.74 keV below their parents, and the
// spread of each line over the 20 eV channels.
#pragma once

#include <vector>

#include "krshared/system/SystemTypes.h"
#include "sim/Tube.h"

namespace KRSim {

struct SIM_DETECTOR {
  double zeroFwhm = 120.0;   // eV, width of the zero peak
  double windowUm = 7.62;    // beryllium
  double crystalUm = 500.0;  // silicon
};

// Thickness of the silicon crystal of a detector type, µm.
double CrystalThicknessUm(DETECTOR_TYPE type);

constexpr double kFanoFactor = 0.114;
constexpr double kPairEnergy = 3.76;  // eV per electron-hole pair in silicon

// FWHM in eV of a line of energy eV: sqrt(zero² + 2.3548² · F · ε · E).
double ResolutionFwhm(const SIM_DETECTOR& detector, double eV);
// Fraction of the photons of energy keV reaching the window that the crystal absorbs.
double Efficiency(const SIM_DETECTOR& detector, double keV);
// Fraction of the absorbed photons of energy keV whose Si K photon leaves the crystal.
double EscapeFraction(double keV);
// Energy of the silicon Ka line, keV: the distance of an escape peak below its parent.
double SiliconKaKeV();

// Adds the counts per second of photons (reaching the window) to channels of channelEV width.
void Detect(const SIM_DETECTOR& detector, const PHOTONS& photons, double channelEV, std::vector<double>& channels);

} // namespace KRSim
