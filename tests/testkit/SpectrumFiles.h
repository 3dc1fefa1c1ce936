// Spectrum files for the tests: a native file as an application stores it (the spectrum's class
// tag, then its body), of 512 channels holding 1 count each but one peak.
#pragma once

#include <string>

#include "krshared/spectrum/Spectrum.h"

namespace testkit {

void WriteSpectrumFile(const std::string& path, Kestrava::CSpectrum& spectrum);
// A spectrum of that title with a peak of that height in channel 200 (4 keV), written to path.
std::string WriteSpectrumFile(const std::string& path, const char* title, LONG height = 100);

} // namespace testkit
