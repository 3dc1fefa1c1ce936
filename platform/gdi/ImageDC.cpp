// CImageDC and PNG output.
#include "platform/gdi/ImageDC.h"

#include <cairo.h>

// Gives a drawing context its own cairo image, at least 1 by 1 pixel and filled before use, and
// saves surfaces as PNG.
CImageDC::CImageDC(int cx, int cy, COLORREF crFill)
    : m_pSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(cx, 1), std::max(cy, 1))),
      m_size(std::max(cx, 1), std::max(cy, 1)) {
  AttachImageSurface(m_pSurface);
  FillSolidRect(0, 0, m_size.cx, m_size.cy, crFill);
}

CImageDC::~CImageDC() {
  // The base destructor runs after this body, so the surface is detached before its reference is
  // dropped.
  DetachSurface();
  cairo_surface_destroy(m_pSurface);
}

bool CImageDC::WritePng(LPCSTR lpszPath) const { return WriteSurfacePng(GetSurface(), lpszPath); }

bool WriteSurfacePng(cairo_surface_t* pSurface, LPCSTR lpszPath) {
  if (!pSurface || !lpszPath) return false;
  cairo_surface_flush(pSurface);
  return cairo_surface_write_to_png(pSurface, lpszPath) == CAIRO_STATUS_SUCCESS;
}
