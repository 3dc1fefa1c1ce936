// The grid's parameter object: what a grid holds apart from its window. The cell data (row and
// column counts, the styles stored per cell, per whole row, per whole column and for the table,
// row heights and column widths), the styles map, what the user may do (undo, selection,
// resizing, moving) and the undo and redo lists. A grid may own its parameter object, which owns
// its styles map unless told otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/grid/StylesMap.h"

// One user action that Undo takes back: every cell it changed, as it was and as it became.
struct CGXUndoRecord {
  struct Cell {
    ROWCOL nRow, nCol;
    std::optional<CGXStyle> before, after;  // the cell's stored style; none: nothing was stored
  };
  std::vector<Cell> cells;
};

class CGXGridParam {
public:
  CGXGridParam() = default;
  virtual ~CGXGridParam();
  CGXGridParam(const CGXGridParam&) = delete;
  CGXGridParam& operator=(const CGXGridParam&) = delete;

  void SetStylesMap(CGXStylesMap* pStylesMap, BOOL bMustDelete = TRUE);
  CGXStylesMap* GetStylesMap() const { return m_pStylesMap; }

  // What the user may do.
  void EnableUndo(BOOL b) { m_bUndo = b; }
  BOOL IsEnableUndo() const { return m_bUndo; }
  void EnableSelection(WORD wFlags) { m_wSelection = wFlags; }
  WORD GetEnableSelection() const { return m_wSelection; }
  void EnableTrackRowHeight(BOOL b) { m_bTrackRowHeight = b; }
  BOOL IsEnableTrackRowHeight() const { return m_bTrackRowHeight; }
  void EnableTrackColWidth(BOOL b) { m_bTrackColWidth = b; }
  BOOL IsEnableTrackColWidth() const { return m_bTrackColWidth; }
  void EnableMoveRows(BOOL b) { m_bMoveRows = b; }
  BOOL IsEnableMoveRows() const { return m_bMoveRows; }
  void EnableMoveCols(BOOL b) { m_bMoveCols = b; }
  BOOL IsEnableMoveCols() const { return m_bMoveCols; }
  // Printed cells in black on white, whatever their colours.
  void SetPrintBlackWhite(BOOL b) { m_bPrintBlackWhite = b; }
  BOOL GetPrintBlackWhite() const { return m_bPrintBlackWhite; }

  // Undo and redo, the latest action last.
  std::vector<CGXUndoRecord>& UndoList() { return m_undo; }
  std::vector<CGXUndoRecord>& RedoList() { return m_redo; }
  const std::vector<CGXUndoRecord>& UndoList() const { return m_undo; }
  const std::vector<CGXUndoRecord>& RedoList() const { return m_redo; }
  void EmptyUndoList() { m_undo.clear(); }
  void EmptyRedoList() { m_redo.clear(); }
  static constexpr size_t nMaxUndo = 100;

  // The cell data.
  ROWCOL m_nRows = 0;  // data rows, below the header row
  ROWCOL m_nCols = 0;  // data columns, right of the header column
  std::unordered_map<std::uint64_t, CGXStyle> m_cells;
  std::map<ROWCOL, CGXStyle> m_rowStyles, m_colStyles;
  CGXStyle m_tableStyle;
  std::map<ROWCOL, int> m_rowHeights, m_colWidths;
  std::set<ROWCOL> m_hiddenRows, m_hiddenCols;
  int m_nDefaultRowHeight = 19;
  int m_nDefaultColWidth = 64;
  int m_nRowHeaderWidth = 40;  // column 0, unless set

  static std::uint64_t Key(ROWCOL nRow, ROWCOL nCol) { return (std::uint64_t(nRow) << 32) | nCol; }
  const CGXStyle* FindCell(ROWCOL nRow, ROWCOL nCol) const;
  // Rows (or columns) from nFrom on move by nCount: inserted (positive) or removed (negative,
  // the removed ones dropped).
  void ShiftRows(ROWCOL nFrom, long long nCount);
  void ShiftCols(ROWCOL nFrom, long long nCount);

private:
  CGXStylesMap* m_pStylesMap = nullptr;
  bool m_bOwnStylesMap = false;
  BOOL m_bUndo = TRUE;
  WORD m_wSelection = GX_SELFULL;
  BOOL m_bTrackRowHeight = TRUE, m_bTrackColWidth = TRUE, m_bMoveRows = TRUE, m_bMoveCols = TRUE;
  BOOL m_bPrintBlackWhite = FALSE;
  std::vector<CGXUndoRecord> m_undo, m_redo;
};
