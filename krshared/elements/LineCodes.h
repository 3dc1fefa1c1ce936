// Line codes of characteristic X-ray lines and the twelve line families the system names.
// A code is series (bits 12-15: 0x1000 K, 0x2000 L, 0x4000 M), family within the series
// (bits 4-11: a, b, g, l, n, z) and sub-line number (bits 0-3: 0 for the whole family, Ka).
#pragma once

#include "platform/Types.h"

constexpr WORD LINE_SERIES_MASK = 0xF000;
constexpr WORD LINE_FAMILY_MASK = 0xFFF0;  // series and family
constexpr WORD LINE_SUBLINE_MASK = 0x000F;
constexpr WORD LINE_SERIES_K = 0x1000;
constexpr WORD LINE_SERIES_L = 0x2000;
constexpr WORD LINE_SERIES_M = 0x4000;

// A line family: the index into g_nLineLookup and g_szLines.
enum LINE : int {
  LINE_NONE = -1,
  LINE_KA = 0,
  LINE_KB,
  LINE_LA,
  LINE_LB,
  LINE_LG,
  LINE_LL,
  LINE_LN,
  LINE_MA,
  LINE_MB,
  LINE_MG,
  LINE_MN,  // named, but no record of the line table has it
  LINE_MZ,
};
constexpr int LINE_COUNT = 12;

extern const WORD g_nLineLookup[LINE_COUNT];    // family code of each LINE
extern const char* const g_szLines[LINE_COUNT]; // display name of each LINE ("Ka")

// The family of a line code; LINE_NONE when no family has its family code.
LINE GetLine(WORD code);
