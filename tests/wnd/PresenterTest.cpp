/*
 * Checks which calls the window system makes on the installed CWindowPresenter, and in what order.
 * A recorder stands in for the screen and turns nearly every call into a short mark in one string,
 * which the tests compare or search. The fixture installs it before each test and takes it out
 * afterwards, and the tests pump messages where painting has to happen first.
 */
#include <gtest/gtest.h>

#include "TestWindows.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/Menu.h"
#include "platform/wnd/Presenter.h"

using namespace wndtest;

namespace {

// Logs what the window system asks of a screen.
class CRecordingPresenter : public CWindowPresenter {
public:
  std::string log;
  std::vector<CRect> presented;

  void ShowWindow(HWND, bool bShow) override { log += bShow ? "show;" : "hide;"; }
  void WindowMoved(HWND) override { log += "move;"; }
  void WindowTextChanged(HWND) override { log += "text;"; }
  void WindowDestroyed(HWND) override { log += "gone;"; }
  void Present(HWND, const RECT& rc) override {
    log += "present;";
    presented.push_back(rc);
  }
  void SetCursor(HCURSOR) override {}
  void SetCapture(HWND h) override { log += h ? "grab;" : "ungrab;"; }
  void Beep(UINT) override { log += "beep;"; }
  // Answers with the first item's ID, so that a choice made here can be told from a scripted one.
  UINT TrackPopupMenu(const CMenu& menu, POINT, HWND) override {
    log += "menu;";
    return menu.GetMenuItemID(0);
  }
  bool WaitForInput(int) override { return false; }
};

class PresenterTest : public ::testing::Test {
protected:
  // Messages left from earlier windows are pumped before the recorder goes in, so they cannot add
  // marks to its log.
  void SetUp() override {
    testkit::PumpMessages();
    AfxSetWindowPresenter(&m_presenter);
  }
  void TearDown() override { AfxSetWindowPresenter(nullptr); }
  CRecordingPresenter m_presenter;
};

} // namespace

TEST_F(PresenterTest, TopLevelWindowsAreShownPresentedAndRemoved) {
  CWnd top;
  ASSERT_TRUE(CreateTop(top, 0, 0, 100, 80));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(10, 10, 30, 30), &top, 1));
  testkit::PumpMessages();
  EXPECT_EQ(m_presenter.log, "show;present;");  // children are part of their top-level window's picture
  ASSERT_EQ(m_presenter.presented.size(), 1u);
  EXPECT_EQ(m_presenter.presented[0], CRect(0, 0, 100, 80));

  // The parent does not paint; the part the child left must reach the screen all the same.
  m_presenter.log.clear();
  m_presenter.presented.clear();
  child.MoveWindow(50, 40, 20, 20);
  testkit::PumpMessages();
  EXPECT_EQ(m_presenter.log, "present;");
  ASSERT_EQ(m_presenter.presented.size(), 1u);
  // The union of the child's old place, (10,10)-(30,30), and its new one, (50,40)-(70,60).
  EXPECT_EQ(m_presenter.presented[0], CRect(10, 10, 70, 60));

  m_presenter.log.clear();
  top.SetWindowText("title");
  top.MoveWindow(5, 5, 100, 80);
  child.SetCapture();
  ReleaseCapture();
  MessageBeep(0xFFFFFFFF);
  top.DestroyWindow();
  // No messages are pumped after the log is cleared, so these marks come from the calls
  // themselves.
  EXPECT_EQ(m_presenter.log, "text;move;grab;ungrab;beep;hide;gone;");
}

TEST_F(PresenterTest, ThePresenterChoosesFromAPopupMenuUnlessAChoiceIsScripted) {
  g_log.clear();
  CLogWnd owner;
  ASSERT_TRUE(CreateTop(owner));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 7, "&Seven");
  menu.AppendMenu(MF_STRING, 8, "&Eight");
  PopupMenuService::Reset();
  PopupMenuService::ScriptChoice(8);
  // The scripted choice serves one call; the second call finds none left and goes to the
  // presenter.
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 8);
  EXPECT_EQ(m_presenter.log.find("menu;"), std::string::npos);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 7);
  EXPECT_NE(m_presenter.log.find("menu;"), std::string::npos);
}
