// What an irradiated sample sends towards the detector: primary fluorescence of every line the
// incident photons excite, by the fundamental-parameter equation with xraylib's cross sections,
// and the Rayleigh and Compton scatter of the incident photons.
#pragma once

#include <vector>

#include "sim/Composition.h"
#include "sim/Tube.h"

namespace KRSim {

struct SIM_ANGLES {
  double incidentDeg = 55.0;  // primary beam to the sample surface
  double takeoffDeg = 45.0;   // sample surface to the detector
};

// One fluorescence line of the sample: element, xraylib line, energy (keV), rate (photons/s).
struct FLUORESCENCE_LINE {
  int z;
  int line;
  double energy;
  double rate;
};

struct SAMPLE_EMISSION {
  std::vector<FLUORESCENCE_LINE> lines;
  std::vector<PHOTONS> scatter;
};

// The emission into solid angle `detectorSr` for incident photons (photons/s on the sample);
// lines below lowKeV are left out.
SAMPLE_EMISSION SampleEmission(const SIM_SAMPLE& sample, const std::vector<PHOTONS>& incident,
                               const SIM_ANGLES& angles, double detectorSr, double lowKeV);

} // namespace KRSim
