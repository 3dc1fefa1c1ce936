/*
 * Two parallel tables in LINE order, and a search that maps a code to its family.
 */
#include "krshared/elements/LineCodes.h"

const WORD g_nLineLookup[LINE_COUNT] = {0x1010, 0x1020, 0x2010, 0x2020, 0x2040, 0x2080,
                                        0x2100, 0x4010, 0x4020, 0x4040, 0x4100, 0x4200};

const char* const g_szLines[LINE_COUNT] = {"Ka", "Kb", "La", "Lb", "Lg", "Ll", "Ln", "Ma", "Mb", "Mg", "Mn", "Mz"};

// Masking drops the sub-line, so 0x1011 finds LINE_KA.
LINE GetLine(WORD code) {
  for (int i = 0; i < LINE_COUNT; ++i)
    if (g_nLineLookup[i] == (code & LINE_FAMILY_MASK)) return static_cast<LINE>(i);
  return LINE_NONE;
}
