// The spectrum window's keyboard and mouse: cursor steps and scrolling, zoom, vertical scale,
// display toggles, the element of the markers, and the region of interest dragged with Shift.
#include <algorithm>
#include <cmath>

#include "krshared/display/SpectrumWnd.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/Input.h"

namespace {

constexpr WORD kFirstMarkerElement = 9;
constexpr WORD kLastMarkerElement = 96;
constexpr UINT kMinVisible = 32;  // zooming in stops at 32 visible channels
constexpr UINT kMaxLogScale = 16;
// Both linear limits are powers of two, so doubling and halving from one reaches the other
// exactly, in 20 steps.
constexpr UINT kMaxLinScale = 16777216;
constexpr UINT kMinLinScale = 16;

// The high bit of the state is set while the key is down, which makes the value negative.
bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

} // namespace

void CSpectrumWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const bool bCtrl = CtrlHeld();
  const auto element = [&](int delta) {
    if (!m_bKLMOn) return;
    // Steps of 10 stop at the ends of the range: 92 + 10 gives 96.
    const int z = std::clamp(static_cast<int>(m_wKLMElement) + delta, static_cast<int>(kFirstMarkerElement),
                             static_cast<int>(kLastMarkerElement));
    m_wKLMElement = static_cast<WORD>(z);
    Repaint();
  };
  switch (nChar) {
  case VK_SHIFT:
    m_bShiftDown = TRUE;
    // Capture keeps mouse moves coming while Shift is held. It is skipped when a drag is running
    // or the pointer is on an ROI edge; OnKeyUp gives it back.
    if (!m_bROIDrag && !m_bOverROILow && !m_bOverROIHigh) {
      SetMouseCursor(IDC_ROI_MODE);
      SetCapture();
    }
    break;
  case VK_CONTROL:
    m_bCtrlDown = TRUE;
    if (m_bKLMOn) {
      SetMouseCursor(IDC_KLM_ELEMENT);
      SetCapture();
    }
    break;
  case VK_PRIOR:
    // Manual scaling must switch auto scale off, since drawing calls FindVertScale as long as it
    // is on.
    m_bAutoScale = FALSE;
    if (m_bLogOn)
      m_nLogScale = std::min(m_nLogScale + 1, kMaxLogScale);
    else
      m_nLinScale = std::min(m_nLinScale * 2, kMaxLinScale);
    Repaint();
    break;
  case VK_HOME:
    m_bAutoScale = FALSE;
    if (m_bLogOn)
      m_nLogScale = std::max(m_nLogScale - 1, 1u);
    else
      m_nLinScale = std::max(m_nLinScale / 2, kMinLinScale);
    Repaint();
    break;
  // Flags of exactly 1 mean that nRepCnt carries the expansion wanted; otherwise 0 is passed,
  // which asks for one step by a factor of two.
  case VK_NEXT: ZoomOut(nFlags == 1 ? nRepCnt : 0); break;
  case VK_END: ZoomIn(nFlags == 1 ? nRepCnt : 0); break;
  case VK_LEFT:
    if (bCtrl) { if (m_wKLMElement > kFirstMarkerElement) element(-1); }
    else if (m_nCurChannel > 0) StepCursor(-1);
    break;
  case VK_RIGHT:
    if (bCtrl) { if (m_wKLMElement < kLastMarkerElement) element(1); }
    else if (m_nCurChannel < m_nChannels) StepCursor(1);
    break;
  case VK_UP:
    if (bCtrl) { if (m_wKLMElement < kLastMarkerElement) element(10); }
    else if (m_nCurChannel < m_nChannels) StepCursor(10);
    break;
  case VK_DOWN:
    if (bCtrl) { if (m_wKLMElement > kFirstMarkerElement) element(-10); }
    else if (m_nCurChannel > 0) StepCursor(-10);
    break;
  case 'A':
  case VK_F6: SetAutoScale(!m_bAutoScale); break;
  case VK_F5:
    // Plain F5 toggles the logarithmic axis; with Ctrl it falls through to the bipolar toggle.
    if (!bCtrl) {
      SetLogOn(!m_bLogOn);
      break;
    }
    [[fallthrough]];
  case 'B':
    m_bBipolar = !m_bBipolar;
    // The scale is found anew even when auto scale is off, because the height available to each
    // sign has changed.
    FindVertScale(m_Slots[0].bActive);
    Repaint();
    break;
  case 'L': SetLogOn(!m_bLogOn); break;
  case 'K':
  case VK_F7:
    m_bKLMOn = !m_bKLMOn;
    m_wKLMElement = std::max(m_wKLMElement, kFirstMarkerElement);
    Repaint();
    break;
  case 'N':
  // Net display needs a region: without one, the key can only switch it off.
  case VK_F4: SetNetOn(m_bROIOn ? !m_bNetOn : FALSE); break;
  case 'R':
  case VK_F3:
    m_bROIOn = !m_bROIOn;
    if (!m_bROIOn) m_bNetOn = FALSE;
    Repaint();
    break;
  case 'P':
    if (bCtrl) break;
    if (m_bIdentify) RemoveLabels();
    else PeakID();
    break;
  case VK_F2:
    if (!m_bKLMOn) break;
    if (bCtrl) AddRemoveAllLines(m_wKLMElement);
    else AddRemoveLine(m_wKLMElement, m_fCursor);
    Repaint();
    break;
  case VK_F8: SetupPeakID(); break;
  default: break;
  }
  // The base class receives every key, including those handled above.
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSpectrumWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SHIFT || nChar == VK_CONTROL) {
    (nChar == VK_SHIFT ? m_bShiftDown : m_bCtrlDown) = FALSE;
    // The capture may already have gone to another window, so it is released only if this one
    // holds it.
    if (GetCapture() == this) ReleaseCapture();
  }
  CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

// Zoom: E channels per visible channel, re-centred on the cursor.

void CSpectrumWnd::ZoomOut(UINT nExpansion) {
  // Zero halves the expansion, and 1, showing the whole spectrum, is the floor: 8 becomes 4, and 1
  // stays 1.
  m_nExpansion = std::max(1u, nExpansion ? nExpansion : m_nExpansion / 2);
  Recentre();
}

void CSpectrumWnd::ZoomIn(UINT nExpansion) {
  m_nExpansion = nExpansion ? nExpansion : 2 * m_nExpansion;
  // 4096 channels at expansion 128 show 32; doubling to 256 would show 16, so it goes back to 4096
  // >> 5 = 128.
  if (m_nChannels / m_nExpansion < kMinVisible) m_nExpansion = m_nChannels >> 5;
  m_nExpansion = std::max(1u, m_nExpansion);  // fewer than 32 channels show all of them
  Recentre();
}

void CSpectrumWnd::Recentre() {
  const UINT c = m_nCurChannel;
  if (m_nExpansion > 1) {
    // With 4096 channels at expansion 4, v is 1024 and h is 512. A cursor at 2000 puts the first
    // channel at 1488, one at 100 gives 0, and one at 4000 is too near the end and gives 3072.
    const UINT v = m_nChannels / m_nExpansion, h = v / 2;
    if (m_nChannels - std::min(c, m_nChannels) < h) m_nFirstChannel = m_nChannels - v;
    else if (c >= h) m_nFirstChannel = c - h;
    else m_nFirstChannel = 0;
  } else {
    m_nFirstChannel = 0;
  }
  m_fCursor = ChannelToCursor(c);
  Repaint();
}

void CSpectrumWnd::SetScaleHorizontal(UINT n) {
  const UINT shown = std::min(std::max(n, kMinVisible), m_nChannels);
  // n is the number of channels wanted in view, but the expansion is whole: 1000 of 4096 gives 4,
  // which shows 1024. If that is already the expansion, nothing is redrawn.
  const UINT e = m_nChannels / std::max(1u, shown);
  if (m_nExpansion < e) ZoomIn(e);
  else if (e < m_nExpansion) ZoomOut(e);
}

void CSpectrumWnd::SetCursorPosition(float eV) {
  // The lowest position is channel 1, not 0, and the highest is m_nChannels.
  eV = std::clamp(eV, 20.0f, 20.0f * static_cast<float>(m_nChannels));
  m_nCurChannel = static_cast<UINT>(eV / 20.0f);
  m_fCursor = ChannelToCursor(m_nCurChannel);
  Repaint();
}

// Cursor steps and scrolling.

void CSpectrumWnd::StepCursor(int nChannels) {
  // The sum is signed and 64 bits wide, so a step below channel 0 shows as negative instead of
  // wrapping round.
  const LONGLONG t = static_cast<LONGLONG>(m_nCurChannel) + nChannels;
  // A result of -1 marks a channel outside the view; the window then scrolls instead of moving the
  // cursor alone.
  if (t < 0 || ChannelToCursor(static_cast<UINT>(t)) == -1.0f) {
    ScrollWindow(nChannels);
    return;
  }
  m_nCurChannel = static_cast<UINT>(t);
  MoveCursor(m_fCursor, 0.0f, static_cast<float>(nChannels), eMoveStep);
}

void CSpectrumWnd::ScrollWindow(int nChannels) {
  // When going left, a cursor not yet at the left edge first jumps there without scrolling; the
  // next step then scrolls.
  if (nChannels < 0 && static_cast<float>(m_nExpansion) <= m_fCursor) {
    m_fCursor = 0.0f;
    m_nCurChannel = CursorToChannel(0.0f);
    Repaint();
    return;
  }
  if (m_nExpansion > 1) {
    const LONGLONG n = m_nChannels;
    const LONGLONG c = std::clamp<LONGLONG>(static_cast<LONGLONG>(m_nCurChannel) + nChannels, 0, n);
    // The view stays within the spectrum: S at most N - V.
    LONGLONG s = static_cast<LONGLONG>(m_nFirstChannel) + nChannels;
    // The first channel may not pass the cursor or the last full view. With 4096 channels and 1024
    // visible, 3070 + 10 is held at 3072.
    s = std::clamp<LONGLONG>(std::min(s, c), 0, n - Visible());
    m_nCurChannel = static_cast<UINT>(c);
    m_nFirstChannel = static_cast<UINT>(s);
    m_fCursor = ChannelToCursor(m_nCurChannel);
  } else {
    // With the whole spectrum in view there is nothing to scroll, so the cursor goes to the end it
    // was heading for.
    m_nCurChannel = nChannels < 0 ? 1 : m_nChannels;
    if (m_nCurChannel == m_nChannels) m_fCursor = static_cast<float>(m_nWidth);
  }
  Repaint();
}

namespace {

// The strip of the cursor line at x, two pixels either side, over the full height.
CRect CursorStrip(float x, int nHeight) {
  const int ix = static_cast<int>(x);
  return CRect(ix - 2, 0, ix + 3, nHeight);
}

} // namespace

// pos is the caller's own member, either m_fCursor or a drag anchor, and is changed in place. Only
// eMoveStep uses delta; the other styles use x.
void CSpectrumWnd::MoveCursor(float& pos, float x, float delta, eMoveStyle style) {
  const auto invalidateStrip = [this](float at) {
    if (!GetSafeHwnd()) return;
    const CRect rc = CursorStrip(at, m_nHeight);
    InvalidateRect(rc);
  };
  invalidateStrip(pos);
  switch (style) {
  case eMoveStep:
    // Channels become pixels: 10 channels in a window 800 wide showing 400 move the cursor by 20.
    pos += static_cast<float>(m_nWidth) * delta / static_cast<float>(Visible());
    m_bDragROILow = m_bDragROIHigh = FALSE;
    break;
  case eMoveSnap:
    m_nCurChannel = CursorToChannel(x);
    pos = ChannelToCursor(m_nCurChannel);
    break;
  case eMoveElement: {
    const float d = x - pos;
    // The element changes by one for each 120th of the width, 8 pixels in a window of 960. The
    // anchor then moves to x, so the next step is measured from there.
    if (std::abs(d) > static_cast<float>(m_nWidth) / 120.0f) {
      const int z = static_cast<int>(m_wKLMElement) + (d > 0 ? 1 : -1);
      m_wKLMElement = static_cast<WORD>(std::clamp(z, static_cast<int>(kFirstMarkerElement),
                                                   static_cast<int>(kLastMarkerElement)));
      pos = x;
      Repaint();
    }
    break;
  }
  case eMoveROI: {
    const float d = x - pos;
    // Movements of up to two pixels leave the region as it is. The anchor is not moved in this
    // style, so the distance always counts from where the drag began.
    if (std::abs(d) <= 2.0f) {
      Post(m_pNotifyWnd, SWM_ROICHANGED);
      return;
    }
    // The first real move after a button release discards the old region, once per drag. A drag
    // that took hold of an existing edge has its flag set already and keeps the region.
    if (m_bReleased && !m_bDragROILow && !m_bDragROIHigh) {
      m_bROIOn = FALSE;
      Repaint();
      m_bReleased = FALSE;
    }
    if (m_bShiftDown) {
      m_bROIOn = TRUE;
      // The direction of the first move decides which edge follows the mouse; the anchor's channel
      // becomes the opposite edge.
      if (!m_bDragROILow && !m_bDragROIHigh) {
        const UINT anchor = CursorToChannel(pos);
        if (d <= 0) {
          m_nROIHigh = anchor;
          m_bDragROILow = TRUE;
        } else {
          m_nROILow = anchor;
          m_bDragROIHigh = TRUE;
        }
      }
    }
    const UINT k = CursorToChannel(x);
    if (m_bDragROIHigh) {
      m_nROIHigh = k;
      // Dragging one edge past the other takes it along, so low never exceeds high: with low at
      // 100, pulling high to 90 sets both to 90.
      if (k < m_nROILow) m_nROILow = k;
    } else if (m_bDragROILow) {
      if (k > m_nROIHigh) m_nROIHigh = k;
      m_nROILow = k;
    }
    Repaint();
    Post(m_pNotifyWnd, SWM_ROICHANGED);
    break;
  }
  }
  invalidateStrip(pos);
}

// Mouse. The modifier flags of a mouse message say whether Shift and Ctrl are held.

void CSpectrumWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // Taken from the message, so the state is right even if the key went down while another window
  // had the focus.
  m_bShiftDown = (nFlags & MK_SHIFT) != 0;
  m_bCtrlDown = (nFlags & MK_CONTROL) != 0;
  SetFocus();
  m_bDragROILow = m_bDragROIHigh = FALSE;
  const float x = static_cast<float>(point.x);
  if (m_bShiftDown) {
    // These flags come from the last OnMouseMove with Shift held. On an edge the drag starts from
    // that edge; elsewhere it starts a new region at x.
    if (m_bOverROILow) {
      m_fROIAnchor = ChannelToCursor(m_nROILow);
      SetCapture();
      m_bDragROILow = TRUE;
    } else if (m_bOverROIHigh) {
      m_fROIAnchor = ChannelToCursor(m_nROIHigh);
      SetCapture();
      m_bDragROIHigh = TRUE;
    } else {
      m_fROIAnchor = x;
    }
    m_bROIDrag = TRUE;
  } else if (m_bCtrlDown) {
    m_bKLMDrag = TRUE;
    m_fKLMAnchor = x;
  } else {
    m_nCurChannel = CursorToChannel(x);
    const CRect rcOld = CursorStrip(m_fCursor, m_nHeight);
    InvalidateRect(rcOld);
    m_fCursor = x;
    const CRect rcNew = CursorStrip(m_fCursor, m_nHeight);
    InvalidateRect(rcNew);
    m_bCursorDrag = TRUE;
  }
}

void CSpectrumWnd::OnMouseMove(UINT nFlags, CPoint point) {
  m_bShiftDown = (nFlags & MK_SHIFT) != 0;
  m_bCtrlDown = (nFlags & MK_CONTROL) != 0;
  const float x = static_cast<float>(point.x);
  if (m_bShiftDown) {
    const auto edge = [this](UINT c) {
      const int ex = static_cast<int>(ChannelToCursor(c));
      return CRect(ex - 3, 0, ex + 4, m_nHeight);
    };
    m_bOverROILow = HitTest(edge(m_nROILow), point, IDC_ROI_EDGE);
    // The upper edge is tested one channel further on, where its line is drawn.
    m_bOverROIHigh = HitTest(edge(m_nROIHigh + 1), point, IDC_ROI_EDGE);
  }
  if (m_bKLMDrag) {
    MoveCursor(m_fKLMAnchor, x, 0.0f, eMoveElement);
  } else if (m_bROIDrag) {
    SetMouseCursor(IDC_ROI_EDGE);
    SetCapture();
    MoveCursor(m_fROIAnchor, x, 0.0f, eMoveROI);
  } else if (m_bCursorDrag) {
    const CRect rcOld = CursorStrip(m_fCursor, m_nHeight);
    InvalidateRect(rcOld);
    m_nCurChannel = CursorToChannel(x);
    // While dragging, the line snaps to the channel's position, whereas OnLButtonDown leaves it at
    // the exact point clicked.
    m_fCursor = ChannelToCursor(m_nCurChannel);
    const CRect rcNew = CursorStrip(m_fCursor, m_nHeight);
    InvalidateRect(rcNew);
  }
}

void CSpectrumWnd::OnLButtonUp(UINT, CPoint) {
  // Lets the next region drag discard the current region in MoveCursor.
  m_bReleased = TRUE;
  if (m_bROIDrag) {
    m_bROIDrag = FALSE;
    ReleaseCapture();
  }
  m_bKLMDrag = FALSE;
  if (m_bCursorDrag) {
    m_bCursorDrag = FALSE;
    ReleaseCapture();
    Invalidate(TRUE);
  }
  // The drag flags stay set after the release; the next button press or cursor step clears them.
  if (m_bDragROILow || m_bDragROIHigh) {
    ReleaseCapture();
    (m_bDragROILow ? m_bOverROILow : m_bOverROIHigh) = FALSE;
  }
}

void CSpectrumWnd::OnLButtonDblClk(UINT, CPoint point) {
  // With neither markers nor labels showing, a double-click does nothing.
  if (!m_bKLMOn && m_Labels.IsEmpty()) return;
  AddRemoveLine(m_wKLMElement, point);
  Repaint();
}
