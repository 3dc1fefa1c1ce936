// CStaticLink: a static text control that behaves as a hyperlink. It draws its text underlined,
// blue until the link was followed and purple after; while the pointer is over it the pointer is
// captured and shows the hand cursor; a click opens the link with the desktop's opener (the link
// is one argument of the opener, never read by a shell). A failed open beeps and leaves the link
// unvisited. Bind it to a static control of a dialog with SubclassDlgItem.
#pragma once

#include "platform/ctrl/Static.h"
#include "platform/gdi/GdiObject.h"

class CStaticLink : public CStatic {
  DECLARE_DYNAMIC(CStaticLink)
public:
  CStaticLink() = default;

  COLORREF m_colorUnvisited = RGB(0, 0, 255);
  COLORREF m_colorVisited = RGB(128, 0, 128);
  BOOL m_bVisited = FALSE;  // set once the link was opened; never reset by the control
  CString m_link;           // when empty at the first click, the control's text

  // Whether a link control of the process holds the pointer capture.
  static BOOL IsPointerCaptured();

protected:
  // Text controls (left, centred or right aligned, no other style bits in the low byte) are drawn
  // in the link's colours and underlined font on the dialog's face; others are left as they are.
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  void OnClicked();
  void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  CFont m_font;  // the control's font, underlined; made at the first paint
};
