// CSysFilterConfig: the filter positions of a spectrometer model, the position selected at start
// and the definition whose regular filter stays in the beam (the fixed filter). Its conditions are
// borrowed from a CFilterDefs, which must outlive it. Stored in the machine settings file in the
// section a hint names ("Filters\Models\Corvex", "Filters\Models\Tavrin"); class
// "CSysFilterConfig", schema 0, archives nothing.
#pragma once

#include "krshared/conditions/ConditionArray.h"
#include "krshared/settings/ConfigDataItem.h"

class CSysFilterConfig : public CConfigDataItem, public CFilterNameInterface {
  DECLARE_SERIAL(CSysFilterConfig)
  friend class CMultiModelFilterConfig;

public:
  int GetSize() const { return static_cast<int>(m_conditions.GetSize()); }
  // Position lookups; a position outside the list raises the invalid-argument exception.
  CCondition* GetDefaultCondition(int position) { return m_conditions.GetAt(position); }
  const CCondition* GetDefaultCondition(int position) const { return m_conditions.GetAt(position); }
  // The first position whose definition key is `key` (case-sensitive), or null.
  const CCondition* GetDefaultCondition(const char* key) const;
  CCondition* GetDefaultConditionNoCase(const CString& key) const;
  int GetFilterPosition(const char* key) const;  // -1 when absent
  int FilterExists(const char* key) const { return GetFilterPosition(key) >= 0; }
  int FilterExists(int position) const { return position >= 0 && position < GetSize(); }
  // The regular filter of a position (null for none; for the key form also when absent).
  CFilter* GetFilter(int position) { return GetDefaultCondition(position)->GetFilter(REGULAR_FILTER); }
  const CFilter* GetFilter(int position) const { return GetDefaultCondition(position)->GetFilter(REGULAR_FILTER); }
  const CFilter* GetFilter(const char* key) const;
  const CCondition* GetInitialCondition() const { return m_conditions.GetAt(m_nInitialCondition); }
  int GetInitialConditionIndex() const { return m_nInitialCondition; }
  void SetInitialConditionIndex(int index) { m_nInitialCondition = index; }
  int HasFixedFilter() const { return m_pFixedCondition != nullptr; }
  const CFilter* GetFixedFilter() const;
  // A position with that key and a regular filter, or a fixed filter of that name.
  int UsingFilter(const char* key) const;
  // Moves a position to another index, the ones between shifting toward `from`; the initial
  // index follows.
  void MoveFilterIndex(int from, int to);
  virtual void SetFilter(int position, CCondition* condition);  // borrowed

  bool CompareJustConditionInfo(const CSysFilterConfig& other) const;
  bool CompareJustFilters(const CSysFilterConfig& other) const;  // the same filter objects
  bool operator==(const CSysFilterConfig& other) const;
  bool operator!=(const CSysFilterConfig& other) const { return !(*this == other); }

  void GetConditionNames(CGXStyle& style) const override { m_conditions.GetConditionNames(style); }
  void GetConditionNames(CStringArray& names, const char* exclude) const override {
    m_conditions.GetConditionNames(names, exclude);
  }
  void GetFilterNames(CStringArray& names, const char* exclude) const override {
    m_conditions.GetFilterNames(names, exclude);
  }
  void GetFilterNames(CListBox& list) const override { m_conditions.GetFilterNames(list); }
  void GetFilterNames(CComboBox& combo) const override { m_conditions.GetFilterNames(combo); }

  // The hint must be a CFilterHint: the section, and the definitions that names resolve against.
  // A missing section gets the default positions that the definitions hold, and is saved.
  void LoadFromRegistry(CObject* pHint) override;
  // The hint must be a CRegPathHint; its section is rewritten whole.
  void SaveToRegistry(CObject* pHint) const override;

  CConditionArray m_conditions;         // one per position, in position order
  int m_nInitialCondition = -1;         // -1: none
  CCondition* m_pFixedCondition = nullptr;

protected:
  explicit CSysFilterConfig(CObject* pHint = nullptr);
  CSysFilterConfig(const CSysFilterConfig& other);             // no fixed condition
  CSysFilterConfig& operator=(const CSysFilterConfig& other);  // keeps its fixed condition

  virtual void CopyFilters(const CConditionArray& conditions);
  virtual void RemoveAll();  // forgets every position and the fixed condition
};
