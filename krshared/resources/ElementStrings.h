// Resource numbers of the element subsystem: its strings and its dialog.
#pragma once

#include "platform/Types.h"

namespace KRShared {

constexpr UINT IDS_K_SERIES = 25098;  // "K Series"
constexpr UINT IDS_L_SERIES = 25099;  // "L Series"
constexpr UINT IDS_M_SERIES = 25100;  // "M Series"

} // namespace KRShared

namespace KRShared {

// "Select Element": the periodic table in the place of a static frame, OK and Cancel.
constexpr UINT IDD_ELEMENT_SELECTION = 24597;
constexpr int IDC_ELEMENT_TABLE_FRAME = 49250;

} // namespace KRShared
