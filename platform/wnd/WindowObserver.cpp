/*
 * Edits the observer list in a window's record; CallWndProc notifies from a copy of it, so the
 * list may change during a notification.
 */
#include "platform/wnd/WindowObserver.h"

#include <algorithm>

#include "platform/wnd/internal/WindowSystem.h"

BOOL AfxAddWindowObserver(HWND hWnd, CWindowObserver* pObserver) {
  wndsys::WindowRecord* r = wndsys::Find(hWnd);
  if (!r || !pObserver) return FALSE;
  // Duplicates are kept: an observer added twice hears each message twice and needs two removals.
  r->observers.push_back(pObserver);
  return TRUE;
}

BOOL AfxRemoveWindowObserver(HWND hWnd, CWindowObserver* pObserver) {
  wndsys::WindowRecord* r = wndsys::Find(hWnd);
  if (!r) return FALSE;
  auto it = std::find(r->observers.begin(), r->observers.end(), pObserver);
  if (it == r->observers.end()) return FALSE;
  r->observers.erase(it);
  return TRUE;
}
