// A flag that older archives of standards and layers stored as a number of another width
// (WORD, int, byte): nonzero is true.
#pragma once

#include "platform/Archive.h"

template <class T>
bool ReadFlagAs(CArchive& ar) {
  T value{};
  ar >> value;
  return value != 0;
}
