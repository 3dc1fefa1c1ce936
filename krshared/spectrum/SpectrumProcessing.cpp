// The processing operations of a spectrum over its channel counts: the top-hat filter and the
// removal of escape peaks.
#include <vector>

#include "companions/xrayphysics/XRFPeriodic.h"
#include "krshared/spectrum/EscapePeaks.h"
#include "krshared/spectrum/Spectrum.h"
#include "krshared/spectrum/TopHat.h"

namespace Kestrava {

void CSpectrum::TopHatFilter(double widthEV) {
  const std::vector<LONG> counts(m_ChannelData.GetData(), m_ChannelData.GetData() + m_ChannelData.GetSize());
  const std::span<LONG> filtered(m_ChannelData.GetData(), counts.size());
  TopHat(counts, TopHatHalfWidth(widthEV, counts.size()), filtered);
}

void CSpectrum::FilterEscPeaks(bool bClosedForm) {
  if (m_bEscPeaksFiltered) return;
  const std::span<LONG> counts(m_ChannelData.GetData(), static_cast<std::size_t>(m_ChannelData.GetSize()));
  if (bClosedForm) {
    RemoveEscapePeaksClosedForm(counts);
  } else {
    const CXRFPeriodic physics;
    RemoveEscapePeaksPhysics(counts, physics);
  }
  m_bEscPeaksFiltered = true;
}

} // namespace Kestrava
