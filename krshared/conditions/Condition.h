// An acquisition condition of the spectrometer: tube voltage and current, up to three primary-beam
// filters, atmosphere, count rate, channel range, time and count limits, region of interest, and
// the energy windows that say for which elements it is optimized. Archived as an object of class
// "CCondition", schema 2 (versionable); the filters as an object array of CFilter.
#pragma once

#include "krshared/conditions/Filter.h"
#include "krshared/conditions/FilterType.h"
#include "krshared/elements/FluorescenceState.h"
#include "krshared/elements/LineCodes.h"
#include "platform/Array.h"
#include "platform/LongArray.h"

class CCondition : public CObject {
  DECLARE_SERIAL(CCondition)
public:
  // Defaults, three slots; each non-null name puts a new filter of that name in its slot.
  explicit CCondition(const char* regular = nullptr, const char* fixed = nullptr, const char* hull = nullptr);
  CCondition(const CCondition& other);  // copies the filters, and owns the copies
  CCondition& operator=(const CCondition& other);
  ~CCondition() override;

  // Filter slots; a FILTER_TYPE outside the slots raises the invalid-argument exception.
  CFilter* GetFilter(FILTER_TYPE type);
  const CFilter* GetFilter(FILTER_TYPE type) const;
  // Renames the slot's filter, creates one of that name in an empty slot, or (null) removes it.
  CFilter* SetFilter(FILTER_TYPE type, const char* name);
  // Puts a copy of `filter` (copy) or `filter` itself into the slot; null removes the slot's filter.
  CFilter* SetFilter(FILTER_TYPE type, CFilter* filter, BOOL copy);
  void RemoveFilter(FILTER_TYPE type);  // destroyed when the condition owns its filters
  BOOL GetAutoDelete() const { return m_bAutoDelete; }
  BOOL SetAutoDelete(BOOL bAutoDelete);  // returns the former value
  DWORD GetFilterID(FILTER_TYPE type) const;  // 0 for an empty slot
  CString GetFilterName(FILTER_TYPE type) const;  // "No Filter" for an empty slot
  CString GetFullFilterName() const;  // regular and fixed filter: "Aluminum + Cu Thin"
  void GetMessageText(CString& text) const;  // "Condition Low Za (Cellulose, 10 KV)"
  void CopyEnergies(const CCondition& other);

  // Everything but the filters and energy windows; the current only without automatic control.
  bool CompareJustConditionInfo(const CCondition& other) const;
  // Filters that act the same, and equal voltage, range, atmosphere and rate.
  bool XRFCompare(const CCondition& other) const;
  // Every field: energy windows, CompareJustConditionInfo, filters by content, ownership flag.
  bool operator==(const CCondition& other) const;

  // Energies: channels are GetMinEnergy() eV wide; the range gives 512 << range channels.
  WORD GetMaxEnergy() const { return GetMaxEnergy(static_cast<int>(m_dwRange)); }
  static WORD GetMaxEnergy(int range) { return static_cast<WORD>(20u << (range + 9)); }  // range 0-2
  double GetMaxEnergyKeV() const { return GetMaxEnergy() / 1000.0; }
  static WORD GetMinEnergy() { return 20; }
  double GetMinEnergyKeV() const { return 0.02; }

  // Analytical lines of element z (line rules in ConditionLines.cpp).
  void LookupLine(DWORD z, LINE& line, FluorescenceState& state) const;
  FluorescenceState GetFluorescenceState(DWORD z) const;
  LINE GetDefaultLine(DWORD z) const;
  void GetAvailableLines(DWORD z, CLongArray& lines) const;  // the families excited, ascending

  void Serialize(CArchive& ar) override;
  void AssertValid() const override {}
  void Dump(CDumpContext&) const override {}

  // Energy windows in eV, rows K, L, M; columns high end and low end of the optimized window,
  // low end of the partial window.
  WORD m_wEnergies[3][3];
  CString m_strName;
  double m_dCurrent;     // tube current, mA
  double m_dLiveTime;    // live-time limit, s
  double m_dRoiLower;    // region of interest, keV
  double m_dRoiUpper;
  DWORD m_dwAtmosphere;  // 0 air, 1 vacuum, 2 helium
  DWORD m_dwRate;        // count rate: 0 low, 1 medium, 2 high
  DWORD m_dwRange;       // channel-count shift, 0-2
  DWORD m_dwVoltage;     // tube voltage, kV
  DWORD m_dwCounts;      // counts limit, 0 for none
  DWORD m_dwWarmUp;      // tube warm-up, s
  BOOL m_bSpinner;
  BOOL m_bAutoCurrent;   // automatic tube-current control
  CTypedPtrArray<CObArray, CFilter*> m_filters;  // indexed by FILTER_TYPE; null for no filter
  BOOL m_bAutoDelete;    // the condition owns and destroys its filters

  static constexpr DWORD kMaxRange = 2;

private:
  CFilter*& Slot(FILTER_TYPE type);
  void CopyFilters(const CTypedPtrArray<CObArray, CFilter*>& source);
  void RemoveFilters();
  void ReadFilters(CArchive& ar);
};

double eVToKeV(double eV);

// The condition in a section of the machine settings file: its three filters under the prefixes
// "Regular Filter", "Fixed Filter" and "Hull Filter", then one key per field. A condition with
// fewer than three filter slots raises the invalid-argument exception.
void ReadFromRegistry(const char* section, CCondition* condition);
void WriteToRegistry(const char* section, const CCondition* condition);
