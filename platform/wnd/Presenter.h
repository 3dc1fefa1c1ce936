// The presenter: what shows top-level windows on a real screen and feeds the screen's keyboard
// and mouse events back as input messages (AfxPostKeyInput, AfxPostMouseInput). Without one,
// windows live off-screen only, which is how tests drive them.
#pragma once

#include <cairo.h>

#include <memory>

#include "platform/wnd/WindowDefs.h"

class CMenu;

class CWindowPresenter {
public:
  virtual ~CWindowPresenter() = default;
  // A top-level window was shown or hidden, moved or resized, or retitled.
  virtual void ShowWindow(HWND hWnd, bool bShow) = 0;
  virtual void WindowMoved(HWND hWnd) = 0;
  virtual void WindowTextChanged(HWND hWnd) = 0;
  virtual void WindowDestroyed(HWND hWnd) = 0;
  // A top-level window's picture changed within rcDirty (its client coordinates).
  virtual void Present(HWND hWnd, const RECT& rcDirty) = 0;
  virtual void SetCursor(HCURSOR hCursor) = 0;
  // The pointer goes to this top-level window until it is null again.
  virtual void SetCapture(HWND hWndTopLevel) = 0;
  virtual void Beep(UINT uType) = 0;
  // Shows a popup menu at a screen point and waits for the user: the command chosen, or 0.
  virtual UINT TrackPopupMenu(const CMenu& menu, POINT ptScreen, HWND hWndOwner) = 0;
  // Waits up to nTimeoutMs milliseconds (-1: no limit) for screen events and posts them as input;
  // true when anything arrived.
  virtual bool WaitForInput(int nTimeoutMs) = 0;
};

// Installs a presenter, or none with null; returns the previous one. The caller keeps ownership.
CWindowPresenter* AfxSetWindowPresenter(CWindowPresenter* pPresenter);
CWindowPresenter* AfxGetWindowPresenter();

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

// The window as it looks on a screen: its backing image with those of its visible children
// composed over it, in an RGB image of its client size. What a presenter shows.
CairoSurfacePtr AfxRenderWindow(HWND hWnd);
