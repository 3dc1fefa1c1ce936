// What the tests on a private Xvfb server share: the server, pumping until something shows,
// comparing the screen with the off-screen render, screenshots, and the fixture whose second
// connection plays the user through XTest.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/Wnd.h"
#include "platform/wnd/Presenter.h"
#include "platform/x11/X11Presenter.h"
#include "testkit/Testkit.h"

// Xlib last: its macros (None, True, Bool) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace x11test {

// An Xvfb server on a display number it picks itself; the number is empty when none started. Its
// screen has the size the window system reports (GetSystemMetrics), on which dialogs are centred.
class Xvfb {
public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The server writes its display number and a newline when it is ready; the pipe stays open
    // until the whole line is read, since the server gives up when it cannot write it.
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (m_pid > 0 && line.size() < 16 && poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
      line += c;
    if (!line.empty()) m_display = ":" + line;
    close(fds[0]);
  }
  ~Xvfb() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
  }
  const std::string& Display() const { return m_display; }

private:
  pid_t m_pid = -1;
  std::string m_display;
};

// Pumps until the condition holds or a few seconds have passed; the condition's last answer.
template <class F>
bool PumpUntil(CX11Presenter& presenter, F&& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    presenter.WaitForInput(20);
    AfxPumpWaitingMessages();
  }
  return true;
}

// Pixels of the window on the screen that differ from its off-screen render (-1: no screenshot).
inline long DifferingPixels(::Display* dpy, Window w, HWND hWnd) {
  CairoSurfacePtr render = AfxRenderWindow(hWnd);
  const int cx = cairo_image_surface_get_width(render.get()), cy = cairo_image_surface_get_height(render.get());
  XImage* shot = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(cx), static_cast<unsigned>(cy), AllPlanes, ZPixmap);
  if (!shot) return -1;
  long differ = 0;
  const unsigned char* data = cairo_image_surface_get_data(render.get());
  const int stride = cairo_image_surface_get_stride(render.get());
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      std::uint32_t px;
      std::memcpy(&px, data + y * stride + 4 * x, 4);
      if ((XGetPixel(shot, x, y) & 0xFFFFFF) != (px & 0xFFFFFF)) ++differ;
    }
  XDestroyImage(shot);
  return differ;
}

// The screen's picture of an X window, as a PNG file in the test output folder.
inline bool WriteScreenshot(::Display* dpy, Window w, const char* name) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, w, &a)) return false;
  XImage* shot = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!shot) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, a.width, a.height);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::uint32_t px = static_cast<std::uint32_t>(XGetPixel(shot, x, y) & 0xFFFFFF);
      std::memcpy(data + y * stride + 4 * x, &px, 4);
    }
  cairo_surface_mark_dirty(s);
  XDestroyImage(shot);
  const bool ok = cairo_surface_write_to_png(s, (testkit::OutputDir() / name).string().c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

// The root coordinates of a point of a window's client area.
inline CPoint OnScreen(::Display* dpy, Window w, CPoint pt) {
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), pt.x, pt.y, &x, &y, &child);
  return CPoint(x, y);
}

// Pumps until the window is painted, shown and on the screen as rendered.
inline bool ShownAsRendered(CX11Presenter& presenter, ::Display* dpy, Window w, CWnd& wnd) {
  return PumpUntil(presenter, [&] {
    XWindowAttributes a;
    return !wnd.GetUpdateRect(nullptr) && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable &&
           DifferingPixels(dpy, w, wnd.m_hWnd) == 0;
  });
}

// Each test has its own server, the presenter on it, and a second connection that plays the user.
class X11PresenterTest : public ::testing::Test {
protected:
  void SetUp() override {
    XInitThreads();  // a test's user may act from a thread of its own
    if (server.Display().empty()) GTEST_SKIP() << "no X server could be started (is Xvfb installed?)";
    presenter = std::make_unique<CX11Presenter>(server.Display().c_str());
    ASSERT_TRUE(presenter->IsOpen()) << "cannot open " << server.Display();
    dpy = XOpenDisplay(server.Display().c_str());
    ASSERT_TRUE(dpy);
    int ev, err, major, minor;
    ASSERT_TRUE(XTestQueryExtension(dpy, &ev, &err, &major, &minor)) << "the server has no XTest";
    AfxSetWindowPresenter(presenter.get());
  }
  void TearDown() override {
    AfxSetWindowPresenter(nullptr);
    if (dpy) XCloseDisplay(dpy);
  }
  void Click(int xRoot, int yRoot) {
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), xRoot, yRoot, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XTestFakeButtonEvent(dpy, 1, False, 0);
    XSync(dpy, False);
  }
  void Type(KeySym sym) {
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, sym), True, 0);
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, sym), False, 0);
    XSync(dpy, False);
  }

  // The screen shows the dialog as composed, with nothing left to paint.
  bool Shown(CWnd& dlg) {
    const Window xwin = presenter->GetXWindow(dlg.m_hWnd);
    return xwin && ShownAsRendered(*presenter, dpy, xwin, dlg);
  }
  void Screenshot(CWnd& dlg, const char* name) { EXPECT_TRUE(WriteScreenshot(dpy, presenter->GetXWindow(dlg.m_hWnd), name)); }
  // A click in the middle of a control of the dialog (or of a window inside it).
  void ClickOn(CWnd& dlg, CWnd& ctl) {
    CRect rc;
    ctl.GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    ClickAt(dlg, rc.CenterPoint());
  }
  void ClickAt(CWnd& dlg, CPoint pt) {
    const CPoint root = OnScreen(dpy, presenter->GetXWindow(dlg.m_hWnd), pt);
    Click(root.x, root.y);
  }

  Xvfb server;
  std::unique_ptr<CX11Presenter> presenter;
  ::Display* dpy = nullptr;
};

// The first shown override-redirect window below the root (the popup menu), waited for.
inline bool FindPopup(::Display* d, XWindowAttributes& found) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    bool ok = false;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
      for (unsigned i = 0; i < n && !ok; ++i)
        ok = XGetWindowAttributes(d, children[i], &found) && found.override_redirect && found.map_state == IsViewable;
    if (children) XFree(children);
    if (ok) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Plays the user on a thread of its own while the program tracks a popup menu: waits for the popup
// and hands it to click (with a connection of the thread's own), or presses Escape to end the
// menu when none shows. Join the thread, then read sawPopup.
class PopupUser {
public:
  template <class F>
  PopupUser(const std::string& display, F click)
      : m_thread([this, display, click] {
          ::Display* d = XOpenDisplay(display.c_str());
          if (!d) return;
          XWindowAttributes popup;
          sawPopup = FindPopup(d, popup);
          if (sawPopup) {
            click(d, popup);
          } else {
            XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Escape), True, 0);
            XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Escape), False, 0);
          }
          XSync(d, False);
          XCloseDisplay(d);
        }) {}
  void Join() { m_thread.join(); }
  bool sawPopup = false;

private:
  std::thread m_thread;
};

// A left click at a point of the root window, from any connection.
inline void ClickRoot(::Display* d, int x, int y) {
  XTestFakeMotionEvent(d, DefaultScreen(d), x, y, 0);
  XTestFakeButtonEvent(d, 1, True, 0);
  XTestFakeButtonEvent(d, 1, False, 0);
  XSync(d, False);
}

} // namespace x11test
