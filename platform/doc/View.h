// Views: the windows that show a document. CView paints through OnDraw, is told of changes by
// OnUpdate and prints through the framework's print protocol: ID_FILE_PRINT and
// ID_FILE_PRINT_DIRECT print the pages into a PDF file (the first asks for its name, the direct
// one uses AfxGetPrintFolder), ID_FILE_PRINT_PREVIEW renders them as page images and shows them.
// CScrollView keeps a scroll position over a total size and offsets drawing by it; CFormView is a
// view made from a dialog template, with data exchange and the dialog keys.
#pragma once

#include <vector>

#include "platform/dlg/DialogTemplate.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/wnd/Wnd.h"

class CDocument;
class CFrameWnd;

constexpr UINT WM_INITIALUPDATE = 0x0364;  // sent by a frame to its views before it is first shown
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CView : public CWnd, public CPrintClient {
  DECLARE_DYNAMIC(CView)
public:
  ~CView() override;
  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  virtual void OnInitialUpdate();  // OnUpdate(nullptr, 0, nullptr)
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);  // invalidates
  virtual void OnDraw(CDC* pDC) = 0;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;  // OnDraw
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

  // Printing: OnPreparePrinting sets up the job (the page range) and answers FALSE to cancel it;
  // the default is DoPreparePrinting, which accepts it.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  // The print protocol into a PDF file, or into page images; FALSE when cancelled or failed.
  BOOL PrintToFile(LPCTSTR lpszPath, BOOL bDirect = FALSE);
  BOOL PrintPreview(CPreviewDC& dc);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;  // the view, then its document
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

protected:
  void PostNcDestroy() override;  // views live on the heap and go with their window
  void OnPaint();
  int OnCreate(LPCREATESTRUCT lpcs);
  void OnDestroy();
  void OnFilePrint();
  void OnFilePrintPreview();
  LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};

// The folder direct prints go to (default: the user's data folder); a test may set another.
CString AfxGetPrintFolder();
void AfxSetPrintFolder(LPCTSTR lpszFolder);

// The platform's printers, found only by name (letter case aside): each prints a job into the PDF
// file "<document title>.pdf" in a folder of its own. "PDF" is always there and prints into
// AfxGetPrintFolder. A direct print while the application carries out a print-to shell command
// goes to the printer that the command names, and to none when no printer has that name: a
// printer's name never stands for a path.
BOOL AfxAddPrinter(LPCTSTR lpszName, LPCTSTR lpszFolder);  // replaces one of that name; FALSE for no name
BOOL AfxRemovePrinter(LPCTSTR lpszName);                   // FALSE for "PDF" and unknown names
CString AfxGetPrinterFolder(LPCTSTR lpszName);             // empty when there is no such printer

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
public:
  // Sizes in logical units of nMapMode (MM_TEXT: pixels); the page and line steps default to a
  // tenth and a hundredth of the total.
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = CSize(0, 0), const SIZE& sizeLine = CSize(0, 0));
  CSize GetTotalSize() const { return m_totalLog; }
  CPoint GetScrollPosition() const { return m_ptScroll; }
  // Kept within the total size less the client size; the child windows move with the contents.
  void ScrollToPosition(POINT pt);
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  LRESULT OnMouseWheelMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  int m_nMapMode = 1;  // MM_TEXT
  CSize m_totalLog{0, 0};
  CSize m_pageDev{0, 0};
  CSize m_lineDev{0, 0};
  CPoint m_ptScroll{0, 0};

private:
  void Scroll(bool bVertical, UINT nSBCode, UINT nPos);
};

class CFormView : public CScrollView {
  DECLARE_DYNAMIC(CFormView)
public:
  explicit CFormView(UINT nIDTemplate);
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  void OnInitialUpdate() override;  // the controls from the data
  void OnDraw(CDC* pDC) override;   // the controls draw themselves
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void MapDialogRect(LPRECT lpRect) const;
  UINT GetTemplateID() const { return m_nIDTemplate; }

protected:
  BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

private:
  UINT m_nIDTemplate;
  CFont m_font;
  CSize m_sizeBaseUnits{6, 13};
};
