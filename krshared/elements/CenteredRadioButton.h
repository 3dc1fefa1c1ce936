// The radio-button grid cell with its button centred across the cell, for columns that hold one
// choice per row.
#pragma once

#include "platform/grid/RadioButton.h"

class CCenteredRadioButton : public CGXRadioButton {
  DECLARE_DYNAMIC(CCenteredRadioButton)
public:
  CCenteredRadioButton(CGXGridCore* pGrid, int nLayout) : CGXRadioButton(pGrid, nLayout) {}
  CCenteredRadioButton(const CCenteredRadioButton& other) = default;
  CCenteredRadioButton& operator=(const CCenteredRadioButton& other) = default;

protected:
  // The left edge moved to the middle of the cell less half the button's height.
  CRect ButtonArea(CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                   const CGXStyle* pStandardStyle) override;
};
