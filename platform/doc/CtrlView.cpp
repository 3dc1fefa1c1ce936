/*
 * Lets a control's window serve as a view: PreCreateWindow substitutes the control's class and
 * adds its style, and CListView attaches a list wrapper to the same handle when the window is
 * created.
 */
#include "platform/doc/CtrlView.h"

#include "platform/ctrl/ControlKit.h"

IMPLEMENT_DYNAMIC(CCtrlView, CView)
IMPLEMENT_DYNCREATE(CListView, CCtrlView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CListView, CCtrlView)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR lpszClass, DWORD dwStyle) : m_strClass(lpszClass), m_dwDefaultStyle(dwStyle) {}

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs) {
  AfxInitControls();
  cs.lpszClass = m_strClass;
  cs.style |= static_cast<LONG>(m_dwDefaultStyle);
  return CView::PreCreateWindow(cs);
}

void CCtrlView::OnDraw(CDC*) {}

// Default passes the message to the control's own window procedure, so OnDraw is not involved.
void CCtrlView::OnPaint() { Default(); }

CListView::CListView() : CCtrlView(WC_LISTVIEW, WS_CHILD | WS_VISIBLE | WS_BORDER) {}

CListView::~CListView() { m_listCtrl.m_hWnd = nullptr; }  // the window is the view's, not the wrapper's

int CListView::OnCreate(LPCREATESTRUCT lpcs) {
  m_listCtrl.m_hWnd = m_hWnd;
  return CCtrlView::OnCreate(lpcs);
}
