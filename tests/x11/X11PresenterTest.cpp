// The X11 presenter on a private Xvfb server: the demo window on the screen must be its off-screen
// render pixel for pixel, and key and button events faked through XTest must reach it as the
// matching messages with Windows virtual-key codes.
#include "X11Fixture.h"

#include "DemoWnd.h"
#include "krshared/display/SpectrumWnd.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "platform/MemFile.h"
#include "platform/ResourceFile.h"
#include "platform/gdi/ImageDC.h"
#include "platform/wnd/Menu.h"

using namespace x11test;

TEST_F(X11PresenterTest, ShowsTheDemoWindowAsRenderedAndDeliversSyntheticInput) {
  {
    CDemoWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel(50, 40, 400, 300));
    const Window xwin = presenter->GetXWindow(wnd.m_hWnd);
    ASSERT_NE(xwin, 0u);
    // Painted (nothing left to paint, the background is the demo's) and on the screen.
    EXPECT_TRUE(PumpUntil(*presenter, [&] {
      XWindowAttributes a;
      return !wnd.GetUpdateRect(nullptr) && XGetWindowAttributes(dpy, xwin, &a) && a.map_state == IsViewable &&
             DifferingPixels(dpy, xwin, wnd.m_hWnd) == 0;
    })) << DifferingPixels(dpy, xwin, wnd.m_hWnd) << " pixels differ from the off-screen render";
    std::uint32_t corner;
    CairoSurfacePtr render = AfxRenderWindow(wnd.m_hWnd);
    std::memcpy(&corner, cairo_image_surface_get_data(render.get()), 4);
    EXPECT_EQ(corner & 0xFFFFFF, 0x0000A0u);  // RGB(0, 0, 160)

    // A click at (100, 80) of the client area, then the keys A and F5.
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(dpy, xwin, DefaultRootWindow(dpy), 100, 80, &rootX, &rootY, &child);
    Click(rootX, rootY);
    Type(XK_a);
    Type(XK_F5);
    ASSERT_TRUE(PumpUntil(*presenter, [&] { return wnd.Inputs().size() == CDemoWnd::kInputsKept; }))
        << "only " << wnd.Inputs().size() << " input messages arrived";
    const auto& in = wnd.Inputs();
    EXPECT_EQ(in[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(in[0].wParam, MK_LBUTTON);
    EXPECT_EQ(in[0].point, CPoint(100, 80));
    EXPECT_EQ(in[1].message, WM_LBUTTONUP);
    EXPECT_EQ(in[1].wParam, 0u);
    EXPECT_EQ(in[2].message, WM_KEYDOWN);
    EXPECT_EQ(in[2].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(in[3].message, WM_KEYUP);
    EXPECT_EQ(in[3].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(in[4].message, WM_KEYDOWN);
    EXPECT_EQ(in[4].wParam, static_cast<WPARAM>(VK_F5));
    EXPECT_EQ(in[5].message, WM_KEYUP);

    // The window wrote the messages into its picture; the screen follows.
    EXPECT_TRUE(PumpUntil(*presenter, [&] { return !wnd.GetUpdateRect(nullptr) && DifferingPixels(dpy, xwin, wnd.m_hWnd) == 0; }))
        << DifferingPixels(dpy, xwin, wnd.m_hWnd) << " pixels differ after the input";

    WriteSurfacePng(AfxRenderWindow(wnd.m_hWnd).get(), (testkit::OutputDir() / "x11-demo.png").string().c_str());

    // Escape closes the window, which ends the loop.
    Type(XK_Escape);
    EXPECT_TRUE(PumpUntil(*presenter, [&] { return wnd.m_hWnd == nullptr; }));
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  }
}

TEST_F(X11PresenterTest, APopupMenuShowsAndReturnsTheClickedCommand) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 1, "&Copy");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 2, "C&ut");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 3, "&Paste");

  // The user: clicks the grayed row (nothing happens), then the last row.
  PopupUser user(server.Display(), [](::Display* d, const XWindowAttributes& popup) {
    for (int row : {1, 3})  // rows of 20 pixels and one thin separator
      ClickRoot(d, popup.x + popup.width / 2, popup.y + popup.height * (2 * row + 1) / 8);
  });
  const BOOL chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 40, 30, &owner);
  user.Join();
  EXPECT_TRUE(user.sawPopup);
  EXPECT_EQ(chosen, 3);
}

// The spectrum window on the screen, driven by keys and the mouse through XTest.
TEST_F(X11PresenterTest, TheSpectrumWindowTakesItsKeysAndMouseFromTheServer) {
  testkit::TempDir settings;  // the window's settings files
  testkit::ScopedEnv drive("SystemDrive", settings.path().string()), config("XDG_CONFIG_HOME", settings.path().string()),
      data("XDG_DATA_HOME", settings.path().string()), home("HOME", settings.path().string());
  CMemFile file;
  ASSERT_TRUE(AfxOpenResourceFile(file, RT_SPECTRUM, IDR_SPECTRUM_2048));
  Kestrava::CSpectrum spectrum;
  spectrum.ReadNative(file);
  {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "spectrum", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 400, nullptr, nullptr));
    CSpectrumWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &frame, 1));
    wnd.SetSpectrum(&spectrum);
    wnd.SetFocus();
    const Window xwin = presenter->GetXWindow(frame.m_hWnd);
    ASSERT_NE(xwin, 0u);
    EXPECT_TRUE(PumpUntil(*presenter, [&] {
      XWindowAttributes a;
      return XGetWindowAttributes(dpy, xwin, &a) && a.map_state == IsViewable && !wnd.GetUpdateRect(nullptr);
    }));
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(dpy, xwin, DefaultRootWindow(dpy), 0, 0, &rootX, &rootY, &child);

    Type(XK_End);  // zoom in
    Type(XK_k);    // markers
    ASSERT_TRUE(PumpUntil(*presenter, [&] { return wnd.GetScaleHorizontal() == 1024 && wnd.GetKLMOn(); }));

    Type(XK_Next);  // zoom out again, then a click puts the cursor
    Click(rootX + 400, rootY + 200);
    ASSERT_TRUE(PumpUntil(*presenter, [&] { return wnd.GetScaleHorizontal() == 2048 && wnd.GetCurChannel() == 1024; }));

    // Shift held over a drag draws a region of interest.
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Shift_L), True, 0);
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rootX + 300, rootY + 200, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rootX + 360, rootY + 200, 0);
    XTestFakeButtonEvent(dpy, 1, False, 0);
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Shift_L), False, 0);
    XSync(dpy, False);
    ASSERT_TRUE(PumpUntil(*presenter, [&] { return wnd.GetROIOn() && CWnd::GetCapture() == nullptr; }));
    EXPECT_NEAR(wnd.GetROILow(), 20.0f * 768, 40.0f);
    EXPECT_NEAR(wnd.GetROIHigh(), 20.0f * (921 + 1), 40.0f);
    EXPECT_TRUE(PumpUntil(*presenter, [&] { return !wnd.GetUpdateRect(nullptr) && DifferingPixels(dpy, xwin, frame.m_hWnd) == 0; }));
    wnd.DestroyWindow();
    frame.DestroyWindow();
  }
}
