// CSpectrumView: the document view that shows a spectrum. It owns one CSpectrumWnd as a child
// window between the bands of a grey text panel (acquisition settings, cursor readings, filter and
// line, sample name and ROI results above it; energy range, final counts, live and dead time,
// limits and the vertical scale below it), prints the same page with an energy axis, copies the
// spectrum to the clipboard as text and picture, forwards the view-level commands to the window
// and keeps the overlap spectra that the overlay setup edits. Creatable by name ("CSpectrumView").
#pragma once

#include "krshared/display/SpectrumWnd.h"
#include "platform/Array.h"
#include "platform/doc/View.h"
#include "platform/gdi/GdiObject.h"

class CSpectrumView : public CScrollView {
  DECLARE_DYNCREATE(CSpectrumView)

public:
  static constexpr int kOverlaps = CSpectrumWnd::kSlots - 1;
  static constexpr int kMinWidth = 700;   // the smallest logical width, whatever the ROI texts
  static constexpr int kMinHeight = 400;

  CSpectrumView();
  ~CSpectrumView() override;

  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

  // Plain counts, passed on to the window.
  virtual void SetSpectrum(const LONG* pCounts, UINT nCount, const char* pszName, double dLiveTime, double dKV,
                           const char* pszTimeStamp);
  // The panel values from the spectrum and its condition (all empty or 0, and the window's linear
  // scale back to 16, for null), then the window's SetSpectrum and a repaint.
  virtual void SetSpectrum(const Kestrava::CSpectrum* pSpectrum);
  virtual void SetNotifyWnd(CWnd* pWnd);

  void SetSpecViewInfo(const char* pszTitle, const char* pszFilter, DWORD dwKV, double dCurrent, int bAutoCurrent,
                       double dLiveTimeLimit, DWORD dwCountsLimit);
  void SetSpecViewInfoHW(double dFinalLiveTime, double dFinalCounts, double dDeadTimePercent);

  // Passed on to the window.
  bool AddOverlap(int nSlot, const Kestrava::CSpectrum* pSpectrum, COLORREF crColor, const char* pszName);
  bool RemoveOverlap(const char* pszName);
  bool RemoveOverlap(int nSlot);
  void OpenedSpec(CStringArray& names) const;
  void AddLabel(UINT eV, const char* pszText);
  void SetROILow(float eV);
  void SetROIHigh(float eV);
  int ROICounts() const;
  void SetCursorPosition(float eV);
  void SetViewBkColor(COLORREF cr);
  void SetAutoScale(BOOL b);
  void SetROIOn(BOOL b);

  BOOL GetKLMOn() const;
  BOOL GetROIOn() const;
  BOOL GetNetOn() const;
  BOOL GetLogOn() const;
  BOOL GetAutoScale() const;
  BOOL GetIdentify() const;

  void ToggleKLM();
  void ToggleLog();
  void ToggleAutoScaling();
  void ToggleROI();     // the window's F3
  void ToggleNet();     // F4
  void HorIncrease();   // End: zoom in
  void HorDecrease();   // Page Down: zoom out
  void VerIncrease();   // Home: scale halved
  void VerDecrease();   // Page Up: scale doubled

  // Identifies the peaks, or with identification on removes every label.
  void PeakID();
  void SetupPeakID();
  void RemoveLabels();

  // The overlay setup: edits the overlap rows below and applies them to the window.
  void SetupOverlapSpectra();

  // The window's table of counts as text and a picture of the view as shown, on the clipboard
  // opened for the application's main window.
  void CopySpectrumToClipboard();

  CSpectrumWnd* GetSpectrumWnd() const { return m_pSpectrumWnd; }
  int GetMinWidth() const { return m_nMinWidth; }
  const CRect& GetTopBand() const { return m_rcTop; }
  const CRect& GetBottomBand() const { return m_rcBottom; }

  // The panel drawn over a logical area of the given size (the window draws itself).
  void NormalDraw(CDC* pDC, const SIZE& size);
  // One printed page in thousandths of an inch: the panel texts, an energy axis and the spectrum.
  void PrintDraw(CDC* pDC);

protected:
  int OnCreate(LPCREATESTRUCT lpcs);
  void OnSize(UINT nType, int cx, int cy);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  void OnDestroy();
  LRESULT OnCursorDrawn(WPARAM, LPARAM);
  LRESULT OnROIChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CSpectrumWnd* m_pSpectrumWnd = nullptr;
  CString m_strTitle;
  CString m_strFilter;
  DWORD m_dwKV = 0;
  double m_dCurrent = 0.0;
  int m_bAutoCurrent = 0;
  double m_dLiveTimeLimit = 0.0;
  DWORD m_dwCountsLimit = 0;
  double m_dFinalLiveTime = 0.0;
  double m_dFinalCounts = 0.0;
  double m_dDeadTime = 0.0;
  CRect m_rcTop{0, 0, 0, 0};
  CRect m_rcBottom{0, 0, 0, 0};
  COLORREF m_crPanel = RGB(128, 128, 128);
  bool m_bInSize = false;
  CFont m_font;
  int m_nMinWidth = kMinWidth;
  int m_nMinHeight = kMinHeight;

public:
  // The overlay setup's rows; entry i is overlap slot i + 1.
  CArray<bool, bool> m_bUseOverlap;
  CStringArray m_strOverlapFiles;
  CStringArray m_strOverlapNames;
  CArray<DWORD, DWORD> m_crOverlapColors;

private:
  struct PANEL_TEXTS;
  PANEL_TEXTS MakePanelTexts(bool bPaper);
  static int RightBlockWidth(CDC* pDC, const PANEL_TEXTS& t);
  static void DrawRightBlock(CDC* pDC, const PANEL_TEXTS& t, int x0, const int (&y)[3], bool bScreen);
  static void DrawDeadTime(CDC* pDC, const PANEL_TEXTS& t, int x, int y, int nTabStop, int nTabOrigin);
  int LineHeight();  // the height of "@g" in the panel font
  void SimulateKey(UINT nChar);
};
