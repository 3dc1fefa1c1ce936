/*
 * Checks how focus, key, mouse, capture, context menu and cursor messages reach their windows.
 * Input is queued with AfxPostKeyInput or AfxPostMouseInput, the latter taking points in the
 * client coordinates of the window named, and is dispatched when testkit::PumpMessages runs, so
 * what it causes is checked after a pump. CInputWnd appends its name and an event mark to the
 * shared g_log, and the tests compare the whole string, which fixes both receiver and order. The
 * cursor test instead builds a resource in memory and compares pixels and handles.
 */
#include <gtest/gtest.h>

#include "TestWindows.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/Input.h"
#include "platform/MessageBoxTypes.h"
#include "platform/Resources.h"
#include "platform/wnd/WindowClass.h"

using namespace wndtest;

namespace {

// Logs focus, capture and mouse messages with their details.
class CInputWnd : public CWnd {
public:
  explicit CInputWnd(char name = '?') : m_name(name) {}
  char m_name;
  CPoint m_ptLast{-1, -1};
  // Rewritten at every key-down, so it tells about the latest one: Control itself sets it to
  // false, and an A that follows sets it to true if Control is still down.
  bool m_bCtrlAtKey = false;

  void Mark(char what) { (g_log += m_name) += what; }
  void OnSetFocus(CWnd*) { Mark('+'); }
  void OnKillFocus(CWnd*) { Mark('-'); }
  void OnCaptureChanged(CWnd*) { Mark('~'); }
  void OnLButtonDown(UINT, CPoint pt) { Mark('d'); m_ptLast = pt; }
  void OnLButtonUp(UINT, CPoint pt) { Mark('u'); m_ptLast = pt; }
  void OnLButtonDblClk(UINT, CPoint pt) { Mark('2'); m_ptLast = pt; }
  void OnMouseMove(UINT, CPoint pt) { Mark('m'); m_ptLast = pt; }
  void OnKeyDown(UINT nChar, UINT, UINT) {
    Mark('k');
    m_bCtrlAtKey = nChar == 'A' && GetKeyState(VK_CONTROL) < 0;
  }
  void OnContextMenu(CWnd* pWnd, CPoint) { Mark(pWnd == this ? 'c' : 'C'); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInputWnd, CWnd)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_CAPTURECHANGED()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

class InputTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(CreateTop(m_top, 100, 50));
    ASSERT_TRUE(m_child.Create(nullptr, "", WS_VISIBLE, CRect(20, 10, 80, 40), &m_top, 1));
    // Creating and showing windows can queue messages and write to the log, so both are emptied
    // before the test begins.
    testkit::PumpMessages();
    g_log.clear();
  }
  void TearDown() override { ReleaseCapture(); }
  CInputWnd m_top{'T'};
  CInputWnd m_child{'c'};
};

} // namespace

TEST_F(InputTest, FocusMovesWithKillFocusBeforeSetFocus) {
  EXPECT_EQ(m_top.SetFocus(), nullptr);
  EXPECT_EQ(m_child.SetFocus(), &m_top);
  EXPECT_EQ(CWnd::GetFocus(), &m_child);
  EXPECT_EQ(g_log, "T+T-c+");
  g_log.clear();
  m_child.DestroyWindow();  // the focus goes with the window
  EXPECT_EQ(CWnd::GetFocus(), nullptr);
  EXPECT_EQ(g_log, "c-");
}

TEST_F(InputTest, KeysGoToTheFocusWindowAndTheKeyStateFollowsThem) {
  m_child.SetFocus();
  g_log.clear();
  // Both keys are addressed to the top window, but the child has the focus and gets them.
  AfxPostKeyInput(m_top.m_hWnd, WM_KEYDOWN, VK_CONTROL, MakeKeyData(1, 29, false, false));
  AfxPostKeyInput(m_top.m_hWnd, WM_KEYDOWN, 'A', MakeKeyData(1, 30, false, false));
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // the state changes as the messages are taken
  testkit::PumpMessages();
  EXPECT_EQ(g_log, "ckck");
  EXPECT_TRUE(m_child.m_bCtrlAtKey);
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  AfxPostKeyInput(m_top.m_hWnd, WM_KEYUP, VK_CONTROL, MakeKeyData(1, 29, true, true));
  testkit::PumpMessages();
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  // A posted key message is not input: it leaves the keyboard state alone.
  m_child.PostMessage(WM_KEYDOWN, VK_SHIFT);
  testkit::PumpMessages();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(InputTest, MouseGoesToTheChildUnderThePointerOrToTheCapture) {
  // The press at (30, 15) lies in the child, whose corner is at (20, 10), so it arrives as (10,
  // 5). The release at (5, 5) misses the child and goes to the top window.
  AfxPostMouseInput(m_top.m_hWnd, WM_LBUTTONDOWN, {30, 15}, MK_LBUTTON, 1000);
  AfxPostMouseInput(m_top.m_hWnd, WM_LBUTTONUP, {5, 5}, 0, 1100);
  testkit::PumpMessages();
  EXPECT_EQ(g_log, "cdTu");
  EXPECT_EQ(m_child.m_ptLast, CPoint(10, 5));  // the child's client coordinates
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);  // up again

  g_log.clear();
  EXPECT_EQ(m_child.SetCapture(), nullptr);
  // With the capture set, the point (5, 5) goes to the child although it lies outside: 5 - 20 and
  // 5 - 10 give (-15, -5).
  AfxPostMouseInput(m_top.m_hWnd, WM_MOUSEMOVE, {5, 5}, 0, 1200);
  testkit::PumpMessages();
  EXPECT_EQ(g_log, "cm");
  EXPECT_EQ(m_child.m_ptLast, CPoint(-15, -5));
  EXPECT_EQ(CWnd::GetCapture(), &m_child);
  m_top.SetCapture();  // taking the capture tells the window that had it
  ReleaseCapture();
  EXPECT_EQ(g_log, "cmc~T~");
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(InputTest, ASecondClickSoonAndCloseIsADoubleClickForClassesThatWantOne) {
  // The plain class has CS_DBLCLKS.
  AfxPostMouseInput(m_top.m_hWnd, WM_LBUTTONDOWN, {30, 15}, MK_LBUTTON, 5000);
  // An interval equal to DOUBLE_CLICK_TIME_MS still counts, and the move by (2, 1) is within the
  // allowed distance.
  AfxPostMouseInput(m_top.m_hWnd, WM_LBUTTONDOWN, {32, 16}, MK_LBUTTON, 5000 + DOUBLE_CLICK_TIME_MS);
  AfxPostMouseInput(m_top.m_hWnd, WM_LBUTTONDOWN, {32, 16}, MK_LBUTTON, 5000 + DOUBLE_CLICK_TIME_MS + 10);  // starts anew
  AfxPostMouseInput(m_top.m_hWnd, WM_LBUTTONDOWN, {32, 16}, MK_LBUTTON, 7000);  // too late
  AfxPostMouseInput(m_top.m_hWnd, WM_LBUTTONDOWN, {32 + DOUBLE_CLICK_DISTANCE + 1, 16}, MK_LBUTTON, 7010);  // too far
  testkit::PumpMessages();
  EXPECT_EQ(g_log, "cdc2cdcdcd");

  CInputWnd plain('p');
  // Style 0 leaves out CS_DBLCLKS, so two presses 10 ms apart at one point both arrive as plain
  // button-downs.
  ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  g_log.clear();
  AfxPostMouseInput(plain.m_hWnd, WM_LBUTTONDOWN, {1, 1}, MK_LBUTTON, 9000);
  AfxPostMouseInput(plain.m_hWnd, WM_LBUTTONDOWN, {1, 1}, MK_LBUTTON, 9010);
  testkit::PumpMessages();
  EXPECT_EQ(g_log, "pdpd");
}

TEST_F(InputTest, ARightClickAsksForAContextMenuThatTravelsUpToTheParent) {
  // The child leaves WM_CONTEXTMENU to the default procedure, which passes it to the parent.
  class CPassingWnd : public CWnd {};
  CPassingWnd inner;
  ASSERT_TRUE(inner.Create(nullptr, "", WS_VISIBLE, CRect(100, 50, 150, 90), &m_top, 2));
  // The point lies in inner. The top window is handed inner as pWnd, which is not itself, hence
  // the capital C.
  AfxPostMouseInput(m_top.m_hWnd, WM_RBUTTONUP, {110, 60}, 0, 100);
  testkit::PumpMessages();
  EXPECT_EQ(g_log, "TC");
}

namespace {

constexpr UINT ID_CURSOR = 24584;

// A 2x2 monochrome ".cur": top-left black, top-right white, bottom row transparent; hot spot (1, 0).
std::vector<BYTE> TwoByTwoCursor() {
  std::vector<BYTE> d;
  auto w16 = [&](unsigned v) { d.push_back(BYTE(v)); d.push_back(BYTE(v >> 8)); };
  auto w32 = [&](unsigned v) { w16(v & 0xFFFF); w16(v >> 16); };
  w16(0); w16(2); w16(1);                        // ICONDIR
  d.push_back(2); d.push_back(2); d.push_back(0); d.push_back(0);
  // The size counts a 40-byte header, two 4-byte palette entries, and two colour rows and two mask
  // rows padded to 4 bytes: 64 in all. The picture starts at 22, after the 6-byte directory and
  // this 16-byte entry.
  w16(1); w16(0); w32(40 + 8 + 8 + 8); w32(22);  // hot spot, size, offset
  // The height is 4 for a picture of two rows because it counts colour rows and mask rows
  // together.
  w32(40); w32(2); w32(4); w16(1); w16(1); w32(0); w32(0); w32(0); w32(0); w32(0); w32(0);
  // Each pixel is one bit, the leftmost in the high bit. 0x40 starts with 01, so the top row takes
  // entry 0, black, then entry 1, white. In the mask, 0xC0 sets both bits of the bottom row and
  // makes it transparent.
  w32(0x000000); w32(0xFFFFFF);                  // palette
  // Colour rows, bottom first: bottom (any), top: 0 1.
  w32(0x00); w32(0x40);
  // Mask rows, bottom first: bottom transparent, top opaque.
  w32(0xC0); w32(0x00);
  return d;
}

// Asks for the cursor of the resource while the pointer moves over it.
class CCursorWnd : public CWnd {
public:
  BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT) {
    if (nHitTest != HTCLIENT) return FALSE;
    ::SetCursor(AfxLoadCursor(ID_CURSOR));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCursorWnd, CWnd)
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

} // namespace

TEST(Cursor, ResourceCursorsAreDecodedAndChosenByTheWindowUnderThePointer) {
  CResourceModule module("cursors");
  const std::vector<BYTE> cursor = TwoByTwoCursor();
  module.AddResource(RT_CURSOR, ID_CURSOR, cursor);
  module.AddResource(RT_CURSOR, ID_CURSOR + 1, std::vector<BYTE>(cursor.begin(), cursor.end() - 1));
  AfxAddResourceModule(&module);

  const CursorImage* image = AfxGetCursorImage(AfxLoadCursor(ID_CURSOR));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->ptHotSpot, CPoint(1, 0));
  ASSERT_EQ(image->pixels.size(), 4u);
  // Rows come out top first although the file stores them bottom first, so index 0 is top left and
  // index 2 bottom left.
  EXPECT_EQ(image->pixels[0], 0xFF000000u);  // black
  EXPECT_EQ(image->pixels[1], 0xFFFFFFFFu);  // white
  EXPECT_EQ(image->pixels[2], 0u);           // transparent
  EXPECT_EQ(AfxLoadCursor(ID_CURSOR + 1), nullptr);  // cut short
  EXPECT_EQ(AfxLoadCursor(ID_CURSOR + 2), nullptr);  // absent

  CWnd top;
  ASSERT_TRUE(CreateTop(top));
  CCursorWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
  AfxPostMouseInput(top.m_hWnd, WM_MOUSEMOVE, {100, 50}, 0, 0);  // over the parent: the class arrow
  testkit::PumpMessages();
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
  AfxPostMouseInput(top.m_hWnd, WM_MOUSEMOVE, {10, 10}, 0, 0);
  testkit::PumpMessages();
  // Compares handles, so it relies on repeated loads of one cursor giving the same handle.
  EXPECT_EQ(GetCursor(), AfxLoadCursor(ID_CURSOR));
  // The module is a local registered by its address, so it is taken out before it goes out of
  // scope.
  AfxRemoveResourceModule(&module);
}

TEST(MessageBeep, EverySoundIsRecorded) {
  BeepService::Reset();
  MessageBeep(0xFFFFFFFF);
  MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_EQ(BeepService::Sounded(), (std::vector<UINT>{0xFFFFFFFF, MB_ICONEXCLAMATION}));
}
