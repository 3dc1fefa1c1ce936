/*
 * Drives child controls the way a user would and checks their state, text and notifications. Each
 * test makes its controls as children of a popup host window. Input is posted to that host, so
 * keys reach the control with the focus and mouse messages the one under the point. A pump then
 * delivers the queue before the results are read. Notifications collect in the host's record,
 * where tests look them up by control id and code.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ctrl/Button.h"
#include "platform/ctrl/ComboBox.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/ListBox.h"
#include "platform/ctrl/Static.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/Clipboard.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/Presenter.h"
#include "testkit/Testkit.h"

namespace {

// A top-level window that records the notifications of its controls as (id, code).
class CHost : public CWnd {
public:
  std::vector<std::pair<int, int>> m_notes;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // A control's WM_COMMAND has its window handle in lParam; menu and accelerator commands have 0
    // there and are not recorded.
    if (lParam) m_notes.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
  // Tells whether the pair came at least once, not how often or when. Clear m_notes first if an
  // earlier notification could satisfy the check.
  bool Has(int id, int code) const {
    for (const auto& n : m_notes)
      if (n.first == id && n.second == code) return true;
    return false;
  }
};

class ControlTest : public ::testing::Test {
protected:
  CHost host;
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  void Key(UINT vk, bool shift = false) {
    // The whole chord is queued before the pump runs, with Shift down before the key and up after
    // it, so the key is handled while Shift is held.
    if (shift) AfxPostKeyInput(host.m_hWnd, WM_KEYDOWN, VK_SHIFT, MakeKeyData(1, 0, false, false));
    AfxPostKeyInput(host.m_hWnd, WM_KEYDOWN, vk, MakeKeyData(1, 0, false, false));
    AfxPostKeyInput(host.m_hWnd, WM_KEYUP, vk, MakeKeyData(1, 0, true, true));
    if (shift) AfxPostKeyInput(host.m_hWnd, WM_KEYUP, VK_SHIFT, MakeKeyData(1, 0, true, true));
    testkit::PumpMessages();
  }
  void Type(LPCTSTR text) {
    // Each byte goes out as one WM_CHAR, control codes included. The cast to BYTE keeps a char
    // above 127 from being sign-extended in wParam.
    for (const char* p = text; *p; ++p) AfxPostKeyInput(host.m_hWnd, WM_CHAR, static_cast<BYTE>(*p), MakeKeyData(1, 0, false, false));
    testkit::PumpMessages();
  }
  // A click at a point of a control, in the control's client coordinates.
  void ClickAt(CWnd& ctl, CPoint pt, DWORD time = 0) {
    // The messages go to the host, so the point passes through screen coordinates into the host's.
    // For a button at (10, 70), the point (50, 10) becomes (60, 80).
    ctl.ClientToScreen(&pt);
    host.ScreenToClient(&pt);
    AfxPostMouseInput(host.m_hWnd, WM_LBUTTONDOWN, pt, MK_LBUTTON, time);
    AfxPostMouseInput(host.m_hWnd, WM_LBUTTONUP, pt, 0, time);
    testkit::PumpMessages();
  }
  static CString Text(const CWnd& w) {
    CString s;
    w.GetWindowText(s);
    return s;
  }
};

} // namespace

TEST_F(ControlTest, EditTypingSelectionLimitAndClipboardKeys) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 30), &host, 7));
  edit.SetFocus();
  Type("Iron");
  EXPECT_EQ(Text(edit), "Iron");
  EXPECT_TRUE(edit.GetModify());
  // The caret stands at 4 after "Iron", and two Shift+Left extend the selection back to 2. GetSel
  // gives the lower end first, hence 2 and 4.
  Key(VK_LEFT, true);
  Key(VK_LEFT, true);
  int a = 0, b = 0;
  edit.GetSel(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  Type("\x03");  // Ctrl+C copies "on"
  // Home drops the selection and moves the caret to 0, so the paste inserts "on" instead of
  // replacing the selected text.
  Key(VK_HOME);
  Type("\x16");  // Ctrl+V
  EXPECT_EQ(Text(edit), "onIron");
  Type("\b\b");
  EXPECT_EQ(Text(edit), "Iron");
  edit.LimitText(5);
  Type("xyz");
  EXPECT_EQ(Text(edit), "xIron");  // the caret was at 0: "x" fits, then the limit
  EXPECT_TRUE(host.Has(7, EN_MAXTEXT));
  EXPECT_TRUE(host.Has(7, EN_CHANGE));
  edit.Undo();
}

TEST_F(ControlTest, EditReadOnlyPasswordAndProgramTexts) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_PASSWORD, CRect(10, 10, 200, 30), &host, 8));
  EXPECT_EQ(edit.GetPasswordChar(), '*');
  edit.SetFocus();
  Type("secret");
  EXPECT_EQ(Text(edit), "secret");
  edit.SetSel(0, -1);
  Type("\x03");
  {
    CClipboard clip(&host);
    CString pasted;
    // This also passes when the clipboard cannot be opened or holds other text, such as that of an
    // earlier copy.
    EXPECT_FALSE(clip.IsOpen() && clip.GetText(pasted) && pasted == "secret");  // a password is not copied
  }
  // Typing "secret" has already sent EN_CHANGE; clearing the record makes the last check prove
  // that SetWindowText sends it too.
  host.m_notes.clear();
  edit.SetReadOnly(TRUE);
  BeepService::Reset();
  Type("x");
  EXPECT_EQ(Text(edit), "secret");
  EXPECT_EQ(BeepService::Sounded().size(), 1u);
  edit.SetWindowText("set by the program");  // read-only stops only the user
  EXPECT_EQ(Text(edit), "set by the program");
  EXPECT_FALSE(edit.GetModify());
  EXPECT_TRUE(host.Has(8, EN_CHANGE));
}

TEST_F(ControlTest, ListBoxSingleAndMultipleSelection) {
  CListBox single;
  ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT, CRect(10, 10, 110, 110), &host, 9));
  for (LPCTSTR s : {"gamma", "Alpha", "beta"}) single.AddString(s);
  CString first;
  single.GetText(0, first);
  EXPECT_EQ(first, "Alpha");  // sorted ignoring case
  // -1 starts the search at the top. FindString takes a prefix and ignores case, so "BE" finds
  // "beta" at 1; the exact search needs the whole text.
  EXPECT_EQ(single.FindString(-1, "BE"), 1);
  EXPECT_EQ(single.FindStringExact(-1, "bet"), LB_ERR);
  const int h = single.GetItemHeight(0);
  // Row n has its middle at n * h + h / 2, so this hits the third row, "gamma".
  ClickAt(single, CPoint(5, h * 2 + h / 2));
  EXPECT_EQ(single.GetCurSel(), 2);
  EXPECT_TRUE(host.Has(9, LBN_SELCHANGE));
  Key(VK_UP);
  EXPECT_EQ(single.GetCurSel(), 1);
  EXPECT_EQ(single.GetSelCount(), LB_ERR);

  CListBox multi;
  ASSERT_TRUE(multi.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, CRect(120, 10, 220, 110), &host, 10));
  for (LPCTSTR s : {"a", "b", "c", "d"}) multi.AddString(s);
  // In a multiple-selection list each click toggles its row. The times lie a second apart, longer
  // than the usual double-click time, so the third click is not paired with the first on the same
  // row.
  ClickAt(multi, CPoint(5, h / 2));
  ClickAt(multi, CPoint(5, 2 * h + h / 2), 1000);
  ClickAt(multi, CPoint(5, h / 2), 2000);  // toggles off again
  int items[4] = {};
  ASSERT_EQ(multi.GetSelCount(), 1);
  ASSERT_EQ(multi.GetSelItems(4, items), 1);
  EXPECT_EQ(items[0], 2);
  EXPECT_EQ(multi.SetCurSel(0), LB_ERR);
  multi.SetSel(-1, TRUE);
  EXPECT_EQ(multi.GetSelCount(), 4);
  EXPECT_EQ(multi.DeleteString(0), 3);
}

TEST_F(ControlTest, DropDownListOpensChoosesAndCloses) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 160, 200), &host, 11));
  CRect rc;
  combo.GetClientRect(&rc);
  EXPECT_LT(rc.Height(), 40);  // one line high; 190 is the height with the list open
  for (LPCTSTR s : {"None", "Al", "Cu", "Ag"}) combo.AddString(s);
  ClickAt(combo, CPoint(rc.right - 5, rc.Height() / 2));
  ASSERT_TRUE(combo.GetDroppedState());
  EXPECT_TRUE(host.Has(11, CBN_DROPDOWN));
  // The open list holds the mouse capture, which is how the test gets hold of it.
  CWnd* list = CWnd::GetCapture();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetClassName(), "ComboLBox");
  const int h = static_cast<int>(list->SendMessage(LB_GETITEMHEIGHT));
  // Past the offset of 2 come two full rows and half of the third: with rows 16 high, y is 2 + 32
  // + 8 = 42.
  CPoint pt(10, 2 + 2 * h + h / 2);  // "Cu"
  list->ClientToScreen(&pt);
  host.ScreenToClient(&pt);
  AfxPostMouseInput(host.m_hWnd, WM_MOUSEMOVE, pt, 0, 0);
  AfxPostMouseInput(host.m_hWnd, WM_LBUTTONDOWN, pt, MK_LBUTTON, 0);
  AfxPostMouseInput(host.m_hWnd, WM_LBUTTONUP, pt, 0, 0);
  testkit::PumpMessages();
  EXPECT_FALSE(combo.GetDroppedState());
  EXPECT_EQ(combo.GetCurSel(), 2);
  EXPECT_EQ(Text(combo), "Cu");
  EXPECT_TRUE(host.Has(11, CBN_SELCHANGE));
  EXPECT_TRUE(host.Has(11, CBN_CLOSEUP));
  // Keys: Down chooses the next item, F4 opens, Esc closes and restores.
  combo.SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(Text(combo), "Ag");
  Key(VK_F4);
  EXPECT_TRUE(combo.GetDroppedState());
  // Moves the open list from "Ag" at 3 to "Cu" at 2, so that Esc has a change to take back.
  Key(VK_UP);
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo.GetDroppedState());
  EXPECT_EQ(combo.GetCurSel(), 3);
  combo.SetWindowText("x");  // a drop-down list shows only its items
  EXPECT_EQ(Text(combo), "Ag");
}

TEST_F(ControlTest, DropDownWithEditTakesTypedText) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 160, 200), &host, 12));
  for (LPCTSTR s : {"Titanium", "Iron"}) combo.AddString(s);
  combo.SetFocus();
  CWnd* edit = combo.GetDlgItem(1001);
  ASSERT_TRUE(edit);
  // The field lies inside the control, which is one line high although created 190 high.
  CRect rcCombo, rcEdit;
  combo.GetWindowRect(&rcCombo);
  edit->GetWindowRect(&rcEdit);
  // The bottom right corner of a CRect lies just outside it; one pixel less in each direction
  // gives the last point inside.
  EXPECT_TRUE(CRect().IntersectRect(rcCombo, rcEdit) && CRect(rcCombo).PtInRect(rcEdit.BottomRight() - CSize(1, 1)));
  EXPECT_EQ(CWnd::GetFocus(), edit);
  Type("Zirc");
  EXPECT_EQ(Text(combo), "Zirc");
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_TRUE(host.Has(12, CBN_EDITCHANGE));
  combo.SetCurSel(1);
  EXPECT_EQ(Text(combo), "Iron");
  combo.SetWindowText("Gold");
  EXPECT_EQ(Text(combo), "Gold");
}

TEST_F(ControlTest, ButtonsClickByMouseAndSpaceButNotWhenDisabled) {
  CButton check, three, push;
  ASSERT_TRUE(check.Create("&Auto", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 110, 30), &host, 13));
  ASSERT_TRUE(three.Create("Three", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, CRect(10, 40, 110, 60), &host, 14));
  ASSERT_TRUE(push.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 70, 110, 90), &host, 15));
  ClickAt(check, CPoint(5, 10));
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  check.SetFocus();
  Key(VK_SPACE);
  EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
  // An automatic three-state button steps from unchecked to checked (1), indeterminate (2) and
  // back to unchecked (0).
  for (int expected : {1, 2, 0}) {
    ClickAt(three, CPoint(5, 10));
    EXPECT_EQ(three.GetCheck(), expected);
  }
  host.m_notes.clear();
  push.EnableWindow(FALSE);
  ClickAt(push, CPoint(50, 10));
  EXPECT_FALSE(host.Has(15, BN_CLICKED));
  push.EnableWindow(TRUE);
  ClickAt(push, CPoint(50, 10));
  EXPECT_TRUE(host.Has(15, BN_CLICKED));
  // A press that leaves the button before the release is no click.
  host.m_notes.clear();
  // "in" starts in the button's coordinates and is converted below; "out" is in the host's
  // already, at y 200, well under the button's bottom edge at 90.
  CPoint in(50, 10), out(50, 200);
  push.ClientToScreen(&in);
  host.ScreenToClient(&in);
  AfxPostMouseInput(host.m_hWnd, WM_LBUTTONDOWN, in, MK_LBUTTON, 5000);
  AfxPostMouseInput(host.m_hWnd, WM_MOUSEMOVE, out, MK_LBUTTON, 5000);
  AfxPostMouseInput(host.m_hWnd, WM_LBUTTONUP, out, 0, 5000);
  testkit::PumpMessages();
  EXPECT_FALSE(host.Has(15, BN_CLICKED));
}

TEST_F(ControlTest, StaticShowsASystemIcon) {
  CStatic icon;
  ASSERT_TRUE(icon.Create("", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(10, 10, 42, 42), &host));
  EXPECT_FALSE(icon.GetIcon());
  const HICON h = LoadIcon(nullptr, IDI_EXCLAMATION);
  ASSERT_TRUE(h);
  EXPECT_FALSE(LoadIcon(nullptr, MAKEINTRESOURCE(1)));
  icon.SetIcon(h);
  EXPECT_EQ(icon.GetIcon(), h);
  testkit::PumpMessages();
  CairoSurfacePtr picture = AfxRenderWindow(host.m_hWnd);
  cairo_surface_flush(picture.get());
  // The icon's corner is at (10, 10) in the picture, so row 26 and column 15 are the icon's point
  // (5, 16). The flush above is needed before cairo's pixel memory is read directly.
  const unsigned char* row = cairo_image_surface_get_data(picture.get()) + 26 * cairo_image_surface_get_stride(picture.get());
  const DWORD* px = reinterpret_cast<const DWORD*>(row);
  EXPECT_EQ(px[15] & 0xFFFFFF, 0xFFFF00u);  // the yellow of the exclamation badge, left of its mark
}
