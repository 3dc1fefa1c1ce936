// The spectrum simulator: the spectrum a silicon-detector EDXRF spectrometer would record from a
// sample of known composition under an acquisition condition, from fundamental parameters (tube,
// primary fluorescence, scatter, detector response, dead time and Poisson counting with a seed),
// on the 20 eV channel grid of the condition's channel count.
//
//   Kestrava::CSpectrum s = KRSim::SimulateSpectrum("Fe:0.7,Ni:0.3", 30, 100, 60, 1);
#pragma once

#include <cstdint>
#include <vector>

#include "krshared/conditions/Condition.h"
#include "krshared/spectrum/Spectrum.h"
#include "krshared/system/SystemGeometry.h"
#include "krshared/system/XRaySystem.h"
#include "sim/Composition.h"
#include "sim/Detector.h"
#include "sim/Excitation.h"

namespace KRSim {

// Everything the simulator takes besides the sample and the condition: the spectrometer's geometry
// (tube anode, beryllium windows in µm, angles) and its X-ray system (the detector type, which
// gives the zero-peak width, the crystal and the shaping times), both with their defaults unless
// the caller sets or loads them, and the solid angles and the beam path that neither holds.
struct SIM_SETUP {
  CSystemGeometry geometry{false};
  CXRaySystem system{FALSE};
  double tubeSr = 0.005;      // solid angle of the primary beam that reaches the sample
  double detectorSr = 0.005;  // solid angle of the detector seen from the sample
  double pathCm = 1.0;        // beam path through the atmosphere, tube to sample and sample to detector
  std::uint64_t seed = 1;
  bool counting = true;       // Poisson counts; false gives the expected counts, rounded
};

// The spectrum of the sample under the condition (tube voltage and current, filters, atmosphere,
// count rate, live time, channel count); its condition is a copy of `condition`, its final
// values the live time, the integral and the dead time. A filter material that is no formula
// raises the invalid-argument exception.
Kestrava::CSpectrum Simulate(const SIM_SAMPLE& sample, const CCondition& condition, const SIM_SETUP& setup);

// Net primary fluorescence per line that the detector crystal absorbs, counts per live second.
std::vector<FLUORESCENCE_LINE> DetectedLines(const SIM_SAMPLE& sample, const CCondition& condition,
                                             const SIM_SETUP& setup);

// The photons that leave the tube and its filters and reach the sample, photons/s.
std::vector<PHOTONS> IncidentPhotons(const CCondition& condition, const SIM_SETUP& setup);

// A condition named "Simulated" with the tube voltage, current and live time, no filter, air,
// medium count rate and the smallest channel count that reaches the tube voltage.
CCondition SimpleCondition(double kV, double uA, double liveTime);

// A thick sample of the composition (ParseComposition) under SimpleCondition, with the default
// setup and the seed.
// A composition that does not parse raises std::invalid_argument with the reason.
Kestrava::CSpectrum SimulateSpectrum(const char* composition, double kV, double uA, double liveTime,
                                     std::uint64_t seed);

} // namespace KRSim
