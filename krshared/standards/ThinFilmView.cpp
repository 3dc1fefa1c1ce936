/*
 * Routes printing and the copy command of a tabbed form to the page of the active tab. AddPage
 * feeds both the owned list and the tab window, while GetActivePage asks the tab window alone. The
 * active page is looked up afresh for each call, so nothing is remembered between the steps of a
 * print job.
 */
#include "krshared/standards/ThinFilmView.h"

#include "krshared/standards/ThinFilmBaseWnd.h"
#include "krshared/standards/ThinFilmResources.h"
#include "platform/grid/GridTypes.h"
#include "platform/wnd/CmdUI.h"

IMPLEMENT_DYNAMIC(CThinFilmView, C3DTabView)

// Print, print direct and print preview are the view's standard commands.
BEGIN_MESSAGE_MAP(CThinFilmView, C3DTabView)
  ON_COMMAND(ID_EDIT_COPY, &CThinFilmView::OnCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CThinFilmView::OnCopyUpdateUI)
END_MESSAGE_MAP()

CThinFilmView::CThinFilmView() : C3DTabView(IDD_THIN_FILM_VIEW) {}

CThinFilmView::~CThinFilmView() {
  // This body runs before the base class is destroyed, so the inherited tab window object still
  // exists while the pages go.
  for (CThinFilmBaseWnd* pPage : m_pages) delete pPage;
}

int CThinFilmView::AddPage(CThinFilmBaseWnd* pPage, LPCTSTR lpszLabel) {
  // Null is refused before the list is touched; a page given before the tab window exists is kept
  // but gets no tab.
  if (!pPage) return -1;
  m_pages.push_back(pPage);
  return m_tabWnd.m_hWnd ? m_tabWnd.AddTab(pPage, lpszLabel) : -1;
}

CThinFilmBaseWnd* CThinFilmView::GetActivePage() const {
  CWnd* pWnd = nullptr;
  if (!m_tabWnd.m_hWnd || !m_tabWnd.GetActiveTab(pWnd)) return nullptr;
  // The cast gives null for a tab holding another kind of window, which callers treat as having no
  // page.
  return dynamic_cast<CThinFilmBaseWnd*>(pWnd);
}

BOOL CThinFilmView::OnPreparePrinting(CPrintInfo* pInfo) {
  CThinFilmBaseWnd* pPage = GetActivePage();
  return pPage ? pPage->OnPreparePrinting(pInfo) : FALSE;
}

void CThinFilmView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  C3DTabView::OnBeginPrinting(pDC, pInfo);
  if (CThinFilmBaseWnd* pPage = GetActivePage()) pPage->OnBeginPrinting(pDC, pInfo);
}

void CThinFilmView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // pInfo is null when the DC is prepared without a print job, and is passed on as it is.
  if (CThinFilmBaseWnd* pPage = GetActivePage()) pPage->OnPrepareDC(pDC, pInfo);
}

void CThinFilmView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (CThinFilmBaseWnd* pPage = GetActivePage()) pPage->OnPrint(pDC, pInfo);
}

void CThinFilmView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (CThinFilmBaseWnd* pPage = GetActivePage()) pPage->OnEndPrinting(pDC, pInfo);
}

void CThinFilmView::OnCopy() {
  if (CThinFilmBaseWnd* pPage = GetActivePage()) pPage->OnCopy();
}

void CThinFilmView::OnCopyUpdateUI(CCmdUI* pCmdUI) {
  if (CThinFilmBaseWnd* pPage = GetActivePage()) pPage->OnCopyUpdateUI(pCmdUI);
}
