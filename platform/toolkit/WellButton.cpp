/*
 * Shows a colour on a button and lets the user replace it. A click runs CWellPalette as a modal
 * dialog built in memory; its result is a swatch's colour, a request for the colour dialog, or a
 * cancel. A colour from either dialog goes through Choose, which stores it with SetColor and
 * notifies the parent, while SetColor alone stays silent. The palette reads the well's colour to
 * mark the current swatch, and a swatch's index links its control id, its place in the grid and
 * its entry in Palette().
 */
#include "platform/toolkit/WellButton.h"

#include <algorithm>

#include "platform/ctrl/ControlKit.h"
#include "platform/dlg/ColorDialog.h"
#include "platform/dlg/DataExchange.h"
#include "platform/dlg/Dialog.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNAMIC(SECWellButton, CButton)

BEGIN_MESSAGE_MAP(SECWellButton, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, &SECWellButton::OnClicked)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The product must equal the size of Palette(), and the swatch ids 1000 to 1039 must stay below
// IDC_WELL_OTHER at 1040.
constexpr int kColumns = 8;
constexpr int kRows = 5;

// A colour inside a thin black frame, greyed out when disabled.
void DrawSwatch(CDC& dc, CRect rc, COLORREF crColor, bool bEnabled) {
  const COLORREF frame = GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  // The whole rectangle is filled with the frame colour and then all but a one-pixel border is
  // covered.
  dc.FillSolidRect(&rc, frame);
  rc.DeflateRect(1, 1);
  dc.FillSolidRect(&rc, bEnabled ? crColor : GetSysColor(COLOR_BTNFACE));
}

// A push button of the palette that shows one colour; the current colour is marked by a sunken edge.
class CSwatchButton : public CButton {
public:
  COLORREF m_crColor = 0;
  bool m_bCurrent = false;

protected:
  void OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    if (m_bCurrent || (GetState() & BST_PUSHED)) ctrlkit::DrawEdge3D(dc, rc, true);
    else rc.DeflateRect(2, 2);
    if (GetFocus() == this) {
      ctrlkit::DrawFlatFrame(dc, rc, GetSysColor(COLOR_WINDOWTEXT));
      rc.DeflateRect(1, 1);
    } else {
      // Leaves blank the pixel that the focus frame takes in the other branch, so the swatch does
      // not change size with the focus.
      rc.DeflateRect(1, 1);
    }
    DrawSwatch(dc, rc, m_crColor, true);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSwatchButton, CButton)
  ON_WM_PAINT()
END_MESSAGE_MAP()

// The palette dropped under a well: a swatch ends it with that colour, "&Other..." with
// IDC_WELL_OTHER, Esc with IDCANCEL.
class CWellPalette : public CDialog {
public:
  CWellPalette(SECWellButton* pWell, bool bOther) : m_pWell(pWell), m_bOther(bOther) {}

  COLORREF m_crChosen = 0;

  INT_PTR DoModal() override {
    DLGTEMPLATE t;
    t.dwStyle = WS_POPUP | WS_BORDER | DS_SETFONT;
    t.strCaption = kWellPaletteCaption;
    constexpr int kCell = 13, kSide = 12, kMargin = 3;
    const int rowsBottom = kMargin + kRows * kCell;
    // The last column ends at 3 + 7 * 13 + 12 = 106 and the width is 109, which leaves the margin
    // of 3 on the right. The last row ends at 67 and the height is 70; with the extra button,
    // which spans 69 to 82, it is 85.
    t.rect = CRect(0, 0, 2 * kMargin + kColumns * kCell - 1, rowsBottom + (m_bOther ? 17 : 2));
    for (int k = 0; k < kColumns * kRows; ++k) {
      // Swatch 10 is in column 2 of row 1, so it lies at x = 3 + 26 = 29 and y = 3 + 13 = 16.
      const int x = kMargin + (k % kColumns) * kCell, y = kMargin + (k / kColumns) * kCell;
      // Only the first swatch opens a group, so the arrow keys run through all forty, and Tab goes
      // on to the other-colour button, which opens a group of its own.
      const DWORD group = k == 0 ? WS_GROUP | WS_TABSTOP : 0;
      t.items.push_back(DLGITEM{IDC_WELL_SWATCH + k, "Button", "", CRect(x, y, x + kSide, y + kSide),
                                WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | group, 0});
    }
    if (m_bOther)
      t.items.push_back(DLGITEM{IDC_WELL_OTHER, "Button", "&Other...", CRect(kMargin, rowsBottom + 1, t.rect.right - kMargin, rowsBottom + 14),
                                WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 0});
    InitModalIndirect(t, m_pWell);
    return CDialog::DoModal();
  }

protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CSwatchButton* current = nullptr;
    for (int k = 0; k < kColumns * kRows; ++k) {
      m_swatches[k].m_crColor = SECWellButton::Palette()[k];
      // Both sides are plain 24-bit values, since SetColor drops the high byte. A colour that is
      // not in the palette marks no swatch, and the focus then goes to the first one.
      m_swatches[k].m_bCurrent = m_swatches[k].m_crColor == m_pWell->GetColor();
      m_swatches[k].SubclassDlgItem(IDC_WELL_SWATCH + k, this);
      if (m_swatches[k].m_bCurrent) current = &m_swatches[k];
    }
    // Under the well, its left edges aligned.
    CRect rcWell;
    m_pWell->GetWindowRect(&rcWell);
    SetWindowPos(nullptr, rcWell.left, rcWell.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    GotoDlgCtrl(current ? static_cast<CWnd*>(current) : &m_swatches[0]);
    // FALSE tells the dialog manager that the focus has been set here; TRUE would let it move the
    // focus to its own choice.
    return FALSE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id >= IDC_WELL_SWATCH && id < IDC_WELL_SWATCH + kColumns * kRows) {
      // Stored before EndDialog, because OnClicked reads it once DoModal returns IDOK.
      m_crChosen = SECWellButton::Palette()[id - IDC_WELL_SWATCH];
      EndDialog(IDOK);
      return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_WELL_OTHER) {
      EndDialog(IDC_WELL_OTHER);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  // A popup has no frame of its own: a raised edge round the swatches.
  BOOL OnEraseBkgnd(CDC* pDC) {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    ctrlkit::DrawEdge3D(*pDC, rc, false);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()

private:
  SECWellButton* m_pWell;
  bool m_bOther;
  std::array<CSwatchButton, kColumns * kRows> m_swatches;
};

BEGIN_MESSAGE_MAP(CWellPalette, CDialog)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

} // namespace

// The order fixes where a colour appears: entry k is drawn in row k / 8, column k % 8, though the
// list below is written five to a line. RGB(255, 0, 0) is entry 16 and so starts the third row.
const std::array<COLORREF, 40>& SECWellButton::Palette() {
  static const std::array<COLORREF, 40> colors{
      RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
      RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
      RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
      RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
      RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
      RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
      RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
      RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255)};
  return colors;
}

// On a well that is already attached this only updates the colour and the option. The colour given
// here replaces one set earlier, so a value loaded by DDX_WellColor before the attachment is lost
// unless it is passed again.
BOOL SECWellButton::Attach(UINT nID, CWnd* pParent, COLORREF crColor, BOOL bOtherButton) {
  m_bOtherButton = bOtherButton;
  if (!m_hWnd && !SubclassDlgItem(nID, pParent)) return FALSE;
  SetColor(crColor);
  return TRUE;
}

void SECWellButton::SetColor(COLORREF crColor) {
  // Dropping the high byte lets colours be compared directly: 0x020000FF is stored as 0x0000FF.
  m_crColor = crColor & 0xFFFFFF;
  if (m_hWnd) Invalidate(FALSE);
}

void SECWellButton::Choose(COLORREF crColor) {
  // Picking the colour already shown is not a change, so the parent hears nothing.
  if ((crColor & 0xFFFFFF) == m_crColor) return;
  SetColor(crColor);
  // The new colour is in place before the message goes out, so the parent's handler can read it
  // with GetColor.
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), WBN_COLORCHANGED), reinterpret_cast<LPARAM>(m_hWnd));
}

void SECWellButton::OnClicked() {
  CWellPalette palette(this, m_bOtherButton != FALSE);
  const INT_PTR result = palette.DoModal();
  if (result == IDOK) {
    Choose(palette.m_crChosen);
  } else if (result == IDC_WELL_OTHER) {
    // Opens only after the palette has closed, starting from the well's present colour. Cancelling
    // either dialog leaves the colour alone.
    CColorDialog dlg(m_crColor, GetParent());
    if (dlg.DoModal() == IDOK) Choose(dlg.GetColor());
  }
  // The parent's handler for the colour change may have destroyed the button's window.
  if (m_hWnd) SetFocus();
}

void SECWellButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const bool enabled = IsWindowEnabled() != FALSE;
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  const bool down = (GetState() & BST_PUSHED) != 0;
  ctrlkit::DrawEdge3D(dc, rc, down);
  if (down) rc.OffsetRect(1, 1);
  // The swatch on the left, the arrow in a strip of its own on the right.
  const int arrow = std::min(12, rc.Width() / 3);
  // The arrow strip takes a third of the width but at most 12 pixels: 12 of 60, but 8 of 24.
  CRect rcArrow(rc.right - arrow, rc.top, rc.right, rc.bottom);
  CRect rcSwatch(rc.left + 2, rc.top + 2, rcArrow.left - 2, rc.bottom - 2);
  DrawSwatch(dc, rcSwatch, m_crColor, enabled);
  ctrlkit::DrawArrow(dc, rcArrow, true, enabled);
  if (GetFocus() == this) {
    CRect rcFocus = rc;
    rcFocus.DeflateRect(1, 1);
    ctrlkit::DrawFocusRect(dc, rcFocus);
  }
}

// This moves the colour only and does not subclass the control; the well is tied to its button by
// Attach. Loading does not send WBN_COLORCHANGED.
void DDX_WellColor(CDataExchange* pDX, int nIDC, SECWellButton& well, COLORREF& crColor) {
  pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) crColor = well.GetColor();
  else well.SetColor(crColor);
}
