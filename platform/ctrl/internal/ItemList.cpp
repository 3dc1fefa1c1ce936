/*
 * Keeps the strings in one vector, where an item's index is its position, so adding or deleting
 * shifts those behind it.
 */
#include "platform/ctrl/internal/ItemList.h"

namespace ctrlkit {

// Equal texts count as smaller, so a duplicate lands after those already there.
int CItemList::Add(const CString& text, bool bSorted) {
  int at = Count();
  if (bSorted)
    for (at = 0; at < Count() && items[static_cast<size_t>(at)].text.CompareNoCase(text) <= 0; ++at) {}
  items.insert(items.begin() + at, ListItem{text});
  return at;
}

int CItemList::Insert(int nIndex, const CString& text) {
  if (nIndex > Count()) return -1;
  const int at = nIndex < 0 ? Count() : nIndex;
  items.insert(items.begin() + at, ListItem{text});
  return at;
}

bool CItemList::Delete(int nIndex) {
  if (!Valid(nIndex)) return false;
  items.erase(items.begin() + nIndex);
  return true;
}

// With three items and a start of 1 the order is 2, 0, 1: the start item comes last.
int CItemList::Find(int nStartAfter, const CString& text, bool bExact) const {
  const int n = Count();
  const int first = Valid(nStartAfter) ? nStartAfter + 1 : 0;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const CString& t = items[static_cast<size_t>(i)].text;
    if (bExact ? t.CompareNoCase(text) == 0 : t.Left(text.GetLength()).CompareNoCase(text) == 0) return i;
  }
  return -1;
}

} // namespace ctrlkit
