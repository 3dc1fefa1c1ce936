// CColorDialog: the dialog that chooses any colour by its red, green and blue parts, each 0 to
// 255, next to a swatch of the colour as typed. DoModal answers IDOK with the choice in GetColor;
// a part outside 0 to 255 is refused with the framework's message when OK is pressed.
#pragma once

#include "platform/dlg/Dialog.h"

constexpr int IDC_COLORDLG_RED = 706;
constexpr int IDC_COLORDLG_GREEN = 707;
constexpr int IDC_COLORDLG_BLUE = 708;

class CColorDialog : public CDialog {
  DECLARE_DYNAMIC(CColorDialog)
public:
  explicit CColorDialog(COLORREF clrInit = 0, CWnd* pParentWnd = nullptr);

  INT_PTR DoModal() override;
  COLORREF GetColor() const { return RGB(static_cast<BYTE>(m_nRed), static_cast<BYTE>(m_nGreen), static_cast<BYTE>(m_nBlue)); }

  static constexpr const char* kCaption = "Color";

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPartChanged();  // any part edited: the swatch follows when the three parts are valid
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  int m_nRed, m_nGreen, m_nBlue;
  COLORREF m_crSwatch;  // the colour the swatch shows
  CRect SwatchRect() const;
};
