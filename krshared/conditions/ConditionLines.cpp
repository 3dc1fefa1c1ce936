// The line rules of a condition: which lines of an element its tube voltage excites, and which
// line its energy windows make the analytical line of the element.
#include <algorithm>

#include "krshared/conditions/Condition.h"
#include "krshared/elements/LineEnergies.h"

namespace {

// The elements that a condition rates; the others are outside its element range.
constexpr DWORD kFirstRatedElement = 9;
constexpr DWORD kLastRatedElement = 92;

// A line of `eV` is excited at `kV` below 80 % of the tube voltage, or, above 5 kV, below the
// voltage less 5 kV: 6400 eV at 8 kV, 25000 eV at 30 kV (strictly below). In whole numbers, so
// that the limits are exact.
bool Excites(DWORD kV, WORD eV) {
  const ULONGLONG e = eV, v = kV;
  return e * 10 < v * 8000 || (v > 5 && e < (v - 5) * 1000);
}

// The energy-window row of a series (K, L, M) and its alpha family.
int RowOf(WORD series) { return series == LINE_SERIES_K ? 0 : series == LINE_SERIES_L ? 1 : 2; }
LINE AlphaOf(WORD series) { return series == LINE_SERIES_K ? LINE_KA : series == LINE_SERIES_L ? LINE_LA : LINE_MA; }

WORD NextSeries(WORD series) { return static_cast<WORD>(series << 1); }

} // namespace

// From the series of the highest line that the voltage excites, the first series (K or L) whose
// alpha line lies in the optimized window makes the state optimal; else the first series (K, L
// or M) whose alpha line lies above the low end of the partial window makes it partial.
void CCondition::LookupLine(DWORD z, LINE& line, FluorescenceState& state) const {
  line = LINE_NONE;
  if (z < kFirstRatedElement || z > kLastRatedElement) {
    state = FS_UNMEASURED;
    return;
  }
  state = FS_POOR;
  WORD index = g_nLookup[z - 1];
  if (index == 0) return;
  WORD series = g_LineEnergies[index].wLine & LINE_SERIES_MASK;
  while (!Excites(m_dwVoltage, g_LineEnergies[index].wEnergy)) {
    series = NextSeries(series);
    index = GetHighestEnergyIndexInSeries(z, series);
    if (index == 0) return;
  }
  for (WORD s = series; s == LINE_SERIES_K || s == LINE_SERIES_L; s = NextSeries(s)) {
    const WORD alpha = GetAlphaEnergy(z, s);
    const WORD* window = m_wEnergies[RowOf(s)];
    if (alpha != 0 && window[1] <= alpha && alpha <= window[0]) {
      state = FS_OPTIMAL;
      line = AlphaOf(s);
      return;
    }
  }
  for (WORD s = series; s == LINE_SERIES_K || s == LINE_SERIES_L || s == LINE_SERIES_M; s = NextSeries(s)) {
    const WORD alpha = GetAlphaEnergy(z, s);
    if (alpha != 0 && m_wEnergies[RowOf(s)][2] <= alpha) {
      state = FS_PARTIAL;
      line = AlphaOf(s);
      return;
    }
  }
}

FluorescenceState CCondition::GetFluorescenceState(DWORD z) const {
  LINE line = LINE_NONE;
  FluorescenceState state = FS_POOR;
  LookupLine(z, line, state);
  return state;
}

// The line of LookupLine, else the first alpha line that the voltage excites: K, L, then M. An
// element without an alpha line of a series counts as excited in it.
LINE CCondition::GetDefaultLine(DWORD z) const {
  LINE line = LINE_NONE;
  FluorescenceState state = FS_POOR;
  LookupLine(z, line, state);
  if (line != LINE_NONE) return line;
  for (WORD series : {LINE_SERIES_K, LINE_SERIES_L}) {
    const WORD alpha = GetAlphaEnergy(z, series);
    if (alpha == 0 || Excites(m_dwVoltage, alpha)) return AlphaOf(series);
  }
  return LINE_MA;
}

void CCondition::GetAvailableLines(DWORD z, CLongArray& lines) const {
  lines.RemoveAll();
  if (z < 1 || z > LINE_LOOKUP_COUNT) return;
  for (WORD i = g_nLookup[z - 1]; g_LineEnergies[i].bElement == z; --i) {
    if (!Excites(m_dwVoltage, g_LineEnergies[i].wEnergy)) continue;
    const LINE family = GetLine(g_LineEnergies[i].wLine);
    const LONG* begin = lines.GetData();
    if (family != LINE_NONE && std::find(begin, begin + lines.GetSize(), family) == begin + lines.GetSize())
      lines.Add(family);
  }
  std::sort(lines.GetData(), lines.GetData() + lines.GetSize());
}
