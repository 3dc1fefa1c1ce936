// CElementBox: one box of the periodic table, a panel that shows an element's symbol, or a marker
// text, in the look of its FluorescenceState. Boxes are drawn by their table; they are no windows.
#pragma once

#include "companions/stoichiometry/ElementTables.h"
#include "krshared/elements/FluorescenceState.h"
#include "platform/panel/Panel.h"

class CPeriodicTable;

// The table's boxes: box i < 103 is the element with atomic number i + 1; boxes 103 to 106 are
// the markers of the lanthanide and actinide rows.
constexpr UINT kElementBoxCount = kSymbolCount;
constexpr UINT kFirstMarkerBox = kElementCount;
// The outline width, in pixels, that the table gives its boxes.
constexpr UINT kElementBoxOutline = 1;

class CElementBox : public SECPanel {
  DECLARE_DYNCREATE(CElementBox)
public:
  // A box with the look Create gives it, so that the table can ask for its size first.
  CElementBox();

  // Makes this box number index of pTable at rect, raised, its label centred. FALSE when index
  // is 107 or more or the table has no window.
  BOOL Create(UINT index, CRect rect, CPeriodicTable* pTable, UINT nID, DWORD dwStyle, int nMarginX, int nMarginY,
              UINT nOutlineWidth);

  int GetIndex() const { return m_nIndex; }  // -1 before Create
  virtual FluorescenceState GetState() const { return m_eState; }
  // Stores the state and makes the box raised (states 2 and above) or flat; no repaint.
  virtual FluorescenceState SetState(FluorescenceState eState);

  // The text colours of FS_OPTIMAL, FS_PARTIAL, FS_POOR and FS_UNMEASURED; each returns the
  // previous one.
  virtual COLORREF SetOptimalColor(COLORREF& crColor);
  virtual COLORREF SetPartialColor(COLORREF& crColor);
  virtual COLORREF SetPoorColor(COLORREF& crColor);
  virtual COLORREF SetUnmeasured(COLORREF& crColor);

  // Posts the element-click message with the box's index to the table's notify window.
  virtual void OnLButtonDown(UINT nFlags, CPoint point);

  BOOL OnDraw(CDC* pDC) override;
  BOOL OnDrawBevel(CDC* pDC) override;
  BOOL OnDrawFace(CDC* pDC) override;
  BOOL OnDrawLabel(CDC* pDC) override;
  BOOL OnDrawHighlight(CDC* pDC) override;

  // The largest font, from pLogFont (null: the table's symbol font) scaled in height and width,
  // with which every symbol fits pRect (null: the container rectangle); height and width 0 when
  // the rectangle is all zero or nothing fits.
  virtual LOGFONT FontSizeFromRect(CDC* pDC, LOGFONT* pLogFont, CRect* pRect);
  // The box size that the widest and tallest two-character symbol needs in pLogFont (null: the
  // table's symbol font), with room around it and the border.
  virtual CSize RectSizeFromFont(CDC* pDC, CPeriodicTable* pTable, LOGFONT* pLogFont);
  // Both sides' inset of the face from the container with both marks on, the larger of the flat
  // and the raised look, in both axes.
  virtual CSize GetBorderSize();

private:
  CPeriodicTable* GetTable() const;  // null before Create
  bool IsRaised() const { return m_eState >= FS_POOR; }

  int m_nIndex = -1;
  FluorescenceState m_eState = FS_PARTIAL;
  COLORREF m_crPoor = 0;
  COLORREF m_crPartial = 0;
};
