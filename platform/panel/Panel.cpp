/*
 * Computes a panel's nested rectangles and paints them from the outside in: outline, selection
 * mark, bevel, then the face inside the margins. Setters that change an inset or the container
 * just clear m_bGeometryValid, and the face is recomputed when it is next asked for or drawn. The
 * drawing steps find their rings through the same BevelInset and bevel bits as the face, so a
 * change to one has to be matched in the other.
 */
#include "platform/panel/Panel.h"

#include <bit>

IMPLEMENT_DYNAMIC(SECPanel, CObject)

namespace {

// A frame one pixel wide along the inside of rect: top and left in crTopLeft, bottom and right
// in crBottomRight. Nothing for an empty rectangle.
void DrawFrame(CDC* pDC, const CRect& rect, COLORREF crTopLeft, COLORREF crBottomRight) {
  if (rect.IsRectEmpty()) return;
  // The bottom and right lines are drawn last, so the top right and bottom left corner pixels take
  // crBottomRight.
  pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, crTopLeft);
  pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), crTopLeft);
  pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, crBottomRight);
  pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), crBottomRight);
}

} // namespace

// The label colours are copied here and do not follow a later AfxUpdatePanelColors, while the
// drawing methods read the cache at each call.
SECPanel::SECPanel()
    : m_crText(AfxGetPanelColors().crDefaultText),
      m_crDisabledText(AfxGetPanelColors().crGrayText),
      m_crDefaultText(AfxGetPanelColors().crDefaultText) {}

SECPanel::SECPanel(DWORD dwPanelStyle, DWORD dwBevelStyle, UINT nOutlineWidth) : SECPanel() {
  m_dwPanelStyle = dwPanelStyle;
  m_dwBevelStyle = dwBevelStyle;
  m_nOutlineWidth = nOutlineWidth;
}

BOOL SECPanel::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle, int nMarginX, int nMarginY,
                      DWORD dwPanelStyle, DWORD dwBevelStyle, UINT nOutlineWidth) {
  // Checked before anything is stored, so a failed Create leaves the panel as it was.
  if (!pParentWnd || !pParentWnd->GetSafeHwnd()) return FALSE;
  m_pParentWnd = pParentWnd;
  m_nID = nID;
  m_dwStyle = dwStyle;
  m_nMarginX = nMarginX;
  m_nMarginY = nMarginY;
  m_dwPanelStyle = dwPanelStyle;
  m_dwBevelStyle = dwBevelStyle;
  m_nOutlineWidth = nOutlineWidth;
  SetContainerRect(rect);
  return TRUE;
}

void SECPanel::ModifyBevelStyle(DWORD dwRemove, DWORD dwAdd) {
  // Removing comes first, so a bit given in both arguments ends up set.
  m_dwBevelStyle = (m_dwBevelStyle & ~dwRemove) | dwAdd;
  m_bGeometryValid = false;
}

void SECPanel::SetContainerRect(const RECT& rect) {
  m_rcContainer = rect;
  m_bGeometryValid = false;
}

CRect SECPanel::GetBounds() const {
  // Turns the inclusive container into the usual exclusive form: a container from 0 to 9 covers
  // ten pixels and gives bounds 0 to 10.
  return {m_rcContainer.left, m_rcContainer.top, m_rcContainer.right + 1, m_rcContainer.bottom + 1};
}

int SECPanel::BevelInset() const { return static_cast<int>(m_nOutlineWidth) + (m_bSelected ? 1 : 0); }

// Each raised bit adds one pixel. An outline of 2, the selection mark and both bevel lines give 2
// + 1 + 2 = 5.
int SECPanel::Inset() const { return BevelInset() + std::popcount(m_dwBevelStyle & PNB_RAISED); }

// The face may come out inverted for a container smaller than the insets; drawing skips it then,
// and the difference between the container and the face stays the inset.
void SECPanel::RecalcGeometry() {
  const int inset = Inset();
  const CRect rc = GetBounds();
  // With bounds 0 to 100, an inset of 5 and a margin of 3, the face runs from 8 to 92.
  m_rcFace.SetRect(rc.left + inset + m_nMarginX, rc.top + inset + m_nMarginY, rc.right - inset - m_nMarginX,
                   rc.bottom - inset - m_nMarginY);
  m_bGeometryValid = true;
}

const CRect& SECPanel::GetFaceRect() {
  if (!m_bGeometryValid) RecalcGeometry();
  return m_rcFace;
}

BOOL SECPanel::HitTest(POINT point) const { return GetBounds().PtInRect(point); }

void SECPanel::SetSelected(BOOL bSelected) {
  // The mark takes one pixel on each side, so the face shrinks or grows with it.
  m_bSelected = bSelected;
  m_bGeometryValid = false;
}

COLORREF SECPanel::SetTextColor(COLORREF crText) {
  const COLORREF old = m_crText;
  m_crText = crText;
  return old;
}

COLORREF SECPanel::SetDisabledTextColor(COLORREF crText) {
  const COLORREF old = m_crDisabledText;
  m_crDisabledText = crText;
  return old;
}

BOOL SECPanel::OnDraw(CDC* pDC) {
  if (!(m_dwStyle & WS_VISIBLE)) return TRUE;
  if (!m_bGeometryValid) RecalcGeometry();
  // Every part is drawn, also after one failed.
  const BOOL bOutline = OnDrawOutline(pDC);
  const BOOL bBevel = OnDrawBevel(pDC);
  const BOOL bFace = OnDrawFace(pDC);
  const BOOL bLabel = OnDrawLabel(pDC);
  // Comes last because its frame lies on the face's own edge pixels, which OnDrawFace would paint
  // over.
  const BOOL bHighlight = OnDrawHighlight(pDC);
  return bOutline && bBevel && bFace && bLabel && bHighlight;
}

BOOL SECPanel::OnDrawOutline(CDC* pDC) {
  const PANEL_COLORS& colors = AfxGetPanelColors();
  CRect rc = GetBounds();
  // rc shrinks after each ring, so when the loop ends it is the ring just inside the outline,
  // where the selection mark belongs.
  for (UINT i = 0; i < m_nOutlineWidth; ++i, rc.DeflateRect(1, 1))
    DrawFrame(pDC, rc, colors.crOutline, colors.crOutline);
  if (m_bSelected) DrawFrame(pDC, rc, colors.crMark, colors.crMark);
  return TRUE;
}

BOOL SECPanel::OnDrawBevel(CDC* pDC) {
  const PANEL_COLORS& colors = AfxGetPanelColors();
  CRect rc = GetBounds();
  rc.DeflateRect(BevelInset(), BevelInset());
  // rc steps inward only if the outer line is drawn; an inner line alone takes the first ring,
  // which agrees with the bit count in Inset.
  if (m_dwBevelStyle & PNB_RAISEDOUTER) {
    DrawFrame(pDC, rc, colors.crHighlight, colors.crDarkShadow);
    rc.DeflateRect(1, 1);
  }
  if (m_dwBevelStyle & PNB_RAISEDINNER) DrawFrame(pDC, rc, colors.crLight, colors.crShadow);
  return TRUE;
}

BOOL SECPanel::OnDrawFace(CDC* pDC) {
  const CRect& rc = GetFaceRect();
  if (!rc.IsRectEmpty()) pDC->FillSolidRect(rc, AfxGetPanelColors().crFace);
  return TRUE;
}

BOOL SECPanel::OnDrawHighlight(CDC* pDC) {
  if (m_bHighlighted) DrawFrame(pDC, GetFaceRect(), AfxGetPanelColors().crMark, AfxGetPanelColors().crMark);
  return TRUE;
}

CPoint SECPanel::LabelOrigin(const CRect& rcText, CSize szText) const {
  const int w = rcText.Width(), h = rcText.Height();
  // Text larger than the rectangle starts outside it: width 40 and text 60 give 20 - 30 = -10 from
  // the left. Uncentred, a width of 100 starts the label 10 in.
  if (m_dwPanelStyle & PNS_CENTERLABEL) return {rcText.left + (w / 2 - szText.cx / 2), rcText.top + (h / 2 - szText.cy / 2)};
  return {rcText.left + w / 10, rcText.top + h / 10};
}
