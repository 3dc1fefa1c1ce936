/*
 * Copies what GetVersionEx reports into whichever of the caller's pointers are not null, and
 * touches none of them when that call fails.
 */
#include "platform/toolkit/SysInfo.h"

BOOL COXSysInfo::GetWindowsVersion(DWORD* pdwPlatform, DWORD* pdwMajor, DWORD* pdwMinor, CString* pstrServicePack) const {
  OSVERSIONINFO info;
  if (!GetVersionEx(&info)) return FALSE;
  if (pdwPlatform) *pdwPlatform = info.dwPlatformId;
  if (pdwMajor) *pdwMajor = info.dwMajorVersion;
  if (pdwMinor) *pdwMinor = info.dwMinorVersion;
  if (pstrServicePack) *pstrServicePack = info.szCSDVersion;
  return TRUE;
}
