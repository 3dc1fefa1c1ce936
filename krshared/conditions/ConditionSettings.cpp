// The settings-file form of a condition: its three filters under their prefixes, then one key per
// field. One list of the keys serves reading and writing, so that both keep the same order.
#include <limits>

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

void RequireFilterSlots(const CCondition& condition) {
  if (condition.m_filters.GetSize() < static_cast<INT_PTR>(std::size(kFilterPrefixes)))
    AfxThrowInvalidArgException();
}

// The bounds of a key read as type S when none are given: every value of S, infinities included.
template <class S>
constexpr S kLeast = std::numeric_limits<S>::has_infinity ? -std::numeric_limits<S>::infinity()
                                                          : std::numeric_limits<S>::lowest();
template <class S>
constexpr S kMost = std::numeric_limits<S>::has_infinity ? std::numeric_limits<S>::infinity()
                                                         : std::numeric_limits<S>::max();

// Reads each key into its field. Value<S> reads a key stored as type S into a field of another
// type, the field taking what the read of S leaves in the value (as the settings store says for
// each type); a value outside lo..hi is refused with last error 13 and leaves the field.
class Reader {
public:
  Reader(const char* section, CCondition& condition) : m_section(section), m_condition(condition) {}
  CCondition& Condition() { return m_condition; }

  template <class S, class T>
  void Value(const char* key, T& field, S lo = kLeast<S>, S hi = kMost<S>) {
    S value = static_cast<S>(field);
    m_reg.GetMachineValue(m_section, key, value);
    if (value < lo || value > hi) {
      SetLastError(ERROR_INVALID_DATA);
      return;
    }
    field = static_cast<T>(value);
  }
  void Text(const char* key, CString& field) { m_reg.GetMachineValue(m_section, key, field); }
  void Energy(const char* key, WORD& cell) { Value<DWORD>(key, cell, 0, 0xFFFF); }

private:
  CRegReplacement m_reg;
  const char* m_section;
  CCondition& m_condition;
};

// Writes each field under its key, as the type S of its key.
class Writer {
public:
  Writer(const char* section, const CCondition& condition) : m_section(section), m_condition(condition) {}
  const CCondition& Condition() { return m_condition; }

  template <class S, class T>
  void Value(const char* key, const T& field, S = S(), S = S()) {
    m_reg.SetMachineValue(m_section, key, static_cast<S>(field));
  }
  void Text(const char* key, const CString& field) { m_reg.SetMachineValue(m_section, key, field.GetString()); }
  void Energy(const char* key, WORD cell) { m_reg.SetMachineValue(m_section, key, cell); }

private:
  CRegReplacement m_reg;
  const char* m_section;
  const CCondition& m_condition;
};

template <class Io>
void ExchangeFields(Io& io) {
  auto& c = io.Condition();
  io.Text("Condition Name", c.m_strName);
  io.template Value<DWORD>("Voltage", c.m_dwVoltage);
  io.template Value<double>("Current", c.m_dCurrent);
  io.template Value<DWORD>("Warm Up", c.m_dwWarmUp);
  io.template Value<double>("Live Time", c.m_dLiveTime);
  io.template Value<DWORD>("Counts", c.m_dwCounts);
  io.template Value<double>("ROI Lower", c.m_dRoiLower);
  io.template Value<double>("ROI Upper", c.m_dRoiUpper);
  // The range is a shift of the channel count: only 0 to 2 are taken.
  io.template Value<int>("Range", c.m_dwRange, 0, static_cast<int>(CCondition::kMaxRange));
  io.template Value<int>("Atmosphere", c.m_dwAtmosphere);
  io.template Value<int>("Rate", c.m_dwRate);
  io.template Value<int>("Spinner", c.m_bSpinner);
  io.template Value<int>("Auto Current Control", c.m_bAutoCurrent);
  for (const EnergyCell& cell : kEnergyCells) io.Energy(cell.key, c.m_wEnergies[cell.row][cell.col]);
}

} // namespace

void ReadFromRegistry(const char* section, CCondition* condition) {
  RequireFilterSlots(*condition);
  for (INT_PTR i = 0; i < static_cast<INT_PTR>(std::size(kFilterPrefixes)); ++i)
    ReadFromRegistry(section, condition->m_filters.ElementAt(i), kFilterPrefixes[i]);
  Reader reader(section, *condition);
  ExchangeFields(reader);
}

void WriteToRegistry(const char* section, const CCondition* condition) {
  RequireFilterSlots(*condition);
  for (INT_PTR i = 0; i < static_cast<INT_PTR>(std::size(kFilterPrefixes)); ++i)
    WriteToRegistry(section, condition->m_filters.GetAt(i), kFilterPrefixes[i]);
  Writer writer(section, *condition);
  ExchangeFields(writer);
}
