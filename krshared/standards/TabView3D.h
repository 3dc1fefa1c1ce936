// The tab view: a form view whose client area, less a margin of 5 dialog units on the left, top
// and right, is one three-dimensional tab window that stays attached to the view's edges. The
// tab window is made by the first initial update; derived views put their pages into it.
#pragma once

#include "platform/doc/View.h"
#include "platform/toolkit/LayoutManager.h"
#include "platform/toolkit/TabWnd.h"

class C3DTabView : public CFormView {
  DECLARE_DYNAMIC(C3DTabView)
public:
  SEC3DTabWnd& GetTabWnd() { return m_tabWnd; }
  BOOL IsTabWndCreated() const { return m_bInitialized; }

  void OnDraw(CDC* pDC) override;  // the tab window draws everything
  // The first call makes the tab window and attaches it; every call runs the form's update.
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;  // hints are ignored

  static constexpr UINT kTabWndID = AFX_IDW_PANE_FIRST;

protected:
  explicit C3DTabView(UINT nIDTemplate);

  SEC3DTabWnd m_tabWnd;
  COXLayoutManager m_layout;  // keeps the tab window on the view's edges
  bool m_bInitialized = false;
};
