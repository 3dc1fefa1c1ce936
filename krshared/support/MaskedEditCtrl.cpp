/*
 * Lets the edit take the character first, then tests the resulting text and puts the earlier text
 * and selection back when the test fails. The test reads decimal digits and not a double, so
 * binary rounding cannot change its answer.
 */
#include "krshared/support/MaskedEditCtrl.h"

#include <string>

#include "platform/MessageBox.h"

BEGIN_MESSAGE_MAP(CMaskedEditCtrl, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

BOOL CMaskedEditCtrl::IsMultipleOf002(LPCTSTR lpszText) {
  // The decimal number strtod would read: blanks, a sign, digits with one point, an exponent.
  const char* p = lpszText ? lpszText : "";
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  if (*p == '+' || *p == '-') ++p;
  std::string digits;
  long long pointPos = 0;  // digits before the point
  bool point = false;
  for (; (*p >= '0' && *p <= '9') || (*p == '.' && !point); ++p) {
    if (*p == '.') point = true;
    else {
      digits += *p;
      if (!point) ++pointPos;
    }
  }
  if (digits.empty()) return TRUE;  // no number: 0
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    long long exponent = 0;
    for (; *q >= '0' && *q <= '9'; ++q) exponent = std::min(exponent * 10 + (*q - '0'), 1000000000LL);
    // q[-1] is a digit only when the exponent has one, so "5e" and "5e-" leave the point where it
    // was.
    if (q[-1] >= '0' && q[-1] <= '9') pointPos += negative ? -exponent : exponent;
  }
  // The hundredths digit decides whether the value times 100, truncated, is odd.
  const long long i = pointPos + 1;
  // For 0.58 the digits are 058 and pointPos is 1, so index 2 gives 8; for 1.5e-1 pointPos is 0
  // and index 1 gives 5. A place outside the digits counts as 0.
  const int hundredths = i >= 0 && i < static_cast<long long>(digits.size()) ? digits[static_cast<size_t>(i)] - '0' : 0;
  return hundredths % 2 == 0;
}

void CMaskedEditCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CString before;
  GetWindowText(before);
  int nStart = 0, nEnd = 0;
  GetSel(nStart, nEnd);
  CEdit::OnChar(nChar, nRepCnt, nFlags);
  CString after;
  GetWindowText(after);
  if (IsMultipleOf002(after)) return;
  AfxMessageBox("Please enter a number which is a multiple of 0.02.", MB_ICONEXCLAMATION);
  SetWindowText(before);
  SetSel(nStart, nEnd);
}
