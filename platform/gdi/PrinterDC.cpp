// The PDF and preview DCs. Both draw in printer dots with the device origin at the top-left of
// the printable area; the PDF page is the whole sheet, the preview page the printable area.
#include "platform/gdi/PrinterDC.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>

#include "platform/gdi/ImageDC.h"

// The capabilities are set before any job starts because DoStartDoc and DoStartPage work out the
// sheet size and scale from them.
CPdfDC::CPdfDC(LPCSTR lpszPath, const DEVICE_CAPS& caps) : m_strPath(lpszPath) {
  SetDeviceCaps(caps);
  SetPrinting(true);
}

CPdfDC::~CPdfDC() { Close(); }

// Detaches the DC from the surface before destroying it, so no drawing target is left pointing at
// freed memory. With no surface open it just resets the state, so it can be called repeatedly.
void CPdfDC::Close() {
  SetTarget(nullptr);
  if (m_pSurface) {
    cairo_surface_finish(m_pSurface);
    cairo_surface_destroy(m_pSurface);
    m_pSurface = nullptr;
  }
  m_bInPage = false;
}

int CPdfDC::DoStartDoc(const DOCINFO& docInfo) {
  Close();
  if (docInfo.lpszOutput) m_strPath = docInfo.lpszOutput;
  // Cairo sizes PDF surfaces in points, 72 to the inch. At 600 dpi a dot is 0.12 points, so a
  // sheet 4960 dots wide becomes 595.2 points.
  const double fPoints = 72.0 / GetDeviceCaps(LOGPIXELSX);
  m_pSurface = cairo_pdf_surface_create(m_strPath, GetDeviceCaps(PHYSICALWIDTH) * fPoints, GetDeviceCaps(PHYSICALHEIGHT) * fPoints);
  // On failure cairo returns a surface in an error state rather than null, so the status has to be
  // tested, and that surface still has to be destroyed.
  if (cairo_surface_status(m_pSurface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(m_pSurface);
    m_pSurface = nullptr;
    return SP_ERROR;
  }
  if (docInfo.lpszDocName) cairo_pdf_surface_set_metadata(m_pSurface, CAIRO_PDF_METADATA_TITLE, CString(docInfo.lpszDocName).ToUtf8().c_str());
  return 1;
}

int CPdfDC::DoStartPage() {
  if (!m_pSurface || m_bInPage) return SP_ERROR;
  m_bInPage = true;
  // Set again for each page because DoEndPage detaches the target. At 600 dpi an offset of 100
  // dots puts the origin 12 points in from the sheet's edge.
  SetTarget(m_pSurface, 72.0 / GetDeviceCaps(LOGPIXELSX), CPoint(GetDeviceCaps(PHYSICALOFFSETX), GetDeviceCaps(PHYSICALOFFSETY)));
  return 1;
}

int CPdfDC::DoEndPage() {
  if (!m_bInPage) return SP_ERROR;
  SetTarget(nullptr);
  cairo_surface_show_page(m_pSurface);
  m_bInPage = false;
  // A cairo surface keeps its first error, so a failure while drawing the page also shows up here.
  return cairo_surface_status(m_pSurface) == CAIRO_STATUS_SUCCESS ? 1 : SP_ERROR;
}

int CPdfDC::DoEndDoc() {
  if (!m_pSurface) return SP_ERROR;
  SetTarget(nullptr);
  // Finishing writes out the rest of the PDF and can fail, so the status is read after it and
  // before Close destroys the surface.
  cairo_surface_finish(m_pSurface);
  const bool bOk = cairo_surface_status(m_pSurface) == CAIRO_STATUS_SUCCESS;
  Close();
  return bOk ? 1 : SP_ERROR;
}

int CPdfDC::DoAbortDoc() {
  // Noted before Close clears the pointer. Without an open job nothing is removed, so an abort
  // after DoEndDoc leaves the finished PDF in place.
  const bool bOpen = m_pSurface != nullptr;
  Close();
  if (bOpen) std::remove(m_strPath);
  return bOpen ? 1 : SP_ERROR;
}

CPreviewDC::CPreviewDC(const DEVICE_CAPS& caps, int nPreviewDpi) : m_nPreviewDpi(nPreviewDpi) {
  SetDeviceCaps(caps);
  SetPrinting(true);
}

CPreviewDC::~CPreviewDC() { Clear(); }

// Drops the DC's references to the page images, so a pointer obtained from GetPage must not be
// used afterwards unless the caller took its own reference.
void CPreviewDC::Clear() {
  SetTarget(nullptr);
  for (cairo_surface_t* s : m_pages) cairo_surface_destroy(s);
  m_pages.clear();
  m_bInDoc = m_bInPage = false;
}

cairo_surface_t* CPreviewDC::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

bool CPreviewDC::WritePagePng(int nPage, LPCSTR lpszPath) const { return WriteSurfacePng(GetPage(nPage), lpszPath); }

int CPreviewDC::DoStartDoc(const DOCINFO&) {
  Clear();
  m_bInDoc = true;
  return 1;
}

int CPreviewDC::DoStartPage() {
  if (!m_bInDoc || m_bInPage) return SP_ERROR;
  const int nDpi = GetDeviceCaps(LOGPIXELSX);
  // Converts printer dots to preview pixels: 4800 dots at 600 dpi and a 96 dpi preview give 768
  // pixels. The lower bound of 1 avoids an empty image.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, MulDiv(GetDeviceCaps(HORZRES), m_nPreviewDpi, nDpi)),
                                                  std::max(1, MulDiv(GetDeviceCaps(VERTRES), m_nPreviewDpi, nDpi)));
  cairo_t* cr = cairo_create(s);
  // A new image surface starts out black, so the paper is painted white first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  m_pages.push_back(s);
  m_bInPage = true;
  SetTarget(s, double(m_nPreviewDpi) / nDpi);
  return 1;
}

int CPreviewDC::DoEndPage() {
  if (!m_bInPage) return SP_ERROR;
  SetTarget(nullptr);
  m_bInPage = false;
  return 1;
}

int CPreviewDC::DoEndDoc() {
  if (!m_bInDoc) return SP_ERROR;
  SetTarget(nullptr);
  // The pages stay in m_pages after the job, ready for GetPage, until the next job or an abort
  // clears them.
  m_bInDoc = m_bInPage = false;
  return 1;
}

int CPreviewDC::DoAbortDoc() {
  const bool bOpen = m_bInDoc;
  Clear();
  return bOpen ? 1 : SP_ERROR;
}
