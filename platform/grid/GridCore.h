// The grid core: the behaviour of a grid apart from its window. It keeps the cells through its
// parameter object, composes each cell's style, draws the cells that are in view through their
// cell controls, keeps the current cell and the selection, moves through the cells with the
// keys, edits in place through the cell controls, copies and pastes tab-separated text, undoes
// the user's changes and prints. The virtual hooks (OnValidateCell, OnModifyCell,
// OnLoadCellStyle, OnRButtonClickedRowCol, ...) are where a derived grid takes part.
//
// Only what is in view is composed and drawn: the cost of a screenful does not depend on the
// number of rows.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "platform/grid/Control.h"
#include "platform/grid/GridParam.h"

class CWnd;
class CPrintInfo;

// Directions of MoveCurrentCell.
enum GXDirectionType { GX_UP, GX_DOWN, GX_LEFT, GX_RIGHT, GX_TOP, GX_BOTTOM, GX_MOSTLEFT, GX_MOSTRIGHT, GX_PGUP, GX_PGDOWN };

class CGXGridCore {
public:
  CGXGridCore();
  virtual ~CGXGridCore();
  CGXGridCore(const CGXGridCore&) = delete;
  CGXGridCore& operator=(const CGXGridCore&) = delete;

  // The window the grid draws in and takes input from; null while there is none.
  virtual CWnd* GridWnd() const = 0;

  // Set-up. The parameter object (with its styles map) is made when the grid starts without one.
  void SetParam(CGXGridParam* pParam, BOOL bMustDelete = TRUE);
  CGXGridParam* GetParam() const { return m_pParam; }
  CGXStylesMap* GetStylesMap() const;
  // Makes what is missing (parameter object, styles map with the standard styles) and registers
  // the grid's own controls.
  virtual void OnGridInitialUpdate();
  // While the update is locked nothing is redrawn; the previous state.
  BOOL LockUpdate(BOOL bLock = TRUE);
  BOOL IsLockUpdate() const { return m_bLockUpdate; }

  // Rows and columns, headers not counted.
  virtual ROWCOL GetRowCount();
  virtual ROWCOL GetColCount();
  virtual BOOL SetRowCount(ROWCOL nRows);
  virtual BOOL SetColCount(ROWCOL nCols);
  virtual BOOL InsertRows(ROWCOL nRow, ROWCOL nCount);
  virtual BOOL RemoveRows(ROWCOL nFromRow, ROWCOL nToRow);
  BOOL InsertCols(ROWCOL nCol, ROWCOL nCount);
  BOOL RemoveCols(ROWCOL nFromCol, ROWCOL nToCol);

  // Sizes in pixels. Hidden rows and columns have size 0.
  BOOL SetColWidth(ROWCOL nFromCol, ROWCOL nToCol, int nWidth);
  BOOL SetRowHeight(ROWCOL nFromRow, ROWCOL nToRow, int nHeight);
  virtual int GetColWidth(ROWCOL nCol);
  virtual int GetRowHeight(ROWCOL nRow);
  virtual int GetDefaultColWidth(ROWCOL nCol);
  virtual int GetDefaultRowHeight(ROWCOL nRow);
  BOOL HideCols(ROWCOL nFromCol, ROWCOL nToCol, BOOL bHide = TRUE);
  BOOL HideRows(ROWCOL nFromRow, ROWCOL nToRow, BOOL bHide = TRUE);
  BOOL IsColHidden(ROWCOL nCol) const;
  BOOL IsRowHidden(ROWCOL nRow) const;
  // Logical width units (a thousandth of the standard font's average character width) in pixels.
  int Width_LPtoDP(int nLogical);

  // Styles and values. A range of cells stores the style in each cell; a range of whole rows,
  // whole columns or the table stores it once for them. Calls from the program write read-only
  // cells too; only the user is refused them. With undo enabled, changes of cells are undoable.
  BOOL SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType mt = gxOverride);
  BOOL SetValueRange(const CGXRange& range, LPCTSTR lpszValue);
  BOOL SetValueRange(const CGXRange& range, double dValue);
  CString GetValueRowCol(ROWCOL nRow, ROWCOL nCol);
  // The cell's style as drawn: the standard style, the header style for header cells, the table,
  // column, row and cell styles, each over its base style, and what OnLoadCellStyle adds.
  void ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle);
  const CGXStyle& StandardStyle() const;
  // The style stored for the cell itself; FALSE when none is.
  virtual BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style);
  // Lets a derived grid fill in a cell's style while it is composed (the value from its own data,
  // a base style); pszExistingValue is the value the cell holds already, or null. TRUE when it
  // changed the style.
  virtual BOOL OnLoadCellStyle(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, LPCTSTR pszExistingValue);
  // The whole grid refuses the user's changes.
  void SetReadOnly(BOOL bReadOnly = TRUE) { m_bReadOnly = bReadOnly; }
  BOOL IsReadOnly() const { return m_bReadOnly; }
  BOOL IsReadOnlyCell(ROWCOL nRow, ROWCOL nCol);  // to the user

  // Cell controls, owned by the grid; registering an id again replaces (and deletes) the old one.
  void RegisterControl(WORD nID, CGXControl* pControl);
  CGXControl* GetRegisteredControl(WORD nID) const;
  CGXControl* GetControl(ROWCOL nRow, ROWCOL nCol);  // the cell's control, static when unknown
  // A font for the style's description, cached for the grid's lifetime.
  CFont* LookupFont(const LOGFONT& lf);

  // The current cell. Leaving a cell whose control is active first validates (OnValidateCell)
  // and stores the edit; a refusal keeps the cell current and answers FALSE.
  virtual BOOL SetCurrentCell(ROWCOL nRow, ROWCOL nCol);
  BOOL GetCurrentCell(ROWCOL& nRow, ROWCOL& nCol) const;
  BOOL IsCurrentCell(ROWCOL nRow, ROWCOL nCol) const;
  BOOL MoveCurrentCell(GXDirectionType direction, UINT nCells = 1);
  CGXControl* GetCurrentCellControl();
  BOOL IsActiveCurrentCell();
  // Starts editing the current cell (F2, a double click): the control becomes active.
  BOOL ActivateCurrentCell();
  // Validates and stores an active edit (TRUE when there was none or it was stored).
  virtual BOOL TransferCurrentCell();
  // Ends an active edit without storing it (Esc).
  void CancelCurrentCell();

  // Selection: a list of ranges; the user's selection follows GX_SEL* of the parameter object.
  void SelectRange(const CGXRange& range, BOOL bSelect = TRUE);
  void ClearSelection();
  const std::vector<CGXRange>& GetSelectedRanges() const { return m_selection; }
  BOOL IsCellSelected(ROWCOL nRow, ROWCOL nCol) const;
  // The rows of the selection as row spans, sorted and merged; with bRangeRowsOnly only ranges of
  // whole rows count, and with bCanUseCurrentCell the current cell's row serves when nothing is
  // selected. FALSE when there are none.
  BOOL GetSelectedRows(CRowColArray& awStart, CRowColArray& awEnd, BOOL bRangeRowsOnly = FALSE,
                       BOOL bCanUseCurrentCell = TRUE);
  BOOL IsRowSelected(ROWCOL nRow) const;  // a selected range of whole rows holds it

  // Clipboard: the selection (else the current cell) as text, cells separated by tabs and rows
  // by CR LF; Paste writes such text from the current cell on, skipping read-only cells.
  virtual BOOL CanCopy();
  virtual BOOL Copy();
  virtual BOOL CanCut();
  virtual BOOL Cut();
  virtual BOOL CanPaste();
  virtual BOOL Paste();
  virtual BOOL ClearCells();  // empties the values of the selected (or current) cells the user may change
  // Writes pasted text, rows of cells, from (nTop, nLeft) on. The plain grid puts every cell the
  // user may change through CheckUserValue and stores all of them as one action, or none when a
  // cell is refused.
  virtual BOOL PasteCells(ROWCOL nTop, ROWCOL nLeft, const std::vector<std::vector<CString>>& rows);
  // The checks a value that the user enters without typing it (a paste) meets, as typed into the
  // cell it would: the cell control's ValidateString, then OnValidateCell with the text as the
  // control's current text. strValue comes back as the checks leave it; FALSE when refused.
  BOOL CheckUserValue(ROWCOL nRow, ROWCOL nCol, CString& strValue);
  CString GetCopyText(const CGXRange& range);

  // Undo of the user's changes.
  BOOL CanUndo() const;
  BOOL CanRedo() const;
  BOOL Undo();
  BOOL Redo();

  // Hooks.
  // Before the current cell is left: TRUE lets it go. The default asks the cell's control.
  virtual BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol);
  // After the user changed a cell (an edit stored, a paste, a cut, an undo).
  virtual void OnModifyCell(ROWCOL nRow, ROWCOL nCol);
  // The current cell moved.
  virtual void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol);
  // Clicks on cells, grid client coordinates; TRUE when handled. Without an answer from the
  // right-click hook the grid shows its context menu (Undo, Cut, Copy, Paste).
  virtual BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
  virtual BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
  // The message a refused change shows (OnValidateCell, a store or a flush that failed); the
  // grid shows it once and empties it.
  void SetWarningText(LPCTSTR lpszText) { m_strWarning = lpszText; }
  const CString& GetWarningText() const { return m_strWarning; }

  // Printing through the view's print protocol: the pages hold as many rows as fit, the header
  // row repeated on each; columns that do not fit are cut.
  virtual void OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnGridPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnGridEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  BOOL IsPrinting() const { return m_bPrinting; }

  // Drawing and geometry, grid client coordinates. Row 0 and column 0 stay in view.
  virtual void OnGridDraw(CDC* pDC);
  void Redraw();
  void RedrawRowCol(ROWCOL nRow, ROWCOL nCol);
  // The cells' area: the client area less the vertical scroll bar, which a grid window with
  // WS_VSCROLL shows at its right.
  CRect GetGridRect() const;
  BOOL HasVScrollBar() const;
  CRect GetVScrollBarRect() const;  // empty without one
  CRect CalcRectFromRowCol(ROWCOL nRow, ROWCOL nCol);  // empty when out of view
  BOOL HitTest(CPoint pt, ROWCOL& nRow, ROWCOL& nCol);   // FALSE outside the cells
  ROWCOL GetTopRow() const { return m_nTopRow; }
  ROWCOL GetLeftCol() const { return m_nLeftCol; }
  void SetTopRow(ROWCOL nRow);
  void SetLeftCol(ROWCOL nCol);
  ROWCOL GetLastVisibleRow();  // the last data row wholly or partly in view
  ROWCOL GetLastVisibleCol();
  void ScrollCellInView(ROWCOL nRow, ROWCOL nCol);

  // Input, as the grid window hands it on; TRUE when the grid used it.
  BOOL ProcessKeys(UINT nMessage, UINT nChar, UINT nFlags);
  void ProcessLButtonDown(UINT nFlags, CPoint pt);
  void ProcessMouseMove(UINT nFlags, CPoint pt);
  void ProcessLButtonUp(UINT nFlags, CPoint pt);
  void ProcessLButtonDblClk(UINT nFlags, CPoint pt);
  void ProcessRButtonUp(UINT nFlags, CPoint pt);
  void ProcessMouseWheel(short zDelta);
  // A command of the context menu (ID_EDIT_*); TRUE when it was one.
  BOOL ProcessCommand(UINT nID);

  // How the user's change of a cell's value is written (a control's Store): the plain grid stores
  // it in the cell (undoable); a browser keeps it for the record. FALSE when it was refused.
  virtual BOOL StoreValueFromUser(ROWCOL nRow, ROWCOL nCol, const CString& strValue);

protected:
  // Called when the current row is about to change from nOldRow; FALSE keeps it.
  virtual BOOL OnLeavingRow(ROWCOL nOldRow, ROWCOL nNewRow);
  // Shows the warning text (or strDefault) once, with the exclamation icon.
  void ShowWarning(const CString& strDefault = CString());
  // Draws the cells of rows/columns in view into pDC from origin (x0, y0).
  void DrawCells(CDC* pDC, const std::vector<ROWCOL>& rows, const std::vector<ROWCOL>& cols, CPoint origin);
  // Writes values into cells as one undoable user action; each changed cell is reported.
  BOOL StoreUserValues(const std::vector<std::pair<CGXRange, CString>>& values);

  CGXGridParam* m_pParam = nullptr;
  bool m_bOwnParam = false;

private:
  BOOL InsertLines(bool bRows, ROWCOL nAt, ROWCOL nCount);
  BOOL RemoveLines(bool bRows, ROWCOL nFrom, ROWCOL nTo);
  BOOL StoreCells(const CGXRange& range, const CGXStyle& style, GXModifyType mt, CGXUndoRecord* pUndo);
  void ApplyUndoRecord(const CGXUndoRecord& record, bool bBack);
  void Compose(CGXStyle& into, const CGXStyle& layer, int nDepth = 0);
  void Invalidate(const CRect* pRect);
  std::vector<ROWCOL> VisibleRows(int nHeight);
  std::vector<ROWCOL> VisibleCols(int nWidth);
  ROWCOL PageRows(ROWCOL nFrom, int nHeight);  // rows from nFrom that fit in nHeight, at least 1
  void ShowContextMenu(CPoint pt);
  void ScrollBarState(int& nTop, int& nVisible, int& nTotal);  // in data rows, from 0
  void PlaceActiveControl();

  std::map<WORD, std::unique_ptr<CGXControl>> m_controls;
  std::map<std::string, std::unique_ptr<CFont>> m_fonts;
  ROWCOL m_nCurRow = 0, m_nCurCol = 0;
  ROWCOL m_nTopRow = 1, m_nLeftCol = 1;
  std::vector<CGXRange> m_selection;
  bool m_bSelecting = false;  // the left button is down and extends the selection
  ROWCOL m_nAnchorRow = 0, m_nAnchorCol = 0;
  BOOL m_bReadOnly = FALSE;
  BOOL m_bLockUpdate = FALSE;
  CString m_strWarning;
  // Printing: the first row of each page, and the scale from screen pixels to printer dots.
  BOOL m_bPrinting = FALSE;
  std::vector<ROWCOL> m_printPages;
};
