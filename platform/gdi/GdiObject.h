// GDI objects: pens, brushes, fonts and bitmaps, and the stock objects. An object's description
// lives in a shared handle, so a device context that has the object selected keeps drawing with
// it even when the C++ object is deleted first.
#pragma once

#include <memory>
#include <span>

#include "platform/Object.h"
#include "platform/gdi/GdiTypes.h"

typedef struct _cairo_surface cairo_surface_t;

class CDC;
class CGdiObject;

// What a handle refers to: one pen, brush, font or bitmap description.
struct GdiHandle {
  enum Kind { pen, brush, font, bitmap } eKind;
  LOGPEN logPen{};
  LOGBRUSH logBrush{};
  LOGFONT logFont{};
  cairo_surface_t* pSurface = nullptr;  // a bitmap's pixels (RGB24), owned by the handle
  CGdiObject* pOwner = nullptr;         // the C++ object that wraps the handle, null once it is gone

  explicit GdiHandle(Kind k) : eKind(k) {}
  ~GdiHandle();
  GdiHandle(const GdiHandle&) = delete;
  GdiHandle& operator=(const GdiHandle&) = delete;
};
using HGDIOBJ = const GdiHandle*;
using HBITMAP = HGDIOBJ;  // the handle of a bitmap

class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)
public:
  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ GetSafeHandle() const { return m_pHandle.get(); }
  bool DeleteObject();  // false when there was no object
  // Copies the description (LOGPEN, LOGBRUSH, LOGFONT or BITMAP) into pObject; the bytes copied, 0 if none.
  int GetObject(int nCount, LPVOID pObject) const;

protected:
  void Attach(std::shared_ptr<GdiHandle> pHandle);

private:
  friend class CDC;
  std::shared_ptr<GdiHandle> m_pHandle;
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
  bool CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  bool CreatePenIndirect(const LOGPEN* lpLogPen);
  int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
  bool CreateSolidBrush(COLORREF crColor);
  bool CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
  int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
public:
  bool CreateFontIndirect(const LOGFONT* lpLogFont);
  bool CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename);
  // nPointSize in tenths of a point, converted with the vertical resolution and mapping of pDC
  // (the screen when null).
  bool CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC = nullptr);
  bool CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);  // lfHeight in tenths of a point
  int GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
public:
  // A bitmap of the colour format of the screen (32 bits per pixel); its pixels start black.
  bool CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  // A bitmap resource (RT_BITMAP) of the resource chain: a device-independent bitmap, its
  // BITMAPINFOHEADER, palette and rows, uncompressed, 1, 4, 8, 24 or 32 bits a pixel, at most
  // 4096 pixels a side. False when it is absent or not such a bitmap.
  bool LoadBitmap(UINT nIDResource);
  // The pixels of a DIB in memory, as LoadBitmap reads them.
  bool CreateFromDib(std::span<const BYTE> dib);
  // A copy of the pixels of another bitmap; false when the handle is not a bitmap with pixels.
  bool CreateCopy(HBITMAP hSource);
  int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
  CSize GetBitmapDimension() const;
  // The pixels, for code that hands the bitmap on (clipboard, presenter); null when empty.
  cairo_surface_t* GetSurface() const;
};

// A stock object; null for an unknown index. Stock objects live as long as the process.
CGdiObject* GetStockObject(int nIndex);
// A brush as control-colour handlers answer it (null: the default colours).
using HBRUSH = CGdiObject*;
