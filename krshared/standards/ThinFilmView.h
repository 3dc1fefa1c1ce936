// The thin-film view: the tab view in which the applications edit thin-film standards. The
// application makes the pages (thin-film page windows, children of the tab window) after the
// view's initial update and hands them over with AddPage; the view owns them. Copying and every
// step of printing go to the page of the active tab; without a thin-film page there, printing is
// refused and copying does nothing.
#pragma once

#include <vector>

#include "krshared/standards/TabView3D.h"

class CCmdUI;
class CThinFilmBaseWnd;

class CThinFilmView : public C3DTabView {
  DECLARE_DYNAMIC(CThinFilmView)
public:
  CThinFilmView();  // on the form 24590
  ~CThinFilmView() override;  // deletes the pages

  // Adds a tab labelled lpszLabel for pPage (a child of the tab window) and takes the page over,
  // also when the tab cannot be added; the tab's index or -1.
  int AddPage(CThinFilmBaseWnd* pPage, LPCTSTR lpszLabel);
  const std::vector<CThinFilmBaseWnd*>& GetPages() const { return m_pages; }
  // The window of the active tab when it is a thin-film page, else null.
  CThinFilmBaseWnd* GetActivePage() const;

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
  void OnCopy();
  void OnCopyUpdateUI(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

private:
  std::vector<CThinFilmBaseWnd*> m_pages;  // owned
};
