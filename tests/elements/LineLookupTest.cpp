// GetLine and the three element look-ups over the line table, and the series names.
#include <gtest/gtest.h>

#include "krshared/elements/LineEnergies.h"
#include "krshared/resources/ElementStrings.h"
#include "platform/String.h"

// The last hex digit does not matter: 0x1010, 0x1012 and 0x1013 are all Ka. A series without a
// family (0x1000), two families at once (0x1030) or two series at once (0x3010) give LINE_NONE.
TEST(GetLine, FamilyCodeDecides) {
  struct Case { WORD code; LINE line; };
  const Case cases[] = {
      {0x1010, LINE_KA}, {0x1013, LINE_KA}, {0x1012, LINE_KA}, {0x1023, LINE_KB}, {0x2011, LINE_LA},
      {0x2026, LINE_LB}, {0x2046, LINE_LG}, {0x2080, LINE_LL}, {0x2100, LINE_LN}, {0x4012, LINE_MA},
      {0x4020, LINE_MB}, {0x4040, LINE_MG}, {0x4100, LINE_MN}, {0x4200, LINE_MZ}, {0x0000, LINE_NONE},
      {0x8010, LINE_NONE}, {0x8000, LINE_NONE}, {0x1000, LINE_NONE}, {0x1030, LINE_NONE}, {0x3010, LINE_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLine(c.code), c.line) << std::hex << c.code;
}

// The LINE values, g_szLines and g_nLineLookup share one order, so one index serves all three. A
// line inserted in one of them has to go to the same place in the others.
TEST(GetLine, NamesAndCodesRunParallel) {
  const char* const names[] = {"Ka", "Kb", "La", "Lb", "Lg", "Ll", "Ln", "Ma", "Mb", "Mg", "Mn", "Mz"};
  for (int i = 0; i < LINE_COUNT; ++i) {
    EXPECT_STREQ(g_szLines[i], names[i]);
    EXPECT_EQ(GetLine(g_nLineLookup[i]), static_cast<LINE>(i));
  }
}

// Only the series part of the code counts: 0x1020 and 0x1FFF give iron's Ka energy just as 0x1000
// does. For tin, 0x1012 gives the 25272 of its 0x1011 record and not the energy of 0x1012 itself.
// 0 means that the table has no alpha line in that series.
TEST(LineLookup, AlphaEnergy) {
  struct Case { DWORD element; WORD series; WORD energy; };
  const Case cases[] = {
      {26, 0x1000, 6398}, {26, 0x2000, 706},  {26, 0x4000, 0},    {26, 0x1020, 6398}, {26, 0x1FFF, 6398},
      {14, 0x2000, 0},    {14, 0x1000, 1740}, {9, 0x1000, 677},   {50, 0x1000, 25272}, {50, 0x1012, 25272},
      {82, 0x4000, 2342}, {82, 0x2000, 10550}, {82, 0x1000, 0},   {96, 0x1000, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetAlphaEnergy(c.element, c.series), c.energy) << c.element << " " << std::hex << c.series;
  // Europium has Ka2 alone; it is its "a" line.
  EXPECT_EQ(g_LineEnergies[380].wLine, 0x1012);
  // Compared with the record itself, whose code the line above has just confirmed.
  EXPECT_EQ(GetAlphaEnergy(63, 0x1000), g_LineEnergies[380].wEnergy);
}

// An element's records rise in energy, so its highest index is its highest energy. Iron's K lines
// are records 33 (Ka) and 34 (Kb): 0x1010 gives 34 for the series and 33 for the family. A bare
// 0x1000 names no family, so that answer is 0. Tin's 0x1012 gives 226, the last Ka record, though
// its own record is 225.
TEST(LineLookup, HighestIndices) {
  struct Case { DWORD element; WORD code; WORD inSeries; WORD ofFamily; };
  const Case cases[] = {
      {26, 0x1000, 34, 0},   {26, 0x1010, 34, 33},  {26, 0x1020, 34, 34},  {26, 0x2023, 32, 32},
      {26, 0x2010, 32, 31},  {26, 0x4010, 0, 0},    {14, 0x1020, 7, 7},    {14, 0x1011, 7, 6},
      {50, 0x1012, 228, 226}, {50, 0x1022, 228, 228}, {9, 0x1010, 1, 1},   {96, 0x2041, 773, 773},
      {96, 0x1010, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.element << " " << std::hex << c.code);
    EXPECT_EQ(GetHighestEnergyIndexInSeries(c.element, c.code), c.inSeries);
    EXPECT_EQ(GetHighestLineIndex(c.element, c.code), c.ofFamily);
  }
}

// Against a scan of the whole table: the walk from g_nLookup finds the same records.
TEST(LineLookup, WalkMatchesAFullScan) {
  for (DWORD z = 1; z <= LINE_LOOKUP_COUNT; ++z) {
    for (int f = 0; f < LINE_COUNT; ++f) {
      const WORD family = g_nLineLookup[f];
      // 0 is the sentinel's index and no real record's, so it can stand for nothing found.
      WORD ofFamily = 0, inSeries = 0;
      // Runs upwards and lets later matches overwrite earlier ones, which leaves the highest
      // index.
      for (int i = 1; i < LINE_ENERGY_COUNT; ++i) {
        const LINE_ENERGY& r = g_LineEnergies[i];
        if (r.bElement != z) continue;
        if ((r.wLine & LINE_FAMILY_MASK) == family) ofFamily = static_cast<WORD>(i);
        if ((r.wLine & LINE_SERIES_MASK) == (family & LINE_SERIES_MASK)) inSeries = static_cast<WORD>(i);
      }
      SCOPED_TRACE(testing::Message() << z << " " << g_szLines[f]);
      EXPECT_EQ(GetHighestLineIndex(z, family), ofFamily);
      EXPECT_EQ(GetHighestEnergyIndexInSeries(z, family), inSeries);
    }
  }
}

TEST(LineLookup, ElementsWithoutRecordsAndOutOfRangeGiveZero) {
  // 1, 2 and 8 lie below the first element with records and 97 above the last. 0 would wrap when
  // turned into the index z - 1, and 256 + 26 would pass for iron if it were cut down to a byte.
  for (DWORD z : {0u, 1u, 2u, 8u, 97u, 103u, 104u, 105u, 255u, 256u + 26u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(z);
    for (WORD code : {0x1000, 0x1010, 0x2010, 0x4010}) {
      EXPECT_EQ(GetAlphaEnergy(z, code), 0);
      EXPECT_EQ(GetHighestEnergyIndexInSeries(z, code), 0);
      EXPECT_EQ(GetHighestLineIndex(z, code), 0);
    }
  }
}

TEST(LineSeriesNames, AreInTheStringTable) {
  struct Case { UINT id; const char* text; };
  const Case cases[] = {{KRShared::IDS_K_SERIES, "K Series"}, {KRShared::IDS_L_SERIES, "L Series"},
                        {KRShared::IDS_M_SERIES, "M Series"}};
  for (const Case& c : cases) {
    CString s;
    ASSERT_TRUE(s.LoadString(c.id)) << c.id;
    EXPECT_EQ(s, c.text);
  }
  // Pins the numbers as well, so renumbering the strings fails here even though the names would
  // still load.
  EXPECT_EQ(KRShared::IDS_K_SERIES, 25098u);
  EXPECT_EQ(KRShared::IDS_M_SERIES, 25100u);
}
