#include "krshared/conditions/Filter.h"

#include <cstring>

#include "companions/stoichiometry/StoichioMap.h"
#include "krshared/settings/RegReplacement.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CFilter, CObject, VERSIONABLE_SCHEMA | 2)

CMap<CString, LPCSTR, DWORD, DWORD> CFilter::m_mapID;

namespace {

constexpr const char* kCellulose = "Cellulose";
constexpr const char* kCelluloseMaterial = "C6H12O6";

// The filter whose body this thread loaded last; tells a filter just read from one read before.
thread_local const CFilter* t_pLastLoaded = nullptr;

// The key of one field of a filter stored under a prefix: "Regular Filter Name".
CString KeyOf(const char* prefix, const char* suffix) {
  CString key;
  key.Format(suffix, prefix);
  return key;
}

} // namespace

CFilter::CFilter(const char* name) : m_dThickness(0.0) {
  if (name) {
    m_strName = name;
    Register();
  }
}

CFilter::CFilter(UINT nNameID) : m_dThickness(0.0) {
  m_strName.LoadString(nNameID);
  Register();
}

CFilter::CFilter(const CFilter& other)
    : CObject(), m_strName(other.m_strName), m_strMaterial(other.m_strMaterial), m_dThickness(other.m_dThickness) {}

const CFilter& CFilter::operator=(const CFilter& other) {
  if (this != &other) {
    m_strName = other.m_strName;
    m_strMaterial = other.m_strMaterial;
    m_dThickness = other.m_dThickness;
  }
  return *this;
}

void CFilter::Register() const {
  DWORD id = 0;
  if (m_mapID.Lookup(m_strName, id)) return;
  // The table keeps every name the process has seen: widen it as it fills, so that a lookup
  // stays a short walk however many names came by (files read one after another).
  if (m_mapID.GetCount() >= 2 * static_cast<INT_PTR>(m_mapID.GetHashTableSize()))
    m_mapID.InitHashTable(4 * m_mapID.GetHashTableSize() + 1);
  m_mapID.SetAt(m_strName, static_cast<DWORD>(m_mapID.GetCount()) + 101);
}

void CFilter::Empty() {
  m_strName.Empty();
  m_strMaterial.Empty();
  m_dThickness = 0.0;
}

bool CFilter::IsEmpty() const { return m_strName.IsEmpty() && m_strMaterial.IsEmpty() && m_dThickness == 0.0; }

bool CFilter::IsNoFilter() const { return m_strMaterial.IsEmpty() || m_dThickness == 0.0; }

DWORD CFilter::GetID() const {
  DWORD id = 0;
  return m_mapID.Lookup(m_strName, id) ? id : 0xFFFFFFFFu;
}

bool CFilter::operator==(const CFilter& other) const {
  return this == &other || (m_strName == other.m_strName && m_strMaterial == other.m_strMaterial &&
                            m_dThickness == other.m_dThickness);
}

bool CFilter::operator<(const CFilter& other) const { return std::strcmp(m_strName, other.m_strName) < 0; }

bool CFilter::XRFCompare(const CFilter& other) const {
  if (this == &other) return true;
  if (!(m_dThickness == other.m_dThickness)) return false;  // a NaN equals nothing
  if (m_strMaterial == other.m_strMaterial) return true;
  CStoichioMap mine(10), theirs(10);
  if (!mine.SetFormula(m_strMaterial) || !theirs.SetFormula(other.m_strMaterial)) return false;
  return mine.XRFCompare(theirs);
}

// Schema 0 stored Cellulose ten times too thick; schemas 0 and 1 stored it under other formulas.
// A body read without a class tag has no schema and gets both corrections.
void CFilter::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strName << m_strMaterial << m_dThickness;
    return;
  }
  const UINT nSchema = ar.GetObjectSchema();
  const bool bOlderThan1 = nSchema == CArchive::kNoSchema || nSchema < 1;
  const bool bOlderThan2 = nSchema == CArchive::kNoSchema || nSchema < 2;
  ar >> m_strName >> m_strMaterial >> m_dThickness;
  if (bOlderThan1 && m_strName == kCellulose && m_dThickness == 0.6) m_dThickness = 0.06;
  if (bOlderThan2 && m_strName == kCellulose && !(m_strMaterial == kCelluloseMaterial))
    m_strMaterial = kCelluloseMaterial;
  Register();
  t_pLastLoaded = this;
}

CFilter* CFilter::ReadOwned(CArchive& ar) {
  t_pLastLoaded = nullptr;
  CFilter* filter = nullptr;
  ar >> filter;
  return filter && filter != t_pLastLoaded ? new CFilter(*filter) : filter;
}

// Settings-file form: a presence key and three keys named after the prefix.

void ReadFromRegistry(const char* section, CFilter*& pFilter, const char* prefix) {
  CRegReplacement reg;
  bool bPresent = false;
  if (!reg.GetMachineValue(section, prefix, bPresent) || !bPresent) {
    delete pFilter;
    pFilter = nullptr;
    return;
  }
  if (!pFilter) pFilter = new CFilter;
  reg.GetMachineValue(section, KeyOf(prefix, "%s Name"), pFilter->m_strName);
  reg.GetMachineValue(section, KeyOf(prefix, "%s Material"), pFilter->m_strMaterial);
  reg.GetMachineValue(section, KeyOf(prefix, "%s Thickness"), pFilter->m_dThickness);
  // Cellulose was stored under C6H10O5 and similar formulas of the same start.
  if (pFilter->m_strName == kCellulose && pFilter->m_strMaterial.Left(4) == "C6H1" &&
      !(pFilter->m_strMaterial == kCelluloseMaterial))
    pFilter->m_strMaterial = kCelluloseMaterial;
}

void WriteToRegistry(const char* section, const CFilter* pFilter, const char* prefix) {
  CRegReplacement reg;
  reg.SetMachineValue(section, prefix, pFilter != nullptr);
  if (!pFilter) return;
  reg.SetMachineValue(section, KeyOf(prefix, "%s Name"), pFilter->m_strName.GetString());
  reg.SetMachineValue(section, KeyOf(prefix, "%s Material"), pFilter->m_strMaterial.GetString());
  reg.SetMachineValue(section, KeyOf(prefix, "%s Thickness"), pFilter->m_dThickness);
}
