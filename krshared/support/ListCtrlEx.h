// The sorting list control for dialogs and windows: a report-style list control with the
// behaviour of CListEx; its header is attached once the window exists (Create or
// SubclassDlgItem).
#pragma once

#include "krshared/support/ListEx.h"

class CListCtrlEx : public CListCtrl, public CListEx {
  DECLARE_DYNAMIC(CListCtrlEx)
public:
  CListCtrlEx();
  ~CListCtrlEx() override;  // the window goes while the whole object is still there

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  void SetRedraw(BOOL bRedraw = TRUE) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;  // report view
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
