// The radio-button cell control: one button for each line of the cell's choice list, side by
// side (or one under the other); the cell's value is the index of the chosen line, empty when
// none is. A click on a button chooses it, as the user's change of the cell.
#pragma once

#include <vector>

#include "platform/grid/Control.h"

class CGXRadioButton : public CGXControl {
  DECLARE_DYNAMIC(CGXRadioButton)
public:
  // nLayout 0 puts the buttons side by side, 1 one under the other.
  explicit CGXRadioButton(CGXGridCore* pGrid, int nLayout = 0);
  CGXRadioButton(const CGXRadioButton& other);
  CGXRadioButton& operator=(const CGXRadioButton& other);

  static constexpr int nButtonSize = 13;

  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle) override;
  CSize CalcSize(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle, BOOL bVert) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt) override;

  // Draws the buttons of the choices from rect's top left, the one at index value checked and
  // the one at nPressed (-1: none) pressed; the rectangles of the buttons with their texts.
  std::vector<CRect> DrawRadioButtons(CDC* pDC, const CRect& rect, const CString& choices, const CString& value, int nPressed);
  std::vector<CRect> m_rcButtons;  // of the current cell, as last drawn
  int m_nPressed = -1;

protected:
  // Where Draw puts the buttons in the cell's rect: from its left, inside a margin of 2 pixels.
  virtual CRect ButtonArea(CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle);
  static std::vector<CString> SplitChoices(const CString& choices);
  int m_nLayout;
};
