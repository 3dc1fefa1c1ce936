// The grid window: a window that is a grid core. It paints the grid, hands keys, clicks and the
// wheel to the core and runs the commands of the grid's context menu. Windows of the class
// "GXWND" (what a dialog template names) become grids when a CGXGridWnd takes them over
// (SubclassDlgItem, then Initialize).
#pragma once

#include "platform/grid/GridCore.h"
#include "platform/wnd/Wnd.h"

// The window class of grids; registered once by the first grid or by this call.
inline constexpr const char* GX_WND_CLASS = "GXWND";
void GXRegisterGridClass();

class CGXGridWnd : public CWnd, public CGXGridCore {
  DECLARE_DYNAMIC(CGXGridWnd)
public:
  CGXGridWnd();
  ~CGXGridWnd() override;

  CWnd* GridWnd() const override;

  // A grid window of class "GXWND".
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Runs the initial update once: OnInitialUpdate, which a derived grid overrides to set up its
  // parameter object, styles, controls and cells, calling this class's OnInitialUpdate on the way.
  virtual void Initialize();
  virtual void OnInitialUpdate();
  BOOL IsInitialized() const { return m_bInitialized; }
  // The mouse wheel scrolls the rows.
  void EnableIntelliMouse(BOOL bEnable = TRUE) { m_bWheel = bEnable; }

protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnSize(UINT nType, int cx, int cy);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);
  UINT OnGetDlgCode();
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  void OnEditCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

private:
  BOOL m_bInitialized = FALSE;
  BOOL m_bWheel = TRUE;
};
