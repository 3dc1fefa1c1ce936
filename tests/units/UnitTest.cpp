/*
 * Checks the small value types that carry units: a named factor, arrays of pointers to such units,
 * a number kept as a base value together with its unit and optional typed text, and a film
 * thickness. A base value is the shown value divided by the unit's factor, and most expected
 * numbers follow from that. The archive tests store an object, compare the bytes with a sequence
 * built by hand, and load them back into a second object.
 */
#include <limits>
#include <vector>

#include "krshared/units/Double.h"
#include "krshared/units/ThinFilmThickness.h"
#include "krshared/units/Unit.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/Testkit.h"

using testkit::ArchiveBytes;

TEST(Unit, EqualityIsCaseSensitiveOnNameAndExactOnFactor) {
  const CUnit ppm("ppm", 1e6);
  EXPECT_TRUE(ppm == CUnit("ppm", 1e6));
  EXPECT_TRUE(ppm != CUnit("PPM", 1e6));
  EXPECT_TRUE(ppm != CUnit("ppm", 1e4));
  // A null name is treated as an empty one, and the factor is 1 when none is given.
  EXPECT_TRUE(CUnit(nullptr) == CUnit("", 1.0));
}

TEST(Unit, OrderKeepsTheDocumentedCasesAndIsAStrictWeakOrder) {
  // The smaller name does not win against a larger factor: "a" with 2 is not below "b" with 1, but
  // it is below "b" with 3.
  EXPECT_FALSE(CUnit("a", 2) < CUnit("b", 1));
  EXPECT_TRUE(CUnit("a", 2) < CUnit("b", 3));
  const CUnit same("x", 5);
  EXPECT_FALSE(same < same);

  // Asking for both the name and the factor to be smaller would make a(1) ~ c(0.5) and
  // c(0.5) ~ b(2) yet a(1) < b(2), which no sort can work with. NaN factors must order too.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<CUnit> units = {CUnit("a", 1), CUnit("c", 0.5), CUnit("b", 2),   CUnit("a", 2), CUnit("b", 1),
                                    CUnit("A", 2), CUnit("", -1),   CUnit("n", nan), CUnit("m", nan)};
  // Two units are equivalent when neither is below the other. The nine units give 729 triples,
  // which test that the order and this equivalence are both transitive, as sorting requires.
  auto equivalent = [](const CUnit& x, const CUnit& y) { return !(x < y) && !(y < x); };
  for (const CUnit& x : units) {
    EXPECT_FALSE(x < x);
    for (const CUnit& y : units) {
      EXPECT_FALSE(x < y && y < x);
      for (const CUnit& z : units) {
        if (x < y && y < z) { EXPECT_TRUE(x < z); }
        if (equivalent(x, y) && equivalent(y, z)) { EXPECT_TRUE(equivalent(x, z)); }
      }
    }
  }
}

TEST(Unit, ArraysCompareEntryByEntry) {
  // The arrays hold plain pointers to these locals, which are declared first and so outlive them.
  CUnit percent("%", 100), ppm("ppm", 1e6), ppmCopy("ppm", 1e6);
  CUnitArray a, b;
  a.Add(&percent);
  a.Add(nullptr);
  a.Add(&ppm);
  b.Add(&percent);
  b.Add(nullptr);
  // A different object with the same name and factor: entries are compared by value and not by
  // address, and null matches null.
  b.Add(&ppmCopy);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == a);
  b.SetAt(1, &ppm);
  EXPECT_FALSE(a == b);
  b.SetAt(1, nullptr);
  // The first three entries match again, so the extra fourth one alone makes the arrays unequal.
  b.Add(&ppm);
  EXPECT_FALSE(a == b);
}

TEST(Unit, ArchiveFormIsNameThenFactor) {
  const CUnit unit("mg/kg", 1e6);
  const auto bytes = testkit::StoreObject(unit);
  EXPECT_EQ(bytes, ArchiveBytes().NewClass("CUnit", 0).S("mg/kg").F(1e6).get());
  testkit::LoadArchive(bytes, [&](CArchive& ar) {
    CUnit* loaded = nullptr;
    ar >> loaded;
    std::unique_ptr<CUnit> owned(loaded);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(*loaded == unit);
  });
}

// ---- CDouble ------------------------------------------------------------------------------------

TEST(Double, ValueInAUnitAndItsConversions) {
  const CDouble five(5, 100, "%");
  // 5 divided by the factor 100 gives 0.05, and in ppm that is 0.05 times 1e6, or 50000.
  EXPECT_DOUBLE_EQ(five.GetBaseData(), 0.05);
  EXPECT_EQ(five.AsString(), "5.0000");
  EXPECT_DOUBLE_EQ(five.GetDataAtUnitOf(CUnit("ppm", 1e6)), 50000);
  EXPECT_EQ(five.GetUOM(), "%");

  const CDouble fromUnit(250, CUnit("ppm", 1e6));
  EXPECT_DOUBLE_EQ(fromUnit.GetBaseData(), 2.5e-4);
  EXPECT_EQ(fromUnit.AsString(), "250.0000");
  EXPECT_EQ(CDouble(0.25).GetUOM(), "");
  EXPECT_EQ(CDouble(0.25).AsString(), "0.2500");
}

TEST(Double, TextWithALetterIsNoNumber) {
  // Any letter refuses the text and leaves the base value at 0.5, even in "1e-3", which is a valid
  // number elsewhere. Other text is read as far as its leading number goes: "12,5" gives 12 and so
  // 0.12 in percent, and text without a number gives 0.
  const struct {
    const char* text;
    BOOL digits;
    double base;  // after ToBaseData in "%", starting from 0.5
  } cases[] = {
      {"1e-3", FALSE, 0.5},    {"0.001", TRUE, 0.00001}, {"", TRUE, 0.0},
      {"12,5", TRUE, 0.12},    {"\xB5g", FALSE, 0.5},    {"3\xE9", FALSE, 0.5},  // µ and é are letters
      {"-7 %", TRUE, -0.07},   {"\xD7", TRUE, 0.0},                               // × is none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CDouble::IsDigits(c.text), c.digits);
    CDouble value(50, 100, "%");
    EXPECT_EQ(value.ToBaseData(c.text), c.digits);
    EXPECT_DOUBLE_EQ(value.GetBaseData(), c.base);
    // Converting a text this way does not switch the value over to keeping its text.
    EXPECT_FALSE(value.UsesDataString());
  }
}

TEST(Double, AUnitChangeRereadsTheTextButKeepsAPlainValue) {
  CDouble typed(0, 100, "%");
  // The second argument 1 converts the text at once; with 0, as further down, the base value waits
  // for an explicit conversion.
  typed.SetDataString("5", 1);
  EXPECT_DOUBLE_EQ(typed.GetBaseData(), 0.05);
  typed.SetUnit(CUnit("ppm", 1e6));
  // The text "5" now means 5 ppm, so the base value becomes 5 divided by 1e6.
  EXPECT_DOUBLE_EQ(typed.GetBaseData(), 5e-6);
  EXPECT_EQ(typed.GetDataString(), "5");
  typed.SetUnit(1.0, "wtfrac");
  EXPECT_DOUBLE_EQ(typed.GetBaseData(), 5.0);
  EXPECT_EQ(typed.GetUOM(), "wtfrac");

  CDouble plain(5, 100, "%");
  plain.SetUnit(CUnit("ppm", 1e6));
  // Without text the quantity itself is kept, and just its display changes, from 5 to 50000.
  EXPECT_DOUBLE_EQ(plain.GetBaseData(), 0.05);
  EXPECT_EQ(plain.AsString(), "50000.0000");
  plain.SetUnit(plain.GetUnit());  // its own unit object
  EXPECT_EQ(plain.GetUOM(), "ppm");

  CDouble later(0, 100, "%");
  later.SetDataString("12.5", 0);
  // The text is stored but the base value is still 0. The conversion below makes it 12.5 divided
  // by 100, or 0.125.
  EXPECT_EQ(later.GetBaseData(), 0.0);
  EXPECT_TRUE(later.UsesDataString());
  later.ConvertDataStringToBaseData();
  EXPECT_DOUBLE_EQ(later.GetBaseData(), 0.125);
}

TEST(Double, CopiesCarryTextAndFlag) {
  CDouble a(0, 100, "%");
  a.SetDataString("7.5", 1);
  CDouble b(a);
  EXPECT_EQ(b.GetDataString(), "7.5");
  EXPECT_TRUE(b.UsesDataString());
  CDouble c;
  c = a;
  const CDouble& sameDouble = c;
  // A self-assignment through a reference: the text, the flag and the base value of 0.075 must all
  // survive it.
  c = sameDouble;
  EXPECT_DOUBLE_EQ(c.GetBaseData(), 0.075);
  EXPECT_TRUE(c.GetUnit() == a.GetUnit());
}

// Inline: base value, flag, text, then the unit's name and factor; no class tag.
TEST(Double, ArchiveFormIsInline) {
  CDouble value(0, 1e6, "ppm");
  value.SetDataString("120", 1);
  const auto bytes = testkit::StoreArchive([&](CArchive& ar) { value.Serialize(ar); });
  // The base value is 120 divided by 1e6. The text is stored beside it, so a loaded value can
  // still reread it after a unit change.
  EXPECT_EQ(bytes, ArchiveBytes().F(1.2e-4).D(1).S("120").S("ppm").F(1e6).get());
  CDouble loaded;
  testkit::LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.GetBaseData(), value.GetBaseData());
  EXPECT_TRUE(loaded.UsesDataString());
  EXPECT_EQ(loaded.GetDataString(), "120");
  EXPECT_TRUE(loaded.GetUnit() == CUnit("ppm", 1e6));
}

// ---- CThinFilmThickness -------------------------------------------------------------------------

TEST(ThinFilmThickness, EqualityAndArchiveForm) {
  EXPECT_TRUE(CThinFilmThickness(2, "microns") == CThinFilmThickness(2, "microns"));
  // The unit's text is compared with its case, as a unit's name is.
  EXPECT_FALSE(CThinFilmThickness(2, "microns") == CThinFilmThickness(2, "Microns"));
  EXPECT_FALSE(CThinFilmThickness(2, "microns") == CThinFilmThickness(3, "microns"));

  CThinFilmThickness thickness(1.5, "ug/cm2");
  const CThinFilmThickness& sameThickness = thickness;
  thickness = sameThickness;
  const auto bytes = testkit::StoreArchive([&](CArchive& ar) { thickness.Serialize(ar); });
  // The number comes before the text here, the reverse of a unit's name and factor.
  EXPECT_EQ(bytes, ArchiveBytes().F(1.5).S("ug/cm2").get());
  CThinFilmThickness loaded;
  testkit::LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_TRUE(loaded == thickness);
}
