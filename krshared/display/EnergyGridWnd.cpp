/*
 * Shows nine energies in a three by three grid and reads them back with a limit check. The set-up
 * builds styles and layout once; ShowEnergies then writes the cells and ReadEnergies returns them.
 * ReadEnergy turns cell text into a number for both the check on leaving a cell and the final
 * read, so the two apply the same limit.
 */
#include "krshared/display/EnergyGridWnd.h"

#include <algorithm>

#include "krshared/display/DisplayResources.h"
#include "krshared/elements/CheckedEditCells.h"
#include "platform/MessageBox.h"
#include "platform/gdi/SysColor.h"
#include "platform/grid/GridParam.h"
#include "platform/grid/StylesMap.h"

DWORD CEnergyGridWnd::ReadEnergy(const CString& text) {
  const char* p = text.GetString();
  if (*p == '+') ++p;
  DWORD energy = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    energy = energy * 10 + static_cast<DWORD>(*p - '0');
    // Stopping here also keeps the sum from overflowing: at most 40000 * 10 + 9 is ever computed.
    // "400000" and longer numbers give 40001, "12.7" gives 12 and "-5" gives 0.
    if (energy > kMaxEnergy) return kMaxEnergy + 1;
  }
  return energy;
}

void CEnergyGridWnd::OnInitialUpdate() {
  auto* pParam = new CGXGridParam;
  SetParam(pParam, TRUE);
  auto* pStyles = new CGXStylesMap;
  pStyles->CreateStandardStyles();
  pStyles->StandardStyle().SetWrapText(FALSE);  // an energy stays on one line
  CString name;
  name.LoadString(IDS_ENERGY_NUMBER_STYLE);
  m_wNumberStyle = pStyles->RegisterStyle(name, CGXStyle().SetControl(IDC_ENERGY_NUMBER_EDIT));
  pParam->SetStylesMap(pStyles, TRUE);
  CGXGridWnd::OnInitialUpdate();
  RegisterControl(IDC_ENERGY_NUMBER_EDIT, new CNumericEditControl(this, IDC_ENERGY_NUMBER_EDIT, false));

  const BOOL bLocked = LockUpdate(TRUE);  // drawn once, when the set-up is done
  // Undo is off during the set-up, so the user cannot undo the layout itself.
  pParam->EnableUndo(FALSE);
  pParam->EnableTrackRowHeight(FALSE);
  pParam->EnableTrackColWidth(FALSE);
  pParam->EnableMoveRows(FALSE);
  pParam->EnableMoveCols(FALSE);
  pParam->EnableSelection(GX_SELCOL);

  const CRect rc = GetGridRect();
  SetRowCount(3);
  SetColCount(3);
  // The header row and column take what the division leaves: a width of 403 gives three columns of
  // 80 and a header of 163.
  const int c = rc.Width() / 5, r = rc.Height() / 4;
  SetColWidth(0, 0, rc.Width() - 3 * c);
  SetColWidth(1, 3, c);
  SetRowHeight(0, 0, rc.Height() - 3 * r);
  SetRowHeight(1, 3, r);

  const char* const series[] = {"K", "L", "M"};
  const UINT bounds[] = {IDS_ENERGY_HIGH_OPTIMIZED, IDS_ENERGY_LOW_OPTIMIZED, IDS_ENERGY_LOW_PARTIAL};
  for (ROWCOL i = 1; i <= 3; ++i) {
    SetValueRange(CGXRange(0, i), series[i - 1]);
    CString bound;
    bound.LoadString(bounds[i - 1]);
    SetValueRange(CGXRange(i, 0), bound);
  }
  SetStyleRange(CGXRange(1, 0, 3, 0), CGXStyle().SetFont(CGXFont().SetBold(TRUE)));
  SetStyleRange(CGXRange(1, 1, 3, 3), CGXStyle().SetBaseStyle(m_wNumberStyle));
  SetStyleRange(CGXRange(1, 3, 2, 3), CGXStyle().SetReadOnly(TRUE).SetInterior(GetSysColor(COLOR_BTNFACE)));
  pParam->EnableUndo(TRUE);
  LockUpdate(bLocked);
  Redraw();
}

void CEnergyGridWnd::ShowEnergies(const WORD (&energies)[3][3]) {
  const BOOL bLocked = LockUpdate(TRUE);
  for (ROWCOL series = 0; series < 3; ++series)
    for (ROWCOL window = 0; window < 3; ++window) {
      CString text;
      text.Format("%u", static_cast<UINT>(energies[series][window]));
      SetValueRange(CGXRange(window + 1, series + 1), text);
    }
  LockUpdate(bLocked);
  Redraw();
}

BOOL CEnergyGridWnd::ReadEnergies(WORD (&energies)[3][3]) {
  if (!TransferCurrentCell()) return FALSE;
  // Collected in a local array, so a refusal halfway leaves the caller's values untouched.
  WORD read[3][3];
  for (ROWCOL series = 0; series < 3; ++series)
    for (ROWCOL window = 0; window < 3; ++window) {
      const DWORD energy = ReadEnergy(GetValueRowCol(window + 1, series + 1));
      if (energy > kMaxEnergy) {
        AfxMessageBox(IDS_ENERGY_OUT_OF_RANGE, MB_ICONINFORMATION);
        SetCurrentCell(window + 1, series + 1);
        return FALSE;
      }
      read[series][window] = static_cast<WORD>(energy);
    }
  std::copy(&read[0][0], &read[0][0] + 9, &energies[0][0]);
  return TRUE;
}

BOOL CEnergyGridWnd::OnValidateCell(ROWCOL nRow, ROWCOL nCol) {
  if (nRow == 0 || nCol == 0) return TRUE;
  CString text;
  // The text being edited is taken from the control, as the cell itself does not have it yet;
  // without a control the text is empty and counts as 0.
  if (CGXControl* pControl = GetControl(nRow, nCol)) pControl->GetCurrentText(text);
  if (ReadEnergy(text) <= kMaxEnergy) return CGXGridWnd::OnValidateCell(nRow, nCol);
  AfxMessageBox(IDS_ENERGY_OUT_OF_RANGE, MB_ICONINFORMATION);
  return FALSE;
}
