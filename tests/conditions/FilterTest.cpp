/*
 * Checks how filters get identifiers, how they compare, and how they are stored in archives and
 * settings files. The identifiers come from CFilter::m_mapID, one table for the whole process that
 * maps names to numbers. Names registered by one test are still there in the next, so tests derive
 * the expected number from the current count, and only a separate process checks the first
 * numbers. Archive tests compare or load bytes written by hand; settings tests do the same with
 * the text of the machine file.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "Fixtures.h"
#include "krshared/conditions/ConditionResources.h"
#include "krshared/conditions/Filter.h"
#include "krshared/settings/RegReplacement.h"

using fixtures::Bytes;

namespace {

// The constructor registers the name, so a name used here for the first time takes the next
// identifier.
CFilter MakeFilter(const char* name, const char* material, double thickness) {
  CFilter filter(name);
  filter.m_strMaterial = material;
  filter.m_dThickness = thickness;
  return filter;
}

// What GetID returns for a name that is not in the table.
constexpr DWORD kUnregistered = 0xFFFFFFFFu;

} // namespace

// The identifiers that a table starting empty gives: 0 when they are 101, 102 and 101 again for
// "Aluminum", "Cu Thin" and "Aluminum", and an unnamed filter has none.
int CheckIdentifiersOfAnEmptyTable() {
  const bool bUnnamed = CFilter().GetID() == kUnregistered;
  // The declarators are initialized from left to right, which fixes the numbering. The third
  // repeats the first name and gets its number back.
  const CFilter a("Aluminum"), b("Cu Thin"), c("Aluminum");
  return bUnnamed && a.GetID() == 101 && b.GetID() == 102 && c.GetID() == 101 ? 0 : 1;
}

// The death-test child of the thread-safe style is a new run of this program: its table is empty.
TEST(FilterIdentifiers, NumberFrom101InAFreshProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The verdict travels as the exit code, because a failed expectation inside the child would not
  // be recorded in the parent.
  EXPECT_EXIT(std::exit(CheckIdentifiersOfAnEmptyTable()), ::testing::ExitedWithCode(0), "");
}

// A long-running reader meets many names: the table widens, so that a lookup stays a short walk,
// and every name keeps the number it got first.
TEST(FilterIdentifiers, ManyNamesKeepTheirNumbersAndShortLookups) {
  // Numbers are handed out as 101 plus the count of names so far: with three names in the table,
  // the next one gets 104.
  const DWORD first = static_cast<DWORD>(CFilter::m_mapID.GetCount()) + 101;
  constexpr int kNames = 20000;
  // Each temporary filter is destroyed at once, but its name stays registered.
  for (int i = 0; i < kNames; ++i) CFilter(CString("Many ") + std::to_string(i).c_str());
  // At least one bucket for every two names keeps the average chain at two entries or fewer; a
  // table of fixed size would fail here.
  EXPECT_GE(CFilter::m_mapID.GetHashTableSize(), static_cast<UINT>(CFilter::m_mapID.GetCount() / 2));
  // The samples include the first and last names, so numbers given early must have survived the
  // later growth.
  for (int i : {0, 1, 4999, kNames - 1}) {
    CFilter again(CString("Many ") + std::to_string(i).c_str());
    EXPECT_EQ(again.GetID(), first + static_cast<DWORD>(i)) << i;
  }
}

TEST(FilterIdentifiers, NamesRegisterOnConstructionAndLoadingOnly) {
  const DWORD next = static_cast<DWORD>(CFilter::m_mapID.GetCount()) + 101;
  CFilter named("Registry Test Alpha");
  EXPECT_EQ(named.GetID(), next);

  CFilter renamed(named);
  // Writing the field directly bypasses registration, so the new name is unknown to the table even
  // though the old one was registered.
  renamed.m_strName = "Registry Test Beta";
  EXPECT_EQ(renamed.GetID(), kUnregistered);  // copying and renaming register nothing
  CFilter assigned;
  assigned = renamed;
  EXPECT_EQ(assigned.GetID(), kUnregistered);
  assigned.Empty();
  EXPECT_TRUE(assigned.IsEmpty());

  // Storing through a CObject pointer writes the class tag, which the pointer extraction below
  // needs to create the object.
  const auto bytes = fixtures::Store([&](CArchive& ar) { ar << static_cast<const CObject*>(&renamed); });
  fixtures::Load(bytes, [&](CArchive& ar) {
    CFilter* loaded = nullptr;
    ar >> loaded;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetID(), next + 1);  // loading registers
    delete loaded;
  });
  // Nothing was done to this object, yet it now has an identifier: GetID looks up the current name
  // on each call and stores no number in the filter.
  EXPECT_EQ(renamed.GetID(), next + 1);

  const CFilter fromResource(IDS_NO_FILTER);
  EXPECT_EQ(fromResource.m_strName, "No Filter");
  EXPECT_NE(fromResource.GetID(), kUnregistered);
}

TEST(FilterIdentifiers, AMissingNameResourceRegistersTheEmptyName) {
  const CFilter unnamed(0u);  // no string 0
  EXPECT_TRUE(unnamed.m_strName.IsEmpty());
  EXPECT_NE(unnamed.GetID(), kUnregistered);
  // Once the empty name is in the table, default-constructed filters share its number for the rest
  // of the process. A check that they have none therefore needs a fresh table.
  EXPECT_EQ(CFilter().GetID(), unnamed.GetID());
}

TEST(FilterStates, EmptyAndNoFilter) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    const char* material;
    double thickness;
    bool bEmpty;
    bool bNoFilter;
  } cases[] = {
      {"", "", 0.0, true, true},         {"Aluminum", "Al", 0.0, false, true}, {"", "", 0.1, false, true},
      {"", "Al", 0.034, false, false},   {"", "Al", nan, false, false},        {"Cu", "", 0.0, false, true},
  };
  for (const Case& c : cases) {
    CFilter filter;
    filter.m_strName = c.name;
    filter.m_strMaterial = c.material;
    filter.m_dThickness = c.thickness;
    EXPECT_EQ(filter.IsEmpty(), c.bEmpty) << c.name << "/" << c.material << "/" << c.thickness;
    EXPECT_EQ(filter.IsNoFilter(), c.bNoFilter) << c.name << "/" << c.material << "/" << c.thickness;
  }
}

TEST(FilterComparisons, EqualityOrderAndXRFCompare) {
  const CFilter a = MakeFilter("Pd Thin", "Pd", 0.03);
  EXPECT_TRUE(a == MakeFilter("Pd Thin", "Pd", 0.03));
  EXPECT_TRUE(a != MakeFilter("pd thin", "Pd", 0.03));  // names are case-sensitive
  EXPECT_TRUE(a != MakeFilter("Pd Thin", "pd", 0.03));
  EXPECT_TRUE(a != MakeFilter("Pd Thin", "Pd", 0.030000001));
  EXPECT_TRUE(MakeFilter("Aluminum", "", 0) < MakeFilter("Cu Thin", "", 0));
  EXPECT_FALSE(MakeFilter("aluminum", "", 0) < MakeFilter("Cu Thin", "", 0));  // as strcmp: lower case last
  EXPECT_FALSE(a < a);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    CFilter left, right;
    bool bSame;
  } cases[] = {
      {MakeFilter("Glucose", "C6H12O6", 0.06), MakeFilter("Formaldehyde", "CH2O", 0.06), true},
      {MakeFilter("A", "Al", 0.1), MakeFilter("B", "Al", 0.10000001), false},
      {MakeFilter("A", "Al", nan), MakeFilter("A", "Al", nan), false},
      {MakeFilter("A", "Qq", 0.1), MakeFilter("B", "Qq", 0.1), true},  // the same text needs no parse
      {MakeFilter("A", "Qq", 0.1), MakeFilter("B", "Al", 0.1), false},  // unparsable
      {MakeFilter("A", "Al", 0.1), MakeFilter("B", "Cu", 0.1), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.left.XRFCompare(c.right), c.bSame) << c.left.m_strMaterial << " vs " << c.right.m_strMaterial;
  // Here the NaN thickness would fail a field comparison, so the result must come from recognizing
  // that both sides are the same object.
  const CFilter odd = MakeFilter("A", "Qq", nan);
  EXPECT_TRUE(odd.XRFCompare(odd));
}

TEST(FilterArchive, StoresNameMaterialThicknessAfterItsClassTag) {
  const CFilter filter = MakeFilter("Cu Thin", "Cu", 0.5);
  const auto bytes = fixtures::Store([&](CArchive& ar) { ar << static_cast<const CObject*>(&filter); });
  // The layout is the class tag with schema 2, the two strings, then the thickness as a double. A
  // change in this order needs a new schema number, or stored files become unreadable.
  EXPECT_EQ(bytes, Bytes().NewClass("CFilter", 2).S("Cu Thin").S("Cu").F(0.5).get());
}

// Schema 0 files hold Cellulose ten times too thick, schemas 0 and 1 under another formula; a body
// read without its class tag counts as older than both.
TEST(FilterArchive, CelluloseIsCorrectedByStoredSchema) {
  struct Case {
    int schema;  // -1: the body alone
    const char* name;
    double thickness;
    const char* wantMaterial;
    double wantThickness;
  } cases[] = {
      {0, "Cellulose", 0.6, "C6H12O6", 0.06},  {1, "Cellulose", 0.6, "C6H12O6", 0.6},
      {2, "Cellulose", 0.6, "C6H10O5", 0.6},   {-1, "Cellulose", 0.6, "C6H12O6", 0.06},
      {0, "Cellulose", 0.5, "C6H12O6", 0.5},   {0, "Aluminum", 0.6, "C6H10O5", 0.6},
  };
  for (const Case& c : cases) {
    Bytes body;
    body.S(c.name).S("C6H10O5").F(c.thickness);
    CFilter loaded;
    if (c.schema < 0) {
      // Calling Serialize directly reads no class tag, so the archive has no schema to report.
      fixtures::Load(body.get(), [&](CArchive& ar) { loaded.Serialize(ar); });
    } else {
      fixtures::Load(Bytes().NewClass("CFilter", static_cast<WORD>(c.schema)).Append(body).get(), [&](CArchive& ar) {
        CFilter* p = nullptr;
        ar >> p;
        ASSERT_NE(p, nullptr);
        // The archive allocates the object and leaves it to the caller, hence the copy and the
        // delete.
        loaded = *p;
        delete p;
      });
    }
    EXPECT_EQ(loaded.m_strName, c.name) << "schema " << c.schema;
    EXPECT_EQ(loaded.m_strMaterial, c.wantMaterial) << "schema " << c.schema << " " << c.name;
    EXPECT_EQ(loaded.m_dThickness, c.wantThickness) << "schema " << c.schema << " " << c.name;
  }
}

TEST(FilterArchive, ATruncatedBodyEndsWithEndOfFile) {
  // Only two of the eight thickness bytes are present, so the strings load and the double runs out
  // of data.
  const auto bytes = Bytes().NewClass("CFilter", 2).S("Cu Thin").S("Cu").W(0).get();
  auto e = testkit::Catch<CArchiveException>([&] {
    fixtures::Load(bytes, [](CArchive& ar) {
      CFilter* p = nullptr;
      ar >> p;
    });
  });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
}

class FilterSettings : public fixtures::SettingsFolder {};

TEST_F(FilterSettings, KeysUnderThePrefixAndANullFilterKeepsThem) {
  const CFilter filter = MakeFilter("Cu Thin", "Cu", 0.5);
  WriteToRegistry("Filters\\Test", &filter, "Hull Filter");
  // The thickness is stored as the eight bytes of the double, lowest first, followed by a readable
  // value: 0.5 is 3FE0000000000000 in hexadecimal.
  EXPECT_EQ(MachineFileText(),
            "[Filters\\Test]\n"
            "Hull Filter=true\n"
            "Hull Filter Name=Cu Thin\n"
            "Hull Filter Material=Cu\n"
            "Hull Filter Thickness=00 00 00 00 00 00 E0 3F (0.5)\n");

  // A null filter only switches the presence key to false; the details stay in the file.
  WriteToRegistry("Filters\\Test", nullptr, "Hull Filter");
  EXPECT_EQ(MachineFileText(),
            "[Filters\\Test]\n"
            "Hull Filter=false\n"
            "Hull Filter Name=Cu Thin\n"
            "Hull Filter Material=Cu\n"
            "Hull Filter Thickness=00 00 00 00 00 00 E0 3F (0.5)\n");

  // The filter must come from the heap, because reading a false presence key deletes it and sets
  // the pointer to null.
  CFilter* read = new CFilter(filter);
  ReadFromRegistry("Filters\\Test", read, "Hull Filter");
  EXPECT_EQ(read, nullptr);  // destroyed
  ReadFromRegistry("Filters\\Test", read, "Regular Filter");  // no presence key at all
  EXPECT_EQ(read, nullptr);
}

TEST_F(FilterSettings, ReadCreatesAFilterWithoutRegisteringIt) {
  // The presence key accepts "1" and "TRUE" as well as "true", and the thickness may be a plain
  // decimal without the byte form.
  WriteMachineFile(
      "[S]\nF=1\nF Name=Settings Only Filter\nF Material=Pd\nF Thickness=0.15\n"
      "[Partial]\nF=TRUE\nF Name=Partial Filter\n");
  CFilter* read = nullptr;
  ReadFromRegistry("S", read, "F");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_strName, "Settings Only Filter");
  EXPECT_EQ(read->m_strMaterial, "Pd");
  EXPECT_EQ(read->m_dThickness, 0.15);
  // Reading fills the fields without registering the name. The check works only as long as no
  // other code in this program constructs a filter of this name.
  EXPECT_EQ(read->GetID(), kUnregistered);

  read->m_strMaterial = "Al";  // a key that is missing leaves its field
  ReadFromRegistry("Partial", read, "F");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_strName, "Partial Filter");
  EXPECT_EQ(read->m_strMaterial, "Al");
  EXPECT_EQ(read->m_dThickness, 0.15);
  delete read;
}

TEST_F(FilterSettings, CelluloseFormulasOfTheOldFormAreCorrected) {
  struct Case {
    const char* name;
    const char* stored;
    const char* want;
  } cases[] = {
      {"Cellulose", "C6H10O5", "C6H12O6"}, {"Cellulose", "C6H1", "C6H12O6"}, {"Cellulose", "CH2", "CH2"},
      {"Cellulose", "C6H12O6", "C6H12O6"}, {"cellulose", "C6H10O5", "C6H10O5"},
  };
  for (const Case& c : cases) {
    WriteMachineFile(std::string("[S]\nF=true\nF Name=") + c.name + "\nF Material=" + c.stored + "\n");
    CFilter* read = nullptr;
    ReadFromRegistry("S", read, "F");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_strMaterial, c.want) << c.name << " " << c.stored;
    delete read;
  }
}
