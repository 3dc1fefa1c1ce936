// The condition editor's sheet: the condition's primary filter is chosen from the filter
// positions of the instrument's filter configuration, in a drop-down list in the name strip.
// Choosing a position takes its filter and energy windows into the condition.
#pragma once

#include "krshared/conditions/ConditionPropertySheet.h"
#include "krshared/conditions/FilterConfig.h"
#include "platform/ctrl/ComboBox.h"

class CEditConditionPropertySheet : public CConditionPropertySheet {
public:
  explicit CEditConditionPropertySheet(CWnd* parent = nullptr);

  void SetExistingFilters(const CFilterConfig* filters);  // not owned; must outlive the sheet

  const CFilterConfig* m_pFilterConfig = nullptr;
  CComboBox m_comboFilter;

protected:
  CString GetNewFilterName() const override;  // "No Filter"
  void CreateFilterNameCtrl(const CRect& rect) override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnFilterChosen();
  DECLARE_MESSAGE_MAP()
};
