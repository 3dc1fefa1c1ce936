// Device contexts on a window's backing image. CPaintDC is the paint cycle of WM_PAINT: it takes
// the window's invalid part, has it erased (WM_ERASEBKGND) when the invalidation asked for it,
// draws clipped to it, and on destruction shows what was painted. CClientDC draws on the whole
// client area at any time, and shows it when it goes.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/wnd/WindowDefs.h"

class CWnd;

struct PAINTSTRUCT {
  BOOL fErase;   // the background still needs erasing (WM_ERASEBKGND answered 0)
  RECT rcPaint;  // the part to paint, client coordinates
};

class CPaintDC : public CDC {
public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;

protected:
  HWND m_hWnd;
};

class CClientDC : public CDC {
public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

protected:
  HWND m_hWnd;
};
