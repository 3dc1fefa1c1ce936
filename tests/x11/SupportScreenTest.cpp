// The about box, a link and the splash screen in real windows on a private Xvfb server, used
// through XTest as a person would; the desktop's opener is replaced by a recorder.
#include "X11Fixture.h"

#include <string>
#include <vector>

#include "krshared/support/AboutDlg.h"
#include "krshared/support/SplashScreen.h"
#include "krshared/support/StaticLink.h"
#include "krshared/support/SupportResources.h"
#include "platform/Shell.h"
#include "platform/dlg/DialogScript.h"
#include "platform/doc/WinApp.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/SystemMetrics.h"

using namespace x11test;

namespace {

// The fixture turns a control into a root position in two steps, Middle and then OnScreen, and
// Shown waits until the server displays a window as it was composed. Each test swaps in what it
// needs to observe: a dialog script, a recording opener that fills g_opened, or a presenter that
// notes window handles. The error handler, the opener and the presenter are process-wide, so the
// earlier one is kept and put back afterwards.
std::vector<std::string> g_opened;

int RecordingOpener(const std::vector<std::string>& argv) {
  // Entry 0 is the program and entry 1 its first argument, here the link's address. With fewer
  // entries at() throws instead of recording something wrong.
  g_opened.push_back(argv.at(1));
  return 0;
}

// The presenter makes its X windows on its own connection: until it has sent them to the server,
// asking about one on the test's connection is an error, which only means "not yet".
int IgnoreXErrors(::Display*, XErrorEvent*) { return 0; }

class SupportScreenTest : public X11PresenterTest {
protected:
  void SetUp() override {
    X11PresenterTest::SetUp();
    // Xlib's default handler ends the process on a protocol error, so polling a window the server
    // does not know yet would stop the whole test run.
    m_previousHandler = XSetErrorHandler(IgnoreXErrors);
  }
  void TearDown() override {
    XSetErrorHandler(m_previousHandler);
    X11PresenterTest::TearDown();
  }
  bool Shown(HWND hWnd) {
    const Window xwin = presenter->GetXWindow(hWnd);
    // Without an X window the result is false at once, with no waiting. Otherwise the order of the
    // tests matters: a is read only after the attributes call has filled it, and pixels are
    // compared only once the window is viewable. A failed call just means another round of
    // pumping.
    return xwin && PumpUntil(*presenter, [&] {
             XWindowAttributes a;
             return XGetWindowAttributes(dpy, xwin, &a) && a.map_state == IsViewable && DifferingPixels(dpy, xwin, hWnd) == 0;
           });
  }
  // The root position of a point of a shown top-level window.
  CPoint OnScreen(HWND hWnd, CPoint pt) {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(dpy, presenter->GetXWindow(hWnd), DefaultRootWindow(dpy), pt.x, pt.y, &x, &y, &child);
    return CPoint(x, y);
  }
  // The middle of a control, in its top-level window's client coordinates.
  XErrorHandler m_previousHandler = nullptr;

  // Goes through screen coordinates, so it works however deeply the control is nested. A link at
  // (20,20)-(280,40) in its frame gives (150,30).
  static CPoint Middle(CWnd& top, CWnd& ctl) {
    CRect rc;
    ctl.GetWindowRect(&rc);
    top.ScreenToClient(&rc);
    return rc.CenterPoint();
  }
};

TEST_F(SupportScreenTest, TheAboutBoxShowsAndClosesWithItsButton) {
  CWinApp app("Spectra Analyzer");
  CKRAboutDlg dlg;
  bool shown = false;
  DialogService::Reset();
  // DoModal does not return until the box closes, so the steps are registered beforehand and run
  // while it is open. The click is merely sent here; the dialog's own loop handles it and ends
  // with IDOK.
  DialogService::WhenOpens(IDD_KR_ABOUT, CDialogScript().Do([&](CWnd& d) {
    shown = Shown(d.m_hWnd);
    EXPECT_TRUE(WriteScreenshot(dpy, presenter->GetXWindow(d.m_hWnd), "x11-about-box.png"));
    const CPoint ok = OnScreen(d.m_hWnd, Middle(d, *d.GetDlgItem(IDOK)));
    Click(ok.x, ok.y);
  }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(shown) << "the screen never showed the about box as composed";
  // Stops the test before back() could be called on an empty list.
  ASSERT_FALSE(DialogService::Closed().empty());
  EXPECT_EQ(DialogService::Closed().back().strCaption, "About Spectra Analyzer");
  DialogService::Reset();
}

TEST_F(SupportScreenTest, ALinkTakesThePointerAndOpensWhenClicked) {
  // The list is global and outlives a test, so it is emptied for the exact comparison below.
  g_opened.clear();
  const ShellOpener previous = AfxSetShellOpener(RecordingOpener);
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "Links", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 100, nullptr, nullptr));
  CStaticLink link;
  ASSERT_TRUE(link.Create("https://example.org/manual", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(20, 20, 280, 40), &top, 100));
  ASSERT_TRUE(Shown(top.m_hWnd));

  const CPoint over = OnScreen(top.m_hWnd, Middle(top, link));
  // Motion without a button: hovering alone has to make the link take the pointer and change the
  // cursor.
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), over.x, over.y, 0);
  XSync(dpy, False);
  EXPECT_TRUE(PumpUntil(*presenter, [] { return CStaticLink::IsPointerCaptured() != FALSE; }));
  EXPECT_EQ(GetCursor(), AfxLoadCursor(IDC_KR_HAND));

  Click(over.x, over.y);
  EXPECT_TRUE(PumpUntil(*presenter, [] { return !g_opened.empty(); }));
  EXPECT_EQ(g_opened, std::vector<std::string>{"https://example.org/manual"});
  // Waits for the repaint as well as the flag, so that the screenshot cannot catch the link in its
  // earlier look.
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return link.m_bVisited && DifferingPixels(dpy, presenter->GetXWindow(top.m_hWnd), top.m_hWnd) == 0; }));
  EXPECT_TRUE(WriteScreenshot(dpy, presenter->GetXWindow(top.m_hWnd), "x11-link-visited.png"));

  // The link ends at y = 40, so y = 70 is below it but still in the same window.
  const CPoint away = OnScreen(top.m_hWnd, CPoint(150, 70));
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), away.x, away.y, 0);
  XSync(dpy, False);
  EXPECT_TRUE(PumpUntil(*presenter, [] { return CStaticLink::IsPointerCaptured() == FALSE; }));
  AfxSetShellOpener(previous);
}

// Passes everything to the X11 presenter and notes the top-level windows it was asked to show.
class CNotingPresenter : public CWindowPresenter {
public:
  explicit CNotingPresenter(CX11Presenter& x11) : m_x11(x11) {}
  std::vector<HWND> shown;
  void ShowWindow(HWND hWnd, bool bShow) override {
    // Noted before forwarding, and only for shows. A window shown twice would appear twice, which
    // the splash test's count of one would catch.
    if (bShow) shown.push_back(hWnd);
    m_x11.ShowWindow(hWnd, bShow);
  }
  void WindowMoved(HWND hWnd) override { m_x11.WindowMoved(hWnd); }
  void WindowTextChanged(HWND hWnd) override { m_x11.WindowTextChanged(hWnd); }
  void WindowDestroyed(HWND hWnd) override { m_x11.WindowDestroyed(hWnd); }
  void Present(HWND hWnd, const RECT& rc) override { m_x11.Present(hWnd, rc); }
  void SetCursor(HCURSOR hCursor) override { m_x11.SetCursor(hCursor); }
  void SetCapture(HWND hWnd) override { m_x11.SetCapture(hWnd); }
  void Beep(UINT uType) override { m_x11.Beep(uType); }
  UINT TrackPopupMenu(const CMenu& menu, POINT pt, HWND hWnd) override { return m_x11.TrackPopupMenu(menu, pt, hWnd); }
  bool WaitForInput(int nTimeoutMs) override { return m_x11.WaitForInput(nTimeoutMs); }

private:
  // A reference, not ownership: the X11 presenter must outlive this object.
  CX11Presenter& m_x11;
};

TEST_F(SupportScreenTest, TheSplashShowsAndGoesByItself) {
  CNotingPresenter noting(*presenter);
  // KRShowSplashScreen is not asked for its window, so the handle is picked up from the ShowWindow
  // call. X windows are still looked up in the real presenter, which does the work.
  AfxSetWindowPresenter(&noting);
  CCommandLineInfo info;
  KRShowSplashScreen(info);
  ASSERT_EQ(noting.shown.size(), 1u);
  const HWND hWnd = noting.shown[0];
  const Window xwin = presenter->GetXWindow(hWnd);
  ASSERT_TRUE(Shown(hWnd));
  EXPECT_TRUE(WriteScreenshot(dpy, xwin, "x11-splash.png"));
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(dpy, xwin, &a));
  // Compares horizontal centres in whole pixels: on a screen 1024 wide, a splash 400 wide belongs
  // at x = 312, as 312 + 200 = 512.
  EXPECT_EQ(a.x + a.width / 2, GetSystemMetrics(SM_CXSCREEN) / 2);  // in the middle of the screen
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
  // The splash closes through messages, so the loop must keep pumping. It waits in slices of 20
  // ms, stops as soon as the window is gone and gives up after six seconds; the check after it
  // tells the two endings apart.
  while (CWnd::IsWindow(hWnd) && std::chrono::steady_clock::now() < deadline) {
    presenter->WaitForInput(20);
    AfxPumpWaitingMessages();
  }
  EXPECT_FALSE(CWnd::IsWindow(hWnd));
  // The presenter must have dropped its X window for the handle too.
  EXPECT_EQ(presenter->GetXWindow(hWnd), 0u);
  // The noting presenter is a local object, so the real one has to be back in place before it goes
  // out of scope.
  AfxSetWindowPresenter(presenter.get());
}

} // namespace
