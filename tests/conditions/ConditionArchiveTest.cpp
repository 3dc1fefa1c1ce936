/*
 * Pins down how conditions, their filters and arrays of conditions are laid out in an archive.
 * Expected and malformed streams are put together by hand with Bytes, then compared with what
 * storing produces or fed to loading. A current condition consists of a class tag with schema 2,
 * twelve fields, the automatic current flag, nine energies and a counted list of filters. Classes
 * and objects share one numbering from 1 in the order they appear, so inserting an object in a
 * hand-made stream shifts the references after it.
 */
#include <memory>

#include "Fixtures.h"
#include "krshared/conditions/Condition.h"
#include "krshared/conditions/ConditionArray.h"

using fixtures::Bytes;

namespace {

// Fields 1 to 12 of a condition named `name`: 16 kV, 0.14 mA, 5 s warm-up, 100 s, no counts
// limit, ROI 0.02 to 40.96 keV (upper end first), the range given, vacuum, medium rate, spinner on.
Bytes Fields1To12(const char* name, DWORD range = 2) {
  // Range 2 is the highest value that loading accepts; the tests of bad archives pass 3 and
  // 0xFFFFFFFF here.
  Bytes b;
  b.S(name).D(16).F(0.14).D(5).F(100.0).D(0).F(40.96).F(0.02).D(range).D(1).D(1).D(1);
  return b;
}

// The nine energy cells, K row first.
Bytes Energies() {
  Bytes b;
  // The sixth value, 3025, comes back as m_wEnergies[1][2]. The test of older schemas uses it to
  // see that reading has not slipped.
  for (WORD w : {7900, 5100, 2350, 7850, 5050, 3025, 0, 0, 2650}) b.W(w);
  return b;
}

// The object that MidZaArchive spells out in bytes, so a value changed in one must be changed in
// the other. Range, rate and counts limit are not set here: the byte comparison relies on the
// constructor giving 2, 1 and 0.
CCondition MidZa() {
  CCondition c;
  fixtures::PutFilter(c, REGULAR_FILTER, "Pd Thin", "Pd", 0.03);
  fixtures::PutFilter(c, FIXED_FILTER, "Cu Thin", "Cu", 0.5);
  c.m_strName = "Mid Za";
  c.m_dwVoltage = 16;
  c.m_dCurrent = 0.14;
  c.m_dwWarmUp = 5;
  c.m_dLiveTime = 100.0;
  c.m_dRoiLower = 0.02;
  c.m_dRoiUpper = 40.96;
  c.m_dwAtmosphere = 1;
  c.m_bSpinner = TRUE;
  c.m_bAutoCurrent = FALSE;
  fixtures::SetEnergies(c, {{7900, 5100, 2350}, {7850, 5050, 3025}, {0, 0, 2650}});
  return c;
}

// Map indexes of the archive below: 1 class CCondition, 2 the condition, 3 class CFilter, 4 and 5
// the two filters.
Bytes MidZaArchive() {
  Bytes b;
  // The 0 between the fields and the energies is the automatic current flag, which MidZa sets to
  // FALSE.
  b.NewClass("CCondition", 2).Append(Fields1To12("Mid Za")).D(0).Append(Energies());
  // The count of 3 covers slots, not filters: the empty hull slot is included and stored as a null
  // object at the end.
  b.W(3).NewClass("CFilter", 2).S("Pd Thin").S("Pd").F(0.03);
  b.ClassRef(3).S("Cu Thin").S("Cu").F(0.5);
  b.Null();
  return b;
}

// The same with a hull filter in the third slot: the class is referred to a second time.
CCondition MidZaWithHull() {
  CCondition c = MidZa();
  fixtures::PutFilter(c, HULL_FILTER, "Kapton", "C22H10N2O5", 0.0071);
  return c;
}

// The slot count stays 3; the last slot merely holds a filter instead of a null.
Bytes MidZaWithHullArchive() {
  Bytes b;
  b.NewClass("CCondition", 2).Append(Fields1To12("Mid Za")).D(0).Append(Energies());
  b.W(3).NewClass("CFilter", 2).S("Pd Thin").S("Pd").F(0.03);
  b.ClassRef(3).S("Cu Thin").S("Cu").F(0.5);
  b.ClassRef(3).S("Kapton").S("C22H10N2O5").F(0.0071);
  return b;
}

// The archive creates the condition on the heap and the caller gets to own it. An exception from
// reading passes through to the caller, which the tests of bad archives depend on.
std::unique_ptr<CCondition> LoadCondition(const std::vector<BYTE>& bytes) {
  std::unique_ptr<CCondition> result;
  fixtures::Load(bytes, [&](CArchive& ar) {
    CCondition* c = nullptr;
    ar >> c;
    result.reset(c);
  });
  return result;
}

} // namespace

TEST(ConditionArchive, ByteForByteWithClassReferencesAndNullSlots) {
  const struct {
    const char* what;
    CCondition condition;
    Bytes expected;
  } cases[] = {
      {"two filters and a null slot", MidZa(), MidZaArchive()},
      {"three filters", MidZaWithHull(), MidZaWithHullArchive()},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    const CCondition& c = entry.condition;
    // Inserting it as a CObject pointer writes the class tag before the body; calling Serialize
    // would write the body alone.
    const auto bytes = fixtures::Store([&](CArchive& ar) { ar << static_cast<const CObject*>(&c); });
    EXPECT_EQ(bytes, entry.expected.get());

    const auto loaded = LoadCondition(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(*loaded == c);
    EXPECT_EQ(loaded->m_bAutoCurrent, FALSE);
  }
}

TEST(ConditionArchive, OlderSchemasAndTheUntaggedBodyHaveNoAutoCurrentFlag) {
  // Three empty slots, which keep the cases below to the part of the layout that differs.
  const Bytes filters = Bytes().W(3).Null().Null().Null();
  // Schema 1 has four extra values between the twelve fields and the energies, schema 0 and the
  // untagged body none. The first extra value comes as 1 and as 0, because it stands where schema
  // 2 keeps the automatic current flag and must not be taken for it.
  struct Case {
    const char* what;
    Bytes bytes;
    bool bTagged;
  } cases[] = {
      {"schema 1, extra value 1", Bytes().NewClass("CCondition", 1).Append(Fields1To12("S1")).D(1).F(2.5).F(3.5).D(7)
                                      .Append(Energies()).Append(filters), true},
      {"schema 1, extra value 0", Bytes().NewClass("CCondition", 1).Append(Fields1To12("S1")).D(0).F(2.5).F(3.5).D(7)
                                      .Append(Energies()).Append(filters), true},
      {"schema 0", Bytes().NewClass("CCondition", 0).Append(Fields1To12("S0")).Append(Energies()).Append(filters), true},
      {"untagged", Bytes().Append(Fields1To12("Body")).Append(Energies()).Append(filters), false},
  };
  for (const Case& c : cases) {
    CCondition loaded;
    if (c.bTagged) {
      const auto p = LoadCondition(c.bytes.get());
      ASSERT_TRUE(p) << c.what;
      loaded = *p;
    } else {
      // Without a class tag there is no schema number in the stream; the body is then read in the
      // layout of schema 0.
      fixtures::Load(c.bytes.get(), [&](CArchive& ar) { loaded.Serialize(ar); });
    }
    EXPECT_FALSE(loaded.m_bAutoCurrent) << c.what;
    EXPECT_EQ(loaded.m_wEnergies[1][2], 3025) << c.what;  // the energies follow at once
    EXPECT_EQ(loaded.m_dRoiUpper, 40.96) << c.what;
    EXPECT_EQ(loaded.m_dRoiLower, 0.02) << c.what;
    EXPECT_TRUE(loaded.m_bSpinner) << c.what;
    EXPECT_EQ(loaded.m_filters.GetSize(), 3) << c.what;
  }
}

TEST(ConditionArchive, LoadingReplacesTheFiltersAndTakesTheStoredCount) {
  CCondition c("Old Regular", "Old Fixed");
  // The condition no longer owns its filters, so loading must let go of them without destroying
  // them.
  c.SetAutoDelete(FALSE);
  // Both pointers are fetched before loading, since afterwards nothing else leads to these
  // filters.
  CFilter* kept = c.GetFilter(REGULAR_FILTER);
  CFilter* keptFixed = c.GetFilter(FIXED_FILTER);
  const auto bytes = Bytes().Append(Fields1To12("Four")).Append(Energies()).W(4).Null().Null().Null().Null().get();
  fixtures::Load(bytes, [&](CArchive& ar) { c.Serialize(ar); });
  EXPECT_EQ(c.m_filters.GetSize(), 4);
  // The filters just read belong to the condition, so ownership is switched on again.
  EXPECT_TRUE(c.GetAutoDelete());
  EXPECT_EQ(kept->m_strName, "Old Regular");  // forgotten, not destroyed
  delete kept;
  delete keptFixed;
}

// Each slot owns its filter: a slot that refers to a filter read before gets its own copy, whether
// that filter sits in another slot or in another condition.
TEST(ConditionArchive, AReferencedFilterBecomesACopy) {
  // Here the condition is object 2, class CFilter 3 and the first filter 4, so the second slot
  // refers to the filter in the first.
  const auto sameCondition = Bytes()
                                 .NewClass("CCondition", 2).Append(Fields1To12("Twice")).D(1).Append(Energies())
                                 .W(3).NewClass("CFilter", 2).S("Pd Thin").S("Pd").F(0.03).ObjectRef(4).Null();
  const auto loaded = LoadCondition(sameCondition.get());
  ASSERT_TRUE(loaded);
  ASSERT_NE(loaded->GetFilter(REGULAR_FILTER), nullptr);
  ASSERT_NE(loaded->GetFilter(FIXED_FILTER), nullptr);
  // Equal in content but two objects; with one shared pointer both slots would destroy the same
  // filter.
  EXPECT_NE(loaded->GetFilter(REGULAR_FILTER), loaded->GetFilter(FIXED_FILTER));
  EXPECT_EQ(*loaded->GetFilter(REGULAR_FILTER), *loaded->GetFilter(FIXED_FILTER));

  // 1 class CCondition, 2 the first condition, 3 class CFilter, 4 its filter, 5 the second condition.
  const auto twoConditions = Bytes()
                                 .NewClass("CCondition", 2).Append(Fields1To12("First")).D(1).Append(Energies())
                                 .W(3).NewClass("CFilter", 2).S("Cu Thin").S("Cu").F(0.5).Null().Null()
                                 .ClassRef(1).Append(Fields1To12("Second")).D(1).Append(Energies())
                                 .W(3).ObjectRef(4).Null().Null();
  fixtures::Load(twoConditions.get(), [](CArchive& ar) {
    CCondition* first = nullptr;
    CCondition* second = nullptr;
    ar >> first >> second;
    // Taken over before the first assertion, so that a failing one, which leaves the lambda at
    // once, leaks nothing.
    std::unique_ptr<CCondition> own1(first), own2(second);
    ASSERT_TRUE(first && second);
    ASSERT_NE(second->GetFilter(REGULAR_FILTER), nullptr);
    EXPECT_NE(second->GetFilter(REGULAR_FILTER), first->GetFilter(REGULAR_FILTER));
    EXPECT_EQ(second->GetFilter(REGULAR_FILTER)->m_strName, "Cu Thin");
  });
}

TEST(ConditionArchive, BadArchivesRaiseArchiveExceptions) {
  // 0xFFFFFFFF would be -1 as a signed number and slip under a check of the upper end alone. In
  // the filter slot, class reference 1 names CCondition: a class the archive knows, but the wrong
  // one for that place.
  struct Case {
    const char* what;
    Bytes bytes;
    int cause;
  } cases[] = {
      {"range 3", Bytes().NewClass("CCondition", 2).Append(Fields1To12("R", 3)).D(1).Append(Energies()).W(0),
       CArchiveException::badIndex},
      {"range 0xFFFFFFFF", Bytes().NewClass("CCondition", 2).Append(Fields1To12("R", 0xFFFFFFFF)).D(1).Append(Energies()).W(0),
       CArchiveException::badIndex},
      {"a condition in a filter slot",
       Bytes().NewClass("CCondition", 2).Append(Fields1To12("C")).D(1).Append(Energies()).W(3).ClassRef(1).Null().Null(),
       CArchiveException::badClass},
      {"truncated in the filters",
       Bytes().NewClass("CCondition", 2).Append(Fields1To12("T")).D(1).Append(Energies()).W(3).NewClass("CFilter", 2).S("Cu"),
       CArchiveException::endOfFile},
      {"truncated in the fields", Bytes().NewClass("CCondition", 2).S("T").D(16), CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    auto e = testkit::Catch<CArchiveException>([&] { LoadCondition(c.bytes.get()); });
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->m_cause, c.cause) << c.what;
  }
}

TEST(ConditionArchive, AConditionArrayIsAnObjectArrayOfConditions) {
  const CCondition a = MidZa();
  CCondition b("Cu Thick");
  CConditionArray array;
  array.Add(const_cast<CCondition*>(&a));
  array.Add(&b);
  array.Add(const_cast<CCondition*>(&a));
  const auto bytes = fixtures::Store([&](CArchive& ar) { array.Serialize(ar); });
  // A condition at the head of an array has the same bytes as one stored alone, because the count
  // in front takes no index.
  const auto head = Bytes().W(3).Append(MidZaArchive()).get();
  ASSERT_GT(bytes.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  EXPECT_EQ(bytes[bytes.size() - 2], 2);  // the third element refers to the first (object 2)
  EXPECT_EQ(bytes[bytes.size() - 1], 0);

  CConditionArray loaded;
  fixtures::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  ASSERT_EQ(loaded.GetSize(), 3);
  EXPECT_EQ(loaded[0], loaded[2]);
  EXPECT_TRUE(loaded == array);
  // Element 2 is the same object as element 0, so two deletes free all three elements.
  delete loaded[0];
  delete loaded[1];

  // A well-formed filter where the array expects a condition: the class is checked, not just the
  // structure.
  const auto filterInPlace = Bytes().W(1).NewClass("CFilter", 2).S("Cu").S("Cu").F(0.5).get();
  auto e = testkit::Catch<CArchiveException>([&] {
    CConditionArray wrong;
    fixtures::Load(filterInPlace, [&](CArchive& ar) { wrong.Serialize(ar); });
  });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::badClass);
}
