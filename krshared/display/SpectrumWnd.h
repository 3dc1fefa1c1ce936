// CSpectrumWnd: the child window that shows spectra: one main spectrum filled and up to ten
// overlap spectra as outlines (20 eV per channel, at most 2048 channels), with a channel cursor,
// a region of interest taken gross or net of a straight background, the line markers of one
// element (KLM markers), line labels and automatic peak identification. It keeps its own copy of
// every spectrum's counts and the whole display state. Registered as window class "CSpectrumWnd".
#pragma once

#include <array>

#include "krshared/display/DisplayResources.h"
#include "krshared/elements/LineEnergies.h"
#include "krshared/spectrum/PeakIDSettings.h"
#include "krshared/spectrum/Spectrum.h"
#include "krshared/system/XRaySystem.h"
#include "platform/Array.h"
#include "platform/gdi/GdiObject.h"
#include "platform/wnd/Wnd.h"

class CDC;
class CSpectrumView;

// Posted to the parent each time the cursor has been drawn (each paint and each print).
constexpr UINT SWM_CURSORDRAWN = WM_USER + 5;
// Posted to the parent after the KLM markers have been drawn on screen.
constexpr UINT SWM_MARKERSDRAWN = WM_USER + 6;
// Posted to the notify window when the region of interest was changed or touched with the mouse.
constexpr UINT SWM_ROICHANGED = WM_USER + 9;

class CSpectrumWnd : public CWnd {
  DECLARE_DYNCREATE(CSpectrumWnd)
  friend class CSpectrumView;

public:
  static constexpr int kSlots = 11;          // slot 0 the main spectrum, 1 to 10 overlaps
  static constexpr UINT kMaxChannels = 2048; // channels a slot holds

  // How MoveCursor moves a position.
  enum eMoveStyle { eMoveStep = 0, eMoveSnap = 1, eMoveElement = 2, eMoveROI = 3 };

  // One spectrum slot.
  struct SLOT {
    bool bActive = false;
    CString strName;         // the spectrum's title for slot 0, the caller's name for an overlap
    COLORREF crColor = 0;    // overlaps only
    UINT nChannels = 0;
    CString strTimeStamp;    // CSpectrumHeader::GetTimeStamp(-1) of the spectrum
  };

  CSpectrumWnd();
  ~CSpectrumWnd() override;

  // Stores the parent, which receives the cursor and marker messages, then creates the window
  // (class "CSpectrumWnd" when lpszClassName is null).
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  // Loading and overlap spectra. Spectra longer than a slot are cut to its 2048 channels.
  // Null clears slot 0. Otherwise takes title, counts, time stamp, tube voltage and live time;
  // identifies peaks when identification is on; rescales and repaints.
  void SetSpectrum(const Kestrava::CSpectrum* pSpectrum);
  // Plain counts into slot 0: no rescaling and no peak identification.
  void SetSpectrum(const LONG* pCounts, UINT nCount, const char* pszName, double dLiveTime, double dKV,
                   const char* pszTimeStamp);
  // Slot 1 to 10, or 11 to report that no slot is free (message 24961); false for a null
  // spectrum or a full window; invalid-argument exception for any other slot.
  bool AddOverlap(int nSlot, const Kestrava::CSpectrum* pSpectrum, COLORREF crColor, const char* pszName);
  bool RemoveOverlap(const char* pszName);  // the first overlap of that name (case-sensitive)
  bool RemoveOverlap(int nSlot);            // 1 to 10; invalid-argument exception otherwise
  void OpenedSpec(CStringArray& names) const;  // names of the active slots, slot 0 first
  BOOL IsSpectrumActive(int nSlot) const;      // 0 to 10; invalid-argument exception otherwise
  CString GetTimeStamp(int nSlot) const;       // 0 to 10; invalid-argument exception otherwise
  void SetRangeHigh(UINT n);                   // the channel count N, kept within 1 to 2048

  // Display state; each setter repaints.
  void SetScaleVertical(UINT nScale);  // linear full scale, 16 to 16777216
  UINT GetScaleVertical() const { return m_bLogOn ? m_nLogScale : m_nLinScale; }
  void SetScaleHorizontal(UINT n);     // show about n channels (zooms in or out)
  UINT GetScaleHorizontal() const { return Visible(); }
  void SetAutoScale(BOOL b) { SetFlag(m_bAutoScale, b); }
  void SetLogOn(BOOL b) { SetFlag(m_bLogOn, b); }
  void SetNetOn(BOOL b) { SetFlag(m_bNetOn, b); }
  void SetROIOn(BOOL b) { SetFlag(m_bROIOn, b); }
  void SetKLMOn(BOOL b) { SetFlag(m_bKLMOn, b); }
  BOOL GetAutoScale() const { return m_bAutoScale; }
  BOOL GetLogOn() const { return m_bLogOn; }
  BOOL GetNetOn() const { return m_bNetOn; }
  BOOL GetROIOn() const { return m_bROIOn; }
  BOOL GetKLMOn() const { return m_bKLMOn; }
  BOOL GetIdentify() const { return m_bIdentify; }
  void SetKLMElement(WORD z);  // also turns the markers on
  WORD GetKLMElement() const { return m_wKLMElement; }
  void SetViewBkColor(COLORREF cr);
  COLORREF GetViewBkColor() const { return m_crBackground; }
  void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
  float GetCursor() const { return m_fCursor; }
  UINT GetCurChannel() const { return m_nCurChannel; }
  LONG CursorCounts() const;           // main-spectrum count at the cursor channel
  float GetCursorPosition() const { return 20.0f * static_cast<float>(m_nCurChannel) + 10.0f; }
  void SetCursorPosition(float eV);
  float RangeLow() const { return 20.0f * static_cast<float>(m_nFirstChannel); }
  float RangeHigh() const { return 20.0f * static_cast<float>(m_nFirstChannel + Visible()); }
  UINT GetNumChannels() const { return m_nChannels; }
  float GetROILow() const { return 20.0f * static_cast<float>(m_nROILow); }
  float GetROIHigh() const { return 20.0f * static_cast<float>(m_nROIHigh + 1); }
  void SetROILow(float eV);   // energies outside 0 to 20 N are reported and clamped
  void SetROIHigh(float eV);
  int ROICounts() const { return GetROICounts(); }
  // The tab-separated table of every active slot's counts; the clipboard itself is not touched.
  void CopyToClipboard(CString& text) const;

  void SpectrumDisplay(CDC* pDC);             // the picture for the screen
  void SpectrumPrint(CDC* pDC, int nBitsPerPixel);  // the picture inside a prepared printer page

  // Commands (keys, labels, peak identification).
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  const char* GetAtomicSymbol() const;  // the KLM element's symbol with the markers on, else null
  float LineEnergy() { return static_cast<float>(GetLineEnergy(0xFFFF, static_cast<UINT>(-1))); }
  const char* LineName() { return GetLineName(0xFFFF, static_cast<UINT>(-1)); }
  BOOL IsLineMatched() { return GetLineEnergy(0xFFFF, static_cast<UINT>(-1)) != 0; }
  void AddLabel(UINT eV, const char* pszText) { m_Labels.SetAt(eV, pszText); }
  void LabelAll();
  void LabelCursor();
  void RemoveLabels();
  void PeakID();
  // Edits the preferences (Edit); after OK identifies the peaks again when there is a spectrum.
  void SetupPeakID();

  // The line labels: energy in eV to text.
  const CMap<UINT, UINT, CString, LPCSTR>& GetLabels() const { return m_Labels; }
  CPeakIDSettings& GetPeakIDSettings() { return m_PeakIDSettings; }

protected:
  // Mapping between channels, energies and pixels.
  float ChannelToCursor(UINT nChannel) const;  // -1 when not visible
  UINT CursorToChannel(float x) const;         // a visible channel
  float EnergyToCursor(UINT eV) const;         // -1 when not visible
  void CursorToEnergyRange(float x, UINT& lo, UINT& hi) const;
  UINT ChannelsPerPixel() const { return 1 + static_cast<UINT>(1.0f / PixelsPerChannel()); }
  float PixelsPerChannel() const { return static_cast<float>(m_nWidth) / static_cast<float>(Visible()); }
  BOOL IsChannelVisible(UINT c) const { return c >= m_nFirstChannel && c <= m_nFirstChannel + Visible(); }
  BOOL IsEnergyVisible(UINT eV) const { return IsChannelVisible(eV / 20); }
  BOOL IsCursorInROI(int x0, int x1) const;
  UINT FindVertScale(bool bMainActive);
  int GetROICounts() const;
  void DrawSpectrum(CDC* pDC, int nSlot, bool bFilled);
  static void SmoothData(const LONG* pSrc, UINT nSrc, LONG* pDst, UINT nDst);
  void DrawLineLabels(CDC* pDC, const CMap<UINT, UINT, CString, LPCSTR>& labels);
  CRect GetLabelRect(UINT eV, const char* pszText, CDC* pDC);
  static void OffsetRects(CArray<CRect, const CRect&>& rects);
  static int Sgn(int n) { return n < 0 ? -1 : 1; }
  BOOL HitTest(const CRect& rect, POINT pt, UINT nCursorID) const;

  // Cursor movement and the view.
  void MoveCursor(float& pos, float x, float delta, eMoveStyle style);
  void ScrollWindow(int nChannels);
  void StepCursor(int nChannels);
  void ZoomIn(UINT nExpansion);
  void ZoomOut(UINT nExpansion);
  void Recentre();

  // Lines and labels.
  UINT GetLineEnergy(WORD z, UINT nChannel);
  const char* GetLineName(WORD z, UINT nChannel);
  static LINE GetLine(WORD wCode);
  void GetLabel(const LINE_ENERGY& line, CString& text) const;
  void AddRemoveAllLines(WORD z);
  void AddRemoveLine(WORD z, float x);
  void AddRemoveLine(WORD z, POINT pt);
  bool IsInMap(WORD z) const;

  // Message handlers.
  void OnPaint();
  void OnSize(UINT nType, int cx, int cy);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  UINT OnGetDlgCode() { return DLGC_WANTARROWS; }
  DECLARE_MESSAGE_MAP()

  CWnd* m_pNotifyWnd = nullptr;
  CWnd* m_pParentWnd = nullptr;
  std::array<SLOT, kSlots> m_Slots;
  std::array<std::array<LONG, kMaxChannels>, kSlots> m_lCounts{};
  int m_nWidth = 10;
  int m_nHeight = 10;
  UINT m_nExpansion = 1;
  UINT m_nLinScale = 16;
  UINT m_nLogScale = 1;
  BOOL m_bAutoScale = TRUE;
  BOOL m_bLogOn = FALSE;
  BOOL m_bIdentify = FALSE;
  UINT m_nChannels = kMaxChannels;
  UINT m_nCurChannel = 0;
  UINT m_nFirstChannel = 0;
  CPeakIDSettings m_PeakIDSettings;
  CXRaySystem m_XRaySystem{1};  // the detector's zero peak width
  double m_dKV = 0.0;
  double m_dLiveTime = 0.0;
  WORD m_wKLMElement = 9;
  CMap<UINT, UINT, CString, LPCSTR> m_Labels;
  float m_fCursor = 0.0f;
  BOOL m_bCursorDrag = FALSE;
  float m_fKLMAnchor = 0.0f;
  BOOL m_bKLMDrag = FALSE;
  UINT m_nROILow = 0;
  UINT m_nROIHigh = 0;
  float m_fROIAnchor = 0.0f;
  BOOL m_bROIDrag = FALSE;
  BOOL m_bOverROILow = FALSE;
  BOOL m_bOverROIHigh = FALSE;
  BOOL m_bDragROILow = FALSE;
  BOOL m_bDragROIHigh = FALSE;
  BOOL m_bKLMOn = FALSE;
  BOOL m_bNetOn = FALSE;
  BOOL m_bROIOn = FALSE;
  BOOL m_bBipolar = FALSE;
  BOOL m_bReleased = FALSE;
  BOOL m_bShiftDown = FALSE;
  BOOL m_bCtrlDown = FALSE;
  CBrush m_brSpectrum{RGB(77, 166, 255)};
  CBrush m_brROI{RGB(255, 0, 0)};
  CBrush m_brBackground{RGB(128, 128, 128)};
  CBrush m_brNegative{RGB(0, 128, 64)};
  CPen m_penSpectrum{PS_SOLID, 1, RGB(77, 166, 255)};
  CPen m_penROI{PS_SOLID, 1, RGB(255, 0, 0)};
  CPen m_penKLM{PS_SOLID, 1, RGB(255, 255, 0)};
  CPen m_penBackground{PS_SOLID, 1, RGB(128, 128, 128)};
  CPen m_penNegative{PS_SOLID, 1, RGB(0, 128, 64)};
  CRect m_rcClient{0, 0, 0, 0};
  COLORREF m_crBackground = RGB(0, 0, 160);

private:
  UINT Visible() const { return std::max(1u, m_nChannels / m_nExpansion); }  // V
  int Baseline() const { return m_bBipolar ? m_nHeight / 2 : m_nHeight; }     // B
  float PixelsPerUnit() const;  // Y
  // The count of slot 0 at a channel, channels at or past N reading as the last one.
  LONG MainCount(UINT nChannel) const;
  void CheckSlot(int nSlot, int nFirst) const;  // invalid-argument exception outside nFirst..10
  void CopyCounts(int nSlot, const LONG* pCounts, UINT nCount);
  void SetFlag(BOOL& flag, BOOL b);
  void Repaint();
  void Post(CWnd* pWnd, UINT message) const;
  // The column values of slot k as DrawSpectrum draws them; returns the column count.
  UINT BuildColumns(int nSlot, std::array<LONG, kMaxChannels>& columns) const;
  int Height(LONG v) const;  // pixels above the baseline of a count, limited as DrawSpectrum does
  void DrawMarkers(CDC* pDC, bool bPrinting);
  // The labels in the visible range, their rectangles laid out as drawn.
  void LayoutLabels(CDC* pDC, const CMap<UINT, UINT, CString, LPCSTR>& labels, CArray<CRect, const CRect&>& rects,
                    CArray<UINT, UINT>& energies);
  // Labels at the lines of z between lo and hi eV; returns how many.
  int AddLinesBetween(WORD z, int lo, int hi);
  void EnergyWindowAt(float x, int& lo, int& hi) const;
  void SetMouseCursor(UINT nCursorID) const;
};
