// CDC: a device context with the Windows drawing rules, drawing with cairo. It draws on an image
// surface (a window's backing surface, an off-screen bitmap of a memory DC, CImageDC) or on the
// pages of a print job (CPdfDC, CPreviewDC); CRecordingDC logs the calls instead.
//
// Pixel rules as in GDI: coordinates are mapped to device pixels first; rectangles include their
// left and top edges and exclude their right and bottom edges; LineTo and Polyline leave out the
// end point; lines and rectangles are not antialiased. Text goes through pango (PangoText.cpp).
//
// Each public operation is a thin non-virtual entry; its behaviour lives once in a protected
// virtual Do... that a back end overrides. A DC that draws on a surface owned by someone else
// (a window's CPaintDC or CClientDC) derives from CDC and calls AttachImageSurface.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/String.h"
#include "platform/gdi/GdiObject.h"

typedef struct _cairo cairo_t;

// What GetDeviceCaps reports: pixels of a display or dots of a printer.
struct DEVICE_CAPS {
  int nHorzRes;          // drawable width
  int nVertRes;          // drawable height
  int nBitsPixel;
  int nLogPixelsX;       // dots per inch
  int nLogPixelsY;
  int nPhysicalWidth;    // paper size; 0 for a display
  int nPhysicalHeight;
  int nPhysicalOffsetX;  // unprintable margin at the left and top of the paper
  int nPhysicalOffsetY;
};
DEVICE_CAPS ScreenCaps(int cx, int cy);                              // 32 bits, 96 dpi
DEVICE_CAPS A4PrinterCaps(int nDpi = 600, int nBitsPixel = 24);     // 1/6-inch margins

class CDC;
using HDC = CDC*;  // records such as DRAWITEMSTRUCT carry the DC itself

class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)
public:
  CDC();
  static CDC* FromHandle(HDC hDC) { return hDC; }
  HDC GetSafeHdc() { return this; }
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Targets. A DC without a target keeps its state and measures text but draws nothing.
  // AttachImageSurface draws on a CAIRO_FORMAT_RGB24 or ARGB32 image surface that the caller owns
  // and keeps alive until DetachSurface or the end of the DC; prcClip (device pixels) limits all
  // drawing, as the update region limits a paint, and no clipping operation widens it.
  bool AttachImageSurface(cairo_surface_t* pSurface, LPCRECT prcClip = nullptr);
  void DetachSurface();
  // Makes this a memory DC: a 1x1 bitmap is selected until the caller selects a CBitmap.
  bool CreateCompatibleDC(CDC* pDC);
  bool DeleteDC();  // detaches the target and resets the state
  cairo_surface_t* GetSurface() const;  // the target surface, null without one
  bool IsPrinting() const { return m_bPrinting; }
  int GetDeviceCaps(int nIndex) const;

  // Objects. SelectObject returns the object replaced (a temporary one, valid as long as the DC,
  // when the C++ object of that handle is gone), or null on failure. A bitmap can be selected
  // only into a memory DC.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  CGdiObject* SelectObject(CGdiObject* pObject);
  CGdiObject* SelectStockObject(int nIndex);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;

  // State; SaveDC returns the new level, RestoreDC takes a level or -1 for the last one.
  int SaveDC();
  bool RestoreDC(int nSavedDC);
  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const { return m_state.crText; }
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const { return m_state.crBk; }
  int SetBkMode(int nBkMode);
  int GetBkMode() const { return m_state.nBkMode; }
  UINT SetTextAlign(UINT nFlags);
  UINT GetTextAlign() const { return m_state.nTextAlign; }

  // Mapping: device = (logical - window origin) * viewport extent / window extent + viewport
  // origin. The extents count only in MM_ANISOTROPIC; in MM_TEXT they are 1.
  int SetMapMode(int nMapMode);
  int GetMapMode() const { return m_state.nMapMode; }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  CPoint GetWindowOrg() const { return m_state.ptWinOrg; }
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
  CSize GetWindowExt() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CPoint GetViewportOrg() const { return m_state.ptVpOrg; }
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
  CSize GetViewportExt() const;
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
  void LPtoDP(LPRECT lpRect) const;
  void LPtoDP(SIZE* lpSize) const;  // lengths, signs kept
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
  void DPtoLP(LPRECT lpRect) const;
  void DPtoLP(SIZE* lpSize) const;

  // Clipping, in logical coordinates. The results are NULLREGION, SIMPLEREGION or RGN_ERROR.
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect) { return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int GetClipBox(LPRECT lpRect) const;
  bool RectVisible(LPCRECT lpRect) const;
  bool PtVisible(int x, int y) const;
  bool PtVisible(POINT point) const { return PtVisible(point.x, point.y); }

  // Lines and shapes, with the selected pen and brush.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  CPoint GetCurrentPosition() const { return m_state.ptCurrent; }
  bool LineTo(int x, int y);
  bool LineTo(POINT point) { return LineTo(point.x, point.y); }
  bool Polyline(const POINT* lpPoints, int nCount);
  bool Rectangle(int x1, int y1, int x2, int y2);
  bool Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FillSolidRect(LPCRECT lpRect, COLORREF crColor);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
  COLORREF GetPixel(int x, int y) const;  // CLR_INVALID outside the surface or without one
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
  // Copies a block of a DC with a surface; SRCCOPY only.
  bool BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  // Copies a block of a DC with a surface into a block of another size, pixel by nearest pixel;
  // SRCCOPY only.
  bool StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwRop);

  // Text, in the system code page, with the selected font, text colour, background colour and
  // mode and text alignment. A negative nCount means up to the terminator.
  bool TextOut(int x, int y, LPCSTR lpszString, int nCount);
  bool TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
  // ETO_OPAQUE fills lpRect with the background colour first; ETO_CLIPPED clips the text to it.
  bool ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount, LPINT lpDxWidths);
  bool ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
  }
  // Tab stops are positions after nTabOrigin: none means every 8 average characters, one means
  // every that many units, more are the stops themselves. Returns the extent of the text.
  CSize TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions, int nTabOrigin);
  CSize TabbedTextOut(int x, int y, const CString& str, int nTabPositions, LPINT lpnTabStopPositions, int nTabOrigin) {
    return TabbedTextOut(x, y, str, str.GetLength(), nTabPositions, lpnTabStopPositions, nTabOrigin);
  }
  // Formats DT_...; returns the height of the text. DT_CALCRECT sets the rectangle's right and
  // bottom to what the text needs and draws nothing. DT_VCENTER and DT_BOTTOM need DT_SINGLELINE.
  int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return DrawText(str, str.GetLength(), lpRect, nFormat); }
  CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
  CSize GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const;
  CSize GetTabbedTextExtent(const CString& str, int nTabPositions, LPINT lpnTabStopPositions) const {
    return GetTabbedTextExtent(str, str.GetLength(), nTabPositions, lpnTabStopPositions);
  }
  bool GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
  int GetTextFace(int nCount, LPSTR lpszFacename) const;

  // The page protocol of printing; SP_ERROR on a DC that does not print.
  int StartDoc(const DOCINFO* lpDocInfo);
  int StartDoc(LPCSTR lpszDocName);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();

protected:
  // The state that SaveDC keeps: selected objects, colours, modes, mapping, position, clip.
  struct State {
    std::shared_ptr<GdiHandle> pPen, pBrush, pFont, pBitmap;
    COLORREF crText = 0;
    COLORREF crBk = 0xFFFFFF;
    int nBkMode = OPAQUE;
    UINT nTextAlign = TA_LEFT | TA_TOP;
    int nMapMode = MM_TEXT;
    CPoint ptWinOrg, ptVpOrg;
    CSize szWinExt{1, 1}, szVpExt{1, 1};
    CPoint ptCurrent;
    bool bClip = false;  // an application clip rectangle is set
    CRect rcClip;        // device pixels
  };

  // One place per operation; coordinates are logical.
  virtual CPoint DoMoveTo(POINT point);
  virtual bool DoLineTo(POINT point);
  virtual bool DoPolyline(const POINT* lpPoints, int nCount);
  virtual bool DoRectangle(const RECT& rect);
  virtual void DoFillRect(const RECT& rect, CBrush* pBrush);
  virtual void DoFillSolidRect(const RECT& rect, COLORREF crColor);
  virtual bool DoExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, std::string_view text);
  virtual CSize DoTabbedTextOut(int x, int y, std::string_view text, int nTabPositions, const int* lpnTabStopPositions, int nTabOrigin);
  virtual int DoDrawText(std::string_view text, RECT& rect, UINT nFormat);
  virtual bool DoBitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  virtual bool DoStretchBlt(const RECT& rcDest, CDC* pSrcDC, const RECT& rcSrc, DWORD dwRop);
  virtual int DoStartDoc(const DOCINFO& docInfo);
  virtual int DoStartPage();
  virtual int DoEndPage();
  virtual int DoEndDoc();
  virtual int DoAbortDoc();
  // Text measurement in device units, for a font whose height and width are in device units.
  virtual CSize DoMeasureText(const LOGFONT& lfDevice, std::string_view text) const;
  virtual TEXTMETRIC DoGetTextMetrics(const LOGFONT& lfDevice) const;

  // For back ends: the state, the device capabilities and the cairo context of the target.
  const State& GetState() const { return m_state; }
  void SetDeviceCaps(const DEVICE_CAPS& caps) { m_caps = caps; }
  // Draws on pSurface from now on; fScale maps device units to surface units (PDF points,
  // preview pixels) and ptOrigin is where the device origin lies, in device units. Null ends
  // drawing.
  void SetTarget(cairo_surface_t* pSurface, double fScale = 1.0, POINT ptOrigin = {0, 0});
  void SetPrinting(bool bPrinting) { m_bPrinting = bPrinting; }
  LOGFONT GetDeviceFont() const;  // the selected font with its height and width in device units

private:
  static const std::shared_ptr<GdiHandle>& HandleOf(const CGdiObject* pObject) { return pObject->m_pHandle; }
  CGdiObject* Select(std::shared_ptr<GdiHandle>& slot, CGdiObject* pObject);
  void ApplyState();  // the memory DC's bitmap and the clip after the state changed
  CGdiObject* Wrap(const std::shared_ptr<GdiHandle>& pHandle) const;
  void ApplyClip();
  CRect DeviceClip() const;  // application clip within the surface and the paint rectangle
  int ScaleX(int n) const;   // lengths, logical to device and back
  int ScaleY(int n) const;
  int UnscaleX(int n) const;
  int UnscaleY(int n) const;
  CSize MeasureLogical(std::string_view text) const;
  template <class F> CSize LayoutTabs(std::string_view text, int nTabPositions, const int* lpnTabStopPositions, int nTabOrigin, int x0, F&& segment) const;
  // Device-space painting of the cairo back end.
  void PaintRect(const CRect& rcDevice, COLORREF crColor);
  void FlushRects() const;  // fills the rectangles PaintRect has gathered
  void FillPixels(const CRect& rcDevice, COLORREF crColor);
  void PaintLine(POINT from, POINT to, int& nStyleStep);
  bool Blit(const RECT& rcDest, CDC* pSrcDC, const RECT& rcSrc, DWORD dwRop);  // logical rectangles
  CSize PaintText(int x, int y, UINT nOptions, LPCRECT lpRect, std::string_view text, UINT nAlign);

  State m_state;
  std::vector<State> m_saved;
  DEVICE_CAPS m_caps;
  bool m_bPrinting = false;
  bool m_bMemory = false;
  cairo_t* m_cr = nullptr;
  bool m_bPixels = false;  // an image surface in device pixels: rectangles go straight into it
  mutable bool m_bRectsPending = false;  // PaintRect's path awaits its fill in m_crPending
  mutable COLORREF m_crPending = 0;
  double m_fScale = 1.0;
  CRect m_rcSurface;  // the drawable area, device units
  bool m_bPaintClip = false;
  CRect m_rcPaint;    // device units
  mutable std::vector<std::unique_ptr<CGdiObject>> m_temporaries;
};
