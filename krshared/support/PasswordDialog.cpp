/*
 * Exchanges the prompt and the entry with the controls, and on OK compares the entry with the
 * expected password; a mismatch shows a message and keeps the dialog open with the focus in the
 * entry field.
 */
#include "krshared/support/PasswordDialog.h"

#include "krshared/support/SupportResources.h"
#include "platform/MessageBox.h"
#include "platform/dlg/DataExchange.h"

IMPLEMENT_DYNAMIC(CPasswordDialog, CDialog)

CPasswordDialog::CPasswordDialog(bool bAppWindow, CWnd* pParent)
    : CDialog(IDD_KR_PASSWORD, pParent), m_bAppWindow(bAppWindow) {}

void CPasswordDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PASSWORD_EDIT, m_strEntry);
  DDX_Text(pDX, IDC_PASSWORD_PROMPT, m_strPrompt);
}

BOOL CPasswordDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
  if (m_bAppWindow) ModifyStyleEx(0, WS_EX_APPWINDOW);
  return TRUE;
}

void CPasswordDialog::OnOK() {
  // Fills m_strEntry, which the comparison below reads; when the exchange fails the dialog stays
  // open.
  if (!UpdateData(TRUE)) return;
  if (!m_strPassword.IsEmpty() && m_strEntry.CompareNoCase(m_strPassword) != 0) {
    CString message = m_strErrorMessage;
    if (message.IsEmpty()) message.LoadString(IDS_PASSWORD_INCORRECT);
    AfxMessageBox(message, MB_OK);
    GotoDlgCtrl(GetDlgItem(IDC_PASSWORD_EDIT));
    return;
  }
  EndDialog(IDOK);
}
