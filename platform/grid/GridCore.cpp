/*
 * Runs a grid whose sizes, styles, cells and undo lists live in a CGXGridParam, while this object
 * keeps the current cell, selection, scroll position and controls. ComposeStyleRowCol layers
 * styles into the one that gives a cell its value, control and colours. Keys and clicks move the
 * current cell, and TransferCurrentCell validates and stores an active edit before the move.
 * Typed, pasted and cleared values go through StoreUserValues, which records undo data and calls
 * OnModifyCell. OnGridInitialUpdate must supply the missing parts first, and OnGridBeginPrinting
 * must run before OnGridPrint because it builds the page list.
 */
#include "platform/grid/GridCore.h"

#include <algorithm>

#include "platform/MessageBox.h"
#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/SysColor.h"
#include "platform/grid/ComboBox.h"
#include "platform/grid/EditControl.h"
#include "platform/grid/RadioButton.h"
#include "platform/wnd/Clipboard.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/Menu.h"
#include "platform/wnd/Wnd.h"

namespace {

constexpr int kScreenDpi = 96;

// GetKeyState sets the top bit while a key is down, which makes the result negative.
bool Ctrl() { return GetKeyState(VK_CONTROL) < 0; }
bool Shift() { return GetKeyState(VK_SHIFT) < 0; }

// Tab-separated text as rows of cells; a last empty line (the text's final line break) is dropped.
std::vector<std::vector<CString>> SplitCells(const CString& text) {
  // Starting with one row of one empty cell means empty text yields a single empty cell, not an
  // empty list. Rows may differ in length: a, tab, b, newline, c gives a row of two cells and a
  // row of one.
  std::vector<std::vector<CString>> rows(1, std::vector<CString>(1));
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == '\r') continue;
    if (c == '\n') rows.emplace_back(1);
    else if (c == '\t') rows.back().emplace_back();
    else rows.back().back() += c;
  }
  if (rows.size() > 1 && rows.back().size() == 1 && rows.back()[0].IsEmpty()) rows.pop_back();
  return rows;
}

} // namespace

CGXGridCore::CGXGridCore() = default;

CGXGridCore::~CGXGridCore() {
  m_controls.clear();  // their editing windows go while the grid's window still exists
  if (m_bOwnParam) delete m_pParam;
}

void CGXGridCore::SetParam(CGXGridParam* pParam, BOOL bMustDelete) {
  // Setting the object already held must not free it, as it stays in use; just the ownership flag
  // changes then.
  if (m_bOwnParam && pParam != m_pParam) delete m_pParam;
  m_pParam = pParam;
  m_bOwnParam = bMustDelete && pParam;
}

CGXStylesMap* CGXGridCore::GetStylesMap() const { return m_pParam ? m_pParam->GetStylesMap() : nullptr; }

void CGXGridCore::OnGridInitialUpdate() {
  if (!m_pParam) SetParam(new CGXGridParam, TRUE);
  if (!m_pParam->GetStylesMap()) {
    auto* pMap = new CGXStylesMap;
    pMap->CreateStandardStyles();
    m_pParam->SetStylesMap(pMap, TRUE);
  }
  // The factory runs only for an id without a control, so controls registered before this call are
  // kept and a repeated call creates no second set.
  auto ensure = [this](WORD id, auto make) {
    if (!GetRegisteredControl(id)) RegisterControl(id, make());
  };
  ensure(GX_IDS_CTRL_STATIC, [this] { return new CGXStatic(this); });
  ensure(GX_IDS_CTRL_HEADER, [this] { return new CGXHeader(this); });
  ensure(GX_IDS_CTRL_EDIT, [this] { return new CGXEditControl(this, GX_IDS_CTRL_EDIT); });
  ensure(GX_IDS_CTRL_COMBOBOX, [this] { return new CGXComboBox(this, GX_IDS_CTRL_COMBOBOX, GX_IDS_CTRL_COMBOBOX + 100, 0); });
  ensure(GX_IDS_CTRL_RADIOBTN, [this] { return new CGXRadioButton(this); });
}

// The old state is returned so that nested callers can put it back. Unlocking does not repaint by
// itself; changes made under the lock need a Redraw afterwards.
BOOL CGXGridCore::LockUpdate(BOOL bLock) {
  const BOOL old = m_bLockUpdate;
  m_bLockUpdate = bLock;
  return old;
}

// ---- rows and columns ----

ROWCOL CGXGridCore::GetRowCount() { return m_pParam ? m_pParam->m_nRows : 0; }
ROWCOL CGXGridCore::GetColCount() { return m_pParam ? m_pParam->m_nCols : 0; }

BOOL CGXGridCore::SetRowCount(ROWCOL nRows) {
  if (!m_pParam) return FALSE;
  const ROWCOL old = m_pParam->m_nRows;
  // Going from 5 rows to 3 removes rows 4 to 5; going from 5 to 8 inserts 3 rows at 6. Both paths
  // thereby cancel an edit and clear the selection.
  if (nRows < old) return RemoveRows(nRows + 1, old);
  if (nRows > old) return InsertRows(old + 1, nRows - old);
  return TRUE;
}

BOOL CGXGridCore::SetColCount(ROWCOL nCols) {
  if (!m_pParam) return FALSE;
  const ROWCOL old = m_pParam->m_nCols;
  if (nCols < old) return RemoveCols(nCols + 1, old);
  if (nCols > old) return InsertCols(old + 1, nCols - old);
  return TRUE;
}

BOOL CGXGridCore::InsertRows(ROWCOL nRow, ROWCOL nCount) { return InsertLines(true, nRow, nCount); }
BOOL CGXGridCore::RemoveRows(ROWCOL nFromRow, ROWCOL nToRow) { return RemoveLines(true, nFromRow, nToRow); }
BOOL CGXGridCore::InsertCols(ROWCOL nCol, ROWCOL nCount) { return InsertLines(false, nCol, nCount); }
BOOL CGXGridCore::RemoveCols(ROWCOL nFromCol, ROWCOL nToCol) { return RemoveLines(false, nFromCol, nToCol); }

BOOL CGXGridCore::InsertLines(bool bRows, ROWCOL nAt, ROWCOL nCount) {
  if (!m_pParam) return FALSE;
  ROWCOL& count = bRows ? m_pParam->m_nRows : m_pParam->m_nCols;
  ROWCOL& current = bRows ? m_nCurRow : m_nCurCol;
  // Lines are numbered from 1 because 0 is the header, and count + 1 is allowed so that lines can
  // be appended at the end.
  if (nAt < 1 || nAt > count + 1) return FALSE;
  // The current control is looked up through the composed style of the current cell, so the edit
  // has to be cancelled before the cells shift under it.
  CancelCurrentCell();
  bRows ? m_pParam->ShiftRows(nAt, nCount) : m_pParam->ShiftCols(nAt, nCount);
  count += nCount;
  if (current >= nAt) current += nCount;
  m_selection.clear();
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::RemoveLines(bool bRows, ROWCOL nFrom, ROWCOL nTo) {
  if (!m_pParam) return FALSE;
  ROWCOL& count = bRows ? m_pParam->m_nRows : m_pParam->m_nCols;
  ROWCOL& current = bRows ? m_nCurRow : m_nCurCol;
  ROWCOL& first = bRows ? m_nTopRow : m_nLeftCol;
  if (nFrom < 1 || nFrom > nTo || nTo > count) return FALSE;
  CancelCurrentCell();
  const ROWCOL n = nTo - nFrom + 1;
  // The count is widened before it is negated, so that a true negative number reaches the shift,
  // which takes lines out where a positive count puts them in.
  bRows ? m_pParam->ShiftRows(nFrom, -static_cast<long long>(n)) : m_pParam->ShiftCols(nFrom, -static_cast<long long>(n));
  count -= n;
  // Removing 3 to 5 of 10 moves a current 8 to 5 and a current 4 to 3. Removing 9 to 10 with 10
  // current gives 8, the new last line.
  if (current > nTo) current -= n;
  else if (current >= nFrom) current = std::min(nFrom, count);
  if (current == 0) m_nCurRow = m_nCurCol = 0;  // the grid has no cell left to be current
  // The current numbers may now name a different cell, so the control reloads its text and
  // position.
  if (m_nCurRow) GetControl(m_nCurRow, m_nCurCol)->Init(m_nCurRow, m_nCurCol);
  // The first scrolled line stays at least 1 even in an empty grid, because the visible-row and
  // hit-test loops start from it.
  first = std::max<ROWCOL>(1, std::min(first, count));
  m_selection.clear();
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::SetColWidth(ROWCOL nFromCol, ROWCOL nToCol, int nWidth) {
  if (!m_pParam || nFromCol > nToCol || nWidth < 0) return FALSE;
  for (ROWCOL c = nFromCol; c <= nToCol; ++c) m_pParam->m_colWidths[c] = nWidth;
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::SetRowHeight(ROWCOL nFromRow, ROWCOL nToRow, int nHeight) {
  if (!m_pParam || nFromRow > nToRow || nHeight < 0) return FALSE;
  for (ROWCOL r = nFromRow; r <= nToRow; ++r) m_pParam->m_rowHeights[r] = nHeight;
  Redraw();
  return TRUE;
}

int CGXGridCore::GetColWidth(ROWCOL nCol) {
  // Hidden columns report 0 without losing their stored width, so showing them again brings the
  // old width back. Layout and painting rely on 0 meaning hidden.
  if (!m_pParam || IsColHidden(nCol)) return 0;
  auto it = m_pParam->m_colWidths.find(nCol);
  return it != m_pParam->m_colWidths.end() ? it->second : GetDefaultColWidth(nCol);
}

int CGXGridCore::GetRowHeight(ROWCOL nRow) {
  if (!m_pParam || IsRowHidden(nRow)) return 0;
  auto it = m_pParam->m_rowHeights.find(nRow);
  return it != m_pParam->m_rowHeights.end() ? it->second : GetDefaultRowHeight(nRow);
}

int CGXGridCore::GetDefaultColWidth(ROWCOL nCol) {
  // Column 0 holds the row headers and has a default width of its own.
  return !m_pParam ? 0 : nCol == 0 ? m_pParam->m_nRowHeaderWidth : m_pParam->m_nDefaultColWidth;
}

int CGXGridCore::GetDefaultRowHeight(ROWCOL) { return m_pParam ? m_pParam->m_nDefaultRowHeight : 0; }

BOOL CGXGridCore::HideCols(ROWCOL nFromCol, ROWCOL nToCol, BOOL bHide) {
  if (!m_pParam || nFromCol > nToCol) return FALSE;
  for (ROWCOL c = nFromCol; c <= nToCol; ++c)
    bHide ? (void)m_pParam->m_hiddenCols.insert(c) : (void)m_pParam->m_hiddenCols.erase(c);
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::HideRows(ROWCOL nFromRow, ROWCOL nToRow, BOOL bHide) {
  if (!m_pParam || nFromRow > nToRow) return FALSE;
  for (ROWCOL r = nFromRow; r <= nToRow; ++r)
    bHide ? (void)m_pParam->m_hiddenRows.insert(r) : (void)m_pParam->m_hiddenRows.erase(r);
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::IsColHidden(ROWCOL nCol) const { return m_pParam && m_pParam->m_hiddenCols.count(nCol); }
BOOL CGXGridCore::IsRowHidden(ROWCOL nRow) const { return m_pParam && m_pParam->m_hiddenRows.count(nRow); }

// Turns a width in thousandths of the standard font's average character into pixels. The tiny
// image DC exists just to measure the font.
int CGXGridCore::Width_LPtoDP(int nLogical) {
  CImageDC dc(1, 1);
  const LOGFONT lf = StandardStyle().GetFont().GetLogFont(kScreenDpi);
  CFont* pOld = dc.SelectObject(LookupFont(lf));
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(pOld);
  // Adding 500 rounds to the nearest pixel: 10500 with an average width of 7 is 73500, which gives
  // 74. The product is 64 bits wide so that large widths do not overflow.
  return static_cast<int>((static_cast<long long>(nLogical) * tm.tmAveCharWidth + 500) / 1000);
}

// ---- styles and values ----

const CGXStyle& CGXGridCore::StandardStyle() const {
  // Static because a reference is returned, which must stay valid when there is no styles map.
  static const CGXStyle empty;
  CGXStylesMap* pMap = GetStylesMap();
  return pMap ? pMap->StandardStyle() : empty;
}

BOOL CGXGridCore::StoreCells(const CGXRange& range, const CGXStyle& style, GXModifyType mt, CGXUndoRecord* pUndo) {
  // Without a parameter object both counts are 0. Callers still check m_pParam first, since the
  // loop below uses it directly.
  const CGXRange cells = range.Clip(GetRowCount(), GetColCount());
  if (!cells.IsValid()) return FALSE;
  for (ROWCOL r = cells.top; r <= cells.bottom; ++r)
    for (ROWCOL c = cells.left; c <= cells.right; ++c) {
      const auto key = CGXGridParam::Key(r, c);
      auto it = m_pParam->m_cells.find(key);
      std::optional<CGXStyle> before;
      if (it != m_pParam->m_cells.end()) before = it->second;
      CGXStyle after = before.value_or(CGXStyle());
      // gxCopy replaces the whole stored style, while the other modes merge into what the cell
      // already has.
      if (mt == gxCopy) after = style;
      else after.ChangeStyle(style, mt);
      // A cell whose style became empty loses its entry, so it counts as not stored and falls back
      // to the row, column and table styles.
      if (after.IsEmpty()) m_pParam->m_cells.erase(key);
      else m_pParam->m_cells[key] = after;
      // An empty optional records that the cell had no entry, which lets undo and redo erase it
      // rather than leave an empty style behind.
      if (pUndo) pUndo->cells.push_back({r, c, before, after.IsEmpty() ? std::nullopt : std::optional(after)});
    }
  return TRUE;
}

BOOL CGXGridCore::SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType mt) {
  if (!m_pParam || !range.IsValid()) return FALSE;
  auto change = [&](CGXStyle& s) {
    if (mt == gxCopy) s = style;
    else s.ChangeStyle(style, mt);
  };
  switch (range.GetKind()) {
  case CGXRange::cells:
    // No undo record is passed: changes made through this method cannot be undone and do not call
    // OnModifyCell, unlike those of StoreUserValues.
    if (!StoreCells(range, style, mt, nullptr)) return FALSE;
    break;
  case CGXRange::rows:
    // A row range is kept as one style per row, not per cell. It is cut at the present row count,
    // so rows added later do not receive it.
    for (ROWCOL r = range.top; r <= std::min(range.bottom, GetRowCount()); ++r) change(m_pParam->m_rowStyles[r]);
    break;
  case CGXRange::cols:
    for (ROWCOL c = range.left; c <= std::min(range.right, GetColCount()); ++c) change(m_pParam->m_colStyles[c]);
    break;
  case CGXRange::table:
    change(m_pParam->m_tableStyle);
    break;
  }
  // The bound control holds a copy of the cell's text and has to reload it. An active control is
  // left alone, because it holds what the user is typing.
  if (m_nCurRow && range.IsCellInRange(m_nCurRow, m_nCurCol) && !IsActiveCurrentCell())
    GetControl(m_nCurRow, m_nCurCol)->Init(m_nCurRow, m_nCurCol);
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, LPCTSTR lpszValue) {
  return SetStyleRange(range, CGXStyle().SetValue(lpszValue));
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, double dValue) {
  return SetStyleRange(range, CGXStyle().SetValue(dValue));
}

CString CGXGridCore::GetValueRowCol(ROWCOL nRow, ROWCOL nCol) {
  CGXStyle style;
  ComposeStyleRowCol(nRow, nCol, &style);
  return style.GetValue();
}

// The base style is laid down first and the layer on top of it, so the layer's own settings win
// over inherited ones. The depth limit ends a circular chain after eight bases.
void CGXGridCore::Compose(CGXStyle& into, const CGXStyle& layer, int nDepth) {
  CGXStylesMap* pMap = GetStylesMap();
  if (layer.GetIncludeBaseStyle() && pMap && nDepth < 8)  // base styles may not chain in a circle
    if (const CGXStyle* pBase = pMap->LookupStyle(layer.GetBaseStyle())) Compose(into, *pBase, nDepth + 1);
  into.ChangeStyle(layer, gxOverride);
}

// Layers run from general to specific: standard, header, table, column, row, then the cell, and a
// later one overrides an earlier one. Where a red column crosses a blue row, the cell is blue
// unless it has a colour itself. The corner takes the column header style.
void CGXGridCore::ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle) {
  *pStyle = StandardStyle();
  if (!m_pParam) return;
  if (CGXStylesMap* pMap = GetStylesMap(); pMap && (nRow == 0 || nCol == 0))
    Compose(*pStyle, nRow == 0 ? pMap->ColHeaderStyle() : pMap->RowHeaderStyle());
  // The styles of the table, a column and a row are the data cells'; a header row or column
  // takes only its own.
  if (nRow && nCol) Compose(*pStyle, m_pParam->m_tableStyle);
  if (auto it = m_pParam->m_colStyles.find(nCol); nRow && it != m_pParam->m_colStyles.end()) Compose(*pStyle, it->second);
  if (auto it = m_pParam->m_rowStyles.find(nRow); nCol && it != m_pParam->m_rowStyles.end()) Compose(*pStyle, it->second);
  CGXStyle cell;
  const bool bStored = GetStyleRowCol(nRow, nCol, cell) && cell.GetIncludeValue();
  // A separate copy, because OnLoadCellStyle may overwrite cell while it still reads the old value
  // through the pointer. A null pointer tells it that no value is stored.
  const CString existing = bStored ? cell.GetValue() : CString();
  OnLoadCellStyle(nRow, nCol, cell, bStored ? existing.GetString() : nullptr);
  Compose(*pStyle, cell);
}

BOOL CGXGridCore::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style) {
  const CGXStyle* p = m_pParam ? m_pParam->FindCell(nRow, nCol) : nullptr;
  if (!p) return FALSE;
  style = *p;
  return TRUE;
}

BOOL CGXGridCore::OnLoadCellStyle(ROWCOL, ROWCOL, CGXStyle&, LPCTSTR) { return FALSE; }

BOOL CGXGridCore::IsReadOnlyCell(ROWCOL nRow, ROWCOL nCol) {
  // Header cells are closed to the user whatever their style says. This check guards the user's
  // actions; SetStyleRange does not ask it.
  if (m_bReadOnly || nRow == 0 || nCol == 0) return TRUE;
  CGXStyle style;
  ComposeStyleRowCol(nRow, nCol, &style);
  return style.GetReadOnly();
}

// ---- controls and fonts ----

void CGXGridCore::RegisterControl(WORD nID, CGXControl* pControl) {
  auto& slot = m_controls[nID];
  // The old control is hidden before it is destroyed, so an open editing window can give the focus
  // back to the grid. The grid owns the new control from here on.
  if (slot && slot->IsActive()) slot->Hide();
  slot.reset(pControl);
}

CGXControl* CGXGridCore::GetRegisteredControl(WORD nID) const {
  auto it = m_controls.find(nID);
  return it == m_controls.end() ? nullptr : it->second.get();
}

// Callers use the result without a null test: an id with no registered control falls back to the
// static control, which is made on demand.
CGXControl* CGXGridCore::GetControl(ROWCOL nRow, ROWCOL nCol) {
  CGXStyle style;
  ComposeStyleRowCol(nRow, nCol, &style);
  if (CGXControl* p = GetRegisteredControl(style.GetControl())) return p;
  if (!GetRegisteredControl(GX_IDS_CTRL_STATIC)) RegisterControl(GX_IDS_CTRL_STATIC, new CGXStatic(this));
  return GetRegisteredControl(GX_IDS_CTRL_STATIC);
}

CFont* CGXGridCore::LookupFont(const LOGFONT& lf) {
  CString key;
  key.Format("%s|%d|%d|%d", lf.lfFaceName, static_cast<int>(lf.lfHeight), static_cast<int>(lf.lfWeight), lf.lfItalic);
  // A font is created once per key and owned by this map, so callers select the returned pointer
  // but must not delete it.
  auto& slot = m_fonts[key.GetString()];
  if (!slot) {
    slot = std::make_unique<CFont>();
    slot->CreateFontIndirect(&lf);
  }
  return slot.get();
}

// ---- the current cell ----

BOOL CGXGridCore::SetCurrentCell(ROWCOL nRow, ROWCOL nCol) {
  if (nRow < 1 || nCol < 1 || nRow > GetRowCount() || nCol > GetColCount()) return FALSE;
  // Choosing the same cell again does not end an edit. Enter and Tab at the edge of the grid
  // therefore call TransferCurrentCell themselves.
  if (nRow == m_nCurRow && nCol == m_nCurCol) {
    ScrollCellInView(nRow, nCol);
    return TRUE;
  }
  CGXStyle style;
  ComposeStyleRowCol(nRow, nCol, &style);
  // A disabled target is refused before the edit is transferred, so the user's unfinished text
  // stays as it was.
  if (!style.GetEnabled()) return FALSE;
  if (m_nCurRow) {
    if (!TransferCurrentCell()) return FALSE;
    // Called after the transfer, so an override sees the row with the edited value already stored.
    // Moving within the row does not call it.
    if (nRow != m_nCurRow && !OnLeavingRow(m_nCurRow, nRow)) return FALSE;
    if (nRow > GetRowCount()) return FALSE;  // the row went while it was left
    RedrawRowCol(m_nCurRow, m_nCurCol);
  }
  m_nCurRow = nRow;
  m_nCurCol = nCol;
  // The control is bound before OnMovedCurrentCell runs, so the hook finds the control holding the
  // new cell's text.
  GetControl(nRow, nCol)->Init(nRow, nCol);
  ScrollCellInView(nRow, nCol);
  RedrawRowCol(nRow, nCol);
  OnMovedCurrentCell(nRow, nCol);
  return TRUE;
}

BOOL CGXGridCore::GetCurrentCell(ROWCOL& nRow, ROWCOL& nCol) const {
  nRow = m_nCurRow;
  nCol = m_nCurCol;
  return m_nCurRow != 0;
}

BOOL CGXGridCore::IsCurrentCell(ROWCOL nRow, ROWCOL nCol) const {
  return m_nCurRow != 0 && nRow == m_nCurRow && nCol == m_nCurCol;
}

CGXControl* CGXGridCore::GetCurrentCellControl() { return m_nCurRow ? GetControl(m_nCurRow, m_nCurCol) : nullptr; }

BOOL CGXGridCore::IsActiveCurrentCell() {
  CGXControl* p = GetCurrentCellControl();
  return p && p->IsActive();
}

BOOL CGXGridCore::MoveCurrentCell(GXDirectionType direction, UINT nCells) {
  const ROWCOL rows = GetRowCount(), cols = GetColCount();
  if (rows == 0 || cols == 0) return FALSE;
  // With no current cell, the first move goes to (1, 1) whatever its direction.
  if (!m_nCurRow) return SetCurrentCell(1, 1);
  // Signed 64-bit positions let a move pass the edge without wrapping: 5 up from row 2 gives -3,
  // which the clamp below turns into 1.
  long long r = m_nCurRow, c = m_nCurCol;
  // A page is one row short of the visible span so that a row stays in sight for orientation: with
  // rows 1 to 10 visible it is 9. The minimum of 1 keeps the page keys moving in a very low
  // window.
  const long long page = std::max<long long>(1, static_cast<long long>(GetLastVisibleRow()) - m_nTopRow);
  switch (direction) {
  case GX_UP: r -= nCells; break;
  case GX_DOWN: r += nCells; break;
  case GX_LEFT: c -= nCells; break;
  case GX_RIGHT: c += nCells; break;
  case GX_TOP: r = 1; break;
  case GX_BOTTOM: r = rows; break;
  case GX_MOSTLEFT: c = 1; break;
  case GX_MOSTRIGHT: c = cols; break;
  case GX_PGUP: r -= page; break;
  case GX_PGDOWN: r += page; break;
  }
  r = std::clamp<long long>(r, 1, rows);
  c = std::clamp<long long>(c, 1, cols);
  return SetCurrentCell(static_cast<ROWCOL>(r), static_cast<ROWCOL>(c));
}

BOOL CGXGridCore::ActivateCurrentCell() {
  CGXControl* p = GetCurrentCellControl();
  if (!p || !p->CanEdit() || IsReadOnlyCell(m_nCurRow, m_nCurCol)) return FALSE;
  if (!p->IsActive()) {
    // Scrolling comes first so that the cell has a rectangle to edit in. PlaceActiveControl comes
    // after SetActive because it ignores an inactive control.
    ScrollCellInView(m_nCurRow, m_nCurCol);
    p->SetActive(TRUE);
    PlaceActiveControl();
  }
  // Also reached when the control was already active, so a repeated activation returns the focus
  // to the editing window.
  p->SetFocus();
  return TRUE;
}

void CGXGridCore::PlaceActiveControl() {
  CGXControl* p = GetCurrentCellControl();
  if (!p || !p->IsActive()) return;
  CRect rc = CalcRectFromRowCol(m_nCurRow, m_nCurCol);
  rc.right -= 1;  // the grid lines stay
  rc.bottom -= 1;
  p->SetCellRect(rc);
}

BOOL CGXGridCore::TransferCurrentCell() {
  CGXControl* p = GetCurrentCellControl();
  // With no edit in progress there is nothing to store, and TRUE lets the caller go on.
  if (!p || !p->IsActive()) return TRUE;
  // An unmodified edit skips validation and storing, so merely opening and leaving a cell adds no
  // undo step and triggers no OnModifyCell.
  if (p->GetModify()) {
    // If validation or storing fails, the control stays active with its text and regains the
    // focus. FALSE tells callers such as SetCurrentCell, Copy and Paste to stop.
    if (!OnValidateCell(m_nCurRow, m_nCurCol)) {
      ShowWarning();
      p->SetFocus();
      return FALSE;
    }
    if (!p->Store()) {
      ShowWarning();
      p->SetFocus();
      return FALSE;
    }
  }
  p->Hide();
  // Init reads the value back from the grid, so the control shows what was actually stored and its
  // modified flag is cleared.
  p->Init(m_nCurRow, m_nCurCol);
  RedrawRowCol(m_nCurRow, m_nCurCol);
  return TRUE;
}

void CGXGridCore::CancelCurrentCell() {
  CGXControl* p = GetCurrentCellControl();
  if (!p || !p->IsActive()) return;
  p->Hide();
  // Must follow Hide: an edit control copies the abandoned text into m_strText while hiding, and
  // Init replaces it with the stored value.
  p->Init(m_nCurRow, m_nCurCol);
  RedrawRowCol(m_nCurRow, m_nCurCol);
}

void CGXGridCore::ShowWarning(const CString& strDefault) {
  const CString text = m_strWarning.IsEmpty() ? strDefault : m_strWarning;
  // The text is good for one warning. Clearing it before the box opens keeps a later refusal that
  // sets no text from showing it again.
  m_strWarning.Empty();
  if (!text.IsEmpty()) AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// ---- storing the user's changes ----

BOOL CGXGridCore::StoreValueFromUser(ROWCOL nRow, ROWCOL nCol, const CString& strValue) {
  return StoreUserValues({{CGXRange(nRow, nCol), strValue}});
}

BOOL CGXGridCore::StoreUserValues(const std::vector<std::pair<CGXRange, CString>>& values) {
  if (!m_pParam) return FALSE;
  CGXUndoRecord record;
  // The ranges share one record, so a paste or clear of many cells is undone in a single step.
  for (const auto& [range, value] : values) StoreCells(range, CGXStyle().SetValue(value), gxOverride, &record);
  // Nothing was recorded if the list was empty or the ranges lay outside the grid; no undo step is
  // made then.
  if (record.cells.empty()) return FALSE;
  if (m_pParam->IsEnableUndo()) {
    auto& undo = m_pParam->UndoList();
    undo.push_back(record);
    if (undo.size() > CGXGridParam::nMaxUndo) undo.erase(undo.begin());
    // A new change makes the undone steps obsolete, since their saved states no longer follow from
    // the present cells.
    m_pParam->EmptyRedoList();
  }
  // The hooks run after all values are in place, so OnModifyCell can read the finished block. The
  // loop uses the local record, so a hook may change the undo list without disturbing it.
  for (const auto& cell : record.cells) {
    RedrawRowCol(cell.nRow, cell.nCol);
    OnModifyCell(cell.nRow, cell.nCol);
  }
  return TRUE;
}

BOOL CGXGridCore::OnLeavingRow(ROWCOL, ROWCOL) { return TRUE; }

// ---- selection ----

void CGXGridCore::SelectRange(const CGXRange& range, BOOL bSelect) {
  if (!range.IsValid()) return;
  if (bSelect) {
    m_selection.push_back(range);
  } else {
    // Deselecting drops whole ranges that touch the given one and does not split them: taking row
    // 4 out of rows 2 to 6 removes the selection of all five.
    std::erase_if(m_selection, [&](const CGXRange& r) { return r.Intersects(range); });
  }
  Redraw();
}

void CGXGridCore::ClearSelection() {
  if (m_selection.empty()) return;
  m_selection.clear();
  Redraw();
}

BOOL CGXGridCore::IsCellSelected(ROWCOL nRow, ROWCOL nCol) const {
  return std::any_of(m_selection.begin(), m_selection.end(), [&](const CGXRange& r) { return r.IsCellInRange(nRow, nCol); });
}

BOOL CGXGridCore::IsRowSelected(ROWCOL nRow) const {
  return std::any_of(m_selection.begin(), m_selection.end(), [&](const CGXRange& r) {
    // Whole rows or the whole table must be selected; a block of cells does not make its rows
    // count as selected.
    return (r.GetKind() == CGXRange::rows || r.GetKind() == CGXRange::table) && nRow >= r.top && nRow <= r.bottom;
  });
}

BOOL CGXGridCore::GetSelectedRows(CRowColArray& awStart, CRowColArray& awEnd, BOOL bRangeRowsOnly, BOOL bCanUseCurrentCell) {
  awStart.clear();
  awEnd.clear();
  std::vector<std::pair<ROWCOL, ROWCOL>> spans;
  const ROWCOL rows = GetRowCount();
  for (const CGXRange& r : m_selection) {
    const bool whole = r.GetKind() == CGXRange::rows || r.GetKind() == CGXRange::table;
    if (bRangeRowsOnly && !whole) continue;
    // Clamping leaves out the header and brings ranges without a real end, such as the table, down
    // to existing rows.
    const ROWCOL top = std::max<ROWCOL>(r.top, 1), bottom = std::min(r.bottom, rows);
    if (top <= bottom) spans.emplace_back(top, bottom);
  }
  if (spans.empty() && bCanUseCurrentCell && m_nCurRow) spans.emplace_back(m_nCurRow, m_nCurRow);
  // Sorting by first row is needed for the merge below, which compares a span with just the last
  // one written.
  std::sort(spans.begin(), spans.end());
  for (const auto& [top, bottom] : spans) {
    // Overlapping and adjoining spans merge: 2 to 4, 5 to 6 and 9 to 9 come out as starts 2, 9 and
    // ends 6, 9. Callers thus meet no row twice.
    if (!awEnd.empty() && top <= awEnd.back() + 1) {
      awEnd.back() = std::max(awEnd.back(), bottom);
    } else {
      awStart.push_back(top);
      awEnd.push_back(bottom);
    }
  }
  return !awStart.empty();
}

// ---- clipboard ----

CString CGXGridCore::GetCopyText(const CGXRange& range) {
  const CGXRange cells = range.Clip(GetRowCount(), GetColCount());
  CString text;
  if (!cells.IsValid()) return text;
  // Header cells are left out even if the range covers them, as a table range does.
  const ROWCOL top = std::max<ROWCOL>(cells.top, 1), left = std::max<ROWCOL>(cells.left, 1);
  for (ROWCOL r = top; r <= cells.bottom; ++r) {
    if (r > top) text += "\r\n";
    for (ROWCOL c = left; c <= cells.right; ++c) {
      if (c > left) text += '\t';
      text += GetValueRowCol(r, c);
    }
  }
  return text;
}

BOOL CGXGridCore::CanCopy() { return !m_selection.empty() || m_nCurRow != 0; }

BOOL CGXGridCore::Copy() {
  // A pending edit is stored first, so the copied text includes what the user has just typed; if
  // it is refused, the clipboard is not touched.
  if (!CanCopy() || !TransferCurrentCell()) return FALSE;
  const CGXRange range = m_selection.empty() ? CGXRange(m_nCurRow, m_nCurCol) : m_selection.back();
  CClipboard clipboard(GridWnd());
  return clipboard.IsOpen() && clipboard.Empty() && clipboard.SetText(GetCopyText(range));
}

BOOL CGXGridCore::CanCut() { return CanCopy() && !m_bReadOnly; }

// The order matters: cells are cleared after the copy has succeeded, so a clipboard that cannot be
// opened costs no data.
BOOL CGXGridCore::Cut() { return CanCut() && Copy() && ClearCells(); }

BOOL CGXGridCore::CanPaste() { return !m_bReadOnly && m_nCurRow != 0 && CClipboard::IsFormatAvailable(CF_TEXT); }

BOOL CGXGridCore::Paste() {
  if (!CanPaste() || !TransferCurrentCell()) return FALSE;
  CString text;
  {
    // The inner scope ends the clipboard object before the cells are checked, because that may
    // open a message box.
    CClipboard clipboard(GridWnd());
    if (!clipboard.IsOpen() || !clipboard.GetText(text)) return FALSE;
  }
  ROWCOL top = m_nCurRow, left = m_nCurCol;
  if (!m_selection.empty()) {
    top = std::max<ROWCOL>(m_selection.back().top, 1);
    left = std::max<ROWCOL>(m_selection.back().left, 1);
  }
  return PasteCells(top, left, SplitCells(text));
}

BOOL CGXGridCore::PasteCells(ROWCOL nTop, ROWCOL nLeft, const std::vector<std::vector<CString>>& rows) {
  std::vector<std::pair<CGXRange, CString>> values;
  // The grid does not grow for a paste. Three rows pasted at row 9 of 10 fill rows 9 and 10, and
  // the third is dropped.
  for (size_t i = 0; i < rows.size() && nTop + i <= GetRowCount(); ++i)
    for (size_t j = 0; j < rows[i].size() && nLeft + j <= GetColCount(); ++j) {
      const ROWCOL r = nTop + static_cast<ROWCOL>(i), c = nLeft + static_cast<ROWCOL>(j);
      // A read-only cell is skipped with its value; the values after it keep their own places.
      if (IsReadOnlyCell(r, c)) continue;
      CString value = rows[i][j];
      // Nothing is stored until all values have passed, so one refusal leaves the whole grid
      // unchanged. The check may also rewrite the value.
      if (!CheckUserValue(r, c, value)) {
        ShowWarning();
        return FALSE;
      }
      values.emplace_back(CGXRange(r, c), value);
    }
  return StoreUserValues(values);
}

BOOL CGXGridCore::CheckUserValue(ROWCOL nRow, ROWCOL nCol, CString& strValue) {
  CGXControl* p = GetControl(nRow, nCol);
  if (p->IsActive()) return FALSE;  // it holds an edit of the current cell
  BOOL ok = p->ValidateString(strValue);
  if (ok) {
    // The control is borrowed: it is bound to the target cell and given the text so that
    // OnValidate judges it as if typed. The text is then read back, since validation may have
    // changed it. Nothing is written to the grid here.
    p->Init(nRow, nCol);
    p->SetCurrentText(strValue);
    ok = OnValidateCell(nRow, nCol);
    if (ok) p->GetCurrentText(strValue);
  }
  if (m_nCurRow) GetControl(m_nCurRow, m_nCurCol)->Init(m_nCurRow, m_nCurCol);  // bound to the current cell again
  return ok;
}

BOOL CGXGridCore::ClearCells() {
  if (m_bReadOnly || !m_nCurRow) return FALSE;
  CancelCurrentCell();
  // Worked on as a copy, so the current cell can stand in for an empty selection without becoming
  // selected.
  std::vector<CGXRange> ranges = m_selection;
  if (ranges.empty()) ranges.emplace_back(m_nCurRow, m_nCurCol);
  std::vector<std::pair<CGXRange, CString>> values;
  for (const CGXRange& range : ranges) {
    const CGXRange cells = range.Clip(GetRowCount(), GetColCount());
    if (!cells.IsValid()) continue;
    for (ROWCOL r = std::max<ROWCOL>(cells.top, 1); r <= cells.bottom; ++r)
      for (ROWCOL c = std::max<ROWCOL>(cells.left, 1); c <= cells.right; ++c)
        if (!IsReadOnlyCell(r, c)) values.emplace_back(CGXRange(r, c), CString());
  }
  // Returns FALSE when all the cells were read-only, because no value was collected.
  return StoreUserValues(values);
}

// ---- undo ----

BOOL CGXGridCore::CanUndo() const { return m_pParam && !m_pParam->UndoList().empty(); }
BOOL CGXGridCore::CanRedo() const { return m_pParam && !m_pParam->RedoList().empty(); }

void CGXGridCore::ApplyUndoRecord(const CGXUndoRecord& record, bool bBack) {
  for (const auto& cell : record.cells) {
    const auto& to = bBack ? cell.before : cell.after;
    const auto key = CGXGridParam::Key(cell.nRow, cell.nCol);
    // Writes the saved state straight into the cell map, bypassing StoreUserValues, so undoing
    // does not itself create an undo step.
    if (to) m_pParam->m_cells[key] = *to;
    else m_pParam->m_cells.erase(key);
  }
  // The current control reloads before the hooks run, so they do not find it holding the old text.
  if (m_nCurRow) GetControl(m_nCurRow, m_nCurCol)->Init(m_nCurRow, m_nCurCol);
  for (const auto& cell : record.cells) {
    RedrawRowCol(cell.nRow, cell.nCol);
    OnModifyCell(cell.nRow, cell.nCol);
  }
}

BOOL CGXGridCore::Undo() {
  if (!CanUndo()) return FALSE;
  CancelCurrentCell();
  // The record is moved out before it is applied, because OnModifyCell may change the list and a
  // reference into it could then dangle. It joins the other list once it has been applied.
  CGXUndoRecord record = std::move(m_pParam->UndoList().back());
  m_pParam->UndoList().pop_back();
  ApplyUndoRecord(record, true);
  m_pParam->RedoList().push_back(std::move(record));
  return TRUE;
}

BOOL CGXGridCore::Redo() {
  if (!CanRedo()) return FALSE;
  CancelCurrentCell();
  CGXUndoRecord record = std::move(m_pParam->RedoList().back());
  m_pParam->RedoList().pop_back();
  ApplyUndoRecord(record, false);
  m_pParam->UndoList().push_back(std::move(record));
  return TRUE;
}

// ---- hooks ----

BOOL CGXGridCore::OnValidateCell(ROWCOL nRow, ROWCOL nCol) {
  CGXControl* p = GetControl(nRow, nCol);
  return p->OnValidate();
}

void CGXGridCore::OnModifyCell(ROWCOL, ROWCOL) {}
void CGXGridCore::OnMovedCurrentCell(ROWCOL, ROWCOL) {}
// FALSE means the click was not taken, and ProcessLButtonUp may then offer it to the current
// cell's control.
BOOL CGXGridCore::OnLButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }
// FALSE makes ProcessRButtonUp show the standard context menu.
BOOL CGXGridCore::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

void CGXGridCore::ShowContextMenu(CPoint pt) {
  CWnd* pWnd = GridWnd();
  if (!pWnd) return;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | (CanUndo() ? 0 : MF_GRAYED), ID_EDIT_UNDO, "&Undo");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | (CanCut() ? 0 : MF_GRAYED), ID_EDIT_CUT, "Cu&t");
  menu.AppendMenu(MF_STRING | (CanCopy() ? 0 : MF_GRAYED), ID_EDIT_COPY, "&Copy");
  menu.AppendMenu(MF_STRING | (CanPaste() ? 0 : MF_GRAYED), ID_EDIT_PASTE, "&Paste");
  // The menu is placed in screen coordinates, while mouse positions reach the grid in client
  // coordinates.
  pWnd->ClientToScreen(&pt);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, pWnd);
}

// TRUE means that the command is one of the grid's, even if there was nothing to undo or copy;
// callers cannot read success from it.
BOOL CGXGridCore::ProcessCommand(UINT nID) {
  switch (nID) {
  case ID_EDIT_UNDO: Undo(); return TRUE;
  case ID_EDIT_REDO: Redo(); return TRUE;
  case ID_EDIT_CUT: Cut(); return TRUE;
  case ID_EDIT_COPY: Copy(); return TRUE;
  case ID_EDIT_PASTE: Paste(); return TRUE;
  case ID_EDIT_CLEAR: ClearCells(); return TRUE;
  default: return FALSE;
  }
}

// ---- geometry ----

CRect CGXGridCore::GetGridRect() const {
  CRect rc;
  if (CWnd* pWnd = GridWnd(); pWnd && pWnd->m_hWnd) pWnd->GetClientRect(&rc);
  // The bar is drawn by the grid inside the client area, so its width has to be taken off what the
  // cells may use.
  if (HasVScrollBar()) rc.right = std::max(rc.left, rc.right - ctrlkit::kScrollBarWidth);
  return rc;
}

BOOL CGXGridCore::HasVScrollBar() const {
  CWnd* pWnd = GridWnd();
  return !m_bPrinting && pWnd && pWnd->m_hWnd && (pWnd->GetStyle() & WS_VSCROLL);
}

CRect CGXGridCore::GetVScrollBarRect() const {
  if (!HasVScrollBar()) return CRect();
  CRect rc;
  GridWnd()->GetClientRect(&rc);
  rc.left = std::max(rc.left, rc.right - ctrlkit::kScrollBarWidth);
  return rc;
}

void CGXGridCore::ScrollBarState(int& nTop, int& nVisible, int& nTotal) {
  // The bar counts from 0 and rows from 1: top row 1 is position 0. ProcessLButtonDown adds the 1
  // back.
  nTop = static_cast<int>(m_nTopRow) - 1;
  nVisible = std::max(1, static_cast<int>(GetLastVisibleRow()) - static_cast<int>(m_nTopRow));
  nTotal = static_cast<int>(GetRowCount());
}

std::vector<ROWCOL> CGXGridCore::VisibleRows(int nHeight) {
  // Row 0 is put in even when hidden, so the list is not empty and GetLastVisibleRow can take its
  // last entry.
  std::vector<ROWCOL> rows{0};
  int y = GetRowHeight(0);
  // The test looks at where a row starts, so a partly visible last row is included. With a header
  // and rows of 20 in a height of 50, rows 1 and 2 are listed though row 2 ends at 60.
  for (ROWCOL r = m_nTopRow; r <= GetRowCount() && y < nHeight; ++r) {
    const int h = GetRowHeight(r);
    if (h == 0) continue;
    rows.push_back(r);
    y += h;
  }
  return rows;
}

std::vector<ROWCOL> CGXGridCore::VisibleCols(int nWidth) {
  std::vector<ROWCOL> cols{0};
  int x = GetColWidth(0);
  for (ROWCOL c = m_nLeftCol; c <= GetColCount() && x < nWidth; ++c) {
    const int w = GetColWidth(c);
    if (w == 0) continue;
    cols.push_back(c);
    x += w;
  }
  return cols;
}

CRect CGXGridCore::CalcRectFromRowCol(ROWCOL nRow, ROWCOL nCol) {
  const CRect grid = GetGridRect();
  auto offset = [](ROWCOL n, ROWCOL first, int limit, auto size) -> std::optional<int> {
    if (n == 0) return 0;
    if (n < first) return std::nullopt;
    int pos = size(0);
    for (ROWCOL i = first; i < n; ++i) {
      pos += size(i);
      if (pos >= limit) return std::nullopt;
    }
    return pos;
  };
  const auto x = offset(nCol, m_nLeftCol, grid.Width(), [this](ROWCOL c) { return GetColWidth(c); });
  const auto y = offset(nRow, m_nTopRow, grid.Height(), [this](ROWCOL r) { return GetRowHeight(r); });
  // The limit is tested again here because the lambda does not check the first scrolled line,
  // which lies outside if the header fills the grid.
  if (!x || !y || *x >= grid.Width() || *y >= grid.Height()) return CRect();
  return CRect(*x, *y, *x + GetColWidth(nCol), *y + GetRowHeight(nRow));
}

BOOL CGXGridCore::HitTest(CPoint pt, ROWCOL& nRow, ROWCOL& nCol) {
  const CRect grid = GetGridRect();
  if (!grid.PtInRect(pt)) return FALSE;
  auto find = [](int v, const std::vector<ROWCOL>& items, auto size, ROWCOL& out) {
    int pos = 0;
    for (ROWCOL i : items) {
      pos += size(i);
      // A line owns its first pixel but not its end: with a header of 20, position 19 is the
      // header and 20 the next line. Hidden lines add nothing and cannot be hit.
      if (v < pos) {
        out = i;
        return true;
      }
    }
    return false;
  };
  return find(pt.y, VisibleRows(grid.Height()), [this](ROWCOL r) { return GetRowHeight(r); }, nRow) &&
         find(pt.x, VisibleCols(grid.Width()), [this](ROWCOL c) { return GetColWidth(c); }, nCol);
}

ROWCOL CGXGridCore::GetLastVisibleRow() { return VisibleRows(GetGridRect().Height()).back(); }
ROWCOL CGXGridCore::GetLastVisibleCol() { return VisibleCols(GetGridRect().Width()).back(); }

void CGXGridCore::SetTopRow(ROWCOL nRow) {
  // The inner maximum keeps the upper bound at 1 in an empty grid, where the clamp would otherwise
  // get bounds in the wrong order.
  nRow = std::clamp<ROWCOL>(nRow, 1, std::max<ROWCOL>(1, GetRowCount()));
  if (nRow == m_nTopRow) return;
  m_nTopRow = nRow;
  // An open editing window is a child window and does not move with the painted cells, so it is
  // placed anew.
  PlaceActiveControl();
  Redraw();
}

void CGXGridCore::SetLeftCol(ROWCOL nCol) {
  nCol = std::clamp<ROWCOL>(nCol, 1, std::max<ROWCOL>(1, GetColCount()));
  if (nCol == m_nLeftCol) return;
  m_nLeftCol = nCol;
  PlaceActiveControl();
  Redraw();
}

void CGXGridCore::ScrollCellInView(ROWCOL nRow, ROWCOL nCol) {
  const CRect grid = GetGridRect();
  // The first row (column) from which the target still ends inside the grid.
  auto first = [](ROWCOL n, ROWCOL current, int limit, auto size) {
    // A header is in view at any scroll position, so it changes nothing; a line before the first
    // one shown becomes the first.
    if (n == 0 || n < current) return n == 0 ? current : n;
    int used = size(0) + size(n);
    ROWCOL top = n;
    while (top > current && used + size(top - 1) <= limit) used += size(--top);
    return top;
  };
  const ROWCOL top = first(nRow, m_nTopRow, grid.Height(), [this](ROWCOL r) { return GetRowHeight(r); });
  const ROWCOL left = first(nCol, m_nLeftCol, grid.Width(), [this](ROWCOL c) { return GetColWidth(c); });
  // Without a visible area the limits mean nothing, so the scroll position is kept.
  if (grid.IsRectEmpty()) return;
  SetTopRow(top);
  SetLeftCol(left);
}

ROWCOL CGXGridCore::PageRows(ROWCOL nFrom, int nHeight) {
  ROWCOL n = 0;
  int y = 0;
  for (ROWCOL r = nFrom; r <= GetRowCount(); ++r) {
    y += GetRowHeight(r);
    // The first row is accepted even if taller than the page, so the page loop moves on. Rows of
    // 20 in a height of 50 give 2; a first row of 80 gives 1.
    if (y > nHeight && n > 0) break;
    ++n;
  }
  return n;
}

// ---- drawing ----

void CGXGridCore::Invalidate(const CRect* pRect) {
  // While printing, cell sizes and colours are meant for the page, so screen repaints wait until
  // OnGridEndPrinting.
  if (m_bLockUpdate || m_bPrinting) return;
  CWnd* pWnd = GridWnd();
  // The background is not erased, which avoids flicker; OnGridDraw has to cover the whole client
  // area in return.
  if (pWnd && pWnd->m_hWnd) pWnd->InvalidateRect(pRect, FALSE);
}

void CGXGridCore::Redraw() { Invalidate(nullptr); }

void CGXGridCore::RedrawRowCol(ROWCOL nRow, ROWCOL nCol) {
  const CRect rc = CalcRectFromRowCol(nRow, nCol);
  if (!rc.IsRectEmpty()) Invalidate(&rc);
}

void CGXGridCore::OnGridDraw(CDC* pDC) {
  const CRect grid = GetGridRect();
  const auto rows = VisibleRows(grid.Height());
  const auto cols = VisibleCols(grid.Width());
  DrawCells(pDC, rows, cols, CPoint(0, 0));
  int right = 0, bottom = 0;
  for (ROWCOL c : cols) right += GetColWidth(c);
  for (ROWCOL r : rows) bottom += GetRowHeight(r);
  const COLORREF rest = GetSysColor(COLOR_APPWORKSPACE);
  if (right < grid.right) pDC->FillSolidRect(CRect(right, 0, grid.right, grid.bottom), rest);
  // Stops at the cells' right edge, because the strip to the right was just filled over its full
  // height.
  if (bottom < grid.bottom) pDC->FillSolidRect(CRect(0, bottom, std::min(right, grid.right), grid.bottom), rest);
  if (HasVScrollBar()) {
    int top, visible, total;
    ScrollBarState(top, visible, total);
    ctrlkit::DrawVScrollBar(*pDC, GetVScrollBarRect(), top, visible, total);
  }
}

void CGXGridCore::DrawCells(CDC* pDC, const std::vector<ROWCOL>& rows, const std::vector<ROWCOL>& cols, CPoint origin) {
  const CGXStyle& standard = StandardStyle();
  const COLORREF line = GetSysColor(COLOR_BTNSHADOW);
  CRect current;
  int y = origin.y;
  for (ROWCOL r : rows) {
    const int h = GetRowHeight(r);
    int x = origin.x;
    for (ROWCOL c : cols) {
      const int w = GetColWidth(c);
      // The last pixel column and row are kept for the grid lines: a cell 64 wide at x 0 is
      // painted from 0 to 62, with its line at 63.
      const CRect cell(x, y, x + w - 1, y + h - 1);
      CGXStyle style;
      ComposeStyleRowCol(r, c, &style);
      // Selection colours go into the local style, not the stored one. The current cell keeps its
      // own colours and is marked by the frame instead.
      if (!m_bPrinting && r && c && IsCellSelected(r, c) && !IsCurrentCell(r, c))
        style.SetInterior(GetSysColor(COLOR_HIGHLIGHT)).SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
      // Uses the style composed above; GetControl would compose it again and is needed just for an
      // id with no control.
      CGXControl* pControl = GetRegisteredControl(style.GetControl());
      if (!pControl) pControl = GetControl(r, c);
      pControl->Draw(pDC, cell, r, c, style, &standard);
      pDC->FillSolidRect(CRect(cell.right, y, x + w, y + h), line);
      pDC->FillSolidRect(CRect(x, cell.bottom, x + w, y + h), line);
      if (IsCurrentCell(r, c)) current = cell;
      x += w;
    }
    y += h;
  }
  // The frame comes after all cells so that nothing is painted over it. The rectangle stays empty
  // if the current cell is scrolled away, and an open editing window needs no frame.
  if (!m_bPrinting && !current.IsRectEmpty() && !IsActiveCurrentCell()) {
    const COLORREF frame = GetSysColor(COLOR_WINDOWTEXT);
    pDC->FillSolidRect(CRect(current.left, current.top, current.right, current.top + 2), frame);
    pDC->FillSolidRect(CRect(current.left, current.bottom - 2, current.right, current.bottom), frame);
    pDC->FillSolidRect(CRect(current.left, current.top, current.left + 2, current.bottom), frame);
    pDC->FillSolidRect(CRect(current.right - 2, current.top, current.right, current.bottom), frame);
  }
}

// ---- printing ----

void CGXGridCore::OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  // Done before m_bPrinting is set, since the repaint that follows a stored edit would be ignored
  // afterwards.
  TransferCurrentCell();
  m_bPrinting = TRUE;
  const int dpi = std::max(1, pDC->GetDeviceCaps(LOGPIXELSY));
  // Converts device pixels into the 96 per inch units that row heights use: 6600 pixels at 600 dpi
  // are 1056 units. The 64-bit product avoids overflow.
  const int pageHeight = static_cast<int>(static_cast<long long>(pDC->GetDeviceCaps(VERTRES)) * kScreenDpi / dpi);
  // The header row is repeated on each page, so its height is taken off the space for data rows.
  const int rowsHeight = std::max(1, pageHeight - GetRowHeight(0));
  m_printPages.clear();
  for (ROWCOL r = 1; r <= GetRowCount();) {
    m_printPages.push_back(r);
    r += PageRows(r, rowsHeight);
  }
  // A grid without rows still prints one page with its headers.
  if (m_printPages.empty()) m_printPages.push_back(1);
  if (pInfo) pInfo->SetMaxPage(static_cast<UINT>(m_printPages.size()));
}

void CGXGridCore::OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // The extents take effect in a scalable mapping mode, so the mode is set first. They make 96
  // logical units one inch in each direction, and cells keep their screen proportions on paper.
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(kScreenDpi, kScreenDpi);
  pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
  if (pInfo) pInfo->m_bContinuePrinting = pInfo->m_nCurPage >= 1 && pInfo->m_nCurPage <= m_printPages.size();
}

void CGXGridCore::OnGridPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (!pInfo || pInfo->m_nCurPage < 1 || pInfo->m_nCurPage > m_printPages.size()) return;
  const size_t page = pInfo->m_nCurPage - 1;
  // The list holds the first row of each page. With starts 1, 41 and 81, page 2 prints rows 41 to
  // 80 and the last page runs to the end of the grid.
  const ROWCOL last = page + 1 < m_printPages.size() ? m_printPages[page + 1] - 1 : GetRowCount();
  std::vector<ROWCOL> rows{0};
  for (ROWCOL r = m_printPages[page]; r <= last; ++r)
    if (GetRowHeight(r) > 0) rows.push_back(r);
  std::vector<ROWCOL> cols{0};
  int x = GetColWidth(0);
  for (ROWCOL c = 1; c <= GetColCount(); ++c) {
    const int w = GetColWidth(c);
    if (w == 0) continue;
    // Ends at the first column that would cross the right edge, so no column is printed in part.
    if (x + w > pInfo->m_rectDraw.Width()) break;
    cols.push_back(c);
    x += w;
  }
  DrawCells(pDC, rows, cols, pInfo->m_rectDraw.TopLeft());
}

void CGXGridCore::OnGridEndPrinting(CDC*, CPrintInfo*) {
  // Has to precede Redraw, because Invalidate does nothing while the flag is set.
  m_bPrinting = FALSE;
  m_printPages.clear();
  Redraw();
}

// ---- input ----

BOOL CGXGridCore::ProcessKeys(UINT nMessage, UINT nChar, UINT) {
  if (nMessage == WM_CHAR) {
    // Control characters and Ctrl combinations are screened out first, because ActivateCurrentCell
    // opens the editing window as a side effect.
    if (nChar < 32 || Ctrl() || !m_nCurRow || !ActivateCurrentCell()) return FALSE;
    return GetCurrentCellControl()->KeyPressed(WM_CHAR, nChar);
  }
  if (nMessage != WM_KEYDOWN) return FALSE;
  const ROWCOL oldRow = m_nCurRow, oldCol = m_nCurCol;
  // Adjusts the selection after a move and reports the key as handled even if the move was
  // refused. With Shift the range runs from the fixed anchor to the new cell: anchor (2, 2) and
  // two steps down select rows 2 to 4. A plain move clears the selection and takes the anchor
  // along.
  auto moved = [&](BOOL bMoved) {
    if (!bMoved) return TRUE;
    if (Shift() && m_nAnchorRow && nChar != VK_TAB) {
      m_selection.clear();
      SelectRange(CGXRange(m_nAnchorRow, m_nAnchorCol, m_nCurRow, m_nCurCol));
    } else if (m_nCurRow != oldRow || m_nCurCol != oldCol) {
      ClearSelection();
      m_nAnchorRow = m_nCurRow;
      m_nAnchorCol = m_nCurCol;
    }
    return TRUE;
  };
  if (Ctrl()) {
    switch (nChar) {
    case 'C': case VK_INSERT: Copy(); return TRUE;
    case 'X': Cut(); return TRUE;
    case 'V': Paste(); return TRUE;
    case 'Z': Undo(); return TRUE;
    case 'Y': Redo(); return TRUE;
    case 'A': ClearSelection(); SelectRange(CGXRange().SetTable()); return TRUE;
    case VK_HOME: return moved(MoveCurrentCell(GX_TOP) && MoveCurrentCell(GX_MOSTLEFT));
    case VK_END: return moved(MoveCurrentCell(GX_BOTTOM) && MoveCurrentCell(GX_MOSTRIGHT));
    // Other Ctrl keys fall through to the plain handling, so Ctrl with an arrow moves by one cell.
    default: break;
    }
  }
  switch (nChar) {
  case VK_UP: return moved(MoveCurrentCell(GX_UP));
  case VK_DOWN: return moved(MoveCurrentCell(GX_DOWN));
  case VK_LEFT: return moved(MoveCurrentCell(GX_LEFT));
  case VK_RIGHT: return moved(MoveCurrentCell(GX_RIGHT));
  case VK_HOME: return moved(MoveCurrentCell(GX_MOSTLEFT));
  case VK_END: return moved(MoveCurrentCell(GX_MOSTRIGHT));
  case VK_PRIOR: return moved(MoveCurrentCell(GX_PGUP));
  case VK_NEXT: return moved(MoveCurrentCell(GX_PGDOWN));
  // In the last row the move ends on the same cell, which does not close an edit, so it is
  // transferred here.
  case VK_RETURN: return moved(MoveCurrentCell(GX_DOWN) && (m_nCurRow != oldRow || TransferCurrentCell()));
  case VK_TAB: {
    if (!m_nCurRow) return moved(MoveCurrentCell(GX_RIGHT));
    const bool back = Shift();
    ROWCOL r = m_nCurRow, c = m_nCurCol;
    if (back) {
      if (c > 1) --c;
      else if (r > 1) { --r; c = GetColCount(); }
    } else {
      if (c < GetColCount()) ++c;
      else if (r < GetRowCount()) { ++r; c = 1; }
    }
    return moved(SetCurrentCell(r, c) && ((r != oldRow || c != oldCol) || TransferCurrentCell()));
  }
  case VK_F2: return ActivateCurrentCell();
  case VK_ESCAPE: CancelCurrentCell(); return TRUE;
  case VK_DELETE:
    if (Shift()) Cut();
    else ClearCells();
    return TRUE;
  case VK_INSERT:
    if (Shift()) Paste();
    return TRUE;
  default: return FALSE;
  }
}

void CGXGridCore::ProcessLButtonDown(UINT nFlags, CPoint pt) {
  // Tested before the cells because the bar lies in the client area; without a bar the rectangle
  // is empty and contains no point.
  if (const CRect bar = GetVScrollBarRect(); bar.PtInRect(pt)) {
    int top, visible, total;
    ScrollBarState(top, visible, total);
    SetTopRow(static_cast<ROWCOL>(ctrlkit::VScrollBarHit(bar, pt, top, visible, total) + 1));
    return;
  }
  // An active edit keeps the focus for now; SetCurrentCell decides whether it can be left.
  if (CWnd* pWnd = GridWnd(); pWnd && !IsActiveCurrentCell()) pWnd->SetFocus();
  ROWCOL r, c;
  if (!HitTest(pt, r, c)) return;
  const WORD sel = m_pParam ? m_pParam->GetEnableSelection() : GX_SELNONE;
  const bool extend = (nFlags & MK_SHIFT) && m_nAnchorRow, add = (nFlags & MK_CONTROL) && (sel & GX_SELMULTIPLE);
  if (r == 0 && c == 0) {
    if (sel & GX_SELTABLE) {
      m_selection.clear();
      SelectRange(CGXRange().SetTable());
    }
    return;
  }
  // A header click makes the first scrolled cell of that row or column current: the header of
  // column 4 with top row 7 gives (7, 4). If the move is refused, the old selection remains.
  if (!SetCurrentCell(r ? r : std::max<ROWCOL>(m_nTopRow, 1), c ? c : std::max<ROWCOL>(m_nLeftCol, 1))) return;
  if (!add) m_selection.clear();
  if (c == 0 && (sel & GX_SELROW)) {
    SelectRange(CGXRange().SetRows(extend ? m_nAnchorRow : r, r));
  } else if (r == 0 && (sel & GX_SELCOL)) {
    SelectRange(CGXRange().SetCols(extend ? m_nAnchorCol : c, c));
  } else if (extend && (sel & GX_SELCELL)) {
    SelectRange(CGXRange(m_nAnchorRow, m_nAnchorCol, m_nCurRow, m_nCurCol));
  } else {
    Redraw();
  }
  // When extending, the anchor stays put, so further Shift clicks measure from the same cell.
  if (!extend) {
    m_nAnchorRow = m_nCurRow;
    m_nAnchorCol = m_nCurCol;
  }
  m_bSelecting = r != 0 && c != 0 && (sel & GX_SELCELL);
  // Capturing the mouse keeps the drag and the button release coming to this window when the
  // pointer leaves it.
  if (CWnd* pWnd = GridWnd(); pWnd && m_bSelecting) pWnd->SetCapture();
}

void CGXGridCore::ProcessMouseMove(UINT nFlags, CPoint pt) {
  ROWCOL r, c;
  if (!m_bSelecting || !(nFlags & MK_LBUTTON) || !HitTest(pt, r, c) || r == 0 || c == 0) return;
  const CGXRange range(m_nAnchorRow, m_nAnchorCol, r, c);
  // Mouse moves inside the same cell produce an equal range and need no repaint.
  if (!m_selection.empty() && m_selection.back() == range) return;
  if (!m_selection.empty()) m_selection.pop_back();
  // A drag that returns to its starting cell adds no range; that cell is already marked as
  // current.
  if (range.GetHeight() > 1 || range.GetWidth() > 1) m_selection.push_back(range);
  Redraw();
}

void CGXGridCore::ProcessLButtonUp(UINT nFlags, CPoint pt) {
  m_bSelecting = false;
  if (CWnd* pWnd = GridWnd(); pWnd && CWnd::GetCapture() == pWnd) ReleaseCapture();
  ROWCOL r, c;
  if (!HitTest(pt, r, c)) return;
  // The hook goes first; if it takes the click, the cell's control does not see it.
  if (OnLButtonClickedRowCol(r, c, nFlags, pt)) return;
  if (IsCurrentCell(r, c) && !IsReadOnlyCell(r, c)) GetCurrentCellControl()->LButtonUp(nFlags, pt);
}

void CGXGridCore::ProcessLButtonDblClk(UINT, CPoint pt) {
  ROWCOL r, c;
  if (HitTest(pt, r, c) && IsCurrentCell(r, c)) ActivateCurrentCell();
}

void CGXGridCore::ProcessRButtonUp(UINT nFlags, CPoint pt) {
  ROWCOL r = 0, c = 0;
  HitTest(pt, r, c);
  if (!OnRButtonClickedRowCol(r, c, nFlags, pt)) ShowContextMenu(pt);
}

void CGXGridCore::ProcessMouseWheel(short zDelta) {
  // One wheel notch is 120 and scrolls three rows. Turning away from the user is positive and
  // moves towards row 1: from top row 2 a notch gives -1, which is raised to 1.
  const int lines = zDelta / 120 * 3;
  SetTopRow(static_cast<ROWCOL>(std::max<long long>(1, static_cast<long long>(m_nTopRow) - lines)));
}
