/*
 * Implements the tab control as a window procedure, TabProc, which holds the tabs and the current
 * index, and a thin wrapper, CTabCtrl, whose methods send it TCM_ messages. Tab positions are not
 * stored: painting, hit testing and clicks derive them from the control's font and the tab texts
 * through TabRect. Clicks and arrow keys go through Choose, which consults the parent, while the
 * messages change the selection directly. The current index is -1 while there are no tabs and a
 * valid index otherwise, so inserting and deleting must adjust it.
 */
#include "platform/ctrl/TabCtrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CTabCtrl, CWnd)

namespace {

constexpr int kPadX = 6;

// The defaults are what a new tab keeps for the fields that the mask of its TCITEM leaves out.
struct Tab {
  CString text;
  int image = -1;
  LPARAM param = 0;
};

class TabProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // Going through INT_PTR keeps the sign: a -1 that the wrapper widened to WPARAM is -1 again
    // here and fails the index checks.
    const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(m_tabs.size());
    case TCM_INSERTITEM: {
      if (i < 0) return -1;
      // An index past the end appends: with three tabs, 10 becomes 3.
      const int at = std::min(i, Count());
      Tab tab;
      Apply(tab, *reinterpret_cast<const TCITEM*>(lParam));
      m_tabs.insert(m_tabs.begin() + at, tab);
      // The first tab becomes the current one. Later, an insertion at or before the current tab
      // moves the index along, so that the same tab stays chosen: with tab 1 current, inserting at
      // 0 makes it 2.
      if (m_nCurSel < 0) m_nCurSel = 0;
      else if (at <= m_nCurSel && Count() > 1) ++m_nCurSel;
      pWnd->Invalidate();
      return at;
    }
    case TCM_SETITEM:
      if (!Valid(i)) return FALSE;
      Apply(m_tabs[static_cast<size_t>(i)], *reinterpret_cast<const TCITEM*>(lParam));
      pWnd->Invalidate();
      return TRUE;
    case TCM_GETITEM: {
      if (!Valid(i)) return FALSE;
      auto* item = reinterpret_cast<TCITEM*>(lParam);
      const Tab& tab = m_tabs[static_cast<size_t>(i)];
      if (item->mask & TCIF_TEXT) ctrlkit::CopyText(tab.text, item->pszText, item->cchTextMax);
      if (item->mask & TCIF_IMAGE) item->iImage = tab.image;
      if (item->mask & TCIF_PARAM) item->lParam = tab.param;
      return TRUE;
    }
    case TCM_DELETEITEM:
      if (!Valid(i)) return FALSE;
      m_tabs.erase(m_tabs.begin() + i);
      // Count() is already the count after the erase. With three tabs and 2 current, deleting 0
      // gives 2 >= 2, so the index becomes 1, which is the same tab. Deleting the current tab in
      // the middle leaves the index alone, so the next tab becomes current; deleting the only tab
      // gives -1.
      if (m_nCurSel >= Count() || (m_nCurSel == i && Count() == 0)) m_nCurSel = Count() - 1;
      else if (i < m_nCurSel) --m_nCurSel;
      pWnd->Invalidate();
      return TRUE;
    case TCM_DELETEALLITEMS:
      m_tabs.clear();
      m_nCurSel = -1;
      pWnd->Invalidate();
      return TRUE;
    case TCM_GETCURSEL:
      return m_nCurSel;
    case TCM_SETCURSEL: {
      // A refused index leaves the selection as it was.
      if (!Valid(i)) return -1;
      const int old = m_nCurSel;
      m_nCurSel = i;
      pWnd->Invalidate();
      return old;
    }
    case TCM_GETITEMRECT:
      if (!Valid(i)) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = TabRect(hWnd, i);
      return TRUE;
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      info->flags = 1;  // nowhere
      for (int t = 0; t < Count(); ++t)
        if (TabRect(hWnd, t).PtInRect(info->pt)) {
          info->flags = 6;  // on the item
          return t;
        }
      return -1;
    }
    case TCM_ADJUSTRECT: {
      CRect* rc = reinterpret_cast<CRect*>(lParam);
      // With a row height of 19, shrinking moves the top edge down by 21 and the other edges
      // inward by 2; enlarging is the exact inverse. The answer goes back in the caller's
      // rectangle.
      const int top = RowHeight(hWnd);
      if (wParam) rc->InflateRect(2, 2 + top, 2, 2);
      else rc->DeflateRect(2, 2 + top, 2, 2);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      const CPoint pt(lParam);
      for (int t = 0; t < Count(); ++t)
        if (TabRect(hWnd, t).PtInRect(pt)) {
          // The focus moves before Choose, so the parent's notification handlers run with the
          // focus already here.
          if (pWnd->GetStyle() & WS_TABSTOP) pWnd->SetFocus();
          Choose(hWnd, t);
          break;
        }
      return 0;
    }
    case WM_KEYDOWN:
      // The keys stop at the first and last tab instead of going round; with no tabs, the index of
      // -1 fails both tests.
      if (wParam == VK_LEFT && m_nCurSel > 0) Choose(hWnd, m_nCurSel - 1);
      else if (wParam == VK_RIGHT && m_nCurSel + 1 < Count()) Choose(hWnd, m_nCurSel + 1);
      return 0;
    case WM_GETDLGCODE:
      // Without this answer a dialog would take the arrow keys to move between its controls, and
      // WM_KEYDOWN would not get them.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      pWnd->Invalidate();
      return 0;
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  std::vector<Tab> m_tabs;
  int m_nCurSel = -1;

  int Count() const { return static_cast<int>(m_tabs.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }

  // Writes just the fields named in the mask, so TCM_SETITEM can change a tab's text and keep its
  // param. A null text counts as empty.
  static void Apply(Tab& tab, const TCITEM& item) {
    if (item.mask & TCIF_TEXT) tab.text = item.pszText ? item.pszText : "";
    if (item.mask & TCIF_IMAGE) tab.image = item.iImage;
    if (item.mask & TCIF_PARAM) tab.param = item.lParam;
  }

  // The font has to be selected before measuring, or the height would be that of another font than
  // the one Paint uses.
  static int RowHeight(HWND hWnd) {
    CClientDC dc(CWnd::FromHandle(hWnd));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    return ctrlkit::LineHeight(dc) + 6;
  }

  // Adds up the widths of the tabs before i, so i must be valid. With text widths of 30 and 40,
  // tab 0 spans x 2 to 44 and tab 1 spans 44 to 96. The height formula must stay equal to
  // RowHeight, since the bottom of the tabs is where the body begins.
  CRect TabRect(HWND hWnd, int i) const {
    CClientDC dc(CWnd::FromHandle(hWnd));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    const int h = ctrlkit::LineHeight(dc) + 6;
    int x = 2;
    for (int t = 0; t < i; ++t) x += dc.GetTextExtent(m_tabs[static_cast<size_t>(t)].text).cx + 2 * kPadX;
    const int w = dc.GetTextExtent(m_tabs[static_cast<size_t>(i)].text).cx + 2 * kPadX;
    return {x, 2, x + w, h};
  }

  // Choosing the current tab again notifies nobody. The index changes between the two
  // notifications: a TCN_SELCHANGING handler still reads the old selection with GetCurSel, a
  // TCN_SELCHANGE handler the new one.
  void Choose(HWND hWnd, int t) {
    if (t == m_nCurSel) return;
    NMHDR hdr{};
    if (ctrlkit::NotifyParent(hWnd, hdr, TCN_SELCHANGING)) return;
    m_nCurSel = t;
    CWnd::FromHandle(hWnd)->Invalidate();
    NMHDR hdr2{};
    ctrlkit::NotifyParent(hWnd, hdr2, TCN_SELCHANGE);
  }

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    const CRect rc = ctrlkit::ClientRect(hWnd);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    const int row = RowHeight(hWnd);
    CRect body(rc.left, rc.top + row, rc.right, rc.bottom);
    // The body's edge comes before the tabs, so that the chosen tab can paint over part of it.
    ctrlkit::DrawEdge3D(dc, body, false);
    const bool enabled = pWnd->IsWindowEnabled() != FALSE;
    for (int t = 0; t < Count(); ++t) {
      CRect tab = TabRect(hWnd, t);
      const bool sel = t == m_nCurSel;
      // The chosen tab grows one pixel below the row, over the body's top line: with a row of 19
      // it spans y 0 to 20, while the body starts at 19.
      if (sel) tab.InflateRect(2, 2, 2, 1);
      else tab.bottom = rc.top + row;
      // Raised on three sides; the chosen tab joins the body.
      CRect face = tab;
      dc.FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
      dc.FillSolidRect(face.left, face.top, 1, face.Height(), GetSysColor(COLOR_BTNHIGHLIGHT));
      dc.FillSolidRect(face.left, face.top, face.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
      dc.FillSolidRect(face.right - 1, face.top + 1, 1, face.Height() - 1, GetSysColor(COLOR_3DDKSHADOW));
      dc.FillSolidRect(face.right - 2, face.top + 1, 1, face.Height() - 1, GetSysColor(COLOR_BTNSHADOW));
      CRect text = tab;
      text.top += sel ? 1 : 2;
      ctrlkit::DrawItemText(dc, m_tabs[static_cast<size_t>(t)].text, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
      if (sel && ctrlkit::HasFocus(hWnd)) {
        CRect focus = tab;
        focus.DeflateRect(3, 3);
        ctrlkit::DrawFocusRect(dc, focus);
      }
    }
  }
};

} // namespace

namespace ctrlkit {
void RegisterTabCtrl() { RegisterControlClass(WC_TABCONTROL, &Make<TabProc>, 0, nullptr, RUNTIME_CLASS(CTabCtrl)); }
} // namespace ctrlkit

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxInitControls();
  return CWnd::Create(WC_TABCONTROL, "", dwStyle, rect, pParentWnd, nID);
}
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  TCITEM item;
  item.mask = TCIF_TEXT;
  // The cast only satisfies the field's type; insertion reads the text in Apply and does not write
  // to it.
  item.pszText = const_cast<LPTSTR>(lpszItem);
  return InsertItem(nItem, &item);
}
LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem) {
  return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) {
  return static_cast<BOOL>(SendMessage(TCM_SETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}
int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const {
  return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) {
  SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}
