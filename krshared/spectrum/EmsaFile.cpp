// The EMSA/MAS file of a spectrum: SerializeEMSA writes it through a storing archive and reads it
// through a loading one, with what the instrument's settings add: the geometry and the detector
// for the writer, the filter configuration's default conditions for the reader. Both are loaded
// from the machine settings file again only when the file has changed.
#include "krshared/conditions/ConditionResources.h"
#include "krshared/conditions/FilterConfig.h"
#include "krshared/settings/MachineSettingsCache.h"
#include "krshared/spectrum/EmsaReader.h"
#include "krshared/spectrum/EmsaWriter.h"
#include "krshared/spectrum/Spectrum.h"
#include "krshared/system/SystemGeometry.h"
#include "krshared/system/XRaySystem.h"
#include "platform/Archive.h"

namespace Kestrava {

namespace {

std::shared_ptr<const EMSA_SYSTEM_VALUES> LoadSystemValues() {
  const CXRaySystem system;
  const CSystemGeometry geometry(true, system.m_eDetectorType);
  return std::make_shared<const EMSA_SYSTEM_VALUES>(
      EMSA_SYSTEM_VALUES{geometry.m_dDetectorTakeoffAngle, geometry.m_dDetectorWindow, system.ZeroFWHM()});
}

// Never destroyed: a configuration's filters must not outlive the filter table at exit.
CMachineSettingsCache<EMSA_SYSTEM_VALUES>& SystemValues() {
  static auto* cache = new CMachineSettingsCache<EMSA_SYSTEM_VALUES>(LoadSystemValues);
  return *cache;
}
CMachineSettingsCache<CFilterConfig>& FilterConfig() {
  static auto* cache = new CMachineSettingsCache<CFilterConfig>([] { return std::make_shared<const CFilterConfig>(); });
  return *cache;
}

} // namespace

void CSpectrum::SerializeEMSA(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteEmsa(ar, *this, *SystemValues().Get());
    return;
  }
  CEmsaReader reader;
  reader.ReadLines(ar, *this);
  const std::shared_ptr<const CFilterConfig> filters = FilterConfig().Get();
  CString noFilter;
  noFilter.LoadString(IDS_NO_FILTER);
  const CString& name = reader.GetFilterName();
  reader.Finish(*this, name.IsEmpty() ? nullptr : filters->GetDefaultCondition(name),
                filters->GetDefaultCondition(noFilter));
}

} // namespace Kestrava
