/*
 * Joins a list control window to the sorting behaviour of CListEx: both ways of getting a window
 * attach the header, and notifications pass through the sorting code first.
 */
#include "krshared/support/ListCtrlEx.h"

IMPLEMENT_DYNAMIC(CListCtrlEx, CListCtrl)

CListCtrlEx::CListCtrlEx() : CListEx(this) {}

CListCtrlEx::~CListCtrlEx() {
  if (m_hWnd) DestroyWindow();
}

BOOL CListCtrlEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CListCtrl::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
  SubclassHeaderCtrl();
  return TRUE;
}

BOOL CListCtrlEx::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!CListCtrl::SubclassDlgItem(nID, pParent)) return FALSE;
  SubclassHeaderCtrl();
  return TRUE;
}

// Overrides the SetRedraw of both bases, so calls through either one share the same lock count.
void CListCtrlEx::SetRedraw(BOOL bRedraw) { CListEx::SetRedraw(bRedraw); }

BOOL CListCtrlEx::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= static_cast<LONG>(LVS_REPORT);
  return CListCtrl::PreCreateWindow(cs);
}

BOOL CListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A handled header click does not reach the base class.
  return OnHeaderNotify(lParam, pResult) || CListCtrl::OnNotify(wParam, lParam, pResult);
}
