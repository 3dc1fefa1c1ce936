/*
 * Turns RTF or plain text into a CRichText, and a range of a CRichText into RTF. RtfRead sends
 * input that does not start with {\rtf to PlainRead and the rest to Reader, a one-pass parser with
 * a stack of group states: an opening brace copies the top state, control words change the copy
 * and a closing brace drops it. Document characters pass through Char and Emit into a pending run,
 * which Flush appends when the formats change. RtfWrite builds the body first, since that fills
 * the font and colour tables that must stand before it.
 */
#include "platform/ctrl/RichTextRtf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/gdi/Picture.h"

namespace {

constexpr int kMaxWordLength = 32;
// The cap on a number in the input. It fits a LONG with either sign, and the product of two such
// numbers, 10^18, fits the 64-bit arithmetic of EndPicture.
constexpr LONG kMaxParameter = 1'000'000'000;

// Unicode code points of the cp1252 bytes 0x80-0x9F (0 where the code page has none).
constexpr unsigned kCp1252High[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char FromUnicode(long code) {
  if (code < 0) code += 65536;
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == static_cast<unsigned>(code)) return static_cast<char>(0x80 + i);
  return '?';
}

enum class Dest { Text, Skip, FontTable, ColorTable, Picture };

struct GroupState {
  Dest dest = Dest::Text;
  RichCharFormat cf;
  RichParaFormat pf;
  int nUnicodeSkip = 1;  // characters that stand in for each \u
  int nFont = 0;         // the font number being defined in the font table
};

// A \pict group being read: its kind, sizes and data.
struct PictureGroup {
  PictureFormat format = PictureFormat::unknown;  // \pngblip or \jpegblip; others are skipped
  size_t nDepth = 0;                              // the group's level in the stack
  LONG nGoalX = 0, nGoalY = 0;                    // twips
  LONG nScaleX = 100, nScaleY = 100;              // per cent
  std::string data;
  int nHigh = -1;         // the first hex digit of a byte being read
  bool bTooLong = false;  // more data than a picture may have
};

// Destinations whose text is not part of the document.
const std::set<std::string, std::less<>> kSkipped = {
    "author", "buptim", "colorschememapping", "comment", "creatim", "datastore", "doccomm", "filetbl", "fldinst",
    "footer", "footerf", "footerl", "footerr", "footnote", "header", "headerf", "headerl", "headerr", "info", "keywords",
    "latentstyles", "listoverridetable", "listtable", "nonshppict", "object", "operator", "pntext", "pntxta",
    "pntxtb", "printim", "private", "revtbl", "revtim", "rsidtbl", "shpinst", "stylesheet", "subject", "themedata",
    "title", "xmlnstbl", "generator", "mmathPr", "objdata", "bkmkstart", "bkmkend", "template", "userprops"};

// Serves one input, which must begin with a brace: that brace lifts the stack to two entries, and
// Run stops as soon as a closing brace brings it back to one, so Top always has an entry to
// return.
class Reader {
public:
  Reader(std::string_view rtf, CRichText& text) : m_in(rtf), m_text(text) {}

  bool Run() {
    m_text.Clear();
    m_stack.push_back(GroupState{});
    m_stack.back().cf = Plain();
    m_defaultFont = "Arial";
    bool ok = true;
    while (m_pos < m_in.size() && ok) {
      const char c = m_in[m_pos++];
      switch (c) {
      case '{':
        if (m_stack.size() >= static_cast<size_t>(kMaxRtfGroupDepth)) ok = false;
        else m_stack.push_back(m_stack.back());
        break;
      case '}':
        Flush();
        m_stack.pop_back();
        // nDepth is the stack's size inside the \pict group. With 3 there, closing a nested group
        // takes the size from 4 to 3 and the picture goes on; closing the group itself leaves 2
        // and ends it.
        if (m_picture && m_stack.size() < m_picture->nDepth) EndPicture();
        if (m_stack.size() == 1) m_pos = m_in.size();  // the document's group is closed
        break;
      case '\\': ControlWord(); break;
      case '\r':
      case '\n':
      case '\0': break;
      default: Char(c); break;
      }
    }
    Flush();
    return ok;
  }

private:
  std::string_view m_in;
  size_t m_pos = 0;
  CRichText& m_text;
  std::vector<GroupState> m_stack;
  std::map<LONG, CString> m_fonts;
  std::vector<std::pair<bool, COLORREF>> m_colors;  // (auto, colour)
  COLORREF m_crBuilding = 0;
  // Set when a red, green or blue was read since the last ';'. An entry without one is the
  // automatic colour.
  bool m_bColorSet = false;
  CString m_defaultFont;
  // From \deff, which has to come before the font table, where a name is matched to it.
  LONG m_nDefaultFontNumber = 0;
  std::string m_fontName;
  std::string m_pending;  // text in the current formats, not yet appended
  RichCharFormat m_pendingCf;
  RichParaFormat m_pendingPf;
  int m_nSkipChars = 0;  // characters still to skip after a \u
  std::optional<PictureGroup> m_picture;

  GroupState& Top() { return m_stack.back(); }

  RichCharFormat Plain() const {
    RichCharFormat cf;
    cf.strFace = m_defaultFont.IsEmpty() ? CString("Arial") : m_defaultFont;
    return cf;
  }

  void Flush() {
    if (m_pending.empty()) return;
    const uint32_t cf = m_text.AddCharFormat(m_pendingCf);
    const uint32_t pf = m_text.AddParaFormat(m_pendingPf);
    m_text.Append(m_pending, cf, pf);
    m_pending.clear();
  }

  // A character of the document in the group's formats; a paragraph mark takes the paragraph
  // format of the moment.
  void Emit(char c) {
    GroupState& g = Top();
    if (g.dest != Dest::Text) return;
    if (!m_pending.empty() && (m_pendingCf != g.cf || m_pendingPf != g.pf)) Flush();
    m_pendingCf = g.cf;
    m_pendingPf = g.pf;
    m_pending += c;
  }

  void Char(char c) {
    if (m_nSkipChars > 0) {
      --m_nSkipChars;
      return;
    }
    GroupState& g = Top();
    switch (g.dest) {
    case Dest::Text:
      // Other control characters are dropped, even when escaped, so a kRichObjectChar gets into
      // the text only through EndPicture.
      if (c == '\t') Emit('\t');
      else if (static_cast<unsigned char>(c) >= 0x20) Emit(c);
      break;
    case Dest::FontTable:
      // A name ends at ';' and belongs to the number the last \f of the group gave. The default
      // font's name also serves Plain and font numbers that are not in the table.
      if (c == ';') {
        const CString name(m_fontName);
        if (!m_fonts.count(g.nFont)) m_fonts[g.nFont] = name;
        if (g.nFont == m_nDefaultFontNumber) m_defaultFont = name;
        m_fontName.clear();
      } else if (m_fontName.size() < 64 && static_cast<unsigned char>(c) >= 0x20) {
        m_fontName += c;
      }
      break;
    case Dest::ColorTable:
      if (c == ';') {
        m_colors.emplace_back(!m_bColorSet, m_crBuilding);
        m_crBuilding = 0;
        m_bColorSet = false;
      }
      break;
    case Dest::Picture: PictureHex(c); break;
    case Dest::Skip: break;
    }
  }

  void PictureHex(char c) {
    PictureGroup& p = *m_picture;
    if (!std::isxdigit(static_cast<unsigned char>(c))) return;
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    // Two digits make a byte: "89" keeps 8 in nHigh, then stores 8 * 16 + 9 = 137. Line ends and
    // blanks between digits have been passed over above.
    if (p.nHigh < 0) {
      p.nHigh = digit;
      return;
    }
    // Past the limit bytes are no longer stored, and the flag makes EndPicture drop the whole
    // picture instead of decoding a cut one.
    if (p.data.size() < kMaxPictureBytes) p.data += static_cast<char>(p.nHigh * 16 + digit);
    else p.bTooLong = true;
    p.nHigh = -1;
  }

  // At the end of a \pict group: the picture as one character in the formats of the group around
  // it, when it is a PNG or JPEG picture of a sane size that decodes; otherwise nothing.
  void EndPicture() {
    const PictureGroup p = std::move(*m_picture);
    m_picture.reset();
    if (p.format == PictureFormat::unknown || p.bTooLong || Top().dest != Dest::Text) return;
    // A goal of 1500 twips at 50 per cent gives 750. A goal of 0 stays 0, and Create then uses the
    // size in pixels.
    const long long cx = static_cast<long long>(p.nGoalX) * p.nScaleX / 100, cy = static_cast<long long>(p.nGoalY) * p.nScaleY / 100;
    if (cx > kMaxPictureTwips || cy > kMaxPictureTwips) return;
    CBitmap bitmap;
    const auto* bytes = reinterpret_cast<const BYTE*>(p.data.data());
    if (DecodePicture(std::span<const BYTE>(bytes, p.data.size()), bitmap, p.format) != PictureResult::ok) return;
    RichPicturePtr picture = CRichPicture::Create(bitmap.GetSafeHandle(), static_cast<LONG>(cx), static_cast<LONG>(cy));
    if (!picture) return;
    RichCharFormat cf = Top().cf;
    cf.pPicture = std::move(picture);
    Flush();
    m_pendingCf = cf;
    m_pendingPf = Top().pf;
    m_pending += kRichObjectChar;
    Flush();
  }

  // Words of a \pict group: its kind, sizes and binary data.
  void PictureWord(const std::string& w, bool hasParam, LONG param) {
    PictureGroup& p = *m_picture;
    if (w == "pngblip") p.format = PictureFormat::png;
    else if (w == "jpegblip") p.format = PictureFormat::jpeg;
    else if (w == "picwgoal") p.nGoalX = std::max<LONG>(param, 0);
    else if (w == "pichgoal") p.nGoalY = std::max<LONG>(param, 0);
    else if (w == "picscalex" && hasParam && param > 0) p.nScaleX = param;
    else if (w == "picscaley" && hasParam && param > 0) p.nScaleY = param;
    else if (w == "bin" && param > 0) {
      // Binary data starts at m_pos, since ControlWord has taken the one blank after the number.
      // The count is cut at the end of the input, and the data is passed over even when too long,
      // so that its bytes are not read as RTF.
      const size_t n = std::min(m_in.size() - m_pos, static_cast<size_t>(param));
      if (p.data.size() + n <= kMaxPictureBytes) p.data.append(m_in.substr(m_pos, n));
      else p.bTooLong = true;
      m_pos += n;
    }
  }

  // Reads what follows a backslash: one symbol, or letters with an optional number and one blank
  // that ends the word. In "\fs24 x" the word is fs, the number 24, and the text goes on at x.
  void ControlWord() {
    if (m_pos >= m_in.size()) return;
    const char c = m_in[m_pos];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++m_pos;
      Symbol(c);
      return;
    }
    std::string word;
    while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos]))) {
      if (word.size() < static_cast<size_t>(kMaxWordLength)) word += m_in[m_pos];
      ++m_pos;
    }
    bool hasParam = false;
    bool negative = false;
    LONG param = 0;
    if (m_pos < m_in.size() && m_in[m_pos] == '-') {
      negative = true;
      ++m_pos;
    }
    while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_pos]))) {
      hasParam = true;
      // The sum is made in 64 bits and cut to the limit at each digit, so a long row of digits
      // cannot overflow.
      param = static_cast<LONG>(std::min<long long>(kMaxParameter, param * 10LL + (m_in[m_pos] - '0')));
      ++m_pos;
    }
    if (negative) param = -param;
    if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
    Word(word, hasParam, param);
  }

  void Symbol(char c) {
    switch (c) {
    case '\\':
    case '{':
    case '}': Char(c); break;
    // \'e9 gives the byte 0xE9. With fewer than two hex digits nothing is added.
    case '\'': {
      int value = 0, digits = 0;
      while (digits < 2 && m_pos < m_in.size() && std::isxdigit(static_cast<unsigned char>(m_in[m_pos]))) {
        const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(m_in[m_pos++])));
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : h - 'a' + 10);
        ++digits;
      }
      if (digits == 2) Char(static_cast<char>(value));
      break;
    }
    case '~': Char('\xA0'); break;
    case '_': Char('-'); break;
    // The group goes to Skip before its word is read; from there only shppict can bring it back.
    case '*':
      // An optional destination: skipped.
      if (m_pos < m_in.size() && m_in[m_pos] == '\\' && m_pos + 1 < m_in.size() &&
          std::isalpha(static_cast<unsigned char>(m_in[m_pos + 1])))
        Top().dest = Dest::Skip;
      break;
    case '\r':
    case '\n': Word("par", false, 0); break;
    default: break;  // \- \| \: and the unknown
    }
  }

  COLORREF Color(LONG n, bool& isAuto) const {
    if (n < 0 || static_cast<size_t>(n) >= m_colors.size()) {
      isAuto = true;
      return 0;
    }
    isAuto = m_colors[static_cast<size_t>(n)].first;
    return m_colors[static_cast<size_t>(n)].second;
  }

  // Acts on a control word. The destination is asked first, because a word can mean different
  // things in each: \f names the font being defined in the font table and selects one in the text.
  void Word(const std::string& w, bool hasParam, LONG param) {
    GroupState& g = Top();
    const bool on = !hasParam || param != 0;
    if (g.dest == Dest::Skip) {
      // The bytes of \bin are jumped over, as a brace among them would upset the group stack.
      if (w == "bin" && param > 0) m_pos = std::min(m_in.size(), m_pos + static_cast<size_t>(param));
      // The picture of a drawing object, which readers that know pictures read.
      if (w == "shppict" && m_stack.size() >= 2 && m_stack[m_stack.size() - 2].dest == Dest::Text) g.dest = Dest::Text;
      return;
    }
    if (g.dest == Dest::Picture) {
      PictureWord(w, hasParam, param);
      return;
    }
    if (w == "pict") {
      Flush();
      g.dest = Dest::Picture;
      m_picture.emplace();
      m_picture->nDepth = m_stack.size();
      return;
    }
    if (kSkipped.count(w)) {
      Flush();
      g.dest = Dest::Skip;
      return;
    }
    if (g.dest == Dest::FontTable) {
      if (w == "f") g.nFont = param;
      return;
    }
    if (g.dest == Dest::ColorTable) {
      const BYTE v = static_cast<BYTE>(std::clamp<LONG>(param, 0, 255));
      if (w == "red") m_crBuilding = (m_crBuilding & 0xFFFF00) | v;
      else if (w == "green") m_crBuilding = (m_crBuilding & 0xFF00FF) | (static_cast<COLORREF>(v) << 8);
      else if (w == "blue") m_crBuilding = (m_crBuilding & 0x00FFFF) | (static_cast<COLORREF>(v) << 16);
      else return;
      m_bColorSet = true;
      return;
    }
    if (w == "fonttbl") {
      Flush();
      g.dest = Dest::FontTable;
    } else if (w == "colortbl") {
      Flush();
      g.dest = Dest::ColorTable;
    } else if (w == "deff") {
      m_nDefaultFontNumber = param;
    } else if (w == "par") {
      Emit('\r');
    } else if (w == "line") {
      Emit('\v');
    } else if (w == "tab") {
      Emit('\t');
    } else if (w == "u") {
      Char(FromUnicode(param));
      m_nSkipChars = g.nUnicodeSkip;
    } else if (w == "uc") {
      g.nUnicodeSkip = std::clamp<LONG>(param, 0, 10);
    } else if (w == "emdash") {
      Char('\x97');
    } else if (w == "endash") {
      Char('\x96');
    } else if (w == "bullet") {
      Char('\x95');
    } else if (w == "lquote") {
      Char('\x91');
    } else if (w == "rquote") {
      Char('\x92');
    } else if (w == "ldblquote") {
      Char('\x93');
    } else if (w == "rdblquote") {
      Char('\x94');
    } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
      Char(' ');
    } else if (w == "bin") {
      if (param > 0) m_pos = std::min(m_in.size(), m_pos + static_cast<size_t>(param));
    } else if (w == "plain") {
      g.cf = Plain();
    } else if (w == "b") {
      g.cf.bBold = on;
    } else if (w == "i") {
      g.cf.bItalic = on;
    } else if (w == "ul") {
      g.cf.bUnderline = on;
    } else if (w == "ulnone") {
      g.cf.bUnderline = false;
    } else if (w == "strike") {
      g.cf.bStrike = on;
    } else if (w == "f") {
      auto it = m_fonts.find(param);
      g.cf.strFace = it != m_fonts.end() && !it->second.IsEmpty() ? it->second : Plain().strFace;
    } else if (w == "fs") {
      // \fs counts half-points of 10 twips: \fs24 gives 240. The cap keeps the height at 32760 at
      // most.
      if (param > 0) g.cf.nTwips = std::min<LONG>(param, 3276) * 10;
    } else if (w == "cf") {
      g.cf.crText = Color(param, g.cf.bAutoColor);
    } else if (w == "cb" || w == "highlight") {
      // Index 0 is the automatic colour: no background of its own.
      bool isAuto = true;
      g.cf.crBack = param > 0 ? Color(param, isAuto) : 0xFFFFFF;
      g.cf.bBack = param > 0 && !isAuto;
    } else if (w == "pard") {
      g.pf = RichParaFormat{};
    } else if (w == "ql" || w == "qj") {
      g.pf.wAlignment = 1;
    } else if (w == "qr") {
      g.pf.wAlignment = 2;
    } else if (w == "qc") {
      g.pf.wAlignment = 3;
    } else if (w == "li") {
      // \li is where the following lines start; \fi is the first line relative to it.
      g.pf.nStartIndent = param - g.pf.nOffset;
    } else if (w == "fi") {
      // The position of the following lines is kept while the first line moves. \li720 and \fi-360
      // in either order end with nStartIndent 360 and nOffset 360: the first line at 360, the
      // others at 720.
      const LONG li = g.pf.nStartIndent + g.pf.nOffset;
      g.pf.nOffset = -param;
      g.pf.nStartIndent = li + param;
    } else if (w == "ri") {
      g.pf.nRightIndent = param;
    } else if (w == "tx") {
      if (g.pf.tabs.size() < static_cast<size_t>(kMaxRichTabStops) && param >= 0) g.pf.tabs.push_back(param);
    }
    // any other word changes nothing
  }
};

void AppendWord(std::string& out, const char* word, long value) {
  out += '\\';
  out += word;
  out += std::to_string(value);
}

// Escapes text so that the reader gets it back: a brace or backslash gets a backslash, and byte
// 0xE9 becomes \'e9. The blank after \tab and \line ends the word and is taken with it. Other
// control characters are left out.
void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c == '\v') {
      out += "\\line ";
    } else if (u >= 0x80) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", u);
      out += hex;
    } else if (u >= 0x20) {
      out += c;
    }
  }
}

// A picture as a PNG in hex, 64 bytes a line.
void AppendPicture(std::string& out, const CRichPicture& picture) {
  static constexpr char kHex[] = "0123456789abcdef";
  const CSize pixels = picture.GetPixelSize(), twips = picture.GetSizeTwips();
  out += "{\\pict\\pngblip";
  AppendWord(out, "picw", pixels.cx);
  AppendWord(out, "pich", pixels.cy);
  AppendWord(out, "picwgoal", twips.cx);
  AppendWord(out, "pichgoal", twips.cy);
  const std::string& png = picture.Png();
  for (size_t i = 0; i < png.size(); ++i) {
    // The break before the first byte also ends the number of \pichgoal; without it the digits 89
    // after 1500 would be read as 150089.
    if (i % 64 == 0) out += "\r\n";
    const auto b = static_cast<unsigned char>(png[i]);
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  out += "}";
}

} // namespace

// Reads text that is not RTF in the default formats, index 0 after Clear. CR LF, a lone CR and a
// lone LF each make one mark, so "a\r\nb" becomes "a\rb"; control characters other than the tab
// are dropped.
void PlainRead(std::string_view in, CRichText& text) {
  text.Clear();
  std::string plain;
  plain.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') plain += '\r';
    else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) plain += c;
  }
  text.Append(plain, 0, 0);
}

// The result is false only when groups nest too deep, and what was read until then stays in the
// text. Plain text gives true.
bool RtfRead(std::string_view rtf, CRichText& text) {
  size_t start = 0;
  while (start < rtf.size() && std::isspace(static_cast<unsigned char>(rtf[start]))) ++start;
  if (rtf.substr(start, 5) != "{\\rtf") {
    PlainRead(rtf, text);
    return true;
  }
  return Reader(rtf.substr(start), text).Run();
}

std::string RtfWrite(const CRichText& text, int nStart, int nEnd) {
  nStart = std::clamp(nStart, 0, text.GetLength());
  nEnd = std::clamp(nEnd, nStart, text.GetLength());
  // The tables of what is used.
  std::vector<CString> fonts;
  std::vector<COLORREF> colors;
  // Gives the place of a face in the table, adding it at first use, so the first face used is font
  // 0, the default named in the header.
  auto fontIndex = [&](const CString& face) {
    for (size_t i = 0; i < fonts.size(); ++i)
      if (fonts[i] == face) return static_cast<int>(i);
    fonts.push_back(face);
    return static_cast<int>(fonts.size() - 1);
  };
  auto colorIndex = [&](COLORREF cr) {
    for (size_t i = 0; i < colors.size(); ++i)
      if (colors[i] == cr) return static_cast<int>(i) + 1;  // 0 is the automatic colour
    colors.push_back(cr);
    return static_cast<int>(colors.size());
  };
  std::string body;
  body.reserve(static_cast<size_t>(nEnd - nStart) * 11 / 10 + 64);
  const RichParaFormat* pf = nullptr;
  uint32_t lastCf = UINT32_MAX;
  bool paraOpen = false;
  for (int i = nStart; i < nEnd;) {
    // A paragraph's format is written in full after \pard, at its first character in the range.
    // The character format follows again too, because lastCf is reset.
    if (!paraOpen) {
      pf = &text.ParaFormatAt(i);
      body += "\\pard";
      if (pf->wAlignment == 2) body += "\\qr";
      else if (pf->wAlignment == 3) body += "\\qc";
      if (pf->nStartIndent + pf->nOffset) AppendWord(body, "li", pf->nStartIndent + pf->nOffset);
      if (pf->nOffset) AppendWord(body, "fi", -pf->nOffset);
      if (pf->nRightIndent) AppendWord(body, "ri", pf->nRightIndent);
      for (const LONG t : pf->tabs) AppendWord(body, "tx", t);
      paraOpen = true;
      lastCf = UINT32_MAX;
    }
    // A run ends at a change of format or at a paragraph mark. When a mark comes first, j stays at
    // i and the step after the run takes the mark, so each pass moves on.
    int j = i;
    const uint32_t cfIndex = text.CharFormatIndexAt(i);
    while (j < nEnd && text.CharFormatIndexAt(j) == cfIndex && text.Text()[static_cast<size_t>(j)] != '\r') ++j;
    if (j > i) {
      if (cfIndex != lastCf) {
        const RichCharFormat& cf = text.CharFormat(cfIndex);
        // \plain clears what the run before it set, so only attributes that are on need a word.
        body += "\\plain";
        AppendWord(body, "f", fontIndex(cf.strFace));
        AppendWord(body, "fs", cf.nTwips / 10);
        if (cf.bBold) body += "\\b";
        if (cf.bItalic) body += "\\i";
        if (cf.bUnderline) body += "\\ul";
        if (cf.bStrike) body += "\\strike";
        if (!cf.bAutoColor) AppendWord(body, "cf", colorIndex(cf.crText));
        if (cf.bBack) AppendWord(body, "highlight", colorIndex(cf.crBack));
        body += ' ';
        lastCf = cfIndex;
      }
      if (const RichPicturePtr& picture = text.CharFormat(cfIndex).pPicture)
        for (int k = i; k < j; ++k) AppendPicture(body, *picture);
      else
        AppendEscaped(body, std::string_view(text.Text()).substr(static_cast<size_t>(i), static_cast<size_t>(j - i)));
    }
    if (j < nEnd && text.Text()[static_cast<size_t>(j)] == '\r') {
      body += "\\par\r\n";
      paraOpen = false;
      ++j;
    }
    i = j;
  }
  // A range that is empty or has only paragraph marks uses no face, yet \deff0 needs a font 0.
  if (fonts.empty()) fontIndex(text.GetLength() > 0 ? text.CharFormatAt(0).strFace : CString("Arial"));
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (size_t i = 0; i < fonts.size(); ++i) {
    out += '{';
    AppendWord(out, "f", static_cast<long>(i));
    out += "\\fnil ";
    AppendEscaped(out, fonts[i].str());
    out += ";}";
  }
  out += "}{\\colortbl ;";
  // Red is the low byte of a colour: 0x00FF8040 becomes \red64\green128\blue255. The lone ';'
  // written before these is entry 0, the automatic colour.
  for (const COLORREF cr : colors)
    out += "\\red" + std::to_string(cr & 0xFF) + "\\green" + std::to_string((cr >> 8) & 0xFF) + "\\blue" + std::to_string((cr >> 16) & 0xFF) + ";";
  out += "}\r\n\\viewkind4\\uc1";
  out += body;
  out += "}\r\n";
  return out;
}
