// The spectrum window's data: its slots, the mapping between channels, energies and pixels, the
// vertical scale, the region of interest and the text table of the counts.
#include "krshared/display/SpectrumWnd.h"

#include <algorithm>
#include <cmath>

#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/WindowClass.h"

// Keeps a copy of each spectrum's counts in fixed slots and derives the display from it. Loading a
// spectrum object or changing an overlap fills or clears a slot, then picks a vertical scale and
// asks for a repaint. The mapping functions share the first visible channel, the channel count and
// the expansion, so the channel count must be at least 1 and at most the slot size. The ROI sums
// and the text table read the same stored counts.
IMPLEMENT_DYNCREATE(CSpectrumWnd, CWnd)

BEGIN_MESSAGE_MAP(CSpectrumWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

constexpr const char* kClassName = "CSpectrumWnd";
constexpr UINT kMinLinScale = 16;
constexpr UINT kMaxLinScale = 16777216;
// Counts outside these bounds are not data and do not take part in the scaling.
constexpr LONG kLowestCount = -2130706432;
constexpr LONG kHighestCount = 16777216;

// The class is registered once, the first time a window is created by it.
void RegisterWindowClass() {
  // A class that is already known is left as it is, so this can run before each creation.
  // CS_DBLCLKS is needed for Windows to send double-click messages at all.
  WNDCLASS wc;
  if (GetClassInfo(kClassName, &wc)) return;
  wc = WNDCLASS{};
  wc.style = CS_DBLCLKS;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  wc.pWndClass = RUNTIME_CLASS(CSpectrumWnd);
  AfxRegisterClass(&wc);
}

} // namespace

CSpectrumWnd::CSpectrumWnd() : m_Labels(10) { m_Labels.InitHashTable(17); }

CSpectrumWnd::~CSpectrumWnd() = default;

BOOL CSpectrumWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // Registration must come before creation, and the parent is stored first because messages can
  // already arrive while the window is being created.
  RegisterWindowClass();
  m_pParentWnd = pParentWnd;
  return CWnd::Create(lpszClassName ? lpszClassName : kClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID,
                      pContext);
}

// Passing 1 as nFirst shuts out the main spectrum, so overlap functions cannot touch slot 0.
void CSpectrumWnd::CheckSlot(int nSlot, int nFirst) const {
  if (nSlot < nFirst || nSlot >= kSlots) AfxThrowInvalidArgException();
}

// The slot must have been checked by the caller, and pCounts must hold at least the smaller of
// nCount and 2048 values. Of 3000 counts the first 2048 are kept; 1024 counts are followed by 1024
// zeros.
void CSpectrumWnd::CopyCounts(int nSlot, const LONG* pCounts, UINT nCount) {
  auto& counts = m_lCounts[static_cast<size_t>(nSlot)];
  const UINT n = std::min(nCount, kMaxChannels);
  std::copy(pCounts, pCounts + n, counts.begin());
  std::fill(counts.begin() + n, counts.end(), 0);  // a shorter spectrum leaves nothing of the last one
  m_Slots[static_cast<size_t>(nSlot)].nChannels = n;
}

// The counts are stored before peak identification and scaling, which work on the window's own
// copy. A null spectrum leaves the channel count, voltage and live time as they were.
void CSpectrumWnd::SetSpectrum(const Kestrava::CSpectrum* pSpectrum) {
  SLOT& main = m_Slots[0];
  if (!pSpectrum) {
    m_lCounts[0].fill(0);
    main.strName.Empty();
    main.bActive = false;
  } else {
    main.bActive = true;
    main.strName = pSpectrum->m_strTitle;
    main.strTimeStamp = pSpectrum->GetTimeStamp(static_cast<UINT>(-1));
    CopyCounts(0, pSpectrum->GetChannelDataPtr(), static_cast<UINT>(pSpectrum->GetNumChannels()));
    // At least one channel remains even for an empty spectrum, because other code computes
    // m_nChannels - 1 and divides by the visible count.
    m_nChannels = std::max(1u, main.nChannels);
    m_dKV = static_cast<double>(pSpectrum->GetCondition().m_dwVoltage);
    m_dLiveTime = pSpectrum->GetFinalLiveTime();
    // Pulls the view back inside a shorter spectrum: with 1024 channels, 256 of them visible, a
    // first channel of 900 becomes 768.
    if (m_nFirstChannel + Visible() > m_nChannels) m_nFirstChannel = m_nChannels - Visible();
    if (m_bIdentify) PeakID();
  }
  FindVertScale(main.bActive);
  Repaint();
}

void CSpectrumWnd::SetSpectrum(const LONG* pCounts, UINT nCount, const char* pszName, double dLiveTime, double dKV,
                               const char* pszTimeStamp) {
  SLOT& main = m_Slots[0];
  CopyCounts(0, pCounts, nCount);
  m_nChannels = std::max(1u, main.nChannels);
  // A null name keeps the present one, whereas a null time stamp clears the old stamp.
  if (pszName && main.strName != pszName) main.strName = pszName;
  main.bActive = true;
  main.strTimeStamp = pszTimeStamp ? pszTimeStamp : "";
  m_dLiveTime = dLiveTime;
  m_dKV = dKV;
  Repaint();
}

bool CSpectrumWnd::AddOverlap(int nSlot, const Kestrava::CSpectrum* pSpectrum, COLORREF crColor, const char* pszName) {
  if (!pSpectrum) return false;
  // One past the last slot is the caller's way of saying that none is free, so it brings a
  // message; higher numbers throw in CheckSlot.
  if (nSlot == kSlots) {
    CString text;
    // The text "10" is kSlots - 1 written out and has to change together with it.
    AfxFormatString1(text, IDS_OVERLAP_MAXIMUM, "10");
    AfxMessageBox(text, MB_ICONINFORMATION);
    return false;
  }
  CheckSlot(nSlot, 1);
  SLOT& slot = m_Slots[static_cast<size_t>(nSlot)];
  slot.bActive = true;
  slot.strName = pszName ? pszName : "";
  slot.crColor = crColor;
  slot.strTimeStamp = pSpectrum->GetTimeStamp(static_cast<UINT>(-1));
  CopyCounts(nSlot, pSpectrum->GetChannelDataPtr(), static_cast<UINT>(pSpectrum->GetNumChannels()));
  if (m_nChannels == 0 || m_nChannels > kMaxChannels) m_nChannels = std::max(1u, slot.nChannels);
  FindVertScale(m_Slots[0].bActive);
  Repaint();
  return true;
}

bool CSpectrumWnd::RemoveOverlap(const char* pszName) {
  for (int k = 1; k < kSlots; ++k)
    if (m_Slots[static_cast<size_t>(k)].strName == (pszName ? pszName : "")) return RemoveOverlap(k);
  return false;
}

// The counts stay in the array, and bActive alone takes the slot out of use. With no main
// spectrum, the rescaling may move on to the next active overlap.
bool CSpectrumWnd::RemoveOverlap(int nSlot) {
  CheckSlot(nSlot, 1);
  SLOT& slot = m_Slots[static_cast<size_t>(nSlot)];
  slot.bActive = false;
  slot.strName.Empty();
  FindVertScale(m_Slots[0].bActive);
  Repaint();
  return true;
}

// Active slots without a name are left out, so the list can be shorter than the number of spectra
// shown.
void CSpectrumWnd::OpenedSpec(CStringArray& names) const {
  for (const SLOT& slot : m_Slots)
    if (slot.bActive && !slot.strName.IsEmpty()) names.Add(slot.strName);
}

BOOL CSpectrumWnd::IsSpectrumActive(int nSlot) const {
  CheckSlot(nSlot, 0);
  return m_Slots[static_cast<size_t>(nSlot)].bActive;
}

CString CSpectrumWnd::GetTimeStamp(int nSlot) const {
  CheckSlot(nSlot, 0);
  return m_Slots[static_cast<size_t>(nSlot)].strTimeStamp;
}

void CSpectrumWnd::SetRangeHigh(UINT n) { m_nChannels = std::clamp(n, 1u, kMaxChannels); }

void CSpectrumWnd::SetScaleVertical(UINT nScale) {
  m_nLinScale = std::clamp(nScale, kMinLinScale, kMaxLinScale);
  Repaint();
}

void CSpectrumWnd::SetKLMElement(WORD z) {
  m_wKLMElement = z;
  m_bKLMOn = TRUE;
  Repaint();
}

void CSpectrumWnd::SetViewBkColor(COLORREF cr) {
  m_crBackground = cr;
  Repaint();
}

void CSpectrumWnd::SetFlag(BOOL& flag, BOOL b) {
  flag = b;
  Repaint();
}

void CSpectrumWnd::Repaint() {
  // Without a window handle there is nothing to invalidate, so the state can be set before the
  // window is created.
  if (GetSafeHwnd()) Invalidate();
}

void CSpectrumWnd::Post(CWnd* pWnd, UINT message) const {
  // The message is queued, not sent, so the receiver handles it after the current drawing code has
  // returned. It carries no data; the receiver has to ask the window for its state.
  if (pWnd && pWnd->GetSafeHwnd()) pWnd->PostMessage(message, 0, 0);
}

LONG CSpectrumWnd::MainCount(UINT nChannel) const {
  return m_lCounts[0][std::min(nChannel, std::max(1u, m_nChannels) - 1)];
}

LONG CSpectrumWnd::CursorCounts() const { return MainCount(m_nCurChannel); }

// Mapping. V = N / E channels are visible from S; p = W / V pixels per channel.

float CSpectrumWnd::ChannelToCursor(UINT c) const {
  // The channel just past the last visible one is accepted and maps to the right edge: from
  // channel 100 with 256 visible in 512 pixels, channel 356 gives 512.
  if (c < m_nFirstChannel || c > m_nFirstChannel + Visible()) return -1.0f;
  return PixelsPerChannel() * static_cast<float>(c - m_nFirstChannel);
}

UINT CSpectrumWnd::CursorToChannel(float x) const {
  const UINT last = m_nFirstChannel + Visible() - 1;
  // A position at or right of the window (the mouse is captured) is the last visible channel.
  if (x >= static_cast<float>(m_nWidth)) return last;
  // With the same window, x = 20 gives 20 * 256 / 512 + 100 = channel 110.
  const float c = x * static_cast<float>(Visible()) / static_cast<float>(m_nWidth) + static_cast<float>(m_nFirstChannel);
  if (c < 0.0f) return m_nFirstChannel;
  return std::min(static_cast<UINT>(c), last);
}

float CSpectrumWnd::EnergyToCursor(UINT eV) const {
  if (!IsEnergyVisible(eV)) return -1.0f;
  // The position is finer than a channel: at 2 pixels per channel from channel 100, 2210 eV gives
  // (2210 - 2000) * 0.1 = 21.
  return (static_cast<float>(eV) - 20.0f * static_cast<float>(m_nFirstChannel)) * (PixelsPerChannel() / 20.0f);
}

// Gives the energies under one pixel, but never less than a whole channel. At 2 pixels per channel
// a pixel in channel 110 yields 2200 to 2220 eV; at half a pixel per channel from channel 0, x =
// 20 yields 800 to 840.
void CSpectrumWnd::CursorToEnergyRange(float x, UINT& lo, UINT& hi) const {
  lo = 20 * CursorToChannel(x);
  hi = 20 * CursorToChannel(x + 1.0f);
  if (hi == lo) hi = lo + 20;
}

float CSpectrumWnd::PixelsPerUnit() const {
  const UINT t = m_bLogOn ? m_nLogScale : m_nLinScale;
  return static_cast<float>(m_nHeight) / static_cast<float>(std::max(1u, t));
}

UINT CSpectrumWnd::FindVertScale(bool bMainActive) {
  int nSlot = 0;
  if (!bMainActive) {
    // Without a main spectrum the first active overlap sets the scale and also the window's
    // channel count.
    nSlot = -1;
    for (int k = 1; k < kSlots && nSlot < 0; ++k)
      if (m_Slots[static_cast<size_t>(k)].bActive) nSlot = k;
    if (nSlot < 0) {
      m_nLinScale = kMinLinScale;
      return m_nLinScale;
    }
    m_nChannels = std::max(1u, m_Slots[static_cast<size_t>(nSlot)].nChannels);
  }
  const auto& counts = m_lCounts[static_cast<size_t>(nSlot)];
  // Starting both at 0 keeps the zero line within the scale even when all counts have the same
  // sign.
  LONG lMax = 0, lMin = 0;
  const UINT end = std::min(m_nFirstChannel + Visible(), kMaxChannels);
  for (UINT c = m_nFirstChannel; c < end; ++c) {
    const LONG v = counts[c];
    if (v < kLowestCount || v > kHighestCount) continue;
    lMax = std::max(lMax, v);
    lMin = std::min(lMin, v);
  }
  // The scale doubles until it is above the largest count, so a count equal to a power of two gets
  // the next one: 1000 gives 1024, and 1024 gives 2048.
  UINT scale = kMinLinScale;
  while (scale <= static_cast<UINT>(lMax) && scale < kMaxLinScale * 2) scale *= 2;
  if (m_bBipolar) {
    // Widened before the sign change so that negation cannot overflow. The larger side then sets
    // both halves: a maximum of 1000 and a minimum of -100 give 1024 and 128, hence a full scale
    // of 2048.
    const UINT a = static_cast<UINT>(-static_cast<LONGLONG>(lMin));
    UINT s = 16;
    if (a >= 16) {
      s = 32;
      while (s <= a && s < 0x40000000u) s *= 2;
    }
    scale = 2 * std::max(scale, s);
  }
  m_nLinScale = scale;
  // The logarithmic scale counts decades and covers the linear one: log10(1024) is about 3.01,
  // which gives 4.
  m_nLogScale = static_cast<UINT>(std::log10(static_cast<double>(m_nLinScale))) + 1;
  return m_nLinScale;
}

// Region of interest.

int CSpectrumWnd::GetROICounts() const {
  if (!m_bROIOn || m_nROIHigh < m_nROILow) return 0;
  // Channels at or past N hold no counts; the background's end points read the last channel.
  LONGLONG sum = 0;
  // Both ends belong to the region. The subtraction relies on m_nChannels being at least 1.
  for (UINT c = m_nROILow; c <= std::min(m_nROIHigh, m_nChannels - 1); ++c) sum += m_lCounts[0][c];
  if (m_bNetOn) {
    const LONGLONG width = static_cast<LONGLONG>(m_nROIHigh) - m_nROILow + 1;
    // The background is a straight line between the two end counts, so its area is their mean
    // times the width: ends of 10 and 30 over 5 channels take off 40 * 5 / 2 = 100.
    sum -= (static_cast<LONGLONG>(MainCount(m_nROILow)) + MainCount(m_nROIHigh)) * width / 2;
  }
  return static_cast<int>(sum);
}

namespace {

// The channel of an ROI energy, reporting and clamping an energy outside 0 to 20 N.
UINT ROIChannel(float eV, UINT nChannels) {
  const float top = 20.0f * static_cast<float>(nChannels);
  if (eV < 0.0f || eV > top) {
    CString text;
    AfxLoadString(IDS_ROI_OUT_OF_RANGE, text);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    eV = std::clamp(eV, 0.0f, top);
  }
  // The top energy itself gives N, one past the last channel; GetROICounts allows for that in both
  // its sum and its end points.
  return static_cast<UINT>(eV / 20.0f);
}

} // namespace

void CSpectrumWnd::SetROILow(float eV) {
  m_nROILow = ROIChannel(eV, m_nChannels);
  // A low end above the high end switches the region off until the ends are in order again. Moving
  // 100 to 200 up to 300 to 400 low end first turns it off, and setting the high end turns it back
  // on.
  m_bROIOn = m_nROILow <= m_nROIHigh;
  Repaint();
}

void CSpectrumWnd::SetROIHigh(float eV) {
  m_nROIHigh = ROIChannel(eV, m_nChannels);
  m_bROIOn = m_nROIHigh >= m_nROILow;
  Repaint();
}

BOOL CSpectrumWnd::IsCursorInROI(int x0, int x1) const {
  const int lo = static_cast<int>(ChannelToCursor(m_nROILow));
  int hi = static_cast<int>(ChannelToCursor(m_nROIHigh));
  if (lo == -1 && hi == -1) return FALSE;
  // An end outside the view reads as -1. A hidden high end extends the region to the right edge,
  // and a hidden low end lets it begin at the left edge.
  if (hi < 0) hi = m_nWidth;
  if (lo >= 0) return x1 > lo && x0 <= hi;
  return x1 >= 1 && x0 <= hi;
}

void CSpectrumWnd::CopyToClipboard(CString& text) const {
  text.Empty();
  if (std::none_of(m_Slots.begin(), m_Slots.end(), [](const SLOT& s) { return s.bActive; })) return;
  text = "Channel\tkeV";
  for (const SLOT& slot : m_Slots)
    if (slot.bActive) text += "\t" + slot.strName;
  text += "\n";
  CString cell;
  for (UINT i = 0; i < m_nChannels; ++i) {
    // The energy is the channel's lower edge, not its middle as for the cursor: channel 50 is
    // written as 1.000.
    cell.Format("%ld\t%.03lf", static_cast<LONG>(i), 0.02 * i);
    text += cell;
    for (size_t k = 0; k < m_Slots.size(); ++k)
      if (m_Slots[k].bActive) {
        // Columns follow the same slot order as the heading. An overlap shorter than the main
        // spectrum gives zeros here, because CopyCounts cleared the rest of its slot.
        cell.Format("\t%ld", m_lCounts[k][i]);
        text += cell;
      }
    text += "\n";
  }
}

void CSpectrumWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Tiny widths, such as the zero of a minimized window, are ignored, so m_nWidth stays usable as
  // a divisor. A change of one pixel in either direction does not count as a new size.
  if (cx > 5 && (std::abs(cx - m_nWidth) > 1 || std::abs(cy - m_nHeight) > 1)) {
    m_rcClient.SetRect(0, 0, cx, cy);
    m_nWidth = cx;
    m_nHeight = cy;
    Repaint();
  }
}

// A hit also changes the mouse cursor, so this is more than a query. Points on the rectangle's
// right and bottom edges do not count as inside.
BOOL CSpectrumWnd::HitTest(const CRect& rect, POINT pt, UINT nCursorID) const {
  if (!rect.PtInRect(pt)) return FALSE;
  SetMouseCursor(nCursorID);
  return TRUE;
}

void CSpectrumWnd::SetMouseCursor(UINT nCursorID) const { ::SetCursor(AfxLoadCursor(nCursorID)); }
