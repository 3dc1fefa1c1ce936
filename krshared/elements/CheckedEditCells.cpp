/*
 * Checks typed cell text at two moments. The element and formula cells read the whole current text
 * in OnValidate and go on to the base class only when their own check has passed. The two number
 * cells judge a string character by character in ValidateString, where an empty one passes. All of
 * them refuse through Refuse.
 */
#include "krshared/elements/CheckedEditCells.h"

#include "companions/stoichiometry/StoichioMap.h"
#include "platform/wnd/Beep.h"

IMPLEMENT_DYNAMIC(CChemElementEditControl, CGXEditControl)
IMPLEMENT_DYNAMIC(CChemFormulaEditControl, CGXEditControl)
IMPLEMENT_DYNAMIC(CFloatEditControl, CGXEditControl)
IMPLEMENT_DYNAMIC(CNumericEditControl, CGXEditControl)

const CElementLookup CChemElementEditControl::m_elements;

namespace {

BOOL Refuse() {
  MessageBeep(0xFFFFFFFF);
  return FALSE;
}

} // namespace

BOOL CChemElementEditControl::OnValidate() {
  CString text;
  GetCurrentText(text);
  text.Trim();
  for (int start = 0; start < text.GetLength();) {
    int end = text.Find(' ', start);
    if (end < 0) end = text.GetLength();
    DWORD z = 0;
    // In "Fe  Ni" the second blank gives an empty word (start and end both 3), which is skipped
    // rather than looked up.
    if (end > start && !m_elements.Lookup(text.Mid(start, end - start), z)) return Refuse();
    start = end + 1;
  }
  return CGXEditControl::OnValidate();
}

BOOL CChemFormulaEditControl::OnValidate() {
  CString text;
  GetCurrentText(text);
  text.Trim();
  // The map is scratch; only whether the formula could be read matters.
  CStoichioMap map(10);
  if (!map.SetFormula(text)) return Refuse();
  return CGXEditControl::OnValidate();
}

BOOL CFloatEditControl::ValidateString(const CString& strText) {
  bool point = false;
  for (int i = 0; i < strText.GetLength(); ++i) {
    const char c = strText[i];
    if (c == '.' && !point) point = true;
    else if (c < '0' || c > '9') return Refuse();
  }
  return TRUE;
}

BOOL CNumericEditControl::ValidateString(const CString& strText) {
  for (int i = 0; i < strText.GetLength(); ++i) {
    const char c = strText[i];
    const bool sign = i == 0 && (c == '+' || (c == '-' && m_bAllowNegative));
    if (!sign && c != '.' && (c < '0' || c > '9')) return Refuse();
  }
  return TRUE;
}
