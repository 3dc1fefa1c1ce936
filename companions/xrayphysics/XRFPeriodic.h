// CXRFPeriodic: the X-ray physics of the elements that spectrum processing asks for (total mass
// attenuation, fluorescence yield, the absorption-edge jump), drawn from xraylib. Energies in eV,
// atomic numbers 1 to 103; line 0 is the K shell, 1 to 3 the L1 to L3 shells, as xraylib numbers them.
#pragma once

#include <array>

// One element's entry of the element table.
struct XRF_ELEMENT {
  double m_dInvKJumpRatio = 0.0;  // 1/r, r the K-edge jump ratio; 0 where xraylib has none
};

class CXRFPeriodic {
public:
  static constexpr int kElementCount = 103;

  CXRFPeriodic();  // fills the element table

  // Total mass attenuation coefficient of element z at energy eV, cm²/g; 0 outside xraylib's range.
  double MuTotal(int z, double eV) const;
  // Fluorescence yield of the shell `line` of element z for an exciting energy eV: 0 below the
  // shell's edge or where xraylib has no value.
  double FluorescentYield(int z, int line, double eV) const;

  std::array<XRF_ELEMENT, kElementCount> m_XrfElement;  // entry z - 1
};
