/*
 * Turns byte counts and Windows or Linux version numbers into display texts. The code picks a
 * string resource by range or version and uses it as a format, so the arguments must match that
 * resource's placeholders in number, order and type. Some resource numbers are computed by offset,
 * so the strings from IDS_BYTES and from IDS_OS_VISTA must stay consecutive.
 */
#include "krshared/support/AboutTexts.h"

#include "krshared/support/SupportResources.h"
#include "platform/SystemInfo.h"

namespace {

CString Loaded(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// The Windows row of a version.
UINT WindowsNTForm(DWORD dwMajor, DWORD dwMinor) {
  if (dwMajor == 5 && (dwMinor == 1 || dwMinor == 2)) return IDS_OS_WINXP;
  // Minor versions 0 to 3 select four consecutive strings: 6.1 gives IDS_OS_VISTA + 1. A version
  // such as 10.0 falls through to the general row, which shows the numbers.
  if (dwMajor == 6 && dwMinor <= 3) return IDS_OS_VISTA + dwMinor;
  return IDS_OS_WINNT;
}

} // namespace

CString FormatByteCount(ULONGLONG nBytes) {
  CString s;
  constexpr double kKB = 1024.0;
  // The unit is chosen on the exact integer, before any division: 1,610,612,736 lies between 2^30
  // and 2^40, so 1.5 goes to the fourth format.
  if (nBytes < 1024) s.Format(Loaded(IDS_BYTES), static_cast<UINT>(nBytes));
  else if (nBytes < (1ull << 20)) s.Format(Loaded(IDS_BYTES + 1), static_cast<double>(nBytes) / kKB);
  else if (nBytes < (1ull << 30)) s.Format(Loaded(IDS_BYTES + 2), static_cast<double>(nBytes) / (kKB * kKB));
  else if (nBytes < (1ull << 40)) s.Format(Loaded(IDS_BYTES + 3), static_cast<double>(nBytes) / (kKB * kKB * kKB));
  else s.Format(Loaded(IDS_BYTES + 4), static_cast<double>(nBytes) / (kKB * kKB * kKB * kKB));
  return s;
}

CString FormatMemory(ULONGLONG nTotal, ULONGLONG nFree) {
  CString s;
  // The temporary strings live until the call ends, so the pointers taken from them stay valid.
  s.FormatMessage(IDS_MEMORY_TOTAL_FREE, FormatByteCount(nTotal).GetString(), FormatByteCount(nFree).GetString());
  return s;
}

CString OperatingSystemText(DWORD dwPlatform, DWORD dwMajor, DWORD dwMinor, const CString& strServicePack,
                            bool b64BitSystem) {
  // Version 5.2 was the 64-bit edition of Windows XP; later versions ask the system.
  const bool b64 = dwPlatform == VER_PLATFORM_WIN32_NT && dwMajor == 5 ? dwMinor == 2 : b64BitSystem;
  const CString bits = Loaded(b64 ? IDS_BITS_64 : IDS_BITS_32);
  CString s;
  switch (dwPlatform) {
  case VER_PLATFORM_WIN32s:
    s.Format(Loaded(IDS_OS_WIN32S), dwMajor, dwMinor);
    break;
  case VER_PLATFORM_WIN32_WINDOWS: {
    // Only the minor version decides here: 10 and 90 have rows of their own, and 4 to 9, for
    // instance, are unknown.
    const UINT form = dwMinor <= 3 ? IDS_OS_WIN95 : dwMinor == 10 ? IDS_OS_WIN98 : dwMinor == 90 ? IDS_OS_WINME : IDS_OS_UNKNOWN;
    s.Format(Loaded(form), dwMajor, dwMinor);
    break;
  }
  case VER_PLATFORM_WIN32_NT:
    // The general row takes four arguments, so an empty text stands in for the bits, which are not
    // shown below version 5.
    if (dwMajor < 5) s.Format(Loaded(IDS_OS_WINNT), dwMajor, dwMinor, "", strServicePack.GetString());
    else if (dwMajor == 5 && dwMinor == 0) s.Format(Loaded(IDS_OS_WIN2000), strServicePack.GetString());
    else if (const UINT form = WindowsNTForm(dwMajor, dwMinor); form == IDS_OS_WINNT)
      s.Format(Loaded(form), dwMajor, dwMinor, bits.GetString(), strServicePack.GetString());
    else
      s.Format(Loaded(form), bits.GetString(), strServicePack.GetString());
    break;
  case VER_PLATFORM_LINUX:
    s.Format(Loaded(IDS_OS_LINUX), dwMajor, dwMinor, bits.GetString(), strServicePack.GetString());
    break;
  default:
    s.Format(Loaded(IDS_OS_UNKNOWN), dwMajor, dwMinor);
    break;
  }
  return s;
}
