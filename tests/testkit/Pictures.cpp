/*
 * Makes small two-colour picture files in memory, rewrites the size a PNG header declares, and
 * counts the pixels of a cairo image that lie near a colour. The functions share no state: file
 * bytes travel as std::string, so the "png" result of PictureFile can go straight into
 * PngDeclaring.
 */
#include "testkit/Pictures.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdlib>

namespace testkit {

std::string PictureFile(const char* type, int nWidth, int nHeight, COLORREF crLeft, COLORREF crRight) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, nWidth, nHeight);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x) {
      // Integer division gives an odd middle column to the right half: at width 5, columns 0 and 1
      // are left, 2 to 4 right.
      const COLORREF cr = x < nWidth / 2 ? crLeft : crRight;
      // Rows start stride bytes apart, which can be more than 3 * nWidth because gdk-pixbuf pads
      // them.
      guchar* p = pixels + y * stride + 3 * x;
      p[0] = GetRValue(cr);
      p[1] = GetGValue(cr);
      p[2] = GetBValue(cr);
    }
  gchar* buffer = nullptr;
  gsize size = 0;
  std::string out;
  // Only JPEG takes the quality option; 100 keeps its lossy colours close to those asked for. When
  // encoding fails, out stays empty.
  if (std::string(type) == "jpeg" ? gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, nullptr, "quality", "100", nullptr)
                                  : gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, nullptr, nullptr))
    out.assign(buffer, size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return out;
}

std::string PngDeclaring(std::string png, uint32_t nWidth, uint32_t nHeight) {
  auto put = [&](size_t at, uint32_t v) {
    // PNG numbers are big-endian: 320 is stored as 00 00 01 40.
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  put(16, nWidth);  // after the signature, the chunk's length and its type "IHDR"
  put(20, nHeight);
  uint32_t crc = 0xFFFFFFFFu;  // of the type and the 13 bytes of data
  // Covers bytes 12 to 28, so it must run after both sizes are in place.
  for (size_t i = 12; i < 12 + 4 + 13; ++i) {
    crc ^= static_cast<unsigned char>(png[i]);
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  put(29, crc ^ 0xFFFFFFFFu);
  return png;
}

int CountPixels(cairo_surface_t* pSurface, COLORREF cr, int nTolerance) {
  cairo_surface_flush(pSurface);
  const unsigned char* data = cairo_image_surface_get_data(pSurface);
  const int stride = cairo_image_surface_get_stride(pSurface);
  int n = 0;
  for (int y = 0; y < cairo_image_surface_get_height(pSurface); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(pSurface); ++x) {
      // Cairo's 32-bit formats keep a pixel in one native-endian word with red in bits 16 to 23;
      // the top byte is ignored here.
      const uint32_t v = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
      const int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
      if (std::abs(r - GetRValue(cr)) <= nTolerance && std::abs(g - GetGValue(cr)) <= nTolerance && std::abs(b - GetBValue(cr)) <= nTolerance) ++n;
    }
  return n;
}

} // namespace testkit
