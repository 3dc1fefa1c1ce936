// Conditions by key (case-sensitive), as the filter definitions key them by regular filter name.
// The map holds them by pointer and destroys them only in RemoveAndDelete (or through
// DeallocateAndRemoveAll). Archived as a string-to-object map (class "CConditionMap", schema 0).
#pragma once

#include "krshared/conditions/Condition.h"
#include "krshared/conditions/FilterNameInterface.h"
#include "platform/Map.h"

class CConditionMap : public CTypedPtrMap<CMapStringToOb, CString, CCondition*>, public CFilterNameInterface {
  DECLARE_SERIAL(CConditionMap)
public:
  CConditionMap() : CTypedPtrMap(10) {}

  CCondition* GetCondition(const char* key) const;  // null when the key is absent

  // Names in the map's iteration order, taken from the conditions, not from the keys.
  void GetConditionNames(CGXStyle& style) const override;
  void GetConditionNames(CStringArray& names, const char* exclude) const override;
  void GetFilterNames(CStringArray& names, const char* exclude) const override;
  void GetFilterNames(CListBox& list) const override;
  void GetFilterNames(CComboBox& combo) const override;

  // Same count and, for every key, the other has it and both values are null or equal conditions.
  bool operator==(const CConditionMap& other) const;

  // Removes the key and destroys its condition, unless another key holds it too. Non-null when
  // an entry was removed; the result only says so and is no condition to use.
  CCondition* RemoveAndDelete(const char* key);

  // Loading accepts CCondition objects only, and refuses a key that comes twice (badIndex).
  void Serialize(CArchive& ar) override;
};
