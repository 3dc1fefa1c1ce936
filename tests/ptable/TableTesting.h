// Helpers of the periodic table tests: an owner window that logs the element clicks posted to
// it, a table created in it, and pixels of what a window shows.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "krshared/elements/PeriodicTable.h"
#include "platform/wnd/Presenter.h"

// Rectangles and sizes in failure messages.
inline void PrintTo(const RECT& r, std::ostream* os) { *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")"; }
inline void PrintTo(const CRect& r, std::ostream* os) { PrintTo(static_cast<const RECT&>(r), os); }
inline void PrintTo(const CSize& s, std::ostream* os) { *os << s.cx << "x" << s.cy; }

namespace ptabletest {

// A top-level window that keeps the wParam of every element click it is posted.
class COwnerWnd : public CWnd {
public:
  std::vector<WPARAM> m_clicks;
  LRESULT OnElementClicked(WPARAM wParam, LPARAM lParam) {
    EXPECT_EQ(lParam, 0);
    m_clicks.push_back(wParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// An owner window with a table of the given client size at its top-left corner.
struct TableInOwner {
  COwnerWnd owner;
  CPeriodicTable table;
  CRect rcWanted;  // what Create gave back

  explicit TableInOwner(int cx = 360, int cy = 200, CElementStateInterface* pInterface = nullptr) {
    EXPECT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, cx + 40, cy + 40, nullptr, nullptr));
    rcWanted = CRect(0, 0, cx, cy);
    EXPECT_TRUE(table.Create(WS_VISIBLE, rcWanted, &owner, 100, nullptr, pInterface));
  }
  ~TableInOwner() {
    table.DestroyWindow();
    owner.DestroyWindow();
  }
};

inline COLORREF PixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  DWORD px;
  std::memcpy(&px, row + 4 * x, 4);
  return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

// A pixel of what the window shows, children included.
inline COLORREF ShownPixel(const CWnd& wnd, int x, int y) { return PixelAt(AfxRenderWindow(wnd.m_hWnd).get(), x, y); }

} // namespace ptabletest
