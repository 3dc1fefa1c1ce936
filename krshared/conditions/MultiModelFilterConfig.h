// CMultiModelFilterConfig: the filter positions of both spectrometer models side by side, each a
// CSysFilterConfig over one CFilterDefs: index 0 the Corvex ("Filters\Models\Corvex"), index 1 the
// TAVRIN ("Filters\Models\Tavrin").
#pragma once

#include "krshared/conditions/SysFilterConfig.h"
#include "platform/Array.h"

class CFilterDefs;

class CMultiModelFilterConfig : public CConfigDataItem {
public:
  // Two empty configurations, loaded against `defs` when it is given.
  explicit CMultiModelFilterConfig(const CFilterDefs* defs = nullptr);
  CMultiModelFilterConfig(const CMultiModelFilterConfig& other);
  CMultiModelFilterConfig& operator=(const CMultiModelFilterConfig& other);
  ~CMultiModelFilterConfig() override;

  // Model 0 or 1; another index raises the invalid-argument exception.
  CSysFilterConfig* GetFilters(int model) const;

  bool operator==(const CMultiModelFilterConfig& other) const;
  bool operator!=(const CMultiModelFilterConfig& other) const { return !(*this == other); }

  // The hint must be a CFilterHint; its section is set to each model's section in turn.
  void LoadFromRegistry(CObject* pHint) override;
  void SaveToRegistry(CObject* pHint) const override;  // the hint is not used

  CTypedPtrArray<CObArray, CSysFilterConfig*> m_configs;  // owned

  static constexpr const char* kModelSections[2] = {"Filters\\Models\\Corvex", "Filters\\Models\\Tavrin"};

private:
  void RemoveAll();
};
