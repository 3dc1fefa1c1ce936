/*
 * Exercises the filter definitions and the filter lists of the two instrument models through a
 * settings file in a temporary folder. CFilterDefs holds one condition per filter key, and
 * CMultiModelFilterConfig holds one list per model, whose positions point at conditions owned by
 * the definitions. The definitions must therefore be built before the lists and outlive them. Both
 * constructors read the settings file, so a test that needs its own content writes the file first.
 * Others start with CFilterDefs defs(FALSE), which has no default entries, and fill it by hand.
 */
#include <algorithm>

#include "Fixtures.h"
#include "krshared/conditions/FilterConfig.h"
#include "krshared/conditions/FilterDefs.h"
#include "krshared/conditions/MultiModelFilterConfig.h"
#include "krshared/settings/RegPathHint.h"
#include "krshared/settings/RegReplacement.h"

namespace {

// Sections() asks the settings layer directly rather than a CFilterDefs, so a test can compare
// what is stored with what the object holds.
class FilterDefinitions : public fixtures::SettingsFolder {
protected:
  static std::vector<std::string> Sections() {
    CStringArray sections;
    CRegReplacement().GetMachineSections(sections);
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) names.emplace_back(sections[i].GetString());
    return names;
  }
  static std::vector<std::string> Keys(const CStringArray& names) {
    std::vector<std::string> keys;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) keys.emplace_back(names[i].GetString());
    return keys;
  }
};

// The order matters: it is the default position order of a model's list, with "Pd Medium" at index
// 4, the default initial condition. Tests that look only at stored sections sort a copy.
const std::vector<std::string> kDefaultKeys = {"No Filter", "Cellulose", "Aluminum", "Pd Thin",
                                               "Pd Medium", "Pd Thick",  "Cu Thin",  "Cu Thick"};

std::string DefinitionSection(const std::string& key) { return "Filters\\Definitions\\" + key; }

// A definition section of the settings file: the condition's name, voltage and regular filter.
std::string Definition(const std::string& key, const std::string& name, int kV, bool withFixed = false) {
  std::string text = "[" + DefinitionSection(key) + "]\n";
  // The key goes into the section name and the regular filter name alike, because loading files a
  // condition under its filter name. "No Filter" is the exception: its section has no regular
  // filter, so the keys are left out.
  if (key != "No Filter")
    text += "Regular Filter=true\nRegular Filter Name=" + key + "\nRegular Filter Material=Pd\n"
            "Regular Filter Thickness=0.06\n";
  if (withFixed) text += "Fixed Filter=true\nFixed Filter Name=Own Fixed\nFixed Filter Material=Ni\n";
  return text + "Condition Name=" + name + "\nVoltage=" + std::to_string(kV) + "\n";
}

} // namespace

TEST_F(FilterDefinitions, AFileWithoutDefinitionsGetsTheEightDefaults) {
  CFilterDefs defs;
  ASSERT_EQ(defs.m_mapDefs.GetCount(), 8);
  std::vector<std::string> sections = Sections();
  std::vector<std::string> expected;
  for (const auto& key : kDefaultKeys) expected.push_back(DefinitionSection(key));
  // Both sides are sorted, so the test does not depend on the order in which sections stand in the
  // file.
  std::sort(sections.begin(), sections.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sections, expected);

  const CCondition* lowZa = defs.GetDefaultCondition("No Filter");
  ASSERT_NE(lowZa, nullptr);
  EXPECT_EQ(lowZa->m_strName, "Low Za");
  EXPECT_EQ(lowZa->GetFilter(REGULAR_FILTER), nullptr);
  const CCondition* highZb = defs.GetDefaultCondition("Cu Thick");
  ASSERT_NE(highZb, nullptr);
  EXPECT_EQ(highZb->m_dwVoltage, 50u);
  EXPECT_EQ(highZb->m_dwRate, 2u);
  EXPECT_EQ(highZb->m_dLiveTime, 100.0);
  EXPECT_EQ(highZb->GetFilter(REGULAR_FILTER)->m_dThickness, 0.559);
  EXPECT_EQ(defs.GetDefaultCondition("Aluminum")->m_wEnergies[2][2], 1525);
  EXPECT_EQ(defs.GetDefaultCondition("Cellulose")->m_dwRate, 0u);

  // The first constructor has already written the defaults, so this one loads them from the file.
  // Equality shows that nothing is lost on the way out and back.
  CFilterDefs reloaded;
  EXPECT_TRUE(reloaded == defs);
}

TEST_F(FilterDefinitions, SectionsOfOneKeyMergeAndOnlyTheExactPrefixCounts) {
  // The sections "Pd Medium" and "Other" both name the filter "Pd Medium", so they share one entry
  // and the later values win: "Second" at 25 kV over "First" at 20. The third section spells the
  // prefix in lower case and is not loaded, which leaves a count of 1.
  WriteMachineFile(Definition("Pd Medium", "First", 20) + "[Filters\\Definitions\\Other]\n"
                   "Regular Filter=true\nRegular Filter Name=Pd Medium\nCondition Name=Second\nVoltage=25\n"
                   "[filters\\definitions\\Cu Thin]\nRegular Filter=true\nRegular Filter Name=Cu Thin\n");
  CFilterDefs defs;
  ASSERT_EQ(defs.m_mapDefs.GetCount(), 1);
  EXPECT_EQ(defs.GetDefaultCondition("Pd Medium")->m_strName, "Second");
  EXPECT_EQ(defs.GetDefaultCondition("Pd Medium")->m_dwVoltage, 25u);

  // Saving writes the merged entry under its own key, so "Other" disappears. The lower-case
  // section survives because it does not match the prefix of the definitions.
  defs.SaveToRegistry(nullptr);
  EXPECT_EQ(Sections(), (std::vector<std::string>{"filters\\definitions\\Cu Thin", "Filters\\Definitions\\Pd Medium"}));
}

TEST_F(FilterDefinitions, AddRemoveAndCreate) {
  CFilterDefs defs(FALSE);
  CCondition c("Ti");
  c.m_dwVoltage = 30;
  defs.Add("Ti", c);
  c.m_dwVoltage = 31;
  defs.Add("Ti", c);  // replaces
  EXPECT_EQ(defs.GetDefaultCondition("Ti")->m_dwVoltage, 31u);
  EXPECT_TRUE(defs.Exists("Ti"));
  EXPECT_FALSE(defs.Exists("ti"));
  // The first call adds an entry and the second finds it, hence the same pointer. The new
  // condition has no regular filter, although its key looks like a filter name.
  CCondition* created = defs.GetFilterCreate("Zr");
  EXPECT_EQ(created, defs.GetFilterCreate("Zr"));
  EXPECT_EQ(created->GetFilter(REGULAR_FILTER), nullptr);
  EXPECT_TRUE(defs.Remove("Ti"));
  EXPECT_FALSE(defs.Remove("Ti"));

  CFilterDefs copy(defs);
  EXPECT_TRUE(copy == defs);
  // Equal content at a different address: the copy owns its conditions, so it does not depend on
  // the source.
  EXPECT_NE(copy.GetDefaultCondition("Zr"), created);
  // Self-assignment has to keep the entries; emptying the target before copying would lose them.
  copy = copy;
  EXPECT_TRUE(copy == defs);
}

TEST_F(FilterDefinitions, TheNamesComeFromTheDefinitions) {
  CFilterDefs defs(FALSE);
  defs.Add("Cu Thin", CCondition("Cu Thin"));
  CStringArray names;
  defs.GetFilterNames(names, nullptr);
  EXPECT_EQ(Keys(names), std::vector<std::string>{"Cu Thin"});
}

// System filter configurations borrow from the definitions.

class SystemFilterConfig : public FilterDefinitions {};

TEST_F(SystemFilterConfig, AMissingModelSectionGetsTheDefaultPositionsAndIsSaved) {
  CFilterDefs defs;
  CMultiModelFilterConfig configs(&defs);
  // Index 0 is the model stored under "Corvex", index 1 the one under "Tavrin".
  for (int model = 0; model < 2; ++model) {
    const CSysFilterConfig* config = configs.GetFilters(model);
    ASSERT_EQ(config->GetSize(), 8);
    EXPECT_EQ(config->GetInitialConditionIndex(), 4);
    // The pointers are compared on purpose: the list refers to the definition itself and holds no
    // copy.
    EXPECT_EQ(config->GetInitialCondition(), defs.GetDefaultCondition("Pd Medium"));  // borrowed
    EXPECT_FALSE(config->HasFixedFilter());
  }
  const std::string text = MachineFileText();
  EXPECT_NE(text.find("[Filters\\Models\\Corvex]\nInitial Condition=4\nSystem Filters=8\nFixed Filter=\n"
                      "Filter #0=No Filter\nFilter #1=Cellulose\n"),
            std::string::npos);
  EXPECT_NE(text.find("[Filters\\Models\\Tavrin]\n"), std::string::npos);

  CMultiModelFilterConfig reloaded(&defs);
  EXPECT_TRUE(reloaded == configs);
  // With two models, 2 is the first index out of range, and it throws instead of returning a null
  // pointer.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { configs.GetFilters(2); }));
}

TEST_F(SystemFilterConfig, UndefinedAndMissingPositionsAreSkippedAndTheShorterListSaved) {
  // The section announces four positions, but #1 names no definition and #3 has no key. Only #0
  // and #2 remain, and they close up, so "Cu Thin" moves from position 2 to 1.
  WriteMachineFile(Definition("Pd Medium", "Mid Zb", 20) + Definition("Cu Thin", "High Za", 40) +
                   "[Filters\\Models\\Tavrin]\nInitial Condition=1\nSystem Filters=4\nFixed Filter=Cu Thin\n"
                   "Filter #0=Pd Medium\nFilter #1=Unknown\nFilter #2=Cu Thin\n");  // no "Filter #3"
  CFilterDefs defs;
  CMultiModelFilterConfig configs(&defs);
  const CSysFilterConfig* tavrin = configs.GetFilters(1);
  ASSERT_EQ(tavrin->GetSize(), 2);
  EXPECT_EQ(tavrin->GetFilterPosition("Cu Thin"), 1);
  EXPECT_TRUE(tavrin->HasFixedFilter());
  // The fixed filter is given by key and resolves to the regular filter inside that definition,
  // again as a borrowed pointer.
  EXPECT_EQ(tavrin->GetFixedFilter(), defs.GetDefaultCondition("Cu Thin")->GetFilter(REGULAR_FILTER));
  EXPECT_TRUE(tavrin->UsingFilter("Cu Thin"));
  EXPECT_FALSE(tavrin->UsingFilter("Unknown"));

  // Saving uses the reduced list: the count drops from 4 to 2 and the keys are renumbered from 0
  // without a gap.
  configs.SaveToRegistry(nullptr);
  EXPECT_NE(MachineFileText().find("[Filters\\Models\\Tavrin]\nInitial Condition=1\nSystem Filters=2\n"
                                   "Fixed Filter=Cu Thin\nFilter #0=Pd Medium\nFilter #1=Cu Thin\n"),
            std::string::npos);
}

TEST_F(SystemFilterConfig, MovingAPositionShiftsTheOthersAndTheInitialIndex) {
  CFilterDefs defs(FALSE);
  for (const char* key : {"A", "B", "C", "D", "E"}) defs.Add(key, CCondition(key));
  WriteMachineFile("[M]\nSystem Filters=5\nFilter #0=A\nFilter #1=B\nFilter #2=C\nFilter #3=D\nFilter #4=E\n");
  struct Case {
    int from, to, initial;
    const char* order;
    int movedInitial;
  };
  // The initial index follows its condition, not its position. Moving B from 1 to 4 turns ABCDE
  // into ACDEB: D goes from 3 to 2, B itself from 1 to 4, and A stays at 0. Moving E from 4 to 1
  // pushes C from 2 to 3.
  const Case cases[] = {
      {1, 4, 3, "ACDEB", 2}, {1, 4, 1, "ACDEB", 4}, {1, 4, 0, "ACDEB", 0},
      {4, 1, 2, "AEBCD", 3}, {4, 1, 4, "AEBCD", 1}, {2, 2, 2, "ABCDE", 2},
  };
  for (const Case& c : cases) {
    // A new configuration for each case reloads the order A to E, so no move builds on the one
    // before.
    CMultiModelFilterConfig configs;
    CFilterHint hint("M", &defs);
    CSysFilterConfig* config = configs.GetFilters(0);
    config->LoadFromRegistry(&hint);
    config->SetInitialConditionIndex(c.initial);
    config->MoveFilterIndex(c.from, c.to);
    std::string order;
    // Each condition is named by its one-letter key, so the joined names spell the order.
    for (int i = 0; i < config->GetSize(); ++i) order += config->GetFilter(i)->m_strName.GetString();
    EXPECT_EQ(order, c.order) << c.from << "->" << c.to;
    EXPECT_EQ(config->GetInitialConditionIndex(), c.movedInitial) << c.from << "->" << c.to << " from " << c.initial;
    EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { config->MoveFilterIndex(0, 5); }));
  }
}

TEST_F(SystemFilterConfig, LookupsByKeyPositionAndLetterCase) {
  CFilterDefs defs;
  CMultiModelFilterConfig configs(&defs);
  const CSysFilterConfig* config = configs.GetFilters(0);
  EXPECT_EQ(config->GetDefaultConditionNoCase("no filter"), defs.GetDefaultCondition("No Filter"));
  EXPECT_EQ(config->GetDefaultCondition("no filter"), nullptr);
  // Lookup by text searches the regular filters and returns a filter, while lookup by index
  // returns the condition at that position. "No Filter" is a position without a regular filter, so
  // the text finds nothing.
  EXPECT_EQ(config->GetFilter("No Filter"), nullptr);
  EXPECT_EQ(config->GetFilter("Cu Thin")->m_strName, "Cu Thin");
  EXPECT_FALSE(config->UsingFilter("No Filter"));  // a position without regular filter
  EXPECT_TRUE(config->FilterExists(7));
  EXPECT_FALSE(config->FilterExists(8));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { config->GetDefaultCondition(8); }));

  CStringArray names;
  // The second argument is a condition name to leave out, so seven of the eight names come back.
  config->GetConditionNames(names, "Mid Zb");
  EXPECT_EQ(Keys(names), (std::vector<std::string>{"Low Za", "Low Zb", "Low Zc", "Mid Za", "Mid Zc", "High Za", "High Zb"}));
  // The array still holds the condition names from above; the call replaces them rather than
  // appending.
  config->GetFilterNames(names, nullptr);
  EXPECT_EQ(Keys(names), kDefaultKeys);

  CSysFilterConfig* other = configs.GetFilters(1);
  EXPECT_TRUE(other->CompareJustFilters(*config));
  // The setter accepts an index beyond the list, and the error comes only when the initial
  // condition is fetched. The index counts for operator== but not for CompareJustConditionInfo.
  other->SetInitialConditionIndex(9);
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { other->GetInitialCondition(); }));
  EXPECT_FALSE(*other == *config);
  EXPECT_TRUE(other->CompareJustConditionInfo(*config));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { other->SetFilter(8, nullptr); }));

  CMultiModelFilterConfig copy(configs);
  EXPECT_TRUE(copy == configs);
  copy = copy;
  EXPECT_TRUE(copy == configs);
  // The copied lists still point into the same definitions, so defs must outlive the copy too.
  EXPECT_EQ(copy.GetFilters(0)->GetDefaultCondition(0), defs.GetDefaultCondition("No Filter"));
}

TEST_F(SystemFilterConfig, LoadingWantsAFilterHintWithDefinitions) {
  CMultiModelFilterConfig configs;
  // A plain path hint has the section but cannot carry definitions, and a CFilterHint may be built
  // without them. Both are refused, since the keys of the positions could not be resolved.
  CRegPathHint path("Filters\\Models\\Corvex");
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { configs.LoadFromRegistry(&path); }));
  CFilterHint noDefs("Filters\\Models\\Corvex");
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { configs.GetFilters(0)->LoadFromRegistry(&noDefs); }));
}
