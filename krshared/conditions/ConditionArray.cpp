/*
 * Gives an ordered list of condition pointers its name lists, comparison and archive form. The
 * name methods pass the pointers, gathered by InOrder, to the ConditionNames functions, which do
 * the listing.
 */
#include "krshared/conditions/ConditionArray.h"

#include "krshared/conditions/ConditionNames.h"
#include "krshared/conditions/PointeeEquality.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CConditionArray, CObArray, 0)

namespace {

// Copies pointers only; the conditions stay shared with the array.
ConditionNames::Conditions InOrder(const CConditionArray& array) {
  ConditionNames::Conditions conditions;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) conditions.push_back(array[i]);
  return conditions;
}

} // namespace

void CConditionArray::GetConditionNames(CGXStyle& style) const {
  ConditionNames::SetConditionChoices(InOrder(*this), style);
}

void CConditionArray::GetConditionNames(CStringArray& names, const char* exclude) const {
  ConditionNames::ListConditionNames(InOrder(*this), names, exclude);
}

void CConditionArray::GetFilterNames(CStringArray& names, const char* exclude) const {
  ConditionNames::ListFilterNames(InOrder(*this), names, exclude);
}

void CConditionArray::GetFilterNames(CListBox& list) const { ConditionNames::FillFilterNames(InOrder(*this), list); }

void CConditionArray::GetFilterNames(CComboBox& combo) const { ConditionNames::FillFilterNames(InOrder(*this), combo); }

bool CConditionArray::operator==(const CConditionArray& other) const {
  if (this == &other) return true;
  if (GetSize() != other.GetSize()) return false;
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    const CCondition* mine = GetAt(i);
    const CCondition* theirs = other.GetAt(i);
    // Position counts: the same two conditions in reverse order make the arrays unequal, unless
    // the two are equal themselves.
    if (!PointeesEqual(mine, theirs)) return false;
  }
  return true;
}

// Stored as the object array it is; loaded element by element as conditions, so that an archive
// holding another class in their place is refused.
void CConditionArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CObArray::Serialize(ar);
    return;
  }
  // Drops the old pointers without destroying the conditions, so an owner must keep its own hold
  // on them before loading.
  RemoveAll();
  const DWORD_PTR nCount = ar.ReadCount();
  for (DWORD_PTR i = 0; i < nCount; ++i) {
    CCondition* condition = nullptr;
    // A null element comes back as null, and a condition stored at two indexes comes back as one
    // object at both.
    ar >> condition;
    Add(condition);
  }
}
