/*
 * Gives the pages of a view a plain background and default printing, and lets a grid page pass
 * printing and copying to its grid. The view or frame calls the virtual steps; the grid page
 * forwards each one while it has a grid and otherwise does nothing or falls back to the base.
 */
#include "krshared/standards/ThinFilmBaseWnd.h"

#include "krshared/standards/ThinFilmGrid.h"
#include "krshared/standards/ThinFilmView.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/SysColor.h"
#include "platform/grid/GridTypes.h"
#include "platform/wnd/CmdUI.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNAMIC(CThinFilmBaseWnd, CWnd)
IMPLEMENT_DYNAMIC(CThinFilmBaseGridWnd, CThinFilmBaseWnd)

BEGIN_MESSAGE_MAP(CThinFilmBaseWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_COMMAND(ID_EDIT_COPY, &CThinFilmBaseWnd::OnCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CThinFilmBaseWnd::OnCopyUpdateUI)
END_MESSAGE_MAP()

CThinFilmBaseWnd::CThinFilmBaseWnd(CThinFilmView* pView) : m_pView(pView) {}
CThinFilmBaseWnd::~CThinFilmBaseWnd() = default;

void CThinFilmBaseWnd::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CThinFilmBaseWnd::OnEndPrinting(CDC*, CPrintInfo*) {}

void CThinFilmBaseWnd::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  // With an unknown page count, page 1 sets the continue flag and page 2 clears it, which ends the
  // print loop.
  if (pInfo && pInfo->GetMaxPage() == CPrintInfo::nUnknownMaxPage) pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

BOOL CThinFilmBaseWnd::OnPreparePrinting(CPrintInfo* pInfo) {
  return m_pView ? m_pView->DoPreparePrinting(pInfo) : FALSE;
}

void CThinFilmBaseWnd::OnPrint(CDC*, CPrintInfo*) {}
void CThinFilmBaseWnd::OnCopy() {}
void CThinFilmBaseWnd::OnCopyUpdateUI(CCmdUI*) {}

// Constructing the paint DC validates the window's update region; without it Windows would keep
// sending WM_PAINT.
void CThinFilmBaseWnd::OnPaint() { CPaintDC dc(this); }

BOOL CThinFilmBaseWnd::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  // With a null pen GDI draws a rectangle one pixel short at the right and bottom, so the client
  // area's own rectangle would leave a strip unpainted.
  rc.InflateRect(1, 1);
  CBrush face(GetSysColor(COLOR_BTNFACE));
  CBrush* pOldBrush = pDC->SelectObject(&face);
  CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
  pDC->Rectangle(&rc);
  // The old pen and brush go back before the local brush is destroyed, because GDI cannot delete
  // an object still selected into a DC.
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  return TRUE;
}

CThinFilmBaseGridWnd::CThinFilmBaseGridWnd(CThinFilmView* pView) : CThinFilmBaseWnd(pView) {}
// Defined here, where CThinFilmGrid is a complete type, as the unique_ptr needs to delete it.
CThinFilmBaseGridWnd::~CThinFilmBaseGridWnd() = default;

void CThinFilmBaseGridWnd::Initialize() {}

void CThinFilmBaseGridWnd::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (m_pGrid) m_pGrid->OnGridBeginPrinting(pDC, pInfo);
}

void CThinFilmBaseGridWnd::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (m_pGrid) m_pGrid->OnGridEndPrinting(pDC, pInfo);
}

void CThinFilmBaseGridWnd::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (m_pGrid) m_pGrid->OnGridPrepareDC(pDC, pInfo);
  else CThinFilmBaseWnd::OnPrepareDC(pDC, pInfo);
}

void CThinFilmBaseGridWnd::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (m_pGrid) m_pGrid->OnGridPrint(pDC, pInfo);
}

// Reached through the base's message map, whose handler pointer names a virtual method, so this
// class needs no map of its own.
void CThinFilmBaseGridWnd::OnCopy() {
  if (m_pGrid) m_pGrid->Copy();
}

void CThinFilmBaseGridWnd::OnCopyUpdateUI(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pGrid && m_pGrid->CanCopy());
}
