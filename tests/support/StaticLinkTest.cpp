// The link control, driven by messages with the desktop's opener replaced by a recorder, and the
// shell's open through a stand-in opener program that writes down the arguments it was given.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "krshared/support/StaticLink.h"
#include "krshared/support/SupportResources.h"
#include "platform/MessageBoxTypes.h"
#include "platform/Shell.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/Presenter.h"
#include "testkit/Testkit.h"

namespace {

// The recorder's state is global because the shell calls a free function; SetUp clears it for each
// fixture test, and tests outside the fixture clear it themselves.
std::vector<std::vector<std::string>> g_opened;
// What the recorder answers as the opener's exit status: 0 means opened, and other values let a
// test play a failure.
int g_nOpenerStatus = 0;

int RecordingOpener(const std::vector<std::string>& argv) {
  g_opened.push_back(argv);
  return g_nOpenerStatus;
}

// Counts pixels of the rendered window near a colour.
int PixelsNear(HWND hWnd, COLORREF cr) {
  // Pending paint messages are handled first, so that the picture reflects the latest state of the
  // link.
  testkit::PumpMessages();
  CairoSurfacePtr image = AfxRenderWindow(hWnd);
  return testkit::CountPixels(image.get(), [cr](std::uint32_t px) {
    // The pixel holds red in its high byte and blue in its low one, while a COLORREF is the other
    // way round, so the channels are compared one by one. A channel of 200 matches 177 to 223.
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    return std::abs(r - GetRValue(cr)) < 24 && std::abs(g - GetGValue(cr)) < 24 && std::abs(b - GetBValue(cr)) < 24;
  });
}

class StaticLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_opened.clear();
    g_nOpenerStatus = 0;
    BeepService::Reset();
    // The former opener is kept for TearDown, as the setting outlives the fixture and would
    // otherwise send later tests to the recorder.
    m_previousOpener = AfxSetShellOpener(RecordingOpener);
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "links", WS_POPUP | WS_VISIBLE, 0, 0, 300, 80, nullptr, nullptr));
  }
  void TearDown() override {
    AfxSetShellOpener(m_previousOpener);
    BeepService::Reset();
  }
  // A link showing lpszText, painted once so that it takes clicks.
  void Make(CStaticLink& link, LPCTSTR lpszText, DWORD dwStyle = SS_LEFT, UINT nID = 100) {
    // A failed ASSERT here leaves only Make, not the test that called it; the test is marked as
    // failed but runs on.
    ASSERT_TRUE(link.Create(lpszText, WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 290, 30), &m_parent, nID));
    testkit::PumpMessages();
  }
  // SendMessage returns after the click has been handled, so callers can check the result at once.
  // The point (5, 5) is in the link's client coordinates.
  static void Click(CStaticLink& link) { link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }

  ShellOpener m_previousOpener = nullptr;
  CWnd m_parent;
};

TEST_F(StaticLinkTest, AClickOpensTheLinkAndMarksItVisited) {
  CStaticLink link;
  Make(link, "https://example.org/manual");
  EXPECT_TRUE(link.GetStyle() & SS_NOTIFY);  // added when painted, so that clicks reach it
  EXPECT_GT(PixelsNear(m_parent.m_hWnd, link.m_colorUnvisited), 20);
  // No pixel of the other colour may appear, which shows that the colour is swapped as a whole and
  // not painted over in part.
  EXPECT_EQ(PixelsNear(m_parent.m_hWnd, link.m_colorVisited), 0);

  Click(link);
  ASSERT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(g_opened[0], (std::vector<std::string>{"xdg-open", "https://example.org/manual"}));
  EXPECT_TRUE(link.m_bVisited);
  EXPECT_GT(PixelsNear(m_parent.m_hWnd, link.m_colorVisited), 20);
  EXPECT_EQ(PixelsNear(m_parent.m_hWnd, link.m_colorUnvisited), 0);
  EXPECT_TRUE(BeepService::Sounded().empty());

  // The link was taken from the text at the first click and stays.
  link.SetWindowText("https://example.org/other");
  // The text now names another page, yet the opener receives the first one again, because the
  // first click filled m_link and a filled m_link wins over the text.
  Click(link);
  ASSERT_EQ(g_opened.size(), 2u);
  EXPECT_EQ(g_opened[1][1], "https://example.org/manual");
}

TEST_F(StaticLinkTest, ASetLinkIsOpenedInPlaceOfTheText) {
  CStaticLink link;
  // Set before the first click; otherwise the visible text "Write to us" would be taken as the
  // link.
  link.m_link = "mailto:service@example.org";
  Make(link, "Write to us");
  Click(link);
  ASSERT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(g_opened[0][1], "mailto:service@example.org");
}

TEST_F(StaticLinkTest, AFailedOpenBeepsAndLeavesTheLinkUnvisited) {
  const struct {
    const char* link;
    int status;
    bool reachesOpener;
  } cases[] = {
      {"https://example.org/", 4, true},      // the opener could not open it
      {"https://example.org/", -1, true},     // the opener could not run
      {"/no/such/file.pdf", 2, true},
      {"--help", 0, false},                   // would be read as an option of the opener
  };
  for (const auto& c : cases) {
    g_opened.clear();
    BeepService::Reset();
    // For "--help" the status is 0, so the opener would report success if it were called. The beep
    // and the empty record therefore prove that the link was turned down beforehand.
    g_nOpenerStatus = c.status;
    CStaticLink link;
    Make(link, c.link);
    Click(link);
    EXPECT_EQ(g_opened.size(), c.reachesOpener ? 1u : 0u) << c.link;
    EXPECT_FALSE(link.m_bVisited) << c.link;
    EXPECT_EQ(BeepService::Sounded(), std::vector<UINT>{MB_ICONEXCLAMATION}) << c.link;
    EXPECT_EQ(PixelsNear(m_parent.m_hWnd, link.m_colorVisited), 0) << c.link;
    // PixelsNear counts over the whole parent, so the link of one case must be gone before the
    // next is made in the same place.
    link.DestroyWindow();
  }
}

TEST_F(StaticLinkTest, OnlyPlainTextStylesAreDrawnAsLinks) {
  const struct {
    DWORD style;
    // Alignment alone keeps the link look. One more style bit, as in SS_LEFT | SS_NOPREFIX, or
    // another type such as SS_SIMPLE leaves the drawing without the link colour.
    bool drawnAsLink;
  } cases[] = {{SS_LEFT, true}, {SS_CENTER, true}, {SS_RIGHT, true}, {SS_LEFT | SS_NOPREFIX, false}, {SS_SIMPLE, false}};
  for (const auto& c : cases) {
    CStaticLink link;
    Make(link, "https://example.org/", c.style);
    EXPECT_EQ(PixelsNear(m_parent.m_hWnd, link.m_colorUnvisited) > 20, c.drawnAsLink) << c.style;
    EXPECT_TRUE(link.GetStyle() & SS_NOTIFY) << c.style;  // clicks reach every style
    link.DestroyWindow();
  }
}

TEST_F(StaticLinkTest, ThePointerIsCapturedWhileOverTheLink) {
  // Two links under one parent, because the capture state is static and thus common to all links.
  // While captured, a link also gets the moves outside its own area, which is how it learns that
  // the pointer has left.
  CStaticLink first, second;
  Make(first, "https://example.org/a", SS_LEFT, 100);
  ASSERT_TRUE(second.Create("https://example.org/b", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 40, 290, 60), &m_parent, 101));
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  // A known cursor to start from, so that the checks after leaving can tell that the earlier one
  // was put back.
  SetCursor(arrow);
  const HCURSOR hand = AfxLoadCursor(IDC_KR_HAND);
  ASSERT_TRUE(hand);

  first.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(CStaticLink::IsPointerCaptured());
  EXPECT_EQ(CWnd::GetCapture(), &first);
  EXPECT_EQ(GetCursor(), hand);

  first.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));  // still inside: nothing changes
  second.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));  // the capture is shared: the other waits
  EXPECT_EQ(CWnd::GetCapture(), &first);
  EXPECT_EQ(GetCursor(), hand);

  // The link is 20 high, so y = 200 is below it: the capture is released and the arrow returns.
  first.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 200));  // out
  EXPECT_FALSE(CStaticLink::IsPointerCaptured());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), arrow);

  first.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-1, 5));  // out, not captured: nothing changes
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // With the capture free again, the second link can take it, which it could not do above.
  second.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(CWnd::GetCapture(), &second);
  second.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(400, 5));
  EXPECT_EQ(GetCursor(), arrow);
}

TEST(ShellExecute, OnlyOpensAndHandsTheTargetOverWhole) {
  const ShellOpener previous = AfxSetShellOpener(RecordingOpener);
  g_opened.clear();
  g_nOpenerStatus = 0;
  const auto result = [](LPCTSTR verb, LPCTSTR file, LPCTSTR params) {
    // ShellExecute returns a number dressed as a handle, so it is cast back to an integer to
    // compare it with the codes.
    return static_cast<int>(reinterpret_cast<UINT_PTR>(ShellExecute(nullptr, verb, file, params, nullptr, SW_SHOWNORMAL)));
  };
  // Spaces and shell characters must arrive as one argument, neither split nor expanded.
  EXPECT_EQ(result("open", "a b; rm -rf ~ $(id)", nullptr), SHELL_OPENED);
  // A null verb counts as "open", and empty parameters count as none.
  EXPECT_EQ(result(nullptr, "/data/report.pdf", ""), SHELL_OPENED);
  EXPECT_EQ(result("print", "/data/report.pdf", nullptr), SE_ERR_NOASSOC);
  EXPECT_EQ(result("open", "/data/report.pdf", "--new-window"), SE_ERR_NOASSOC);
  EXPECT_EQ(result("open", "", nullptr), SE_ERR_FNF);
  EXPECT_EQ(result("open", nullptr, nullptr), SE_ERR_FNF);
  // Of the six calls only the first two reached the opener; the others were refused before it.
  ASSERT_EQ(g_opened.size(), 2u);
  EXPECT_EQ(g_opened[0], (std::vector<std::string>{"xdg-open", "a b; rm -rf ~ $(id)"}));
  EXPECT_EQ(g_opened[1], (std::vector<std::string>{"xdg-open", "/data/report.pdf"}));
  AfxSetShellOpener(previous);
}

// The real opener is started from the search path: a stand-in program there writes down the
// arguments it received, one a line, and answers the exit status it is told.
TEST(ShellExecute, TheDefaultOpenerStartsTheProgramWithoutAShell) {
  testkit::TempDir dir;
  const std::string log = dir.file("args.txt");
  testkit::WriteFile(dir.path() / "xdg-open",
                     "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done\nexit ${OPENER_STATUS:-0}\n");
  std::filesystem::permissions(dir.path() / "xdg-open", std::filesystem::perms::owner_all);
  testkit::ScopedEnv path("PATH", dir.path().string() + ":/usr/bin:/bin");
  // Null selects the default opener, which starts a real process.
  AfxSetShellOpener(nullptr);

  // If a shell took part, it would run the touch command and create the file. The log must instead
  // hold the text unchanged on a single line.
  const std::string target = "https://example.org/?q=1&x=$(touch " + dir.file("pwned") + ")";
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(ShellExecute(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
            static_cast<UINT_PTR>(SHELL_OPENED));
  // The log is read right after the call, which works only because ShellExecute waits for the
  // opener to end; it needs that for the exit status too.
  EXPECT_EQ(testkit::ReadFile(log), target + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));

  testkit::ScopedEnv status("OPENER_STATUS", "4");
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(ShellExecute(nullptr, "open", "/x.pdf", nullptr, nullptr, SW_SHOWNORMAL)),
            static_cast<UINT_PTR>(SE_ERR_NOASSOC));
  // This folder does not exist, so no opener is found and the answer is "file not found" instead
  // of "no association".
  testkit::ScopedEnv none("PATH", dir.file("empty"));
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(ShellExecute(nullptr, "open", "/x.pdf", nullptr, nullptr, SW_SHOWNORMAL)),
            static_cast<UINT_PTR>(SE_ERR_FNF));
}

} // namespace
