/*
 * Adds columns, rows, selection and sorting to a list control that the host passes in as m_pList.
 * A header click or SortTextItems stores column and direction in m_Header, and SortItemsEx then
 * reads them back to order the rows in place. The rows are compared and swapped through the
 * control itself, so no second copy of the list has to be kept in step.
 */
#include "krshared/support/ListEx.h"

#include <algorithm>
#include <vector>

CListEx::CListEx(CListCtrl* pList) : m_pList(pList) {}

BOOL CListEx::AddColumn(LPCTSTR lpszText, int nItem, int nWidth, int nSubItem, UINT nMask, int nFmt) {
  LVCOLUMN column;
  column.mask = nMask;
  column.fmt = nFmt;
  column.pszText = const_cast<LPTSTR>(lpszText);
  column.cx = nWidth == -1 ? m_pList->GetStringWidth(lpszText) + 15 : nWidth;
  // Without LVCF_SUBITEM in the mask, nSubItem has no effect.
  if (nMask & LVCF_SUBITEM) column.iSubItem = nSubItem == -1 ? nItem : nSubItem;
  return m_pList->InsertColumn(nItem, &column) != -1;
}

BOOL CListEx::AddColumn(UINT nID, int nItem, int nWidth, int nSubItem, UINT nMask, int nFmt) {
  CString text;
  return text.LoadString(nID) && AddColumn(text, nItem, nWidth, nSubItem, nMask, nFmt);
}

BOOL CListEx::AddItem(int nItem, int nSubItem, LPCTSTR lpszText, int nImage) {
  LVITEM item;
  item.mask = LVIF_TEXT | (nImage != -1 ? LVIF_IMAGE : 0u);
  item.iItem = nItem;
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPTSTR>(lpszText);
  item.iImage = nImage;
  if (nSubItem == 0) return m_pList->InsertItem(&item) != -1;
  return m_pList->SetItem(&item);
}

void CListEx::AutoSizeColumns(int nCol) {
  SetRedraw(FALSE);
  const int first = nCol < 0 ? 0 : nCol;
  const int last = nCol < 0 ? ColumnCount() - 1 : nCol;
  for (int c = first; c <= last; ++c) {
    // The control measures contents and heading in separate calls, each of which sets the width,
    // so both results are read back before the larger one is applied.
    m_pList->SetColumnWidth(c, LVSCW_AUTOSIZE);
    const int contents = m_pList->GetColumnWidth(c);
    m_pList->SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
    const int heading = m_pList->GetColumnWidth(c);
    m_pList->SetColumnWidth(c, std::max({contents, heading, 10}));
  }
  SetRedraw(TRUE);
}

void CListEx::DeleteItemsWithData(DWORD_PTR dwData) {
  // Runs from the last row up, because a deletion shifts the rows below it and a forward loop
  // would skip one.
  for (int i = m_pList->GetItemCount() - 1; i >= 0; --i)
    if (m_pList->GetItemData(i) == dwData) m_pList->DeleteItem(i);
}

int CListEx::FindText(LPCTSTR lpszText, int nStart) const {
  LVFINDINFO find;
  find.flags = LVFI_STRING;
  find.psz = lpszText;
  return m_pList->FindItem(&find, nStart);
}

int CListEx::GetCurSel() const { return m_pList->GetNextItem(-1, LVNI_SELECTED); }

BOOL CListEx::IsItemSelected(int nItem) const { return (m_pList->GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) != 0; }

BOOL CListEx::SelectItem(int nItem, BOOL bSelect) {
  return m_pList->SetItemState(nItem, bSelect ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

BOOL CListEx::SelectAll() {
  if (m_pList->GetStyle() & LVS_SINGLESEL) return FALSE;
  // Item -1 applies the state to all rows in one call.
  return m_pList->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
}

// The hosts' SetRedraw calls this body.
void CListEx::SetRedraw(BOOL bRedraw) {
  CWnd* header = m_pList->GetHeaderCtrl();
  if (!bRedraw) {
    // The lock counts nested calls: after two FALSE calls, one TRUE leaves the count at 1 and
    // drawing stays off. The CWnd:: call goes past the host's override, which would lead straight
    // back here.
    if (m_nRedrawLock++ == 0) {
      m_pList->CWnd::SetRedraw(FALSE);
      if (header) header->SetRedraw(FALSE);
    }
    return;
  }
  if (--m_nRedrawLock < 1) {
    // A TRUE without a matching FALSE would make the count negative and the next FALSE would then
    // not turn drawing off.
    m_nRedrawLock = 0;
    if (header) header->SetRedraw(TRUE);
    m_pList->CWnd::SetRedraw(TRUE);
    if (header) header->Invalidate(TRUE);
    m_pList->Invalidate(TRUE);
  }
}

BOOL CListEx::SortTextItems(int nCol, BOOL bAscending, int nFirst, int nLast) {
  if (nCol < 0 || nCol >= ColumnCount()) return FALSE;
  SubclassHeaderCtrl();
  SetRedraw(FALSE);
  // Must come before SortItemsEx, which takes column and direction from the header. The arrow
  // moves even when the row range is then refused.
  m_Header.SetSortImage(nCol, bAscending);
  const BOOL sorted = SortItemsEx(nFirst, nLast);
  SetRedraw(TRUE);
  return sorted;
}

BOOL CListEx::SortItemsEx(int nFirst, int nLast) {
  const int count = m_pList->GetItemCount();
  if (nLast == -1) nLast = count - 1;
  // Rows outside the list would be read as empty records and written over real ones.
  if (nFirst < 0 || nLast >= count || nLast <= nFirst) return FALSE;
  Sort(nFirst, nLast);
  return TRUE;
}

// A quicksort on the texts of the sort column; rows with equal texts are not swapped.
void CListEx::Sort(int nFirst, int nLast) {
  const int column = m_Header.GetSortColumn();
  const bool ascending = m_Header.IsSortAscending() != FALSE;
  // The pivot is a copy of the text, so it stays the same when its row is swapped away.
  const CString pivot = m_pList->GetItemText((nFirst + nLast) / 2, column);
  const auto before = [&](int row) {
    const int c = m_pList->GetItemText(row, column).Compare(pivot);
    return ascending ? c < 0 : c > 0;
  };
  const auto after = [&](int row) {
    const int c = m_pList->GetItemText(row, column).Compare(pivot);
    return ascending ? c > 0 : c < 0;
  };
  // Ascending "b", "c", "a" has pivot "c": lo stops at 1, hi at 2, and the swap gives "b", "a",
  // "c". Then lo = 2 and hi = 1, so rows 0 to 1 are sorted next and row 2 is done.
  int lo = nFirst, hi = nLast;
  while (lo <= hi) {
    while (lo < nLast && before(lo)) ++lo;
    while (hi > nFirst && after(hi)) --hi;
    if (lo <= hi) {
      if (m_pList->GetItemText(lo, column) != m_pList->GetItemText(hi, column)) SwapRows(lo, hi);
      ++lo;
      --hi;
    }
  }
  if (nFirst < hi) Sort(nFirst, hi);
  if (lo < nLast) Sort(lo, nLast);
}

// Exchanges two rows without inserting or deleting, so the row count and the other rows' indexes
// hold throughout the sort.
void CListEx::SwapRows(int a, int b) {
  const int columns = ColumnCount();
  std::vector<CString> saved;
  for (int c = 0; c < columns; ++c) saved.push_back(m_pList->GetItemText(a, c));
  LVITEM rowA, rowB;
  rowA.mask = rowB.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  rowA.stateMask = rowB.stateMask = 0xFF0F;  // every state bit
  rowA.iItem = a;
  rowB.iItem = b;
  // Both records must be read before either row is written. They are then stored with their iItem
  // values exchanged.
  m_pList->GetItem(&rowA);
  m_pList->GetItem(&rowB);
  for (int c = 0; c < columns; ++c) m_pList->SetItemText(a, c, m_pList->GetItemText(b, c));
  rowB.iItem = a;
  m_pList->SetItem(&rowB);
  for (int c = 0; c < columns; ++c) m_pList->SetItemText(b, c, saved[static_cast<size_t>(c)]);
  rowA.iItem = b;
  m_pList->SetItem(&rowA);
}

void CListEx::SubclassHeaderCtrl() {
  // Makes repeated calls harmless, since the sorting methods call this each time.
  if (m_Header.m_hWnd) return;
  if (CHeaderCtrl* header = m_pList->GetHeaderCtrl()) m_Header.SubclassWindow(header->m_hWnd);
}

void CListEx::OnHeaderClicked(NMHEADER* pNMHeader) {
  if (pNMHeader->iButton != 0) return;
  SubclassHeaderCtrl();
  const int column = pNMHeader->iItem;
  // A click on a new column sorts ascending; a second click on the same column reverses it.
  const BOOL ascending = column == m_Header.GetSortColumn() ? !m_Header.IsSortAscending() : TRUE;
  m_Header.SetSortImage(column, ascending);
  SortItemsEx(0, -1);
}

BOOL CListEx::OnHeaderNotify(LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  const CHeaderCtrl* header = m_pList->GetHeaderCtrl();
  // Both the ANSI and the wide click codes are accepted, since the header may send either.
  if (!header || hdr->hwndFrom != header->m_hWnd || hdr->idFrom != 0 ||
      (hdr->code != HDN_ITEMCLICKA && hdr->code != HDN_ITEMCLICKW))
    return FALSE;
  OnHeaderClicked(reinterpret_cast<NMHEADER*>(lParam));
  *pResult = 0;
  return TRUE;
}

int CListEx::ColumnCount() const {
  const CHeaderCtrl* header = m_pList->GetHeaderCtrl();
  // With no header the count is 0, so SortTextItems refuses every column and autosizing all
  // columns does nothing.
  return header ? header->GetItemCount() : 0;
}
