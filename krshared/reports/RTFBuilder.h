// CRTFBuilder: composes a report as Rich Text Format. The caller sets character attributes,
// registers fonts and colours (before the first text: the tables are written when the document
// starts) and appends text; each line of the text becomes a paragraph prefixed by the current
// attributes, and the document is closed ("}") after every append. Text goes in unchanged, so
// that it may carry RTF control words: text that is data goes through RTFEscapeText first.
// Building is linear in the size of the report.
#pragma once

#include <string>

#include "krshared/reports/RTFTextAttributes.h"
#include "platform/Array.h"
#include "platform/List.h"
#include "platform/String.h"
#include "platform/Types.h"

class CRichEditCtrl;

using CRTFFontArray = CStringArray;
using CRTFColorArray = CArray<COLORREF, COLORREF>;

class CRTFBuilder {
public:
  CRTFBuilder();  // font "Arial"; colours black, red, green, blue; size 24 (12 pt)
  ~CRTFBuilder() = default;
  CRTFBuilder(const CRTFBuilder&) = delete;
  CRTFBuilder& operator=(const CRTFBuilder&) = delete;

  // Appends text: every CR, LF and CR LF pair's character becomes a line end (so CR LF gives two),
  // every line end a paragraph; a tab is written as "\tab ". A piece that contains "\ql", "\qc"
  // or "\qr" sets the alignment for it and what follows.
  CRTFBuilder& operator+=(const char* text);
  CRTFBuilder& operator<<(const char* text) { return *this += text; }
  CRTFBuilder& operator<<(int nValue);     // "%d"
  CRTFBuilder& operator<<(ULONG nValue);   // "%lu" (32 bits)
  CRTFBuilder& operator<<(double dValue);  // "%.4g"

  // Streams the document into the control at its selection as RTF and empties it; the next
  // append starts a new document. The tables, attributes and stack stay.
  CRTFBuilder& Write(CRichEditCtrl& ctrl);
  CRTFBuilder& operator>>(CRichEditCtrl& ctrl) { return Write(ctrl); }

  operator CString() const { return m_strText; }   // the document, closed; empty before any text
  CRTFBuilder& operator=(const CString& text);     // replaces the document
  const CString& GetText() const { return m_strText; }

  CRTFBuilder& AddFont(const char* name);
  CRTFBuilder& Font(const CString& name);  // the first entry of that name (case-sensitive), else a new one
  CRTFBuilder& Size(int nHalfPoints);
  CRTFBuilder& Bold(int bOn);
  CRTFBuilder& Italic(int bOn);
  CRTFBuilder& Underline(int bOn);
  CRTFBuilder& Strike(int bOn);
  CRTFBuilder& AddColor(COLORREF color);   // appended even when already present
  CRTFBuilder& Color(COLORREF color);      // the first equal entry, else a new one
  CRTFBuilder& BackColor(COLORREF color);  // likewise, for the background
  CRTFBuilder& Black() { return SelectColor(0); }
  CRTFBuilder& Red() { return SelectColor(1); }
  CRTFBuilder& Green() { return SelectColor(2); }
  CRTFBuilder& Blue() { return SelectColor(3); }
  int ColorCount() const { return static_cast<int>(m_arColors.GetSize()); }
  CRTFBuilder& AddTabStop(LONG nTwips);
  CRTFBuilder& ClearTabStops();
  CRTFBuilder& Alignment(int nAlignment);  // & 3: 0 left, 1 centre, 2 right, 3 unchanged
  CRTFBuilder& Push();                     // saves the current attributes
  CRTFBuilder& Pull();                     // restores the last saved; invalid-argument when none

  const CRTFTextAttributes& Attributes() const { return m_attributes; }

private:
  CRTFBuilder& SelectColor(int nIndex);
  int ColorIndex(COLORREF color);
  void StartDocument(std::string& out) const;

  CString m_strText;
  CRTFTextAttributes m_attributes;
  CRTFFontArray m_arFonts;
  CRTFColorArray m_arColors;
  CList<CRTFTextAttributes, const CRTFTextAttributes&> m_stack{10};
};

// Text that is data, not RTF, made safe to append: "\", "{" and "}" get a backslash, and each
// character above 127 becomes \'xx, its code in the system code page (Windows-1252).
CString RTFEscapeText(const char* text);
