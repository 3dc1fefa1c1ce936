#include "Fixtures.h"
#include "krshared/conditions/FilterConfig.h"
#include "krshared/settings/RegReplacement.h"

namespace {

using FilterConfig = fixtures::SettingsFolder;

// Two definitions of their own fixed filter each, and a TAVRIN section whose fixed filter is Cu Thin.
constexpr const char* kWithFixedFilter =
    "[X-Ray System]\nModel=TAVRIN\n"
    "[Filters\\Definitions\\Pd Medium]\nRegular Filter=true\nRegular Filter Name=Pd Medium\n"
    "Fixed Filter=true\nFixed Filter Name=Own\nCondition Name=Mid Zb\nVoltage=20\n"
    "[Filters\\Definitions\\Aluminum]\nRegular Filter=true\nRegular Filter Name=Aluminum\n"
    "Fixed Filter=true\nFixed Filter Name=Own\nCondition Name=Low Zc\nVoltage=12\n"
    "[Filters\\Definitions\\Cu Thin]\nRegular Filter=true\nRegular Filter Name=Cu Thin\n"
    "Regular Filter Material=Cu\nCondition Name=High Za\nVoltage=40\n"
    "[Filters\\Models\\Tavrin]\nInitial Condition=1\nSystem Filters=2\nFixed Filter=Cu Thin\n"
    "Filter #0=Pd Medium\nFilter #1=Aluminum\n";

} // namespace

TEST_F(FilterConfig, DefaultsWithoutLoading) {
  const CFilterConfig config(FALSE);
  ASSERT_EQ(config.GetSize(), 8);
  EXPECT_EQ(config.GetInitialConditionIndex(), 4);
  EXPECT_EQ(config.GetInitialCondition()->m_strName, "Mid Zb");
  EXPECT_FALSE(config.HasFixedFilter());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(config.GetDefaultCondition(i)->m_dwRate, 1u);
    EXPECT_EQ(config.GetDefaultCondition(i)->m_dLiveTime, 60.0);
  }
}

TEST_F(FilterConfig, TheModelChoosesTheSectionWhichAFirstLoadWrites) {
  WriteMachineFile("[X-Ray System]\nModel=corvex\n");
  const CFilterConfig corvex;
  EXPECT_EQ(Value("Filters\\Models\\Corvex", "System Filters"), "8");
  EXPECT_EQ(Value("Filters\\Definitions\\No Filter", "Condition Name"), "Low Za");

  CRegReplacement().SetMachineValue("X-Ray System", "Model", "Other");
  const CFilterConfig tavrin;
  EXPECT_EQ(Value("Filters\\Models\\TAVRIN", "Filter #7"), "Cu Thick");
  EXPECT_TRUE(tavrin == corvex);
}

TEST_F(FilterConfig, AFirstLoadKeepsTheDefinitionsTheUserHas) {
  WriteMachineFile("[Filters\\Definitions\\Pd Medium]\nRegular Filter=true\nRegular Filter Name=Pd Medium\n"
                   "Regular Filter Material=Pd\nCondition Name=My Pd\nVoltage=25\n");
  const CFilterConfig config;
  EXPECT_EQ(Value("Filters\\Definitions\\Pd Medium", "Voltage"), "25");
  EXPECT_EQ(Value("Filters\\Definitions\\Pd Medium", "Condition Name"), "My Pd");
  EXPECT_EQ(config.GetDefaultCondition("Pd Medium")->m_dwVoltage, 25u);
  EXPECT_EQ(Value("Filters\\Definitions\\Pd Thin", "Voltage"), "16");  // a default where the user had none
}

TEST_F(FilterConfig, AMissingPositionKeyRepeatsThePreviousDefinition) {
  WriteMachineFile("[Filters\\Definitions\\Cu Thin]\nRegular Filter=true\nRegular Filter Name=Cu Thin\n"
                   "Condition Name=High Za\n"
                   "[Filters\\Models\\TAVRIN]\nInitial Condition=0\nSystem Filters=3\nFixed Filter=\n"
                   "Filter #0=Cu Thin\nFilter #2=Undefined\n");
  const CFilterConfig config;
  ASSERT_EQ(config.GetSize(), 3);
  EXPECT_EQ(config.GetDefaultCondition(1)->m_strName, "High Za");
  EXPECT_NE(config.GetDefaultCondition(1), config.GetDefaultCondition(0));
  // An undefined key reads an empty section: the condition defaults and no filters.
  EXPECT_EQ(config.GetDefaultCondition(2)->GetFilter(REGULAR_FILTER), nullptr);
  EXPECT_EQ(config.GetDefaultCondition(2)->m_dwVoltage, CCondition().m_dwVoltage);
}

TEST_F(FilterConfig, TheFixedFilterIsSharedByEveryPositionAndWrittenOnlyWithItsOwnDefinition) {
  WriteMachineFile(kWithFixedFilter);
  CFilterConfig config;
  ASSERT_EQ(config.GetSize(), 2);
  ASSERT_TRUE(config.HasFixedFilter());
  const CFilter* shared = config.GetFixedFilter();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->m_strName, "Cu Thin");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(config.GetDefaultCondition(i)->GetFilter(FIXED_FILTER), shared);

  config.SaveToRegistry(nullptr);
  EXPECT_EQ(Value("Filters\\Definitions\\Pd Medium", "Fixed Filter"), "false");
  EXPECT_EQ(Value("Filters\\Definitions\\Aluminum", "Fixed Filter"), "false");
  EXPECT_EQ(Value("Filters\\Models\\Tavrin", "Fixed Filter"), "Cu Thin");
}

// Reloading over a connected configuration (here: the model changed, so its section is new)
// connects the shared filter again; the slots that hold it already keep it.
TEST_F(FilterConfig, ConnectingAgainFreesNothing) {
  WriteMachineFile(kWithFixedFilter);
  CFilterConfig config;
  const CFilter* shared = config.GetFixedFilter();
  CRegReplacement().SetMachineValue("X-Ray System", "Model", "Corvex");
  config.LoadFromRegistry(nullptr);
  ASSERT_EQ(config.GetFixedFilter(), shared);
  EXPECT_EQ(config.GetDefaultCondition(0)->GetFilter(FIXED_FILTER), shared);
  EXPECT_EQ(shared->m_strName, "Cu Thin");
  EXPECT_EQ(Value("Filters\\Models\\Corvex", "Fixed Filter"), "Cu Thin");
}

// A copy owns its own copy of the fixed filter in each position, and no fixed condition; replacing
// a connected configuration destroys the shared filter once, with its fixed condition.
TEST_F(FilterConfig, CopiesOwnTheirFixedFilters) {
  WriteMachineFile(kWithFixedFilter);
  CFilterConfig config;
  const CFilterConfig copy(config);
  EXPECT_FALSE(copy.HasFixedFilter());
  ASSERT_EQ(copy.GetSize(), 2);
  const CFilter* first = copy.GetDefaultCondition(0)->GetFilter(FIXED_FILTER);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_strName, "Cu Thin");
  EXPECT_NE(first, config.GetFixedFilter());
  EXPECT_NE(first, copy.GetDefaultCondition(1)->GetFilter(FIXED_FILTER));
  EXPECT_TRUE(copy.GetDefaultCondition(0)->operator==(*config.GetDefaultCondition(0)));

  config = CFilterConfig(FALSE);
  EXPECT_FALSE(config.HasFixedFilter());
  EXPECT_EQ(config.GetSize(), 8);
  config = config;
  EXPECT_EQ(config.GetSize(), 8);
}

// Without a fixed condition each position keeps the fixed filter of its own definition, and frees
// it when it goes.
TEST_F(FilterConfig, APositionsOwnFixedFilterStaysItsOwn) {
  std::string text = kWithFixedFilter;
  text.replace(text.find("Fixed Filter=Cu Thin"), std::string("Fixed Filter=Cu Thin").size(), "Fixed Filter=");
  WriteMachineFile(text);
  const CFilterConfig config;
  EXPECT_FALSE(config.HasFixedFilter());
  ASSERT_NE(config.GetDefaultCondition(0)->GetFilter(FIXED_FILTER), nullptr);
  EXPECT_EQ(config.GetDefaultCondition(0)->GetFilter(FIXED_FILTER)->m_strName, "Own");
}

TEST_F(FilterConfig, SetFilterDoesNothing) {
  CFilterConfig config(FALSE);
  CCondition other;
  const CCondition* before = config.GetDefaultCondition(0);
  config.SetFilter(0, &other);
  EXPECT_EQ(config.GetDefaultCondition(0), before);
}

// Archive form.

namespace {

// The body of a condition with the defaults, the name "" and three empty filter slots.
fixtures::Bytes DefaultConditionBody() {
  fixtures::Bytes b;
  b.S("").D(8).F(0.02).D(0).F(60.0).D(0).F(40.96).F(0.001).D(2).D(0).D(1).D(0).D(1);
  for (int i = 0; i < 9; ++i) b.W(0);
  return b.W(3).Null().Null().Null();
}

} // namespace

TEST_F(FilterConfig, ArchiveFormByteForByte) {
  WriteMachineFile("[Filters\\Models\\TAVRIN]\nInitial Condition=0\nSystem Filters=1\nFixed Filter=\n"
                   "Filter #0=No Filter\n");
  CFilterConfig config;
  ASSERT_EQ(config.GetSize(), 1);
  const auto bytes = fixtures::Store([&](CArchive& ar) { config.Serialize(ar); });
  fixtures::Bytes expected;
  expected.D(0).Null().W(1).NewClass("CCondition", 2).Append(DefaultConditionBody());
  EXPECT_EQ(bytes, expected.get());

  CFilterConfig read(FALSE);
  fixtures::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_TRUE(read == config);
}

TEST_F(FilterConfig, ArchiveRoundTripReconnectsTheFixedFilter) {
  WriteMachineFile(kWithFixedFilter);
  CFilterConfig config;
  const auto bytes = fixtures::Store([&](CArchive& ar) { ar << &config; });
  // Storing took the shared filter out only while it wrote.
  EXPECT_EQ(config.GetDefaultCondition(1)->GetFilter(FIXED_FILTER), config.GetFixedFilter());

  CObject* object = nullptr;
  fixtures::Load(bytes, [&](CArchive& ar) { ar >> object; });
  std::unique_ptr<CFilterConfig> read(dynamic_cast<CFilterConfig*>(object));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(*read == config);
  ASSERT_TRUE(read->HasFixedFilter());
  EXPECT_EQ(read->GetFixedFilter()->m_strName, "Cu Thin");
  EXPECT_EQ(read->GetDefaultCondition(0)->GetFilter(FIXED_FILTER), read->GetFixedFilter());
}

// Each position must own its condition: a null position, or one the archive handed out before,
// is refused, and what was read is freed.
TEST_F(FilterConfig, ArchivesThatShareAConditionAreRefused) {
  const auto shared = [](WORD second) {
    fixtures::Bytes b;
    b.D(0).Null().W(2).NewClass("CCondition", 2).Append(DefaultConditionBody()).W(second);
    return b.get();
  };
  for (WORD second : {WORD(0), WORD(2)}) {  // null, and a reference to the first position
    CFilterConfig read(FALSE);
    auto e = testkit::Catch<CArchiveException>([&] { fixtures::Load(shared(second), [&](CArchive& ar) { read.Serialize(ar); }); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
  }
  fixtures::Bytes fixedIsAPosition;
  fixedIsAPosition.D(0).NewClass("CCondition", 2).Append(DefaultConditionBody()).W(1).ObjectRef(2);
  CFilterConfig read(FALSE);
  auto e = testkit::Catch<CArchiveException>(
      [&] { fixtures::Load(fixedIsAPosition.get(), [&](CArchive& ar) { read.Serialize(ar); }); });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
}
