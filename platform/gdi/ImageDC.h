// CImageDC: a device context on an image surface of its own (RGB24, 96 dpi), for off-screen
// pictures and tests; the picture can be written as a PNG file.
#pragma once

#include "platform/gdi/DC.h"

class CImageDC : public CDC {
public:
  CImageDC(int cx, int cy, COLORREF crFill = RGB(255, 255, 255));  // starts filled with crFill
  ~CImageDC() override;
  CSize GetSize() const { return m_size; }
  bool WritePng(LPCSTR lpszPath) const;  // false when the file cannot be written

private:
  cairo_surface_t* m_pSurface;
  CSize m_size;
};

// Writes an image surface to a PNG file; false on failure.
bool WriteSurfacePng(cairo_surface_t* pSurface, LPCSTR lpszPath);
