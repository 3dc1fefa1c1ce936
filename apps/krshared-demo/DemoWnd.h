// The demo window: a picture of coloured bars, a line and text, with a cross where the mouse was
// last pressed and the last input messages it received written in it. A right click opens a menu
// to clear the list or close the window; so does Escape. Closing it ends the message loop.
#pragma once

#include <deque>

#include "platform/wnd/Wnd.h"

class CDemoWnd : public CWnd {
public:
  struct Input {
    UINT message;
    WPARAM wParam;
    CPoint point;  // mouse messages only
  };
  static constexpr size_t kInputsKept = 6;

  BOOL CreateTopLevel(int x, int y, int cx, int cy);
  const std::deque<Input>& Inputs() const { return m_inputs; }  // oldest first

protected:
  void OnPaint();
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnContextMenu(CWnd* pWnd, CPoint pos);
  void OnClear();
  void OnExit();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  void Note(UINT message, WPARAM wParam, CPoint point = {});

  std::deque<Input> m_inputs;
  CPoint m_ptClick{-1, -1};
};
