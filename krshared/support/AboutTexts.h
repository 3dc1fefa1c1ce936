// The about box's texts of the system information: byte counts ("1.50 GB") and the name of the
// operating system from the version that COXSysInfo reports.
#pragma once

#include "platform/String.h"

// Below 1,024 the count itself, then KB, MB, GB and TB (steps of 1,024).
CString FormatByteCount(ULONGLONG nBytes);

// "%1 Total, %2 Free" of two byte counts.
CString FormatMemory(ULONGLONG nTotal, ULONGLONG nFree);

// b64BitSystem: the system runs 64-bit programs (for Windows 5.x the minor version tells). A Linux
// kernel reads as "Linux 6.12 64-bit 6.12.33+deb13-amd64".
CString OperatingSystemText(DWORD dwPlatform, DWORD dwMajor, DWORD dwMinor, const CString& strServicePack,
                            bool b64BitSystem);
