// The periodic table demo's window, driven off-screen as a user would drive it on a screen.
#include <gtest/gtest.h>

#include "PTableDemoWnd.h"
#include "TableTesting.h"
#include "platform/wnd/MessageLoop.h"
#include "testkit/Testkit.h"

using namespace ptabletest;

namespace {

// Holds the demo window for one test. Creation is checked with EXPECT because ASSERT returns from
// the function, which a constructor does not allow.
struct Demo {
  CPTableDemoWnd wnd;
  Demo() { EXPECT_TRUE(wnd.CreateTopLevel(0, 0, 400, 240)); }
  ~Demo() {
    wnd.DestroyWindow();
    MSG msg;
    // A WM_QUIT left in the queue would be met by the next test that pumps messages in this
    // process.
    while (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}  // the demo ends its loop
  }
  // Sends the press straight to the table at the centre of the box, then pumps so that anything
  // posted in response is handled before the test looks.
  void Click(UINT nBox) {
    const CPoint pt = wnd.Table().GetElement(nBox).GetContainerRect().CenterPoint();
    wnd.Table().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    testkit::PumpMessages();
  }
};

} // namespace

TEST(PeriodicTableDemo, AClickGivesTheElementItsNextLookAndNamesIt) {
  Demo demo;
  testkit::PumpMessages();
  EXPECT_EQ(demo.wnd.Table().GetElement(25).GetState(), FS_NORMAL);
  demo.Click(25);
  EXPECT_EQ(demo.wnd.Table().GetElement(25).GetState(), FS_INCLUDED);
  // Box indexes start at 0, so box 25 is element 26.
  EXPECT_EQ(demo.wnd.Status(), "Fe (26): included");
  demo.Click(25);
  EXPECT_EQ(demo.wnd.Table().GetElement(25).GetState(), FS_EXCLUDED);
  // The corner of the face lies away from the centred letters, so the pixel shows the background
  // colour.
  const CPoint face = demo.wnd.Table().GetElement(25).GetFaceRect().TopLeft();
  EXPECT_EQ(ShownPixel(demo.wnd, face.x, face.y), RGB(255, 0, 0));
}

TEST(PeriodicTableDemo, UShowsTheUnmeasuredRangeAndTakesItAway) {
  Demo demo;
  demo.wnd.SendMessage(WM_KEYDOWN, 'U');
  EXPECT_EQ(demo.wnd.Table().GetElement(0).GetState(), FS_UNMEASURED);
  EXPECT_EQ(demo.wnd.Table().GetElement(25).GetState(), FS_NORMAL);
  demo.Click(0);
  EXPECT_EQ(demo.wnd.Table().GetElement(0).GetState(), FS_UNMEASURED) << "unmeasured boxes do not react";
  demo.wnd.SendMessage(WM_KEYDOWN, 'U');
  EXPECT_EQ(demo.wnd.Table().GetElement(0).GetState(), FS_NORMAL);
}

TEST(PeriodicTableDemo, TheTableFollowsTheWindowsSize) {
  Demo demo;
  demo.wnd.MoveWindow(0, 0, 720, 424);
  CRect rc;
  demo.wnd.Table().GetClientRect(rc);
  EXPECT_EQ(rc, CRect(0, 0, 720, 424 - CPTableDemoWnd::kStatusHeight));
  // With cells of 40 pixels the box starts at 17 * 40 = 680 and 9 * 40 = 360; its right edge 719
  // is the window's last pixel column.
  EXPECT_EQ(demo.wnd.Table().GetElement(102).GetContainerRect(), CRect(680, 360, 719, 399));
}
