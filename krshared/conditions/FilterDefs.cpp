/*
 * Holds the filter definitions as a map from key to condition, owns every condition in it, and
 * moves the whole set to and from the machine settings file. Loading replaces the map with what
 * the definition sections hold and falls back to the built-in defaults when there are none; saving
 * rewrites those sections from the map. Pointers handed out by the lookups stay owned by the map
 * and die with their entry.
 */
#include "krshared/conditions/FilterDefs.h"

#include <cstring>
#include <memory>

#include "krshared/conditions/CollectionHelpers.h"
#include "krshared/conditions/FilterDefinitionTable.h"

using namespace FilterDefinitionTable;

CFilterDefs::CFilterDefs(int load) {
  if (load) LoadFromRegistry(nullptr);
}

CFilterDefs::CFilterDefs(const CFilterDefs& other) : CConfigDataItem(other), CFilterNameInterface(other) {
  *this = other;
}

// The copies are made before the own definitions go, so that assigning to itself loses nothing.
const CFilterDefs& CFilterDefs::operator=(const CFilterDefs& other) {
  if (this == &other) return *this;
  CConditionMap copies;
  for (POSITION pos = other.m_mapDefs.GetStartPosition(); pos;) {
    CString key;
    CCondition* condition = nullptr;
    other.m_mapDefs.GetNextAssoc(pos, key, condition);
    // Entries with a null condition are left out of the copy.
    if (condition) copies.SetAt(key, new CCondition(*condition));
  }
  RemoveAll();
  for (POSITION pos = copies.GetStartPosition(); pos;) {
    CString key;
    CCondition* condition = nullptr;
    copies.GetNextAssoc(pos, key, condition);
    m_mapDefs.SetAt(key, condition);
  }
  return *this;
}

CFilterDefs::~CFilterDefs() { RemoveAll(); }

// Takes ownership of the condition. The old entry is removed first because SetAt would only
// replace the pointer and leak the condition behind it.
void CFilterDefs::Store(const CString& key, CCondition* condition) {
  Remove(key);
  m_mapDefs.SetAt(key, condition);
}

// The copy is made before Store removes the old entry, so passing the condition already held under
// this key works.
void CFilterDefs::Add(const char* key, const CCondition& condition) { Store(key, new CCondition(condition)); }

int CFilterDefs::Remove(const char* key) { return m_mapDefs.RemoveAndDelete(key) ? TRUE : FALSE; }

void CFilterDefs::RemoveAll() { DeallocateAndRemoveAll(m_mapDefs); }

int CFilterDefs::Exists(const CString& key) const {
  CCondition* condition = nullptr;
  return m_mapDefs.Lookup(key, condition) ? TRUE : FALSE;
}

CCondition* CFilterDefs::GetDefaultCondition(const char* key) const { return m_mapDefs.GetCondition(key); }

// The new condition belongs to the map; the caller may change it but must not delete it.
CCondition* CFilterDefs::GetFilterCreate(const CString& key) {
  if (CCondition* condition = GetDefaultCondition(key)) return condition;
  auto* condition = new CCondition;
  m_mapDefs.SetAt(key, condition);
  return condition;
}

// Sections whose names begin with the prefix exactly, letter case included, in file order.
void CFilterDefs::ListDefinitionSections(CStringArray& sections) const {
  CStringArray all;
  m_reg.GetMachineSections(all);
  const size_t nPrefix = std::strlen(kDefinitionsPrefix);
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (std::strncmp(all[i].GetString(), kDefinitionsPrefix, nPrefix) == 0) sections.Add(all[i]);
}

void CFilterDefs::LoadFromRegistry(CObject*) {
  RemoveAll();
  CStringArray sections;
  ListDefinitionSections(sections);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    auto condition = std::make_unique<CCondition>();
    ReadFromRegistry(sections[i].GetString(), condition.get());
    // The key comes from the filter name in the loaded condition, not from the section's name, so
    // two sections can yield the same key.
    const CString key = DefinitionKey(*condition);
    if (CCondition* held = GetDefaultCondition(key))
      *held = *condition;  // a later section of the same key wins
    else
      m_mapDefs.SetAt(key, condition.release());
  }
  // Reached with an empty map only when no definition section was found; the defaults then get 100
  // s live time and their own rates, and are written out at once.
  if (!m_mapDefs.IsEmpty()) return;
  auto defaults = MakeDefaults(100.0, true);
  for (auto& condition : defaults) {
    // The key is taken in its own statement because release() empties the pointer it is read from.
    const CString key = DefinitionKey(*condition);
    Store(key, condition.release());
  }
  SaveToRegistry(nullptr);
}

void CFilterDefs::SaveToRegistry(CObject*) const {
  CStringArray sections;
  ListDefinitionSections(sections);
  // Old sections go first, otherwise a definition removed from the map would come back at the next
  // load. Saving an empty map leaves no sections, so the next load restores the defaults.
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) m_reg.RemoveMachineSection(sections[i].GetString());
  for (POSITION pos = m_mapDefs.GetStartPosition(); pos;) {
    CString key;
    CCondition* condition = nullptr;
    m_mapDefs.GetNextAssoc(pos, key, condition);
    if (condition) WriteToRegistry(DefinitionSection(key).GetString(), condition);
  }
}
