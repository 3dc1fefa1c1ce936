// The colour cache of panels: the system colours that panels draw with, read once and read again
// when the system's colours change (a window's WM_SYSCOLORCHANGE calls AfxUpdatePanelColors).
#pragma once

#include "platform/Types.h"

struct PANEL_COLORS {
  COLORREF crFace;        // panel faces and the background behind panels
  COLORREF crLabelBk;     // background of a label panel's text
  COLORREF crText;        // ordinary text on a face
  COLORREF crDefaultText; // a panel's default label colour
  COLORREF crGrayText;    // text of something that cannot be used
  COLORREF crOutline;
  COLORREF crHighlight;   // top and left of the outer bevel line
  COLORREF crLight;       // top and left of the inner bevel line
  COLORREF crShadow;      // bottom and right of the inner bevel line
  COLORREF crDarkShadow;  // bottom and right of the outer bevel line
  COLORREF crMark;        // the selection and highlight marks
};

const PANEL_COLORS& AfxGetPanelColors();
void AfxUpdatePanelColors();
