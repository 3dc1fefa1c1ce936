// COXSysInfo: the system's description in the toolkit's form. Only the operating system's
// version is offered: its platform identifier, major and minor version and service-pack text, as
// GetVersionEx (platform/SystemInfo.h) reports them.
#pragma once

#include "platform/String.h"
#include "platform/SystemInfo.h"

class COXSysInfo {
public:
  // FALSE, leaving the four values as they were, when the system cannot say.
  BOOL GetWindowsVersion(DWORD* pdwPlatform, DWORD* pdwMajor, DWORD* pdwMinor, CString* pstrServicePack) const;
};
