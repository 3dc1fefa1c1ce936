// Dialog data exchange: DoDataExchange calls one DDX_ function per control and member, which
// moves the value into the control (load) or back into the member (save); DDV_ functions after it
// validate what was saved. A value that does not parse or is out of range tells the user with the
// framework's message and fails the exchange: the focus goes back to that control (an edit's text
// selected) and UpdateData answers FALSE.
#pragma once

#include "platform/String.h"
#include "platform/dlg/FrameworkStrings.h"
#include "platform/wnd/Wnd.h"

class CDataExchange {
public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: from the controls into the members
  CWnd* m_pDlgWnd;

  // The control of that id, now the one a failure refers to; a dialog without it is a
  // programming error (not-supported exception).
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Puts the focus on the last prepared control and abandons the exchange (CUserException).
  [[noreturn]] void Fail();

  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
};


// Texts of edits and other controls. Numbers are written and read in the C locale; a number
// must be all there is in the text, blanks around it aside.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// Buttons: a check box's state (0, 1, 2); the index of the checked radio button of the group
// that starts at nIDC (-1: none).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// List and combo boxes: the selected index; the selected text (loading selects the first item
// that begins with it, or for a combo box with an edit field puts it there); the exact text.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// A slider's position.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
// Attaches rControl to the control (once): members such as CEdit m_edit then work on it.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Validations, acting when saving, right after the DDX_ of their control.
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxULong(CDataExchange* pDX, unsigned long value, unsigned long minVal, unsigned long maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
// At most nChars characters; loading limits the edit control to them.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
