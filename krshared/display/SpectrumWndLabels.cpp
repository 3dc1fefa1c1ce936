// The spectrum window's line labels: the line of the marker element at the cursor, labels added
// and removed by key, by double click and for a whole element. A label made for an element's line
// begins with the element symbol, followed by a blank when more follows ("Fe", "Fe - Ka").
#include <cstring>

#include "companions/stoichiometry/ElementTables.h"
#include "krshared/display/SpectrumWnd.h"
#include "platform/gdi/DC.h"
#include "platform/wnd/PaintDC.h"

namespace {

// The records of element z in the line table, highest energy first; none outside 1 to 104.
template <class F>
void ForEachLine(UINT z, F&& f) {
  if (z < 1 || z > LINE_LOOKUP_COUNT) return;
  for (UINT i = g_nLookup[z - 1]; i > 0 && g_LineEnergies[i].bElement == z; --i) f(g_LineEnergies[i]);
}

const char* Symbol(UINT z) { return z >= 1 && z <= kElementCount ? g_szSymbols[z - 1] : nullptr; }

// The label is one of element z's: its text up to the first blank (or all of it) is z's symbol.
bool IsLabelOf(const CString& text, UINT z) {
  const char* pszSymbol = Symbol(z);
  if (!pszSymbol) return false;
  const int nBlank = text.Find(' ');
  return (nBlank < 0 ? text : text.Left(nBlank)) == pszSymbol;
}

// A device context that measures text as the window's does.
template <class F>
void WithClientDC(CWnd* pWnd, F&& f) {
  if (pWnd->GetSafeHwnd()) {
    CClientDC dc(pWnd);
    f(dc);
  } else {
    CDC dc;
    f(dc);
  }
}

} // namespace

const char* CSpectrumWnd::GetAtomicSymbol() const { return m_bKLMOn ? Symbol(m_wKLMElement) : nullptr; }

LINE CSpectrumWnd::GetLine(WORD wCode) { return ::GetLine(wCode); }

// The first line of z, from the highest energy down, at the channel: within a channel of it when
// channels are wider than 4 pixels, else within 2 pixels of the cursor.
UINT CSpectrumWnd::GetLineEnergy(WORD z, UINT nChannel) {
  const UINT element = z == 0xFFFF ? m_wKLMElement : z;
  const UINT channel = nChannel == static_cast<UINT>(-1) ? m_nCurChannel : nChannel;
  const bool bWide = PixelsPerChannel() > 4.0f;
  UINT found = 0;
  ForEachLine(element, [&](const LINE_ENERGY& line) {
    if (found) return;
    const float x = EnergyToCursor(line.wEnergy);
    const bool bMatch = bWide ? std::abs(static_cast<int>(line.wEnergy / 20) - static_cast<int>(channel)) < 2
                              : std::abs(m_fCursor - x) < 2.0f && x >= 0.0f;
    if (bMatch) found = line.wEnergy;
  });
  return found;
}

const char* CSpectrumWnd::GetLineName(WORD z, UINT nChannel) {
  const UINT eV = GetLineEnergy(z, nChannel);
  if (!eV) return nullptr;
  const char* pszName = nullptr;
  ForEachLine(z == 0xFFFF ? m_wKLMElement : z, [&](const LINE_ENERGY& line) {
    if (!pszName && line.wEnergy == eV) {
      const LINE l = GetLine(line.wLine);
      if (l != LINE_NONE) pszName = g_szLines[l];
    }
  });
  return pszName;
}

void CSpectrumWnd::GetLabel(const LINE_ENERGY& line, CString& text) const {
  const char* pszSymbol = Symbol(line.bElement);
  if (!pszSymbol) {
    text.Empty();
    return;
  }
  const LINE l = GetLine(line.wLine);
  const UINT nSubLine = line.wLine & LINE_SUBLINE_MASK;
  if (l == LINE_NONE || !m_PeakIDSettings.m_bIncludeLineNames)
    text = pszSymbol;
  else if (nSubLine == 0)
    text.Format("%s - %s", pszSymbol, g_szLines[l]);
  else
    text.Format("%s - %s%u", pszSymbol, g_szLines[l], nSubLine);
}

int CSpectrumWnd::AddLinesBetween(WORD z, int lo, int hi) {
  int nAdded = 0;
  ForEachLine(z, [&](const LINE_ENERGY& line) {
    if (line.wEnergy < lo || line.wEnergy > hi) return;
    CString text;
    GetLabel(line, text);
    m_Labels.SetAt(line.wEnergy, text);
    ++nAdded;
  });
  return nAdded;
}

void CSpectrumWnd::AddRemoveAllLines(WORD z) {
  bool bRemoved = false;
  ForEachLine(z, [&](const LINE_ENERGY& line) { bRemoved = m_Labels.RemoveKey(line.wEnergy) || bRemoved; });
  if (bRemoved) return;
  // Only the a, b and g families, and of those the whole family or its first line.
  ForEachLine(z, [&](const LINE_ENERGY& line) {
    if ((line.wLine & LINE_SUBLINE_MASK) > 1 || (line.wLine & 0x0FF0) > 0x040) return;
    CString text;
    GetLabel(line, text);
    m_Labels.SetAt(line.wEnergy, text);
  });
}

// The energies of the pixel column at x with a channel either side, in eV.
void CSpectrumWnd::EnergyWindowAt(float x, int& lo, int& hi) const {
  const int c = static_cast<int>(CursorToChannel(x));
  lo = 20 * c - 20;
  int h = 20 * static_cast<int>(CursorToChannel(x + 1.0f));
  if (h == 20 * c) h += 20;
  hi = h + 20;
}

void CSpectrumWnd::AddRemoveLine(WORD z, float x) {
  int lo, hi;
  EnergyWindowAt(x, lo, hi);
  bool bRemoved = false;
  for (int e = std::max(lo, 0); e <= hi; ++e) {
    CString text;
    if (m_Labels.Lookup(static_cast<UINT>(e), text) && IsLabelOf(text, z)) {
      m_Labels.RemoveKey(static_cast<UINT>(e));
      bRemoved = true;
    }
  }
  if (!bRemoved) AddLinesBetween(z, lo, hi);
}

void CSpectrumWnd::AddRemoveLine(WORD z, POINT pt) {
  CArray<CRect, const CRect&> rects;
  CArray<UINT, UINT> energies;
  WithClientDC(this, [&](CDC& dc) { LayoutLabels(&dc, m_Labels, rects, energies); });
  bool bRemoved = false;
  for (INT_PTR i = 0; i < rects.GetSize(); ++i)
    if (rects[i].PtInRect(pt)) bRemoved = m_Labels.RemoveKey(energies[i]) || bRemoved;
  if (bRemoved || !m_bKLMOn) return;
  int lo, hi;
  EnergyWindowAt(static_cast<float>(pt.x), lo, hi);
  AddLinesBetween(z, lo, hi);
}

bool CSpectrumWnd::IsInMap(WORD z) const {
  UINT eV;
  CString text;
  for (POSITION pos = m_Labels.GetStartPosition(); pos;) {
    m_Labels.GetNextAssoc(pos, eV, text);
    if (IsLabelOf(text, z)) return true;
  }
  return false;
}

void CSpectrumWnd::LabelAll() {
  if (!m_bKLMOn) return;
  AddRemoveAllLines(m_wKLMElement);
  Repaint();
}

void CSpectrumWnd::LabelCursor() {
  if (!m_bKLMOn) return;
  AddRemoveLine(m_wKLMElement, m_fCursor);
  Repaint();
}

void CSpectrumWnd::RemoveLabels() {
  m_Labels.RemoveAll();
  m_bIdentify = FALSE;
  Repaint();
}
