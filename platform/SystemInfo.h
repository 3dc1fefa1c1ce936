// What the system says of itself, for an about box: the operating system's version, the memory of
// the machine and the address space of the process, and whether the process runs as a 32-bit
// program on a 64-bit system. On Linux all of it comes from the kernel (uname, /proc/meminfo,
// /proc/self/statm and the address-space limit), through one replaceable table of calls, so that
// a test can make the system any it likes.
#pragma once

#include "platform/Types.h"

using DWORDLONG = ULONGLONG;

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
// A Linux kernel: the version is the kernel's major and minor number, the service-pack text its
// whole release name (such as "6.12.33+deb13-amd64").
constexpr DWORD VER_PLATFORM_LINUX = 0x4C;

struct OSVERSIONINFO {
  DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  char szCSDVersion[128] = {};  // the service pack
};

struct MEMORYSTATUSEX {
  DWORD dwLength = sizeof(MEMORYSTATUSEX);
  DWORD dwMemoryLoad = 0;  // per cent of the physical memory in use
  DWORDLONG ullTotalPhys = 0;
  DWORDLONG ullAvailPhys = 0;
  DWORDLONG ullTotalPageFile = 0;  // memory and swap
  DWORDLONG ullAvailPageFile = 0;
  DWORDLONG ullTotalVirtual = 0;  // the process's address space
  DWORDLONG ullAvailVirtual = 0;
  DWORDLONG ullAvailExtendedVirtual = 0;
};

struct SystemInfoCalls {
  BOOL (*m_pfnGetVersionEx)(OSVERSIONINFO* lpVersionInfo);
  BOOL (*m_pfnGlobalMemoryStatusEx)(MEMORYSTATUSEX* lpBuffer);
  BOOL (*m_pfnIsWow64)(BOOL* pbWow64);  // of the running process
};

const SystemInfoCalls& DefaultSystemInfoCalls();
// Installs a table and returns the one it replaces.
SystemInfoCalls SetSystemInfoCalls(const SystemInfoCalls& calls);

// FALSE when the system cannot say; the record is then left as it was.
BOOL GetVersionEx(OSVERSIONINFO* lpVersionInfo);
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* lpBuffer);

// The running process, as the only process handle there is.
struct HPROCESS__;
using HPROCESS = HPROCESS__*;
HPROCESS GetCurrentProcess();
// Whether the process runs as a 32-bit program on a 64-bit system (FALSE for a 64-bit one); FALSE
// as the result for any other handle.
BOOL IsWow64Process(HPROCESS hProcess, BOOL* Wow64Process);
