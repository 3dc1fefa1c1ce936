// The strings of a list box or combo box with their item data: adding in order or sorted
// (ignoring case, as the controls sort), and the prefix and whole-string searches that start after
// an item and go round. Shared by the controls' procedures; not part of the public interface.
#pragma once

#include <vector>

#include "platform/String.h"

namespace ctrlkit {

struct ListItem {
  CString text;
  DWORD_PTR data = 0;
  bool selected = false;
};

class CItemList {
public:
  std::vector<ListItem> items;

  int Count() const { return static_cast<int>(items.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  int Add(const CString& text, bool bSorted);  // the new index
  int Insert(int nIndex, const CString& text);  // -1: at the end; -1 back when nIndex is beyond it
  bool Delete(int nIndex);
  // The first item after nStartAfter (-1: from the first) whose text begins with (or equals) text,
  // ignoring case, going round; -1 when none.
  int Find(int nStartAfter, const CString& text, bool bExact) const;
};

} // namespace ctrlkit
