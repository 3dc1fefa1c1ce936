/*
 * Keeps which column a list is sorted by and draws the owner-drawn header items, each with its
 * text and, on the sort column, a 3D arrow. SetSortImage stores column and direction and repaints;
 * DrawItem reads both back when the item is painted. The stored values change the picture alone:
 * ordering the rows is left to the caller.
 */
#include "krshared/support/HeaderCtrlEx.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/SysColor.h"

int CHeaderCtrlEx::SetSortImage(int nColumn, BOOL bAscending) {
  const int previous = m_nSortColumn;
  m_nSortColumn = nColumn;
  m_bSortAscending = bAscending;
  HDITEM item;
  item.mask = HDI_FORMAT;
  if (GetItem(nColumn, &item)) {
    // An earlier sort column keeps this flag, so DrawItem must also draw items that have no arrow.
    item.fmt |= HDF_OWNERDRAW;
    SetItem(nColumn, &item);
  }
  Invalidate();
  return previous;
}

void CHeaderCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const int saved = pDC->SaveDC();
  const CRect full(lpDrawItemStruct->rcItem);
  pDC->IntersectClipRect(&full);
  pDC->FillSolidRect(&full, GetSysColor(COLOR_BTNFACE));

  // The width of two spaces is the unit of the layout. With o = 6, the text of an unpressed sorted
  // item ends at right - 24 and the arrow spans right - 17 to right - 9, so the two do not meet.
  const int o = 2 * pDC->GetTextExtent(" ", 1).cx;
  char text[256] = "";
  HDITEM item;
  item.mask = HDI_TEXT | HDI_FORMAT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  GetItem(static_cast<int>(lpDrawItemStruct->itemID), &item);
  const int justify = item.fmt & HDF_JUSTIFYMASK;
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP |
                      (justify == HDF_CENTER ? DT_CENTER : justify == HDF_RIGHT ? DT_RIGHT : DT_LEFT);

  CRect rc = full;
  if (lpDrawItemStruct->itemState & ODS_SELECTED) {  // pressed
    rc.left += 1;
    rc.top += 2;
    rc.right += 1;
  }
  const bool sorted = static_cast<int>(lpDrawItemStruct->itemID) == m_nSortColumn;
  if (sorted) rc.right -= 3 * o;  // room for the arrow
  rc.left += o;
  rc.right -= o;
  if (!rc.IsRectEmpty()) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(CString(text), &rc, format);
  }

  if (sorted) {
    CPen highlight(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT));
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    CPen* old = pDC->SelectObject(&highlight);
    const int r = full.right, b = full.bottom;
    if (m_bSortAscending) {
      pDC->MoveTo(r - 2 * o, o - 1);
      pDC->LineTo(r - 3 * o / 2, b - o);
      pDC->LineTo(r - 5 * o / 2 - 2, b - o);
      pDC->MoveTo(r - 5 * o / 2 - 1, b - o - 1);
      pDC->SelectObject(&shadow);
      pDC->LineTo(r - 2 * o, o - 2);
    } else {
      pDC->MoveTo(r - 3 * o / 2, o - 1);
      pDC->LineTo(r - 2 * o - 1, b - o + 1);
      pDC->MoveTo(r - 2 * o - 1, b - o);
      pDC->SelectObject(&shadow);
      pDC->LineTo(r - 5 * o / 2 - 1, o - 1);
      pDC->LineTo(r - 3 * o / 2, o - 1);
    }
    // Both pens are destroyed at the end of this block, before RestoreDC runs, so neither may
    // still be selected.
    pDC->SelectObject(old);
  }
  pDC->RestoreDC(saved);
}
