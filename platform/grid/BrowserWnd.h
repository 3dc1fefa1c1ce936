// The browser grid: a grid over records that a derived class keeps. Each data row shows one
// record (OnGetRecordCount, OnLoadCellStyle fill the cells as they come into view); the last row
// is the append row, in which the user types a new record. The user's changes to a row are
// held for the record until the current cell leaves the row; then OnFlushRecord stores them
// (through OnFlushCellValue for each changed cell). A refused record keeps the user in its row,
// Esc forgets its changes. Delete with whole rows selected calls DeleteRows. Pasted text is
// stored record by record.
#pragma once

#include <map>

#include "platform/grid/GridWnd.h"

class CGXBrowseParam : public CGXGridParam {
public:
  BOOL m_bCanAppend = TRUE;          // the last row appends a record
  ROWCOL m_nEditRow = 0;             // the row whose changes are held, 0 for none
  std::map<ROWCOL, CString> m_changed;  // the held changes of m_nEditRow, by column
};

class CGXBrowserWnd : public CGXGridWnd {
  DECLARE_DYNAMIC(CGXBrowserWnd)
public:
  CGXBrowserWnd();
  ~CGXBrowserWnd() override;

  CGXBrowseParam* GetBrowseParam() const;
  void OnInitialUpdate() override;  // a browse parameter object when none was given

  // Records.
  virtual long OnGetRecordCount();
  // Stores the held changes of the row: the base hands every changed cell to OnFlushCellValue
  // and forgets them. FALSE (or an exception) keeps them; *ps, when given, may carry the reason.
  virtual BOOL OnFlushRecord(ROWCOL nRow, CString* ps = nullptr);
  virtual void OnFlushCellValue(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszChangedValue);
  // Deletes the row spans (ends included): the base removes them from the grid; a derived
  // browser removes its records as well. *pbSuccess tells whether anything was deleted.
  virtual void DeleteRows(const CRowColArray& awRowStart, const CRowColArray& awRowEnd, BOOL* pbSuccess = nullptr);
  BOOL IsAppendRow(ROWCOL nRow);
  BOOL IsRecordDirty() const;
  // Stores the held changes now (as leaving the row would); FALSE when they were refused.
  BOOL FlushRecord();
  // Forgets the held changes.
  void CancelRecord();

  ROWCOL GetRowCount() override;
  BOOL RemoveRows(ROWCOL nFromRow, ROWCOL nToRow) override;
  BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style) override;
  BOOL StoreValueFromUser(ROWCOL nRow, ROWCOL nCol, const CString& strValue) override;
  BOOL ClearCells() override;  // whole rows selected: DeleteRows; else empties the current cell
  BOOL CanCut() override { return FALSE; }
  // Pasted rows are stored record by record, as if typed: each row's cells meet the checks typing
  // does, then the row is flushed; rows reaching past the append row append records. A refused
  // cell or record stops the paste there (with its warning), the rows before it stay stored.
  BOOL PasteCells(ROWCOL nTop, ROWCOL nLeft, const std::vector<std::vector<CString>>& rows) override;

protected:
  BOOL OnLeavingRow(ROWCOL nOldRow, ROWCOL nNewRow) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()
};
