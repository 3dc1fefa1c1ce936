// The units browser: a two-column grid ("Name", "Conversion") of every unit of a unit
// configuration, one row each, in which the user renames and re-factors the user-defined units,
// appends new ones in the append row and deletes them; the three built-in units are shown grey
// and cannot be changed or deleted. It edits its own copy of the configuration (GetUnits).
#pragma once

#include "krshared/units/UnitConfig.h"
#include "platform/grid/BrowserWnd.h"

class CUnitsBrowserWnd : public CGXBrowserWnd {
  DECLARE_DYNAMIC(CUnitsBrowserWnd)
public:
  CUnitsBrowserWnd();  // only the built-in units
  explicit CUnitsBrowserWnd(const CUnitConfig* pUnits);  // null: the same; else its user-defined units copied

  // Takes over the dialog control nID of pParent and sets the browser up; FALSE when there is no
  // such control to take over.
  BOOL Initialize(CWnd* pParent, UINT nID);
  using CGXBrowserWnd::Initialize;
  const CUnitConfig& GetUnits() const { return m_units; }

  void OnInitialUpdate() override;
  long OnGetRecordCount() override;
  BOOL OnLoadCellStyle(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, LPCTSTR pszExistingValue) override;
  // Column 1 renames the unit (a name taken refuses the record with a warning), column 2 sets its
  // conversion from the leading number of the text.
  void OnFlushCellValue(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszChangedValue) override;
  // The append row adds a unit (empty name, conversion 1.0) before its cells are stored; a refused
  // record takes that unit away again.
  BOOL OnFlushRecord(ROWCOL nRow, CString* ps = nullptr) override;
  // Refuses, with a message, when the rows or the selection reach a built-in unit; else deletes
  // the units the rows cover (the append row covers none) from the grid and the configuration.
  void DeleteRows(const CRowColArray& awRowStart, const CRowColArray& awRowEnd, BOOL* pbSuccess = nullptr) override;
  int GetColWidth(ROWCOL nCol) override;  // the last column fills the rest of the grid
  // The context menu of the selected rows (menu 253), its commands sent to the parent window.
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

protected:
  void OnDeleteCommand();  // the menu's Delete, when the parent hands it on: the selected rows
  DECLARE_MESSAGE_MAP()

private:
  BOOL SelectionTouchesBuiltIn();

  CUnitConfig m_units{0};
  WORD m_wNumberStyle = 0;
  WORD m_wReadOnlyStyle = 0;
};
