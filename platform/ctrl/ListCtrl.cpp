/*
 * Implements a report-style list view: rows of texts under a header control, with selection,
 * focus, scrolling and notifications, plus CListCtrl, which turns its calls into LVM_ messages.
 * ListProc owns the rows, while the header child keeps column titles, widths and alignment;
 * m_subItems runs parallel to the header's columns and says which text of a row each column shows.
 * State changes on existing rows pass through ChangeState, which asks the parent, stores the bits
 * and then tells it; the input handlers reach it through Extend and SelectOnly. A parent's handler
 * can alter m_rows during a notification, so do not keep row references across one.
 */
#include "platform/ctrl/ListCtrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CListCtrl, CWnd)

namespace {

constexpr int kCellPad = 6;  // text inset in a cell, each side

// One item. The texts vector may be shorter than the number of columns, since it grows only when a
// text is set; state holds the LVIS_ bits.
struct Row {
  std::vector<CString> texts;  // by sub-item
  int image = 0;
  LPARAM param = 0;
  UINT state = 0;

  const CString& Text(int sub) const {
    // Static, so that the reference returned for a text that was not set stays valid after the
    // call.
    static const CString none;
    return sub >= 0 && sub < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(sub)] : none;
  }
  void SetText(int sub, const CString& s) {
    if (sub < 0) return;
    // Fills any gap with empty strings: setting sub-item 3 on a row with one text makes four.
    if (sub >= static_cast<int>(texts.size())) texts.resize(static_cast<size_t>(sub) + 1);
    texts[static_cast<size_t>(sub)] = s;
  }
};

class ListProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // Without column headers the header window is only hidden, not left out, because column
      // widths, titles and formats are stored in it.
      const DWORD style = WS_CHILD | ((cs->style & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE);
      m_hHeader = CreateWindowEx(0, WC_HEADER, "", style, 0, 0, cs->cx, HeaderHeight(hWnd), hWnd, nullptr);
      // A result of -1 from WM_CREATE makes the creation of the list fail.
      return m_hHeader ? 0 : -1;
    }
    case WM_SIZE:
      // The header spans the client width, taken from the low word of lParam; m_hHeader is null
      // until WM_CREATE has made the window.
      if (m_hHeader) CWnd::FromHandle(m_hHeader)->MoveWindow(0, 0, LOWORD(lParam), HeaderHeight(hWnd));
      return 0;
    case WM_SETFONT:
      // The header gets the same font, so that its text matches the one HeaderHeight measures
      // with.
      if (m_hHeader) ::SendMessage(m_hHeader, WM_SETFONT, wParam, lParam);
      return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(m_hHeader);
    case LVM_INSERTCOLUMN: {
      const auto* col = reinterpret_cast<const LVCOLUMN*>(lParam);
      if (i < 0) return -1;
      HDITEM hd;
      hd.mask = HDI_FORMAT | HDI_WIDTH | HDI_TEXT;
      // Fields missing from the mask get defaults: left aligned, 50 pixels wide, empty title. The
      // low two bits hold the alignment in both the list and the header format, hence the & 3 here
      // and in the column messages below.
      hd.fmt = ((col->mask & LVCF_FMT) ? col->fmt & 3 : LVCFMT_LEFT) | HDF_STRING;
      hd.cxy = (col->mask & LVCF_WIDTH) ? col->cx : 50;
      hd.pszText = (col->mask & LVCF_TEXT) ? col->pszText : const_cast<LPTSTR>("");
      const int at = static_cast<int>(::SendMessage(m_hHeader, HDM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hd)));
      if (at < 0) return -1;
      // Uses the position the header reports, not the one asked for, so that m_subItems stays in
      // step with the header's columns. Without LVCF_SUBITEM the column shows the sub-item of its
      // own position.
      m_subItems.insert(m_subItems.begin() + at, (col->mask & LVCF_SUBITEM) ? col->iSubItem : at);
      pWnd->Invalidate();
      return at;
    }
    case LVM_DELETECOLUMN:
      if (!ValidColumn(i)) return FALSE;
      ::SendMessage(m_hHeader, HDM_DELETEITEM, static_cast<WPARAM>(i), 0);
      // Removed together with the header's item to keep the two parallel. Row texts stay, so other
      // columns go on showing their own sub-items.
      m_subItems.erase(m_subItems.begin() + i);
      pWnd->Invalidate();
      return TRUE;
    case LVM_GETCOLUMN:
    case LVM_SETCOLUMN: {
      if (!ValidColumn(i)) return FALSE;
      auto* col = reinterpret_cast<LVCOLUMN*>(lParam);
      HDITEM hd;
      // Translates the list's column mask into the header's. The sub-item has no counterpart there
      // and is handled through m_subItems.
      hd.mask = ((col->mask & LVCF_FMT) ? HDI_FORMAT : 0) | ((col->mask & LVCF_WIDTH) ? HDI_WIDTH : 0) |
                ((col->mask & LVCF_TEXT) ? HDI_TEXT : 0);
      if (message == LVM_SETCOLUMN) {
        hd.fmt = (col->fmt & 3) | HDF_STRING;
        hd.cxy = col->cx;
        hd.pszText = col->pszText;
        if (col->mask & LVCF_SUBITEM) m_subItems[static_cast<size_t>(i)] = col->iSubItem;
        pWnd->Invalidate();
        return ::SendMessage(m_hHeader, HDM_SETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hd));
      }
      // Lends the caller's buffer to the header, so the title needs no copy back afterwards.
      hd.pszText = col->pszText;
      hd.cchTextMax = col->cchTextMax;
      ::SendMessage(m_hHeader, HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hd));
      if (col->mask & LVCF_FMT) col->fmt = hd.fmt & 3;
      if (col->mask & LVCF_WIDTH) col->cx = hd.cxy;
      if (col->mask & LVCF_SUBITEM) col->iSubItem = m_subItems[static_cast<size_t>(i)];
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
      return ValidColumn(i) ? ColumnWidth(i) : 0;
    case LVM_SETCOLUMNWIDTH:
      if (!ValidColumn(i)) return FALSE;
      // The width travels in 16 bits. The cast to short restores the negative LVSCW_ values:
      // 0xFFFF becomes -1, LVSCW_AUTOSIZE.
      SetColumnWidth(hWnd, i, static_cast<int>(static_cast<short>(LOWORD(lParam))));
      return TRUE;
    case LVM_GETSTRINGWIDTH:
      return TextWidth(hWnd, lParam ? reinterpret_cast<LPCTSTR>(lParam) : "");
    case LVM_GETITEMCOUNT:
      return Count();
    case LVM_INSERTITEM: {
      const auto* item = reinterpret_cast<const LVITEM*>(lParam);
      // An insertion creates a whole row, so it must name sub-item 0; further texts are set
      // afterwards.
      if (item->iSubItem != 0 || item->iItem < 0) return -1;
      // A position past the end appends: with 5 rows, a request for 1000 inserts at 5.
      const int at = std::min(item->iItem, Count());
      Row row;
      if (item->mask & LVIF_TEXT) row.SetText(0, item->pszText ? item->pszText : "");
      if (item->mask & LVIF_IMAGE) row.image = item->iImage;
      if (item->mask & LVIF_PARAM) row.param = item->lParam;
      if (item->mask & LVIF_STATE) row.state = item->state & item->stateMask;
      m_rows.insert(m_rows.begin() + at, row);
      // Keeps the anchor on the same row: an anchor of 3 becomes 4 after an insertion at 1.
      if (m_nAnchor >= at) ++m_nAnchor;
      // Sent after the insertion, so the parent can already query the row and finds its param in
      // the notification.
      Notify(hWnd, LVN_INSERTITEM, at, 0, 0, 0);
      pWnd->Invalidate();
      return at;
    }
    case LVM_DELETEITEM:
      if (!Valid(i)) return FALSE;
      // Sent before the row is erased, so the parent can still read it and receives its param, for
      // example to release what that refers to.
      Notify(hWnd, LVN_DELETEITEM, i, 0, 0, 0);
      m_rows.erase(m_rows.begin() + i);
      m_nTop = std::clamp(m_nTop, 0, std::max(0, Count() - 1));
      pWnd->Invalidate();
      return TRUE;
    case LVM_DELETEALLITEMS:
      // One notification with item -1 stands for the whole list; no LVN_DELETEITEM follows for
      // single rows. The rows still exist at this moment, so data attached to them can be released
      // here.
      Notify(hWnd, LVN_DELETEALLITEMS, -1, 0, 0, 0);
      m_rows.clear();
      m_nTop = 0;
      pWnd->Invalidate();
      return TRUE;
    case LVM_GETITEM: {
      auto* item = reinterpret_cast<LVITEM*>(lParam);
      if (!Valid(item->iItem)) return FALSE;
      const Row& row = m_rows[static_cast<size_t>(item->iItem)];
      // The sub-item selects only the text; image, param and state belong to the row as a whole.
      if (item->mask & LVIF_TEXT) ctrlkit::CopyText(row.Text(item->iSubItem), item->pszText, item->cchTextMax);
      if (item->mask & LVIF_IMAGE) item->iImage = row.image;
      if (item->mask & LVIF_PARAM) item->lParam = row.param;
      if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
      return TRUE;
    }
    case LVM_SETITEM: {
      const auto* item = reinterpret_cast<const LVITEM*>(lParam);
      if (!Valid(item->iItem)) return FALSE;
      Row& row = m_rows[static_cast<size_t>(item->iItem)];
      if (item->mask & LVIF_TEXT) row.SetText(item->iSubItem, item->pszText ? item->pszText : "");
      if (item->mask & LVIF_IMAGE) row.image = item->iImage;
      if (item->mask & LVIF_PARAM) row.param = item->lParam;
      // The row reference is not used after this call: ChangeState notifies the parent, whose
      // handler may insert or delete rows and leave the reference dangling.
      if (item->mask & LVIF_STATE) ChangeState(hWnd, item->iItem, item->state, item->stateMask);
      pWnd->Invalidate();
      return TRUE;
    }
    case LVM_SETITEMTEXT: {
      const auto* item = reinterpret_cast<const LVITEM*>(lParam);
      if (!Valid(i)) return FALSE;
      m_rows[static_cast<size_t>(i)].SetText(item->iSubItem, item->pszText ? item->pszText : "");
      pWnd->Invalidate();
      return TRUE;
    }
    case LVM_GETITEMTEXT: {
      auto* item = reinterpret_cast<LVITEM*>(lParam);
      if (!Valid(i)) return 0;
      const CString& s = m_rows[static_cast<size_t>(i)].Text(item->iSubItem);
      ctrlkit::CopyText(s, item->pszText, item->cchTextMax);
      // Returns the number of characters that fit beside the terminator: a text of 300 with
      // cchTextMax 257 gives 256. The CString form of GetItemText relies on this to notice a cut.
      return std::min(s.GetLength(), std::max(item->cchTextMax - 1, 0));
    }
    case LVM_SETITEMSTATE: {
      const auto* item = reinterpret_cast<const LVITEM*>(lParam);
      // An index of -1 applies the change to all rows, each with its own notifications if its bits
      // really change.
      if (i == -1) {
        for (int k = 0; k < Count(); ++k) ChangeState(hWnd, k, item->state, item->stateMask);
        return TRUE;
      }
      if (!Valid(i)) return FALSE;
      ChangeState(hWnd, i, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return Valid(i) ? static_cast<LRESULT>(m_rows[static_cast<size_t>(i)].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM: {
      // With both flags a row must have both bits. With neither, want is 0 and the next row
      // matches whatever its state.
      const UINT want = ((lParam & LVNI_SELECTED) ? LVIS_SELECTED : 0u) | ((lParam & LVNI_FOCUSED) ? LVIS_FOCUSED : 0u);
      // Starts after the given row, so -1 starts at row 0 and passing each result back in walks
      // through all matches.
      for (int k = std::max(i + 1, 0); k < Count(); ++k)
        if ((m_rows[static_cast<size_t>(k)].state & want) == want) return k;
      return -1;
    }
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
    case LVM_FINDITEM:
      return Find(i, *reinterpret_cast<const LVFINDINFO*>(lParam));
    case LVM_GETITEMRECT: {
      auto* rc = reinterpret_cast<RECT*>(lParam);
      // Rows above the view are refused, while rows below it still get the rectangle they would
      // have there.
      if (!Valid(i) || i < m_nTop) return FALSE;
      *rc = RowRect(hWnd, i);
      return TRUE;
    }
    case LVM_HITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      info->iItem = RowAt(hWnd, info->pt);
      info->iSubItem = 0;
      info->flags = info->iItem >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
      return info->iItem;
    }
    case LVM_ENSUREVISIBLE:
      if (!Valid(i)) return FALSE;
      ScrollTo(hWnd, i);
      return TRUE;
    case LVM_GETTOPINDEX:
      return m_nTop;
    case LVM_GETCOUNTPERPAGE:
      return Visible(hWnd);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = m_dwExStyle;
      // A mask of 0 means all bits. Otherwise only masked bits change: old 0x5 with mask 0x1 and
      // new value 0 gives 0x4.
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
      m_dwExStyle = (m_dwExStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
      pWnd->Invalidate();
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return m_dwExStyle;
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      // Turns a left click on a header item into LVN_COLUMNCLICK for the list's own parent, with
      // the column index in iSubItem.
      if (hdr->hwndFrom == m_hHeader && hdr->code == HDN_ITEMCLICK) {
        const auto* nm = reinterpret_cast<const NMHEADER*>(lParam);
        if (nm->iButton == 0) Notify(hWnd, LVN_COLUMNCLICK, -1, nm->iItem, 0, 0);
      } else if (hdr->hwndFrom == m_hHeader && hdr->code == HDN_ITEMCHANGED) {
        // A header change can alter column widths or alignment, which Paint reads back from the
        // header.
        pWnd->Invalidate();
      }
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(hWnd, message, CPoint(lParam));
      return 0;
    case WM_RBUTTONUP:
      NotifyClick(hWnd, NM_RCLICK, CPoint(lParam));
      // Still passed on after NM_RCLICK, since in Win32 the default handling of WM_RBUTTONUP is
      // what raises WM_CONTEXTMENU.
      return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_MOUSEWHEEL:
      // Three rows per wheel notch of 120, stopping where the last page is full.
      m_nTop = std::clamp(m_nTop - static_cast<short>(HIWORD(wParam)) / 40, 0, std::max(0, Count() - Visible(hWnd)));
      pWnd->Invalidate();
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hWnd, static_cast<UINT>(wParam));
      return 0;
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
  HWND m_hHeader = nullptr;
  std::vector<int> m_subItems;  // the sub-item each column shows
  std::vector<Row> m_rows;
  int m_nTop = 0;
  // The row from which a Shift range extends; Extend moves it on plain and Ctrl selection and
  // leaves it during Shift.
  int m_nAnchor = 0;
  DWORD m_dwExStyle = 0;

  int Count() const { return static_cast<int>(m_rows.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  int Columns() const { return static_cast<int>(m_subItems.size()); }
  bool ValidColumn(int c) const { return c >= 0 && c < Columns(); }

  int ColumnWidth(int c) const {
    HDITEM hd;
    hd.mask = HDI_WIDTH;
    ::SendMessage(m_hHeader, HDM_GETITEM, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hd));
    return hd.cxy;
  }

  // Makes a device context for each call, so measuring many texts costs one per text.
  static int TextWidth(HWND hWnd, const CString& s) {
    CClientDC dc(CWnd::FromHandle(hWnd));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    return dc.GetTextExtent(s).cx;
  }

  void SetColumnWidth(HWND hWnd, int c, int cx) {
    if (cx == LVSCW_AUTOSIZE) {
      cx = 0;
      // Measures this column's text in every row, visible or not, so the time grows with the row
      // count. The column index must be valid; LVM_SETCOLUMNWIDTH checks it first.
      for (const Row& row : m_rows) cx = std::max(cx, TextWidth(hWnd, row.Text(m_subItems[static_cast<size_t>(c)])));
      // Adds the inset on both sides that Paint takes off again: a widest text of 80 gives a
      // column of 92.
      cx += 2 * kCellPad;
    } else if (cx == LVSCW_AUTOSIZE_USEHEADER) {
      char text[256];
      HDITEM hd;
      hd.mask = HDI_TEXT;
      hd.pszText = text;
      hd.cchTextMax = sizeof text;
      ::SendMessage(m_hHeader, HDM_GETITEM, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hd));
      cx = TextWidth(hWnd, text) + 2 * kCellPad;
    }
    HDITEM hd;
    hd.mask = HDI_WIDTH;
    // Any other negative width ends up as 0.
    hd.cxy = std::max(cx, 0);
    ::SendMessage(m_hHeader, HDM_SETITEM, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hd));
    CWnd::FromHandle(hWnd)->Invalidate();
  }

  // Needs only the list's font and not the header window, so WM_CREATE can call it before that
  // window exists.
  static int HeaderHeight(HWND hWnd) {
    CClientDC dc(CWnd::FromHandle(hWnd));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    return ctrlkit::LineHeight(dc) + 6;
  }
  static int RowHeight(HWND hWnd) {
    CClientDC dc(CWnd::FromHandle(hWnd));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    return ctrlkit::LineHeight(dc) + 3;
  }
  // The area for rows, below the header if one is shown. Row positions, hit tests and page size
  // all start from it, so they agree.
  static CRect Inner(HWND hWnd) {
    CRect rc = ctrlkit::ClientRect(hWnd);
    if (!(ctrlkit::StyleOf(hWnd) & LVS_NOCOLUMNHEADER)) rc.top += HeaderHeight(hWnd);
    return rc;
  }
  int Visible(HWND hWnd) const { return std::max(1, Inner(hWnd).Height() / RowHeight(hWnd)); }
  // Depends only on the row count and the height; unlike the list box, it does not look at
  // WS_VSCROLL.
  bool HasScrollBar(HWND hWnd) const { return Count() > Visible(hWnd); }

  CRect RowRect(HWND hWnd, int i) const {
    const CRect inner = Inner(hWnd);
    const int h = RowHeight(hWnd);
    // With the area starting at 20, rows 18 high and m_nTop 5, row 7 starts at 20 + 2 * 18 = 56. A
    // row above the top gets a position above the area.
    const int y = inner.top + (i - m_nTop) * h;
    return {inner.left, y, inner.right - (HasScrollBar(hWnd) ? ctrlkit::kScrollBarWidth : 0), y + h};
  }
  int RowAt(HWND hWnd, CPoint pt) const {
    const CRect inner = Inner(hWnd);
    // Points outside the row area hit nothing. Points on the scroll bar strip do yield a row, so
    // OnButtonDown must test the bar first.
    if (!inner.PtInRect(pt)) return -1;
    const int i = m_nTop + (pt.y - inner.top) / RowHeight(hWnd);
    return Valid(i) ? i : -1;
  }
  void ScrollTo(HWND hWnd, int i) {
    const int visible = Visible(hWnd);
    if (i < m_nTop) m_nTop = i;
    else if (i >= m_nTop + visible) m_nTop = i - visible + 1;
    CWnd::FromHandle(hWnd)->Invalidate();
  }

  // The result is the parent's answer, which matters for LVN_ITEMCHANGING, where nonzero refuses
  // the change. For an index that is no row, such as -1, lParam is 0.
  LRESULT Notify(HWND hWnd, UINT code, int item, int sub, UINT newState, UINT oldState, UINT changed = 0) const {
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.iSubItem = sub;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = changed;
    nm.lParam = Valid(item) ? m_rows[static_cast<size_t>(item)].param : 0;
    return ctrlkit::NotifyParent(hWnd, nm.hdr, code);
  }

  void NotifyClick(HWND hWnd, UINT code, CPoint pt) const {
    NMLISTVIEW nm{};
    // Is -1 for a click on empty space, so the parent must check it before using it as a row.
    nm.iItem = RowAt(hWnd, pt);
    nm.ptAction = pt;
    ctrlkit::NotifyParent(hWnd, nm.hdr, code);
  }

  // Sets the masked state bits of one item, asking and telling the parent; one item at most is
  // focused, and one selected in a single-selection list.
  void ChangeState(HWND hWnd, int i, UINT state, UINT mask) {
    Row& row = m_rows[static_cast<size_t>(i)];
    const UINT old = row.state;
    // Bits outside the mask keep their value: a focused row (1) given LVIS_SELECTED (2) under that
    // mask becomes 3.
    const UINT now = (old & ~mask) | (state & mask);
    // No change means no notification, so callers can apply a state to all rows and only those
    // that differ are reported.
    if (now == old) return;
    // The nested calls only clear a bit, so they never enter these loops themselves and the
    // recursion stops after one level.
    if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
      for (int k = 0; k < Count(); ++k)
        if (k != i && (m_rows[static_cast<size_t>(k)].state & LVIS_FOCUSED)) ChangeState(hWnd, k, 0, LVIS_FOCUSED);
    if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (ctrlkit::StyleOf(hWnd) & LVS_SINGLESEL))
      for (int k = 0; k < Count(); ++k)
        if (k != i && (m_rows[static_cast<size_t>(k)].state & LVIS_SELECTED)) ChangeState(hWnd, k, 0, LVIS_SELECTED);
    if (Notify(hWnd, LVN_ITEMCHANGING, i, 0, now, old, LVIF_STATE)) return;  // refused
    // The handler of LVN_ITEMCHANGING may have deleted rows, so the index is checked again and the
    // row looked up anew.
    if (!Valid(i)) return;
    m_rows[static_cast<size_t>(i)].state = now;
    CWnd::FromHandle(hWnd)->Invalidate();
    Notify(hWnd, LVN_ITEMCHANGED, i, 0, now, old, LVIF_STATE);
  }

  // Passing -1 clears the whole selection and leaves the focus where it was, as only LVIS_SELECTED
  // is in the mask.
  void SelectOnly(HWND hWnd, int i) {
    for (int k = 0; k < Count(); ++k)
      if (k != i) ChangeState(hWnd, k, 0, LVIS_SELECTED);
    if (Valid(i)) ChangeState(hWnd, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }

  void Extend(HWND hWnd, int i, bool shift, bool ctrl) {
    // A single-selection list treats Shift and Ctrl clicks as plain ones.
    if (ctrlkit::StyleOf(hWnd) & LVS_SINGLESEL) shift = ctrl = false;
    if (shift) {
      const int a = std::min(m_nAnchor, i), b = std::max(m_nAnchor, i);
      // With anchor 2 and row 6, rows 2 to 6 become selected and the rest cleared. A later Shift
      // click on row 4 shrinks this to 2 to 4, because the anchor has not moved. Ctrl has no
      // effect together with Shift.
      for (int k = 0; k < Count(); ++k) ChangeState(hWnd, k, k >= a && k <= b ? LVIS_SELECTED : 0, LVIS_SELECTED);
      ChangeState(hWnd, i, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (ctrl) {
      // Reads the row directly, so the index must be valid; the callers check or clamp it.
      const bool sel = (m_rows[static_cast<size_t>(i)].state & LVIS_SELECTED) != 0;
      // Selection is toggled and focus set in one change, so the parent gets one pair of
      // notifications for this row instead of two.
      ChangeState(hWnd, i, (sel ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      m_nAnchor = i;
    } else {
      SelectOnly(hWnd, i);
      m_nAnchor = i;
    }
    ScrollTo(hWnd, i);
  }

  void OnButtonDown(HWND hWnd, UINT message, CPoint pt) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    pWnd->SetFocus();
    // Checks Inner as well, since the strip above the bar belongs to the header area.
    if (HasScrollBar(hWnd) && pt.x >= ctrlkit::ClientRect(hWnd).right - ctrlkit::kScrollBarWidth && Inner(hWnd).PtInRect(pt)) {
      CRect bar = Inner(hWnd);
      bar.left = bar.right - ctrlkit::kScrollBarWidth;
      m_nTop = ctrlkit::VScrollBarHit(bar, pt, m_nTop, Visible(hWnd), Count());
      pWnd->Invalidate();
      return;
    }
    const int i = RowAt(hWnd, pt);
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0, ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (message == WM_RBUTTONDOWN) {
      // A right press on a row already selected keeps a multiple selection intact, so a context
      // menu can act on all of it; any other row becomes the only selected one. The click itself
      // is reported on WM_RBUTTONUP.
      if (i >= 0 && !(m_rows[static_cast<size_t>(i)].state & LVIS_SELECTED)) Extend(hWnd, i, false, false);
      return;
    }
    if (i < 0) {
      // A plain click on empty space clears the selection; with Ctrl or Shift held it is kept.
      if (!ctrl && !shift) SelectOnly(hWnd, -1);
    } else {
      Extend(hWnd, i, shift, ctrl);
    }
    // Reported last, so the parent sees the selection as the click left it.
    NotifyClick(hWnd, message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK, pt);
  }

  void OnKeyDown(HWND hWnd, UINT vk) {
    if (Count() == 0) return;
    // The focus is kept only as a state bit on the rows, so it is searched for; -1 means that no
    // row has it.
    int focus = static_cast<int>(CWnd::FromHandle(hWnd)->SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    int to = focus;
    switch (vk) {
    case VK_UP: to = focus < 0 ? 0 : focus - 1; break;
    // With no focused row this gives -1 + 1 = 0, the first row, without a special case.
    case VK_DOWN: to = focus + 1; break;
    case VK_PRIOR: to = focus - Visible(hWnd) + 1; break;
    case VK_NEXT: to = focus + Visible(hWnd) - 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count() - 1; break;
    case VK_SPACE:
      // Ctrl+Space toggles the focused row; Space alone does nothing.
      if (focus >= 0 && (GetKeyState(VK_CONTROL) & 0x8000)) Extend(hWnd, focus, false, true);
      return;
    default: return;
    }
    // Takes targets that run past either end back to the first or last row, such as Page Up near
    // the top. The early return for an empty list keeps the upper bound from being -1.
    Extend(hWnd, std::clamp(to, 0, Count() - 1), shift, false);
  }

  int Find(int start, const LVFINDINFO& fi) const {
    const int n = Count();
    const int first = std::max(start + 1, 0);
    // With wrap all rows are visited and the starting row comes last: 5 rows and start 2 give 3,
    // 4, 0, 1, 2. Without it only 3 and 4 are. A start past the end makes the span negative, and
    // nothing is searched.
    const int span = (fi.flags & LVFI_WRAP) ? n : n - first;
    const CString text = fi.psz ? fi.psz : "";
    for (int k = 0; k < span; ++k) {
      const int i = (first + k) % std::max(n, 1);
      const Row& row = m_rows[static_cast<size_t>(i)];
      // A search by param takes precedence over the text flags. With neither kind of flag no row
      // matches, and the result is -1.
      if (fi.flags & LVFI_PARAM) {
        if (row.param == fi.lParam) return i;
      } else if (fi.flags & (LVFI_STRING | LVFI_PARTIAL)) {
        const CString& t = row.Text(0);
        // Compares the row's first text without regard to case; LVFI_PARTIAL accepts it as a
        // prefix, so "ab" finds "Abc".
        const bool match = (fi.flags & LVFI_PARTIAL) ? t.Left(text.GetLength()).CompareNoCase(text) == 0
                                                      : t.CompareNoCase(text) == 0;
        if (match) return i;
      }
    }
    return -1;
  }

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    const CRect rc = ctrlkit::ClientRect(hWnd);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    const bool focus = ctrlkit::HasFocus(hWnd);
    const bool enabled = pWnd->IsWindowEnabled() != FALSE;
    const bool always = (pWnd->GetStyle() & LVS_SHOWSELALWAYS) != 0;
    // Column rectangles are fetched from the header once per paint; only their left and right
    // edges are used for the cells.
    std::vector<CRect> cols;
    for (int c = 0; c < Columns(); ++c) {
      CRect r;
      ::SendMessage(m_hHeader, HDM_GETITEMRECT, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&r));
      cols.push_back(r);
    }
    const CRect inner = Inner(hWnd);
    // Keeps a row that is only partly visible from being drawn outside the row area.
    dc.IntersectClipRect(&inner);
    dc.SetBkMode(TRANSPARENT);
    for (int i = m_nTop; i < Count(); ++i) {
      CRect row = RowRect(hWnd, i);
      if (row.top >= inner.bottom) break;
      const Row& r = m_rows[static_cast<size_t>(i)];
      // The selection is hidden while the list has no focus, unless LVS_SHOWSELALWAYS is set, and
      // also while it is disabled.
      const bool sel = (r.state & LVIS_SELECTED) && enabled && (focus || always);
      if (sel) {
        CRect band = row;
        // The highlight ends at the last column, not at the window edge.
        if (!cols.empty()) band.right = std::min(band.right, cols.back().right);
        dc.FillSolidRect(&band, GetSysColor(focus ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      }
      // Highlighted text colour goes only with the focused highlight; the grey band of an
      // unfocused list keeps the normal colour.
      dc.SetTextColor(GetSysColor(!enabled ? COLOR_GRAYTEXT : sel && focus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      for (int c = 0; c < Columns(); ++c) {
        HDITEM hd;
        hd.mask = HDI_FORMAT;
        ::SendMessage(m_hHeader, HDM_GETITEM, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hd));
        CRect cell(cols[static_cast<size_t>(c)].left + kCellPad, row.top, cols[static_cast<size_t>(c)].right - kCellPad, row.bottom);
        const int align = hd.fmt & 3;
        // Looks the text up through m_subItems, so a column can show any sub-item, and one without
        // text in this row draws empty.
        dc.DrawText(r.Text(m_subItems[static_cast<size_t>(c)]), &cell,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                        (align == LVCFMT_CENTER ? DT_CENTER : align == LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT));
      }
      // Drawn after the cells on the row's last pixel line, so the highlight does not cover it.
      if (m_dwExStyle & LVS_EX_GRIDLINES) dc.FillSolidRect(row.left, row.bottom - 1, row.Width(), 1, GetSysColor(COLOR_BTNFACE));
      if (focus && (r.state & LVIS_FOCUSED)) ctrlkit::DrawFocusRect(dc, row);
    }
    if (HasScrollBar(hWnd)) {
      CRect bar = inner;
      bar.left = bar.right - ctrlkit::kScrollBarWidth;
      ctrlkit::DrawVScrollBar(dc, bar, m_nTop, Visible(hWnd), Count());
    }
  }
};

} // namespace

namespace ctrlkit {
// CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive, and with it for NM_DBLCLK to be sent.
void RegisterListCtrl() { RegisterControlClass(WC_LISTVIEW, &Make<ListProc>, CS_DBLCLKS, nullptr, RUNTIME_CLASS(CListCtrl)); }
} // namespace ctrlkit

namespace {
// T may be const, so this takes both the structures the procedure only reads and those it fills
// in.
template <class T>
LPARAM Ptr(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
WPARAM Idx(int i) { return static_cast<WPARAM>(static_cast<INT_PTR>(i)); }
} // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxInitControls();
  return CWnd::Create(WC_LISTVIEW, "", dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN col;
  col.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
  col.pszText = const_cast<LPTSTR>(lpszColumnHeading);
  col.fmt = nFormat;
  // A negative width means fit the heading: a title 40 pixels wide gives 52 with the inset on both
  // sides.
  col.cx = nWidth >= 0 ? nWidth : GetStringWidth(lpszColumnHeading) + 2 * kCellPad;
  // Without a sub-item the column shows the one with its own requested index.
  col.iSubItem = nSubItem >= 0 ? nSubItem : nCol;
  return InsertColumn(nCol, &col);
}
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, Idx(nCol), Ptr(pColumn)));
}
BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, Idx(nCol))); }
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const {
  return static_cast<BOOL>(SendMessage(LVM_GETCOLUMN, Idx(nCol), Ptr(pColumn)));
}
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMN, Idx(nCol), Ptr(pColumn)));
}
int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, Idx(nCol))); }
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  // Cut to 16 bits and widened again by the handler, so the LVSCW_ values get through but widths
  // above 32767 do not.
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, Idx(nCol), MAKELPARAM(static_cast<WORD>(cx), 0)));
}
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  // The cast is not checked at run time, so it needs the object mapped to the header window to be
  // a CHeaderCtrl.
  return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}
int CListCtrl::GetStringWidth(LPCTSTR lpsz) const { return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTH, 0, Ptr(lpsz))); }

int CListCtrl::InsertItem(const LVITEM* pItem) { return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, Ptr(pItem))); }
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  LVITEM item;
  item.mask = LVIF_TEXT;
  item.iItem = nItem;
  item.pszText = const_cast<LPTSTR>(lpszItem);
  return InsertItem(&item);
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = nItem;
  item.pszText = const_cast<LPTSTR>(lpszItem);
  item.iImage = nImage;
  return InsertItem(&item);
}
BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, Idx(nItem))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
BOOL CListCtrl::GetItem(LVITEM* pItem) const { return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, Ptr(pItem))); }
BOOL CListCtrl::SetItem(const LVITEM* pItem) { return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, Ptr(pItem))); }
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  LVITEM item;
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPTSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, Idx(nItem), Ptr(&item)));
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // Grows the buffer until the text fits.
  for (int size = 256;; size *= 4) {
    CString s;
    // The size excludes the terminator, hence the extra 1 for cchTextMax. A text of 300 first
    // returns 256, which equals the size, and succeeds on the second pass with 1024.
    const int n = GetItemText(nItem, nSubItem, s.GetBuffer(size), size + 1);
    s.ReleaseBuffer(n);
    // A result equal to the size may have been cut short, so only a smaller one is taken as
    // complete; a text of exactly 256 goes round once more.
    if (n < size) return s;
  }
}
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
  LVITEM item;
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  item.cchTextMax = nLen;
  // For an index that is no row the handler returns 0 without touching the buffer, so it is made
  // an empty string beforehand.
  if (lpszText && nLen > 0) lpszText[0] = '\0';
  return static_cast<int>(SendMessage(LVM_GETITEMTEXT, Idx(nItem), Ptr(&item)));
}
// Only the bits in nMask change, and an index of -1 addresses all rows: state 0 with mask
// LVIS_SELECTED clears the selection.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM item;
  item.state = nState;
  item.stateMask = nMask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, Idx(nItem), Ptr(&item)));
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, Idx(nItem), static_cast<LPARAM>(nMask)));
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEM item;
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  // An invalid row gives 0, the same as a row whose data is 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  LVITEM item;
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  item.lParam = static_cast<LPARAM>(dwData);
  return SetItem(&item);
}
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, Idx(nItem), nFlags));
}
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
int CListCtrl::FindItem(const LVFINDINFO* pFindInfo, int nStart) const {
  return static_cast<int>(SendMessage(LVM_FINDITEM, Idx(nStart), Ptr(pFindInfo)));
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  // The message takes the kind of rectangle in the left field on the way in; the answer then
  // overwrites the whole rectangle.
  lpRect->left = static_cast<LONG>(nCode);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, Idx(nItem), Ptr(lpRect)));
}
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO info{pt, 0, -1, 0};
  const int i = static_cast<int>(SendMessage(LVM_HITTEST, 0, Ptr(&info)));
  if (pFlags) *pFlags = info.flags;
  return i;
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, Idx(nItem), bPartialOK));
}
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  // The mask of 0 makes the new style replace all bits, and the previous style is returned.
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
