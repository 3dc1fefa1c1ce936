// The writing side of the EMSA/MAS file: the standard keywords, the system's own "##" keywords
// that carry the acquisition condition and the standard-measurement data, and one
// "energy (keV), count" line per channel; every line ends with CR LF.
#pragma once

#include "platform/Types.h"

class CArchive;

namespace Kestrava {
class CSpectrum;
}

// What the file tells of the instrument beside the spectrum.
struct EMSA_SYSTEM_VALUES {
  double dTakeoffAngle = 0.0;     // detector takeoff angle, degrees (ELEVANGLE)
  double dWindowThickness = 0.0;  // detector window thickness (TBEWIND)
  UINT nZeroWidth = 0;            // zero-peak width of the detector, eV (ZEROWIDTH)
};

// Writes the whole file through the storing archive.
void WriteEmsa(CArchive& ar, const Kestrava::CSpectrum& spectrum, const EMSA_SYSTEM_VALUES& system);
