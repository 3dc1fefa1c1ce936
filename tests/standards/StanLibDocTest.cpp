/*
 * Takes a standards library document through filling, unit checks, archiving, and opening and
 * saving as a file. Several tests get a document's bytes through Store and hand them to other
 * documents through Load, with the added-ratio conversion on or off on either side, to tell the
 * form in the file from the form in memory. The conversion has to be chosen before a document is
 * stored or loaded. User settings and the list of shown message boxes are state outside the
 * documents, so the fixture sets both up afresh.
 */
#include <cmath>
#include <limits>
#include <memory>

#include "Fixtures.h"
#include "krshared/settings/RegReplacement.h"
#include "krshared/standards/StanLibDoc.h"
#include "platform/MessageBox.h"
#include "testkit/SettingsFolder.h"

using fixtures::ElementPercent;
using fixtures::Percent;
using testkit::Catch;

namespace {

// The settings live in a folder of the test's own, and no message box is left from before.
class StanLibDocTest : public testkit::SettingsFolder {
protected:
  // Some tests expect exactly one box, so a box left over from another test would break their
  // count.
  void SetUp() override { MessageBoxService::Reset(); }
  void TearDown() override { MessageBoxService::Reset(); }

  static std::vector<BYTE> Store(CStanLibDoc& doc) {
    return testkit::StoreArchive([&](CArchive& ar) { doc.Serialize(ar); });
  }
  static void Load(CStanLibDoc& doc, const std::vector<BYTE>& bytes) {
    testkit::LoadArchive(bytes, [&](CArchive& ar) { doc.Serialize(ar); });
  }
};

// The unit has the factor 1, so the base value is the ratio itself: 0.1 means 0.1 parts added to 1
// part of the other components together.
CComponent AddedComponent(double ratio) {
  CComponent added(CDouble(ratio), "CaO", kCertificationAdded);
  added.SetAmount(ratio, 1, kAddedRatioUnit, 1);
  return added;
}

// Fe and Ni in "%" with an added component of the given ratio.
CStandard* SpikedSteel(double fe, double ni, double ratio, const char* name = "Spiked") {
  auto* standard = new CStandard(name, false, 0.99, 1.01);
  standard->SetDateModified("2024-03-14 12:00");
  standard->AddComponent(Percent("Fe", fe * 100));
  standard->AddComponent(Percent("Ni", ni * 100, "difference"));
  standard->AddComponent(AddedComponent(ratio));
  return standard;
}

// A thin-film standard whose first layer holds an added component.
CStandard* SpikedFilm() {
  auto* standard = new CStandard("Film", true, 0.98, 1.02);
  standard->SetDateModified("2024-03-14 12:00");
  CThinFilmLayer layer("Layer 1", 2.5, "microns", 8.4, true);
  layer.AddComponent(ElementPercent(28, "Ni", 75));
  CThinFilmComponent added(20, "Ca");
  added.SetCertification("ADDED");
  // The mixture is 1 + 1.0 = 2 parts, so converting this layer means halving, which floating point
  // does exactly.
  added.SetAmount(1.0, 1, kAddedRatioUnit, 1);
  layer.AddComponent(added);
  standard->AddComponent(layer);
  return standard;
}

double Base(const CStandard& standard, int index) { return standard.GetComponent(index).GetAmount().GetBaseData(); }

} // namespace

TEST_F(StanLibDocTest, FPWindowComesFromTheUserSettingsWithDefaults) {
  {
    CStanLibDoc doc;
    EXPECT_DOUBLE_EQ(doc.GetFPMin().GetBaseData(), 0.99);
    EXPECT_DOUBLE_EQ(doc.GetFPMax().GetBaseData(), 1.01);
  }
  const CRegReplacement settings;
  ASSERT_TRUE(settings.SetUserValue("Standards Library", "FP Min", 0.95));
  // Text that is no number must not count as a window limit: the maximum falls back to 1.01 while
  // the stored minimum of 0.95 is used.
  ASSERT_TRUE(settings.SetUserValue("Standards Library", "FP Max", "wide"));
  CStanLibDoc doc;
  EXPECT_DOUBLE_EQ(doc.GetFPMin().GetBaseData(), 0.95);
  EXPECT_DOUBLE_EQ(doc.GetFPMax().GetBaseData(), 1.01);
  // This value is stored after the document was built, so seeing 1.05 at the end shows that
  // DeleteContents reads the settings again.
  ASSERT_TRUE(settings.SetUserValue("Standards Library", "FP Max", 1.05));
  doc.AddNewStandard(new CStandard());
  // A current standard is set first, so the null check below shows that emptying the library also
  // drops this pointer, which would otherwise dangle.
  doc.SetCurrentStandard(doc.GetStandard(0));
  doc.DeleteContents();
  EXPECT_EQ(doc.GetStandardCount(), 0);
  EXPECT_EQ(doc.GetCurrentStandard(), nullptr);
  EXPECT_DOUBLE_EQ(doc.GetFPMax().GetBaseData(), 1.05);
}

TEST_F(StanLibDocTest, NewStandardsGetUniqueNamesAndMarkTheTitle) {
  CStanLibDoc doc;
  doc.SetTitle("Library");
  doc.AddNewStandard(new CStandard("Steel", false, 0.99, 1.01));
  doc.AddNewStandard(new CStandard("Steel", false, 0.99, 1.01));
  // The third Steel collides with the first, and as Steel<New> with the second, so it gets the
  // suffix twice.
  EXPECT_TRUE(doc.AddNewStandard(new CStandard("Steel", false, 0.99, 1.01)));
  doc.AddNewStandard(new CStandard("steel", false, 0.99, 1.01));
  ASSERT_EQ(doc.GetStandardCount(), 4);
  EXPECT_EQ(doc.GetStandard(1)->GetName(), "Steel<New>");
  EXPECT_EQ(doc.GetStandard(2)->GetName(), "Steel<New><New>");
  EXPECT_EQ(doc.GetStandard(3)->GetName(), "steel");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle(), "Library*");  // one marker for four changes
  doc.SetModifiedFlag(FALSE);
  EXPECT_EQ(doc.GetTitle(), "Library");
  // Clearing the flag again must not cut another character off a title that has no marker left.
  doc.SetModifiedFlag(FALSE);
  EXPECT_EQ(doc.GetTitle(), "Library");
}

TEST_F(StanLibDocTest, CurrentStandardIsOneOfTheLibrary) {
  CStanLibDoc doc;
  doc.AddNewStandard(new CStandard("A", false, 0.99, 1.01));
  doc.AddNewStandard(new CStandard("B", false, 0.99, 1.01));
  // It has the name and window of the first standard but is another object: the library looks
  // standards up by address, not by content.
  CStandard stranger("A", false, 0.99, 1.01);
  EXPECT_EQ(doc.FindStandard(doc.GetStandard(1)), 1);
  EXPECT_EQ(doc.FindStandard(&stranger), -1);
  EXPECT_TRUE(doc.SetCurrentStandard(doc.GetStandard(1)));
  EXPECT_FALSE(doc.SetCurrentStandard(&stranger));
  EXPECT_EQ(doc.GetCurrentStandard(), doc.GetStandard(1));
  EXPECT_TRUE(doc.IsStandardNameDuplicated("B"));
  EXPECT_FALSE(doc.IsStandardNameDuplicated("b"));
  EXPECT_NE(Catch<CInvalidArgException>([&] { doc.GetStandard(2); }), nullptr);
}

TEST_F(StanLibDocTest, FindUnitIgnoresCase) {
  CStanLibDoc doc;
  ASSERT_NE(doc.GetUnitConfig().Add("ppb", 1e9), nullptr);
  CUnit unit("x", 3);
  EXPECT_TRUE(doc.FindUnit("PPM", &unit));
  EXPECT_EQ(unit, CUnit("ppm", 1e6));
  EXPECT_TRUE(doc.FindUnit("Ppb", &unit));
  EXPECT_EQ(unit, CUnit("ppb", 1e9));
  // A miss must leave the output alone, so the unit still holds the ppb of the lookup before.
  EXPECT_FALSE(doc.FindUnit("ppt", &unit));
  EXPECT_EQ(unit, CUnit("ppb", 1e9));
}

TEST_F(StanLibDocTest, UnitConformityAsksOncePerUnitAndConvertsEveryComponent) {
  CStanLibDoc doc;
  for (const char* name : {"One", "Two"}) {
    auto* standard = new CStandard(name, false, 0.99, 1.01);
    // This ppm has the factor 10000 where the configuration has 1e6, so the base value of 5 ppm is
    // 0.0005 here.
    CComponent trace(CDouble(5, 10000, "ppm"), "Pb", "Certified");
    standard->AddComponent(trace);
    trace.SetAmount("7", true);  // typed: the text stays the value in the new unit
    standard->AddComponent(trace);
    standard->AddComponent(Percent("Fe", 99));
    doc.AddNewStandard(standard);
  }
  doc.CheckUnitConformity();
  const auto boxes = MessageBoxService::Shown();
  // Four components in two standards carry the differing ppm, yet one box covers them all. The %
  // of Fe agrees with the configuration and raises none.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Would you like to replace unit 'ppm' with the one currently defined by System Configuration?");
  EXPECT_EQ(boxes[0].Buttons(), static_cast<UINT>(MB_OK));
  for (int s = 0; s < 2; ++s) {
    const CStandard& standard = *doc.GetStandard(s);
    EXPECT_EQ(standard.GetComponentUnit(0), CUnit("ppm", 1e6));
    // The base value 0.0005 now reads as 500 ppm, whereas the typed 7 is divided by the new
    // factor: 7 / 1e6.
    EXPECT_DOUBLE_EQ(Base(standard, 0), 5.0 / 10000);  // a plain value keeps its base value
    EXPECT_DOUBLE_EQ(Base(standard, 1), 7e-6);          // a typed value is read again
    EXPECT_EQ(standard.GetComponentUnit(2), CUnit("%", 100));
  }
  doc.CheckUnitConformity();
  EXPECT_EQ(MessageBoxService::Shown().size(), 1u);
}

TEST_F(StanLibDocTest, AddedRatioIsWrittenAsFractionsOfTheMixtureAndReadBack) {
  CStanLibDoc doc;
  doc.SetAddedRatioConversion(1);
  // Writing divides by 1 + ratio, here 1.1: Fe becomes 0.818, Ni 0.091 and the added part 0.1 /
  // 1.1 = 0.091, which add up to 1.
  doc.AddNewStandard(SpikedSteel(0.9, 0.1, 0.1));
  const std::vector<BYTE> bytes = Store(doc);
  const CStandard& kept = *doc.GetStandard(0);
  EXPECT_NEAR(Base(kept, 0), 0.9, 1e-15);
  EXPECT_EQ(kept.GetComponentUnit(2), CUnit(kAddedRatioUnit, 1));
  EXPECT_NEAR(Base(kept, 2), 0.1, 1e-15);

  // A document without the conversion takes the numbers as they stand, and so shows what the file
  // holds.
  CStanLibDoc plain;
  Load(plain, bytes);
  const CStandard& file = *plain.GetStandard(0);
  EXPECT_DOUBLE_EQ(Base(file, 0), 0.9 / 1.1);
  EXPECT_DOUBLE_EQ(Base(file, 1), 0.1 / 1.1);
  EXPECT_DOUBLE_EQ(Base(file, 2), 0.1 / 1.1);
  EXPECT_EQ(file.GetComponentUnit(0), CUnit("%", 100));
  EXPECT_EQ(file.GetComponentUnit(2), CUnit("%", 100));
  EXPECT_EQ(file.GetAddedIndex(), -1);  // without the conversion the document sets no index
  EXPECT_EQ(file.GetDifferenceIndex(), -1);

  // Reading reverses the step: the ratio is f / (1 - f) = 0.0909 / 0.9091 = 0.1, and the other
  // components are scaled back up by 1.1.
  CStanLibDoc converted;
  converted.SetAddedRatioConversion(1);
  Load(converted, bytes);
  const CStandard& memory = *converted.GetStandard(0);
  EXPECT_DOUBLE_EQ(Base(memory, 0), 0.9);
  EXPECT_DOUBLE_EQ(Base(memory, 1), 0.1);
  EXPECT_DOUBLE_EQ(Base(memory, 2), 0.1);
  EXPECT_EQ(memory.GetComponentUnit(2), CUnit(kAddedRatioUnit, 1));
  EXPECT_EQ(memory.GetAddedIndex(), 2);
  EXPECT_EQ(memory.GetDifferenceIndex(), 1);
}

TEST_F(StanLibDocTest, ThinFilmLayersAreConvertedOneByOne) {
  CStanLibDoc doc;
  doc.SetAddedRatioConversion(1);
  doc.AddNewStandard(SpikedFilm());
  const std::vector<BYTE> bytes = Store(doc);
  CStanLibDoc plain;
  Load(plain, bytes);
  const CThinFilmLayer& file = plain.GetStandard(0)->GetLayer(0);
  EXPECT_DOUBLE_EQ(file.GetComponent(0).GetAmount().GetBaseData(), 0.375);
  EXPECT_DOUBLE_EQ(file.GetComponent(1).GetAmount().GetBaseData(), 0.5);
  EXPECT_EQ(file.GetComponent(1).GetAmount().GetUnit(), CUnit("%", 100));

  CStanLibDoc converted;
  converted.SetAddedRatioConversion(1);
  Load(converted, bytes);
  const CThinFilmLayer& memory = converted.GetStandard(0)->GetLayer(0);
  EXPECT_DOUBLE_EQ(memory.GetComponent(0).GetAmount().GetBaseData(), 0.75);
  EXPECT_DOUBLE_EQ(memory.GetComponent(1).GetAmount().GetBaseData(), 1.0);
  EXPECT_EQ(memory.GetAddedIndex(), 1);
  EXPECT_EQ(converted.GetStandard(0)->GetAddedIndex(), -1);  // the standard's own index is the layers' business
}

TEST_F(StanLibDocTest, WithoutTheConversionAmountsAndIndicesStayAsTheyAre) {
  CStanLibDoc doc;
  CStandard* standard = SpikedSteel(0.9, 0.1, 0.1);
  // With three components, 7 cannot be the result of a search, so finding it again after Store
  // shows that the index was not recomputed.
  standard->SetAddedIndex(7);
  doc.AddNewStandard(standard);
  CStanLibDoc copy;
  Load(copy, Store(doc));
  EXPECT_EQ(standard->GetAddedIndex(), 7);
  const CStandard& read = *copy.GetStandard(0);
  EXPECT_DOUBLE_EQ(Base(read, 0), 0.9);
  EXPECT_EQ(read.GetComponentUnit(2), CUnit(kAddedRatioUnit, 1));
  EXPECT_EQ(read.GetAddedIndex(), -1);
}

namespace {

// Memory that refuses to grow past a limit, like a full disk.
class FullFile : public CMemFile {
public:
  explicit FullFile(ULONGLONG limit) : m_limit(limit) {}
  // The check comes before the write, so a refused block leaves no part of itself behind. Filling
  // the file exactly to the limit is allowed.
  void Write(const void* lpBuf, UINT nCount) override {
    if (GetLength() + nCount > m_limit) AfxThrowFileException(CFileException::diskFull);
    CMemFile::Write(lpBuf, nCount);
  }

private:
  ULONGLONG m_limit;
};

} // namespace

TEST_F(StanLibDocTest, SaveFailingMidwayLeavesTheStandardsInMemoryForm) {
  CStanLibDoc doc;
  doc.SetAddedRatioConversion(1);
  // A ratio of 1.0 turns the conversion into halving and doubling, exact in binary, so the checks
  // below can ask for equality without a tolerance.
  for (int i = 0; i < 20; ++i) doc.AddNewStandard(SpikedSteel(0.75, 0.25, 1.0));
  FullFile file(600);
  EXPECT_NE(Catch<CFileException>([&] {
              // The small buffer makes the archive pass data on during Serialize, so the limit can
              // be met while standards are still being written and not just at Close.
              CArchive ar(&file, CArchive::store, 64);
              doc.Serialize(ar);
              ar.Close();
            }),
            nullptr);
  for (int i = 0; i < doc.GetStandardCount(); ++i) {
    const CStandard& standard = *doc.GetStandard(i);
    EXPECT_EQ(Base(standard, 0), 0.75);
    EXPECT_EQ(Base(standard, 1), 0.25);
    EXPECT_EQ(Base(standard, 2), 1.0);
    EXPECT_EQ(standard.GetComponentUnit(2), CUnit(kAddedRatioUnit, 1));
  }
}

TEST_F(StanLibDocTest, AddedFractionWithoutARatioRefusesTheFile) {
  // For these, f / (1 - f) gives no ratio: 1.0 divides by zero, 1.5 yields -3, and NaN makes
  // ordered comparisons false, so a check such as f >= 1 alone would let it through.
  for (const double fraction : {1.0, 1.5, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(fraction);
    CStanLibDoc writer;  // without the conversion the fraction is written as it stands
    CStandard* standard = SpikedSteel(0.5, 0.5, 0);
    standard->GetComponent(2).SetAmount(fraction, 100, "%", 1);
    writer.AddNewStandard(standard);
    const std::vector<BYTE> bytes = Store(writer);
    CStanLibDoc reader;
    reader.SetAddedRatioConversion(1);
    const auto e = Catch<CArchiveException>([&] { Load(reader, bytes); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
  }
}

TEST_F(StanLibDocTest, LibraryFileMatchesGoldenAndReadsBackByteForByte) {
  CStanLibDoc doc;
  doc.SetAddedRatioConversion(1);
  ASSERT_NE(doc.GetUnitConfig().Add("ppb", 1e9), nullptr);
  doc.AddNewStandard(SpikedSteel(0.75, 0.25, 1.0, "Steel"));
  doc.AddNewStandard(SpikedFilm());
  const std::vector<BYTE> bytes = Store(doc);
  EXPECT_TRUE(testkit::MatchesGolden("standards/library.stl", std::string(bytes.begin(), bytes.end())));

  CStanLibDoc read;
  read.SetAddedRatioConversion(1);
  Load(read, bytes);
  ASSERT_EQ(read.GetStandardCount(), 2);
  EXPECT_EQ(read.GetStandard(0)->GetName(), "Steel");
  ASSERT_NE(read.GetUnitConfig().Find("ppb"), nullptr);  // the configuration is read, not reset
  // Equal bytes need a round trip without rounding. The ratio 1.0 in both standards provides it:
  // halved on writing, doubled on reading, halved again here.
  EXPECT_EQ(Store(read), bytes);
}

TEST_F(StanLibDocTest, OpeningABadFileReportsItAndLeavesAnEmptyLibrary) {
  CStanLibDoc doc;
  doc.AddNewStandard(SpikedSteel(0.75, 0.25, 1.0));
  std::vector<BYTE> bytes = Store(doc);
  // The first half is well formed, so reading starts normally and fails on the way. Nothing read
  // up to then may stay in the library.
  bytes.resize(bytes.size() / 2);
  const std::string path = m_dir.file("cut.stl");
  testkit::WriteFile(path, std::string(bytes.begin(), bytes.end()));
  CStanLibDoc opened;
  EXPECT_FALSE(opened.OnOpenDocument(path.c_str()));
  EXPECT_EQ(opened.GetStandardCount(), 0);
  EXPECT_FALSE(opened.IsModified());
  EXPECT_EQ(MessageBoxService::Shown().size(), 1u);
}

TEST_F(StanLibDocTest, DocumentIsCreatableByName) {
  std::unique_ptr<CObject> object(CRuntimeClass::FromName("CStanLibDoc")->CreateObject());
  EXPECT_NE(dynamic_cast<CStanLibDoc*>(object.get()), nullptr);
}

TEST_F(StanLibDocTest, SavingClearsTheMarkerAndAFailedSaveKeepsIt) {
  CStanLibDoc doc;
  doc.SetTitle("Untitled");
  doc.AddNewStandard(SpikedSteel(0.75, 0.25, 1.0));
  EXPECT_FALSE(doc.DoSave(nullptr));  // no file name can be asked for here
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle(), "Untitled*");
  // The folder does not exist, so the file cannot be created. Flag and title marker have to
  // survive, because the changes are still unsaved.
  EXPECT_FALSE(doc.DoSave(m_dir.file("no/such/folder/lib.stl").c_str()));
  EXPECT_TRUE(doc.IsModified());
  const std::string path = m_dir.file("lib.stl");
  ASSERT_TRUE(doc.DoSave(path.c_str()));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle(), "lib.stl");
  CStanLibDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
  EXPECT_EQ(opened.GetStandardCount(), 1);
  EXPECT_FALSE(opened.IsModified());
}
