// CFrameWnd: the top-level window around a document's view. LoadFrame makes it with the view of
// the creation context filling its client area (control id AFX_IDW_PANE_FIRST); commands go to
// the active view (and so its document) before the frame; closing it asks the document.
#pragma once

#include <vector>

#include "platform/wnd/Wnd.h"

class CDocument;
class CDocTemplate;
class CView;

class CFrameWnd;

struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
public:
  // nIDResource names the title (its first part, up to a newline, from the string table).
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                         CCreateContext* pContext = nullptr);
  CView* CreateView(CCreateContext* pContext, UINT nID = 0xE900);
  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  CDocument* GetActiveDocument();
  // Sends WM_INITIALUPDATE to the views, then shows the frame.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);  // "document - application"
  void RecalcLayout();  // the view fills the client area

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

protected:
  void PostNcDestroy() override;  // frames live on the heap and go with their window
  int OnCreate(LPCREATESTRUCT lpcs);
  void OnSize(UINT nType, int cx, int cy);
  void OnClose();
  void OnDestroy();
  void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

  CString m_strTitle;  // the application's part of the title

private:
  CView* m_pViewActive = nullptr;
};
