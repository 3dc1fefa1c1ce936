// Element symbol to atomic number. Symbols are matched exactly, with their letter case, as
// formulas are read ("Co" is cobalt; "CO" and "co" are no symbol).
#pragma once

#include "platform/Types.h"

class CElementLookup {
public:
  // Nonzero and z set when text is an element symbol; zero (z unchanged) otherwise.
  BOOL Lookup(const char* text, DWORD& z) const;
  // 1-103 for an element symbol, 0 otherwise.
  DWORD GetAtomicNumber(const char* text) const;
};
