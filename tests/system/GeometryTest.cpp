/*
 * Checks the geometry settings: defaults by detector, the way through a section of the machine
 * settings, the archive bytes, and the object that holds a geometry for each of two models.
 * Loading takes the keys that exist, keeps the defaults for the others and completes the section,
 * which follows the configured model unless a path hint names another. Sample supplies values
 * unlike the defaults, such as anode 42 against 45, so a field lost on the way shows in a
 * comparison.
 */
#include "conditions/Fixtures.h"
#include "krshared/settings/RegPathHint.h"
#include "krshared/settings/RegReplacement.h"
#include "krshared/system/MultiModelSystemGeometry.h"

namespace {

class Geometry : public fixtures::SettingsFolder {};

// Built with false, so it neither reads nor writes settings. The value 0.1 has no exact binary
// form, which makes it a useful probe for the way through text and back.
CSystemGeometry Sample() {
  CSystemGeometry g(false);
  g.m_dwAnode = 42;
  g.m_dDetectorWindow = 8.0;
  g.m_dTubeWindow = 125.0;
  g.m_dElectronIncidentAngle = 60.0;
  g.m_dDetectorTakeoffAngle = 40.0;
  g.m_dTubeIncidentAngle = 50.5;
  g.m_dTubeTakeoffAngle = 0.1;
  return g;
}

} // namespace

TEST_F(Geometry, DefaultsFollowTheDetector) {
  const CSystemGeometry sdd(false, DT_SDD);
  EXPECT_EQ(sdd.m_dDetectorWindow, 12.5);
  const CSystemGeometry pcd(false);
  EXPECT_EQ(pcd.m_dDetectorWindow, 7.62);
  EXPECT_EQ(pcd.m_dwAnode, 45u);
  EXPECT_EQ(pcd.m_dTubeWindow, 76.0);
  EXPECT_EQ(pcd.m_dTubeTakeoffAngle, 20.0);
}

TEST_F(Geometry, AMissingKeyKeepsItsDefaultAndTheSectionIsCompleted) {
  // The model is written in capitals and the section is not, yet they are matched. Six of the
  // seven keys are given; Tube Takeoff Angle is left out, keeps its default of 20 and is then
  // added.
  WriteMachineFile("[X-Ray System]\nModel=CORVEX\n[Geometry\\Corvex]\nAnode=74\n"
                   "Tube Window Thickness=125\nDetector Window Thickness=8\nElectron Incident Angle=60\n"
                   "Detector Takeoff Angle=40\nTube Incident Angle=50.5\n");
  const CSystemGeometry g;
  EXPECT_EQ(g.m_dwAnode, 74u);
  EXPECT_EQ(g.m_dTubeWindow, 125.0);
  EXPECT_EQ(g.m_dTubeTakeoffAngle, 20.0);
  CRegReplacement reg;
  CStringArray keys;
  reg.GetMachineKeys("Geometry\\Corvex", keys);
  EXPECT_EQ(keys.GetSize(), 7);
  EXPECT_TRUE(reg.MachineKeyExists("Geometry\\Corvex", "Tube Takeoff Angle"));
  EXPECT_FALSE(reg.MachineSectionExists("Geometry\\TAVRIN"));
}

TEST_F(Geometry, AHintNamesTheSection) {
  const CSystemGeometry written = Sample();
  // The same hint must go to saving and loading. Without one the section would follow the model,
  // which is why the TAVRIN section has to be absent at the end.
  CRegPathHint hint("Somewhere");
  written.SaveToRegistry(&hint);
  CSystemGeometry read(false);
  read.LoadFromRegistry(&hint);
  EXPECT_TRUE(read == written);
  EXPECT_FALSE(CRegReplacement().MachineSectionExists("Geometry\\TAVRIN"));
}

TEST_F(Geometry, ArchiveIsAnAnodeAndSixDoubles) {
  const CSystemGeometry g = Sample();
  const auto bytes = fixtures::Store([&](CArchive& ar) { ar << &g; });
  fixtures::Bytes expected;
  expected.NewClass("CSystemGeometry", 0).D(42).F(8.0).F(125.0).F(60.0).F(40.0).F(50.5).F(0.1);
  EXPECT_EQ(bytes, expected.get());
  // The tag of a new class takes 6 bytes, a WORD each for the marker, the schema and the name
  // length, and then the name. What remains is 4 bytes for the anode and 6 * 8 for the doubles.
  EXPECT_EQ(bytes.size() - (6 + std::string("CSystemGeometry").size()), 52u);

  // Created by name, the geometry reads the settings first; the archive then overwrites it.
  CObject* object = nullptr;
  fixtures::Load(bytes, [&](CArchive& ar) { ar >> object; });
  std::unique_ptr<CSystemGeometry> read(dynamic_cast<CSystemGeometry*>(object));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(*read == g);
  EXPECT_TRUE(CRegReplacement().MachineSectionExists("Geometry\\TAVRIN"));

  // One byte less leaves the last double incomplete, so reading must end in the exception and not
  // in a geometry with a partial value.
  std::vector<BYTE> truncated = bytes;
  truncated.resize(truncated.size() - 1);
  auto e = testkit::Catch<CArchiveException>([&] {
    CObject* o = nullptr;
    fixtures::Load(truncated, [&](CArchive& ar) { ar >> o; });
    delete o;
  });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
}

TEST_F(Geometry, BothModelsInTheirOwnSections) {
  CMultiModelSystemGeometry both;
  EXPECT_TRUE(CRegReplacement().MachineSectionExists("Geometry\\Corvex"));
  EXPECT_TRUE(CRegReplacement().MachineSectionExists("Geometry\\Tavrin"));
  *both.GetGeometry(0) = Sample();
  both.SaveToRegistry(nullptr);
  const CMultiModelSystemGeometry reloaded;
  EXPECT_TRUE(reloaded == both);
  // Only geometry 0 was replaced. Geometry 1 must still differ from the sample, or both would have
  // been saved to the same section.
  EXPECT_TRUE(*reloaded.GetGeometry(0) == Sample());
  EXPECT_FALSE(*reloaded.GetGeometry(1) == Sample());
  // Valid indexes are 0 and 1; those just outside at both ends raise the exception.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { both.GetGeometry(2); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { both.GetGeometry(-1); }));

  // Assigning to itself keeps both geometries.
  both = both;
  ASSERT_EQ(both.m_geometries.GetSize(), 2);
  EXPECT_TRUE(*both.GetGeometry(0) == Sample());
  CMultiModelSystemGeometry copy(both);
  EXPECT_TRUE(copy == both);
  // A copy must own geometries of its own. With shared pointers the change of the anode below
  // would reach both objects and they would still compare equal.
  EXPECT_NE(copy.GetGeometry(0), both.GetGeometry(0));
  copy.GetGeometry(1)->m_dwAnode = 1;
  EXPECT_TRUE(copy != both);
}
