// The filter editor's sheet: a filter (its name in the name strip; material, thickness and energy
// windows on the filter page, shown first) with the default condition that goes with it.
#pragma once

#include "krshared/conditions/ConditionPropertySheet.h"

class CEditFilterPropertySheet : public CConditionPropertySheet {
public:
  explicit CEditFilterPropertySheet(CWnd* parent = nullptr);

  INT_PTR DoModal() override;  // the filter page first, then the base's pages
  void SetExistingFilters(const CStringArray* names);  // null empties
  void SetFilterEditFlag(BOOL allowEdit);

  CStringArray m_existingFilters;  // the defined filters' names, kept for the caller
  CEdit m_editFilterName;
  BOOL m_bFilterEditFlag = FALSE;  // the filter's name may be edited

protected:
  CString GetNewFilterName() const override;  // "New Filter"
  void CreateFilterNameCtrl(const CRect& rect) override;
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT OnFilterToggled(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
