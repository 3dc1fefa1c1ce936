/*
 * Runs the up-down window: SpinProc holds the range, the position and the buddy's handle, and
 * CSpinButtonCtrl reaches them through UDM_* messages. A click or an arrow key ends in Step, which
 * reads the buddy's text, asks the parent, stores the new position through SetPos and then tells
 * the parent. With UDS_SETBUDDYINT the buddy's text and m_nPos are two copies of one value: SetPos
 * writes the text, ReadBuddy takes a typed number back. The range may run downwards, so limits are
 * taken from Lo and Hi and not from m_nMin and m_nMax directly.
 */
#include "platform/ctrl/SpinButton.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CSpinButtonCtrl, CWnd)

namespace {

// In front of the buddy's procedure with UDS_ARROWKEYS: Up and Down step the up-down control.
class BuddyKeysProc : public CWindowProc {
public:
  BuddyKeysProc(HWND hSpin, std::shared_ptr<CWindowProc> previous) : m_hSpin(hSpin), m_previous(std::move(previous)) {}
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    // The buddy may outlive the up-down control; once that window is gone the keys go to the
    // buddy's own procedure again.
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && CWnd::IsWindow(m_hSpin))
      return ::SendMessage(m_hSpin, WM_KEYDOWN, wParam, lParam);
    return m_previous ? m_previous->WindowProc(hWnd, message, wParam, lParam) : DefWindowProc(hWnd, message, wParam, lParam);
  }

private:
  HWND m_hSpin;
  // The procedure that was in place before; it gets whatever is not an Up or Down key press.
  std::shared_ptr<CWindowProc> m_previous;
};

class SpinProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    switch (message) {
    case WM_CREATE:
      if (ctrlkit::StyleOf(hWnd) & UDS_AUTOBUDDY)
        if (CWnd* prev = pWnd->GetWindow(GW_HWNDPREV)) SetBuddy(hWnd, prev->m_hWnd);
      return 0;
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case UDM_SETRANGE:
      // The high word holds the minimum and the low word the maximum, the reverse of SetRange's
      // order. The casts to short keep negative ends.
      SetRange(static_cast<short>(HIWORD(lParam)), static_cast<short>(LOWORD(lParam)));
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(m_nMax), static_cast<WORD>(m_nMin));
    case UDM_SETRANGE32:
      SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = m_nMin;
      if (lParam) *reinterpret_cast<int*>(lParam) = m_nMax;
      return 0;
    case UDM_SETPOS:
      return SetPos(hWnd, static_cast<short>(LOWORD(lParam)));
    case UDM_SETPOS32:
      return SetPos(hWnd, static_cast<int>(lParam));
    case UDM_GETPOS:
    case UDM_GETPOS32: {
      // Asking for the position first takes in what the user has typed. If that is no number, the
      // last good position is returned together with the error mark: 1 in the high word for
      // UDM_GETPOS, TRUE through lParam for UDM_GETPOS32.
      const bool ok = ReadBuddy(hWnd);
      if (message == UDM_GETPOS32 && lParam) *reinterpret_cast<BOOL*>(lParam) = !ok;
      return message == UDM_GETPOS ? MAKELONG(static_cast<WORD>(m_nPos), ok ? 0 : 1) : m_nPos;
    }
    case UDM_SETBUDDY:
      return reinterpret_cast<LRESULT>(SetBuddy(hWnd, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(m_hBuddy);
    case WM_LBUTTONDOWN: {
      const CRect rc = ctrlkit::ClientRect(hWnd);
      const CPoint pt(lParam);
      // Up is the right half of a horizontal control and the top half of a vertical one.
      const bool up = (ctrlkit::StyleOf(hWnd) & UDS_HORZ) ? pt.x >= rc.Width() / 2 : pt.y < rc.Height() / 2;
      m_nPressed = up ? 1 : -1;
      // Taken before Step sends anything, so that a parent which grabs the capture while it
      // handles the step still causes the WM_CAPTURECHANGED that clears m_nPressed.
      pWnd->SetCapture();
      pWnd->Invalidate();
      Step(hWnd, m_nPressed);
      return 0;
    }
    case WM_LBUTTONUP:
      // The pressed look is not reset here but in WM_CAPTURECHANGED, which also covers a capture
      // lost to another window.
      if (CWnd::GetCapture() == pWnd) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      m_nPressed = 0;
      pWnd->Invalidate();
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_RIGHT) Step(hWnd, 1);
      else if (wParam == VK_DOWN || wParam == VK_LEFT) Step(hWnd, -1);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_ENABLE:
      pWnd->Invalidate();
      return 0;
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  int m_nMin = 100, m_nMax = 0, m_nPos = 0;  // the system's default range runs downwards
  HWND m_hBuddy = nullptr;
  int m_nPressed = 0;

  // lo may be larger than hi: their order tells Step which way "up" counts, so they are stored
  // unsorted.
  void SetRange(int lo, int hi) {
    m_nMin = lo;
    m_nMax = hi;
  }
  // Lo and Hi give the ends in sorted order, as std::clamp requires.
  int Lo() const { return std::min(m_nMin, m_nMax); }
  int Hi() const { return std::max(m_nMin, m_nMax); }

  // Clamps, writes the buddy's text and returns the previous position. It sends the parent no
  // scroll message; that is left to Step.
  LRESULT SetPos(HWND hWnd, int pos) {
    const int old = m_nPos;
    m_nPos = std::clamp(pos, Lo(), Hi());
    ShowInBuddy(hWnd);
    return old;
  }

  void ShowInBuddy(HWND hWnd) const {
    if (!m_hBuddy || !(ctrlkit::StyleOf(hWnd) & UDS_SETBUDDYINT) || !CWnd::IsWindow(m_hBuddy)) return;
    CString s;
    s.Format("%d", m_nPos);
    CWnd::FromHandle(m_hBuddy)->SetWindowText(s);
  }

  // Takes the position from the buddy's text when it shows one; false when that text is no number.
  bool ReadBuddy(HWND hWnd) {
    if (!m_hBuddy || !(ctrlkit::StyleOf(hWnd) & UDS_SETBUDDYINT) || !CWnd::IsWindow(m_hBuddy)) return true;
    CString s;
    CWnd::FromHandle(m_hBuddy)->GetWindowText(s);
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    // The whole text must be a number: "12" is taken, while "12a" and an empty text are refused
    // and leave m_nPos alone. A number outside the range is clamped in m_nPos, but the text stays
    // as typed until the next SetPos.
    if (s.IsEmpty() || *end) return false;
    m_nPos = std::clamp(static_cast<int>(v), Lo(), Hi());
    return true;
  }

  // Returns the previous buddy. Placing comes first, then the key handling, and last the buddy's
  // text is replaced by the current position if UDS_SETBUDDYINT is set.
  HWND SetBuddy(HWND hWnd, HWND hBuddy) {
    const HWND old = m_hBuddy;
    m_hBuddy = hBuddy;
    CWnd* buddy = CWnd::FromHandle(hBuddy);
    const DWORD style = ctrlkit::StyleOf(hWnd);
    if (buddy && (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
      // Take the buddy's height and stand at its side, inside its old width.
      CRect rcBuddy, rcSelf;
      buddy->GetWindowRect(&rcBuddy);
      CWnd::FromHandle(hWnd)->GetWindowRect(&rcSelf);
      // GetWindowRect gives screen coordinates and MoveWindow wants the parent's, which serves
      // both windows as long as they are siblings.
      if (CWnd* parent = buddy->GetParent()) parent->ScreenToClient(&rcBuddy);
      const int w = rcSelf.Width();
      // A buddy at left 10 with a width of 80 and a control 16 wide: the buddy shrinks to 64 and
      // the control stands at 90 - 16 = 74, so together they fill the old 80.
      if (style & UDS_ALIGNRIGHT) {
        buddy->MoveWindow(rcBuddy.left, rcBuddy.top, rcBuddy.Width() - w, rcBuddy.Height());
        CWnd::FromHandle(hWnd)->MoveWindow(rcBuddy.right - w, rcBuddy.top, w, rcBuddy.Height());
      } else {
        buddy->MoveWindow(rcBuddy.left + w, rcBuddy.top, rcBuddy.Width() - w, rcBuddy.Height());
        CWnd::FromHandle(hWnd)->MoveWindow(rcBuddy.left, rcBuddy.top, w, rcBuddy.Height());
      }
    }
    if (buddy && (style & UDS_ARROWKEYS)) {
      // The procedure returned here goes into BuddyKeysProc, which passes on to it the messages it
      // does not handle itself.
      std::shared_ptr<CWindowProc> previous = AfxSubclassWindowProc(hBuddy, nullptr);
      AfxSubclassWindowProc(hBuddy, std::make_shared<BuddyKeysProc>(hWnd, previous));
    }
    ShowInBuddy(hWnd);
    return old;
  }

  // One step of +1 (up or right) or -1, from a click or a key.
  void Step(HWND hWnd, int delta) {
    // Without this a number just typed into the buddy would be lost: with 40 stored and 70 typed,
    // Up has to step from 70.
    ReadBuddy(hWnd);
    NMUPDOWN nm{};
    nm.iPos = m_nPos;
    nm.iDelta = delta;
    if (ctrlkit::NotifyParent(hWnd, nm.hdr, UDN_DELTAPOS)) return;  // refused
    // The parent may have changed iDelta, so it is read back from nm. In a range that runs
    // downwards the sign turns: with the default 100 to 0, Up at 50 gives 49.
    const int step = m_nMin > m_nMax ? -nm.iDelta : nm.iDelta;
    int pos = m_nPos + step;
    // Past an end the position stops there, or goes to the opposite end with UDS_WRAP: in 0 to 10,
    // Up at 10 gives 0.
    if (pos > Hi()) pos = (ctrlkit::StyleOf(hWnd) & UDS_WRAP) ? Lo() : Hi();
    if (pos < Lo()) pos = (ctrlkit::StyleOf(hWnd) & UDS_WRAP) ? Hi() : Lo();
    SetPos(hWnd, pos);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // Sent after SetPos, so a parent that asks for the position gets the new one. The message
    // itself carries only its low 16 bits.
    if (CWnd* parent = pWnd->GetParent())
      parent->SendMessage((ctrlkit::StyleOf(hWnd) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                          MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_nPos)), reinterpret_cast<LPARAM>(hWnd));
  }

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    const CRect rc = ctrlkit::ClientRect(hWnd);
    const bool horz = (pWnd->GetStyle() & UDS_HORZ) != 0;
    const bool enabled = pWnd->IsWindowEnabled() != FALSE;
    CRect first = rc, second = rc;  // up (or left) and down (or right)
    if (horz) first.right = second.left = rc.left + rc.Width() / 2;
    else first.bottom = second.top = rc.top + rc.Height() / 2;
    for (int i = 0; i < 2; ++i) {
      CRect r = i == 0 ? first : second;
      // Has to match the hit test in WM_LBUTTONDOWN, or the wrong half would be drawn sunken.
      const int delta = horz ? (i == 0 ? -1 : 1) : (i == 0 ? 1 : -1);
      dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
      ctrlkit::DrawEdge3D(dc, r, m_nPressed == delta);
      if (horz) {
        // Arrows pointing sideways are drawn as columns of shrinking height.
        const int half = std::max(1, std::min(r.Width(), r.Height()) / 4);
        const int cx = r.left + r.Width() / 2 - half / 2, cy = r.top + r.Height() / 2;
        for (int k = 0; k < half; ++k) {
          const int x = i == 0 ? cx + k : cx + half - 1 - k;
          // With half at 4 the columns are 7, 5, 3 and 1 pixels high; odd heights let each one
          // centre on cy.
          dc.FillSolidRect(x, cy - half + 1 + k, 1, 2 * (half - k) - 1, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        }
      } else {
        ctrlkit::DrawArrow(dc, r, i == 1, enabled);
      }
    }
  }
};

} // namespace

namespace ctrlkit {
void RegisterSpinButton() { RegisterControlClass(UPDOWN_CLASS, &Make<SpinProc>, 0, nullptr, RUNTIME_CLASS(CSpinButtonCtrl)); }
} // namespace ctrlkit

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxInitControls();
  return CWnd::Create(UPDOWN_CLASS, "", dwStyle, rect, pParentWnd, nID);
}
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
// A negative nLower survives the trip through the unsigned WPARAM, because the window procedure
// casts it back to int.
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const {
  SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
}
int CSpinButtonCtrl::SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const {
  return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}
// A null pWndBuddy sends a null handle. ShowInBuddy then does nothing and ReadBuddy keeps the
// position.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  return CWnd::FromHandle(reinterpret_cast<HWND>(
      SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
