// The window system's own records of windows, shared by the files of platform/wnd and the
// presenters. Not part of the public interface.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/gdi/GdiObject.h"
#include "platform/wnd/WindowClass.h"
#include "platform/wnd/WindowObserver.h"
#include "platform/wnd/Wnd.h"

struct WindowSystemAccess;

namespace wndsys {

struct WindowRecord {
  HWND hwnd = nullptr;
  CWnd* pWnd = nullptr;
  WNDCLASS cls;
  CString className;
  DWORD style = 0;
  DWORD exStyle = 0;
  CString text;
  UINT id = 0;                  // control id of a child
  HWND parent = nullptr;
  std::vector<HWND> children;   // creation order, which is also the order of hit testing
  CRect rect;                   // in the parent's client coordinates, or the screen's
  CRect update;                 // invalid part of the client area
  bool erase = false;           // the invalid part wants WM_ERASEBKGND
  CRect dirty;                  // top-level only: part changed since it was last presented
  cairo_surface_t* surface = nullptr;  // the backing image, client size
  bool destroying = false;
  bool noRedraw = false;  // WM_SETREDRAW FALSE: invalidating does nothing
  std::shared_ptr<CWindowProc> proc;  // the class's own procedure, if it has one
  std::unique_ptr<CFont> font;        // the font given with WM_SETFONT, a copy of its description
  std::vector<CWindowObserver*> observers;  // hear every message after the window handled it

  ~WindowRecord();
  CRect ClientRect() const { return {0, 0, rect.Width(), rect.Height()}; }
  bool Visible() const { return (style & WS_VISIBLE) != 0; }
};

WindowRecord* Find(HWND hWnd);              // null when no such window
WindowRecord& Get(HWND hWnd);               // invalid-argument exception when no such window
std::vector<HWND> TopLevelWindows();        // creation order
bool IsShownOnScreen(const WindowRecord& r); // the window and all its ancestors are visible
HWND TopLevelOf(HWND hWnd);
CPoint ClientOrigin(HWND hWnd);              // screen position of the client area's top-left

// Calls a window procedure the way the framework does: the message becomes the current message,
// and a CException thrown by a handler is reported to the user and does not leave the call.
LRESULT CallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT Send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

HWND Create(CWnd* pWnd, DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
            int y, int cx, int cy, HWND hWndParent, HMENU hMenu, LPVOID lpParam);
BOOL Destroy(HWND hWnd);

// The paint cycle: begin takes the invalid part (in client coordinates) and validates it; end
// marks the painted part as changed on the screen.
CRect BeginPaint(HWND hWnd, bool* pErase);
void MarkChanged(HWND hWnd, const CRect& rcClient);
// Hands every changed top-level window to the presenter.
void PresentChanges();

// The message queue sees input messages as they are taken out: the keyboard state follows them
// and the window under the pointer is asked for its cursor.
void NoteInputRetrieved(const MSG& msg);
void ForgetWindow(HWND hWnd);  // focus, capture and timers of a destroyed window

DWORD MessageTime();  // milliseconds of the message clock
// Queues a keyboard or mouse message; its effects on the keyboard state and the cursor come when
// it is taken out.
void PostInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, POINT ptScreen);
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT nElapse, TIMERPROC proc);
BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent);
void KillTimers(HWND hWnd);

} // namespace wndsys

// Lets the window system set the framework-private members of a CWnd.
struct WindowSystemAccess {
  static void SetAutoDelete(CWnd& w, bool b) { w.m_bAutoDelete = b; }
  static void PostNcDestroy(CWnd& w) { w.PostNcDestroy(); }
  static bool IsAutoDelete(const CWnd& w) { return w.m_bAutoDelete; }
};
