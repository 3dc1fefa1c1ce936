// CWnd: a window of the library's window system. Every window has a handle (HWND) and one CWnd
// object; messages reach the object through its message map. Windows form a tree of top-level
// windows and their children; a child's rectangle is in its parent's client coordinates and is
// clipped to it. Every window owns a backing image on which it paints; the presenter shows the
// backing images of top-level windows with their children on a screen. All of it runs on the
// user-interface thread. On an object without a window (never created, or destroyed), operations
// that cannot answer null, FALSE or 0 throw the invalid-argument exception.
#pragma once

#include "platform/String.h"
#include "platform/wnd/MessageMap.h"

struct CCreateContext;  // document and view creation; carried through untouched
class CDC;
class CFont;
class CDataExchange;

// Called instead of sending WM_TIMER when a timer was set with one.
using TIMERPROC = void (*)(HWND hWnd, UINT message, UINT_PTR nIDEvent, DWORD dwTime);

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
public:
  CWnd() = default;
  ~CWnd() override;  // destroys the window when it still exists
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  static const CWnd wndTop;     // insert-after windows of SetWindowPos
  static const CWnd wndBottom;

  HWND GetSafeHwnd() const { return m_hWnd; }
  static CWnd* FromHandle(HWND hWnd);  // null for a handle that is not a window

  // Creation: a window of a registered class (null: the framework's plain class "AfxWnd"). The
  // overloads forward to the one CreateEx, which asks PreCreateWindow, sends WM_CREATE, WM_SIZE
  // and WM_MOVE, and shows the window when the style has WS_VISIBLE. FALSE when the class is not
  // registered, a child has no parent, or WM_CREATE answered -1.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // Sends WM_DESTROY to the window and then its children, destroys the children, and ends with
  // WM_NCDESTROY, after which the object is detached and PostNcDestroy runs.
  virtual BOOL DestroyWindow();

  // Tree.
  CWnd* GetParent() const;
  CWnd* GetTopLevelParent() const;  // this window when it is top-level
  CWnd* GetWindow(UINT nCmd) const; // GW_CHILD, GW_HWNDNEXT, ... in creation order
  CWnd* GetDlgItem(int nID) const;  // the child with that control id
  int GetDlgCtrlID() const;
  BOOL IsChild(const CWnd* pWnd) const;  // pWnd is a descendant of this window
  static BOOL IsWindow(HWND hWnd);

  // Style and text.
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  void SetWindowText(LPCTSTR lpszString);
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  CString GetClassName() const;

  // Fonts: WM_SETFONT carries the CFont*; the window keeps a copy of its description, which
  // GetFont gives back (null: none was set, the system font serves).
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;

  // Attaches this object to an existing window in place of the object it had, which is deleted
  // when the window system made it; the window keeps its procedure and its state. FALSE when this
  // object already has a window or hWnd is none.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

  // Dialog data exchange: UpdateData runs DoDataExchange in one direction (TRUE: from the
  // controls into the members, validating) and answers FALSE when an exchange failed, the focus
  // then being on the control at fault.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);

  // Dialog items: children by control id.
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;  // 0 when none is checked
  // The next (or previous) control with WS_TABSTOP after pWndCtl, going into child windows that
  // hold controls of their own (WS_EX_CONTROLPARENT) and round at the end; the next control of
  // pWndCtl's group (WS_GROUP starts a group), round within the group.
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  // The dialog manager's keyboard interface for the controls of this window: Tab and Shift+Tab,
  // arrow keys within a group, Enter for the default button, Esc for Cancel and mnemonics. TRUE
  // when the message was one of those and has been handled.
  BOOL IsDialogMessage(LPMSG lpMsg);
  // Centres the window over its parent (or pAlternateOwner), else over the screen.
  void CenterWindow(CWnd* pAlternateOwner = nullptr);

  // Position and size. Window rectangles are in screen coordinates; the client area is the whole
  // window, since windows draw no frame of their own.
  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  // Moves, sizes, shows or hides; x and y are in the parent's client coordinates for a child.
  // Sends WM_MOVE and WM_SIZE when they changed. Without SWP_NOZORDER, the insert-after window
  // moves this child in the order of its siblings (the order of tabbing, hit testing and
  // drawing, the first on top): &wndTop to the front, &wndBottom to the end, a sibling to right
  // after it.
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
  BOOL ShowWindow(int nCmdShow);  // the previous visibility
  BOOL IsWindowVisible() const;   // this window and all its ancestors are shown
  BOOL EnableWindow(BOOL bEnable = TRUE);  // the previous disabled state
  BOOL IsWindowEnabled() const;

  // Painting: the invalid part of the client area is painted at the next WM_PAINT, which the pump
  // sends when no posted message waits; UpdateWindow sends it at once.
  void Invalidate(BOOL bErase = TRUE);
  // Off (WM_SETREDRAW FALSE): invalidating does nothing until it is switched on again, after
  // which the caller invalidates what changed.
  void SetRedraw(BOOL bRedraw = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);  // null: the whole client area
  void ValidateRect(LPCRECT lpRect);                        // null: the whole client area
  BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) const;  // FALSE when nothing is invalid
  void UpdateWindow();

  // Messages: SendMessage calls the window procedure at once; PostMessage queues for the pump.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  static const MSG* GetCurrentMessage();  // the message being handled, or null

  // Timers: WM_TIMER with nIDEvent every nElapse milliseconds while the pump runs.
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // Keyboard focus and mouse capture.
  CWnd* SetFocus();  // the window that had the focus
  static CWnd* GetFocus();
  CWnd* SetCapture();  // the window that had the capture
  static CWnd* GetCapture();

  // Message routing, as the framework's window procedure does it.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Gives a control the message its parent received about it (reflection); TRUE when handled.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Looks at a message before it is dispatched; TRUE keeps it from being dispatched.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
  LRESULT Default();  // the default procedure for the current message
  virtual void PostNcDestroy();  // deletes the object when the window system created it

  // Handlers of the ON_WM_* entries; each does the default processing.
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnNcDestroy();
  void OnClose();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);  // TRUE when the background was erased
  void OnSize(UINT nType, int cx, int cy);
  void OnMove(int x, int y);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);
  void OnTimer(UINT_PTR nIDEvent);
  void OnSetFocus(CWnd* pOldWnd);
  void OnKillFocus(CWnd* pNewWnd);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  UINT OnGetDlgCode();
  void OnContextMenu(CWnd* pWnd, CPoint pos);
  void OnCaptureChanged(CWnd* pWnd);
  void OnSysColorChange();
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);

private:
  friend struct WindowSystemAccess;
  bool m_bAutoDelete = false;  // made by the window system for a class created by name
};

// Creates a window by class name alone, with an object of the class's run-time class (or a plain
// CWnd) that is deleted with the window: how a template's child windows are made.
HWND CreateWindowEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, LPVOID lpParam = nullptr);

// Ends the mouse capture.
BOOL ReleaseCapture();
