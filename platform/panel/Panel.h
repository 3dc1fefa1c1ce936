// SECPanel: a rectangular panel that draws itself into its parent window's device context and is
// no window of its own: an outline, an optional raised bevel, a face and a label, with two marks
// (selected, highlighted). A panel's container rectangle includes its right and bottom edges, so
// that panels laid out edge to edge (right = next left - 1) neither overlap nor leave gaps.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/panel/PanelColors.h"
#include "platform/wnd/Wnd.h"

// Panel style bit: the label is centred on the face (otherwise it starts a tenth in).
constexpr DWORD PNS_CENTERLABEL = 0x0080;

// Bevel style bits: each raised line is one pixel of bevel between the outline and the face.
constexpr DWORD PNB_RAISEDOUTER = 0x4000;
constexpr DWORD PNB_RAISEDINNER = 0x8000;
constexpr DWORD PNB_RAISED = PNB_RAISEDOUTER | PNB_RAISEDINNER;

class SECPanel : public CObject {
  DECLARE_DYNAMIC(SECPanel)
public:
  SECPanel();

  // Places the panel at rect (the parent's client coordinates) in pParentWnd, with its window
  // style (WS_VISIBLE) and control id. The margins are
  // further insets of the face inside the bevel; nOutlineWidth is the outline's width in pixels.
  // FALSE when the parent has no window.
  BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle, int nMarginX, int nMarginY,
              DWORD dwPanelStyle, DWORD dwBevelStyle, UINT nOutlineWidth);

  CWnd* GetParentWnd() const { return m_pParentWnd; }
  UINT GetID() const { return m_nID; }
  DWORD GetStyle() const { return m_dwStyle; }
  DWORD GetPanelStyle() const { return m_dwPanelStyle; }
  DWORD GetBevelStyle() const { return m_dwBevelStyle; }
  void ModifyBevelStyle(DWORD dwRemove, DWORD dwAdd);
  UINT GetOutlineWidth() const { return m_nOutlineWidth; }

  // Geometry. The face is computed from the container, the outline, the bevel, the selection
  // mark and the margins, when first needed after any of them changed.
  const CRect& GetContainerRect() const { return m_rcContainer; }
  void SetContainerRect(const RECT& rect);
  CRect GetBounds() const;  // the pixels the panel covers, right and bottom excluded
  const CRect& GetFaceRect();
  bool IsGeometryValid() const { return m_bGeometryValid; }
  void InvalidateGeometry() { m_bGeometryValid = false; }
  void RecalcGeometry();
  BOOL HitTest(POINT point) const;  // the point lies in the container rectangle

  // The marks: selected draws a frame inside the outline and takes a pixel of the inset;
  // highlighted draws a frame on the face's edge.
  void SetSelected(BOOL bSelected);
  BOOL IsSelected() const { return m_bSelected; }
  void SetHighlighted(BOOL bHighlighted) { m_bHighlighted = bHighlighted; }
  BOOL IsHighlighted() const { return m_bHighlighted; }

  // Label colours: the text colour, the colour of disabled text and the default text colour.
  COLORREF SetTextColor(COLORREF crText);  // returns the previous one
  COLORREF GetTextColor() const { return m_crText; }
  COLORREF SetDisabledTextColor(COLORREF crText);
  COLORREF GetDisabledTextColor() const { return m_crDisabledText; }
  COLORREF GetDefaultTextColor() const { return m_crDefaultText; }

  // Draws the panel: outline, bevel, face, label and highlight, in this order; FALSE when one of
  // them failed. A panel without WS_VISIBLE in its style draws nothing.
  virtual BOOL OnDraw(CDC* pDC);
  virtual BOOL OnDrawOutline(CDC* pDC);  // with the selection mark
  virtual BOOL OnDrawBevel(CDC* pDC);
  virtual BOOL OnDrawFace(CDC* pDC);
  virtual BOOL OnDrawLabel(CDC* pDC) = 0;
  virtual BOOL OnDrawHighlight(CDC* pDC);

protected:
  // Where a label of size szText starts in rcText, as the centring bit of the panel style says.
  CPoint LabelOrigin(const CRect& rcText, CSize szText) const;

protected:
  // A panel that already has the look Create will give it, so that its sizes can be asked for
  // before it is placed.
  SECPanel(DWORD dwPanelStyle, DWORD dwBevelStyle, UINT nOutlineWidth);

private:
  int BevelInset() const;  // from the container's edge to the bevel: outline and selection mark
  int Inset() const;       // from the container's edge to the face, one side, margins left out

  CWnd* m_pParentWnd = nullptr;
  UINT m_nID = 0;
  DWORD m_dwStyle = 0;
  CRect m_rcContainer;
  CRect m_rcFace;
  bool m_bGeometryValid = false;
  int m_nMarginX = 0;
  int m_nMarginY = 0;
  DWORD m_dwPanelStyle = 0;
  DWORD m_dwBevelStyle = 0;
  UINT m_nOutlineWidth = 0;
  BOOL m_bSelected = FALSE;
  BOOL m_bHighlighted = FALSE;
  COLORREF m_crText;
  COLORREF m_crDisabledText;
  COLORREF m_crDefaultText;
};
