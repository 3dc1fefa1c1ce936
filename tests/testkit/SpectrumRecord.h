// The record the peak identification library reads, filled for a test from a vector of counts:
// tube voltage in kV and the detector's zero-peak width of 120 eV.
#pragma once

#include <vector>

#include "companions/peakid/PeakID.h"

namespace testkit {

inline SPECTRUMDATA Record(const std::vector<double>& counts, double kV = 40.0) {
  SPECTRUMDATA data;
  data.nChannels = static_cast<int>(counts.size());
  data.pCounts = counts.data();
  data.dTubeKV = kV;
  data.dZeroFWHM = 120.0;
  return data;
}

} // namespace testkit
