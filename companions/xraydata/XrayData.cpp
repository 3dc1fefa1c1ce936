// Line energies, edges and fluorescence cross sections come from xraylib. The relative intensity
// of a line is its fluorescence production by a Kramers continuum up to the excitation energy,
// (E0 - E) / E photons per energy interval, integrated above the line's edge.
#include "companions/xraydata/XrayData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include <xraylib.h>

#include "companions/stoichiometry/ElementTables.h"

namespace {

// Ties a line identifier to the xraylib line and shell constants that give its energy, cross
// section and edge.
struct LINE_DEF {
  XRAY_LINE_ID id;
  int xrlLine;
  int shell;
  XRAY_SERIES series;
  const char* name;
};

// getLineName, getLineEnergy and getSeries use the identifier itself as the row index, so row i
// must hold the identifier whose value is i. Names are not unique: "Kb2" and "Mg" each appear
// twice.
constexpr std::array<LINE_DEF, XL_LINE_COUNT> kLines{{
    {XL_KA1, KL3_LINE, K_SHELL, XS_K, "Ka1"},   {XL_KA2, KL2_LINE, K_SHELL, XS_K, "Ka2"},
    {XL_KB1, KM3_LINE, K_SHELL, XS_K, "Kb1"},   {XL_KB2, KN3_LINE, K_SHELL, XS_K, "Kb2"},
    {XL_KB3, KM2_LINE, K_SHELL, XS_K, "Kb3"},   {XL_LA1, L3M5_LINE, L3_SHELL, XS_L, "La1"},
    {XL_LA2, L3M4_LINE, L3_SHELL, XS_L, "La2"}, {XL_LB1, L2M4_LINE, L2_SHELL, XS_L, "Lb1"},
    {XL_LB2, L3N5_LINE, L3_SHELL, XS_L, "Lb2"}, {XL_LB3, L1M3_LINE, L1_SHELL, XS_L, "Lb3"},
    {XL_LB4, L1M2_LINE, L1_SHELL, XS_L, "Lb4"}, {XL_LG1, L2N4_LINE, L2_SHELL, XS_L, "Lg1"},
    {XL_LG2, L1N2_LINE, L1_SHELL, XS_L, "Lg2"}, {XL_LG3, L1N3_LINE, L1_SHELL, XS_L, "Lg3"},
    {XL_LL, L3M1_LINE, L3_SHELL, XS_L, "Ll"},   {XL_LN, L2M1_LINE, L2_SHELL, XS_L, "Ln"},
    {XL_MA1, M5N7_LINE, M5_SHELL, XS_M, "Ma1"}, {XL_MA2, M5N6_LINE, M5_SHELL, XS_M, "Ma2"},
    {XL_MB, M4N6_LINE, M4_SHELL, XS_M, "Mb"},   {XL_MG, M3N5_LINE, M3_SHELL, XS_M, "Mg"},
    {XL_MZ, M5N3_LINE, M5_SHELL, XS_M, "Mz"},   {XL_KB2B, KN2_LINE, K_SHELL, XS_K, "Kb2"},
    {XL_LB5, L3O45_LINE, L3_SHELL, XS_L, "Lb5"}, {XL_LB6, L3N1_LINE, L3_SHELL, XS_L, "Lb6"},
    {XL_LB15, L3N4_LINE, L3_SHELL, XS_L, "Lb15"}, {XL_LB9, L1M5_LINE, L1_SHELL, XS_L, "Lb9"},
    {XL_LB10, L1M4_LINE, L1_SHELL, XS_L, "Lb10"}, {XL_LG4, L1O3_LINE, L1_SHELL, XS_L, "Lg4"},
    {XL_LG5, L2N1_LINE, L2_SHELL, XS_L, "Lg5"}, {XL_LG6, L2O4_LINE, L2_SHELL, XS_L, "Lg6"},
    {XL_MG2, M3N4_LINE, M3_SHELL, XS_M, "Mg"},   {XL_M2N4, M2N4_LINE, M2_SHELL, XS_M, "M2N4"},
    {XL_M1N3, M1N3_LINE, M1_SHELL, XS_M, "M1N3"}, {XL_M1N2, M1N2_LINE, M1_SHELL, XS_M, "M1N2"},
    {XL_M2O4, M2O4_LINE, M2_SHELL, XS_M, "M2O4"}, {XL_M3O5, M3O5_LINE, M3_SHELL, XS_M, "M3O5"},
    {XL_M3N1, M3N1_LINE, M3_SHELL, XS_M, "M3N1"},
}};

constexpr int kLastElement = 98;   // xraylib's fluorescence data end here
constexpr int kIntegrationSteps = 24;

// Photons of the line per incident continuum, Kramers-weighted, for excitation up to e0 keV.
double Production(int z, const LINE_DEF& line, double e0) {
  const double edge = EdgeEnergy(z, line.shell, nullptr);
  // xraylib gives 0 for an edge it does not have. An edge at or above e0 cannot be excited, and
  // refusing it also keeps the step below positive.
  if (edge <= 0.0 || edge >= e0) return 0.0;
  double sum = 0.0;
  const double step = (e0 - edge) / kIntegrationSteps;
  for (int i = 0; i < kIntegrationSteps; ++i) {
    // Midpoint rule: for an edge at 6 keV and e0 = 30 the step is 1 keV, with samples from 6.5 to
    // 29.5. The first is weighted 23.5 / 6.5, about 3.6, and the last 0.5 / 29.5, about 0.02.
    const double e = edge + (i + 0.5) * step;
    sum += CS_FluorLine_Kissel(z, line.xrlLine, e, nullptr) * (e0 - e) / e * step;
  }
  return sum;
}

// Per element and excitation: every line with its energy and unnormalised production.
struct ELEMENT_LINES {
  std::array<double, XL_LINE_COUNT> energyEV{};
  std::array<double, XL_LINE_COUNT> production{};
  std::array<double, XL_LINE_COUNT> edgeKeV{};
};

// Computes an element's lines once per excitation energy and keeps them for the life of the
// program. The returned reference is used after the lock is released; that holds because map nodes
// do not move and a record is not changed once filled.
const ELEMENT_LINES& LinesOf(int z, int excitationEV) {
  static std::mutex mutex;
  static std::map<std::pair<int, int>, ELEMENT_LINES> cache;
  const std::lock_guard<std::mutex> lock(mutex);
  auto [it, inserted] = cache.try_emplace({z, excitationEV});
  // Filling happens under the lock, so another thread asking for the same key waits and never sees
  // a half-filled record.
  if (inserted) {
    for (const LINE_DEF& line : kLines) {
      const auto i = static_cast<size_t>(line.id);
      it->second.energyEV[i] = 1000.0 * LineEnergy(z, line.xrlLine, nullptr);
      it->second.edgeKeV[i] = EdgeEnergy(z, line.shell, nullptr);
      // A line xraylib does not know has energy 0, and its production stays 0.
      if (it->second.energyEV[i] > 0.0) it->second.production[i] = Production(z, line, excitationEV / 1000.0);
    }
  }
  return it->second;
}

} // namespace

CXrayData& CXrayData::Instance() {
  static CXrayData data;
  return data;
}

// Both energy limits are inclusive. Intensities are relative to the strongest line returned, not
// the element's strongest, so the same line can get a different value when the limits change. The
// array needs room for XRAYDATA_MAX_LINES entries unless fewer lines can match.
int CXrayData::getLines(int z, int lowEV, int highEV, int excitationEV, bool bExcitedOnly, ELEMENT_LINE* lines) const {
  if (z < 1 || z > kLastElement || !lines) return 0;
  const ELEMENT_LINES& data = LinesOf(z, excitationEV);
  int n = 0;
  double strongest = 0.0;
  for (const LINE_DEF& line : kLines) {
    const auto i = static_cast<size_t>(line.id);
    const double e = data.energyEV[i];
    if (e <= 0.0 || e < lowEV || e > highEV) continue;
    if (bExcitedOnly && data.production[i] <= 0.0) continue;
    // When the array is full, the lines left out are the later ones of the table, not the weakest.
    if (n == XRAYDATA_MAX_LINES) break;
    // fIntensity holds the raw production until the strongest line is known.
    lines[n++] = ELEMENT_LINE{z, static_cast<float>(data.production[i]), line.series, static_cast<int>(std::lround(e)),
                              line.id, static_cast<float>(data.edgeKeV[i]), 0};
    strongest = std::max(strongest, data.production[i]);
  }
  // Productions of 4, 2 and 1 become 1, 0.5 and 0.25. When nothing is excited, the intensities are
  // 0 instead of a division by zero.
  for (int i = 0; i < n; ++i) lines[i].fIntensity = strongest > 0.0 ? static_cast<float>(lines[i].fIntensity / strongest) : 0.0f;
  // Highest energy first; lines that round to the same eV keep their table order.
  std::stable_sort(lines, lines + n, [](const ELEMENT_LINE& a, const ELEMENT_LINE& b) { return a.nEnergy > b.nEnergy; });
  return n;
}

// Names reach as far as the symbol table, beyond the last element that getLines serves.
const char* CXrayData::getElementName(int z) const {
  return z >= 1 && z <= static_cast<int>(kElementCount) ? g_szSymbols[z - 1] : "";
}

// The escape and own-energy identifiers are answered before the table is indexed; an unknown
// identifier gives an empty string, not null.
const char* CXrayData::getLineName(int line) const {
  switch (line) {
  case XL_ESC_KA: return "Ka ESC";
  case XL_ESC_KB: return "Kb ESC";
  case XL_ESC_L: return "L ESC";
  case XL_OWN_ENERGY: return "Peak";
  default: return line >= 0 && line < XL_LINE_COUNT ? kLines[static_cast<size_t>(line)].name : "";
  }
}

// A line's energy does not depend on the excitation, so this asks xraylib directly, without the
// cache or its lock. The result is in whole eV, 0 for a line that is out of range or unknown to
// xraylib.
int CXrayData::getLineEnergy(int z, int line) const {
  if (z < 1 || z > kLastElement || line < 0 || line >= XL_LINE_COUNT) return 0;
  return static_cast<int>(std::lround(1000.0 * LineEnergy(z, kLines[static_cast<size_t>(line)].xrlLine, nullptr)));
}

// Escape peaks count towards a series like ordinary lines; -1 marks an identifier that belongs to
// none.
int CXrayData::getSeries(int line) {
  switch (line) {
  case XL_ESC_KA:
  case XL_ESC_KB: return XS_K;
  case XL_ESC_L: return XS_L;
  default: return line >= 0 && line < XL_LINE_COUNT ? kLines[static_cast<size_t>(line)].series : -1;
  }
}
