// An ordered collection of conditions held by pointer, as the filter positions of a spectrometer
// list them. It never copies or destroys its conditions. Archived as an object array of
// CCondition (class "CConditionArray", schema 0).
#pragma once

#include "krshared/conditions/Condition.h"
#include "krshared/conditions/FilterNameInterface.h"

class CConditionArray : public CTypedPtrArray<CObArray, CCondition*>, public CFilterNameInterface {
  DECLARE_SERIAL(CConditionArray)
public:
  // Names in array order; the elements must not be null.
  void GetConditionNames(CGXStyle& style) const override;
  void GetConditionNames(CStringArray& names, const char* exclude) const override;
  void GetFilterNames(CStringArray& names, const char* exclude) const override;
  void GetFilterNames(CListBox& list) const override;
  void GetFilterNames(CComboBox& combo) const override;

  // Same size and, index by index, both null or equal conditions.
  bool operator==(const CConditionArray& other) const;

  void Serialize(CArchive& ar) override;  // loading accepts CCondition objects only
};
