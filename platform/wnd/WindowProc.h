// The window procedure of a window class with behaviour of its own, such as the controls: one
// object per window, made by the class when the window is created and kept with the window, so
// that the window's state does not depend on which CWnd object is attached to it. A CWnd's
// DefWindowProc hands a message to it; what the procedure does not handle it passes on to the
// system's DefWindowProc.
#pragma once

#include <memory>

#include "platform/wnd/WindowDefs.h"

class CWindowProc {
public:
  virtual ~CWindowProc() = default;
  virtual LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// What a window class keeps to make the procedure of each of its windows.
using WINDOWPROCFACTORY = std::shared_ptr<CWindowProc> (*)();

// Puts a procedure in front of a window's own (a control that watches another one's keys); it
// passes what it does not handle to the procedure returned, or to DefWindowProc when that is null.
std::shared_ptr<CWindowProc> AfxSubclassWindowProc(HWND hWnd, std::shared_ptr<CWindowProc> pProc);

// The system's default processing of a message: texts, fonts, cursors, context menus, closing.
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
