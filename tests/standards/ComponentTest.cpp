/*
 * Checks components and their thin-film variant: how they are built from defaults, a fixed-size
 * record or a name, how amounts are changed, what equality covers and which bytes go into an
 * archive. An amount holds a base value, the given number divided by the unit's conversion factor,
 * and may also hold the text it was typed as. The archive tests compare the stored bytes with a
 * sequence built by hand and then load them back into an equal object.
 */
#include <cstring>

#include "Fixtures.h"
#include "krshared/standards/ThinFilmComponent.h"

using fixtures::Amount;
using fixtures::ArchiveBytes;
using fixtures::ComponentFields;

TEST(Component, DefaultsAndTheRecordConstructor) {
  const CComponent plain;
  EXPECT_EQ(plain.GetName(), "");
  EXPECT_EQ(plain.GetCertification(), "Certified");
  EXPECT_EQ(plain.GetAmount().GetUOM(), "%");
  EXPECT_EQ(plain.GetAmount().GetUnit().GetConversion(), 100.0);
  EXPECT_EQ(plain.GetAmount().GetBaseData(), 0.0);

  CComponent::tagCOMPONENTDATA data{};
  std::strcpy(data.szName, "SiO2");
  std::strcpy(data.szCertification, "Added");
  std::strcpy(data.szUnit, "ppm");
  data.dConversion = 1e6;
  data.dAmount = 2500;
  const CComponent fromRecord(data);
  EXPECT_EQ(fromRecord.GetName(), "SiO2");
  EXPECT_EQ(fromRecord.GetCertification(), "Added");
  EXPECT_EQ(fromRecord.GetAmount().GetUOM(), "ppm");
  // The record's amount is in its own unit: 2500 / 1e6 = 0.0025.
  EXPECT_DOUBLE_EQ(fromRecord.GetAmount().GetBaseData(), 0.0025);
}

// A record whose texts fill their fields without a terminator is read up to each field's end.
TEST(Component, ARecordTextNeverRunsPastItsField) {
  CComponent::tagCOMPONENTDATA data;
  // This overwrites the two numbers as well, so they have to be set afterwards.
  std::memset(&data, 'x', sizeof data);
  data.dConversion = 1.0;
  data.dAmount = 0.5;
  const CComponent component(data);
  EXPECT_EQ(component.GetName().GetLength(), 256);
  EXPECT_EQ(component.GetCertification().GetLength(), 64);
  EXPECT_EQ(component.GetAmount().GetUOM().GetLength(), 64);
}

TEST(Component, AmountsByTextByValueAndByBase) {
  CComponent c = fixtures::Percent("Fe", 0);
  c.SetAmount("12.5", true);
  EXPECT_DOUBLE_EQ(c.GetAmount().GetBaseData(), 0.125);
  // With false only the text changes. The base value stays at 12.5 / 100 = 0.125, so text and
  // value disagree until the text is read again.
  c.SetAmount("40", false);
  EXPECT_DOUBLE_EQ(c.GetAmount().GetBaseData(), 0.125);
  EXPECT_EQ(c.GetAmount().GetDataString(), "40");
  c.SetUnit(CUnit("ppm", 1e6));  // the text is read again in the new unit
  // 40 / 1e6 = 4e-5, from the text set last and not from the older base value.
  EXPECT_DOUBLE_EQ(c.GetAmount().GetBaseData(), 4e-5);

  CComponent v = fixtures::Percent("Ni", 0);
  v.SetAmount(3.0, 1e6, "ppm", 0);
  EXPECT_DOUBLE_EQ(v.GetAmount().GetBaseData(), 3e-6);
  v.SetAmount(0.25, 1.0, "ASratio", 1);
  EXPECT_DOUBLE_EQ(v.GetAmount().GetBaseData(), 0.25);
  EXPECT_EQ(v.GetAmount().GetUOM(), "ASratio");
}

TEST(Component, EqualityComparesAmountNameAndCertification) {
  const CComponent fe = fixtures::Percent("Fe", 70);
  EXPECT_TRUE(fe == fixtures::Percent("Fe", 70));
  // Name and certification are compared with regard to case.
  EXPECT_FALSE(fe == fixtures::Percent("FE", 70));
  EXPECT_FALSE(fe == fixtures::Percent("Fe", 70, "certified"));
  EXPECT_FALSE(fe == fixtures::Percent("Fe", 71));
  EXPECT_FALSE(fe == CComponent(CDouble(0.7), "Fe", "Certified"));  // same base, other unit
  CComponent typed = fe;
  typed.SetAmount("70", true);
  EXPECT_FALSE(fe == typed);  // same base and unit, but held as text
}

TEST(Component, ArchiveFormIsNameCertificationAmount) {
  CComponent c = fixtures::Percent("Cr2O3", 0, "Difference");
  c.SetAmount("1.5", true);
  const auto bytes = testkit::StoreObject(c);
  // Both the base value 1.5 / 100 = 0.015 and the typed text are written; without the text the
  // loaded component would not equal c.
  EXPECT_EQ(bytes, ArchiveBytes()
                       .NewClass("CComponent", 0)
                       .Append(ComponentFields("Cr2O3", Amount(0.015, "%", 100, "1.5"), "Difference"))
                       .get());
  const auto loaded = fixtures::LoadObject<CComponent>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(*loaded == c);
}

// ---- CThinFilmComponent -------------------------------------------------------------------------

TEST(ThinFilmComponent, AnalyteFromAName) {
  const CThinFilmComponent ni(28, "Ni");
  EXPECT_EQ(ni.GetCertification(), "Certified");
  EXPECT_EQ(ni.GetAmount().GetUOM(), "%");
  EXPECT_EQ(ni.GetAnalyte(), 28u);

  // From a component: the lightest element of the parsed formula.
  const struct {
    const char* name;
    DWORD fromComponent;  // CThinFilmComponent(const CComponent&)
    // The two ways differ for oxides: Fe2O3 gives 8 by construction but 26 by assignment, and SiO2
    // gives 8 and 14. Replacing one by the other therefore changes the analyte. A name that is
    // empty or no formula gives 0 both ways.
    DWORD assigned;       // operator=(const CComponent&)
  } cases[] = {
      {"Fe", 26, 26},     {"Fe2O3", 8, 26}, {"O2", 8, 8}, {"Cu", 29, 29},
      {"Xyz", 0, 0},      {"", 0, 0},       {"S", 16, 16}, {"SiO2", 8, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CComponent component = fixtures::Percent(c.name, 5);
    EXPECT_EQ(CThinFilmComponent(component).GetAnalyte(), c.fromComponent);
    // Starts with a foreign analyte and name, so a 99 left behind is noticed, above all where the
    // result must be 0.
    CThinFilmComponent assigned(99, "old");
    assigned = component;
    EXPECT_EQ(assigned.GetAnalyte(), c.assigned);
    EXPECT_EQ(assigned.GetName(), c.name);
    EXPECT_DOUBLE_EQ(assigned.GetAmount().GetBaseData(), 0.05);
  }
}

TEST(ThinFilmComponent, EqualityAndArchiveForm) {
  CThinFilmComponent cu = fixtures::ElementPercent(29, "Cu", 30);
  CThinFilmComponent other = cu;
  EXPECT_TRUE(cu == other);
  other.SetAnalyte(30);
  // Name, certification and amount still match; the analyte alone makes the two unequal.
  EXPECT_FALSE(cu == other);

  const auto bytes = testkit::StoreObject(cu);
  // The analyte 29 follows the fields of the plain component.
  EXPECT_EQ(bytes, ArchiveBytes().NewClass("CThinFilmComponent", 0).Append(ComponentFields("Cu", Amount(0.3, "%", 100))).D(29).get());
  const auto loaded = fixtures::LoadObject<CThinFilmComponent>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(*loaded == cu);
}
