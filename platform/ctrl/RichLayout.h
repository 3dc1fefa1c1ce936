// Lines of a CRichText laid out on a device: words wrapped at a width, tab stops, indents and
// alignment, each character measured in the font of its format at the device's resolution and
// each picture at its size; and the drawing of those lines, with a selection, onto any DC.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/ctrl/RichText.h"
#include "platform/gdi/DC.h"

class CRichLayout {
public:
  struct Line {
    int nStart = 0;   // first character
    int nEnd = 0;     // after the last character shown (a paragraph mark is not shown)
    int nNext = 0;    // first character of the next line
    int nX = 0;       // the shift of alignment, added to the indent
    int nY = 0;       // top, from the first line laid out
    int nHeight = 0;
    int nAscent = 0;
  };

  // dc measures and gives the resolution (LOGPIXELSX, LOGPIXELSY); it must outlive the layout.
  CRichLayout(const CRichText& text, CDC& dc);
  ~CRichLayout();

  // Lines from nFrom (the start of a line) for a width in device units, while they fit within
  // nMaxHeight (at least one line) and start before nTo (-1: the end). An empty text has one
  // empty line.
  std::vector<Line> Layout(int nFrom, int nWidth, int nMaxHeight = INT_MAX, int nTo = -1);
  int XOf(const Line& line, int nChar);           // from the line's left edge
  int CharAt(const Line& line, int x);            // the caret position nearest to x
  // Draws a line with its top-left corner at (x, y); characters [nSelStart, nSelEnd) in the
  // highlight colours.
  void Draw(CDC& dc, const Line& line, int x, int y, int nSelStart = 0, int nSelEnd = 0);
  int TwipsToX(LONG twips) const;
  int TwipsToY(LONG twips) const;

private:
  struct Font;
  Font& FontOf(uint32_t nFormat);
  int Width(uint32_t nFormat, char c);
  int NextTab(const RichParaFormat& pf, int x) const;
  int PictureHeight(const CRichPicture& picture) const;
  void DrawPicture(CDC& dc, const CRichPicture& picture, const CRect& rc, bool bSelected);
  template <class F> void Walk(const Line& line, F&& visit);

  const CRichText& m_text;
  CDC& m_dc;
  int m_nDpiX, m_nDpiY;
  std::vector<std::unique_ptr<Font>> m_fonts;  // by character format index
};
