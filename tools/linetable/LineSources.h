// Where the line table's records come from in xraylib: each line code of the table as the xraylib
// transitions it stands for, and the energy and intensity of a code from them. Shared by the
// generator of the table and by the test that checks the table against xraylib.
#pragma once

#include <array>
#include <optional>
#include <span>

#include <xraylib/xraylib.h>

#include "platform/Types.h"

namespace linetable {

// Excitation energy (keV) of the fluorescence cross sections that weigh lines against each other.
constexpr double kExcitationKeV = 60.0;

struct LineSource {
  WORD wCode;                 // line code of the table
  const char* pszName;        // Siegbahn name, for the generator's notes
  std::array<int, 2> lines;   // xraylib transitions; a combined line sums them (0 = unused)
};

// Every code the table may carry. Kb1 stands for Kb1,3 (KM3 + KM2), as the table lists it.
inline constexpr LineSource kSources[] = {
    {0x1010, "Ka", {KL3_LINE, KL2_LINE}},  {0x1011, "Ka1", {KL3_LINE, 0}},
    {0x1012, "Ka2", {KL2_LINE, 0}},        {0x1020, "Kb", {KM3_LINE, KM2_LINE}},
    {0x1021, "Kb1", {KM3_LINE, KM2_LINE}}, {0x1022, "Kb2", {KN3_LINE, KN2_LINE}},
    {0x1023, "Kb3", {KM2_LINE, 0}},        {0x2010, "La", {L3M5_LINE, L3M4_LINE}},
    {0x2011, "La1", {L3M5_LINE, 0}},       {0x2012, "La2", {L3M4_LINE, 0}},
    {0x2021, "Lb1", {L2M4_LINE, 0}},       {0x2022, "Lb2", {L3N5_LINE, 0}},
    {0x2023, "Lb3", {L1M3_LINE, 0}},       {0x2024, "Lb4", {L1M2_LINE, 0}},
    {0x2025, "Lb5", {L3O45_LINE, 0}},      {0x2026, "Lb6", {L3N1_LINE, 0}},
    {0x2041, "Lg1", {L2N4_LINE, 0}},       {0x2042, "Lg2", {L1N2_LINE, 0}},
    {0x2043, "Lg3", {L1N3_LINE, 0}},       {0x2046, "Lg6", {L2O4_LINE, 0}},
    {0x2080, "Ll", {L3M1_LINE, 0}},        {0x2100, "Ln", {L2M1_LINE, 0}},
    {0x4010, "Ma", {M5N7_LINE, M5N6_LINE}}, {0x4011, "Ma1", {M5N7_LINE, 0}},
    {0x4012, "Ma2", {M5N6_LINE, 0}},       {0x4020, "Mb", {M4N6_LINE, 0}},
    {0x4040, "Mg", {M3N5_LINE, 0}},        {0x4200, "Mz", {M5N3_LINE, M4N2_LINE}},
};

inline const LineSource* FindSource(WORD wCode) {
  for (const LineSource& s : kSources)
    if (s.wCode == wCode) return &s;
  return nullptr;
}

// A line as xraylib gives it: energy in eV (intensity-weighted over the transitions) and the
// fluorescence cross section (cm²/g) at kExcitationKeV.
struct SourceLine {
  double dEnergy;
  double dIntensity;
};

// The line of element z for a code, or none when xraylib has none of its transitions for z
// (xraylib reports that through its error out-parameter, which ends here).
inline std::optional<SourceLine> Lookup(int z, const LineSource& source) {
  double sum = 0.0, weighted = 0.0;
  for (int line : source.lines) {
    if (line == 0) continue;
    xrl_error* error = nullptr;
    const double energy = LineEnergy(z, line, &error);
    if (error) { xrl_error_free(error); continue; }
    const double cs = CS_FluorLine_Kissel_Cascade(z, line, kExcitationKeV, &error);
    if (error) { xrl_error_free(error); continue; }
    sum += cs;
    weighted += cs * energy;
  }
  if (sum <= 0.0) return std::nullopt;
  return SourceLine{1000.0 * weighted / sum, sum};
}

} // namespace linetable
