// CPeriodicTable: a child window that shows hydrogen to lawrencium as a periodic table of 18
// columns and 10 rows, one CElementBox per element, each in the look of its state. A click on an
// element box is posted to the notify window; the owner supplies the states through a
// CElementStateInterface and asks for them to be re-read with PTM_UPDATESTATES.
#pragma once

#include <array>

#include "krshared/elements/ElementBox.h"
#include "krshared/elements/ElementStateInterface.h"

// Posted to the notify window when an element box is clicked: wParam = atomic number - 1.
constexpr UINT PTM_ELEMENTCLICKED = WM_USER + 1;
// Sent by the owner: re-read the box states and repaint (OnUpdateElementStates).
constexpr UINT PTM_UPDATESTATES = WM_USER + 10;

// Option bits. Auto-hide and keyboard control are only kept and reported.
constexpr DWORD PTF_AUTOHIDE = 0x100;
constexpr DWORD PTF_AUTOSIZEFONT = 0x10000;  // fit the symbol font to the boxes
constexpr DWORD PTF_AUTOSIZERECT = 0x20000;  // Create reports the size the symbol font needs
constexpr DWORD PTF_KEYBOARDCONTROL = 0x200000;
// The default: auto-size font and keyboard control, and bits 0xC000 that nothing reads.
constexpr DWORD PTF_DEFAULT = 0x21C000;

class CPeriodicTable : public CWnd {
  DECLARE_DYNCREATE(CPeriodicTable)
public:
  CPeriodicTable();

  // Creates the window (class and name "CPeriodicTable") at rect in pParentWnd, which also
  // becomes the notify window, and its boxes; with auto-size rectangle on, rect comes back as
  // the size the symbol font needs, while the window keeps the size it was given. FALSE when the
  // window or a box could not be made.
  virtual BOOL Create(DWORD dwStyle, CRect& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr,
                      CElementStateInterface* pInterface = nullptr);
  using CWnd::Create;
  virtual UINT GetClassStyle() const { return CS_DBLCLKS; }

  // Box i, 0 to 106; an invalid-argument exception otherwise.
  CElementBox& GetElement(UINT i);

  CElementStateInterface* GetStateInterface() const { return m_pStateInterface; }
  void SetStateInterface(CElementStateInterface* pInterface) { m_pStateInterface = pInterface; }  // no repaint
  CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
  void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }

  CFont* GetSymbolFont() { return &m_fontSymbol; }
  // Takes pFont's description for the symbol font; it is used only through the fitting, that
  // is while auto-size font is on. bRedraw repaints the table.
  void SetSymbolFont(CFont* pFont, BOOL bRedraw);

  BOOL GetAutoHide() const { return GetFlag(PTF_AUTOHIDE); }
  BOOL GetAutosizeFont() const { return GetFlag(PTF_AUTOSIZEFONT); }
  BOOL GetAutosizeRect() const { return GetFlag(PTF_AUTOSIZERECT); }
  BOOL GetKeyboardControl() const { return GetFlag(PTF_KEYBOARDCONTROL); }
  // Each sets or clears its option and returns the previous value; no new layout.
  BOOL SetAutoHide(BOOL bOn) { return SetFlag(PTF_AUTOHIDE, bOn); }
  BOOL SetAutosizeFont(BOOL bOn) { return SetFlag(PTF_AUTOSIZEFONT, bOn); }
  BOOL SetAutosizeRect(BOOL bOn) { return SetFlag(PTF_AUTOSIZERECT, bOn); }
  BOOL SetKeyboardControl(BOOL bOn) { return SetFlag(PTF_KEYBOARDCONTROL, bOn); }

  // Moves the window to rect (the parent's client coordinates), lays the boxes out again and
  // refits the font; returns the previous position, or an empty rectangle without a window.
  CRect SetControlRect(RECT rect);

  // Lets the state interface (or the default marking) set the box states and repaints at once;
  // FALSE, without repainting, when the interface refused. Also the handler of PTM_UPDATESTATES.
  LRESULT OnUpdateElementStates(WPARAM wParam, LPARAM lParam);

  void OnSize(UINT nType, int cx, int cy);
  virtual void OnSysColorChange();  // refreshes the panel colours

protected:
  // Each takes a null pDC as: the window's own device context.
  void AdjustFontSizes(CDC* pDC);                 // fits the symbol font to box 0 (hydrogen)
  void AdjustRectSizes(CRect& rect, CDC* pDC);    // rect to 18 by 10 boxes of the font's size
  void SizeElements();                            // the boxes' rectangles on the 18 x 10 grid

  void OnPaint();
  void OnLButtonDown(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()

private:
  BOOL GetFlag(DWORD dwFlag) const { return (m_dwFlags & dwFlag) != 0; }
  BOOL SetFlag(DWORD dwFlag, BOOL bOn);
  template <class F> void WithDC(CDC* pDC, F&& f);  // f(pDC or the window's own device context)

  CWnd* m_pParentWnd = nullptr;
  CWnd* m_pNotifyWnd = nullptr;
  BOOL m_bCreated = FALSE;
  DWORD m_dwFlags = PTF_DEFAULT;
  CElementStateInterface* m_pStateInterface = nullptr;  // not owned
  COLORREF m_crUnmeasured;
  COLORREF m_crPoor = RGB(128, 0, 0);
  COLORREF m_crPartial = RGB(128, 128, 0);
  COLORREF m_crOptimal = RGB(0, 128, 0);
  std::array<CElementBox, kElementBoxCount> m_Elements;
  LOGFONT m_lfSymbol;
  CFont m_fontSymbol;
};
