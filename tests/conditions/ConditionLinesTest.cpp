#include <vector>

#include "Fixtures.h"
#include "krshared/conditions/Condition.h"

namespace {

// A condition at `kV` with the K and L rows and the M low partial end of the energy windows.
CCondition At(DWORD kV, std::vector<WORD> k = {0, 0, 0}, std::vector<WORD> l = {0, 0, 0}, WORD mLowPartial = 0) {
  CCondition c;
  c.m_dwVoltage = kV;
  for (int col = 0; col < 3; ++col) {
    c.m_wEnergies[0][col] = k[col];
    c.m_wEnergies[1][col] = l[col];
  }
  c.m_wEnergies[2][2] = mLowPartial;
  return c;
}

std::vector<LONG> Lines(const CCondition& c, DWORD z) {
  CLongArray lines;
  lines.Add(99);  // emptied first
  c.GetAvailableLines(z, lines);
  return {lines.GetData(), lines.GetData() + lines.GetSize()};
}

constexpr DWORD Fe = 26, Sn = 50, Pb = 82;

} // namespace

// A line is excited below 80 % of the tube voltage, or below the voltage less 5 kV.
TEST(ConditionLines, TheLinesAVoltageExcites) {
  struct Case {
    DWORD z;
    DWORD kV;
    std::vector<LONG> want;
  } cases[] = {
      {Fe, 8, {LINE_KA, LINE_LA, LINE_LB}},  // Ka at 6398 eV lies just below 6400 eV, Kb at 7058 above
      {Fe, 30, {LINE_KA, LINE_KB, LINE_LA, LINE_LB}},
      {Fe, 1, {LINE_LA, LINE_LB}},
      {Sn, 20, {LINE_LA, LINE_LB, LINE_LG, LINE_LL}},  // each family once for its several lines
      {Sn, 40, {LINE_KA, LINE_KB, LINE_LA, LINE_LB, LINE_LG, LINE_LL}},
      {Pb, 20, {LINE_LA, LINE_LB, LINE_LG, LINE_LL, LINE_LN, LINE_MA, LINE_MB, LINE_MG}},
      {Pb, 12, {LINE_LL, LINE_MA, LINE_MB, LINE_MG}},  // Ll at 9185 eV below 9600 eV
      {Fe, 0, {}},
      {1, 40, {}},  // no lines in the table
      {0, 40, {}},  // no element: nothing is read
      {105, 40, {}},
      {0xFFFFFFFFu, 40, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(At(c.kV), c.z), c.want) << "z " << c.z << " at " << c.kV << " kV";
}

TEST(ConditionLines, StateAndDefaultLineByEnergyWindows) {
  struct Case {
    const char* what;
    CCondition condition;
    DWORD z;
    LINE wantLine;
    FluorescenceState wantState;
    LINE wantDefault;
  } cases[] = {
      // Kb is not excited at 8 kV, so the L series is rated.
      {"Fe, Low Zb", At(8, {4300, 2400, 600}, {4300, 2400, 600}), Fe, LINE_LA, FS_PARTIAL, LINE_LA},
      {"Fe, Mid Za", At(16, {7900, 5100, 2350}, {7850, 5050, 3025}, 2650), Fe, LINE_KA, FS_OPTIMAL, LINE_KA},
      {"Fe, windows above La", At(8, {4300, 2400, 600}, {4300, 2400, 800}), Fe, LINE_NONE, FS_POOR, LINE_KA},
      {"Fe, 6 kV", At(6, {4300, 2400, 600}, {4300, 2400, 800}), Fe, LINE_NONE, FS_POOR, LINE_LA},
      {"Fe, no voltage", At(0), Fe, LINE_NONE, FS_POOR, LINE_MA},
      {"Sn, Mid Zb", At(20, {9900, 5900, 3300}, {9900, 5800, 4400}, 3850), Sn, LINE_NONE, FS_POOR, LINE_LA},
      {"Sn, open windows", At(20), Sn, LINE_LA, FS_PARTIAL, LINE_LA},
      {"Sn, 40 kV", At(40, {26000, 14000, 9000}, {26000, 14000, 9000}, 9000), Sn, LINE_KA, FS_OPTIMAL, LINE_KA},
      {"Pb, Mid Zc", At(28, {17500, 9900, 5000}, {17500, 9900, 5000}, 5000), Pb, LINE_LA, FS_OPTIMAL, LINE_LA},
      {"Pb, Low Zc", At(12, {5900, 4300, 1400}, {5800, 4300, 1650}, 1525), Pb, LINE_MA, FS_PARTIAL, LINE_MA},
      {"Pb, Mid Zb", At(20, {9900, 5900, 3300}, {9900, 5800, 4400}, 3850), Pb, LINE_LA, FS_PARTIAL, LINE_LA},
      {"oxygen", At(40), 8, LINE_NONE, FS_UNMEASURED, LINE_KA},  // no alpha line counts as excited
      {"neptunium", At(40), 93, LINE_NONE, FS_UNMEASURED, LINE_KA},  // its K lines lie beyond the table
      {"no element", At(40), 0, LINE_NONE, FS_UNMEASURED, LINE_KA},
      {"past the table", At(40), 105, LINE_NONE, FS_UNMEASURED, LINE_KA},
      {"far past it", At(40), 0xFFFFFFFFu, LINE_NONE, FS_UNMEASURED, LINE_KA},
  };
  for (const Case& c : cases) {
    LINE line = LINE_MZ;
    FluorescenceState state = FS_LABEL;
    c.condition.LookupLine(c.z, line, state);
    EXPECT_EQ(line, c.wantLine) << c.what;
    EXPECT_EQ(state, c.wantState) << c.what;
    EXPECT_EQ(c.condition.GetFluorescenceState(c.z), c.wantState) << c.what;
    EXPECT_EQ(c.condition.GetDefaultLine(c.z), c.wantDefault) << c.what;
  }
}
