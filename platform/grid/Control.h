// Cell controls: what draws a cell and lets the user change it. A grid registers its controls
// under control ids and a cell's style names the one it uses (SetControl). The control of the
// current cell is bound to that cell (Init); it becomes active when the user starts editing and
// then holds the text being edited until the grid stores it (Store) or the edit is cancelled.
// CGXControl is the base that every cell control derives from; it draws the cell's text and
// edits nothing. CGXStatic and CGXHeader are the grid's controls for plain and header cells.
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/grid/Style.h"

class CDC;
class CFont;
class CGXGridCore;

class CGXControl : public CObject {
  DECLARE_DYNAMIC(CGXControl)
public:
  explicit CGXControl(CGXGridCore* pGrid) : m_pGrid(pGrid) {}
  ~CGXControl() override = default;

  CGXGridCore* Grid() const { return m_pGrid; }

  // The current cell became (nRow, nCol): the control takes the cell's value and is not active.
  virtual void Init(ROWCOL nRow, ROWCOL nCol);
  ROWCOL m_nRow = 0, m_nCol = 0;

  // Editing. An active control shows its editing window over the cell and holds the text.
  virtual BOOL CanEdit() const { return FALSE; }
  virtual void SetActive(BOOL bActive) { m_bActive = bActive && CanEdit(); }
  BOOL IsActive() const { return m_bActive; }
  virtual void SetCellRect(const CRect&) {}           // where the cell is now, grid client coordinates
  virtual void Hide() { m_bActive = FALSE; }          // the editing window goes away
  virtual void SetFocus() {}                          // the editing window takes the focus
  virtual BOOL GetCurrentText(CString& strText);      // what the cell shows or is being edited to
  virtual void SetCurrentText(const CString& strText);
  virtual BOOL GetModify() const { return m_bModified; }
  virtual void SetModify(BOOL bModified) { m_bModified = bModified; }
  // Starts editing with a key the grid received while the cell was current (a character, F2);
  // TRUE when the control took it.
  virtual BOOL KeyPressed(UINT nMessage, UINT nChar);
  // A click on the current cell, grid client coordinates; TRUE when the control took it.
  virtual BOOL LButtonUp(UINT nFlags, CPoint pt);

  // Checks. OnValidate: before the grid stores the text and leaves the cell (FALSE keeps the user
  // in the cell). ValidateString: every text the user changes the edit to (FALSE refuses it).
  virtual BOOL OnValidate() { return TRUE; }
  virtual BOOL ValidateString(const CString& /*strText*/) { return TRUE; }
  // Writes the edited text into the cell, as the user's change (undoable, OnModifyCell).
  virtual BOOL Store();

  // Drawing of an inactive cell. The base draws nothing of its own; CGXStatic draws the
  // background and the text.
  virtual void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle);
  virtual void DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style);
  // The text a cell with this style shows.
  virtual CString GetControlText(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style);
  // The size the cell's content needs (bVert: for its height).
  virtual CSize CalcSize(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle, BOOL bVert);
  // Selects the style's font into pDC; the font that was selected.
  CFont* LoadFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pStandardStyle);
  // The style's text and background colours, black on white when printing so.
  void GetColors(const CGXStyle& style, COLORREF& crText, COLORREF& crBack) const;

protected:
  // The composed style of the bound cell.
  CGXStyle CellStyle() const;
  // Draws the text inside rect as the style aligns it.
  void DrawCellText(CDC* pDC, CRect rect, const CString& text, const CGXStyle& style);

  CGXGridCore* m_pGrid;
  BOOL m_bActive = FALSE;
  BOOL m_bModified = FALSE;
  BOOL m_bStarting = FALSE;  // activated, no key typed yet
  CString m_strText;  // the text of the bound cell while no editing window holds it
};

class CGXStatic : public CGXControl {
  DECLARE_DYNAMIC(CGXStatic)
public:
  using CGXControl::CGXControl;
  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle) override;
};

// Header cells: raised buttons; the current cell's row and column headers are drawn pressed.
class CGXHeader : public CGXControl {
  DECLARE_DYNAMIC(CGXHeader)
public:
  using CGXControl::CGXControl;
  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle) override;
};
