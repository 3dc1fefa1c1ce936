// The spectrum view's window: creating and laying out its spectrum window, the panel values, the
// messages it answers, the commands it passes on to the window and the copy to the clipboard.
#include "krshared/display/SpectrumView.h"

#include <algorithm>

#include "krshared/display/DialogOverlaySetup.h"
#include "platform/MessageBox.h"
#include "platform/doc/WinApp.h"
#include "platform/wnd/Clipboard.h"
#include "platform/wnd/PaintDC.h"
#include "platform/wnd/Presenter.h"
#include "platform/wnd/Input.h"

IMPLEMENT_DYNCREATE(CSpectrumView, CScrollView)

BEGIN_MESSAGE_MAP(CSpectrumView, CScrollView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_HSCROLL()
  ON_WM_DESTROY()
  ON_MESSAGE(SWM_CURSORDRAWN, &CSpectrumView::OnCursorDrawn)
  ON_MESSAGE(SWM_ROICHANGED, &CSpectrumView::OnROIChanged)
END_MESSAGE_MAP()

CSpectrumView::CSpectrumView() {
  // The four lists keep the same length, and kOverlaps must not exceed the dialog's row count,
  // because the default colours are taken from its table.
  m_bUseOverlap.SetSize(kOverlaps);
  m_strOverlapFiles.SetSize(kOverlaps);
  m_strOverlapNames.SetSize(kOverlaps);
  m_crOverlapColors.SetSize(kOverlaps);
  for (int i = 0; i < kOverlaps; ++i) {
    m_bUseOverlap[i] = false;
    m_crOverlapColors[i] = CDialogOverlaySetup::DefaultColors()[static_cast<size_t>(i)];
  }
}

CSpectrumView::~CSpectrumView() {
  // The window handle goes before the C++ object; a null handle means the window was already
  // destroyed, usually along with the view's own.
  if (m_pSpectrumWnd && m_pSpectrumWnd->m_hWnd) m_pSpectrumWnd->DestroyWindow();
  delete m_pSpectrumWnd;
}

int CSpectrumView::LineHeight() {
  CClientDC dc(this);
  // Measured in the panel font, so m_font must exist first; the old font goes back because a font
  // must not stay selected in a device context that ends.
  CFont* pOld = dc.SelectObject(&m_font);
  const int h = dc.GetTextExtent("@g", 2).cy;
  dc.SelectObject(pOld);
  return h;
}

int CSpectrumView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CScrollView::OnCreate(lpcs) == -1) return -1;
  // A temporary 10 point font (100 tenths) is made for its LOGFONT, whose height fits the screen;
  // m_font is the bold copy.
  CFont pointFont;
  pointFont.CreatePointFont(100, "Tahoma");
  LOGFONT lf;
  pointFont.GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  m_font.CreateFontIndirect(&lf);

  const int h = LineHeight();
  CRect rc;
  GetClientRect(&rc);
  // Three text lines above and two below, each band one pixel more: a line height of 16 in a 400
  // pixel client area leaves 49 to 367 for the window.
  rc.top += 3 * h + 1;
  rc.bottom = std::max(rc.top, rc.bottom - (2 * h + 1));  // a view smaller than its bands
  m_pSpectrumWnd = new CSpectrumWnd;
  if (!m_pSpectrumWnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, this, 0)) {
    // The pointer goes back to null so that the destructor and the handlers that test it skip the
    // window; returning -1 cancels the creation of the view.
    delete m_pSpectrumWnd;
    m_pSpectrumWnd = nullptr;
    MessageBoxService::Show(MessageBoxRecord{"Failed to Create Spectrum Display Window", "", MB_ICONSTOP});
    return -1;
  }
  m_pSpectrumWnd->ShowWindow(SW_SHOW);
  m_pSpectrumWnd->SetNotifyWnd(this);
  return 0;
}

void CSpectrumView::OnInitialUpdate() {
  CScrollView::OnInitialUpdate();
  CRect rc;
  GetClientRect(&rc);
  // Laid out by hand, as no size message has to follow the first update.
  OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
}

// This platform's scroll view takes no room from the client area for scroll bars, so the client
// height needs no correction for one appearing or going.
void CSpectrumView::OnSize(UINT nType, int cx, int cy) {
  CScrollView::OnSize(nType, cx, cy);
  // Setting the scroll sizes can bring another size message; the nested call stops after the base
  // class.
  if (m_bInSize) return;
  m_bInSize = true;
  const int h = LineHeight();
  // Below the minimum the contents keep it and the view scrolls: with the default minimum a 500 x
  // 300 client area is laid out as 700 x 400, and with a line height of 16 the window gets 400 -
  // 33 - 49 = 318 pixels.
  cx = std::max(cx, m_nMinWidth);
  cy = std::max(cy, m_nMinHeight);
  SetScrollSizes(MM_TEXT, CSize(cx, cy));
  m_rcTop.SetRect(0, 0, cx, 3 * h + 1);
  m_rcBottom.SetRect(0, cy - 2 * h - 1, cx, cy);
  if (m_pSpectrumWnd) {
    const CPoint scroll = GetScrollPosition();  // the window lies in the scrolled contents
    m_pSpectrumWnd->MoveWindow(-scroll.x, m_rcTop.bottom - scroll.y, cx, m_rcBottom.top - m_rcTop.bottom);
    m_pSpectrumWnd->ShowWindow(SW_SHOW);
  }
  m_bInSize = false;
}

void CSpectrumView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Keys arrive at the view and are handed straight to the window's handler; the base class does
  // not see them.
  if (m_pSpectrumWnd) m_pSpectrumWnd->OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSpectrumView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_pSpectrumWnd && (nChar == VK_SHIFT || nChar == VK_CONTROL)) m_pSpectrumWnd->OnKeyUp(nChar, nRepCnt, nFlags);
}

void CSpectrumView::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
  CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
  InvalidateRect(&m_rcTop, FALSE);
  InvalidateRect(&m_rcBottom, FALSE);
}

void CSpectrumView::OnDestroy() {
  CScrollView::OnDestroy();
  SendMessage(WM_SETFONT, 0, 0);
}

LRESULT CSpectrumView::OnCursorDrawn(WPARAM, LPARAM) {
  // The cursor readings are in the top band, the energy range and vertical scale in the bottom
  // one, so both are repainted, without erasing first.
  InvalidateRect(&m_rcTop, FALSE);
  InvalidateRect(&m_rcBottom, FALSE);
  return 0;
}

LRESULT CSpectrumView::OnROIChanged(WPARAM, LPARAM) {
  InvalidateRect(&m_rcTop, FALSE);
  return 0;
}

// ---- Panel values -------------------------------------------------------------------------------

void CSpectrumView::SetSpectrum(const LONG* pCounts, UINT nCount, const char* pszName, double dLiveTime, double dKV,
                                const char* pszTimeStamp) {
  // The panel values stay as they are here; the caller sets them through SetSpecViewInfo and
  // SetSpecViewInfoHW.
  m_pSpectrumWnd->SetSpectrum(pCounts, nCount, pszName, dLiveTime, dKV, pszTimeStamp);
}

void CSpectrumView::SetSpectrum(const Kestrava::CSpectrum* pSpectrum) {
  if (pSpectrum) {
    const CCondition& c = pSpectrum->GetCondition();
    // The first call takes the settings and limits of the condition, the second the measured
    // results, such as the final live time beside the live time limit.
    SetSpecViewInfo(pSpectrum->m_strTitle, c.GetFilterName(REGULAR_FILTER), c.m_dwVoltage, c.m_dCurrent,
                    c.m_bAutoCurrent, c.m_dLiveTime, c.m_dwCounts);
    SetSpecViewInfoHW(pSpectrum->GetFinalLiveTime(), static_cast<double>(pSpectrum->GetFinalIntegral()),
                      pSpectrum->GetFinalPctDeadTime());
  } else {
    SetSpecViewInfo("", "", 0, 0.0, 0, 0.0, 0);
    SetSpecViewInfoHW(0.0, 0.0, 0.0);
    m_pSpectrumWnd->SetScaleVertical(16);
  }
  m_pSpectrumWnd->SetSpectrum(pSpectrum);
  // The two info calls only store their values, so the panel needs this repaint to show them.
  Invalidate();
}

void CSpectrumView::SetNotifyWnd(CWnd* pWnd) { m_pSpectrumWnd->SetNotifyWnd(pWnd); }

void CSpectrumView::SetSpecViewInfo(const char* pszTitle, const char* pszFilter, DWORD dwKV, double dCurrent,
                                    int bAutoCurrent, double dLiveTimeLimit, DWORD dwCountsLimit) {
  m_strTitle = pszTitle;
  m_strFilter = pszFilter;
  m_dwKV = dwKV;
  m_dCurrent = dCurrent;
  m_bAutoCurrent = bAutoCurrent;
  m_dLiveTimeLimit = dLiveTimeLimit;
  m_dwCountsLimit = dwCountsLimit;
}

void CSpectrumView::SetSpecViewInfoHW(double dFinalLiveTime, double dFinalCounts, double dDeadTimePercent) {
  m_dFinalLiveTime = dFinalLiveTime;
  m_dFinalCounts = dFinalCounts;
  m_dDeadTime = dDeadTimePercent;
}

// ---- Commands passed on to the window -----------------------------------------------------------

bool CSpectrumView::AddOverlap(int nSlot, const Kestrava::CSpectrum* pSpectrum, COLORREF crColor, const char* pszName) {
  // This and the forwards below rely on m_pSpectrumWnd, so they may be called only after OnCreate
  // has succeeded.
  return m_pSpectrumWnd->AddOverlap(nSlot, pSpectrum, crColor, pszName);
}
bool CSpectrumView::RemoveOverlap(const char* pszName) { return m_pSpectrumWnd->RemoveOverlap(pszName); }
bool CSpectrumView::RemoveOverlap(int nSlot) { return m_pSpectrumWnd->RemoveOverlap(nSlot); }
void CSpectrumView::OpenedSpec(CStringArray& names) const { m_pSpectrumWnd->OpenedSpec(names); }
void CSpectrumView::AddLabel(UINT eV, const char* pszText) { m_pSpectrumWnd->AddLabel(eV, pszText); }
void CSpectrumView::SetROILow(float eV) { m_pSpectrumWnd->SetROILow(eV); }
void CSpectrumView::SetROIHigh(float eV) { m_pSpectrumWnd->SetROIHigh(eV); }
int CSpectrumView::ROICounts() const { return m_pSpectrumWnd->ROICounts(); }
void CSpectrumView::SetCursorPosition(float eV) { m_pSpectrumWnd->SetCursorPosition(eV); }
void CSpectrumView::SetViewBkColor(COLORREF cr) { m_pSpectrumWnd->SetViewBkColor(cr); }
void CSpectrumView::SetAutoScale(BOOL b) { m_pSpectrumWnd->SetAutoScale(b); }
void CSpectrumView::SetROIOn(BOOL b) { m_pSpectrumWnd->SetROIOn(b); }

BOOL CSpectrumView::GetKLMOn() const { return m_pSpectrumWnd->GetKLMOn(); }
BOOL CSpectrumView::GetROIOn() const { return m_pSpectrumWnd->GetROIOn(); }
BOOL CSpectrumView::GetNetOn() const { return m_pSpectrumWnd->GetNetOn(); }
BOOL CSpectrumView::GetLogOn() const { return m_pSpectrumWnd->GetLogOn(); }
BOOL CSpectrumView::GetAutoScale() const { return m_pSpectrumWnd->GetAutoScale(); }
BOOL CSpectrumView::GetIdentify() const { return m_pSpectrumWnd->GetIdentify(); }

// The state is read from the window each time and not kept here, so a change made by key there
// cannot get out of step.
void CSpectrumView::ToggleKLM() { m_pSpectrumWnd->SetKLMOn(!m_pSpectrumWnd->GetKLMOn()); }
void CSpectrumView::ToggleLog() { m_pSpectrumWnd->SetLogOn(!m_pSpectrumWnd->GetLogOn()); }
void CSpectrumView::ToggleAutoScaling() { m_pSpectrumWnd->SetAutoScale(!m_pSpectrumWnd->GetAutoScale()); }

// Calls the window's key handler directly, with repeat count 1 and no flags, so a command takes
// the same path as the key and needs no focus.
void CSpectrumView::SimulateKey(UINT nChar) { m_pSpectrumWnd->OnKeyDown(nChar, 1, 0); }
void CSpectrumView::ToggleROI() { SimulateKey(VK_F3); }
void CSpectrumView::ToggleNet() { SimulateKey(VK_F4); }
void CSpectrumView::HorIncrease() { SimulateKey(VK_END); }
void CSpectrumView::HorDecrease() { SimulateKey(VK_NEXT); }
void CSpectrumView::VerIncrease() { SimulateKey(VK_HOME); }
void CSpectrumView::VerDecrease() { SimulateKey(VK_PRIOR); }

void CSpectrumView::PeakID() {
  if (m_pSpectrumWnd->GetIdentify())
    m_pSpectrumWnd->RemoveLabels();
  else
    m_pSpectrumWnd->PeakID();
}
void CSpectrumView::SetupPeakID() { m_pSpectrumWnd->SetupPeakID(); }
void CSpectrumView::RemoveLabels() { m_pSpectrumWnd->RemoveLabels(); }

BOOL CSpectrumView::OnPreparePrinting(CPrintInfo* pInfo) {
  // One page, with neither a page range nor a selection to choose.
  pInfo->SetMaxPage(1);
  return DoPreparePrinting(pInfo);
}

// ---- Clipboard ----------------------------------------------------------------------------------

void CSpectrumView::CopySpectrumToClipboard() {
  CString text;
  // The text is fetched now and placed at the end, since Empty below would discard anything put on
  // the clipboard before it.
  m_pSpectrumWnd->CopyToClipboard(text);

  // The client area as shown: the panel with the window in it, painted up to date.
  UpdateWindow();
  m_pSpectrumWnd->UpdateWindow();
  CRect rc;
  GetClientRect(&rc);
  // The device context draws from the surface that shown owns, so shown is declared first and
  // outlives it.
  CairoSurfacePtr shown = AfxRenderWindow(m_hWnd);
  CDC screen;
  screen.AttachImageSurface(shown.get());
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  if (bitmap.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height())) {
    CBitmap* pOld = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, rc.Width(), rc.Height(), &screen, 0, 0, SRCCOPY);
    // A bitmap must not be selected in a device context when it is handed to the clipboard.
    memory.SelectObject(pOld);
  }

  CClipboard clipboard(AfxGetMainWnd());
  // If another program holds the clipboard, its contents stay as they are.
  if (!clipboard.IsOpen()) return;
  clipboard.Empty();
  clipboard.SetText(text);
  clipboard.SetBitmap(bitmap);
}
