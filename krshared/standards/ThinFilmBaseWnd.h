// The pages of the thin-film view. CThinFilmBaseWnd is the base of every page: it knows its
// view, paints its background in the button-face colour and takes copying and the steps of
// printing from the view (by default a page copies nothing and prints one empty page).
// CThinFilmBaseGridWnd is a page that shows one thin-film grid, which it owns, and hands copying
// and printing on to it.
#pragma once

#include <memory>

#include "platform/toolkit/LayoutManager.h"
#include "platform/wnd/Wnd.h"

class CCmdUI;
class CDC;
class CPrintInfo;
class CThinFilmGrid;
class CThinFilmView;

class CThinFilmBaseWnd : public CWnd {
  DECLARE_DYNAMIC(CThinFilmBaseWnd)
public:
  explicit CThinFilmBaseWnd(CThinFilmView* pView);
  ~CThinFilmBaseWnd() override;
  CThinFilmView* GetView() const { return m_pView; }

  // Makes the page's controls.
  virtual void Initialize() = 0;
  // Shows the view's document on the page again; the application calls it when the document
  // changed.
  virtual void UpdatePage() = 0;

  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  // With no page count set, printing ends after the first page.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo);
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);  // the view's standard preparation
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnCopy();
  virtual void OnCopyUpdateUI(CCmdUI* pCmdUI);

protected:
  void OnPaint();  // nothing but the background
  BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

  COXLayoutManager m_layout;  // for the page's own child controls

private:
  CThinFilmView* m_pView;  // not owned
};

class CThinFilmBaseGridWnd : public CThinFilmBaseWnd {
  DECLARE_DYNAMIC(CThinFilmBaseGridWnd)
public:
  explicit CThinFilmBaseGridWnd(CThinFilmView* pView);
  ~CThinFilmBaseGridWnd() override;
  CThinFilmGrid* GetGridWnd() { return m_pGrid.get(); }

  void Initialize() override;  // a derived page makes its grid here or elsewhere

  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnCopy() override;
  void OnCopyUpdateUI(CCmdUI* pCmdUI) override;  // enabled when the grid can copy

protected:
  std::unique_ptr<CThinFilmGrid> m_pGrid;  // made by the derived page
};
