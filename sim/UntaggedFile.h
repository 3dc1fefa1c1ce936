// The untagged layout of the native spectrum file, which the oldest files and the library's
// embedded sample spectra have: reference element (DWORD), reference line (WORD), title, the
// condition's body without class tag (and without the automatic-current flag of later schemas),
// the counts. Its reader is Kestrava::CSpectrum::ReadNative; its final values come from the condition.
#pragma once

#include "krshared/spectrum/Spectrum.h"
#include "platform/Archive.h"

namespace KRSim {

void WriteUntagged(const Kestrava::CSpectrum& spectrum, CArchive& ar);

} // namespace KRSim
