/*
 * Paints the control as a link when its colour message is reflected to it, opens the link on a
 * click, and follows the pointer to switch the cursor. Painting also turns on SS_NOTIFY, without
 * which a static control reports no clicks.
 */
#include "krshared/support/StaticLink.h"

#include "krshared/support/SupportResources.h"
#include "platform/MessageBoxTypes.h"
#include "platform/Shell.h"
#include "platform/gdi/DC.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/Cursor.h"

IMPLEMENT_DYNAMIC(CStaticLink, CStatic)

BEGIN_MESSAGE_MAP(CStaticLink, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
  ON_CONTROL_REFLECT(STN_CLICKED, &CStaticLink::OnClicked)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {
// Shared by all link controls: one of them holds the capture, and the cursor it replaced.
bool g_bCaptured = false;
HCURSOR g_hPreviousCursor = nullptr;
} // namespace

BOOL CStaticLink::IsPointerCaptured() { return g_bCaptured; }

HBRUSH CStaticLink::CtlColor(CDC* pDC, UINT) {
  if (!(GetStyle() & SS_NOTIFY)) ModifyStyle(0, SS_NOTIFY);  // so that clicks reach the control
  // The low byte holds the control's type; left, centred and right text are 0 to 2, so an icon,
  // for example, gets no link drawing.
  if ((GetStyle() & 0xFF) > SS_RIGHT) return nullptr;
  if (!m_font.GetSafeHandle()) {
    const CFont* pFont = GetFont() ? GetFont() : pDC->GetCurrentFont();
    LOGFONT lf{};
    if (pFont) pFont->GetLogFont(&lf);
    lf.lfUnderline = TRUE;
    m_font.CreateFontIndirect(&lf);
  }
  pDC->SelectObject(&m_font);
  pDC->SetTextColor(m_bVisited ? m_colorVisited : m_colorUnvisited);
  pDC->SetBkMode(TRANSPARENT);
  return GetStockObject(HOLLOW_BRUSH);
}

void CStaticLink::OnClicked() {
  // The text is kept in m_link, so a later change of the caption does not change the link.
  if (m_link.IsEmpty()) GetWindowText(m_link);
  const HINSTANCE result = ShellExecute(nullptr, "open", m_link, nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecute reports success with a value above 32.
  if (reinterpret_cast<UINT_PTR>(result) <= 32) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  m_bVisited = TRUE;
  Invalidate();
}

void CStaticLink::OnMouseMove(UINT, CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  const bool inside = rc.PtInRect(point) != FALSE;
  // Without the capture, moves outside the control would not arrive here and the pointer's leaving
  // would go unnoticed.
  if (!g_bCaptured && inside) {
    SetCapture();
    g_hPreviousCursor = SetCursor(AfxLoadCursor(IDC_KR_HAND));
    g_bCaptured = true;
  } else if (g_bCaptured && !inside) {
    ReleaseCapture();
    SetCursor(g_hPreviousCursor);
    g_hPreviousCursor = nullptr;
    g_bCaptured = false;
  }
}
