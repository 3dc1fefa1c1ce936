// The up-down control (class "msctls_updown32"): two arrow buttons that step a position within a
// range, optionally shown in a buddy window's text (UDS_SETBUDDYINT) and placed at the buddy's
// side (UDS_ALIGNRIGHT, UDS_ALIGNLEFT); UDS_AUTOBUDDY takes the window created just before it, and
// with UDS_ARROWKEYS the Up and Down keys in the buddy step it.
// Each step asks the parent first (WM_NOTIFY UDN_DELTAPOS, a nonzero answer refuses it), then
// tells it (WM_VSCROLL, or WM_HSCROLL with UDS_HORZ, SB_THUMBPOSITION). CSpinButtonCtrl is its
// wrapper.
#pragma once

#include "platform/wnd/Wnd.h"

inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";

constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

constexpr UINT UDM_SETRANGE = WM_USER + 101;  // lParam MAKELONG(max, min)
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

constexpr UINT UDN_DELTAPOS = 0U - 722U;

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;    // the position before the step
  int iDelta;  // the step: +1 up (or right), -1 down
};
using LPNMUPDOWN = NMUPDOWN*;

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNCREATE(CSpinButtonCtrl)
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange32(int& nLower, int& nUpper) const;
  int SetPos32(int nPos);  // the previous position
  int GetPos32(LPBOOL lpbError = nullptr) const;
  int SetPos(int nPos) { return SetPos32(nPos); }
  int GetPos() const { return GetPos32(); }
  CWnd* SetBuddy(CWnd* pWndBuddy);  // the previous buddy
  CWnd* GetBuddy() const;
};
