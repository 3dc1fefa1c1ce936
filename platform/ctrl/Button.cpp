/*
 * Implements the Button window class: push buttons, check boxes, radio buttons and group boxes,
 * told apart by the style bits under BS_TYPEMASK. CButton's methods mostly send messages to the
 * window, and ButtonProc answers them from its check, pushed and tracking members. Mouse and
 * keyboard input drives the pushed state through SetPushed, and a completed press ends in Clicked,
 * which updates the automatic kinds and then notifies the parent. State changes invalidate the
 * window, and Paint later draws it from the current state and style.
 */
#include "platform/ctrl/Button.h"

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CButton, CWnd)

namespace {

constexpr int kBox = 13;  // check box and radio button glyphs

DWORD TypeOf(HWND hWnd) { return ctrlkit::StyleOf(hWnd) & BS_TYPEMASK; }
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheck(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsPush(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW; }

class ButtonProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    const DWORD type = TypeOf(hWnd);
    switch (message) {
    case WM_CREATE:
      if (type == BS_GROUPBOX) pWnd->ModifyStyleEx(0, WS_EX_TRANSPARENT);
      return 0;
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case BM_GETCHECK:
      return m_nCheck;
    case BM_SETCHECK:
      if (m_nCheck != static_cast<UINT>(wParam)) {
        m_nCheck = static_cast<UINT>(wParam) & 3;
        pWnd->Invalidate();
      }
      return 0;
    case BM_GETSTATE:
      // The check state fills the low two bits and the flags lie above them: checked, pushed and
      // focused together give 1 | 4 | 8 = 13.
      return m_nCheck | (m_bPushed ? BST_PUSHED : 0) | (ctrlkit::HasFocus(hWnd) ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(hWnd, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      // Only the type bits are replaced, so flags such as BS_LEFTTEXT and BS_PUSHLIKE passed in
      // wParam are ignored.
      pWnd->ModifyStyle(BS_TYPEMASK, static_cast<DWORD>(wParam) & BS_TYPEMASK);
      if (LOWORD(lParam)) pWnd->Invalidate();
      return 0;
    case BM_CLICK:
      Clicked(hWnd);
      return 0;
    case WM_GETDLGCODE:
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (IsPush(type)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    // A double click takes the same path, so the second press of a fast pair pushes the button
    // again. Capture keeps the mouse messages coming when the pointer leaves the window.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      pWnd->SetFocus();
      pWnd->SetCapture();
      m_bTracking = true;
      SetPushed(hWnd, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging out of the button lifts it and dragging back presses it again, which is how the
      // release knows whether to click.
      if (m_bTracking) SetPushed(hWnd, ctrlkit::ClientRect(hWnd).PtInRect(CPoint(lParam)) != FALSE);
      return 0;
    case WM_LBUTTONUP:
      if (!m_bTracking) return 0;
      // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise take this for a
      // lost capture and clear m_bPushed, losing the click.
      m_bTracking = false;
      ReleaseCapture();
      if (m_bPushed) {
        SetPushed(hWnd, false);
        Clicked(hWnd);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (m_bTracking) {
        m_bTracking = false;
        SetPushed(hWnd, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && type != BS_GROUPBOX) SetPushed(hWnd, true);
      return 0;
    case WM_KEYUP:
      // A release counts only after a press seen here; losing the focus in between clears
      // m_bPushed and so cancels the click.
      if (wParam == VK_SPACE && m_bPushed) {
        SetPushed(hWnd, false);
        Clicked(hWnd);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (message == WM_KILLFOCUS) SetPushed(hWnd, false);
      pWnd->Invalidate();
      return 0;
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(hWnd, message, wParam, lParam);
      pWnd->Invalidate();
      return r;
    }
    case WM_ENABLE:
      pWnd->Invalidate();
      return 0;
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  UINT m_nCheck = BST_UNCHECKED;
  bool m_bPushed = false;
  bool m_bTracking = false;

  void SetPushed(HWND hWnd, bool b) {
    if (m_bPushed == b) return;
    m_bPushed = b;
    CWnd::FromHandle(hWnd)->Invalidate();
  }

  // The check state changes before BN_CLICKED goes out, so a parent that reads it in its handler
  // gets the new value. Only the automatic kinds change by themselves; BS_CHECKBOX, BS_3STATE and
  // BS_RADIOBUTTON leave that to the parent. The notification comes last, and no member is used
  // after it.
  void Clicked(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    switch (TypeOf(hWnd)) {
    case BS_AUTOCHECKBOX: pWnd->SendMessage(BM_SETCHECK, m_nCheck ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles through unchecked 0, checked 1 and indeterminate 2, then back to 0.
    case BS_AUTO3STATE: pWnd->SendMessage(BM_SETCHECK, (m_nCheck + 1) % 3); break;
    case BS_AUTORADIOBUTTON: CheckInGroup(pWnd); break;
    default: break;
    }
    ctrlkit::NotifyParent(hWnd, BN_CLICKED);
  }

  // Checks this radio button and clears the other automatic radio buttons of its group.
  static void CheckInGroup(CWnd* pWnd) {
    CWnd* pParent = pWnd->GetParent();
    pWnd->SendMessage(BM_SETCHECK, BST_CHECKED);
    if (!pParent) return;
    // The walk stops when it comes back round to pWnd, which must keep its check, or when there is
    // no next control. Radio buttons that are not automatic are passed over.
    for (CWnd* p = pParent->GetNextDlgGroupItem(pWnd); p && p != pWnd; p = pParent->GetNextDlgGroupItem(p))
      if ((p->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON) p->SendMessage(BM_SETCHECK, BST_UNCHECKED);
  }

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    CRect rc = ctrlkit::ClientRect(hWnd);
    const DWORD style = pWnd->GetStyle();
    const DWORD type = style & BS_TYPEMASK;
    const bool enabled = pWnd->IsWindowEnabled() != FALSE;
    const bool focus = ctrlkit::HasFocus(hWnd);
    const CString text = ctrlkit::TextOf(hWnd);
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    if (IsPush(type) || (style & BS_PUSHLIKE)) {
      // A push-like check box or radio button stays down while checked; the indeterminate state
      // does not hold it down.
      const bool down = m_bPushed || ((style & BS_PUSHLIKE) && m_nCheck == BST_CHECKED);
      if (type == BS_DEFPUSHBUTTON) ctrlkit::DrawFlatFrame(dc, rc, GetSysColor(COLOR_WINDOWFRAME));
      ctrlkit::DrawEdge3D(dc, rc, down);
      CRect rcText = rc;
      if (down) rcText.OffsetRect(1, 1);
      ctrlkit::DrawItemText(dc, text, rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
      if (focus) {
        CRect rcFocus = rc;
        rcFocus.DeflateRect(2, 2);
        ctrlkit::DrawFocusRect(dc, rcFocus);
      }
      return;
    }
    if (type == BS_GROUPBOX) {
      const int h = ctrlkit::LineHeight(dc);
      // The frame starts half a text line down, so its top edge runs behind the middle of the
      // caption: 8 pixels down for a 16-pixel line.
      CRect frame(rc.left, rc.top + h / 2, rc.right, rc.bottom);
      ctrlkit::DrawEdge3D(dc, frame, true);
      const CSize ext = dc.GetTextExtent(text);
      if (!text.IsEmpty()) {
        // The patch covers the frame line behind the caption with 2 pixels to spare on either
        // side: it spans 8 to 12 plus the text width, and the text starts at 10.
        CRect rcText(rc.left + 8, rc.top, rc.left + 12 + ext.cx, rc.top + h);
        dc.FillSolidRect(&rcText, GetSysColor(COLOR_BTNFACE));
        rcText.left += 2;
        ctrlkit::DrawItemText(dc, text, rcText, DT_LEFT | DT_SINGLELINE, enabled);
      }
      return;
    }
    // Check box or radio button: the glyph, then the text beside it.
    const bool leftText = (style & BS_LEFTTEXT) != 0;
    const int top = rc.top + (rc.Height() - kBox) / 2;
    const int left = leftText ? rc.right - kBox : rc.left;
    CRect box(left, top, left + kBox, top + kBox);
    const COLORREF fill = GetSysColor(m_bPushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
    if (IsRadio(type)) DrawRadio(dc, box, fill, m_nCheck == BST_CHECKED, enabled);
    else if (IsCheck(type)) DrawCheck(dc, box, fill, m_nCheck, enabled);
    CRect rcText = rc;
    if (leftText) rcText.right = box.left - 4;
    else rcText.left = box.right + 4;
    ctrlkit::DrawItemText(dc, text, rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled);
    if (focus && !text.IsEmpty()) {
      // DT_CALCRECT only measures, so it works on a copy. The focus rectangle is centred by hand
      // to follow DT_VCENTER, then grown by a pixel: a 15-pixel text in a height of 25 gives 4 to
      // 21.
      CRect calc = rcText;
      dc.DrawText(text, &calc, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
      const int h = calc.Height();
      CRect rcFocus(rcText.left - 1, rcText.top + (rcText.Height() - h) / 2 - 1, rcText.left + calc.Width() + 1,
                    rcText.top + (rcText.Height() - h) / 2 + h + 1);
      ctrlkit::DrawFocusRect(dc, rcFocus);
    }
  }

  static void DrawCheck(CDC& dc, CRect box, COLORREF fill, UINT check, bool enabled) {
    ctrlkit::DrawEdge3D(dc, box, true);
    dc.FillSolidRect(&box, fill);
    if (check == BST_UNCHECKED) return;
    // The tick: a 7 x 7 check mark of three-pixel strokes.
    const COLORREF cr = GetSysColor(check == BST_INDETERMINATE || !enabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    const int x = box.left + 1, y = box.top + 3;
    for (int i = 0; i < 7; ++i) {
      // The stroke goes down for three columns and up for four: dy runs 2, 3, 4, 3, 2, 1, 0.
      const int dy = i < 3 ? i + 2 : 6 - i;
      dc.FillSolidRect(x + i, y + dy, 1, 3, cr);
    }
  }

  static void DrawRadio(CDC& dc, const CRect& box, COLORREF fill, bool checked, bool enabled) {
    // A 12-pixel circle: dark upper-left, light lower-right, filled, with a 4-pixel dot when checked.
    static constexpr const char* kRows[12] = {
        "    aaaa    ", "  aabbbbaa  ", " abffffffwl ", " abffffffwl ", "abffffffffwl", "abffffffffwl",
        "abffffffffwl", "abffffffffwl", " affffffffl ", " awffffffwl ", "  llwwwwll  ", "    llll    "};
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF light = GetSysColor(COLOR_3DLIGHT), hi = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        COLORREF cr;
        switch (kRows[y][x]) {
        case 'a': cr = shadow; break;
        case 'b': cr = dark; break;
        case 'w': cr = light; break;
        case 'l': cr = hi; break;
        case 'f': cr = fill; break;
        default: continue;
        }
        dc.FillSolidRect(box.left + x, box.top + y, 1, 1, cr);
      }
    if (checked) {
      const COLORREF dot = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
      // Two crossed bars make a 4 x 4 dot without its corners, at 4 to 7 in both directions and so
      // centred in 12.
      dc.FillSolidRect(box.left + 5, box.top + 4, 2, 4, dot);
      dc.FillSolidRect(box.left + 4, box.top + 5, 4, 2, dot);
    }
  }
};

} // namespace

namespace ctrlkit {
void RegisterButton() { RegisterControlClass("Button", &Make<ButtonProc>, 0, nullptr, RUNTIME_CLASS(CButton)); }
} // namespace ctrlkit

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxInitControls();
  return CWnd::Create("Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight ? 1 : 0); }
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
  // bRedraw is reduced to 1 or 0 because the handler tests only the low word: 0x10000 cut to a
  // WORD would read as no redraw.
  SendMessage(BM_SETSTYLE, nStyle, MAKELPARAM(bRedraw ? 1 : 0, 0));
}
void CButton::Click() { SendMessage(BM_CLICK); }
