/*
 * Checks thin-film layers: their defaults, the thickness and density they hand to a calculation,
 * their ownership of components, and the totals, balance and elemental composition derived from
 * those. Expected values are worked out from the atomic weights below and from g_dDensities, which
 * is indexed by atomic number minus one. Amounts are compared as base fractions, so 60 % appears
 * as 0.6, while the balance is in percent.
 */
#include <cmath>
#include <string>

#include "Fixtures.h"
#include "companions/stoichiometry/ElementTables.h"

using fixtures::ElementPercent;

namespace {

// The atomic weights the stoichiometry stand-in takes from xraylib.
constexpr double kO = 16.00, kSi = 28.09, kFe = 55.85;

// The two components add up to 90 %, and the balance test builds on the 10 % left open.
CThinFilmLayer FeNiLayer() {
  CThinFilmLayer layer("Layer 1", 2, "microns", 5, false);
  layer.AddComponent(ElementPercent(26, "Fe", 60));
  layer.AddComponent(ElementPercent(28, "Ni", 30));
  return layer;
}

} // namespace

TEST(ThinFilmLayer, Defaults) {
  const CThinFilmLayer layer;
  EXPECT_EQ(layer.GetName(), "");
  EXPECT_EQ(layer.GetCertification(), "Certified");
  // -1 cannot be the index of a component, so a new layer has neither an added nor a difference
  // component.
  EXPECT_EQ(layer.GetAddedIndex(), -1);
  EXPECT_EQ(layer.GetDifferenceIndex(), -1);
  EXPECT_EQ(layer.GetThickness(), 0.0);
  EXPECT_EQ(layer.GetThicknessUnits(), "");
  EXPECT_EQ(layer.GetDensity(), 0.0);
  EXPECT_FALSE(layer.GetCalculateDensity());
  EXPECT_EQ(layer.GetComponentCount(), 0);

  const CThinFilmLayer named("Substrate", -1, "mg/cm2", 2.7, true);
  EXPECT_EQ(named.GetName(), "Substrate");
  EXPECT_EQ(named.GetCertification(), "");
  EXPECT_EQ(named.GetAmount().GetUOM(), "");
  EXPECT_EQ(named.GetAmount().GetUnit().GetConversion(), 1.0);
  EXPECT_TRUE(named.GetCalculateDensity());
  EXPECT_EQ(CThinFilmLayer(nullptr, 0, nullptr, 0, false).GetName(), "");
}

// The name part comes from a record of 256 characters: a longer name is cut to 255.
TEST(ThinFilmLayer, ALongNameIsCutToTheRecordField) {
  const std::string name(300, 'L');
  const CThinFilmLayer layer(name.c_str(), 1, "microns", 1, false);
  EXPECT_EQ(layer.GetName(), CString(std::string(255, 'L')));
  // A name of exactly 255 characters still fits beside its terminator and is kept whole.
  EXPECT_EQ(CThinFilmLayer(std::string(255, 'k').c_str(), 1, "microns", 1, false).GetName().GetLength(), 255);
}

TEST(ThinFilmLayer, ThicknessAndDensityForTheCalculation) {
  const double hydrogen = g_dDensities[0];
  const struct {
    const char* units;
    double thickness, density;
    // 0 to 6 number the known unit names; 7 is the answer for any other text.
    int index;
    // Mass per area is handed over in g/cm2, so 2000 mg/cm2 becomes 2, with -1 as density. Lengths
    // are handed over in microns, so 100 microinches become 2.54, with a real density. Unknown
    // units pass the number through with density 0.
    double forDll, densityForDll;
    // True in the rows where the thickness comes to 1 mm or was entered as -1. For 200 mg/cm2 at
    // density 2 that is 0.2 / 2 = 0.1 cm. The rows of 10 mm and 7 mm are false, so this is no
    // lower limit.
    bool infinite;
  } cases[] = {
      {"microns", 2, 5, 2, 2, 5, false},
      {"microns", 1000, 5, 2, 1000, 5, true},              // 1 mm
      {"mg/cm2", 2000, 2, 0, 2, -1, false},                // 10 × 2 / 2 = 10 mm
      {"mg/cm2", 200, 2, 0, 0.2, -1, true},                // 1 mm
      {"ug/cm2", 4, 2, 1, 4e-6, -1, false},
      {"ng/cm2", 3, 2, 5, 3e-9, -1, false},
      {"g/cm2", 0.2, 2, 6, 0.2, -1, true},
      {"Angstroms", 1e7, 3, 3, 1000, 3, true},
      {"microinches", 100, 3, 4, 2.54, 3, false},
      {"nm", 7, 3, 7, 7, 0, false},                        // no such units: unchanged
      {"nm", 1, 3, 7, 1, 0, true},                         // taken as millimetres
      {"Microns", 2, 5, 7, 2, 0, false},                   // units are case-sensitive
      {"microns", -1, 5, 2, -1, 5, true},
      {"mg/cm2", -1, 2, 0, -0.001, -1, true},
      {"nm", -1, 2, 7, -1, 0, true},
      {"mg/cm2", 200, 0, 0, 0.2, -1, false},               // no density: no millimetres
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.thickness << " " << c.units);
    CThinFilmLayer layer("L", c.thickness, c.units, c.density, false);
    EXPECT_EQ(layer.GetThicknessUnitsIndex(), c.index);
    EXPECT_DOUBLE_EQ(layer.GetThicknessForDLL(), c.forDll);
    EXPECT_DOUBLE_EQ(layer.GetDensityForDLL(), c.densityForDll);
    EXPECT_EQ(layer.IsInfinite(), c.infinite);
  }

  // For units of length a stored density no higher than hydrogen's gives way to the computed one.
  CThinFilmLayer light = FeNiLayer();
  light.SetDensity(hydrogen);
  EXPECT_DOUBLE_EQ(light.GetDensityForDLL(), light.CalculateDensity());
  // Iron and nickel are both denser than 7 g/cm3, so the value must come from the components and
  // not from the stored density.
  EXPECT_GT(light.GetDensityForDLL(), 7.0);
}

// Mass per area reaches millimetres through the density: the computed one when the layer asks for it.
TEST(ThinFilmLayer, InfiniteThroughTheComputedDensity) {
  CThinFilmLayer layer("L", 0, "g/cm2", 1.0, true);
  layer.AddComponent(ElementPercent(29, "Cu", 100));
  // Copper has atomic number 29, hence index 28; 0.1 cm times its density is the mass per area of
  // 1 mm.
  layer.SetThickness(0.1 * g_dDensities[28], "g/cm2");  // 1 mm of copper
  EXPECT_TRUE(layer.IsInfinite());
  layer.SetCalculateDensity(false);
  // The stored density 1.0 now applies, and the same mass per area comes to about 9 mm.
  EXPECT_FALSE(layer.IsInfinite());
}

TEST(ThinFilmLayer, DensityOfTheComposition) {
  CThinFilmLayer layer;
  layer.AddComponent(ElementPercent(26, "Fe", 60));
  CThinFilmComponent silica;
  silica = fixtures::Percent("SiO2", 40);
  layer.AddComponent(silica);
  layer.AddComponent(ElementPercent(0, "Qq", 50));  // no formula: left out
  const double sio2 = kSi + 2 * kO;
  // Silica's 0.4 is split by weight: 28.09 / 60.09 of it is silicon, about 0.187, and 32 / 60.09
  // oxygen, about 0.213.
  const double si = 0.4 * kSi / sio2, o = 0.4 * 2 * kO / sio2;
  // The mean of the element densities weighted by weight fraction. The 50 % of Qq enters neither
  // the sum nor the divisor, which is 1 here.
  const double expected = (0.6 * g_dDensities[25] + si * g_dDensities[13] + o * g_dDensities[7]) / (0.6 + si + o);
  EXPECT_NEAR(layer.CalculateDensity(), expected, 1e-9);

  // An element given twice counts with its last amount.
  CThinFilmLayer twice;
  twice.AddComponent(ElementPercent(26, "Fe", 10));
  twice.AddComponent(ElementPercent(29, "Cu", 50));
  twice.AddComponent(ElementPercent(26, "Fe", 50));
  // The first 10 % of iron is replaced, not added to, so both elements weigh 50 % and a plain mean
  // results.
  EXPECT_NEAR(twice.CalculateDensity(), (g_dDensities[25] + g_dDensities[28]) / 2, 1e-12);
}

TEST(ThinFilmLayer, ComponentsAreOwnedCopies) {
  CThinFilmLayer layer = FeNiLayer();
  const CThinFilmComponent cr = ElementPercent(24, "Cr", 10);
  layer.InsertComponent(1, cr);
  // Index 3 equals the count at this point and appends; an index beyond the count throws, as 5
  // does below.
  layer.InsertComponent(3, ElementPercent(22, "Ti", 1));
  EXPECT_NE(&layer.GetComponent(1), &cr);
  EXPECT_EQ(layer.GetComponent(1).GetName(), "Cr");
  EXPECT_EQ(layer.GetComponent(3).GetName(), "Ti");
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { layer.InsertComponent(5, cr); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { layer.GetComponent(4); }));
  // Two components from index 3 would reach past the fourth and last; the call throws and removes
  // none, as the count shows.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { layer.RemoveComponent(3, 2); }));
  EXPECT_EQ(layer.GetComponentCount(), 4);

  layer.SetComponent(0, ElementPercent(25, "Mn", 5));
  EXPECT_EQ(layer.GetComponent(0).GetAnalyte(), 25u);
  // The argument is the very component being replaced, so it must be copied before the old one is
  // freed.
  layer.SetComponent(0, layer.GetComponent(0));
  EXPECT_TRUE(layer.Contains("Mn"));
  EXPECT_FALSE(layer.Contains("mn"));

  CThinFilmLayer copy(layer);
  EXPECT_NE(copy.GetComponentPtr(0), layer.GetComponentPtr(0));
  EXPECT_TRUE(copy.GetComponent(2) == layer.GetComponent(2));
  // The order is Mn, Cr, Ni, Ti, so Mn and Ti remain.
  copy.RemoveComponent(1, 2);
  EXPECT_EQ(copy.GetComponentCount(), 2);
  EXPECT_EQ(copy.GetComponent(1).GetName(), "Ti");
  const CThinFilmLayer& sameLayer = copy;
  copy = sameLayer;
  EXPECT_EQ(copy.GetComponentCount(), 2);
  copy = layer;
  EXPECT_EQ(copy.GetComponentCount(), 4);
  copy.RemoveAll();
  EXPECT_EQ(copy.GetComponentCount(), 0);
  EXPECT_EQ(layer.GetComponentCount(), 4);
}

TEST(ThinFilmLayer, UpdateAnalytesFollowsTheList) {
  CThinFilmLayer layer;
  layer.AddComponent(ElementPercent(26, "Fe", 60));
  layer.AddComponent(ElementPercent(29, "Cu", 40));
  CStringList analytes;
  analytes.AddTail("Fe");
  analytes.AddTail("Ni");
  // Fe is listed and keeps its 60 %, Cu is not and goes, Ni is new and starts at 0 %. True means
  // that the layer changed, so the same list gives false the second time.
  EXPECT_TRUE(layer.UpdateAnalytes(analytes));
  ASSERT_EQ(layer.GetComponentCount(), 2);
  EXPECT_EQ(layer.GetComponent(0).GetName(), "Fe");
  EXPECT_DOUBLE_EQ(layer.GetComponent(0).GetAmount().GetBaseData(), 0.6);
  EXPECT_EQ(layer.GetComponent(1).GetName(), "Ni");
  EXPECT_EQ(layer.GetComponent(1).GetAnalyte(), 28u);
  EXPECT_EQ(layer.GetComponent(1).GetAmount().GetBaseData(), 0.0);
  EXPECT_EQ(layer.GetComponent(1).GetAmount().GetUOM(), "%");
  EXPECT_FALSE(layer.UpdateAnalytes(analytes));
  EXPECT_TRUE(layer.UpdateAnalytes(CStringList()));
  EXPECT_EQ(layer.GetComponentCount(), 0);
}

TEST(ThinFilmLayer, TotalsAmountsAndBalance) {
  CThinFilmLayer layer = FeNiLayer();
  CThinFilmComponent added = ElementPercent(29, "Cu", 0);
  added.SetAmount(0.2, 1, "ASratio", 1);
  added.SetCertification("Added");
  layer.InsertComponent(0, added);
  layer.AddComponent(ElementPercent(29, "Cu", 4));
  // 0.6 + 0.3 + 0.04; the 0.2 given as "ASratio" is left out of the total.
  EXPECT_DOUBLE_EQ(layer.GetTotalComponentAmount(), 0.94);
  EXPECT_DOUBLE_EQ(layer.GetComponentAmount(29), 0.04);  // the "ASratio" one is passed over
  EXPECT_DOUBLE_EQ(layer.GetComponentAmount(26), 0.6);
  EXPECT_EQ(layer.GetComponentAmount(79), 0.0);
  // 100 - 94 = 6, in percent although the total above is a fraction.
  EXPECT_NEAR(layer.GetBalance(), 6.0, 1e-12);
  layer.SetDifferenceIndex(3);  // the second Cu
  // The difference component's own 4 % no longer counts: 100 - 90 = 10.
  EXPECT_NEAR(layer.GetBalance(), 10.0, 1e-12);
  layer.AddComponent(ElementPercent(24, "Cr", 30));
  // 60 + 30 + 30 = 120 % would leave -20; the balance stops at 0.
  EXPECT_EQ(layer.GetBalance(), 0.0);
}

TEST(ThinFilmLayer, CompositionAgainstWeightFractionsByHand) {
  CThinFilmLayer layer;
  CThinFilmComponent hematite, silica;
  hematite = fixtures::Percent("Fe2O3", 50);
  silica = fixtures::Percent("SiO2", 50);
  layer.AddComponent(hematite);
  layer.AddComponent(silica);
  CStoichioMap result;
  result.SetAt("Au", 1.0);  // emptied first
  ASSERT_TRUE(layer.GetStoichiometry(result));
  const double fe2o3 = 2 * kFe + 3 * kO, sio2 = kSi + 2 * kO;
  double fe = 0, si = 0, o = 0, au = 0;
  ASSERT_TRUE(result.Lookup("Fe", fe) && result.Lookup("Si", si) && result.Lookup("O", o));
  EXPECT_FALSE(result.Lookup("Au", au));
  // Half the layer's weight times iron's share of the oxide: 0.5 · 111.7 / 159.7, about 0.35.
  // Oxygen below collects its parts from both oxides.
  EXPECT_NEAR(fe, 0.5 * 2 * kFe / fe2o3, 1e-12);
  EXPECT_NEAR(si, 0.5 * kSi / sio2, 1e-12);
  EXPECT_NEAR(o, 0.5 * 3 * kO / fe2o3 + 0.5 * 2 * kO / sio2, 1e-12);

  layer.AddComponent(ElementPercent(0, "not a formula", 1));
  layer.AddComponent(ElementPercent(29, "Cu", 1));
  // The first name that is no formula ends the work, so Cu after it is never reached. The map then
  // holds only part of the composition, and a caller must check the result before using it.
  EXPECT_FALSE(layer.GetStoichiometry(result));
  EXPECT_TRUE(result.Lookup("Si", si));  // what came before stays
  EXPECT_FALSE(result.Lookup("Cu", o));
}
