// The energy grid: the energy windows of a condition in eV, one column per line series (K, L, M)
// and one row per bound (high and low of the optimized window, low of the partial one). The M
// series has no optimized window: its two cells are read-only. A cell above 40000 eV cannot be
// left. The owner fills the cells and reads them back.
#pragma once

#include "platform/grid/GridWnd.h"

class CEnergyGridWnd : public CGXGridWnd {
public:
  static constexpr DWORD kMaxEnergy = 40000;  // eV

  // The energy a cell's text gives: its leading decimal digits (after an optional "+"), 0 without
  // any; a number above kMaxEnergy gives kMaxEnergy + 1 however long it is.
  static DWORD ReadEnergy(const CString& text);

  void OnInitialUpdate() override;
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;

private:
  WORD m_wNumberStyle = 0;
};
