/*
 * Holds an ordered list of borrowed conditions with an initial index and a fixed condition, and
 * keeps it in one section of the machine settings. Only definition keys are stored: SaveToRegistry
 * writes each condition's key, and LoadFromRegistry turns keys back into pointers through the
 * hint's CFilterDefs. Lookups by exact key go through GetFilterPosition, on which
 * GetDefaultCondition, GetFilter and UsingFilter build.
 */
#include "krshared/conditions/SysFilterConfig.h"

#include "krshared/conditions/CollectionHelpers.h"
#include "krshared/conditions/FilterDefinitionTable.h"
#include "krshared/conditions/FilterDefs.h"
#include "krshared/settings/RegPathHint.h"

IMPLEMENT_SERIAL(CSysFilterConfig, CConfigDataItem, 0)

using namespace FilterDefinitionTable;

CSysFilterConfig::CSysFilterConfig(CObject* pHint) {
  if (pHint) LoadFromRegistry(pHint);
}

CSysFilterConfig::CSysFilterConfig(const CSysFilterConfig& other)
    : CConfigDataItem(other), CFilterNameInterface(other), m_nInitialCondition(other.m_nInitialCondition) {
  m_conditions.Copy(other.m_conditions);
}

CSysFilterConfig& CSysFilterConfig::operator=(const CSysFilterConfig& other) {
  if (this == &other) return *this;
  // CopyFilters is virtual, so a derived class's version runs here; the copy constructor copies
  // directly, since a virtual call there could not reach a derived override.
  CopyFilters(other.m_conditions);
  m_nInitialCondition = other.m_nInitialCondition;
  return *this;
}

const CCondition* CSysFilterConfig::GetDefaultCondition(const char* key) const {
  const int position = GetFilterPosition(key);
  return position >= 0 ? m_conditions[position] : nullptr;
}

CCondition* CSysFilterConfig::GetDefaultConditionNoCase(const CString& key) const {
  for (INT_PTR i = 0; i < m_conditions.GetSize(); ++i)
    if (DefinitionKey(*m_conditions[i]).CompareNoCase(key) == 0) return m_conditions[i];
  return nullptr;
}

int CSysFilterConfig::GetFilterPosition(const char* key) const {
  for (INT_PTR i = 0; i < m_conditions.GetSize(); ++i)
    if (DefinitionKey(*m_conditions[i]) == key) return static_cast<int>(i);
  return -1;
}

const CFilter* CSysFilterConfig::GetFilter(const char* key) const {
  const CCondition* condition = GetDefaultCondition(key);
  return condition ? condition->GetFilter(REGULAR_FILTER) : nullptr;
}

const CFilter* CSysFilterConfig::GetFixedFilter() const {
  // The fixed filter is the regular filter slot of the fixed condition, not its FIXED_FILTER slot.
  return m_pFixedCondition ? m_pFixedCondition->GetFilter(REGULAR_FILTER) : nullptr;
}

int CSysFilterConfig::UsingFilter(const char* key) const {
  const CCondition* condition = GetDefaultCondition(key);
  if (condition && condition->GetFilter(REGULAR_FILTER)) return TRUE;
  // Reached also when the key has a position without a regular filter. Positions match by
  // definition key, the fixed filter by its own name.
  const CFilter* fixed = GetFixedFilter();
  return fixed && fixed->m_strName == key;
}

void CSysFilterConfig::MoveFilterIndex(int from, int to) {
  if (!FilterExists(from) || !FilterExists(to)) AfxThrowInvalidArgException();
  const int step = to > from ? 1 : -1;
  // Neighbouring swaps carry the entry along and keep the others in order: moving 1 to 3 in A B C
  // D gives A C B D, then A C D B.
  for (int i = from; i != to; i += step) Swap(m_conditions, i, i + step);
  // The initial index stays with its condition. In that example an initial 2 (C) becomes 1, and an
  // initial 1 (B) becomes 3; an index outside the moved span, -1 included, is left alone.
  if (m_nInitialCondition == from)
    m_nInitialCondition = to;
  else if ((from < to && m_nInitialCondition > from && m_nInitialCondition <= to) ||
           (to < from && m_nInitialCondition >= to && m_nInitialCondition < from))
    m_nInitialCondition -= step;
}

// Replaces the pointer at an existing position; the list does not grow, and the former condition
// is not deleted.
void CSysFilterConfig::SetFilter(int position, CCondition* condition) { m_conditions.SetAt(position, condition); }

bool CSysFilterConfig::CompareJustConditionInfo(const CSysFilterConfig& other) const {
  if (GetSize() != other.GetSize()) return false;
  for (int i = 0; i < GetSize(); ++i)
    if (!m_conditions[i]->CompareJustConditionInfo(*other.m_conditions[i])) return false;
  return true;
}

bool CSysFilterConfig::CompareJustFilters(const CSysFilterConfig& other) const {
  if (GetSize() != other.GetSize()) return false;
  // Addresses are compared, not contents: two positions without a regular filter match, while
  // equal but distinct filter objects do not.
  for (int i = 0; i < GetSize(); ++i)
    if (GetFilter(i) != other.GetFilter(i)) return false;
  return true;
}

bool CSysFilterConfig::operator==(const CSysFilterConfig& other) const {
  return this == &other ||
         (m_nInitialCondition == other.m_nInitialCondition && m_conditions == other.m_conditions);
}

void CSysFilterConfig::CopyFilters(const CConditionArray& conditions) { m_conditions.Copy(conditions); }

void CSysFilterConfig::RemoveAll() {
  m_conditions.RemoveAll();
  m_pFixedCondition = nullptr;
  m_nInitialCondition = -1;
}

// A hint that is no CFilterHint with definitions would leave nothing to resolve names against.
void CSysFilterConfig::LoadFromRegistry(CObject* pHint) {
  if (!pHint || !pHint->IsKindOf(RUNTIME_CLASS(CFilterHint))) AfxThrowInvalidArgException();
  const auto* hint = static_cast<const CFilterHint*>(pHint);
  const CFilterDefs* defs = hint->m_pFilterDefs;
  if (!defs) AfxThrowInvalidArgException();
  const CString& section = hint->m_strRegPath;
  // The hint has passed its checks by now, so a refused one leaves the configuration as it was.
  RemoveAll();
  if (m_reg.MachineSectionExists(section)) {
    int nCount = 0;
    m_reg.GetMachineValue(section, kInitialKey, m_nInitialCondition);
    m_reg.GetMachineValue(section, kCountKey, nCount);
    CString fixed;
    // An empty stored name, like one without a definition, leaves no fixed condition.
    if (m_reg.GetMachineValue(section, kFixedKey, fixed) && !fixed.IsEmpty())
      m_pFixedCondition = defs->GetDefaultCondition(fixed);
    // The count bounds the keys asked for, not the positions gained: with 3 stored and one of them
    // unknown the list ends with 2, and the next save writes 2.
    for (int i = 0; i < nCount; ++i) {
      CString key;
      if (!m_reg.GetMachineValue(section, PositionKey(i), key)) continue;
      // A key without a definition leaves no gap: the later positions move up.
      if (CCondition* condition = defs->GetDefaultCondition(key)) m_conditions.Add(condition);
    }
    // An existing section is taken as it stands, even if none of its keys resolves; the defaults
    // below are for a missing section only.
    return;
  }
  m_nInitialCondition = FilterDefinitionTable::kDefaultInitialPosition;
  for (const char* key : FilterDefinitionTable::kDefaultKeys)
    if (CCondition* condition = defs->GetDefaultCondition(key)) m_conditions.Add(condition);
  // Saving at once creates the section, so the next load reads it instead of building the defaults
  // again.
  SaveToRegistry(pHint);
}

void CSysFilterConfig::SaveToRegistry(CObject* pHint) const {
  const CString section = SectionFromHint(pHint, "");
  if (section.IsEmpty()) AfxThrowInvalidArgException();
  // The old section goes first, since a shorter list would otherwise leave stale keys: after
  // shrinking from 5 positions to 3, those of positions 3 and 4 would remain.
  m_reg.RemoveMachineSection(section);
  m_reg.SetMachineValue(section, kInitialKey, m_nInitialCondition);
  m_reg.SetMachineValue(section, kCountKey, GetSize());
  m_reg.SetMachineValue(section, kFixedKey, m_pFixedCondition ? DefinitionKey(*m_pFixedCondition).GetString() : "");
  for (int i = 0; i < GetSize(); ++i)
    m_reg.SetMachineValue(section, PositionKey(i), DefinitionKey(*m_conditions[i]).GetString());
}
