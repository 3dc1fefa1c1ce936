// Window classes: a window is created by the name of a registered class (matched ignoring case),
// which gives its class
// style, its mouse cursor and, for a class that a dialog template or a caller creates by name
// alone, the CWnd-derived run-time class whose object the window system makes for it.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/wnd/WindowDefs.h"
#include "platform/wnd/WindowProc.h"

struct WNDCLASS {
  UINT style = 0;                       // CS_* flags
  HCURSOR hCursor = nullptr;            // shown over the client area; null: the cursor stays as set
  LPCTSTR lpszClassName = nullptr;
  CRuntimeClass* pWndClass = nullptr;   // made for windows created without an object; null: CWnd
  WINDOWPROCFACTORY pfnNewProc = nullptr;  // the class's own procedure for each window; null: none
};

// Registers a class; FALSE (last error ERROR_CLASS_ALREADY_EXISTS) when the name is taken.
BOOL AfxRegisterClass(const WNDCLASS* lpWndClass);
// Registers, once, a plain class with that style and cursor and returns its generated name.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr);
// The registration of a class name; FALSE when there is none.
BOOL GetClassInfo(LPCTSTR lpszClassName, WNDCLASS* lpWndClass);
BOOL UnregisterClass(LPCTSTR lpszClassName);

constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;

// The class of windows created with no class name.
inline constexpr const char* AFX_WND_CLASS = "AfxWnd";
