// A cell's style: the attributes a cell may have (value, cell control, read-only, alignment, font,
// colours, choice list, base style), each of which a style either includes or leaves open. A
// cell's look is the composition of the styles that apply to it, the most particular first, each
// attribute taken from the first style that includes it.
#pragma once

#include <optional>

#include "platform/String.h"
#include "platform/grid/GridTypes.h"
#include "platform/gdi/GdiTypes.h"

class CDC;

// A font as a style describes it: face, size in points, weight and slant, each optional.
class CGXFont {
public:
  CGXFont& SetFaceName(LPCTSTR lpszFace) { m_face = CString(lpszFace); return *this; }
  CGXFont& SetSize(double dPoints) { m_size = dPoints; return *this; }
  CGXFont& SetBold(BOOL b) { m_bold = b; return *this; }
  CGXFont& SetItalic(BOOL b) { m_italic = b; return *this; }
  CString GetFaceName() const { return m_face.value_or(CString("MS Sans Serif")); }
  double GetSize() const { return m_size.value_or(8.0); }
  BOOL GetBold() const { return m_bold.value_or(FALSE); }
  BOOL GetItalic() const { return m_italic.value_or(FALSE); }
  bool IsEmpty() const { return !m_face && !m_size && !m_bold && !m_italic; }

  void ChangeFont(const CGXFont& font, GXModifyType mt);
  // The font's description for a device context of the given vertical resolution (dots per inch).
  LOGFONT GetLogFont(int nLogPixelsY) const;

private:
  std::optional<CString> m_face;
  std::optional<double> m_size;
  std::optional<BOOL> m_bold;
  std::optional<BOOL> m_italic;
};

#define GX_STYLE_ATTRIBUTE(Type, Name, member)                                                    \
  CGXStyle& Set##Name(Type v) { member = v; return *this; }                                       \
  Type Get##Name() const { return member.value_or(Type{}); }                                      \
  BOOL GetInclude##Name() const { return member.has_value(); }                                    \
  CGXStyle& SetInclude##Name(BOOL b) {                                                            \
    if (!b) member.reset(); else if (!member) member = Type{};                                    \
    return *this;                                                                                 \
  }

class CGXStyle {
public:
  GX_STYLE_ATTRIBUTE(CString, Value, m_value)
  CGXStyle& SetValue(LPCTSTR lpsz) { m_value = CString(lpsz); return *this; }
  CGXStyle& SetValue(double d);  // the shortest text that reads back as d, in the C locale
  CGXStyle& SetValue(int n);
  GX_STYLE_ATTRIBUTE(WORD, Control, m_control)                    // cell control id
  GX_STYLE_ATTRIBUTE(BOOL, ReadOnly, m_readOnly)                  // the user cannot change the cell
  GX_STYLE_ATTRIBUTE(BOOL, Enabled, m_enabled)                    // the cell can become current
  GX_STYLE_ATTRIBUTE(UINT, HorizontalAlignment, m_horzAlign)      // DT_LEFT, DT_CENTER, DT_RIGHT
  GX_STYLE_ATTRIBUTE(UINT, VerticalAlignment, m_vertAlign)        // DT_TOP, DT_VCENTER, DT_BOTTOM
  GX_STYLE_ATTRIBUTE(BOOL, WrapText, m_wrapText)                  // long texts break into lines
  GX_STYLE_ATTRIBUTE(COLORREF, TextColor, m_textColor)
  GX_STYLE_ATTRIBUTE(COLORREF, Interior, m_interior)              // the cell's background
  GX_STYLE_ATTRIBUTE(CString, ChoiceList, m_choiceList)           // choices, one per line ("\n")
  CGXStyle& SetChoiceList(LPCTSTR lpsz) { m_choiceList = CString(lpsz); return *this; }
  GX_STYLE_ATTRIBUTE(WORD, BaseStyle, m_baseStyle)                // a style of the styles map below this one

  // Font attributes are included one by one; SetFont merges them into the style's font.
  CGXStyle& SetFont(const CGXFont& font, GXModifyType mt = gxOverride) { m_font.ChangeFont(font, mt); return *this; }
  const CGXFont& GetFont() const { return m_font; }
  BOOL GetIncludeFont() const { return !m_font.IsEmpty(); }

  // Combines another style into this one, attribute by attribute.
  CGXStyle& ChangeStyle(const CGXStyle& style, GXModifyType mt);
  bool IsEmpty() const;

private:
  // Calls f(attribute of s, same attribute of o) for every attribute but the font.
  template <class S, class F> static void ForEachAttribute(S& s, const CGXStyle& o, F&& f);

  std::optional<CString> m_value;
  std::optional<WORD> m_control;
  std::optional<BOOL> m_readOnly;
  std::optional<BOOL> m_enabled;
  std::optional<UINT> m_horzAlign;
  std::optional<UINT> m_vertAlign;
  std::optional<BOOL> m_wrapText;
  std::optional<COLORREF> m_textColor;
  std::optional<COLORREF> m_interior;
  std::optional<CString> m_choiceList;
  std::optional<WORD> m_baseStyle;
  CGXFont m_font;
};

#undef GX_STYLE_ATTRIBUTE
