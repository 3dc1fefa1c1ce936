// The tab control (class "SysTabControl32"): a row of tabs over a framed display area. A click on
// a tab, or the arrow keys while the control has the focus, ask the parent (WM_NOTIFY
// TCN_SELCHANGING, TRUE refuses) and then tell it (TCN_SELCHANGE); TCM_SETCURSEL tells nobody.
// CTabCtrl is its wrapper.
#pragma once

#include "platform/wnd/Wnd.h"

inline constexpr const char* WC_TABCONTROL = "SysTabControl32";

constexpr UINT TCM_GETITEMCOUNT = 0x1304;
constexpr UINT TCM_GETITEM = 0x1305;
constexpr UINT TCM_SETITEM = 0x1306;
constexpr UINT TCM_INSERTITEM = 0x1307;
constexpr UINT TCM_DELETEITEM = 0x1308;
constexpr UINT TCM_DELETEALLITEMS = 0x1309;
constexpr UINT TCM_GETITEMRECT = 0x130A;
constexpr UINT TCM_GETCURSEL = 0x130B;
constexpr UINT TCM_SETCURSEL = 0x130C;
constexpr UINT TCM_HITTEST = 0x130D;
constexpr UINT TCM_ADJUSTRECT = 0x1328;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;

constexpr UINT TCN_SELCHANGE = 0U - 551U;
constexpr UINT TCN_SELCHANGING = 0U - 552U;

struct TCITEM {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  LPTSTR pszText = nullptr;  // reading: a buffer of cchTextMax characters
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};

class CTabCtrl : public CWnd {
  DECLARE_DYNCREATE(CTabCtrl)
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  LONG InsertItem(int nItem, LPCTSTR lpszItem);  // the new index, or -1
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  int SetCurSel(int nItem);  // the previous selection
  BOOL GetItemRect(int nItem, LPRECT lpRect) const;
  int HitTest(TCHITTESTINFO* pHitTestInfo) const;
  // bLarger FALSE: the display area of a window rectangle; TRUE: the window rectangle of a display area.
  void AdjustRect(BOOL bLarger, LPRECT lpRect);
};
