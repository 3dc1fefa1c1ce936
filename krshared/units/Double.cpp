/*
 * Stores a measured value in base units together with the unit it is shown in, and optionally the
 * text it was entered as. Numbers come in through SetData, which divides by the unit's conversion.
 * While the text is in use it is the leading form: a change of unit converts it afresh.
 */
#include "krshared/units/Double.h"

#include "krshared/units/UnitResources.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CDouble, CObject, 0)

namespace {

// The leading decimal number of a text, as the C library reads it in the C locale; 0 when none.
double NumberOf(const char* text) { return text ? StrToDoubleCLocale(text, nullptr) : 0.0; }

} // namespace

// The unit has to be built before SetData runs, because that divides by its conversion.
CDouble::CDouble(double value, double conversion, const char* unitName) : m_Unit(unitName, conversion) { SetData(value); }

CDouble::CDouble(double value, const CUnit& unit) : m_Unit(unit) { SetData(value); }

CDouble::CDouble(const CDouble& other)
    : CObject(), m_dBaseData(other.m_dBaseData), m_Unit(other.m_Unit), m_bUseDataString(other.m_bUseDataString),
      m_strDataString(other.m_strDataString) {}

CDouble& CDouble::operator=(const CDouble& other) {
  if (this != &other) {
    m_dBaseData = other.m_dBaseData;
    m_Unit = other.m_Unit;
    m_bUseDataString = other.m_bUseDataString;
    m_strDataString = other.m_strDataString;
  }
  return *this;
}

BOOL CDouble::SetData(double value) {
  // With a conversion of 1000, a value of 250 is stored as 0.25.
  m_dBaseData = value / m_Unit.GetConversion();
  return TRUE;
}

BOOL CDouble::ToBaseData(double value) { return SetData(value); }

BOOL CDouble::ToBaseData(const char* text) {
  // Any ASCII letter refuses the text and leaves the value alone, so "1e3" is rejected. Null
  // passes and sets 0.
  if (!IsDigits(text)) return FALSE;
  return SetData(NumberOf(text));
}

void CDouble::SetDataString(const char* text, int convert) {
  m_strDataString = text;
  m_bUseDataString = TRUE;
  // Unlike ToBaseData, this does no letter check: "12abc" sets 12.
  if (convert) SetData(NumberOf(m_strDataString));
}

void CDouble::ConvertDataStringToBaseData() {
  SetData(NumberOf(m_strDataString));
  m_bUseDataString = TRUE;
}

void CDouble::SetUnit(const CUnit& unit) {
  if (&unit != &m_Unit) m_Unit = unit;
  // The text "5" means 5 of the new unit, so the base value changes; without a text the base value
  // stays and only its display differs.
  if (m_bUseDataString) ConvertDataStringToBaseData();
}

void CDouble::SetUnit(double conversion, const char* name) {
  m_Unit.SetConversion(conversion);
  m_Unit.SetName(name);
  if (m_bUseDataString) ConvertDataStringToBaseData();
}

CString CDouble::AsString() const {
  CString format;
  format.LoadString(IDS_DOUBLE_FORMAT);
  CString text;
  text.Format(format, GetDataAtUnitOf(m_Unit));
  return text;
}

BOOL CDouble::IsDigits(const char* text) {
  if (!text) return TRUE;
  for (const char* p = text; *p; ++p)
    if (IsCharAlphaA(*p)) return FALSE;
  return TRUE;
}

void CDouble::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_dBaseData << static_cast<DWORD>(m_bUseDataString) << m_strDataString;
  } else {
    // The flag travels as a DWORD, as it was stored, and is cast back to BOOL.
    DWORD dwUseDataString = 0;
    ar >> m_dBaseData >> dwUseDataString >> m_strDataString;
    m_bUseDataString = static_cast<BOOL>(dwUseDataString);
  }
  m_Unit.Serialize(ar);
}
