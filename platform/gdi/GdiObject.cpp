// GDI objects and the stock objects.
#include "platform/gdi/GdiObject.h"

#include <cairo.h>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Resources.h"
#include "platform/gdi/DC.h"

// Creates pens, brushes, fonts and bitmaps as C++ objects that each hold a shared, counted handle
// with the real data, and hands out the stock objects. The Create and Load methods check their
// input, build a new handle and pass it to Attach, which lets go of the old one. A DC keeps its
// own reference to the handles selected into it, so an object may be deleted or recreated while a
// DC still draws with its former handle. Bitmaps hold their pixels in a cairo image surface, which
// is freed with the last reference to the handle.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

GdiHandle::~GdiHandle() {
  if (pSurface) cairo_surface_destroy(pSurface);
}

CGdiObject::~CGdiObject() { DeleteObject(); }

// The handle must not be null. The old one is released first, so an object never holds two, and
// pOwner then leads from the handle back to this C++ object.
void CGdiObject::Attach(std::shared_ptr<GdiHandle> pHandle) {
  DeleteObject();
  m_pHandle = std::move(pHandle);
  m_pHandle->pOwner = this;
}

bool CGdiObject::DeleteObject() {
  if (!m_pHandle) return false;
  // Another object may have attached the same handle since and become its owner; its back pointer
  // must stay.
  if (m_pHandle->pOwner == this) m_pHandle->pOwner = nullptr;
  m_pHandle.reset();
  return true;
}

int CGdiObject::GetObject(int nCount, LPVOID pObject) const {
  if (!m_pHandle || !pObject) return 0;
  const auto copy = [&](const auto& record) {
    // Copies no more than the caller's buffer holds and returns the number of bytes copied, so a
    // short buffer gets only the start of the record.
    const int n = std::min(nCount, static_cast<int>(sizeof(record)));
    std::memcpy(pObject, &record, static_cast<size_t>(n));
    return n;
  };
  switch (m_pHandle->eKind) {
  case GdiHandle::pen: return copy(m_pHandle->logPen);
  case GdiHandle::brush: return copy(m_pHandle->logBrush);
  case GdiHandle::font: return copy(m_pHandle->logFont);
  case GdiHandle::bitmap: {
    cairo_surface_t* s = m_pHandle->pSurface;
    // Reports 32 bits per pixel whatever depth the bitmap was loaded from. The data pointer leads
    // into the surface itself and is valid only while that surface lives.
    const BITMAP bm{0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                    cairo_image_surface_get_stride(s), 1, 32, cairo_image_surface_get_data(s)};
    return copy(bm);
  }
  }
  return 0;
}

bool CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  const LOGPEN lp{static_cast<UINT>(nPenStyle), {nWidth, 0}, crColor};
  return CreatePenIndirect(&lp);
}

bool CPen::CreatePenIndirect(const LOGPEN* lpLogPen) {
  // The mask drops the flags outside the style proper. A refused record returns before Attach, so
  // the pen keeps its former handle.
  if (!lpLogPen || (lpLogPen->lopnStyle & PS_STYLE_MASK) > PS_NULL) return false;
  auto p = std::make_shared<GdiHandle>(GdiHandle::pen);
  p->logPen = *lpLogPen;
  Attach(std::move(p));
  return true;
}

bool CBrush::CreateSolidBrush(COLORREF crColor) {
  const LOGBRUSH lb{BS_SOLID, crColor, 0};
  return CreateBrushIndirect(&lb);
}

bool CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  // Only solid and null brushes pass; hatched and pattern styles have higher numbers.
  if (!lpLogBrush || lpLogBrush->lbStyle > BS_NULL) return false;
  auto p = std::make_shared<GdiHandle>(GdiHandle::brush);
  p->logBrush = *lpLogBrush;
  Attach(std::move(p));
  return true;
}

bool CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (!lpLogFont) return false;
  auto p = std::make_shared<GdiHandle>(GdiHandle::font);
  p->logFont = *lpLogFont;
  // The caller's record may fill the whole array, so the terminator is forced.
  p->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  Attach(std::move(p));
  return true;
}

bool CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename) {
  LOGFONT lf{nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut, nCharSet,
             nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, {}};
  if (lpszFacename) std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

bool CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
  LOGFONT lf{};
  lf.lfHeight = nPointSize;
  lf.lfCharSet = DEFAULT_CHARSET;
  if (lpszFaceName) std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, pDC);
}

// lfHeight comes in as tenths of a point, 720 to the inch: 120 at 96 dpi gives 96 * 120 / 720 = 16
// pixels, stored as -16. The negative sign asks for character height rather than cell height.
bool CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  if (!lpLogFont) return false;
  LOGFONT lf = *lpLogFont;
  // Tenths of a point to device units, then to the logical units of the DC.
  const int nDpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
  POINT pt{0, MulDiv(nDpi, lf.lfHeight, 720)};
  // DPtoLP also applies the origins, so the mapped zero point is subtracted to leave a pure
  // length; abs covers a mapping with a flipped y axis.
  POINT org{0, 0};
  if (pDC) {
    pDC->DPtoLP(&pt);
    pDC->DPtoLP(&org);
  }
  lf.lfHeight = -std::abs(pt.y - org.y);
  return CreateFontIndirect(&lf);
}

bool CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
  // cairo reports failure through the status of a non-null surface, which must still be destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  auto p = std::make_shared<GdiHandle>(GdiHandle::bitmap);
  p->pSurface = s;
  Attach(std::move(p));
  return true;
}

bool CBitmap::LoadBitmap(UINT nIDResource) { return CreateFromDib(AfxFindResource(RT_BITMAP, nIDResource)); }

// Reads an uncompressed DIB that starts at its info header, with little-endian fields. Input
// refused by the checks before the surface is created leaves the current bitmap alone; a bad
// palette index found later leaves the object empty.
bool CBitmap::CreateFromDib(std::span<const BYTE> dib) {
  auto u16 = [&](size_t at) { return static_cast<unsigned>(dib[at] | (dib[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
  if (dib.size() < 40 || u32(0) < 40 || u32(0) > dib.size()) return false;
  const int width = static_cast<int>(u32(4));
  const int height = static_cast<int>(u32(8));
  const unsigned bits = u16(14);
  const std::uint32_t compression = u32(16);
  // A negative height marks rows stored from the top down; otherwise the bottom row comes first.
  const bool topDown = height < 0;
  const int rows = topDown ? -height : height;
  if (width <= 0 || rows <= 0 || width > 4096 || rows > 4096 || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const size_t colours = bits <= 8 ? (u32(32) ? std::min<size_t>(u32(32), 256) : size_t{1} << bits) : 0;
  const size_t palette = u32(0), pixels = palette + 4 * colours;
  // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, hence 32 bytes.
  const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  // The first test keeps the subtraction in the second from wrapping below zero.
  if (pixels > dib.size() || stride * static_cast<size_t>(rows) > dib.size() - pixels) return false;
  if (!CreateCompatibleBitmap(nullptr, width, rows)) return false;
  cairo_surface_t* s = GetSurface();
  // cairo needs a flush before its pixels are touched directly, and mark_dirty afterwards.
  cairo_surface_flush(s);
  unsigned char* out = cairo_image_surface_get_data(s);
  const int outStride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < rows; ++y) {
    const BYTE* row = dib.data() + pixels + stride * static_cast<size_t>(topDown ? y : rows - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t rgb;
      if (bits <= 8) {
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        const unsigned perByte = 8 / bits, shift = (perByte - 1 - static_cast<unsigned>(x) % perByte) * bits;
        const size_t index = (row[static_cast<size_t>(x) / perByte] >> shift) & ((1u << bits) - 1);
        // The header may declare fewer colours than the depth can index.
        if (index >= colours) {
          DeleteObject();
          return false;
        }
        const BYTE* q = dib.data() + palette + 4 * index;  // blue, green, red, reserved
        rgb = static_cast<std::uint32_t>(q[2]) << 16 | static_cast<std::uint32_t>(q[1]) << 8 | q[0];
      } else {
        const BYTE* p = row + static_cast<size_t>(x) * (bits / 8);
        rgb = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
      }
      std::memcpy(out + y * outStride + 4 * x, &rgb, 4);
    }
  }
  cairo_surface_mark_dirty(s);
  return true;
}

bool CBitmap::CreateCopy(HBITMAP hSource) {
  if (!hSource || hSource->eKind != GdiHandle::bitmap || !hSource->pSurface) return false;
  cairo_surface_t* src = hSource->pSurface;
  cairo_surface_flush(src);
  if (!CreateCompatibleBitmap(nullptr, cairo_image_surface_get_width(src), cairo_image_surface_get_height(src))) return false;
  cairo_t* cr = cairo_create(GetSurface());
  // SOURCE replaces the destination pixels instead of blending over them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return true;
}

CSize CBitmap::GetBitmapDimension() const {
  cairo_surface_t* s = GetSurface();
  return s ? CSize(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)) : CSize();
}

cairo_surface_t* CBitmap::GetSurface() const {
  const GdiHandle* h = GetSafeHandle();
  return h ? h->pSurface : nullptr;
}

namespace {

struct StockObjects {
  CBrush whiteBrush{RGB(255, 255, 255)}, blackBrush{RGB(0, 0, 0)}, nullBrush;
  CPen whitePen{PS_SOLID, 0, RGB(255, 255, 255)}, blackPen{PS_SOLID, 0, RGB(0, 0, 0)}, nullPen{PS_NULL, 0, 0};
  CFont systemFont, systemFixedFont;

  StockObjects() {
    const LOGBRUSH lbNull{BS_NULL, 0, 0};
    nullBrush.CreateBrushIndirect(&lbNull);
    systemFont.CreateFont(16, 7, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "System");
    systemFixedFont.CreateFont(15, 8, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Fixedsys");
  }
};

} // namespace

CGdiObject* GetStockObject(int nIndex) {
  // Built on the first call and shared by all callers, who get pointers they must not free.
  static StockObjects stock;
  switch (nIndex) {
  case WHITE_BRUSH: return &stock.whiteBrush;
  case BLACK_BRUSH: return &stock.blackBrush;
  case NULL_BRUSH: return &stock.nullBrush;
  case WHITE_PEN: return &stock.whitePen;
  case BLACK_PEN: return &stock.blackPen;
  case NULL_PEN: return &stock.nullPen;
  case SYSTEM_FONT: return &stock.systemFont;
  case SYSTEM_FIXED_FONT: return &stock.systemFixedFont;
  default: return nullptr;
  }
}
