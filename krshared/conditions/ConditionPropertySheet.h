// The base of the condition editors: a modal property sheet over a copy of one acquisition
// condition, with a strip above the tabs holding the condition's name and its filter's name. Its
// pages edit the copy directly; GetCondition gives the result. The derived sheets choose the
// filter-name control and the name a condition without a filter is given while it is edited.
#pragma once

#include "krshared/conditions/ConditionPage.h"
#include "krshared/conditions/FilterPage.h"
#include "krshared/conditions/OptimizedElementsPage.h"
#include "krshared/conditions/RoiPage.h"
#include "platform/Array.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/Static.h"
#include "platform/dlg/DataExchange.h"

class CConditionPropertySheet : public CPropertySheet {
public:
  // captionId and conditionPageCaptionId are string ids (0 for the page: its template's title).
  CConditionPropertySheet(UINT captionId, CWnd* parent, UINT selectPage, UINT conditionPageCaptionId);

  // Adds the acquisition, ROI and optimized-elements pages, removes the Apply button and runs.
  INT_PTR DoModal() override;

  // The copy edited. A condition without a primary filter is given one named GetNewFilterName()
  // while it is edited; GetCondition takes it out again when the user kept "no filter".
  void SetCondition(const CCondition& condition);
  void GetCondition(CCondition& condition) const;
  void SetXraySystem(const CXRaySystem& system);
  void SetElements(const CDWordArray* elements);  // the atomic numbers to highlight; null empties
  void SetExistingConditions(const CStringArray* names);  // null empties
  void SetRestrictEditing(int restrict);
  BOOL SetHasSpectra(BOOL hasSpectra);      // the previous value
  BOOL SetFilterReadOnly(BOOL readOnly);    // the previous value

  // The sheet's own exchange (the name strip) and, when that succeeds and allPages is set, that
  // of every page whose window exists. FALSE when any of them failed.
  BOOL UpdateData(BOOL save = TRUE, BOOL allPages = FALSE);
  // The pages whose window exists, but the active one, in page order; FALSE at the first failure.
  BOOL UpdateDataForAllPages(BOOL save);

  CEdit m_editName;
  CCondition m_condition;
  CRoiPage m_pageRoi;
  CFilterPage m_pageFilter;
  CConditionPage m_pageCondition;
  COptimizedElementsPage m_pageOptimized;
  CStatic m_staticName, m_staticFilter;
  CStringArray m_existingConditions;  // the other conditions' names, kept for the caller

protected:
  virtual CString GetNewFilterName() const = 0;
  virtual void CreateFilterNameCtrl(const CRect& rect) = 0;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void MoveChildWindow(CWnd* pWnd, SIZE offset) const;
  // A child of the strip: class, style and rectangle in the sheet's client area, the sheet's font.
  BOOL CreateStripControl(CWnd& control, LPCTSTR lpszClass, DWORD dwStyle, const CRect& rect, UINT nID);
  void AddPages();  // acquisition, ROI, optimized elements
  int EditHeight() const;  // pixels

private:
  // Runs fn with the filter page's controls saved before and loaded again after, when it exists.
  template <class Fn>
  void AroundFilterPage(Fn fn);
};
