/*
 * Breaks formatted text into lines that fit a width and draws them, working in device pixels.
 * Layout fixes the start, end, height and alignment shift of each line; Walk later replays the
 * horizontal positions of one line. XOf, CharAt and Draw all go through Walk, so caret, hit test
 * and painting agree, and Walk has to keep to the indent and tab rules of Layout. Fonts and
 * character widths are measured on m_dc and kept by format index.
 */
#include "platform/ctrl/RichLayout.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/gdi/SysColor.h"

namespace {
constexpr LONG kDefaultTabTwips = 720;
} // namespace

// A font with its measurements in pixels of m_dc; a width of -1 is not measured yet.
struct CRichLayout::Font {
  CFont font;
  std::array<int, 256> widths;
  int nHeight = 0;
  int nAscent = 0;
};

CRichLayout::CRichLayout(const CRichText& text, CDC& dc)
    : m_text(text), m_dc(dc), m_nDpiX(std::max(1, dc.GetDeviceCaps(LOGPIXELSX))), m_nDpiY(std::max(1, dc.GetDeviceCaps(LOGPIXELSY))) {}

CRichLayout::~CRichLayout() = default;

// Multiplied in 64 bits so that large twips values don't overflow; 720 twips at 96 dpi give 48
// pixels.
int CRichLayout::TwipsToX(LONG twips) const { return static_cast<int>(static_cast<long long>(twips) * m_nDpiX / 1440); }
int CRichLayout::TwipsToY(LONG twips) const { return static_cast<int>(static_cast<long long>(twips) * m_nDpiY / 1440); }

// Builds the font on first use. Growing the table moves only the pointers, so references returned
// earlier stay valid. A filled slot is reused as it is, so an index has to go on meaning the same
// format.
CRichLayout::Font& CRichLayout::FontOf(uint32_t nFormat) {
  if (nFormat >= m_fonts.size()) m_fonts.resize(nFormat + 1);
  std::unique_ptr<Font>& slot = m_fonts[nFormat];
  if (!slot) {
    const RichCharFormat& cf = m_text.CharFormat(nFormat);
    slot = std::make_unique<Font>();
    LOGFONT lf{};
    // Negative asks for character height, not cell height; zero would pick a default size, hence
    // at least 1.
    lf.lfHeight = -std::max(1, TwipsToY(cf.nTwips));
    lf.lfWeight = cf.bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = cf.bItalic;
    lf.lfUnderline = cf.bUnderline;
    lf.lfStrikeOut = cf.bStrike;
    std::strncpy(lf.lfFaceName, cf.strFace, LF_FACESIZE - 1);
    slot->font.CreateFontIndirect(&lf);
    slot->widths.fill(-1);
    CFont* old = m_dc.SelectObject(&slot->font);
    TEXTMETRIC tm{};
    m_dc.GetTextMetrics(&tm);
    slot->nHeight = tm.tmHeight;
    slot->nAscent = tm.tmAscent;
    m_dc.SelectObject(old);
  }
  return *slot;
}

// A tab counts 0 here because its width depends on where it starts; Layout and Walk get it from
// NextTab.
int CRichLayout::Width(uint32_t nFormat, char c) {
  if (c == '\r' || c == '\v' || c == '\t') return 0;
  if (const RichPicturePtr& picture = m_text.CharFormat(nFormat).pPicture) return std::max(1, TwipsToX(picture->GetSizeTwips().cx));
  Font& f = FontOf(nFormat);
  // Without the cast, characters above 127 could give a negative index.
  int& w = f.widths[static_cast<unsigned char>(c)];
  if (w < 0) {
    CFont* old = m_dc.SelectObject(&f.font);
    w = m_dc.GetTextExtent(&c, 1).cx;
    m_dc.SelectObject(old);
  }
  return w;
}

// The stop has to lie strictly beyond x, so a tab always advances. Past the paragraph's own stops
// come multiples of the default: with a step of 48, both x = 48 and x = 50 go to 96.
int CRichLayout::NextTab(const RichParaFormat& pf, int x) const {
  for (const LONG t : pf.tabs) {
    const int tx = TwipsToX(t);
    if (tx > x) return tx;
  }
  const int step = std::max(1, TwipsToX(kDefaultTabTwips));
  return (x / step + 1) * step;
}

// A negative nTo means the end of the text. The range is tested only after a line is stored, so
// empty text still gives one line and the last line may run past nTo. To continue on another page,
// start at nNext of the last line returned.
std::vector<CRichLayout::Line> CRichLayout::Layout(int nFrom, int nWidth, int nMaxHeight, int nTo) {
  const std::string& s = m_text.Text();
  const int len = m_text.GetLength();
  nFrom = std::clamp(nFrom, 0, len);
  nTo = nTo < 0 ? len : std::min(nTo, len);
  std::vector<Line> lines;
  int y = 0;
  int pos = nFrom;
  while (true) {
    const int paraStart = m_text.ParagraphStart(pos);
    const int paraEnd = m_text.ParagraphEnd(pos);
    const RichParaFormat& pf = m_text.ParaFormatAt(pos);
    const int right = nWidth - TwipsToX(pf.nRightIndent);
    // Paragraph after paragraph, line after line, until the height or the range is used up.
    while (true) {
      Line line;
      line.nStart = pos;
      // Only the line at the paragraph's start gets the plain indent; one after a '\v' or a wrap
      // adds nOffset.
      const int indent = TwipsToX(pos == paraStart ? pf.nStartIndent : pf.nStartIndent + pf.nOffset);
      int x = indent, lastBreak = -1, widthAtBreak = 0, end = paraEnd, next = paraEnd < len ? paraEnd + 1 : paraEnd;
      for (int i = pos; i < paraEnd; ++i) {
        const char c = s[static_cast<size_t>(i)];
        if (c == '\v') {
          end = i;
          next = i + 1;
          break;
        }
        if (c == '\t') {
          x = NextTab(pf, x);
          continue;
        }
        const int w = Width(m_text.CharFormatIndexAt(i), c);
        // Blanks may hang over the right edge. The test i > pos keeps at least one character on
        // each line, without which the loop would not advance. With letters of 10, a blank of 5
        // and right = 40, "ab cd" reaches 45 at d, so the line ends after the blank with x = 25.
        if (x + w > right && i > pos && c != ' ') {
          end = lastBreak > pos ? lastBreak : i;
          next = end;
          if (lastBreak > pos) x = widthAtBreak;
          break;
        }
        x += w;
        if (c == ' ') {
          lastBreak = i + 1;
          widthAtBreak = x;
        }
      }
      line.nEnd = end;
      line.nNext = next;
      // Height: the tallest font of the line, or of the mark it ends with; pictures stand on the
      // base line.
      const int hEnd = std::min(std::max(end, pos + 1), len);
      // An empty line is measured by the character at pos, its mark; at the end of the text the
      // last character serves, and in empty text format 0.
      const int hStart = pos < hEnd ? pos : std::max(0, len - 1);
      int descent = 0;
      for (int i = hStart; i < std::max(hEnd, hStart + 1); ++i) {
        const uint32_t format = len > 0 ? m_text.CharFormatIndexAt(i) : 0;
        if (const RichPicturePtr& picture = m_text.CharFormat(format).pPicture) {
          line.nAscent = std::max(line.nAscent, PictureHeight(*picture));
          continue;
        }
        Font& f = FontOf(format);
        line.nHeight = std::max(line.nHeight, f.nHeight);
        line.nAscent = std::max(line.nAscent, f.nAscent);
        descent = std::max(descent, f.nHeight - f.nAscent);
      }
      // A picture of 100 beside a font 16 high with ascent 13 gives ascent 100, descent 3 and
      // height 103.
      line.nHeight = std::max(line.nHeight, line.nAscent + descent);
      // Alignment by the width of what shows, without the blanks it ends with.
      int shown = x;
      for (int i = end; i > pos && s[static_cast<size_t>(i - 1)] == ' '; --i) shown -= Width(m_text.CharFormatIndexAt(i - 1), ' ');
      // In the "ab cd" case the blank comes off, leaving 20 shown and 20 spare: centred shifts by
      // 10, right-aligned by 20.
      const int spare = std::max(0, right - shown);
      line.nX = pf.wAlignment == 3 ? spare / 2 : pf.wAlignment == 2 ? spare : 0;
      // The first line is kept even when too high, so every page makes progress.
      if (!lines.empty() && y + line.nHeight > nMaxHeight) return lines;
      line.nY = y;
      y += line.nHeight;
      lines.push_back(line);
      pos = next;
      if (pos >= nTo) return lines;
      if (end == paraEnd) break;  // on to the next paragraph
    }
  }
}

int CRichLayout::PictureHeight(const CRichPicture& picture) const { return std::max(1, TwipsToY(picture.GetSizeTwips().cy)); }

// The picture stretched over rc; a selected one in a frame of the highlight colour.
void CRichLayout::DrawPicture(CDC& dc, const CRichPicture& picture, const CRect& rc, bool bSelected) {
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* old = memory.SelectObject(&picture.Bitmap());
  const CSize pixels = picture.GetPixelSize();
  dc.StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &memory, 0, 0, pixels.cx, pixels.cy, SRCCOPY);
  // The picture's bitmap has to leave the memory DC before that DC goes, and can't be selected
  // into another until then.
  memory.SelectObject(old);
  if (!bSelected) return;
  // Capped at half the picture's size so that the frame stays inside small pictures.
  const int edge = std::max(1, std::min({TwipsToX(30), rc.Width() / 2, rc.Height() / 2}));
  const COLORREF cr = GetSysColor(COLOR_HIGHLIGHT);
  dc.FillSolidRect(rc.left, rc.top, rc.Width(), edge, cr);
  dc.FillSolidRect(rc.left, rc.bottom - edge, rc.Width(), edge, cr);
  dc.FillSolidRect(rc.left, rc.top, edge, rc.Height(), cr);
  dc.FillSolidRect(rc.right - edge, rc.top, edge, rc.Height(), cr);
}

// Calls visit with index, x and width for each character, then once more for nEnd with width 0,
// which gives the position behind the last one.
template <class F> void CRichLayout::Walk(const Line& line, F&& visit) {
  const std::string& s = m_text.Text();
  const RichParaFormat& pf = m_text.ParaFormatAt(line.nStart);
  const int paraStart = m_text.ParagraphStart(line.nStart);
  int x = TwipsToX(line.nStart == paraStart ? pf.nStartIndent : pf.nStartIndent + pf.nOffset) + line.nX;
  for (int i = line.nStart; i < line.nEnd; ++i) {
    const char c = s[static_cast<size_t>(i)];
    // Layout placed tabs before alignment was known, so nX is taken off for the lookup and added
    // again: x = 30 with nX = 10 looks up 20, finds 48 and ends at 58.
    const int w = c == '\t' ? NextTab(pf, x - line.nX) + line.nX - x : Width(m_text.CharFormatIndexAt(i), c);
    visit(i, x, w);
    x += w;
  }
  visit(line.nEnd, x, 0);
}

// A position beyond the line gives its end, one before it gives 0.
int CRichLayout::XOf(const Line& line, int nChar) {
  int at = 0;
  Walk(line, [&](int i, int x, int) {
    if (i <= nChar) at = x;
  });
  return at;
}

// Picks the nearest character edge, possibly nEnd; on a tie the left one wins. With edges at 0 and
// 10, a hit at 5 gives the first, at 6 the second.
int CRichLayout::CharAt(const Line& line, int xHit) {
  int best = line.nStart;
  int bestDist = INT_MAX;
  Walk(line, [&](int i, int x, int) {
    if (std::abs(x - xHit) < bestDist) {
      bestDist = std::abs(x - xHit);
      best = i;
    }
  });
  return best;
}

// y0 is the top of this line, as nY is not added here; nSelEnd is exclusive.
void CRichLayout::Draw(CDC& dc, const Line& line, int x0, int y0, int nSelStart, int nSelEnd) {
  const std::string& s = m_text.Text();
  dc.SetBkMode(TRANSPARENT);
  // Segments of one format between tabs, drawn as one text each.
  int segStart = -1, segX = 0;
  auto flush = [&](int end) {
    if (segStart < 0 || end <= segStart) return;
    const uint32_t fmt = m_text.CharFormatIndexAt(segStart);
    const RichCharFormat& cf = m_text.CharFormat(fmt);
    Font& f = FontOf(fmt);
    const bool selected = segStart >= nSelStart && segStart < nSelEnd;
    CFont* old = dc.SelectObject(&f.font);
    dc.SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : cf.bAutoColor ? GetSysColor(COLOR_WINDOWTEXT) : cf.crText);
    // Lowers smaller fonts so that all segments share the line's base line.
    dc.TextOut(x0 + segX, y0 + line.nAscent - f.nAscent, s.data() + segStart, end - segStart);
    dc.SelectObject(old);
  };
  Walk(line, [&](int i, int x, int w) {
    const bool tab = i < line.nEnd && s[static_cast<size_t>(i)] == '\t';
    const RichCharFormat* cf = i < line.nEnd ? &m_text.CharFormatAt(i) : nullptr;
    const bool picture = cf && cf->pPicture;
    const bool selected = i >= nSelStart && i < nSelEnd;
    // A segment is cut wherever format or selection changes, so flush can judge it by its first
    // character. The nEnd test comes first because there may be no character there to look up.
    if (segStart >= 0 && (i == line.nEnd || tab || picture || m_text.CharFormatIndexAt(i) != m_text.CharFormatIndexAt(segStart) ||
                          selected != (segStart >= nSelStart && segStart < nSelEnd))) {
      flush(i);
      segStart = -1;
    }
    if (i == line.nEnd) return;
    // Backgrounds are filled character by character before flush writes the segment's text over
    // them.
    if (selected) dc.FillSolidRect(x0 + x, y0, std::max(w, 1), line.nHeight, GetSysColor(COLOR_HIGHLIGHT));
    else if (cf->bBack) dc.FillSolidRect(x0 + x, y0, w, line.nHeight, cf->crBack);
    if (picture) {
      DrawPicture(dc, *cf->pPicture, CRect(CPoint(x0 + x, y0 + line.nAscent - PictureHeight(*cf->pPicture)), CSize(w, PictureHeight(*cf->pPicture))), selected);
      return;
    }
    if (!tab && segStart < 0) {
      segStart = i;
      segX = x;
    }
  });
}
