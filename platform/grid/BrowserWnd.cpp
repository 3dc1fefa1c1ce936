/*
 * Holds the user's edits to one record at a time and passes them on to be stored as a unit.
 * StoreValueFromUser puts values into the browse parameter's m_changed under the row in
 * m_nEditRow, and GetStyleRowCol lays them over what the base grid supplies. FlushRecord hands
 * them to OnFlushRecord and clears them once accepted; leaving a row and pasting both go through
 * it, while CancelRecord discards them. Since there is room for one row's changes, they must be
 * flushed before another row is stored into.
 */
#include "platform/grid/BrowserWnd.h"

#include "platform/Exceptions.h"

IMPLEMENT_DYNAMIC(CGXBrowserWnd, CGXGridWnd)

BEGIN_MESSAGE_MAP(CGXBrowserWnd, CGXGridWnd)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CGXBrowserWnd::CGXBrowserWnd() = default;
CGXBrowserWnd::~CGXBrowserWnd() = default;

// Null when there is no parameter object or it is of another type, so callers test the result.
CGXBrowseParam* CGXBrowserWnd::GetBrowseParam() const { return dynamic_cast<CGXBrowseParam*>(m_pParam); }

void CGXBrowserWnd::OnInitialUpdate() {
  if (!GetBrowseParam()) SetParam(new CGXBrowseParam, TRUE);
  CGXGridWnd::OnInitialUpdate();
}

long CGXBrowserWnd::OnGetRecordCount() { return 0; }

ROWCOL CGXBrowserWnd::GetRowCount() {
  CGXBrowseParam* p = GetBrowseParam();
  if (!p) return 0;
  // A negative record count is taken as 0. Three records with appending allowed give 4 rows, the
  // append row being number 4.
  return static_cast<ROWCOL>(std::max(0L, OnGetRecordCount())) + (p->m_bCanAppend ? 1 : 0);
}

BOOL CGXBrowserWnd::IsAppendRow(ROWCOL nRow) {
  CGXBrowseParam* p = GetBrowseParam();
  return p && p->m_bCanAppend && nRow == GetRowCount();
}

BOOL CGXBrowserWnd::IsRecordDirty() const {
  CGXBrowseParam* p = GetBrowseParam();
  return p && p->m_nEditRow && !p->m_changed.empty();
}

BOOL CGXBrowserWnd::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style) {
  BOOL found = CGXGridWnd::GetStyleRowCol(nRow, nCol, style);
  CGXBrowseParam* p = GetBrowseParam();
  if (!p) return found;
  if (nRow == p->m_nEditRow) {
    if (auto it = p->m_changed.find(nCol); it != p->m_changed.end()) {
      style.SetValue(it->second);
      found = TRUE;
    }
  }
  // The append row's header cell gets an asterisk unless a value was already supplied for it.
  if (nCol == 0 && nRow > 0 && IsAppendRow(nRow) && !style.GetIncludeValue()) {
    style.SetValue("*");
    found = TRUE;
  }
  return found;
}

BOOL CGXBrowserWnd::StoreValueFromUser(ROWCOL nRow, ROWCOL nCol, const CString& strValue) {
  CGXBrowseParam* p = GetBrowseParam();
  if (!p || IsReadOnlyCell(nRow, nCol)) return FALSE;
  // Changes still held for a different row are dropped here, not stored, so callers have to flush
  // first, as PasteCells does.
  if (p->m_nEditRow != nRow) {
    p->m_changed.clear();
    p->m_nEditRow = nRow;
  }
  p->m_changed[nCol] = strValue;
  RedrawRowCol(nRow, nCol);
  RedrawRowCol(nRow, 0);
  OnModifyCell(nRow, nCol);
  return TRUE;
}

BOOL CGXBrowserWnd::OnFlushRecord(ROWCOL nRow, CString*) {
  CGXBrowseParam* p = GetBrowseParam();
  if (!p || p->m_nEditRow != nRow) return TRUE;
  // An OnFlushCellValue override must not alter m_changed, for instance by storing into another
  // row, because this loop is walking it.
  for (const auto& [col, value] : p->m_changed) OnFlushCellValue(nRow, col, value);
  p->m_changed.clear();
  p->m_nEditRow = 0;
  return TRUE;
}

void CGXBrowserWnd::OnFlushCellValue(ROWCOL, ROWCOL, LPCTSTR) {}

BOOL CGXBrowserWnd::FlushRecord() {
  // Text still in the active cell has to reach m_changed before the dirty test, or the last cell
  // typed would be missed. A refused cell stops the flush with the changes kept.
  if (!TransferCurrentCell()) return FALSE;
  CGXBrowseParam* p = GetBrowseParam();
  if (!IsRecordDirty()) return TRUE;
  CString warning;
  BOOL ok = FALSE;
  try {
    ok = OnFlushRecord(p->m_nEditRow, &warning);
  } catch (CException* e) {  // the derived grid did not say why: its exception does
    if (warning.IsEmpty() && GetWarningText().IsEmpty()) warning = e->GetErrorMessage();
    e->Delete();
  }
  if (!ok) {
    ShowWarning(warning);
    return FALSE;
  }
  // Cleared here as well because an OnFlushRecord override may report success without doing so.
  p->m_changed.clear();
  p->m_nEditRow = 0;
  Redraw();  // an appended record adds a row
  return TRUE;
}

BOOL CGXBrowserWnd::PasteCells(ROWCOL nTop, ROWCOL nLeft, const std::vector<std::vector<CString>>& rows) {
  if (!GetBrowseParam() || !FlushRecord()) return FALSE;
  BOOL stored = FALSE;
  // The row count is read again on each pass. With 3 records the append row is 4; once its record
  // is stored and counted, row 5 exists and the paste can go on.
  for (size_t i = 0; i < rows.size() && nTop + i <= GetRowCount(); ++i) {
    const ROWCOL r = nTop + static_cast<ROWCOL>(i);
    // A row's values are all checked before the first is stored, so a refused cell leaves nothing
    // of its row behind.
    std::vector<std::pair<ROWCOL, CString>> cells;
    for (size_t j = 0; j < rows[i].size() && nLeft + j <= GetColCount(); ++j) {
      const ROWCOL c = nLeft + static_cast<ROWCOL>(j);
      if (IsReadOnlyCell(r, c)) continue;
      CString value = rows[i][j];
      if (!CheckUserValue(r, c, value)) {
        ShowWarning();
        return stored;
      }
      cells.emplace_back(c, value);
    }
    for (const auto& [c, value] : cells) StoreValueFromUser(r, c, value);
    if (!FlushRecord()) {
      // Without this the refused values would stay held for the row, and leaving it would try to
      // store them again.
      CancelRecord();
      return stored;
    }
    stored = stored || !cells.empty();
  }
  return stored;
}

void CGXBrowserWnd::CancelRecord() {
  CGXBrowseParam* p = GetBrowseParam();
  if (!p) return;
  CancelCurrentCell();
  p->m_changed.clear();
  p->m_nEditRow = 0;
  ROWCOL r, c;
  // Runs after the changes are gone, so that the current cell's control starts afresh without
  // them.
  if (GetCurrentCell(r, c)) GetControl(r, c)->Init(r, c);
  Redraw();
}

BOOL CGXBrowserWnd::OnLeavingRow(ROWCOL, ROWCOL) { return FlushRecord(); }

BOOL CGXBrowserWnd::RemoveRows(ROWCOL nFromRow, ROWCOL nToRow) {
  CGXBrowseParam* p = GetBrowseParam();
  if (!p || nFromRow < 1 || nFromRow > nToRow) return FALSE;
  CancelCurrentCell();
  // When rows 3 to 4 go, row 6 becomes row 4, so edits held for 6 would land on the wrong record.
  // Edits held for row 2 are unaffected and stay.
  if (p->m_nEditRow >= nFromRow) {  // its changes belong to a record that moves or goes
    p->m_changed.clear();
    p->m_nEditRow = 0;
  }
  ClearSelection();
  Redraw();
  return TRUE;
}

void CGXBrowserWnd::DeleteRows(const CRowColArray& awRowStart, const CRowColArray& awRowEnd, BOOL* pbSuccess) {
  // Works from the last span to the first, so removing rows does not shift the numbers of spans
  // still to come. This relies on the spans being in ascending order.
  for (size_t i = awRowStart.size(); i-- > 0;) RemoveRows(awRowStart[i], awRowEnd[i]);
  if (pbSuccess) *pbSuccess = !awRowStart.empty();
}

BOOL CGXBrowserWnd::ClearCells() {
  CRowColArray starts, ends;
  if (GetSelectedRows(starts, ends, TRUE, FALSE)) {
    // A selection of rows 2 to 4 with 4 as the append row is cut to 2 to 3. If the append row
    // forms a span of its own, that span is dropped, and with no span left the result is FALSE.
    if (IsAppendRow(ends.back())) {  // the append row holds no record
      if (ends.back() == starts.back()) {
        starts.pop_back();
        ends.pop_back();
      } else {
        --ends.back();
      }
    }
    BOOL ok = FALSE;
    if (!starts.empty()) DeleteRows(starts, ends, &ok);
    return ok;
  }
  ROWCOL r, c;
  return GetCurrentCell(r, c) && !IsReadOnlyCell(r, c) && StoreValueFromUser(r, c, CString());
}

void CGXBrowserWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // While a cell is being edited Esc goes to the base grid; with no edit active it discards the
  // record's changes.
  if (nChar == VK_ESCAPE && !IsActiveCurrentCell() && IsRecordDirty()) {
    CancelRecord();
    return;
  }
  CGXGridWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
