// Picture files for the tests, made with gdk-pixbuf's encoders rather than the library's own
// code, and pixel counts of what was drawn.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/GdiTypes.h"

typedef struct _cairo_surface cairo_surface_t;

namespace testkit {

// A width x height picture, its left half one colour and its right half another, as a file of
// type "png", "jpeg" or "bmp".
std::string PictureFile(const char* type, int nWidth, int nHeight, COLORREF crLeft, COLORREF crRight);
// A PNG file whose header declares another size (its checksum made right) over the same data.
std::string PngDeclaring(std::string png, uint32_t nWidth, uint32_t nHeight);
// Pixels of an image surface within nTolerance of a colour in each of red, green and blue.
int CountPixels(cairo_surface_t* pSurface, COLORREF cr, int nTolerance = 0);

} // namespace testkit
