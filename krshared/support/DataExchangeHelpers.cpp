/*
 * Moves values between dialog controls and variables, in the direction that m_bSaveAndValidate
 * gives: true reads the control, false writes it. The formatted number forms share FormattedText
 * and differ in the conversion and the type handed to printf. The check box, index and radio forms
 * widen the value to the int of the framework's function and narrow it back only when saving.
 * Strict fields and validations report through FailWith, which does not return, so the caller's
 * variable is assigned only after a successful parse.
 */
#include "krshared/support/DataExchangeHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "companions/stoichiometry/ElementLookup.h"
#include "companions/stoichiometry/ElementTables.h"
#include "krshared/support/IPAddress.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/ComboBox.h"
#include "platform/ctrl/ListBox.h"

namespace {

CString ControlText(HWND hWnd) {
  CString s;
  CWnd::FromHandle(hWnd)->GetWindowText(s);
  return s;
}

// The message comes first because Fail leaves by an exception; code after a call can rely on the
// test having passed.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& text) {
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  pDX->Fail();
}

[[noreturn]] void FailWith(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpsz1 = "", LPCTSTR lpsz2 = "") {
  CString text;
  AfxFormatString2(text, nIDPrompt, lpsz1, lpsz2);
  FailWith(pDX, text);
}

// Load: the value (promoted as printf takes it) through the format; save: convert(text).
template <class T, class Shown, class Convert>
void FormattedText(CDataExchange* pDX, int nIDC, T& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond, Convert convert) {
  // Besides finding the control, this records it as the last edit field, which is where Fail puts
  // the focus.
  const HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // Text without a number is stored as 0 and raises no message. The cast to a 16-bit type keeps
    // the low bits: 70000 read into a WORD becomes 4464.
    value = static_cast<T>(convert(ControlText(h).GetString()));
    return;
  }
  CString s;
  // The format must suit Shown, not T: a short arrives as int, a WORD as UINT and a float as
  // double. A second argument is passed only when there is one.
  if (lpszSecond) s.Format(lpszFormat, static_cast<Shown>(value), lpszSecond);
  else s.Format(lpszFormat, static_cast<Shown>(value));
  CWnd::FromHandle(h)->SetWindowText(s);
}

// strtoul's and strtol's values kept to 32 bits, as the 32-bit library's longs were (and as atoi
// reads, without its undefined overflow).
ULONG UnsignedDecimal(const char* psz) { return static_cast<ULONG>(std::strtoul(psz, nullptr, 10)); }
int SignedDecimal(const char* psz) { return static_cast<int>(std::strtol(psz, nullptr, 10)); }

// The framework's strict unsigned read: digits only, blanks and tabs around them; false when the
// text is anything else or above 32 bits.
bool StrictUnsigned(const CString& text, ULONG& value) {
  const char* p = text.GetString();
  while (*p == ' ' || *p == '\t') ++p;
  // At least one digit is required here, so an empty text and a sign are both refused.
  if (*p < '0' || *p > '9') return false;
  unsigned long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    // Testing after each digit keeps v far from overflow: at most 4294967295 enters the next step,
    // and ten times that plus 9 fits easily in 64 bits.
    if (v > 0xFFFFFFFFull) return false;
  }
  while (*p == ' ' || *p == '\t') ++p;
  // Anything left after the trailing blanks refuses the text, as in "12 3"; value is then left
  // untouched.
  if (*p) return false;
  value = static_cast<ULONG>(v);
  return true;
}

void ShowUnsigned(HWND h, ULONG value) {
  CString s;
  s.Format("%lu", value);
  CWnd::FromHandle(h)->SetWindowText(s);
}

void CBStringBuffer(CDataExchange* pDX, int nIDC, LPTSTR value, int nSize, bool bExact) {
  // The buffer is read only when loading, and must be terminated then; when saving, its old
  // content may be anything.
  CString s = pDX->m_bSaveAndValidate ? CString() : CString(value);
  if (bExact) DDX_CBStringExact(pDX, nIDC, s);
  else DDX_CBString(pDX, nIDC, s);
  // A size of 0 must stop here, since nSize - 1 would turn into a huge size_t below.
  if (!pDX->m_bSaveAndValidate || nSize <= 0) return;
  // With a buffer of 8 bytes, a text of 10 characters is cut to 7, leaving room for the
  // terminator.
  const size_t n = std::min(static_cast<size_t>(s.GetLength()), static_cast<size_t>(nSize - 1));
  std::memcpy(value, s.GetString(), n);
  value[n] = '\0';
}

// A whole decimal number of at most three digits, or -1.
int SmallDecimal(const CString& text) {
  const int n = text.GetLength();
  // The length limit rules out overflow. Signs and blanks also give -1, which sends DDX_Element on
  // to the symbol lookup.
  if (n == 0 || n > 3) return -1;
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond) {
  FormattedText<UINT, UINT>(pDX, nIDC, value, lpszFormat, lpszSecond, UnsignedDecimal);
}
void DDX_Text(CDataExchange* pDX, int nIDC, int& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond) {
  FormattedText<int, int>(pDX, nIDC, value, lpszFormat, lpszSecond, SignedDecimal);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond) {
  FormattedText<short, int>(pDX, nIDC, value, lpszFormat, lpszSecond, SignedDecimal);
}
void DDX_Text(CDataExchange* pDX, int nIDC, WORD& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond) {
  FormattedText<WORD, UINT>(pDX, nIDC, value, lpszFormat, lpszSecond, UnsignedDecimal);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond) {
  FormattedText<float, double>(pDX, nIDC, value, lpszFormat, lpszSecond, ScanNumber);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond) {
  FormattedText<double, double>(pDX, nIDC, value, lpszFormat, lpszSecond, ScanNumber);
}

void DDX_Text(CDataExchange* pDX, int nIDC, COleDateTime& value, LPCTSTR lpszFormat) {
  const HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    CWnd::FromHandle(h)->SetWindowText(value.Format(lpszFormat));
    return;
  }
  // Parsed into a local so that a failed exchange leaves the caller's date as it was.
  COleDateTime parsed;
  if (!parsed.ParseDateTime(ControlText(h))) FailWith(pDX, AFX_IDP_PARSE_DATETIME);
  value = parsed;
}

double ScanNumber(LPCTSTR lpszText) {
  // Null reads as an empty text. The scan below stops at the first fitting character even if no
  // number starts there: "d = 3.5 nm" gives 3.5, but "approx. 3" stops at the dot and gives 0.
  const char* p = lpszText ? lpszText : "";
  while (*p && !std::strchr("0123456789+-.", *p)) ++p;
  return StrToDoubleCLocale(p, nullptr);
}

ULONG RoundToNearest(ULONG value, ULONG nStep) {
  // Must precede the remainder, which would otherwise divide by zero.
  if (nStep == 0) return value;
  const ULONG r = value % nStep;
  if (r == 0) return value;
  // Computed in 64 bits: rounding up near the top of the range must not wrap to a small value.
  const unsigned long long v = static_cast<unsigned long long>(value - r) + (r > nStep / 2 ? nStep : 0);
  // With step 5, 17 leaves 2, which is not above 5 / 2 = 2, and gives 15, while 18 gives 20. With
  // step 100, 4294967295 would round up to 4294967300, beyond 32 bits, so the lower multiple
  // 4294967200 is returned.
  return v > 0xFFFFFFFFull ? value - r : static_cast<ULONG>(v);
}

void DDX_TextRoundToNearest(CDataExchange* pDX, int nIDC, ULONG& value, ULONG nStep) {
  const HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    value = RoundToNearest(value, nStep);
    ShowUnsigned(h, value);
    return;
  }
  CString text = ControlText(h);
  text = text.Left(31);  // the framework reads into a 32-byte buffer
  ULONG read = 0;
  if (!StrictUnsigned(text, read)) FailWith(pDX, AFX_IDP_PARSE_UINT);
  value = RoundToNearest(read, nStep);
  // The field is rewritten only when rounding changed the number; otherwise the user's text stays
  // as typed.
  if (value != read) ShowUnsigned(h, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, bool& value) {
  // The local must be an int, so that the call below picks the framework's overload and not this
  // function again.
  int v = value ? 1 : 0;
  DDX_Check(pDX, nIDC, v);
  if (pDX->m_bSaveAndValidate) value = v != 0;
}

void DDX_Check(CDataExchange* pDX, int nIDC, short& value) {
  int v = value;
  DDX_Check(pDX, nIDC, v);
  // A three-state box's undetermined state, 2, is stored as 1 too.
  if (pDX->m_bSaveAndValidate) value = v != 0 ? 1 : 0;
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, short& value) {
  int v = value;
  DDX_CBIndex(pDX, nIDC, v);
  if (pDX->m_bSaveAndValidate) value = static_cast<short>(v);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, LPTSTR value, int nSize) { CBStringBuffer(pDX, nIDC, value, nSize, false); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, LPTSTR value, int nSize) { CBStringBuffer(pDX, nIDC, value, nSize, true); }

void DDX_LBStrings(CDataExchange* pDX, int nIDC, CStringArray& value) {
  auto* pList = static_cast<CListBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
  if (!pDX->m_bSaveAndValidate) {
    // Strings are added to what the list already holds, so a second load lists them again.
    for (INT_PTR i = 0; i < value.GetSize(); ++i) pList->AddString(value[i]);
    return;
  }
  value.RemoveAll();
  const int n = pList->GetSelCount();
  // A single-selection list box reports an error, -1, as its count and so yields an empty array,
  // like a list with nothing selected.
  if (n <= 0) return;
  std::vector<int> indices(static_cast<size_t>(n));
  const int got = pList->GetSelItems(n, indices.data());
  // If fetching the items fails, got is negative; the max keeps the sort range valid and the loop
  // below does not run.
  std::sort(indices.begin(), indices.begin() + std::max(got, 0));
  for (int i = 0; i < got; ++i) {
    CString s;
    pList->GetText(indices[static_cast<size_t>(i)], s);
    value.Add(s);
  }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, WORD& value) {
  int v = value;
  DDX_Radio(pDX, nIDC, v);
  // The framework's -1 for no button is mapped explicitly to 65535.
  if (pDX->m_bSaveAndValidate) value = v < 0 ? 0xFFFF : static_cast<WORD>(v);
}

void DDX_Element(CDataExchange* pDX, int nIDC, ULONG& value) {
  const HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    // Symbols are stored from index 0, so atomic number 1 is entry 0; the range test comes first
    // and keeps 0 from indexing before the table.
    CWnd::FromHandle(h)->SetWindowText(value >= 1 && value <= kElementCount ? g_szSymbols[value - 1] : "");
    return;
  }
  // Built on the first save and shared by all later ones.
  static const CElementLookup lookup;
  const CString text = ControlText(h);
  const int z = SmallDecimal(text);
  // A number is tried first; one out of range, such as 104, goes to the symbol lookup like any
  // other text.
  value = z >= 1 && z <= static_cast<int>(kElementCount) ? static_cast<ULONG>(z) : lookup.GetAtomicNumber(text);
}

void DDV_MinMaxUShort(CDataExchange* pDX, WORD value, WORD minVal, WORD maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString lo, hi;
  lo.Format("%hu", minVal);
  hi.Format("%hu", maxVal);
  FailWith(pDX, AFX_IDP_PARSE_INT_RANGE, lo, hi);
}

void DDV_IPAddress(CDataExchange* pDX, LPCTSTR lpszAddress) {
  DWORD address = 0;
  // Only the verdict of the parse counts; the parsed address is dropped.
  if (pDX->m_bSaveAndValidate && !ParseIPAddress(lpszAddress, address))
    FailWith(pDX, CString("Please enter a valid IP Address."));
}
