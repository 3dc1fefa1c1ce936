// The spectrum view on a private X server: keys typed into the view move the window's cursor and
// turn its region of interest on, a drag with Shift held sets the region, and the screen shows
// the panel and the window as they are composed off-screen.
#include "X11Fixture.h"

#include "krshared/display/SpectrumView.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "platform/MemFile.h"
#include "platform/ResourceFile.h"

using namespace x11test;

TEST_F(X11PresenterTest, TheSpectrumViewTakesKeysAndAnROIDragAndShowsItsPanel) {
  testkit::TempDir settings;
  testkit::ScopedEnv drive("SystemDrive", settings.path().string()), config("XDG_CONFIG_HOME", settings.path().string()),
      data("XDG_DATA_HOME", settings.path().string()), home("HOME", settings.path().string());
  CMemFile file;
  ASSERT_TRUE(AfxOpenResourceFile(file, RT_SPECTRUM, IDR_SPECTRUM_2048));
  Kestrava::CSpectrum spectrum;
  spectrum.ReadNative(file);

  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "spectrum view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 500, nullptr, nullptr));
  auto* view = new CSpectrumView;  // goes with its window
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), &frame, AFX_IDW_PANE_FIRST));
  view->OnInitialUpdate();
  view->SetSpectrum(&spectrum);
  view->SetFocus();
  CSpectrumWnd& wnd = *view->GetSpectrumWnd();
  const Window xwin = presenter->GetXWindow(frame.m_hWnd);
  ASSERT_NE(xwin, 0u);
  const auto settled = [&] {
    return !view->GetUpdateRect(nullptr) && !wnd.GetUpdateRect(nullptr) && DifferingPixels(dpy, xwin, frame.m_hWnd) == 0;
  };
  EXPECT_TRUE(PumpUntil(*presenter, [&] {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, xwin, &a) && a.map_state == IsViewable && settled();
  }));
  int rootX = 0, rootY = 0;
  Window child;
  XTranslateCoordinates(dpy, xwin, DefaultRootWindow(dpy), 0, 0, &rootX, &rootY, &child);

  const UINT channel = wnd.GetCurChannel();
  Type(XK_Right);
  Type(XK_Right);
  Type(XK_Up);
  Type(XK_F3);
  ASSERT_TRUE(PumpUntil(*presenter, [&] { return wnd.GetCurChannel() == channel + 12 && view->GetROIOn(); }));

  // Shift held over a drag in the window sets the region; the view's keys give the window the
  // Shift and take it back.
  const int y = view->GetTopBand().bottom + 150;
  XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Shift_L), True, 0);
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rootX + 300, rootY + y, 0);
  XTestFakeButtonEvent(dpy, 1, True, 0);
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rootX + 360, rootY + y, 0);
  XTestFakeButtonEvent(dpy, 1, False, 0);
  XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Shift_L), False, 0);
  XSync(dpy, False);
  ASSERT_TRUE(PumpUntil(*presenter, [&] { return wnd.GetROILow() > 0 && CWnd::GetCapture() == nullptr; }));
  EXPECT_NEAR(wnd.GetROILow(), 20.0f * 768, 40.0f);
  EXPECT_NEAR(wnd.GetROIHigh(), 20.0f * (921 + 1), 40.0f);
  EXPECT_TRUE(PumpUntil(*presenter, settled)) << DifferingPixels(dpy, xwin, frame.m_hWnd) << " pixels differ";
  EXPECT_TRUE(WriteScreenshot(dpy, xwin, "x11-spectrum-view.png"));
  frame.DestroyWindow();
}
