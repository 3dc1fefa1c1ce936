// The header of a sorting list: the sort column's item is owner-drawn with a small 3D arrow at
// its right that points up for an ascending sort and down for a descending one.
#pragma once

#include "platform/ctrl/HeaderCtrl.h"

class CHeaderCtrlEx : public CHeaderCtrl {
public:
  // Makes nColumn the sort column in that direction (its item owner-drawn from then on) and
  // repaints; the previous sort column (-1: none).
  int SetSortImage(int nColumn, BOOL bAscending);
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsSortAscending() const { return m_bSortAscending; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
  int m_nSortColumn = -1;
  BOOL m_bSortAscending = TRUE;
};
