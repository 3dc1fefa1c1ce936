// CXrayData: the X-ray line data library's stand-in, over xraylib. It gives an element's
// characteristic lines in an energy window (energy, identifier, series and the relative intensity
// a tube of the given voltage excites), element names and line names, the silicon escape lines
// included. Line identifiers are shared with the peak identification library (CPeakID).
#pragma once

#include "platform/Types.h"

// Line identifiers. 86 to 88 are the silicon escape peaks of K alpha, K beta and L lines; 89 a
// peak labelled at its own energy.
enum XRAY_LINE_ID : int {
  XL_KA1 = 0, XL_KA2, XL_KB1, XL_KB2, XL_KB3,
  XL_LA1, XL_LA2, XL_LB1, XL_LB2, XL_LB3, XL_LB4, XL_LG1, XL_LG2, XL_LG3, XL_LL, XL_LN,
  XL_MA1, XL_MA2, XL_MB, XL_MG, XL_MZ,
  XL_KB2B, XL_LB5, XL_LB6, XL_LB15, XL_LB9, XL_LB10, XL_LG4, XL_LG5, XL_LG6, XL_MG2, XL_M2N4, XL_M1N3, XL_M1N2, XL_M2O4, XL_M3O5, XL_M3N1,
  XL_LINE_COUNT,
  XL_ESC_KA = 86, XL_ESC_KB = 87, XL_ESC_L = 88, XL_OWN_ENERGY = 89,
};

// Series of a line.
enum XRAY_SERIES : int { XS_K = 0, XS_L = 1, XS_M = 2 };

// One line of an element, 28 bytes: energy at offset 12 and identifier at offset 16, as callers
// of the original library read them.
struct ELEMENT_LINE {
  int nElement;          // atomic number
  float fIntensity;      // relative to the element's strongest line in the list, 0 to 1
  int nSeries;           // XRAY_SERIES
  int nEnergy;           // eV
  int nLine;             // XRAY_LINE_ID
  float fEdgeKeV;        // absorption edge of the line's initial level
  int nReserved;
};
static_assert(sizeof(ELEMENT_LINE) == 28, "ELEMENT_LINE is a 28-byte record");

constexpr int XRAYDATA_MAX_LINES = 86;  // getLines never writes more entries

class CXrayData {
public:
  static CXrayData& Instance();  // the process's one instance

  // The lines of element z (1 to 98) between lowEV and highEV, highest energy first, that an
  // excitation up to excitationEV can make; with bExcitedOnly false the lines above the
  // excitation are given too. Returns how many were written to lines (room for 86); 0 for an
  // element outside 1 to 98.
  int getLines(int z, int lowEV, int highEV, int excitationEV, bool bExcitedOnly, ELEMENT_LINE* lines) const;
  // The element's symbol ("Fe"); "" outside 1 to 103.
  const char* getElementName(int z) const;
  // The line's name ("Ka1", "Lb2", "Ka ESC"); "" for an unknown identifier.
  const char* getLineName(int line) const;
  // The line's energy in eV for element z; 0 when xraylib has none.
  int getLineEnergy(int z, int line) const;
  // The series of a line identifier, escapes giving their parent's; -1 when unknown.
  static int getSeries(int line);

private:
  CXrayData() = default;
};
