// The content of a rich edit control without its window: text in the system code page with a
// character format per character and a paragraph format per paragraph. A paragraph ends with a
// "\r" mark that carries its format; the last paragraph, which has no mark, keeps its format
// aside. "\t" is a tab and "\v" a line break inside a paragraph; a picture is one character
// (kRichObjectChar) whose format holds the picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/String.h"
#include "platform/Types.h"
#include "platform/ctrl/RichPicture.h"

struct RichCharFormat {
  CString strFace = "Arial";
  LONG nTwips = 240;        // character height
  bool bBold = false, bItalic = false, bUnderline = false, bStrike = false;
  bool bAutoColor = true;   // the window text colour
  COLORREF crText = 0;
  bool bBack = false;       // a background colour of its own
  COLORREF crBack = 0xFFFFFF;
  RichPicturePtr pPicture;  // the picture a kRichObjectChar shows; null for any other character
  auto operator<=>(const RichCharFormat&) const = default;
};

constexpr int kMaxRichTabStops = 32;

struct RichParaFormat {
  LONG nStartIndent = 0;  // twips, of the first line
  LONG nRightIndent = 0;
  LONG nOffset = 0;       // of the following lines, relative to the first
  WORD wAlignment = 1;    // PFA_LEFT 1, PFA_RIGHT 2, PFA_CENTER 3
  std::vector<LONG> tabs; // twips, at most kMaxRichTabStops
  auto operator<=>(const RichParaFormat&) const = default;
};

class CRichText {
public:
  CRichText();

  int GetLength() const { return static_cast<int>(m_text.size()); }
  const std::string& Text() const { return m_text; }
  uint32_t CharFormatIndexAt(int n) const { return m_chars[static_cast<size_t>(n)]; }
  const RichCharFormat& CharFormat(uint32_t nIndex) const { return m_charFormats[nIndex]; }
  const RichCharFormat& CharFormatAt(int n) const { return m_charFormats[m_chars[static_cast<size_t>(n)]]; }
  // The format of the paragraph that holds character n (the last paragraph for n = length).
  const RichParaFormat& ParaFormatAt(int n) const;
  int ParagraphStart(int n) const;
  int ParagraphEnd(int n) const;  // the position of its mark, or the length

  uint32_t AddCharFormat(const RichCharFormat& cf);
  uint32_t AddParaFormat(const RichParaFormat& pf);
  const RichParaFormat& ParaFormat(uint32_t nIndex) const { return m_paraFormats[nIndex]; }

  // Appends text with one character format; each "\r" takes the paragraph format given, and so
  // does the last paragraph.
  void Append(std::string_view text, uint32_t nCharFormat, uint32_t nParaFormat);
  // A copy of characters [nStart, nEnd) with their formats.
  CRichText Range(int nStart, int nEnd) const;
  // Replaces [nStart, nEnd) by the content of another text. Its last paragraph joins the
  // paragraph at nEnd, whose format stays, unless it replaces the whole last paragraph.
  void Replace(int nStart, int nEnd, const CRichText& with);
  // Plain text in the format of the character before nStart (or after it, at the start), less any
  // kRichObjectChar; the characters inserted.
  int ReplacePlain(int nStart, int nEnd, std::string_view text);
  // A picture as one character, in the format plain text would take there.
  void ReplaceWithPicture(int nStart, int nEnd, const RichPicturePtr& picture);
  // Sets formats: for characters [nStart, nEnd), apply changes the current format of each.
  template <class F> void ChangeCharFormats(int nStart, int nEnd, F&& apply);
  template <class F> void ChangeParaFormats(int nStart, int nEnd, F&& apply);
  void Clear();

  // Text with each paragraph mark written as CR LF and each picture as a blank.
  std::string PlainText(int nStart, int nEnd) const;

private:
  int ReplaceRun(int nStart, int nEnd, std::string_view text, const RichPicturePtr& picture);

  std::string m_text;
  std::vector<uint32_t> m_chars;  // character format of each character
  std::vector<uint32_t> m_paras;  // paragraph format of each "\r" (parallel to the text)
  uint32_t m_nLastPara = 0;
  std::vector<RichCharFormat> m_charFormats;
  std::map<RichCharFormat, uint32_t> m_charIndex;
  std::vector<RichParaFormat> m_paraFormats;
  std::map<RichParaFormat, uint32_t> m_paraIndex;
};

template <class F> void CRichText::ChangeCharFormats(int nStart, int nEnd, F&& apply) {
  std::map<uint32_t, uint32_t> done;
  for (int i = nStart; i < nEnd; ++i) {
    uint32_t& slot = m_chars[static_cast<size_t>(i)];
    auto it = done.find(slot);
    if (it == done.end()) {
      RichCharFormat cf = m_charFormats[slot];
      apply(cf);
      it = done.emplace(slot, AddCharFormat(cf)).first;
    }
    slot = it->second;
  }
}

template <class F> void CRichText::ChangeParaFormats(int nStart, int nEnd, F&& apply) {
  const int first = ParagraphStart(nStart);
  const int last = ParagraphEnd(nEnd > nStart ? nEnd - 1 : nStart);
  auto change = [&](uint32_t index) {
    RichParaFormat pf = m_paraFormats[index];
    apply(pf);
    return AddParaFormat(pf);
  };
  for (int i = first; i <= last && i < GetLength(); ++i)
    if (m_text[static_cast<size_t>(i)] == '\r') m_paras[static_cast<size_t>(i)] = change(m_paras[static_cast<size_t>(i)]);
  if (last >= GetLength()) m_nLastPara = change(m_nLastPara);
}
