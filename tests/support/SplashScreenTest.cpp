// The splash screen: when a command line shows it, and the window that shows the picture and
// ends itself when its time is up.
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <thread>
#include <vector>

#include "krshared/support/KRCommandLineInfo.h"
#include "krshared/support/SplashScreen.h"
#include "krshared/support/SupportResources.h"
#include "platform/toolkit/SplashWnd.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/SystemMetrics.h"
#include "platform/wnd/Presenter.h"
#include "testkit/Testkit.h"

namespace {

// Which top-level windows were shown and which went, and what they showed.
class CSplashPresenter : public CWindowPresenter {
public:
  std::vector<HWND> shown;
  std::vector<HWND> gone;
  CRect rect;
  DWORD style = 0;
  bool picture = false;

  void ShowWindow(HWND hWnd, bool bShow) override {
    if (!bShow) return;
    shown.push_back(hWnd);
    CWnd::FromHandle(hWnd)->GetWindowRect(&rect);
    style = CWnd::FromHandle(hWnd)->GetStyle();
  }
  void WindowMoved(HWND) override {}
  void WindowTextChanged(HWND) override {}
  void WindowDestroyed(HWND hWnd) override { gone.push_back(hWnd); }
  void Present(HWND hWnd, const RECT&) override {
    if (!picture) WritePicture(hWnd);
  }
  void SetCursor(HCURSOR) override {}
  void SetCapture(HWND) override {}
  void Beep(UINT) override {}
  UINT TrackPopupMenu(const CMenu&, POINT, HWND) override { return 0; }
  bool WaitForInput(int) override { return false; }

private:
  // The first picture shown, into the output folder; it must hold the spectrum's orange.
  void WritePicture(HWND hWnd) {
    CairoSurfacePtr image = AfxRenderWindow(hWnd);
    const int orange = testkit::CountPixels(image.get(), [](std::uint32_t px) { return px == 0xFAAA28; });
    picture = orange > 1000;
    cairo_surface_write_to_png(image.get(), (testkit::OutputDir() / "splash.png").c_str());
  }
};

class SplashScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    testkit::PumpMessages();
    AfxSetWindowPresenter(&m_presenter);
  }
  void TearDown() override { AfxSetWindowPresenter(nullptr); }
  // Pumps until the splash has gone, or for a few seconds; the time it took.
  std::chrono::milliseconds WaitUntilGone() {
    const auto start = std::chrono::steady_clock::now();
    while (m_presenter.gone.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(6)) {
      AfxPumpWaitingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  }
  CSplashPresenter m_presenter;
};

TEST_F(SplashScreenTest, TheCommandLineDecides) {
  const struct {
    std::vector<const char*> argv;
    bool shown;
  } cases[] = {
      {{"prog", "-NoSplash"}, false},
      {{"prog", "/data/a.spc", "-nosplash"}, false},  // any letter case, beside a document
      {{"prog", "-NOSPLASH", "/data/a.spc"}, false},
      {{"prog", "-Register"}, false},
      {{"prog", "-Unregister"}, false},
      {{"prog", "-Embedding"}, false},
      {{"prog", "-Regserver", "-NoSplash"}, false},
  };
  for (const auto& c : cases) {
    CKRCommandLineInfo info;
    AfxParseCommandLine(info, static_cast<int>(c.argv.size()), c.argv.data());
    KRShowSplashScreen(info);
    testkit::PumpMessages();
    EXPECT_EQ(m_presenter.shown.size(), c.shown ? 1u : 0u) << c.argv[1];
  }
  // Shown whenever the flag is set, unless the program registers or unregisters itself.
  CCommandLineInfo info;
  info.m_nShellCommand = CCommandLineInfo::AppUnregister;
  KRShowSplashScreen(info);
  EXPECT_TRUE(m_presenter.shown.empty());
}

TEST_F(SplashScreenTest, ThePictureShowsInTheMiddleAndGoesByItself) {
  const char* argv[] = {"prog", "/data/a.spc"};
  CKRCommandLineInfo info;
  AfxParseCommandLine(info, 2, argv);
  KRShowSplashScreen(info);
  ASSERT_EQ(m_presenter.shown.size(), 1u);
  EXPECT_EQ(m_presenter.style & (WS_POPUP | WS_VISIBLE | WS_CAPTION), WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(m_presenter.rect.CenterPoint(), CPoint(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2));
  const auto took = WaitUntilGone();
  EXPECT_TRUE(m_presenter.picture);
  ASSERT_EQ(m_presenter.gone.size(), 1u);
  EXPECT_EQ(m_presenter.gone[0], m_presenter.shown[0]);
  EXPECT_GE(took.count(), 2000);  // 2.5 s after it was made
  EXPECT_EQ(CWnd::FromHandle(m_presenter.shown[0]), nullptr);
}

TEST_F(SplashScreenTest, TheWindowCanCloseOnAClickAndNeedsItsPicture) {
  auto* splash = new SECSplashWnd(IDB_KR_SPLASH, 60000, TRUE, TRUE);
  ASSERT_TRUE(splash->Create());
  EXPECT_TRUE(splash->GetExStyle() & WS_EX_TOPMOST);
  splash->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);  // long before its time
  ASSERT_EQ(m_presenter.gone.size(), 1u);

  SECSplashWnd missing(1, 100);
  EXPECT_FALSE(missing.Create());
  EXPECT_EQ(missing.m_hWnd, nullptr);
}

} // namespace
