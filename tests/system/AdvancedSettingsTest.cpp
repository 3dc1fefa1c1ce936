/*
 * Checks how CAdvancedSettings gets its defaults from a detector type, loads and saves them
 * through the machine settings, and keeps a table of linearization coefficients by kV. An object
 * built with false stays at its defaults, while true or no argument makes it load the file and
 * write what is missing. Tests of unusual contents therefore let a temporary object complete the
 * file, change single keys through CRegReplacement and then load again. Keys and Value read the
 * file directly, so the saved text is checked apart from the object's fields.
 */
#include "krshared/settings/RegReplacement.h"
#include "krshared/system/AdvancedSettings.h"
#include "conditions/Fixtures.h"

namespace {

class AdvancedSettings : public fixtures::SettingsFolder {
protected:
  // The names come in whatever order GetMachineKeys gives them, so a test that expects several
  // keys sorts the result first.
  static std::vector<std::string> Keys(const char* section) {
    CStringArray keys;
    CRegReplacement().GetMachineKeys(section, keys);
    std::vector<std::string> result;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) result.emplace_back(keys[i].GetString());
    return result;
  }
  // A complete file, then one key changed.
  static void CompleteFileWith(const char* section, const char* key, const char* value) {
    // The unnamed object lives for this statement alone; its constructor fills the file. A second
    // call in the same test does not start afresh, since valid values from an earlier call stay in
    // place.
    CAdvancedSettings(true);
    CRegReplacement().SetMachineValue(section, key, value);
  }
};

constexpr const char* kLinearization = "Advanced Settings\\Tube Linearization Coefficients";

// The array is on the heap and belongs to the caller. A TubeCorrMap holds bare pointers and does
// not free them, so a test that puts the result in a map must delete it itself.
CArray<double, double>* Coefficients(std::initializer_list<double> values) {
  auto* array = new CArray<double, double>;
  for (double v : values) array->Add(v);
  return array;
}

// Frees its array at the end of the test, also when an assertion leaves early. It suits
// SetTubeCorrCoeffs, which takes the array by reference and leaves it with the caller.
struct OwnedCoefficients {
  explicit OwnedCoefficients(std::initializer_list<double> values) : array(Coefficients(values)) {}
  std::unique_ptr<CArray<double, double>> array;
};

} // namespace

TEST_F(AdvancedSettings, DefaultsFollowTheDetector) {
  struct Case {
    DETECTOR_TYPE type;
    LONG discriminator, low, medium, high;
    double deadTime;
  };
  // Type 9 has no named enumerator here: its discriminator and time constants come out as 0, yet
  // its target dead time is 50 like that of the other rows except DT_SDD.
  const Case cases[] = {
      {DT_30MM_LN, 100, 40, 20, 3, 50.0}, {DT_ECD, 100, 40, 20, 3, 50.0},    {DT_80MM_LN, 100, 20, 8, 3, 50.0},
      {DT_PCD, 100, 20, 8, 3, 50.0},      {DT_PIN_DIODE, 200, 20, 8, 3, 50.0}, {DT_SDD, 100, 2, 2, 2, 30.0},
      {static_cast<DETECTOR_TYPE>(9), 0, 0, 0, 0, 50.0},
  };
  for (const Case& c : cases) {
    const CAdvancedSettings s(false, c.type);
    EXPECT_EQ(s.m_nDiscriminator, c.discriminator) << c.type;
    EXPECT_EQ(s.m_nTimeConstant[0], c.low) << c.type;
    EXPECT_EQ(s.m_nTimeConstant[1], c.medium) << c.type;
    EXPECT_EQ(s.m_nTimeConstant[2], c.high) << c.type;
    EXPECT_EQ(s.m_dTargetDeadTime, c.deadTime) << c.type;
  }
  const CAdvancedSettings s(false);
  EXPECT_EQ(s.m_wSyncPort, 5001);
  EXPECT_EQ(s.m_dCurrentCorrection[3], -0.0128700497925416);
  // Entry 0 is there from construction, before any load. GetCorrectedCurrent falls back on it for
  // a voltage without coefficients of its own.
  EXPECT_TRUE(s.IsInMap(0));
}

TEST_F(AdvancedSettings, AnEmptyFileGetsEverySection) {
  const CAdvancedSettings s;
  EXPECT_EQ(Keys(kLinearization), std::vector<std::string>{"0 kV"});
  EXPECT_EQ(Value(kLinearization, "0 kV"), "0.00308066873705, 1, -0.020644812384");
  EXPECT_EQ(Value("Advanced Settings\\Logging\\TCPIP", "Log Type"), "None");
  EXPECT_EQ(Value("X-Ray System", "SyncPort"), "5001");

  // The coefficients come back to twelve digits only.
  const CAdvancedSettings reloaded;
  EXPECT_FALSE(reloaded == s);
  CArray<double, double> coeffs;
  reloaded.GetTubeCorrCoeffs(0, coeffs);
  ASSERT_EQ(coeffs.GetSize(), 3);
  EXPECT_EQ(coeffs[0], 0.00308066873705);
  EXPECT_EQ(coeffs[2], -0.020644812384);
  // Both objects were read from the same twelve-digit text, so they agree exactly, while the
  // object that wrote the file still holds the longer default values.
  CAdvancedSettings again;
  EXPECT_TRUE(again == reloaded);
}

TEST_F(AdvancedSettings, CorrectedCurrent) {
  CAdvancedSettings s(false);
  // There is no entry for 35, so entry 0 serves, as c0 + c1*I + c2*I*I: 0.00308066873705 + 1 -
  // 0.020644812384 gives 0.982435856353. At 0.5 the square takes off only a quarter of the last
  // term.
  EXPECT_NEAR(s.GetCorrectedCurrent(35, 1.0), 0.982435856353081, 1e-15);
  EXPECT_NEAR(s.GetCorrectedCurrent(35, 0.5), 0.497919465641055, 1e-15);
  OwnedCoefficients zeros{0.0, 0.0, 0.0}, linear{0.0, 2.0, 0.0};
  // Three zeros count as no coefficients: applied as they stand they would turn each current into
  // 0, but the result is the same as for 35 kV above.
  s.SetTubeCorrCoeffs(40, *zeros.array);
  EXPECT_NEAR(s.GetCorrectedCurrent(40, 0.5), 0.497919465641055, 1e-15);  // entry 0 serves
  // With 0, 2, 0 the polynomial is 2*I, so 0.5 becomes 1.0 and entry 40 is seen to replace the
  // fallback.
  s.SetTubeCorrCoeffs(40, *linear.array);
  EXPECT_DOUBLE_EQ(s.GetCorrectedCurrent(40, 0.5), 1.0);
  EXPECT_TRUE(s.IsInMap(40));
  EXPECT_FALSE(s.IsInMap(41));
}

// The settings file keeps entries of three coefficients only, so no other entry is taken.
TEST_F(AdvancedSettings, AnEntryOfOtherThanThreeCoefficientsIsRefused) {
  CAdvancedSettings s(false);
  OwnedCoefficients two{0.0, 2.0}, four{1, 2, 3, 4};
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { s.SetTubeCorrCoeffs(40, *two.array); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { s.SetTubeCorrCoeffs(0, *four.array); }));
  EXPECT_FALSE(s.IsInMap(40));

  CAdvancedSettings::TubeCorrMap map;
  map.SetAt(30, Coefficients({1, 2, 3}));
  map.SetAt(31, Coefficients({1, 2}));
  // Entry 30 is valid and 31 is not. The whole map must be checked before the table is touched, or
  // a refusal could leave entry 30 taken over and entry 0 lost.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { s.SetMap(map); }));
  EXPECT_TRUE(s.IsInMap(0));  // the table is as it was
  EXPECT_FALSE(s.IsInMap(30));
  // The refused map still owns nothing, so each array is freed here. GetNextAssoc moves pos on and
  // sets it to null after the last entry, which ends the loop.
  for (POSITION pos = map.GetStartPosition(); pos;) {
    WORD kV = 0;
    CArray<double, double>* coeffs = nullptr;
    map.GetNextAssoc(pos, kV, coeffs);
    delete coeffs;
  }
}

TEST_F(AdvancedSettings, LinearizationKeysOnLoadingAndSaving) {
  CAdvancedSettings(true);
  CRegReplacement reg;
  reg.SetMachineValue(kLinearization, "35 kV", "1, 2");
  // Blanks around numbers and the empty item between the commas are skipped, which leaves exactly
  // three values: 0.5, 1.5 and 0.002.
  reg.SetMachineValue(kLinearization, "40 kV", " 0.5 ,, 1.5, 2e-3 ");
  // A key without the "kV" suffix is still read as 45. Its zeros enter the table but are left out
  // on saving.
  reg.SetMachineValue(kLinearization, "45", "0, 0, 0");
  CAdvancedSettings s;
  EXPECT_FALSE(s.IsInMap(35));
  CArray<double, double> coeffs;
  s.GetTubeCorrCoeffs(40, coeffs);
  ASSERT_EQ(coeffs.GetSize(), 3);
  EXPECT_EQ(coeffs[1], 1.5);
  EXPECT_EQ(coeffs[2], 0.002);
  EXPECT_TRUE(s.IsInMap(45));

  // Saving also removes keys that have no entry to be written, so "35 kV" and "45" do not linger
  // in the section.
  s.SaveToRegistry(nullptr);
  std::vector<std::string> keys = Keys(kLinearization);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"0 kV", "40 kV"}));  // zeros and the pair are gone
  EXPECT_EQ(Value(kLinearization, "40 kV"), "0.5, 1.5, 0.002");
}

TEST_F(AdvancedSettings, LogTypeAndPortTexts) {
  CompleteFileWith("Advanced Settings\\Logging\\TCPIP", "Log Type", "all");
  EXPECT_EQ(CAdvancedSettings().m_nTcpipLogType, 2);
  EXPECT_EQ(Value("Advanced Settings\\Logging\\TCPIP", "Log Type"), "all");  // no rewrite

  CompleteFileWith("Advanced Settings\\Logging\\TCPIP", "Log Type", "MINIMUM");
  EXPECT_EQ(CAdvancedSettings().m_nTcpipLogType, 1);

  CompleteFileWith("Advanced Settings\\Logging\\TCPIP", "Log Type", "none");
  // Starting from 2 shows that the load really sets the field to 0 and does not just leave it
  // alone.
  CAdvancedSettings none(false);
  none.m_nTcpipLogType = 2;
  none.LoadFromRegistry(nullptr);
  EXPECT_EQ(none.m_nTcpipLogType, 0);
  EXPECT_EQ(Value("Advanced Settings\\Logging\\TCPIP", "Log Type"), "None");  // rewritten

  // 70000 does not fit a WORD; cut to 16 bits it would become port 4464. The load ends with the
  // default instead and corrects the file.
  CompleteFileWith("X-Ray System", "SyncPort", "70000");
  EXPECT_EQ(CAdvancedSettings().m_wSyncPort, 5001);
  EXPECT_EQ(Value("X-Ray System", "SyncPort"), "5001");
}

TEST_F(AdvancedSettings, AssignmentReplacesTheTableAndSelfAssignmentKeepsIt) {
  CAdvancedSettings other(false);
  CAdvancedSettings::TubeCorrMap only30;
  only30.SetAt(30, Coefficients({0.1, 0.9, 0.0}));
  other.SetMap(only30);
  // The array goes before entry 30 is read below, so SetMap must have made its own copy. The key
  // is known to be present; operator[] would add a missing one.
  delete only30[30];

  CAdvancedSettings s(false);
  s = other;
  EXPECT_TRUE(s.IsInMap(30));
  EXPECT_FALSE(s.IsInMap(0));
  EXPECT_EQ(s.GetMap().GetCount(), 1);
  EXPECT_TRUE(s == other);

  // Source and target are the same table here and in the next line. Emptying the target before
  // copying would lose entry 30.
  s = s;
  s.SetMap(s.GetMap());
  ASSERT_EQ(s.GetMap().GetCount(), 1);
  // The coefficients 0.1, 0.9, 0 give 0.1 + 0.9 * 1.0 = 1.0, which proves the values and not just
  // the key survived.
  EXPECT_DOUBLE_EQ(s.GetCorrectedCurrent(30, 1.0), 1.0);
  const CAdvancedSettings copy(s);
  EXPECT_TRUE(copy == s);

  CAdvancedSettings memoryOnly(copy);
  memoryOnly.m_bAutoAcqLogAllCalls = true;
  EXPECT_FALSE(memoryOnly == copy);
}

// Without a 0 kV entry there is nothing to linearise with: the current stays as it is.
TEST_F(AdvancedSettings, WithoutAZeroEntryTheCurrentIsUnchanged) {
  CAdvancedSettings(true);
  CRegReplacement reg;
  reg.RemoveMachineSection(kLinearization);
  reg.SetMachineValue(kLinearization, "35 kV", "0, 2, 0");
  // A section that holds a usable entry is not topped up with the default 0 kV entry on loading.
  const CAdvancedSettings s;
  EXPECT_FALSE(s.IsInMap(0));
  // Entry 35 doubles the current, 2 * 0.25 = 0.5. For 30 there is neither an entry nor the
  // fallback, so 0.25 comes back unchanged.
  EXPECT_NEAR(s.GetCorrectedCurrent(35, 0.25), 0.5, 1e-15);
  EXPECT_NEAR(s.GetCorrectedCurrent(30, 0.25), 0.25, 1e-15);
  CArray<double, double> coeffs;
  s.GetTubeCorrCoeffs(30, coeffs);
  EXPECT_TRUE(coeffs.IsEmpty());
}
