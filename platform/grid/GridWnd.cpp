/*
 * Connects window messages to the grid core that the window also is. The constructor registers the
 * window class, so it exists before Create asks for it, and Initialize runs the set-up once. Key,
 * mouse and command handlers reach the core only when there is a parameter object; without one,
 * painting just fills the window with the workspace colour.
 */
#include "platform/grid/GridWnd.h"

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/PaintDC.h"
#include "platform/wnd/WindowClass.h"

IMPLEMENT_DYNAMIC(CGXGridWnd, CWnd)

void GXRegisterGridClass() {
  AfxInitControls();  // the cell controls edit in the standard controls
  if (GetClassInfo(GX_WND_CLASS, nullptr)) return;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = GX_WND_CLASS;
  AfxRegisterClass(&wc);
}

BEGIN_MESSAGE_MAP(CGXGridWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONUP()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(WM_MOUSEWHEEL, &CGXGridWnd::OnMouseWheel)
  ON_COMMAND_RANGE(ID_EDIT_CLEAR, ID_EDIT_REDO, &CGXGridWnd::OnEditCommand)
END_MESSAGE_MAP()

CGXGridWnd::CGXGridWnd() { GXRegisterGridClass(); }

CGXGridWnd::~CGXGridWnd() = default;

CWnd* CGXGridWnd::GridWnd() const { return m_hWnd ? const_cast<CGXGridWnd*>(this) : nullptr; }

BOOL CGXGridWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(GX_WND_CLASS, "", dwStyle, rect, pParentWnd, nID);
}

// The flag is set before OnInitialUpdate, so a call of Initialize from within it returns at once.
void CGXGridWnd::Initialize() {
  if (m_bInitialized) return;
  m_bInitialized = TRUE;
  OnInitialUpdate();
  Redraw();
}

void CGXGridWnd::OnInitialUpdate() { OnGridInitialUpdate(); }

void CGXGridWnd::OnPaint() {
  // Made even without a parameter object: it validates the window, which would otherwise go on
  // getting WM_PAINT.
  CPaintDC dc(this);
  if (m_pParam) OnGridDraw(&dc);
  else dc.FillSolidRect(&dc.m_ps.rcPaint, GetSysColor(COLOR_APPWORKSPACE));
}

BOOL CGXGridWnd::OnEraseBkgnd(CDC*) { return TRUE; }  // the grid paints every pixel

void CGXGridWnd::OnSize(UINT, int, int) {
  ROWCOL r, c;
  // A smaller window may leave the active cell outside, so it is scrolled into view before the
  // redraw.
  if (GetCurrentCell(r, c) && IsActiveCurrentCell()) ScrollCellInView(r, c);
  Redraw();
}

// A key that the core does not take goes on to CWnd for the default handling.
void CGXGridWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_pParam || !ProcessKeys(WM_KEYDOWN, nChar, nFlags)) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGXGridWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_pParam || !ProcessKeys(WM_CHAR, nChar, nFlags)) CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CGXGridWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_pParam) ProcessLButtonDown(nFlags, point);
}

void CGXGridWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_pParam) ProcessLButtonUp(nFlags, point);
}

void CGXGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_pParam) ProcessLButtonDblClk(nFlags, point);
}

void CGXGridWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_pParam) ProcessMouseMove(nFlags, point);
}

void CGXGridWnd::OnRButtonUp(UINT nFlags, CPoint point) {
  if (m_pParam) ProcessRButtonUp(nFlags, point);
}

// In a dialog, Tab, the arrows and Enter would otherwise move the focus or press the default
// button instead of reaching OnKeyDown.
UINT CGXGridWnd::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB; }

LRESULT CGXGridWnd::OnMouseWheel(WPARAM wParam, LPARAM) {
  // HIWORD is unsigned; the cast gives back the sign, so 0xFF88 becomes -120, one notch towards
  // the user.
  if (m_pParam && m_bWheel) ProcessMouseWheel(static_cast<short>(HIWORD(wParam)));
  return 0;
}

void CGXGridWnd::OnEditCommand(UINT nID) {
  if (m_pParam) ProcessCommand(nID);
}
