/*
 * Finds a symbol by exact comparison along the element table, stopping before the marker texts,
 * and answers 0 for null or unknown text.
 */
#include "companions/stoichiometry/ElementLookup.h"

#include <cstring>

#include "companions/stoichiometry/ElementTables.h"

BOOL CElementLookup::Lookup(const char* text, DWORD& z) const {
  const DWORD found = GetAtomicNumber(text);
  if (found == 0) return FALSE;
  z = found;
  return TRUE;
}

DWORD CElementLookup::GetAtomicNumber(const char* text) const {
  if (!text) return 0;
  for (DWORD i = 0; i < kElementCount; ++i)
    if (std::strcmp(text, g_szSymbols[i]) == 0) return i + 1;
  return 0;
}
