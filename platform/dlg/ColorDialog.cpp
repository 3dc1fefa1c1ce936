/*
 * Builds the colour dialog in memory, runs it, and keeps two states apart. The exchange fills the
 * three part members that GetColor reads, while typing changes only m_crSwatch, the colour that
 * OnPaint shows.
 */
#include "platform/dlg/ColorDialog.h"

#include "platform/ctrl/Button.h"
#include "platform/ctrl/ControlKit.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/Static.h"
#include "platform/dlg/DataExchange.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

BEGIN_MESSAGE_MAP(CColorDialog, CDialog)
  ON_CONTROL(EN_CHANGE, IDC_COLORDLG_RED, &CColorDialog::OnPartChanged)
  ON_CONTROL(EN_CHANGE, IDC_COLORDLG_GREEN, &CColorDialog::OnPartChanged)
  ON_CONTROL(EN_CHANGE, IDC_COLORDLG_BLUE, &CColorDialog::OnPartChanged)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const CRect kSwatch(100, 7, 153, 55);  // dialog units, right of the three parts

} // namespace

// The mask drops the top byte of the COLORREF, which holds no colour part: 0x02804020 becomes
// 0x804020.
CColorDialog::CColorDialog(COLORREF clrInit, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_nRed(GetRValue(clrInit)), m_nGreen(GetGValue(clrInit)), m_nBlue(GetBValue(clrInit)),
      m_crSwatch(clrInit & 0xFFFFFF) {}

// The base class gets no template resource, so the template must be handed over before
// CDialog::DoModal runs.
INT_PTR CColorDialog::DoModal() {
  DLGTEMPLATE t;
  t.dwStyle |= DS_CENTER;
  t.rect = CRect(0, 0, 160, 82);
  t.strCaption = kCaption;
  auto add = [&](int id, LPCTSTR cls, LPCTSTR text, CRect rc, DWORD style) {
    t.items.push_back(DLGITEM{id, cls, text, rc, WS_CHILD | WS_VISIBLE | style, 0});
  };
  const int ids[3] = {IDC_COLORDLG_RED, IDC_COLORDLG_GREEN, IDC_COLORDLG_BLUE};
  const char* labels[3] = {"&Red:", "&Green:", "&Blue:"};
  for (int i = 0; i < 3; ++i) {
    // The label goes in just before its edit, so that its mnemonic leads there. Rows are 18 units
    // apart: the third edit spans y 43 to 55 and ends level with the swatch.
    add(-1, "Static", labels[i], CRect(7, 9 + 18 * i, 45, 17 + 18 * i), SS_LEFT);
    add(ids[i], "Edit", "", CRect(48, 7 + 18 * i, 90, 19 + 18 * i), WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL);
  }
  add(IDOK, "Button", "OK", CRect(46, 62, 96, 76), BS_DEFPUSHBUTTON | WS_TABSTOP);
  add(IDCANCEL, "Button", "Cancel", CRect(103, 62, 153, 76), BS_PUSHBUTTON | WS_TABSTOP);
  InitModalIndirect(t);
  return CDialog::DoModal();
}

// Each range check follows its own field, because a failure puts the focus on the control prepared
// last.
void CColorDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_COLORDLG_RED, m_nRed);
  DDV_MinMaxInt(pDX, m_nRed, 0, 255);
  DDX_Text(pDX, IDC_COLORDLG_GREEN, m_nGreen);
  DDV_MinMaxInt(pDX, m_nGreen, 0, 255);
  DDX_Text(pDX, IDC_COLORDLG_BLUE, m_nBlue);
  DDV_MinMaxInt(pDX, m_nBlue, 0, 255);
}

void CColorDialog::OnPartChanged() {
  int parts[3];
  const int ids[3] = {IDC_COLORDLG_RED, IDC_COLORDLG_GREEN, IDC_COLORDLG_BLUE};
  for (int i = 0; i < 3; ++i) {
    BOOL ok = FALSE;
    parts[i] = static_cast<int>(GetDlgItemInt(ids[i], &ok, FALSE));
    if (!ok || parts[i] > 255) return;  // the swatch keeps the last whole colour
  }
  m_crSwatch = RGB(static_cast<BYTE>(parts[0]), static_cast<BYTE>(parts[1]), static_cast<BYTE>(parts[2]));
  const CRect rc = SwatchRect();
  // FALSE skips erasing the background, as OnPaint fills the swatch anyway.
  InvalidateRect(&rc, FALSE);
}

// Maps a copy, since MapDialogRect converts in place; invalidating and painting both use it and so
// agree on the pixels.
CRect CColorDialog::SwatchRect() const {
  CRect rc = kSwatch;
  MapDialogRect(&rc);
  return rc;
}

void CColorDialog::OnPaint() {
  CPaintDC dc(this);
  CRect rc = SwatchRect();
  ctrlkit::DrawEdge3D(dc, rc, true);
  dc.FillSolidRect(&rc, m_crSwatch);
}
