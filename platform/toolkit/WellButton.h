// SECWellButton: the colour-well button. It shows its colour as a swatch beside a drop arrow; a
// click drops a palette of forty colours under it (arrows, Enter and Esc work in it), and with the
// other-colour button turned on the palette also offers "&Other...", the colour dialog for any
// colour. A choice repaints the well and tells the parent (WM_COMMAND, WBN_COLORCHANGED).
#pragma once

#include <array>

#include "platform/ctrl/Button.h"

class CDataExchange;

constexpr UINT WBN_COLORCHANGED = 0x0400;  // the user chose another colour

// The palette's caption and control ids: swatch k (0 to 39, row by row) and "&Other...".
constexpr const char* kWellPaletteCaption = "Colors";
constexpr int IDC_WELL_SWATCH = 1000;
constexpr int IDC_WELL_OTHER = 1040;

class SECWellButton : public CButton {
  DECLARE_DYNAMIC(SECWellButton)
public:
  // Takes over the dialog's button nID, showing crColor.
  BOOL Attach(UINT nID, CWnd* pParent, COLORREF crColor, BOOL bOtherButton = FALSE);
  void SetColor(COLORREF crColor);  // kept while not attached, repainted when attached
  COLORREF GetColor() const { return m_crColor; }
  void SetOtherButton(BOOL bOther) { m_bOtherButton = bOther; }
  BOOL HasOtherButton() const { return m_bOtherButton; }

  static const std::array<COLORREF, 40>& Palette();

protected:
  void OnClicked();  // drops the palette
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  COLORREF m_crColor = 0;
  BOOL m_bOtherButton = FALSE;
  void Choose(COLORREF crColor);
};

// The well's colour exchange: the colour into the well (load) or back (save).
void DDX_WellColor(CDataExchange* pDX, int nIDC, SECWellButton& well, COLORREF& crColor);
