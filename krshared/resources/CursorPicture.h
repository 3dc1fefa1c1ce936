// Cursor resources drawn as text: 32 rows of 32 characters, '#' black, 'o' white and any other
// character transparent, made into the bytes of a Windows cursor file (".cur", 1 bit per pixel
// with its transparency mask) for the library's resource module.
#pragma once

#include <array>
#include <vector>

#include "platform/Types.h"

namespace KRShared {

using CursorRows = std::array<const char*, 32>;

std::vector<BYTE> MakeCursorFile(const CursorRows& rows, WORD xHotSpot, WORD yHotSpot);

} // namespace KRShared
