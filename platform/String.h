// CString: a narrow string in the system code page (Windows-1252), with the MFC interface the
// library uses. Format follows printf in the C locale, with Windows sizes: %ld and %lu take 32 bits,
// %I64d 64, %I32d 32, %Id and %Iu a pointer's size.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/Types.h"

class CString {
public:
  CString() = default;
  CString(const char* psz) : m_str(psz ? psz : "") {}
  CString(const char* pch, int nLength) : m_str(pch ? std::string(pch, static_cast<size_t>(nLength > 0 ? nLength : 0)) : std::string()) {}
  CString(char ch, int nRepeat = 1) : m_str(static_cast<size_t>(nRepeat > 0 ? nRepeat : 0), ch) {}
  CString(const wchar_t* pwsz); // converted to the system code page
  explicit CString(std::string s) : m_str(std::move(s)) {}
  explicit CString(std::string_view s) : m_str(s) {}

  // Size and access.
  int GetLength() const { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  char GetAt(int nIndex) const;                 // invalid-argument exception when out of range
  void SetAt(int nIndex, char ch);              // likewise
  char operator[](int nIndex) const { return GetAt(nIndex); }
  operator LPCTSTR() const { return m_str.c_str(); }
  LPCTSTR GetString() const { return m_str.c_str(); }
  const std::string& str() const { return m_str; }

  // Direct buffer access: GetBuffer gives room for nMinBufLength characters and a terminator;
  // ReleaseBuffer(-1) takes the length up to the first NUL.
  char* GetBuffer(int nMinBufLength = 0);
  char* GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);

  // Assignment and concatenation.
  CString& operator=(const char* psz) { m_str = psz ? psz : ""; return *this; }
  CString& operator=(char ch) { m_str.assign(1, ch); return *this; }
  CString& operator=(const wchar_t* pwsz) { return *this = CString(pwsz); }
  CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
  CString& operator+=(const char* psz) { if (psz) m_str += psz; return *this; }
  CString& operator+=(char ch) { m_str += ch; return *this; }
  void Append(const char* psz, int nLength) { if (psz && nLength > 0) m_str.append(psz, static_cast<size_t>(nLength)); }
  void AppendChar(char ch) { m_str += ch; }

  // Comparison: Compare is case-sensitive, CompareNoCase folds ASCII and Windows-1252 letters.
  int Compare(const char* psz) const;
  int CompareNoCase(const char* psz) const;
  int Collate(const char* psz) const { return Compare(psz); }
  int CollateNoCase(const char* psz) const { return CompareNoCase(psz); }

  // Extraction.
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(const char* pszCharSet) const;
  CString SpanExcluding(const char* pszCharSet) const;
  CString Tokenize(const char* pszTokens, int& iStart) const; // iStart becomes -1 after the last token

  // Search: results are indexes or -1.
  int Find(char ch, int nStart = 0) const;
  int Find(const char* pszSub, int nStart = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* pszCharSet) const;

  // Changes in place.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  int Replace(char chOld, char chNew);
  int Replace(const char* pszOld, const char* pszNew);
  int Remove(char ch);
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, const char* psz);
  int Delete(int nIndex, int nCount = 1);
  CString& Trim();
  CString& Trim(char chTarget);
  CString& Trim(const char* pszTargets);
  CString& TrimLeft();
  CString& TrimLeft(char chTarget);
  CString& TrimLeft(const char* pszTargets);
  CString& TrimRight();
  CString& TrimRight(char chTarget);
  CString& TrimRight(const char* pszTargets);

  // Formatting in the C locale, whatever the user's locale. Not checked as printf by the compiler,
  // since the integer sizes are those of Windows.
  void Format(const char* pszFormat, ...);
  void FormatV(const char* pszFormat, va_list args);
  void AppendFormat(const char* pszFormat, ...);
  bool LoadString(UINT nID);                 // from the process's resource chain; false if absent
  void FormatMessage(UINT nFormatID, ...);   // "%1" .. "%9" insertion of const char* arguments

  // Conversions between the system code page and Unicode.
  std::wstring ToWide() const;
  std::string ToUtf8() const;
  static CString FromUtf8(std::string_view utf8);

private:
  std::string m_str;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.str() > b.str(); }
inline bool operator<=(const CString& a, const CString& b) { return a.str() <= b.str(); }
inline bool operator>=(const CString& a, const CString& b) { return a.str() >= b.str(); }

// Equality without regard to letter case, with the folding of CString::CompareNoCase.
bool EqualNoCase(std::string_view a, std::string_view b);
// A hash that agrees with EqualNoCase: texts equal without regard to case hash alike.
size_t HashNoCase(std::string_view s);

// A letter of the code page (Win32's IsCharAlpha): the letters that have a case and the caseless
// ones (ª, µ, º, ß, ƒ).
bool IsCharAlphaA(char ch);

// Code page conversions (Windows-1252); characters with no narrow form become '?'.
std::wstring AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::wstring_view wide);
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

// printf in the C locale with Windows integer sizes (see CString::Format).
std::string FormatCLocale(const char* pszFormat, va_list args);
// C strtod in the C locale, whatever the user's locale.
double StrToDoubleCLocale(const char* psz, char** ppEnd);
