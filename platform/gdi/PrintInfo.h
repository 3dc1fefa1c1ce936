// Printing: the job description that travels through a print (CPrintInfo), the operations a view
// offers to it (CPrintClient) and the print loop that drives them over a printing DC.
#pragma once

#include "platform/gdi/DC.h"

class CPrintInfo {
public:
  CPrintInfo() = default;

  void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }
  // The pages printed: all of them.
  UINT GetFromPage() const { return m_nMinPage; }
  UINT GetToPage() const { return m_nMaxPage; }

  BOOL m_bPreview = FALSE;          // rendered for the preview, not for paper
  BOOL m_bDirect = FALSE;           // printed without asking
  BOOL m_bContinuePrinting = TRUE;  // cleared by the view to end the job after this page
  UINT m_nCurPage = 1;
  CRect m_rectDraw;                 // the page's printable area, logical units, set per page

  static constexpr UINT nUnknownMaxPage = 0xFFFF;  // the page count is not known beforehand

private:
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = nUnknownMaxPage;
};

// The printing operations of a view, as the print loop calls them.
class CPrintClient {
public:
  virtual ~CPrintClient() = default;
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  // Default: with an unknown page count only page 1 is printed.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
};

// Runs a print job: OnBeginPrinting, StartDoc, then for each page from GetFromPage to GetToPage
// while printing continues OnPrepareDC, StartPage, OnPrint and EndPage, then EndDoc (AbortDoc
// when a page failed) and OnEndPrinting. False when the job failed.
bool AfxPrintDocument(CPrintClient& client, CDC& dc, CPrintInfo& info, LPCSTR lpszDocName);
