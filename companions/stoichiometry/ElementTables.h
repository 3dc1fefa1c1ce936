// The stoichiometry stand-in's element tables: symbols by atomic number and element densities.
// Generated from xraylib by tools/linetable (ElementTables.cpp).
#pragma once

#include "platform/Types.h"

constexpr DWORD kElementCount = 103;  // hydrogen (1) to lawrencium (103)
constexpr DWORD kSymbolCount = 107;   // the element symbols and the four marker texts after them

// Entry Z-1 is the symbol of element Z; entries 103 to 106 are the periodic table's marker texts.
extern const char* const g_szSymbols[kSymbolCount];
// Entry Z-1 is the density of element Z in g/cm³ (hydrogen's, a gas, first); 0 where unknown.
extern const double g_dDensities[kElementCount];
