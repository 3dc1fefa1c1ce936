// The fixture of the system settings tests: a settings folder of their own, and the text of a
// key as the machine settings file holds it.
#pragma once

#include "conditions/Fixtures.h"
#include "krshared/settings/RegReplacement.h"

namespace fixtures {

class MachineSettings : public SettingsFolder {
protected:
  static CString Value(const char* section, const char* key) {
    CString value;
    CRegReplacement().GetMachineValue(section, key, value);
    return value;
  }
};

} // namespace fixtures
