/*
 * Keeps a tree of windows in memory and implements CWnd on top of it. Each window is a
 * WindowRecord in one table, found by handle. A message goes from Send through CallWndProc to the
 * object's WindowProc, then to its message map and, if unhandled, to the window's own procedure or
 * the system's DefWindowProc. Two rectangles drive painting: update is what a window must still
 * repaint, and dirty, gathered on the top-level window, is what PresentChanges hands to the
 * presenter. A handler can destroy its window, so code that goes on after sending a message has to
 * look the handle up again.
 */
#include "platform/wnd/Wnd.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "platform/Exceptions.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/Presenter.h"
#include "platform/wnd/WindowProc.h"
#include "platform/wnd/internal/WindowSystem.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace wndsys {
namespace {

// topLevel lists the windows without a parent in creation order. nextHandle only grows, so the
// handle of a destroyed window is not given out again and a stale one finds nothing.
struct Table {
  std::map<HWND, std::unique_ptr<WindowRecord>> windows;
  std::vector<HWND> topLevel;
  UINT_PTR nextHandle = 0x100;
};

Table& TheTable() {
  static Table table;
  return table;
}

// The messages being handled on this thread, innermost last. A deque, so that the pointer
// GetCurrentMessage gave stays valid while nested messages come and go.
thread_local std::deque<MSG> t_current;

// Negative sizes are raised to 0, because cairo answers a negative size with an error surface.
cairo_surface_t* NewSurface(int cx, int cy) {
  return cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(cx, 0), std::max(cy, 0));
}

// Keeps the old picture in the top-left corner of a resized backing image.
void ResizeSurface(WindowRecord& r) {
  cairo_surface_t* s = NewSurface(r.rect.Width(), r.rect.Height());
  cairo_t* cr = cairo_create(s);
  cairo_set_source_surface(cr, r.surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(r.surface);
  r.surface = s;
}

void ReportHandlerException(CException* e, HWND hWnd, UINT message, LRESULT& result) {
  // As the framework does: a failed WM_CREATE fails the creation, a failed WM_PAINT does not ask
  // for the same paint again, and a user exception has already told the user.
  if (message == WM_CREATE) result = -1;
  // The handler may have destroyed the window before it threw, hence the Find. With update empty,
  // UpdateWindow sends no WM_PAINT until something is invalidated again.
  if (message == WM_PAINT && Find(hWnd)) Get(hWnd).update.SetRectEmpty();
  if (!e->IsKindOf(RUNTIME_CLASS(CUserException))) e->ReportError(MB_ICONEXCLAMATION);
  e->Delete();
}

} // namespace

WindowRecord::~WindowRecord() {
  if (surface) cairo_surface_destroy(surface);
}

WindowRecord* Find(HWND hWnd) {
  auto& t = TheTable();
  const auto it = t.windows.find(hWnd);
  return it == t.windows.end() ? nullptr : it->second.get();
}

// Throws for an unknown handle, so a method built on Get needs a live window, while one built on
// Find can tolerate a destroyed one. The reference is good only until the window is destroyed.
WindowRecord& Get(HWND hWnd) {
  WindowRecord* r = Find(hWnd);
  if (!r) AfxThrowInvalidArgException();
  return *r;
}

// Returns a copy, so a caller can loop over it while windows are created and destroyed.
std::vector<HWND> TopLevelWindows() { return TheTable().topLevel; }

bool IsShownOnScreen(const WindowRecord& r) {
  for (const WindowRecord* p = &r; p; p = p->parent ? Find(p->parent) : nullptr)
    if (!p->Visible()) return false;
  return true;
}

HWND TopLevelOf(HWND hWnd) {
  const WindowRecord* r = Find(hWnd);
  while (r && r->parent) r = Find(r->parent);
  return r ? r->hwnd : nullptr;
}

// Adds up the positions of the window and its ancestors: a button at (10, 20) in a dialog at (100,
// 50) has its origin at (110, 70). An unknown handle gives (0, 0).
CPoint ClientOrigin(HWND hWnd) {
  CPoint p;
  for (const WindowRecord* r = Find(hWnd); r; r = r->parent ? Find(r->parent) : nullptr)
    p.Offset(r->rect.left, r->rect.top);
  return p;
}

// Runs one message on an object. The message stays on t_current while its handler runs, which is
// how Default finds the original parameters, and each way out pops it again.
LRESULT CallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  t_current.push_back(MSG{hWnd, message, wParam, lParam, MessageTime(), {0, 0}});
  LRESULT result = 0;
  try {
    result = pWnd->WindowProc(message, wParam, lParam);
    // The handler may have destroyed the window, so it is looked up again. The loop runs over a
    // copy because an observer may add or remove observers.
    if (const WindowRecord* r = Find(hWnd); r && !r->observers.empty())
      for (CWindowObserver* pObserver : std::vector<CWindowObserver*>(r->observers))
        pObserver->OnWindowMessage(hWnd, message, wParam, lParam);
  } catch (CException* e) {
    // The exception ends here, so the sender sees only a result: -1 for WM_CREATE, otherwise the
    // value reached so far, which is 0 if the handler itself threw.
    ReportHandlerException(e, hWnd, message, result);
  } catch (...) {
    // Other exceptions travel on to the sender, but the entry must go first, or GetCurrentMessage
    // would keep returning a finished message.
    t_current.pop_back();
    throw;
  }
  t_current.pop_back();
  return result;
}

// Calls the handler directly and returns its result; a handle that is no window gives 0.
LRESULT Send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const WindowRecord* r = Find(hWnd);
  return r ? CallWndProc(r->pWnd, hWnd, message, wParam, lParam) : 0;
}

// Creates the record, attaches the object and then sends WM_CREATE, WM_SIZE and WM_MOVE, in that
// order, before the window is shown. Null is returned when a step fails or a handler destroys the
// window on the way.
HWND Create(CWnd* pWnd, DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
            int y, int cx, int cy, HWND hWndParent, HMENU hMenu, LPVOID lpParam) {
  if (pWnd && pWnd->m_hWnd) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  CREATESTRUCT cs{lpParam, hMenu, hWndParent, cy, cx, y, x, static_cast<LONG>(dwStyle),
                  lpszWindowName, lpszClassName ? lpszClassName : AFX_WND_CLASS, dwExStyle};
  // PreCreateWindow may change the fields of cs, so everything after this reads cs and not the
  // arguments.
  if (pWnd && !pWnd->PreCreateWindow(cs)) return nullptr;
  WNDCLASS wc;
  if (!GetClassInfo(cs.lpszClass, &wc)) return nullptr;
  const DWORD style = static_cast<DWORD>(cs.style);
  WindowRecord* parent = Find(cs.hwndParent);
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  // A window made by name alone gets an object of its class, which it deletes when destroyed.
  std::unique_ptr<CWnd> made;
  if (!pWnd) {
    CObject* o = wc.pWndClass ? wc.pWndClass->CreateObject() : new CWnd;
    if (!o || !o->IsKindOf(RUNTIME_CLASS(CWnd))) {
      delete o;
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // made owns the object until the window is in the table, so an exception before that point
    // does not leak it.
    made.reset(static_cast<CWnd*>(o));
    pWnd = made.get();
  }
  // Only x and cx are tested for the default, and each decides for its partner too: with x at
  // CW_USEDEFAULT the given y is dropped.
  if (cs.x == CW_USEDEFAULT) {
    cs.x = 0;
    cs.y = 0;
  }
  if (cs.cx == CW_USEDEFAULT) {
    cs.cx = 640;
    cs.cy = 480;
  }

  auto& t = TheTable();
  const HWND h = reinterpret_cast<HWND>(t.nextHandle++);
  auto rec = std::make_unique<WindowRecord>();
  WindowRecord& r = *rec;
  r.hwnd = h;
  r.pWnd = pWnd;
  r.cls = wc;
  r.className = cs.lpszClass;
  r.style = style & ~WS_VISIBLE;  // shown after WM_CREATE
  r.exStyle = cs.dwExStyle;
  r.text = cs.lpszName;
  r.parent = parent ? parent->hwnd : nullptr;
  // For a child the menu argument carries the control id; other windows get id 0.
  r.id = (style & WS_CHILD) ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu)) : 0;
  r.rect = CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
  r.surface = NewSurface(cs.cx, cs.cy);
  if (wc.pfnNewProc) r.proc = wc.pfnNewProc();
  // Only the pointer moves into the table, not the record, so r stays valid.
  t.windows[h] = std::move(rec);
  if (parent) parent->children.push_back(h);
  else t.topLevel.push_back(h);
  pWnd->m_hWnd = h;
  // Ownership passes to the window here: PostNcDestroy deletes the object, also when WM_CREATE
  // fails below.
  if (made) WindowSystemAccess::SetAutoDelete(*made.release(), true);

  // On failure the window is taken down by the full Destroy, so its handlers also get WM_DESTROY
  // and WM_NCDESTROY.
  if (Send(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    Destroy(h);
    return nullptr;
  }
  if (!Find(h)) return nullptr;
  // The size and place the window has now: WM_CREATE may have changed them.
  const CRect now = Get(h).rect;
  Send(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(now.Width()), static_cast<WORD>(now.Height())));
  if (Find(h)) Send(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(now.left), static_cast<WORD>(now.top)));
  // style still holds the WS_VISIBLE that was kept out of the record, so ShowWindow sees a hidden
  // window and does its full work.
  if ((style & WS_VISIBLE) && Find(h)) pWnd->ShowWindow(SW_SHOW);
  return Find(h) ? h : nullptr;
}

// Takes down a window and its subtree. WM_DESTROY reaches the parent before its children, whose
// windows still exist then; WM_NCDESTROY comes when the children are gone.
BOOL Destroy(HWND hWnd) {
  WindowRecord* r = Find(hWnd);
  // The flag stops re-entry: a WM_DESTROY handler that destroys its own window again gets FALSE.
  if (!r || r->destroying) return FALSE;
  r->destroying = true;
  if (r->Visible()) r->pWnd->ShowWindow(SW_HIDE);
  ForgetWindow(hWnd);
  Send(hWnd, WM_DESTROY, 0, 0);
  // Each child removes itself from the parent's list, so the loop needs a copy.
  for (HWND child : std::vector<HWND>(Get(hWnd).children)) Destroy(child);
  Send(hWnd, WM_NCDESTROY, 0, 0);

  auto& t = TheTable();
  // The object is read only now, because SubclassWindow may have attached another one while the
  // messages ran.
  CWnd* pWnd = Get(hWnd).pWnd;
  if (WindowRecord* parent = Find(Get(hWnd).parent)) std::erase(parent->children, hWnd);
  else {
    std::erase(t.topLevel, hWnd);
    if (CWindowPresenter* p = AfxGetWindowPresenter()) p->WindowDestroyed(hWnd);
  }
  // The record and the handle go before PostNcDestroy, which may delete the object: its destructor
  // then finds no window to destroy a second time.
  t.windows.erase(hWnd);
  pWnd->m_hWnd = nullptr;
  WindowSystemAccess::PostNcDestroy(*pWnd);
  return TRUE;
}

// Hands over the invalid part and empties it before any drawing is done, so what a paint handler
// invalidates meanwhile is kept for the next paint.
CRect BeginPaint(HWND hWnd, bool* pErase) {
  WindowRecord& r = Get(hWnd);
  CRect rc;
  rc.IntersectRect(r.update, r.ClientRect());
  if (pErase) *pErase = r.erase;
  r.update.SetRectEmpty();
  r.erase = false;
  return rc;
}

// Adds a changed part of a window to the dirty rectangle of its top-level window. Nothing is
// recorded when the window or one of its ancestors is hidden, or when clipping leaves nothing.
void MarkChanged(HWND hWnd, const CRect& rcClient) {
  const WindowRecord* r = Find(hWnd);
  if (!r || !IsShownOnScreen(*r)) return;
  CRect rc;
  if (!rc.IntersectRect(rcClient, r->ClientRect())) return;
  // Up the tree, clipped by every ancestor's client area.
  for (; r->parent; r = Find(r->parent)) {
    // Converts to the parent's coordinates, then clips: (0, 0, 5, 5) in a child at (10, 20)
    // becomes (10, 20, 15, 25). In a parent 12 wide that leaves (10, 20, 12, 25).
    rc.OffsetRect(r->rect.left, r->rect.top);
    if (!rc.IntersectRect(rc, Find(r->parent)->ClientRect())) return;
  }
  WindowRecord& top = Get(r->hwnd);
  top.dirty.UnionRect(top.dirty, rc);
}

void PresentChanges() {
  for (HWND h : TopLevelWindows()) {
    WindowRecord* r = Find(h);
    if (!r || r->dirty.IsRectEmpty()) continue;
    const CRect rc = r->dirty;
    // Emptied before the presenter is called, so changes made during Present are kept for the next
    // round. Without a presenter they are dropped.
    r->dirty.SetRectEmpty();
    if (CWindowPresenter* p = AfxGetWindowPresenter()) p->Present(h, rc);
  }
}

} // namespace wndsys

using wndsys::Find;
using wndsys::Get;

namespace {

// The parent repaints, and shows again, the part of it that a child covered.
void UncoverInParent(const wndsys::WindowRecord& child) {
  // Needs a child with a parent, since FromHandle gives null otherwise. It uses the child's
  // recorded rectangle, so a move must call it before storing the new one.
  CWnd::FromHandle(child.parent)->InvalidateRect(&child.rect, TRUE);
  wndsys::MarkChanged(child.parent, child.rect);
}

} // namespace

// ---- Creation and destruction -------------------------------------------------------------------

CWnd::~CWnd() {
  // The derived parts of the object are gone by now, so WM_DESTROY and WM_NCDESTROY reach only
  // CWnd's own handlers. A derived class that needs its handlers to run must destroy the window
  // earlier.
  if (m_hWnd && Find(m_hWnd)) {
    m_bAutoDelete = false;  // this object is going already
    wndsys::Destroy(m_hWnd);
  }
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  const wndsys::WindowRecord* r = Find(hWnd);
  return r ? r->pWnd : nullptr;
}

BOOL CWnd::IsWindow(HWND hWnd) { return Find(hWnd) != nullptr; }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // WS_CHILD is always added, so creation fails without a parent window.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // Turns the rectangle's edges into a size, so left 10 and right 110 give a width of 100, and
  // passes the control id in the menu argument.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  return wndsys::Create(this, dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent,
                        nIDorHMenu, lpParam) != nullptr;
}

HWND CreateWindowEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, LPVOID lpParam) {
  // The null object makes wndsys::Create build one from the registered class; the window then owns
  // it.
  return wndsys::Create(nullptr, dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                        hWndParent, hMenu, lpParam);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

// An object with m_bAutoDelete set may be deleted by the time this returns, so the caller must not
// touch it afterwards.
BOOL CWnd::DestroyWindow() { return wndsys::Destroy(m_hWnd); }

void CWnd::PostNcDestroy() {
  // This is the last call of the destruction, so nothing uses the object after it.
  if (m_bAutoDelete) delete this;
}

// ---- Tree ---------------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const {
  const wndsys::WindowRecord* r = Find(m_hWnd);
  return r ? FromHandle(r->parent) : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(wndsys::TopLevelOf(m_hWnd)); }

// Siblings are listed from front to back, so GW_HWNDNEXT goes one step towards the back. Both ends
// give null, and so does GW_OWNER, for which nothing is recorded.
CWnd* CWnd::GetWindow(UINT nCmd) const {
  const wndsys::WindowRecord* r = Find(m_hWnd);
  if (!r) return nullptr;
  if (nCmd == GW_CHILD) return r->children.empty() ? nullptr : FromHandle(r->children.front());
  if (nCmd == GW_OWNER) return nullptr;
  const std::vector<HWND>& siblings = r->parent ? Get(r->parent).children : wndsys::TheTable().topLevel;
  const auto it = std::find(siblings.begin(), siblings.end(), m_hWnd);
  switch (nCmd) {
  case GW_HWNDFIRST: return FromHandle(siblings.front());
  case GW_HWNDLAST: return FromHandle(siblings.back());
  case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : FromHandle(*(it + 1));
  case GW_HWNDPREV: return it == siblings.begin() ? nullptr : FromHandle(*(it - 1));
  default: return nullptr;
  }
}

// Looks at direct children only, from the front; when ids repeat, the frontmost child is returned.
CWnd* CWnd::GetDlgItem(int nID) const {
  const wndsys::WindowRecord* r = Find(m_hWnd);
  if (!r) return nullptr;
  for (HWND c : r->children)
    if (Get(c).id == static_cast<UINT>(nID)) return FromHandle(c);
  return nullptr;
}

int CWnd::GetDlgCtrlID() const {
  const wndsys::WindowRecord* r = Find(m_hWnd);
  return r ? static_cast<int>(r->id) : 0;
}

// Climbs from pWnd, so grandchildren count too, but a window is not its own child. The walk stops
// at a window without a parent, so an unattached CWnd has no children.
BOOL CWnd::IsChild(const CWnd* pWnd) const {
  if (!pWnd) return FALSE;
  for (const wndsys::WindowRecord* r = Find(pWnd->m_hWnd); r && r->parent; r = Find(r->parent))
    if (r->parent == m_hWnd) return TRUE;
  return FALSE;
}

// ---- Style and text -----------------------------------------------------------------------------

DWORD CWnd::GetStyle() const { return Get(m_hWnd).style; }
DWORD CWnd::GetExStyle() const { return Get(m_hWnd).exStyle; }

// Changes only the stored bits: nothing is repainted and the presenter is not told, so showing and
// hiding go through ShowWindow. A bit in both masks ends up set, and FALSE means that nothing
// changed.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
  wndsys::WindowRecord& r = Get(m_hWnd);
  const DWORD style = (r.style & ~dwRemove) | dwAdd;
  if (style == r.style) return FALSE;
  r.style = style;
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
  wndsys::WindowRecord& r = Get(m_hWnd);
  const DWORD style = (r.exStyle & ~dwRemove) | dwAdd;
  if (style == r.exStyle) return FALSE;
  r.exStyle = style;
  return TRUE;
}

void CWnd::SetWindowText(LPCTSTR lpszString) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString)); }

int CWnd::GetWindowTextLength() const { return static_cast<int>(SendMessage(WM_GETTEXTLENGTH)); }

void CWnd::GetWindowText(CString& rString) const {
  // Length and text are both asked for by message, so a window's own procedure can answer for
  // them. The size passed includes the terminating null, hence n + 1.
  const int n = GetWindowTextLength();
  char* buf = rString.GetBuffer(n);
  SendMessage(WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(buf));
  rString.ReleaseBuffer();
}

CString CWnd::GetClassName() const { return Get(m_hWnd).className; }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont), MAKELPARAM(bRedraw ? 1 : 0, 0));
}

CFont* CWnd::GetFont() const { return reinterpret_cast<CFont*>(SendMessage(WM_GETFONT)); }

// Swaps the object behind an existing window, while the record keeps its procedure, style, text
// and children. This object must not have a window yet.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  wndsys::WindowRecord* r = Find(hWnd);
  if (!r || m_hWnd) return FALSE;
  CWnd* old = r->pWnd;
  // The old object is detached before it is deleted, or its destructor would destroy the window
  // that is being taken over.
  old->m_hWnd = nullptr;
  if (WindowSystemAccess::IsAutoDelete(*old)) delete old;
  r->pWnd = this;
  m_hWnd = hWnd;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  CWnd* pCtrl = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
  return pCtrl && SubclassWindow(pCtrl->m_hWnd);
}

// ---- Position and size --------------------------------------------------------------------------

void CWnd::GetClientRect(LPRECT lpRect) const { *lpRect = Get(m_hWnd).ClientRect(); }

// The record has a single rectangle and no separate frame, so the window's rectangle is its client
// area moved to screen coordinates.
void CWnd::GetWindowRect(LPRECT lpRect) const {
  GetClientRect(lpRect);
  ClientToScreen(lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
  // Get throws when there is no window; ClientOrigin alone would quietly give (0, 0).
  const CPoint o = wndsys::ClientOrigin(Get(m_hWnd).hwnd);
  lpPoint->x += o.x;
  lpPoint->y += o.y;
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
  CRect rc(*lpRect);
  rc.OffsetRect(wndsys::ClientOrigin(Get(m_hWnd).hwnd));
  *lpRect = rc;
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
  const CPoint o = wndsys::ClientOrigin(Get(m_hWnd).hwnd);
  lpPoint->x -= o.x;
  lpPoint->y -= o.y;
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  const CPoint o = wndsys::ClientOrigin(Get(m_hWnd).hwnd);
  CRect rc(*lpRect);
  rc.OffsetRect(-o.x, -o.y);
  *lpRect = rc;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// Markers for SetWindowPos, compared by address; they have no window of their own.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;

// Reorders first, then moves and sizes, then shows or hides. Only child windows are reordered; the
// order of top-level windows stays as it is.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  wndsys::WindowRecord* r = Find(m_hWnd);
  if (!r) return FALSE;
  const wndsys::WindowRecord* after = pWndInsertAfter ? Find(pWndInsertAfter->m_hWnd) : nullptr;
  // A window to insert after counts only when it is a sibling and not the window itself; otherwise
  // the order is left alone.
  const bool reorder = pWndInsertAfter == &wndTop || pWndInsertAfter == &wndBottom ||
                       (after && after->parent == r->parent && after != r);
  if (!(nFlags & SWP_NOZORDER) && r->parent && reorder) {
    std::vector<HWND>& siblings = Get(r->parent).children;
    // Erasing comes before the position is looked up, because it invalidates iterators. Moving A
    // behind B in A, B, C leaves B, C and then gives B, A, C.
    std::erase(siblings, m_hWnd);
    const auto at = pWndInsertAfter == &wndTop      ? siblings.begin()
                    : pWndInsertAfter == &wndBottom ? siblings.end()
                                                    : std::find(siblings.begin(), siblings.end(), after->hwnd) + 1;
    siblings.insert(at, m_hWnd);
    if (r->Visible()) UncoverInParent(*r);
  }
  const CRect old = r->rect;
  CRect rc = old;
  if (!(nFlags & SWP_NOMOVE)) rc.MoveToXY(x, y);
  if (!(nFlags & SWP_NOSIZE)) rc.SetRect(rc.left, rc.top, rc.left + std::max(cx, 0), rc.top + std::max(cy, 0));
  const bool moved = rc.TopLeft() != old.TopLeft();
  const bool sized = rc.Size() != old.Size();
  if (moved || sized) {
    // The parent shows the part the window left; the window repaints when its size changed.
    if (r->parent && r->Visible()) UncoverInParent(*r);
    // The old place had to be uncovered with the old rectangle, so the new one is stored only
    // here.
    r->rect = rc;
    // A plain move keeps the picture and needs no repaint. After a resize the old picture stays in
    // the corner until the window paints again.
    if (sized) {
      wndsys::ResizeSurface(*r);
      if (!(nFlags & SWP_NOREDRAW)) Invalidate(TRUE);
    }
    wndsys::MarkChanged(m_hWnd, r->ClientRect());
    if (!r->parent)
      if (CWindowPresenter* p = AfxGetWindowPresenter()) p->WindowMoved(m_hWnd);
    // From here handlers run and may destroy the window, so r is not used again and the handle is
    // checked before each further step.
    if (sized) SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(rc.Width()), static_cast<WORD>(rc.Height())));
    if (moved && Find(m_hWnd)) SendMessage(WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(rc.left), static_cast<WORD>(rc.top)));
  }
  if (!Find(m_hWnd)) return TRUE;
  // Showing wins when both flags are given.
  if (nFlags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
  else if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
  const wndsys::WindowRecord* r = Find(m_hWnd);
  if (!r) return FALSE;
  lpwndpl->length = sizeof(WINDOWPLACEMENT);
  lpwndpl->flags = 0;
  // No minimized or maximized state is recorded, so the answer is either normal or hidden.
  lpwndpl->showCmd = r->Visible() ? SW_SHOWNORMAL : SW_HIDE;
  lpwndpl->ptMinPosition = {-1, -1};
  lpwndpl->ptMaxPosition = {-1, -1};
  lpwndpl->rcNormalPosition = r->rect;
  return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
  if (!Find(m_hWnd)) return FALSE;
  const CRect rc(lpwndpl->rcNormalPosition);
  SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (Find(m_hWnd)) ShowWindow(static_cast<int>(lpwndpl->showCmd));
  return TRUE;
}

// Every command except SW_HIDE simply shows the window. The result is the window's own earlier
// flag, whatever its ancestors are; when nothing changes, nothing is repainted or reported.
BOOL CWnd::ShowWindow(int nCmdShow) {
  wndsys::WindowRecord& r = Get(m_hWnd);
  const bool was = r.Visible();
  const bool show = nCmdShow != SW_HIDE;
  if (show == was) return was;
  if (!show && r.parent) UncoverInParent(r);
  if (show) r.style |= WS_VISIBLE;
  else r.style &= ~WS_VISIBLE;
  if (show) {
    Invalidate(TRUE);
    wndsys::MarkChanged(m_hWnd, r.ClientRect());
  }
  if (!r.parent)
    if (CWindowPresenter* p = AfxGetWindowPresenter()) p->ShowWindow(m_hWnd, show);
  return was;
}

BOOL CWnd::IsWindowVisible() const {
  const wndsys::WindowRecord* r = Find(m_hWnd);
  return r && wndsys::IsShownOnScreen(*r);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  wndsys::WindowRecord& r = Get(m_hWnd);
  const BOOL wasDisabled = (r.style & WS_DISABLED) != 0;
  if (bEnable) r.style &= ~WS_DISABLED;
  else r.style |= WS_DISABLED;
  // Sent only when the state changes. Disabling an enabled window compares 0 with 1 and sends;
  // disabling it again compares 1 with 1 and does not.
  if (wasDisabled != !bEnable) SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return !(Get(m_hWnd).style & WS_DISABLED); }

// ---- Painting -----------------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw ? TRUE : FALSE); }

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
  wndsys::WindowRecord& r = Get(m_hWnd);
  // The request is dropped and not remembered, so after SetRedraw(TRUE) the caller has to
  // invalidate again.
  if (r.noRedraw) return;
  CRect rc;
  if (!rc.IntersectRect(lpRect ? CRect(*lpRect) : r.ClientRect(), r.ClientRect())) return;
  // One bounding rectangle is kept: (0, 0, 10, 10) joined with (90, 90, 100, 100) gives (0, 0,
  // 100, 100).
  r.update.UnionRect(r.update, rc);
  // A request to erase sticks until the next paint, even if later calls do not ask for it.
  r.erase = r.erase || bErase;
}

void CWnd::ValidateRect(LPCRECT lpRect) {
  wndsys::WindowRecord& r = Get(m_hWnd);
  if (!lpRect) {
    r.update.SetRectEmpty();
    r.erase = false;
    return;
  }
  // The invalid part is kept as one rectangle: it shrinks only when a whole side is covered.
  const CRect v(*lpRect);
  CRect& u = r.update;
  // With (0, 0, 100, 100) invalid, validating (0, 0, 100, 40) leaves (0, 40, 100, 100), while
  // validating (20, 20, 50, 50) changes nothing.
  if (v.left <= u.left && v.right >= u.right) {
    if (v.top <= u.top && v.bottom > u.top) u.top = v.bottom;
    if (v.bottom >= u.bottom && v.top < u.bottom) u.bottom = v.top;
  }
  if (v.top <= u.top && v.bottom >= u.bottom) {
    if (v.left <= u.left && v.right > u.left) u.left = v.right;
    if (v.right >= u.right && v.left < u.right) u.right = v.left;
  }
  // A fully covered part comes out inverted, such as (100, 100, 0, 0), and is set to zeros before
  // GetUpdateRect can hand it out.
  if (u.IsRectEmpty()) u.SetRectEmpty();
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL) const {
  const wndsys::WindowRecord& r = Get(m_hWnd);
  if (lpRect) *lpRect = r.update;
  return !r.update.IsRectEmpty();
}

// Paints at once, but only when something is invalid and the window is on screen; a hidden window
// keeps its invalid part for later. A WM_PAINT handler that validates nothing is called again next
// time.
void CWnd::UpdateWindow() {
  const wndsys::WindowRecord& r = Get(m_hWnd);
  if (!r.update.IsRectEmpty() && wndsys::IsShownOnScreen(r)) SendMessage(WM_PAINT);
}

// ---- Messages -----------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return wndsys::Send(m_hWnd, message, wParam, lParam);
}

// Gives the innermost message being handled, or null outside any handler. The pointer ends with
// that message.
const MSG* CWnd::GetCurrentMessage() {
  return wndsys::t_current.empty() ? nullptr : &wndsys::t_current.back();
}

// Repeats the default processing with the parameters the message arrived with, not with values a
// handler has changed since.
LRESULT CWnd::Default() {
  const MSG* m = GetCurrentMessage();
  return m ? DefWindowProc(m->message, m->wParam, m->lParam) : 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  BOOL handled = FALSE;
  if (message == WM_COMMAND) {
    handled = OnCommand(wParam, lParam);
    result = handled;
  } else if (message == WM_NOTIFY) {
    handled = OnNotify(wParam, lParam, &result);
  } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    // The control named in lParam is asked first. Only when it gives no brush does this window's
    // own map get the message.
    CWnd* pCtrl = FromHandle(reinterpret_cast<HWND>(lParam));
    handled = pCtrl && pCtrl->OnChildNotify(message, wParam, lParam, &result);
    if (!handled)
      if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message, 0, 0)) {
        result = e->pfnCall(this, wParam, lParam);
        handled = TRUE;
      }
  } else if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message, 0, 0)) {
    result = e->pfnCall(this, wParam, lParam);
    handled = TRUE;
  }
  if (handled && pResult) *pResult = result;
  return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  // The control gets its own notification first, and if it takes it the parent's entries are not
  // consulted.
  if (CWnd* pCtrl = FromHandle(hWndCtrl); pCtrl && pCtrl->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
    return TRUE;
  // Without a control handle the high word is ignored and the message counts as a plain command.
  return OnCmdMsg(LOWORD(wParam), hWndCtrl ? HIWORD(wParam) : CN_COMMAND, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (CWnd* pCtrl = FromHandle(pNMHDR->hwndFrom); pCtrl && pCtrl->OnChildNotify(WM_NOTIFY, 0, lParam, pResult))
    return TRUE;
  AFX_NOTIFY notify{pResult, pNMHDR};
  // The code is cut to 16 bits to leave the high word for WM_NOTIFY, just as the map entries store
  // it: -12 becomes 0xFFF4 on both sides and still matches.
  return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(static_cast<WORD>(pNMHDR->code), WM_NOTIFY)),
                  &notify);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Runs on the control, not the parent. The id is 0 because the reflection entries are stored
  // with id 0.
  if (message == WM_COMMAND)
    return OnCmdMsg(0, static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)), nullptr);
  if (message == WM_NOTIFY) {
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    AFX_NOTIFY notify{pResult, pNMHDR};
    return OnCmdMsg(0, static_cast<int>(MAKELONG(static_cast<WORD>(pNMHDR->code), WM_REFLECT_BASE + WM_NOTIFY)),
                    &notify);
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
    if (!e) return FALSE;
    // The message's offset becomes the control type: WM_CTLCOLORMSGBOX gives 0 and the message
    // after it 1.
    const LRESULT brush = e->pfnCall(this, wParam, static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX));
    if (pResult) *pResult = brush;
    // A null brush means that the control declines, and the parent then decides.
    return brush != 0;
  }
  return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const wndsys::WindowRecord* r = Find(m_hWnd);
  if (!r) return 0;
  // The procedure stays alive while it runs, even if the window goes meanwhile.
  if (const std::shared_ptr<CWindowProc> proc = r->proc) return proc->WindowProc(m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// After the swap pProc holds the previous procedure, which the caller must keep to pass messages
// on. Null means either that there was none or that hWnd is no window.
std::shared_ptr<CWindowProc> AfxSubclassWindowProc(HWND hWnd, std::shared_ptr<CWindowProc> pProc) {
  wndsys::WindowRecord* r = Find(hWnd);
  if (!r) return nullptr;
  std::swap(r->proc, pProc);
  return pProc;
}

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  wndsys::WindowRecord* r = Find(hWnd);
  if (!r) return 0;
  switch (message) {
  case WM_CLOSE:
    // The record is gone after this, so r must not be used again.
    wndsys::Destroy(hWnd);
    return 0;
  case WM_PAINT:
    // Takes the invalid part without drawing, so that a window with no paint handler is not asked
    // again for the same part.
    wndsys::BeginPaint(hWnd, nullptr);
    return 0;
  case WM_SETTEXT:
    r->text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
    if (!r->parent)
      if (CWindowPresenter* p = AfxGetWindowPresenter()) p->WindowTextChanged(hWnd);
    return TRUE;
  case WM_GETTEXTLENGTH:
    return r->text.GetLength();
  case WM_GETTEXT: {
    if (wParam == 0 || !lParam) return 0;
    // wParam counts the terminating null: a text of 10 characters with wParam 5 copies 4 and
    // returns 4.
    const size_t n = std::min(static_cast<size_t>(r->text.GetLength()), static_cast<size_t>(wParam) - 1);
    std::memcpy(reinterpret_cast<char*>(lParam), r->text.GetString(), n);
    reinterpret_cast<char*>(lParam)[n] = '\0';
    return static_cast<LRESULT>(n);
  }
  case WM_SETFONT: {
    // wParam is the CFont*; the window keeps a copy of its description.
    r->font.reset();
    if (const CFont* pFont = reinterpret_cast<const CFont*>(wParam); pFont && pFont->GetSafeHandle()) {
      LOGFONT lf;
      pFont->GetLogFont(&lf);
      r->font = std::make_unique<CFont>();
      r->font->CreateFontIndirect(&lf);
    }
    if (LOWORD(lParam)) CWnd::FromHandle(hWnd)->Invalidate();
    return 0;
  }
  case WM_GETFONT:
    // This is the window's own copy, not the object given to WM_SETFONT; it is replaced by the
    // next WM_SETFONT and goes with the window. Null means that no font is set.
    return reinterpret_cast<LRESULT>(r->font.get());
  case WM_SETREDRAW:
    r->noRedraw = wParam == 0;
    return 0;
  case WM_DRAWITEM: {
    // The control draws its own item.
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    CWnd* pCtrl = dis ? CWnd::FromHandle(dis->hwndItem) : nullptr;
    LRESULT result = 0;
    return pCtrl && pCtrl->OnChildNotify(WM_DRAWITEM, wParam, lParam, &result);
  }
  case WM_SETCURSOR:
    // The parent decides first; over the client area the class cursor serves.
    if (r->parent && wndsys::Send(r->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    if (LOWORD(lParam) == HTCLIENT && r->cls.hCursor) {
      ::SetCursor(r->cls.hCursor);
      return TRUE;
    }
    return FALSE;
  case WM_RBUTTONUP: {
    CPoint pt(lParam);
    CWnd::FromHandle(hWnd)->ClientToScreen(&pt);
    // The click arrives in client coordinates, but WM_CONTEXTMENU carries screen coordinates.
    // wParam names the window that was clicked.
    wndsys::Send(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd),
                 MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    return 0;
  }
  case WM_CONTEXTMENU:
    // Climbs from parent to parent until one handles it; wParam is passed on unchanged, so that
    // ancestor still learns which window was clicked.
    if (r->parent) wndsys::Send(r->parent, WM_CONTEXTMENU, wParam, lParam);
    return 0;
  default:
    return 0;
  }
}

// ---- Default handlers ---------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These handlers ignore their arguments, because Default takes the parameters from the current
// message. A derived handler that calls its base version with other values therefore changes
// nothing.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
// The system's default answers 0, so unless the window's own procedure erases, CPaintDC leaves
// fErase set and the painter must fill the background.
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
