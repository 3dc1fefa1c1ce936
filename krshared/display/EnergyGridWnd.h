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

  // The energy windows of a condition, [series][window], in cells (window + 1, series + 1); the
  // read-only cells are written too.
  void ShowEnergies(const WORD (&energies)[3][3]);
  // Ends an edit in progress as leaving its cell would, then reads the nine cells (their integer
  // parts). An energy above kMaxEnergy, typed or pasted, is refused with message 24857 and its
  // cell made current; nothing is read then. FALSE on a refusal.
  BOOL ReadEnergies(WORD (&energies)[3][3]);

  void OnInitialUpdate() override;
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;

private:
  WORD m_wNumberStyle = 0;
};
