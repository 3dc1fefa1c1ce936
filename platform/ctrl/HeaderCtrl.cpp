/*
 * Runs a row of column buttons as a window procedure, with a wrapper class that sends it messages.
 * The items sit in a vector from left to right, each storing only its width; positions are summed
 * up from the widths whenever something is drawn or hit. A button press becomes either a resize or
 * a pressed item, and moving and releasing the mouse act on whichever it was, telling the parent.
 * Items marked as owner-drawn are handed out through WM_DRAWITEM, which the wrapper passes to a
 * virtual method when it is notified of it.
 */
#include "platform/ctrl/HeaderCtrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CHeaderCtrl, CWnd)

namespace {

constexpr int kDividerGrip = 3;  // pixels each side of a divider that start a resize

// The defaults hold for each field that the mask of an inserted HDITEM leaves out, so an item
// inserted without HDI_WIDTH is 50 wide.
struct Item {
  CString text;
  int width = 50;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM param = 0;
  int image = 0;
};

// At most one of m_nPressed and m_nResizing is set at a time, and -1 means none. Both are indexes
// into m_items.
class HeaderProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case HDM_GETITEMCOUNT:
      return Count();
    case HDM_INSERTITEM: {
      if (i < 0) return -1;
      // An index past the end appends, and the index really used is returned. With 3 items,
      // inserting at 10 returns 3.
      const int at = std::min(i, Count());
      Item item;
      Apply(item, *reinterpret_cast<const HDITEM*>(lParam));
      m_items.insert(m_items.begin() + at, item);
      pWnd->Invalidate();
      return at;
    }
    case HDM_DELETEITEM:
      if (!Valid(i)) return FALSE;
      m_items.erase(m_items.begin() + i);
      pWnd->Invalidate();
      return TRUE;
    case HDM_SETITEM:
      if (!Valid(i)) return FALSE;
      Apply(m_items[static_cast<size_t>(i)], *reinterpret_cast<const HDITEM*>(lParam));
      pWnd->Invalidate();
      return TRUE;
    case HDM_GETITEM: {
      if (!Valid(i)) return FALSE;
      auto* out = reinterpret_cast<HDITEM*>(lParam);
      const Item& item = m_items[static_cast<size_t>(i)];
      if (out->mask & HDI_WIDTH) out->cxy = item.width;
      if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
      if (out->mask & HDI_LPARAM) out->lParam = item.param;
      if (out->mask & HDI_IMAGE) out->iImage = item.image;
      if (out->mask & HDI_TEXT) ctrlkit::CopyText(item.text, out->pszText, out->cchTextMax);
      return TRUE;
    }
    case HDM_GETITEMRECT:
      if (!Valid(i)) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hWnd, i);
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const CPoint pt(lParam);
      m_nButton = message == WM_LBUTTONDOWN ? 0 : message == WM_RBUTTONDOWN ? 1 : 2;
      // Only the left button can resize, and a divider wins over the item below it, so a press
      // close to an edge does not become a click.
      m_nResizing = m_nButton == 0 ? DividerAt(hWnd, pt) : -1;
      m_nPressed = m_nResizing < 0 ? ItemAt(hWnd, pt) : -1;
      if (m_nPressed >= 0 || m_nResizing >= 0) pWnd->SetCapture();
      pWnd->Invalidate();
      return 0;
    }
    case WM_MOUSEMOVE:
      m_ptMouse = CPoint(lParam);
      if (m_nResizing >= 0) {
        Item& item = m_items[static_cast<size_t>(m_nResizing)];
        // The width is the distance from the item's left edge to the pointer: a left edge at 100
        // and a pointer at 160 give 60. With the mouse captured the pointer can go left of the
        // item, hence the stop at 0.
        item.width = std::max(0, CPoint(lParam).x - ItemRect(hWnd, m_nResizing).left);
        pWnd->Invalidate();
        Notify(hWnd, HDN_ITEMCHANGED, m_nResizing, 0);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      // Copied before the reset below, since the click test still needs them; a release of the
      // capture resets the members as well.
      const int pressed = m_nPressed;
      const bool resized = m_nResizing >= 0;
      m_nPressed = m_nResizing = -1;
      if (CWnd::GetCapture() == pWnd) ReleaseCapture();
      pWnd->Invalidate();
      // A click counts only if the button comes up over the item it went down on. The reported
      // button is the one remembered from the press.
      if (!resized && pressed >= 0 && ItemAt(hWnd, CPoint(lParam)) == pressed) Notify(hWnd, HDN_ITEMCLICK, pressed, m_nButton);
      return 0;
    }
    case WM_CAPTURECHANGED:
      m_nPressed = m_nResizing = -1;
      pWnd->Invalidate();
      return 0;
    case WM_SETCURSOR: {
      // WM_SETCURSOR carries no position, so the last one from WM_MOUSEMOVE is used. The test on
      // m_nResizing keeps the resize cursor while a drag runs ahead of the divider.
      if (m_nResizing >= 0 || DividerAt(hWnd, m_ptMouse) >= 0) {
        ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  std::vector<Item> m_items;
  int m_nPressed = -1;
  int m_nResizing = -1;
  int m_nButton = 0;
  // The starting point is out of reach of every divider, as widths are not negative and so no
  // right edge lies left of 0.
  CPoint m_ptMouse{-100, -100};  // where the pointer was last seen, for the divider cursor

  int Count() const { return static_cast<int>(m_items.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }

  // Changes only the fields named in the mask, which serves both a new item and a partial update.
  // A null text with HDI_TEXT clears the text, and a negative width becomes 0.
  static void Apply(Item& item, const HDITEM& h) {
    if (h.mask & HDI_WIDTH) item.width = std::max(0, h.cxy);
    if (h.mask & HDI_TEXT) item.text = h.pszText ? h.pszText : "";
    if (h.mask & HDI_FORMAT) item.fmt = h.fmt;
    if (h.mask & HDI_LPARAM) item.param = h.lParam;
    if (h.mask & HDI_IMAGE) item.image = h.iImage;
  }

  // Adds up the widths before the item: with 50, 30 and 40, item 2 spans 80 to 120. The index must
  // be valid.
  CRect ItemRect(HWND hWnd, int i) const {
    int x = 0;
    for (int k = 0; k < i; ++k) x += m_items[static_cast<size_t>(k)].width;
    return {x, 0, x + m_items[static_cast<size_t>(i)].width, ctrlkit::ClientRect(hWnd).Height()};
  }
  int ItemAt(HWND hWnd, CPoint pt) const {
    for (int k = 0; k < Count(); ++k)
      if (ItemRect(hWnd, k).PtInRect(pt)) return k;
    return -1;
  }
  // Searches from the right so that an item shrunk to zero can be opened again. With widths 80 and
  // 0 both dividers are at 80, and the second item is the one found.
  int DividerAt(HWND hWnd, CPoint pt) const {
    for (int k = Count() - 1; k >= 0; --k)
      if (std::abs(pt.x - ItemRect(hWnd, k).right) <= kDividerGrip) return k;
    return -1;
  }

  // The item pointer stays null, so a parent that wants the new width has to ask for it with
  // HDM_GETITEM.
  void Notify(HWND hWnd, UINT code, int item, int button) const {
    NMHEADER nm{};
    nm.iItem = item;
    nm.iButton = button;
    ctrlkit::NotifyParent(hWnd, nm.hdr, code);
  }

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    const CRect rc = ctrlkit::ClientRect(hWnd);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    for (int k = 0; k < Count(); ++k) {
      const Item& item = m_items[static_cast<size_t>(k)];
      const CRect rcItem = ItemRect(hWnd, k);
      // Left edges never decrease along the row, so all further items are out of view too.
      if (rcItem.left >= rc.right) break;
      CRect face = rcItem;
      dc.FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
      ctrlkit::DrawEdge3D(dc, face, k == m_nPressed);
      if (item.fmt & HDF_OWNERDRAW) {  // the owner draws inside the button's edge
        // Saving and restoring the DC keeps fonts, colours or clipping set by the owner from
        // reaching the items drawn after it.
        const int saved = dc.SaveDC();
        // The item's param travels as the item data, so the owner can tell which of its own
        // records to draw.
        DRAWITEMSTRUCT dis{ODT_HEADER, 0, static_cast<UINT>(k), ODA_DRAWENTIRE, k == m_nPressed ? ODS_SELECTED : 0u,
                           hWnd, &dc, face, static_cast<UINT_PTR>(item.param)};
        if (CWnd* parent = pWnd->GetParent()) parent->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        dc.RestoreDC(saved);
        continue;
      }
      CRect text = face;
      text.DeflateRect(4, 0);
      // Moves the text by a pixel while the item is held down, so that it follows the sunken edge.
      if (k == m_nPressed) text.OffsetRect(1, 1);
      const int align = item.fmt & HDF_JUSTIFYMASK;
      const UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                       (align == HDF_CENTER ? DT_CENTER : align == HDF_RIGHT ? DT_RIGHT : DT_LEFT);
      ctrlkit::DrawItemText(dc, item.text, text, fmt, pWnd->IsWindowEnabled() != FALSE);
    }
  }
};

} // namespace

namespace ctrlkit {
// Registered without CS_DBLCLKS, so the second press of a quick pair arrives as an ordinary
// button-down and counts as another click.
void RegisterHeader() { RegisterControlClass(WC_HEADER, &Make<HeaderProc>, 0, nullptr, RUNTIME_CLASS(CHeaderCtrl)); }
} // namespace ctrlkit

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxInitControls();
  return CWnd::Create(WC_HEADER, "", dwStyle, rect, pParentWnd, nID);
}
int CHeaderCtrl::GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi) {
  return static_cast<int>(SendMessage(HDM_INSERTITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(phdi)));
}
BOOL CHeaderCtrl::DeleteItem(int nPos) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(nPos))); }
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem) {
  return static_cast<BOOL>(SendMessage(HDM_SETITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// Draws through the virtual DrawItem, so a derived class needs to override only that. TRUE reports
// the message as handled; anything else goes to the base class.
BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
