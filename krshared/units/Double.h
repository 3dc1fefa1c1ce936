// A concentration with its unit: the value is kept in the base quantity (the weight fraction),
// shown and entered in the unit, and optionally as the text the user typed, which is then the
// authority. Class "CDouble", schema 0; always archived inline by its owner: the base value
// (double), the text flag (DWORD), the text (archive string), then the unit's name and factor.
#pragma once

#include "krshared/units/Unit.h"

class CDouble : public CObject {
  DECLARE_SERIAL(CDouble)
public:
  CDouble() = default;
  explicit CDouble(double base) : m_dBaseData(base) {}
  // The value taken in the unit given by its factor and name.
  CDouble(double value, double conversion, const char* unitName);
  CDouble(double value, const CUnit& unit);
  CDouble(const CDouble& other);
  CDouble& operator=(const CDouble& other);
  ~CDouble() override = default;

  double GetBaseData() const { return m_dBaseData; }
  void SetBaseData(double base) { m_dBaseData = base; }
  double GetDataAtUnitOf(const CUnit& unit) const { return m_dBaseData * unit.GetConversion(); }
  const CUnit& GetUnit() const { return m_Unit; }
  const CString& GetUOM() const { return m_Unit.GetName(); }
  bool UsesDataString() const { return m_bUseDataString != FALSE; }
  const CString& GetDataString() const { return m_strDataString; }

  // The value taken in the current unit; TRUE.
  BOOL SetData(double value);
  BOOL ToBaseData(double value);
  // The leading number of the text taken in the current unit when the text holds no letter
  // (TRUE); else nothing changes (FALSE). The text itself is not kept.
  BOOL ToBaseData(const char* text);
  // Keeps the text as the value's authority; a nonzero convert also takes its number as the value.
  void SetDataString(const char* text, int convert);
  void ConvertDataStringToBaseData();
  // A new unit; a value held as text is read again in it, so the typed number stays.
  void SetUnit(const CUnit& unit);
  void SetUnit(double conversion, const char* name);

  CString AsString() const;  // the value in the current unit, four decimals
  static BOOL IsDigits(const char* text);  // no letter of the code page in the text

  void Serialize(CArchive& ar) override;
  void AssertValid() const override {}
  void Dump(CDumpContext&) const override {}

private:
  double m_dBaseData = 0.0;
  CUnit m_Unit;
  BOOL m_bUseDataString = FALSE;
  CString m_strDataString;  // a number in m_Unit
};
