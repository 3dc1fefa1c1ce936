#include "krshared/conditions/ConditionMap.h"

#include <algorithm>
#include <unordered_set>

#include "krshared/conditions/ConditionNames.h"
#include "krshared/conditions/PointeeEquality.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CConditionMap, CMapStringToOb, 0)

namespace {

ConditionNames::Conditions InOrder(const CConditionMap& map) {
  ConditionNames::Conditions conditions;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key;
    CCondition* condition = nullptr;
    map.GetNextAssoc(pos, key, condition);
    conditions.push_back(condition);
  }
  return conditions;
}

} // namespace

CCondition* CConditionMap::GetCondition(const char* key) const {
  CCondition* condition = nullptr;
  return Lookup(key, condition) ? condition : nullptr;
}

void CConditionMap::GetConditionNames(CGXStyle& style) const {
  ConditionNames::SetConditionChoices(InOrder(*this), style);
}

void CConditionMap::GetConditionNames(CStringArray& names, const char* exclude) const {
  ConditionNames::ListConditionNames(InOrder(*this), names, exclude);
}

void CConditionMap::GetFilterNames(CStringArray& names, const char* exclude) const {
  ConditionNames::ListFilterNames(InOrder(*this), names, exclude);
}

void CConditionMap::GetFilterNames(CListBox& list) const { ConditionNames::FillFilterNames(InOrder(*this), list); }

void CConditionMap::GetFilterNames(CComboBox& combo) const { ConditionNames::FillFilterNames(InOrder(*this), combo); }

bool CConditionMap::operator==(const CConditionMap& other) const {
  if (this == &other) return true;
  if (GetCount() != other.GetCount()) return false;
  for (POSITION pos = GetStartPosition(); pos;) {
    CString key;
    CCondition* mine = nullptr;
    GetNextAssoc(pos, key, mine);
    CCondition* theirs = nullptr;
    if (!other.Lookup(key, theirs) || !PointeesEqual<CCondition>(mine, theirs)) return false;
  }
  return true;
}

// The result tells only that an entry went: it points at a condition of its own, never at the
// one destroyed, so that a caller who uses it after all touches no freed memory. A condition that
// another key still holds stays.
CCondition* CConditionMap::RemoveAndDelete(const char* key) {
  CCondition* condition = nullptr;
  if (!Lookup(key, condition)) return nullptr;
  RemoveKey(key);
  const ConditionNames::Conditions rest = InOrder(*this);
  if (std::ranges::find(rest, condition) == rest.end()) delete condition;
  static CCondition s_removed;
  return &s_removed;
}

// Stored as the string-to-object map it is; loaded entry by entry with the values read as
// conditions, so that an archive holding another class in their place is refused. One condition
// stored under two keys comes back as one condition under both.
void CConditionMap::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CMapStringToOb::Serialize(ar);
    return;
  }
  // A key that is already in the map would orphan its condition: an archive with one is refused.
  std::unordered_set<const CCondition*> read;
  const DWORD_PTR nCount = ar.ReadCount();
  for (DWORD_PTR i = 0; i < nCount; ++i) {
    CString key;
    CCondition* condition = nullptr;
    ar >> key >> condition;
    const bool bNew = condition && read.insert(condition).second;
    CCondition* existing = nullptr;
    if (Lookup(key, existing)) {
      if (bNew) delete condition;
      AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    }
    SetAt(key, condition);
  }
}
