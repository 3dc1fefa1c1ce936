/*
 * Draws a cell's choice list as radio buttons and turns a click on one into the cell's new value.
 * Draw paints the background, the buttons and then the base class's part, and for the current cell
 * keeps the button rectangles in m_rcButtons. LButtonUp gets fresh rectangles by calling Draw on a
 * scratch image, then stores the index of the button hit. That index counts the items of
 * SplitChoices, so reordering the choice list changes what a stored value means.
 */
#include "platform/grid/RadioButton.h"

#include <cmath>
#include <cstdlib>

#include "platform/gdi/DC.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/SysColor.h"
#include "platform/grid/GridCore.h"

IMPLEMENT_DYNAMIC(CGXRadioButton, CGXControl)

namespace {

// A filled disc of radius r (pixels) centred in the square of side 2r from (x, y).
void Disc(CDC* pDC, int x, int y, int r, COLORREF cr) {
  for (int i = 0; i < 2 * r; ++i) {
    // Measured at the middle of the pixel row: for r 3 the top row has dy -2.5 and half 2, so it
    // is 4 pixels wide.
    const double dy = i + 0.5 - r;
    const int half = static_cast<int>(std::lround(std::sqrt(std::max(0.0, r * r - dy * dy))));
    pDC->FillSolidRect(CRect(x + r - half, y + i, x + r + half, y + i + 1), cr);
  }
}

} // namespace

CGXRadioButton::CGXRadioButton(CGXGridCore* pGrid, int nLayout) : CGXControl(pGrid), m_nLayout(nLayout) {}

CGXRadioButton::CGXRadioButton(const CGXRadioButton& o) : CGXControl(o.m_pGrid), m_nLayout(o.m_nLayout) {}

CGXRadioButton& CGXRadioButton::operator=(const CGXRadioButton& o) {
  m_pGrid = o.m_pGrid;
  m_nLayout = o.m_nLayout;
  return *this;
}

std::vector<CString> CGXRadioButton::SplitChoices(const CString& choices) {
  std::vector<CString> out(1);
  for (int i = 0; i < choices.GetLength(); ++i) {
    if (choices[i] == '\n') out.emplace_back();
    else if (choices[i] != '\r') out.back() += choices[i];
  }
  // A final line break opens no extra choice, and an empty list gives no items. Empty lines in
  // between stay, as each takes up an index.
  if (out.back().IsEmpty()) out.pop_back();
  return out;
}

std::vector<CRect> CGXRadioButton::DrawRadioButtons(CDC* pDC, const CRect& rect, const CString& choices, const CString& value,
                                                    int nPressed) {
  std::vector<CRect> buttons;
  const auto items = SplitChoices(choices);
  // Without the test an empty value would read as 0 and check the first button.
  const int checked = value.IsEmpty() ? -1 : std::atoi(value);
  int x = rect.left, y = rect.top + std::max(0, (rect.Height() - nButtonSize) / 2);
  for (size_t i = 0; i < items.size(); ++i) {
    const int r = nButtonSize / 2;
    // Ring, face and dot share the centre x + 7, y + 7: radius 7 from x, 6 from x + 1 and 3 from x
    // + 4.
    Disc(pDC, x, y, r + 1, GetSysColor(COLOR_BTNSHADOW));
    Disc(pDC, x + 1, y + 1, r, GetSysColor(static_cast<int>(i) == nPressed ? COLOR_BTNFACE : COLOR_WINDOW));
    if (static_cast<int>(i) == checked) Disc(pDC, x + r - 2, y + r - 2, 3, GetSysColor(COLOR_WINDOWTEXT));
    CSize text = pDC->GetTextExtent(items[i]);
    if (!items[i].IsEmpty()) pDC->TextOut(x + nButtonSize + 4, y + (nButtonSize - text.cy) / 2, items[i]);
    // A text 20 pixels wide makes the rectangle 13 + 4 + 20 = 37 wide, so side by side the next
    // button starts 45 further on.
    const int width = nButtonSize + (items[i].IsEmpty() ? 0 : 4 + text.cx);
    buttons.emplace_back(x, y, x + width, y + nButtonSize);
    if (m_nLayout == 1) y += std::max<int>(nButtonSize, text.cy) + 2;
    else x += width + 8;
  }
  return buttons;
}

void CGXRadioButton::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle) {
  DrawBackground(pDC, rect, style);
  CFont* pOld = LoadFont(pDC, style, pStandardStyle);
  COLORREF text, back;
  GetColors(style, text, back);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(text);
  const CRect inner = ButtonArea(pDC, rect, nRow, nCol, style, pStandardStyle);
  const bool current = m_pGrid->IsCurrentCell(nRow, nCol);
  auto buttons = DrawRadioButtons(pDC, inner, style.GetChoiceList(), style.GetValue(), current ? m_nPressed : -1);
  // Drawing another cell with this control must not replace the rectangles that clicks are tested
  // against.
  if (current) m_rcButtons = std::move(buttons);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(pOld);
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

CRect CGXRadioButton::ButtonArea(CDC*, const CRect& rect, ROWCOL, ROWCOL, const CGXStyle&, const CGXStyle*) {
  CRect inner = rect;
  inner.DeflateRect(2, 0);
  return inner;
}

CSize CGXRadioButton::CalcSize(CDC* pDC, ROWCOL, ROWCOL, const CGXStyle& style, const CGXStyle* pStandardStyle, BOOL) {
  CFont* pOld = LoadFont(pDC, style, pStandardStyle);
  CSize size(0, 0);
  for (const CString& item : SplitChoices(style.GetChoiceList())) {
    const CSize text = pDC->GetTextExtent(item);
    // The same widths and gaps as in DrawRadioButtons; a change there must be made here too. The
    // gap after the last button is counted as well.
    const int w = nButtonSize + (item.IsEmpty() ? 0 : 4 + text.cx), h = std::max<int>(nButtonSize, text.cy);
    if (m_nLayout == 1) size = CSize(std::max<int>(size.cx, w), size.cy + h + 2);
    else size = CSize(size.cx + w + 8, std::max<int>(size.cy, h));
  }
  pDC->SelectObject(pOld);
  return size;
}

BOOL CGXRadioButton::LButtonUp(UINT, CPoint pt) {
  // Where the buttons of this cell are, as Draw (of this class or a derived one) places them.
  CRect cell = m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol);
  if (cell.IsRectEmpty()) return FALSE;
  cell.right -= 1;
  cell.bottom -= 1;
  // Reaches from the origin to the cell's far corner, so the cell is drawn at its own coordinates
  // and the rectangles can be compared with pt.
  CImageDC scratch(cell.right + 1, cell.bottom + 1);
  CGXStyle style;
  m_pGrid->ComposeStyleRowCol(m_nRow, m_nCol, &style);
  Draw(&scratch, cell, m_nRow, m_nCol, style, &m_pGrid->StandardStyle());
  for (size_t i = 0; i < m_rcButtons.size(); ++i)
    if (m_rcButtons[i].PtInRect(pt)) {
      CString value;
      value.Format("%d", static_cast<int>(i));
      return m_pGrid->StoreValueFromUser(m_nRow, m_nCol, value);
    }
  return FALSE;
}
