/*
 * Joins a list view to CListEx, giving it the view's own list control to work on and first pick of
 * notifications.
 */
#include "krshared/support/ListViewEx.h"

IMPLEMENT_DYNCREATE(CListViewEx, CListView)

CListViewEx::CListViewEx() : CListEx(&GetListCtrl()) {}

void CListViewEx::SetRedraw(BOOL bRedraw) { CListEx::SetRedraw(bRedraw); }

BOOL CListViewEx::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= static_cast<LONG>(LVS_REPORT);
  return CListView::PreCreateWindow(cs);
}

void CListViewEx::OnInitialUpdate() {
  CListView::OnInitialUpdate();
  // A further initial update is harmless, as an attached header is left alone.
  SubclassHeaderCtrl();
}

BOOL CListViewEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return OnHeaderNotify(lParam, pResult) || CListView::OnNotify(wParam, lParam, pResult);
}
