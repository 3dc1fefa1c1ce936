// A fixture that points both settings files into a temporary folder: SystemDrive, the XDG
// folders and HOME, so that no test touches the real home folder.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "krshared/settings/RegReplacement.h"
#include "platform/Profile.h"
#include "testkit/Testkit.h"

class SettingsTest : public ::testing::Test {
protected:
  // A folder below the temporary one, made now.
  static std::string MakeFolder(const testkit::TempDir& dir, const char* name) {
    std::filesystem::create_directories(dir.path() / name);
    return dir.file(name);
  }

  std::string MachineFile() const { return m_drive + "/TAVRIN/Configuration.ini"; }
  std::string UserFile() const { return m_dir.file("config") + "/Velmora/Kestrava/Settings.ini"; }
  // Writes one line of the machine file as a person would type it.
  void Type(const char* section, const char* key, const char* text) const {
    ASSERT_TRUE(WritePrivateProfileString(section, key, text, MachineFile().c_str()));
  }
  std::string Typed(const char* section, const char* key) const {
    char buffer[1024];
    GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, MachineFile().c_str());
    return buffer;
  }

  testkit::TempDir m_dir;
  std::string m_drive = MakeFolder(m_dir, "drive");
  testkit::ScopedEnv m_systemDrive{"SystemDrive", m_drive};
  testkit::ScopedEnv m_configHome{"XDG_CONFIG_HOME", m_dir.file("config")};
  testkit::ScopedEnv m_dataHome{"XDG_DATA_HOME", m_dir.file("data")};
  testkit::ScopedEnv m_home{"HOME", MakeFolder(m_dir, "home")};
  CRegReplacement m_reg;
};
