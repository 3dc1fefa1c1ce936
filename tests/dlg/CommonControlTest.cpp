/*
 * Drives the common controls with posted input and checks both their state and what they tell
 * their parent. The fixture creates a popup host, each test creates its controls as children, and
 * Key and Click post to the host and pump the queue, so the effects are there when they return. A
 * key needs the right control to have the focus, while a click finds its control by position.
 * CHost stores the scroll messages and notifications that come back and can refuse a change, so a
 * test can compare an allowed step with a refused one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ctrl/Edit.h"
#include "platform/ctrl/HeaderCtrl.h"
#include "platform/ctrl/ListCtrl.h"
#include "platform/ctrl/Progress.h"
#include "platform/ctrl/Slider.h"
#include "platform/ctrl/SpinButton.h"
#include "platform/ctrl/TabCtrl.h"
#include "platform/gdi/ImageDC.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/Presenter.h"
#include "testkit/Testkit.h"

namespace {

// Records scroll messages and notifications; refuses what it is told to refuse.
class CHost : public CWnd {
public:
  // Horizontal and vertical messages share this list in order of arrival, so the slider and the
  // up-down control are checked in the same way.
  std::vector<std::pair<UINT, int>> m_scrolls;  // code, position
  std::vector<std::pair<int, UINT>> m_notes;    // id, code
  std::vector<NMLISTVIEW> m_listNotes;
  // The notification code to refuse, 0 for none. It stays in force until it is reset, so a test
  // must clear it before steps that should succeed.
  UINT m_refuse = 0;
  // Highest value a spin step may reach. 1000 lies above the spin range used here, so nothing is
  // refused until a test lowers it.
  int m_nMaxSpin = 1000;

  void OnHScroll(UINT nSBCode, UINT nPos, CWnd*) { m_scrolls.emplace_back(nSBCode, static_cast<int>(nPos)); }
  void OnVScroll(UINT nSBCode, UINT nPos, CWnd*) { m_scrolls.emplace_back(nSBCode, static_cast<int>(nPos)); }
  // Records the notification before deciding on it, so a refused one is counted too. TRUE in
  // *pResult is the refusal. UDN_DELTAPOS is judged by its target value and returns before
  // m_refuse is looked at.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    m_notes.emplace_back(static_cast<int>(hdr->idFrom), hdr->code);
    // Copies the structure, because the pointer is good only while the notification is being
    // handled. Both codes carry an NMLISTVIEW, which the cast relies on.
    if (hdr->code == LVN_ITEMCHANGED || hdr->code == LVN_COLUMNCLICK) m_listNotes.push_back(*reinterpret_cast<const NMLISTVIEW*>(lParam));
    if (hdr->code == UDN_DELTAPOS) {
      const auto* ud = reinterpret_cast<const NMUPDOWN*>(lParam);
      *pResult = ud->iPos + ud->iDelta > m_nMaxSpin;
      return TRUE;
    }
    if (hdr->code == m_refuse) {
      *pResult = TRUE;
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
  int Count(UINT code) const {
    return static_cast<int>(std::count_if(m_notes.begin(), m_notes.end(), [&](const auto& n) { return n.second == code; }));
  }
  DECLARE_MESSAGE_MAP()
};

// Notifications arrive through the virtual OnNotify, so only the scroll messages need entries
// here.
BEGIN_MESSAGE_MAP(CHost, CWnd)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

class CommonControlTest : public ::testing::Test {
protected:
  CHost host;
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
  }
  // Posts a press and a release to the host and pumps them through. Give the control the focus
  // first, by SetFocus or a click, or the key does not reach it.
  void Key(UINT vk, bool ctrl = false) {
    if (ctrl) AfxPostKeyInput(host.m_hWnd, WM_KEYDOWN, VK_CONTROL, MakeKeyData(1, 0, false, false));
    AfxPostKeyInput(host.m_hWnd, WM_KEYDOWN, vk, MakeKeyData(1, 0, false, false));
    AfxPostKeyInput(host.m_hWnd, WM_KEYUP, vk, MakeKeyData(1, 0, true, true));
    if (ctrl) AfxPostKeyInput(host.m_hWnd, WM_KEYUP, VK_CONTROL, MakeKeyData(1, 0, true, true));
    testkit::PumpMessages();
  }
  // Takes pt in the control's client coordinates and converts it by way of the screen to the
  // host's, because the input is posted to the host.
  void Click(CWnd& ctl, CPoint pt, UINT down = WM_LBUTTONDOWN, DWORD time = 0) {
    ctl.ClientToScreen(&pt);
    host.ScreenToClient(&pt);
    AfxPostMouseInput(host.m_hWnd, down, pt, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, time);
    // The button-up message follows directly after the button-down message in the Windows
    // numbering, for the left and the right button alike.
    AfxPostMouseInput(host.m_hWnd, down + 1, pt, 0, time);
    testkit::PumpMessages();
  }
};

} // namespace

TEST_F(CommonControlTest, SliderMovesWithinItsRangeAndTellsTheParent) {
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(10, 10, 230, 40), &host, 21));
  slider.SetRange(1, 100);
  slider.SetTicFreq(10);
  EXPECT_EQ(slider.GetNumTics(), 11u);  // 1, 11, ..., 91, and 100
  slider.SetPos(500);
  EXPECT_EQ(slider.GetPos(), 100);
  slider.SetPos(5);
  slider.SetFocus();
  Key(VK_RIGHT);
  EXPECT_EQ(slider.GetPos(), 6);
  Key(VK_NEXT);
  // A page is 20 here, about a fifth of the range: 6 + 20 = 26. The click further down uses the
  // same step, from 1 to 21.
  EXPECT_EQ(slider.GetPos(), 26);
  Key(VK_HOME);
  EXPECT_EQ(slider.GetPos(), 1);
  // Each of the three keys gives at least two messages, the move and its TB_ENDTRACK. The first
  // entry belongs to the arrow key, so the SetPos calls before it sent nothing.
  ASSERT_GE(host.m_scrolls.size(), 6u);
  EXPECT_EQ(host.m_scrolls[0], std::make_pair(TB_LINEDOWN, 6));
  EXPECT_EQ(host.m_scrolls[1].first, TB_ENDTRACK);
  // A click to the right of the thumb moves a page.
  Click(slider, CPoint(200, 15));
  EXPECT_EQ(slider.GetPos(), 21);
}

TEST_F(CommonControlTest, UpDownStepsItsBuddyAndAsksTheParent) {
  CEdit buddy;
  ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 90, 32), &host, 22));
  CSpinButtonCtrl spin;
  // UDS_AUTOBUDDY takes the window that comes before the control among its siblings, so the edit
  // must be created first.
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, CRect(0, 0, 16, 10), &host, 23));
  EXPECT_EQ(spin.GetBuddy(), &buddy);
  CRect rcBuddy, rcSpin;
  buddy.GetWindowRect(&rcBuddy);
  spin.GetWindowRect(&rcSpin);
  // The control is created 16 by 10 at the origin, but is placed against the edit's right side and
  // takes over its height, 32 - 10 = 22.
  EXPECT_EQ(rcSpin.left, rcBuddy.right);
  EXPECT_EQ(rcSpin.Height(), 22);
  spin.SetRange32(4, 50);
  spin.SetPos32(49);
  CString text;
  buddy.GetWindowText(text);
  EXPECT_EQ(text, "49");
  Click(spin, CPoint(8, 2));  // the upper half: up
  EXPECT_EQ(spin.GetPos32(), 50);
  Click(spin, CPoint(8, 2));  // at the top: stays
  EXPECT_EQ(spin.GetPos32(), 50);
  buddy.SetWindowText("20");  // typed: the next step starts there
  host.m_nMaxSpin = 20;
  Click(spin, CPoint(8, 2));  // refused by the parent
  // The typed 20 is taken over first; then 20 + 1 exceeds m_nMaxSpin and the host refuses. The
  // position is therefore 20, neither 21 nor the earlier 50.
  EXPECT_EQ(spin.GetPos32(), 20);
  Click(spin, CPoint(8, 20));  // down
  buddy.GetWindowText(text);
  EXPECT_EQ(text, "19");
  EXPECT_EQ(host.m_scrolls.back(), std::make_pair(SB_THUMBPOSITION, 19));
  buddy.SetFocus();
  Key(VK_UP);  // in the buddy: a step up; other keys stay the edit's
  Key(VK_END);
  buddy.GetWindowText(text);
  // 19 + 1 = 20 just meets the host's limit, so this step is allowed.
  EXPECT_EQ(text, "20");
  int start = 0, end = 0;
  buddy.GetSel(start, end);
  // VK_END reached the edit and put the caret behind the two digits.
  EXPECT_EQ(start, 2);
  BOOL error = FALSE;
  buddy.SetWindowText("abc");
  spin.GetPos32(&error);
  // The position is read from the buddy's text, so text that is no number is reported through the
  // error flag.
  EXPECT_TRUE(error);
}

TEST_F(CommonControlTest, ProgressStepsAndWraps) {
  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 30), &host, 24));
  progress.SetRange32(0, 50);
  progress.SetStep(20);
  progress.StepIt();
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 40);
  progress.StepIt();
  // A third step would reach 60. Past the upper end of 50 it continues from the lower end, which
  // gives 60 - 50 = 10.
  EXPECT_EQ(progress.GetPos(), 10);
  // SetPos returns the previous position and, unlike StepIt, clamps: 99 becomes 50.
  EXPECT_EQ(progress.SetPos(99), 10);
  EXPECT_EQ(progress.GetPos(), 50);
  int lo = -1, hi = -1;
  progress.GetRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 50);
}

TEST_F(CommonControlTest, TabControlAsksBeforeChanging) {
  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 310, 210), &host, 25));
  EXPECT_EQ(tab.GetCurSel(), -1);
  for (LPCTSTR s : {"Filter", "Conditions", "ROI"}) tab.InsertItem(tab.GetItemCount(), s);
  // Inserting the first item selects it. The counts of 1 after the click below show that this
  // sends no change notification.
  EXPECT_EQ(tab.GetCurSel(), 0);
  CRect second;
  ASSERT_TRUE(tab.GetItemRect(1, &second));
  Click(tab, second.CenterPoint());
  EXPECT_EQ(tab.GetCurSel(), 1);
  EXPECT_EQ(host.Count(TCN_SELCHANGING), 1);
  EXPECT_EQ(host.Count(TCN_SELCHANGE), 1);
  host.m_refuse = TCN_SELCHANGING;
  // The click has left the focus on the tab control, so the key reaches it. The host refuses
  // TCN_SELCHANGING, and the selection stays at 1.
  Key(VK_RIGHT);
  EXPECT_EQ(tab.GetCurSel(), 1);
  host.m_refuse = 0;
  Key(VK_RIGHT);
  EXPECT_EQ(tab.GetCurSel(), 2);
  EXPECT_EQ(tab.SetCurSel(0), 2);
  // The two changes are the click and the arrow key that was allowed; the refused one stopped
  // before TCN_SELCHANGE.
  EXPECT_EQ(host.Count(TCN_SELCHANGE), 2);  // SetCurSel tells nobody
  CRect area(0, 0, 300, 200);
  tab.AdjustRect(FALSE, &area);
  CRect back = area;
  tab.AdjustRect(TRUE, &back);
  // TRUE turns a display area back into the window rectangle, so the two calls must cancel out
  // exactly.
  EXPECT_EQ(back, CRect(0, 0, 300, 200));
  EXPECT_GT(area.top, second.bottom - 2);
  TCHITTESTINFO hit{second.CenterPoint(), 0};
  EXPECT_EQ(tab.HitTest(&hit), 1);
}

TEST_F(CommonControlTest, ListControlReportViewColumnsItemsAndSelection) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(10, 10, 410, 210), &host, 26));
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_TRUE(header);
  EXPECT_TRUE(header->IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));
  EXPECT_EQ(header->GetDlgCtrlID(), 0);
  list.InsertColumn(0, "Name");
  list.InsertColumn(1, "Amount", LVCFMT_RIGHT, 80);
  EXPECT_EQ(header->GetItemCount(), 2);
  // Without a given width the column fits its heading plus 12 pixels. LVSCW_AUTOSIZE below uses
  // the same margin with the longest item text, Copper.
  EXPECT_EQ(list.GetColumnWidth(0), list.GetStringWidth("Name") + 12);
  for (int i = 0; i < 3; ++i) {
    const char* names[] = {"Iron", "Copper", "Zinc"};
    // Uses the index that InsertItem returns for the text and data, so they stay with their row
    // whatever position it gets.
    const int at = list.InsertItem(i, names[i]);
    list.SetItemText(at, 1, i == 1 ? "12.5" : "1");
    list.SetItemData(at, static_cast<DWORD_PTR>(100 + i));
  }
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(1, 1), "12.5");
  EXPECT_EQ(list.GetItemText(1, 7), "");
  EXPECT_EQ(list.GetItemData(2), 102u);
  LVFINDINFO find;
  find.flags = LVFI_STRING;
  find.psz = "copper";
  // The search ignores case. The start index itself is left out and the search does not wrap, so
  // starting after item 1 finds nothing.
  EXPECT_EQ(list.FindItem(&find), 1);
  EXPECT_EQ(list.FindItem(&find, 1), -1);  // after item 1 only
  list.SetColumnWidth(0, LVSCW_AUTOSIZE);
  EXPECT_EQ(list.GetColumnWidth(0), list.GetStringWidth("Copper") + 12);
  // Clicks select; Ctrl adds; every change is told.
  CRect row;
  ASSERT_TRUE(list.GetItemRect(2, &row, LVIR_BOUNDS));
  Click(list, row.CenterPoint());
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
  // Clears the notes of the click, so that the ones checked next come from the arrow key.
  host.m_listNotes.clear();
  list.SetFocus();
  Key(VK_UP);
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  ASSERT_FALSE(host.m_listNotes.empty());
  EXPECT_EQ(host.m_listNotes.back().uChanged, LVIF_STATE);
  // The mask names two things to change, selection and state image. Item 1 is still selected from
  // the key press, so two are selected afterwards.
  list.SetItemState(0, LVIS_SELECTED | 0x2000, LVIS_SELECTED | LVIS_STATEIMAGEMASK);
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  EXPECT_EQ(list.GetItemState(0, LVIS_STATEIMAGEMASK), 0x2000u);
  // Index -1 applies the change to all items.
  list.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 0u);
  // A refused change does not happen.
  host.m_refuse = LVN_ITEMCHANGING;
  // The host answers LVN_ITEMCHANGING with TRUE, which vetoes the change before it is made.
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 0u);
  host.m_refuse = 0;
  list.DeleteItem(0);
  // Later rows move up by one, so the former row 1 is now row 0.
  EXPECT_EQ(list.GetItemText(0, 0), "Copper");
}

TEST_F(CommonControlTest, HeaderClicksBecomeColumnClicksOnlyForTheLeftButton) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 410, 210), &host, 27));
  list.InsertColumn(0, "Element", LVCFMT_LEFT, 100);
  list.InsertColumn(1, "Line", LVCFMT_LEFT, 100);
  CHeaderCtrl* header = list.GetHeaderCtrl();
  CRect second;
  ASSERT_TRUE(header->GetItemRect(1, &second));
  EXPECT_EQ(second.left, 100);
  Click(*header, second.CenterPoint());
  Click(*header, second.CenterPoint(), WM_RBUTTONDOWN, 1000);
  // The list has no items, so this vector receives column clicks only, and the right click must
  // not add one.
  ASSERT_EQ(host.m_listNotes.size(), 1u);
  EXPECT_EQ(host.m_listNotes[0].hdr.code, LVN_COLUMNCLICK);
  EXPECT_EQ(host.m_listNotes[0].iSubItem, 1);
  // Dragging the divider resizes the column.
  CPoint from(100, second.CenterPoint().y), to(160, from.y);
  // The points are in the header's coordinates but the input is posted to the host, so both take
  // the same way through the screen as in Click.
  header->ClientToScreen(&from);
  header->ClientToScreen(&to);
  host.ScreenToClient(&from);
  host.ScreenToClient(&to);
  AfxPostMouseInput(host.m_hWnd, WM_LBUTTONDOWN, from, MK_LBUTTON, 5000);
  AfxPostMouseInput(host.m_hWnd, WM_MOUSEMOVE, to, MK_LBUTTON, 5000);
  AfxPostMouseInput(host.m_hWnd, WM_LBUTTONUP, to, 0, 5000);
  testkit::PumpMessages();
  // The divider moves from 100 to 160, and as column 0 starts at 0 its width becomes 160.
  EXPECT_EQ(list.GetColumnWidth(0), 160);
  EXPECT_EQ(host.m_listNotes.size(), 1u);  // no click
}

namespace {

// Draws its owner-drawn items as black boxes, so that a test can see they were drawn.
class COwnerHeader : public CHeaderCtrl {
public:
  int m_nDrawn = 0;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
    ++m_nDrawn;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    pDC->FillSolidRect(&lpDIS->rcItem, RGB(0, 0, 0));
  }
};

} // namespace

TEST_F(CommonControlTest, OwnerDrawnHeaderItemsAreDrawnByTheHeaderObject) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 410, 210), &host, 28));
  list.InsertColumn(0, "A", LVCFMT_LEFT, 100);
  list.InsertColumn(1, "B", LVCFMT_LEFT, 100);
  COwnerHeader header;
  // Attaches the C++ object to the header window the list already owns, so that DrawItem is called
  // on it. GetHeaderCtrl then has to return this object.
  ASSERT_TRUE(header.SubclassWindow(list.GetHeaderCtrl()->m_hWnd));
  EXPECT_EQ(list.GetHeaderCtrl(), &header);
  HDITEM hd;
  hd.mask = HDI_FORMAT;
  // Reads the format first so that HDF_OWNERDRAW is added to the alignment bits already set and
  // does not replace them.
  header.GetItem(1, &hd);
  hd.fmt |= HDF_OWNERDRAW;
  header.SetItem(1, &hd);
  testkit::PumpMessages();
  // Only item 1 is owner-drawn, so one paint gives one call; item 0 is still drawn by the control.
  EXPECT_EQ(header.m_nDrawn, 1);
  for (int i = 0; i < 2; ++i) list.InsertItem(i, "row");
  // With redraw off, the changed text must leave nothing to repaint, which the empty update region
  // shows after pumping.
  list.SetRedraw(FALSE);
  list.SetItemText(0, 0, "changed");
  testkit::PumpMessages();
  CRect update;
  EXPECT_FALSE(list.GetUpdateRect(&update));
  list.SetRedraw(TRUE);
  // The change made with redraw off is not shown by itself, so the list is invalidated explicitly
  // before the picture is taken.
  list.Invalidate();
  EXPECT_TRUE(list.GetUpdateRect(&update));
  testkit::PumpMessages();
  CairoSurfacePtr picture = AfxRenderWindow(host.m_hWnd);
  // Checks only that the picture could be written; its contents are not compared.
  EXPECT_TRUE(WriteSurfacePng(picture.get(), (testkit::OutputDir() / "list_control.png").c_str()));
}
