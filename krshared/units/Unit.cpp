/*
 * Gives a unit copying, equality, ordering and an archive form over its name and factor, and
 * compares unit arrays by the units their pointers lead to.
 */
#include "krshared/units/Unit.h"

#include <compare>

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CUnit, CObject, VERSIONABLE_SCHEMA | 0)

CUnit::CUnit(const char* name, double conversion) : m_strName(name), m_dConversion(conversion) {}

CUnit::CUnit(const CUnit& other) : CObject(), m_strName(other.m_strName), m_dConversion(other.m_dConversion) {}

CUnit& CUnit::operator=(const CUnit& other) {
  m_strName = other.m_strName;
  m_dConversion = other.m_dConversion;
  return *this;
}

bool CUnit::operator==(const CUnit& other) const {
  // The identity test makes a unit whose factor is NaN equal to itself, which the factor
  // comparison alone would deny.
  return this == &other || (m_strName == other.m_strName && m_dConversion == other.m_dConversion);
}

bool CUnit::operator<(const CUnit& other) const {
  if (this == &other) return false;
  const std::weak_ordering byFactor = std::weak_order(m_dConversion, other.m_dConversion);
  // The name decides only between equal factors: "a" with 1 comes before "b" with 1, but "z" with
  // 1 comes before "a" with 100.
  if (byFactor != 0) return byFactor < 0;
  return m_strName.Compare(other.m_strName) < 0;
}

void CUnit::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_strName << m_dConversion;
  else
    ar >> m_strName >> m_dConversion;
}

bool operator==(const CUnitArray& a, const CUnitArray& b) {
  if (&a == &b) return true;
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    const CUnit* x = a[i];
    const CUnit* y = b[i];
    // The null test must come first; after it x and y are both null or both usable.
    if ((x == nullptr) != (y == nullptr) || (x && !(*x == *y))) return false;
  }
  return true;
}
