// The text of EMSA/MAS spectral data files (the format of the microscopy and microbeam analysis
// societies, version 1.0: "#KEYWORD : value" lines, then data lines): lines split into keyword and
// value, numbers read from the start of a text as the C library's atof, atoi and strtoul read
// them, and numbers written as its printf formats, always in the C locale (std::from_chars,
// std::to_chars).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace Emsa {

// The names of the condition's rate and atmosphere and of the reference line's series (by code)
// in the system's own keywords, by index.
inline constexpr std::string_view kRateNames[] = {"Low", "Medium", "High"};
inline constexpr std::string_view kAtmosphereNames[] = {"Air", "Vacuum", "Helium"};
inline constexpr std::string_view kSeriesNames[] = {"K", "L", "M"};
inline constexpr WORD kSeriesCodes[] = {0x1000, 0x2000, 0x4000};

// A line: the key is the text before the first ':' without its leading '#' characters and its
// trailing white space (empty without ':'); the value is the text after the ':' without white
// space at either end, or, in the data part, the whole line.
struct LINE_PARTS {
  bool bHasColon = false;
  std::string_view key;
  std::string_view value;
};
LINE_PARTS SplitLine(std::string_view line, bool bInData);

// A number at the start of text after white space: its value and the characters it took from the
// start of text, 0 when there is none (value 0).
struct LEADING_NUMBER {
  double value = 0.0;
  std::size_t used = 0;
};
LEADING_NUMBER LeadingDouble(std::string_view text);  // atof; out of range gives ±HUGE_VAL or 0
LONG LeadingInt(std::string_view text);               // atoi, saturated at 32 bits
// strtoul with a 32-bit unsigned long: '-' negates modulo 2^32, a magnitude too large gives 0xFFFFFFFF.
DWORD LeadingUnsigned(std::string_view text);

// A data line "x, y": x at its start and y from one character after x's end. False when either
// is missing.
bool DataPoint(std::string_view line, double& x, double& y);

// printf "%.*f" (precision digits), "%g" and "%lld" in the C locale, appended to out.
void AppendFixed(std::string& out, double value, int precision);
void AppendGeneral(std::string& out, double value);
void AppendInteger(std::string& out, long long value);

} // namespace Emsa
