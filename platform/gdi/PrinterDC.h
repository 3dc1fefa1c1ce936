// Printing DCs: CPdfDC prints the pages of a job into a PDF file; CPreviewDC renders them to
// images for a preview. Both report the capabilities of the printer they stand for, and both
// draw in printer dots.
#pragma once

#include <vector>

#include "platform/gdi/DC.h"

class CPdfDC : public CDC {
public:
  // Prints to lpszPath unless the job's DOCINFO names an output file.
  explicit CPdfDC(LPCSTR lpszPath, const DEVICE_CAPS& caps = A4PrinterCaps());
  ~CPdfDC() override;

protected:
  int DoStartDoc(const DOCINFO& docInfo) override;
  int DoStartPage() override;
  int DoEndPage() override;
  int DoEndDoc() override;
  int DoAbortDoc() override;

private:
  void Close();

  CString m_strPath;
  cairo_surface_t* m_pSurface = nullptr;
  bool m_bInPage = false;
};

class CPreviewDC : public CDC {
public:
  // Pages are rendered at nPreviewDpi, the printable area (HORZRES by VERTRES) of each.
  explicit CPreviewDC(const DEVICE_CAPS& caps = A4PrinterCaps(), int nPreviewDpi = 96);
  ~CPreviewDC() override;

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  cairo_surface_t* GetPage(int nPage) const;  // 0-based; null when out of range
  bool WritePagePng(int nPage, LPCSTR lpszPath) const;

protected:
  int DoStartDoc(const DOCINFO& docInfo) override;
  int DoStartPage() override;
  int DoEndPage() override;
  int DoEndDoc() override;
  int DoAbortDoc() override;

private:
  void Clear();

  int m_nPreviewDpi;
  std::vector<cairo_surface_t*> m_pages;
  bool m_bInDoc = false;
  bool m_bInPage = false;
};
