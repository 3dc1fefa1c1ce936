/*
 * Checks how CStandard stores its components and what it derives from them: the total, the FP
 * window verdict, the balance and the composition by element. Tests build their standards afresh,
 * bulk ones from fixtures::Percent and thin-film ones from Layer and FilmStandard, so nothing
 * carries over from one test to the next. Amounts go in as percentages; totals and compositions
 * come back as fractions, while the balance is in percent again. Expected compositions are worked
 * out by hand from the atomic weights below.
 */
#include <functional>

#include "Fixtures.h"
#include "platform/Time.h"

using fixtures::ElementPercent;
using fixtures::Percent;

namespace {

// Atomic weights for the hand calculations. They must equal the ones the library computes with,
// because the comparisons allow a difference of only 1e-12.
constexpr double kO = 16.00, kSi = 28.09, kFe = 55.85, kAl = 26.97;

CThinFilmLayer Layer(const char* name, std::initializer_list<CThinFilmComponent> components) {
  CThinFilmLayer layer(name, 1, "microns", 5, false);
  for (const CThinFilmComponent& c : components) layer.AddComponent(c);
  return layer;
}

// Layer 1 adds up to 100 % and the substrate to 95 %. Later tests rely on these sums: the total is
// 1.95 and the largest balance is 5, so changing an amount here breaks their expected numbers.
CStandard FilmStandard() {
  CStandard standard("Film", true, 0.99, 1.01);
  standard.AddComponent(Layer("Layer 1", {ElementPercent(26, "Fe", 60), ElementPercent(28, "Ni", 40)}));
  standard.AddComponent(Layer("Substrate", {ElementPercent(14, "Si", 95)}));
  return standard;
}

} // namespace

TEST(Standard, ANewStandard) {
  // The two clock readings bracket the construction, so the default date must be the time at which
  // the standard was made. The negated comparisons further down also accept a date equal to either
  // reading.
  const COleDateTime before = COleDateTime::GetCurrentTime();
  const CStandard standard;
  const COleDateTime after = COleDateTime::GetCurrentTime();
  EXPECT_EQ(standard.GetName(), "New Standard");
  EXPECT_FALSE(standard.IsThinFilm());
  double fpMin = 0, fpMax = 0;
  standard.GetMinMax(fpMin, fpMax);
  EXPECT_EQ(fpMin, 0.99);
  EXPECT_EQ(fpMax, 1.01);
  EXPECT_EQ(standard.GetAddedIndex(), -1);
  EXPECT_EQ(standard.GetDifferenceIndex(), -1);
  EXPECT_FALSE(standard.GetDate() < before);
  EXPECT_FALSE(standard.GetDate() > after);
  EXPECT_TRUE(standard.HasSameName("New Standard"));
  EXPECT_FALSE(standard.HasSameName("new standard"));
  EXPECT_TRUE(CStandard(true).IsThinFilm());
}

TEST(Standard, DateTextAndParsing) {
  CStandard standard;
  standard.SetDateModified("2024-03-14 12:00");
  EXPECT_EQ(standard.GetDate().GetStatus(), COleDateTime::valid);
  EXPECT_EQ(standard.GetDate().GetDay(), 14);
  // COleDateTime counts weekdays from Sunday as 1, which makes Thursday 5.
  EXPECT_EQ(standard.GetDate().GetDayOfWeek(), 5);  // a Thursday
  // The locale's date and time, then the weekday's name.
  const COleDateTime& date = standard.GetDate();
  EXPECT_EQ(standard.GetDateModified(), date.Format("%c") + " " + date.Format("%A"));
  EXPECT_NE(standard.GetDateModified().Find("2024"), -1);
  // Text that can't be parsed replaces the earlier date with an invalid one instead of keeping it.
  // The call without an argument then makes the date valid again.
  standard.SetDateModified("no date at all");
  EXPECT_EQ(standard.GetDate().GetStatus(), COleDateTime::invalid);
  standard.SetDateModified();
  EXPECT_EQ(standard.GetDate().GetStatus(), COleDateTime::valid);
}

TEST(Standard, TotalsAndTheFPWindow) {
  CStandard standard("Brass", false, 0.99, 1.01);
  standard.AddComponent(Percent("Cu", 60));
  standard.AddComponent(Percent("Zn", 39.5));
  CComponent ratio = Percent("Pb", 0);
  ratio.SetAmount(0.2, 1, "ASratio", 1);
  standard.AddComponent(ratio);
  // The ASratio component is left out: 0.60 + 0.395 = 0.995, inside the window from 0.99 to 1.01.
  // Counting its 0.2 would give 1.195 and fall outside.
  EXPECT_DOUBLE_EQ(standard.GetTotalComponentAmount(), 0.995);
  EXPECT_TRUE(standard.IsFPCompatible());
  // Takes out Zn, leaving 0.60, which is below the lower limit.
  standard.RemoveComponent(1);
  EXPECT_FALSE(standard.IsFPCompatible());

  standard.SetMinMax(0.6, 0.6);  // both ends belong to the window
  EXPECT_TRUE(standard.IsFPCompatible());

  // Layer totals are added as they are, without scaling to one: 1.00 + 0.95.
  EXPECT_DOUBLE_EQ(FilmStandard().GetTotalComponentAmount(), 1.95);
}

TEST(Standard, Balance) {
  CStandard steel;
  steel.AddComponent(Percent("Fe", 70));
  steel.AddComponent(Percent("Ni", 20));
  steel.AddComponent(Percent("Cr", 0, "Difference"));
  // The balance is what the other components leave of 100: 100 - 70 - 20 = 10.
  EXPECT_NEAR(steel.GetBalance(), 10.0, 1e-12);
  steel.AddComponent(Percent("Mo", 5, "Added"));
  steel.AddComponent(Percent("Mn", 3, "added"));  // certification words are case-sensitive
  // Mo is certified "Added" and doesn't count, while Mn with its lower-case word counts like a
  // normal component: 100 - 70 - 20 - 3 = 7.
  EXPECT_NEAR(steel.GetBalance(), 7.0, 1e-12);
  // Index 4 is Mn. As the difference component its own 3 % no longer counts, so the balance goes
  // back to 10.
  steel.SetDifferenceIndex(4);
  EXPECT_NEAR(steel.GetBalance(), 10.0, 1e-12);
  steel.AddComponent(Percent("Co", 15));
  // The components now sum to 70 + 20 + 15 = 105, and a negative remainder is reported as zero.
  EXPECT_EQ(steel.GetBalance(), 0.0);

  // Thin film: the largest balance of its layers.
  CStandard film = FilmStandard();
  EXPECT_NEAR(film.GetBalance(), 5.0, 1e-12);
  // Without Ni the first layer holds 60 % Fe and leaves 40, which now exceeds the substrate's 5.
  film.GetLayer(0).RemoveComponent(1);
  EXPECT_NEAR(film.GetBalance(), 40.0, 1e-12);
  EXPECT_EQ(CStandard(true).GetBalance(), 0.0);
}

TEST(Standard, ComponentsAreOwnedCopiesAndIndexesAreChecked) {
  CStandard standard;
  for (const char* name : {"Fe", "Ni", "Cr", "Mo", "Mn"}) standard.AddComponent(Percent(name, 10));
  const CComponent si = Percent("Si", 1);
  // An insert index equal to the count is allowed and appends. The pointer check that follows
  // proves that the standard holds its own copy.
  standard.InsertComponent(5, si);
  EXPECT_NE(standard.GetComponentPtr(5), &si);
  standard.InsertComponent(0, Percent("C", 0.1));
  EXPECT_EQ(standard.GetComponent(0).GetName(), "C");
  EXPECT_EQ(standard.GetComponentCount(), 7);

  // With seven components, 0 to 6 are valid for access and 0 to 7 for insertion. Removing two from
  // index 6 is refused as a whole because the range would run past the end; the count checked
  // after the loop shows that no failed call changed anything.
  for (auto f : std::initializer_list<std::function<void()>>{
           [&] { standard.GetComponent(7); }, [&] { standard.GetComponentPtr(-1); },
           [&] { standard.InsertComponent(8, si); }, [&] { standard.RemoveComponent(6, 2); },
           [&] { standard.RemoveComponent(-1, 2); }, [&] { standard.SetComponent(7, si); },
           [&] { standard.GetComponentUnit(7); }, [&] { standard.GetLayerPtr(7); }}) {
    EXPECT_TRUE(testkit::Catch<CInvalidArgException>(f));
  }
  EXPECT_EQ(standard.GetComponentCount(), 7);

  // The list is C, Fe, Ni, Cr, Mo, Mn, Si. Removing index 0 takes C, index 5 is then Si, and three
  // from index 2 are Cr, Mo and Mn, which leaves Fe and Ni.
  standard.RemoveComponent(0);
  standard.RemoveComponent(5);
  standard.RemoveComponent(2, 3);  // of five, the first two stay
  ASSERT_EQ(standard.GetComponentCount(), 2);
  EXPECT_EQ(standard.GetComponent(1).GetName(), "Ni");
  // A count of zero is valid and removes nothing.
  standard.RemoveComponent(1, 0);
  EXPECT_EQ(standard.GetComponentCount(), 2);

  standard.SetComponentUnit(1, CUnit("ppm", 1e6));
  EXPECT_EQ(standard.GetComponentUnit(1).GetName(), "ppm");
  // A new unit changes how the amount is expressed, not the amount: 10 % is still 0.1 in base
  // data.
  EXPECT_DOUBLE_EQ(standard.GetComponent(1).GetAmount().GetBaseData(), 0.1);
  standard.RemoveAll();
  EXPECT_EQ(standard.GetComponentCount(), 0);
}

TEST(Standard, LayersStayLayersAndPlainComponentsStayPlain) {
  CStandard film = FilmStandard();
  const CThinFilmLayer& layer = film.GetLayer(0);

  // A layer handed over as a component is stored as a plain component.
  CStandard bulk;
  // The cast picks the overload for plain components; passing the layer itself would store a
  // layer, as FilmStandard does.
  bulk.AddComponent(static_cast<const CComponent&>(layer));
  bulk.InsertComponent(0, static_cast<const CComponent&>(layer));
  EXPECT_EQ(bulk.GetLayerPtr(0), nullptr);
  EXPECT_EQ(bulk.GetLayerPtr(1), nullptr);
  EXPECT_EQ(bulk.GetComponent(1).GetName(), "Layer 1");

  // Setting a layer element from a component keeps it a layer with its own contents.
  film.SetComponent(0, Percent("Renamed", 3));
  ASSERT_NE(film.GetLayerPtr(0), nullptr);
  EXPECT_EQ(film.GetLayer(0).GetName(), "Renamed");
  EXPECT_EQ(film.GetLayer(0).GetComponentCount(), 2);
  EXPECT_EQ(film.GetLayer(0).GetThicknessUnits(), "microns");
  EXPECT_EQ(film.GetLayer(0).GetDensity(), 5.0);

  // A plain component in a thin-film standard is no layer, to any operation.
  film.AddComponent(Percent("Loose", 50));
  // GetLayerPtr answers null for an element that is no layer, while GetLayer throws for the same
  // index.
  EXPECT_EQ(film.GetLayerPtr(2), nullptr);
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { film.GetLayer(2); }));
  // The loose 50 % is skipped; counted, it would make the total 2.45.
  EXPECT_DOUBLE_EQ(film.GetTotalComponentAmount(), 1.95);
  EXPECT_NEAR(film.GetBalance(), 5.0, 1e-12);
  CStoichioMap composition;
  EXPECT_TRUE(film.GetStoichiometry(composition));
  double loose = 0;
  EXPECT_FALSE(composition.Lookup("Loose", loose));

  const CStandard copy(film);
  ASSERT_EQ(copy.GetComponentCount(), 3);
  EXPECT_NE(copy.GetLayerPtr(0), nullptr);
  // The copy has layers of its own, so editing one standard's layers can't reach the other's.
  EXPECT_NE(copy.GetLayerPtr(0), film.GetLayerPtr(0));
  EXPECT_EQ(copy.GetLayer(1).GetComponent(0).GetName(), "Si");
  EXPECT_EQ(copy.GetLayerPtr(2), nullptr);
  EXPECT_EQ(copy.GetComponent(2).GetName(), "Loose");
  EXPECT_TRUE(copy.ContainsSubstrate());

  // Copied into a bulk standard, layers become plain components.
  CStandard assigned;
  assigned = film;
  EXPECT_TRUE(assigned.IsThinFilm());
  // Switching the flag leaves the stored layers alone; they turn plain only when copied. A
  // self-assignment that really copied would therefore lose them here, which is what the next
  // check detects.
  assigned.IsThinFilm(false);
  const CStandard& sameStandard = assigned;
  assigned = sameStandard;
  EXPECT_NE(assigned.GetLayerPtr(0), nullptr);  // self-assignment changes nothing
  CStandard sliced(film);
  sliced.IsThinFilm(false);
  CStandard target;
  target = sliced;
  EXPECT_EQ(target.GetLayerPtr(0), nullptr);
  EXPECT_EQ(target.GetComponent(0).GetName(), "Renamed");
}

TEST(Standard, Substrate) {
  CStandard film = FilmStandard();
  EXPECT_TRUE(film.ContainsSubstrate());
  // The name is compared with its case, so the lower-case spelling is no substrate.
  film.GetLayer(1).SetName("substrate");
  EXPECT_FALSE(film.ContainsSubstrate());
  film.AddComponent(Percent("Substrate", 1));  // a plain component never counts
  EXPECT_FALSE(film.ContainsSubstrate());
}

TEST(Standard, BulkCompositionAgainstWeightFractionsByHand) {
  CStandard glass;
  glass.AddComponent(Percent("SiO2", 70));
  glass.AddComponent(Percent("Al2O3", 20));
  CComponent iron = Percent("Fe", 0, "Added");
  iron.SetAmount(0.1, 1, "ASratio", 1);  // every component counts in the bulk composition
  glass.AddComponent(iron);
  CStoichioMap result;
  ASSERT_TRUE(glass.GetStoichiometry(result));
  // Formula weights: SiO2 is 28.09 + 32 = 60.09 and Al2O3 is 53.94 + 48 = 101.94. Oxygen is the
  // one element that gets a share from both.
  const double sio2 = kSi + 2 * kO, al2o3 = 2 * kAl + 3 * kO;
  double si = 0, al = 0, o = 0, fe = 0;
  ASSERT_TRUE(result.Lookup("Si", si) && result.Lookup("Al", al) && result.Lookup("O", o) && result.Lookup("Fe", fe));
  EXPECT_NEAR(si, 0.7 * kSi / sio2, 1e-12);
  EXPECT_NEAR(al, 0.2 * 2 * kAl / al2o3, 1e-12);
  EXPECT_NEAR(o, 0.7 * 2 * kO / sio2 + 0.2 * 3 * kO / al2o3, 1e-12);
  EXPECT_NEAR(fe, 0.1, 1e-12);
  EXPECT_EQ(result.GetCount(), 4);

  // "Glass" is no formula, and the calculation stops at it. The map was cleared first and then got
  // the parts of SiO2 at index 0, so Si is there while Al, from the component behind the failure,
  // is gone.
  glass.InsertComponent(1, Percent("Glass", 1));
  EXPECT_FALSE(glass.GetStoichiometry(result));
  EXPECT_TRUE(result.Lookup("Si", si));
  EXPECT_FALSE(result.Lookup("Al", al));
  // A standard without components succeeds and still clears the map.
  EXPECT_TRUE(CStandard().GetStoichiometry(result));
  EXPECT_TRUE(result.IsEmpty());
}

TEST(Standard, FilmCompositionSkipsLayerNamesAndAddedRatios) {
  CStandard film("Film", true, 0.99, 1.01);
  CThinFilmComponent ratio = ElementPercent(29, "Cu", 0);
  ratio.SetAmount(0.5, 1, "ASratio", 1);
  // Entries named like a layer or a substrate are passed over instead of being read as formulas.
  // The second one shows that more text may follow the word.
  CThinFilmComponent placeholder(0, "Layer 2");
  CThinFilmComponent substrate(0, "Substrate glass");
  CThinFilmComponent hematite;
  hematite = Percent("Fe2O3", 40);
  film.AddComponent(Layer("Layer 1", {hematite, ratio, placeholder}));
  film.AddComponent(Layer("Substrate", {ElementPercent(14, "Si", 100), substrate}));
  CStoichioMap result;
  ASSERT_TRUE(film.GetStoichiometry(result));
  const double fe2o3 = 2 * kFe + 3 * kO;
  double fe = 0, o = 0, si = 0, cu = 0;
  ASSERT_TRUE(result.Lookup("Fe", fe) && result.Lookup("O", o) && result.Lookup("Si", si));
  EXPECT_NEAR(fe, 0.4 * 2 * kFe / fe2o3, 1e-12);
  EXPECT_NEAR(o, 0.4 * 3 * kO / fe2o3, 1e-12);
  // Layers are not weighted against each other: Si keeps the full 1.0 of its own layer although
  // Layer 1 adds another 0.4 of Fe and O.
  EXPECT_NEAR(si, 1.0, 1e-12);
  EXPECT_FALSE(result.Lookup("Cu", cu));

  // "3x" is neither a formula nor a layer name, so the whole composition fails.
  film.GetLayer(1).AddComponent(ElementPercent(0, "3x", 1));
  EXPECT_FALSE(film.GetStoichiometry(result));
}

// A layer claiming more than 100 components counts as empty in the film composition.
TEST(Standard, FilmCompositionIgnoresLayersOfMoreThanAHundredComponents) {
  CStandard film("Film", true, 0.99, 1.01);
  CThinFilmLayer crowded("Layer 1", 1, "microns", 1, false);
  // 101 is the first count above the limit. The entries are valid iron, so only their number can
  // keep Fe out of the result.
  for (int i = 0; i < 101; ++i) crowded.AddComponent(ElementPercent(26, "Fe", 0.5));
  film.AddComponent(crowded);
  film.AddComponent(Layer("Layer 2", {ElementPercent(29, "Cu", 100)}));
  CStoichioMap result;
  ASSERT_TRUE(film.GetStoichiometry(result));
  EXPECT_EQ(result.GetCount(), 1);
}
