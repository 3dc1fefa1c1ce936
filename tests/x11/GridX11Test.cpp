// A grid and a tab window in real windows on the private X server: what the screen shows is
// their off-screen render, and clicks and keys faked through XTest edit the grid and switch the
// tabs. Screenshots go to the test output folder.
#include "X11Fixture.h"

#include "platform/gdi/SysColor.h"
#include "platform/grid/GridWnd.h"
#include "platform/toolkit/TabWnd.h"
#include "platform/wnd/PaintDC.h"

using namespace x11test;

namespace {

// Both tests follow one pattern: build the windows, ask the presenter for the X window behind the
// top-level one, then fake input and pump messages until the expected state appears. CPageWnd
// fills its client area with a single colour and serves as the tab test's frame as well as its two
// pages. As the pages differ in colour, a switch of page changes the picture and not just the tab
// window's state.
class CPageWnd : public CWnd {
public:
  explicit CPageWnd(COLORREF cr) : m_cr(cr) {}

protected:
  void OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_cr);
  }
  DECLARE_MESSAGE_MAP()

private:
  COLORREF m_cr;
};

BEGIN_MESSAGE_MAP(CPageWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

TEST_F(X11PresenterTest, AGridInARealWindowIsEditedWithClicksAndKeys) {
  CGXGridWnd grid;
  ASSERT_TRUE(grid.CreateEx(0, GX_WND_CLASS, "Grid", WS_POPUP | WS_VISIBLE, 50, 40, 360, 180, nullptr, nullptr));
  grid.Initialize();
  grid.SetRowCount(30);
  grid.SetColCount(4);
  // Row 0 is the grid's header row, so these two texts head columns 1 and 2, while data starts at
  // row 1.
  grid.SetStyleRange(CGXRange(0, 1), CGXStyle().SetValue("Element"));
  grid.SetStyleRange(CGXRange(0, 2), CGXStyle().SetValue("Energy"));
  grid.SetValueRange(CGXRange(1, 1), "Fe");
  grid.SetValueRange(CGXRange(1, 2), "6400");
  grid.SetStyleRange(CGXRange().SetRows(2, 2), CGXStyle().SetInterior(RGB(255, 255, 192)));
  const Window xwin = presenter->GetXWindow(grid.m_hWnd);
  ASSERT_NE(xwin, 0u);
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, grid)) << DifferingPixels(dpy, xwin, grid.m_hWnd) << " pixels differ";

  // The grid is itself the top-level window, so a cell's rectangle needs no conversion from child
  // to parent before OnScreen.
  const CPoint cell = OnScreen(dpy, xwin, grid.CalcRectFromRowCol(2, 2).CenterPoint());
  Click(cell.x, cell.y);
  ROWCOL r = 0, c = 0;
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return grid.GetCurrentCell(r, c) && r == 2 && c == 2; }));
  Type(XK_8);
  Type(XK_0);
  Type(XK_4);
  Type(XK_0);
  // Typing alone opens the cell's editor. Waiting for it here makes the next screenshot show the
  // edit in progress.
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return grid.IsActiveCurrentCell(); }));
  WriteScreenshot(dpy, xwin, "x11-grid-editing.png");
  Type(XK_Return);
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return grid.GetValueRowCol(2, 2) == "8040"; })) << grid.GetValueRowCol(2, 2).GetString();
  // Return stores the text and also moves one row down, from (2,2) to (3,2). Up and Left then lead
  // through (2,2) to (2,1).
  EXPECT_TRUE(grid.GetCurrentCell(r, c) && r == 3 && c == 2);
  Type(XK_Up);
  Type(XK_Left);
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return grid.GetCurrentCell(r, c) && r == 2 && c == 1; }));
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, grid)) << DifferingPixels(dpy, xwin, grid.m_hWnd) << " pixels differ";
  EXPECT_TRUE(WriteScreenshot(dpy, xwin, "x11-grid.png"));
}

TEST_F(X11PresenterTest, ATabWindowInARealWindowSwitchesPagesOnAClick) {
  CPageWnd frame(GetSysColor(COLOR_BTNFACE));
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "Tabs", WS_POPUP | WS_VISIBLE, 60, 60, 320, 200, nullptr, nullptr));
  SEC3DTabWnd tabs;
  ASSERT_TRUE(tabs.Create(&frame, WS_CHILD | WS_VISIBLE | TWS_TABS_ON_TOP, 59648));
  CPageWnd layers(RGB(255, 255, 192)), elements(RGB(192, 224, 255));
  // Both pages start without WS_VISIBLE and at a token size. The test never shows or sizes them
  // itself, which leaves that to the tab window.
  ASSERT_TRUE(layers.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 1));
  ASSERT_TRUE(elements.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 2));
  tabs.AddTab(&layers, "Layers");
  tabs.AddTab(&elements, "Elements");
  const Window xwin = presenter->GetXWindow(frame.m_hWnd);
  ASSERT_NE(xwin, 0u);
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, frame));
  EXPECT_TRUE(WriteScreenshot(dpy, xwin, "x11-tabs-first.png"));

  // Tab indexes start at 0, so 1 is "Elements". The rectangle is used as frame coordinates, which
  // requires the tab window to sit at the frame's client origin.
  const CPoint tab = OnScreen(dpy, xwin, tabs.GetTabRect(1).CenterPoint());
  Click(tab.x, tab.y);
  CWnd* active = nullptr;
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return tabs.GetActiveTab(active) && active == &elements; }));
  EXPECT_FALSE(layers.IsWindowVisible());
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, frame)) << DifferingPixels(dpy, xwin, frame.m_hWnd) << " pixels differ";
  EXPECT_TRUE(WriteScreenshot(dpy, xwin, "x11-tabs-second.png"));
}
