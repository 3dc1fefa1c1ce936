// CPeakID and CIdReport: the peak identification library's stand-in. CPeakID finds the peaks of
// a spectrum with a top-hat filter and a significance test against the background noise, then
// explains them by element lines: each element's K shell and L and M subshells are fitted to the filtered
// spectrum (filter-fit, line intensities from CXrayData times the detector's efficiency, widths
// from the detector's zero width and Fano broadening, silicon escape peaks with their parents),
// elements are added while they explain a peak still unexplained and dropped again when the
// others explain their peaks as well. CIdReport lists the peaks with their identifications.
#pragma once

#include <string>
#include <vector>

#include "companions/xraydata/XrayData.h"

// The spectrum and detector handed to CPeakID::setupSpectrum.
struct SPECTRUMDATA {
  int nChannels = 0;                // N
  const double* pCounts = nullptr;  // N counts, owned by the caller
  double dEnergyOffset = 0.0;       // eV at the lower edge of channel 0
  double dEnergyPerChannel = 20.0;  // eV
  double dTubeKV = 0.0;             // excitation limit, kV
  double dTakeoffAngle = 20.0;      // tube take-off angle, degrees
  int nAnode = 0;                   // atomic number of the tube's anode, whose scatter is no element; 0 unknown
  double dLiveTime = 0.0;           // s
  double dZeroFWHM = 0.0;           // detector peak width at zero energy, eV
  int nDetectorMaterial = 1;        // 1: silicon, the only one served
  double dWindowThickness = 7.62;   // beryllium window, µm
  double dDeadLayerCm = 3e-05;      // silicon dead layer
  double dContactCm = 2e-06;        // gold contact
  double dCrystalMM = 3.0;          // silicon crystal
};

class CIdReport {
public:
  enum IdFlag : int { idAccepted = 0, idRejected = 1 };
  static constexpr int kMaxCandidates = 150;  // per peak

  int m_nPeaks = 0;  // the number of peaks found

  // Peak i (0 to m_nPeaks - 1): its energy in keV, its net height in counts, and count candidate
  // identifications (atomic number, line identifier of CXrayData, flag), at most 150. A peak
  // outside the range gives energy 0 and no candidates.
  void getPeakInfo(int peak, double& energyKeV, int& height, int& count, int* elements, int* lines,
                   IdFlag* flags) const;

  struct CANDIDATE {
    int element;
    int line;
    IdFlag flag;
  };
  struct PEAK {
    double energyKeV;
    int height;
    double significance;  // filtered height over its standard deviation
    std::vector<CANDIDATE> candidates;
  };
  std::vector<PEAK> m_Peaks;
};

class CPeakID {
public:
  // The significance asked of a peak: 1 (more sensitive) to 100; a peak must stand out from the
  // noise of its background by 3 + 0.3 times this many standard deviations.
  double m_dSensitivity = 5.0;

  // Element z is never looked for (excluded nonzero) or again looked for (0).
  void setExcluded(int z, int excluded);
  // Takes a copy of the counts and the detector; 0 when taken, -1 for a record it cannot use.
  int setupSpectrum(const SPECTRUMDATA* pData);
  // Where the application keeps the library's data; the stand-in's line data are built in.
  void setPath(const char* folder) { m_strPath = folder ? folder : ""; }
  const std::string& getPath() const { return m_strPath; }
  // Finds and identifies the peaks of the spectrum set up; with bRejected the candidate lines that
  // were not taken are listed too (flag idRejected). Returns the number of peaks, -1 without a
  // spectrum.
  int getPeaks(CIdReport* pReport, bool bRejected);

  static constexpr int kFirstElement = 9;  // fluorine to curium are looked for
  static constexpr int kLastElement = 96;

private:
  SPECTRUMDATA m_data;
  std::vector<double> m_counts;
  std::vector<bool> m_excluded = std::vector<bool>(kLastElement + 1, false);
  std::string m_strPath;
};
