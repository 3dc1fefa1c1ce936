/*
 * Shows a private unit configuration as grid rows and writes accepted edits back to it. Row n
 * shows the unit at index n - 1, row 0 is the header, and the row after the last unit is for
 * appending. OnLoadCellStyle supplies styles and values from the configuration. OnFlushRecord
 * brackets the storing of a record, so that a name refused by OnFlushCellValue, which throws,
 * leaves no half-made unit. DeleteRows removes rows from the grid and the configuration together
 * to keep the mapping.
 */
#include "krshared/units/UnitsBrowserWnd.h"

#include <algorithm>
#include <vector>

#include "krshared/elements/CellControlResources.h"
#include "krshared/elements/CheckedEditCells.h"
#include "krshared/units/UnitResources.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/grid/GridParam.h"
#include "platform/grid/StylesMap.h"
#include "platform/wnd/Menu.h"

IMPLEMENT_DYNAMIC(CUnitsBrowserWnd, CGXBrowserWnd)

BEGIN_MESSAGE_MAP(CUnitsBrowserWnd, CGXBrowserWnd)
  ON_COMMAND(ID_UNITS_DELETE, &CUnitsBrowserWnd::OnDeleteCommand)
END_MESSAGE_MAP()

namespace {

constexpr ROWCOL kBuiltInRows = CUnitConfig::kBuiltInCount;

} // namespace

CUnitsBrowserWnd::CUnitsBrowserWnd() = default;

CUnitsBrowserWnd::CUnitsBrowserWnd(const CUnitConfig* pUnits) {
  if (pUnits) m_units = *pUnits;
}

BOOL CUnitsBrowserWnd::Initialize(CWnd* pParent, UINT nID) {
  if (!pParent || !SubclassDlgItem(nID, pParent)) return FALSE;
  EnableIntelliMouse();
  Initialize();
  return TRUE;
}

void CUnitsBrowserWnd::OnInitialUpdate() {
  SetParam(new CGXBrowseParam, TRUE);
  auto* pStyles = new CGXStylesMap;
  pStyles->CreateStandardStyles();
  m_wNumberStyle = pStyles->RegisterStyle(AfxLoadString(IDS_NUMBER_STYLE), CGXStyle().SetControl(IDS_NUMERIC_EDIT_CONTROL));
  m_wReadOnlyStyle = pStyles->RegisterStyle(AfxLoadString(IDS_READONLY_STYLE),
                                            CGXStyle().SetReadOnly(TRUE).SetInterior(RGB(192, 192, 192)));
  GetParam()->SetStylesMap(pStyles, TRUE);
  CGXBrowserWnd::OnInitialUpdate();
  RegisterControl(IDS_NUMERIC_EDIT_CONTROL, new CNumericEditControl(this, IDS_NUMERIC_EDIT_CONTROL, false));

  CGXGridParam* pParam = GetParam();
  // Undo is off while the columns and headers are set up, so that the user cannot undo the setup
  // itself.
  pParam->EnableUndo(FALSE);
  pParam->EnableTrackRowHeight(FALSE);
  pParam->EnableMoveRows(FALSE);
  pParam->EnableMoveCols(FALSE);
  pParam->EnableSelection(GX_SELFULL);
  SetColCount(2);
  SetColWidth(0, 0, 20);
  SetStyleRange(CGXRange(0, 1), CGXStyle().SetValue(AfxLoadString(IDS_UNIT_NAME_HEADER)));
  SetColWidth(1, 1, 160);
  SetStyleRange(CGXRange(0, 2), CGXStyle().SetValue(AfxLoadString(IDS_UNIT_CONVERSION_HEADER)));
  pParam->EnableUndo(TRUE);
}

long CUnitsBrowserWnd::OnGetRecordCount() { return m_units.GetSize(); }

BOOL CUnitsBrowserWnd::OnLoadCellStyle(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, LPCTSTR pszExistingValue) {
  const ROWCOL units = static_cast<ROWCOL>(m_units.GetSize());
  // The append row takes a user unit's styles, so that what is typed there meets the same checks.
  if (nRow == 0 || nCol == 0 || nCol > 2 || nRow > units + 1) return FALSE;
  // With 5 units, rows 1 to 3 are read-only, rows 4 and 5 are user-defined units and row 6 is the
  // append row.
  if (nRow <= kBuiltInRows) style.SetBaseStyle(m_wReadOnlyStyle);
  else if (nCol == 2) style.SetBaseStyle(m_wNumberStyle);
  if (!pszExistingValue && nRow <= units) {
    const CUnit* pUnit = m_units.GetAt(static_cast<int>(nRow) - 1);
    if (nCol == 1) style.SetValue(pUnit->GetName());
    else style.SetValue(pUnit->GetConversion());
  }
  return TRUE;
}

void CUnitsBrowserWnd::OnFlushCellValue(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszChangedValue) {
  const int index = static_cast<int>(nRow) - 1;
  if (nCol == 1) {
    // ChangeName refuses any name in use, the unit's own included, so an unchanged name must be
    // let through here.
    if (m_units.GetAt(index)->GetName() == pszChangedValue) return;  // its own name again
    if (!m_units.ChangeName(index, pszChangedValue)) {
      CString warning;
      AfxFormatString1(warning, IDS_UNIT_NAME_TAKEN, pszChangedValue);
      SetWarningText(warning);
      AfxThrowNotSupportedException();
    }
  } else if (nCol == 2) {
    m_units.SetConversion(index, StrToDoubleCLocale(pszChangedValue, nullptr));
  }
}

BOOL CUnitsBrowserWnd::OnFlushRecord(ROWCOL nRow, CString* ps) {
  const bool append = static_cast<int>(nRow) - 1 == m_units.GetSize();
  bool added = false;
  try {
    if (append) {
      // The unit has to exist before the cells are stored, because OnFlushCellValue addresses it
      // by its row. The empty name is a placeholder and is itself subject to the rule that names
      // are unique.
      added = m_units.Add("", 1.0) != nullptr;
      if (!added) {  // a unit without a name exists already
        CString warning;
        AfxFormatString1(warning, IDS_UNIT_NAME_TAKEN, "");
        SetWarningText(warning);
        AfxThrowNotSupportedException();
      }
    }
    return CGXBrowserWnd::OnFlushRecord(nRow, ps);
  } catch (CException* e) {
    if (added) m_units.RemoveAt(m_units.GetSize() - 1);  // the refused record leaves no unit behind
    // Without ps the caller gets the exception; with it the exception ends here, and FALSE and the
    // warning text report the refusal.
    if (!ps) throw;
    ps->Empty();
    e->Delete();
    return FALSE;
  }
}

BOOL CUnitsBrowserWnd::SelectionTouchesBuiltIn() {
  return std::any_of(GetSelectedRanges().begin(), GetSelectedRanges().end(), [&](const CGXRange& range) {
    // Clipping turns whole-row, whole-column and whole-table selections into real cell bounds
    // before rows are compared. Rows 3 to 5 touch a built-in unit; rows 4 to 5 do not, nor does
    // the header row alone.
    const CGXRange cells = range.Clip(GetRowCount(), GetColCount());
    return cells.IsValid() && cells.top <= kBuiltInRows && cells.bottom >= 1;
  });
}

void CUnitsBrowserWnd::DeleteRows(const CRowColArray& awRowStart, const CRowColArray& awRowEnd, BOOL* pbSuccess) {
  // Set first, so that the early returns report failure.
  if (pbSuccess) *pbSuccess = FALSE;
  const size_t count = std::min(awRowStart.size(), awRowEnd.size());
  const bool builtIn = SelectionTouchesBuiltIn() || std::any_of(awRowStart.begin(), awRowStart.begin() + count,
                                                                [](ROWCOL r) { return r <= kBuiltInRows; });
  if (builtIn) {
    AfxMessageBox(IDS_UNIT_CANT_DELETE, MB_ICONEXCLAMATION);
    return;
  }
  // The units the spans cover, sorted and merged: the append row and rows past it hold none.
  const ROWCOL units = static_cast<ROWCOL>(m_units.GetSize());
  std::vector<std::pair<ROWCOL, ROWCOL>> spans;
  // With 5 units, a span of 5 to 6 is cut to 5 to 5, and a span of 6 to 6 is dropped.
  for (size_t i = 0; i < count; ++i)
    if (const ROWCOL end = std::min(awRowEnd[i], units); awRowStart[i] <= end) spans.emplace_back(awRowStart[i], end);
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<ROWCOL, ROWCOL>> merged;
  for (const auto& [start, end] : spans) {
    // Adjoining spans join too: 4 to 5 and 6 to 8 become 4 to 8. Without merging, overlapping
    // spans would remove the shared rows twice and so hit other units.
    if (!merged.empty() && start <= merged.back().second + 1) merged.back().second = std::max(merged.back().second, end);
    else merged.emplace_back(start, end);
  }
  if (merged.empty()) return;
  TransferCurrentCell();
  GetParam()->EmptyUndoList();
  GetParam()->EmptyRedoList();
  // From the last span to the first, so that a removal does not shift the rows of the spans still
  // to come. Span 4 to 8 removes 5 units from index 3 on.
  for (auto it = merged.rbegin(); it != merged.rend(); ++it) {
    RemoveRows(it->first, it->second);
    m_units.RemoveAt(static_cast<int>(it->first) - 1, static_cast<int>(it->second - it->first + 1));
  }
  Redraw();
  if (pbSuccess) *pbSuccess = TRUE;
}

int CUnitsBrowserWnd::GetColWidth(ROWCOL nCol) {
  const int width = CGXBrowserWnd::GetColWidth(nCol);
  if (nCol == 0 || nCol != GetColCount() || width == 0 || IsPrinting()) return width;
  int left = 0;
  for (ROWCOL c = 0; c < nCol; ++c) left += CGXBrowserWnd::GetColWidth(c);
  // With a grid 400 wide and columns of 20 and 160 before it, the last column gets at least 400 -
  // 180 - 1 = 219.
  return std::max(width, GetGridRect().Width() - left - 1);
}

BOOL CUnitsBrowserWnd::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  CRowColArray starts, ends;
  if (nRow >= 1 && nRow <= GetRowCount()) {
    // A click inside the selection keeps it; a click outside replaces it by the clicked row, so
    // that the menu acts on what was clicked.
    if (GetSelectedRows(starts, ends, TRUE, FALSE) && !IsRowSelected(nRow)) ClearSelection();
    if (!IsRowSelected(nRow)) SelectRange(CGXRange().SetRows(nRow, nRow));
  }
  if (!GetSelectedRows(starts, ends, TRUE, FALSE)) return CGXBrowserWnd::OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
  CMenu menu;
  if (!menu.LoadMenu(IDR_UNITS_BROWSER_POPUP) || !menu.GetSubMenu(0)) return FALSE;
  CMenu* pPopup = menu.GetSubMenu(0);
  auto state = [](BOOL bEnabled) { return bEnabled ? MF_ENABLED : MF_GRAYED; };
  pPopup->EnableMenuItem(ID_UNITS_DELETE, state(!SelectionTouchesBuiltIn()));
  pPopup->EnableMenuItem(ID_EDIT_COPY, state(CanCopy()));
  pPopup->EnableMenuItem(ID_EDIT_CUT, state(CanCut()));
  pPopup->EnableMenuItem(ID_EDIT_PASTE, state(CanPaste()));
  // TrackPopupMenu expects screen coordinates, while the click came in client coordinates.
  ClientToScreen(&pt);
  CWnd* pOwner = GetParent() ? GetParent() : this;  // a browser without a parent takes them itself
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, pOwner);
  return TRUE;
}

void CUnitsBrowserWnd::OnDeleteCommand() {
  CRowColArray starts, ends;
  if (GetSelectedRows(starts, ends, TRUE, FALSE)) DeleteRows(starts, ends);
}
