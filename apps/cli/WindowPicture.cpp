/*
 * Checks the picture options, creates the frame with the spectrum window as its child, and passes
 * the spectrum, marker element and region of interest on to that child. OnSize keeps the child
 * filling the frame.
 */
#include "WindowPicture.h"

#include "FileIO.h"
#include "companions/stoichiometry/ElementLookup.h"
#include "platform/wnd/MessageLoop.h"

namespace krspec {

BEGIN_MESSAGE_MAP(CSpectrumFrame, CWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

bool CSpectrumFrame::Open(const Kestrava::CSpectrum& spectrum, const PICTURE_OPTIONS& o, const char* title) {
  if (o.width < 16 || o.height < 16 || o.width > 8000 || o.height > 8000) {
    Complain("the picture must be 16 to 8000 pixels wide and high");
    return false;
  }
  WORD z = 0;
  if (!o.element.empty()) {
    // The lookup result is narrowed to WORD, so -1 would become 65535 and fail the upper bound. z
    // stays 0 when no element is asked for.
    z = static_cast<WORD>(CElementLookup().GetAtomicNumber(o.element.c_str()));
    if (z < 9 || z > 96) {
      Complain("no line markers for \"" + o.element + "\": an element from F to Cm is wanted");
      return false;
    }
  }
  if (!CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, o.width, o.height, nullptr, nullptr) ||
      !m_spectrum.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, o.width, o.height), this, 1)) {
    Complain("the spectrum window cannot be made");
    return false;
  }
  m_spectrum.SetSpectrum(&spectrum);
  if (z) m_spectrum.SetKLMElement(z);
  // One bound above 0 is enough: 0 to 5 keV sets 0 and 5000 eV.
  if (o.roiLowKeV > 0.0 || o.roiHighKeV > 0.0) {
    m_spectrum.SetROIHigh(static_cast<float>(1000.0 * o.roiHighKeV));
    m_spectrum.SetROILow(static_cast<float>(1000.0 * o.roiLowKeV));
  }
  if (o.identify) m_spectrum.PeakID();
  m_spectrum.SetFocus();
  return true;
}

void CSpectrumFrame::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // WM_SIZE can arrive while the frame is being created, before the child has a window.
  if (m_spectrum.GetSafeHwnd()) m_spectrum.MoveWindow(0, 0, cx, cy);
}

void CSpectrumFrame::OnClose() {
  DestroyWindow();
  PostQuitMessage(0);
}

} // namespace krspec
