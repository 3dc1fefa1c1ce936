// String numbers of the element subsystem in the library's string table.
#pragma once

#include "platform/Types.h"

namespace KRShared {

constexpr UINT IDS_K_SERIES = 25098;  // "K Series"
constexpr UINT IDS_L_SERIES = 25099;  // "L Series"
constexpr UINT IDS_M_SERIES = 25100;  // "M Series"

} // namespace KRShared
