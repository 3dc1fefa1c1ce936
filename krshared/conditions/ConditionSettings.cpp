// The settings-file form of a condition: its three filters under their prefixes, then one key per
// field, read and written in the same order.
#include <climits>

#include "krshared/conditions/Condition.h"
#include "krshared/settings/RegReplacement.h"
#include "platform/LastError.h"

namespace {

constexpr const char* kFilterPrefixes[] = {"Regular Filter", "Fixed Filter", "Hull Filter"};

// The seven stored energy cells; the first two cells of the M row are not stored.
struct EnergyCell {
  const char* key;
  int row;
  int col;
};
constexpr EnergyCell kEnergyCells[] = {
    {"K High Optimized", 0, 0}, {"K Low Optimized", 0, 1}, {"K Low Partial", 0, 2}, {"L High Optimized", 1, 0},
    {"L Low Optimized", 1, 1},  {"L Low Partial", 1, 2},   {"M Low Partial", 2, 2},
};

void RequireFilterSlots(const CCondition* condition) {
  if (condition->m_filters.GetSize() < static_cast<INT_PTR>(std::size(kFilterPrefixes)))
    AfxThrowInvalidArgException();
}

// Reads a key stored as type S into a field of type T, the field taking what the read of S leaves
// in the value; a value outside lo..hi is refused with last error 13 and leaves the field as it was.
template <class S, class T>
void ReadAs(const CRegReplacement& reg, const char* section, const char* key, T& field, S lo, S hi) {
  S value = static_cast<S>(field);
  reg.GetMachineValue(section, key, value);
  if (value < lo || value > hi) {
    SetLastError(ERROR_INVALID_DATA);
    return;
  }
  field = static_cast<T>(value);
}

} // namespace

void ReadFromRegistry(const char* section, CCondition* condition) {
  RequireFilterSlots(condition);
  for (INT_PTR i = 0; i < static_cast<INT_PTR>(std::size(kFilterPrefixes)); ++i)
    ReadFromRegistry(section, condition->m_filters.ElementAt(i), kFilterPrefixes[i]);
  CRegReplacement reg;
  reg.GetMachineValue(section, "Condition Name", condition->m_strName);
  reg.GetMachineValue(section, "Voltage", condition->m_dwVoltage);
  reg.GetMachineValue(section, "Current", condition->m_dCurrent);
  reg.GetMachineValue(section, "Warm Up", condition->m_dwWarmUp);
  reg.GetMachineValue(section, "Live Time", condition->m_dLiveTime);
  reg.GetMachineValue(section, "Counts", condition->m_dwCounts);
  reg.GetMachineValue(section, "ROI Lower", condition->m_dRoiLower);
  reg.GetMachineValue(section, "ROI Upper", condition->m_dRoiUpper);
  // The range is a shift of the channel count: only 0 to 2 are taken.
  ReadAs<int>(reg, section, "Range", condition->m_dwRange, 0, static_cast<int>(CCondition::kMaxRange));
  ReadAs<int>(reg, section, "Atmosphere", condition->m_dwAtmosphere, INT_MIN, INT_MAX);
  ReadAs<int>(reg, section, "Rate", condition->m_dwRate, INT_MIN, INT_MAX);
  reg.GetMachineValue(section, "Spinner", condition->m_bSpinner);
  reg.GetMachineValue(section, "Auto Current Control", condition->m_bAutoCurrent);
  for (const EnergyCell& cell : kEnergyCells)
    ReadAs<DWORD>(reg, section, cell.key, condition->m_wEnergies[cell.row][cell.col], 0, 0xFFFF);
}

void WriteToRegistry(const char* section, const CCondition* condition) {
  RequireFilterSlots(condition);
  for (INT_PTR i = 0; i < static_cast<INT_PTR>(std::size(kFilterPrefixes)); ++i)
    WriteToRegistry(section, condition->m_filters.GetAt(i), kFilterPrefixes[i]);
  CRegReplacement reg;
  reg.SetMachineValue(section, "Condition Name", condition->m_strName.GetString());
  reg.SetMachineValue(section, "Voltage", condition->m_dwVoltage);
  reg.SetMachineValue(section, "Current", condition->m_dCurrent);
  reg.SetMachineValue(section, "Warm Up", condition->m_dwWarmUp);
  reg.SetMachineValue(section, "Live Time", condition->m_dLiveTime);
  reg.SetMachineValue(section, "Counts", condition->m_dwCounts);
  reg.SetMachineValue(section, "ROI Lower", condition->m_dRoiLower);
  reg.SetMachineValue(section, "ROI Upper", condition->m_dRoiUpper);
  reg.SetMachineValue(section, "Range", static_cast<int>(condition->m_dwRange));
  reg.SetMachineValue(section, "Atmosphere", static_cast<int>(condition->m_dwAtmosphere));
  reg.SetMachineValue(section, "Rate", static_cast<int>(condition->m_dwRate));
  reg.SetMachineValue(section, "Spinner", static_cast<int>(condition->m_bSpinner));
  reg.SetMachineValue(section, "Auto Current Control", static_cast<int>(condition->m_bAutoCurrent));
  for (const EnergyCell& cell : kEnergyCells)
    reg.SetMachineValue(section, cell.key, condition->m_wEnergies[cell.row][cell.col]);
}
