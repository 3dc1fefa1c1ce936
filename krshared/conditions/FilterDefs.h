// CFilterDefs: the filter definitions of the workstation. A definition is a condition that suits
// its regular filter, keyed by that filter's name; each lives in the machine settings file in a
// section "Filters\Definitions\<key>".
#pragma once

#include "krshared/conditions/ConditionMap.h"
#include "krshared/settings/ConfigDataItem.h"

class CFilterDefs : public CConfigDataItem, public CFilterNameInterface {
public:
  explicit CFilterDefs(int load = TRUE);
  CFilterDefs(const CFilterDefs& other);
  const CFilterDefs& operator=(const CFilterDefs& other);
  ~CFilterDefs() override;

  void Add(const char* key, const CCondition& condition);  // a copy; replaces what held the key
  int Remove(const char* key);                             // TRUE when a definition went
  void RemoveAll();
  int Exists(const CString& key) const;
  CCondition* GetDefaultCondition(const char* key) const;  // null when absent
  // The definition; a missing one is created with the condition defaults and no filters.
  CCondition* GetFilterCreate(const CString& key);

  bool operator==(const CFilterDefs& other) const { return m_mapDefs == other.m_mapDefs; }
  bool operator!=(const CFilterDefs& other) const { return !(*this == other); }

  // Names in the map's order.
  void GetConditionNames(CGXStyle& style) const override { m_mapDefs.GetConditionNames(style); }
  void GetConditionNames(CStringArray& names, const char* exclude) const override {
    m_mapDefs.GetConditionNames(names, exclude);
  }
  void GetFilterNames(CStringArray& names, const char* exclude) const override {
    m_mapDefs.GetFilterNames(names, exclude);
  }
  void GetFilterNames(CListBox& list) const override { m_mapDefs.GetFilterNames(list); }
  void GetFilterNames(CComboBox& combo) const override { m_mapDefs.GetFilterNames(combo); }

  // Every "Filters\Definitions\" section; the eight defaults (and a save) when there is none.
  // The hint is not used.
  void LoadFromRegistry(CObject* pHint) override;
  // Replaces every "Filters\Definitions\" section with the definitions.
  void SaveToRegistry(CObject* pHint) const override;

  CConditionMap m_mapDefs;  // key -> definition, owned

private:
  void Store(const CString& key, CCondition* condition);  // takes ownership
  void ListDefinitionSections(CStringArray& sections) const;
};
