/*
 * Lays 107 element and marker boxes on a fixed grid in one child window, paints them through a
 * buffer and hands them the clicks. A compile-time table gives each box its cell; SizeElements
 * turns cells into pixel rectangles, and AdjustFontSizes then fits the one shared font to box 0,
 * so the layout has to come first. Create and SetControlRect both run the pair in that order, and
 * OnSize goes through SetControlRect. The box states come from the state interface by way of
 * OnUpdateElementStates.
 */
#include "krshared/elements/PeriodicTable.h"

#include <cstring>

#include "krshared/elements/DCBuffer.h"
#include "platform/Exceptions.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/PaintDC.h"
#include "platform/wnd/WindowClass.h"

IMPLEMENT_DYNCREATE(CPeriodicTable, CWnd)

BEGIN_MESSAGE_MAP(CPeriodicTable, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_PAINT()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_SIZE()
  ON_MESSAGE(PTM_UPDATESTATES, &CPeriodicTable::OnUpdateElementStates)
END_MESSAGE_MAP()

namespace {

constexpr const char* kClassName = "CPeriodicTable";
constexpr int kColumns = 18;
constexpr int kRows = 10;

// Where the boxes go: in each run, count boxes from firstBox on fill the columns from column on.
struct LAYOUT_RUN {
  int row;
  int column;
  UINT firstBox;
  UINT count;
};
// Rows and columns count from 0, and an element's box index is its atomic number minus 1. Iron,
// box 25, is the eighth of the run that starts with box 18 in column 0, so it lands in column 7 of
// row 3. Row 7 has no run and stays empty as a gap.
constexpr LAYOUT_RUN kLayout[] = {
    {0, 0, 0, 1},     {0, 17, 1, 1},                      // H; He
    {1, 0, 2, 2},     {1, 12, 4, 6},                      // Li, Be; B to Ne
    {2, 0, 10, 2},    {2, 12, 12, 6},                     // Na, Mg; Al to Ar
    {3, 0, 18, 18},                                       // K to Kr
    {4, 0, 36, 18},                                       // Rb to Xe
    {5, 0, 54, 2},    {5, 2, 103, 1},   {5, 3, 71, 15},   // Cs, Ba; marker; Hf to Rn
    {6, 0, 86, 2},    {6, 2, 104, 1},                     // Fr, Ra; marker
    {8, 2, 105, 1},   {8, 3, 56, 15},                     // marker; La to Lu
    {9, 2, 106, 1},   {9, 3, 88, 15},                     // marker; Ac to Lr
};

// Column and row of every box.
struct CELL {
  int column = -1;
  int row = -1;
};
constexpr std::array<CELL, kElementBoxCount> MakeCells() {
  std::array<CELL, kElementBoxCount> cells{};
  for (const LAYOUT_RUN& run : kLayout)
    for (UINT i = 0; i < run.count; ++i) cells[run.firstBox + i] = {run.column + static_cast<int>(i), run.row};
  return cells;
}
constexpr std::array<CELL, kElementBoxCount> kCells = MakeCells();
// A box that no run covers keeps row -1 and stops the build here; otherwise SizeElements would
// index its edge arrays with -1.
static_assert([] {
  for (const CELL& c : kCells)
    if (c.row < 0) return false;
  return true;
}(), "every box has a place in the table");

// The panel of every box: plain window style, no margins, a one-pixel outline.
constexpr DWORD kBoxStyle = WS_CHILD | WS_VISIBLE;

} // namespace

CPeriodicTable::CPeriodicTable() : m_crUnmeasured(GetSysColor(COLOR_GRAYTEXT)) {
  GetStockObject(SYSTEM_FONT)->GetObject(sizeof(LOGFONT), &m_lfSymbol);
  m_fontSymbol.CreateFontIndirect(&m_lfSymbol);
  // Taken into account the first time the font is fitted.
  std::strncpy(m_lfSymbol.lfFaceName, "Arial", LF_FACESIZE - 1);
  m_lfSymbol.lfFaceName[LF_FACESIZE - 1] = '\0';
  m_lfSymbol.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  m_lfSymbol.lfQuality = DRAFT_QUALITY;
}

// SetSymbolFont may fit the font before the window exists, which leads to the last branch.
template <class F> void CPeriodicTable::WithDC(CDC* pDC, F&& f) {
  if (pDC) {
    f(*pDC);
  } else if (GetSafeHwnd()) {
    CClientDC dc(this);
    f(dc);
  } else {
    CDC dc;  // measures text without a window to draw on
    f(dc);
  }
}

BOOL CPeriodicTable::Create(DWORD dwStyle, CRect& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext,
                            CElementStateInterface* pInterface) {
  m_pStateInterface = pInterface;
  AfxUpdatePanelColors();

  WNDCLASS wc;
  if (!GetClassInfo(kClassName, &wc)) {
    wc.style = GetClassStyle();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    wc.pWndClass = RUNTIME_CLASS(CPeriodicTable);
    AfxRegisterClass(&wc);
  }
  if (!CWnd::Create(kClassName, kClassName, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID, pContext))
    return FALSE;
  m_pParentWnd = m_pNotifyWnd = pParentWnd;

  // A box has its look before it is made, so the size the font needs is known first.
  AdjustRectSizes(rect, nullptr);
  for (UINT i = 0; i < kElementBoxCount; ++i)
    if (!m_Elements[i].Create(i, rect, this, nID, kBoxStyle, 0, 0, kElementBoxOutline)) return FALSE;

  // The boxes must exist by now, since the interface gets the whole array. SizeElements
  // invalidates the window again, so the colours set after it still show in the next paint.
  if (OnUpdateElementStates(0, 0)) {
    SizeElements();
    AdjustFontSizes(nullptr);
    for (CElementBox& box : m_Elements) {
      box.SetOptimalColor(m_crOptimal);
      box.SetPartialColor(m_crPartial);
      box.SetPoorColor(m_crPoor);
      box.SetUnmeasured(m_crUnmeasured);
    }
    m_bCreated = TRUE;
  }
  return TRUE;
}

CElementBox& CPeriodicTable::GetElement(UINT i) {
  if (i >= kElementBoxCount) AfxThrowInvalidArgException();
  return m_Elements[i];
}

void CPeriodicTable::SetSymbolFont(CFont* pFont, BOOL bRedraw) {
  pFont->GetLogFont(&m_lfSymbol);
  AdjustFontSizes(nullptr);
  if (bRedraw && GetSafeHwnd()) UpdateWindow();
}

// With the default flags 0x21C000, clearing PTF_AUTOSIZEFONT leaves 0x20C000 and returns TRUE.
BOOL CPeriodicTable::SetFlag(DWORD dwFlag, BOOL bOn) {
  const BOOL bOld = GetFlag(dwFlag);
  m_dwFlags = bOn ? m_dwFlags | dwFlag : m_dwFlags & ~dwFlag;
  return bOld;
}

CRect CPeriodicTable::SetControlRect(RECT rect) {
  if (!GetSafeHwnd()) return CRect();
  WINDOWPLACEMENT wp;
  GetWindowPlacement(&wp);
  const CRect rcOld(wp.rcNormalPosition);
  wp.rcNormalPosition = rect;
  SetWindowPlacement(&wp);
  SizeElements();
  AdjustFontSizes(nullptr);
  return rcOld;
}

LRESULT CPeriodicTable::OnUpdateElementStates(WPARAM, LPARAM) {
  const BOOL bResult = m_pStateInterface ? m_pStateInterface->SetStates(m_Elements.data())
                                         : CElementStateInterface().SetStates(m_Elements.data());
  // A refusal skips the repaint, but states the interface has already set stay in the boxes.
  if (!bResult) return FALSE;
  Invalidate(TRUE);
  UpdateWindow();
  return bResult;
}

void CPeriodicTable::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A size message that arrives during CWnd::Create finds m_pParentWnd still null and no boxes
  // made.
  if (!m_bCreated) return;
  CRect rc;
  GetWindowRect(rc);
  m_pParentWnd->ScreenToClient(rc);
  SetControlRect(rc);
}

void CPeriodicTable::OnSysColorChange() {
  AfxUpdatePanelColors();
  CWnd::OnSysColorChange();
}

void CPeriodicTable::AdjustFontSizes(CDC* pDC) {
  if (!GetAutosizeFont()) return;
  LOGFONT lfSystem;
  GetStockObject(SYSTEM_FONT)->GetObject(sizeof(LOGFONT), &lfSystem);
  // Each fit starts again from the system font's size, so neither the previous fit nor the size of
  // a font given to SetSymbolFont carries over.
  m_lfSymbol.lfHeight = lfSystem.lfHeight;
  m_lfSymbol.lfWidth = lfSystem.lfWidth;
  WithDC(pDC, [this](CDC& dc) { m_lfSymbol = m_Elements[0].FontSizeFromRect(&dc, &m_lfSymbol, nullptr); });
  // The CFont must let go of its old handle before it can take a new one.
  m_fontSymbol.DeleteObject();
  m_fontSymbol.CreateFontIndirect(&m_lfSymbol);
  if (GetSafeHwnd()) Invalidate();  // every label changed
}

void CPeriodicTable::AdjustRectSizes(CRect& rect, CDC* pDC) {
  if (!GetAutosizeRect()) return;
  CSize size;
  WithDC(pDC, [&](CDC& dc) { size = m_Elements[0].RectSizeFromFont(&dc, this, nullptr); });
  rect.right = rect.left + kColumns * size.cx;
  rect.bottom = rect.top + kRows * size.cy;
}

void CPeriodicTable::SizeElements() {
  CRect rc;
  GetClientRect(rc);
  // The edges of columns and rows, as truncated fractions of the client size.
  std::array<int, kColumns + 1> x;
  std::array<int, kRows + 1> y;
  // The factor lies a little above 1/18, so exact multiples do not fall a pixel short. A width of
  // 400 gives the edges 0, 22, 44 and 66, and a box in column 2 gets 44 to 65, its right edge one
  // short of the next column.
  for (int j = 0; j <= kColumns; ++j) x[j] = static_cast<int>(j * rc.Width() * 0.05555555555556);
  for (int k = 0; k <= kRows; ++k) y[k] = static_cast<int>(k * rc.Height() * 0.1);
  for (UINT i = 0; i < kElementBoxCount; ++i) {
    const CELL& c = kCells[i];
    m_Elements[i].SetContainerRect(CRect(x[c.column], y[c.row], x[c.column + 1] - 1, y[c.row + 1] - 1));
  }
  Invalidate();  // what was painted shows the old layout
}

void CPeriodicTable::OnPaint() {
  CPaintDC dc(this);
  CRect rcClient;
  GetClientRect(rcClient);
  CDCBuffer buffer(&dc, rcClient);
  buffer.SetTextAlign(TA_LEFT | TA_TOP);
  CRect rcClip;
  buffer.GetClipBox(rcClip);
  buffer.FillSolidRect(rcClip, AfxGetPanelColors().crFace);
  CFont* pOldFont = buffer.SelectObject(&m_fontSymbol);
  for (CElementBox& box : m_Elements) {
    const CRect rcBox = box.GetBounds();
    if (buffer.RectVisible(rcBox)) box.OnDraw(&buffer);
  }
  // GDI does not delete a font that is still selected, and AdjustFontSizes deletes this one at the
  // next fit.
  buffer.SelectObject(pOldFont);
}

void CPeriodicTable::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  // The marker boxes lie past the end of this loop, and FS_LABEL and FS_UNMEASURED are below
  // FS_POOR, so a click on such a box goes no further. The test relies on the order of the enum
  // values.
  for (UINT i = 0; i < kFirstMarkerBox; ++i) {
    CElementBox& box = m_Elements[i];
    if (box.HitTest(point) && box.GetState() >= FS_POOR) {
      box.OnLButtonDown(nFlags, point);
      return;
    }
  }
}
