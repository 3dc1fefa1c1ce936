/*
 * Turns the attribute state into the RTF control words that set it. The string conversion goes
 * through AppendTo, so both give the same text.
 */
#include "krshared/reports/RTFTextAttributes.h"

#include <charconv>

namespace {

void AppendWord(std::string& out, const char* word, long long value) {
  // Room for the longest long long, 20 characters with its sign; to_chars writes no terminator,
  // hence the append up to ptr.
  char digits[24];
  out += word;
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

} // namespace

void CRTFTextAttributes::AppendTo(std::string& out) const {
  out += "\\plain";
  for (const CRTFSwitch* s : {&m_bold, &m_underline, &m_italic, &m_strike, &m_left, &m_center, &m_right})
    out += s->Text();
  AppendWord(out, "\\f", m_nFont);
  AppendWord(out, "\\fs", m_nSize);
  AppendWord(out, "\\cb", m_nBackColor);
  AppendWord(out, "\\cf", m_nColor);
  for (const LONG position : m_arTabStops) AppendWord(out, "\\tx", position);
  // The space ends the last control word, so text that follows is not read as part of it.
  out += ' ';
}

CRTFTextAttributes::operator CString() const {
  std::string text;
  AppendTo(text);
  return CString(std::move(text));
}
