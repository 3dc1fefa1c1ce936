// The X-ray tube of the simulator: the anode's continuum and characteristic lines after H. Ebel's
// model of X-ray tube spectra (X-Ray Spectrom. 28 (1999) 255; L lines 32 (2003) 46), passed through
// the beryllium tube window and the primary-beam filters.
#pragma once

#include <vector>

#include "sim/Composition.h"

namespace KRSim {

// Photons at one energy: energy in keV, rate in photons/s (per steradian where the tube emits
// them), and the natural width of their line (FWHM, eV) where it matters beside the detector's.
struct PHOTONS {
  double energy;
  double rate;
  double width = 0.0;
};

struct SIM_FILTER {
  COMPOSITION material;
  double massThickness;  // g/cm²
};

struct SIM_TUBE {
  int anode = 45;                     // atomic number
  double windowUm = 76.0;             // beryllium
  double electronIncidentDeg = 70.0;  // electron beam to the anode surface
  double takeoffDeg = 20.0;           // anode surface to the emerging beam
  double kV = 50.0;
  double mA = 0.1;
  std::vector<SIM_FILTER> filters;    // in the primary beam
};

struct TUBE_SPECTRUM {
  double binWidth = 0.0;           // keV
  std::vector<PHOTONS> continuum;  // bin centres from the low end up to the tube voltage
  std::vector<PHOTONS> lines;      // the anode's lines
};

// The spectrum leaving the tube and its filters, photons/(s·sr); the continuum in bins of binWidth
// keV from lowKeV up to the tube voltage.
TUBE_SPECTRUM TubeSpectrum(const SIM_TUBE& tube, double binWidth, double lowKeV);

// Transmission through a layer of the composition, mass thickness in g/cm².
double Transmission(const COMPOSITION& composition, double massThickness, double keV);

} // namespace KRSim
