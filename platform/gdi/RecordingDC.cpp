// CRecordingDC: each operation is recorded, then carried out by CDC, which keeps the state
// (current position, results of DrawText and TabbedTextOut) and, without a surface, paints
// nothing.
#include "platform/gdi/RecordingDC.h"

namespace {

CString Quoted(std::string_view text) { return "\"" + CString(text) + "\""; }

CString Rect(const RECT& r) {
  CString s;
  s.Format("%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
  return s;
}

CString Color(COLORREF c) {
  CString s;
  s.Format("RGB(%d,%d,%d)", GetRValue(c), GetGValue(c), GetBValue(c));
  return s;
}

} // namespace

// Masking the style and limiting it to PS_NULL keeps the index inside the six names, so a style
// above PS_NULL prints as "null". A brush that is not solid prints as "null" too. The font numbers
// are height, width and weight, in that order.
CString DC_CALL::Format() const {
  static const char* const penStyles[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "null"};
  CString s;
  s.Format("%s pen=%s,%d,%s brush=%s font=\"%s\",%d,%d,%d text=%s bk=%s,%s", strCall.GetString(),
           penStyles[std::min<UINT>(pen.lopnStyle & PS_STYLE_MASK, PS_NULL)], pen.lopnWidth.x,
           Color(pen.lopnColor).GetString(), brush.lbStyle == BS_SOLID ? Color(brush.lbColor).GetString() : "null",
           font.lfFaceName, font.lfHeight, font.lfWidth, font.lfWeight, Color(crText).GetString(),
           nBkMode == TRANSPARENT ? "transparent" : "opaque", Color(crBk).GetString());
  return s;
}

// The printing flag set here decides whether DoStartDoc and Page report success or SP_ERROR.
CRecordingDC::CRecordingDC(const DEVICE_CAPS& caps) {
  SetDeviceCaps(caps);
  SetPrinting(caps.nPhysicalWidth > 0);
}

// Returns copies, so the result stays valid after ClearCalls.
std::vector<CString> CRecordingDC::GetCallTexts() const {
  std::vector<CString> texts;
  for (const DC_CALL& c : m_calls) texts.push_back(c.strCall);
  return texts;
}

// Copies the pen, brush, font and colours by value, so selecting other objects later does not
// alter earlier entries. The state must have a pen, brush and font selected, as their pointers are
// dereferenced. The drawing overrides call this before the CDC version, so an entry shows the
// state the call started with.
void CRecordingDC::Record(CString strCall) {
  const State& s = GetState();
  m_calls.push_back(DC_CALL{std::move(strCall), s.pPen->logPen, s.pBrush->logBrush, s.pFont->logFont, s.crText, s.crBk, s.nBkMode});
}

CPoint CRecordingDC::DoMoveTo(POINT point) {
  CString s;
  s.Format("MoveTo(%d,%d)", point.x, point.y);
  Record(s);
  return CDC::DoMoveTo(point);
}

bool CRecordingDC::DoLineTo(POINT point) {
  CString s;
  s.Format("LineTo(%d,%d)", point.x, point.y);
  Record(s);
  return CDC::DoLineTo(point);
}

// Points are separated by spaces, as in "Polyline(0,0 10,5)"; a count of 0 gives "Polyline()".
bool CRecordingDC::DoPolyline(const POINT* lpPoints, int nCount) {
  CString s = "Polyline(";
  for (int i = 0; i < nCount; ++i) s.AppendFormat("%s%d,%d", i ? " " : "", lpPoints[i].x, lpPoints[i].y);
  Record(s + ")");
  return CDC::DoPolyline(lpPoints, nCount);
}

bool CRecordingDC::DoRectangle(const RECT& rect) {
  Record("Rectangle(" + Rect(rect) + ")");
  return CDC::DoRectangle(rect);
}

void CRecordingDC::DoFillRect(const RECT& rect, CBrush* pBrush) {
  // Starting from BS_NULL makes a null pBrush read as "null" in the entry, the same as a brush
  // that is not solid.
  LOGBRUSH lb{BS_NULL, 0, 0};
  if (pBrush) pBrush->GetLogBrush(&lb);
  Record("FillRect(" + Rect(rect) + "," + (lb.lbStyle == BS_SOLID ? Color(lb.lbColor) : CString("null")) + ")");
  CDC::DoFillRect(rect, pBrush);
}

void CRecordingDC::DoFillSolidRect(const RECT& rect, COLORREF crColor) {
  Record("FillSolidRect(" + Rect(rect) + "," + Color(crColor) + ")");
  CDC::DoFillSolidRect(rect, crColor);
}

// The short form is used when there are neither options nor a rectangle. With option 0x2 and a
// rectangle the entry reads ExtTextOut(5,3,0x2,0,0,40,20,"Fe"); with options but no rectangle,
// "null" takes the rectangle's place.
bool CRecordingDC::DoExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, std::string_view text) {
  CString s;
  if (nOptions == 0 && !lpRect) s.Format("TextOut(%d,%d,%s)", x, y, Quoted(text).GetString());
  else s.Format("ExtTextOut(%d,%d,0x%X,%s,%s)", x, y, nOptions, lpRect ? Rect(*lpRect).GetString() : "null", Quoted(text).GetString());
  Record(s);
  return CDC::DoExtTextOut(x, y, nOptions, lpRect, text);
}

CSize CRecordingDC::DoTabbedTextOut(int x, int y, std::string_view text, int nTabPositions, const int* lpnTabStopPositions, int nTabOrigin) {
  CString s;
  s.Format("TabbedTextOut(%d,%d,%s,[", x, y, Quoted(text).GetString());
  // A null array is written as "[]" whatever nTabPositions says, so it is not read. Stops at 40
  // and 80 appear as "[40 80]".
  for (int i = 0; lpnTabStopPositions && i < nTabPositions; ++i) s.AppendFormat("%s%d", i ? " " : "", lpnTabStopPositions[i]);
  s.AppendFormat("],%d)", nTabOrigin);
  Record(s);
  return CDC::DoTabbedTextOut(x, y, text, nTabPositions, lpnTabStopPositions, nTabOrigin);
}

int CRecordingDC::DoDrawText(std::string_view text, RECT& rect, UINT nFormat) {
  CString s;
  // The rectangle is written down before the base runs, because it is passed by reference and
  // DrawText can change it, for example when measuring with DT_CALCRECT. The entry therefore holds
  // the rectangle the caller passed.
  s.Format("DrawText(%s,%s,0x%X)", Quoted(text).GetString(), Rect(rect).GetString(), nFormat);
  Record(s);
  return CDC::DoDrawText(text, rect, nFormat);
}

// The entry holds the source offsets but not which DC they refer to, so blits from two different
// sources at the same places read alike.
bool CRecordingDC::DoBitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  CString s;
  s.Format("BitBlt(%d,%d,%d,%d,%d,%d,0x%X)", x, y, nWidth, nHeight, xSrc, ySrc, dwRop);
  Record(s);
  return CDC::DoBitBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, dwRop);
}

// Both rectangles are written as left, top, right, bottom, unlike BitBlt's entry, which has a
// width and height.
bool CRecordingDC::DoStretchBlt(const RECT& rcDest, CDC* pSrcDC, const RECT& rcSrc, DWORD dwRop) {
  CString s;
  s.Format("StretchBlt(%s,%s,0x%X)", Rect(rcDest).GetString(), Rect(rcSrc).GetString(), dwRop);
  Record(s);
  return CDC::DoStretchBlt(rcDest, pSrcDC, rcSrc, dwRop);
}

// The call is recorded even when it is refused, so a test on a screen DC sees the attempt as well
// as the SP_ERROR. The page overrides do not go on to CDC, unlike the drawing ones.
int CRecordingDC::Page(const char* pszCall) {
  Record(pszCall);
  return IsPrinting() ? 1 : SP_ERROR;
}

int CRecordingDC::DoStartDoc(const DOCINFO& docInfo) {
  // A null document name is recorded as an empty one, StartDoc("").
  Record("StartDoc(" + Quoted(docInfo.lpszDocName ? docInfo.lpszDocName : "") + ")");
  return IsPrinting() ? 1 : SP_ERROR;
}

int CRecordingDC::DoStartPage() { return Page("StartPage()"); }
int CRecordingDC::DoEndPage() { return Page("EndPage()"); }
int CRecordingDC::DoEndDoc() { return Page("EndDoc()"); }
int CRecordingDC::DoAbortDoc() { return Page("AbortDoc()"); }

// Uses the same metrics as DoGetTextMetrics, so measured sizes and reported metrics agree. At
// height 20 with no width given, "Fe" measures 20 by 20; empty text is 0 wide but still 20 high.
CSize CRecordingDC::DoMeasureText(const LOGFONT& lfDevice, std::string_view text) const {
  const TEXTMETRIC tm = DoGetTextMetrics(lfDevice);
  return CSize(static_cast<int>(text.size()) * tm.tmAveCharWidth, tm.tmHeight);
}

TEXTMETRIC CRecordingDC::DoGetTextMetrics(const LOGFONT& lfDevice) const {
  // The sign of lfHeight makes no difference here: 21 and -21 both give a height of 21, a width of
  // 11, a descent of 4 and an ascent of 17. Taking the ascent as the remainder keeps ascent plus
  // descent equal to the height despite the integer division. Height 0 becomes 16, with width 8,
  // descent 3 and ascent 13.
  const LONG h = lfDevice.lfHeight == 0 ? 16 : std::abs(lfDevice.lfHeight);
  const LONG w = lfDevice.lfWidth > 0 ? lfDevice.lfWidth : (h + 1) / 2;
  TEXTMETRIC tm{};
  tm.tmHeight = h;
  tm.tmAscent = h - h / 5;
  tm.tmDescent = h / 5;
  tm.tmAveCharWidth = w;
  tm.tmMaxCharWidth = w;
  tm.tmWeight = lfDevice.lfWeight ? lfDevice.lfWeight : FW_NORMAL;
  return tm;
}
