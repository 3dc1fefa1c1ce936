// The configured concentration units: the three built-in units ("%", "ppm", "wtfrac") and the
// user-defined ones, which live in the machine settings file as sections "Units\Unit #0",
// "Units\Unit #1", ... with the keys "Name" and "Conversion". Archived as an object of class
// "CUnitConfig", schema 0 (versionable): every unit, built-in ones included, as an object array.
#pragma once

#include "krshared/settings/ConfigDataItem.h"
#include "krshared/units/Unit.h"
#include "platform/Map.h"

class CUnitConfig : public CConfigDataItem {
  DECLARE_SERIAL(CUnitConfig)
public:
  // Creates the built-in units; a nonzero flag then loads the user-defined ones from the settings.
  explicit CUnitConfig(int bLoad = 1);
  CUnitConfig(const CUnitConfig& other);  // built-in units, then the other's user-defined ones
  // Replaces the user-defined units by copies of the other's; the built-in ones stay.
  CUnitConfig& operator=(const CUnitConfig& other);
  ~CUnitConfig() override;

  // The unit at an index of the array (0 to 2 built in); invalid-argument outside it.
  const CUnit* GetAt(int index) const;
  int GetSize() const { return static_cast<int>(m_Units.GetSize()); }
  int GetUserDefinedSize() const { return static_cast<int>(m_UserUnits.GetCount()); }
  // A built-in unit of that name, else a user-defined one, else null.
  const CUnit* Find(const char* name) const;

  // Add a user-defined unit; null (and nothing changed) when the name is taken. The pointer form
  // takes ownership of the unit when it succeeds; the caller keeps it otherwise.
  CUnit* Add(const char* name, double conversion);
  CUnit* Add(CUnit* unit);
  // Renames a user-defined unit: 0 when the name is taken, else 1. Invalid-argument for an index
  // outside the array or of a built-in unit.
  int ChangeName(int index, const char* name);
  void SetConversion(int index, double conversion);  // invalid-argument outside the array
  // Removes and deletes count user-defined units from index on. Invalid-argument, nothing
  // changed, when the range leaves the user-defined units.
  void RemoveAt(int index, int count = 1);

  // The names of all units in array order, one per line ("\n" between them, none after the last).
  CString GetUnitsString() const;

  void LoadFromRegistry(CObject* pHint) override;      // the hint is not used
  void SaveToRegistry(CObject* pHint) const override;  // the hint is not used
  void Serialize(CArchive& ar) override;
  void AssertValid() const override {}

  static constexpr int kBuiltInCount = 3;

protected:
  void InitFixed();             // the array sized to 3 and the built-in units made into it
  void RemoveAllUserDefined();  // the user-defined units deleted, the user map emptied

private:
  bool IsTaken(const char* name) const;
  void CheckUserRange(int index, int count) const;
  void DeleteAllUnits();        // every unit deleted, both maps and the array emptied
  void ResetFromSettings();     // built-in units, then the user-defined ones of the settings

  CTypedPtrMap<CMapStringToOb, CString, CUnit*> m_FixedUnits;  // the built-in units by name
  CTypedPtrMap<CMapStringToOb, CString, CUnit*> m_UserUnits;   // the user-defined units by name
  CUnitArray m_Units;  // every unit, owned: "%" (100), "ppm" (1e6), "wtfrac" (1), then the user's
};
