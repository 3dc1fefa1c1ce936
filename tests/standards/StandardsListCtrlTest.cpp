/*
 * Drives a CStandardsListCtrl inside a host window over a library of three standards, and checks
 * its rows, its sorting and how a selection sets the document's current standard. The fixture
 * makes a fresh document, host and list for each test; rows then come from the Init calls, the
 * update calls or SetItem and AddItem. Each row keeps its standard's pointer as item data, which
 * leads back from a row to the document even after sorting. Clicks are posted to the host and take
 * effect only once the messages are pumped.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "krshared/standards/StandardsListCtrl.h"
#include "platform/wnd/Input.h"
#include "testkit/SettingsFolder.h"

using fixtures::Percent;

namespace {

// The library: a bulk standard within its FP window, a thin-film one, and a bulk one outside it.
class StandardsListCtrlTest : public testkit::SettingsFolder {
protected:
  CWnd host;
  CStandardsListCtrl list;
  CStanLibDoc doc;
  // Time stamp of the posted mouse input. Each press comes a second after the last release, beyond
  // the usual double-click time of 500 ms, so two clicks on one spot stay two single clicks.
  DWORD m_time = 0;

  void SetUp() override {
    // Brass sums to 100 % and fits its FP window, Alloy with 50 % does not, and Film has no layers
    // at all. Tests address them by their order of adding: 0, 1 and 2.
    auto* brass = new CStandard("Brass", false, 0.99, 1.01);
    brass->AddComponent(Percent("Cu", 60));
    brass->AddComponent(Percent("Zn", 40));
    auto* film = new CStandard("Film", true, 0.99, 1.01);
    auto* steel = new CStandard("Alloy", false, 0.99, 1.01);
    steel->AddComponent(Percent("Fe", 50));
    for (CStandard* s : {brass, film, steel}) {
      // All three get the same date, so Date(), which reads standard 0, gives the expected text
      // for every row.
      s->SetDateModified("2024-03-14 12:00");
      doc.AddNewStandard(s);
    }
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 590, 290), &host, 9));
    list.SetDocument(&doc);
  }

  // Joins the four cells with bars, for example "Brass|date|2|Yes", so one comparison covers a
  // row.
  std::string Row(int i) {
    std::string text;
    for (int c = 0; c < 4; ++c) text += std::string(list.GetItemText(i, c)) + (c < 3 ? "|" : "");
    return text;
  }
  std::string Date() const { return std::string(doc.GetStandard(0)->GetDateModified()); }
  // The point comes in client coordinates of the clicked window and goes through screen
  // coordinates to the host's, because the input is posted to the host.
  void Click(CWnd& wnd, CPoint pt) {
    wnd.ClientToScreen(&pt);
    host.ScreenToClient(&pt);
    AfxPostMouseInput(host.m_hWnd, WM_LBUTTONDOWN, pt, MK_LBUTTON, m_time += 1000);
    AfxPostMouseInput(host.m_hWnd, WM_LBUTTONUP, pt, 0, m_time += 10);
    testkit::PumpMessages();
  }
  // A failed ASSERT leaves only this helper, not the calling test; the click is then simply not
  // sent.
  void ClickRow(int i) {
    CRect rc;
    ASSERT_TRUE(list.GetItemRect(i, &rc, LVIR_BOUNDS));
    Click(list, CPoint(rc.left + 20, rc.CenterPoint().y));
  }
  void ClickHeader(int column) {
    CRect rc;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItemRect(column, &rc));
    Click(*list.GetHeaderCtrl(), rc.CenterPoint());
  }
};

TEST_F(StandardsListCtrlTest, ColumnsAndStyleOfTheList) {
  // Masking first keeps other style bits of the window out of the comparison.
  EXPECT_EQ(list.GetStyle() & (LVS_TYPEMASK | LVS_SINGLESEL | LVS_EDITLABELS), LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS);
  ASSERT_EQ(list.GetHeaderCtrl()->GetItemCount(), 4);
  const char* titles[] = {"Standard Name", "Modified Date", "Number of Elements", "FP"};
  for (int c = 0; c < 4; ++c) {
    char text[64];
    HDITEM item;
    item.mask = HDI_TEXT;
    item.pszText = text;
    // GetItem copies the title into this buffer, so its size must be set before the call.
    item.cchTextMax = sizeof text;
    list.GetHeaderCtrl()->GetItem(c, &item);
    EXPECT_STREQ(text, titles[c]);
    EXPECT_EQ(list.GetColumnWidth(c), list.GetStringWidth(titles[c]) + 15);
  }
  EXPECT_EQ(list.GetHeader().m_hWnd, list.GetHeaderCtrl()->m_hWnd);
}

TEST_F(StandardsListCtrlTest, UpdatesRebuildOnlyWithoutHintAndObject) {
  struct Case {
    bool bulk;
    LPARAM hint;
    bool object;
    int rows;  // after the call, starting from an empty list
  };
  // Only a zero hint together with a null object rebuilds. The bulk variant leaves out Film and so
  // shows two rows.
  const Case cases[] = {{false, 0, false, 3}, {false, 1, false, 0}, {false, 0, true, 0},
                        {true, 0, false, 2},  {true, 7, false, 0},  {true, 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bulk << " " << c.hint << " " << c.object);
    // Emptied before each case, so zero rows afterwards means the update did nothing.
    list.DeleteAllItems();
    (list.*(c.bulk ? &CStandardsListCtrl::OnUpdateBulk : &CStandardsListCtrl::OnUpdate))(c.hint, c.object ? &doc : nullptr);
    EXPECT_EQ(list.GetItemCount(), c.rows);
  }
}

TEST_F(StandardsListCtrlTest, RebuildsShowEveryStandardOrTheBulkOnesAndSelectTheFirst) {
  // Starts from the last standard, so that finding the first one current afterwards proves the
  // rebuild changed it.
  doc.SetCurrentStandard(doc.GetStandard(2));
  list.InitList();
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(Row(0), "Brass|" + Date() + "|2|Yes");
  EXPECT_EQ(Row(1), "Film|" + Date() + "|0|No");
  EXPECT_EQ(Row(2), "Alloy|" + Date() + "|1|No");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.GetItemData(i), reinterpret_cast<DWORD_PTR>(doc.GetStandard(i)));
  EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(doc.GetCurrentStandard(), doc.GetStandard(0));  // selecting row 0 made it current
  // Each redraw lock taken during the rebuild must be released, or the list would stop repainting.
  EXPECT_EQ(list.GetRedrawLockCount(), 0);

  doc.SetCurrentStandard(doc.GetStandard(1));
  list.InitBulkList();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(1, 0), "Alloy");
  // Film is skipped, so row 1 holds standard 2: in the bulk list a row number is no document
  // index, and the item data has to be used.
  EXPECT_EQ(list.GetItemData(1), reinterpret_cast<DWORD_PTR>(doc.GetStandard(2)));
  EXPECT_EQ(doc.GetCurrentStandard(), doc.GetStandard(0));

  // An empty library, and no document at all, give an empty list.
  CStanLibDoc empty;
  list.SetDocument(&empty);
  list.InitList();
  EXPECT_EQ(list.GetItemCount(), 0);
  // Also detaches the list from the local library, which is destroyed at the end of this test,
  // before the list.
  list.SetDocument(nullptr);
  list.InitBulkList();
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(StandardsListCtrlTest, SetItemRewritesARowWithItsStandardOrAddsOne) {
  list.InitList();
  CStandard* steel = doc.GetStandard(2);
  steel->SetName("Steel");
  steel->AddComponent(Percent("Ni", 50));
  EXPECT_EQ(list.SetItem(0, steel), 0);
  // With Ni added the sum is 50 + 50 = 100 %, so the FP column turns to Yes.
  EXPECT_EQ(Row(0), "Steel|" + Date() + "|2|Yes");
  EXPECT_EQ(list.GetItemData(0), reinterpret_cast<DWORD_PTR>(steel));  // the row holds what it shows
  EXPECT_EQ(list.SetItem(3, doc.GetStandard(0)), 3);
  EXPECT_EQ(list.SetItem(9, doc.GetStandard(1)), 4);  // past the end: added at the end
  EXPECT_EQ(list.GetItemCount(), 5);
  EXPECT_EQ(Row(4), "Film|" + Date() + "|0|No");
  // AddItem inserts where SetItem overwrites: the Film of row 1 moves down to row 2. A negative
  // index is refused and adds no row.
  EXPECT_EQ(list.AddItem(1, doc.GetStandard(1)), 1);
  EXPECT_EQ(list.GetItemText(2, 0), "Film");
  EXPECT_EQ(list.AddItem(-1, doc.GetStandard(1)), -1);
  EXPECT_EQ(list.GetItemCount(), 6);
}

TEST_F(StandardsListCtrlTest, ClickingARowMakesItsStandardCurrent) {
  list.InitList();
  testkit::PumpMessages();
  ClickRow(2);
  EXPECT_EQ(list.GetCurSel(), 2);
  EXPECT_EQ(doc.GetCurrentStandard(), doc.GetStandard(2));
  // A click below the rows takes the selection away: the current standard stays.
  CRect rc;
  ASSERT_TRUE(list.GetItemRect(2, &rc, LVIR_BOUNDS));
  Click(list, CPoint(rc.left + 20, rc.bottom + 40));
  EXPECT_EQ(list.GetCurSel(), -1);
  EXPECT_EQ(doc.GetCurrentStandard(), doc.GetStandard(2));
}

TEST_F(StandardsListCtrlTest, ItemChangedAnswersZeroForASelectionAndMinusOneOtherwise) {
  list.InitList();
  struct Case {
    int item;
    UINT newState;
    LRESULT result;
    int current;  // index of the current standard after it
  };
  // The cases build on each other: where the answer is -1, the expected current standard is the
  // one left by the case before.
  const Case cases[] = {{1, LVIS_SELECTED, 0, 1},
                        {2, LVIS_FOCUSED, -1, 1},
                        {2, LVIS_SELECTED | LVIS_FOCUSED, 0, 2},
                        {0, 0, -1, 2},
                        {-1, LVIS_SELECTED, -1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    NMLISTVIEW change{};
    change.hdr = {list.m_hWnd, 9, LVN_ITEMCHANGED};
    change.iItem = c.item;
    change.uNewState = c.newState;
    change.uChanged = LVIF_STATE;
    // The list's parent receives the notification and hands it back to the list, whose answer
    // becomes the return value.
    EXPECT_EQ(host.SendMessage(WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&change)), c.result);
    EXPECT_EQ(doc.GetCurrentStandard(), doc.GetStandard(c.current));
  }
}

TEST_F(StandardsListCtrlTest, HeaderClicksSortTheStandardsBothWaysKeepingTheirRows) {
  list.InitList();
  testkit::PumpMessages();
  ClickHeader(0);
  // The first click on a column sorts upwards, the second downwards.
  EXPECT_EQ(list.GetItemText(0, 0) + list.GetItemText(1, 0) + list.GetItemText(2, 0), "AlloyBrassFilm");
  ClickHeader(0);
  EXPECT_EQ(list.GetItemText(0, 0) + list.GetItemText(1, 0) + list.GetItemText(2, 0), "FilmBrassAlloy");
  // Item data must move along with the text, or a click after sorting would select the wrong
  // standard.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(reinterpret_cast<CStandard*>(list.GetItemData(i))->GetName(), list.GetItemText(i, 0));
  // The selection went with Brass's row, and a click on the new first row makes Film current.
  EXPECT_EQ(list.GetCurSel(), 1);
  ClickRow(0);
  EXPECT_EQ(doc.GetCurrentStandard()->GetName(), "Film");
  ClickHeader(3);  // FP: "No" before "Yes"
  // Brass is the only standard with Yes, so it has to come last.
  EXPECT_EQ(list.GetItemText(2, 3), "Yes");
  EXPECT_EQ(list.GetItemText(2, 0), "Brass");
}

} // namespace
