/*
 * Sends diagnostic text to a replaceable hook or to stderr. AfxTrace and the stream operators of
 * CDumpContext both end in OutputDebugString, which picks the sink under the lock it shares with
 * SetDebugOutputHook.
 */
#include "platform/Debug.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/String.h"

namespace {

std::mutex g_hookLock;
DebugOutputHook g_hook;

} // namespace

CDumpContext afxDump;

void OutputDebugString(LPCTSTR lpszOutputString) {
  const std::string text(lpszOutputString ? lpszOutputString : "");
  // The hook runs with this non-recursive lock held, so a hook must not call OutputDebugString or
  // SetDebugOutputHook itself.
  std::lock_guard guard(g_hookLock);
  if (g_hook) {
    g_hook(text);
  } else {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
  }
}

DebugOutputHook SetDebugOutputHook(DebugOutputHook hook) {
  std::lock_guard guard(g_hookLock);
  std::swap(g_hook, hook);
  return hook;
}

void AfxTrace(LPCTSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  const std::string text = FormatCLocale(lpszFormat, args);
  va_end(args);
  OutputDebugString(text.c_str());
}

CDumpContext& CDumpContext::operator<<(LPCTSTR psz) {
  m_pending += psz ? psz : "";
  // Only a newline at the end of a piece flushes: "a\nb" stays pending until a later piece ends in
  // one or Flush is called.
  if (!m_pending.empty() && m_pending.back() == '\n') Flush();
  return *this;
}

CDumpContext& CDumpContext::operator<<(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "$%p", p);
  return *this << buf;
}

CDumpContext& CDumpContext::operator<<(long long n) { return *this << std::to_string(n).c_str(); }

CDumpContext& CDumpContext::operator<<(double d) {
  CString s;
  s.Format("%g", d);
  return *this << s.GetString();
}

void CDumpContext::Flush() {
  if (m_pending.empty()) return;
  OutputDebugString(m_pending.c_str());
  m_pending.clear();
}
