// The static control (class "Static"): a text label, an icon, a frame or an etched line, drawn on
// the dialog's face colour. CStatic is its wrapper.
#pragma once

#include "platform/gdi/GdiObject.h"
#include "platform/wnd/Wnd.h"

constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_BITMAP = 0x0E;
constexpr DWORD SS_ETCHEDHORZ = 0x10;
constexpr DWORD SS_ETCHEDVERT = 0x11;
constexpr DWORD SS_ETCHEDFRAME = 0x12;
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr DWORD SS_SUNKEN = 0x1000;

constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
constexpr UINT STM_SETIMAGE = 0x0172;  // wParam IMAGE_BITMAP, lParam the CBitmap* to copy
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT STN_CLICKED = 0;

// An icon: one of the system's icons, drawn by the control, or the picture of an icon resource.
struct ICONINFO_KR;
using HICON = const ICONINFO_KR*;
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK
// A system icon (hInstance null, an IDI_* name); null for an unknown name.
HICON LoadIcon(const void* hInstance, LPCTSTR lpIconName);
// An icon resource (RT_GROUP_ICON) of the resource chain, loaded once and kept for the process;
// null when absent or malformed.
HICON AfxLoadIcon(UINT nIDResource);
// Draws an icon with its top-left corner at (x, y); icons are 32 x 32 pixels.
BOOL DrawIcon(CDC* pDC, int x, int y, HICON hIcon);

class CStatic : public CWnd {
  DECLARE_DYNCREATE(CStatic)
public:
  BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
  HICON SetIcon(HICON hIcon);  // the previous icon
  HICON GetIcon() const;
  // The picture of an SS_BITMAP static (a copy of the bitmap's pixels); a static made from a
  // template with the text "#n" loads bitmap resource n itself.
  void SetBitmap(const CBitmap* pBitmap);
};
