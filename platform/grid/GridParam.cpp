/*
 * Keeps track of who owns the styles map, and renumbers the grid's data when rows or columns are
 * inserted or removed. ShiftRows and ShiftCols move the stored cells, then the styles, sizes and
 * hidden numbers of the same direction, by one shared rule, so that these stay in step. Neither
 * changes m_nRows or m_nCols, and both empty the undo and redo lists.
 */
#include "platform/grid/GridParam.h"

namespace {

// The new number of an index at or after nFrom, or none when it is among the removed ones.
std::optional<ROWCOL> Shifted(ROWCOL n, ROWCOL nFrom, long long nCount) {
  if (n < nFrom) return n;
  // With nFrom 5 and nCount -2, 5 and 6 are dropped and 7 becomes 5.
  if (nCount < 0 && n < nFrom - nCount) return std::nullopt;
  return static_cast<ROWCOL>(n + nCount);
}

template <class Map>
void ShiftKeys(Map& map, ROWCOL nFrom, long long nCount) {
  // Filled apart from the original: a key moved in place could meet one not yet moved.
  Map shifted;
  for (auto& [key, value] : map)
    if (auto n = Shifted(key, nFrom, nCount)) shifted.emplace(*n, std::move(value));
  map.swap(shifted);
}

void ShiftSet(std::set<ROWCOL>& set, ROWCOL nFrom, long long nCount) {
  std::set<ROWCOL> shifted;
  for (ROWCOL n : set)
    if (auto m = Shifted(n, nFrom, nCount)) shifted.insert(*m);
  set.swap(shifted);
}

} // namespace

CGXGridParam::~CGXGridParam() {
  if (m_bOwnStylesMap) delete m_pStylesMap;
}

void CGXGridParam::SetStylesMap(CGXStylesMap* pStylesMap, BOOL bMustDelete) {
  // Setting the map already held must not delete it, as it is stored again below.
  if (m_bOwnStylesMap && pStylesMap != m_pStylesMap) delete m_pStylesMap;
  m_pStylesMap = pStylesMap;
  m_bOwnStylesMap = bMustDelete && pStylesMap;
}

const CGXStyle* CGXGridParam::FindCell(ROWCOL nRow, ROWCOL nCol) const {
  auto it = m_cells.find(Key(nRow, nCol));
  return it == m_cells.end() ? nullptr : &it->second;
}

void CGXGridParam::ShiftRows(ROWCOL nFrom, long long nCount) {
  std::unordered_map<std::uint64_t, CGXStyle> cells;
  // The row is the key's upper half; the cast to ROWCOL keeps the lower half, the column.
  for (auto& [key, style] : m_cells)
    if (auto row = Shifted(static_cast<ROWCOL>(key >> 32), nFrom, nCount))
      cells.emplace(Key(*row, static_cast<ROWCOL>(key)), std::move(style));
  m_cells.swap(cells);
  ShiftKeys(m_rowStyles, nFrom, nCount);
  ShiftKeys(m_rowHeights, nFrom, nCount);
  ShiftSet(m_hiddenRows, nFrom, nCount);
  m_undo.clear();  // the recorded cells no longer are where they were
  m_redo.clear();
}

void CGXGridParam::ShiftCols(ROWCOL nFrom, long long nCount) {
  std::unordered_map<std::uint64_t, CGXStyle> cells;
  for (auto& [key, style] : m_cells)
    if (auto col = Shifted(static_cast<ROWCOL>(key), nFrom, nCount))
      cells.emplace(Key(static_cast<ROWCOL>(key >> 32), *col), std::move(style));
  m_cells.swap(cells);
  ShiftKeys(m_colStyles, nFrom, nCount);
  ShiftKeys(m_colWidths, nFrom, nCount);
  ShiftSet(m_hiddenCols, nFrom, nCount);
  m_undo.clear();
  m_redo.clear();
}
