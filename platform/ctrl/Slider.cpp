/*
 * Runs the trackbar window: SliderProc keeps the range, position, step sizes and ticks, and
 * CSliderCtrl turns calls into TBM_* messages to it. Mouse and key input goes through Move, which
 * clamps and repaints by way of SetPos and then tells the parent through Notify; TBM_SETPOS
 * changes the position without telling the parent. Painting and dragging share one pair of
 * conversions between positions and pixels, so the thumb is drawn where the mouse finds it. Each
 * range message ends in Clamp, because std::clamp needs a minimum no larger than the maximum.
 */
#include "platform/ctrl/Slider.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CSliderCtrl, CWnd)

namespace {

constexpr int kThumbLength = 10;  // along the channel
// Half a thumb is 5 pixels, so at either end of the channel the thumb still stays 3 pixels inside
// the window.
constexpr int kMargin = 8;        // from the ends of the window to the ends of the channel

class SliderProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    switch (message) {
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case TBM_GETPOS: return m_nPos;
    case TBM_GETRANGEMIN: return m_nMin;
    case TBM_GETRANGEMAX: return m_nMax;
    case TBM_SETPOS:
      SetPos(hWnd, static_cast<int>(lParam));
      return 0;
    case TBM_SETRANGE:
      // The casts to short keep the sign: a word of 0xFFF6 becomes -10. Ends beyond 16 bits need
      // TBM_SETRANGEMIN and TBM_SETRANGEMAX.
      m_nMin = static_cast<short>(LOWORD(lParam));
      m_nMax = static_cast<short>(HIWORD(lParam));
      Clamp(hWnd);
      return 0;
    case TBM_SETRANGEMIN:
      m_nMin = static_cast<int>(lParam);
      Clamp(hWnd);
      return 0;
    case TBM_SETRANGEMAX:
      m_nMax = static_cast<int>(lParam);
      Clamp(hWnd);
      return 0;
    case TBM_SETTICFREQ:
      m_nTicFreq = std::max(1, static_cast<int>(wParam));
      pWnd->Invalidate();
      return 0;
    case TBM_SETTIC:
      // The two ends are refused because Tics adds them itself. A tick set twice counts once, as
      // m_tics is a set.
      if (static_cast<int>(lParam) <= m_nMin || static_cast<int>(lParam) >= m_nMax) return FALSE;
      m_tics.insert(static_cast<int>(lParam));
      pWnd->Invalidate();
      return TRUE;
    case TBM_CLEARTICS:
      m_tics.clear();
      // Zero turns the automatic ticks off as well, so just the ends remain until TBM_SETTICFREQ
      // or TBM_SETTIC brings new ones.
      m_nTicFreq = 0;
      pWnd->Invalidate();
      return 0;
    case TBM_GETNUMTICS:
      return static_cast<LRESULT>(Tics(hWnd).size());
    // std::exchange stores the new size and answers with the old one.
    case TBM_SETPAGESIZE: return std::exchange(m_nPage, static_cast<int>(lParam));
    case TBM_GETPAGESIZE: return m_nPage;
    case TBM_SETLINESIZE: return std::exchange(m_nLine, static_cast<int>(lParam));
    case TBM_GETLINESIZE: return m_nLine;
    case WM_GETDLGCODE:
      // Keeps a dialog from using the arrow keys to move the focus, so they arrive here as
      // WM_KEYDOWN.
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
      pWnd->SetFocus();
      const int at = Along(hWnd, CPoint(lParam));
      const int thumb = PosToPixel(hWnd, m_nPos);
      // A press within 5 pixels of the thumb's centre starts a drag. Elsewhere the thumb goes one
      // page towards the click, not to the click itself: from 50 with a page of 20, a click before
      // the thumb gives 30.
      if (std::abs(at - thumb) <= kThumbLength / 2) {
        m_bDragging = true;
        pWnd->SetCapture();
      } else {
        Move(hWnd, m_nPos + (at < thumb ? -m_nPage : m_nPage), at < thumb ? TB_PAGEUP : TB_PAGEDOWN);
        Notify(hWnd, TB_ENDTRACK);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      // The thumb's centre follows the pointer. A pointer beyond the channel gives a position
      // outside the range, which Move clamps.
      if (m_bDragging) Move(hWnd, PixelToPos(hWnd, Along(hWnd, CPoint(lParam))), TB_THUMBTRACK);
      return 0;
    case WM_LBUTTONUP:
      if (m_bDragging) {
        // The drag flag is cleared in WM_CAPTURECHANGED, so a drag also ends when another window
        // takes the capture.
        ReleaseCapture();
        Notify(hWnd, TB_THUMBPOSITION);
        Notify(hWnd, TB_ENDTRACK);
      }
      return 0;
    case WM_CAPTURECHANGED:
      m_bDragging = false;
      return 0;
    case WM_KEYDOWN: {
      const UINT vk = static_cast<UINT>(wParam);
      switch (vk) {
      case VK_LEFT: case VK_UP: Move(hWnd, m_nPos - m_nLine, TB_LINEUP); break;
      case VK_RIGHT: case VK_DOWN: Move(hWnd, m_nPos + m_nLine, TB_LINEDOWN); break;
      case VK_PRIOR: Move(hWnd, m_nPos - m_nPage, TB_PAGEUP); break;
      case VK_NEXT: Move(hWnd, m_nPos + m_nPage, TB_PAGEDOWN); break;
      case VK_HOME: Move(hWnd, m_nMin, TB_TOP); break;
      case VK_END: Move(hWnd, m_nMax, TB_BOTTOM); break;
      // Other keys return here, before the TB_ENDTRACK that closes each key step.
      default: return 0;
      }
      Notify(hWnd, TB_ENDTRACK);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      pWnd->Invalidate();
      return 0;
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  int m_nMin = 0, m_nMax = 100, m_nPos = 0;
  int m_nPage = 20, m_nLine = 1;
  int m_nTicFreq = 1;
  std::set<int> m_tics;
  bool m_bDragging = false;

  static bool Vertical(HWND hWnd) { return (ctrlkit::StyleOf(hWnd) & TBS_VERT) != 0; }
  static int Along(HWND hWnd, CPoint pt) { return Vertical(hWnd) ? pt.y : pt.x; }
  // Channel length in pixels, at least 1 so that PixelToPos can divide by it even in a tiny
  // window.
  static int Length(HWND hWnd) {
    const CRect rc = ctrlkit::ClientRect(hWnd);
    return std::max(1, (Vertical(hWnd) ? rc.Height() : rc.Width()) - 2 * kMargin);
  }
  // Scales a position to the channel. With a channel of 200 pixels and a range of 0 to 100,
  // position 25 gives 8 + 25 * 200 / 100 = 58. The range counts as at least 1, so an empty one
  // does not divide by zero, and the product is taken in long long so that it does not overflow
  // int.
  int PosToPixel(HWND hWnd, int pos) const {
    const int range = std::max(1, m_nMax - m_nMin);
    return kMargin + static_cast<int>(static_cast<long long>(pos - m_nMin) * Length(hWnd) / range);
  }
  // The inverse of PosToPixel, rounded to the nearest position by adding half the length before
  // dividing. With the same channel, pixel 58 gives (50 * 100 + 100) / 200 = 25 and pixel 59 gives
  // 26.
  int PixelToPos(HWND hWnd, int px) const {
    const int range = m_nMax - m_nMin;
    const long long num = static_cast<long long>(px - kMargin) * range;
    return m_nMin + static_cast<int>((num + Length(hWnd) / 2) / Length(hWnd));
  }

  // Run after either end has changed. A maximum below the minimum is raised to it first, then the
  // position is pulled into the range.
  void Clamp(HWND hWnd) {
    if (m_nMax < m_nMin) m_nMax = m_nMin;
    m_nPos = std::clamp(m_nPos, m_nMin, m_nMax);
    CWnd::FromHandle(hWnd)->Invalidate();
  }
  void SetPos(HWND hWnd, int pos) {
    m_nPos = std::clamp(pos, m_nMin, m_nMax);
    CWnd::FromHandle(hWnd)->Invalidate();
  }
  // Tells the parent only of a real change, so a key press at the end of the range sends no step
  // code. TB_THUMBTRACK is sent for each mouse move of a drag, changed or not.
  void Move(HWND hWnd, int pos, UINT code) {
    const int old = m_nPos;
    SetPos(hWnd, pos);
    if (m_nPos != old || code == TB_THUMBTRACK) Notify(hWnd, code);
  }
  // The position travels in the high word and is cut to 16 bits; a parent with a larger range has
  // to ask with TBM_GETPOS.
  void Notify(HWND hWnd, UINT code) const {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (CWnd* parent = pWnd->GetParent())
      parent->SendMessage(Vertical(hWnd) ? WM_VSCROLL : WM_HSCROLL,
                          MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(m_nPos)), reinterpret_cast<LPARAM>(hWnd));
  }

  // Minimum first, then automatic ticks, then those set by hand that are not there yet, then the
  // maximum unless the range is empty. A range of 0 to 10 with a frequency of 3 gives 0, 3, 6, 9
  // and 10. The frequency must be above 0 or the loop would not advance.
  std::vector<int> Tics(HWND hWnd) const {
    std::vector<int> tics{m_nMin};
    if ((ctrlkit::StyleOf(hWnd) & TBS_AUTOTICKS) && m_nTicFreq > 0)
      for (int t = m_nMin + m_nTicFreq; t < m_nMax; t += m_nTicFreq) tics.push_back(t);
    for (int t : m_tics)
      if (std::find(tics.begin(), tics.end(), t) == tics.end()) tics.push_back(t);
    if (m_nMax != m_nMin) tics.push_back(m_nMax);
    return tics;
  }

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    const CRect rc = ctrlkit::ClientRect(hWnd);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    const bool vert = Vertical(hWnd);
    const int cross = vert ? rc.Width() : rc.Height();
    // Two pixels off the centre make room for the ticks, which start 10 past mid, just beyond the
    // thumb's edge at 8. A window 30 high has mid 13, the thumb from 5 to 21 and the ticks from 23
    // to 27.
    const int mid = cross / 2 - 2;
    // The channel, sunken, then the ticks, then the thumb.
    CRect channel = vert ? CRect(mid - 2, kMargin, mid + 2, kMargin + Length(hWnd))
                         : CRect(kMargin, mid - 2, kMargin + Length(hWnd), mid + 2);
    ctrlkit::DrawEdge3D(dc, channel, true);
    if (!(pWnd->GetStyle() & TBS_NOTICKS))
      for (int t : Tics(hWnd)) {
        const int px = PosToPixel(hWnd, t);
        if (vert) dc.FillSolidRect(mid + 10, px, 4, 1, GetSysColor(COLOR_BTNTEXT));
        else dc.FillSolidRect(px, mid + 10, 1, 4, GetSysColor(COLOR_BTNTEXT));
      }
    const int at = PosToPixel(hWnd, m_nPos);
    CRect thumb = vert ? CRect(mid - 8, at - kThumbLength / 2, mid + 8, at + kThumbLength / 2)
                       : CRect(at - kThumbLength / 2, mid - 8, at + kThumbLength / 2, mid + 8);
    dc.FillSolidRect(&thumb, GetSysColor(COLOR_BTNFACE));
    CRect face = thumb;
    ctrlkit::DrawEdge3D(dc, face, false);
    if (ctrlkit::HasFocus(hWnd)) {
      CRect focus = rc;
      focus.DeflateRect(1, 1);
      ctrlkit::DrawFocusRect(dc, focus);
    }
  }
};

} // namespace

namespace ctrlkit {
void RegisterSlider() { RegisterControlClass(TRACKBAR_CLASS, &Make<SliderProc>, 0, nullptr, RUNTIME_CLASS(CSliderCtrl)); }
} // namespace ctrlkit

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // Comes first because the window class has to be registered before a window of it can be made.
  AfxInitControls();
  return CWnd::Create(TRACKBAR_CLASS, "", dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
  // If the new minimum lies above the old maximum, Clamp lifts the maximum for the moment and the
  // second message sets the real one. Going from 0..100 to 200..300 passes through 200..200 and
  // leaves the position at 200.
  SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
  SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
}
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
BOOL CSliderCtrl::SetTic(int nTic) { return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, nTic)); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { SendMessage(TBM_CLEARTICS, bRedraw); }
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(SendMessage(TBM_GETNUMTICS)); }
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
