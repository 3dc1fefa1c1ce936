// The machine settings file that the configuration objects make: from an empty file, and from a
// partial one, each object loaded once.
#include "conditions/Fixtures.h"
#include "krshared/conditions/FilterConfig.h"
#include "krshared/conditions/FilterDefs.h"
#include "krshared/conditions/MultiModelFilterConfig.h"
#include "krshared/system/AdvancedSettings.h"
#include "krshared/system/MultiModelSystemGeometry.h"
#include "krshared/system/XRaySystem.h"

namespace {

class ConfigurationFile : public fixtures::SettingsFolder {
protected:
  // The definitions are built first because the model configuration takes a pointer to them; as
  // locals are destroyed in reverse order, they also outlive it. Each constructor loads its part
  // of the file and adds what it lacks, so the objects themselves are not needed afterwards.
  static void LoadEveryObject() {
    const CFilterDefs defs;
    const CMultiModelFilterConfig models(&defs);
    const CFilterConfig config;
    const CXRaySystem system;
    const CSystemGeometry geometry;
    const CMultiModelSystemGeometry geometries;
    const CAdvancedSettings advanced;
  }
  // The file with the temporary data folder written as "<data>".
  std::string Text() const {
    std::string text = MachineFileText();
    const std::string folder = m_dir.path().string();
    // The folder differs from run to run and would never match a stored text. The loop searches
    // from the start each time, so it ends because the replacement does not contain the folder
    // path.
    for (size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "<data>");
    return text;
  }
};

} // namespace

TEST_F(ConfigurationFile, AnEmptyFileIsCompleted) {
  LoadEveryObject();
  EXPECT_TRUE(testkit::MatchesGolden("system/Configuration.ini", Text()));
  // A second round finds everything and changes nothing.
  LoadEveryObject();
  EXPECT_TRUE(testkit::MatchesGolden("system/Configuration.ini", Text()));
}

// The file mixes plain settings that must survive, such as Anode=42 in a section with its other
// keys missing, with entries that loading changes or passes over: a test position of -1 and a 35
// kV entry of two coefficients.
TEST_F(ConfigurationFile, APartialFileKeepsWhatItHasAndGetsTheRest) {
  WriteMachineFile(
      "; a workstation's own settings\n"
      "[X-Ray System]\nModel=Corvex\nStage Type=20-Position Sample Tray\nDetector Type=6\nIPAddress=10.0.0.7\n"
      "[Filters\\Definitions\\Pd Medium]\nRegular Filter=true\nRegular Filter Name=Pd Medium\n"
      "Regular Filter Material=Pd\nRegular Filter Thickness=0.05\nCondition Name=Mid Zb\nVoltage=22\n"
      "[Filters\\Models\\Corvex]\nInitial Condition=1\nSystem Filters=2\nFilter #0=Pd Medium\nFilter #1=Cu Thin\n"
      "[Resolution Test]\nMeasurements=20\nPosition=-1\n"
      "[Geometry\\Corvex]\nAnode=42\n"
      "[Advanced Settings]\nHelium Flush Time (s)=60\n"
      "[Advanced Settings\\Tube Linearization Coefficients]\n0 kV=0.001, 1, -0.02\n35 kV=1, 2\n");
  LoadEveryObject();
  EXPECT_TRUE(testkit::MatchesGolden("system/Configuration-partial.ini", Text()));
}
