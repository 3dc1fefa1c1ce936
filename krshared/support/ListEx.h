// The sorting behaviour of a report-style list control, mixed into a host that is one (a
// control or a view): columns from texts or string resources, items by row and sub-item, a click
// on a column header sorts the rows by that column's texts (again: the other way), nestable
// redraw locks and columns sized to their contents. Item data is pointer-sized.
#pragma once

#include "krshared/support/HeaderCtrlEx.h"
#include "platform/ctrl/ListCtrl.h"

class CListEx {
public:
  explicit CListEx(CListCtrl* pList);  // the host itself
  virtual ~CListEx() = default;
  CListEx(const CListEx&) = delete;
  CListEx& operator=(const CListEx&) = delete;

  // A column at nItem; nWidth -1: the text's width in the list's font plus 15 pixels; with
  // LVCF_SUBITEM in nMask the sub-item shown is nSubItem, or nItem when that is -1. FALSE when
  // the column cannot be inserted (or, by id, the string does not exist).
  BOOL AddColumn(LPCTSTR lpszText, int nItem, int nWidth = -1, int nSubItem = -1,
                 UINT nMask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM, int nFmt = LVCFMT_LEFT);
  BOOL AddColumn(UINT nID, int nItem, int nWidth = -1, int nSubItem = -1,
                 UINT nMask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM, int nFmt = LVCFMT_LEFT);
  // Sub-item 0 inserts a row at nItem; another sets that cell's text. An image other than -1
  // becomes the row's image.
  BOOL AddItem(int nItem, int nSubItem, LPCTSTR lpszText, int nImage = -1);
  // Each column (nCol negative: every column) as wide as the larger of its contents and its
  // heading, at least 10 pixels.
  void AutoSizeColumns(int nCol = -1);
  void DeleteItemsWithData(DWORD_PTR dwData);  // every row holding that item data
  int FindText(LPCTSTR lpszText, int nStart = -1) const;  // whole item text, after nStart; -1: none
  int GetCurSel() const;  // the first selected row, or -1
  BOOL IsItemSelected(int nItem) const;
  virtual BOOL SelectItem(int nItem, BOOL bSelect = TRUE);
  BOOL SelectAll();  // FALSE, and nothing selected, for a single-selection list
  // Redrawing of the list and its header: off at the first FALSE, on again (and everything
  // repainted) when every FALSE has had its TRUE.
  virtual void SetRedraw(BOOL bRedraw) = 0;
  // Sorts rows nFirst to nLast (-1: the last) by column nCol and shows the arrow there; FALSE for
  // a column that does not exist or a range of fewer than two rows.
  BOOL SortTextItems(int nCol, BOOL bAscending = TRUE, int nFirst = 0, int nLast = -1);
  // Sorts by the header's sort column and direction; rows keep their texts, image, item data and
  // state together.
  virtual BOOL SortItemsEx(int nFirst, int nLast);
  void SubclassHeaderCtrl();  // attaches the header member to the list's header window

  CHeaderCtrlEx& GetHeader() { return m_Header; }
  int GetRedrawLockCount() const { return m_nRedrawLock; }

protected:
  virtual void OnHeaderClicked(NMHEADER* pNMHeader);  // the left button sorts
  // The hosts' OnNotify: a click on a header item goes to OnHeaderClicked and is handled.
  BOOL OnHeaderNotify(LPARAM lParam, LRESULT* pResult);

private:
  int ColumnCount() const;
  void Sort(int nFirst, int nLast);
  void SwapRows(int a, int b);

  CHeaderCtrlEx m_Header;
  int m_nRedrawLock = 0;
  CListCtrl* m_pList;
};
