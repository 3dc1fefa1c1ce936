/*
 * Keeps the clipboard in one static Store that all CClipboard objects share. The constructor
 * claims it if it is free, the methods that read or change the data do nothing unless their own
 * object made the claim, and the destructor gives it up. Text and picture are separate slots, so
 * both can be present at once.
 */
#include "platform/wnd/Clipboard.h"

#include <optional>

#include "platform/gdi/GdiObject.h"
#include "platform/wnd/Wnd.h"

namespace {

struct Store {
  bool open = false;
  HWND opener = nullptr;
  HWND owner = nullptr;
  std::optional<CString> text;
  CairoSurfacePtr bitmap;
};

Store& TheStore() {
  static Store s;
  return s;
}

CairoSurfacePtr CopyImage(cairo_surface_t* src) {
  cairo_surface_flush(src);
  CairoSurfacePtr out(cairo_image_surface_create(cairo_image_surface_get_format(src), cairo_image_surface_get_width(src),
                                                 cairo_image_surface_get_height(src)));
  cairo_t* cr = cairo_create(out.get());
  // SOURCE copies the pixels with their alpha as it is instead of blending them over the new
  // surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

} // namespace

CClipboard::CClipboard(CWnd* pOwner) : m_bOpen(!TheStore().open) {
  if (m_bOpen) {
    TheStore().open = true;
    TheStore().opener = pOwner ? pOwner->GetSafeHwnd() : nullptr;
  }
}

CClipboard::~CClipboard() {
  // An object that failed to open must not release the claim of the one that holds it.
  if (m_bOpen) TheStore().open = false;
}

bool CClipboard::Empty() {
  if (!m_bOpen) return false;
  TheStore().text.reset();
  TheStore().bitmap.reset();
  // Ownership changes only here; setting data without emptying first leaves the former owner in
  // place.
  TheStore().owner = TheStore().opener;
  return true;
}

bool CClipboard::SetText(const CString& text) {
  if (!m_bOpen) return false;
  TheStore().text = text;
  return true;
}

bool CClipboard::GetText(CString& text) const {
  if (!m_bOpen || !TheStore().text) return false;
  text = *TheStore().text;
  return true;
}

bool CClipboard::SetBitmap(const CBitmap& bitmap) {
  cairo_surface_t* pImage = bitmap.GetSurface();
  if (!m_bOpen || !pImage) return false;
  TheStore().bitmap = CopyImage(pImage);
  return true;
}

CairoSurfacePtr CClipboard::GetBitmap() const {
  if (!m_bOpen || !TheStore().bitmap) return nullptr;
  return CopyImage(TheStore().bitmap.get());
}

// Looks at the store directly, so it works without opening the clipboard.
bool CClipboard::IsFormatAvailable(UINT nFormat) {
  if (nFormat == CF_TEXT) return TheStore().text.has_value();
  if (nFormat == CF_BITMAP) return TheStore().bitmap != nullptr;
  return false;
}

CWnd* CClipboard::GetOwner() { return CWnd::FromHandle(TheStore().owner); }
