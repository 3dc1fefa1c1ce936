// The spectrum window as krspec draws it: a window of the given size off the screen (or on it,
// with a presenter) holding the spectrum, its peaks identified, with the line markers of an element
// and a region of interest when asked for.
#pragma once

#include <string>

#include "krshared/display/SpectrumWnd.h"

namespace krspec {

struct PICTURE_OPTIONS {
  int width = 800;
  int height = 400;
  std::string element;  // symbol of the marker element; none when empty
  double roiLowKeV = 0.0, roiHighKeV = 0.0;  // no region of interest when both are 0
  bool identify = true;
};

// A top-level window with the spectrum window filling it.
class CSpectrumFrame : public CWnd {
public:
  // False, with the reason on stderr, when the window cannot be made or an option is wrong.
  bool Open(const Kestrava::CSpectrum& spectrum, const PICTURE_OPTIONS& options, const char* title);
  CSpectrumWnd& Spectrum() { return m_spectrum; }
  void OnSize(UINT nType, int cx, int cy);
  void OnClose();
  DECLARE_MESSAGE_MAP()

private:
  CSpectrumWnd m_spectrum;
};

} // namespace krspec
