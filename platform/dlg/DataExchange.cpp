/*
 * Moves values between a dialog's controls and its variables, in the direction given by
 * m_bSaveAndValidate: TRUE reads and checks the controls, FALSE fills them. UpdateData creates the
 * CDataExchange and runs the window's DoDataExchange, whose DDX_ calls first prepare their
 * control, which records it as the last one. A DDV_ check relies on that record and so belongs
 * right after the DDX_ call for the same field. A failed parse or check shows a message, returns
 * the focus to the recorded control and throws a CUserException, which UpdateData turns into
 * FALSE.
 */
#include "platform/dlg/DataExchange.h"

#include <cfloat>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/ctrl/Button.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/ctrl/ComboBox.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/ListBox.h"
#include "platform/ctrl/Slider.h"

namespace {


CString ControlText(HWND hWnd) {
  CString s;
  CWnd::FromHandle(hWnd)->GetWindowText(s);
  return s;
}

void SetControlText(HWND hWnd, const CString& text) {
  // As the framework does: only a changed text is set, so that an unchanged edit keeps its state.
  if (ControlText(hWnd) != text) CWnd::FromHandle(hWnd)->SetWindowText(text);
}

// Blank text becomes empty: the first search gives npos, which erases everything, and in the
// second npos + 1 wraps to 0.
std::string Trimmed(const CString& text) {
  std::string s(text.GetString());
  s.erase(0, s.find_first_not_of(" \t"));
  s.erase(s.find_last_not_of(" \t") + 1);
  return s;
}

// Does not return, because Fail ends by throwing. The callers count on this: the assignment after
// a failed parse is not reached, so the variable keeps its old value.
[[noreturn]] void FailWith(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpsz1 = nullptr, LPCTSTR lpsz2 = nullptr) {
  CString text;
  AfxFormatString2(text, nIDPrompt, lpsz1 ? lpsz1 : "", lpsz2 ? lpsz2 : "");
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// A whole integer within [lo, hi]; failures give the message nIDPrompt (with lo and hi for the range message).
template <class T>
void TextInteger(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt) {
  const HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    CString s;
    if constexpr (std::is_signed_v<T>) s.Format("%I64d", static_cast<long long>(value));
    else s.Format("%I64u", static_cast<unsigned long long>(value));
    SetControlText(h, s);
    return;
  }
  const std::string s = Trimmed(ControlText(h));
  T v{};
  const char* first = s.c_str();
  // from_chars accepts no plus sign, so for unsigned types a leading one is stepped over.
  if (!std::is_signed_v<T> && !s.empty() && s[0] == '+') ++first;
  const auto [end, ec] = std::from_chars(first, s.c_str() + s.size(), v);
  // Three ways to fail: nothing typed, no number or one too large for T (40000 for a short), and
  // characters left over, as in "12a".
  if (s.empty() || ec != std::errc() || end != s.c_str() + s.size()) FailWith(pDX, nIDPrompt);
  value = v;
}

template <class T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int nDigits) {
  const HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    CString s;
    // The digits are those the type can hold faithfully: a float 0.1 shows as "0.1" with 6 digits,
    // where more would show the rounding of its binary value.
    s.Format("%.*g", nDigits, static_cast<double>(value));
    SetControlText(h, s);
    return;
  }
  const std::string s = Trimmed(ControlText(h));
  // Parsed as a double whatever T is, and narrowed only once the whole text has been accepted.
  double v = 0;
  const char* first = s.c_str() + (!s.empty() && s[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(first, s.c_str() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.c_str() + s.size()) FailWith(pDX, AFX_IDP_PARSE_REAL);
  value = static_cast<T>(v);
}

template <class T>
void MinMax(CDataExchange* pDX, T value, T minVal, T maxVal, UINT nIDPrompt, const char* fmt) {
  // Both limits are allowed values. Filling the controls checks nothing, so a variable out of
  // range is still shown. A NaN satisfies neither comparison and is refused when saving.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString lo, hi;
  // The arguments must match fmt: "%.*g" takes a precision before the number, while the %I64
  // formats need the integers widened to 64 bits.
  if constexpr (std::is_floating_point_v<T>) {
    lo.Format(fmt, std::numeric_limits<T>::digits10, static_cast<double>(minVal));
    hi.Format(fmt, std::numeric_limits<T>::digits10, static_cast<double>(maxVal));
  } else if constexpr (std::is_signed_v<T>) {
    lo.Format(fmt, static_cast<long long>(minVal));
    hi.Format(fmt, static_cast<long long>(maxVal));
  } else {
    lo.Format(fmt, static_cast<unsigned long long>(minVal));
    hi.Format(fmt, static_cast<unsigned long long>(maxVal));
  }
  FailWith(pDX, nIDPrompt, lo, hi);
}

bool IsRadio(HWND h) { return (::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {
  AfxInitFrameworkStrings();
}

// A missing control throws instead of being passed over; UpdateData reports that exception and
// returns FALSE.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  CWnd* pCtrl = m_pDlgWnd->GetDlgItem(nIDC);
  if (!pCtrl) AfxThrowNotSupportedException();
  m_hWndLastControl = pCtrl->m_hWnd;
  m_bEditLastControl = FALSE;
  return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  const HWND h = PrepareCtrl(nIDC);
  // Must come after PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return h;
}

// The focus moves only when saving. In an edit the whole text is selected as well, so that typing
// replaces the refused entry. The exception is thrown in either direction.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl)
    if (CWnd* pCtrl = CWnd::FromHandle(m_hWndLastControl)) {
      pCtrl->SetFocus();
      if (m_bEditLastControl) pCtrl->SendMessage(EM_SETSEL, 0, -1);
    }
  AfxThrowUserException();
}

// Returns FALSE as soon as one field fails. Fields exchanged before it keep their new values,
// those after it are untouched.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    e->Delete();  // the user has been told
    return FALSE;
  } catch (CException* e) {
    e->ReportError();
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// A window that does not override this exchanges nothing, and its UpdateData returns TRUE.
void CWnd::DoDataExchange(CDataExchange*) {}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  const HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = ControlText(h);
  else SetControlText(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen) {
  const HWND h = pDX->PrepareEditCtrl(nIDC);
  if (nMaxLen <= 0) return;
  if (pDX->m_bSaveAndValidate) {
    const CString s = ControlText(h);
    // nMaxLen includes the terminator: with 4, "abcdef" is stored as "abc". Longer text is cut
    // without a message.
    const size_t n = std::min(static_cast<size_t>(s.GetLength()), static_cast<size_t>(nMaxLen - 1));
    std::memcpy(value, s.GetString(), n);
    value[n] = '\0';
  } else {
    SetControlText(h, value);
  }
}

// Goes through an int so that 300 reaches the range test and is refused, where a plain cast would
// store 44. The variable is written only when saving.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
  int v = value;
  TextInteger(pDX, nIDC, v, AFX_IDP_PARSE_BYTE);
  if (pDX->m_bSaveAndValidate) {
    if (v < 0 || v > 255) FailWith(pDX, AFX_IDP_PARSE_BYTE);
    value = static_cast<BYTE>(v);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { TextInteger(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextInteger(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextInteger(pDX, nIDC, value, AFX_IDP_PARSE_UINT); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextInteger(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value) { TextInteger(pDX, nIDC, value, AFX_IDP_PARSE_UINT); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { TextReal(pDX, nIDC, value, FLT_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, DBL_DIG); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  const HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
  else ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// nIDC names the first button of the group, and value is the position among its radio buttons:
// other controls in between are passed over without being counted, so in radio, label, radio the
// second button is 1. Saving gives -1 when none is checked; filling with -1 unchecks them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  const HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  // The group: this button and the siblings after it up to the next one with WS_GROUP.
  int index = 0;
  for (CWnd* p = CWnd::FromHandle(h); p; p = p->GetWindow(GW_HWNDNEXT)) {
    // The first button normally has WS_GROUP itself, so it must not end the walk.
    if (p->m_hWnd != h && (p->GetStyle() & WS_GROUP)) break;
    if (!IsRadio(p->m_hWnd)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (p->SendMessage(BM_GETCHECK) == BST_CHECKED) value = index;
    } else {
      p->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
    }
    ++index;
  }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  const HWND h = pDX->PrepareCtrl(nIDC);
  // Widening through INT_PTR keeps -1 intact, which clears the selection.
  if (pDX->m_bSaveAndValidate) index = static_cast<int>(::SendMessage(h, LB_GETCURSEL, 0, 0));
  else ::SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  const HWND h = pDX->PrepareCtrl(nIDC);
  CListBox* pList = static_cast<CListBox*>(CWnd::FromHandle(h));
  if (pDX->m_bSaveAndValidate) {
    const int sel = pList->GetCurSel();
    if (sel >= 0) pList->GetText(sel, value);
    else value.Empty();
  } else if (pList->SelectString(-1, value) < 0) {
    pList->SetCurSel(-1);
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  const HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
  else ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)), 0);
}

namespace {

// Saving takes the text shown. Filling looks for the value in the list, by prefix or whole string
// as nFindMessage says: with CB_FINDSTRING, "Re" selects "Red", and a later save gives "Red".
void CBString(CDataExchange* pDX, int nIDC, CString& value, UINT nFindMessage) {
  const HWND h = pDX->PrepareCtrl(nIDC);
  CWnd* pCombo = CWnd::FromHandle(h);
  if (pDX->m_bSaveAndValidate) {
    pCombo->GetWindowText(value);
    return;
  }
  const int i = static_cast<int>(pCombo->SendMessage(nFindMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())));
  if (i >= 0) pCombo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
  else if ((pCombo->GetStyle() & 3) != CBS_DROPDOWNLIST) pCombo->SetWindowText(value);
  else pCombo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
}

} // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { CBString(pDX, nIDC, value, CB_FINDSTRING); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { CBString(pDX, nIDC, value, CB_FINDSTRINGEXACT); }

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  const HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(::SendMessage(h, TBM_GETPOS, 0, 0));
  else ::SendMessage(h, TBM_SETPOS, TRUE, value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // Attaches once: later exchanges find m_hWnd set and return, leaving the record of the last
  // control alone. The direction plays no part.
  if (rControl.m_hWnd) return;
  const HWND h = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(h)) AfxThrowNotSupportedException();
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  MinMax<unsigned>(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "%I64u");
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  MinMax<int>(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "%I64d");
}
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  MinMax(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "%I64d");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  MinMax(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "%I64u");
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  MinMax(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "%I64d");
}
void DDV_MinMaxULong(CDataExchange* pDX, unsigned long value, unsigned long minVal, unsigned long maxVal) {
  MinMax(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "%I64u");
}
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal) {
  MinMax(pDX, value, minVal, maxVal, AFX_IDP_PARSE_REAL_RANGE, "%.*g");
}
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
  MinMax(pDX, value, minVal, maxVal, AFX_IDP_PARSE_REAL_RANGE, "%.*g");
}

// Filling the controls limits what can be typed, provided the control prepared last was an edit,
// so this must follow the DDX_Text of the same field. Saving checks the length again, and exactly
// nChars characters pass.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    if (pDX->m_bEditLastControl && pDX->m_hWndLastControl)
      ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    return;
  }
  if (value.GetLength() <= nChars) return;
  CString n;
  n.Format("%d", nChars);
  FailWith(pDX, AFX_IDP_PARSE_STRING_SIZE, n);
}
