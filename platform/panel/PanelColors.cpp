/*
 * Holds one shared set of system colours, read on first use and refreshed on request.
 */
#include "platform/panel/PanelColors.h"

#include "platform/gdi/SysColor.h"

namespace {

PANEL_COLORS ReadSysColors() {
  return {
      .crFace = GetSysColor(COLOR_BTNFACE),
      .crLabelBk = GetSysColor(COLOR_WINDOW),
      .crText = GetSysColor(COLOR_BTNTEXT),
      .crDefaultText = GetSysColor(COLOR_WINDOWTEXT),
      .crGrayText = GetSysColor(COLOR_GRAYTEXT),
      .crOutline = GetSysColor(COLOR_BTNSHADOW),
      .crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT),
      .crLight = GetSysColor(COLOR_3DLIGHT),
      .crShadow = GetSysColor(COLOR_BTNSHADOW),
      .crDarkShadow = GetSysColor(COLOR_3DDKSHADOW),
      .crMark = GetSysColor(COLOR_HIGHLIGHT),
  };
}

PANEL_COLORS& Cache() {
  // Initialised at the first call, not at program start.
  static PANEL_COLORS colors = ReadSysColors();
  return colors;
}

} // namespace

const PANEL_COLORS& AfxGetPanelColors() { return Cache(); }

// Assigns into the same object, so references obtained earlier from AfxGetPanelColors show the new
// colours.
void AfxUpdatePanelColors() { Cache() = ReadSysColors(); }
