/*
 * Turns key and mouse events from outside into queued messages for the right window, and holds the
 * focus, the capture and the key table. Posting an event picks its target and detects double
 * clicks; the key table changes later, in NoteInputRetrieved, when the message loop takes the
 * message off the queue. The focus and capture setters update the shared state before they notify
 * windows, because a handler may read or change it again. ForgetWindow takes a window out of all
 * this state.
 */
#include "platform/wnd/Input.h"

#include <array>
#include <cstdlib>

#include "platform/wnd/Cursor.h"
#include "platform/wnd/Presenter.h"
#include "platform/wnd/internal/WindowSystem.h"

namespace {

struct InputState {
  HWND focus = nullptr;
  HWND capture = nullptr;
  std::array<BYTE, 256> keys{};  // 0x80 down, 0x01 toggled
  // The last button press, for double clicks.
  HWND lastDownWnd = nullptr;
  UINT lastDownMsg = 0;
  DWORD lastDownTime = 0;
  POINT lastDownPt{0, 0};
};

InputState& State() {
  static InputState s;
  return s;
}

// Auto-repeat must not flip the toggle bit, so it changes on the up-to-down step alone: 0x00
// becomes 0x81 on a press, 0x01 on release and 0x80 on the next press.
void SetKey(UINT vk, bool down) {
  BYTE& k = State().keys[vk & 0xFF];
  if (down && !(k & 0x80)) k ^= 0x01;
  k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

// The deepest shown and enabled window under a point of hWnd's client area; pt becomes relative to it.
HWND ChildAt(HWND hWnd, POINT& pt) {
  const wndsys::WindowRecord& r = wndsys::Get(hWnd);
  for (HWND c : r.children) {
    const wndsys::WindowRecord& cr = wndsys::Get(c);
    // The first match in child order wins where siblings overlap. A skipped child lets the point
    // fall through to a later sibling or to hWnd itself.
    if (!cr.Visible() || (cr.style & WS_DISABLED) || (cr.exStyle & WS_EX_TRANSPARENT) || !cr.rect.PtInRect(pt)) continue;
    // Child rectangles are relative to the parent's client area: (50, 40) in a child at (30, 10)
    // becomes (20, 30).
    pt.x -= cr.rect.left;
    pt.y -= cr.rect.top;
    return ChildAt(c, pt);
  }
  return hWnd;
}

bool IsButtonDown(UINT m) { return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN; }

} // namespace

SHORT GetKeyState(int nVirtKey) {
  const BYTE k = State().keys[static_cast<size_t>(nVirtKey) & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

LPARAM MakeKeyData(UINT nRepeat, UINT nScanCode, bool bWasDown, bool bUp) {
  // Repeat 1 and scan code 0x1E with both flags set give 0xC01E0001.
  return static_cast<LPARAM>((nRepeat & 0xFFFF) | ((nScanCode & 0xFF) << 16) | (bWasDown ? 1u << 30 : 0u) |
                             (bUp ? 1u << 31 : 0u));
}

void AfxPostKeyInput(HWND hWndTop, UINT message, UINT nVirtKey, LPARAM lParam) {
  const HWND focus = State().focus;
  const HWND target = focus && wndsys::TopLevelOf(focus) == hWndTop ? focus : hWndTop;
  if (wndsys::Find(target)) wndsys::PostInput(target, message, nVirtKey, lParam, {0, 0});
}

void AfxPostMouseInput(HWND hWndTop, UINT message, POINT ptClient, WPARAM nFlags, DWORD dwTime) {
  if (!wndsys::Find(hWndTop)) return;
  InputState& s = State();
  const CPoint origin = wndsys::ClientOrigin(hWndTop);
  const POINT screen{ptClient.x + origin.x, ptClient.y + origin.y};
  HWND target;
  POINT pt = ptClient;
  if (s.capture && wndsys::Find(s.capture)) {
    target = s.capture;
    const CPoint o = wndsys::ClientOrigin(target);
    pt = {screen.x - o.x, screen.y - o.y};
  } else {
    target = ChildAt(hWndTop, pt);
  }
  if (IsButtonDown(message)) {
    // The unsigned time difference survives a wrap of the clock: from 0xFFFFFF00 to 0x64 is 356
    // ms. Positions are compared in screen coordinates.
    const bool dbl = (wndsys::Get(target).cls.style & CS_DBLCLKS) && s.lastDownWnd == target &&
                     s.lastDownMsg == message && dwTime - s.lastDownTime <= DOUBLE_CLICK_TIME_MS &&
                     std::abs(screen.x - s.lastDownPt.x) <= DOUBLE_CLICK_DISTANCE &&
                     std::abs(screen.y - s.lastDownPt.y) <= DOUBLE_CLICK_DISTANCE;
    if (dbl) {
      // The three buttons share one offset between press and double click, so the left button's
      // serves for all.
      message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
      // Forgetting the press makes a third quick click start a new pair instead of a second double
      // click.
      s.lastDownWnd = nullptr;
    } else {
      s.lastDownWnd = target;
      s.lastDownMsg = message;
      s.lastDownTime = dwTime;
      s.lastDownPt = screen;
    }
  }
  // Under capture the point may lie outside the target, so coordinates can be negative; -5 is
  // packed as 0xFFFB and needs sign extension when read.
  wndsys::PostInput(target, message, nFlags,
                    MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)), screen);
}

namespace wndsys {

void NoteInputRetrieved(const MSG& msg) {
  switch (msg.message) {
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN: SetKey(static_cast<UINT>(msg.wParam), true); return;
  case WM_KEYUP:
  case WM_SYSKEYUP: SetKey(static_cast<UINT>(msg.wParam), false); return;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: SetKey(VK_LBUTTON, true); break;
  case WM_LBUTTONUP: SetKey(VK_LBUTTON, false); break;
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK: SetKey(VK_RBUTTON, true); break;
  case WM_RBUTTONUP: SetKey(VK_RBUTTON, false); break;
  case WM_MBUTTONDOWN: SetKey(VK_MBUTTON, true); break;
  case WM_MBUTTONUP: SetKey(VK_MBUTTON, false); break;
  case WM_MOUSEMOVE: break;
  default: return;
  }
  // The window under the pointer chooses the cursor, unless a window holds the capture.
  if (!State().capture && Find(msg.hwnd))
    Send(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), MAKELPARAM(HTCLIENT, msg.message));
}

void ForgetWindow(HWND hWnd) {
  InputState& s = State();
  if (s.capture == hWnd) ReleaseCapture();
  if (s.focus == hWnd) {
    // Cleared before the message goes out, so a handler that asks for the focus no longer finds
    // this window.
    s.focus = nullptr;
    Send(hWnd, WM_KILLFOCUS, 0, 0);
  }
  if (s.lastDownWnd == hWnd) s.lastDownWnd = nullptr;
  KillTimers(hWnd);
}

} // namespace wndsys

CWnd* CWnd::SetFocus() {
  InputState& s = State();
  const HWND old = s.focus;
  if (old == m_hWnd || !wndsys::Find(m_hWnd)) return FromHandle(old);
  s.focus = m_hWnd;
  if (wndsys::Find(old)) wndsys::Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere; then this window must not be told
  // that it has it.
  if (s.focus == m_hWnd) wndsys::Send(m_hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return FromHandle(old);
}

CWnd* CWnd::GetFocus() { return FromHandle(State().focus); }

CWnd* CWnd::SetCapture() {
  InputState& s = State();
  const HWND old = s.capture;
  if (!wndsys::Find(m_hWnd)) return FromHandle(old);
  s.capture = m_hWnd;
  if (old != m_hWnd && wndsys::Find(old))
    wndsys::Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
  if (CWindowPresenter* p = AfxGetWindowPresenter()) p->SetCapture(wndsys::TopLevelOf(m_hWnd));
  return FromHandle(old);
}

CWnd* CWnd::GetCapture() { return FromHandle(State().capture); }

BOOL ReleaseCapture() {
  InputState& s = State();
  const HWND old = s.capture;
  if (!old) return TRUE;
  // Cleared before anyone is notified, so a nested ReleaseCapture from a handler returns at once.
  s.capture = nullptr;
  if (CWindowPresenter* p = AfxGetWindowPresenter()) p->SetCapture(nullptr);
  if (wndsys::Find(old)) wndsys::Send(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}
