/*
 * Checks conditions in memory: constructed values, the three filter slots and who owns their
 * contents, names, deep copies, and comparisons of differing strictness, ending with the derived
 * CTestCondition. A slot holds a filter pointer or null. SetFilter renames or creates a filter
 * from a name, takes a pointer over, or copies from it, and the auto-delete setting decides
 * whether the condition deletes what it holds. Steps inside a test build on one another, so their
 * order counts.
 */
#include "Fixtures.h"
#include "krshared/conditions/Condition.h"
#include "krshared/conditions/TestCondition.h"
#include "platform/Debug.h"

namespace {

// The filter comes from the heap because a condition with auto-delete on will delete it once it is
// handed over without copying. Until then it belongs to the caller.
CFilter* NewFilter(const char* name, const char* material, double thickness) {
  auto* filter = new CFilter(name);
  filter->m_strMaterial = material;
  filter->m_dThickness = thickness;
  return filter;
}

} // namespace

TEST(ConditionDefaults, AsConstructed) {
  const CCondition c;
  EXPECT_EQ(c.m_strName, "");
  EXPECT_EQ(c.m_dwVoltage, 8u);
  EXPECT_EQ(c.m_dCurrent, 0.02);
  EXPECT_EQ(c.m_dLiveTime, 60.0);
  EXPECT_EQ(c.m_dRoiLower, 0.001);
  EXPECT_EQ(c.m_dRoiUpper, 40.96);
  EXPECT_EQ(c.m_dwAtmosphere, 0u);
  EXPECT_EQ(c.m_dwRate, 1u);
  EXPECT_EQ(c.m_dwRange, 2u);
  EXPECT_EQ(c.m_dwCounts, 0u);
  EXPECT_EQ(c.m_dwWarmUp, 0u);
  EXPECT_FALSE(c.m_bSpinner);
  EXPECT_TRUE(c.m_bAutoCurrent);
  EXPECT_TRUE(c.GetAutoDelete());
  ASSERT_EQ(c.m_filters.GetSize(), 3);
  for (INT_PTR i = 0; i < 3; ++i) EXPECT_EQ(c.m_filters[i], nullptr);
  for (const auto& row : c.m_wEnergies)
    for (WORD energy : row) EXPECT_EQ(energy, 0);
  // Each range step doubles the maximum: 10240 eV at range 0, 20480 at 1, and 40960 at the default
  // range 2. The member form uses the condition's own range, the static form the one passed in.
  EXPECT_EQ(c.GetMaxEnergy(), 40960);
  EXPECT_EQ(c.GetMaxEnergyKeV(), 40.96);
  EXPECT_EQ(CCondition::GetMaxEnergy(0), 10240);
  EXPECT_EQ(CCondition::GetMaxEnergy(1), 20480);
  EXPECT_EQ(CCondition::GetMinEnergy(), 20);
  EXPECT_EQ(c.GetMinEnergyKeV(), 0.02);
  EXPECT_EQ(eVToKeV(6398.0), 6.398);

  // The names fill the regular, fixed and hull slots in that order, and a null name leaves its
  // slot empty.
  const CCondition named("Pd Thin", nullptr, "Hull");
  ASSERT_NE(named.GetFilter(REGULAR_FILTER), nullptr);
  EXPECT_EQ(named.GetFilter(REGULAR_FILTER)->m_strName, "Pd Thin");
  EXPECT_EQ(named.GetFilter(FIXED_FILTER), nullptr);
  EXPECT_EQ(named.GetFilter(HULL_FILTER)->m_strName, "Hull");
}

TEST(ConditionFilters, SetFilterByNameRenamesCreatesAndRemoves) {
  CCondition c;
  CFilter* created = c.SetFilter(REGULAR_FILTER, "Setter Test Filter");
  ASSERT_NE(created, nullptr);
  EXPECT_NE(created->GetID(), 0xFFFFFFFFu);  // a new filter registers its name
  // The filter is renamed in place and the same pointer returned, so pointers obtained earlier
  // stay valid.
  EXPECT_EQ(c.SetFilter(REGULAR_FILTER, "Setter Test Renamed"), created);
  EXPECT_EQ(created->m_strName, "Setter Test Renamed");
  EXPECT_EQ(c.GetFilterID(REGULAR_FILTER), 0xFFFFFFFFu);  // renaming does not
  // The cast selects the overload that takes a name. A null name removes the filter, and removing
  // from an empty slot, as below, is harmless.
  EXPECT_EQ(c.SetFilter(REGULAR_FILTER, static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(c.GetFilter(REGULAR_FILTER), nullptr);
  // An empty slot answers 0, which keeps it apart from a filter whose name has no ID, as after the
  // renaming above.
  EXPECT_EQ(c.GetFilterID(REGULAR_FILTER), 0u);
  EXPECT_EQ(c.SetFilter(FIXED_FILTER, static_cast<const char*>(nullptr)), nullptr);
}

TEST(ConditionFilters, SetFilterWithAndWithoutCopy) {
  CCondition c;
  CFilter* mine = NewFilter("Al", "Al", 0.034);
  EXPECT_EQ(c.SetFilter(REGULAR_FILTER, mine, FALSE), mine);  // taken over
  // The slot's own filter handed back without copying stays in place, alive.
  EXPECT_EQ(c.SetFilter(REGULAR_FILTER, mine, FALSE), mine);
  EXPECT_EQ(c.GetFilter(REGULAR_FILTER)->m_strMaterial, "Al");

  const CFilter other("Cu");
  // The source is const and lives on the stack, so the condition may only copy from it. The filter
  // already held keeps its address and takes the new contents; an empty slot, as in the next call,
  // gets a new filter.
  CFilter* held = c.SetFilter(REGULAR_FILTER, const_cast<CFilter*>(&other), TRUE);
  EXPECT_EQ(held, mine);  // assigned into the filter held
  EXPECT_EQ(*held, other);
  CFilter* copy = c.SetFilter(FIXED_FILTER, const_cast<CFilter*>(&other), TRUE);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &other);
  EXPECT_EQ(*copy, other);

  // A null filter empties a slot, and leaves an empty one empty also when a copy is asked for.
  EXPECT_EQ(c.SetFilter(FIXED_FILTER, nullptr, TRUE), nullptr);
  EXPECT_EQ(c.SetFilter(HULL_FILTER, nullptr, TRUE), nullptr);
  EXPECT_EQ(c.SetFilter(HULL_FILTER, nullptr, FALSE), nullptr);
  EXPECT_EQ(c.GetFilter(FIXED_FILTER), nullptr);
}

TEST(ConditionFilters, WithoutAutoDeleteTheFiltersStayTheCallers) {
  CFilter borrowed("Borrowed");
  {
    CCondition c;
    // The flag has to be cleared before the filter goes in. The borrowed filter is on the stack,
    // and deleting it on removal or in the destructor would be undefined behaviour.
    EXPECT_TRUE(c.SetAutoDelete(FALSE));
    c.SetFilter(REGULAR_FILTER, &borrowed, FALSE);
    c.RemoveFilter(REGULAR_FILTER);
    c.SetFilter(REGULAR_FILTER, &borrowed, FALSE);
    const CCondition copy(c);  // a copy owns copies
    EXPECT_TRUE(copy.GetAutoDelete());
    EXPECT_NE(copy.GetFilter(REGULAR_FILTER), &borrowed);
  }
  // Both conditions are destroyed by now, so this reads the filter after each chance to delete it
  // has passed.
  EXPECT_EQ(borrowed.m_strName, "Borrowed");
}

TEST(ConditionFilters, ABadFilterTypeIsAnInvalidArgument) {
  CCondition c;
  // Valid types are 0 to 2, one for each slot; 3 and -1 lie just outside either end.
  const auto bad = static_cast<FILTER_TYPE>(3);
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { c.GetFilter(bad); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { c.SetFilter(static_cast<FILTER_TYPE>(-1), "x"); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { c.RemoveFilter(bad); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { c.GetFilterName(bad); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { c.GetFilterID(bad); }));
}

TEST(ConditionNames, FullFilterNameAndMessageText) {
  struct Case {
    const char* regular;
    const char* fixed;
    const char* hull;
    const char* want;
  } cases[] = {
      {nullptr, nullptr, nullptr, "No Filter"},       {"Cu Thin", nullptr, nullptr, "Cu Thin"},
      {"Aluminum", "Cu Thin", nullptr, "Aluminum + Cu Thin"}, {nullptr, "Cu Thin", nullptr, "Cu Thin"},
      {nullptr, nullptr, "Hull", "No Filter"},         {"", "Cu Thin", nullptr, "Cu Thin"},
  };
  // The full name joins the regular and fixed names with a plus and leaves out the hull. An empty
  // name counts as absent, so it adds no stray separator.
  for (const Case& c : cases) EXPECT_EQ(CCondition(c.regular, c.fixed, c.hull).GetFullFilterName(), c.want) << c.want;

  CCondition c("Cellulose");
  c.m_strName = "Low Za";
  c.m_dwVoltage = 10;
  CString text;
  c.GetMessageText(text);
  EXPECT_EQ(text, "Condition Low Za (Cellulose, 10 KV)");
  EXPECT_EQ(c.GetFilterName(REGULAR_FILTER), "Cellulose");
  EXPECT_EQ(c.GetFilterName(HULL_FILTER), "No Filter");
}

TEST(ConditionCopies, CopyAndAssignmentAreDeep) {
  CCondition a("Pd Thin", "Cu Thin");
  a.m_strName = "Mid Za";
  a.m_wEnergies[1][2] = 3025;
  a.m_dwVoltage = 16;
  CCondition b(a);
  EXPECT_TRUE(b == a);
  EXPECT_NE(b.GetFilter(REGULAR_FILTER), a.GetFilter(REGULAR_FILTER));
  CCondition c("Other");
  // The target holds a regular filter but no fixed one, so the assignment must both overwrite a
  // filter and create one.
  c = a;
  EXPECT_TRUE(c == a);
  EXPECT_EQ(c.GetFilter(HULL_FILTER), nullptr);
  CCondition& self = c;
  // If assignment released the old filters before copying, this would destroy its own source.
  c = self;  // nothing happens
  EXPECT_TRUE(c == a);

  CCondition energies;
  energies.CopyEnergies(a);
  EXPECT_EQ(energies.m_wEnergies[1][2], 3025);
  // The source has 16 kV, so the default 8 shows that only the energy table was copied.
  EXPECT_EQ(energies.m_dwVoltage, 8u);
}

TEST(ConditionComparisons, JustConditionInfoXRFAndEquality) {
  CCondition a("Pd Thin");
  a.GetFilter(REGULAR_FILTER)->m_strMaterial = "C6H12O6";
  a.GetFilter(REGULAR_FILTER)->m_dThickness = 0.03;

  // Current counts only without automatic current control.
  CCondition b(a);
  b.m_dCurrent = 0.5;
  EXPECT_TRUE(a.CompareJustConditionInfo(b));
  // Both sides get the same flag, so the current, 0.02 against 0.5, remains the only difference.
  a.m_bAutoCurrent = b.m_bAutoCurrent = FALSE;
  EXPECT_FALSE(a.CompareJustConditionInfo(b));
  a.m_bAutoCurrent = b.m_bAutoCurrent = TRUE;

  // Filters and energies are no condition information.
  CCondition c(a);
  c.m_wEnergies[0][0] = 9900;
  c.SetFilter(HULL_FILTER, "Hull");
  EXPECT_TRUE(a.CompareJustConditionInfo(c));
  EXPECT_FALSE(a == c);

  // Name, current, times and region of interest do not change the X-ray effect; a filter of
  // another name and the same composition does not either.
  CCondition d(a);
  d.m_strName = "Other";
  d.m_bAutoCurrent = FALSE;
  d.m_dCurrent = 1.0;
  d.m_dLiveTime = 10.0;
  d.m_dRoiLower = 1.0;
  d.m_dRoiUpper = 2.0;
  d.GetFilter(REGULAR_FILTER)->m_strName = "Same Stuff";
  // C6H12O6 and CH2O both have carbon, hydrogen and oxygen as 1:2:1, so the comparison has to work
  // on proportions and not on the formula text.
  d.GetFilter(REGULAR_FILTER)->m_strMaterial = "CH2O";
  EXPECT_TRUE(a.XRFCompare(d));
  EXPECT_FALSE(a.CompareJustConditionInfo(d));

  struct Case {
    const char* what;
    void (*change)(CCondition&);
  } differences[] = {
      {"voltage", [](CCondition& x) { x.m_dwVoltage = 40; }},
      {"range", [](CCondition& x) { x.m_dwRange = 1; }},
      {"atmosphere", [](CCondition& x) { x.m_dwAtmosphere = 1; }},
      {"rate", [](CCondition& x) { x.m_dwRate = 2; }},
      {"filter thickness", [](CCondition& x) { x.GetFilter(REGULAR_FILTER)->m_dThickness = 0.06; }},
      {"filter removed", [](CCondition& x) { x.RemoveFilter(REGULAR_FILTER); }},
      {"filter added", [](CCondition& x) { x.SetFilter(FIXED_FILTER, "Fixed"); }},
  };
  for (const Case& diff : differences) {
    // A fresh copy for each case keeps one change from hiding behind another. A filter present on
    // one side only counts as a difference in both comparisons.
    CCondition e(a);
    diff.change(e);
    EXPECT_FALSE(a.XRFCompare(e)) << diff.what;
    EXPECT_FALSE(a == e) << diff.what;
  }

  CCondition f(a);
  f.SetAutoDelete(FALSE);
  EXPECT_FALSE(a == f);  // the ownership flag is part of equality
  // Turning the flag back on also makes the condition delete its copied filters again when it goes
  // out of scope.
  f.SetAutoDelete(TRUE);
  EXPECT_TRUE(a == f);

  CCondition fewer;
  fewer.m_filters.SetSize(2);
  // A condition with too few slots is rejected with an exception, not reported as merely
  // different.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { a.XRFCompare(fewer); }));
}

TEST(TestConditionFields, DefaultsCopiesAndDump) {
  CTestCondition t("Cu Thin");
  EXPECT_EQ(t.m_dwEnergy, 8041u);
  EXPECT_EQ(t.m_lPosition, -1);
  EXPECT_FALSE(t.m_bSaveReport);
  EXPECT_TRUE(t.m_strReportLocation.IsEmpty());
  EXPECT_TRUE(t.IsKindOf(RUNTIME_CLASS(CCondition)));
  EXPECT_FALSE(t.GetRuntimeClass()->IsSerializable());

  t.m_dwEnergy = 17479;
  t.m_lPosition = 3;
  t.m_bSaveReport = true;
  t.m_strReportLocation = "/reports/t.rtf";
  CTestCondition copy(t);
  EXPECT_EQ(copy.m_dwEnergy, 17479u);
  EXPECT_EQ(copy.m_strReportLocation, "/reports/t.rtf");
  // The cast limits the comparison to the condition part.
  EXPECT_TRUE(static_cast<const CCondition&>(copy) == t);

  CCondition plain("Pd Thick");
  plain.m_dwVoltage = 28;
  // A plain condition has no test fields to give, so the energy and the report flag keep their
  // earlier values while voltage and filters change.
  copy = plain;  // the condition part only
  EXPECT_EQ(copy.m_dwVoltage, 28u);
  EXPECT_EQ(copy.GetFilterName(REGULAR_FILTER), "Pd Thick");
  EXPECT_EQ(copy.m_dwEnergy, 17479u);
  EXPECT_TRUE(copy.m_bSaveReport);

  std::string dumped;
  auto old = SetDebugOutputHook([&](const std::string& s) { dumped += s; });
  t.Dump(afxDump);
  // The flush must come before the old hook returns, or text still buffered would miss the string.
  // Putting the old hook back matters too, since the lambda refers to a local variable.
  afxDump.Flush();
  SetDebugOutputHook(old);
  // The dump holds just the four fields added by the derived class, with the flag as a word and
  // the path in quotes.
  EXPECT_EQ(dumped, "Energy = 17479\nPosition = 3\nSaveReport = true\nReportLocation = \"/reports/t.rtf\"\n");
}
