// The zero-area top-hat filter over channel counts: a central lobe of +1 over 2w channels between
// two side lobes of -1 over w channels each, so that a flat background filters to 0 and a peak to
// a positive lobe.
#pragma once

#include <cstddef>
#include <span>

#include "platform/Types.h"

// w for a central lobe about widthEV wide (20 eV channels): the integer part of widthEV / 40 + 0.5;
// 0 for a width below one channel, a negative width or one that is not a number; at most nChannels.
std::size_t TopHatHalfWidth(double widthEV, std::size_t nChannels);

// filtered[c] = sum(counts[c-w .. c+w-1]) - sum(counts[c-2w .. c-w-1]) - sum(counts[c+w .. c+2w-1])
// for c from 2w to N-2w, 0 elsewhere and everywhere when w is 0 or N < 4w; saturated to 32 bits.
// O(N) whatever w: three running sums. filtered has the size of counts and does not overlap it.
void TopHat(std::span<const LONG> counts, std::size_t w, std::span<LONG> filtered);
