/*
 * Answers metric queries from constants, without asking a display.
 */
#include "platform/wnd/SystemMetrics.h"

#include <cstring>

int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
  case SM_CXSCREEN: return 1024;
  case SM_CYSCREEN: return 768;
  case SM_CXDLGFRAME:
  case SM_CYDLGFRAME: return 3;
  case SM_CXFRAME:
  case SM_CYFRAME: return 4;
  case SM_CXICON:
  case SM_CYICON: return 32;
  default: return 0;
  }
}

BOOL SystemParametersInfoA(UINT uiAction, UINT, void* pvParam, UINT) {
  auto* metrics = static_cast<NONCLIENTMETRICSA*>(pvParam);
  // The size is checked before anything is written, so a caller with a shorter structure is
  // refused and not overrun.
  if (uiAction != SPI_GETNONCLIENTMETRICS || !metrics || metrics->cbSize < sizeof(NONCLIENTMETRICSA)) return FALSE;
  // One face for every part of the frame: the dialogs' own, at 8 points (11 pixels at 96 dpi).
  LOGFONT lf{};
  // A negative height asks for the character height, without the internal leading.
  lf.lfHeight = -11;
  lf.lfWeight = 400;
  // lf starts zeroed, so copying at most LF_FACESIZE - 1 characters leaves a terminating null.
  std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
  metrics->iBorderWidth = 1;
  metrics->lfCaptionFont = lf;
  metrics->lfCaptionFont.lfWeight = 700;
  metrics->lfMenuFont = lf;
  metrics->lfStatusFont = lf;
  metrics->lfMessageFont = lf;
  return TRUE;
}
