// A concentration unit: a name and the factor from the base quantity (the weight fraction) to a
// value in the unit, as "%" is 100. Archived as an object of class "CUnit", schema 0
// (versionable): the name as an archive string, then the factor as a double.
#pragma once

#include "platform/Array.h"
#include "platform/Object.h"
#include "platform/String.h"

class CArchive;

class CUnit : public CObject {
  DECLARE_SERIAL(CUnit)
public:
  explicit CUnit(const char* name = nullptr, double conversion = 1.0);  // null: an empty name
  CUnit(const CUnit& other);
  CUnit& operator=(const CUnit& other);
  ~CUnit() override = default;

  const CString& GetName() const { return m_strName; }
  void SetName(const char* name) { m_strName = name; }
  double GetConversion() const { return m_dConversion; }
  void SetConversion(double conversion) { m_dConversion = conversion; }

  // Names (case-sensitive) and factors equal, or the same object.
  bool operator==(const CUnit& other) const;
  bool operator!=(const CUnit& other) const { return !(*this == other); }
  // A strict weak order, consistent with ==: by factor (IEEE weak order, so that a NaN read from a
  // file cannot break a sort), then by name (case-sensitive).
  bool operator<(const CUnit& other) const;

  void Serialize(CArchive& ar) override;
  void AssertValid() const override {}
  void Dump(CDumpContext&) const override {}

private:
  CString m_strName;     // compared case-sensitively everywhere
  double m_dConversion;  // value in this unit = base value × m_dConversion
};

using CUnitArray = CTypedPtrArray<CObArray, CUnit*>;

// The same array, or equal sizes and at every index both null or both units that are equal.
bool operator==(const CUnitArray& a, const CUnitArray& b);
