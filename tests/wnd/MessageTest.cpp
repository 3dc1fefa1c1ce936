/*
 * Checks the message machinery of CWnd: queue order, handler lookup through message maps, nested
 * sends, commands and notifications, exceptions in handlers, and window lifetime. SendMessage runs
 * a handler at once and returns its result, while PostMessage leaves the message for
 * testkit::PumpMessages or AfxRunMessageLoop. Handlers append letters to the shared g_log, so the
 * expected strings show which of them ran and in what order. The fixture clears that log and the
 * recorded message boxes before each test.
 */
#include <gtest/gtest.h>

#include "TestWindows.h"
#include "platform/MessageBox.h"
#include "platform/LastError.h"
#include "platform/wnd/WindowClass.h"
#include "testkit/Testkit.h"

using namespace wndtest;

// CLogWnd comes from an included header, and the macro defines members of it, so this map can
// stand in just one source file of the program.
BEGIN_MESSAGE_MAP(wndtest::CLogWnd, CWnd)
  ON_MESSAGE(WM_MARK, &CLogWnd::OnMark)
  ON_MESSAGE(WM_BASE_ONLY, &CLogWnd::OnBaseOnly)
  ON_MESSAGE(WM_BOTH, &CLogWnd::OnBoth)
END_MESSAGE_MAP()

namespace {

// Overrides one of its base's entries and adds one that calls on into the base.
class CDerivedWnd : public CLogWnd {
public:
  LRESULT OnBothDerived(WPARAM, LPARAM) {
    g_log += 'D';
    return 3;
  }
  LRESULT OnNested(WPARAM, LPARAM) {
    g_log += '(';
    // Sending from inside a handler makes the inner message current for the time of that call.
    // Afterwards the same pointer, still holding WM_NESTED, must be back; otherwise '!' is logged
    // instead of ')'.
    const MSG* outer = GetCurrentMessage();
    const LRESULT inner = SendMessage(WM_MARK, 0, 'x');
    g_log += GetCurrentMessage() == outer && outer->message == WM_NESTED ? ')' : '!';
    return inner;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CLogWnd)
  ON_MESSAGE(WM_BOTH, &CDerivedWnd::OnBothDerived)
  ON_MESSAGE(WM_NESTED, &CDerivedWnd::OnNested)
END_MESSAGE_MAP()

class MessageTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_log.clear();
    MessageBoxService::Reset();
    testkit::PumpMessages();
  }
};

} // namespace

TEST_F(MessageTest, PostedMessagesArriveInOrderOnlyWhenPumped) {
  CLogWnd w;
  ASSERT_TRUE(CreateTop(w));
  for (char c : std::string("abc")) ASSERT_TRUE(w.PostMessage(WM_MARK, 0, c));
  EXPECT_EQ(g_log, "");
  testkit::PumpMessages();
  EXPECT_EQ(g_log, "abc");
}

TEST_F(MessageTest, HandlersAreFoundThroughTheBaseClassMap) {
  CDerivedWnd w;
  ASSERT_TRUE(CreateTop(w));
  EXPECT_EQ(w.SendMessage(WM_BASE_ONLY), 1);  // only the base has it
  EXPECT_EQ(w.SendMessage(WM_BOTH), 3);       // the derived entry hides the base's
  EXPECT_EQ(w.SendMessage(WM_USER + 99), 0);  // nobody: the default procedure
  EXPECT_EQ(g_log, "bD");
}

TEST_F(MessageTest, SendMessageIsReentrantAndKeepsTheCurrentMessage) {
  CDerivedWnd w;
  ASSERT_TRUE(CreateTop(w));
  w.PostMessage(WM_MARK, 0, '1');
  EXPECT_EQ(w.SendMessage(WM_NESTED), 'x');
  EXPECT_EQ(g_log, "(x)");  // the posted message waits for the pump
  EXPECT_EQ(CWnd::GetCurrentMessage(), nullptr);
  testkit::PumpMessages();
  EXPECT_EQ(g_log, "(x)1");
}

TEST_F(MessageTest, MessagesToADestroyedWindowAreDropped) {
  CLogWnd w;
  ASSERT_TRUE(CreateTop(w));
  // Still in the queue when its window goes, so the pump further down must not deliver it.
  w.PostMessage(WM_MARK, 0, 'a');
  // DestroyWindow clears m_hWnd, so the handle is kept here to be tried once it is stale.
  const HWND h = w.m_hWnd;
  w.DestroyWindow();
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_FALSE(CWnd::IsWindow(h));
  EXPECT_FALSE(PostMessage(h, WM_MARK, 0, 'b'));
  testkit::PumpMessages();
  EXPECT_EQ(g_log, "");
  EXPECT_EQ(SendMessage(h, WM_MARK, 0, 'c'), 0);
}

TEST_F(MessageTest, QuitEndsTheLoopWithItsCode) {
  CLogWnd w;
  ASSERT_TRUE(CreateTop(w));
  w.PostMessage(WM_MARK, 0, 'a');
  PostQuitMessage(7);
  w.PostMessage(WM_MARK, 0, 'b');  // posted messages still come before the quit
  EXPECT_EQ(AfxRunMessageLoop(), 7);
  EXPECT_EQ(g_log, "ab");
}

namespace {

constexpr UINT ID_FIRST = 100, ID_LAST = 105, ID_ALONE = 200;
constexpr UINT NM_TEST = 0xFFF0, NM_REFLECTED = 0xFFF1;
// A WORD, since it travels in the high half of wParam beside the control's ID.
constexpr WORD EN_TEST = 0x0300;

// A control that handles some of its own notifications.
class CControlWnd : public CWnd {
public:
  // What is stored in *pResult becomes the result of the parent's SendMessage, so 42 there shows
  // that the control answered.
  void OnReflected(NMHDR*, LRESULT* pResult) {
    g_log += 'r';
    *pResult = 42;
  }
  void OnReflectedCommand() { g_log += 'c'; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CControlWnd, CWnd)
  ON_NOTIFY_REFLECT(NM_REFLECTED, &CControlWnd::OnReflected)
  ON_CONTROL_REFLECT(EN_TEST, &CControlWnd::OnReflectedCommand)
END_MESSAGE_MAP()

class CCommandWnd : public CWnd {
public:
  void OnAlone() { g_log += 'A'; }
  // Logs the offset in the range as one digit: 102 gives '2' and 105 gives '5'. A range reaching
  // past an offset of 9 would run out of digits.
  void OnRange(UINT nID) { g_log += static_cast<char>('0' + nID - ID_FIRST); }
  void OnNotifyTest(NMHDR* pNMHDR, LRESULT* pResult) {
    g_log += 'N';
    *pResult = static_cast<LRESULT>(pNMHDR->idFrom);
  }
  void OnNotifyReflected(NMHDR*, LRESULT*) { g_log += 'P'; }  // the control takes it first
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
  ON_COMMAND(ID_ALONE, &CCommandWnd::OnAlone)
  ON_COMMAND_RANGE(ID_FIRST, ID_LAST, &CCommandWnd::OnRange)
  ON_NOTIFY(NM_TEST, ID_ALONE, &CCommandWnd::OnNotifyTest)
  ON_NOTIFY(NM_REFLECTED, ID_ALONE, &CCommandWnd::OnNotifyReflected)
END_MESSAGE_MAP()

} // namespace

TEST_F(MessageTest, CommandsRangesNotificationsAndReflection) {
  CCommandWnd parent;
  ASSERT_TRUE(CreateTop(parent));
  CControlWnd control;
  // The ID matches the parent's ON_NOTIFY entries, so a 'P' in the log would show that the parent
  // also got a notification the control had handled.
  ASSERT_TRUE(control.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, ID_ALONE));

  EXPECT_EQ(parent.SendMessage(WM_COMMAND, ID_ALONE), 1);
  parent.SendMessage(WM_COMMAND, ID_FIRST + 2);
  parent.SendMessage(WM_COMMAND, ID_LAST);
  EXPECT_EQ(parent.SendMessage(WM_COMMAND, ID_LAST + 1), 0);  // outside the range: unhandled
  EXPECT_EQ(g_log, "A25");

  g_log.clear();
  NMHDR nm{control.m_hWnd, ID_ALONE, NM_TEST};
  // The control has no entry for NM_TEST, so the parent's handler runs and returns idFrom, here
  // 200.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, ID_ALONE, reinterpret_cast<LPARAM>(&nm)), ID_ALONE);
  nm.code = NM_REFLECTED;
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, ID_ALONE, reinterpret_cast<LPARAM>(&nm)), 42);
  // A control notification through WM_COMMAND: reflected to the control, which handles it.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_ALONE, EN_TEST), reinterpret_cast<LPARAM>(control.m_hWnd));
  EXPECT_EQ(g_log, "Nrc");
}

namespace {

class CThrowingWnd : public CWnd {
public:
  // Has to be set before the window is created, as WM_CREATE is sent during creation.
  bool m_bFailCreate = false;
  int OnCreate(LPCREATESTRUCT) {
    if (m_bFailCreate) AfxThrowResourceException();
    return 0;
  }
  LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowInvalidArgException(); }
  LRESULT OnUserThrow(WPARAM, LPARAM) { AfxThrowUserException(); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
  ON_WM_CREATE()
  ON_MESSAGE(WM_USER + 1, &CThrowingWnd::OnThrow)
  ON_MESSAGE(WM_USER + 2, &CThrowingWnd::OnUserThrow)
END_MESSAGE_MAP()

} // namespace

TEST_F(MessageTest, AnExceptionInAHandlerIsCaughtAndReported) {
  CThrowingWnd w;
  ASSERT_TRUE(CreateTop(w));
  // The exception does not get out of SendMessage: the sender sees 0 and a box is recorded.
  EXPECT_EQ(w.SendMessage(WM_USER + 1), 0);
  w.PostMessage(WM_USER + 1);
  testkit::PumpMessages();
  w.SendMessage(WM_USER + 2);  // a user exception was shown already: no box
  // The sent and the posted WM_USER + 1 account for the two boxes expected.
  const auto boxes = MessageBoxService::Shown();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Encountered an improper argument.");
  EXPECT_EQ(boxes[0].Icon(), MB_ICONEXCLAMATION);

  CThrowingWnd failing;
  failing.m_bFailCreate = true;
  EXPECT_FALSE(CreateTop(failing));  // a failed WM_CREATE fails the creation
  EXPECT_EQ(failing.m_hWnd, nullptr);
  EXPECT_EQ(MessageBoxService::Shown().size(), 3u);
}

namespace {

// Logs its life: creation, WM_DESTROY and WM_NCDESTROY, with its name.
class CLifeWnd : public CWnd {
  // Lets a CLifeWnd be made from its runtime class when CreateWindowEx is given just the class
  // name.
  DECLARE_DYNCREATE(CLifeWnd)
public:
  // Counts living objects. No test variable owns those made through CreateWindowEx, so the count
  // shows whether they are deleted with their windows.
  static inline int s_nAlive = 0;
  CLifeWnd() { ++s_nAlive; }
  ~CLifeWnd() override { --s_nAlive; }
  int OnCreate(LPCREATESTRUCT cs) {
    g_log += std::string("C") + cs->lpszName;
    return 0;
  }
  void OnDestroy() {
    // The title can still be read here and in OnNcDestroy, which lets both log the window's name.
    CString name;
    GetWindowText(name);
    g_log += std::string("D") + name.GetString();
  }
  void OnNcDestroy() {
    CString name;
    GetWindowText(name);
    g_log += std::string("N") + name.GetString();
  }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CLifeWnd, CWnd)
BEGIN_MESSAGE_MAP(CLifeWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

} // namespace

TEST_F(MessageTest, WindowsCreatedByClassNameGetTheirClassAndGoWithTheWindow) {
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpszClassName = "CLifeWnd";
  wc.pWndClass = RUNTIME_CLASS(CLifeWnd);
  ASSERT_TRUE(AfxRegisterClass(&wc));
  EXPECT_FALSE(AfxRegisterClass(&wc));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

  CLogWnd top;
  ASSERT_TRUE(CreateTop(top));
  // For a child window the menu argument carries the control ID, so 7 is what GetDlgItem looks up
  // below.
  const HWND a = CreateWindowEx(0, "CLifeWnd", "a", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top.m_hWnd,
                                reinterpret_cast<HMENU>(7));
  ASSERT_TRUE(a);
  // A child of a, not of top, so that the order of destruction can be seen over two levels.
  ASSERT_TRUE(CreateWindowEx(0, "CLifeWnd", "b", WS_CHILD, 0, 0, 5, 5, a, nullptr));
  EXPECT_TRUE(CWnd::FromHandle(a)->IsKindOf(RUNTIME_CLASS(CLifeWnd)));
  EXPECT_EQ(top.GetDlgItem(7)->m_hWnd, a);
  EXPECT_EQ(CWnd::FromHandle(a)->GetClassName(), "CLifeWnd");
  EXPECT_EQ(CLifeWnd::s_nAlive, 2);

  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_CHILD, 0, 0, 5, 5, a, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  EXPECT_EQ(CreateWindowEx(0, "CLifeWnd", "", WS_CHILD, 0, 0, 5, 5, nullptr, nullptr), nullptr);  // a child needs a parent

  top.DestroyWindow();  // destroys the children too: WM_DESTROY top-down, WM_NCDESTROY bottom-up
  EXPECT_EQ(g_log, "CaCbDaDbNbNa");
  EXPECT_EQ(CLifeWnd::s_nAlive, 0);
  // The class name was registered beyond this test's scope, so it is given back once its windows
  // are gone.
  EXPECT_TRUE(UnregisterClass("CLifeWnd"));
}

TEST_F(MessageTest, AWindowObjectGoingOutOfScopeDestroysItsWindow) {
  // Declared outside the block so that the handle can be tested after w's destructor has run.
  HWND h;
  {
    CLogWnd w;
    ASSERT_TRUE(CreateTop(w));
    h = w.m_hWnd;
  }
  EXPECT_FALSE(CWnd::IsWindow(h));
}
