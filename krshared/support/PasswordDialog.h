// CPasswordDialog: asks for a password and closes with IDOK only when the entry matches the
// expected password, ignoring letter case (any entry when none is expected). The entry field
// shows mask characters and gives nothing to the clipboard.
#pragma once

#include "platform/dlg/Dialog.h"

class CPasswordDialog : public CDialog {
  DECLARE_DYNAMIC(CPasswordDialog)
public:
  explicit CPasswordDialog(bool bAppWindow = false, CWnd* pParent = nullptr);

  void SetTitle(const char* lpszTitle) { m_strTitle = lpszTitle; }
  void SetTitle(UINT nID) { m_strTitle.LoadString(nID); }
  void SetPrompt(const char* lpszPrompt) { m_strPrompt = lpszPrompt; }
  void SetPrompt(UINT nID) { m_strPrompt.LoadString(nID); }
  void SetErrorMessage(const char* lpszMessage) { m_strErrorMessage = lpszMessage; }
  void SetErrorMessage(UINT nID) { m_strErrorMessage.LoadString(nID); }
  void SetPassword(const char* lpszPassword) { m_strPassword = lpszPassword; }
  const CString& GetEntry() const { return m_strEntry; }

  BOOL OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  CString m_strEntry;
  CString m_strPrompt = "Enter the password for access to these features.";
  CString m_strTitle;
  CString m_strErrorMessage;
  CString m_strPassword;
  bool m_bAppWindow;
};
