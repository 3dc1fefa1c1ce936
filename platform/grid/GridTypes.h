// The grid's coordinates: row and column numbers (row 0 and column 0 are the headers), cell
// ranges, and the numbers a grid gives to its built-in cell controls and its commands.
#pragma once

#include <vector>

#include "platform/Types.h"

using ROWCOL = DWORD;
using CRowColArray = std::vector<ROWCOL>;

// A block of cells: the rows top..bottom and columns left..right, ends included. A range of
// whole rows, whole columns or the whole table keeps its extent open in the other direction.
class CGXRange {
public:
  enum Kind { cells, rows, cols, table };

  CGXRange() = default;
  CGXRange(ROWCOL nRow, ROWCOL nCol) : top(nRow), left(nCol), bottom(nRow), right(nCol), m_bValid(true) {}
  CGXRange(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight);  // ends in any order

  CGXRange& SetRows(ROWCOL nFrom, ROWCOL nTo);
  CGXRange& SetCols(ROWCOL nFrom, ROWCOL nTo);
  CGXRange& SetTable();

  Kind GetKind() const { return m_kind; }
  bool IsValid() const { return m_bValid; }
  bool IsCellInRange(ROWCOL nRow, ROWCOL nCol) const;
  bool Intersects(const CGXRange& other) const;
  // The cells it covers in a grid of nRows by nCols (headers included): a cells range.
  CGXRange Clip(ROWCOL nRows, ROWCOL nCols) const;
  ROWCOL GetHeight() const { return bottom - top + 1; }
  ROWCOL GetWidth() const { return right - left + 1; }
  bool operator==(const CGXRange&) const = default;

  ROWCOL top = 0, left = 0, bottom = 0, right = 0;

private:
  Kind m_kind = cells;
  bool m_bValid = false;
};

// The grid's built-in cell controls, by control id.
constexpr WORD GX_IDS_CTRL_EDIT = 52500;      // text edit (the standard style's control)
constexpr WORD GX_IDS_CTRL_STATIC = 52501;    // text that cannot be edited
constexpr WORD GX_IDS_CTRL_COMBOBOX = 52502;  // edit with a drop-down list of the choice list
constexpr WORD GX_IDS_CTRL_RADIOBTN = 52503;  // one radio button per line of the choice list
constexpr WORD GX_IDS_CTRL_HEADER = 52513;    // raised header cell

// Style ids of the standard styles every styles map has.
constexpr WORD GX_IDS_STYLE_STANDARD = 1;
constexpr WORD GX_IDS_STYLE_ROWHEADER = 2;
constexpr WORD GX_IDS_STYLE_COLHEADER = 3;

// What a user may select (CGXGridCore::EnableSelection).
constexpr WORD GX_SELNONE = 0x00;
constexpr WORD GX_SELCELL = 0x01;
constexpr WORD GX_SELMULTIPLE = 0x02;  // several ranges with Ctrl
constexpr WORD GX_SELROW = 0x04;       // whole rows through the row headers
constexpr WORD GX_SELCOL = 0x08;       // whole columns through the column headers
constexpr WORD GX_SELTABLE = 0x10;     // everything through the corner cell
constexpr WORD GX_SELFULL = 0x1F;

// How ChangeStyle and SetStyleRange combine a style with the one there.
enum GXModifyType {
  gxOverride,  // the new style's attributes replace the old ones; the rest stays
  gxApplyNew,  // only attributes the old style lacks are taken
  gxCopy,      // the new style replaces the old one
  gxExclude,   // the new style's attributes are removed from the old one
};

// The commands of the grid's context menu (the framework's Edit commands).
constexpr UINT ID_EDIT_CLEAR = 0xE120;
constexpr UINT ID_EDIT_COPY = 0xE122;
constexpr UINT ID_EDIT_CUT = 0xE123;
constexpr UINT ID_EDIT_PASTE = 0xE125;
constexpr UINT ID_EDIT_UNDO = 0xE12B;
constexpr UINT ID_EDIT_REDO = 0xE12C;
