#include "krshared/settings/INIFileHelper.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/LastError.h"
#include "platform/Profile.h"

// Value texts, the same in both files:
//   bool            "true" / "false"; reads "1" or "true" (any case) as true, anything else as
//                   false, and rewrites an empty text or one that begins with a digit
//   string          the text; reads at most 255 characters, blanks at both ends removed
//   double, float   the bytes of the IEEE value, least significant first, each as "%02X ",
//                   then "(%lg)" or "(%g)" for people: 0.02 is "7B 14 AE 47 E1 7A 94 3F (0.02)";
//                   a single number typed by hand reads too
//   DWORD, WORD     "%lu", "%hu"; read with strtoul, base 0
//   int/long, short "%ld", "%hd"; read with strtol, base 0
// Numbers are written and read in the C locale, and with the 32-bit long of the files' origin.

namespace {

bool Fail(DWORD dwErrCode) {
  SetLastError(dwErrCode);
  return false;
}

// C strtol and strtoul with a 32-bit long: a magnitude too large for 32 bits gives the largest
// value of the type (the smallest for a negative strtol) and clears *pbFits, and strtoul negates a
// '-' number modulo 2^32, so that "-1" is 0xFFFFFFFF. *ppEnd is where the conversion stopped, psz
// when none was made.
template <class T>
T StrToLong32(const char* psz, int base, const char** ppEnd, bool* pbFits = nullptr) {
  char* end = nullptr;
  bool bFits = true;
  if (!pbFits) pbFits = &bFits;
  *pbFits = true;
  if constexpr (std::is_signed_v<T>) {
    errno = 0;
    const long long v = std::strtoll(psz, &end, base);
    *ppEnd = end;
    *pbFits = errno != ERANGE && v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
    if (v > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    if (v < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
    return static_cast<T>(v);
  } else {
    const char* p = psz;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    *ppEnd = psz;
    if (*p == '-' || *p == '+' || *p == ' ' || (*p >= '\t' && *p <= '\r')) return 0;
    const unsigned long long magnitude = std::strtoull(p, &end, base);
    if (end == p) return 0;
    *ppEnd = end;
    // Also strtoull's overflow result, ULLONG_MAX.
    *pbFits = magnitude <= std::numeric_limits<T>::max();
    if (!*pbFits) return std::numeric_limits<T>::max();
    const T m = static_cast<T>(magnitude);
    return negative ? static_cast<T>(T{0} - m) : m;
  }
}

// Converts a whole text to a LONG or DWORD (base 0). The converted leading part is stored even
// when text is left over; then the result is false and no last error is set.
template <class T>
bool ParseInteger(const CString& text, T& value, bool* pbFits = nullptr) {
  const char* end = nullptr;
  value = StrToLong32<T>(text, 0, &end, pbFits);
  return end != text.GetString() && *end == '\0';
}

// The written form of an integer.
template <class T>
CString IntegerText(LPCSTR lpszFormat, T value) {
  CString text;
  text.Format(lpszFormat, value);
  return text;
}

// The value of a hexadecimal digit, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;

// The written form of a floating-point value: its bytes, then its decimal text.
template <class T>
CString BytesText(T value, LPCSTR lpszTextFormat) {
  const auto bits = std::bit_cast<BitsOf<T>>(value);
  char bytes[3 * sizeof(T)];  // each "%02X ", without a call to the formatter
  for (size_t i = 0; i < sizeof(T); ++i) {
    const auto byte = static_cast<unsigned>((bits >> (8 * i)) & 0xFF);
    bytes[3 * i] = "0123456789ABCDEF"[byte >> 4];
    bytes[3 * i + 1] = "0123456789ABCDEF"[byte & 0xF];
    bytes[3 * i + 2] = ' ';
  }
  CString text(bytes, static_cast<int>(sizeof bytes));
  text.AppendFormat(lpszTextFormat, static_cast<double>(value));
  return text;
}

// Reads a floating-point value from its text: one token is a number typed by hand, as many
// tokens as the value has bytes (or more) are its bytes; anything else fails with
// ERROR_INVALID_DATA. A double keeps what was converted before a failure; a float is changed only
// in the byte form, and a typed float must be a normal single-precision magnitude.
template <class T>
bool ParseFloating(const CString& text, T& value) {
  // The first bytes' tokens, and how many tokens there are up to one more than that.
  std::array<std::string_view, sizeof(T)> tokens;
  size_t nTokens = 0;
  const std::string_view s(text.GetString(), static_cast<size_t>(text.GetLength()));
  const auto isBlank = [&](size_t i) { return s[i] == ' ' || s[i] == '\t'; };
  for (size_t at = 0; at < s.size() && nTokens <= sizeof(T);) {
    if (isBlank(at)) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < s.size() && !isBlank(end)) ++end;
    if (nTokens < sizeof(T)) tokens[nTokens] = s.substr(at, end - at);
    ++nTokens;
    at = end;
  }
  if (nTokens == 0) return Fail(ERROR_INVALID_DATA);

  if (nTokens == 1) {  // then the token is the whole text, which has no blanks at its ends
    char* end = nullptr;
    const double d = StrToDoubleCLocale(text.GetString(), &end);
    const bool whole = end != text.GetString() && *end == '\0';
    if constexpr (std::is_same_v<T, double>) {
      value = d;
      return whole || Fail(ERROR_INVALID_DATA);
    } else {
      const double magnitude = d < 0 ? -d : d;
      if (!whole || !(magnitude >= std::numeric_limits<float>::min() && magnitude <= std::numeric_limits<float>::max()))
        return Fail(ERROR_INVALID_DATA);
      value = static_cast<float>(d);
      return true;
    }
  }

  if (nTokens < sizeof(T)) return Fail(ERROR_INVALID_DATA);
  for (size_t i = 0; i < sizeof(T); ++i) {
    // Each token ends at a blank or at the end of the text, where the conversion must stop. Two
    // hexadecimal digits, as written, are their byte; anything else goes through strtoul.
    const std::string_view token = tokens[i];
    DWORD byte = 0;
    if (token.size() == 2 && HexDigit(token[0]) >= 0 && HexDigit(token[1]) >= 0) {
      byte = static_cast<DWORD>(16 * HexDigit(token[0]) + HexDigit(token[1]));
    } else {
      const char* end = nullptr;
      byte = StrToLong32<DWORD>(token.data(), 16, &end);
      if (end != token.data() + token.size()) return Fail(ERROR_INVALID_DATA);
    }
    using Bits = BitsOf<T>;
    const unsigned shift = static_cast<unsigned>(8 * i);
    const Bits bits = (std::bit_cast<Bits>(value) & ~(Bits{0xFF} << shift)) | (static_cast<Bits>(byte & 0xFF) << shift);
    value = std::bit_cast<T>(bits);
  }
  return true;
}

// Reads a short or WORD as a LONG or DWORD, refusing a value outside its range.
template <class Narrow, class Wide>
bool GetNarrowed(const CINIFileHelper& file, LPCSTR section, LPCSTR key, Narrow& value) {
  Wide wide{};
  if (!file.GetValue(section, key, wide)) return false;
  if (wide < std::numeric_limits<Narrow>::min() || wide > std::numeric_limits<Narrow>::max())
    return Fail(ERROR_INVALID_DATA);
  value = static_cast<Narrow>(wide);
  return true;
}

// Fetches a NUL-separated list (section names or the lines of a section) into a buffer of 256
// characters, doubled for as long as the list fills it, and hands each of its strings to take.
template <class Fetch, class Take>
bool FetchList(Fetch fetch, Take take) {
  char first[256];  // enough for most lists, without an allocation
  std::vector<char> larger;
  for (DWORD size = sizeof first;; size *= 2) {
    char* buffer = first;
    if (size > sizeof first) {
      try {
        larger.resize(size);
      } catch (const std::bad_alloc&) {
        return Fail(ERROR_OUTOFMEMORY);
      }
      buffer = larger.data();
    }
    const DWORD n = fetch(buffer, size);
    if (n < size - 2) {
      for (size_t at = 0; at < n && buffer[at];) {
        const std::string_view item(&buffer[at]);
        take(item);
        at += item.size() + 1;
      }
      return true;
    }
    if (size > std::numeric_limits<DWORD>::max() / 2) return Fail(ERROR_OUTOFMEMORY);
  }
}

} // namespace

bool CINIFileHelper::Lookup(LPCSTR section, LPCSTR key, std::string& value) const {
  if (m_strPath.IsEmpty()) return Fail(ERROR_FILE_NOT_FOUND);
  // A key that begins with the comment character is no key of the listing.
  const std::string_view k = key ? std::string_view(key) : std::string_view();
  const size_t first = k.find_first_not_of(" \t\r\n\v\f");
  if (!section || (first != k.npos && k[first] == m_chComment) ||
      LookupPrivateProfileValue(section, key, value, m_strPath) != ProfileLookup::kFound)
    return Fail(ERROR_INVALID_PARAMETER);
  return true;
}

bool CINIFileHelper::ReadText(LPCSTR section, LPCSTR key, CString& text) const {
  std::string value;
  if (!Lookup(section, key, value)) return false;
  value.resize(std::min<size_t>(value.size(), 255));
  text = CString(std::move(value));
  text.Trim();
  return true;
}

template <class T>
bool CINIFileHelper::ReadNumber(LPCSTR section, LPCSTR key, T& value) const {
  CString text;
  if (!ReadText(section, key, text)) return false;
  if constexpr (std::is_floating_point_v<T>) {
    return ParseFloating(text, value);
  } else {
    return ParseInteger(text, value);
  }
}

template <class T32, class T>
bool CINIFileHelper::ReadCInteger(LPCSTR section, LPCSTR key, T& value) const {
  CString text;
  if (!ReadText(section, key, text)) return false;
  T32 v32{};
  bool bFits = true;
  const bool bWhole = ParseInteger(text, v32, &bFits);
  if (!bFits) return Fail(ERROR_INVALID_DATA);
  value = v32;
  return bWhole;
}

template <class T32, class T>
bool CINIFileHelper::WriteCInteger(LPCSTR section, LPCSTR key, T value) const {
  if (value < std::numeric_limits<T32>::min() || value > std::numeric_limits<T32>::max())
    return Fail(ERROR_INVALID_PARAMETER);
  return SetValue(section, key, static_cast<T32>(value));
}

bool CINIFileHelper::WriteText(LPCSTR section, LPCSTR key, LPCSTR text) const {
  if (m_strPath.IsEmpty()) return Fail(ERROR_FILE_NOT_FOUND);
  // A null key would make the profile writer delete the whole section.
  if (!section || !key) return Fail(ERROR_INVALID_PARAMETER);
  return WritePrivateProfileString(section, key, text, m_strPath) != FALSE;
}

bool CINIFileHelper::GetValue(LPCSTR section, LPCSTR key, bool& value) const {
  CString text;
  if (!ReadText(section, key, text)) return false;
  value = text == "1" || text.CompareNoCase("true") == 0;
  if (text.IsEmpty() || (text[0] >= '0' && text[0] <= '9')) SetValue(section, key, value);
  return true;
}

bool CINIFileHelper::GetValue(LPCSTR section, LPCSTR key, CString& value) const {
  return ReadText(section, key, value);
}

bool CINIFileHelper::GetValue(LPCSTR section, LPCSTR key, double& value) const {
  return ReadNumber(section, key, value);
}

bool CINIFileHelper::GetValue(LPCSTR section, LPCSTR key, float& value) const {
  return ReadNumber(section, key, value);
}

bool CINIFileHelper::GetValue(LPCSTR section, LPCSTR key, DWORD& value) const {
  return ReadNumber(section, key, value);
}

bool CINIFileHelper::GetValue(LPCSTR section, LPCSTR key, LONG& value) const {
  return ReadNumber(section, key, value);
}

bool CINIFileHelper::GetValue(LPCSTR section, LPCSTR key, SHORT& value) const {
  return GetNarrowed<SHORT, LONG>(*this, section, key, value);
}

bool CINIFileHelper::GetValue(LPCSTR section, LPCSTR key, WORD& value) const {
  return GetNarrowed<WORD, DWORD>(*this, section, key, value);
}

bool CINIFileHelper::GetValue(LPCSTR section, LPCSTR key, long& value) const {
  return ReadCInteger<LONG>(section, key, value);
}

bool CINIFileHelper::GetValue(LPCSTR section, LPCSTR key, unsigned long& value) const {
  return ReadCInteger<DWORD>(section, key, value);
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, bool value) const {
  return WriteText(section, key, value ? "true" : "false");
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, LPCSTR value) const {
  return WriteText(section, key, value);
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, LPCWSTR value) const {
  return WriteText(section, key, value ? CString(value).GetString() : nullptr);
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, double value) const {
  return WriteText(section, key, BytesText(value, "(%lg)"));
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, float value) const {
  return WriteText(section, key, BytesText(value, "(%g)"));
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, DWORD value) const {
  return WriteText(section, key, IntegerText("%lu", value));
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, LONG value) const {
  return WriteText(section, key, IntegerText("%ld", value));
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, SHORT value) const {
  return WriteText(section, key, IntegerText("%hd", value));
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, WORD value) const {
  return WriteText(section, key, IntegerText("%hu", value));
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, long value) const {
  return WriteCInteger<LONG>(section, key, value);
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, unsigned long value) const {
  return WriteCInteger<DWORD>(section, key, value);
}

bool CINIFileHelper::SetValue(LPCSTR section, LPCSTR key, const VARIANT& value) const {
  if (m_strPath.IsEmpty()) return Fail(ERROR_FILE_NOT_FOUND);
  switch (value.vt) {
  case VT_I2: return SetValue(section, key, value.iVal);
  case VT_I4: return SetValue(section, key, value.lVal);
  case VT_R4: return SetValue(section, key, value.fltVal);
  case VT_R8: return SetValue(section, key, value.dblVal);
  case VT_DATE: return SetValue(section, key, value.date);
  case VT_BSTR: return SetValue(section, key, value.bstrVal.c_str());
  case VT_BOOL: return SetValue(section, key, value.boolVal != VARIANT_FALSE);
  case VT_UI2: return SetValue(section, key, value.uiVal);
  case VT_UI4: return SetValue(section, key, value.ulVal);
  case VT_INT: return SetValue(section, key, value.intVal);
  default: return Fail(ERROR_INVALID_DATATYPE);
  }
}

bool CINIFileHelper::GetSections(CStringArray& sections) const {
  if (m_strPath.IsEmpty()) return Fail(ERROR_FILE_NOT_FOUND);
  sections.RemoveAll();
  return FetchList([&](LPTSTR buffer, DWORD size) { return GetPrivateProfileSectionNames(buffer, size, m_strPath); },
                   [&](std::string_view name) { sections.Add(CString(name)); });
}

bool CINIFileHelper::GetKeys(LPCSTR section, CStringArray& keys) const {
  if (m_strPath.IsEmpty()) return Fail(ERROR_FILE_NOT_FOUND);
  if (!section) return Fail(ERROR_INVALID_PARAMETER);
  keys.RemoveAll();
  return FetchList(
      [&](LPTSTR buffer, DWORD size) { return GetPrivateProfileSection(section, buffer, size, m_strPath); },
      [&](std::string_view item) {
        CString line(item);
        line.Trim();
        const int eq = line.Find('=');
        if (!line.IsEmpty() && line[0] != m_chComment && eq >= 0) keys.Add(line.Left(eq));
      });
}

bool CINIFileHelper::RemoveSection(LPCSTR section) const {
  if (m_strPath.IsEmpty()) return Fail(ERROR_FILE_NOT_FOUND);
  return WritePrivateProfileString(section, nullptr, nullptr, m_strPath) != FALSE;
}

bool CINIFileHelper::RemoveKey(LPCSTR section, LPCSTR key) const {
  return WriteText(section, key, nullptr);
}

bool CINIFileHelper::SectionExists(LPCSTR section) const {
  if (m_strPath.IsEmpty()) return Fail(ERROR_FILE_NOT_FOUND);
  std::string value;
  return (section && LookupPrivateProfileValue(section, nullptr, value, m_strPath) != ProfileLookup::kNoSection) ||
         Fail(ERROR_INVALID_PARAMETER);
}

bool CINIFileHelper::KeyExists(LPCSTR section, LPCSTR key) const {
  std::string value;
  return Lookup(section, key, value);
}
