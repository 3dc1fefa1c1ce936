/*
 * Streams a spectrum and its condition field by field in a fixed order, with no tag or version
 * between them, so a reader recognises a field only by its position and width.
 */
#include "sim/UntaggedFile.h"

namespace KRSim {

void WriteUntagged(const Kestrava::CSpectrum& spectrum, CArchive& ar) {
  ar << spectrum.m_dwRefElement << spectrum.m_wRefLine << spectrum.m_strTitle;
  const CCondition& c = spectrum.GetCondition();
  ar << c.m_strName << c.m_dwVoltage << c.m_dCurrent << c.m_dwWarmUp << c.m_dLiveTime << c.m_dwCounts
     << c.m_dRoiUpper << c.m_dRoiLower << c.m_dwRange << c.m_dwAtmosphere << c.m_dwRate
     << static_cast<DWORD>(c.m_bSpinner);
  for (const auto& row : c.m_wEnergies)
    for (WORD energy : row) ar << energy;
  // The count goes ahead of the filters so that a reader knows where they end.
  ar.WriteCount(static_cast<DWORD_PTR>(c.m_filters.GetSize()));
  for (INT_PTR i = 0; i < c.m_filters.GetSize(); ++i) ar << c.m_filters[i];
  ar.WriteCount(static_cast<DWORD_PTR>(spectrum.GetNumChannels()));
  for (int i = 0; i < spectrum.GetNumChannels(); ++i) ar << spectrum.GetChannelDataPtr()[i];
}

} // namespace KRSim
