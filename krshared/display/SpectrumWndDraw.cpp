// The spectrum window's pictures: the screen (through an off-screen buffer) and the printed page.
// Spectra are histograms of one column per channel, or per pixel column when more channels are
// visible than there are pixels (averaged by SmoothData); heights are counts times Y = H / T
// above the baseline B, or decades times Y on the logarithmic axis.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "companions/stoichiometry/ElementTables.h"
#include "krshared/display/SpectrumWnd.h"
#include "krshared/elements/DCBuffer.h"
#include "platform/gdi/DC.h"
#include "platform/wnd/PaintDC.h"

namespace {

// Selects what it is given into a DC and puts back the pen and brush it found.
class CSelection {
public:
  // The pen and brush are read here, so the object must be built before the first selection it is
  // to undo.
  explicit CSelection(CDC* pDC) : m_pDC(pDC), m_pPen(pDC->GetCurrentPen()), m_pBrush(pDC->GetCurrentBrush()) {}
  ~CSelection() {
    m_pDC->SelectObject(m_pPen);
    m_pDC->SelectObject(m_pBrush);
  }
  // A copy would put the same pen and brush back a second time, at a moment nobody expects.
  CSelection(const CSelection&) = delete;
  CSelection& operator=(const CSelection&) = delete;

private:
  CDC* m_pDC;
  CPen* m_pPen;
  CBrush* m_pBrush;
};

// Lightness of a colour, 0 to 1: the mean of its largest and smallest component.
double Lightness(COLORREF cr) {
  const int r = GetRValue(cr), g = GetGValue(cr), b = GetBValue(cr);
  return (std::max({r, g, b}) + std::min({r, g, b})) / 2.0 / 255.0;
}

// The pen style of the n-th active overlap on a printer of few colours.
int PrintPenStyle(int n) {
  static constexpr int kStyles[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  // Only the first four overlaps differ in pattern; from the fifth on, all are dashed.
  return n < 4 ? kStyles[n] : PS_DASH;
}

} // namespace

void CSpectrumWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(rc);
  // rc only sizes the buffer and its background fill; the drawing itself scales by m_nWidth and
  // m_nHeight.
  CDCBuffer buffer(&dc, rc);
  buffer.SetBkColor(m_crBackground);
  buffer.SetBkMode(TRANSPARENT);
  buffer.FillSolidRect(rc, m_crBackground);
  buffer.SetTextColor(RGB(255, 255, 255));
  SpectrumDisplay(&buffer);
}

void CSpectrumWnd::SmoothData(const LONG* pSrc, UINT nSrc, LONG* pDst, UINT nDst) {
  // Dividing by nDst + 1 keeps the last window inside the source: 1000 channels into 399 columns
  // give a step of 2.5, and the last column starts at 995. nSrc must be at least 1, because nSrc -
  // 1 is the highest index read.
  const float step = static_cast<float>(nSrc) / static_cast<float>(nDst + 1);
  // Rounding up lets neighbouring windows touch or overlap, so no channel falls between them: a
  // step of 2.5 gives 3 channels per column, 0 to 2, 2 to 4, 5 to 7.
  const UINT k = std::max(1u, static_cast<UINT>(std::ceil(step)));
  float q = 0.0f;
  for (UINT i = 0; i < nDst; ++i, q += step) {
    const UINT first = static_cast<UINT>(q);
    // The sum of several LONG counts may exceed 32 bits; their mean fits a LONG again.
    LONGLONG sum = 0;
    for (UINT j = 0; j < k; ++j) sum += pSrc[std::min(first + j, nSrc - 1)];
    pDst[i] = static_cast<LONG>(sum / static_cast<LONGLONG>(k));
  }
}

UINT CSpectrumWnd::BuildColumns(int nSlot, std::array<LONG, kMaxChannels>& columns) const {
  const UINT v = Visible();
  // At least one column, never more than there are visible channels. Only the returned number of
  // entries is filled; callers leave the rest of the array uninitialised.
  const UINT cols = std::min(static_cast<UINT>(std::max(m_nWidth, 1)), v);
  const LONG* pFirst = m_lCounts[static_cast<size_t>(nSlot)].data() + m_nFirstChannel;
  if (v > cols)
    SmoothData(pFirst, v, columns.data(), cols);
  else
    std::copy(pFirst, pFirst + cols, columns.begin());
  return cols;
}

namespace {

// Pixels above the baseline of a value: its decades or counts times y, truncated.
int RawHeight(double v, bool bLog, float y) {
  if (!bLog) return static_cast<int>(v * y);
  // The logarithmic axis mirrors negative values: with y = 20, 100 gives 40 and -100 gives -40.
  // Zero has no logarithm and gets height 0, the same as a single count.
  if (v > 0) return static_cast<int>(std::log10(v) * y);
  if (v < 0) return static_cast<int>(-std::log10(-v) * y);
  return 0;
}

} // namespace

int CSpectrumWnd::Height(LONG v) const {
  int h = RawHeight(v, m_bLogOn, PixelsPerUnit());
  // Logarithmic heights are returned uncut; the limits below apply to the linear axis alone.
  if (m_bLogOn) return h;
  if (m_bBipolar) {
    if (std::abs(h) > m_nHeight / 2 + 1) h = Sgn(h) * m_nHeight / 2 + 1;
  } else if (std::abs(h) > m_nHeight + 1) {
    // A tall peak is cut one pixel past the full height, so it still runs off the edge: in a
    // window 200 high, 500 becomes 201.
    h = Sgn(h) * m_nHeight + 1;
  }
  return h;
}

void CSpectrumWnd::DrawSpectrum(CDC* pDC, int nSlot, bool bFilled) {
  // The caller selects the pen and brush for the trace beforehand. The ROI branch changes them in
  // mid-loop, and this puts the caller's back on return.
  CSelection restore(pDC);
  std::array<LONG, kMaxChannels> columns;
  const UINT cols = BuildColumns(nSlot, columns);
  // The width stays fractional and only the edges are truncated, so columns abut without drift:
  // 100 pixels over 32 columns give 3.125, with edges at 3, 6, 9, 12, and the eighth at 25.
  const float w = static_cast<float>(m_nWidth) / static_cast<float>(cols);
  const int b = Baseline();
  const UINT v = Visible();

  // The straight background under a net ROI, in counts per column from the ROI's first column.
  const int r0 = (static_cast<int>(m_nROILow) - static_cast<int>(m_nFirstChannel)) * static_cast<int>(cols) /
                 static_cast<int>(v);
  const LONG c0 = MainCount(m_nROILow);
  // Rise per channel times channels per column. Counts of 100 at channel 100 and 200 at channel
  // 199 rise by 100 over 100 channels, so 1 per channel, or 2 per column when each column holds
  // two channels.
  const float slope = static_cast<float>(MainCount(m_nROIHigh) - c0) /
                      static_cast<float>(static_cast<LONGLONG>(m_nROIHigh) - m_nROILow + 1) *
                      (static_cast<float>(v) / static_cast<float>(cols));
  const bool bROI = nSlot == 0 && m_bROIOn;

  pDC->MoveTo(0, b);
  int x0 = 0;
  for (UINT i = 0; i < cols; ++i) {
    const int x1 = static_cast<int>(static_cast<float>(i + 1) * w);
    const int h = Height(columns[i]);
    if (bROI && IsCursorInROI(x0, x1)) {
      if (!m_bNetOn) {
        pDC->SelectObject(&m_penROI);
        pDC->SelectObject(&m_brROI);
        pDC->Rectangle(x0, b, x1, b - h);
      } else {
        // With r0 = 25, slope 2 and c0 = 100, column 30 has a background of 5 * 2 + 100 = 110
        // counts.
        const LONG bg = static_cast<LONG>((static_cast<float>(i) - static_cast<float>(r0)) * slope) + c0;
        int g = RawHeight(bg, m_bLogOn, PixelsPerUnit());
        if (std::abs(g) > m_nHeight + 1) g = Sgn(g) * m_nHeight + 1;
        pDC->SelectObject(&m_penBackground);
        pDC->SelectObject(&m_brBackground);
        // The column is stacked from the baseline: background up to the lower of g and h, then the
        // difference on top. With g = 30 and h = 50 the part from 30 to 50 is net signal; with h =
        // 20 the part from 20 to 30 is shown as negative.
        pDC->Rectangle(x0, b, x1, b - std::min(g, h));
        if (g < h) {
          pDC->SelectObject(&m_penROI);
          pDC->SelectObject(&m_brROI);
          pDC->Rectangle(x0, b - g, x1, b - h);
        } else if (g > h) {
          pDC->SelectObject(&m_penNegative);
          pDC->SelectObject(&m_brNegative);
          pDC->Rectangle(x0, b - h, x1, b - g);
        }
      }
      // Rectangle does not move the current position, so an outline continuing after the ROI needs
      // it set to this column's top right corner.
      pDC->MoveTo(x1, b - h);
      pDC->SelectObject(&m_penSpectrum);
      pDC->SelectObject(&m_brSpectrum);
    } else if (bFilled) {
      pDC->Rectangle(x0, b, x1, b - h);
    } else {
      // The first line is the vertical step from the previous column's height, the second the flat
      // top; together they form a staircase.
      pDC->LineTo(x0, b - h);
      pDC->LineTo(x1, b - h);
    }
    x0 = x1;
  }
}

void CSpectrumWnd::SpectrumDisplay(CDC* pDC) {
  if (m_nWidth == 0 || m_nHeight == 0) return;
  CSelection restore(pDC);
  // Scaling comes before any drawing, so that all spectra, markers and labels share one vertical
  // scale.
  if (m_bAutoScale) FindVertScale(m_Slots[0].bActive);

  pDC->SelectObject(&m_penSpectrum);
  pDC->SelectObject(&m_brSpectrum);
  // The main spectrum is drawn when its slot has a name, whereas the overlaps below go by bActive.
  if (!m_Slots[0].strName.IsEmpty()) DrawSpectrum(pDC, 0, true);

  int y = 1;
  for (int k = 1; k < kSlots; ++k) {
    const SLOT& slot = m_Slots[static_cast<size_t>(k)];
    if (!slot.bActive) continue;
    // Only active slots take a legend row, so the rows stay contiguous: 21, 41, 61. Windows 50
    // pixels high or less lose the legend but keep the traces.
    y += 20;
    CPen pen(PS_SOLID, 1, slot.crColor);
    CPen* pOld = pDC->SelectObject(&pen);
    if (m_nHeight > 50) {
      pDC->FillSolidRect(CRect(10, y - 10, 20, y), slot.crColor);
      const COLORREF crText = pDC->SetTextColor(slot.crColor);
      pDC->TextOut(25, y - 12, slot.strName);
      pDC->SetTextColor(crText);
    }
    DrawSpectrum(pDC, k, false);
    // The pen is destroyed at the end of this pass and must be out of the DC by then.
    pDC->SelectObject(pOld);
  }

  pDC->SelectStockObject(WHITE_PEN);
  // The line stands in the middle of its channel. Drawing also rewrites m_fCursor from
  // m_nCurChannel, so the channel is what counts after a zoom or a change of size.
  m_fCursor = ChannelToCursor(m_nCurChannel) + 0.5f * PixelsPerChannel();
  const int xCursor = static_cast<int>(m_fCursor);
  pDC->MoveTo(xCursor, 0);
  pDC->LineTo(xCursor, m_nHeight);
  Post(m_pParentWnd, SWM_CURSORDRAWN);

  if (m_bKLMOn) DrawMarkers(pDC, false);

  if (!m_Labels.IsEmpty()) {
    pDC->SetTextColor(RGB(255, 255, 0));
    DrawLineLabels(pDC, m_Labels);
  }

  if (m_bROIOn) {
    pDC->SelectObject(&m_penROI);
    // The upper line stands at the far side of the last ROI channel, hence the + 1: at 20 eV per
    // channel, channels 100 to 149 are bounded at 2000 and 3000 eV.
    for (UINT c : {m_nROILow, m_nROIHigh + 1}) {
      const int x = static_cast<int>(EnergyToCursor(20 * c));
      pDC->MoveTo(x, 0);
      pDC->LineTo(x, m_nHeight);
    }
  }
}

void CSpectrumWnd::DrawMarkers(CDC* pDC, bool bPrinting) {
  const COLORREF crMarker = bPrinting ? RGB(0, 128, 64) : RGB(255, 255, 0);
  CPen penPrint(PS_SOLID, 10, crMarker);
  CPen* pOldPen = pDC->SelectObject(bPrinting ? &penPrint : &m_penKLM);
  CFont* pOldFont = pDC->GetCurrentFont();
  const COLORREF crText = pDC->SetTextColor(crMarker);
  // The member itself is corrected, not just a copy, and z - 1 below is then a valid table index
  // for elements 9 to 96.
  m_wKLMElement = std::clamp<WORD>(m_wKLMElement, 9, 96);
  const UINT z = m_wKLMElement;
  const int b = Baseline();
  const double f = m_nHeight < 100 ? 0.6 : 1.0;
  const int d = m_bBipolar ? 2 : 1;
  const UINT lo = 20 * m_nFirstChannel, hi = 20 * (m_nFirstChannel + Visible());
  const char* pszSymbol = g_szSymbols[z - 1];
  // g_nLookup gives the element's highest entry and the walk goes down while the element matches,
  // so its lines must be adjacent in the table. Entry 0 is never read.
  for (WORD i = g_nLookup[z - 1]; i > 0 && g_LineEnergies[i].bElement == z; --i) {
    const LINE_ENERGY& line = g_LineEnergies[i];
    if (line.wEnergy < lo || line.wEnergy > hi) continue;
    const int x = static_cast<int>(EnergyToCursor(line.wEnergy));
    // An intensity of 140 in a window 200 high gives 140 * 200 / 280 = 100 pixels, or 50 on the
    // bipolar axis, where only half the height lies above the baseline.
    const int h = static_cast<int>(static_cast<int>(line.bIntensity * m_nHeight / 280.0) * f) / d;
    pDC->MoveTo(x, b);
    pDC->LineTo(x, b - h);
    if (bPrinting) {
      if (h > m_nHeight / 10) {
        const CSize size = pDC->GetTextExtent(pszSymbol, static_cast<int>(std::strlen(pszSymbol)));
        pDC->TextOut(x - size.cx / 2, b - size.cy / 2 - h - 200, pszSymbol);
      }
    } else if (h > 0.1 * m_nHeight) {
      pDC->SelectStockObject(m_nHeight < 150 ? SYSTEM_FIXED_FONT : SYSTEM_FONT);
      pDC->TextOut(x - 6, b - h - 15, pszSymbol);
    }
  }
  pDC->SelectObject(pOldFont);
  pDC->SetTextColor(crText);
  // penPrint is a local object and must leave the DC before it is destroyed.
  pDC->SelectObject(pOldPen);
  if (!bPrinting) Post(m_pParentWnd, SWM_MARKERSDRAWN);
}

// Labels ----------------------------------------------------------------------------------------

CRect CSpectrumWnd::GetLabelRect(UINT eV, const char* pszText, CDC* pDC) {
  // The empty rectangle tells LayoutLabels to leave this label out.
  if (!m_Slots[0].bActive) return CRect();
  const int x = static_cast<int>(EnergyToCursor(eV));
  CRect rc(x, 0, x, 0);
  // DT_CALCRECT draws nothing; it sizes rc to the text, which the next line centres on x.
  pDC->DrawText(pszText, -1, rc, DT_CALCRECT | DT_CENTER);
  rc.OffsetRect(-rc.Width() / 2, 0);
  if (rc.left < 0) rc.OffsetRect(-rc.left, 0);
  if (rc.right > m_nWidth) rc.OffsetRect(m_nWidth - rc.right, 0);

  // The top of the peak under the label: the highest of the two columns either side.
  std::array<LONG, kMaxChannels> columns;
  const LONG* pValues;
  int n, i;
  // With more channels than pixels the peak is looked up in the same averaged columns that are
  // drawn, one per pixel, so x is the index. Otherwise the channel is used directly: 6400 eV is
  // channel 320.
  if (Visible() > static_cast<UINT>(m_nWidth)) {
    n = static_cast<int>(BuildColumns(0, columns));
    pValues = columns.data();
    i = x;
  } else {
    n = static_cast<int>(m_nChannels);
    pValues = m_lCounts[0].data();
    i = static_cast<int>(eV / 20);
  }
  // Starting at 0 keeps the label above the baseline when the counts there are negative.
  int top = 0;
  for (int j = i - 2; j <= i + 1; ++j)
    if (j >= 0 && j < n) top = std::max(top, RawHeight(pValues[j], m_bLogOn, PixelsPerUnit()));
  // The bottom lands one pixel above the peak: baseline 200 and top 80 put it at 119. A label that
  // would then leave the window at the top is pushed down over the peak.
  rc.OffsetRect(0, Baseline() - top - 1 - rc.bottom);
  if (rc.top < 0) rc.OffsetRect(0, -rc.top);
  return rc;
}

void CSpectrumWnd::OffsetRects(CArray<CRect, const CRect&>& rects) {
  const INT_PTR n = rects.GetSize();
  // The margin keeps neighbouring texts apart, and the enlarged rectangles are the ones returned.
  for (INT_PTR i = 0; i < n; ++i) rects[i].InflateRect(1, 1);
  // Separating one pair can push a label into another, so the sweep is repeated. The limit of n
  // passes guarantees an end, even if some labels still overlap.
  for (INT_PTR pass = 0; pass < n; ++pass)
    for (INT_PTR i = 0; i < n; ++i)
      for (INT_PTR j = i + 1; j < n; ++j) {
        CRect overlap;
        if (!overlap.IntersectRect(rects[i], rects[j])) continue;
        const int dy = overlap.Height();
        // The earlier label gives way upwards; if it hits the top, the later one goes down
        // instead. With an overlap of 10 and a top at 4, the first goes to -6, the second moves
        // down 10 and the first returns to 0.
        rects[i].OffsetRect(0, -dy);
        if (rects[i].top < 0) {
          rects[j].OffsetRect(0, dy);
          rects[i].OffsetRect(0, -rects[i].top);
        }
      }
}

void CSpectrumWnd::LayoutLabels(CDC* pDC, const CMap<UINT, UINT, CString, LPCSTR>& labels,
                                CArray<CRect, const CRect&>& rects, CArray<UINT, UINT>& energies) {
  struct LABEL {
    CRect rect;
    UINT eV;
  };
  std::vector<LABEL> shown;
  UINT eV;
  CString text;
  for (POSITION pos = labels.GetStartPosition(); pos;) {
    labels.GetNextAssoc(pos, eV, text);
    if (!IsEnergyVisible(eV)) continue;
    const CRect rc = GetLabelRect(eV, text, pDC);
    if (!rc.IsRectEmpty()) shown.push_back({rc, eV});
  }
  // The map yields labels in no useful order. Sorting by left edge decides which of two
  // overlapping labels OffsetRects moves up: the left one.
  std::stable_sort(shown.begin(), shown.end(), [](const LABEL& a, const LABEL& b) { return a.rect.left < b.rect.left; });
  rects.RemoveAll();
  energies.RemoveAll();
  for (const LABEL& label : shown) {
    // rects and energies run in parallel; DrawLineLabels finds the text of rects[i] through
    // energies[i].
    rects.Add(label.rect);
    energies.Add(label.eV);
  }
  OffsetRects(rects);
}

void CSpectrumWnd::DrawLineLabels(CDC* pDC, const CMap<UINT, UINT, CString, LPCSTR>& labels) {
  CArray<CRect, const CRect&> rects;
  CArray<UINT, UINT> energies;
  LayoutLabels(pDC, labels, rects, energies);
  for (INT_PTR i = 0; i < rects.GetSize(); ++i) {
    CString text;
    labels.Lookup(energies[i], text);
    pDC->DrawText(text, rects[i], DT_CENTER | DT_VCENTER);
  }
}

// Printing --------------------------------------------------------------------------------------

void CSpectrumWnd::SpectrumPrint(CDC* pDC, int nBitsPerPixel) {
  // The drawing methods take their geometry from m_nWidth and m_nHeight, so these hold the page
  // size while printing. Every way out must put the window's size back.
  const int nWidth = m_nWidth, nHeight = m_nHeight;
  const CSize ext = pDC->GetWindowExt();
  m_nWidth = ext.cx - 5;
  m_nHeight = ext.cy - 5;
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return;
  }
  CSelection restore(pDC);
  pDC->SetBkColor(RGB(255, 255, 255));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SelectStockObject(BLACK_PEN);
  pDC->SelectStockObject(NULL_BRUSH);
  pDC->Rectangle(0, 0, m_nWidth + 5, m_nHeight + 5);
  if (m_bAutoScale) FindVertScale(m_Slots[0].bActive);
  if (!m_Slots[0].strName.IsEmpty()) DrawSpectrum(pDC, 0, false);

  LOGFONT lf;
  pDC->GetCurrentFont()->GetLogFont(&lf);
  CFont font;
  // The size is in tenths of a point, so this is 8 point in the typeface the DC already uses.
  font.CreatePointFont(80, lf.lfFaceName, pDC);
  CFont* pOldFont = pDC->SelectObject(&font);
  int y = -25, nActive = 0;
  for (int k = 1; k < kSlots; ++k) {
    const SLOT& slot = m_Slots[static_cast<size_t>(k)];
    if (!slot.bActive) continue;
    y += 200;
    COLORREF cr = slot.crColor;
    int nStyle = PS_SOLID;
    if (nBitsPerPixel < 8) {
      // Pale colours would hardly show on paper: RGB(255, 255, 128) has lightness 0.751 and turns
      // black, while pure yellow, at 0.5, stays.
      if (Lightness(cr) >= 0.75) cr = RGB(0, 0, 0);
      nStyle = PrintPenStyle(nActive);
    }
    // Dashed and dotted styles need a pen of width 1; a wider one would come out solid.
    CPen pen(nStyle, 1, cr);
    pDC->SelectObject(&pen);
    if (nBitsPerPixel < 8) {
      pDC->MoveTo(100, y);
      pDC->LineTo(350, y);
    } else {
      pDC->FillSolidRect(CRect(100, y - 75, 250, y + 75), cr);
    }
    pDC->SetTextColor(cr);
    const CSize size = pDC->GetTextExtent(slot.strName);
    pDC->TextOut(400, y - size.cy / 2, slot.strName);
    DrawSpectrum(pDC, k, false);
    // Takes the local pen out of the DC before this pass destroys it.
    pDC->SelectStockObject(BLACK_PEN);
    ++nActive;
  }
  pDC->SelectObject(pOldFont);

  CPen penCursor(PS_SOLID, 10, RGB(128, 128, 255));
  pDC->SelectObject(&penCursor);
  m_fCursor = ChannelToCursor(m_nCurChannel) + 0.5f * PixelsPerChannel();
  const int xCursor = static_cast<int>(m_fCursor);
  pDC->MoveTo(xCursor, 0);
  pDC->LineTo(xCursor, m_nHeight);
  // penCursor is destroyed before restore runs, being declared later, so it has to be deselected
  // here.
  pDC->SelectStockObject(WHITE_PEN);
  Post(m_pParentWnd, SWM_CURSORDRAWN);

  if (m_bKLMOn) {
    DrawMarkers(pDC, true);
    pDC->SelectStockObject(BLACK_PEN);
  }
  if (!m_Labels.IsEmpty()) {
    pDC->SetTextColor(RGB(255, 0, 0));
    DrawLineLabels(pDC, m_Labels);
    pDC->SelectStockObject(BLACK_PEN);
  }
  m_nWidth = nWidth;
  m_nHeight = nHeight;
}
