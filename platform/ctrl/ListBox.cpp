/*
 * Implements the list box as a window procedure that holds the items, selection and scroll
 * position, plus CListBox, a wrapper without data of its own. A wrapper call becomes an LB_
 * message; WindowProc answers it from the shared state or changes that state and invalidates, and
 * Paint later draws from it. Mouse and key input usually ends in Select or ExtendTo, with Notify
 * reporting the change. Once CBP_SETCOMBO has supplied a combo box, the same procedure acts as its
 * drop-down and reports selection changes there. Single selection lives in m_nCurSel, multiple
 * selection in the items' selected flags, so check Multiple before using either.
 */
#include "platform/ctrl/ListBox.h"

#include <algorithm>
#include <cstring>

#include "platform/ctrl/internal/ComboPopup.h"
#include "platform/ctrl/ControlKit.h"
#include "platform/ctrl/internal/ItemList.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CListBox, CWnd)

namespace {

// Selection changes made by LB_SETCURSEL, LB_SELECTSTRING or LB_SETSEL send no LBN_SELCHANGE;
// those made by the user do. A parent can therefore set the selection from its own handler without
// setting off a loop.
class ListBoxProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    const int n = m_list.Count();
    // Going through INT_PTR keeps the sign, so an index of -1 packed into wParam comes out as -1
    // again.
    const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case LB_ADDSTRING: {
      const int at = m_list.Add(Text(lParam), (ctrlkit::StyleOf(hWnd) & LBS_SORT) != 0);
      Inserted(hWnd, at);
      return at;
    }
    case LB_INSERTSTRING: {
      const int at = m_list.Insert(i, Text(lParam));
      if (at >= 0) Inserted(hWnd, at);
      return at < 0 ? LB_ERR : at;
    }
    case LB_DELETESTRING:
      if (!m_list.Delete(i)) return LB_ERR;
      // The selection follows its item: with item 5 selected, deleting item 2 makes it 4, and
      // deleting item 5 itself leaves nothing selected.
      if (m_nCurSel == i) m_nCurSel = -1;
      else if (m_nCurSel > i) --m_nCurSel;
      m_nCaret = std::min(m_nCaret, m_list.Count() - 1);
      // The inner max keeps the upper bound at 0 when the last item has gone; std::clamp needs a
      // bound that is not below the lower one.
      m_nTop = std::clamp(m_nTop, 0, std::max(0, m_list.Count() - 1));
      pWnd->Invalidate();
      return m_list.Count();
    case LB_RESETCONTENT:
      m_list.items.clear();
      m_nCurSel = -1;
      m_nCaret = 0;
      m_nTop = 0;
      pWnd->Invalidate();
      return 0;
    case LB_GETCOUNT:
      return n;
    case LB_GETCURSEL:
      // A multiple-selection list has no single current item, so the caret stands in for it, or
      // LB_ERR when the caret is on no item.
      return Multiple(hWnd) ? (m_list.Valid(m_nCaret) ? m_nCaret : LB_ERR) : m_nCurSel;
    case LB_SETCURSEL:
      if (Multiple(hWnd)) return LB_ERR;
      // An index outside the list clears the selection and returns LB_ERR, so a deliberate clear
      // with -1 gives the same result as a bad index.
      Select(hWnd, m_list.Valid(i) ? i : -1, false);
      return m_list.Valid(i) ? i : LB_ERR;
    case LB_GETSEL:
      if (!m_list.Valid(i)) return LB_ERR;
      return Multiple(hWnd) ? m_list.items[static_cast<size_t>(i)].selected : i == m_nCurSel;
    case LB_SETSEL: {
      if (!Multiple(hWnd)) return LB_ERR;
      // Here lParam carries the index and wParam the on/off flag, the reverse of the messages that
      // take their index in wParam.
      const int item = static_cast<int>(lParam);
      if (item == -1) {
        for (auto& it : m_list.items) it.selected = wParam != 0;
      } else if (m_list.Valid(item)) {
        m_list.items[static_cast<size_t>(item)].selected = wParam != 0;
        m_nCaret = item;
      } else {
        return LB_ERR;
      }
      pWnd->Invalidate();
      return 0;
    }
    case LB_GETSELCOUNT:
      if (!Multiple(hWnd)) return LB_ERR;
      return std::count_if(m_list.items.begin(), m_list.items.end(), [](const auto& it) { return it.selected; });
    case LB_GETSELITEMS: {
      // wParam is the capacity of the caller's array. Filling stops there, and the result is the
      // number of indexes written, in ascending order.
      if (!Multiple(hWnd)) return LB_ERR;
      int k = 0;
      for (int j = 0; j < n && k < i; ++j)
        if (m_list.items[static_cast<size_t>(j)].selected) reinterpret_cast<int*>(lParam)[k++] = j;
      return k;
    }
    case LB_GETTEXT:
      if (!m_list.Valid(i)) return LB_ERR;
      // The copy has no length limit: the buffer must hold LB_GETTEXTLEN characters plus the
      // terminator.
      std::strcpy(reinterpret_cast<char*>(lParam), m_list.items[static_cast<size_t>(i)].text.GetString());
      return m_list.items[static_cast<size_t>(i)].text.GetLength();
    case LB_GETTEXTLEN:
      return m_list.Valid(i) ? m_list.items[static_cast<size_t>(i)].text.GetLength() : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return m_list.Find(i, Text(lParam), message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      const int found = m_list.Find(i, Text(lParam), false);
      if (found >= 0) Select(hWnd, found, false);
      return found;
    }
    case LB_GETITEMDATA:
      return m_list.Valid(i) ? static_cast<LRESULT>(m_list.items[static_cast<size_t>(i)].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!m_list.Valid(i)) return LB_ERR;
      m_list.items[static_cast<size_t>(i)].data = static_cast<DWORD_PTR>(lParam);
      return 0;
    case LB_GETTOPINDEX:
      return m_nTop;
    case LB_SETTOPINDEX:
      if (!m_list.Valid(i)) return LB_ERR;
      // The top index stops where the last page is full: with 20 items and 8 visible, a request
      // for 15 gives 12. When all items fit, it is 0.
      m_nTop = std::min(i, std::max(0, n - Visible(hWnd)));
      pWnd->Invalidate();
      return 0;
    case LB_GETCARETINDEX:
      return m_nCaret;
    case LB_SETCARETINDEX:
      if (!m_list.Valid(i)) return LB_ERR;
      m_nCaret = i;
      ScrollTo(hWnd, i);
      return 0;
    case LB_GETITEMHEIGHT:
      return ItemHeight(hWnd);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(hWnd, CPoint(lParam), message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      // A drop-down list follows the pointer with no button held; a standalone list does so only
      // during a drag begun in OnButtonDown.
      if (m_hCombo || m_bTracking) {
        const int item = ItemAt(hWnd, CPoint(lParam));
        // ItemAt pulls points above or below the list onto its edge rows, so the rectangle test is
        // what stops the selection from moving while the pointer is outside. A drop-down passes
        // false, so hovering does not tell the combo of a change.
        if (item >= 0 && ctrlkit::ClientRect(hWnd).PtInRect(CPoint(lParam)) && !Multiple(hWnd)) Select(hWnd, item, !m_hCombo);
      }
      return 0;
    case WM_LBUTTONUP:
      if (m_bTracking) {
        m_bTracking = false;
        ReleaseCapture();
      }
      // wParam tells the combo whether the button came up inside the list.
      if (m_hCombo) ::SendMessage(m_hCombo, CBP_CLOSEUP, ctrlkit::ClientRect(hWnd).PtInRect(CPoint(lParam)), 0);
      return 0;
    case WM_MOUSEWHEEL:
      // One wheel notch is 120, so it moves three rows. The cast to short keeps the sign: turning
      // away from the user is positive and lowers the top index.
      m_nTop = std::clamp(m_nTop - static_cast<short>(HIWORD(wParam)) / 40, 0, std::max(0, n - Visible(hWnd)));
      pWnd->Invalidate();
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hWnd, static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR:
      OnChar(hWnd, static_cast<UINT>(wParam));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Repaints because the focus rectangle is drawn only while the list has the focus.
      pWnd->Invalidate();
      if (ctrlkit::StyleOf(hWnd) & LBS_NOTIFY) ctrlkit::NotifyParent(hWnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      pWnd->Invalidate();
      return 0;
    case CBP_SETCOMBO:
      m_hCombo = reinterpret_cast<HWND>(lParam);
      return 0;
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  ctrlkit::CItemList m_list;
  int m_nCurSel = -1;  // single selection
  int m_nCaret = 0;    // the item with the focus rectangle; the anchor of extended selection
  // The fixed end of a Shift range: plain and Ctrl selection in ExtendTo move it, Shift selection
  // leaves it in place.
  int m_nAnchor = 0;
  // Index of the first row shown. Painting and hit testing both count from it, so a change needs a
  // repaint to keep them in step.
  int m_nTop = 0;
  bool m_bTracking = false;
  HWND m_hCombo = nullptr;  // the combo box this list drops down for

  // A null text pointer is taken as an empty string.
  static CString Text(LPARAM l) { return l ? reinterpret_cast<LPCTSTR>(l) : ""; }
  static bool Multiple(HWND hWnd) { return (ctrlkit::StyleOf(hWnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

  void Inserted(HWND hWnd, int at) {
    // Keeps the selection on the same item: with item 3 selected, an insertion at 1 makes it 4.
    // The value -1 is below any insertion index and stays.
    if (m_nCurSel >= at) ++m_nCurSel;
    CWnd::FromHandle(hWnd)->Invalidate();
  }

  // Measured afresh from the window's font on each call, so there is no stored height to refresh
  // when the font changes. The font must be selected before LineHeight measures it.
  static int ItemHeight(HWND hWnd) {
    CClientDC dc(CWnd::FromHandle(hWnd));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    return ctrlkit::LineHeight(dc) + 1;
  }

  static CRect Inner(HWND hWnd) {
    CRect rc = ctrlkit::ClientRect(hWnd);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // Leaves room for the sunken edge; Paint draws that edge under the same condition, so the two
    // tests must change together.
    if ((pWnd->GetStyle() & WS_BORDER) || (pWnd->GetExStyle() & WS_EX_CLIENTEDGE)) rc.DeflateRect(2, 2);
    return rc;
  }

  bool HasScrollBar(HWND hWnd) const {
    // Works from Inner and not ItemArea, because ItemArea calls this method to learn whether to
    // give up width for the bar.
    return (ctrlkit::StyleOf(hWnd) & WS_VSCROLL) && m_list.Count() > Inner(hWnd).Height() / ItemHeight(hWnd);
  }

  CRect ItemArea(HWND hWnd) const {
    CRect rc = Inner(hWnd);
    if (HasScrollBar(hWnd)) rc.right -= ctrlkit::kScrollBarWidth;
    return rc;
  }

  // At least 1 even when the window is lower than a row, so paging and scrolling arithmetic has a
  // usable page size.
  int Visible(HWND hWnd) const { return std::max(1, Inner(hWnd).Height() / ItemHeight(hWnd)); }

  int ItemAt(HWND hWnd, CPoint pt) const {
    const CRect rc = ItemArea(hWnd);
    // Only y matters. With the area starting at 2, rows 15 high and m_nTop 4, y = 40 gives 4 + 38
    // / 15 = 6. Blank space below the last item gives -1.
    const int item = m_nTop + (std::clamp(pt.y, rc.top, rc.bottom - 1) - rc.top) / ItemHeight(hWnd);
    return m_list.Valid(item) ? item : -1;
  }

  // Scrolls by the least amount that shows the item: with top 0 and 6 visible rows, item 9 moves
  // the top to 4, which puts it on the last full row.
  void ScrollTo(HWND hWnd, int item) {
    const int visible = Visible(hWnd);
    if (item < m_nTop) m_nTop = item;
    else if (item >= m_nTop + visible) m_nTop = item - visible + 1;
    CWnd::FromHandle(hWnd)->Invalidate();
  }

  // Makes item the single selection (or, in a multiple-selection list, the caret); bNotify: the
  // user did it, so the parent hears LBN_SELCHANGE.
  void Select(HWND hWnd, int item, bool bNotify) {
    // Must be worked out before m_nCurSel is overwritten; it keeps a click on the item already
    // selected from being reported as a change.
    const bool changed = item != m_nCurSel;
    m_nCurSel = item;
    // Clearing with -1 leaves the caret and the scroll position where they were.
    if (item >= 0) {
      m_nCaret = item;
      ScrollTo(hWnd, item);
    }
    CWnd::FromHandle(hWnd)->Invalidate();
    if (bNotify && changed) Notify(hWnd, LBN_SELCHANGE);
  }

  void Notify(HWND hWnd, WORD code) const {
    // A combo receives CBP_SELCHANGE whatever the code is, and regardless of LBS_NOTIFY.
    if (m_hCombo) ::SendMessage(m_hCombo, CBP_SELCHANGE, 0, 0);
    else if (ctrlkit::StyleOf(hWnd) & LBS_NOTIFY) ctrlkit::NotifyParent(hWnd, code);
  }

  void OnButtonDown(HWND hWnd, CPoint pt, bool bDouble) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (m_hCombo && !ctrlkit::ClientRect(hWnd).PtInRect(pt)) {
      ::SendMessage(m_hCombo, CBP_CLOSEUP, FALSE, 0);
      return;
    }
    // A drop-down does not take the focus when clicked.
    if (!m_hCombo) pWnd->SetFocus();
    // The bar is tested before the rows because ItemAt ignores x and would take a click on the bar
    // for a click on an item.
    if (HasScrollBar(hWnd) && pt.x >= ItemArea(hWnd).right) {
      CRect bar = Inner(hWnd);
      bar.left = bar.right - ctrlkit::kScrollBarWidth;
      m_nTop = ctrlkit::VScrollBarHit(bar, pt, m_nTop, Visible(hWnd), m_list.Count());
      pWnd->Invalidate();
      return;
    }
    const int item = ItemAt(hWnd, pt);
    if (item < 0) return;
    const DWORD style = pWnd->GetStyle();
    // If both multiple styles are set, this branch wins; OnKeyDown tests them in the same order.
    if (style & LBS_MULTIPLESEL) {
      m_list.items[static_cast<size_t>(item)].selected = !m_list.items[static_cast<size_t>(item)].selected;
      m_nCaret = item;
      pWnd->Invalidate();
      Notify(hWnd, LBN_SELCHANGE);
    } else if (style & LBS_EXTENDEDSEL) {
      ExtendTo(hWnd, item, (GetKeyState(VK_SHIFT) & 0x8000) != 0, (GetKeyState(VK_CONTROL) & 0x8000) != 0);
    } else {
      Select(hWnd, item, true);
      if (!m_hCombo) {
        // Capture keeps mouse messages coming during the drag, including the WM_LBUTTONUP that
        // clears m_bTracking and releases it.
        pWnd->SetCapture();
        m_bTracking = true;
      }
    }
    if (bDouble) Notify(hWnd, LBN_DBLCLK);
  }

  void ExtendTo(HWND hWnd, int item, bool shift, bool ctrl) {
    if (shift) {
      const int a = std::min(m_nAnchor, item), b = std::max(m_nAnchor, item);
      // Without Ctrl, items outside the range are cleared; with Ctrl they keep their state. For
      // anchor 2 and item 5, items 2 to 5 become selected.
      for (int j = 0; j < m_list.Count(); ++j)
        if (!ctrl || (j >= a && j <= b)) m_list.items[static_cast<size_t>(j)].selected = j >= a && j <= b;
    } else if (ctrl) {
      m_list.items[static_cast<size_t>(item)].selected = !m_list.items[static_cast<size_t>(item)].selected;
      m_nAnchor = item;
    } else {
      for (int j = 0; j < m_list.Count(); ++j) m_list.items[static_cast<size_t>(j)].selected = j == item;
      m_nAnchor = item;
    }
    m_nCaret = item;
    ScrollTo(hWnd, item);
    Notify(hWnd, LBN_SELCHANGE);
  }

  void OnKeyDown(HWND hWnd, UINT vk) {
    const int n = m_list.Count();
    // With no items the clamp below would get an upper bound of -1.
    if (n == 0) return;
    const int from = Multiple(hWnd) ? m_nCaret : std::max(m_nCurSel, 0);
    int to = from;
    switch (vk) {
    // With nothing selected, Up and Down both go to the first item. Without this case Down would
    // skip it, since from has already been raised to 0.
    case VK_UP: to = m_nCurSel < 0 && !Multiple(hWnd) ? 0 : from - 1; break;
    case VK_DOWN: to = m_nCurSel < 0 && !Multiple(hWnd) ? 0 : from + 1; break;
    // Paging keeps one row of overlap: with 6 visible rows, Page Up from 10 goes to 5.
    case VK_PRIOR: to = from - Visible(hWnd) + 1; break;
    case VK_NEXT: to = from + Visible(hWnd) - 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_SPACE:
      if (ctrlkit::StyleOf(hWnd) & LBS_MULTIPLESEL) {
        m_list.items[static_cast<size_t>(m_nCaret)].selected = !m_list.items[static_cast<size_t>(m_nCaret)].selected;
        CWnd::FromHandle(hWnd)->Invalidate();
        Notify(hWnd, LBN_SELCHANGE);
      }
      return;
    case VK_RETURN:
      if (m_hCombo) ::SendMessage(m_hCombo, CBP_CLOSEUP, TRUE, 0);
      return;
    default: return;
    }
    to = std::clamp(to, 0, n - 1);
    if (ctrlkit::StyleOf(hWnd) & LBS_MULTIPLESEL) {
      // In this mode the arrows move only the caret; selecting is left to Space.
      m_nCaret = to;
      ScrollTo(hWnd, to);
    } else if (ctrlkit::StyleOf(hWnd) & LBS_EXTENDEDSEL) {
      ExtendTo(hWnd, to, (GetKeyState(VK_SHIFT) & 0x8000) != 0, false);
    } else {
      Select(hWnd, to, true);
    }
  }

  void OnChar(HWND hWnd, UINT ch) {
    // Control characters such as Enter and Tab also arrive as WM_CHAR and are dropped here.
    if (ch < 32 || ch > 255 || Multiple(hWnd)) return;
    // Searches for the typed character as a one-letter string, giving the current selection as the
    // starting point.
    const int found = m_list.Find(m_nCurSel, CString(static_cast<char>(ch), 1), false);
    if (found >= 0) Select(hWnd, found, true);
  }

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    CRect rc = ctrlkit::ClientRect(hWnd);
    if ((pWnd->GetStyle() & WS_BORDER) || (pWnd->GetExStyle() & WS_EX_CLIENTEDGE)) ctrlkit::DrawEdge3D(dc, rc, true);
    else if (m_hCombo) ctrlkit::DrawFlatFrame(dc, rc, GetSysColor(COLOR_WINDOWFRAME));
    const bool enabled = pWnd->IsWindowEnabled() != FALSE;
    dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    const CRect area = ItemArea(hWnd);
    const int h = ItemHeight(hWnd);
    const bool focus = ctrlkit::HasFocus(hWnd);
    const bool multiple = Multiple(hWnd);
    // Runs until a row would start below the area, so a last row that fits only in part is still
    // drawn.
    for (int j = m_nTop, y = area.top; j < m_list.Count() && y < area.bottom; ++j, y += h) {
      const auto& item = m_list.items[static_cast<size_t>(j)];
      const bool sel = multiple ? item.selected : j == m_nCurSel;
      ctrlkit::DrawListItem(dc, item.text, CRect(area.left, y, area.right, y + h), sel, focus && j == m_nCaret, enabled);
    }
    if (HasScrollBar(hWnd)) {
      CRect bar = Inner(hWnd);
      bar.left = bar.right - ctrlkit::kScrollBarWidth;
      ctrlkit::DrawVScrollBar(dc, bar, m_nTop, Visible(hWnd), m_list.Count());
    }
  }
};

} // namespace

namespace ctrlkit {
void RegisterListBox() {
  // Both classes share one procedure. ComboLBox is registered without CS_DBLCLKS, so a quick
  // second click there arrives as another WM_LBUTTONDOWN.
  RegisterControlClass("ListBox", &Make<ListBoxProc>, CS_DBLCLKS, nullptr, RUNTIME_CLASS(CListBox));
  RegisterControlClass("ComboLBox", &Make<ListBoxProc>, 0, nullptr, RUNTIME_CLASS(CListBox));
}
} // namespace ctrlkit

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // Comes first because the window is then created by class name.
  AfxInitControls();
  return CWnd::Create("ListBox", "", dwStyle, rect, pParentWnd, nID);
}

namespace {
LPARAM Str(LPCTSTR s) { return reinterpret_cast<LPARAM>(s); }
WPARAM Idx(int i) { return static_cast<WPARAM>(static_cast<INT_PTR>(i)); }
} // namespace

int CListBox::AddString(LPCTSTR lpszItem) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, Str(lpszItem))); }
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
  return static_cast<int>(SendMessage(LB_INSERTSTRING, Idx(nIndex), Str(lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, Idx(nSelect))); }
int CListBox::GetSel(int nIndex) const { return static_cast<int>(SendMessage(LB_GETSEL, Idx(nIndex))); }
// Passes the flag in wParam and the index in lParam, as LB_SETSEL expects.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return static_cast<int>(SendMessage(LB_SETSEL, bSelect ? 1 : 0, nIndex)); }
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
  return static_cast<int>(SendMessage(LB_GETSELITEMS, Idx(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const {
  return static_cast<int>(SendMessage(LB_GETTEXT, Idx(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
// Asks for the length first to size the buffer. A bad index gives an empty string, the same as an
// item with no text.
void CListBox::GetText(int nIndex, CString& rString) const {
  const int n = GetTextLen(nIndex);
  if (n < 0) {
    rString.Empty();
    return;
  }
  GetText(nIndex, rString.GetBuffer(n));
  // Makes the string take its length from the terminator that the copy wrote.
  rString.ReleaseBuffer();
}
int CListBox::GetTextLen(int nIndex) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, Idx(nIndex))); }
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const {
  return static_cast<int>(SendMessage(LB_FINDSTRING, Idx(nStartAfter), Str(lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, Idx(nIndexStart), Str(lpszFind)));
}
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
  return static_cast<int>(SendMessage(LB_SELECTSTRING, Idx(nStartAfter), Str(lpszItem)));
}
// A bad index gives LB_ERR cast to DWORD_PTR, all bits set, which cannot be told from an item
// storing that value.
DWORD_PTR CListBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, Idx(nIndex))); }
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(SendMessage(LB_SETITEMDATA, Idx(nIndex), static_cast<LPARAM>(dwItemData)));
}
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, Idx(nIndex))); }
int CListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int nIndex, BOOL) { return static_cast<int>(SendMessage(LB_SETCARETINDEX, Idx(nIndex))); }
// Rows share one height, so the index has no effect on the result.
int CListBox::GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, Idx(nIndex))); }
