/*
 * Answers questions about the system's version, memory and 32-bit mode through g_calls, a table of
 * three function pointers. The public functions check their arguments and hand over to the table,
 * whose default entries ask uname, getrlimit and files under /proc. The version and memory queries
 * fill a local record and copy it out on success, so a failed call leaves the caller's record
 * alone. The table is a plain global without a lock, so swap it while no other thread is asking.
 */
#include "platform/SystemInfo.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

BOOL KernelVersion(OSVERSIONINFO* p) {
  utsname u{};
  if (::uname(&u) != 0) return FALSE;
  unsigned major = 0, minor = 0, patch = 0;
  // Parts that do not parse keep their 0: "6.12-rc1" gives 6, 12 and 0.
  std::sscanf(u.release, "%u.%u.%u", &major, &minor, &patch);
  p->dwPlatformId = VER_PLATFORM_LINUX;
  p->dwMajorVersion = major;
  p->dwMinorVersion = minor;
  p->dwBuildNumber = patch;
  std::snprintf(p->szCSDVersion, sizeof p->szCSDVersion, "%s", u.release);
  return TRUE;
}

// A "Name: n kB" line of /proc/meminfo, in bytes; 0 when absent.
DWORDLONG MemInfoBytes(const std::string& text, const char* name) {
  const std::string key = std::string("\n") + name + ":";
  const size_t at = ("\n" + text).find(key);
  if (at == std::string::npos) return 0;
  // at counts from the added newline, hence the - 1: for "MemTotal: 16 kB" at is 0, the key has 10
  // characters, and reading starts at offset 9, just past the colon.
  return std::strtoull(text.c_str() + at + key.size() - 1, nullptr, 10) * 1024;
}

std::string ReadProcFile(const char* path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The user part of the address space when nothing limits it.
DWORDLONG AddressSpace() { return sizeof(void*) == 8 ? DWORDLONG{1} << 47 : DWORDLONG{3} << 30; }

BOOL KernelMemory(MEMORYSTATUSEX* p) {
  const std::string info = ReadProcFile("/proc/meminfo");
  const DWORDLONG total = MemInfoBytes(info, "MemTotal");
  if (total == 0) return FALSE;
  const DWORDLONG avail = MemInfoBytes(info, "MemAvailable");
  p->ullTotalPhys = total;
  p->ullAvailPhys = avail;
  // With 4 of 16 GB available this is 100 - 25 = 75. The test of total above also keeps this
  // division from a zero divisor.
  p->dwMemoryLoad = static_cast<DWORD>(100 - avail * 100 / total);
  p->ullTotalPageFile = total + MemInfoBytes(info, "SwapTotal");
  p->ullAvailPageFile = avail + MemInfoBytes(info, "SwapFree");
  rlimit limit{};
  p->ullTotalVirtual = ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                           ? static_cast<DWORDLONG>(limit.rlim_cur)
                           : AddressSpace();
  // The first number of statm: the pages the process has mapped.
  const DWORDLONG used = std::strtoull(ReadProcFile("/proc/self/statm").c_str(), nullptr, 10) *
                         static_cast<DWORDLONG>(::sysconf(_SC_PAGESIZE));
  // The subtraction is unsigned and would wrap to a huge number if used were the larger.
  p->ullAvailVirtual = used < p->ullTotalVirtual ? p->ullTotalVirtual - used : 0;
  p->ullAvailExtendedVirtual = 0;
  return TRUE;
}

BOOL KernelWow64(BOOL* pbWow64) {
  utsname u{};
  if (::uname(&u) != 0) return FALSE;
  // s390x is a 64-bit machine whose name lacks the digits.
  const bool kernel64 = std::strstr(u.machine, "64") != nullptr || std::strcmp(u.machine, "s390x") == 0;
  *pbWow64 = sizeof(void*) == 4 && kernel64;
  return TRUE;
}

const SystemInfoCalls kDefault{KernelVersion, KernelMemory, KernelWow64};
SystemInfoCalls g_calls = kDefault;

} // namespace

const SystemInfoCalls& DefaultSystemInfoCalls() { return kDefault; }

// The pointers are called without a null test, so all three must be set.
SystemInfoCalls SetSystemInfoCalls(const SystemInfoCalls& calls) {
  const SystemInfoCalls old = g_calls;
  g_calls = calls;
  return old;
}

BOOL GetVersionEx(OSVERSIONINFO* lpVersionInfo) {
  if (!lpVersionInfo) return FALSE;
  OSVERSIONINFO info;
  if (!g_calls.m_pfnGetVersionEx(&info)) return FALSE;
  *lpVersionInfo = info;
  return TRUE;
}

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* lpBuffer) {
  if (!lpBuffer) return FALSE;
  MEMORYSTATUSEX status;
  if (!g_calls.m_pfnGlobalMemoryStatusEx(&status)) return FALSE;
  *lpBuffer = status;
  return TRUE;
}

HPROCESS GetCurrentProcess() { return reinterpret_cast<HPROCESS>(static_cast<UINT_PTR>(-1)); }

BOOL IsWow64Process(HPROCESS hProcess, BOOL* Wow64Process) {
  if (hProcess != GetCurrentProcess() || !Wow64Process) return FALSE;
  return g_calls.m_pfnIsWow64(Wow64Process);
}
