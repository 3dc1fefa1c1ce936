// Turning computed values into channel counts (32-bit signed): truncated toward zero, saturated
// at the limits of the type, and 0 for a value that is not a number.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Types.h"

inline LONG ClampToCount(std::int64_t value) {
  if (value > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
  if (value < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(value);
}

inline LONG CountFromDouble(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<LONG>::max();
  if (value <= -2147483648.0) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(value);  // truncates toward zero
}

// count + delta truncated toward zero, saturated.
inline LONG AddToCount(LONG count, double delta) {
  return ClampToCount(static_cast<std::int64_t>(count) + CountFromDouble(delta));
}
