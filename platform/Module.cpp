/*
 * Maps addresses to loaded modules and modules to file paths, using the dynamic loader's tables
 * and /proc. GetModuleFileName copies the result of AfxGetModuleFileName into the caller's buffer,
 * so both resolve a handle the same way.
 */
#include "platform/Module.h"

#include <climits>
#include <cstring>
#include <filesystem>

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include "platform/LastError.h"

HMODULE AfxGetModuleOf(const void* pAddress) {
  Dl_info info{};
  if (!pAddress || dladdr(pAddress, &info) == 0) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

HINSTANCE AfxGetInstanceHandle() {
  // The program's own header table lies in the program's first mapping.
  return AfxGetModuleOf(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
}

CString AfxGetModuleFileName(HMODULE hModule) {
  // The program's path comes from /proc because the loader may know it only by the name it was
  // started with.
  if (!hModule || hModule == AfxGetInstanceHandle()) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) SetLastError(Win32ErrorFromErrno(ec.value()));
    return ec ? CString() : CString(exe.string());
  }
  Dl_info info{};
  // dladdr accepts an address anywhere inside a library, so comparing the base rejects pointers
  // that are not handles.
  if (dladdr(hModule, &info) == 0 || info.dli_fbase != hModule || !info.dli_fname || !*info.dli_fname) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return CString();
  }
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(info.dli_fname, ec);
  return CString(ec ? std::string(info.dli_fname) : path.lexically_normal().string());
}

DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize) {
  const CString path = AfxGetModuleFileName(hModule);
  if (path.IsEmpty() || !lpFilename || nSize == 0) return 0;
  const auto length = static_cast<DWORD>(path.GetLength());
  // The terminator needs room too: a 10-character path with nSize 10 is cut to 9 characters and
  // returns 10, while nSize 11 fits it whole.
  if (length >= nSize) {
    std::memcpy(lpFilename, path.GetString(), nSize - 1);
    lpFilename[nSize - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  std::memcpy(lpFilename, path.GetString(), length + 1);
  return length;
}
