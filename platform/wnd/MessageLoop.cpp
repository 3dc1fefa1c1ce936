/*
 * Holds the message queue, the timers and the pump that carries messages to windows. Retrieve
 * decides what comes next: posted messages, then a pending quit, then painting, then due timers.
 * Quit, paint and timer messages are not stored in the queue but made up on demand from the quit
 * code, the windows' invalid parts and the timer list. GetMessage and PeekMessage add presenting
 * and waiting around Retrieve, and the pump functions offer each message to PreTranslateMessage
 * before dispatching it. Everything shares the one Queue.
 */
#include "platform/wnd/MessageLoop.h"

#include <chrono>
#include <deque>
#include <optional>
#include <thread>

#include "platform/wnd/Presenter.h"
#include "platform/wnd/internal/WindowSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

struct QueuedMessage {
  MSG msg;
  bool input;  // came from the keyboard or the mouse
};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  Clock::time_point due;
};

struct Queue {
  std::deque<QueuedMessage> posted;
  std::vector<Timer> timers;
  std::optional<int> quit;
  Clock::time_point start = Clock::now();
};

Queue& TheQueue() {
  static Queue q;
  return q;
}

// A null window and the range 0, 0 each mean no restriction. The window must match exactly;
// messages for its children do not pass.
bool Matches(const MSG& m, HWND hWnd, UINT lo, UINT hi) {
  if (hWnd && m.hwnd != hWnd) return false;
  return (lo == 0 && hi == 0) || (m.message >= lo && m.message <= hi);
}

void Post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool input, POINT pt) {
  TheQueue().posted.push_back({MSG{hWnd, message, wParam, lParam, wndsys::MessageTime(), pt}, input});
}

// The first window, parents before children, that is shown and has an invalid part.
HWND FindWindowToPaint(HWND hWnd, const std::vector<HWND>& windows) {
  for (HWND h : windows) {
    const wndsys::WindowRecord* r = wndsys::Find(h);
    // A hidden window is skipped with its whole subtree, because its children cannot be seen
    // either.
    if (!r || !r->Visible()) continue;
    // With a filter the search still descends through windows that do not match, as the wanted one
    // may be nested below them.
    if (!r->update.IsRectEmpty() && (!hWnd || h == hWnd)) return h;
    if (HWND c = FindWindowToPaint(hWnd, r->children)) return c;
  }
  return nullptr;
}

bool Retrieve(LPMSG lpMsg, HWND hWnd, UINT lo, UINT hi, bool remove) {
  Queue& q = TheQueue();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!Matches(it->msg, hWnd, lo, hi)) continue;
    *lpMsg = it->msg;
    // Copied before the erase, which ends the life of the queue entry.
    const bool input = it->input;
    if (remove) {
      q.posted.erase(it);
      // Comes after the erase because it can send WM_SETCURSOR: a handler may post messages, and
      // that would invalidate the iterator.
      if (input) wndsys::NoteInputRetrieved(*lpMsg);
    }
    return true;
  }
  // A pending quit is returned whatever the filter says, and ahead of painting and timers.
  if (q.quit) {
    *lpMsg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*q.quit), 0, wndsys::MessageTime(), {0, 0}};
    if (remove) q.quit.reset();
    return true;
  }
  // Passing hWnd as the message's own window makes this a test of the message range alone;
  // FindWindowToPaint applies the window filter.
  if (Matches(MSG{hWnd, WM_PAINT, 0, 0, 0, {0, 0}}, hWnd, lo, hi))
    if (HWND h = FindWindowToPaint(hWnd, wndsys::TopLevelWindows())) {
      *lpMsg = MSG{h, WM_PAINT, 0, 0, wndsys::MessageTime(), {0, 0}};
      return true;  // stays until the window is validated
    }
  const Clock::time_point now = Clock::now();
  for (Timer& t : q.timers) {
    const MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), wndsys::MessageTime(), {0, 0}};
    if (t.due > now || !Matches(m, hWnd, lo, hi)) continue;
    *lpMsg = m;
    // Counted from now, not from the missed due time, so a late timer fires once: a 100 ms timer
    // taken 250 ms late is next due 100 ms from now.
    if (remove) t.due = now + std::chrono::milliseconds(t.elapse);
    return true;
  }
  return false;
}

// Waits until a timer is due or, with a presenter, input arrives.
void Wait() {
  const Queue& q = TheQueue();
  std::optional<Clock::time_point> next;
  for (const Timer& t : q.timers)
    if (!next || t.due < *next) next = t.due;
  int timeoutMs = -1;
  // Rounded up, since a remaining 0.4 ms cut to 0 would make the caller spin until the timer is
  // due; 2.3 ms waits 3. An overdue timer gives 0, and -1 stands for no timer.
  if (next)
    timeoutMs = static_cast<int>(std::max<long long>(
        0, std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count()));
  if (CWindowPresenter* p = AfxGetWindowPresenter()) {
    p->WaitForInput(timeoutMs);
  } else if (next) {
    std::this_thread::sleep_until(*next);
  } else {
    // Nothing can arrive: no screen and no timer. The queue waits as the system's would.
    std::this_thread::sleep_for(std::chrono::hours(1));
  }
}

} // namespace

namespace wndsys {

DWORD MessageTime() {
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - TheQueue().start).count());
}

void PostInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, POINT ptScreen) {
  Post(hWnd, message, wParam, lParam, true, ptScreen);
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT nElapse, TIMERPROC proc) {
  Queue& q = TheQueue();
  const Clock::time_point due = Clock::now() + std::chrono::milliseconds(nElapse);
  // A window and an id name one timer: setting it again replaces period and callback and restarts
  // the wait.
  for (Timer& t : q.timers)
    if (t.hwnd == hWnd && t.id == nIDEvent) {
      t.elapse = nElapse;
      t.proc = proc;
      t.due = due;
      return nIDEvent;
    }
  q.timers.push_back({hWnd, nIDEvent, nElapse, proc, due});
  return nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent) {
  // Due timers are not queued, so once the entry is gone Retrieve makes no further WM_TIMER from
  // it.
  return std::erase_if(TheQueue().timers, [&](const Timer& t) { return t.hwnd == hWnd && t.id == nIDEvent; }) ? TRUE
                                                                                                               : FALSE;
}

void KillTimers(HWND hWnd) {
  std::erase_if(TheQueue().timers, [&](const Timer& t) { return t.hwnd == hWnd; });
}

} // namespace wndsys

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return wndsys::Find(m_hWnd) ? wndsys::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return wndsys::KillTimer(m_hWnd, nIDEvent); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is allowed and queues a message that belongs to no window.
  if (hWnd && !wndsys::Find(hWnd)) return FALSE;
  Post(hWnd, message, wParam, lParam, false, {0, 0});
  return TRUE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return wndsys::Send(hWnd, message, wParam, lParam);
}

void PostQuitMessage(int nExitCode) { TheQueue().quit = nExitCode; }

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (Retrieve(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0)) return TRUE;
  // Reached when nothing is ready, so changes from a run of messages are presented together. The
  // presenter is then polled without waiting, and the queue is read again if it reports input.
  wndsys::PresentChanges();
  if (CWindowPresenter* p = AfxGetWindowPresenter(); p && p->WaitForInput(0))
    return Retrieve(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0);
  return FALSE;
}

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  // Wait may return with nothing that passes the filter, so the queue is tried again after each
  // wake-up.
  while (!Retrieve(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true)) {
    wndsys::PresentChanges();
    Wait();
  }
  return lpMsg->message != WM_QUIT;
}

LRESULT DispatchMessage(const MSG* lpMsg) {
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    // Retrieve put the timer's callback into lParam; such a timer bypasses the window procedure.
    reinterpret_cast<TIMERPROC>(lpMsg->lParam)(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, lpMsg->time);
    return 0;
  }
  return wndsys::Send(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

namespace {

bool PreTranslate(MSG& msg) {
  // Goes from the target up through its parents; the first window to return true consumes the
  // message, and it is not dispatched.
  for (CWnd* w = CWnd::FromHandle(msg.hwnd); w; w = w->GetParent())
    if (w->PreTranslateMessage(&msg)) return true;
  return false;
}

} // namespace

BOOL AfxPumpMessage() {
  MSG msg;
  if (!GetMessage(&msg, nullptr, 0, 0)) {
    // GetMessage has taken the quit out of the queue, so it is put back with the same exit code
    // for the enclosing loop.
    PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that ends on it
    return FALSE;
  }
  if (!PreTranslate(msg)) DispatchMessage(&msg);
  return TRUE;
}

int AfxPumpWaitingMessages() {
  int n = 0;
  MSG msg;
  // Looks before taking, so that WM_QUIT is seen but left in place. A window that stays invalid
  // after its WM_PAINT keeps this loop going.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    if (!PreTranslate(msg)) DispatchMessage(&msg);
    ++n;
  }
  return n;
}

BOOL AfxMessageCanArrive() { return AfxGetWindowPresenter() != nullptr || !TheQueue().timers.empty(); }

int AfxRunMessageLoop() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0))
    if (!PreTranslate(msg)) DispatchMessage(&msg);
  return static_cast<int>(msg.wParam);
}
