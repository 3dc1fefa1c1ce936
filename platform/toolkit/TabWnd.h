// Tab windows: a row of tabs over pages that are windows. SECTabWndBase keeps the tabs (a
// label and a page window each), shows the active page in the area beside the tabs and hides
// the others, switches on a click on a tab or Ctrl+PageUp/PageDown, and tells its parent by
// WM_NOTIFY TCN_SELCHANGE. SEC3DTabWnd draws the tabs as raised three-dimensional tabs in the
// system colours. The pages are children of the tab window.
#pragma once

#include <vector>

#include "platform/String.h"
#include "platform/ctrl/TabCtrl.h"
#include "platform/wnd/Wnd.h"

constexpr DWORD TWS_TABS_ON_TOP = 0x0010;  // the tabs above the pages; without it below them

class SECTabWndBase : public CWnd {
  DECLARE_DYNAMIC(SECTabWndBase)
public:
  SECTabWndBase() = default;
  ~SECTabWndBase() override;

  // A child window of the parent; dwStyle takes TWS_* bits beside the window styles.
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

  // Adds a tab for pWnd, a child of the tab window, which is sized to the page area; the tab's
  // index, -1 when pWnd is no child of the tab window. The first tab becomes the active one.
  int AddTab(CWnd* pWnd, LPCTSTR lpszLabel);
  // Takes the tab away; its window stays, hidden, for its owner.
  BOOL RemoveTab(int nTab);
  int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
  BOOL ActivateTab(int nTab);
  BOOL ActivateTab(CWnd* pWnd);
  BOOL GetActiveTab(int& nTab) const;     // FALSE without tabs
  BOOL GetActiveTab(CWnd*& pWnd) const;
  BOOL GetTabInfo(int nTab, CString& strLabel, CWnd*& pWnd) const;
  BOOL RenameTab(int nTab, LPCTSTR lpszLabel);
  int FindTab(const CWnd* pWnd) const;    // -1 when absent

  CRect GetPageRect() const;             // the pages' area, client coordinates
  CRect GetTabRect(int nTab) const;      // empty for no such tab
  int TabHitTest(CPoint pt) const;       // -1 outside the tabs

protected:
  // The height of the row of tabs and the width of one tab with that label.
  virtual int TabHeight() const;
  virtual int TabWidth(const CString& strLabel) const;
  virtual void DrawTabs(CDC* pDC);
  BOOL TabsOnTop() const { return (GetStyle() & TWS_TABS_ON_TOP) != 0; }
  void LayoutPages();

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnSize(UINT nType, int cx, int cy);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  struct Tab {
    CString strLabel;
    CWnd* pWnd = nullptr;
  };
  std::vector<Tab> m_tabs;
  int m_nActive = -1;
};

class SEC3DTabWnd : public SECTabWndBase {
  DECLARE_DYNAMIC(SEC3DTabWnd)
protected:
  void DrawTabs(CDC* pDC) override;
};
