// Modules: the program and the shared libraries loaded into the process. A module's handle
// (HINSTANCE, HMODULE) is the address at which it is loaded, as on Windows.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

// The module that holds the code or data at an address; null when none does.
HMODULE AfxGetModuleOf(const void* pAddress);
// The program's module.
HINSTANCE AfxGetInstanceHandle();

// The full path of a module's file (null: the program's) with its terminator, in at most nSize
// characters. Returns the length without the terminator; nSize with the path cut to fit and last
// error ERROR_INSUFFICIENT_BUFFER; 0 with ERROR_MOD_NOT_FOUND for a handle that is no module.
DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize);
// The same, whole.
CString AfxGetModuleFileName(HMODULE hModule);
