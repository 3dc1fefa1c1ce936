/*
 * Copies, compares and archives a thickness as a value and unit text that belong together; loading
 * must read the two in the order in which they were stored.
 */
#include "krshared/units/ThinFilmThickness.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CThinFilmThickness, CObject, 0)

CThinFilmThickness::CThinFilmThickness(const CThinFilmThickness& other)
    : CObject(), m_dValue(other.m_dValue), m_strUnits(other.m_strUnits) {}

CThinFilmThickness& CThinFilmThickness::operator=(const CThinFilmThickness& other) {
  if (this != &other) {
    m_dValue = other.m_dValue;
    m_strUnits = other.m_strUnits;
  }
  return *this;
}

bool CThinFilmThickness::operator==(const CThinFilmThickness& other) const {
  // The comparison is exact: 0.1 + 0.2 differs from 0.3, and a NaN value is unequal even to
  // itself.
  return m_dValue == other.m_dValue && m_strUnits == other.m_strUnits;
}

void CThinFilmThickness::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_dValue << m_strUnits;
  else
    ar >> m_dValue >> m_strUnits;
}
