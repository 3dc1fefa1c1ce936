// CRecordingDC: a device context for tests that records every drawing call with its logical
// coordinates and the pen, brush, font and colours current at the call, and draws nothing.
// Its font metrics are fixed, so layouts do not depend on the fonts installed: a font of cell
// height h device units (16 when lfHeight is 0; |lfHeight| otherwise) has every character
// lfWidth wide, or (h + 1) / 2 when lfWidth is 0; the ascent is h - h / 5.
#pragma once

#include <vector>

#include "platform/gdi/DC.h"

// One recorded call.
struct DC_CALL {
  CString strCall;  // the call and its arguments, "LineTo(10,20)", "TextOut(5,3,\"Fe\")"
  LOGPEN pen;
  LOGBRUSH brush;
  LOGFONT font;
  COLORREF crText;
  COLORREF crBk;
  int nBkMode;
  CString Format() const;  // the call followed by the state
};

class CRecordingDC : public CDC {
public:
  // The capabilities of the device it stands for; a printer's (non-zero paper size) makes it a
  // printing DC that accepts the page protocol.
  explicit CRecordingDC(const DEVICE_CAPS& caps = ScreenCaps(800, 600));

  const std::vector<DC_CALL>& GetCalls() const { return m_calls; }
  std::vector<CString> GetCallTexts() const;  // strCall of every call, in order
  void ClearCalls() { m_calls.clear(); }

protected:
  CPoint DoMoveTo(POINT point) override;
  bool DoLineTo(POINT point) override;
  bool DoPolyline(const POINT* lpPoints, int nCount) override;
  bool DoRectangle(const RECT& rect) override;
  void DoFillRect(const RECT& rect, CBrush* pBrush) override;
  void DoFillSolidRect(const RECT& rect, COLORREF crColor) override;
  bool DoExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, std::string_view text) override;
  CSize DoTabbedTextOut(int x, int y, std::string_view text, int nTabPositions, const int* lpnTabStopPositions, int nTabOrigin) override;
  int DoDrawText(std::string_view text, RECT& rect, UINT nFormat) override;
  bool DoBitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) override;
  bool DoStretchBlt(const RECT& rcDest, CDC* pSrcDC, const RECT& rcSrc, DWORD dwRop) override;
  int DoStartDoc(const DOCINFO& docInfo) override;
  int DoStartPage() override;
  int DoEndPage() override;
  int DoEndDoc() override;
  int DoAbortDoc() override;
  CSize DoMeasureText(const LOGFONT& lfDevice, std::string_view text) const override;
  TEXTMETRIC DoGetTextMetrics(const LOGFONT& lfDevice) const override;

private:
  void Record(CString strCall);
  int Page(const char* pszCall);

  std::vector<DC_CALL> m_calls;
};
