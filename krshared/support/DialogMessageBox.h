// CDialogMessageBox: the suite's message box. It takes the MB_ flags of the system's box (buttons,
// icon, default button, modality), writes in the system's message font, sizes itself to the text
// and can show a "do not ask again" check box whose state it hands to the caller. Modal, it
// returns the answer from DoModal; modeless, it posts the answer and its closing to the parent
// (WM_KR_MSGBOX_ANSWERED, WM_KR_MSGBOX_CLOSED) and deletes itself.
#pragma once

#include "platform/ctrl/Button.h"
#include "platform/ctrl/Static.h"
#include "platform/dlg/Dialog.h"

class CDialogMessageBox : public CDialog {
  DECLARE_DYNAMIC(CDialogMessageBox)
public:
  explicit CDialogMessageBox(CWnd* pParent = nullptr);

  // The text or its string id, the MB_ type, whether to show the check box, and whether the check
  // box says "&Remember my choice" in place of "&Don't display this message again".
  virtual INT_PTR DoModal(UINT nIDText, UINT nType, bool bShowCheckBox = false, bool bRememberText = false);
  virtual INT_PTR DoModal(const char* lpszText, UINT nType, bool bShowCheckBox = false, bool bRememberText = false);
  // Modeless, with the parent given at construction; the object must live on the heap.
  virtual BOOL Create(UINT nIDText, UINT nType, bool bShowCheckBox = false, bool bRememberText = false);
  virtual BOOL Create(const char* lpszText, UINT nType, bool bShowCheckBox = false, bool bRememberText = false);

  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;

  // The check box state of the answer; read by the caller after the box has ended.
  BOOL m_bCheckBoxState = FALSE;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  void OnOK() override;      // Enter with no default: the default button
  void OnCancel() override;  // Esc and the close button

  BOOL LoadIcon();        // adds the exclamation icon where the type has none; TRUE when one shows
  void LoadButtonText();  // the button texts of the type; hides and disables the unused buttons

  void OnButton1();
  void OnButton2();
  void OnButton3();
  DECLARE_MESSAGE_MAP()

  CButton m_wndCheckBox;
  CStatic m_wndText;
  CButton m_wndButton3;
  CButton m_wndButton2;
  CButton m_wndButton1;
  CStatic m_wndIcon;
  CString m_strText;
  UINT m_nType = MB_OK;
  bool m_bModal = false;
  bool m_bShowCheckBox = false;
  CString m_strCheckBoxText;
  CFont m_font;

private:
  void Setup(const CString& strText, UINT nType, bool bShowCheckBox, bool bRememberText, bool bModal);
  void Answer(int nButton);  // 1, 2 or 3, left to right
  void Layout();
  void PostToParent(UINT message, WPARAM wParam, LPARAM lParam) const;
};

// The result of each button (1 to 3) of a message box type; 0 for a button the type leaves out.
int MessageBoxButtonResult(UINT nType, int nButton);
