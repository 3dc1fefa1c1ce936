/*
 * Shows a periodic table whose elements change look when clicked, above a status line. The looks
 * live in CDemoStates, and the table fetches them through SetStates, so a click or the U key first
 * changes the states and then sends PTM_UPDATESTATES. TableRect divides the client area for
 * creation, resizing and painting alike.
 */
#include "PTableDemoWnd.h"

#include <algorithm>
#include <iterator>

#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/PaintDC.h"

namespace {

constexpr UINT kTableID = 1;

// The looks a click goes through, in order.
constexpr FluorescenceState kCycle[] = {FS_NORMAL, FS_INCLUDED, FS_EXCLUDED, FS_POOR, FS_PARTIAL,
                                        FS_OPTIMAL, FS_GREEN_ON_DARK, FS_BLACK_ON_GREEN};

// The names are indexed by enum value, so their order must follow the enum; values outside the
// range give "?".
const char* StateName(FluorescenceState e) {
  static constexpr const char* names[] = {"label", "unmeasured", "poor", "partial", "optimal",
                                          "excluded", "included", "normal", "green on dark", "black on green"};
  return e >= FS_LABEL && e <= FS_BLACK_ON_GREEN ? names[e] : "?";
}

constexpr const char* kHelp = "Click an element: next look.  U: unmeasured range.  Esc: close.";

} // namespace

CDemoStates::CDemoStates() { m_states.fill(FS_NORMAL); }

BOOL CDemoStates::SetStates(CElementBox* const boxes) const {
  for (UINT i = 0; i < kElementCount; ++i) boxes[i].SetState(m_states[i]);
  for (UINT i = kFirstMarkerBox; i < kElementBoxCount; ++i) boxes[i].SetState(FS_LABEL);
  // This comes last, on top of the elements' own looks. m_states is not changed, so switching the
  // range off brings them back.
  if (m_bUnmeasured) SetUnmeasuredStates(boxes);
  return TRUE;
}

FluorescenceState CDemoStates::Advance(UINT nBox) {
  FluorescenceState& e = m_states.at(nBox);
  // The search always succeeds, since m_states only ever holds FS_NORMAL or another entry of
  // kCycle. FS_BLACK_ON_GREEN, the last entry, wraps to FS_NORMAL.
  const auto* it = std::find(std::begin(kCycle), std::end(kCycle), e);
  e = it + 1 < std::end(kCycle) ? it[1] : kCycle[0];
  return e;
}

BEGIN_MESSAGE_MAP(CPTableDemoWnd, CWnd)
  ON_MESSAGE(PTM_ELEMENTCLICKED, &CPTableDemoWnd::OnElementClicked)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CPTableDemoWnd::CreateTopLevel(int x, int y, int cx, int cy) {
  if (!CreateEx(0, nullptr, "KRShared periodic table", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr))
    return FALSE;
  CRect rc = TableRect();
  // The table is given a pointer to m_states, which is declared before m_table and so outlives it.
  if (!m_table.Create(WS_VISIBLE, rc, this, kTableID, nullptr, &m_states)) return FALSE;
  SetStatus(kHelp);
  return TRUE;
}

CRect CPTableDemoWnd::TableRect() const {
  CRect rc;
  GetClientRect(rc);
  // A client area 400 high leaves 376 for the table; one lower than kStatusHeight gives an empty
  // rectangle, not an inverted one.
  rc.bottom = std::max(rc.top, rc.bottom - kStatusHeight);
  return rc;
}

void CPTableDemoWnd::SetStatus(const CString& str) {
  m_strStatus = str;
  CRect rc;
  GetClientRect(rc);
  rc.top = TableRect().bottom;
  InvalidateRect(rc, TRUE);
}

LRESULT CPTableDemoWnd::OnElementClicked(WPARAM wParam, LPARAM) {
  const UINT nBox = static_cast<UINT>(wParam);
  // Boxes from kElementCount on are markers without a stored state, and Advance would throw for
  // them.
  if (nBox >= kElementCount) return 0;
  const FluorescenceState e = m_states.Advance(nBox);
  m_table.SendMessage(PTM_UPDATESTATES);
  CString str;
  // Boxes count from 0, so box 25 is shown as number 26.
  str.Format("%s (%u): %s", g_szSymbols[nBox], nBox + 1, StateName(e));
  SetStatus(str);
  return 0;
}

void CPTableDemoWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(rc);
  rc.top = TableRect().bottom;
  dc.FillSolidRect(rc, AfxGetPanelColors().crFace);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(AfxGetPanelColors().crText);
  dc.TextOut(rc.left + 8, rc.top + 4, m_strStatus);
}

void CPTableDemoWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_table.GetSafeHwnd()) m_table.MoveWindow(TableRect());
  Invalidate(TRUE);
}

void CPTableDemoWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_ESCAPE) {
    PostMessage(WM_CLOSE);
  } else if (nChar == 'U') {
    m_states.ToggleUnmeasured();
    m_table.SendMessage(PTM_UPDATESTATES);
  }
}

void CPTableDemoWnd::OnDestroy() {
  PostQuitMessage(0);
  Default();
}
