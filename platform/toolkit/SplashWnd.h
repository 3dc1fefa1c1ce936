// SECSplashWnd: a start-up picture (a bitmap resource) in a borderless popup window in the middle
// of the screen. When its display time is up it destroys its window and deletes itself, so that
// whoever made it with new keeps no pointer to it. Options: with bClickCloses a click or a key
// closes it early; with bTopMost it stays above the other windows.
#pragma once

#include "platform/gdi/GdiObject.h"
#include "platform/wnd/Wnd.h"

class SECSplashWnd : public CWnd {
  DECLARE_DYNAMIC(SECSplashWnd)
public:
  SECSplashWnd(UINT nBitmapID, UINT nDisplayTime, BOOL bClickCloses = FALSE, BOOL bTopMost = FALSE);

  // Makes the window, the picture's size, centred on the screen; FALSE (and no window) when the
  // bitmap is missing or the window cannot be made. The object is deleted only once a window was
  // made.
  BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = WS_POPUP | WS_VISIBLE, DWORD dwExStyle = 0);
  UINT GetDisplayTime() const { return m_nDisplayTime; }

protected:
  void PostNcDestroy() override;  // delete this
  void OnPaint();
  void OnTimer(UINT_PTR nIDEvent);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

private:
  UINT m_nBitmapID;
  UINT m_nDisplayTime;  // milliseconds
  BOOL m_bClickCloses;
  BOOL m_bTopMost;
  CBitmap m_bitmap;
};
