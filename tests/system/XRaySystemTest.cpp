/*
 * Checks CXRaySystem against the machine settings: its defaults, the parsing of model and stage
 * texts, the test conditions generated for a detector, and copying and comparing. An object built
 * with FALSE stays at its defaults, while TRUE or no argument loads the file and writes back what
 * was missing or refused. Most tests therefore prepare the file, construct an object, and look at
 * both its fields and the file. The power supply limits and the display strings need no settings
 * folder and are tested without the fixture.
 */
#include "krshared/settings/RegReplacement.h"
#include "krshared/system/GainDacSetting.h"
#include "krshared/system/SystemResources.h"
#include "krshared/system/XRaySystem.h"
#include "conditions/Fixtures.h"

namespace {

class XRaySystem : public fixtures::SettingsFolder {
protected:
  // A complete settings file, then one key changed (or removed, for a null value).
  void WriteCompleteFileWith(const char* section, const char* key, const char* value) {
    // The temporary object writes the complete file first, so the load under test meets one
    // changed or absent key and nothing else out of the ordinary.
    CXRaySystem(TRUE);
    CRegReplacement reg;
    if (value)
      reg.SetMachineValue(section, key, value);
    else
      reg.RemoveMachineKey(section, key);
  }
};

} // namespace

TEST_F(XRaySystem, DefaultsWithoutLoading) {
  const CXRaySystem system(FALSE);
  EXPECT_EQ(system.m_eModel, SM_TAVRIN);
  EXPECT_EQ(system.m_eStageType, ST_10_POSITION_TRAY);
  EXPECT_EQ(system.m_eStageOptions, SO_NA);
  EXPECT_EQ(system.m_eDetectorType, DT_PCD);
  EXPECT_TRUE(system.m_bHardwarePresent);
  EXPECT_EQ(system.m_wSettings[2], 32500);
  EXPECT_EQ(system.m_ecalCondition.m_dwEnergy, 8041u);
  // A position of -1 stands until a load replaces it with the last tray position.
  EXPECT_EQ(system.m_ecalCondition.m_lPosition, -1);
  EXPECT_TRUE(system.m_stabilityCondition.m_bSaveReport);
  // The path is made of the data folder, the model name and a fixed tail, so it depends on the
  // temporary folder of the test.
  EXPECT_EQ(system.m_resolutionCondition.m_strReportLocation,
            (m_dir.path() / "TAVRIN/Diagnostics/Resolution Test.rtf").string().c_str());
  EXPECT_EQ(system.Fwhm(), 160u);
  EXPECT_EQ(system.ZeroFWHM(), 120u);
  EXPECT_EQ(system.GetMaxTrayPositions(), 10);
}

TEST_F(XRaySystem, AnEmptyFileGetsTheDefaultsAndTheGeneratedTestConditions) {
  const CXRaySystem system;
  const CTestCondition& ecal = system.m_ecalCondition;
  EXPECT_EQ(ecal.m_strName, "Energy Adjustment");
  ASSERT_NE(ecal.GetFilter(REGULAR_FILTER), nullptr);
  EXPECT_EQ(ecal.GetFilter(REGULAR_FILTER)->m_strName, "Pd Medium");
  EXPECT_EQ(ecal.m_dwVoltage, 18u);
  EXPECT_EQ(ecal.m_dCurrent, 0.08);
  EXPECT_EQ(ecal.m_dwWarmUp, 20u);
  EXPECT_EQ(ecal.m_dwRate, 1u);
  EXPECT_TRUE(ecal.m_bAutoCurrent);
  // The default stage is a 10-position tray, so the -1 of an unloaded condition has become 10.
  EXPECT_EQ(ecal.m_lPosition, 10);
  EXPECT_EQ(ecal.m_wEnergies[0][0], 9900);  // from the definition
  EXPECT_EQ(ecal.m_dRoiLower, 0.02);
  EXPECT_EQ(ecal.m_dRoiUpper, 40.96);

  const CTestCondition& resolution = system.m_resolutionCondition;
  EXPECT_EQ(resolution.m_dCurrent, 0.08);  // a PCD
  EXPECT_EQ(resolution.m_dLiveTime, 45.0);
  EXPECT_EQ(resolution.m_dwRate, 0u);
  EXPECT_FALSE(resolution.m_bAutoCurrent);

  const CTestCondition& stability = system.m_stabilityCondition;
  EXPECT_EQ(stability.GetFilter(REGULAR_FILTER)->m_strName, "Cu Thin");
  EXPECT_EQ(stability.m_dwVoltage, 35u);
  EXPECT_EQ(stability.m_dCurrent, 0.4);
  EXPECT_EQ(stability.m_dwWarmUp, 600u);
  EXPECT_EQ(stability.m_dLiveTime, 300.0);

  // The first object wrote the file and the second read it. Equality shows that the generated
  // conditions survive as text and are not altered by a second load.
  const CXRaySystem reloaded;
  EXPECT_TRUE(reloaded == system);
  EXPECT_EQ(Value("Stability Test", "Save Report to Disk"), "true");
  EXPECT_EQ(Value("Energy Adjustment\\High", "Setting"), "32500");
}

TEST_F(XRaySystem, TheDetectorTypeChoosesTheTestCurrents) {
  // The text gives nothing but the detector type, so the test conditions have to be generated for
  // it and are not read from keys. Type 1 gets half the currents of the default detector: 0.04 for
  // 0.08 and 0.2 for 0.4.
  WriteMachineFile("[X-Ray System]\nDetector Type=1\n");
  const CXRaySystem ln;
  EXPECT_EQ(ln.m_resolutionCondition.m_dCurrent, 0.04);
  EXPECT_EQ(ln.m_stabilityCondition.m_dCurrent, 0.2);
  EXPECT_EQ(ln.Fwhm(), 155u);
  EXPECT_EQ(ln.ZeroFWHM(), 110u);

  WriteMachineFile("[X-Ray System]\nDetector Type=6\n");
  const CXRaySystem sdd;
  EXPECT_EQ(sdd.m_resolutionCondition.m_dwRate, 1u);
  EXPECT_EQ(sdd.Fwhm(), 150u);

  // Type 9 is outside the known detectors. Loading accepts the number, and the width comes out as
  // 0.
  WriteMachineFile("[X-Ray System]\nDetector Type=9\n");
  EXPECT_EQ(CXRaySystem().Fwhm(), 0u);
}

TEST_F(XRaySystem, StageTextsAreParsedByTheirLeadingCharacters) {
  struct Case {
    const char* text;
    STAGE_TYPE type;
    int positions;
    const char* written;
  };
  // The leading characters decide and case does not matter: "10 trays" is the 10-position tray,
  // and "r-theta" the R-Theta stage. "Carousel" is taken as the 20-position tray and "12 Slots" as
  // a single position. The R-Theta and Y-Theta stages report 20 positions although their names
  // hold no number.
  const Case cases[] = {
      {"8-Position Disk Media Tray", ST_8_POSITION_DISK_TRAY, 8, "8-Position Disk Media Tray"},
      {"Carousel", ST_20_POSITION_TRAY, 20, "20-Position Sample Tray"},
      {"12 Slots", ST_SINGLE_POSITION, 1, "Single Position"},
      {"10 trays", ST_10_POSITION_TRAY, 10, "10-Position Sample Tray"},
      {"r-theta", ST_R_THETA, 20, "R-Theta Stage"},
      {"Y-Theta Stage", ST_Y_THETA, 20, "Y-Theta Stage"},
      {"4-Position", ST_4_POSITION_DISK_TRAY, 4, "4-Position Disk Media Tray"},
      {"single", ST_SINGLE_POSITION, 1, "Single Position"},
  };
  for (const Case& c : cases) {
    WriteCompleteFileWith("X-Ray System", "Stage Type", c.text);
    const CXRaySystem system;
    EXPECT_EQ(system.m_eStageType, c.type) << c.text;
    EXPECT_EQ(system.GetMaxTrayPositions(), c.positions) << c.text;
    // Saving writes the full text of the stage type, not the text that was read, so "Carousel"
    // turns into "20-Position Sample Tray".
    system.SaveToRegistry(nullptr);
    EXPECT_EQ(Value("X-Ray System", "Stage Type"), c.written) << c.text;
  }
  const std::pair<const char*, STAGE_OPTIONS> options[] = {
      {"user", SO_USER_DEFINED_POSITIONS}, {"Continuous Rotation", SO_CONTINUOUS_ROTATION},
      {"FIXED", SO_FIXED_SAMPLE_LOCATION}, {"Stage Doesn't Move", SO_STAGE_DOESNT_MOVE}, {"N/A", SO_NA},
  };
  for (const auto& [text, value] : options) {
    WriteCompleteFileWith("X-Ray System", "Stage Options", text);
    EXPECT_EQ(CXRaySystem().m_eStageOptions, value) << text;
  }
}

TEST_F(XRaySystem, ModelTexts) {
  // Model names are compared without regard to case. An unknown name, as in the last check, ends
  // as SM_TAVRIN, which is also the default.
  WriteCompleteFileWith("X-Ray System", "Model", "corVEX");
  EXPECT_EQ(CXRaySystem().m_eModel, SM_CORVEX);
  WriteCompleteFileWith("X-Ray System", "Model", "tavrin");
  EXPECT_EQ(CXRaySystem().m_eModel, SM_TAVRIN);
  WriteCompleteFileWith("X-Ray System", "Model", "Something");
  EXPECT_EQ(CXRaySystem().m_eModel, SM_TAVRIN);
}

// A missing key leaves the field and makes the load write everything again.
TEST_F(XRaySystem, AMissingKeyIsWrittenBack) {
  WriteCompleteFileWith("X-Ray System", "Model", nullptr);
  CXRaySystem system(FALSE);
  // SM_CORVEX differs from the default, so the checks can tell a field that was left alone from
  // one that was reset. The missing key is then written from the field.
  system.m_eModel = SM_CORVEX;
  system.LoadFromRegistry(nullptr);
  EXPECT_EQ(system.m_eModel, SM_CORVEX);
  EXPECT_EQ(Value("X-Ray System", "Model"), "Corvex");
}

TEST_F(XRaySystem, ASettingAbove65535IsRefused) {
  // 70000 is more than a WORD can hold and would be cut to 4464. The default of 32500 stays in the
  // field and replaces the text in the file.
  WriteCompleteFileWith("Energy Adjustment\\Medium", "Setting", "70000");
  const CXRaySystem system;
  EXPECT_EQ(system.m_wSettings[1], 32500);
  EXPECT_EQ(Value("Energy Adjustment\\Medium", "Setting"), "32500");
}

TEST_F(XRaySystem, ATestConditionAtPositionMinusOneMovesToTheLastTrayPosition) {
  WriteCompleteFileWith("Resolution Test", "Position", "-1");
  CRegReplacement().RemoveMachineKey("Stability Test", "Energy");
  const CXRaySystem system;
  // The tray is the default one with 10 positions, so -1 becomes 10.
  EXPECT_EQ(system.m_resolutionCondition.m_lPosition, 10);
  EXPECT_EQ(system.m_stabilityCondition.m_dwEnergy, 8041u);  // a missing test key takes its default
}

TEST_F(XRaySystem, CopiesAndComparisons) {
  const CXRaySystem system;
  CXRaySystem copy(system);
  EXPECT_TRUE(copy == system);
  // Only the case of the report path changes, and the objects already count as different: the
  // comparison is case-sensitive and reaches into the nested conditions.
  copy.m_stabilityCondition.m_strReportLocation.MakeUpper();
  EXPECT_TRUE(copy != system);
  copy = system;
  EXPECT_TRUE(copy == system);
  copy.m_wSettings[0] = 1;
  EXPECT_FALSE(copy == system);
  copy = system;
  copy.m_ecalCondition.m_lPosition = 3;
  EXPECT_FALSE(copy == system);
}

TEST(PowerSupply, LargestCurrents) {
  // The result is the smaller of a fixed largest current and a power limit divided by the voltage.
  // For supply 3 the limit is 50: 50 / 50 = 1.0 and 50 / 40 = 1.25, but 50 / 25 = 2.0 is held at
  // 1.98.
  EXPECT_DOUBLE_EQ(MaxCurrent(GetPSD(3), 25), 1.98);
  EXPECT_DOUBLE_EQ(MaxCurrent(GetPSD(3), 50), 1.0);
  EXPECT_DOUBLE_EQ(MaxCurrent(GetPSD(3), 40), 1.25);
  // At 0 kV there is nothing to divide by, and the fixed largest current is returned.
  EXPECT_DOUBLE_EQ(MaxCurrent(GetPSD(3), 0), 1.98);
  EXPECT_DOUBLE_EQ(MaxCurrent(GetPSD(2), 40), 1.0);
  EXPECT_DOUBLE_EQ(MaxCurrent(GetPSD(1), 50), 0.35);
  // The voltage is not checked against the supply: 50 is above the 30 kV maximum of supply 0, and
  // the call still returns its current.
  EXPECT_DOUBLE_EQ(MaxCurrent(GetPSD(0), 50), 0.30);
  EXPECT_EQ(GetPSD(0).nMaxVoltage, 30u);
  // Comparing addresses shows that the member function hands out the shared entry 3 and not a
  // copy. The reference therefore does not depend on the temporary object.
  EXPECT_EQ(&CXRaySystem(FALSE).GetPSD(), &GetPSD(3));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { GetPSD(4); }));
  // The index is unsigned, so a -1 passed by a caller arrives as this value. The range check 0 to
  // 3 has to catch it as it catches 4.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { GetPSD(0xFFFFFFFF); }));
}

TEST(SystemStrings, DisplayNamesForTheApplications) {
  // The ids are spelled as numbers, so a renumbered resource fails here. The space after \xB2
  // matters: a hex digit in its place would be read as part of the escape.
  const std::pair<UINT, const char*> strings[] = {
      {24928, "Corvex"},         {24929, "TAVRIN"},
      {24930, "Standard"},       {24933, "Invalid"},
      {24934, "User Selectable Position"}, {24937, "Position Not Controlled"},
      {24938, "Invalid"},        {24939, "30 mm\xB2 LN"},
      {24943, "PCD w/ Ion Pump"}, {24945, "SDD"},
  };
  for (const auto& [id, text] : strings) {
    CString loaded;
    EXPECT_TRUE(loaded.LoadString(id)) << id;
    EXPECT_EQ(loaded, text) << id;
  }
  CString detector;
  // Detector names follow each other in the order of the enumeration, so the type is simply added
  // to the first id. In the list above, SDD as type 6 is six ids after the 30 mm entry of type 0.
  detector.LoadString(IDS_DETECTOR_FIRST + DT_PIN_DIODE);
  EXPECT_EQ(detector, "PIN Diode");
}
