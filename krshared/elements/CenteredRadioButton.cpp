/*
 * Centres the button by moving its area's left edge.
 */
#include "krshared/elements/CenteredRadioButton.h"

IMPLEMENT_DYNAMIC(CCenteredRadioButton, CGXRadioButton)

CRect CCenteredRadioButton::ButtonArea(CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                       const CGXStyle* pStandardStyle) {
  const CSize size = CalcSize(pDC, nRow, nCol, style, pStandardStyle, FALSE);
  CRect area = rect;
  // Left 10, width 100, height 16: 10 + 50 - 8 = 52.
  area.left = rect.left + (rect.Width() / 2 - size.cy / 2);
  return area;
}
