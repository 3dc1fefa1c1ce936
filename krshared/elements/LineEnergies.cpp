#include "krshared/elements/LineEnergies.h"

namespace {

// The walk over one element's records, highest energy first: the index of the first record
// whose code, masked, equals value; 0 when none does. It ends at the previous element's last
// record or at the sentinel.
WORD FindDownward(DWORD element, WORD mask, WORD value) {
  if (element < 1 || element > LINE_LOOKUP_COUNT) return 0;
  for (WORD i = g_nLookup[element - 1]; g_LineEnergies[i].bElement == element; --i)
    if ((g_LineEnergies[i].wLine & mask) == value) return i;
  return 0;
}

} // namespace

WORD GetAlphaEnergy(DWORD element, WORD series) {
  const WORD alpha = static_cast<WORD>((series & 0xF010) | 0x0010);
  return g_LineEnergies[FindDownward(element, LINE_FAMILY_MASK, alpha)].wEnergy;
}

WORD GetHighestEnergyIndexInSeries(DWORD element, WORD code) {
  return FindDownward(element, LINE_SERIES_MASK, code & LINE_SERIES_MASK);
}

WORD GetHighestLineIndex(DWORD element, WORD code) {
  return FindDownward(element, LINE_FAMILY_MASK, code & LINE_FAMILY_MASK);
}
