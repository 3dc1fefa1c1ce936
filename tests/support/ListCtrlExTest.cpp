/*
 * Drives real list windows inside a hidden-from-nobody popup host and checks sorting, redraw
 * locks, column sizing, item lookup and drawing through what the controls report afterwards. Most
 * tests share a fixture that makes the host first, then the list, then the rows, in that order,
 * since each needs the one before. Header clicks go in as posted mouse input and take effect when
 * the message queue is pumped. The later tests build their own windows to check the arrow's
 * pixels, the ways of attaching to an existing control, and a view made by a frame, where the
 * header is attached at a later step than the control.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "krshared/support/ListCtrlEx.h"
#include "krshared/support/ListViewEx.h"
#include "platform/ctrl/ControlKit.h"
#include "platform/doc/Document.h"
#include "platform/doc/FrameWnd.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/PaintDC.h"
#include "platform/wnd/Presenter.h"
#include "testkit/Testkit.h"

namespace {

// Item data that needs more than 32 bits.
DWORD_PTR Wide(int i) { return (DWORD_PTR{0xA5} << 40) + static_cast<DWORD_PTR>(i); }

// The host is made by SetUp, but the list is not: a test calls Make, or creates the list itself
// when it needs other columns. Host and list are members, so they outlive every message pumped in
// the test body.
class ListCtrlExTest : public ::testing::Test {
protected:
  CWnd host;
  CListCtrlEx list;
  // Time stamp of the posted mouse input. It only grows: a press adds 1000 ms and a release 10, so
  // two presses lie 1010 ms apart, beyond the usual double-click time of 500 ms, and a repeated
  // click counts as two single ones.
  DWORD m_time = 0;

  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
  }

  // A failed ASSERT leaves only this helper, not the calling test. The list must not have a window
  // yet, so a test that calls this twice destroys the list in between.
  void Make(DWORD extraStyle = 0) {
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | extraStyle, CRect(10, 10, 410, 260), &host, 7));
    ASSERT_TRUE(list.AddColumn("Name", 0, 120));
    ASSERT_TRUE(list.AddColumn("Code", 1, 80));
  }
  // Rows of a name and a code; row i gets wide item data i and image 10 + i.
  void Fill(const std::vector<std::pair<const char*, const char*>>& rows) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      // Column 0 inserts the row and column 1 then fills a cell of it. The order matters, because
      // adding a cell to a row that does not exist is refused.
      ASSERT_TRUE(list.AddItem(i, 0, rows[static_cast<size_t>(i)].first, 10 + i));
      ASSERT_TRUE(list.AddItem(i, 1, rows[static_cast<size_t>(i)].second));
      list.SetItemData(i, Wide(i));
    }
  }
  // Joins the texts from top to bottom with single spaces and none at the end, so a whole row
  // order compares as one string. An empty list gives an empty string.
  std::string Column(int column) {
    std::string texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts += std::string(list.GetItemText(i, column)) + (i + 1 < list.GetItemCount() ? " " : "");
    return texts;
  }
  // A mouse click of the given button on a header item, as the user makes it.
  void ClickHeader(int column, UINT down) {
    CRect item;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItemRect(column, &item));
    CPoint pt = item.CenterPoint();
    // The input is posted to the host, so the point goes from header to screen to host
    // coordinates. Left in header coordinates it would miss by the list's offset of 10 pixels.
    list.GetHeaderCtrl()->ClientToScreen(&pt);
    host.ScreenToClient(&pt);
    // The flags name the button that is held during the press; the release below passes 0 because
    // no button is down any more.
    const WPARAM flags = down == WM_LBUTTONDOWN ? MK_LBUTTON : down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_MBUTTON;
    AfxPostMouseInput(host.m_hWnd, down, pt, flags, m_time += 1000);
    // Each button-up message is numbered one above its button-down, for example 0x0201 and 0x0202
    // for the left button, so one expression serves all three.
    AfxPostMouseInput(host.m_hWnd, down + 1, pt, 0, m_time += 10);
    // Posted input does nothing until it is dispatched; without pumping, the checks after the
    // click would see the old order.
    testkit::PumpMessages();
  }
};

TEST_F(ListCtrlExTest, HeaderClicksSortOnlyWithTheLeftButton) {
  Make();
  Fill({{"pear", "3"}, {"apple", "1"}, {"Quince", "4"}, {"fig", "2"}, {"date", "5"}});
  struct Step {
    int column;
    UINT down;
    int sortColumn;
    bool ascending;
    const char* names;  // column 0 after the click
  };
  // The rows run on from each other, since the list is not refilled. A left click on the current
  // sort column flips the direction, and one on another column starts ascending there. Codes 1 to
  // 5 belong to apple, fig, pear, Quince and date, which is the order expected for column 1.
  const Step steps[] = {
      {0, WM_LBUTTONDOWN, 0, true, "Quince apple date fig pear"},  // character codes: capitals first
      {0, WM_LBUTTONDOWN, 0, false, "pear fig date apple Quince"},
      {0, WM_RBUTTONDOWN, 0, false, "pear fig date apple Quince"},
      {1, WM_MBUTTONDOWN, 0, false, "pear fig date apple Quince"},
      {1, WM_LBUTTONDOWN, 1, true, "apple fig pear Quince date"},
      {1, WM_RBUTTONDOWN, 1, true, "apple fig pear Quince date"},
      {0, WM_LBUTTONDOWN, 0, true, "Quince apple date fig pear"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "column " << s.column << " message " << s.down);
    ClickHeader(s.column, s.down);
    EXPECT_EQ(list.GetHeader().GetSortColumn(), s.sortColumn);
    EXPECT_EQ(list.GetHeader().IsSortAscending() != FALSE, s.ascending);
    EXPECT_EQ(Column(0), s.names);
  }
  // The sorted column's header item is owner-drawn from then on; a column never sorted is not.
  HDITEM item;
  item.mask = HDI_FORMAT;
  list.GetHeader().GetItem(1, &item);
  EXPECT_TRUE(item.fmt & HDF_OWNERDRAW);
}

TEST_F(ListCtrlExTest, SortedRowsKeepTheirDataImageAndState) {
  Make();
  Fill({{"d", "x"}, {"b", "y"}, {"e", "z"}, {"a", "w"}, {"c", "v"}});
  // "b" is selected and focused, "e" selected with a check state image and an overlay.
  list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // 0x2000 is state image 2 (bits 12 to 15) and 0x0300 is overlay 3 (bits 8 to 11). The mask names
  // both fields, as bits outside it are not changed.
  list.SetItemState(2, LVIS_SELECTED | 0x2000 | 0x0300, LVIS_SELECTED | LVIS_STATEIMAGEMASK | LVIS_OVERLAYMASK);
  struct Row {
    CString name, code;
    DWORD_PTR data;
    int image;
    UINT state;
  };
  // Indexed by the original row, which is also the low byte of the row's item data, so a moved row
  // can be traced back to its snapshot.
  std::vector<Row> before;
  const auto rowOf = [&](int i) {
    LVITEM item;
    item.mask = LVIF_IMAGE | LVIF_STATE;
    item.iItem = i;
    // Covers the state image and overlay fields and the low four bits, which include focused and
    // selected.
    item.stateMask = 0xFF0F;
    list.GetItem(&item);
    return Row{list.GetItemText(i, 0), list.GetItemText(i, 1), list.GetItemData(i), item.iImage, item.state};
  };
  for (int i = 0; i < 5; ++i) before.push_back(rowOf(i));

  // The descending pass starts from the ascending result, so the snapshots must survive two moves
  // and not just one.
  for (const BOOL ascending : {TRUE, FALSE}) {
    ASSERT_TRUE(list.SortTextItems(0, ascending));
    EXPECT_EQ(Column(0), ascending ? "a b c d e" : "e d c b a");
    for (int i = 0; i < 5; ++i) {
      const Row now = rowOf(i);
      // After the ascending sort row 0 is "a", whose data ends in 3, so it is compared with
      // before[3].
      const Row& was = before[static_cast<size_t>(now.data & 0xFF)];
      SCOPED_TRACE(now.name.GetString());
      // The bits above 32 must come through the move too; data squeezed through a 32-bit value
      // would lose the 0xA5.
      EXPECT_EQ(now.data >> 40, 0xA5u);
      EXPECT_EQ(now.name, was.name);
      EXPECT_EQ(now.code, was.code);
      EXPECT_EQ(now.image, was.image);
      EXPECT_EQ(now.state, was.state);
    }
  }
  EXPECT_EQ(list.GetSelectedCount(), 2u);
}

TEST_F(ListCtrlExTest, SortTextItemsRefusesColumnsAndRangesOutsideTheList) {
  Make();
  Fill({{"c", "1"}, {"b", "2"}, {"a", "3"}});
  struct Case {
    int column, first, last;
    BOOL result;
  };
  const Case cases[] = {
      {-1, 0, -1, FALSE}, {2, 0, -1, FALSE}, {-5, 0, -1, FALSE},  // no such column
      {0, 1, 1, FALSE},   {0, 2, 1, FALSE},                       // fewer than two rows
      {0, 0, 3, FALSE},   {0, -1, 2, FALSE},                      // rows past either end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.column << " " << c.first << " " << c.last);
    // Read ahead of the call, so this shows what the earlier cases left behind.
    if (c.column < 0 || c.column >= 2) {
      EXPECT_EQ(list.GetHeader().GetSortColumn(), -1);  // refused before the arrow moved
    }
    EXPECT_EQ(list.SortTextItems(c.column, TRUE, c.first, c.last), c.result);
    EXPECT_EQ(Column(0), "c b a");
    // The names alone would not show item data that had moved between rows, so the data is checked
    // as well.
    EXPECT_EQ(list.GetItemData(0), Wide(0));
  }
  // A part of the list sorts alone.
  EXPECT_TRUE(list.SortTextItems(0, TRUE, 1, 2));
  // Both bounds are inclusive: rows 1 and 2, "b" and "a", change places while "c" in row 0 stays.
  EXPECT_EQ(Column(0), "c a b");
  // Neither the refused calls nor the successful sort may leave a redraw lock behind, or the list
  // would stop painting.
  EXPECT_EQ(list.GetRedrawLockCount(), 0);
}

TEST_F(ListCtrlExTest, SelectAllOnlyInAMultipleSelectionList) {
  for (const DWORD style : {DWORD{LVS_SINGLESEL}, DWORD{0}}) {
    SCOPED_TRACE(style);
    Make(style);
    Fill({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    EXPECT_EQ(list.SelectAll(), style == 0);
    EXPECT_EQ(list.GetSelectedCount(), style == 0 ? 3u : 0u);
    // With everything selected the current selection is the first selected row, 0; with nothing
    // selected it is -1.
    EXPECT_EQ(list.GetCurSel(), style == 0 ? 0 : -1);
    list.SelectItem(0, FALSE);
    EXPECT_FALSE(list.IsItemSelected(0));
    list.SelectItem(2);
    EXPECT_TRUE(list.IsItemSelected(2));
    // The multiple-selection list still has rows 1 and 2 selected and reports the lower one. The
    // single-selection list has just row 2.
    EXPECT_EQ(list.GetCurSel(), style == 0 ? 1 : 2);
    // The same list object is created again with the next style, which needs the old window gone.
    list.DestroyWindow();
  }
}

TEST_F(ListCtrlExTest, RedrawLocksNestAndOnlyTheOutermostSwitches) {
  Make();
  Fill({{"a", "1"}});
  // Painting left over from creation is worked off first, so it cannot be mistaken for the effect
  // of a lock.
  testkit::PumpMessages();
  CWnd* header = list.GetHeaderCtrl();
  CRect update;
  // Whether invalidating the window now leaves something to paint.
  const auto paints = [&](CWnd* wnd) {
    // Old update regions are cleared first, so the answer depends on this Invalidate alone. A
    // window with redraw switched off records no update region.
    wnd->ValidateRect(nullptr);
    wnd->Invalidate();
    return wnd->GetUpdateRect(&update) != FALSE;
  };
  list.SetRedraw(FALSE);
  list.SetRedraw(FALSE);
  EXPECT_EQ(list.GetRedrawLockCount(), 2);
  list.SetRedraw(TRUE);
  EXPECT_EQ(list.GetRedrawLockCount(), 1);
  // One of two locks is still held, so the single TRUE above must not have switched painting on,
  // neither for the list nor for its header.
  EXPECT_FALSE(paints(&list));
  EXPECT_FALSE(paints(header));
  // Both windows start with nothing to paint, so any update region found after the last unlock
  // comes from the unlock itself.
  list.ValidateRect(nullptr);
  header->ValidateRect(nullptr);
  list.SetRedraw(TRUE);
  EXPECT_EQ(list.GetRedrawLockCount(), 0);
  // Switching on repaints both at once.
  EXPECT_TRUE(list.GetUpdateRect(&update));
  EXPECT_TRUE(header->GetUpdateRect(&update));
  EXPECT_TRUE(paints(&list));
  EXPECT_TRUE(paints(header));
  // One TRUE too many keeps the count at 0 and the next lock switches again.
  list.SetRedraw(TRUE);
  EXPECT_EQ(list.GetRedrawLockCount(), 0);
  list.SetRedraw(FALSE);
  EXPECT_FALSE(paints(&list));
  list.SetRedraw(TRUE);
}

TEST_F(ListCtrlExTest, AutoSizeTakesTheWiderOfContentsAndHeadingButAtLeastTen) {
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 260), &host, 7));
  ASSERT_TRUE(list.AddColumn("", 0, 200));                                  // nothing anywhere
  ASSERT_TRUE(list.AddColumn("A much longer heading than its cells", 1, 3));  // the heading
  ASSERT_TRUE(list.AddColumn("X", 2, 3));                                   // the contents
  ASSERT_TRUE(list.AddItem(0, 0, ""));
  ASSERT_TRUE(list.AddItem(0, 1, "i"));
  ASSERT_TRUE(list.AddItem(0, 2, "a cell wider than its heading"));
  // Leaves the column at the measured width, so the tests below set the widths again before they
  // call AutoSizeColumns.
  const auto fit = [&](int column, int mode) {
    list.SetColumnWidth(column, mode);
    return list.GetColumnWidth(column);
  };
  const int heading = fit(1, LVSCW_AUTOSIZE_USEHEADER), contents = fit(2, LVSCW_AUTOSIZE);
  // These two conditions make the test meaningful: in column 1 the heading must really be the
  // wider part and in column 2 the contents.
  ASSERT_GT(heading, fit(1, LVSCW_AUTOSIZE));
  ASSERT_GT(contents, fit(2, LVSCW_AUTOSIZE_USEHEADER));

  // A width of 3 lies under the minimum of 10, so a column that AutoSizeColumns has handled cannot
  // still show it.
  list.SetColumnWidth(1, 3);
  list.SetColumnWidth(2, 3);
  list.AutoSizeColumns(2);  // one column: the others stay
  EXPECT_EQ(list.GetColumnWidth(2), contents);
  EXPECT_EQ(list.GetColumnWidth(1), 3);
  // The natural width of an empty column depends on the control's padding, so it is measured and
  // then raised to 10 where it is smaller.
  const int empty = std::max(fit(0, LVSCW_AUTOSIZE), fit(0, LVSCW_AUTOSIZE_USEHEADER));
  list.SetColumnWidth(0, 200);
  list.AutoSizeColumns();
  EXPECT_EQ(list.GetColumnWidth(0), std::max(empty, 10));
  EXPECT_EQ(list.GetColumnWidth(1), heading);
  EXPECT_EQ(list.GetColumnWidth(2), contents);
  EXPECT_EQ(list.GetRedrawLockCount(), 0);
}

TEST_F(ListCtrlExTest, ColumnsTakeTheirWidthTextAndSubItem) {
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 260), &host, 7));
  EXPECT_TRUE(list.AddColumn("Standard Name", 0));
  EXPECT_TRUE(list.AddColumn("B", 1, 60, 5));
  EXPECT_TRUE(list.AddColumn("C", 2, 60, -1, LVCF_TEXT | LVCF_WIDTH));  // no sub-item in the mask
  EXPECT_FALSE(list.AddColumn(UINT{64999}, 3));                          // no such string
  EXPECT_FALSE(list.AddColumn("late", -1));
  // The two refused calls must not leave a half-made column.
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
  // With no width given, the column takes its heading's width plus 15.
  EXPECT_EQ(list.GetColumnWidth(0), list.GetStringWidth("Standard Name") + 15);
  EXPECT_GT(list.GetStringWidth("Standard Name"), 30);
  LVCOLUMN column;
  column.mask = LVCF_SUBITEM;
  // By column: 0 by default, 5 as passed, and 2, the column's own index, where the mask left the
  // sub-item out and the -1 was ignored.
  const int expected[] = {0, 5, 2};
  for (int c = 0; c < 3; ++c) {
    list.GetColumn(c, &column);
    EXPECT_EQ(column.iSubItem, expected[c]) << c;
  }
}

TEST_F(ListCtrlExTest, ItemsCellsImagesAndSearches) {
  Make();
  EXPECT_TRUE(list.AddItem(0, 0, "first", 4));  // index 0 is a success
  EXPECT_TRUE(list.AddItem(1, 0, "second"));
  // Filling a cell can also set an image; row 1 was inserted without one and reads back 7 below.
  EXPECT_TRUE(list.AddItem(1, 1, "cell", 7));
  // Only column 0 inserts rows; any other column needs the row to be there.
  EXPECT_FALSE(list.AddItem(5, 1, "no row"));
  EXPECT_FALSE(list.AddItem(-1, 0, "nowhere"));
  LVITEM item;
  item.mask = LVIF_IMAGE;
  const int images[] = {4, 7};
  for (int i = 0; i < 2; ++i) {
    item.iItem = i;
    list.GetItem(&item);
    EXPECT_EQ(item.iImage, images[i]);
  }
  EXPECT_EQ(list.GetItemText(1, 1), "cell");
  EXPECT_TRUE(list.AddItem(2, 0, "first"));
  EXPECT_EQ(list.FindText("first"), 0);
  // The second argument is the row after which the search starts: after 0 it finds row 2, after 2
  // it finds nothing and does not wrap round to row 0.
  EXPECT_EQ(list.FindText("first", 0), 2);
  EXPECT_EQ(list.FindText("first", 2), -1);
  // The whole text must match, not just its beginning.
  EXPECT_EQ(list.FindText("firs"), -1);
}

TEST_F(ListCtrlExTest, DeleteItemsWithDataComparesTheWholePointer) {
  Make();
  Fill({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}});
  // Rows 0 and 2 now share one value, so both must go, while row 3 matches only in the low half
  // and must stay.
  list.SetItemData(2, Wide(0));
  list.SetItemData(3, Wide(0) & 0xFFFFFFFF);  // the same low 32 bits
  list.DeleteItemsWithData(Wide(0));
  EXPECT_EQ(Column(0), "b d");
}

// The header item of the sort column drawn alone: the arrow's base line lies at the bottom when it
// points up and at the top when it points down.
TEST(HeaderCtrlExTest, ArrowPointsUpForAscendingAndDownForDescending) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  CListCtrlEx list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), &host, 1));
  ASSERT_TRUE(list.AddColumn("Name", 0, 120));
  for (const BOOL ascending : {TRUE, FALSE}) {
    list.GetHeader().SetSortImage(0, ascending);
    CImageDC dc(120, 24);
    // The arrow's measure, two widths of a space in the font of this context, so the sampled
    // places follow the font. The check for at least 4 keeps the half-width threshold below
    // usable.
    const int o = 2 * dc.GetTextExtent(" ", 1).cx;
    ASSERT_GE(o, 4);
    DRAWITEMSTRUCT dis{ODT_HEADER, 0, 0, ODA_DRAWENTIRE, 0, list.GetHeaderCtrl()->m_hWnd, &dc, {0, 0, 120, 24}, 0};
    list.GetHeader().DrawItem(&dis);
    const int r = 120, b = 24;
    const COLORREF hi = GetSysColor(COLOR_3DHIGHLIGHT), shadow = GetSysColor(COLOR_3DSHADOW);
    int baseBottom = 0, baseTop = 0;
    // Samples a stretch o pixels wide. With o = 8 that is x from 100 to 107, at y = 16 for a base
    // at the bottom and y = 7 for one at the top, and more than 4 matching pixels count as a line.
    for (int x = r - 5 * o / 2; x < r - 3 * o / 2; ++x) {
      baseBottom += dc.GetPixel(x, b - o) == hi;
      baseTop += dc.GetPixel(x, o - 1) == shadow;
    }
    EXPECT_EQ(baseBottom > o / 2, ascending != FALSE);
    EXPECT_EQ(baseTop > o / 2, ascending == FALSE);
    EXPECT_EQ(dc.GetPixel(1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(dc.WritePng((testkit::OutputDir() / (ascending ? "sort_arrow_up.png" : "sort_arrow_down.png")).c_str()));
  }
}

TEST(ListHostTest, DialogItemAndViewHostsAttachTheHeaderAndSort) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
  AfxInitControls();
  ASSERT_TRUE(CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 200, 100, host.m_hWnd,
                             reinterpret_cast<HMENU>(UINT_PTR{41})));
  CListCtrlEx item;
  ASSERT_TRUE(item.SubclassDlgItem(41, &host));
  EXPECT_EQ(item.GetHeader().m_hWnd, item.GetHeaderCtrl()->m_hWnd);
  // No child has the id 99, so taking it over must fail.
  EXPECT_FALSE(CListCtrlEx().SubclassDlgItem(99, &host));
  // Taken over as a plain window (as data exchange does it), the list attaches its header when it
  // first sorts.
  CListCtrlEx plain;
  ASSERT_TRUE(plain.SubclassWindow(
      CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | LVS_REPORT, 0, 0, 200, 100, host.m_hWnd, reinterpret_cast<HMENU>(UINT_PTR{43}))));
  ASSERT_TRUE(plain.AddColumn("Name", 0, 100));
  plain.AddItem(0, 0, "b");
  plain.AddItem(1, 0, "a");
  // Adding columns and rows does not attach the header; the sort on the next line does.
  EXPECT_EQ(plain.GetHeader().m_hWnd, nullptr);
  EXPECT_TRUE(plain.SortTextItems(0, TRUE));
  EXPECT_EQ(plain.GetHeader().m_hWnd, plain.GetHeaderCtrl()->m_hWnd);
  EXPECT_EQ(plain.GetItemText(0, 0), "a");

  CObject* made = RUNTIME_CLASS(CListViewEx)->CreateObject();
  ASSERT_TRUE(made && made->IsKindOf(RUNTIME_CLASS(CListView)));
  auto* view = static_cast<CListViewEx*>(made);
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 100, 300, 300), &host, 42));
  EXPECT_EQ(view->GetClassName(), WC_LISTVIEW);
  // Only WS_CHILD was asked for; report mode, visibility and the border are added by the view.
  EXPECT_EQ(view->GetStyle() & (LVS_TYPEMASK | WS_VISIBLE | WS_BORDER), LVS_REPORT | WS_VISIBLE | WS_BORDER);
  EXPECT_EQ(view->GetHeader().m_hWnd, nullptr);
  // The view attaches its header on the initial update, which a frame normally sends and which is
  // sent by hand here.
  view->SendMessage(WM_INITIALUPDATE);
  EXPECT_EQ(view->GetHeader().m_hWnd, view->GetListCtrl().GetHeaderCtrl()->m_hWnd);

  CListCtrl& list = view->GetListCtrl();
  ASSERT_TRUE(view->AddColumn("Name", 0, 100));
  for (const char* name : {"b", "c", "a"}) view->AddItem(list.GetItemCount(), 0, name);
  for (const char* expected : {"a", "c"}) {  // a header click, then another
    NMHEADER click{};
    // The notification is built and passed straight to OnNotify, without mouse input. Its item
    // index is 0 from the zeroed structure.
    click.hdr = {list.GetHeaderCtrl()->m_hWnd, 0, HDN_ITEMCLICKW};
    // Starts at 1 so that the 0 checked afterwards must have been written by the handler.
    LRESULT result = 1;
    view->OnNotify(0, reinterpret_cast<LPARAM>(&click), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(list.GetItemText(0, 0), expected);
  }
  view->SetRedraw(FALSE);
  EXPECT_EQ(view->GetRedrawLockCount(), 1);
  view->SetRedraw(TRUE);
  // The repaint after the unlock has to be dispatched before pixels are read.
  testkit::PumpMessages();
  // The control paints the view: the first row's text is there.
  CRect row;
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  CClientDC dc(view);
  int text = 0;
  for (int x = row.left; x < row.left + 40; ++x)
    for (int y = row.top; y < row.bottom; ++y) text += GetRValue(dc.GetPixel(x, y)) < 100;  // dark: the text
  EXPECT_GT(text, 3);
  CairoSurfacePtr picture = AfxRenderWindow(host.m_hWnd);
  EXPECT_TRUE(WriteSurfacePng(picture.get(), (testkit::OutputDir() / "list_view_ex.png").c_str()));
  host.DestroyWindow();  // the view goes with its window
}

TEST(ListHostTest, AFrameMakesTheListViewByNameForItsDocument) {
  auto* doc = new CDocument;  // goes with its last view
  CCreateContext context;
  // The context tells the frame which view class to create at run time and which document to
  // connect it to.
  context.m_pNewViewClass = RUNTIME_CLASS(CListViewEx);
  context.m_pCurrentDoc = doc;
  auto* frame = new CFrameWnd;  // goes with its window
  ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, &context));
  POSITION pos = doc->GetFirstViewPosition();
  ASSERT_TRUE(pos);
  CView* made = doc->GetNextView(pos);
  ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CListViewEx)));
  auto* view = static_cast<CListViewEx*>(made);
  EXPECT_EQ(view->GetDocument(), doc);
  ASSERT_NE(view->GetListCtrl().GetHeaderCtrl(), nullptr);  // the control set itself up
  EXPECT_EQ(view->GetHeader().m_hWnd, nullptr);
  // Sends the initial update to the views of the frame, the step at which the header is attached.
  frame->InitialUpdateFrame(doc, TRUE);
  EXPECT_EQ(view->GetHeader().m_hWnd, view->GetListCtrl().GetHeaderCtrl()->m_hWnd);
  frame->DestroyWindow();
}

} // namespace
