/*
 * Keeps a list of tabs and one active index, with -1 for none, and works out tab and page
 * rectangles afresh from the client area and the labels whenever they are needed. Clicks, keys,
 * the first AddTab and the removal of the active tab all switch pages through ActivateTab(int),
 * which shows the new page and notifies the parent. The page pointers are not owned but are
 * followed freely, so a page object must be taken out with RemoveTab before it is deleted.
 */
#include "platform/toolkit/TabWnd.h"

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNAMIC(SECTabWndBase, CWnd)
IMPLEMENT_DYNAMIC(SEC3DTabWnd, SECTabWndBase)

BEGIN_MESSAGE_MAP(SECTabWndBase, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

SECTabWndBase::~SECTabWndBase() = default;

// The window starts at the size of the parent's whole client area, or empty without a parent
// window. WS_CLIPCHILDREN is forced on because OnPaint fills the whole client area and would
// otherwise paint over the pages.
BOOL SECTabWndBase::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  CRect rc;
  if (pParentWnd && pParentWnd->m_hWnd) pParentWnd->GetClientRect(&rc);
  return CWnd::Create(nullptr, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rc, pParentWnd, nID);
}

int SECTabWndBase::AddTab(CWnd* pWnd, LPCTSTR lpszLabel) {
  if (!pWnd || !pWnd->m_hWnd || !m_hWnd || pWnd->GetParent() != this) return -1;
  m_tabs.push_back({CString(lpszLabel), pWnd});
  // Hidden first, so that a page created visible does not cover the active one; ActivateTab shows
  // it again if it is the first tab.
  pWnd->ShowWindow(SW_HIDE);
  LayoutPages();
  if (m_nActive < 0) ActivateTab(0);
  Invalidate();
  return static_cast<int>(m_tabs.size()) - 1;
}

BOOL SECTabWndBase::RemoveTab(int nTab) {
  if (nTab < 0 || nTab >= GetTabCount()) return FALSE;
  CWnd* pWnd = m_tabs[static_cast<size_t>(nTab)].pWnd;
  m_tabs.erase(m_tabs.begin() + nTab);
  if (pWnd && pWnd->m_hWnd) pWnd->ShowWindow(SW_HIDE);
  if (m_nActive >= GetTabCount() || m_nActive == nTab) {
    // After the erase the same index names the next page. With tabs 0 to 2 and tab 1 active,
    // removing it makes the old tab 2 the new tab 1; without the reset ActivateTab(1) would return
    // at once and leave that page hidden. When no tab is left the index stays at -1.
    m_nActive = -1;
    if (GetTabCount()) ActivateTab(std::min(nTab, GetTabCount() - 1));
  } else if (m_nActive > nTab) {
    // The active page is the same but has moved down one place: with four tabs and tab 2 active,
    // removing tab 0 makes it tab 1. The parent is not notified.
    --m_nActive;
  }
  Invalidate();
  return TRUE;
}

// Activating the tab that is already active succeeds without a notification. Any other valid index
// notifies the parent, whether the switch came from the user or from a call in the program.
BOOL SECTabWndBase::ActivateTab(int nTab) {
  if (nTab < 0 || nTab >= GetTabCount()) return FALSE;
  if (nTab == m_nActive) return TRUE;
  // The page's window may have been destroyed while its CWnd object lives on, so the handle is
  // tested before the window is touched.
  if (m_nActive >= 0 && m_tabs[static_cast<size_t>(m_nActive)].pWnd->m_hWnd)
    m_tabs[static_cast<size_t>(m_nActive)].pWnd->ShowWindow(SW_HIDE);
  m_nActive = nTab;
  CWnd* pPage = m_tabs[static_cast<size_t>(nTab)].pWnd;
  if (pPage->m_hWnd) {
    const CRect page = GetPageRect();
    pPage->MoveWindow(&page);
    pPage->ShowWindow(SW_SHOW);
  }
  Invalidate();
  if (CWnd* pParent = GetParent()) {
    // Sent last and synchronously, so a parent that calls GetActiveTab from its handler already
    // gets the new tab.
    NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), TCN_SELCHANGE};
    pParent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&hdr));
  }
  return TRUE;
}

// An unknown window gives -1 from FindTab, which the index version refuses.
BOOL SECTabWndBase::ActivateTab(CWnd* pWnd) { return ActivateTab(FindTab(pWnd)); }

BOOL SECTabWndBase::GetActiveTab(int& nTab) const {
  nTab = m_nActive;
  return m_nActive >= 0;
}

BOOL SECTabWndBase::GetActiveTab(CWnd*& pWnd) const {
  pWnd = m_nActive >= 0 ? m_tabs[static_cast<size_t>(m_nActive)].pWnd : nullptr;
  return pWnd != nullptr;
}

BOOL SECTabWndBase::GetTabInfo(int nTab, CString& strLabel, CWnd*& pWnd) const {
  if (nTab < 0 || nTab >= GetTabCount()) return FALSE;
  strLabel = m_tabs[static_cast<size_t>(nTab)].strLabel;
  pWnd = m_tabs[static_cast<size_t>(nTab)].pWnd;
  return TRUE;
}

BOOL SECTabWndBase::RenameTab(int nTab, LPCTSTR lpszLabel) {
  if (nTab < 0 || nTab >= GetTabCount()) return FALSE;
  m_tabs[static_cast<size_t>(nTab)].strLabel = lpszLabel;
  Invalidate();
  return TRUE;
}

int SECTabWndBase::FindTab(const CWnd* pWnd) const {
  for (size_t i = 0; i < m_tabs.size(); ++i)
    if (m_tabs[i].pWnd == pWnd) return static_cast<int>(i);
  return -1;
}

int SECTabWndBase::TabHeight() const {
  CClientDC dc(const_cast<SECTabWndBase*>(this));
  dc.SelectObject(ctrlkit::FontOf(m_hWnd));
  return ctrlkit::LineHeight(dc) + 8;
}

int SECTabWndBase::TabWidth(const CString& strLabel) const {
  CClientDC dc(const_cast<SECTabWndBase*>(this));
  dc.SelectObject(ctrlkit::FontOf(m_hWnd));
  return dc.GetTextExtent(strLabel).cx + 16;
}

// A client area of 200 by 100 with a 20-pixel row on top gives (2, 22, 198, 98). In a window too
// small for the row and the frame the sides are clamped, so the result is empty and never
// inverted.
CRect SECTabWndBase::GetPageRect() const {
  CRect rc;
  GetClientRect(&rc);
  const int h = TabHeight();
  if (TabsOnTop()) rc.top = std::min(rc.bottom, rc.top + h);
  else rc.bottom = std::max(rc.top, rc.bottom - h);
  rc.DeflateRect(2, 2);  // the page's 3D frame
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

// Tabs lie side by side from 2 pixels in, so the position depends on the widths of the labels
// before it: after tabs 40 and 50 wide the third starts at 2 + 40 + 50 = 92. Nothing limits the
// row to the client width.
CRect SECTabWndBase::GetTabRect(int nTab) const {
  if (nTab < 0 || nTab >= GetTabCount()) return CRect();
  CRect client;
  GetClientRect(&client);
  const int h = TabHeight();
  int x = client.left + 2;
  for (int i = 0; i < nTab; ++i) x += TabWidth(m_tabs[static_cast<size_t>(i)].strLabel);
  const int w = TabWidth(m_tabs[static_cast<size_t>(nTab)].strLabel);
  return TabsOnTop() ? CRect(x, client.top, x + w, client.top + h) : CRect(x, client.bottom - h, x + w, client.bottom);
}

int SECTabWndBase::TabHitTest(CPoint pt) const {
  // PtInRect leaves out the right and bottom edges, so a point on the border of two tabs belongs
  // to the right-hand one.
  for (int i = 0; i < GetTabCount(); ++i)
    if (GetTabRect(i).PtInRect(pt)) return i;
  return -1;
}

void SECTabWndBase::LayoutPages() {
  const CRect page = GetPageRect();
  // Hidden pages are sized too; a page that has since been given another parent is left alone.
  for (const Tab& t : m_tabs)
    if (t.pWnd && t.pWnd->m_hWnd && t.pWnd->GetParent() == this) t.pWnd->MoveWindow(&page);
}

void SECTabWndBase::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  CRect frame = GetPageRect();
  // Undoes the 2-pixel inset of GetPageRect, so the edge is drawn just outside the page window.
  frame.InflateRect(2, 2);
  ctrlkit::DrawEdge3D(dc, frame, false);
  DrawTabs(&dc);
}

// OnPaint fills the whole background, so erasing beforehand would only cause flicker.
BOOL SECTabWndBase::OnEraseBkgnd(CDC*) { return TRUE; }

void SECTabWndBase::OnSize(UINT, int, int) {
  LayoutPages();
  Invalidate();
}

void SECTabWndBase::OnLButtonDown(UINT, CPoint point) {
  // OnKeyDown gets keys only while the tab window itself has the focus, so a click has to take it.
  SetFocus();
  const int hit = TabHitTest(point);
  if (hit >= 0) ActivateTab(hit);
}

void SECTabWndBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (GetTabCount() && ((ctrl && (nChar == VK_PRIOR || nChar == VK_NEXT)) || nChar == VK_LEFT || nChar == VK_RIGHT)) {
    const int step = nChar == VK_PRIOR || nChar == VK_LEFT ? -1 : 1;
    // Adding the count keeps the value from going negative and makes the step wrap: with three
    // tabs, left from tab 0 gives (0 - 1 + 3) % 3 = 2.
    ActivateTab((m_nActive + step + GetTabCount()) % GetTabCount());
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void SECTabWndBase::DrawTabs(CDC* pDC) {
  pDC->SelectObject(ctrlkit::FontOf(m_hWnd));
  for (int i = 0; i < GetTabCount(); ++i) {
    CRect rc = GetTabRect(i);
    pDC->FillSolidRect(&rc, GetSysColor(i == m_nActive ? COLOR_WINDOW : COLOR_BTNFACE));
    ctrlkit::DrawFlatFrame(*pDC, rc, GetSysColor(COLOR_BTNSHADOW));
    ctrlkit::DrawItemText(*pDC, m_tabs[static_cast<size_t>(i)].strLabel, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
  }
}

void SEC3DTabWnd::DrawTabs(CDC* pDC) {
  pDC->SelectObject(ctrlkit::FontOf(m_hWnd));
  const bool top = TabsOnTop();
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW),
                 dark = GetSysColor(COLOR_3DDKSHADOW), face = GetSysColor(COLOR_BTNFACE);
  for (int i = 0; i < GetTabCount(); ++i) {
    CRect rc = GetTabRect(i);
    const bool active = i == m_nActive;
    if (!active) rc.DeflateRect(0, 2);  // the active tab stands out, joined to its page
    // The shift brings the shrunken tab back against its page. With tabs on top, 0 to 20 becomes 2
    // to 18 and then 4 to 20, so only the outer edge draws back, by 4 pixels.
    if (!active) rc.OffsetRect(0, top ? 2 : -2);
    pDC->FillSolidRect(&rc, face);
    const int outer = top ? rc.top : rc.bottom - 1;
    // The outer line stops 2 pixels short of both sides and the side lines start 2 pixels in from
    // it, which makes the corners look rounded.
    pDC->FillSolidRect(CRect(rc.left + 2, outer, rc.right - 2, outer + 1), top ? light : dark);
    pDC->FillSolidRect(CRect(rc.left, rc.top + (top ? 2 : 0), rc.left + 1, rc.bottom - (top ? 0 : 2)), light);
    pDC->FillSolidRect(CRect(rc.right - 1, rc.top + (top ? 2 : 0), rc.right, rc.bottom - (top ? 0 : 2)), dark);
    pDC->FillSolidRect(CRect(rc.right - 2, rc.top + (top ? 1 : 0), rc.right - 1, rc.bottom - (top ? 0 : 1)), shadow);
    if (active) {  // no line between the active tab and its page
      const int join = top ? rc.bottom - 2 : rc.top;
      pDC->FillSolidRect(CRect(rc.left + 1, join, rc.right - 2, join + 2), face);
    }
    CRect text = rc;
    text.DeflateRect(4, 2);
    ctrlkit::DrawItemText(*pDC, m_tabs[static_cast<size_t>(i)].strLabel, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
    if (active && GetFocus() == this) ctrlkit::DrawFocusRect(*pDC, text);
  }
}
