#include "krshared/elements/ElementBox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>

#include "krshared/elements/PeriodicTable.h"

IMPLEMENT_DYNCREATE(CElementBox, SECPanel)

namespace {

// Panel and bevel style of every box: all panel bits (the label centred) and raised.
constexpr DWORD kPanelStyle = 0x1FF;
constexpr DWORD kBevelStyle = PNB_RAISED;

// Where a colour of a state's look comes from.
enum class Colour {
  keep,         // the device context's colour stays
  fixed,        // the colour in the table
  defaultText,  // the panel's default text colour
  unmeasured,
  poor,
  partial,
  optimal,
  toolkitText,  // the colour cache's text colour
  labelBk,      // the colour cache's label background
};

struct LOOK {
  Colour text;
  COLORREF crText;
  Colour bk;
  COLORREF crBk;
};

// The looks of the states, by state value.
constexpr LOOK kLooks[] = {
    {Colour::defaultText, 0, Colour::labelBk, 0},                      // FS_LABEL
    {Colour::unmeasured, 0, Colour::keep, 0},                          // FS_UNMEASURED
    {Colour::poor, 0, Colour::keep, 0},                                // FS_POOR
    {Colour::partial, 0, Colour::keep, 0},                             // FS_PARTIAL
    {Colour::optimal, 0, Colour::keep, 0},                             // FS_OPTIMAL
    {Colour::defaultText, 0, Colour::fixed, RGB(255, 0, 0)},           // FS_EXCLUDED
    {Colour::defaultText, 0, Colour::fixed, RGB(0, 255, 0)},           // FS_INCLUDED
    {Colour::toolkitText, 0, Colour::keep, 0},                         // FS_NORMAL
    {Colour::fixed, RGB(0, 255, 0), Colour::fixed, RGB(0, 128, 0)},    // FS_GREEN_ON_DARK
    {Colour::fixed, RGB(0, 0, 0), Colour::fixed, RGB(0, 255, 0)},      // FS_BLACK_ON_GREEN
};

// Fitting works on the size of a font's height and width and keeps their signs (a negative height
// is a character height); a zero width stands for the face's own proportions and stays zero.
// Growth stops at this size, whatever the metrics say.
constexpr LONG kMaxFontSize = 4096;

// A tenth smaller, at least one unit.
LONG Shrunk(LONG v) {
  const LONG m = std::abs(v);
  if (m == 0) return 0;
  const LONG s = std::min(static_cast<LONG>(0.9 * m), m - 1);
  return v < 0 ? -s : s;
}

} // namespace

CElementBox::CElementBox() : SECPanel(kPanelStyle, kBevelStyle, kElementBoxOutline) {}

BOOL CElementBox::Create(UINT index, CRect rect, CPeriodicTable* pTable, UINT nID, DWORD dwStyle, int nMarginX,
                         int nMarginY, UINT nOutlineWidth) {
  if (index >= kElementBoxCount) return FALSE;
  m_nIndex = static_cast<int>(index);
  return SECPanel::Create(rect, pTable, nID, dwStyle, nMarginX, nMarginY, kPanelStyle, kBevelStyle, nOutlineWidth);
}

CPeriodicTable* CElementBox::GetTable() const { return static_cast<CPeriodicTable*>(GetParentWnd()); }

FluorescenceState CElementBox::SetState(FluorescenceState eState) {
  const FluorescenceState eOld = m_eState;
  m_eState = eState;
  if (IsRaised()) ModifyBevelStyle(0, PNB_RAISED);
  else ModifyBevelStyle(PNB_RAISED, 0);
  return eOld;
}

COLORREF CElementBox::SetOptimalColor(COLORREF& crColor) { return SetTextColor(crColor); }

COLORREF CElementBox::SetPartialColor(COLORREF& crColor) { return std::exchange(m_crPartial, crColor); }

COLORREF CElementBox::SetPoorColor(COLORREF& crColor) { return std::exchange(m_crPoor, crColor); }

COLORREF CElementBox::SetUnmeasured(COLORREF& crColor) { return SetDisabledTextColor(crColor); }

void CElementBox::OnLButtonDown(UINT, CPoint) {
  const CPeriodicTable* pTable = GetTable();
  // A table whose owner took the notify window away has nobody to tell.
  const CWnd* pNotify = pTable ? pTable->GetNotifyWnd() : nullptr;
  if (pNotify && pNotify->GetSafeHwnd()) pNotify->PostMessage(PTM_ELEMENTCLICKED, static_cast<WPARAM>(m_nIndex), 0);
}

BOOL CElementBox::OnDraw(CDC* pDC) {
  const COLORREF crOldBk = pDC->SetBkColor(AfxGetPanelColors().crFace);
  const COLORREF crOldText = pDC->SetTextColor(GetTextColor());
  const BOOL bResult = SECPanel::OnDraw(pDC);
  pDC->SetBkColor(crOldBk);
  pDC->SetTextColor(crOldText);
  return bResult;
}

BOOL CElementBox::OnDrawBevel(CDC* pDC) { return IsRaised() ? SECPanel::OnDrawBevel(pDC) : TRUE; }

BOOL CElementBox::OnDrawFace(CDC* pDC) { return IsRaised() ? SECPanel::OnDrawFace(pDC) : TRUE; }

BOOL CElementBox::OnDrawHighlight(CDC*) { return TRUE; }

BOOL CElementBox::OnDrawLabel(CDC* pDC) {
  const COLORREF crOldText = pDC->GetTextColor();
  const COLORREF crOldBk = pDC->GetBkColor();

  if (static_cast<size_t>(m_eState) < std::size(kLooks)) {
    const PANEL_COLORS& colors = AfxGetPanelColors();
    const auto colour = [&](Colour source, COLORREF crFixed) -> std::optional<COLORREF> {
      switch (source) {
      case Colour::keep: return std::nullopt;
      case Colour::fixed: return crFixed;
      case Colour::defaultText: return GetDefaultTextColor();
      case Colour::unmeasured: return GetDisabledTextColor();
      case Colour::poor: return m_crPoor;
      case Colour::partial: return m_crPartial;
      case Colour::optimal: return GetTextColor();
      case Colour::toolkitText: return colors.crText;
      case Colour::labelBk: return colors.crLabelBk;
      }
      return std::nullopt;
    };
    const LOOK& look = kLooks[m_eState];
    if (const auto cr = colour(look.text, look.crText)) pDC->SetTextColor(*cr);
    if (const auto cr = colour(look.bk, look.crBk)) pDC->SetBkColor(*cr);
  }

  CRect rcText;
  if (IsRaised()) {
    rcText = GetFaceRect();
  } else {
    rcText = GetContainerRect();
    const int nOutline = static_cast<int>(GetOutlineWidth());
    rcText.DeflateRect(nOutline, nOutline);
    if (rcText.Width() < 0 || rcText.Height() < 0) rcText.SetRectEmpty();
    rcText.right += 1;
    rcText.bottom += 1;
  }

  CFont fontUnderlined;
  CFont* pOldFont = nullptr;
  if (IsHighlighted()) {
    LOGFONT lf;
    pDC->GetCurrentFont()->GetLogFont(&lf);
    lf.lfUnderline = TRUE;
    fontUnderlined.CreateFontIndirect(&lf);
    pOldFont = pDC->SelectObject(&fontUnderlined);
  }

  // A box that was never created has no label.
  const bool bHasLabel = m_nIndex >= 0 && static_cast<UINT>(m_nIndex) < kSymbolCount;
  const char* pszLabel = bHasLabel ? g_szSymbols[m_nIndex] : "";
  const int nLength = static_cast<int>(std::strlen(pszLabel));
  const CPoint pt = LabelOrigin(rcText, pDC->GetTextExtent(pszLabel, nLength));
  pDC->ExtTextOut(pt.x, pt.y, ETO_OPAQUE, rcText, pszLabel, static_cast<UINT>(nLength), nullptr);

  pDC->SetBkColor(crOldBk);
  if (pOldFont) pDC->SelectObject(pOldFont);
  pDC->SetTextColor(crOldText);
  return TRUE;
}

LOGFONT CElementBox::FontSizeFromRect(CDC* pDC, LOGFONT* pLogFont, CRect* pRect) {
  CPeriodicTable* pTable = GetTable();
  LOGFONT lf;
  if (pLogFont) lf = *pLogFont;
  else (pTable ? pTable->GetSymbolFont() : pDC->GetCurrentFont())->GetLogFont(&lf);
  const CRect rc = pRect ? *pRect : GetContainerRect();
  if (rc.IsRectNull()) {
    lf.lfHeight = lf.lfWidth = 0;
    return lf;
  }
  const int w = rc.Width(), h = rc.Height();

  // Grow while it fits with room to spare, and while growing the font grows what it needs.
  CSize need = RectSizeFromFont(pDC, pTable, &lf);
  while (need.cx < w && need.cy < h && std::max(std::abs(lf.lfHeight), std::abs(lf.lfWidth)) < kMaxFontSize) {
    lf.lfHeight *= 2;
    lf.lfWidth *= 2;
    const CSize grown = RectSizeFromFont(pDC, pTable, &lf);
    if (grown == need) break;
    need = grown;
  }
  // Shrink until it fits; every step takes at least a unit off the height. When the height or a
  // width of its own reaches 0, nothing fits.
  while (need.cx > w || need.cy > h) {
    const bool bProportional = lf.lfWidth == 0;
    lf.lfHeight = Shrunk(lf.lfHeight);
    lf.lfWidth = Shrunk(lf.lfWidth);
    if (lf.lfHeight == 0 || (!bProportional && lf.lfWidth == 0)) {
      lf.lfHeight = lf.lfWidth = 0;
      break;
    }
    need = RectSizeFromFont(pDC, pTable, &lf);
  }
  return lf;
}

CSize CElementBox::RectSizeFromFont(CDC* pDC, CPeriodicTable* pTable, LOGFONT* pLogFont) {
  CFont fontTemp;
  CFont* pFont = nullptr;
  if (pLogFont) {
    fontTemp.CreateFontIndirect(pLogFont);
    pFont = &fontTemp;
  } else if (pTable) {
    pFont = pTable->GetSymbolFont();
  }
  CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;

  CSize text;
  for (UINT z = 0; z < kElementCount; ++z) {
    const CSize sz = pDC->GetTextExtent(g_szSymbols[z], static_cast<int>(std::min<size_t>(std::strlen(g_szSymbols[z]), 2)));
    text.cx = std::max(text.cx, sz.cx);
    text.cy = std::max(text.cy, sz.cy);
  }
  CSize size(static_cast<int>(1.25 * text.cx), static_cast<int>(1.25 * text.cy));
  if (!(GetPanelStyle() & PNS_CENTERLABEL)) size = CSize(static_cast<int>(1.5 * size.cx), static_cast<int>(1.5 * size.cy));
  const CSize border = GetBorderSize();
  size.cx = std::max(size.cx, border.cx + text.cx);
  size.cy = std::max(size.cy, border.cy + text.cy);

  if (pOldFont) pDC->SelectObject(pOldFont);
  return size;
}

CSize CElementBox::GetBorderSize() {
  const FluorescenceState eState = m_eState;
  const BOOL bSelected = IsSelected(), bHighlighted = IsHighlighted();
  SetSelected(TRUE);
  SetHighlighted(TRUE);
  int nBorder = 0;
  for (const FluorescenceState eLook : {FS_LABEL, FS_OPTIMAL}) {
    SetState(eLook);
    RecalcGeometry();
    const CRect rcBounds = GetBounds(), rcFace = GetFaceRect();
    nBorder = std::max({nBorder, rcBounds.Width() - rcFace.Width(), rcBounds.Height() - rcFace.Height()});
  }
  SetState(eState);
  SetSelected(bSelected);
  SetHighlighted(bHighlighted);
  InvalidateGeometry();
  return {nBorder, nBorder};
}
