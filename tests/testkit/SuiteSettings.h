// The settings files of a whole test suite in one temporary folder, so that they are written
// complete once (every write of the settings store goes to the disk).
#pragma once

#include "testkit/Testkit.h"

namespace testkit {

class SuiteSettings {
public:
  SuiteSettings();

private:
  TempDir m_dir;
  ScopedEnv m_systemDrive, m_configHome, m_dataHome, m_home;
};

} // namespace testkit
