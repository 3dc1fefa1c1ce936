/*
 * Merges styles attribute by attribute and turns numbers and fonts into the forms that cells and
 * device contexts use. ChangeStyle sends the attributes through ForEachAttribute and the font
 * through ChangeFont; both end in Combine, where the modify type decides. An attribute added to
 * CGXStyle must be listed in ForEachAttribute too, or merging and IsEmpty pass over it.
 */
#include "platform/grid/Style.h"

#include <cmath>
#include <cstring>

namespace {

template <class T>
void Combine(std::optional<T>& mine, const std::optional<T>& theirs, GXModifyType mt) {
  switch (mt) {
  case gxOverride:
    if (theirs) mine = theirs;
    break;
  case gxApplyNew:
    if (theirs && !mine) mine = theirs;
    break;
  case gxCopy:
    mine = theirs;
    break;
  case gxExclude:
    // Only whether theirs is set counts; its value need not match mine.
    if (theirs) mine.reset();
    break;
  }
}

} // namespace

void CGXFont::ChangeFont(const CGXFont& f, GXModifyType mt) {
  Combine(m_face, f.m_face, mt);
  Combine(m_size, f.m_size, mt);
  Combine(m_bold, f.m_bold, mt);
  Combine(m_italic, f.m_italic, mt);
}

LOGFONT CGXFont::GetLogFont(int nLogPixelsY) const {
  LOGFONT lf{};
  // 8 points at 96 dots per inch give -11; the negative sign asks for character height rather than
  // cell height.
  lf.lfHeight = -static_cast<LONG>(std::lround(GetSize() * nLogPixelsY / 72.0));
  lf.lfWeight = GetBold() ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = GetItalic() ? 1 : 0;
  const CString face = GetFaceName();
  // Leaves the last byte alone, so the zero from lf{} still ends a name that is too long.
  std::strncpy(lf.lfFaceName, face, sizeof(lf.lfFaceName) - 1);
  return lf;
}

CGXStyle& CGXStyle::SetValue(double d) {
  CString s;
  for (int digits = 6; digits <= 17; ++digits) {  // the shortest text that reads back the same
    // 1234567 fails at 6 digits as 1.23457e+06 and passes at 7; 17 digits are enough for any
    // finite double.
    s.Format("%.*g", digits, d);
    if (std::strtod(s, nullptr) == d) break;
  }
  m_value = s;
  return *this;
}

CGXStyle& CGXStyle::SetValue(int n) {
  CString s;
  s.Format("%d", n);
  m_value = s;
  return *this;
}

template <class S, class F>
void CGXStyle::ForEachAttribute(S& s, const CGXStyle& o, F&& f) {
  f(s.m_value, o.m_value);
  f(s.m_control, o.m_control);
  f(s.m_readOnly, o.m_readOnly);
  f(s.m_enabled, o.m_enabled);
  f(s.m_horzAlign, o.m_horzAlign);
  f(s.m_vertAlign, o.m_vertAlign);
  f(s.m_wrapText, o.m_wrapText);
  f(s.m_textColor, o.m_textColor);
  f(s.m_interior, o.m_interior);
  f(s.m_choiceList, o.m_choiceList);
  f(s.m_baseStyle, o.m_baseStyle);
}

CGXStyle& CGXStyle::ChangeStyle(const CGXStyle& style, GXModifyType mt) {
  ForEachAttribute(*this, style, [mt](auto& mine, const auto& theirs) { Combine(mine, theirs, mt); });
  m_font.ChangeFont(style.m_font, mt);
  return *this;
}

bool CGXStyle::IsEmpty() const {
  bool empty = m_font.IsEmpty();
  ForEachAttribute(*this, *this, [&](const auto& mine, const auto&) {
    empty = empty && !mine.has_value();
  });
  return empty;
}
