// A composition read from a chemical formula: element symbols to weight fractions (summing to 1).
// Formulas are case-sensitive, with decimal subscripts and nested parentheses ("Ca3(Fe(CN)6)2");
// atomic weights come from xraylib.
#pragma once

#include "companions/stoichiometry/MapStringToDouble.h"

class CStoichioMap : public CMapStringToDouble {
public:
  explicit CStoichioMap(int nBlockSize = 10) : CMapStringToDouble(nBlockSize) {}

  // Nonzero when the formula parses; the map then holds its elements' weight fractions. Zero
  // for an invalid formula, and the map is empty.
  BOOL SetFormula(const char* formula);
  // True when both maps hold the same elements with weight fractions equal within kTolerance,
  // relative to the larger of the two.
  bool XRFCompare(const CStoichioMap& other) const;
  // Density of the mixture in g/cm³: the element densities weighted by the map's fractions
  // (normalised to their sum). 0 when the map holds no element with a known density, or any key
  // that is no element or an element of unknown density.
  double CompoundDensity() const;

  static constexpr double kTolerance = 1e-6;
};
