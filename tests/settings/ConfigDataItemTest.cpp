// The base class of configuration objects and the hints of their load and save operations.
#include <filesystem>
#include <memory>
#include <string>

#include "SettingsFixture.h"
#include "krshared/settings/ConfigDataItem.h"
#include "krshared/settings/RegPathHint.h"
#include "krshared/settings/RegistryDataItem.h"
#include "platform/Debug.h"

namespace {

// A configuration object as the subsystems write them: a gain in its own section or the
// section a hint names, the default kept when the file lacks the key.
class CGainConfig : public CConfigDataItem {
public:
  void LoadFromRegistry(CObject* pHint) override { m_reg.GetMachineValue(SectionFromHint(pHint, "Gain"), "Gain", m_dGain); }
  void SaveToRegistry(CObject* pHint) const override { m_reg.SetMachineValue(SectionFromHint(pHint, "Gain"), "Gain", m_dGain); }
  const CRegReplacement& Reg() const { return m_reg; }

  double m_dGain = 1.0;
};

} // namespace

TEST_F(SettingsTest, HintsChooseTheSection) {
  CGainConfig config;
  config.m_dGain = 2.5;
  config.SaveToRegistry(nullptr);
  CRegPathHint corvex("Gain\\Models\\Corvex");
  config.m_dGain = 3.5;
  config.SaveToRegistry(&corvex);
  CFilterHint tavrin("Gain\\Models\\Tavrin", nullptr);
  config.m_dGain = 4.5;
  config.SaveToRegistry(&tavrin);
  CRegistryDataItem notAHint;
  config.m_dGain = 5.5;
  config.SaveToRegistry(&notAHint);  // not a valid hint: the class's own section

  struct Case {
    CObject* hint;
    double gain;
  };
  for (const Case& c : {Case{nullptr, 5.5}, Case{&corvex, 3.5}, Case{&tavrin, 4.5}, Case{&notAHint, 5.5}}) {
    CGainConfig loaded;
    loaded.LoadFromRegistry(c.hint);
    EXPECT_EQ(loaded.m_dGain, c.gain);
  }
  CRegPathHint missing("Gain\\Models\\Missing");
  CGainConfig loaded;
  loaded.LoadFromRegistry(&missing);
  EXPECT_EQ(loaded.m_dGain, 1.0);  // the default stays
}

// Every configuration object builds its own settings access, also when it is copied: a copy
// made after the folders changed uses the new folders.
TEST_F(SettingsTest, CopiesBuildTheirOwnSettingsAccess) {
  CGainConfig original;
  const std::string otherDrive = MakeFolder(m_dir, "other");
  testkit::ScopedEnv moved("SystemDrive", otherDrive);
  const CGainConfig copy(original);
  CGainConfig assigned;
  assigned = original;
  EXPECT_EQ(original.Reg().m_machineFile.m_strPath, CString(MachineFile()));
  EXPECT_EQ(copy.Reg().m_machineFile.m_strPath, CString(otherDrive + "/TAVRIN/Configuration.ini"));
  EXPECT_EQ(assigned.Reg().m_machineFile.m_strPath, CString(otherDrive + "/TAVRIN/Configuration.ini"));
  EXPECT_TRUE(std::filesystem::is_directory(otherDrive + "/TAVRIN"));
}

TEST_F(SettingsTest, ConfigDataItemHasTheClassOfCObjectAndDumpsNothing) {
  CGainConfig config;
  EXPECT_EQ(config.GetRuntimeClass(), RUNTIME_CLASS(CObject));
  std::string dumped;
  const DebugOutputHook old = SetDebugOutputHook([&](const std::string& s) { dumped += s; });
  config.Dump(afxDump);
  afxDump.Flush();
  SetDebugOutputHook(old);
  EXPECT_EQ(dumped, "");
}

TEST(SettingsClasses, RunTimeClassInformation) {
  struct Case {
    const char* name;
    CRuntimeClass* rc;
    CRuntimeClass* base;
    UINT schema;
    bool creatable;
  };
  const Case cases[] = {
      {"CRegPathHint", RUNTIME_CLASS(CRegPathHint), RUNTIME_CLASS(CObject), NON_SERIAL_SCHEMA, false},
      {"CFilterHint", RUNTIME_CLASS(CFilterHint), RUNTIME_CLASS(CRegPathHint), NON_SERIAL_SCHEMA, false},
      {"CRegistryDataItem", RUNTIME_CLASS(CRegistryDataItem), RUNTIME_CLASS(CObject), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CRuntimeClass::FromName(c.name), c.rc);
    EXPECT_EQ(c.rc->GetBaseClass(), c.base);
    EXPECT_EQ(c.rc->m_wSchema, c.schema);
    const std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(c.name));
    EXPECT_EQ(made != nullptr, c.creatable);
    if (made) {
      EXPECT_EQ(made->GetRuntimeClass(), c.rc);
    }
  }
}
