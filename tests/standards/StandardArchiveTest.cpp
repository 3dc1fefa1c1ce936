/*
 * Pins down the bytes in which standards, thin-film layers and their components are archived, both
 * in the layout written now and in older ones that must stay readable. Helpers build an object
 * through its class and the same content as hand-made bytes; the tests compare the two and load
 * the bytes back. Each class record and each object takes the next number, from 1, in one map that
 * runs through the whole archive, and later references use that number. Inserting an element into
 * a byte sequence therefore shifts the references to everything behind it.
 */
#include <functional>

#include "Fixtures.h"

using fixtures::Amount;
using fixtures::ArchiveBytes;
using fixtures::ComponentFields;
using fixtures::ElementPercent;
using fixtures::LayerNamePart;
using fixtures::Percent;

namespace {

// OLE dates count days from 1899-12-30 and keep the time of day as a fraction, so noon adds .5.
constexpr double kNoon14March2024 = 45365.5;  // OLE date of 2024-03-14 12:00

// A layer's fields after its name part, in the schema-3 layout.
ArchiveBytes LayerFieldsSchema3(double density, bool calculate, int difference, int added, double thickness,
                                const std::string& units) {
  // The flag takes one byte, and the difference index comes before the added index. Both are ints,
  // so swapping them would not change the length and only their values would tell.
  return ArchiveBytes().F(density).B(calculate ? 1 : 0).I(difference).I(added).F(thickness).S(units);
}

CThinFilmLayer NiCrLayer() {
  CThinFilmLayer layer("Layer 1", 2.5, "microns", 8.4, true);
  layer.AddComponent(ElementPercent(28, "Ni", 80));
  layer.AddComponent(ElementPercent(24, "Cr", 20));
  // The two indices differ, so a swap on writing or reading shows up in the tests.
  layer.SetDifferenceIndex(1);
  layer.SetAddedIndex(0);
  return layer;
}

// Ni and Cr as the layer above holds them. The component class stands at map index classIndex:
// new to the archive there (newClass) or written before.
ArchiveBytes NiCrComponents(WORD classIndex, bool newClass) {
  // The first component either brings the class record, which then takes the map index classIndex,
  // or refers to it. The second always refers, since the record exists by then. The caller has to
  // pass the index the record really gets: 5, for example, after the standard's class, the
  // standard, the layer's class and the layer.
  ArchiveBytes b;
  b.Count(2);
  if (newClass) b.NewClass("CThinFilmComponent", 0);
  else b.ClassRef(classIndex);
  b.Append(ComponentFields("Ni", Amount(0.8, "%", 100))).D(28);
  b.ClassRef(classIndex).Append(ComponentFields("Cr", Amount(0.2, "%", 100))).D(24);
  return b;
}

CStandard FilmStandard() {
  CStandard standard("Film", true, 0.98, 1.02);
  standard.SetDateModified("2024-03-14 12:00");
  standard.AddComponent(NiCrLayer());
  // This layer leaves its indices unset, so the archive holds -1 for both, unlike the 1 and 0 of
  // the first layer.
  CThinFilmLayer substrate("Substrate", -1, "mg/cm2", 2.33, false);
  substrate.AddComponent(ElementPercent(14, "Si", 100));
  standard.AddComponent(substrate);
  return standard;
}

// Map indexes: 1 CStandard, 2 the standard, 3 CThinFilmLayer, 4 the first layer, 5 CComponent,
// 6 CThinFilmComponent, 7 and 8 Ni and Cr, 9 the substrate, 10 its Si.
ArchiveBytes FilmStandardArchive() {
  ArchiveBytes b;
  // The maximum is stored before the minimum, the reverse of the constructor's order, and schema 2
  // keeps the film flag in one byte.
  b.NewClass("CStandard", 2).S("Film").D(0).F(kNoon14March2024).F(1.02).F(0.98).B(1).Count(2);
  b.NewClass("CThinFilmLayer", 3).NewClass("CComponent", 0).Append(LayerNamePart("Layer 1"));
  b.Append(LayerFieldsSchema3(8.4, true, 1, 0, 2.5, "microns"));
  b.Count(2).NewClass("CThinFilmComponent", 0).Append(ComponentFields("Ni", Amount(0.8, "%", 100))).D(28);
  b.ClassRef(6).Append(ComponentFields("Cr", Amount(0.2, "%", 100))).D(24);
  // Both classes are on the map by now, so the second layer names them by number: 3 for its own
  // class and 5 for the record in front of its name.
  b.ClassRef(3).ClassRef(5).Append(LayerNamePart("Substrate"));
  b.Append(LayerFieldsSchema3(2.33, false, -1, -1, -1, "mg/cm2"));
  b.Count(1).ClassRef(6).Append(ComponentFields("Si", Amount(1.0, "%", 100))).D(14);
  return b;
}

CStandard BulkStandard() {
  CStandard standard("Steel", false, 0.99, 1.01);
  standard.SetDateModified("2024-03-14 12:00");
  standard.AddComponent(Percent("Fe", 70));
  CComponent typed = Percent("Ni", 0, "Difference");
  // A typed amount keeps its text, so the archive holds the string 30 next to the base value 0.3.
  typed.SetAmount("30", true);
  standard.AddComponent(typed);
  return standard;
}

ArchiveBytes BulkStandardArchive() {
  // With no layer in between, CComponent comes third, after the standard's class and the standard,
  // hence the reference to 3 for Ni.
  return ArchiveBytes()
      .NewClass("CStandard", 2).S("Steel").D(0).F(kNoon14March2024).F(1.01).F(0.99).B(0).Count(2)
      .NewClass("CComponent", 0).Append(ComponentFields("Fe", Amount(0.7, "%", 100)))
      .ClassRef(3).Append(ComponentFields("Ni", Amount(0.3, "%", 100, "30"), "Difference"));
}

// The class of thin-film standards in older archives, schema 1: the flag as an int.
ArchiveBytes ThinFilmStandardArchive() {
  return ArchiveBytes().NewClass("CThinFilmStandard", 1).S("Old film").D(0).F(kNoon14March2024).F(1.01).F(0.99).I(1).Count(0);
}

// The counts are asserted before each loop, so no index runs past the shorter side. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void ExpectSameLayers(const CStandard& a, const CStandard& b) {
  ASSERT_EQ(a.GetComponentCount(), b.GetComponentCount());
  for (int i = 0; i < a.GetComponentCount(); ++i) {
    SCOPED_TRACE(i);
    const CThinFilmLayer& x = a.GetLayer(i);
    const CThinFilmLayer& y = b.GetLayer(i);
    EXPECT_TRUE(static_cast<const CComponent&>(x) == static_cast<const CComponent&>(y));
    EXPECT_EQ(x.GetThickness(), y.GetThickness());
    EXPECT_EQ(x.GetThicknessUnits(), y.GetThicknessUnits());
    EXPECT_EQ(x.GetDensity(), y.GetDensity());
    EXPECT_EQ(x.GetCalculateDensity(), y.GetCalculateDensity());
    EXPECT_EQ(x.GetAddedIndex(), y.GetAddedIndex());
    EXPECT_EQ(x.GetDifferenceIndex(), y.GetDifferenceIndex());
    ASSERT_EQ(x.GetComponentCount(), y.GetComponentCount());
    for (int j = 0; j < x.GetComponentCount(); ++j) EXPECT_TRUE(x.GetComponent(j) == y.GetComponent(j));
  }
}

} // namespace

// ---- layers -------------------------------------------------------------------------------------

TEST(LayerArchive, Schema3ByteForByte) {
  const CThinFilmLayer layer = NiCrLayer();
  const auto bytes = testkit::StoreObject(layer);
  // 1 CThinFilmLayer, 2 the layer, 3 CComponent, then the component class at 4.
  const auto expected = ArchiveBytes()
                            .NewClass("CThinFilmLayer", 3).NewClass("CComponent", 0).Append(LayerNamePart("Layer 1"))
                            .Append(LayerFieldsSchema3(8.4, true, 1, 0, 2.5, "microns"))
                            .Count(2).NewClass("CThinFilmComponent", 0).Append(ComponentFields("Ni", Amount(0.8, "%", 100))).D(28)
                            .ClassRef(4).Append(ComponentFields("Cr", Amount(0.2, "%", 100))).D(24);
  EXPECT_EQ(bytes, expected.get());

  const auto loaded = fixtures::LoadObject<CThinFilmLayer>(bytes);
  ASSERT_TRUE(loaded);
  CStandard a(nullptr, true, 0, 0), b(nullptr, true, 0, 0);
  a.AddComponent(layer);
  b.AddComponent(*loaded);
  ExpectSameLayers(a, b);
}

// Older layers, hand-made: the flag's width and whether the indices and the class record are there.
TEST(LayerArchive, OlderSchemas) {
  const auto fields = ComponentFields("Old", Amount(0, "%", 100));
  // These fields follow the flag and the indices, so they come out right only if the reader took
  // exactly as many bytes before them as the schema has.
  const auto tail = ArchiveBytes().F(3.5).S("microns").Count(0);
  // Schemas 0 and 1 store the flag in two bytes, schema 2 in four and schema 3 in one. 256 has a
  // zero low byte and 0x10000 a zero low half, so a reader that takes too few bytes sees false,
  // and 2 catches a comparison with 1. The indices start with schema 1, the CComponent record with
  // schema 2.
  const struct {
    const char* what;
    ArchiveBytes bytes;
    int difference, added;
  } cases[] = {
      {"schema 0", ArchiveBytes().NewClass("CThinFilmLayer", 0).Append(fields).F(7.1).W(1).Append(tail), -1, -1},
      {"schema 1", ArchiveBytes().NewClass("CThinFilmLayer", 1).Append(fields).F(7.1).W(256).I(2).I(3).Append(tail), 2, 3},
      {"schema 2", ArchiveBytes().NewClass("CThinFilmLayer", 2).NewClass("CComponent", 0).Append(fields).F(7.1)
                       .I(0x10000).I(4).I(-1).Append(tail), 4, -1},
      {"schema 3", ArchiveBytes().NewClass("CThinFilmLayer", 3).NewClass("CComponent", 0).Append(fields).F(7.1)
                       .B(2).I(0).I(1).Append(tail), 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto layer = fixtures::LoadObject<CThinFilmLayer>(c.bytes.get());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->GetName(), "Old");
    EXPECT_EQ(layer->GetDensity(), 7.1);
    EXPECT_TRUE(layer->GetCalculateDensity());  // any nonzero value of any width
    // Schema 0 holds no indices, so its -1 is what the reader fills in, while the -1 of the schema
    // 2 case is a stored value.
    EXPECT_EQ(layer->GetDifferenceIndex(), c.difference);
    EXPECT_EQ(layer->GetAddedIndex(), c.added);
    EXPECT_EQ(layer->GetThickness(), 3.5);
    EXPECT_EQ(layer->GetThicknessUnits(), "microns");
  }
}

// ---- standards ----------------------------------------------------------------------------------

TEST(StandardArchive, Schema2ByteForByte) {
  const struct {
    const char* what;
    CStandard standard;
    ArchiveBytes expected;
  } cases[] = {
      {"bulk", BulkStandard(), BulkStandardArchive()},
      {"thin film", FilmStandard(), FilmStandardArchive()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bytes = testkit::StoreObject(c.standard);
    // The bytes are checked apart from the round trip, because a writer and a reader that change
    // the layout in the same way would still agree with each other.
    EXPECT_EQ(bytes, c.expected.get());
    const auto loaded = fixtures::LoadObject<CStandard>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), c.standard.GetName());
    EXPECT_TRUE(loaded->GetDate() == c.standard.GetDate());
    EXPECT_EQ(loaded->IsThinFilm(), c.standard.IsThinFilm());
    double minA = 0, maxA = 0, minB = 0, maxB = 0;
    loaded->GetMinMax(minA, maxA);
    c.standard.GetMinMax(minB, maxB);
    EXPECT_EQ(minA, minB);
    EXPECT_EQ(maxA, maxB);
    ASSERT_EQ(loaded->GetComponentCount(), c.standard.GetComponentCount());
    for (int i = 0; i < loaded->GetComponentCount(); ++i)
      EXPECT_TRUE(loaded->GetComponent(i) == c.standard.GetComponent(i));
    if (c.standard.IsThinFilm()) ExpectSameLayers(*loaded, c.standard);
  }
}

TEST(StandardArchive, Schema1StoresTheFlagInFourBytes) {
  // 0x100 has a zero low byte, so reading the flag as a single byte would give a bulk standard.
  // The layer is of schema 1 too: its flag takes two bytes and no CComponent record precedes its
  // name, which puts the component class at map index 5 instead of 6.
  const auto bytes = ArchiveBytes()
                         .NewClass("CStandard", 1).S("S1").D(0).F(kNoon14March2024).F(1.05).F(0.95).I(0x100).Count(1)
                         .NewClass("CThinFilmLayer", 1).Append(LayerNamePart("Layer 1")).F(2).W(0).I(-1).I(-1)
                         .F(1).S("microns").Append(NiCrComponents(5, true));
  const auto standard = fixtures::LoadObject<CStandard>(bytes.get());
  ASSERT_TRUE(standard);
  EXPECT_TRUE(standard->IsThinFilm());
  double fpMin = 0, fpMax = 0;
  standard->GetMinMax(fpMin, fpMax);
  EXPECT_EQ(fpMin, 0.95);
  EXPECT_EQ(fpMax, 1.05);
  ASSERT_NE(standard->GetLayerPtr(0), nullptr);
  EXPECT_EQ(standard->GetLayer(0).GetComponent(1).GetName(), "Cr");
}

// The thin-film standard of older archives reads as a CStandard and is written back as one.
TEST(StandardArchive, AThinFilmStandardReadsAsAStandard) {
  const auto standard = fixtures::LoadObject<CStandard>(ThinFilmStandardArchive().get());
  ASSERT_TRUE(standard);
  EXPECT_EQ(standard->GetRuntimeClass(), RUNTIME_CLASS(CStandard));
  EXPECT_TRUE(standard->IsThinFilm());
  EXPECT_EQ(standard->GetName(), "Old film");
  // Writing brings the record up to date: the class name CStandard, schema 2, and one byte for the
  // flag instead of four.
  const auto written = testkit::StoreObject(*standard);
  EXPECT_EQ(written, ArchiveBytes().NewClass("CStandard", 2).S("Old film").D(0).F(kNoon14March2024).F(1.01).F(0.99)
                         .B(1).Count(0).get());
}

// Schema 0: one more string after the date and no flag; a first element that is a layer makes
// the standard thin film, and then plain components and empty layers are dropped.
TEST(StandardArchive, Schema0TellsAThinFilmStandardByItsFirstElement) {
  // A tag of 0 brings the layer's class record; another value refers to it by map index. The
  // component class can be fixed at 5 because layer A, the first to use it, comes right after the
  // standard.
  const auto schema0Layer = [](WORD tag, const char* name, bool withComponents, bool newComponentClass) {
    ArchiveBytes b;
    if (tag == 0) b.NewClass("CThinFilmLayer", 0);
    else b.ClassRef(tag);
    b.Append(LayerNamePart(name)).F(1).W(0).F(1).S("microns");
    if (withComponents) b.Append(NiCrComponents(5, newComponentClass));
    else b.Count(0);
    return b;
  };
  // The extra string stands between the date and the window, so a reader that skipped over it too
  // late would take its bytes for the maximum.
  const auto header = ArchiveBytes().NewClass("CStandard", 0).S("S0").D(0).F(kNoon14March2024).S("comment")
                          .F(1.01).F(0.99);
  // Map indexes: 1 CStandard, 2 the standard, 3 CThinFilmLayer, 4 layer A, 5 CThinFilmComponent,
  // 6 and 7 its components, 8 CComponent, 9 the plain one, 10 the empty layer, 11 layer D.
  const auto film = ArchiveBytes()
                        .Append(header).Count(4)
                        .Append(schema0Layer(0, "A", true, true))
                        .NewClass("CComponent", 0).Append(ComponentFields("Plain", Amount(0.5, "%", 100)))
                        .Append(schema0Layer(3, "Empty", false, false))
                        .Append(schema0Layer(3, "D", true, false));
  const auto standard = fixtures::LoadObject<CStandard>(film.get());
  ASSERT_TRUE(standard);
  EXPECT_TRUE(standard->IsThinFilm());
  // Of four elements A and D remain: Plain is no layer and Empty has no components. Dropped
  // elements have still taken their map indexes, so the numbering has to count them.
  ASSERT_EQ(standard->GetComponentCount(), 2);
  EXPECT_EQ(standard->GetLayer(0).GetName(), "A");
  EXPECT_EQ(standard->GetLayer(1).GetName(), "D");
  EXPECT_EQ(standard->GetLayer(1).GetComponentCount(), 2);

  // A first element that is no layer: a bulk standard that keeps everything.
  const auto bulk = ArchiveBytes()
                        .Append(header).Count(2)
                        .NewClass("CComponent", 0).Append(ComponentFields("Fe", Amount(0.5, "%", 100)))
                        .NewClass("CThinFilmLayer", 0).Append(LayerNamePart("L")).F(1).W(0).F(1).S("microns").Count(0);
  // An empty layer is kept here, because Fe comes first and the dropping applies to thin-film
  // standards alone.
  const auto plain = fixtures::LoadObject<CStandard>(bulk.get());
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->IsThinFilm());
  EXPECT_EQ(plain->GetComponentCount(), 2);

  // Read without a class tag, a standard has no schema and reads the schema-0 layout.
  CStandard direct(true);
  // The body starts straight with the name, as there is no class record to carry a schema number.
  // The string after the date has to be present even when it is empty.
  const auto body = ArchiveBytes().S("Direct").D(0).F(kNoon14March2024).S("").F(1.01).F(0.99).Count(0);
  testkit::LoadArchive(body.get(), [&](CArchive& ar) { direct.Serialize(ar); });
  EXPECT_EQ(direct.GetName(), "Direct");
  // The object was constructed with true, but loading decides the kind, and a list without a first
  // element makes it bulk.
  EXPECT_FALSE(direct.IsThinFilm());
}

// ---- bad archives -------------------------------------------------------------------------------

// Every truncation of a good archive, and archives that put the wrong object where one belongs,
// end in the archive exception; the objects read before are freed (the sanitizer build checks).
TEST(StandardArchive, BadArchivesRaiseTheArchiveException) {
  const auto loadStandard = [](const std::vector<BYTE>& bytes) { fixtures::LoadObject<CStandard>(bytes); };
  const auto loadLayer = [](const std::vector<BYTE>& bytes) { fixtures::LoadObject<CThinFilmLayer>(bytes); };
  const auto loadComponent = [](const std::vector<BYTE>& bytes) { fixtures::LoadObject<CThinFilmComponent>(bytes); };
  const auto loadUnit = [](const std::vector<BYTE>& bytes) { fixtures::LoadObject<CUnit>(bytes); };

  const struct {
    const char* what;
    std::vector<BYTE> bytes;
    std::function<void(const std::vector<BYTE>&)> load;
  } goods[] = {
      {"film standard", FilmStandardArchive().get(), loadStandard},
      {"bulk standard", BulkStandardArchive().get(), loadStandard},
      {"thin-film standard of schema 1", ThinFilmStandardArchive().get(), loadStandard},
      {"layer", testkit::StoreObject(NiCrLayer()), loadLayer},
      {"thin-film component", testkit::StoreObject(ElementPercent(28, "Ni", 80)), loadComponent},
      {"unit", testkit::StoreObject(CUnit("ppm", 1e6)), loadUnit},
  };
  for (const auto& good : goods) {
    SCOPED_TRACE(good.what);
    // The lengths run from an empty archive to one byte short of the whole, so cuts fall inside
    // class names and numbers as well as between objects. The full length is left out because it
    // loads without an exception.
    for (size_t n = 0; n < good.bytes.size(); ++n) {
      const std::vector<BYTE> cut(good.bytes.begin(), good.bytes.begin() + static_cast<std::ptrdiff_t>(n));
      const auto e = testkit::Catch<CArchiveException>([&] { good.load(cut); });
      ASSERT_TRUE(e) << n << " bytes";
    }
  }

  // The header is complete, so reading gets as far as the component list and the exception comes
  // from what follows. It uses up map indexes 1 and 2; a class record right after the count gets 3
  // and its object 4.
  const auto standardHeader = ArchiveBytes().NewClass("CStandard", 2).S("Bad").D(0).F(0).F(1.01).F(0.99).B(0);
  const auto fe = ComponentFields("Fe", Amount(0.5, "%", 100));
  // An object or class of the wrong kind gives badClass. A null, a repeated object, or an object
  // where a class record belongs gives badIndex. ObjectRef(4) repeats Fe, ObjectRef(2) is the
  // standard or layer still being read, and ObjectRef(7) is the Ni that the layer at 4 already
  // holds. Accepting such a reference would leave one object with two owners. The huge count has
  // no elements behind it and must end in endOfFile.
  const struct {
    const char* what;
    ArchiveBytes bytes;
    std::function<void(const std::vector<BYTE>&)> load;
    int cause;
  } bads[] = {
      {"a unit among the components", ArchiveBytes().Append(standardHeader).Count(1).NewClass("CUnit", 0).S("%").F(100),
       loadStandard, CArchiveException::badClass},
      {"a null component", ArchiveBytes().Append(standardHeader).Count(1).Null(), loadStandard, CArchiveException::badIndex},
      {"one component twice", ArchiveBytes().Append(standardHeader).Count(2).NewClass("CComponent", 0).Append(fe).ObjectRef(4),
       loadStandard, CArchiveException::badIndex},
      {"the standard as its own component", ArchiveBytes().Append(standardHeader).Count(1).ObjectRef(2), loadStandard,
       CArchiveException::badIndex},
      {"a layer's component held by the standard too",
       ArchiveBytes().Append(standardHeader).Count(2).NewClass("CThinFilmLayer", 3).NewClass("CComponent", 0)
           .Append(LayerNamePart("L")).Append(LayerFieldsSchema3(1, false, -1, -1, 1, "microns")).Append(NiCrComponents(6, true))
           .ObjectRef(7),
       loadStandard, CArchiveException::badIndex},
      {"a plain component in a layer",
       ArchiveBytes().NewClass("CThinFilmLayer", 3).NewClass("CComponent", 0).Append(LayerNamePart("L"))
           .Append(LayerFieldsSchema3(1, false, -1, -1, 1, "microns")).Count(1).ClassRef(3).Append(fe),
       loadLayer, CArchiveException::badClass},
      {"a layer's class record naming a unit",
       ArchiveBytes().NewClass("CThinFilmLayer", 3).NewClass("CUnit", 0).Append(LayerNamePart("L")), loadLayer,
       CArchiveException::badClass},
      {"a layer's class record that is an object", ArchiveBytes().NewClass("CThinFilmLayer", 3).ObjectRef(2), loadLayer,
       CArchiveException::badIndex},
      {"a count past the end", ArchiveBytes().Append(standardHeader).Count(0xFFFFFFF0), loadStandard,
       CArchiveException::endOfFile},
      {"a component of schema 1", ArchiveBytes().Append(standardHeader).Count(1).NewClass("CComponent", 1).Append(fe),
       loadStandard, CArchiveException::badSchema},
  };
  for (const auto& bad : bads) {
    SCOPED_TRACE(bad.what);
    const auto e = testkit::Catch<CArchiveException>([&] { bad.load(bad.bytes.get()); });
    ASSERT_TRUE(e);
    // Checking the cause keeps a case from passing when it fails for another reason, such as
    // running out of bytes too early.
    EXPECT_EQ(e->m_cause, bad.cause);
  }
}
