// Keyboard and mouse input: the keyboard state as of the message being handled, and the entry by
// which a presenter (or a test standing in for one) feeds key and button events to the windows.
// Keys go to the focus window; mouse messages go to the capture window or else to the deepest
// shown, enabled child under the pointer, in its client coordinates. A second button press on the
// same window within the double-click time becomes a double click when its class has CS_DBLCLKS.
#pragma once

#include "platform/wnd/WindowDefs.h"

// Bit 0x8000 (the value is negative) while the key is down, bit 1 toggled by every press.
SHORT GetKeyState(int nVirtKey);

constexpr UINT DOUBLE_CLICK_TIME_MS = 500;
constexpr int DOUBLE_CLICK_DISTANCE = 4;  // pixels the pointer may move between the clicks

// A key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR) for the top-level
// window hWndTop: to its focus window when the focus lies inside it, else to the window itself.
void AfxPostKeyInput(HWND hWndTop, UINT message, UINT nVirtKey, LPARAM lParam);
// A mouse message at ptClient (the client coordinates of hWndTop) with its MK_* flags; dwTime is
// the event time in milliseconds, for double clicks.
void AfxPostMouseInput(HWND hWndTop, UINT message, POINT ptClient, WPARAM nFlags, DWORD dwTime);
// The key-data lParam of a key message: repeat count, scan code, previous state, transition.
LPARAM MakeKeyData(UINT nRepeat, UINT nScanCode, bool bWasDown, bool bUp);
