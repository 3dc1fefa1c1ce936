// The debugger-output line: OutputDebugString goes to stderr, or to a hook that a test installs.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"

void OutputDebugString(LPCTSTR lpszOutputString);
void AfxTrace(LPCTSTR lpszFormat, ...);

// Replaces the sink of OutputDebugString; an empty function restores stderr. Returns the old one.
using DebugOutputHook = std::function<void(const std::string&)>;
DebugOutputHook SetDebugOutputHook(DebugOutputHook hook);

// Text stream to the debugger output, as CObject::Dump writes it.
class CDumpContext {
public:
  CDumpContext& operator<<(LPCTSTR psz);
  CDumpContext& operator<<(const void* p);
  CDumpContext& operator<<(long long n);
  CDumpContext& operator<<(double d);
  void Flush();

private:
  std::string m_pending;
};

extern CDumpContext afxDump;
