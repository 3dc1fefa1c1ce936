#include "krshared/conditions/FilterConfig.h"

#include <memory>
#include <unordered_set>

#include "krshared/conditions/FilterDefinitionTable.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CFilterConfig, CSysFilterConfig, 0)

using namespace FilterDefinitionTable;

namespace {

constexpr const char* kModelsPrefix = "Filters\\Models\\";

} // namespace

CFilterConfig::CFilterConfig(int load) {
  auto defaults = MakeDefaults(60.0, false);
  for (auto& condition : defaults) m_conditions.Add(condition.release());
  m_nInitialCondition = kDefaultInitialPosition;
  if (load) LoadFromRegistry(nullptr);
}

CFilterConfig::CFilterConfig(const CFilterConfig& other) : CSysFilterConfig() { *this = other; }

CFilterConfig& CFilterConfig::operator=(const CFilterConfig& other) {
  if (this == &other) return *this;
  CopyFilters(other.m_conditions);
  m_nInitialCondition = other.m_nInitialCondition;
  return *this;
}

CFilterConfig::~CFilterConfig() { CFilterConfig::RemoveAll(); }

void CFilterConfig::SetFilter(int, CCondition*) {}

bool CFilterConfig::IsShared(const CFilter* filter) const {
  return filter && m_pFixedCondition && filter == m_pFixedCondition->GetFilter(REGULAR_FILTER);
}

// All slot counts are checked before anything changes. A slot that holds the shared filter
// already keeps it: destroying it there would destroy the fixed condition's filter.
void CFilterConfig::ConnectFixed() {
  if (!m_pFixedCondition) return;
  if (m_pFixedCondition->m_filters.GetSize() < 1) AfxThrowInvalidArgException();
  for (INT_PTR i = 0; i < m_conditions.GetSize(); ++i)
    if (m_conditions[i]->m_filters.GetSize() < 2) AfxThrowInvalidArgException();
  CFilter* shared = m_pFixedCondition->GetFilter(REGULAR_FILTER);
  for (INT_PTR i = 0; i < m_conditions.GetSize(); ++i) {
    CFilter*& slot = m_conditions[i]->m_filters.ElementAt(FIXED_FILTER);
    if (slot == shared) continue;
    if (slot && m_conditions[i]->GetAutoDelete()) delete slot;
    slot = shared;
  }
}

// Only the slots that borrow the shared filter are emptied; a position's own fixed filter stays.
void CFilterConfig::DisconnectFixed() {
  for (INT_PTR i = 0; i < m_conditions.GetSize(); ++i) {
    CCondition* condition = m_conditions[i];
    if (condition->m_filters.GetSize() > FIXED_FILTER && IsShared(condition->m_filters[FIXED_FILTER]))
      condition->m_filters.ElementAt(FIXED_FILTER) = nullptr;
  }
}

void CFilterConfig::SetFixedFilter(CCondition* condition) {
  m_pFixedCondition = condition;
  ConnectFixed();
}

// The copies are made before the own conditions go, so that a configuration may copy its own list.
void CFilterConfig::CopyFilters(const CConditionArray& conditions) {
  std::vector<std::unique_ptr<CCondition>> copies;
  for (INT_PTR i = 0; i < conditions.GetSize(); ++i) copies.push_back(std::make_unique<CCondition>(*conditions[i]));
  RemoveAll();
  for (auto& copy : copies) m_conditions.Add(copy.release());
}

void CFilterConfig::RemoveAll() {
  DisconnectFixed();
  for (INT_PTR i = 0; i < m_conditions.GetSize(); ++i) delete m_conditions[i];
  delete m_pFixedCondition;
  CSysFilterConfig::RemoveAll();
}

CString CFilterConfig::GetSection() const {
  CString model;
  m_reg.GetMachineValue("X-Ray System", "Model", model);
  return CString(kModelsPrefix) + (model.CompareNoCase("Corvex") == 0 ? "Corvex" : "TAVRIN");
}

// A configuration that meets its model section for the first time takes the user's own
// definitions of its default positions before it writes them, so that it overwrites none of them.
void CFilterConfig::ReadExistingDefinitions() {
  DisconnectFixed();
  for (INT_PTR i = 0; i < m_conditions.GetSize(); ++i) {
    const CString section = DefinitionSection(DefinitionKey(*m_conditions[i]));
    if (m_reg.MachineSectionExists(section)) ReadFromRegistry(section, m_conditions[i]);
  }
}

void CFilterConfig::LoadFromRegistry(CObject*) {
  const CString section = GetSection();
  if (!m_reg.MachineSectionExists(section)) {
    ReadExistingDefinitions();
    ConnectFixed();
    SaveToRegistry(nullptr);
    return;
  }
  RemoveAll();
  int nCount = 0;
  m_reg.GetMachineValue(section, kInitialKey, m_nInitialCondition);
  m_reg.GetMachineValue(section, kCountKey, nCount);
  CString fixedKey;
  std::unique_ptr<CCondition> fixed;
  if (m_reg.GetMachineValue(section, kFixedKey, fixedKey) && !fixedKey.IsEmpty()) {
    fixed = std::make_unique<CCondition>();
    ReadFromRegistry(DefinitionSection(fixedKey), fixed.get());
  }
  // A missing position key repeats the previous position's definition.
  CString key;
  for (int i = 0; i < nCount; ++i) {
    m_reg.GetMachineValue(section, PositionKey(i), key);
    auto condition = std::make_unique<CCondition>();
    ReadFromRegistry(DefinitionSection(key), condition.get());
    m_conditions.Add(condition.release());
  }
  if (fixed) SetFixedFilter(fixed.release());
}

// Each position is written as it is without the shared filter, which belongs to the fixed
// condition and is written with it alone.
void CFilterConfig::SaveToRegistry(CObject*) const {
  const CString section = GetSection();
  m_reg.SetMachineValue(section, kInitialKey, m_nInitialCondition);
  m_reg.SetMachineValue(section, kCountKey, GetSize());
  if (!m_pFixedCondition) {
    m_reg.SetMachineValue(section, kFixedKey, "");
  } else {
    const CString fixedKey = DefinitionKey(*m_pFixedCondition);
    m_reg.SetMachineValue(section, kFixedKey, fixedKey.GetString());
    WriteToRegistry(DefinitionSection(fixedKey), m_pFixedCondition);
  }
  for (int i = 0; i < GetSize(); ++i) {
    const CCondition* condition = m_conditions[i];
    const CString key = DefinitionKey(*condition);
    m_reg.SetMachineValue(section, PositionKey(i), key.GetString());
    if (condition->m_filters.GetSize() > FIXED_FILTER && IsShared(condition->m_filters[FIXED_FILTER])) {
      CCondition own(*condition);
      own.RemoveFilter(FIXED_FILTER);
      WriteToRegistry(DefinitionSection(key), &own);
    } else {
      WriteToRegistry(DefinitionSection(key), condition);
    }
  }
}

void CFilterConfig::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The positions are stored without the shared filter, which is put back also when that fails.
    DisconnectFixed();
    try {
      ar << static_cast<DWORD>(m_nInitialCondition);
      ar.WriteObject(m_pFixedCondition);
      ar.WriteCount(static_cast<DWORD_PTR>(m_conditions.GetSize()));
      for (INT_PTR i = 0; i < m_conditions.GetSize(); ++i) ar.WriteObject(m_conditions[i]);
    } catch (...) {
      ConnectFixed();
      throw;
    }
    ConnectFixed();
    return;
  }
  RemoveAll();
  DWORD dwInitial = 0;
  ar >> dwInitial;
  m_nInitialCondition = static_cast<int>(dwInitial);
  m_pFixedCondition = static_cast<CCondition*>(ar.ReadObject(RUNTIME_CLASS(CCondition)));
  ReadPositions(ar);
  ConnectFixed();
}

// Every position owns its condition: an archive that gives a null position, or refers to a
// condition it handed out before, is refused.
void CFilterConfig::ReadPositions(CArchive& ar) {
  std::unordered_set<const CObject*> seen{m_pFixedCondition};
  const DWORD_PTR nCount = ar.ReadCount();
  for (DWORD_PTR i = 0; i < nCount; ++i) {
    CObject* object = ar.ReadObject(RUNTIME_CLASS(CCondition));
    if (!object || !seen.insert(object).second) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    m_conditions.Add(static_cast<CCondition*>(object));
  }
}
