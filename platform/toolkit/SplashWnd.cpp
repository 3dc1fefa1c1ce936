/*
 * Shows a bitmap in a centred window that closes itself when its timer fires or, if allowed, on a
 * click or key press. Each way of closing goes through DestroyWindow, which leads to PostNcDestroy
 * and the deletion of the object.
 */
#include "platform/toolkit/SplashWnd.h"

#include "platform/wnd/PaintDC.h"
#include "platform/wnd/SystemMetrics.h"

IMPLEMENT_DYNAMIC(SECSplashWnd, CWnd)

BEGIN_MESSAGE_MAP(SECSplashWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
constexpr UINT_PTR kCloseTimer = 1;
} // namespace

SECSplashWnd::SECSplashWnd(UINT nBitmapID, UINT nDisplayTime, BOOL bClickCloses, BOOL bTopMost)
    : m_nBitmapID(nBitmapID), m_nDisplayTime(nDisplayTime), m_bClickCloses(bClickCloses), m_bTopMost(bTopMost) {}

BOOL SECSplashWnd::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
  // Failing here happens before there is a window, so PostNcDestroy does not run and the object is
  // not deleted.
  if (!m_bitmap.LoadBitmap(m_nBitmapID)) return FALSE;
  const CSize size = m_bitmap.GetBitmapDimension();
  // A screen 1920 wide and a bitmap 400 wide give x = 760.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
  if (m_bTopMost) dwExStyle |= WS_EX_TOPMOST;
  if (!CreateEx(dwExStyle, nullptr, "", dwStyle, x, y, size.cx, size.cy,
                pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr))
    return FALSE;
  SetTimer(kCloseTimer, m_nDisplayTime);
  return TRUE;
}

// The object must come from new, and pointers to it are dead once the window closes.
void SECSplashWnd::PostNcDestroy() { delete this; }

void SECSplashWnd::OnPaint() {
  CPaintDC dc(this);
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  mem.SelectObject(&m_bitmap);
  const CSize size = m_bitmap.GetBitmapDimension();
  dc.BitBlt(0, 0, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
}

void SECSplashWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kCloseTimer) return;
  KillTimer(kCloseTimer);
  // Must stay the last statement, as the object may no longer exist when it returns.
  DestroyWindow();
}

void SECSplashWnd::OnLButtonDown(UINT, CPoint) {
  if (m_bClickCloses) DestroyWindow();
}

void SECSplashWnd::OnKeyDown(UINT, UINT, UINT) {
  if (m_bClickCloses) DestroyWindow();
}
