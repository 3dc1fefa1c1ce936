// A fixture whose machine and user settings files live in a temporary folder of their own, with
// the machine file's text and its keys at hand.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "krshared/settings/RegReplacement.h"
#include "testkit/Testkit.h"

namespace testkit {

class SettingsFolder : public ::testing::Test {
protected:
  // The machine settings file, with its line ends as "\n".
  std::string MachineFileText() const {
    std::string text = ReadFile(MachineFile());
    std::erase(text, '\r');
    return text;
  }
  void WriteMachineFile(const std::string& text) const {
    std::filesystem::create_directories(MachineFile().parent_path());
    WriteFile(MachineFile(), text);
  }
  // The text of a key as the machine settings file holds it.
  static CString Value(const char* section, const char* key) {
    CString value;
    CRegReplacement().GetMachineValue(section, key, value);
    return value;
  }
  std::filesystem::path MachineFile() const { return m_dir.path() / "TAVRIN" / "Configuration.ini"; }

  TempDir m_dir;
  ScopedEnv m_drive{"SystemDrive", m_dir.path().string()};
  ScopedEnv m_config{"XDG_CONFIG_HOME", (m_dir.path() / "config").string()};
};

} // namespace testkit
