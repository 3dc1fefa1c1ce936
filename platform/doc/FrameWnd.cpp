/*
 * Builds a window around a view and ties the window's life to the document's. LoadFrame creates
 * the window hidden; OnCreate runs inside that call and builds the view from the creation context,
 * and InitialUpdateFrame later updates the views and shows the frame. m_pViewActive is the link
 * that the title, focus, command routing and closing go through, so with no active view the frame
 * acts as if it had no document. Frames and views delete themselves with their windows, so code
 * that destroys one must return without using it again.
 */
#include "platform/doc/FrameWnd.h"

#include "platform/Resources.h"
#include "platform/doc/DocTemplate.h"
#include "platform/doc/Document.h"
#include "platform/doc/View.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  CString strings;
  AfxLoadString(nIDResource, strings);
  const int nl = strings.Find('\n');
  // A resource string "Editor\nDoc\nNew" gives the title "Editor"; a string without a newline is
  // used whole.
  m_strTitle = nl < 0 ? strings : strings.Left(nl);
  // WS_VISIBLE is masked out so that the frame does not appear before its view has had its first
  // update.
  return CreateEx(0, nullptr, m_strTitle, dwDefaultStyle & ~WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  // Returning -1 makes the window's creation fail, so a frame whose requested view cannot be made
  // is not left standing empty.
  if (context && context->m_pNewViewClass && !CreateView(context, AFX_IDW_PANE_FIRST)) return -1;
  return 0;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* o = pContext->m_pNewViewClass->CreateObject();
  if (!o || !o->IsKindOf(RUNTIME_CLASS(CView))) {
    delete o;
    return nullptr;
  }
  auto* view = static_cast<CView*>(o);
  CRect rc;
  GetClientRect(&rc);
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, nID, pContext)) {
    if (!view->m_hWnd) delete view;  // a view that never had a window does not delete itself
    return nullptr;
  }
  // The first view made becomes the active one, without notification, as it has not had its
  // initial update yet.
  if (!m_pViewActive) SetActiveView(view, FALSE);
  return view;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (old == pViewNew) return;
  // Stored before the notifications, so a handler that asks the frame for its active view already
  // gets the new one.
  m_pViewActive = pViewNew;
  if (bNotify && old) old->OnActivateView(FALSE, pViewNew, old);
  if (bNotify && pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
  // Every view below the frame gets its first update.
  std::vector<CWnd*> views;
  for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    if (c->IsKindOf(RUNTIME_CLASS(CView))) views.push_back(c);
  // The views were gathered first, so a handler that adds or reorders child windows does not
  // disturb the walk.
  for (CWnd* v : views) v->SendMessage(WM_INITIALUPDATE);
  OnUpdateFrameTitle(TRUE);
  if (bMakeVisible) ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
  if (m_pViewActive) m_pViewActive->SetFocus();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* doc = GetActiveDocument();
  CString title = m_strTitle;
  // Document "report.txt" in a frame titled "Editor" gives "report.txt - Editor"; with no frame
  // title the document's stands alone.
  if (bAddToTitle && doc) title = m_strTitle.IsEmpty() ? doc->GetTitle() : doc->GetTitle() + " - " + m_strTitle;
  SetWindowText(title);
}

void CFrameWnd::RecalcLayout() {
  CRect rc;
  GetClientRect(&rc);
  if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))) pane->MoveWindow(&rc);
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CFrameWnd::OnSetFocus(CWnd*) {
  if (m_pViewActive) m_pViewActive->SetFocus();
}

void CFrameWnd::OnClose() {
  CDocument* doc = GetActiveDocument();
  if (doc && !doc->CanCloseFrame(this)) return;
  // The last frame of a document closes the document, which destroys its frames.
  bool others = false;
  if (doc)
    for (POSITION pos = doc->GetFirstViewPosition(); pos;)
      if (doc->GetNextView(pos)->GetParentFrame() != this) others = true;
  // SaveModified has already been asked through CanCloseFrame. OnCloseDocument then destroys this
  // frame too, so nothing may follow it but the return.
  if (doc && !others && doc->m_bAutoDelete) {
    doc->OnCloseDocument();
    return;
  }
  // Reached when another frame still shows the document, when the document is not auto-deleted, or
  // when there is none: only this window goes.
  if (doc) doc->PreCloseFrame(this);
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  // The views go with the window, so the pointer is dropped before it can dangle.
  m_pViewActive = nullptr;
  Default();
}

void CFrameWnd::PostNcDestroy() { delete this; }

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // The active view (and through it the document), then the frame, then the document manager.
  if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  // Codes other than CN_COMMAND are not answered for File New and File Open.
  if (nCode != CN_COMMAND) return FALSE;
  if (nID == ID_FILE_NEW) AfxGetDocManager()->OnFileNew();
  else if (nID == ID_FILE_OPEN) AfxGetDocManager()->OnFileOpen();
  else return FALSE;
  return TRUE;
}
