/*
 * Stores conditions as text keys under a section of a settings file, reads them back and checks
 * what survives the trip. Most tests start from one fully filled condition, write it with
 * WriteToRegistry, read the same section into another condition and compare the two. Others look
 * at the file's text itself or read values typed by hand. What the target held before a read
 * matters, because a key that is refused or not stored leaves its old value standing.
 */
#include <limits>

#include "Fixtures.h"
#include "krshared/conditions/Condition.h"

namespace {

class ConditionSettings : public fixtures::SettingsFolder {};

constexpr const char* kSection = "Filters\\Definitions\\Pd Medium";

// "Mid Zb" of the default filter definitions, with a fixed and a hull filter besides.
CCondition MidZb() {
  CCondition c;
  fixtures::PutFilter(c, REGULAR_FILTER, "Pd Medium", "Pd", 0.06);
  fixtures::PutFilter(c, FIXED_FILTER, "Cu Thin", "Cu", 0.338);
  fixtures::PutFilter(c, HULL_FILTER, "Kapton", "C22H10N2O5", 0.0071);
  c.m_strName = "Mid Zb";
  c.m_dwVoltage = 20;
  c.m_dCurrent = 0.14;
  c.m_dwWarmUp = 30;
  c.m_dLiveTime = 100.0;
  c.m_dwCounts = 250000;
  c.m_dRoiLower = 0.02;
  c.m_dRoiUpper = 40.96;
  c.m_dwRange = 2;
  c.m_dwAtmosphere = 2;
  c.m_dwRate = 1;
  c.m_bSpinner = TRUE;
  c.m_bAutoCurrent = TRUE;
  // In the third row only the last cell is stored, so the other two stay 0 here. A value there
  // would not come back, and the comparison of written and read conditions would fail.
  fixtures::SetEnergies(c, {{9900, 5900, 3300}, {9900, 5800, 4400}, {0, 0, 3850}});
  return c;
}

} // namespace

TEST_F(ConditionSettings, WritesEveryKeyInOrderAndReadsThemBack) {
  const CCondition written = MidZb();
  WriteToRegistry(kSection, &written);
  EXPECT_TRUE(testkit::MatchesGolden("conditions/condition.ini", MachineFileText()));

  // Starts without filters, so equality needs all three created by the read. Range 2, rate 1,
  // upper limit 40.96 and automatic current equal the constructed defaults, so a lost key among
  // these shows only in the golden text.
  CCondition read;
  ReadFromRegistry(kSection, &read);
  EXPECT_TRUE(read == written);
}

// A double key holds the value's bytes, so every double written reads back, infinities too.
TEST_F(ConditionSettings, InfiniteDoublesReadBack) {
  CCondition written = MidZb();
  written.m_dLiveTime = std::numeric_limits<double>::infinity();
  written.m_dRoiLower = -std::numeric_limits<double>::infinity();
  WriteToRegistry(kSection, &written);
  CCondition read;
  ReadFromRegistry(kSection, &read);
  EXPECT_TRUE(read == written);
}

TEST_F(ConditionSettings, TheMRowKeepsItsUnstoredCells) {
  CCondition written = MidZb();
  written.m_wEnergies[2][0] = 1234;
  WriteToRegistry(kSection, &written);
  CCondition read;
  // The two cells test opposite directions: the 1234 written above must not arrive, and the 77 set
  // before the read must not be cleared.
  read.m_wEnergies[2][1] = 77;
  ReadFromRegistry(kSection, &read);
  EXPECT_EQ(read.m_wEnergies[2][0], 0);
  EXPECT_EQ(read.m_wEnergies[2][1], 77);
  EXPECT_EQ(read.m_wEnergies[2][2], 3850);
}

TEST_F(ConditionSettings, ANullFilterAfterARealOneLeavesItsKeysAndReadsAsNone) {
  CCondition c = MidZb();
  WriteToRegistry(kSection, &c);
  c.RemoveFilter(FIXED_FILTER);
  // The second write goes over the first in the same section. It turns the flag to false but
  // deletes nothing, so the old name, material and thickness stay in the file and the flag alone
  // decides whether a filter exists.
  WriteToRegistry(kSection, &c);
  const std::string text = MachineFileText();
  EXPECT_NE(text.find("Fixed Filter=false\n"), std::string::npos);
  EXPECT_NE(text.find("Fixed Filter Name=Cu Thin\n"), std::string::npos);
  EXPECT_NE(text.find("Fixed Filter Material=Cu\n"), std::string::npos);
  EXPECT_NE(text.find("Fixed Filter Thickness="), std::string::npos);

  // Holds a fixed filter beforehand, so the read has to empty the slot, not merely skip it.
  CCondition read("Regular", "A Fixed Filter To Lose");
  ReadFromRegistry(kSection, &read);
  EXPECT_EQ(read.GetFilter(FIXED_FILTER), nullptr);
  EXPECT_TRUE(read == c);
}

// Hand-written values of each key's type: what the read takes, what it refuses and leaves.
TEST_F(ConditionSettings, ReadsEachKeyAsItsTypeAndRefusesValuesOutOfRange) {
  WriteMachineFile(
      "[Hand]\n"
      "Regular Filter=1\nRegular Filter Name=Hand Filter\nRegular Filter Thickness=0.25\n"
      "Condition Name=Typed By Hand\n"
      "Voltage=0x1E\nCurrent=0.5\nWarm Up=010\nLive Time=12.5\nCounts=4000000000\n"
      "ROI Lower=1\nROI Upper=20.48\n"
      "Range=3\nAtmosphere=2x\nRate=-1\nSpinner=1\nAuto Current Control=0\n"
      "K High Optimized=65535\nK Low Optimized=65536\nK Low Partial=-1\nL High Optimized=0x100\n"
      "[Narrow]\nRange=0\n[Negative]\nRange=-1\n");
  // Still has its constructed values, so a refused key shows as the default: range 2 and energies
  // 0.
  CCondition c;
  ReadFromRegistry("Hand", &c);
  ASSERT_NE(c.GetFilter(REGULAR_FILTER), nullptr);
  EXPECT_EQ(c.GetFilter(REGULAR_FILTER)->m_strName, "Hand Filter");
  EXPECT_EQ(c.GetFilter(REGULAR_FILTER)->m_dThickness, 0.25);
  // The section has no key for this filter, and the slot stays empty.
  EXPECT_EQ(c.GetFilter(FIXED_FILTER), nullptr);
  EXPECT_EQ(c.m_strName, "Typed By Hand");
  EXPECT_EQ(c.m_dwVoltage, 30u);           // DWORD, C base 0
  EXPECT_EQ(c.m_dCurrent, 0.5);
  EXPECT_EQ(c.m_dwWarmUp, 8u);             // octal
  EXPECT_EQ(c.m_dLiveTime, 12.5);
  EXPECT_EQ(c.m_dwCounts, 4000000000u);    // a DWORD beyond the int range
  EXPECT_EQ(c.m_dRoiLower, 1.0);
  EXPECT_EQ(c.m_dRoiUpper, 20.48);
  EXPECT_EQ(c.m_dwRange, 2u);              // 3 would shift past the channel counts: refused
  EXPECT_EQ(c.m_dwAtmosphere, 2u);         // an int read keeps the converted leading part
  EXPECT_EQ(c.m_dwRate, 0xFFFFFFFFu);      // ints are taken as they are
  EXPECT_TRUE(c.m_bSpinner);
  EXPECT_FALSE(c.m_bAutoCurrent);
  EXPECT_EQ(c.m_wEnergies[0][0], 65535);
  EXPECT_EQ(c.m_wEnergies[0][1], 0);       // 65536 and more: refused, unchanged
  EXPECT_EQ(c.m_wEnergies[0][2], 0);
  EXPECT_EQ(c.m_wEnergies[1][0], 256);

  // The same condition is read into again without a reset: -1 is refused and leaves the 2, then 0,
  // the lowest range, is accepted and replaces it.
  ReadFromRegistry("Negative", &c);
  EXPECT_EQ(c.m_dwRange, 2u);
  ReadFromRegistry("Narrow", &c);
  EXPECT_EQ(c.m_dwRange, 0u);
}

TEST_F(ConditionSettings, FewerThanThreeFilterSlotsIsAnInvalidArgument) {
  CCondition c;
  c.m_filters.SetSize(2);
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { WriteToRegistry(kSection, &c); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { ReadFromRegistry(kSection, &c); }));
  // The write threw before a single key reached the file.
  EXPECT_TRUE(MachineFileText().empty());
}
