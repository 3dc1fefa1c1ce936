#include "krshared/spectrum/EmsaText.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/String.h"

namespace Emsa {

namespace {

// White space of the C locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::size_t SkipSpace(std::string_view text, std::size_t i = 0) {
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The unsigned magnitude of the digits at text[i], saturated at 2^64-1; used 0 without a digit.
struct MAGNITUDE {
  std::uint64_t value = 0;
  std::size_t used = 0;
};
MAGNITUDE Digits(std::string_view text, std::size_t i) {
  MAGNITUDE m;
  const char* first = text.data() + i;
  const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), m.value);
  m.used = static_cast<std::size_t>(ptr - first);
  if (ec == std::errc::result_out_of_range) m.value = std::numeric_limits<std::uint64_t>::max();
  return m;
}

// White space, then an optional sign: the position of what follows and whether it was '-'.
std::size_t SkipSpaceAndSign(std::string_view text, bool& negative) {
  std::size_t i = SkipSpace(text);
  negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  return i;
}

// The powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The plain decimal form of data lines ("-12.0400"): an optional '-', digits with an optional
// point among them, no exponent. Its digits make an integer w with k of them after the point; when
// w is at most 2^53 and k at most 22, w and 10^k are exact doubles and the one division w / 10^k
// rounds to the double nearest the decimal, which is what std::from_chars gives (Clinger's fast
// path). False for any other text, which from_chars then reads; next is where the number ends.
bool PlainDecimal(const char* first, const char* last, double& value, const char*& next) {
  const char* p = first;
  const bool negative = p < last && *p == '-';
  if (negative) ++p;
  // w takes every digit; it wraps only past 19 digits, which are refused below.
  std::uint64_t w = 0;
  const auto digits = [&] {
    const char* const from = p;
    for (unsigned digit; p < last && (digit = static_cast<unsigned>(*p - '0')) < 10; ++p) w = w * 10 + digit;
    return p - from;
  };
  const std::ptrdiff_t whole = digits();
  std::ptrdiff_t fraction = 0;
  if (p < last && *p == '.') {
    ++p;
    fraction = digits();
  }
  if (whole + fraction == 0 || whole + fraction > 19 || w > (std::uint64_t{1} << 53) ||
      fraction >= static_cast<std::ptrdiff_t>(std::size(kExactPowersOfTen)) || (p < last && (*p == 'e' || *p == 'E')))
    return false;
  // Zeros that end the fraction ("200.0") leave the value as it is and spare the division.
  while (fraction > 0 && w % 10 == 0) {
    w /= 10;
    --fraction;
  }
  const double magnitude = fraction == 0 ? static_cast<double>(w) : static_cast<double>(w) / kExactPowersOfTen[fraction];
  value = negative ? -magnitude : magnitude;
  next = p;
  return true;
}

template <class... Args>
void AppendChars(std::string& out, Args... args) {
  char buf[512];  // the longest fixed form of a double with a few decimals
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, args...);
  if (ec == std::errc()) out.append(buf, ptr);
}

// What LeadingDouble gives; the data lines call it here, not through the library's exported symbol.
LEADING_NUMBER LeadingNumber(std::string_view text) {
  std::size_t i = SkipSpace(text);
  // from_chars takes a '-' but no '+'.
  if (i + 1 < text.size() && text[i] == '+' && text[i + 1] != '-') ++i;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  double value = 0.0;
  if (const char* next = nullptr; PlainDecimal(first, last, value, next))
    return {value, static_cast<std::size_t>(next - text.data())};
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ptr == first) return {};
  if (ec == std::errc::result_out_of_range) {
    const std::string number(text.data() + SkipSpace(text), ptr);
    value = StrToDoubleCLocale(number.c_str(), nullptr);
  }
  return {value, static_cast<std::size_t>(ptr - text.data())};
}

} // namespace

LINE_PARTS SplitLine(std::string_view line, bool bInData) {
  LINE_PARTS parts;
  const std::size_t colon = line.find(':');
  parts.bHasColon = colon != std::string_view::npos;
  if (parts.bHasColon) {
    std::string_view key = line.substr(0, colon);
    while (!key.empty() && key.front() == '#') key.remove_prefix(1);
    parts.key = TrimRight(key);
  }
  if (bInData) {
    parts.value = line;
  } else if (parts.bHasColon) {
    const std::string_view after = line.substr(colon + 1);
    parts.value = TrimRight(after.substr(std::min(SkipSpace(after), after.size())));
  }
  return parts;
}

LEADING_NUMBER LeadingDouble(std::string_view text) { return LeadingNumber(text); }

LONG LeadingInt(std::string_view text) {
  bool negative = false;
  const std::size_t i = SkipSpaceAndSign(text, negative);
  const MAGNITUDE m = Digits(text, i);
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  const std::uint64_t magnitude = m.value > limit ? limit : m.value;
  return negative ? static_cast<LONG>(-static_cast<std::int64_t>(magnitude)) : static_cast<LONG>(magnitude);
}

DWORD LeadingUnsigned(std::string_view text) {
  bool negative = false;
  const std::size_t i = SkipSpaceAndSign(text, negative);
  const MAGNITUDE m = Digits(text, i);
  if (m.value > std::numeric_limits<DWORD>::max()) return std::numeric_limits<DWORD>::max();
  const auto magnitude = static_cast<DWORD>(m.value);
  return negative ? DWORD{0} - magnitude : magnitude;
}

bool DataPoint(std::string_view line, double& x, double& y) {
  const LEADING_NUMBER first = LeadingNumber(line);
  if (first.used == 0 || first.used + 1 >= line.size()) return false;
  const LEADING_NUMBER second = LeadingNumber(line.substr(first.used + 1));
  if (second.used == 0) return false;
  x = first.value;
  y = second.value;
  return true;
}

void AppendFixed(std::string& out, double value, int precision) {
  AppendChars(out, value, std::chars_format::fixed, precision);
}

void AppendGeneral(std::string& out, double value) { AppendChars(out, value, std::chars_format::general, 6); }

void AppendInteger(std::string& out, long long value) { AppendChars(out, value); }

} // namespace Emsa
