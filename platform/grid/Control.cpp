/*
 * Paints cells and holds the text of the bound cell for controls that have no editing window. Init
 * binds a control to a cell by copying the cell's composed value, and Store hands the grid
 * whatever the virtual GetCurrentText returns, so a derived control decides there what gets
 * written. Drawing works from the style and rectangle the caller passes, not from the bound cell,
 * because one control object serves many cells.
 */
#include "platform/grid/Control.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SysColor.h"
#include "platform/grid/GridCore.h"

IMPLEMENT_DYNAMIC(CGXControl, CObject)
IMPLEMENT_DYNAMIC(CGXStatic, CGXControl)
IMPLEMENT_DYNAMIC(CGXHeader, CGXControl)

void CGXControl::Init(ROWCOL nRow, ROWCOL nCol) {
  m_nRow = nRow;
  m_nCol = nCol;
  m_bModified = FALSE;
  m_strText = m_pGrid->GetValueRowCol(nRow, nCol);
}

BOOL CGXControl::GetCurrentText(CString& strText) {
  strText = m_strText;
  return TRUE;
}

void CGXControl::SetCurrentText(const CString& strText) {
  m_strText = strText;
  m_bModified = TRUE;
}

BOOL CGXControl::KeyPressed(UINT, UINT) { return FALSE; }
BOOL CGXControl::LButtonUp(UINT, CPoint) { return FALSE; }

BOOL CGXControl::Store() {
  CString text;
  GetCurrentText(text);
  return m_pGrid->StoreValueFromUser(m_nRow, m_nCol, text);
}

CGXStyle CGXControl::CellStyle() const {
  CGXStyle style;
  m_pGrid->ComposeStyleRowCol(m_nRow, m_nCol, &style);
  return style;
}

CFont* CGXControl::LoadFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pStandardStyle) {
  CGXFont font = pStandardStyle ? pStandardStyle->GetFont() : CGXFont();
  font.ChangeFont(style.GetFont(), gxOverride);
  // The grid keeps the font, and the caller must select the returned font back, as DrawCellText
  // and CalcSize do.
  return pDC->SelectObject(m_pGrid->LookupFont(font.GetLogFont(96)));
}

void CGXControl::GetColors(const CGXStyle& style, COLORREF& crText, COLORREF& crBack) const {
  const bool blackWhite = m_pGrid->IsPrinting() && m_pGrid->GetParam() && m_pGrid->GetParam()->GetPrintBlackWhite();
  crText = blackWhite ? RGB(0, 0, 0) : style.GetTextColor();
  crBack = blackWhite ? RGB(255, 255, 255) : style.GetInterior();
}

CString CGXControl::GetControlText(ROWCOL, ROWCOL, const CGXStyle& style) { return style.GetValue(); }

void CGXControl::DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style) {
  COLORREF text, back;
  GetColors(style, text, back);
  pDC->FillSolidRect(&rect, back);
}

void CGXControl::DrawCellText(CDC* pDC, CRect rect, const CString& text, const CGXStyle& style) {
  // Leaving here is before the font is selected, so there is no DC state to restore.
  if (text.IsEmpty()) return;
  COLORREF crText, crBack;
  GetColors(style, crText, crBack);
  CFont* pOld = LoadFont(pDC, style, &m_pGrid->StandardStyle());
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(crText);
  rect.DeflateRect(2, 1);
  const UINT format = style.GetHorizontalAlignment() | style.GetVerticalAlignment() | DT_NOPREFIX |
                      (style.GetWrapText() ? DT_WORDBREAK : DT_SINGLELINE);
  pDC->DrawText(text, &rect, format);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(pOld);
}

void CGXControl::Draw(CDC*, CRect, ROWCOL, ROWCOL, const CGXStyle&, const CGXStyle*) {}

void CGXStatic::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle*) {
  DrawBackground(pDC, rect, style);
  DrawCellText(pDC, rect, GetControlText(nRow, nCol, style), style);
}

CSize CGXControl::CalcSize(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle, BOOL) {
  CFont* pOld = LoadFont(pDC, style, pStandardStyle);
  CSize size = pDC->GetTextExtent(GetControlText(nRow, nCol, style));
  pDC->SelectObject(pOld);
  // The extra size matches the margins DrawCellText takes off, 2 at each side and 1 above and
  // below: text of 30 by 13 asks for 34 by 15.
  return CSize(size.cx + 4, size.cy + 2);
}

void CGXHeader::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle*) {
  DrawBackground(pDC, rect, style);
  ROWCOL curRow, curCol;
  // With (3, 2) current, the headers (0, 2) and (3, 0) count as current. The last test keeps the
  // corner out. GetCurrentCell must run before curRow and curCol are read.
  const bool current = !m_pGrid->IsPrinting() && m_pGrid->GetCurrentCell(curRow, curCol) &&
                       ((nRow == 0 && nCol == curCol) || (nCol == 0 && nRow == curRow)) && (nRow || nCol);
  // Swapping the two edge colours is what turns a raised button into a pressed one.
  const COLORREF light = GetSysColor(current ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(current ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right, rect.top + 1), light);
  pDC->FillSolidRect(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), light);
  pDC->FillSolidRect(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), dark);
  pDC->FillSolidRect(CRect(rect.right - 1, rect.top, rect.right, rect.bottom), dark);
  CString text = style.GetValue();
  // The number is used when exactly one index is 0 and the style has no value: (5, 0) shows 5, (0,
  // 3) shows 3, and the corner stays blank.
  if (text.IsEmpty() && (nRow == 0) != (nCol == 0)) text.Format("%u", static_cast<unsigned>(nRow ? nRow : nCol));
  DrawCellText(pDC, rect, text, style);
}
