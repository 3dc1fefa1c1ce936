// The generated line table: its shape, its fixed records and its agreement with xraylib.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "krshared/elements/LineEnergies.h"
#include "tools/linetable/LineSources.h"

namespace {

// Records per element as the suite's table has them.
int ExpectedCount(DWORD z) {
  // Both ends belong to the range: {14, 24, 2} means two records for each element from 14 through
  // 24.
  struct Range { DWORD first, last; int count; };
  // The ranges run from 9 to 96 without a gap or overlap. Their counts add up to 773, the index of
  // the table's last record.
  static const Range kRanges[] = {
      {9, 13, 1},   {14, 24, 2},  {25, 25, 3},  {26, 27, 4},  {28, 34, 5},  {35, 39, 6},
      {40, 40, 9},  {41, 44, 11}, {45, 56, 12}, {57, 58, 14}, {59, 59, 13}, {60, 60, 11},
      {61, 61, 9},  {62, 62, 10}, {63, 63, 9},  {64, 67, 8},  {68, 69, 9},  {70, 75, 10},
      {76, 77, 11}, {78, 78, 13}, {79, 80, 15}, {81, 81, 16}, {82, 83, 15}, {84, 84, 13},
      {85, 86, 11}, {87, 87, 10}, {88, 88, 13}, {89, 89, 9},  {90, 90, 15}, {91, 91, 16},
      {92, 95, 17}, {96, 96, 6},
  };
  for (const Range& r : kRanges)
    if (z >= r.first && z <= r.last) return r.count;
  // Elements below 9 and above 96 have no records.
  return 0;
}

struct Telling {
  int index;
  LINE_ENERGY record;
};
// Records with fixed values, given in the field order of LINE_ENERGY. Entry 33 reads as element
// 26, intensity 255, energy 6398 and code 0x1010. Index 0 is the sentinel.
const Telling kTelling[] = {
    {0, {0, 0, 0, 0x0000}},        {1, {9, 255, 677, 0x1010}},     {6, {14, 255, 1740, 0x1010}},
    {7, {14, 7, 1828, 0x1020}},    {31, {26, 255, 706, 0x2010}},   {32, {26, 11, 792, 0x2023}},
    {33, {26, 255, 6398, 0x1010}}, {34, {26, 34, 7058, 0x1020}},   {225, {50, 128, 25048, 0x1012}},
    {226, {50, 255, 25272, 0x1011}}, {227, {50, 77, 28490, 0x1021}}, {228, {50, 13, 29154, 0x1022}},
    {572, {82, 255, 2342, 0x4010}}, {577, {82, 255, 10550, 0x2011}}, {773, {96, 26, 22708, 0x2041}},
};

bool IsTelling(int index) {
  return std::any_of(std::begin(kTelling), std::end(kTelling), [index](const Telling& t) { return t.index == index; });
}

} // namespace

TEST(LineTable, RecordIsSixPackedBytes) {
  EXPECT_EQ(sizeof(LINE_ENERGY), 6u);
  EXPECT_EQ(offsetof(LINE_ENERGY, bIntensity), 1u);
  EXPECT_EQ(offsetof(LINE_ENERGY, wEnergy), 2u);
  EXPECT_EQ(offsetof(LINE_ENERGY, wLine), 4u);
  // The 773 records of the elements and the sentinel in front of them.
  EXPECT_EQ(sizeof(g_LineEnergies), 774u * 6u);
}

TEST(LineTable, TellingRecordsAreExact) {
  for (const Telling& t : kTelling) {
    SCOPED_TRACE(t.index);
    const LINE_ENERGY& r = g_LineEnergies[t.index];
    EXPECT_EQ(r.bElement, t.record.bElement);
    EXPECT_EQ(r.bIntensity, t.record.bIntensity);
    EXPECT_EQ(r.wEnergy, t.record.wEnergy);
    EXPECT_EQ(r.wLine, t.record.wLine);
  }
}

TEST(LineTable, SortedByElementAndEnergyWithTheListedCounts) {
  // One slot more than there are elements, so the atomic number is the index and slot 0 stays
  // empty.
  int counts[LINE_LOOKUP_COUNT + 1] = {};
  for (int i = 1; i < LINE_ENERGY_COUNT; ++i) {
    const LINE_ENERGY& r = g_LineEnergies[i];
    // These two stop the test before a wrong element number can be used as an index into counts.
    ASSERT_GE(r.bElement, 9) << "record " << i;  // only the sentinel has no element
    ASSERT_LE(r.bElement, 96) << "record " << i;
    ++counts[r.bElement];
    // For the first record this is the sentinel, whose element 0 passes the comparison. Equal
    // energies within an element are allowed.
    const LINE_ENERGY& prev = g_LineEnergies[i - 1];
    EXPECT_LE(prev.bElement, r.bElement) << "record " << i;
    if (prev.bElement == r.bElement) {
      EXPECT_LE(prev.wEnergy, r.wEnergy) << "record " << i;
    }
  }
  for (DWORD z = 1; z <= LINE_LOOKUP_COUNT; ++z) EXPECT_EQ(counts[z], ExpectedCount(z)) << "element " << z;
}

TEST(LineTable, LookupPointsAtEachElementsLastRecord) {
  EXPECT_EQ(g_nLookup[9 - 1], 1);
  EXPECT_EQ(g_nLookup[96 - 1], 773);
  for (DWORD z = 1; z <= LINE_LOOKUP_COUNT; ++z) {
    SCOPED_TRACE(z);
    // The look-up starts with element 1, hence z - 1. An element without records has 0, the
    // sentinel's index.
    const WORD i = g_nLookup[z - 1];
    if (ExpectedCount(z) == 0) {
      EXPECT_EQ(i, 0);
      continue;
    }
    ASSERT_GT(i, 0);
    ASSERT_LT(i, LINE_ENERGY_COUNT);
    EXPECT_EQ(g_LineEnergies[i].bElement, z);
    // The index is the element's last record if the next one belongs to another element; the
    // table's last record has no next one to look at.
    if (i + 1 < LINE_ENERGY_COUNT) {
      EXPECT_NE(g_LineEnergies[i + 1].bElement, z);
    }
  }
}

TEST(LineTable, CodesComeFromTheSystemsSetOncePerElement) {
  static const std::set<WORD> kCodes = {
      0x1010, 0x1011, 0x1012, 0x1020, 0x1021, 0x1022, 0x1023, 0x2010, 0x2011, 0x2012, 0x2021, 0x2022,
      0x2023, 0x2024, 0x2025, 0x2026, 0x2041, 0x2042, 0x2043, 0x2046, 0x2080, 0x2100, 0x4010, 0x4011,
      0x4012, 0x4020, 0x4040, 0x4200};
  // Pairs of element and code. The same code may occur under many elements but only once under
  // each, and emplace reports a repeat through second.
  std::set<std::pair<int, WORD>> seen;
  for (int i = 1; i < LINE_ENERGY_COUNT; ++i) {
    const LINE_ENERGY& r = g_LineEnergies[i];
    EXPECT_TRUE(kCodes.count(r.wLine)) << "record " << i << " has code " << std::hex << r.wLine;
    EXPECT_TRUE(seen.emplace(r.bElement, r.wLine).second) << "record " << i << " repeats its element's code";
    EXPECT_GT(r.bIntensity, 0) << "record " << i;
  }
}

// Every series of every element has its strongest line at 255, except manganese's L series
// (only Lb3, at 12) and europium's K series (only Ka2, at 128), whose strongest lines lie outside
// the table's energy window.
TEST(LineTable, EverySeriesPeaksAt255ButTwo) {
  for (DWORD z = 9; z <= 96; ++z) {
    for (WORD series : {LINE_SERIES_K, LINE_SERIES_L, LINE_SERIES_M}) {
      int strongest = -1, lines = 0;
      WORD only = 0;
      // Walks down from the element's last record until another element begins. For element 9 the
      // sentinel ends the walk, so the unsigned index does not go below 0.
      for (WORD i = g_nLookup[z - 1]; g_LineEnergies[i].bElement == z; --i) {
        if ((g_LineEnergies[i].wLine & LINE_SERIES_MASK) != series) continue;
        strongest = std::max<int>(strongest, g_LineEnergies[i].bIntensity);
        ++lines;
        // Holds the last code visited, so it says something only when lines is 1.
        only = g_LineEnergies[i].wLine;
      }
      // A series without records is no failure; many elements have no lines of some series in the
      // table.
      if (lines == 0) continue;
      SCOPED_TRACE(testing::Message() << "element " << z << " series " << std::hex << series);
      if (z == 25 && series == LINE_SERIES_L) {
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(only, 0x2023);
        EXPECT_EQ(strongest, 12);
      } else if (z == 63 && series == LINE_SERIES_K) {
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(only, 0x1012);
        EXPECT_EQ(strongest, 128);
      } else {
        EXPECT_EQ(strongest, 255);
      }
    }
  }
}

// The energies other than the fixed records are xraylib's, within 10 eV.
TEST(LineTable, EnergiesAgreeWithXraylib) {
  for (int i = 1; i < LINE_ENERGY_COUNT; ++i) {
    // TellingRecordsAreExact checks these by value, so they are not held to xraylib's figures.
    if (IsTelling(i)) continue;
    const LINE_ENERGY& r = g_LineEnergies[i];
    const linetable::LineSource* source = linetable::FindSource(r.wLine);
    // Both assertions guard the dereference that follows: the code must have a source, and xraylib
    // must know that line for this element.
    ASSERT_NE(source, nullptr) << "record " << i;
    const auto line = linetable::Lookup(r.bElement, *source);
    ASSERT_TRUE(line.has_value()) << "record " << i << ": xraylib has no " << source->pszName;
    EXPECT_NEAR(r.wEnergy, line->dEnergy, 10.0) << "record " << i << " " << source->pszName;
  }
}
