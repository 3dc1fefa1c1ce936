/*
 * Implements a byte string whose characters are Windows-1252, with conversions to and from wide
 * text and UTF-8, and formatting and number parsing that ignore the user's locale. Conversions go
 * through one table for the bytes 0x80-0x9F, and everything that ignores case goes through one
 * pair of folding functions, so comparison, hashing and case changes agree. The string methods
 * work on a single std::string and mostly clamp odd positions and counts, while direct character
 * and buffer access throws on them.
 */
#include "platform/String.h"

#include <array>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

#include "platform/Exceptions.h"

namespace {

// Windows-1252 characters 0x80-0x9F; the five undefined ones map to their C1 control code points,
// as the system's conversion does.
constexpr wchar_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80-0x9F the byte value is the code point itself; inside, the table decides, so 0x80
// becomes 0x20AC.
wchar_t AnsiCharToWide(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return kCp1252High[c - 0x80];
  return static_cast<wchar_t>(c);
}

// The inverse of AnsiCharToWide. The undefined bytes are in the table as their own control codes,
// so all 256 byte values survive a round trip; a character without a byte becomes '?'.
char WideCharToAnsi(wchar_t w) {
  if (w < 0x80 || (w >= 0xA0 && w <= 0xFF)) return static_cast<char>(w);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == w) return static_cast<char>(0x80 + i);
  return '?';
}

// Case folding of the code page: ASCII letters and the Latin-1 letters of 0xC0-0xDE (but 0xD7),
// plus the three letter pairs of 0x80-0x9F.
unsigned char FoldUpper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
  // The capital of 0xFF is not 32 below it: 0xDF is a different letter, so this pair needs its own
  // line.
  if (c == 0xFF) return 0x9F;
  return c;
}

// Mirrors FoldUpper pair by pair; a pair changed in one must be changed in the other. It is
// constexpr so that the table below can be filled from it.
constexpr unsigned char FoldLowerOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

// FoldLowerOf as a table: the profile files compare and hash every name they look up with it.
constexpr auto kFoldLower = [] {
  std::array<unsigned char, 256> table{};
  for (unsigned c = 0; c < 256; ++c) table[c] = FoldLowerOf(static_cast<unsigned char>(c));
  return table;
}();

unsigned char FoldLower(unsigned char c) { return kFoldLower[c]; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

int Sign(int v) { return (v > 0) - (v < 0); }

// Created once and kept for the life of the process, since every formatting and parsing call
// shares it.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// Rewrites a printf format so that the Windows sizes hold: 'l' on an integer conversion means
// 32 bits ("%ld" takes a LONG), "I64" means 64 bits, "I32" 32 bits and "I" alone the size of a
// pointer (INT_PTR, UINT_PTR).
std::string WindowsFormat(const char* f) {
  std::string out;
  for (const char* p = f; *p; ++p) {
    out += *p;
    if (*p != '%') continue;
    ++p;
    // A literal "%%" is copied whole, so its second '%' is not taken for the start of a
    // conversion.
    if (*p == '%') { out += '%'; continue; }
    while (*p && std::strchr("-+ #0123456789.*", *p)) out += *p++;
    // "%I64d" becomes "%lld", "%I32d" becomes "%d" and "%Iu" becomes "%zu". A single 'l' before an
    // integer conversion is dropped, so "%ld" becomes "%d"; otherwise a 64-bit long would be
    // fetched for a 32-bit argument. "%lld" is left as it is.
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4') { out += "ll"; p += 3; }
    else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') p += 3;
    else if (p[0] == 'I') { out += 'z'; ++p; }
    else if (p[0] == 'l' && p[1] != 'l' && p[1] && std::strchr("diouxX", p[1])) ++p;
    while (*p && std::strchr("hlLqjzt", *p)) out += *p++;
    // The format ended inside a conversion; stopping here keeps the loop's ++p from stepping past
    // the NUL.
    if (!*p) break;
    out += *p;
  }
  return out;
}

} // namespace

// Prints into a small buffer first and, when the text does not fit, a second time into a string of
// the exact size. A null format or a failed conversion gives an empty string.
std::string FormatCLocale(const char* pszFormat, va_list args) {
  if (!pszFormat) return {};
  const std::string fmt = WindowsFormat(pszFormat);
  // Switches the locale of the calling thread only, so the decimal point is '.' here while other
  // threads keep theirs. The old locale must be put back on the way out.
  locale_t old = uselocale(CLocale());
  va_list copy;
  // The first pass uses up its argument list, so it works on a copy and leaves args for the
  // second.
  va_copy(copy, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, fmt.c_str(), copy);
  va_end(copy);
  std::string result;
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    result.assign(small, static_cast<size_t>(n));
  } else if (n >= 0) {
    // A text of 300 characters needs 301 bytes, as vsnprintf also writes a NUL; the last resize
    // cuts that off again.
    result.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(result.data(), result.size(), fmt.c_str(), args);
    result.resize(static_cast<size_t>(n));
  }
  uselocale(old);
  return result;
}

// Folding maps one byte to one byte, so strings of different lengths can never match.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldLower(static_cast<unsigned char>(a[i])) != FoldLower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Folds exactly as EqualNoCase does, so names that are equal there get the same hash; hashed
// lookups depend on it.
size_t HashNoCase(std::string_view s) {
  size_t h = 14695981039346656037ull;  // FNV-1a over the folded bytes
  for (const char c : s) h = (h ^ FoldLower(static_cast<unsigned char>(c))) * 1099511628211ull;
  return h;
}

double StrToDoubleCLocale(const char* psz, char** ppEnd) { return strtod_l(psz, ppEnd, CLocale()); }

std::wstring AnsiToWide(std::string_view ansi) {
  std::wstring w;
  w.reserve(ansi.size());
  for (char c : ansi) w += AnsiCharToWide(static_cast<unsigned char>(c));
  return w;
}

std::string WideToAnsi(std::wstring_view wide) {
  std::string s;
  s.reserve(wide.size());
  for (wchar_t w : wide) s += WideCharToAnsi(w);
  return s;
}

// No character of the code page lies above 0xFFFF, so three bytes are enough. The byte 0x80 is
// 0x20AC and comes out as E2 82 AC.
std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) {
    const auto cp = static_cast<std::uint32_t>(AnsiCharToWide(static_cast<unsigned char>(c)));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Decodes to wide characters and then narrows them, so a character outside Windows-1252 ends up as
// '?', just as a malformed byte does.
std::string Utf8ToAnsi(std::string_view utf8) {
  std::wstring w;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The last continuation byte must lie inside the text. A sequence cut off at the end gives '?'
    // for its first byte and is tried again from the next.
    if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size() + (extra == 0 ? 1 : 0)) {
      w += L'?';
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three continuation bytes.
    std::uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is given up, so that good characters after it are not swallowed: E2
    // followed by "AB" gives "?AB".
    if (!ok) { w += L'?'; ++i; continue; }
    w += static_cast<wchar_t>(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return WideToAnsi(w);
}

CString::CString(const wchar_t* pwsz) {
  if (pwsz) m_str = WideToAnsi(pwsz);
}

// The index must name a stored character; the position of the ending NUL is refused too.
char CString::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
  return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch) {
  if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
  m_str[static_cast<size_t>(nIndex)] = ch;
}

// Grows the string itself, so its length is wrong until ReleaseBuffer is called: "abc" with a
// request for 10 has length 10 until then. A request below the current length changes nothing.
char* CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength < 0) AfxThrowInvalidArgException();
  if (static_cast<size_t>(nMinBufLength) > m_str.size()) {
    const size_t keep = m_str.size();
    m_str.resize(static_cast<size_t>(nMinBufLength), '\0');
    m_str[keep] = '\0';
  }
  return m_str.data();
}

char* CString::GetBufferSetLength(int nNewLength) {
  if (nNewLength < 0) AfxThrowInvalidArgException();
  m_str.resize(static_cast<size_t>(nNewLength), '\0');
  return m_str.data();
}

// A negative length means up to the first NUL. A length beyond the buffer throws, as those
// characters were never part of it.
void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0) {
    m_str.resize(std::strlen(m_str.c_str()));
  } else {
    if (static_cast<size_t>(nNewLength) > m_str.size()) AfxThrowInvalidArgException();
    m_str.resize(static_cast<size_t>(nNewLength));
  }
}

int CString::Compare(const char* psz) const {
  return Sign(std::strcmp(m_str.c_str(), psz ? psz : ""));
}

// Compares the lower-case forms as unsigned bytes, so '_' (0x5F) sorts before the letters. The
// ending NUL is the smallest value, which puts "ab" before "abc".
int CString::CompareNoCase(const char* psz) const {
  const auto* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
  const auto* b = reinterpret_cast<const unsigned char*>(psz ? psz : "");
  for (;; ++a, ++b) {
    const int ca = FoldLower(*a), cb = FoldLower(*b);
    if (ca != cb) return Sign(ca - cb);
    if (ca == 0) return 0;
  }
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  nFirst = std::max(nFirst, 0);
  nCount = std::max(nCount, 0);
  // substr would throw for a start past the end; a count that runs past the end is simply cut
  // short by it.
  if (nFirst >= GetLength()) return CString();
  return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  // Clamped before the subtraction below, which is unsigned and would wrap for a count above the
  // length.
  nCount = std::clamp(nCount, 0, GetLength());
  return CString(m_str.substr(m_str.size() - static_cast<size_t>(nCount)));
}

CString CString::SpanIncluding(const char* pszCharSet) const {
  return Left(static_cast<int>(std::strspn(m_str.c_str(), pszCharSet ? pszCharSet : "")));
}

CString CString::SpanExcluding(const char* pszCharSet) const {
  return Left(static_cast<int>(std::strcspn(m_str.c_str(), pszCharSet ? pszCharSet : "")));
}

// Skips leading separators, so empty tokens are never returned, and leaves iStart just behind the
// separator that ended the token. For ",a,,b" and "," the calls give "a" (iStart 3), "b" (iStart
// 6), then an empty string with iStart -1, which is how a caller's loop knows to stop.
CString CString::Tokenize(const char* pszTokens, int& iStart) const {
  const std::string_view set(pszTokens ? pszTokens : "");
  if (iStart < 0 || iStart >= GetLength()) { iStart = -1; return CString(); }
  size_t begin = m_str.find_first_not_of(set, static_cast<size_t>(iStart));
  if (begin == std::string::npos) { iStart = -1; return CString(); }
  size_t end = m_str.find_first_of(set, begin);
  if (end == std::string::npos) end = m_str.size();
  iStart = static_cast<int>(end) + 1;
  return CString(m_str.substr(begin, end - begin));
}

int CString::Find(char ch, int nStart) const {
  // A start equal to the length is allowed and simply finds no character.
  if (nStart < 0 || nStart > GetLength()) return -1;
  const size_t p = m_str.find(ch, static_cast<size_t>(nStart));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* pszSub, int nStart) const {
  if (!pszSub || nStart < 0 || nStart > GetLength()) return -1;
  const size_t p = m_str.find(pszSub, static_cast<size_t>(nStart));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const {
  const size_t p = m_str.rfind(ch);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* pszCharSet) const {
  const size_t p = m_str.find_first_of(pszCharSet ? pszCharSet : "");
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString& CString::MakeUpper() {
  for (char& c : m_str) c = static_cast<char>(FoldUpper(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_str) c = static_cast<char>(FoldLower(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

int CString::Replace(char chOld, char chNew) {
  int n = 0;
  for (char& c : m_str)
    if (c == chOld) { c = chNew; ++n; }
  return n;
}

// Searches on behind each match and never inside inserted text: "aaa" with "aa" replaced by "b"
// gives "ba" and the result 1. The string stays untouched until the end, so both arguments may
// point into it.
int CString::Replace(const char* pszOld, const char* pszNew) {
  if (!pszOld || !*pszOld) return 0;
  const std::string_view from(pszOld), to(pszNew ? pszNew : "");
  int n = 0;
  std::string out;
  size_t pos = 0;
  for (size_t hit; (hit = m_str.find(from, pos)) != std::string::npos; pos = hit + from.size(), ++n)
    out.append(m_str, pos, hit - pos).append(to);
  if (n) {
    out.append(m_str, pos);
    m_str = std::move(out);
  }
  return n;
}

int CString::Remove(char ch) {
  const auto before = m_str.size();
  std::erase(m_str, ch);
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, char ch) {
  const char s[2] = {ch, '\0'};
  return Insert(nIndex, s);
}

// An index outside the string is moved to the nearer end, so a large one appends. The result is
// the new length, also when a null text inserts nothing.
int CString::Insert(int nIndex, const char* psz) {
  nIndex = std::clamp(nIndex, 0, GetLength());
  if (psz) m_str.insert(static_cast<size_t>(nIndex), psz);
  return GetLength();
}

// A negative index becomes 0 without shortening the count: Delete(-2, 3) removes the first three
// characters.
int CString::Delete(int nIndex, int nCount) {
  nIndex = std::max(nIndex, 0);
  if (nCount > 0 && nIndex < GetLength()) m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
  return GetLength();
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_str.size() && IsBlank(m_str[i])) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  while (!m_str.empty() && IsBlank(m_str.back())) m_str.pop_back();
  return *this;
}

CString& CString::TrimLeft(const char* pszTargets) {
  const size_t i = m_str.find_first_not_of(pszTargets ? pszTargets : "");
  // When nothing but targets is found, the whole string goes. A null set has no targets and trims
  // nothing.
  m_str.erase(0, i == std::string::npos ? m_str.size() : i);
  return *this;
}

CString& CString::TrimRight(const char* pszTargets) {
  const size_t i = m_str.find_last_not_of(pszTargets ? pszTargets : "");
  m_str.erase(i == std::string::npos ? 0 : i + 1);
  return *this;
}

CString& CString::TrimLeft(char chTarget) {
  const char s[2] = {chTarget, '\0'};
  return TrimLeft(s);
}

CString& CString::TrimRight(char chTarget) {
  const char s[2] = {chTarget, '\0'};
  return TrimRight(s);
}

// The right end goes first, so TrimLeft has fewer characters to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const char* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

void CString::Format(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

// The text is complete before it replaces m_str, so an argument may point to this string's own
// characters.
void CString::FormatV(const char* pszFormat, va_list args) { m_str = FormatCLocale(pszFormat, args); }

void CString::AppendFormat(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  m_str += FormatCLocale(pszFormat, args);
  va_end(args);
}

std::wstring CString::ToWide() const { return AnsiToWide(m_str); }
std::string CString::ToUtf8() const { return AnsiToUtf8(m_str); }
CString CString::FromUtf8(std::string_view utf8) { return CString(Utf8ToAnsi(utf8)); }

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
// A null pointer counts as an empty string, here and in the overload below.
CString operator+(const CString& a, const char* b) { return CString(a.str() + (b ? b : "")); }
CString operator+(const char* a, const CString& b) { return CString((a ? std::string(a) : std::string()) + b.str()); }
CString operator+(const CString& a, char b) { return CString(a.str() + b); }
CString operator+(char a, const CString& b) { return CString(std::string(1, a) + b.str()); }

bool IsCharAlphaA(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  // A byte that changes under either folding is a letter; the bytes listed after that are letters
  // without a partner in the code page.
  return FoldUpper(c) != c || FoldLower(c) != c || c == 0xAA || c == 0xB5 || c == 0xBA || c == 0xDF || c == 0x83;
}
