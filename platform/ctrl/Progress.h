// The progress bar (class "msctls_progress32"): a sunken bar filled in the highlight colour from
// its minimum to its position. CProgressCtrl is its wrapper.
#pragma once

#include "platform/wnd/Wnd.h"

inline constexpr const char* PROGRESS_CLASS = "msctls_progress32";

constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
constexpr UINT PBM_STEPIT = WM_USER + 5;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETRANGE = WM_USER + 7;  // wParam TRUE: the minimum, else the maximum
constexpr UINT PBM_GETPOS = WM_USER + 8;

class CProgressCtrl : public CWnd {
  DECLARE_DYNCREATE(CProgressCtrl)
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  int GetPos() const;
  int SetPos(int nPos);      // the previous position; kept within the range
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  int StepIt();              // advances by the step, wrapping to the minimum past the maximum
};
