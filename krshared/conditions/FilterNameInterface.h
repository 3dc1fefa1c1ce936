// The interface through which a collection of conditions fills the lists of dialogs with the
// names of its conditions and of their regular filters. It has no data; by itself it fills
// nothing and empties what it is given.
#pragma once

#include "platform/Array.h"
#include "platform/ControlsFwd.h"

class CFilterNameInterface {
public:
  virtual ~CFilterNameInterface() = default;
  // The condition names as the choice list of a grid cell style, one per line.
  virtual void GetConditionNames(CGXStyle& style) const;
  // The condition names in the collection's order, less those equal to a non-null `exclude`.
  virtual void GetConditionNames(CStringArray& names, const char* exclude) const;
  // Likewise the names of the conditions' regular filters ("No Filter" for none).
  virtual void GetFilterNames(CStringArray& names, const char* exclude) const;
  // The regular filter names as items of a list box or combo box, each item's data its condition.
  virtual void GetFilterNames(CListBox& list) const;
  virtual void GetFilterNames(CComboBox& combo) const;

protected:
  CFilterNameInterface() = default;
  CFilterNameInterface(const CFilterNameInterface&) = default;
  CFilterNameInterface& operator=(const CFilterNameInterface&) = default;
};
