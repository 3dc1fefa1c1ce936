/*
 * Moves one model's tube anode, window thicknesses and angles between memory, the machine settings
 * and an archive. The doubles are driven by one table of key and member pointer, which copying,
 * comparing, loading, saving and archiving all walk. Each load or save first picks its section
 * from the hint or the stored model name.
 */
#include "krshared/system/SystemGeometry.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CSystemGeometry, CConfigDataItem, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr const char* kAnodeKey = "Anode";

// The six doubles: in field order, which is also the archive's and the order written.
struct DoubleKey {
  const char* key;
  double CSystemGeometry::*field;
};
// A double left out of this table would be neither copied, compared, saved nor archived.
// Reordering rows changes the archive layout, and an added row also needs its index in kReadOrder.
constexpr DoubleKey kDoubles[] = {
    {"Detector Window Thickness", &CSystemGeometry::m_dDetectorWindow},
    {"Tube Window Thickness", &CSystemGeometry::m_dTubeWindow},
    {"Electron Incident Angle", &CSystemGeometry::m_dElectronIncidentAngle},
    {"Detector Takeoff Angle", &CSystemGeometry::m_dDetectorTakeoffAngle},
    {"Tube Incident Angle", &CSystemGeometry::m_dTubeIncidentAngle},
    {"Tube Takeoff Angle", &CSystemGeometry::m_dTubeTakeoffAngle},
};
// Reading takes the tube window before the detector window.
constexpr int kReadOrder[] = {1, 0, 2, 3, 4, 5};

} // namespace

CSystemGeometry::CSystemGeometry(bool load, DETECTOR_TYPE detector)
    : m_dDetectorWindow(detector == DT_SDD ? 12.5 : 7.62) {
  if (load) LoadFromRegistry(nullptr);
}

CSystemGeometry::CSystemGeometry(const CSystemGeometry& other) : CConfigDataItem(other) { *this = other; }

CSystemGeometry& CSystemGeometry::operator=(const CSystemGeometry& other) {
  m_dwAnode = other.m_dwAnode;
  for (const DoubleKey& d : kDoubles) this->*d.field = other.*d.field;
  return *this;
}

bool operator==(const CSystemGeometry& a, const CSystemGeometry& b) {
  if (&a == &b) return true;
  if (a.m_dwAnode != b.m_dwAnode) return false;
  // Written as a negated equality, so a NaN in either object makes two distinct objects unequal.
  for (const DoubleKey& d : kDoubles)
    if (!(a.*d.field == b.*d.field)) return false;
  return true;
}

CString CSystemGeometry::GetSection(const CObject* pHint) const {
  CString model;
  m_reg.GetMachineValue("X-Ray System", "Model", model);
  // Only "Corvex", in any case, selects the Corvex section; every other name falls to TAVRIN.
  return SectionFromHint(pHint, model.CompareNoCase("Corvex") == 0 ? "Geometry\\Corvex" : "Geometry\\TAVRIN");
}

void CSystemGeometry::LoadFromRegistry(CObject* pHint) {
  const CString section = GetSection(pHint);
  bool bComplete = m_reg.MachineSectionExists(section);
  if (bComplete) {
    bComplete &= m_reg.GetMachineValue(section, kAnodeKey, m_dwAnode);
    // The &= still evaluates its right side once bComplete is false, so one missing key does not
    // stop the later ones from being read.
    for (int i : kReadOrder) bComplete &= m_reg.GetMachineValue(section, kDoubles[i].key, this->*kDoubles[i].field);
  }
  // Writes the anode and all six doubles, not just the missing keys.
  if (!bComplete) SaveToRegistry(pHint);
}

void CSystemGeometry::SaveToRegistry(CObject* pHint) const {
  const CString section = GetSection(pHint);
  m_reg.SetMachineValue(section, kAnodeKey, m_dwAnode);
  for (const DoubleKey& d : kDoubles) m_reg.SetMachineValue(section, d.key, this->*d.field);
}

void CSystemGeometry::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_dwAnode;
    for (const DoubleKey& d : kDoubles) ar << this->*d.field;
    return;
  }
  ar.GetObjectSchema();  // every schema has the same form
  ar >> m_dwAnode;
  for (const DoubleKey& d : kDoubles) ar >> this->*d.field;
}
