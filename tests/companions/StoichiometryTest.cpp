// The stoichiometry stand-in: element tables, symbol look-up, the fraction map and formulas.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "companions/stoichiometry/ElementLookup.h"
#include "companions/stoichiometry/ElementTables.h"
#include "companions/stoichiometry/StoichioMap.h"
#include "testkit/Testkit.h"

namespace {

using Fractions = std::vector<std::pair<std::string, double>>;

// The map's entries in the order it yields them.
Fractions Entries(const CMapStringToDouble& map) {
  Fractions out;
  // GetNextAssoc moves `pos` on and sets it to null after the last entry; an empty map starts with
  // null.
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key;
    double value = 0.0;
    map.GetNextAssoc(pos, key, value);
    out.emplace_back(key.str(), value);
  }
  return out;
}

// Standard atomic weights (IUPAC, abridged) for the expected fractions.
double Weight(const std::string& symbol) {
  // at() throws for a symbol not listed, so a new formula in the tests needs its elements' weights
  // here.
  static const std::map<std::string, double> kWeights = {
      {"H", 1.008},   {"C", 12.011},  {"N", 14.007},  {"O", 15.999}, {"Na", 22.990}, {"Si", 28.085},
      {"Cl", 35.45},  {"Ca", 40.078}, {"Fe", 55.845}, {"Co", 58.933}, {"Ni", 58.693}, {"Cu", 63.546}};
  return kWeights.at(symbol);
}

// Weight fractions of a composition given as atoms per formula unit, by atomic number.
Fractions FromAtoms(const Fractions& atoms) {
  // For SiO2 the total is 2 × 15.999 + 28.085 = 60.083, which gives O 0.5326 and Si 0.4674. The
  // order of the input is kept, so callers list the atoms by atomic number to match the map.
  double total = 0.0;
  for (const auto& [symbol, n] : atoms) total += n * Weight(symbol);
  Fractions out;
  for (const auto& [symbol, n] : atoms) out.emplace_back(symbol, n * Weight(symbol) / total);
  return out;
}

// Compares entry by entry, so the map's order is tested as well as its values. The size is
// asserted first because the loop indexes both lists.
void ExpectFractions(const CMapStringToDouble& map, const Fractions& expected, double tolerance) {
  const Fractions actual = Entries(map);
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].first, expected[i].first) << "entry " << i;
    EXPECT_NEAR(actual[i].second, expected[i].second, tolerance) << actual[i].first;
  }
}

} // namespace

TEST(ElementTables, SymbolsMarkersAndDensities) {
  // The tables start at zero: an element's index is its atomic number less one, so iron, 26, is at
  // 25.
  EXPECT_STREQ(g_szSymbols[0], "H");
  EXPECT_STREQ(g_szSymbols[25], "Fe");
  EXPECT_STREQ(g_szSymbols[101], "No");
  EXPECT_STREQ(g_szSymbols[102], "Lr");
  for (DWORD i = kElementCount; i < kSymbolCount; ++i) EXPECT_GT(std::string(g_szSymbols[i]).size(), 0u) << i;
  // Hydrogen's density, a gas's, is what layers compare a stored density with: tiny, not zero.
  EXPECT_GT(g_dDensities[0], 0.0);
  EXPECT_LT(g_dDensities[0], 1e-3);
  EXPECT_NEAR(g_dDensities[25], 7.874, 0.01);   // iron
  EXPECT_NEAR(g_dDensities[78], 19.3, 0.05);    // gold
}

TEST(ElementLookup, SymbolsOnlyWithTheirCase) {
  const CElementLookup lookup;
  // `z` is the expected atomic number, with 0 for text that must be refused. Case decides: "Co" is
  // cobalt, while "CO" is no symbol.
  struct Case { const char* text; DWORD z; };
  const Case cases[] = {{"H", 1},  {"Fe", 26}, {"Co", 27}, {"C", 6},  {"Lr", 103}, {"fe", 0}, {"FE", 0},
                        {"CO", 0}, {"Xx", 0},  {"", 0},    {" Fe", 0}, {"*", 0},   {"**", 0}, {"26", 0},
                        {nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(lookup.GetAtomicNumber(c.text), c.z);
    // No element has the number 999, so finding it afterwards proves that a failed look-up wrote
    // nothing.
    DWORD z = 999;
    EXPECT_EQ(lookup.Lookup(c.text, z) != FALSE, c.z != 0);
    EXPECT_EQ(z, c.z ? c.z : 999u);  // unchanged when the text is no symbol
  }
}

TEST(MapStringToDouble, YieldsByAtomicNumberThenOtherKeys) {
  CMapStringToDouble map(10);
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  map.SetAt("Zn", 1.0);
  map.SetAt("key", 2.0);
  map.SetAt("H", 3.0);
  map.SetAt("Fe", 4.0);
  map.SetAt("C", 5.0);
  map.SetAt("Fe", 6.0);  // replaces
  EXPECT_EQ(map.GetCount(), 5);
  // Six calls leave five entries, as the second "Fe" replaces the first. The order does not depend
  // on insertion, and "key", which is no element symbol, comes last.
  const Fractions expected = {{"H", 3.0}, {"C", 5.0}, {"Fe", 6.0}, {"Zn", 1.0}, {"key", 2.0}};
  EXPECT_EQ(Entries(map), expected);
  double v = 0.0;
  EXPECT_TRUE(map.Lookup("C", v));
  EXPECT_EQ(v, 5.0);
  EXPECT_FALSE(map.Lookup("c", v));
  EXPECT_TRUE(map.RemoveKey("C"));
  EXPECT_FALSE(map.RemoveKey("C"));
  EXPECT_EQ(map.GetCount(), 4);
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
}

TEST(MapStringToDouble, NextAssocPastTheEndIsAnInvalidArgument) {
  CMapStringToDouble map;
  map.SetAt("O", 1.0);
  POSITION pos = map.GetStartPosition();
  CString key;
  double value = 0.0;
  map.GetNextAssoc(pos, key, value);
  EXPECT_EQ(pos, nullptr);
  // The null position that ends a normal loop is not accepted as input: one call too many throws.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { map.GetNextAssoc(pos, key, value); }));
}

TEST(MapStringToDouble, AddAndScaleBuildAMixture) {
  CMapStringToDouble a, b;
  a.SetAt("Si", 0.4);
  a.SetAt("O", 0.6);
  b.SetAt("Fe", 0.7);
  b.SetAt("O", 0.3);
  a *= 0.5;
  b *= 0.5;
  CMapStringToDouble mix;
  mix += a;
  mix += b;
  // Amounts of a shared element add up: oxygen gets 0.6 × 0.5 + 0.3 × 0.5 = 0.45. Elements found
  // in one map only are inserted.
  ExpectFractions(mix, {{"O", 0.45}, {"Si", 0.2}, {"Fe", 0.35}}, 1e-12);
  mix += mix;  // adding a map to itself doubles it
  ExpectFractions(mix, {{"O", 0.9}, {"Si", 0.4}, {"Fe", 0.7}}, 1e-12);
}

TEST(StoichioMap, ValidFormulasGiveWeightFractions) {
  struct Case { const char* formula; Fractions atoms; };
  // Atoms per formula unit, multiplied out through the parentheses: in Ca3(Fe(CN)6)2 carbon counts
  // 6 × 2 = 12. In Fe2O3.5H2O the point belongs to the subscript, so oxygen is 3.5 + 1 = 4.5 and
  // no hydrate is meant.
  const Case cases[] = {
      {"Fe", {{"Fe", 1}}},
      {"SiO2", {{"O", 2}, {"Si", 1}}},
      {"C6H12O6", {{"H", 12}, {"C", 6}, {"O", 6}}},
      {"Ca(HCO3)2", {{"H", 2}, {"C", 2}, {"O", 6}, {"Ca", 1}}},
      {"Ca3(Fe(CN)6)2", {{"C", 12}, {"N", 12}, {"Ca", 3}, {"Fe", 2}}},
      {"Fe0.5Ni0.5", {{"Fe", 0.5}, {"Ni", 0.5}}},
      {"H2.5O", {{"H", 2.5}, {"O", 1}}},
      {"NaCl", {{"Na", 1}, {"Cl", 1}}},
      {"CO", {{"C", 1}, {"O", 1}}},
      {"Co", {{"Co", 1}}},
      {"CuCO3", {{"C", 1}, {"O", 3}, {"Cu", 1}}},
      {"Fe.5", {{"Fe", 1}}},
      {"((SiO2))", {{"O", 2}, {"Si", 1}}},
      {"Fe2O3.5H2O", {{"H", 2}, {"O", 4.5}, {"Fe", 2}}},  // a subscript may have decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    CStoichioMap map(10);
    ASSERT_NE(map.SetFormula(c.formula), FALSE);
    ExpectFractions(map, FromAtoms(c.atoms), 5e-4);  // xraylib's weights are of another edition
    double sum = 0.0;
    for (const auto& [symbol, w] : Entries(map)) sum += w;
    // The fractions must sum to 1 far more closely than they match the weights above, because the
    // sum does not depend on the edition of the weights.
    EXPECT_NEAR(sum, 1.0, 1e-9);
  }
}

TEST(StoichioMap, InvalidFormulasGiveZeroAndAnEmptyMap) {
  // Covers unknown or wrongly cased symbols, unbalanced or empty parentheses, zero subscripts, a
  // leading coefficient, malformed decimals, and blanks, line ends and other foreign characters.
  for (const char* formula : {"Xx", "CO2)", "(CO2", "", "fe", "co", "Fe 2", "Ca[HCO3]2", "H0O", "H0.0O", "2Fe", "Fe-O", "*",
                              "()", "Fe()", "(Fe", "Fe)", ")Fe(", "Fe.", "Fe2.5.3", "Fe\n", "Si O2"}) {
    SCOPED_TRACE(formula);
    CStoichioMap map(10);
    // The map is filled first, so that finding it empty shows the failed parse discarded the
    // earlier contents.
    ASSERT_NE(map.SetFormula("SiO2"), FALSE);
    EXPECT_EQ(map.SetFormula(formula), FALSE);
    EXPECT_TRUE(map.IsEmpty());
  }
  CStoichioMap map(10);
  EXPECT_EQ(map.SetFormula(nullptr), FALSE);
}

TEST(StoichioMap, DeepParenthesesParse) {
  // With 100000 levels, a parser that called itself for each parenthesis could exhaust the stack.
  // The final 2 multiplies the whole group, which leaves a single element at fraction 1.
  const std::string formula = std::string(100000, '(') + "Fe" + std::string(100000, ')') + "2";
  CStoichioMap map(10);
  ASSERT_NE(map.SetFormula(formula.c_str()), FALSE);
  ExpectFractions(map, {{"Fe", 1.0}}, 1e-12);
  EXPECT_EQ(map.SetFormula((formula + ")").c_str()), FALSE);
}

TEST(StoichioMap, XRFCompare) {
  struct Case { const char* a; const char* b; bool same; };
  // Weight fractions are compared, not the text: the order of elements and a common factor, as in
  // Si2O4, make no difference. Fe and Fe2O3 share an element but differ in their sets of elements.
  const Case cases[] = {
      {"Fe2O3", "O3Fe2", true}, {"Fe2O3", "Fe3O4", false}, {"SiO2", "Si2O4", true}, {"Fe", "Fe2O3", false},
      {"CO", "Co", false},      {"Fe", "Fe", true},        {"FeO", "NiO", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
    CStoichioMap a(10), b(10);
    ASSERT_NE(a.SetFormula(c.a), FALSE);
    ASSERT_NE(b.SetFormula(c.b), FALSE);
    EXPECT_EQ(a.XRFCompare(b), c.same);
    // Both directions are tried, since a comparison that walked only one map's entries could miss
    // an element present in the other alone.
    EXPECT_EQ(b.XRFCompare(a), c.same);
  }
}

TEST(StoichioMap, XRFCompareTolerance) {
  CStoichioMap a(10), b(10);
  ASSERT_NE(a.SetFormula("SiO2"), FALSE);
  ASSERT_NE(b.SetFormula("SiO2"), FALSE);
  double si = 0.0;
  ASSERT_TRUE(b.Lookup("Si", si));
  // The tolerance lies between these two relative changes: 1e-9 passes as rounding, 1e-4 counts as
  // another composition.
  b.SetAt("Si", si * (1.0 + 1e-9));
  EXPECT_TRUE(a.XRFCompare(b));
  b.SetAt("Si", si * (1.0 + 1e-4));
  EXPECT_FALSE(a.XRFCompare(b));
}

TEST(StoichioMap, CompoundDensity) {
  CStoichioMap map(10);
  ASSERT_NE(map.SetFormula("Fe"), FALSE);
  EXPECT_DOUBLE_EQ(map.CompoundDensity(), g_dDensities[25]);

  // A mixture built as the standards build theirs: parse, scale, add.
  CStoichioMap part(10), mix(10);
  ASSERT_NE(part.SetFormula("Fe"), FALSE);
  part *= 0.25;
  mix += part;
  // SetFormula replaces what `part` held, so one map serves for each component in turn.
  ASSERT_NE(part.SetFormula("Cu"), FALSE);
  part *= 0.75;
  mix += part;
  // The density is the mean of the elements' densities weighted by their fractions; index 28 is
  // copper.
  EXPECT_NEAR(mix.CompoundDensity(), 0.25 * g_dDensities[25] + 0.75 * g_dDensities[28], 1e-12);

  // Amounts that do not sum to 1 (percent) weigh the same.
  CStoichioMap percent(10);
  percent.SetAt("Fe", 25.0);
  percent.SetAt("Cu", 75.0);
  // The weighted sum is divided by the total amount, here 100, so percentages and fractions agree.
  EXPECT_NEAR(percent.CompoundDensity(), mix.CompoundDensity(), 1e-12);

  CStoichioMap none(10);
  EXPECT_EQ(none.CompoundDensity(), 0.0);
  CStoichioMap unknown(10);
  unknown.SetAt("Fe", 0.5);
  unknown.SetAt("Es", 0.5);  // no density known
  // One entry without a known density makes the whole result 0, rather than a mean over the
  // remaining elements.
  EXPECT_EQ(unknown.CompoundDensity(), 0.0);
  unknown.RemoveKey("Es");
  unknown.SetAt("key", 0.5);  // no element
  EXPECT_EQ(unknown.CompoundDensity(), 0.0);
}
