// The spectrum view's pictures: the text panel around the window on screen, and the printed page
// with the same texts, an energy axis and the window's printed spectrum.
#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "krshared/display/SpectrumView.h"
#include "krshared/display/SpectrumViewResources.h"
#include "krshared/elements/DCBuffer.h"

// The texts of the panel, formatted once for the screen or the page.
struct CSpectrumView::PANEL_TEXTS {
  CString lines[3];     // the left block: voltage and cursor, current and counts, filter and line
  CString title;        // the right block's values; the ROI texts are empty with the ROI off
  CString roiCounts;
  CString roiRange;
  CString countsLive;   // the bottom block
  CString deadTime;
  COLORREF crDeadTime;  // CLR_INVALID for the ordinary text colour
  CString limits;
  CString scale;
  CString energyLow;
  CString energyHigh;
};

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kLabelGap = 20;  // between a right-block label and its value

// The format comes from the string table, so the compiler cannot check it against the arguments.
// Each caller must pass exactly the types that the resource text expects, with strings as
// GetString() pointers rather than CString objects.
CString Text(UINT nID, ...) {
  CString format;
  format.LoadString(nID);
  va_list args;
  va_start(args, nID);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  return text;
}

CString Resource(UINT nID) {
  CString text;
  text.LoadString(nID);
  return text;
}

// The result depends on the font and map mode selected at the moment, so the drawing font must be
// in the context before anything is laid out with it.
int Width(CDC* pDC, const CString& text) { return text.IsEmpty() ? 0 : pDC->GetTextExtent(text).cx; }

} // namespace

CSpectrumView::PANEL_TEXTS CSpectrumView::MakePanelTexts(bool bPaper) {
  CSpectrumWnd& w = *m_pSpectrumWnd;
  PANEL_TEXTS t;
  const UINT c = w.GetCurChannel();
  // The cursor stands for the middle of its 20 eV channel: channel 320 gives 20 * 320 + 10 = 6410
  // eV, passed on as 6.41 keV.
  t.lines[0] = Text(IDS_VIEW_KV_CURSOR, m_dwKV, (20.0 * c + 10.0) / 1000.0);
  // On screen NormalDraw adds the word for automatic current itself, in yellow, so the special
  // form of this line is used for paper alone.
  const bool bAutoForm = bPaper && m_bAutoCurrent;
  t.lines[1] = Text(bAutoForm ? IDS_VIEW_MA_AUTO_COUNTS : IDS_VIEW_MA_COUNTS, m_dCurrent, w.CursorCounts());
  const WORD z = w.GetKLMElement();
  const char* pszSymbol = w.GetAtomicSymbol();
  if (pszSymbol && z >= 1 && z <= 103) {
    // A zero energy means no line of the element matches the cursor channel; the text then names
    // just the element.
    if (const UINT eV = w.GetLineEnergy(z, c))
      t.lines[2] = Text(IDS_VIEW_FILTER_LINE, m_strFilter.GetString(), pszSymbol, static_cast<UINT>(z),
                        w.GetLineName(z, c), eV / 1000.0);
    else
      t.lines[2] = Text(IDS_VIEW_FILTER_ELEMENT, m_strFilter.GetString(), pszSymbol, static_cast<UINT>(z));
  } else {
    t.lines[2] = Text(IDS_VIEW_FILTER, m_strFilter.GetString());
  }

  t.title = m_strTitle;
  // Both ROI texts are filled together or stay empty together. The drawing code relies on this and
  // tests roiCounts alone to learn whether there is an ROI to show.
  if (w.GetROIOn()) {
    t.roiCounts = Text(w.GetNetOn() ? IDS_VIEW_ROI_NET : IDS_VIEW_ROI_COUNTS, w.ROICounts());
    // The high value is the upper edge of the last channel, so an ROI over channels 100 to 109
    // reads 2.0 to 2.2 keV.
    t.roiRange = Text(IDS_VIEW_ROI_RANGE, w.GetROILow() / 1000.0, w.GetROIHigh() / 1000.0);
  }

  t.countsLive = Text(IDS_VIEW_COUNTS_LIVE, m_dFinalCounts, m_dFinalLiveTime);
  // The colour limits below are exclusive: exactly 80.0 is still yellow, and exactly 65.0 still
  // has the ordinary colour.
  t.deadTime = Text(IDS_VIEW_DEAD_TIME, m_dDeadTime);
  // White is the screen's ordinary colour, and white on paper would not show.
  t.crDeadTime = m_dDeadTime > 80.0 ? kRed : m_dDeadTime > 65.0 ? kYellow : bPaper ? CLR_INVALID : kWhite;
  t.limits = Text(IDS_VIEW_LIMITS, m_dwCountsLimit, m_dLiveTimeLimit);
  if (w.GetLogOn()) {
    t.scale = Text(IDS_VIEW_SCALE_LOG, static_cast<int>(w.m_nLogScale));
  } else {
    const UINT s = w.m_nLinScale;
    // The division drops any remainder: 16384 is shown as 16 in the K form and 2097152 as 2 in the
    // M form.
    t.scale = s >= 1048576 ? Text(IDS_VIEW_SCALE_M, static_cast<int>(s / 1048576))
              : s >= 1024  ? Text(IDS_VIEW_SCALE_K, static_cast<int>(s / 1024))
                           : Text(IDS_VIEW_SCALE, static_cast<int>(s));
  }
  t.energyLow = Text(IDS_VIEW_ENERGY, w.RangeLow() / 1000.0);
  t.energyHigh = Text(IDS_VIEW_ENERGY, w.RangeHigh() / 1000.0);
  return t;
}

// The widest of the three values sets the block's left edge, so all of them start in one column.
// Empty ROI texts count as zero.
int CSpectrumView::RightBlockWidth(CDC* pDC, const PANEL_TEXTS& t) {
  return std::max({Width(pDC, t.title), Width(pDC, t.roiCounts), Width(pDC, t.roiRange)});
}

// The labels end kLabelGap before the values, which start at x0 - 1.
void CSpectrumView::DrawRightBlock(CDC* pDC, const PANEL_TEXTS& t, int x0, const int (&y)[3], bool bScreen) {
  const auto labelled = [&](UINT nLabel, const CString& value, int yLine) {
    const CString label = Resource(nLabel);
    pDC->TextOut(x0 - Width(pDC, label) - kLabelGap, yLine, label);
    pDC->TextOut(x0 - 1, yLine, value);
  };
  if (!t.title.IsEmpty()) {
    // On paper the current colour is merely read, which makes the restoring call below harmless in
    // both cases.
    const COLORREF crOld = bScreen ? pDC->SetTextColor(kGreen) : pDC->GetTextColor();
    labelled(IDS_VIEW_SAMPLE, t.title, y[0]);
    pDC->SetTextColor(crOld);
  }
  if (!t.roiCounts.IsEmpty()) {
    labelled(IDS_VIEW_ROI_COUNTS_LABEL, t.roiCounts, y[1]);
    labelled(IDS_VIEW_ROI_RANGE_LABEL, t.roiRange, y[2]);
  }
}

// The dead time in its colour, then the colour that was set before it.
void CSpectrumView::DrawDeadTime(CDC* pDC, const PANEL_TEXTS& t, int x, int y, int nTabStop, int nTabOrigin) {
  // With CLR_INVALID the present colour is read and later set again, so the text keeps the
  // ordinary colour of the page.
  const COLORREF crOld = t.crDeadTime == CLR_INVALID ? pDC->GetTextColor() : pDC->SetTextColor(t.crDeadTime);
  pDC->TabbedTextOut(x, y, t.deadTime, 1, &nTabStop, nTabOrigin);
  pDC->SetTextColor(crOld);
}

// A printer context is drawn on directly. The screen picture goes through a buffer as large as the
// view's total size, so the panel is laid out for that size and not for the visible part.
void CSpectrumView::OnDraw(CDC* pDC) {
  if (pDC->IsPrinting()) {
    PrintDraw(pDC);
    return;
  }
  const CSize size = GetTotalSize();
  CDCBuffer buffer(pDC, CRect(CPoint(0, 0), size));
  NormalDraw(&buffer, size);
}

void CSpectrumView::NormalDraw(CDC* pDC, const SIZE& size) {
  const COLORREF crOldBk = pDC->SetBkColor(m_crPanel);
  const COLORREF crOldText = pDC->GetTextColor();
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* pOldFont = pDC->SelectObject(&m_font);
  pDC->FillSolidRect(0, 0, size.cx, size.cy, m_crPanel);
  pDC->SetTextColor(kWhite);

  // One character cell is the unit for tab stops and line positions, so the panel's layout follows
  // the size of m_font.
  const CSize at = pDC->GetTextExtent("@", 1);
  const int w = at.cx, ch = at.cy;
  const PANEL_TEXTS t = MakePanelTexts(false);

  int topTabs[3] = {5 * w, 15 * w, 20 * w};
  int nLeft = 0;
  // Drawing and measuring happen in one pass: TabbedTextOut returns the extent with the tabs
  // expanded, and the widest line becomes the left block's width for the minimum computed below.
  for (int i = 0; i < 3; ++i)
    nLeft = std::max(nLeft, static_cast<int>(pDC->TabbedTextOut(1, i * ch + 1, t.lines[i], 3, topTabs, 0).cx));
  nLeft += 1;
  if (m_bAutoCurrent) {
    pDC->SetTextColor(kYellow);
    pDC->TextOut(8 * w, ch + 1, Resource(IDS_VIEW_AUTO));
    pDC->SetTextColor(kWhite);
  }

  const int nRight = RightBlockWidth(pDC, t);
  if (!t.roiCounts.IsEmpty()) {
    // The view must hold the left block, the label, the gap and the values side by side: 300 + 70
    // + 20 + 90 pixels need a minimum of 480, unless kMinWidth is larger.
    const int nNeeded = Width(pDC, Resource(IDS_VIEW_ROI_COUNTS_LABEL)) + nRight + nLeft + kLabelGap;
    const int nMinWidth = std::max(kMinWidth, nNeeded);
    // The layout is redone from inside drawing, so it must happen on a change alone; otherwise
    // each redraw would call OnSize again.
    if (nMinWidth != m_nMinWidth) {
      m_nMinWidth = nMinWidth;
      // Laid out again over the window's own size, so that the area shrinks as well as grows.
      CRect rc;
      GetClientRect(&rc);
      OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
    }
  }
  DrawRightBlock(pDC, t, static_cast<int>(size.cx) - nRight, {1, ch + 1, 2 * ch + 1}, true);

  const int y0 = m_rcBottom.top;
  // These stops count from x = 100, which leaves room at the left for the low energy. The dead
  // time is drawn separately for its colour but sits on the fourth stop: with w = 8 that is 288 +
  // 100 = 388.
  int bottomTabs[5] = {10 * w, 18 * w, 28 * w, 36 * w, 46 * w};
  pDC->TabbedTextOut(100, y0 + 1, t.countsLive, 3, bottomTabs, 100);
  DrawDeadTime(pDC, t, 36 * w + 100, y0 + 1, bottomTabs[4], 100);
  pDC->TabbedTextOut(100, y0 + ch + 1, t.limits, 5, bottomTabs, 100);
  pDC->TextOut(static_cast<int>(size.cx) - Width(pDC, t.scale), y0 + ch + 1, t.scale);
  pDC->TextOut(1, y0 + 1, t.energyLow);
  pDC->TextOut(static_cast<int>(size.cx) - Width(pDC, t.energyHigh) - 1, y0 + 1, t.energyHigh);

  // The context goes back with the colours, mode and font it came with, so m_font does not stay
  // selected in it.
  pDC->SetBkColor(crOldBk);
  pDC->SetTextColor(crOldText);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
}

void CSpectrumView::PrintDraw(CDC* pDC) {
  const int nBitsPerPixel = pDC->GetDeviceCaps(BITSPIXEL);
  const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
  if (dpiX <= 0 || dpiY <= 0) return;
  const auto mils = [](int dots, int dpi) { return dots * 1000 / dpi; };

  // The page starts half an inch from the paper's edges; a logical unit is 1/1000 inch.
  pDC->SetMapMode(MM_ANISOTROPIC);
  // Half an inch is taken off at both sides: 5100 dots at 600 dpi are 8500 units of paper, which
  // leaves 7500.
  int width = mils(pDC->GetDeviceCaps(PHYSICALWIDTH), dpiX) - 1000;
  int height = mils(pDC->GetDeviceCaps(PHYSICALHEIGHT), dpiY) - 1000;
  // Device coordinates start at the printable corner, not at the paper's edge. With an offset of
  // 150 dots at 600 dpi the origin is 250 - 500 = -250, so logical 0 lies 250 units inside that
  // corner and 500 from the edge.
  int xOrg = mils(pDC->GetDeviceCaps(PHYSICALOFFSETX), dpiX) - 500;
  int yOrg = mils(pDC->GetDeviceCaps(PHYSICALOFFSETY), dpiY) - 500;
  // Here the unprintable margin is wider than half an inch, and logical 0 would fall outside the
  // printable area. An offset of 700 gives 200: the width shrinks by 201 and the origin moves to
  // -1.
  if (xOrg > 0) {
    width -= xOrg + 1;
    xOrg = -1;
  }
  if (yOrg > 0) {
    height -= yOrg + 1;
    yOrg = -1;
  }
  // The page is at most 4/3 as high as it is wide: 7268 by 10693 is cut to a height of 9690, while
  // 7500 by 10000 stays.
  if (4 * width < 3 * height) height = width * 4 / 3;
  if (width <= 0 || height <= 0) return;
  pDC->SetWindowExt(width, height);
  pDC->SetWindowOrg(xOrg, yOrg);
  // Converting the same extents back to dots makes one unit 1/1000 inch in both directions, even
  // when the two resolutions differ.
  pDC->SetViewportExt(MulDiv(width, dpiX, 1000), MulDiv(height, dpiY, 1000));

  pDC->SelectStockObject(SYSTEM_FONT);
  LOGFONT lfSystem;
  pDC->GetCurrentFont()->GetLogFont(&lfSystem);
  CFont font10, font8;
  // Sizes are in tenths of a point and are converted through pDC, so the mapping above must be set
  // first.
  font10.CreatePointFont(100, lfSystem.lfFaceName, pDC);
  font8.CreatePointFont(80, lfSystem.lfFaceName, pDC);
  pDC->SelectObject(&font10);
  const int lh = pDC->GetTextExtent("@g", 2).cy;

  const PANEL_TEXTS t = MakePanelTexts(true);
  if (m_pSpectrumWnd->IsSpectrumActive(0)) {
    const CString acquired = Text(IDS_VIEW_ACQUIRED, m_pSpectrumWnd->GetTimeStamp(0).GetString());
    pDC->TextOut((width - Width(pDC, acquired)) / 2, 0, acquired);
  }
  int topTabs[3] = {500, 1250, 1875};
  for (int i = 0; i < 3; ++i) pDC->TabbedTextOut(0, (i + 1) * lh, t.lines[i], 3, topTabs, 0);
  DrawRightBlock(pDC, t, width - RightBlockWidth(pDC, t), {lh, 2 * lh, 3 * lh}, false);

  int bottomTabs[5] = {1000, 1750, 2750, 3500, 4250};
  pDC->TabbedTextOut(0, height - 2 * lh, t.countsLive, 3, bottomTabs, 0);
  DrawDeadTime(pDC, t, 3500, height - 2 * lh, bottomTabs[4], 0);
  pDC->TabbedTextOut(0, height - lh, t.limits, 5, bottomTabs, 0);
  pDC->TextOut(width - Width(pDC, t.scale), height - 2 * lh, t.scale);

  // The energy axis: 2^(k+1) intervals, about one label width apart or more, every other tick
  // labelled; at least two intervals however narrow the page.
  pDC->SelectStockObject(BLACK_PEN);
  pDC->SelectObject(&font8);
  const int lw = Width(pDC, "00.00 keV");
  const int axis = width - lw;
  // Labels stand two intervals apart, and the 0.3 leaves some space between them. For an axis of
  // 6900 and labels of 600, log2(11.5) - 0.3 is about 3.2, so k = 3, giving 16 intervals and
  // labels about 862 apart. The test keeps the logarithm away from a zero or negative axis.
  const int k = axis > lw ? std::max(0, static_cast<int>(std::trunc(std::log2(static_cast<double>(axis) / lw) - 0.3))) : 0;
  const int n = 1 << (k + 1);
  const double eLow = m_pSpectrumWnd->RangeLow() / 1000.0, eHigh = m_pSpectrumWnd->RangeHigh() / 1000.0;
  const int yAxis = height - 4 * lh;
  for (int i = 0; i <= n; ++i) {
    // The axis is inset by half a label at each side, so the centred first and last labels stay
    // within the page.
    const int x = static_cast<int>(static_cast<LONGLONG>(axis) * i / n) + lw / 2;
    pDC->MoveTo(x, yAxis);
    if (i % 2) {
      pDC->LineTo(x, height - lh * 15 / 4);
      continue;
    }
    const int yEnd = height - lh * 7 / 2;
    pDC->LineTo(x, yEnd);
    // Linear between the ends: from 0 to 40.96 keV with 16 intervals, tick 2 is 5.12 keV.
    const CString label = Text(IDS_VIEW_ENERGY, eLow + i * (eHigh - eLow) / n);
    pDC->TextOut(x - Width(pDC, label) / 2, yEnd, label);
  }

  // The spectrum between the top block and the axis, at the same scale.
  pDC->SelectObject(&font10);
  // The 8.5 lines are 4.5 above the picture, for the time stamp, three text lines and half a line
  // of space, and 4 below it, so the picture ends exactly on the axis.
  const int areaHeight = height - lh * 17 / 2;
  if (axis <= 0 || areaHeight <= 0) {
    // font10 is local and must not be selected in the context when it is destroyed; the stock font
    // takes its place on this way out as well.
    pDC->SelectStockObject(SYSTEM_FONT);
    return;
  }
  // Both extents change in proportion, so the scale stays the same. The shifted origin puts
  // logical (0, 0) at the picture's top left corner, in line with the first tick.
  pDC->SetWindowExt(axis, areaHeight);
  pDC->OffsetWindowOrg(-lw / 2, -lh * 9 / 2);
  pDC->SetViewportExt(MulDiv(axis, dpiX, 1000), MulDiv(areaHeight, dpiY, 1000));
  m_pSpectrumWnd->SpectrumPrint(pDC, nBitsPerPixel);
  pDC->SelectStockObject(SYSTEM_FONT);
}
