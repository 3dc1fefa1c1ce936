// Watching a window's messages from outside it: an observer hears every message that a window
// received, after the window handled it (a layout manager follows its container's WM_SIZE this
// way). Observers are not owned; one that goes before the window removes itself.
#pragma once

#include "platform/wnd/WindowDefs.h"

class CWindowObserver {
public:
  virtual ~CWindowObserver() = default;
  virtual void OnWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// FALSE when hWnd is no window (or, for removal, the observer was not added).
BOOL AfxAddWindowObserver(HWND hWnd, CWindowObserver* pObserver);
BOOL AfxRemoveWindowObserver(HWND hWnd, CWindowObserver* pObserver);
