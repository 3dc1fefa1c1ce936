/*
 * Builds a report as one RTF string that each append leaves closed. The setters only change
 * m_attributes; operator+= writes these in front of each piece of text, and the number overloads
 * format their value and go through it. Font and colour choices are table indexes. The tables are
 * copied into the text when an append finds it empty, so an entry added later is absent until
 * Write empties the text and a new document starts.
 */
#include "krshared/reports/RTFBuilder.h"

#include <string_view>

#include "krshared/reports/RichEditCtrlEx.h"
#include "platform/Exceptions.h"

namespace {

bool EndsWithParagraph(const CString& text) {
  const std::string& s = text.str();
  return s.size() >= 4 && s.compare(s.size() - 4, 4, "\\par") == 0;
}

} // namespace

CRTFBuilder::CRTFBuilder() {
  m_arFonts.Add("Arial");
  // The order matters: Black, Red, Green and Blue select indexes 0 to 3.
  for (const COLORREF color : {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}) m_arColors.Add(color);
  m_attributes.m_nSize = 24;
}

void CRTFBuilder::StartDocument(std::string& out) const {
  out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (INT_PTR i = 0; i < m_arFonts.GetSize(); ++i) {
    CString entry;
    entry.Format("{\\f%d %s;}", static_cast<int>(i), m_arFonts[i].GetString());
    out += entry.str();
  }
  out += "}{\\colortbl";
  for (INT_PTR i = 0; i < m_arColors.GetSize(); ++i) {
    const COLORREF color = m_arColors[i];
    CString entry;
    entry.Format("\\red%d\\green%d\\blue%d;", GetRValue(color), GetGValue(color), GetBValue(color));
    out += entry.str();
  }
  out += '}';
}

// Appending "a", a line feed and "b" to an empty document writes the tables, the attributes, a and
// \par, then \pard, the attributes again, b and the closing brace. The next append cuts that brace
// and, as the text then ends in b and not in \par, goes on in the same paragraph without \pard.
CRTFBuilder& CRTFBuilder::operator+=(const char* text) {
  // What this append adds; the document is only cut before its closing brace, never copied.
  std::string tail;
  bool bFirstContinues;  // the first piece goes on with the paragraph before it
  if (m_strText.IsEmpty()) {
    StartDocument(tail);
    bFirstContinues = true;
  } else {
    const int close = m_strText.ReverseFind('}');
    if (close >= 0) m_strText.Delete(close, m_strText.GetLength() - close);
    bFirstContinues = !EndsWithParagraph(m_strText);
  }

  std::string piece;
  int nPiece = 0;
  // The alignment is taken from the piece before the attributes are written, so it already holds
  // for this piece. \pard resets the paragraph's properties, so the attributes have to follow it.
  const auto emit = [&] {
    const std::string_view p(piece);
    if (p.find("\\ql") != std::string_view::npos)
      Alignment(0);
    else if (p.find("\\qc") != std::string_view::npos)
      Alignment(1);
    else if (p.find("\\qr") != std::string_view::npos)
      Alignment(2);
    if (nPiece > 0 || !bFirstContinues) tail += "\\pard";
    m_attributes.AppendTo(tail);
    tail += piece;
    piece.clear();
    ++nPiece;
  };
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '\r' || *p == '\n') {
      piece += "\r\n\\par";
      emit();
    } else if (*p == '\t') {
      // The space ends the control word; without it a following letter would be read as part of
      // the word.
      piece += "\\tab ";
    } else {
      piece += *p;
    }
  }
  if (!piece.empty()) emit();
  tail += '}';
  m_strText.Append(tail.data(), static_cast<int>(tail.size()));
  return *this;
}

CRTFBuilder& CRTFBuilder::operator<<(int nValue) {
  CString text;
  text.Format("%d", nValue);
  return *this += text;
}

CRTFBuilder& CRTFBuilder::operator<<(ULONG nValue) {
  CString text;
  text.Format("%lu", nValue);
  return *this += text;
}

// Large values turn to exponent form: 12345.678 becomes 1.235e+04.
CRTFBuilder& CRTFBuilder::operator<<(double dValue) {
  CString text;
  text.Format("%.4g", dValue);
  return *this += text;
}

CRTFBuilder& CRTFBuilder::operator=(const CString& text) {
  m_strText = text;
  return *this;
}

CRTFBuilder& CRTFBuilder::AddFont(const char* name) {
  m_arFonts.Add(name);
  return *this;
}

CRTFBuilder& CRTFBuilder::Font(const CString& name) {
  INT_PTR index = 0;
  while (index < m_arFonts.GetSize() && m_arFonts[index].Compare(name) != 0) ++index;
  // The size before the add is the index the new entry gets.
  if (index == m_arFonts.GetSize()) m_arFonts.Add(name);
  m_attributes.m_nFont = static_cast<int>(index);
  return *this;
}

CRTFBuilder& CRTFBuilder::Size(int nHalfPoints) {
  m_attributes.m_nSize = nHalfPoints;
  return *this;
}

CRTFBuilder& CRTFBuilder::Bold(int bOn) {
  m_attributes.m_bold = bOn;
  return *this;
}

CRTFBuilder& CRTFBuilder::Italic(int bOn) {
  m_attributes.m_italic = bOn;
  return *this;
}

CRTFBuilder& CRTFBuilder::Underline(int bOn) {
  m_attributes.m_underline = bOn;
  return *this;
}

CRTFBuilder& CRTFBuilder::Strike(int bOn) {
  m_attributes.m_strike = bOn;
  return *this;
}

CRTFBuilder& CRTFBuilder::AddColor(COLORREF color) {
  m_arColors.Add(color);
  return *this;
}

int CRTFBuilder::ColorIndex(COLORREF color) {
  INT_PTR index = 0;
  while (index < m_arColors.GetSize() && m_arColors[index] != color) ++index;
  if (index == m_arColors.GetSize()) m_arColors.Add(color);
  return static_cast<int>(index);
}

CRTFBuilder& CRTFBuilder::Color(COLORREF color) { return SelectColor(ColorIndex(color)); }

CRTFBuilder& CRTFBuilder::BackColor(COLORREF color) {
  m_attributes.m_nBackColor = ColorIndex(color);
  return *this;
}

CRTFBuilder& CRTFBuilder::SelectColor(int nIndex) {
  m_attributes.m_nColor = nIndex;
  return *this;
}

CRTFBuilder& CRTFBuilder::AddTabStop(LONG nTwips) {
  m_attributes.m_arTabStops.push_back(nTwips);
  return *this;
}

CRTFBuilder& CRTFBuilder::ClearTabStops() {
  m_attributes.m_arTabStops.clear();
  return *this;
}

// A change leaves exactly one of the three flags set. 4 masks to 0 and means left.
CRTFBuilder& CRTFBuilder::Alignment(int nAlignment) {
  const int choice = nAlignment & 3;
  if (choice == 3) return *this;
  m_attributes.m_left = choice == 0;
  m_attributes.m_center = choice == 1;
  m_attributes.m_right = choice == 2;
  return *this;
}

CRTFBuilder& CRTFBuilder::Push() {
  m_stack.AddTail(m_attributes);
  return *this;
}

CRTFBuilder& CRTFBuilder::Pull() {
  // The check comes first, so a Pull without a matching Push leaves the attributes as they were.
  if (m_stack.IsEmpty()) AfxThrowInvalidArgException();
  m_attributes = m_stack.RemoveTail();
  return *this;
}

CString RTFEscapeText(const char* text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    // As unsigned char, a byte such as 0xE9 is 233 and never negative, so it passes the test for
    // codes above 127 and yields the digits e and 9.
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c > 127) {
      out += "\\'";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      // Tabs and line ends also pass unchanged, and operator+= converts them later.
      out += static_cast<char>(c);
    }
  }
  return CString(std::move(out));
}

CRTFBuilder& CRTFBuilder::Write(CRichEditCtrl& ctrl) {
  CRichEditCtrlEx::StreamText(ctrl, m_strText, SF_RTF | SFF_SELECTION);
  m_strText.Empty();
  return *this;
}
