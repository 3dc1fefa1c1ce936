/*
 * Keeps the text as one string with two parallel arrays that hold, for each character, an index
 * into tables of distinct formats. Replace puts another text in place of a range by first adding
 * that text's formats to these tables and translating its indexes. Plain text and pictures take
 * the same path: ReplaceRun builds a small text with copies of the tables and passes it on. An
 * index stays good through edits because the tables only grow until Clear empties them.
 */
#include "platform/ctrl/RichText.h"

#include <algorithm>

CRichText::CRichText() { Clear(); }

void CRichText::Clear() {
  m_text.clear();
  m_chars.clear();
  m_paras.clear();
  m_charFormats.clear();
  m_charIndex.clear();
  m_paraFormats.clear();
  m_paraIndex.clear();
  // Index 0 of both tables is thus the default format, on which ReplaceRun falls back in an empty
  // text.
  AddCharFormat(RichCharFormat{});
  m_nLastPara = AddParaFormat(RichParaFormat{});
}

uint32_t CRichText::AddCharFormat(const RichCharFormat& cf) {
  // emplace adds nothing when an equal format is known, so the size is used as index only for a
  // new one: with two formats stored, a third gets 2.
  auto [it, added] = m_charIndex.emplace(cf, static_cast<uint32_t>(m_charFormats.size()));
  if (added) m_charFormats.push_back(cf);
  return it->second;
}

uint32_t CRichText::AddParaFormat(const RichParaFormat& pf) {
  auto [it, added] = m_paraIndex.emplace(pf, static_cast<uint32_t>(m_paraFormats.size()));
  if (added) m_paraFormats.push_back(pf);
  return it->second;
}

int CRichText::ParagraphStart(int n) const {
  n = std::clamp(n, 0, GetLength());
  // The search starts before n, so a mark at n belongs to the paragraph it ends: in "ab\rcd"
  // position 2 gives 0 and position 3 gives 3. At 0, n - 1 would wrap to a huge position.
  const size_t at = n == 0 ? std::string::npos : m_text.rfind('\r', static_cast<size_t>(n - 1));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

int CRichText::ParagraphEnd(int n) const {
  const size_t at = m_text.find('\r', static_cast<size_t>(std::clamp(n, 0, GetLength())));
  return at == std::string::npos ? GetLength() : static_cast<int>(at);
}

const RichParaFormat& CRichText::ParaFormatAt(int n) const {
  const int end = ParagraphEnd(n);
  return m_paraFormats[end < GetLength() ? m_paras[static_cast<size_t>(end)] : m_nLastPara];
}

void CRichText::Append(std::string_view text, uint32_t nCharFormat, uint32_t nParaFormat) {
  m_text.append(text);
  m_chars.insert(m_chars.end(), text.size(), nCharFormat);
  // Only the entries at a mark are looked up as a format; the others keep the array parallel.
  m_paras.insert(m_paras.end(), text.size(), nParaFormat);
  m_nLastPara = nParaFormat;
}

CRichText CRichText::Range(int nStart, int nEnd) const {
  CRichText out;
  nStart = std::clamp(nStart, 0, GetLength());
  nEnd = std::clamp(nEnd, nStart, GetLength());
  // The whole tables are copied, so the copied indexes need no translation.
  out.m_charFormats = m_charFormats;
  out.m_charIndex = m_charIndex;
  out.m_paraFormats = m_paraFormats;
  out.m_paraIndex = m_paraIndex;
  out.m_text.assign(m_text, static_cast<size_t>(nStart), static_cast<size_t>(nEnd - nStart));
  out.m_chars.assign(m_chars.begin() + nStart, m_chars.begin() + nEnd);
  out.m_paras.assign(m_paras.begin() + nStart, m_paras.begin() + nEnd);
  // The mark that ends the paragraph at nEnd is outside the range, so its format is kept aside for
  // the copy's last paragraph.
  out.m_nLastPara = m_paraIndex.at(ParaFormatAt(nEnd));
  return out;
}

void CRichText::Replace(int nStart, int nEnd, const CRichText& with) {
  nStart = std::clamp(nStart, 0, GetLength());
  nEnd = std::clamp(nEnd, nStart, GetLength());
  // The inserted text's formats in this text's tables.
  std::vector<uint32_t> charMap(with.m_charFormats.size()), paraMap(with.m_paraFormats.size());
  for (size_t i = 0; i < charMap.size(); ++i) charMap[i] = AddCharFormat(with.m_charFormats[i]);
  for (size_t i = 0; i < paraMap.size(); ++i) paraMap[i] = AddParaFormat(with.m_paraFormats[i]);
  // Worked out before the text changes, as both tests read the old text. In "ab\rcd" replacing [3,
  // 5) takes over the last paragraph's format, while [4, 5) leaves it.
  const bool replacesLast = nEnd == GetLength() && ParagraphStart(nStart) == nStart;
  m_text.replace(static_cast<size_t>(nStart), static_cast<size_t>(nEnd - nStart), with.m_text);
  std::vector<uint32_t> chars(with.m_chars.size()), paras(with.m_paras.size());
  std::transform(with.m_chars.begin(), with.m_chars.end(), chars.begin(), [&](uint32_t i) { return charMap[i]; });
  std::transform(with.m_paras.begin(), with.m_paras.end(), paras.begin(), [&](uint32_t i) { return paraMap[i]; });
  m_chars.erase(m_chars.begin() + nStart, m_chars.begin() + nEnd);
  m_chars.insert(m_chars.begin() + nStart, chars.begin(), chars.end());
  m_paras.erase(m_paras.begin() + nStart, m_paras.begin() + nEnd);
  m_paras.insert(m_paras.begin() + nStart, paras.begin(), paras.end());
  if (replacesLast) m_nLastPara = paraMap[with.m_nLastPara];
}

int CRichText::ReplacePlain(int nStart, int nEnd, std::string_view text) {
  std::string plain(text);
  std::erase(plain, kRichObjectChar);  // a picture is made only with its picture
  return ReplaceRun(nStart, nEnd, plain, nullptr);
}

void CRichText::ReplaceWithPicture(int nStart, int nEnd, const RichPicturePtr& picture) {
  if (picture) ReplaceRun(nStart, nEnd, std::string_view(&kRichObjectChar, 1), picture);
}

int CRichText::ReplaceRun(int nStart, int nEnd, std::string_view text, const RichPicturePtr& picture) {
  nStart = std::clamp(nStart, 0, GetLength());
  uint32_t cf = 0;
  if (nStart > 0) cf = m_chars[static_cast<size_t>(nStart - 1)];
  else if (GetLength() > 0) cf = m_chars[0];
  // Text typed after a picture would inherit the picture with the format, so it is taken out; for
  // a new picture the same step puts it in.
  if (m_charFormats[cf].pPicture != picture) {
    RichCharFormat format = m_charFormats[cf];
    format.pPicture = picture;
    cf = AddCharFormat(format);
  }
  const uint32_t pf = m_paraIndex.at(ParaFormatAt(nStart));
  CRichText piece;
  piece.m_charFormats = m_charFormats;
  piece.m_charIndex = m_charIndex;
  piece.m_paraFormats = m_paraFormats;
  piece.m_paraIndex = m_paraIndex;
  piece.Append(text, cf, pf);
  const uint32_t last = m_nLastPara;
  Replace(nStart, nEnd, piece);
  m_nLastPara = last;  // typing never changes the format of the paragraph it is in
  return static_cast<int>(text.size());
}

std::string CRichText::PlainText(int nStart, int nEnd) const {
  nStart = std::clamp(nStart, 0, GetLength());
  nEnd = std::clamp(nEnd, nStart, GetLength());
  std::string out;
  out.reserve(static_cast<size_t>(nEnd - nStart));
  for (int i = nStart; i < nEnd; ++i) {
    const char c = m_text[static_cast<size_t>(i)];
    if (c == '\r') out += "\r\n";
    else if (c == kRichObjectChar && CharFormatAt(i).pPicture) out += ' ';
    else out += c;
  }
  return out;
}
