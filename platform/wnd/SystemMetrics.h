// The screen's measures and the system's user-interface fonts: GetSystemMetrics and the
// non-client metrics of SystemParametersInfoA. The screen is the one CenterWindow centres on.
#pragma once

#include "platform/gdi/GdiTypes.h"

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
int GetSystemMetrics(int nIndex);  // 0 for an index it does not know

constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
struct NONCLIENTMETRICSA {
  UINT cbSize;
  int iBorderWidth;
  LOGFONT lfCaptionFont;
  LOGFONT lfMenuFont;
  LOGFONT lfStatusFont;
  LOGFONT lfMessageFont;
};
// SPI_GETNONCLIENTMETRICS fills the NONCLIENTMETRICSA at pvParam, whose cbSize must be set; FALSE
// for any other action or a smaller size.
BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);
