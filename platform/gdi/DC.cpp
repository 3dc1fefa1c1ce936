// CDC: state, mapping, clipping, text layout and the cairo painting of the image and printing
// back ends. All painting happens in device units after mapping, so that the pixel rules hold
// whatever the mapping mode: rectangles are filled from their left/top edge up to but not
// including their right/bottom edge, cosmetic (1-pixel) lines are stepped pixel by pixel with
// the Windows dash patterns and leave out their end point, and nothing but text is antialiased.
#include "platform/gdi/DC.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>

#include "platform/gdi/PangoText.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

DEVICE_CAPS ScreenCaps(int cx, int cy) { return DEVICE_CAPS{cx, cy, 32, 96, 96, 0, 0, 0, 0}; }

// Millimetres become dots through inches of 25.4 mm, with MulDiv rounding. At 600 dpi the sheet is
// 210 * 6000 / 254 = 4961 by 7016 dots and the margin is 100, a sixth of an inch. The printable
// area is therefore 4761 by 6816, with the margin doubling as the physical offset.
DEVICE_CAPS A4PrinterCaps(int nDpi, int nBitsPixel) {
  const int nWidth = MulDiv(210, nDpi * 10, 254), nHeight = MulDiv(297, nDpi * 10, 254), nMargin = nDpi / 6;
  return DEVICE_CAPS{nWidth - 2 * nMargin, nHeight - 2 * nMargin, nBitsPixel, nDpi, nDpi, nWidth, nHeight, nMargin, nMargin};
}

namespace {

CRect Normalized(const RECT& r) {
  CRect rc(r);
  rc.NormalizeRect();
  return rc;
}

// Dash patterns of cosmetic pens, in pixels, on and off in turn.
std::span<const int> DashPattern(UINT nStyle) {
  static constexpr std::array<int, 2> dash{18, 6}, dot{3, 3};
  static constexpr std::array<int, 4> dashDot{9, 6, 3, 6};
  static constexpr std::array<int, 6> dashDotDot{9, 3, 3, 3, 3, 3};
  switch (nStyle) {
  case PS_DASH: return dash;
  case PS_DOT: return dot;
  case PS_DASHDOT: return dashDot;
  case PS_DASHDOTDOT: return dashDotDot;
  // Solid pens and the other styles get an empty pattern, which IsOn takes as on at every step and
  // PaintLine uses to choose its single-rectangle path.
  default: return {};
  }
}

// Reduces the step to one period and walks the runs, where even indexes are on and odd ones off.
// For PS_DASHDOT (9, 6, 3, 6; period 24) step 40 becomes 16, which passes 9 and 6 and leaves 1
// inside the third run, so the pixel is on. nStep must not be negative.
bool IsOn(std::span<const int> pattern, int nStep) {
  if (pattern.empty()) return true;
  int nPeriod = 0;
  for (int n : pattern) nPeriod += n;
  int k = nStep % nPeriod;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (k < pattern[i]) return i % 2 == 0;
    k -= pattern[i];
  }
  return true;
}

void SetColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

std::string_view TextOf(LPCSTR psz, int nCount) {
  // A null string counts as empty whatever nCount says; a negative nCount means the text runs up
  // to its terminating NUL.
  if (!psz) return {};
  return nCount < 0 ? std::string_view(psz) : std::string_view(psz, static_cast<size_t>(nCount));
}

// DrawText's mnemonic prefixes: a single '&' goes, "&&" stands for '&'.
std::string StripPrefixes(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // The character after an '&' is copied without being looked at, so the second '&' of a pair
    // survives: "R&&D" gives "R&D" and "Save &As" gives "Save As". An '&' at the very end has
    // nothing to mark and is dropped.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    else if (text[i] == '&') continue;
    out += text[i];
  }
  return out;
}

} // namespace

CDC::CDC() : m_caps(ScreenCaps(0, 0)) {
  // The stock objects keep the pen, brush and font slots filled from the start. The drawing and
  // text code dereferences these handles without a null check, so a slot must not be left empty.
  m_state.pPen = HandleOf(GetStockObject(BLACK_PEN));
  m_state.pBrush = HandleOf(GetStockObject(WHITE_BRUSH));
  m_state.pFont = HandleOf(GetStockObject(SYSTEM_FONT));
}

// Going through SetTarget fills the rectangles still pending before the cairo context is
// destroyed.
CDC::~CDC() { SetTarget(nullptr); }

// Targets ---------------------------------------------------------------------------------------

bool CDC::AttachImageSurface(cairo_surface_t* pSurface, LPCRECT prcClip) {
  if (!pSurface || cairo_surface_get_type(pSurface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t format = cairo_image_surface_get_format(pSurface);
  // Both accepted formats store a pixel in 32 bits, which FillPixels and GetPixel rely on when
  // they address the surface memory directly.
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return false;
  m_caps = ScreenCaps(cairo_image_surface_get_width(pSurface), cairo_image_surface_get_height(pSurface));
  // Leaving memory mode keeps ApplyState from switching the target back to a selected bitmap. The
  // caps and the paint clip are also set before SetTarget, because that call ends in ApplyClip,
  // which reads m_bPaintClip and m_rcPaint.
  m_bMemory = false;
  m_state.pBitmap.reset();
  m_bPaintClip = prcClip != nullptr;
  m_rcPaint = prcClip ? CRect(*prcClip) : CRect();
  SetTarget(pSurface);
  return true;
}

void CDC::DetachSurface() {
  // Only the target and the paint clip go; the selected objects, the mapping and the clip
  // rectangle in m_state stay for the next surface. DeleteDC is the full reset.
  SetTarget(nullptr);
  m_bPaintClip = false;
}

bool CDC::CreateCompatibleDC(CDC*) {
  DeleteDC();
  auto pBitmap = std::make_shared<GdiHandle>(GdiHandle::bitmap);
  // A 1 by 1 bitmap stands in until the program selects its own, so the memory DC has a surface
  // from the start and the first SelectObject of a bitmap has a previous one to return.
  pBitmap->pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  m_state.pBitmap = std::move(pBitmap);
  // Must be set before ApplyState, which looks at the bitmap only in memory mode and then makes
  // its surface the target.
  m_bMemory = true;
  ApplyState();
  return true;
}

bool CDC::DeleteDC() {
  // The target goes first, while the state it was drawn with still exists. The fresh State has its
  // object slots filled again below, as in the constructor, so the DC can be used further after
  // this call.
  SetTarget(nullptr);
  m_state = State{};
  m_state.pPen = HandleOf(GetStockObject(BLACK_PEN));
  m_state.pBrush = HandleOf(GetStockObject(WHITE_BRUSH));
  m_state.pFont = HandleOf(GetStockObject(SYSTEM_FONT));
  m_saved.clear();
  m_bMemory = false;
  m_bPaintClip = false;
  return true;
}

cairo_surface_t* CDC::GetSurface() const {
  FlushRects();  // whoever reads the surface sees everything drawn
  return m_cr ? cairo_get_target(m_cr) : nullptr;
}

void CDC::SetTarget(cairo_surface_t* pSurface, double fScale, POINT ptOrigin) {
  // Pending rectangles live as a path in the old context, so they have to be filled before that
  // context is destroyed.
  FlushRects();
  if (m_cr) cairo_destroy(m_cr);
  m_cr = nullptr;
  m_fScale = fScale;
  if (!pSurface) return;
  m_cr = cairo_create(pSurface);
  const cairo_format_t format = cairo_surface_get_type(pSurface) == CAIRO_SURFACE_TYPE_IMAGE
                                    ? cairo_image_surface_get_format(pSurface) : CAIRO_FORMAT_INVALID;
  // Direct pixel writes are allowed only where a device unit is exactly one 32-bit pixel of the
  // surface and both origins coincide. With a scale, an offset or another surface type, PaintRect
  // goes through cairo instead.
  m_bPixels = (format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32) && fScale == 1.0 && ptOrigin.x == 0 &&
              ptOrigin.y == 0;
  // Scaling is set before the translation, so ptOrigin is in device units and is scaled too: with
  // fScale 0.5 and origin 100, device x 10 lands at (10 + 100) * 0.5 = 55 on the surface.
  cairo_scale(m_cr, fScale, fScale);
  cairo_translate(m_cr, ptOrigin.x, ptOrigin.y);
  cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
  // An unscaled image is bounded by its own pixels. For other targets the bounds come from m_caps,
  // so the caps have to be right before SetTarget is called.
  if (cairo_surface_get_type(pSurface) == CAIRO_SURFACE_TYPE_IMAGE && fScale == 1.0)
    m_rcSurface = CRect(0, 0, cairo_image_surface_get_width(pSurface), cairo_image_surface_get_height(pSurface));
  else
    m_rcSurface = CRect(0, 0, m_caps.nHorzRes, m_caps.nVertRes);
  ApplyClip();
}

void CDC::ApplyState() {
  // Brings the cairo context in line with m_state after a selection or a restore. The context is
  // rebuilt only when the bitmap's surface is not already the target; a clip change alone needs
  // just the ApplyClip below.
  if (m_bMemory && m_state.pBitmap && GetSurface() != m_state.pBitmap->pSurface) {
    cairo_surface_t* s = m_state.pBitmap->pSurface;
    m_caps = ScreenCaps(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    SetTarget(s);
  }
  ApplyClip();
}

int CDC::GetDeviceCaps(int nIndex) const {
  switch (nIndex) {
  case HORZRES: return m_caps.nHorzRes;
  case VERTRES: return m_caps.nVertRes;
  case BITSPIXEL: return m_caps.nBitsPixel;
  case LOGPIXELSX: return m_caps.nLogPixelsX;
  case LOGPIXELSY: return m_caps.nLogPixelsY;
  case PHYSICALWIDTH: return m_caps.nPhysicalWidth;
  case PHYSICALHEIGHT: return m_caps.nPhysicalHeight;
  case PHYSICALOFFSETX: return m_caps.nPhysicalOffsetX;
  case PHYSICALOFFSETY: return m_caps.nPhysicalOffsetY;
  default: return 0;
  }
}

// Objects ---------------------------------------------------------------------------------------

CGdiObject* CDC::Wrap(const std::shared_ptr<GdiHandle>& pHandle) const {
  // Turns a handle back into an object pointer for callers. A handle with an owner returns that
  // object. Otherwise a wrapper of the matching class is made, kept in m_temporaries and recorded
  // as the owner, so that wrapping the handle again gives the same pointer instead of a second
  // object.
  if (!pHandle) return nullptr;
  if (pHandle->pOwner) return pHandle->pOwner;
  std::unique_ptr<CGdiObject> p;
  switch (pHandle->eKind) {
  case GdiHandle::pen: p = std::make_unique<CPen>(); break;
  case GdiHandle::brush: p = std::make_unique<CBrush>(); break;
  case GdiHandle::font: p = std::make_unique<CFont>(); break;
  case GdiHandle::bitmap: p = std::make_unique<CBitmap>(); break;
  }
  p->m_pHandle = pHandle;
  pHandle->pOwner = p.get();
  m_temporaries.push_back(std::move(p));
  return m_temporaries.back().get();
}

CGdiObject* CDC::Select(std::shared_ptr<GdiHandle>& slot, CGdiObject* pObject) {
  // The local copy keeps the old handle alive while the slot is overwritten. The slot has to
  // change before ApplyState, which reads the selected bitmap from m_state.
  std::shared_ptr<GdiHandle> pOld = slot;
  slot = HandleOf(pObject);
  ApplyState();
  return Wrap(pOld);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  // Null, here or for a bitmap outside a memory DC, means that nothing was selected and the state
  // is unchanged.
  if (!pObject || !HandleOf(pObject)) return nullptr;
  switch (HandleOf(pObject)->eKind) {
  case GdiHandle::pen: return Select(m_state.pPen, pObject);
  case GdiHandle::brush: return Select(m_state.pBrush, pObject);
  case GdiHandle::font: return Select(m_state.pFont, pObject);
  case GdiHandle::bitmap: return m_bMemory ? Select(m_state.pBitmap, pObject) : nullptr;
  }
  return nullptr;
}

// The downcasts in these overloads hold because the slot is chosen by the handle's kind, so the
// previous object that comes back is of the same kind as the one passed in.
CPen* CDC::SelectObject(CPen* pPen) { return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pPen))); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(pBrush))); }
CFont* CDC::SelectObject(CFont* pFont) { return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(pFont))); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(pBitmap))); }
CGdiObject* CDC::SelectStockObject(int nIndex) { return SelectObject(GetStockObject(nIndex)); }
CPen* CDC::GetCurrentPen() const { return static_cast<CPen*>(Wrap(m_state.pPen)); }
CBrush* CDC::GetCurrentBrush() const { return static_cast<CBrush*>(Wrap(m_state.pBrush)); }
CFont* CDC::GetCurrentFont() const { return static_cast<CFont*>(Wrap(m_state.pFont)); }

// State -----------------------------------------------------------------------------------------

int CDC::SaveDC() {
  // The copy takes in everything in m_state: selected objects, colours, mapping, current position
  // and clip. The result is the 1-based level that RestoreDC accepts.
  m_saved.push_back(m_state);
  return static_cast<int>(m_saved.size());
}

bool CDC::RestoreDC(int nSavedDC) {
  // Negative values count back from the newest level: with three saved, -1 means 3 and -3 means 1.
  // Zero and anything beyond the stack fail without a change.
  const int nLevel = nSavedDC < 0 ? static_cast<int>(m_saved.size()) + 1 + nSavedDC : nSavedDC;
  if (nLevel < 1 || nLevel > static_cast<int>(m_saved.size())) return false;
  m_state = m_saved[static_cast<size_t>(nLevel - 1)];
  // The restored level is dropped together with the ones above it, so restoring 2 of 3 leaves one.
  // The state is copied out first because this destroys its entry.
  m_saved.resize(static_cast<size_t>(nLevel - 1));
  // The restored state may hold another bitmap or a wider clip, which the cairo context does not
  // know of until this call.
  ApplyState();
  return true;
}

COLORREF CDC::SetTextColor(COLORREF crColor) { return std::exchange(m_state.crText, crColor); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return std::exchange(m_state.crBk, crColor); }
int CDC::SetBkMode(int nBkMode) { return std::exchange(m_state.nBkMode, nBkMode); }
UINT CDC::SetTextAlign(UINT nFlags) { return std::exchange(m_state.nTextAlign, nFlags); }

// Mapping ---------------------------------------------------------------------------------------

int CDC::SetMapMode(int nMapMode) {
  // Only these two modes are supported; 0 reports a refusal and leaves the mode as it was.
  if (nMapMode != MM_TEXT && nMapMode != MM_ANISOTROPIC) return 0;
  // MM_TEXT means one unit per pixel, so extents left from MM_ANISOTROPIC are reset. The origins
  // are kept and still apply.
  if (nMapMode == MM_TEXT) m_state.szWinExt = m_state.szVpExt = CSize(1, 1);
  return std::exchange(m_state.nMapMode, nMapMode);
}

CPoint CDC::SetWindowOrg(int x, int y) { return std::exchange(m_state.ptWinOrg, CPoint(x, y)); }
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) { return SetWindowOrg(m_state.ptWinOrg.x + nWidth, m_state.ptWinOrg.y + nHeight); }
CPoint CDC::SetViewportOrg(int x, int y) { return std::exchange(m_state.ptVpOrg, CPoint(x, y)); }
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) { return SetViewportOrg(m_state.ptVpOrg.x + nWidth, m_state.ptVpOrg.y + nHeight); }
CSize CDC::GetWindowExt() const { return m_state.szWinExt; }
CSize CDC::GetViewportExt() const { return m_state.szVpExt; }

// An extent changes only in MM_ANISOTROPIC and never to 0; returns the previous one.
static CSize SetExtent(int nMapMode, CSize& extent, int cx, int cy) {
  // A refused change returns the current extent. Keeping zero out matters because both extents
  // serve as divisors in the conversions between logical and device units.
  if (nMapMode != MM_ANISOTROPIC || cx == 0 || cy == 0) return extent;
  return std::exchange(extent, CSize(cx, cy));
}

CSize CDC::SetWindowExt(int cx, int cy) { return SetExtent(m_state.nMapMode, m_state.szWinExt, cx, cy); }
CSize CDC::SetViewportExt(int cx, int cy) { return SetExtent(m_state.nMapMode, m_state.szVpExt, cx, cy); }

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const {
  const State& s = m_state;
  for (int i = 0; i < nCount; ++i) {
    // Example: with window origin 100, window extent 1000, viewport extent 500 and viewport origin
    // 20, logical 300 becomes 200 * 500 / 1000 + 20 = 120. MulDiv rounds to the nearest integer.
    lpPoints[i].x = MulDiv(lpPoints[i].x - s.ptWinOrg.x, s.szVpExt.cx, s.szWinExt.cx) + s.ptVpOrg.x;
    lpPoints[i].y = MulDiv(lpPoints[i].y - s.ptWinOrg.y, s.szVpExt.cy, s.szWinExt.cy) + s.ptVpOrg.y;
  }
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const {
  const State& s = m_state;
  for (int i = 0; i < nCount; ++i) {
    // The inverse of LPtoDP, but not an exact one when several logical units share a device unit.
    // With the numbers given there, 120 returns to 300, while 301 maps to 121 and comes back as
    // 302.
    lpPoints[i].x = MulDiv(lpPoints[i].x - s.ptVpOrg.x, s.szWinExt.cx, s.szVpExt.cx) + s.ptWinOrg.x;
    lpPoints[i].y = MulDiv(lpPoints[i].y - s.ptVpOrg.y, s.szWinExt.cy, s.szVpExt.cy) + s.ptWinOrg.y;
  }
}

// Treats the rectangle as its two corner points, left/top and right/bottom. Extents of opposite
// sign swap the edges, which is why callers normalize the result before using it.
void CDC::LPtoDP(LPRECT lpRect) const { LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2); }
void CDC::DPtoLP(LPRECT lpRect) const { DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2); }

void CDC::LPtoDP(SIZE* lpSize) const {
  // A size is a distance, so the origins play no part. The sign is kept, unlike in ScaleX and
  // ScaleY.
  lpSize->cx = MulDiv(lpSize->cx, m_state.szVpExt.cx, m_state.szWinExt.cx);
  lpSize->cy = MulDiv(lpSize->cy, m_state.szVpExt.cy, m_state.szWinExt.cy);
}

void CDC::DPtoLP(SIZE* lpSize) const {
  lpSize->cx = MulDiv(lpSize->cx, m_state.szWinExt.cx, m_state.szVpExt.cx);
  lpSize->cy = MulDiv(lpSize->cy, m_state.szWinExt.cy, m_state.szVpExt.cy);
}

// These four convert lengths such as pen widths, font heights and text extents, which have to stay
// positive even when an axis is mirrored by a negative extent.
int CDC::ScaleX(int n) const { return std::abs(MulDiv(n, m_state.szVpExt.cx, m_state.szWinExt.cx)); }
int CDC::ScaleY(int n) const { return std::abs(MulDiv(n, m_state.szVpExt.cy, m_state.szWinExt.cy)); }
int CDC::UnscaleX(int n) const { return std::abs(MulDiv(n, m_state.szWinExt.cx, m_state.szVpExt.cx)); }
int CDC::UnscaleY(int n) const { return std::abs(MulDiv(n, m_state.szWinExt.cy, m_state.szVpExt.cy)); }

// Clipping --------------------------------------------------------------------------------------

CRect CDC::DeviceClip() const {
  // The effective clip is the intersection of up to three rectangles in device units: the target's
  // bounds, the paint rectangle given with the surface and the program's own clip. Without a
  // target the bounds come from the caps, so clip queries still give an answer.
  CRect rc = m_cr ? m_rcSurface : CRect(0, 0, m_caps.nHorzRes, m_caps.nVertRes);
  if (m_bPaintClip) rc.IntersectRect(rc, m_rcPaint);
  if (m_state.bClip) rc.IntersectRect(rc, m_state.rcClip);
  return rc;
}

void CDC::ApplyClip() {
  if (!m_cr) return;
  // Rectangles already queued belong to the old clip, so they are filled before it changes. This
  // also empties the path, which would otherwise become part of the new clip.
  FlushRects();
  const CRect rc = DeviceClip();
  // cairo_clip can only narrow the clip in force, so a wider one needs the reset first.
  cairo_reset_clip(m_cr);
  cairo_rectangle(m_cr, rc.left, rc.top, rc.Width(), rc.Height());
  cairo_clip(m_cr);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  CRect rc(x1, y1, x2, y2);
  LPtoDP(rc);
  rc.NormalizeRect();
  // The clip is stored in device units, so later mapping changes do not move it. Each call can
  // only narrow it; widening it again takes RestoreDC.
  if (m_state.bClip) rc.IntersectRect(rc, m_state.rcClip);
  m_state.bClip = true;
  m_state.rcClip = rc;
  ApplyClip();
  // The answer covers the whole effective clip, so a rectangle that lies outside the surface or
  // the paint area also gives NULLREGION.
  return DeviceClip().IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::GetClipBox(LPRECT lpRect) const {
  CRect rc = DeviceClip();
  DPtoLP(rc);
  *lpRect = Normalized(rc);
  return rc.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

bool CDC::RectVisible(LPCRECT lpRect) const {
  CRect rc(*lpRect);
  LPtoDP(rc);
  CRect both;
  return both.IntersectRect(Normalized(rc), DeviceClip());
}

bool CDC::PtVisible(int x, int y) const {
  CPoint pt(x, y);
  LPtoDP(&pt);
  // PtInRect leaves out the right and bottom edges, in keeping with the fill rule.
  return DeviceClip().PtInRect(pt);
}

// Public entries --------------------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y) { return DoMoveTo(CPoint(x, y)); }
// The public methods in this section repackage or check their arguments and pass them to a Do
// method, which carries out the operation.
bool CDC::LineTo(int x, int y) { return DoLineTo(CPoint(x, y)); }
// Fewer than two points make no line and are refused here; DoPolyline copies the array without
// checking the pointer or the count.
bool CDC::Polyline(const POINT* lpPoints, int nCount) { return lpPoints && nCount >= 2 && DoPolyline(lpPoints, nCount); }
bool CDC::Rectangle(int x1, int y1, int x2, int y2) { return DoRectangle(CRect(x1, y1, x2, y2)); }
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { DoFillRect(*lpRect, pBrush); }
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor) { DoFillSolidRect(*lpRect, crColor); }
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor) { DoFillSolidRect(CRect(x, y, x + cx, y + cy), crColor); }

bool CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return DoBitBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, dwRop);
}

bool CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwRop) {
  return DoStretchBlt(CRect(x, y, x + nWidth, y + nHeight), pSrcDC, CRect(xSrc, ySrc, xSrc + nSrcWidth, ySrc + nSrcHeight), dwRop);
}

bool CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
  return DoExtTextOut(x, y, 0, nullptr, TextOf(lpszString, nCount));
}

bool CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount, LPINT) {
  // The cast lets a count of 0xFFFFFFFF arrive as -1, which TextOf reads as text up to the NUL.
  return DoExtTextOut(x, y, nOptions, lpRect, TextOf(lpszString, static_cast<int>(nCount)));
}

CSize CDC::TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions, int nTabOrigin) {
  return DoTabbedTextOut(x, y, TextOf(lpszString, nCount), nTabPositions, lpnTabStopPositions, nTabOrigin);
}

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  // The rectangle is passed on by reference because DT_CALCRECT writes its result into it.
  return lpRect ? DoDrawText(TextOf(lpszString, nCount), *lpRect, nFormat) : 0;
}

int CDC::StartDoc(const DOCINFO* lpDocInfo) { return lpDocInfo ? DoStartDoc(*lpDocInfo) : SP_ERROR; }

int CDC::StartDoc(LPCSTR lpszDocName) {
  const DOCINFO di{static_cast<int>(sizeof(DOCINFO)), lpszDocName, nullptr, nullptr, 0};
  return DoStartDoc(di);
}

int CDC::StartPage() { return DoStartPage(); }
int CDC::EndPage() { return DoEndPage(); }
int CDC::EndDoc() { return DoEndDoc(); }
int CDC::AbortDoc() { return DoAbortDoc(); }

// Text measurement ------------------------------------------------------------------------------

LOGFONT CDC::GetDeviceFont() const {
  LOGFONT lf = m_state.pFont->logFont;
  // The sign of lfHeight tells character height (negative) from cell height (positive) and must
  // survive, while ScaleY gives only magnitudes. At 600 device units to 96 logical ones, -12
  // becomes -75.
  lf.lfHeight = lf.lfHeight < 0 ? -ScaleY(-lf.lfHeight) : ScaleY(lf.lfHeight);
  lf.lfWidth = ScaleX(lf.lfWidth);
  return lf;
}

CSize CDC::DoMeasureText(const LOGFONT& lfDevice, std::string_view text) const { return pango_text::Measure(lfDevice, text); }
TEXTMETRIC CDC::DoGetTextMetrics(const LOGFONT& lfDevice) const { return pango_text::Metrics(lfDevice); }

CSize CDC::MeasureLogical(std::string_view text) const {
  // Text is measured with the font at device size and the result converted back, so layout agrees
  // with what PaintText draws. Each call rounds by itself, so the widths of pieces need not add up
  // to the width of the whole.
  const CSize s = DoMeasureText(GetDeviceFont(), text);
  return CSize(UnscaleX(s.cx), UnscaleY(s.cy));
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const { return MeasureLogical(TextOf(lpszString, nCount)); }

bool CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
  if (!lpMetrics) return false;
  const TEXTMETRIC tm = DoGetTextMetrics(GetDeviceFont());
  *lpMetrics = tm;
  lpMetrics->tmHeight = UnscaleY(tm.tmHeight);
  lpMetrics->tmAscent = UnscaleY(tm.tmAscent);
  // Taken as a difference so that ascent and descent add up to the height after rounding. At two
  // device units to one logical, height 18, ascent 15 and descent 3 would round to 9, 8 and 2; the
  // subtraction gives 1.
  lpMetrics->tmDescent = lpMetrics->tmHeight - lpMetrics->tmAscent;
  lpMetrics->tmInternalLeading = UnscaleY(tm.tmInternalLeading);
  lpMetrics->tmExternalLeading = UnscaleY(tm.tmExternalLeading);
  lpMetrics->tmAveCharWidth = UnscaleX(tm.tmAveCharWidth);
  lpMetrics->tmMaxCharWidth = UnscaleX(tm.tmMaxCharWidth);
  return true;
}

int CDC::GetTextFace(int nCount, LPSTR lpszFacename) const {
  const char* face = m_state.pFont->logFont.lfFaceName;
  // Without a buffer the result is the size needed, including the NUL; with one it is the number
  // of characters copied, without it. For "Arial" that is 6, or 4 when nCount is 5 and "Aria" is
  // stored.
  if (!lpszFacename || nCount <= 0) return static_cast<int>(std::strlen(face)) + 1;
  std::strncpy(lpszFacename, face, static_cast<size_t>(nCount - 1));
  // strncpy adds no terminator when it cuts the name short.
  lpszFacename[nCount - 1] = '\0';
  return static_cast<int>(std::strlen(lpszFacename));
}

// Lays out text with tabs from x0, calling segment(x, piece) for each piece between tabs.
template <class F>
CSize CDC::LayoutTabs(std::string_view text, int nTabPositions, const int* lpnTabStopPositions, int nTabOrigin, int x0, F&& segment) const {
  TEXTMETRIC tm;
  GetTextMetrics(&tm);
  // Two or more positions are individual stops. A single positive one is an interval that repeats,
  // and without one the interval is eight average character widths.
  const bool bStops = lpnTabStopPositions && nTabPositions > 1;
  const int nDefault = lpnTabStopPositions && nTabPositions == 1 && lpnTabStopPositions[0] > 0 ? lpnTabStopPositions[0] : 8 * tm.tmAveCharWidth;
  int x = x0;
  for (size_t start = 0;;) {
    const size_t tab = text.find('\t', start);
    const std::string_view piece = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    segment(x, piece);
    x += MeasureLogical(piece).cx;
    if (tab == std::string_view::npos) break;
    int i = 0;
    while (bStops && i < nTabPositions && nTabOrigin + lpnTabStopPositions[i] <= x) ++i;
    // The loop above has skipped stops at or before x, so a tab always moves forward. Past the
    // last stop the interval takes over: with nDefault 48 and origin 0, x = 50 moves to 96, and so
    // does x = 48.
    if (bStops && i < nTabPositions) x = nTabOrigin + lpnTabStopPositions[i];
    else if (nDefault > 0) x = nTabOrigin + ((x - nTabOrigin) / nDefault + 1) * nDefault;
    start = tab + 1;
  }
  return CSize(x - x0, tm.tmHeight);
}

CSize CDC::GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const {
  // Measures as if the text began at 0 with the tab origin there too; the callback draws nothing.
  return LayoutTabs(TextOf(lpszString, nCount), nTabPositions, lpnTabStopPositions, 0, 0, [](int, std::string_view) {});
}

// Drawing operations ----------------------------------------------------------------------------

CPoint CDC::DoMoveTo(POINT point) { return std::exchange(m_state.ptCurrent, CPoint(point)); }

bool CDC::DoLineTo(POINT point) {
  CPoint pts[2] = {m_state.ptCurrent, CPoint(point)};
  LPtoDP(pts, 2);
  // Each LineTo starts the dash pattern afresh, whereas Polyline and the outline in DoRectangle
  // carry one counter through their segments.
  int nStep = 0;
  PaintLine(pts[0], pts[1], nStep);
  // The current position is kept in logical units, so it follows a mapping change made before the
  // next LineTo.
  m_state.ptCurrent = point;
  return true;
}

bool CDC::DoPolyline(const POINT* lpPoints, int nCount) {
  // The points are converted in place, so this works on a copy of the caller's array. The current
  // position is neither used nor changed.
  std::vector<POINT> pts(lpPoints, lpPoints + nCount);
  LPtoDP(pts.data(), nCount);
  int nStep = 0;
  for (int i = 1; i < nCount; ++i) PaintLine(pts[static_cast<size_t>(i - 1)], pts[static_cast<size_t>(i)], nStep);
  return true;
}

bool CDC::DoRectangle(const RECT& rect) {
  CRect rc(rect);
  LPtoDP(rc);
  rc.NormalizeRect();
  const LOGPEN& pen = m_state.pPen->logPen;
  const bool bNullPen = (pen.lopnStyle & PS_STYLE_MASK) == PS_NULL;
  // A width that scales to 0 still draws as a one-pixel cosmetic outline.
  const int nWidth = std::max(1, ScaleX(pen.lopnWidth.x));
  // The interior is filled before the outline so that the outline lies on top. A brush that is not
  // solid leaves the interior as it is.
  if (m_state.pBrush->logBrush.lbStyle == BS_SOLID) {
    CRect rcFill = rc;
    if (bNullPen) rcFill.DeflateRect(0, 0, 1, 1);  // a rectangle without outline is one pixel smaller
    PaintRect(rcFill, m_state.pBrush->logBrush.lbColor);
  }
  if (bNullPen || rc.IsRectEmpty()) return true;
  if (nWidth == 1) {
    // The right and bottom edges are exclusive, hence the - 1. Each segment leaves out its end
    // point and the next one starts there, so every corner of an ordinary outline is painted just
    // once and the closing point ends the last side.
    const CPoint corners[5] = {{rc.left, rc.top}, {rc.right - 1, rc.top}, {rc.right - 1, rc.bottom - 1}, {rc.left, rc.bottom - 1}, {rc.left, rc.top}};
    int nStep = 0;
    for (int i = 1; i < 5; ++i) PaintLine(corners[i - 1], corners[i], nStep);
  } else if (m_cr) {
    FlushRects();
    SetColor(m_cr, pen.lopnColor);
    cairo_set_line_width(m_cr, nWidth);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
    // The path runs through the centres of the outermost pixels, so a wide outline spreads to both
    // sides of the edge. With edges 10 and 20 and width 3 the path lies at 10.5 and 19.5, and the
    // stroke reaches from 9 to 21.
    cairo_rectangle(m_cr, rc.left + 0.5, rc.top + 0.5, rc.Width() - 1, rc.Height() - 1);
    cairo_stroke(m_cr);
  }
  return true;
}

void CDC::DoFillRect(const RECT& rect, CBrush* pBrush) {
  // A missing brush or one that is not solid paints nothing.
  if (!pBrush || !HandleOf(pBrush) || HandleOf(pBrush)->logBrush.lbStyle != BS_SOLID) return;
  CRect rc(rect);
  LPtoDP(rc);
  PaintRect(Normalized(rc), HandleOf(pBrush)->logBrush.lbColor);
}

void CDC::DoFillSolidRect(const RECT& rect, COLORREF crColor) {
  CRect rc(rect);
  LPtoDP(rc);
  PaintRect(Normalized(rc), crColor);
}

bool CDC::DoExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, std::string_view text) {
  PaintText(x, y, nOptions, lpRect, text, m_state.nTextAlign);
  return true;
}

CSize CDC::DoTabbedTextOut(int x, int y, std::string_view text, int nTabPositions, const int* lpnTabStopPositions, int nTabOrigin) {
  // LayoutTabs gives the left edge of each piece, so horizontal alignment is removed while the
  // vertical bits stay. TA_CENTER contains the TA_RIGHT bit, so this one mask clears both.
  const UINT nAlign = m_state.nTextAlign & ~TA_CENTER;
  return LayoutTabs(text, nTabPositions, lpnTabStopPositions, nTabOrigin, x,
                    [&](int xPiece, std::string_view piece) { PaintText(xPiece, y, 0, nullptr, piece, nAlign); });
}

int CDC::DoDrawText(std::string_view text, RECT& rect, UINT nFormat) {
  // The work runs in stages: strip the prefixes, split into lines, shorten lines for the ellipsis,
  // then either report the size or paint. Measuring and painting share the same lines, so
  // DT_CALCRECT agrees with what a later call draws.
  const std::string plain = nFormat & DT_NOPREFIX ? std::string(text) : StripPrefixes(text);
  const int nMaxWidth = rect.right - rect.left;
  // Lines: paragraphs at line breaks, each broken between words to the rectangle's width.
  std::vector<std::string> lines;
  const auto addParagraph = [&](std::string_view para) {
    if (!(nFormat & DT_WORDBREAK)) {
      lines.emplace_back(para);
      return;
    }
    std::string line;
    size_t i = 0;
    // The body runs at least once, so an empty paragraph still yields an empty line and takes up
    // its height.
    do {
      const size_t end = std::min(para.find(' ', i), para.size());
      const std::string_view word = para.substr(i, end - i);
      std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
      // Words are added while the line fits. A word wider than the rectangle is not split: with
      // the line still empty it is accepted as it is, so no empty line is put before it.
      if (!line.empty() && MeasureLogical(candidate).cx > nMaxWidth) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
      i = end + 1;
    } while (i <= para.size());
    lines.push_back(line);
  };
  if (nFormat & DT_SINGLELINE) {
    addParagraph(plain);
  } else {
    std::string_view rest = plain;
    for (;;) {
      // "\r\n" counts as one break, and a lone '\r' or '\n' as one too. The paragraph is added
      // before the test for the end, so the text after the last break is not lost.
      const size_t nl = rest.find_first_of("\r\n");
      addParagraph(rest.substr(0, nl));
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + (rest.compare(nl, 2, "\r\n") == 0 ? 2 : 1));
    }
  }
  if (nFormat & DT_END_ELLIPSIS) {
    for (std::string& line : lines) {
      if (MeasureLogical(line).cx <= nMaxWidth) continue;
      while (!line.empty() && MeasureLogical(line + "...").cx > nMaxWidth) line.pop_back();
      line += "...";
    }
  }
  TEXTMETRIC tm;
  GetTextMetrics(&tm);
  const int nHeight = static_cast<int>(lines.size()) * tm.tmHeight;
  // Only right and bottom change, and nothing is painted. With DT_WORDBREAK the incoming width has
  // already decided the line breaks; the width reported is that of the widest resulting line.
  if (nFormat & DT_CALCRECT) {
    int nWidth = 0;
    for (const std::string& line : lines) nWidth = std::max(nWidth, static_cast<int>(MeasureLogical(line).cx));
    rect.right = rect.left + nWidth;
    rect.bottom = rect.top + nHeight;
    return nHeight;
  }
  int y = rect.top;
  // Vertical placement applies to single-line text only; otherwise the lines start at the top of
  // the rectangle.
  if ((nFormat & DT_SINGLELINE) && (nFormat & DT_VCENTER)) y = rect.top + (rect.bottom - rect.top - nHeight) / 2;
  else if ((nFormat & DT_SINGLELINE) && (nFormat & DT_BOTTOM)) y = rect.bottom - nHeight;
  const int yFirst = y;
  const UINT nClip = nFormat & DT_NOCLIP ? 0 : ETO_CLIPPED;
  for (const std::string& line : lines) {
    const int cx = MeasureLogical(line).cx;
    const int x = nFormat & DT_CENTER ? rect.left + (nMaxWidth - cx) / 2 : nFormat & DT_RIGHT ? rect.right - cx : rect.left;
    // The position is already worked out from the format flags, so the DC's own text alignment is
    // deliberately not passed on.
    PaintText(x, y, nClip, &rect, line, TA_LEFT | TA_TOP);
    y += tm.tmHeight;
  }
  return nFormat & (DT_VCENTER | DT_BOTTOM) && nFormat & DT_SINGLELINE ? yFirst - rect.top + nHeight : nHeight;
}

bool CDC::DoBitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return Blit(CRect(x, y, x + nWidth, y + nHeight), pSrcDC, CRect(xSrc, ySrc, xSrc + nWidth, ySrc + nHeight), dwRop);
}

bool CDC::DoStretchBlt(const RECT& rcDest, CDC* pSrcDC, const RECT& rcSrc, DWORD dwRop) { return Blit(rcDest, pSrcDC, rcSrc, dwRop); }

bool CDC::Blit(const RECT& rcDest, CDC* pSrcDC, const RECT& rcSrc, DWORD dwRop) {
  // Plain copying is the only raster operation supported; any other fails without painting.
  if (!pSrcDC || dwRop != SRCCOPY) return false;
  // GetSurface also fills the source's pending rectangles, so the copy sees all that was drawn
  // there.
  cairo_surface_t* pSource = pSrcDC->GetSurface();
  if (!pSource) return false;
  if (!m_cr) return true;
  FlushRects();
  CRect rc(rcDest), src(rcSrc);
  LPtoDP(rc);
  rc.NormalizeRect();
  // The source rectangle is converted with the source DC's mapping, the destination with this
  // one's; the two may differ.
  pSrcDC->LPtoDP(src);
  src.NormalizeRect();
  // An empty source would make the scale factors below divide by zero.
  if (rc.IsRectEmpty() || src.IsRectEmpty()) return true;
  cairo_save(m_cr);
  // The clip is set in device units, before the axes are changed. cairo_paint would otherwise also
  // draw the parts of the source outside the requested rectangle.
  cairo_rectangle(m_cr, rc.left, rc.top, rc.Width(), rc.Height());
  cairo_clip(m_cr);
  cairo_translate(m_cr, rc.left, rc.top);
  cairo_scale(m_cr, static_cast<double>(rc.Width()) / src.Width(), static_cast<double>(rc.Height()) / src.Height());
  // In the scaled axes one unit is one source pixel, and this offset puts the source's left/top
  // corner on that of the destination. A 50-pixel source over 100 device units gets factor 2, and
  // the nearest-pixel filter set next repeats pixels without blending them.
  cairo_set_source_surface(m_cr, pSource, -src.left, -src.top);
  cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
  // An opaque source gives the same pixels either way; painted over, a PDF keeps it an image.
  cairo_set_operator(m_cr, cairo_surface_get_content(pSource) == CAIRO_CONTENT_COLOR ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
  cairo_paint(m_cr);
  cairo_restore(m_cr);
  return true;
}

// There is no print job here, so each of these five steps reports an error.
int CDC::DoStartDoc(const DOCINFO&) { return SP_ERROR; }
int CDC::DoStartPage() { return SP_ERROR; }
int CDC::DoEndPage() { return SP_ERROR; }
int CDC::DoEndDoc() { return SP_ERROR; }
int CDC::DoAbortDoc() { return SP_ERROR; }

COLORREF CDC::GetPixel(int x, int y) const {
  cairo_surface_t* s = GetSurface();
  // Pixels can be read only from an unscaled image target. The check against m_rcSurface below
  // keeps the address inside the buffer; the clip plays no part in reading.
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE || m_fScale != 1.0) return CLR_INVALID;
  CPoint pt(x, y);
  LPtoDP(&pt);
  if (!m_rcSurface.PtInRect(pt)) return CLR_INVALID;
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<ptrdiff_t>(pt.y) * cairo_image_surface_get_stride(s);
  DWORD v;
  std::memcpy(&v, row + 4 * pt.x, 4);
  // The surface holds red in bits 16 to 23 and blue in the lowest byte, while a COLORREF has them
  // the other way round, so the channels are taken out one by one.
  return RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
}

// Painting in device units ----------------------------------------------------------------------

// Rectangles of one colour in a row are filled together: one path, one fill. Any other use of the
// cairo context, a new colour or a reader of the surface fills them first.
void CDC::PaintRect(const CRect& rcDevice, COLORREF crColor) {
  // The rectangle must be normalized by the caller: one with swapped edges counts as empty and is
  // skipped.
  if (!m_cr || rcDevice.IsRectEmpty()) return;
  if (m_bPixels) {
    FillPixels(rcDevice, crColor);
    return;
  }
  // The queue holds a single colour, so red, red, blue makes one fill of two rectangles when the
  // blue one arrives. Filling late is sound only because clip changes and other painting flush
  // first.
  if (m_bRectsPending && crColor != m_crPending) FlushRects();
  cairo_rectangle(m_cr, rcDevice.left, rcDevice.top, rcDevice.Width(), rcDevice.Height());
  m_crPending = crColor;
  m_bRectsPending = true;
}

// On an image surface of device pixels a rectangle is written straight into its rows, within
// the clip (a rectangle).
void CDC::FillPixels(const CRect& rcDevice, COLORREF crColor) {
  CRect rc;
  // DeviceClip lies within the surface bounds, so the intersection also keeps the writes below
  // inside the pixel buffer.
  if (!rc.IntersectRect(rcDevice, DeviceClip())) return;
  cairo_surface_t* s = cairo_get_target(m_cr);
  // cairo requires a flush before its pixels are touched directly and the dirty mark afterwards;
  // without them it may work from outdated contents.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // The top byte makes the pixel opaque on an ARGB32 surface: RGB(255, 128, 0) becomes 0xFFFF8000.
  const uint32_t pixel = 0xFF000000u | (static_cast<uint32_t>(GetRValue(crColor)) << 16) |
                         (static_cast<uint32_t>(GetGValue(crColor)) << 8) | GetBValue(crColor);
  for (int y = rc.top; y < rc.bottom; ++y) {
    // The stride counts bytes and may exceed the visible width, so the row address is computed on
    // the byte pointer before the cast.
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    std::fill(row + rc.left, row + rc.right, pixel);
  }
  cairo_surface_mark_dirty_rectangle(s, rc.left, rc.top, rc.Width(), rc.Height());
}

void CDC::FlushRects() const {
  // Code that builds its own path or changes the context has to call this first; otherwise the
  // queued rectangles would join that path and take its colour. cairo_fill leaves the path empty
  // for the next user.
  if (!m_bRectsPending) return;
  m_bRectsPending = false;
  SetColor(m_cr, m_crPending);
  cairo_fill(m_cr);
}

// A line of the selected pen from one device point up to, but not including, the other. nStyleStep
// carries the dash pattern on from one segment to the next.
void CDC::PaintLine(POINT from, POINT to, int& nStyleStep) {
  const LOGPEN& pen = m_state.pPen->logPen;
  const UINT nStyle = pen.lopnStyle & PS_STYLE_MASK;
  if (!m_cr || nStyle == PS_NULL) return;
  const int nWidth = ScaleX(pen.lopnWidth.x);
  // Widths that scale to 0 or 1 are cosmetic and continue below. The half-pixel offsets put the
  // stroke through pixel centres.
  if (nWidth > 1) {  // a wide pen is solid, with round ends
    FlushRects();
    SetColor(m_cr, pen.lopnColor);
    cairo_set_line_width(m_cr, nWidth);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(m_cr, from.x + 0.5, from.y + 0.5);
    cairo_line_to(m_cr, to.x + 0.5, to.y + 0.5);
    cairo_stroke(m_cr);
    return;
  }
  const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
  const int sx = to.x > from.x ? 1 : -1, sy = to.y > from.y ? 1 : -1;
  const std::span<const int> pattern = DashPattern(nStyle);
  if (dx == 0 && dy == 0) return;
  // Horizontal and vertical solid lines become one rectangle. Going left from (10,5) to (4,5), l
  // is 5 and the width 6, which covers x = 10 down to 5 and leaves out the end point 4.
  if (pattern.empty() && (dx == 0 || dy == 0)) {  // one run
    // The run covers from up to to (or the reverse), one pixel wide across it.
    const int l = dx == 0 || sx > 0 ? from.x : to.x + 1, t = dy == 0 || sy > 0 ? from.y : to.y + 1;
    PaintRect(CRect(l, t, l + std::max(dx, 1), t + std::max(dy, 1)), pen.lopnColor);
    return;
  }
  // Bresenham along the major axis; the pixels of the pattern's gaps take the background colour
  // in opaque mode.
  std::vector<POINT> on, off;
  // One pixel per step along the longer axis, starting at from, so the loop stops just before to.
  // From (0,0) to (4,2) it gives (0,0), (1,0), (2,1) and (3,1).
  const int n = std::max(dx, dy);
  int err = (dx > dy ? dx : -dy) / 2, x = from.x, y = from.y;
  for (int i = 0; i < n; ++i, ++nStyleStep) {
    (IsOn(pattern, nStyleStep) ? on : off).push_back(POINT{x, y});
    // Both tests need the error as it was before this step; the first one changes err.
    const int e = err;
    if (e > -dx) { err -= dy; x += sx; }
    if (e < dy) { err += dx; y += sy; }
  }
  // The pixels below form their own path and colour, and rectangles queued earlier belong
  // underneath them.
  FlushRects();
  const auto fill = [&](const std::vector<POINT>& pixels, COLORREF c) {
    if (pixels.empty()) return;
    SetColor(m_cr, c);
    for (const POINT& p : pixels) cairo_rectangle(m_cr, p.x, p.y, 1, 1);
    cairo_fill(m_cr);
  };
  fill(on, pen.lopnColor);
  if (m_state.nBkMode == OPAQUE) fill(off, m_state.crBk);
}

// Text at a logical point with the given alignment; returns its logical extent.
CSize CDC::PaintText(int x, int y, UINT nOptions, LPCRECT lpRect, std::string_view text, UINT nAlign) {
  const LOGFONT lf = GetDeviceFont();
  // Measuring and alignment are done in device units; only the anchor point goes through the
  // mapping. That keeps the glyphs, the background cell and the offsets consistent under any
  // scale.
  const CSize extent = DoMeasureText(lf, text);
  const TEXTMETRIC tm = DoGetTextMetrics(lf);
  CPoint pt(x, y);
  LPtoDP(&pt);
  // TA_CENTER includes the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the wider value is
  // compared in full before the single bit is tested.
  if ((nAlign & TA_CENTER) == TA_CENTER) pt.x -= extent.cx / 2;
  else if (nAlign & TA_RIGHT) pt.x -= extent.cx;
  if ((nAlign & TA_BASELINE) == TA_BASELINE) pt.y -= tm.tmAscent;
  else if (nAlign & TA_BOTTOM) pt.y -= tm.tmHeight;
  // Without a target nothing is painted, but the extent is still returned.
  if (m_cr) {
    CRect rc;
    if (lpRect) {
      rc = *lpRect;
      LPtoDP(rc);
      rc.NormalizeRect();
    }
    // Backgrounds go from back to front: the whole rectangle first, then the cell behind the text.
    // The flush that follows puts them on the surface before the glyphs are drawn over them.
    if (lpRect && (nOptions & ETO_OPAQUE)) PaintRect(rc, m_state.crBk);
    if (m_state.nBkMode == OPAQUE) PaintRect(CRect(pt, extent), m_state.crBk);
    FlushRects();
    // Saving and restoring confines the text clip to this call, so the clip set by ApplyClip is
    // back in force afterwards.
    cairo_save(m_cr);
    if (lpRect && (nOptions & ETO_CLIPPED)) {
      cairo_rectangle(m_cr, rc.left, rc.top, rc.Width(), rc.Height());
      cairo_clip(m_cr);
    }
    pango_text::Draw(m_cr, pt.x, pt.y, lf, text, m_state.crText);
    cairo_restore(m_cr);
  }
  return CSize(UnscaleX(extent.cx), UnscaleY(extent.cy));
}
