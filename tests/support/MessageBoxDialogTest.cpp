/*
 * Drives the message box and the password dialog through scripted user steps and checks what they
 * show, answer and leave behind. A modal test hands its steps to Run, which registers a script,
 * opens the box and takes a snapshot with Look before the test's own steps play; the test then
 * compares the snapshot and the return value with what it expects. Modeless boxes get their input
 * as messages, and their answers arrive as posts in the parent window. The dialog and message box
 * services hold state shared between tests, so the fixture resets them before and after.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <vector>

#include "krshared/support/DialogMessageBox.h"
#include "krshared/support/PasswordDialog.h"
#include "krshared/support/SupportResources.h"
#include "platform/MessageBox.h"
#include "platform/ctrl/Edit.h"
#include "platform/dlg/DialogScript.h"
#include "platform/wnd/Clipboard.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/Presenter.h"
#include "testkit/Testkit.h"

namespace {

// Maps an index from 0 to 2 to a control id. The arrays in Shown use the same index, so visible[1]
// belongs to IDC_MSGBOX_BUTTON2.
constexpr int kButtons[3] = {IDC_MSGBOX_BUTTON1, IDC_MSGBOX_BUTTON2, IDC_MSGBOX_BUTTON3};

// What the box shows while it is open, taken by a script step.
struct Shown {
  CString caption;
  bool visible[3] = {};
  bool enabled[3] = {};
  CString text[3];
  CRect rect[3];
  // These rectangles and rect[] are in the box's client coordinates, so they can be compared with
  // one another directly.
  CRect rcText, rcCheck, rcClient;
  HICON icon = nullptr;
  bool iconVisible = false;
  bool checkVisible = false;
  CString checkText;
  UINT defID = 0;
  int focusID = 0;
};

// Reads the live controls, so it has to run while the box is open. Visibility is taken from the
// control's own WS_VISIBLE bit, which does not depend on whether the dialog around it is visible.
Shown Look(CWnd& dlg) {
  Shown s;
  dlg.GetWindowText(s.caption);
  dlg.GetClientRect(&s.rcClient);
  for (int i = 0; i < 3; ++i) {
    CWnd* b = dlg.GetDlgItem(kButtons[i]);
    s.visible[i] = (b->GetStyle() & WS_VISIBLE) != 0;
    s.enabled[i] = b->IsWindowEnabled() != FALSE;
    b->GetWindowText(s.text[i]);
    b->GetWindowRect(&s.rect[i]);
    // GetWindowRect answers in screen coordinates. Without this step the checks for centring and
    // margins would depend on where the box stands on the screen.
    dlg.ScreenToClient(&s.rect[i]);
  }
  CWnd* text = dlg.GetDlgItem(IDC_MSGBOX_TEXT);
  text->GetWindowRect(&s.rcText);
  dlg.ScreenToClient(&s.rcText);
  CWnd* check = dlg.GetDlgItem(IDC_MSGBOX_CHECK);
  check->GetWindowRect(&s.rcCheck);
  dlg.ScreenToClient(&s.rcCheck);
  s.checkVisible = (check->GetStyle() & WS_VISIBLE) != 0;
  check->GetWindowText(s.checkText);
  CWnd* icon = dlg.GetDlgItem(IDC_MSGBOX_ICON);
  s.icon = reinterpret_cast<HICON>(icon->SendMessage(STM_GETICON));
  s.iconVisible = (icon->GetStyle() & WS_VISIBLE) != 0;
  // The cast requires dlg to be a dialog. GetDefID packs a flag into the high word, and the id of
  // the default button is the low word.
  s.defID = LOWORD(static_cast<CDialog&>(dlg).GetDefID());
  // No focus window gives 0, which matches none of the button ids the tests expect.
  s.focusID = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
  return s;
}

// Compares the colours of two pictures of equal size. The mask drops the top byte of each pixel,
// so 0xFF102030 and 0x00102030 count as equal. Both surfaces must hold 32 bits per pixel, because
// the rows are read as uint32_t.
bool SamePixels(cairo_surface_t* a, cairo_surface_t* b) {
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return false;
  // Cairo wants a flush before the pixel memory is read directly, or drawing still pending could
  // be missing from it.
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  for (int y = 0; y < h; ++y) {
    // Rows are found by the stride, since a row in memory may be longer than its width in pixels.
    const auto* ra = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
    const auto* rb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
    for (int x = 0; x < w; ++x)
      if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) return false;
  }
  return true;
}

// A parent window that keeps the messages a modeless box posts to it.
class CListener : public CWnd {
public:
  struct Post {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Post> posts;
  // Keeps the two message kinds in order of arrival and still passes them on, so the window
  // otherwise behaves like a plain CWnd.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KR_MSGBOX_ANSWERED || message == WM_KR_MSGBOX_CLOSED) posts.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class MessageBoxDialogTest : public ::testing::Test {
protected:
  // The resets come first, so records and scripts of an earlier test cannot count in this one. The
  // caption set here is the one a box shows when the test gives none.
  void SetUp() override {
    DialogService::Reset();
    MessageBoxService::Reset();
    MessageBoxService::SetDefaultCaption("Spectra");
    m_parent.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
  }
  void TearDown() override {
    // Handles what is still queued while m_parent exists and before the services are reset; the
    // members are destroyed after TearDown.
    testkit::PumpMessages();
    DialogService::Reset();
    MessageBoxService::Reset();
  }
  // Runs a modal box: a look at it once it is open, then the script's steps.
  INT_PTR Run(const char* text, UINT type, CDialogScript then, bool check = false, bool remember = false) {
    CDialogScript script;
    // The snapshot has to be the first step, because a later step may close the box and take its
    // controls away.
    script.Do([this](CWnd& dlg) { m_shown = Look(dlg); });
    for (auto& step : then.steps) script.steps.push_back(step);
    // DoModal does not return before the box closes, so the script must be registered before the
    // call.
    DialogService::WhenOpens(IDD_KR_MESSAGE_BOX, script);
    // The box is kept in a member so that a test can read m_bCheckBoxState after Run returns. The
    // next Run replaces it.
    m_box = std::make_unique<CDialogMessageBox>(&m_parent);
    return m_box->DoModal(text, type, check, remember);
  }
  CListener m_parent;
  // Overwritten by the next Run, so compare it before running another box.
  Shown m_shown;
  // Declared after m_parent and therefore destroyed before it, as the box was given a pointer to
  // that window.
  std::unique_ptr<CDialogMessageBox> m_box;
};

TEST_F(MessageBoxDialogTest, OkWithoutIconShowsTheExclamationAndOneMiddleButton) {
  EXPECT_EQ(Run("The spectrum was saved.", MB_OK, CDialogScript().Press(IDC_MSGBOX_BUTTON2)), IDOK);
  EXPECT_EQ(m_shown.caption, "Spectra");
  EXPECT_EQ(m_shown.icon, LoadIcon(nullptr, IDI_EXCLAMATION));
  EXPECT_TRUE(m_shown.iconVisible);
  EXPECT_FALSE(m_shown.visible[0] || m_shown.enabled[0] || m_shown.visible[2] || m_shown.enabled[2]);
  EXPECT_TRUE(m_shown.visible[1]);
  EXPECT_EQ(m_shown.text[1], "OK");
  // The tolerance of 1 allows for integer halves: a client width of 201 gives 100 here, while the
  // button's centre may be rounded the other way.
  EXPECT_NEAR(m_shown.rect[1].CenterPoint().x, m_shown.rcClient.Width() / 2, 1);
  // The OK button is the default, although button 1 is the one MB_DEFBUTTON1 names.
  EXPECT_EQ(m_shown.defID, static_cast<UINT>(IDC_MSGBOX_BUTTON2));
  // Focus and default must name the same button, or Enter and Space would give different answers.
  EXPECT_EQ(m_shown.focusID, IDC_MSGBOX_BUTTON2);
}

TEST_F(MessageBoxDialogTest, ButtonsTextsAndResultsFollowTheType) {
  struct Case {
    UINT type;
    const char* texts[3];  // null: hidden
    int results[3];
  };
  // Boxes with two buttons use the first two places, and a single button takes the middle one. The
  // last row pins down type 7: one button without a text, whose answer is 0.
  const Case cases[] = {
      {MB_OKCANCEL, {"OK", "Cancel", nullptr}, {IDOK, IDCANCEL, 0}},
      {MB_ABORTRETRYIGNORE, {"&Abort", "&Retry", "&Ignore"}, {IDABORT, IDRETRY, IDIGNORE}},
      {MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, {IDYES, IDNO, IDCANCEL}},
      {MB_YESNO, {"&Yes", "&No", nullptr}, {IDYES, IDNO, 0}},
      {MB_RETRYCANCEL, {"&Retry", "Cancel", nullptr}, {IDRETRY, IDCANCEL, 0}},
      {7, {nullptr, "", nullptr}, {0, 0, 0}},
  };
  // Opens a new box for each shown button, since a press ends the box. The table gives 2 + 3 + 3 +
  // 2 + 2 + 1 = 13 runs.
  for (const Case& c : cases)
    for (int n = 0; n < 3; ++n) {
      if (!c.texts[n]) continue;
      SCOPED_TRACE(testing::Message() << "type " << c.type << " button " << n + 1);
      EXPECT_EQ(Run("Go on?", c.type, CDialogScript().Press(kButtons[n])), c.results[n]);
      for (int i = 0; i < 3; ++i) {
        // Hidden and disabled must go together; the test wants a button that is not shown to be
        // disabled as well.
        EXPECT_EQ(m_shown.visible[i], c.texts[i] != nullptr) << i;
        EXPECT_EQ(m_shown.enabled[i], c.texts[i] != nullptr) << i;
        if (c.texts[i]) EXPECT_EQ(m_shown.text[i], c.texts[i]) << i;
      }
      // The shown buttons sit in a row, centred.
      int first = 3, last = -1;
      for (int i = 0; i < 3; ++i)
        if (c.texts[i]) first = std::min(first, i), last = std::max(last, i);
      // Equal margins mean left = width - right, so left + right must equal the width. In a client
      // area 200 wide, a row from 40 to 160 gives 200. With one button, first and last are the
      // same.
      EXPECT_NEAR(m_shown.rect[first].left + m_shown.rect[last].right, m_shown.rcClient.Width(), 1);
      EXPECT_EQ(m_shown.rect[first].top, m_shown.rect[last].top);
    }
}

TEST_F(MessageBoxDialogTest, IconsByType) {
  // A box without icon bits gets its icon from its button set: MB_YESNO shows the exclamation,
  // while MB_ABORTRETRYIGNORE and MB_RETRYCANCEL show none. The value 0x50 in the last row has
  // icon bits set but is none of the four icons, so nothing may appear.
  const struct {
    UINT type;
    LPCTSTR icon;  // null: none shown
  } cases[] = {
      {MB_YESNO, IDI_EXCLAMATION},          {MB_ABORTRETRYIGNORE, nullptr},
      {MB_RETRYCANCEL, nullptr},            {MB_OKCANCEL | MB_ICONHAND, IDI_HAND},
      {MB_YESNO | MB_ICONQUESTION, IDI_QUESTION}, {MB_OK | MB_ICONASTERISK, IDI_ASTERISK},
      {MB_RETRYCANCEL | MB_ICONEXCLAMATION, IDI_EXCLAMATION}, {MB_OK | 0x50, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Sends the command itself instead of clicking. Button 2 works for the whole table because
    // each type in it shows that button; the answer does not matter here.
    Run("Look", c.type, CDialogScript().Do([](CWnd& dlg) { dlg.SendMessage(WM_COMMAND, IDC_MSGBOX_BUTTON2); }));
    EXPECT_EQ(m_shown.iconVisible, c.icon != nullptr);
    if (c.icon) EXPECT_EQ(m_shown.icon, LoadIcon(nullptr, c.icon));
    // Without an icon the text starts at the margin; with one it starts after it.
    EXPECT_EQ(m_shown.rcText.left, c.icon ? 12 + 32 + 16 : 12);
  }
}

TEST_F(MessageBoxDialogTest, DefaultButtonTakesEnter) {
  // The default asked for counts just when that button is shown. MB_YESNO with MB_DEFBUTTON3 falls
  // back to button 1, and MB_OK has nothing but button 2 to offer.
  const struct {
    UINT type;
    int defID;
    int result;
  } cases[] = {
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDC_MSGBOX_BUTTON3, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, IDC_MSGBOX_BUTTON2, IDNO},
      {MB_YESNOCANCEL, IDC_MSGBOX_BUTTON1, IDYES},
      {MB_YESNO | MB_DEFBUTTON3, IDC_MSGBOX_BUTTON1, IDYES},  // button 3 is hidden: the first shown
      {MB_OK | MB_DEFBUTTON3, IDC_MSGBOX_BUTTON2, IDOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The script presses no button, so the answer can come from the default button alone.
    EXPECT_EQ(Run("Save?", c.type, CDialogScript().Key(VK_RETURN)), c.result);
    EXPECT_EQ(m_shown.defID, static_cast<UINT>(c.defID));
    EXPECT_EQ(m_shown.focusID, c.defID);
  }
}

TEST_F(MessageBoxDialogTest, EscapeAndCloseAnswerFromTheBoxsOwnTable) {
  const struct {
    UINT type;
    int result;  // 0: Esc is ignored, the script then presses button 2
    int button2;
  } cases[] = {
      {MB_OK, IDOK, IDOK},           {MB_OKCANCEL, IDCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL, IDNO},
      {MB_RETRYCANCEL, IDCANCEL, IDCANCEL}, {MB_YESNO, 0, IDNO},      {MB_ABORTRETRYIGNORE, 0, IDRETRY},
  };
  for (const auto& c : cases)
    for (bool close : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.type << (close ? " close" : " Esc"));
      CDialogScript script;
      // The close message is posted, so the script step returns before the box handles it, and the
      // box may close outside the step.
      if (close) script.Do([](CWnd& dlg) { dlg.PostMessage(WM_CLOSE); });
      else script.Key(VK_ESCAPE);
      // This press matters when the box ignores Esc or the close: it ends the run and proves that
      // the box was still open.
      script.Press(IDC_MSGBOX_BUTTON2);
      // For MB_YESNO the table holds 0, so IDNO from button 2 is expected. For MB_YESNOCANCEL it
      // holds IDCANCEL, and an IDNO would reveal that the key had been ignored.
      EXPECT_EQ(Run("Stop?", c.type, script), c.result ? c.result : c.button2);
    }
}

TEST_F(MessageBoxDialogTest, CheckBoxTextsAndPlace) {
  // The last two arguments ask for the check box and for its "remember" wording. The state is read
  // after the box has closed, so the box must save it before its controls go.
  Run("Delete the file?", MB_YESNO, CDialogScript().Check(IDC_MSGBOX_CHECK, 1).Press(IDC_MSGBOX_BUTTON1), true, false);
  EXPECT_TRUE(m_shown.checkVisible);
  EXPECT_EQ(m_shown.checkText, "&Don't display this message again");
  // The order from top to bottom is text, check box, buttons, without overlap. The width must also
  // leave a margin of 12 on both sides of the check box, together 24.
  EXPECT_LE(m_shown.rcText.bottom, m_shown.rcCheck.top);
  EXPECT_LE(m_shown.rcCheck.bottom, m_shown.rect[0].top);
  EXPECT_GE(m_shown.rcClient.Width(), m_shown.rcCheck.Width() + 24);
  EXPECT_EQ(m_box->m_bCheckBoxState, TRUE);

  Run("Delete the file?", MB_YESNO, CDialogScript().Press(IDC_MSGBOX_BUTTON1), true, true);
  EXPECT_EQ(m_shown.checkText, "&Remember my choice");
  EXPECT_EQ(m_box->m_bCheckBoxState, FALSE);

  // The wording flag alone must not bring up a check box. Look does not note whether the check box
  // is enabled, so that is read from the record of the closed dialog.
  Run("Delete the file?", MB_YESNO, CDialogScript().Press(IDC_MSGBOX_BUTTON1), false, true);
  EXPECT_FALSE(m_shown.checkVisible);
  EXPECT_FALSE(DialogService::Closed().back().Find(IDC_MSGBOX_CHECK)->bEnabled);
}

TEST_F(MessageBoxDialogTest, LongTextsWrapAtFiveEighthsOfTheScreen) {
  CString longText;
  // 40 sentences of 45 characters make 1800, far more than fits on one line.
  for (int i = 0; i < 40; ++i) longText += "The detector was too warm for a measurement. ";
  Run(longText, MB_OK | MB_ICONHAND, CDialogScript().Press(IDC_MSGBOX_BUTTON2));
  // Works out to 640 - 8 - 24 - 32 - 16 = 560 for a screen 1024 wide. The 32 and 16 are the icon
  // and its gap, so the sum holds for a box with an icon.
  const int widest = 1024 * 5 / 8 - 2 * 4 - 24 - 32 - 16;
  EXPECT_LE(m_shown.rcText.Width(), widest);
  // The lower bound, 420, makes sure that the lines are filled and not broken far too early.
  EXPECT_GT(m_shown.rcText.Width(), widest * 3 / 4);
  EXPECT_GT(m_shown.rcText.Height(), 10 * 13);
  // Here the text is the widest part, so the client area ends one margin after it.
  EXPECT_EQ(m_shown.rcClient.Width(), m_shown.rcText.right + 12);
  EXPECT_LE(m_shown.rcText.bottom, m_shown.rect[1].top);

  Run("Hi", MB_ABORTRETRYIGNORE, CDialogScript().Press(IDC_MSGBOX_BUTTON3));
  // A short text: the row of three buttons sets the width.
  EXPECT_EQ(m_shown.rcClient.Width(), m_shown.rect[2].right - m_shown.rect[0].left + 24);
}

TEST_F(MessageBoxDialogTest, TextFromTheStringTable) {
  // A null text must still give a working box that can be answered.
  EXPECT_EQ(Run(nullptr, MB_OK, CDialogScript().Press(IDC_MSGBOX_BUTTON2)), IDOK);
  CDialogScript script;
  script.Press(IDC_MSGBOX_BUTTON2);
  DialogService::WhenOpens(IDD_KR_MESSAGE_BOX, script);
  // Run takes a text pointer, so the call with a string id needs its own box and script. Button 2
  // of MB_OKCANCEL is Cancel, hence IDCANCEL.
  CDialogMessageBox box(&m_parent);
  EXPECT_EQ(box.DoModal(IDS_PASSWORD_INCORRECT, MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(DialogService::Closed().back().Text(IDC_MSGBOX_TEXT), "That password is incorrect.");
}

TEST_F(MessageBoxDialogTest, ModelessBoxPostsItsAnswerAndItsClosingAndGoes) {
  auto* box = new CDialogMessageBox(&m_parent);
  ASSERT_TRUE(box->Create("Overwrite the standard?", MB_YESNO, true));
  // The handle is copied while the box is alive. After the pump the test asks about the handle and
  // leaves the box pointer alone.
  const HWND h = box->m_hWnd;
  EXPECT_TRUE(box->IsWindowVisible());
  // The tick has to come before the answer, because the answer carries the state of the check box
  // with it.
  box->SendDlgItemMessage(IDC_MSGBOX_CHECK, BM_CLICK);
  box->SendDlgItemMessage(IDC_MSGBOX_BUTTON2, BM_CLICK);
  // Both notices are posted, so they reach the parent during this pump and not before.
  testkit::PumpMessages();
  EXPECT_FALSE(CWnd::IsWindow(h));
  ASSERT_EQ(m_parent.posts.size(), 2u);
  EXPECT_EQ(m_parent.posts[0].message, WM_KR_MSGBOX_ANSWERED);
  // wParam carries the check box and lParam the id of the answer: 1 and IDNO. The notice of
  // closing that follows carries 0 in both.
  EXPECT_EQ(m_parent.posts[0].wParam, 1u);
  EXPECT_EQ(m_parent.posts[0].lParam, IDNO);
  EXPECT_EQ(m_parent.posts[1].message, WM_KR_MSGBOX_CLOSED);
  EXPECT_EQ(m_parent.posts[1].wParam, 0u);
  EXPECT_EQ(m_parent.posts[1].lParam, 0);
}

TEST_F(MessageBoxDialogTest, ModelessBoxAnswersEscapeAndCloseByItsTable) {
  const struct {
    UINT type;
    UINT message;  // WM_KEYDOWN Esc or WM_CLOSE
    int result;    // 0: nothing happens
  } cases[] = {
      {MB_OKCANCEL, WM_KEYDOWN, IDCANCEL}, {MB_OK, WM_CLOSE, IDOK}, {MB_YESNO, WM_KEYDOWN, 0},
      {MB_ABORTRETRYIGNORE, WM_CLOSE, 0},  {MB_YESNOCANCEL | MB_DEFBUTTON2, WM_CHAR, IDNO},  // WM_CHAR: Enter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // One parent serves the whole table, so posts from the row before must go, or the counts below
    // would be wrong.
    m_parent.posts.clear();
    auto* box = new CDialogMessageBox(&m_parent);
    ASSERT_TRUE(box->Create("Stop the measurement?", c.type));
    const HWND h = box->m_hWnd;
    if (c.message == WM_KEYDOWN) AfxPostKeyInput(h, WM_KEYDOWN, VK_ESCAPE, MakeKeyData(1, 0, false, false));
    else if (c.message == WM_CHAR) AfxPostKeyInput(h, WM_KEYDOWN, VK_RETURN, MakeKeyData(1, 0, false, false));
    else box->PostMessage(WM_CLOSE);
    testkit::PumpMessages();
    // The box must survive the key or close message without a post. Destroying it from outside
    // then gives the closing notice alone, with no answer before it.
    if (!c.result) {
      EXPECT_TRUE(CWnd::IsWindow(h));
      EXPECT_TRUE(box->IsWindowVisible());
      EXPECT_TRUE(m_parent.posts.empty());
      box->DestroyWindow();  // closed by its program: the owner still hears of it
      testkit::PumpMessages();
      ASSERT_EQ(m_parent.posts.size(), 1u);
      EXPECT_EQ(m_parent.posts[0].message, WM_KR_MSGBOX_CLOSED);
      continue;
    }
    EXPECT_FALSE(CWnd::IsWindow(h));
    ASSERT_EQ(m_parent.posts.size(), 2u);
    EXPECT_EQ(m_parent.posts[0].message, WM_KR_MSGBOX_ANSWERED);
    // This box was created without a check box, so the state it reports is 0.
    EXPECT_EQ(m_parent.posts[0].wParam, 0u);
    EXPECT_EQ(m_parent.posts[0].lParam, c.result);
    EXPECT_EQ(m_parent.posts[1].message, WM_KR_MSGBOX_CLOSED);
  }
}

// ---- Password dialog ----------------------------------------------------------------------

class PasswordDialogTest : public MessageBoxDialogTest {};

TEST_F(PasswordDialogTest, AcceptsTheExpectedPasswordInAnyLetterCase) {
  // The comparison ignores case, but GetEntry must return the letters as they were typed, not the
  // expected password.
  DialogService::WhenOpens(IDD_KR_PASSWORD, CDialogScript().Type(IDC_PASSWORD_EDIT, "sErViCe").Press(IDOK));
  CPasswordDialog dlg(false, &m_parent);
  dlg.SetPassword("Service");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetEntry(), "sErViCe");
  EXPECT_TRUE(MessageBoxService::Shown().empty());
  const ClosedDialog& closed = DialogService::Closed().back();
  EXPECT_EQ(closed.strCaption, "Password Entry");
  EXPECT_EQ(closed.Text(IDC_PASSWORD_PROMPT), "Enter the password for access to these features.");
}

TEST_F(PasswordDialogTest, WithoutAnExpectedPasswordAnyEntryIsTaken) {
  // Without SetPassword even an empty entry is accepted. Enter closes the dialog here, so OK must
  // be its default button.
  for (const char* entry : {"", "anything"}) {
    DialogService::WhenOpens(IDD_KR_PASSWORD, CDialogScript().Type(IDC_PASSWORD_EDIT, entry).Key(VK_RETURN));
    CPasswordDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetEntry(), entry);
  }
}

TEST_F(PasswordDialogTest, AWrongEntryIsRefusedAndTheFieldKeepsTheFocus) {
  bool inField = false;
  bool open = false;
  // "servic" lacks the last letter, so a comparison that accepted a mere beginning would fail
  // here. The step after OK runs once the refusal is over and finds the dialog still open; Cancel
  // then ends it.
  DialogService::WhenOpens(IDD_KR_PASSWORD, CDialogScript()
                                                .Type(IDC_PASSWORD_EDIT, "servic")
                                                .Press(IDOK)
                                                .Do([&](CWnd& dlg) {
                                                  open = dlg.IsWindowVisible() != FALSE;
                                                  inField = CWnd::GetFocus() == dlg.GetDlgItem(IDC_PASSWORD_EDIT);
                                                })
                                                .Press(IDCANCEL));
  CPasswordDialog dlg(true, &m_parent);
  dlg.SetPassword("Service");
  dlg.SetTitle("Service Access");
  dlg.SetPrompt("Service password:");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(open);
  EXPECT_TRUE(inField);
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, "That password is incorrect.");
  EXPECT_EQ(MessageBoxService::Shown()[0].Buttons(), MB_OK);
  const ClosedDialog& closed = DialogService::Closed().back();
  EXPECT_EQ(closed.strCaption, "Service Access");
  EXPECT_EQ(closed.Text(IDC_PASSWORD_PROMPT), "Service password:");

  // Shown() collects boxes over the whole test. Without this reset the second part would count
  // two.
  MessageBoxService::Reset();
  DialogService::WhenOpens(IDD_KR_PASSWORD, CDialogScript().Type(IDC_PASSWORD_EDIT, "x").Press(IDOK).Press(IDCANCEL));
  CPasswordDialog custom;
  custom.SetPassword("Service");
  custom.SetErrorMessage("Ask the laboratory manager.");
  EXPECT_EQ(custom.DoModal(), IDCANCEL);
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, "Ask the laboratory manager.");
}

TEST_F(PasswordDialogTest, TheEntryShowsMasksAndIsNeitherCopiedNorKept) {
  {
    CClipboard clip;
    clip.Empty();
    // Serves as a marker: if the copy or the cut below reached the clipboard, this text would be
    // gone.
    clip.SetText("before");
  }
  bool appWindow = false;
  CairoSurfacePtr masked, plain;
  DialogService::WhenOpens(
      IDD_KR_PASSWORD,
      CDialogScript()
          .Type(IDC_PASSWORD_EDIT, "Secret")
          .Do([&](CWnd& dlg) {
            appWindow = (dlg.GetExStyle() & WS_EX_APPWINDOW) != 0;
            CWnd* edit = dlg.GetDlgItem(IDC_PASSWORD_EDIT);
            // 0 and -1 select the whole text, so the copy and the cut have something to work on.
            edit->SendMessage(EM_SETSEL, 0, -1);
            edit->SendMessage(WM_COPY);
            edit->SendMessage(WM_CUT);
            // Puts the caret behind the sixth character and removes the selection, which would
            // otherwise show in the picture. The plain field is set the same way.
            edit->SendMessage(EM_SETSEL, 6, 6);
            // The picture must be taken inside the script, since the control is gone when DoModal
            // returns.
            masked = AfxRenderWindow(edit->m_hWnd);
          })
          .Press(IDOK));
  CPasswordDialog dlg(true);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(appWindow);
  EXPECT_EQ(dlg.GetEntry(), "Secret");  // the cut changed nothing
  CString clipText;
  EXPECT_TRUE(CClipboard().GetText(clipText));
  EXPECT_EQ(clipText, "before");
  // What the dialogs' record keeps of the field is its masks.
  EXPECT_EQ(DialogService::Closed().back().Text(IDC_PASSWORD_EDIT), "******");

  // The masked field looks exactly like a plain field that holds six asterisks.
  CEdit other;
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 10, 10), &m_parent, 77));
  ASSERT_TRUE(masked);
  // Takes the size of the masked picture, because SamePixels refuses pictures of different sizes.
  other.MoveWindow(0, 0, cairo_image_surface_get_width(masked.get()), cairo_image_surface_get_height(masked.get()));
  CFont font;
  // The size is in tenths of a point, so 80 means 8 points. The plain field needs the font of the
  // masked one for its pixels to match.
  font.CreatePointFont(80, "MS Sans Serif");
  other.SetFont(&font);
  other.SetWindowText("******");
  other.SetFocus();
  other.SetSel(6, 6);
  testkit::PumpMessages();
  plain = AfxRenderWindow(other.m_hWnd);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(SamePixels(masked.get(), plain.get()));
}

} // namespace

namespace {

// Pictures of the boxes as they are shown, for a person to look at; each is checked for having
// drawn its text at all (some dark pixels on the face colour).
TEST_F(MessageBoxDialogTest, PicturesOfSeveralTypesAndThePasswordDialog) {
  const struct {
    const char* name;
    UINT type;
    bool check;
  } boxes[] = {
      {"msgbox_ok", MB_OK, false},
      {"msgbox_yesnocancel_question", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3, true},
      {"msgbox_abortretryignore_hand", MB_ABORTRETRYIGNORE | MB_ICONHAND, false},
  };
  // Builds a script step that saves and checks one picture. The name is captured by value, as the
  // step runs after picture has returned. The step returns nothing, which ASSERT_TRUE requires.
  auto picture = [](const char* name) {
    return [name](CWnd& dlg) {
      CairoSurfacePtr image = AfxRenderWindow(dlg.m_hWnd);
      ASSERT_TRUE(image);
      const auto path = testkit::OutputDir() / (std::string(name) + ".png");
      EXPECT_EQ(cairo_surface_write_to_png(image.get(), path.c_str()), CAIRO_STATUS_SUCCESS);
      int dark = 0;
      cairo_surface_flush(image.get());
      for (int y = 0; y < cairo_image_surface_get_height(image.get()); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image.get()) +
                                                            y * cairo_image_surface_get_stride(image.get()));
        // Looks at the lowest byte of the pixel and counts values under 64 as dark. More than 50
        // such pixels are required, so a few stray ones do not pass for text.
        for (int x = 0; x < cairo_image_surface_get_width(image.get()); ++x) dark += (row[x] & 0xFF) < 64;
      }
      EXPECT_GT(dark, 50) << name;
    };
  };
  // Button 2 is shown by all three types, so one script can close them. The check flag is passed
  // twice, so the box that has a check box shows the "remember" wording.
  for (const auto& b : boxes)
    Run("The measurement ended early: the tube interlock opened. Repeat the measurement with the same condition?",
        b.type, CDialogScript().Do(picture(b.name)).Press(IDC_MSGBOX_BUTTON2), b.check, b.check);
  DialogService::WhenOpens(IDD_KR_PASSWORD, CDialogScript().Type(IDC_PASSWORD_EDIT, "Secret").Do(picture("password_dialog")).Press(IDCANCEL));
  CPasswordDialog dlg;
  dlg.DoModal();
}

} // namespace
