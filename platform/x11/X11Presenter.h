// The X11 presenter: shows the top-level windows of the window system in X windows of a display,
// puts their composed backing images on the screen, and turns the display's key, button, motion,
// focus and close events into the window system's input messages, with Windows virtual-key codes,
// and shows popup menus.
// It needs a TrueColor visual of 24 bits (every current X server's default). Built when Xlib is.
#pragma once

#include <memory>

#include "platform/wnd/Presenter.h"

class CX11Presenter : public CWindowPresenter {
public:
  // Connects to the display (null: $DISPLAY). IsOpen is false when that fails or the display has
  // no usable visual; such a presenter must not be installed.
  explicit CX11Presenter(LPCSTR lpszDisplay = nullptr);
  ~CX11Presenter() override;
  CX11Presenter(const CX11Presenter&) = delete;
  CX11Presenter& operator=(const CX11Presenter&) = delete;

  bool IsOpen() const;
  unsigned long GetXWindow(HWND hWnd) const;  // the X window of a shown top-level window, or 0
  // The virtual-key code of an X key symbol, 0 for keys that have none.
  static UINT VirtualKeyFromKeySym(unsigned long keysym);

  void ShowWindow(HWND hWnd, bool bShow) override;
  void WindowMoved(HWND hWnd) override;
  void WindowTextChanged(HWND hWnd) override;
  void WindowDestroyed(HWND hWnd) override;
  void Present(HWND hWnd, const RECT& rcDirty) override;
  void SetCursor(HCURSOR hCursor) override;
  void SetCapture(HWND hWndTopLevel) override;
  void Beep(UINT uType) override;
  // A menu window of its own, with the pointer and keyboard grabbed until a command is chosen
  // (button release over it, or Return), or the menu is dismissed (a press outside, Escape).
  UINT TrackPopupMenu(const CMenu& menu, POINT ptScreen, HWND hWndOwner) override;
  bool WaitForInput(int nTimeoutMs) override;

private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
