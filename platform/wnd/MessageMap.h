// Message maps: each class that handles messages has a static table of entries chained to its base
// class's table. A message is looked up from the most derived table towards CCmdTarget's; the first
// entry that matches calls the handler, so a derived class's entry hides its base's. Commands
// (WM_COMMAND), notifications (WM_NOTIFY) and their reflections to the sending control are entries
// of the same tables, found by message, code and control id.
#pragma once

#include "platform/Messages.h"
#include "platform/Object.h"
#include "platform/wnd/WindowDefs.h"

class CCmdTarget;

// Calls one handler: wParam and lParam are the message's, or for commands the control id and the
// AFX_NOTIFY of a notification. The result is the message's result.
using AFX_PMSGCALL = LRESULT (*)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message, WM_COMMAND or WM_NOTIFY, plus WM_REFLECT_BASE when reflected
  UINT nCode;     // command or notification code; 0 for plain messages
  UINT nID;       // first control id (commands and notifications)
  UINT nLastID;   // last control id of a range
  AFX_PMSGCALL pfnCall;  // null ends the table
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root of the chain
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Added to WM_COMMAND and WM_NOTIFY in the entries of a control that handles its own notifications.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Code of a plain command (a menu item or a button click) in OnCmdMsg.
constexpr int CN_COMMAND = 0;

// What OnCmdMsg passes to a notification handler.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// The root of every message-handling class.
class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
public:
  // Routes a command or notification to this object's entries. nCode is CN_COMMAND, a control
  // notification code, or MAKELONG(code, WM_NOTIFY) (also with WM_REFLECT_BASE) with an
  // AFX_NOTIFY in pExtra. TRUE when a handler took it.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra);

  // The first entry of the chain from pMap that matches, or null.
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
  static const AFX_MSGMAP* GetThisMessageMap();                                                    \
  const AFX_MSGMAP* GetMessageMap() const override;

// The entries between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP are built inside a member function of
// the class, so that handlers may be protected.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                \
    using ThisClass = theClass;                                                                    \
    using TheBaseClass = baseClass;                                                                \
    static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    {0, 0, 0, 0, nullptr}};                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, messageEntries};       \
    return &messageMap;                                                                            \
  }

#define KRS_MSG_CALL(body) [](CCmdTarget* t, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l) -> LRESULT { \
    [[maybe_unused]] ThisClass* p = static_cast<ThisClass*>(t); body }

// Any message: LRESULT Handler(WPARAM, LPARAM); give the member as &CClass::Handler.
#define ON_MESSAGE(message, memberFxn)                                                             \
  {message, 0, 0, 0, KRS_MSG_CALL(return (p->*(memberFxn))(w, l);)},

// Commands: void Handler(); ranges: void Handler(UINT nID).
#define ON_COMMAND(id, memberFxn)                                                                  \
  {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), KRS_MSG_CALL((p->*(memberFxn))(); return TRUE;)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
  {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast),                       \
   KRS_MSG_CALL((p->*(memberFxn))(static_cast<UINT>(w)); return TRUE;)},
// A control's WM_COMMAND notification code: void Handler(). Codes are kept as 16 bits, as they travel.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
  {WM_COMMAND, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id),       \
   KRS_MSG_CALL((p->*(memberFxn))(); return TRUE;)},
// The same code from any control of an id range: void Handler(UINT nID).
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                       \
  {WM_COMMAND, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast),   \
   KRS_MSG_CALL((p->*(memberFxn))(static_cast<UINT>(w)); return TRUE;)},
// WM_NOTIFY from a control: void Handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                      \
  {WM_NOTIFY, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id),        \
   KRS_MSG_CALL(auto* n = reinterpret_cast<AFX_NOTIFY*>(l); (p->*(memberFxn))(n->pNMHDR, n->pResult); return TRUE;)},
// A control's own notifications, reflected to it by its parent.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                 \
  {WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0,                             \
   KRS_MSG_CALL((p->*(memberFxn))(); return TRUE;)},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                  \
  {WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(wNotifyCode), 0, 0,                              \
   KRS_MSG_CALL(auto* n = reinterpret_cast<AFX_NOTIFY*>(l); (p->*(memberFxn))(n->pNMHDR, n->pResult); return TRUE;)},

// A control's colours, reflected to it: HBRUSH CtlColor(CDC* pDC, UINT nCtlColor).
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
  {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                                         \
   KRS_MSG_CALL(return reinterpret_cast<LRESULT>(p->CtlColor(reinterpret_cast<CDC*>(w), static_cast<UINT>(l)));)},

// Window messages with their framework handlers (CWnd declares the handlers).
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, KRS_MSG_CALL(return p->OnCreate(reinterpret_cast<LPCREATESTRUCT>(l));)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, KRS_MSG_CALL(p->OnDestroy(); return 0;)},
#define ON_WM_NCDESTROY() {WM_NCDESTROY, 0, 0, 0, KRS_MSG_CALL(p->OnNcDestroy(); return 0;)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, KRS_MSG_CALL(p->OnClose(); return 0;)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, KRS_MSG_CALL(p->OnPaint(); return 0;)},
#define ON_WM_ERASEBKGND() {WM_ERASEBKGND, 0, 0, 0, KRS_MSG_CALL(return p->OnEraseBkgnd(reinterpret_cast<CDC*>(w));)},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, 0, KRS_MSG_CALL(p->OnSize(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); return 0;)},
#define ON_WM_MOVE() {WM_MOVE, 0, 0, 0, KRS_MSG_CALL(p->OnMove(GET_X_LPARAM(l), GET_Y_LPARAM(l)); return 0;)},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, 0, KRS_MSG_CALL(p->OnKeyDown(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); return 0;)},
#define ON_WM_KEYUP() {WM_KEYUP, 0, 0, 0, KRS_MSG_CALL(p->OnKeyUp(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); return 0;)},
#define ON_WM_CHAR() {WM_CHAR, 0, 0, 0, KRS_MSG_CALL(p->OnChar(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); return 0;)},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, 0, 0, KRS_MSG_CALL(p->OnMouseMove(static_cast<UINT>(w), CPoint(l)); return 0;)},
#define ON_WM_LBUTTONDOWN() {WM_LBUTTONDOWN, 0, 0, 0, KRS_MSG_CALL(p->OnLButtonDown(static_cast<UINT>(w), CPoint(l)); return 0;)},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, 0, 0, KRS_MSG_CALL(p->OnLButtonUp(static_cast<UINT>(w), CPoint(l)); return 0;)},
#define ON_WM_LBUTTONDBLCLK() {WM_LBUTTONDBLCLK, 0, 0, 0, KRS_MSG_CALL(p->OnLButtonDblClk(static_cast<UINT>(w), CPoint(l)); return 0;)},
#define ON_WM_RBUTTONDOWN() {WM_RBUTTONDOWN, 0, 0, 0, KRS_MSG_CALL(p->OnRButtonDown(static_cast<UINT>(w), CPoint(l)); return 0;)},
#define ON_WM_RBUTTONUP() {WM_RBUTTONUP, 0, 0, 0, KRS_MSG_CALL(p->OnRButtonUp(static_cast<UINT>(w), CPoint(l)); return 0;)},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, KRS_MSG_CALL(p->OnTimer(static_cast<UINT_PTR>(w)); return 0;)},
#define ON_WM_SETFOCUS() {WM_SETFOCUS, 0, 0, 0, KRS_MSG_CALL(p->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))); return 0;)},
#define ON_WM_KILLFOCUS() {WM_KILLFOCUS, 0, 0, 0, KRS_MSG_CALL(p->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))); return 0;)},
#define ON_WM_SETCURSOR() {WM_SETCURSOR, 0, 0, 0, KRS_MSG_CALL(return p->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(w)), LOWORD(l), HIWORD(l));)},
#define ON_WM_GETDLGCODE() {WM_GETDLGCODE, 0, 0, 0, KRS_MSG_CALL(return p->OnGetDlgCode();)},
#define ON_WM_CONTEXTMENU() {WM_CONTEXTMENU, 0, 0, 0, KRS_MSG_CALL(p->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(w)), CPoint(l)); return 0;)},
#define ON_WM_CAPTURECHANGED() {WM_CAPTURECHANGED, 0, 0, 0, KRS_MSG_CALL(p->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(l))); return 0;)},
// Scroll messages from scroll bars, sliders and up-down controls: the control comes as a CWnd*.
#define ON_WM_HSCROLL() {WM_HSCROLL, 0, 0, 0, KRS_MSG_CALL(p->OnHScroll(LOWORD(w), static_cast<short>(HIWORD(w)), CWnd::FromHandle(reinterpret_cast<HWND>(l))); return 0;)},
#define ON_WM_VSCROLL() {WM_VSCROLL, 0, 0, 0, KRS_MSG_CALL(p->OnVScroll(LOWORD(w), static_cast<short>(HIWORD(w)), CWnd::FromHandle(reinterpret_cast<HWND>(l))); return 0;)},
#define ON_WM_SYSCOLORCHANGE() {WM_SYSCOLORCHANGE, 0, 0, 0, KRS_MSG_CALL(p->OnSysColorChange(); return 0;)},
