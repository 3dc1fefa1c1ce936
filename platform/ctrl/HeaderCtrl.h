// The header control (class "SysHeader32"): the column buttons above a list control. A left
// click on an item tells the parent (WM_NOTIFY HDN_ITEMCLICK); dragging a divider resizes the
// item to its left (HDN_ITEMCHANGED). Owner-drawn items (HDF_OWNERDRAW) are drawn by the
// control's object through WM_DRAWITEM and DrawItem. CHeaderCtrl is its wrapper, also the object
// that the window system makes for a header created by class name.
#pragma once

#include "platform/wnd/Wnd.h"

inline constexpr const char* WC_HEADER = "SysHeader32";

constexpr UINT HDM_GETITEMCOUNT = 0x1200;
constexpr UINT HDM_INSERTITEM = 0x1201;
constexpr UINT HDM_DELETEITEM = 0x1202;
constexpr UINT HDM_GETITEM = 0x1203;
constexpr UINT HDM_SETITEM = 0x1204;
constexpr UINT HDM_GETITEMRECT = 0x1207;

constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_HEIGHT = HDI_WIDTH;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr UINT HDI_IMAGE = 0x0020;

constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_STRING = 0x4000;
constexpr int HDF_OWNERDRAW = 0x8000;

constexpr UINT HDN_ITEMCHANGEDA = 0U - 301U;
constexpr UINT HDN_ITEMCLICKA = 0U - 302U;
constexpr UINT HDN_ITEMCHANGEDW = 0U - 321U;
constexpr UINT HDN_ITEMCLICKW = 0U - 322U;
constexpr UINT HDN_ITEMCLICK = HDN_ITEMCLICKA;
constexpr UINT HDN_ITEMCHANGED = HDN_ITEMCHANGEDA;

struct HDITEM {
  UINT mask = 0;
  int cxy = 0;
  LPTSTR pszText = nullptr;  // reading: a buffer of cchTextMax characters
  void* hbm = nullptr;
  int cchTextMax = 0;
  int fmt = 0;
  LPARAM lParam = 0;
  int iImage = 0;
  int iOrder = 0;
};
using LPHDITEM = HDITEM*;

struct NMHEADER {
  NMHDR hdr;
  int iItem;
  int iButton;  // 0 left, 1 right, 2 middle
  HDITEM* pitem;
};
using LPNMHEADER = NMHEADER*;

class CHeaderCtrl : public CWnd {
  DECLARE_DYNCREATE(CHeaderCtrl)
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetItemCount() const;
  int InsertItem(int nPos, HDITEM* phdi);  // the new index, or -1
  BOOL DeleteItem(int nPos);
  BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
  BOOL SetItem(int nPos, HDITEM* pHeaderItem);
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
  // Draws an owner-drawn item; the base draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
