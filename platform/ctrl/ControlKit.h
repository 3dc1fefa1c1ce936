// What the control procedures share: registering their window classes, telling the parent, the
// control's font, and the drawing of the classic look in the system colours (3D edges, focus
// rectangles, texts of enabled and disabled controls).
#pragma once

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/WindowProc.h"
#include "platform/wnd/Wnd.h"

// Registers the standard control classes ("Button", "Edit", "Static", "ListBox", "ComboBox" and
// the common controls) once; a dialog does this before it creates its controls. A control made by
// class name alone gets an object of its wrapper class (CEdit for "Edit", ...), so that
// static_cast<CEdit*>(GetDlgItem(id)) is sound.
void AfxInitControls();

namespace ctrlkit {

// The class's cursor is a standard one (IDC_*; null: the arrow); pWndClass is the object made for
// a window created by class name alone (null: a plain CWnd).
void RegisterControlClass(LPCTSTR lpszClassName, WINDOWPROCFACTORY pfnNewProc, UINT nClassStyle = 0,
                          LPCTSTR lpszCursor = nullptr, CRuntimeClass* pWndClass = nullptr);

template <class Proc>
std::shared_ptr<CWindowProc> Make() {
  return std::make_shared<Proc>();
}

// WM_COMMAND with the control's id and a notification code, sent to the parent.
void NotifyParent(HWND hWnd, WORD nCode);
// WM_NOTIFY with the record (its header filled in here), sent to the parent; the parent's answer.
LRESULT NotifyParent(HWND hWnd, NMHDR& hdr, UINT nCode);

// The window's font, or the dialog font ("MS Sans Serif" 8) when none was set.
CFont* FontOf(HWND hWnd);
int LineHeight(CDC& dc);  // height of a text line in the selected font

// Copies a text into a caller's buffer of cch characters, cut to fit, terminated.
void CopyText(const CString& text, LPTSTR pszBuffer, int cch);

DWORD StyleOf(HWND hWnd);
bool HasFocus(HWND hWnd);
bool IsEnabled(HWND hWnd);
CRect ClientRect(HWND hWnd);
CString TextOf(HWND hWnd);

// Edges: a raised or sunken 2-pixel 3D edge drawn inside rc, which shrinks by it.
void DrawEdge3D(CDC& dc, CRect& rc, bool bSunken);
void DrawFlatFrame(CDC& dc, CRect& rc, COLORREF cr);  // 1 pixel
void DrawFocusRect(CDC& dc, const CRect& rc);         // dotted
// Text in crText (default: the button-text colour), or grey with a white shadow when disabled; the mnemonic
// character is underlined when the text takes one line.
void DrawItemText(CDC& dc, const CString& text, CRect rc, UINT nFormat, bool bEnabled, COLORREF crText = CLR_INVALID);
// Text of a selection: highlight colours when the control has the focus, else plain.
void DrawListItem(CDC& dc, const CString& text, const CRect& rc, bool bSelected, bool bFocus, bool bEnabled);
// A small filled triangle pointing down (or up) centred in rc: combo and up-down arrows.
void DrawArrow(CDC& dc, const CRect& rc, bool bDown, bool bEnabled);

// A vertical scroll bar in rc for nTotal lines of which nVisible show from nTop: arrows at the
// ends and a thumb. A click at pt gives the new top line: a line on the arrows, a page beside
// the thumb.
constexpr int kScrollBarWidth = 16;
void DrawVScrollBar(CDC& dc, const CRect& rc, int nTop, int nVisible, int nTotal);
int VScrollBarHit(const CRect& rc, CPoint pt, int nTop, int nVisible, int nTotal);

// The registrations that AfxInitControls makes.
void RegisterStatic();
void RegisterButton();
void RegisterEdit();
void RegisterListBox();
void RegisterComboBox();
void RegisterSlider();
void RegisterProgress();
void RegisterSpinButton();
void RegisterTabCtrl();
void RegisterHeader();
void RegisterListCtrl();
void RegisterRichEdit();  // by AfxInitRichEdit2

} // namespace ctrlkit
