// A configuration kept while the machine settings file is unchanged, loaded again when it changes.
#include <memory>

#include "SettingsFixture.h"
#include "krshared/settings/MachineSettingsCache.h"

namespace {

class MachineSettingsCache : public SettingsTest {
protected:
  // Loads the value of [S] K; counts the loads.
  CMachineSettingsCache<int> m_cache{[this] {
    ++m_loads;
    const CRegReplacement reg;  // the files of the present data folder
    int value = -1;
    reg.GetMachineValue("S", "K", value);
    if (m_writeOnLoad) reg.SetMachineValue("S", "Loaded", m_loads);
    return std::make_shared<const int>(value);
  }};
  int m_loads = 0;
  bool m_writeOnLoad = false;
};

} // namespace

TEST_F(MachineSettingsCache, LoadsAgainOnlyWhenTheFileChanged) {
  Type("S", "K", "7");
  EXPECT_EQ(*m_cache.Get(), 7);
  EXPECT_EQ(*m_cache.Get(), 7);
  EXPECT_EQ(m_loads, 1);
  Type("S", "K", "8");  // same size
  EXPECT_EQ(*m_cache.Get(), 8);
  EXPECT_EQ(m_loads, 2);
  Type("S", "Other", "x");
  EXPECT_EQ(*m_cache.Get(), 8);
  EXPECT_EQ(m_loads, 3);
  std::filesystem::remove(MachineFile());
  EXPECT_EQ(*m_cache.Get(), -1);
  EXPECT_EQ(*m_cache.Get(), -1);
  EXPECT_EQ(m_loads, 4);
}

// A load that completes the file is not kept: the next one sees the file it left.
TEST_F(MachineSettingsCache, KeepsNoLoadThatChangedTheFile) {
  Type("S", "K", "7");
  m_writeOnLoad = true;
  m_cache.Get();
  m_cache.Get();
  EXPECT_EQ(m_loads, 2);
  m_writeOnLoad = false;
  m_cache.Get();
  m_cache.Get();
  EXPECT_EQ(m_loads, 3);
}

// Another data folder is another file.
TEST_F(MachineSettingsCache, FollowsTheDataFolder) {
  Type("S", "K", "7");
  EXPECT_EQ(*m_cache.Get(), 7);
  testkit::ScopedEnv moved("SystemDrive", MakeFolder(m_dir, "other"));
  EXPECT_EQ(*m_cache.Get(), -1);
  EXPECT_EQ(m_loads, 2);
}
