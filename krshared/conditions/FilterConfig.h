// CFilterConfig: the filter positions of the configured spectrometer model, with conditions of its
// own. It reads them itself from the model's section ("Filters\Models\Corvex" or
// "Filters\Models\TAVRIN", by the "Model" of "X-Ray System") and the definitions sections, and
// shares the fixed filter with every position. Class "CFilterConfig", schema 0: the initial index
// (DWORD), the fixed condition (object), the positions (object array of CCondition).
#pragma once

#include "krshared/conditions/SysFilterConfig.h"

class CFilterConfig : public CSysFilterConfig {
  DECLARE_SERIAL(CFilterConfig)
public:
  // The eight default positions (live time 60 s, medium rate), initial position 4, no fixed filter.
  explicit CFilterConfig(int load = TRUE);
  // Deep copies; the copy has no fixed condition, each copied position keeping its own copy of
  // the fixed filter.
  CFilterConfig(const CFilterConfig& other);
  CFilterConfig& operator=(const CFilterConfig& other);
  ~CFilterConfig() override;

  void SetFilter(int position, CCondition* condition) override;  // does nothing

  void Serialize(CArchive& ar) override;
  // The hint is not used by either.
  void LoadFromRegistry(CObject* pHint) override;
  void SaveToRegistry(CObject* pHint) const override;

protected:
  CString GetSection() const;
  void CopyFilters(const CConditionArray& conditions) override;  // deep copies
  void RemoveAll() override;                                    // destroys every condition

private:
  // Puts the fixed condition's regular filter into every position's fixed slot; it stays owned by
  // the fixed condition. DisconnectFixed takes it out again, and nothing else.
  void ConnectFixed();
  void DisconnectFixed();
  void SetFixedFilter(CCondition* condition);  // takes ownership and connects
  bool IsShared(const CFilter* filter) const;  // the fixed condition's regular filter
  void ReadExistingDefinitions();
  void ReadPositions(CArchive& ar);
};
