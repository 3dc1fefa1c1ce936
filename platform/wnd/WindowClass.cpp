/*
 * Keeps the table of window classes, keyed by name without regard to case. The table is built on
 * first use, with the default class already in it. Registration copies the caller's record, so the
 * caller's structure and name may go afterwards.
 */
#include "platform/wnd/WindowClass.h"

#include <map>

#include "platform/LastError.h"
#include "platform/wnd/Cursor.h"

namespace {

struct ClassEntry {
  WNDCLASS info;
  CString name;  // owns the text that info.lpszClassName points at
};

struct NoCase {
  bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

std::map<CString, ClassEntry, NoCase>& Classes() {
  static std::map<CString, ClassEntry, NoCase> classes = [] {
    std::map<CString, ClassEntry, NoCase> m;
    m[AFX_WND_CLASS] = {WNDCLASS{CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr, nullptr}, AFX_WND_CLASS};
    return m;
  }();
  return classes;
}

} // namespace

BOOL AfxRegisterClass(const WNDCLASS* lpWndClass) {
  if (!lpWndClass || !lpWndClass->lpszClassName || !*lpWndClass->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& classes = Classes();
  const CString name(lpWndClass->lpszClassName);
  if (classes.contains(name)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return FALSE;
  }
  ClassEntry& e = classes[name];
  e.name = name;
  e.info = *lpWndClass;
  // Points at the entry's own copy of the name. Map entries do not move, so the pointer holds
  // until the class is unregistered.
  e.info.lpszClassName = e.name;
  return TRUE;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor) {
  CString name;
  // The name is made from the style and cursor, so the same pair finds its earlier registration;
  // style 8 gives a name that starts with "Afx:8:".
  name.Format("Afx:%x:%p", nClassStyle, static_cast<void*>(hCursor));
  auto& classes = Classes();
  if (const auto it = classes.find(name); it != classes.end()) return it->second.name;
  WNDCLASS wc;
  wc.style = nClassStyle;
  wc.hCursor = hCursor;
  wc.lpszClassName = name;
  AfxRegisterClass(&wc);
  // The table's copy is returned because the local name ends with this call.
  return classes.at(name).name;
}

BOOL GetClassInfo(LPCTSTR lpszClassName, WNDCLASS* lpWndClass) {
  const auto& classes = Classes();
  const auto it = classes.find(CString(lpszClassName ? lpszClassName : AFX_WND_CLASS));
  if (it == classes.end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  if (lpWndClass) *lpWndClass = it->second.info;
  return TRUE;
}

BOOL UnregisterClass(LPCTSTR lpszClassName) {
  if (!lpszClassName || CString(lpszClassName) == AFX_WND_CLASS) return FALSE;
  return Classes().erase(CString(lpszClassName)) ? TRUE : FALSE;
}
