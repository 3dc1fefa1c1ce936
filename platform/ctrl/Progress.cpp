/*
 * Runs a progress bar from a range, a position and a step held in its window procedure, with a
 * wrapper class that works by sending messages. A new position or range is stored clamped and the
 * window invalidated, so the next WM_PAINT draws the bar afresh from those numbers. Create calls
 * AfxInitControls before it makes the window.
 */
#include "platform/ctrl/Progress.h"

#include <algorithm>
#include <utility>

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CProgressCtrl, CWnd)

namespace {

class ProgressProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case PBM_SETRANGE:
      // Each half goes through short so that a negative bound keeps its sign: -5 travels as 0xFFFB
      // and comes back as -5.
      return SetRange(hWnd, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    case PBM_SETRANGE32:
      return SetRange(hWnd, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
      return wParam ? m_nMin : m_nMax;
    case PBM_GETPOS:
      return m_nPos;
    case PBM_SETPOS:
      return SetPos(hWnd, static_cast<int>(wParam));
    case PBM_DELTAPOS:
      return SetPos(hWnd, m_nPos + static_cast<int>(wParam));
    case PBM_SETSTEP:
      return std::exchange(m_nStep, static_cast<int>(wParam));
    case PBM_STEPIT: {
      int next = m_nPos + m_nStep;
      // The overshoot carries on from the minimum: with 0 to 100, 95 plus 10 gives 105 and so 5. A
      // negative step does not wrap; SetPos stops it at the minimum.
      if (next > m_nMax) next = m_nMin + (next - m_nMax);
      return SetPos(hWnd, next);
    }
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  int m_nMin = 0, m_nMax = 100, m_nPos = 0, m_nStep = 10;

  LRESULT SetRange(HWND hWnd, int lo, int hi) {
    const LRESULT old = MAKELONG(static_cast<WORD>(m_nMin), static_cast<WORD>(m_nMax));
    m_nMin = lo;
    // An upper bound below the lower one is raised to it, because std::clamp needs its bounds in
    // order.
    m_nMax = std::max(lo, hi);
    m_nPos = std::clamp(m_nPos, m_nMin, m_nMax);
    CWnd::FromHandle(hWnd)->Invalidate();
    return old;
  }
  LRESULT SetPos(HWND hWnd, int pos) {
    const int old = m_nPos;
    m_nPos = std::clamp(pos, m_nMin, m_nMax);
    CWnd::FromHandle(hWnd)->Invalidate();
    return old;
  }

  void Paint(HWND hWnd) {
    CPaintDC dc(CWnd::FromHandle(hWnd));
    CRect rc = ctrlkit::ClientRect(hWnd);
    ctrlkit::DrawEdge3D(dc, rc, true);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    // At least 1, so that an empty range does not divide by zero.
    const int range = std::max(1, m_nMax - m_nMin);
    // The product is taken in 64 bits so that a large range cannot overflow it.
    const int filled = static_cast<int>(static_cast<long long>(m_nPos - m_nMin) * rc.Width() / range);
    // Blocks two-thirds of the height wide, with a gap between them.
    const int block = std::max(2, rc.Height() * 2 / 3);
    // The last block is cut at the filled width: a height of 18 gives blocks of 12 every 14
    // pixels, so 100 filled pixels end with a block 2 wide at 98.
    for (int x = 0; x < filled; x += block + 2)
      dc.FillSolidRect(rc.left + x + 1, rc.top + 1, std::min(block, filled - x), rc.Height() - 2, GetSysColor(COLOR_HIGHLIGHT));
  }
};

} // namespace

namespace ctrlkit {
void RegisterProgress() { RegisterControlClass(PROGRESS_CLASS, &Make<ProgressProc>, 0, nullptr, RUNTIME_CLASS(CProgressCtrl)); }
} // namespace ctrlkit

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxInitControls();
  return CWnd::Create(PROGRESS_CLASS, "", dwStyle, rect, pParentWnd, nID);
}
void CProgressCtrl::SetRange(short nLower, short nUpper) {
  SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
}
void CProgressCtrl::SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  nLower = static_cast<int>(SendMessage(PBM_GETRANGE, TRUE));
  nUpper = static_cast<int>(SendMessage(PBM_GETRANGE, FALSE));
}
int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos))); }
int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos))); }
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep))); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
