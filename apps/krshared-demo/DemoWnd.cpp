/*
 * Paints a test picture and keeps a short record of keyboard and mouse input. The input handlers
 * go through Note, which stores the message and invalidates the window, and OnPaint then redraws
 * everything from m_inputs and m_ptClick. Menu choices return through the message map to OnClear
 * and OnExit. Escape and OnExit both post WM_CLOSE, and OnDestroy ends the message loop.
 */
#include "DemoWnd.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/wnd/Menu.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/PaintDC.h"

namespace {
constexpr UINT ID_DEMO_CLEAR = 1001;
constexpr UINT ID_DEMO_EXIT = 1002;
} // namespace

BEGIN_MESSAGE_MAP(CDemoWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_COMMAND(ID_DEMO_CLEAR, &CDemoWnd::OnClear)
  ON_COMMAND(ID_DEMO_EXIT, &CDemoWnd::OnExit)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const char* MessageName(UINT message) {
  switch (message) {
  case WM_KEYDOWN: return "WM_KEYDOWN";
  case WM_KEYUP: return "WM_KEYUP";
  case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
  case WM_LBUTTONUP: return "WM_LBUTTONUP";
  case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
  default: return "?";
  }
}

} // namespace

BOOL CDemoWnd::CreateTopLevel(int x, int y, int cx, int cy) {
  return CreateEx(0, nullptr, "KRShared window demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, cx, cy, nullptr,
                  nullptr);
}

void CDemoWnd::Note(UINT message, WPARAM wParam, CPoint point) {
  m_inputs.push_back({message, wParam, point});
  // With kInputsKept at 6, a seventh input drops the oldest.
  if (m_inputs.size() > kInputsKept) m_inputs.pop_front();
  // No background erase is needed, because OnPaint fills the whole client area.
  Invalidate(FALSE);
}

void CDemoWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(0, 0, 160));
  static const COLORREF kBars[] = {RGB(77, 166, 255), RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 128, 64)};
  for (int i = 0; i < 4; ++i) dc.FillSolidRect(20 + 40 * i, rc.bottom - 20 - 30 * (i + 1), 30, 30 * (i + 1), kBars[i]);
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* oldPen = dc.SelectObject(&pen);
  dc.MoveTo(0, rc.bottom - 20);
  dc.LineTo(rc.right, rc.bottom - 20);
  // A negative x means no click to mark, which is also what OnClear sets.
  if (m_ptClick.x >= 0) {
    dc.MoveTo(m_ptClick.x - 5, m_ptClick.y);
    // LineTo leaves out its end point, so +6 gives an arm from -5 to +5.
    dc.LineTo(m_ptClick.x + 6, m_ptClick.y);
    dc.MoveTo(m_ptClick.x, m_ptClick.y - 5);
    dc.LineTo(m_ptClick.x, m_ptClick.y + 6);
  }
  // The pen is destroyed before dc, so it must be deselected first.
  dc.SelectObject(oldPen);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  dc.TextOut(200, 10, CString("Keys, clicks, right click: menu"));
  int y = 40;
  for (const Input& in : m_inputs) {
    CString line;
    // Key entries carry a default point, so they show the key code instead, as in WM_KEYDOWN 0x1B
    // for Escape.
    if (in.message == WM_KEYDOWN || in.message == WM_KEYUP)
      line.Format("%s 0x%02X", MessageName(in.message), static_cast<UINT>(in.wParam));
    else
      line.Format("%s %d,%d", MessageName(in.message), in.point.x, in.point.y);
    dc.TextOut(200, y, line);
    y += 18;
  }
}

void CDemoWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  Note(WM_KEYDOWN, nChar);
  if (nChar == VK_ESCAPE) PostMessage(WM_CLOSE);
}

void CDemoWnd::OnKeyUp(UINT nChar, UINT, UINT) { Note(WM_KEYUP, nChar); }

void CDemoWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  m_ptClick = point;
  Note(WM_LBUTTONDOWN, nFlags, point);
}

void CDemoWnd::OnLButtonUp(UINT nFlags, CPoint point) { Note(WM_LBUTTONUP, nFlags, point); }

void CDemoWnd::OnRButtonDown(UINT nFlags, CPoint point) { Note(WM_RBUTTONDOWN, nFlags, point); }

void CDemoWnd::OnContextMenu(CWnd*, CPoint pos) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | (m_inputs.empty() ? MF_GRAYED : 0), ID_DEMO_CLEAR, "&Clear the list");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_DEMO_EXIT, "E&xit\tEsc");
  // Without TPM_RETURNCMD the choice arrives as a WM_COMMAND message to this window.
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

void CDemoWnd::OnClear() {
  m_inputs.clear();
  m_ptClick = CPoint(-1, -1);
  Invalidate(FALSE);
}

void CDemoWnd::OnExit() { PostMessage(WM_CLOSE); }

void CDemoWnd::OnDestroy() {
  PostQuitMessage(0);
  Default();
}
