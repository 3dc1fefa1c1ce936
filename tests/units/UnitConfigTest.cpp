/*
 * Checks the list of named conversion factors that a unit configuration holds: three built-in
 * units first, then the user's own. Most tests flatten a configuration into name and factor pairs
 * with UnitsOf, and compare Find with GetAt to show that the name lookup and the array agree.
 * Units are kept in two forms, settings sections and an archive. A default-constructed
 * configuration reads the settings, so a test writes the machine file before it constructs one,
 * while CUnitConfig(0) starts with the built-in units alone. A failed archive read falls back to
 * the settings.
 */
#include <memory>

#include "UnitsDialog.h"
#include "krshared/units/UnitConfig.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/SettingsFolder.h"

using testkit::ArchiveBytes;
using unitstest::UnitsOf;

namespace {

class UnitConfig : public testkit::SettingsFolder {};

// The order matters, because comparisons go by position: the built-in units hold indexes 0 to 2
// and the first user unit is at 3.
const std::vector<std::pair<std::string, double>> kBuiltIn = {{"%", 100.0}, {"ppm", 1e6}, {"wtfrac", 1.0}};

std::vector<std::pair<std::string, double>> BuiltInAnd(std::vector<std::pair<std::string, double>> more) {
  auto units = kBuiltIn;
  units.insert(units.end(), more.begin(), more.end());
  return units;
}

// The archive of a configuration holding these units: the CUnit class the first time, a reference
// to it after. Tagged, the map holds the configuration's class (1) and the configuration (2) first.
ArchiveBytes ConfigArchive(const std::vector<std::pair<std::string, double>>& units, bool tagged = true) {
  ArchiveBytes b;
  if (tagged) b.NewClass("CUnitConfig", 0);
  b.Count(static_cast<DWORD>(units.size()));
  // Classes and objects share one numbering. Tagged, CUnitConfig is 1, its object 2 and CUnit 3;
  // untagged, CUnit is the first entry and gets 1.
  const WORD unitClassIndex = tagged ? 3 : 1;  // after the configuration's class and object
  for (size_t i = 0; i < units.size(); ++i) {
    if (i == 0) b.NewClass("CUnit", 0);
    else b.ClassRef(unitClassIndex);
    b.S(units[i].first).F(units[i].second);
  }
  return b;
}

} // namespace

TEST_F(UnitConfig, ANewConfigurationHasTheThreeBuiltInUnits) {
  const CUnitConfig config;
  EXPECT_EQ(UnitsOf(config), kBuiltIn);
  EXPECT_EQ(config.GetUnitsString(), "%\nppm\nwtfrac");
  EXPECT_EQ(config.GetUserDefinedSize(), 0);
  EXPECT_EQ(config.Find("ppm"), config.GetAt(1));
  EXPECT_EQ(config.Find("PPM"), nullptr);
  // With three units the valid indexes are 0 to 2, so one past the end and one before the start
  // both throw.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { config.GetAt(3); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { config.GetAt(-1); }));
}

TEST_F(UnitConfig, NamesAreCaseSensitiveAndTakenOnlyOnce) {
  CUnitConfig config;
  // The name alone decides: a different factor does not make "ppm" free again, and the refusal is
  // a null result, not an exception.
  EXPECT_EQ(config.Add("ppm", 42.0), nullptr);
  CUnit* upper = config.Add("PPM", 1e4);
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(config.Find("PPM"), upper);
  EXPECT_EQ(config.Add("PPM", 1.0), nullptr);

  // A local will do here because a refused unit does not change hands. The accepted one below
  // comes from new, since the configuration takes it over.
  CUnit builtInName("%", 1.0);
  EXPECT_EQ(config.Add(&builtInName), nullptr);  // refused, and the caller keeps its unit
  EXPECT_EQ(config.Add(static_cast<CUnit*>(nullptr)), nullptr);
  auto* ppb = new CUnit("ppb", 1e9);
  EXPECT_EQ(config.Add(ppb), ppb);  // the configuration owns it now
  EXPECT_EQ(config.GetUnitsString(), "%\nppm\nwtfrac\nPPM\nppb");
  EXPECT_EQ(config.GetUserDefinedSize(), 2);
}

TEST_F(UnitConfig, RenamingAndRemovingKeepTheMapInStep) {
  CUnitConfig config(0);
  config.Add("mg/kg", 1e6);
  config.Add("g/t", 1e6);
  // Index 3 is "mg/kg". A name held by another user unit or by a built-in one gives 0 and leaves
  // the unit as it was; a successful rename gives 1.
  EXPECT_EQ(config.ChangeName(3, "g/t"), 0);
  EXPECT_EQ(config.ChangeName(3, "ppm"), 0);
  EXPECT_EQ(config.ChangeName(3, "mg per kg"), 1);
  EXPECT_EQ(config.Find("mg/kg"), nullptr);
  EXPECT_EQ(config.Find("mg per kg"), config.GetAt(3));
  config.SetConversion(4, 2e6);
  // The factor was set by index and is read by name, which shows that both ways lead to the same
  // unit.
  EXPECT_EQ(config.Find("g/t")->GetConversion(), 2e6);

  config.RemoveAt(3);
  EXPECT_EQ(config.Find("mg per kg"), nullptr);
  EXPECT_EQ(config.GetUserDefinedSize(), 1);
  // Removing index 3 moves "g/t" down from 4 to 3.
  EXPECT_EQ(UnitsOf(config), BuiltInAnd({{"g/t", 2e6}}));
  // A count of 0 is accepted and removes nothing, so the three built-in units and "g/t" remain.
  config.RemoveAt(3, 0);
  EXPECT_EQ(config.GetSize(), 4);
}

// A removal or rename outside the user-defined units would leave the built-in map pointing at a
// deleted unit, or the array short of its built-in units: refused, nothing changed.
TEST_F(UnitConfig, BadIndexesAreRefused) {
  CUnitConfig config(0);
  config.Add("mg/kg", 1e6);
  const auto before = UnitsOf(config);
  // The array holds four units and just index 3 may go. {2, 2} begins on a built-in unit and runs
  // into the user's, and {3, 2} begins well but would need an index 4.
  const struct {
    int index, count;
  } removals[] = {{0, 1}, {2, 2}, {4, 1}, {-1, 1}, {3, 2}};
  for (const auto& r : removals) {
    SCOPED_TRACE(testing::Message() << r.index << ", " << r.count);
    EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { config.RemoveAt(r.index, r.count); }));
    EXPECT_EQ(UnitsOf(config), before);
  }
  // Renaming a built-in unit throws, unlike a taken name, which is answered with 0.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { config.ChangeName(1, "parts per million"); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { config.ChangeName(4, "x"); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { config.SetConversion(4, 1.0); }));
  EXPECT_EQ(UnitsOf(config), before);
  EXPECT_EQ(config.Find("ppm"), config.GetAt(1));
}

// Assignment deletes this configuration's own units and forgets their names with them.
TEST_F(UnitConfig, AssignmentReplacesTheUserUnitsAndSurvivesItself) {
  CUnitConfig target(0);
  target.Add("old", 5.0);
  CUnitConfig source(0);
  source.Add("new", 7.0);
  source.Add("newer", 8.0);

  target = source;
  EXPECT_EQ(target.Find("old"), nullptr);
  EXPECT_EQ(target.GetUserDefinedSize(), 2);
  EXPECT_EQ(UnitsOf(target), BuiltInAnd({{"new", 7.0}, {"newer", 8.0}}));
  // Two configurations sharing a unit would both delete it, so the pointers must differ although
  // the contents match.
  EXPECT_NE(target.Find("new"), source.Find("new"));  // its own copy
  // Add would return null if the name had stayed in the map after its unit was deleted.
  EXPECT_EQ(target.Add("old", 5.0)->GetName(), "old");

  // The reference makes the next line a self-assignment. An assignment that deleted its own units
  // before copying would lose all three user units here.
  const CUnitConfig& self = target;
  target = self;
  EXPECT_EQ(UnitsOf(target), BuiltInAnd({{"new", 7.0}, {"newer", 8.0}, {"old", 5.0}}));
  EXPECT_EQ(target.Find("newer"), target.GetAt(4));

  const CUnitConfig copy(target);
  EXPECT_EQ(UnitsOf(copy), UnitsOf(target));
  EXPECT_EQ(copy.GetUserDefinedSize(), 3);
}

// ---- settings form ------------------------------------------------------------------------------

TEST_F(UnitConfig, SettingsFormKeyForKey) {
  // The file begins with a leftover unit section and an unrelated one, and the golden text is
  // compared with the whole file after the save.
  WriteMachineFile("[Units\\Unit #7]\nName=stale\nConversion=3\n[Other]\nKey=kept\n");
  CUnitConfig config(0);
  config.Add("mg/kg", 1e6);
  config.Add("ppb", 1e9);
  config.Add("permille", 1000.0);
  // One third has no finite decimal form, so the text written must carry enough digits to read
  // back as exactly the same double.
  config.Add("ratio 1/3", 1.0 / 3.0);
  config.SaveToRegistry(nullptr);
  EXPECT_TRUE(testkit::MatchesGolden("units/units.ini", MachineFileText()));

  const CUnitConfig loaded;
  EXPECT_EQ(UnitsOf(loaded), UnitsOf(config));
  // Four and not five: the stale section was neither picked up by the configuration nor left
  // behind by the save.
  EXPECT_EQ(loaded.GetUserDefinedSize(), 4);
}

TEST_F(UnitConfig, LoadingTakesSectionsInFileOrderAndSkipsIncompleteOnes) {
  // File order beats the number in the section name, so "second" comes before "first". The prefix
  // is matched with its case, a section lacking a name or a factor is dropped, and what follows
  // the prefix need not be a number.
  WriteMachineFile(
      "[Units\\Unit #1]\nName=second\nConversion=2\n"
      "[units\\Unit #5]\nName=lower case prefix\nConversion=5\n"
      "[Units\\Unit #0]\nName=first\nConversion=1e3\n"
      "[Units\\Unit #2]\nName=no factor\n"
      "[Units\\Unit #3]\nConversion=4\n"
      "[Units\\Spare]\nName=any name\nConversion=0.5\n");
  const CUnitConfig config;
  EXPECT_EQ(UnitsOf(config), BuiltInAnd({{"second", 2.0}, {"first", 1000.0}, {"any name", 0.5}}));
}

// Two sections of one name, or one named like a built-in unit, would put a unit in the array that
// no name finds; the first of a name is kept and the file is clean after the next save.
TEST_F(UnitConfig, LoadingSkipsNamesAlreadyTaken) {
  WriteMachineFile(
      "[Units\\Unit #0]\nName=ppm\nConversion=1e4\n"
      "[Units\\Unit #1]\nName=twice\nConversion=2\n"
      "[Units\\Unit #2]\nName=twice\nConversion=3\n");
  CUnitConfig config;
  EXPECT_EQ(UnitsOf(config), BuiltInAnd({{"twice", 2.0}}));
  // Removing the one kept "twice" must also clear its name, with no trace of the skipped
  // duplicate.
  config.RemoveAt(3);
  EXPECT_EQ(config.Find("twice"), nullptr);
}

TEST_F(UnitConfig, SavingAfterRemovingTheOnlyUserUnitLeavesNoUnitSection) {
  CUnitConfig config(0);
  config.Add("mg/kg", 1e6);
  config.SaveToRegistry(nullptr);
  EXPECT_NE(MachineFileText().find("[Units\\Unit #0]"), std::string::npos);
  config.RemoveAt(3);
  config.SaveToRegistry(nullptr);
  // Saving also deletes sections whose unit is gone; otherwise the next load would bring the
  // removed unit back.
  EXPECT_EQ(MachineFileText().find("Units\\"), std::string::npos);
  EXPECT_EQ(UnitsOf(CUnitConfig()), kBuiltIn);
}

// ---- archive form -------------------------------------------------------------------------------

TEST_F(UnitConfig, ArchiveFormHoldsEveryUnit) {
  CUnitConfig config(0);
  config.Add("mg/kg", 1e6);
  config.Add("ppb", 1e9);
  const auto bytes = testkit::StoreObject(config);
  // The built-in units are stored along with the user's, so the expected archive holds five.
  EXPECT_EQ(bytes, ConfigArchive(BuiltInAnd({{"mg/kg", 1e6}, {"ppb", 1e9}})).get());

  testkit::LoadArchive(bytes, [&](CArchive& ar) {
    CUnitConfig* loaded = nullptr;
    ar >> loaded;
    // Reading through the pointer allocates the object, so ownership is taken before an assertion
    // can leave the lambda.
    std::unique_ptr<CUnitConfig> owned(loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(UnitsOf(*loaded), UnitsOf(config));
    EXPECT_EQ(loaded->GetUserDefinedSize(), 2);
    EXPECT_EQ(loaded->Find("ppb"), loaded->GetAt(4));
    EXPECT_EQ(loaded->Find("%"), loaded->GetAt(0));
  });
}

// Read without a class tag the configuration reads nothing: its units come from the settings.
TEST_F(UnitConfig, ReadWithoutSchemaTakesTheSettings) {
  WriteMachineFile("[Units\\Unit #0]\nName=from file\nConversion=9\n");
  CUnitConfig config(0);
  config.Add("mine", 2.0);
  // This word is all the archive holds. If Serialize consumed any of it, the read that follows
  // could not return it.
  const auto bytes = ArchiveBytes().W(0x1234).get();
  testkit::LoadArchive(bytes, [&](CArchive& ar) {
    config.Serialize(ar);
    WORD next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x1234);
  });
  EXPECT_EQ(UnitsOf(config), BuiltInAnd({{"from file", 9.0}}));
}

// Whatever stops a read, the configuration is left as the settings define it and the archive
// exception goes on to the caller.
TEST_F(UnitConfig, BadArchivesLeaveTheSettingsUnits) {
  WriteMachineFile("[Units\\Unit #0]\nName=from file\nConversion=9\n");
  const auto good = ConfigArchive(BuiltInAnd({{"mg/kg", 1e6}}), false).get();
  // A count below three, a null entry and a repeated unit are all badIndex, while an object of
  // another class is badClass. In the repeated case the CUnit class is entry 1 and "%" is entry 2,
  // so ObjectRef(2) names "%" again.
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    int cause;
  } cases[] = {
      {"truncated", std::vector<BYTE>(good.begin(), good.end() - 3), CArchiveException::endOfFile},
      {"two units", ConfigArchive({{"%", 100.0}, {"ppm", 1e6}}, false).get(), CArchiveException::badIndex},
      {"no units", ArchiveBytes().Count(0).get(), CArchiveException::badIndex},
      {"a null unit", ArchiveBytes().Count(3).NewClass("CUnit", 0).S("%").F(100).Null().get(), CArchiveException::badIndex},
      {"one unit twice", ArchiveBytes().Count(3).NewClass("CUnit", 0).S("%").F(100).ObjectRef(2).get(),
       CArchiveException::badIndex},
      {"a thickness for a unit", ArchiveBytes().Count(3).NewClass("CThinFilmThickness", 0).F(1).S("microns").get(),
       CArchiveException::badClass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CUnitConfig config(0);
    config.Add("mine", 2.0);
    const auto e = testkit::Catch<CArchiveException>([&] {
      testkit::LoadArchive(c.bytes, [&](CArchive& ar) {
        // Serialize is called directly, so no class tag has supplied a schema. Without this line
        // it would take the units from the settings and throw nothing.
        ar.SetObjectSchema(0);
        config.Serialize(ar);
      });
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, c.cause);
    EXPECT_EQ(UnitsOf(config), BuiltInAnd({{"from file", 9.0}}));
    EXPECT_EQ(config.Find("from file"), config.GetAt(3));
  }
}

TEST_F(UnitConfig, EveryTruncationLeavesTheSettingsUnits) {
  WriteMachineFile("[Units\\Unit #0]\nName=from file\nConversion=9\n");
  CUnitConfig written(0);
  written.Add("mg/kg", 1e6);
  const auto good = testkit::StoreArchive([&](CArchive& ar) { written.Serialize(ar); });
  // The cuts run from an empty archive to one that lacks just its last byte, so the read is
  // stopped at every possible point.
  for (size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(testing::Message() << n << " bytes");
    const std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    CUnitConfig config(0);
    const auto e = testkit::Catch<CArchiveException>([&] {
      testkit::LoadArchive(cut, [&](CArchive& ar) {
        ar.SetObjectSchema(0);
        config.Serialize(ar);
      });
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    // Neither the unit added before the read nor any unit read before the cut may remain.
    EXPECT_EQ(UnitsOf(config), BuiltInAnd({{"from file", 9.0}}));
  }
}
