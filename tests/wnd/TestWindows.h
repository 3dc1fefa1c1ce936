// Windows for the window-system tests: each handler appends a mark to a shared log, so that a test
// can assert which handlers ran and in what order.
#pragma once

#include <ostream>
#include <string>

#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/Wnd.h"
#include "testkit/Testkit.h"

// Readable rectangles and points in failure messages.
inline void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
inline void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

namespace wndtest {

inline std::string g_log;

constexpr UINT WM_MARK = WM_USER + 1;   // lParam is a character to log
constexpr UINT WM_BASE_ONLY = WM_USER + 2;
constexpr UINT WM_BOTH = WM_USER + 3;
constexpr UINT WM_NESTED = WM_USER + 4;

// Logs WM_MARK's character; base of the handler-chain tests.
class CLogWnd : public CWnd {
public:
  LRESULT OnMark(WPARAM, LPARAM lParam) {
    g_log += static_cast<char>(lParam);
    return lParam;
  }
  LRESULT OnBaseOnly(WPARAM, LPARAM) {
    g_log += 'b';
    return 1;
  }
  LRESULT OnBoth(WPARAM, LPARAM) {
    g_log += 'B';
    return 2;
  }
  DECLARE_MESSAGE_MAP()
};

// A top-level window of the plain class at (x, y), shown.
inline bool CreateTop(CWnd& w, int x = 10, int y = 20, int cx = 200, int cy = 100) {
  return w.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr);
}

} // namespace wndtest
