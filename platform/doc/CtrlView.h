// Views whose window is a control: CCtrlView makes its window of a control's class, so the
// control keeps its state and paints itself while the view adds the document. CListView is one
// over the list control ("SysListView32").
#pragma once

#include "platform/ctrl/ListCtrl.h"
#include "platform/doc/View.h"

class CCtrlView : public CView {
  DECLARE_DYNAMIC(CCtrlView)
public:
  CCtrlView(LPCTSTR lpszClass, DWORD dwStyle);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;  // the control's class, its style added
  void OnDraw(CDC* pDC) override;                   // nothing: the control paints itself

protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

  CString m_strClass;
  DWORD m_dwDefaultStyle;
};

class CListView : public CCtrlView {
  DECLARE_DYNCREATE(CListView)
public:
  CListView();
  ~CListView() override;
  // The list control's operations on the view's window (a wrapper of the same handle, not the
  // window's object).
  CListCtrl& GetListCtrl() const { return m_listCtrl; }

protected:
  int OnCreate(LPCREATESTRUCT lpcs);
  DECLARE_MESSAGE_MAP()

private:
  mutable CListCtrl m_listCtrl;
};
