// The archive forms of the X-ray system: schema 4 as it is written, and the earlier schemas from
// hand-made bytes.
#include "conditions/Fixtures.h"
#include "krshared/system/GainDacSetting.h"
#include "krshared/system/XRaySystem.h"

namespace {

using fixtures::Bytes;

// Reading an object from an archive first builds it with its default constructor, which loads and
// completes the machine settings. The tests therefore need a settings folder although they check
// archive bytes.
class XRaySystemArchive : public fixtures::SettingsFolder {
protected:
  // Reads the bytes as an object and returns it.
  static std::unique_ptr<CXRaySystem> ReadObject(const Bytes& bytes) {
    // The caller owns the result. An object of another class is deleted and gives null, so callers
    // check for null before they look at fields; an exception raised by the archive passes through
    // to them.
    CObject* object = nullptr;
    fixtures::Load(bytes.get(), [&](CArchive& ar) { ar >> object; });
    auto* system = dynamic_cast<CXRaySystem*>(object);
    if (!system) delete object;
    return std::unique_ptr<CXRaySystem>(system);
  }
  static void ExpectFields(const CXRaySystem& s, SPECTROMETER_MODEL model, STAGE_TYPE stage, STAGE_OPTIONS options,
                           DETECTOR_TYPE detector) {
    EXPECT_EQ(s.m_eModel, model);
    EXPECT_EQ(s.m_eStageType, stage);
    EXPECT_EQ(s.m_eStageOptions, options);
    EXPECT_EQ(s.m_eDetectorType, detector);
  }
};

// A condition body with no filter slots.
Bytes& ConditionBody(Bytes& b) {
  // The calls follow the order in which a condition is read, so none can be moved or left out
  // without shifting all that comes after it. The text "Gain" and the 20 are checked later as the
  // name and the voltage.
  b.S("Gain").D(20).F(0.1).D(0).F(10.0).D(0).F(40.96).F(0.02).D(2).D(0).D(1).D(0).D(0);
  for (int i = 0; i < 9; ++i) b.W(0);
  return b.W(0);
}

// A gain setting of schema 1: its class and the condition's, new or as references.
Bytes& GainSchema1(Bytes& b, WORD gain, WORD gainClass = 0, WORD conditionClass = 0) {
  // An archive writes a class with its name and schema once and refers to it by index afterwards.
  // An index of 0 therefore means that the class is new at this point. The condition's class comes
  // after that of the gain setting and before the body.
  if (gainClass) b.ClassRef(gainClass); else b.NewClass("CGainDacSetting", 1);
  if (conditionClass) b.ClassRef(conditionClass); else b.NewClass("CCondition", 2);
  // The gain value is last, so it is read correctly only if the whole condition before it was
  // consumed.
  return ConditionBody(b).W(gain);
}

// The body of the earliest layout, followed by three gain settings of schema 2.
Bytes& EarliestBody(Bytes& b, DWORD options, DWORD detector, DWORD positions, DWORD kind, WORD gainClass) {
  // Options, detector, positions and kind are the values the tests follow. The numbers 11 to 15
  // and "COM1" fill the other places of the layout and are not expected back.
  b.D(11).D(12).D(13).D(options).D(14).D(detector).D(positions).D(kind).D(15).S("COM1");
  // Gain settings of schema 2 carry just their value. The index for the second and third depends
  // on what came before in the archive: 4 after a class tag for the system, 2 without one.
  return b.NewClass("CGainDacSetting", 2).W(1).ClassRef(gainClass).W(2).ClassRef(gainClass).W(3);
}

} // namespace

TEST_F(XRaySystemArchive, Schema4IsFourDWordsAfterTheClassTag) {
  CXRaySystem system(FALSE);
  system.m_eModel = SM_CORVEX;
  system.m_eStageType = ST_R_THETA;
  system.m_eStageOptions = SO_CONTINUOUS_ROTATION;
  system.m_eDetectorType = DT_SDD;
  const auto bytes = fixtures::Store([&](CArchive& ar) { ar << &system; });
  Bytes expected;
  // The order is model, stage type, stage options, detector type: SM_CORVEX is 0, ST_R_THETA 5,
  // SO_CONTINUOUS_ROTATION 1 and DT_SDD 6. The enumerator values are part of the stored form, so
  // renumbering them would change the meaning of existing archives.
  expected.NewClass("CXRaySystem", 4).D(0).D(5).D(1).D(6);
  EXPECT_EQ(bytes, expected.get());

  CObject* object = nullptr;
  fixtures::Load(bytes, [&](CArchive& ar) { ar >> object; });
  std::unique_ptr<CXRaySystem> read(dynamic_cast<CXRaySystem*>(object));
  ASSERT_NE(read, nullptr);
  ExpectFields(*read, SM_CORVEX, ST_R_THETA, SO_CONTINUOUS_ROTATION, DT_SDD);
}

TEST_F(XRaySystemArchive, Schema3HasTheFormerBaseClassFirst) {
  Bytes b;
  // After the extra class tag come the same four values in the same order as in schema 4: 0, 3, 2,
  // 5.
  b.NewClass("CXRaySystem", 3).NewClass("CRegistryDataItem", 0).D(0).D(3).D(2).D(5);
  auto read = ReadObject(b);
  ASSERT_NE(read, nullptr);
  ExpectFields(*read, SM_CORVEX, ST_4_POSITION_DISK_TRAY, SO_FIXED_SAMPLE_LOCATION, DT_PIN_DIODE);
}

TEST_F(XRaySystemArchive, Schemas2And1DiscardTheirExtraWordsAndReadThreeGainSettings) {
  Bytes schema2;
  // The four sevens are the extra words of schema 2. They have to be skipped exactly, or the tag
  // of the gain class would be looked for in the middle of them.
  schema2.NewClass("CXRaySystem", 2).NewClass("CRegistryDataItem", 0).D(1).D(4).D(3).D(2);
  schema2.D(7).D(7).D(7).D(7);
  schema2.NewClass("CGainDacSetting", 2).W(1).ClassRef(4).W(2).ClassRef(4).W(3);
  auto read2 = ReadObject(schema2);
  ASSERT_NE(read2, nullptr);
  ExpectFields(*read2, SM_TAVRIN, ST_8_POSITION_DISK_TRAY, SO_STAGE_DOESNT_MOVE, DT_ECD);

  // Class indexes: 1 CXRaySystem, 2 its object, 3 CRegistryDataItem, 4 CGainDacSetting, 5 CCondition.
  Bytes schema1;
  // Schema 1 has three extra words, the nines, where schema 2 has four. Its gain settings are the
  // longer form with a condition in each.
  schema1.NewClass("CXRaySystem", 1).NewClass("CRegistryDataItem", 0).D(0).D(0).D(0).D(0).D(9).D(9).D(9);
  // The first gain setting introduces both classes and so gives them the indexes 4 and 5 that the
  // next two refer to. The gain settings take no object index, since the numbers run on from class
  // to class.
  GainSchema1(schema1, 111);
  GainSchema1(schema1, 222, 4, 5);
  GainSchema1(schema1, 333, 4, 5);
  auto read1 = ReadObject(schema1);
  ASSERT_NE(read1, nullptr);
  ExpectFields(*read1, SM_CORVEX, ST_SINGLE_POSITION, SO_USER_DEFINED_POSITIONS, DT_30MM_LN);
}

// The earliest layout, with and without its class tag.
TEST_F(XRaySystemArchive, TheEarliestLayoutMapsItsValues) {
  struct Case {
    DWORD options, detector, positions, kind;
    SPECTROMETER_MODEL model;
    STAGE_TYPE stage;
    STAGE_OPTIONS mappedOptions;
  };
  // Kinds 2, 3 and 4 give SM_CORVEX, the other kinds here SM_TAVRIN. Kinds 3 and 4 also settle the
  // stage, so the third row is an R-Theta stage despite its 8 positions; otherwise the position
  // count chooses it. Options 1, 2, 5 and 6 have a counterpart, while 0 and 7 become SO_NA. The
  // detector number is taken over as it is.
  const Case cases[] = {
      {1, 3, 10, 1, SM_TAVRIN, ST_10_POSITION_TRAY, SO_USER_DEFINED_POSITIONS},
      {2, 6, 20, 2, SM_CORVEX, ST_20_POSITION_TRAY, SO_CONTINUOUS_ROTATION},
      {5, 0, 8, 3, SM_CORVEX, ST_R_THETA, SO_STAGE_DOESNT_MOVE},
      {6, 1, 4, 4, SM_CORVEX, ST_Y_THETA, SO_FIXED_SAMPLE_LOCATION},
      {7, 2, 0, 9, SM_TAVRIN, ST_SINGLE_POSITION, SO_NA},
      {0, 5, 1, 0, SM_TAVRIN, ST_SINGLE_POSITION, SO_NA},
      {1, 4, 12, 0, SM_TAVRIN, ST_10_POSITION_TRAY, SO_USER_DEFINED_POSITIONS},  // 12 positions: left as it was
  };
  for (const Case& c : cases) {
    // Class indexes: 1 CXRaySystem, 2 its object, 3 CRegistryDataItem, 4 CGainDacSetting.
    Bytes tagged;
    tagged.NewClass("CXRaySystem", 0).NewClass("CRegistryDataItem", 0);
    auto read = ReadObject(EarliestBody(tagged, c.options, c.detector, c.positions, c.kind, 4));
    ASSERT_NE(read, nullptr);
    ExpectFields(*read, c.model, c.stage, c.mappedOptions, static_cast<DETECTOR_TYPE>(c.detector));

    // Without a class tag: 1 CRegistryDataItem, 2 CGainDacSetting.
    Bytes untagged;
    untagged.NewClass("CRegistryDataItem", 0);
    EarliestBody(untagged, c.options, c.detector, c.positions, c.kind, 2);
    // Serialize is called directly, so no class tag or schema precedes the data and the reader has
    // to recognise the layout itself. The object starts from its defaults, which is where the
    // 10-position tray of the last row comes from.
    CXRaySystem system(FALSE);
    fixtures::Load(untagged.get(), [&](CArchive& ar) { system.Serialize(ar); });
    ExpectFields(system, c.model, c.stage, c.mappedOptions, static_cast<DETECTOR_TYPE>(c.detector));
  }
}

TEST_F(XRaySystemArchive, BadArchivesRaiseTheArchiveException) {
  struct Case {
    const char* what;
    Bytes bytes;
    int cause;
  };
  Bytes truncated, wrongBase, wrongGain, future;
  // Each archive is valid up to a single point: the first ends after two of four values, the next
  // two name another class where the base or the gain class is due, and the last has a schema one
  // above the current 4.
  truncated.NewClass("CXRaySystem", 4).D(0).D(1);
  wrongBase.NewClass("CXRaySystem", 3).NewClass("CCondition", 2).D(0).D(1).D(2).D(3);
  wrongGain.NewClass("CXRaySystem", 2).NewClass("CRegistryDataItem", 0).D(0).D(1).D(2).D(3).D(0).D(0).D(0).D(0);
  wrongGain.NewClass("CFilter", 2).W(1);
  future.NewClass("CXRaySystem", 5).D(0).D(1).D(2).D(3);
  const Case cases[] = {
      {"truncated", truncated, CArchiveException::endOfFile},
      {"another base class", wrongBase, CArchiveException::badClass},
      {"another gain class", wrongGain, CArchiveException::badClass},
      {"a later schema", future, CArchiveException::badSchema},
  };
  for (const Case& c : cases) {
    auto e = testkit::Catch<CArchiveException>([&] { ReadObject(c.bytes); });
    ASSERT_NE(e, nullptr) << c.what;
    EXPECT_EQ(e->m_cause, c.cause) << c.what;
  }
}

TEST_F(XRaySystemArchive, GainSettings) {
  Bytes schema2;
  // A gain setting of schema 2 is a class tag and one WORD, hence the size below: 6 bytes of tag,
  // the class name and 2 bytes of value.
  schema2.NewClass("CGainDacSetting", 2).W(0x1234);
  CObject* object = nullptr;
  fixtures::Load(schema2.get(), [&](CArchive& ar) { ar >> object; });
  std::unique_ptr<CGainDacSetting> gain(dynamic_cast<CGainDacSetting*>(object));
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->m_wGainDac, 0x1234);
  EXPECT_EQ(schema2.get().size(), 2u + 6u + std::string("CGainDacSetting").size());

  Bytes schema1;
  GainSchema1(schema1, 111);
  object = nullptr;
  fixtures::Load(schema1.get(), [&](CArchive& ar) { ar >> object; });
  gain.reset(dynamic_cast<CGainDacSetting*>(object));
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->m_wGainDac, 111);
  EXPECT_EQ(gain->m_strName, "Gain");
  EXPECT_EQ(gain->m_dwVoltage, 20u);

  const CGainDacSetting copy(*gain);
  EXPECT_EQ(copy.m_wGainDac, 111);
  // The energy is not among the values written for the condition above. It is what construction
  // set, left alone by reading and carried over by the copy.
  EXPECT_EQ(copy.m_dwEnergy, 8041u);
  // Storing a gain setting writes nothing: it can be read from the older archives but is no longer
  // saved.
  EXPECT_TRUE(fixtures::Store([&](CArchive& ar) { gain->Serialize(ar); }).empty());
}
