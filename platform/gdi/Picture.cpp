#include "platform/gdi/Picture.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

bool StartsWith(std::span<const BYTE> data, std::initializer_list<BYTE> signature) {
  return data.size() >= signature.size() && std::equal(signature.begin(), signature.end(), data.begin());
}

const char* LoaderType(PictureFormat format) {
  switch (format) {
  case PictureFormat::png: return "png";
  case PictureFormat::jpeg: return "jpeg";
  case PictureFormat::gif: return "gif";
  default: return nullptr;
  }
}

// Whether the data runs to its format's end: the decoders fill in what a cut picture lacks. A PNG
// has its end chunk; a JPEG its end marker after its last scan (inside a scan a 0xFF byte is
// always followed by 0 or a restart marker); a GIF ends with its trailer.
bool Complete(std::span<const BYTE> data, PictureFormat format) {
  const std::string_view s(reinterpret_cast<const char*>(data.data()), data.size());
  switch (format) {
  case PictureFormat::png: return s.find(std::string_view("\0\0\0\0IEND", 8)) != std::string_view::npos;
  case PictureFormat::jpeg: {
    const size_t scan = s.rfind("\xFF\xDA");
    return scan != std::string_view::npos && s.find("\xFF\xD9", scan) != std::string_view::npos;
  }
  case PictureFormat::gif: return !s.empty() && s.back() == ';';
  default: return true;
  }
}

struct LoaderGuard {
  GdkPixbufLoader* loader;
  bool bTooLarge = false;
  ~LoaderGuard() {
    if (!loader) return;
    GError* error = nullptr;
    gdk_pixbuf_loader_close(loader, &error);  // a loader must be closed before it is released
    if (error) g_error_free(error);
    g_object_unref(loader);
  }
};

// Called by the decoder once it has read the size, before it takes memory for the pixels: a size
// of 0 makes it stop with an error.
void OnSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer user) {
  if (PictureFitsLimits(width, height)) return;
  static_cast<LoaderGuard*>(user)->bTooLarge = true;
  gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// The pixbuf's pixels over white into bitmap.
bool FromPixbuf(GdkPixbuf* pixbuf, CBitmap& bitmap) {
  const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
      channels < (alpha ? 4 : 3))
    return false;
  if (!bitmap.CreateCompatibleBitmap(nullptr, width, height)) return false;
  cairo_surface_t* s = bitmap.GetSurface();
  cairo_surface_flush(s);
  unsigned char* dst = cairo_image_surface_get_data(s);
  const int dstStride = cairo_image_surface_get_stride(s);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < height; ++y) {
    const guchar* p = src + static_cast<ptrdiff_t>(y) * srcStride;
    for (int x = 0; x < width; ++x, p += channels) {
      const unsigned a = alpha ? p[3] : 255;
      auto over = [a](unsigned c) { return (c * a + 255 * (255 - a) + 127) / 255; };
      const std::uint32_t rgb = over(p[0]) << 16 | over(p[1]) << 8 | over(p[2]);
      std::memcpy(dst + static_cast<ptrdiff_t>(y) * dstStride + 4 * x, &rgb, 4);
    }
  }
  cairo_surface_mark_dirty(s);
  return true;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool PictureFitsLimits(long long nWidth, long long nHeight) {
  return nWidth > 0 && nHeight > 0 && nWidth <= kMaxPictureSide && nHeight <= kMaxPictureSide && nWidth * nHeight <= kMaxPicturePixels;
}

PictureFormat PictureFormatOf(std::span<const BYTE> data) {
  if (StartsWith(data, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return PictureFormat::png;
  if (StartsWith(data, {0xFF, 0xD8, 0xFF})) return PictureFormat::jpeg;
  if (StartsWith(data, {'G', 'I', 'F', '8', '7', 'a'}) || StartsWith(data, {'G', 'I', 'F', '8', '9', 'a'})) return PictureFormat::gif;
  if (StartsWith(data, {'B', 'M'}) && data.size() >= 14 + 40) return PictureFormat::bmp;
  return PictureFormat::unknown;
}

PictureResult DecodePicture(std::span<const BYTE> data, CBitmap& bitmap, PictureFormat format) {
  if (format == PictureFormat::unknown) format = PictureFormatOf(data);
  if (format == PictureFormat::unknown || PictureFormatOf(data) != format) return PictureResult::notPicture;
  if (data.size() > kMaxPictureBytes) return PictureResult::tooLarge;
  if (format == PictureFormat::bmp) {
    // The DIB after the 14-byte file header; CBitmap's reader checks every size against the data.
    return bitmap.CreateFromDib(data.subspan(14)) ? PictureResult::ok : PictureResult::damaged;
  }
  if (!Complete(data, format)) return PictureResult::damaged;
  LoaderGuard guard{gdk_pixbuf_loader_new_with_type(LoaderType(format), nullptr)};
  if (!guard.loader) return PictureResult::damaged;
  g_signal_connect(guard.loader, "size-prepared", G_CALLBACK(OnSizePrepared), &guard);
  GError* error = nullptr;
  bool ok = gdk_pixbuf_loader_write(guard.loader, data.data(), data.size(), &error);
  if (ok) ok = gdk_pixbuf_loader_close(guard.loader, &error);
  if (error) g_error_free(error);
  if (guard.bTooLarge) return PictureResult::tooLarge;
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(guard.loader) : nullptr;
  if (!pixbuf || !FromPixbuf(pixbuf, bitmap)) return PictureResult::damaged;
  return PictureResult::ok;
}

std::string EncodePng(const CBitmap& bitmap) {
  std::string out;
  if (cairo_surface_t* s = bitmap.GetSurface()) cairo_surface_write_to_png_stream(s, &AppendBytes, &out);
  return out;
}
