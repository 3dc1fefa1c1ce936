#include "krshared/elements/CenteredRadioButton.h"

#include "platform/gdi/DC.h"
#include "platform/grid/GridCore.h"

IMPLEMENT_DYNAMIC(CCenteredRadioButton, CGXRadioButton)

void CCenteredRadioButton::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                const CGXStyle* pStandardStyle) {
  CFont* pOld = LoadFont(pDC, style, pStandardStyle);
  COLORREF text, back;
  GetColors(style, text, back);
  DrawBackground(pDC, rect, style);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldBack = pDC->SetBkColor(back);
  const COLORREF oldText = pDC->SetTextColor(text);
  const CSize size = CalcSize(pDC, nRow, nCol, style, pStandardStyle, FALSE);
  CRect button = rect;
  button.left = rect.left + (rect.Width() / 2 - size.cy / 2);
  const bool current = m_pGrid->IsCurrentCell(nRow, nCol);
  auto buttons = DrawRadioButtons(pDC, button, style.GetChoiceList(), style.GetValue(), current ? m_nPressed : -1);
  if (current) m_rcButtons = std::move(buttons);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  pDC->SetBkMode(oldMode);
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  if (pOld) pDC->SelectObject(pOld);
}
