/*
 * Shows a message box made from one template that holds every part, hiding and placing the parts
 * according to a MessageBox type value. DoModal and Create store the request through Setup before
 * the window exists, and OnInitDialog then sets font, icon and button texts before Layout measures
 * them. Buttons, Enter and Esc lead to Answer, which ends a modal box with its result, or posts
 * the result to the parent and destroys a modeless one. A modeless box deletes itself, so it must
 * be created with new and not be touched after it closes.
 */
#include "krshared/support/DialogMessageBox.h"

#include <algorithm>
#include <array>

#include "krshared/support/SupportResources.h"
#include "platform/MessageBox.h"
#include "platform/dlg/DataExchange.h"
#include "platform/gdi/DC.h"
#include "platform/wnd/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CDialogMessageBox, CDialog)

BEGIN_MESSAGE_MAP(CDialogMessageBox, CDialog)
  ON_COMMAND(IDC_MSGBOX_BUTTON1, &CDialogMessageBox::OnButton1)
  ON_COMMAND(IDC_MSGBOX_BUTTON2, &CDialogMessageBox::OnButton2)
  ON_COMMAND(IDC_MSGBOX_BUTTON3, &CDialogMessageBox::OnButton3)
END_MESSAGE_MAP()

namespace {

// Both arrays go by button number less one, so an entry's result and text belong together.
struct ButtonRow {
  std::array<int, 3> result;  // 0: the button is hidden
  std::array<UINT, 3> text;
};

// Buttons 1, 2 and 3 of each type; any other type shows button 2 with no text and answers 0.
const ButtonRow& RowOf(UINT nType) {
  // The index is the type value itself, from MB_OK = 0 to MB_RETRYCANCEL = 5, so the order of the
  // rows must not change. A lone OK uses button 2.
  static const std::array<ButtonRow, 6> rows{{
      {{0, IDOK, 0}, {0, IDS_MSGBOX_OK, 0}},
      {{IDOK, IDCANCEL, 0}, {IDS_MSGBOX_OK, IDS_MSGBOX_CANCEL, 0}},
      {{IDABORT, IDRETRY, IDIGNORE}, {IDS_MSGBOX_ABORT, IDS_MSGBOX_RETRY, IDS_MSGBOX_IGNORE}},
      {{IDYES, IDNO, IDCANCEL}, {IDS_MSGBOX_YES, IDS_MSGBOX_NO, IDS_MSGBOX_CANCEL}},
      {{IDYES, IDNO, 0}, {IDS_MSGBOX_YES, IDS_MSGBOX_NO, 0}},
      {{IDRETRY, IDCANCEL, 0}, {IDS_MSGBOX_RETRY, IDS_MSGBOX_CANCEL, 0}},
  }};
  static const ButtonRow other{{0, 0, 0}, {0, 0, 0}};
  const UINT buttons = nType & MB_TYPEMASK;
  return buttons < rows.size() ? rows[buttons] : other;
}

// A result of 0 normally means hidden; for types from 6 up button 2 is shown all the same, so each
// type has at least one button. nButton must be 1 to 3.
bool IsShown(UINT nType, int nButton) {
  return RowOf(nType).result[nButton - 1] != 0 || (nButton == 2 && (nType & MB_TYPEMASK) >= 6);
}

constexpr int kMargin = 12;
constexpr int kButtonGap = 12;
// Added to the width of the caption to make room for the box beside it.
constexpr int kCheckBoxBox = 20;
constexpr int kIconGap = 16;

} // namespace

// Numbers outside 1 to 3 give 0, so a caller may pass a computed number without checking it.
int MessageBoxButtonResult(UINT nType, int nButton) {
  return nButton >= 1 && nButton <= 3 ? RowOf(nType).result[nButton - 1] : 0;
}

CDialogMessageBox::CDialogMessageBox(CWnd* pParent) : CDialog(IDD_KR_MESSAGE_BOX, pParent) {}

void CDialogMessageBox::Setup(const CString& strText, UINT nType, bool bShowCheckBox, bool bRememberText, bool bModal) {
  m_strText = strText;
  m_nType = nType;
  m_bModal = bModal;
  m_bShowCheckBox = bShowCheckBox;
  // Cleared because the same object can be shown again; while it is empty, the template's own
  // caption stays on the check box.
  m_strCheckBoxText.Empty();
  if (bShowCheckBox && bRememberText) m_strCheckBoxText.LoadString(IDS_MSGBOX_REMEMBER);
}

INT_PTR CDialogMessageBox::DoModal(UINT nIDText, UINT nType, bool bShowCheckBox, bool bRememberText) {
  CString text;
  text.LoadString(nIDText);
  return DoModal(text, nType, bShowCheckBox, bRememberText);
}

INT_PTR CDialogMessageBox::DoModal(const char* lpszText, UINT nType, bool bShowCheckBox, bool bRememberText) {
  // The modal flag must be set before the window exists, since Answer, DestroyWindow and
  // PostNcDestroy all branch on it.
  Setup(lpszText ? lpszText : "", nType, bShowCheckBox, bRememberText, true);
  return CDialog::DoModal();
}

BOOL CDialogMessageBox::Create(UINT nIDText, UINT nType, bool bShowCheckBox, bool bRememberText) {
  CString text;
  text.LoadString(nIDText);
  return Create(text, nType, bShowCheckBox, bRememberText);
}

BOOL CDialogMessageBox::Create(const char* lpszText, UINT nType, bool bShowCheckBox, bool bRememberText) {
  Setup(lpszText ? lpszText : "", nType, bShowCheckBox, bRememberText, false);
  if (!CDialog::Create(IDD_KR_MESSAGE_BOX, m_pParentWnd)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CDialogMessageBox::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MSGBOX_CHECK, m_wndCheckBox);
  DDX_Control(pDX, IDC_MSGBOX_TEXT, m_wndText);
  DDX_Control(pDX, IDC_MSGBOX_BUTTON3, m_wndButton3);
  DDX_Control(pDX, IDC_MSGBOX_BUTTON2, m_wndButton2);
  DDX_Control(pDX, IDC_MSGBOX_BUTTON1, m_wndButton1);
  DDX_Control(pDX, IDC_MSGBOX_ICON, m_wndIcon);
  DDX_Text(pDX, IDC_MSGBOX_TEXT, m_strText);
  // On opening, this shows the state already in the member; Answer's UpdateData brings the user's
  // choice back into it.
  DDX_Check(pDX, IDC_MSGBOX_CHECK, m_bCheckBoxState);
}

BOOL CDialogMessageBox::OnInitDialog() {
  // Comes first because its data exchange attaches the control members used by everything below.
  CDialog::OnInitDialog();
  SetWindowText(MessageBoxService::DefaultCaption());
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof(metrics);
  // Frees the font of an earlier showing, so that the member can take a new one.
  m_font.DeleteObject();
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0) &&
      m_font.CreateFontIndirect(&metrics.lfMessageFont)) {
    SetFont(&m_font);
    // Setting the dialog's font does not reach controls that already exist, so each one gets it
    // separately. They do not own it: m_font must outlive the window.
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_wndText, &m_wndButton1, &m_wndButton2, &m_wndButton3, &m_wndCheckBox})
      pWnd->SetFont(&m_font);
  }

  // Hiding the icon has to happen before Layout, which reads the icon's visible style to decide
  // whether to reserve space.
  if (!LoadIcon()) m_wndIcon.ShowWindow(SW_HIDE);
  LoadButtonText();
  if (!m_bShowCheckBox) {
    m_wndCheckBox.ShowWindow(SW_HIDE);
    // A hidden control can still react to its keyboard mnemonic, so it is disabled as well.
    m_wndCheckBox.EnableWindow(FALSE);
  } else if (!m_strCheckBoxText.IsEmpty()) {
    m_wndCheckBox.SetWindowText(m_strCheckBoxText);
  }
  Layout();

  // The default button; one that the type leaves out passes the part to the first shown button,
  // so that Enter always answers.
  const UINT def = m_nType & MB_DEFMASK;
  // Any other default value, including that for a fourth button, means button 1. For a plain OK
  // box button 1 is hidden, and the search below settles on button 2.
  int nDefault = def == MB_DEFBUTTON2 ? 2 : def == MB_DEFBUTTON3 ? 3 : 1;
  if (!IsShown(m_nType, nDefault))
    for (int n = 1; n <= 3; ++n)
      if (IsShown(m_nType, n)) {
        nDefault = n;
        break;
      }
  CButton* buttons[3] = {&m_wndButton1, &m_wndButton2, &m_wndButton3};
  // Takes the default look from the other buttons, so that only one carries it.
  for (int n = 1; n <= 3; ++n)
    if (n != nDefault) buttons[n - 1]->SetButtonStyle(BS_PUSHBUTTON);
  // Relies on the three button IDs being consecutive; OnOK reverses this sum.
  SetDefID(static_cast<UINT>(IDC_MSGBOX_BUTTON1 + nDefault - 1));
  GotoDlgCtrl(buttons[nDefault - 1]);

  if (m_nType & MB_SYSTEMMODAL) {
    ModifyStyleEx(0, WS_EX_TOPMOST);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else if (m_nType & MB_SETFOREGROUND) {
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  return FALSE;  // the focus is on the default button
}

BOOL CDialogMessageBox::LoadIcon() {
  const UINT buttons = m_nType & MB_TYPEMASK;
  // Four of the types get the exclamation icon when none was asked for; the others then stay
  // without one. The change is made in m_nType itself, which Setup sets anew for each showing.
  if (!(m_nType & MB_ICONMASK) &&
      (buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_YESNO))
    m_nType |= MB_ICONEXCLAMATION;
  LPCTSTR name = nullptr;
  switch (m_nType & MB_ICONMASK) {
  case MB_ICONHAND: name = IDI_HAND; break;
  case MB_ICONQUESTION: name = IDI_QUESTION; break;
  case MB_ICONEXCLAMATION: name = IDI_EXCLAMATION; break;
  case MB_ICONASTERISK: name = IDI_ASTERISK; break;
  default: return FALSE;
  }
  // System icons are shared, so nothing has to destroy this one later.
  m_wndIcon.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, name)));
  return TRUE;
}

void CDialogMessageBox::LoadButtonText() {
  const ButtonRow& row = RowOf(m_nType);
  CButton* buttons[3] = {&m_wndButton1, &m_wndButton2, &m_wndButton3};
  for (int n = 1; n <= 3; ++n) {
    CButton& button = *buttons[n - 1];
    if (!IsShown(m_nType, n)) {
      button.ShowWindow(SW_HIDE);
      button.EnableWindow(FALSE);
      continue;
    }
    CString text;
    // Text number 0 loads nothing, so the button of an unlisted type gets an empty caption in
    // place of the template's.
    if (row.text[n - 1]) text.LoadString(row.text[n - 1]);
    button.SetWindowText(text);
  }
}

void CDialogMessageBox::Layout() {
  // The style bit is read because the dialog itself is not yet on screen, and IsWindowVisible
  // would report false for all its controls.
  const bool icon = (m_wndIcon.GetStyle() & WS_VISIBLE) != 0;
  CRect rcIcon;
  m_wndIcon.GetWindowRect(&rcIcon);
  const int iconW = icon ? GetSystemMetrics(SM_CXICON) : 0, iconH = icon ? GetSystemMetrics(SM_CYICON) : 0;

  CDC dc;
  dc.SelectObject(GetFont());
  // The widest text allowed is five eighths of the screen less frames and 24: with a screen of
  // 1920 and a frame of 4 that is 1200 - 8 - 24 = 1168.
  CRect rcText(0, 0, GetSystemMetrics(SM_CXSCREEN) * 5 / 8 - 2 * GetSystemMetrics(SM_CXFRAME) - 24, 0);
  if (icon) rcText.right -= iconW + kIconGap;
  // Measures without drawing: the rectangle takes the size of the wrapped text. An ampersand
  // counts as a plain character.
  dc.DrawText(m_strText, &rcText, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  CSize check(0, 0);
  if (m_bShowCheckBox) {
    CString caption;
    m_wndCheckBox.GetWindowText(caption);
    CRect rc(0, 0, 0, 0);
    dc.DrawText(caption, &rc, DT_CALCRECT | DT_SINGLELINE);
    check = CSize(rc.Width() + kCheckBoxBox, std::max<int>(rc.Height(), 13));
  }

  CButton* buttons[3] = {&m_wndButton1, &m_wndButton2, &m_wndButton3};
  CSize button(0, 0);
  int nShown = 0;
  for (int n = 1; n <= 3; ++n)
    if (IsShown(m_nType, n)) {
      CRect rc;
      buttons[n - 1]->GetWindowRect(&rc);
      // One size serves for all: that of the last shown button, so the template's buttons should
      // be equally large.
      button = CSize(rc.Width(), rc.Height());
      ++nShown;
    }
  // There is one gap fewer than buttons: three of width 75 need 3 * 87 - 12 = 249.
  const int rowW = nShown * (button.cx + kButtonGap) - kButtonGap;

  const int textLeft = kMargin + (icon ? iconW + kIconGap : 0);
  // The widest of the text line, the check box and the button row decides.
  const int width = std::max({textLeft + rcText.Width() + kMargin, 2 * kMargin + check.cx, 2 * kMargin + rowW});
  const int bodyH = std::max<int>(rcText.Height(), iconH);
  int y = kMargin + bodyH + kMargin;
  if (icon) m_wndIcon.MoveWindow(kMargin, kMargin, iconW, iconH);
  // Centres the text beside a taller icon: heights 16 and 32 give an offset of 8. A taller text
  // starts at the margin.
  m_wndText.MoveWindow(textLeft, kMargin + (bodyH - rcText.Height()) / 2, rcText.Width(), rcText.Height());
  if (m_bShowCheckBox) {
    m_wndCheckBox.MoveWindow(kMargin, y, check.cx, check.cy);
    y += check.cy + kMargin;
  }
  // Centres the row: a width of 300 and a row of 162 start it at 69.
  int x = (width - rowW) / 2;
  for (int n = 1; n <= 3; ++n)
    if (IsShown(m_nType, n)) {
      buttons[n - 1]->MoveWindow(x, y, button.cx, button.cy);
      x += button.cx + kButtonGap;
    }
  MoveWindow(0, 0, width, y + button.cy + kMargin);
  // Centring depends on the final size, so it comes after the resizing.
  CenterWindow(m_pParentWnd);
}

void CDialogMessageBox::Answer(int nButton) {
  // Fetches the check box state while the control still exists; if that fails, the box stays open.
  if (!UpdateData(TRUE)) return;
  const int result = MessageBoxButtonResult(m_nType, nButton);
  if (m_bModal) {
    EndDialog(result);
    return;
  }
  // Posted before the window is destroyed, so the parent receives the answer ahead of the closed
  // message that DestroyWindow posts.
  PostToParent(WM_KR_MSGBOX_ANSWERED, static_cast<WPARAM>(m_bCheckBoxState), result);
  // The object has deleted itself when this returns, so no member may be used after it.
  DestroyWindow();
}

void CDialogMessageBox::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) const {
  // The parent may be gone before a modeless box is. Posting lets the box finish closing before
  // the parent reacts.
  if (m_pParentWnd && CWnd::IsWindow(m_pParentWnd->m_hWnd)) m_pParentWnd->PostMessage(message, wParam, lParam);
}

void CDialogMessageBox::OnButton1() { Answer(1); }
void CDialogMessageBox::OnButton2() { Answer(2); }
void CDialogMessageBox::OnButton3() { Answer(3); }

void CDialogMessageBox::OnOK() {
  // The low word holds the default button's ID; for IDC_MSGBOX_BUTTON1 + 1 the sum gives button 2.
  Answer(static_cast<int>(LOWORD(GetDefID())) - IDC_MSGBOX_BUTTON1 + 1);
}

void CDialogMessageBox::OnCancel() {
  // The button that answers Cancel, or OK when OK is the only answer; types without either
  // ignore Esc and the close button, as the system's box does.
  for (int n = 1; n <= 3; ++n)
    if (MessageBoxButtonResult(m_nType, n) == IDCANCEL) return Answer(n);
  if ((m_nType & MB_TYPEMASK) == MB_OK) Answer(2);
}

BOOL CDialogMessageBox::DestroyWindow() {
  // The handle test keeps the message from being sent when there is no window. Closing without an
  // answer sends this message alone.
  if (!m_bModal && m_hWnd) PostToParent(WM_KR_MSGBOX_CLOSED, 0, 0);
  return CDialog::DestroyWindow();
}

void CDialogMessageBox::PostNcDestroy() {
  CDialog::PostNcDestroy();
  // Must remain the last statement; a modal box belongs to its caller and is left alone.
  if (!m_bModal) delete this;
}
