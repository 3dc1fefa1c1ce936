/*
 * Builds cell ranges and tests them against cells, each other and a grid's size. The constructor
 * sorts the ends it is given, as the tests rely on top <= bottom and left <= right. An invalid
 * range contains and meets nothing.
 */
#include "platform/grid/GridTypes.h"

#include <algorithm>

CGXRange::CGXRange(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight)
    : top(std::min(nTop, nBottom)), left(std::min(nLeft, nRight)), bottom(std::max(nTop, nBottom)),
      right(std::max(nLeft, nRight)), m_bValid(true) {}

CGXRange& CGXRange::SetRows(ROWCOL nFrom, ROWCOL nTo) {
  *this = CGXRange(nFrom, 0, nTo, 0xFFFFFFFF);
  // Set after the assignment, which resets the kind to cells.
  m_kind = rows;
  return *this;
}

CGXRange& CGXRange::SetCols(ROWCOL nFrom, ROWCOL nTo) {
  *this = CGXRange(0, nFrom, 0xFFFFFFFF, nTo);
  m_kind = cols;
  return *this;
}

CGXRange& CGXRange::SetTable() {
  *this = CGXRange(0, 0, 0xFFFFFFFF, 0xFFFFFFFF);
  m_kind = table;
  return *this;
}

bool CGXRange::IsCellInRange(ROWCOL nRow, ROWCOL nCol) const {
  return m_bValid && nRow >= top && nRow <= bottom && nCol >= left && nCol <= right;
}

bool CGXRange::Intersects(const CGXRange& o) const {
  return m_bValid && o.m_bValid && top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
}

// Whole rows 3 to 9 clipped to 5 by 4 give rows 3 to 5, columns 0 to 4. Before clipping, GetWidth
// of whole rows wraps to 0.
CGXRange CGXRange::Clip(ROWCOL nRows, ROWCOL nCols) const {
  if (!m_bValid || top > nRows || left > nCols) return CGXRange();
  return CGXRange(top, left, std::min(bottom, nRows), std::min(right, nCols));
}
