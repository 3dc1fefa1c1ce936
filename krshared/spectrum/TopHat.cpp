/*
 * Computes a top-hat filter from three running lobe sums. The half-width from TopHatHalfWidth sets
 * the lobe size, and channels without a full window stay 0.
 */
#include "krshared/spectrum/TopHat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "krshared/spectrum/CountConversion.h"

std::size_t TopHatHalfWidth(double widthEV, std::size_t nChannels) {
  const double w = std::trunc(widthEV / 40.0 + 0.5);
  // The negated test also catches NaN; a width of 100 gives 2.5 + 0.5 = 3.
  if (!(w >= 1.0)) return 0;
  // Capping before the cast keeps the conversion in range.
  return w >= static_cast<double>(nChannels) ? nChannels : static_cast<std::size_t>(w);
}

void TopHat(std::span<const LONG> counts, std::size_t w, std::span<LONG> filtered) {
  std::fill(filtered.begin(), filtered.end(), 0);
  const std::size_t n = counts.size();
  if (w == 0 || n < 4 * w) return;
  const auto sum = [&](std::size_t from, std::size_t to) {
    std::int64_t s = 0;
    for (std::size_t k = from; k < to; ++k) s += counts[k];
    return s;
  };
  // The lobes around centre c: [c-2w, c-w), [c-w, c+w), [c+w, c+2w).
  std::int64_t left = sum(0, w), centre = sum(w, 3 * w), right = sum(3 * w, 4 * w);
  for (std::size_t c = 2 * w;; ++c) {
    filtered[c] = ClampToCount(centre - left - right);
    // The exit must precede the update: at c = n - 2w, counts[c + 2w] would lie one past the end.
    if (c == n - 2 * w) break;
    left += counts[c - w] - static_cast<std::int64_t>(counts[c - 2 * w]);
    centre += counts[c + w] - static_cast<std::int64_t>(counts[c - w]);
    right += counts[c + 2 * w] - static_cast<std::int64_t>(counts[c + w]);
  }
}
