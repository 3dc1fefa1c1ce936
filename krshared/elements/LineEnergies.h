// The library's table of characteristic X-ray lines, fluorine (9) to curium (96): energy,
// intensity within the series and line code of each line, sorted by element and energy after a
// zero sentinel record. Constant data generated from xraylib by tools/linetable.
#pragma once

#include "krshared/elements/LineCodes.h"
#include "platform/Types.h"

#pragma pack(push, 1)
struct LINE_ENERGY {
  BYTE bElement;    // atomic number; 0 only in the sentinel record 0
  BYTE bIntensity;  // relative to the strongest line of the element's series, 255
  WORD wEnergy;     // eV
  WORD wLine;       // line code
};
#pragma pack(pop)
static_assert(sizeof(LINE_ENERGY) == 6, "LINE_ENERGY is a packed 6-byte record");

constexpr int LINE_ENERGY_COUNT = 774;
constexpr DWORD LINE_LOOKUP_COUNT = 104;  // atomic numbers 1 to 104

extern const LINE_ENERGY g_LineEnergies[LINE_ENERGY_COUNT];
// Entry Z-1: index of element Z's last (highest-energy) record; 0 for an element without any.
extern const WORD g_nLookup[LINE_LOOKUP_COUNT];

// The three look-ups below walk an element's records from its highest energy down. They return
// 0 (energy or index: not found) for an element without records, also for one outside 1-104.

// Energy (eV) of the element's "a" line of the series of `series`; of Ka1 when it has Ka1 and Ka2.
WORD GetAlphaEnergy(DWORD element, WORD series);
// Index of the element's highest-energy record in the series of `code`.
WORD GetHighestEnergyIndexInSeries(DWORD element, WORD code);
// Index of the element's highest-energy record in the family of `code` (any sub-line).
WORD GetHighestLineIndex(DWORD element, WORD code);
