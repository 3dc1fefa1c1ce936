/*
 * Drives the periodic table control as an owner would: creation, layout, state updates, mouse
 * clicks, options and the fitting of the symbol font. TableInOwner supplies a live table inside an
 * owner window, and CAllStates plays the state interface, whose answer decides whether an update
 * is laid out and painted. A click goes in as a sent message and comes out as a posted one, so the
 * owner's log fills only once PumpMessages has run. Expected coordinates lean on a client area of
 * 360 by 200, which 18 columns and 10 rows divide into cells of 20 pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "TableTesting.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/PaintDC.h"
#include "testkit/Testkit.h"

using namespace ptabletest;

namespace {

// Sets one state on every element box and leaves the markers; refuses when told to, after
// having set the states.
class CAllStates : public CElementStateInterface {
public:
  // Tests change this between updates; the boxes take it over only when the table next calls
  // SetStates.
  FluorescenceState m_eState = FS_NORMAL;
  BOOL m_bAccept = TRUE;
  // Mutable because SetStates is const in the interface and still has to count its calls.
  mutable int m_nCalls = 0;
  BOOL SetStates(CElementBox* const boxes) const override {
    ++m_nCalls;
    for (UINT i = 0; i < kFirstMarkerBox; ++i) boxes[i].SetState(m_eState);
    return m_bAccept;
  }
};

// The box's rectangle on a table whose boxes are 20 pixels square.
CRect Cell20(int column, int row) { return {20 * column, 20 * row, 20 * column + 19, 20 * row + 19}; }

// Halves the inclusive edges and rounds down: cell (7, 3) spans 140 to 159 and 60 to 79, so its
// centre is (149, 69).
CPoint CentreOf(const CRect& rc) { return rc.CenterPoint(); }

// Sent, so the table's handler has finished when this returns, while whatever it posted still
// waits in the queue. No button-up follows: the press alone has to produce the click. The point is
// in the table's client coordinates.
LRESULT Click(CPeriodicTable& table, CPoint pt) {
  return table.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

} // namespace

TEST(PeriodicTableConstruction, EveryBoxStartsWithoutIndexInThePartialState) {
  CPeriodicTable table;
  for (UINT i = 0; i < kElementBoxCount; ++i) {
    EXPECT_EQ(table.GetElement(i).GetIndex(), -1) << i;
    EXPECT_EQ(table.GetElement(i).GetState(), FS_PARTIAL) << i;
  }
  EXPECT_EQ(table.GetStateInterface(), nullptr);
  EXPECT_EQ(table.GetNotifyWnd(), nullptr);
}

TEST(PeriodicTableConstruction, BoxesOutsideTheTableAreInvalidArguments) {
  CPeriodicTable table;
  // The count itself is the first index past the end; the next line tries the value that -1
  // becomes as a UINT.
  EXPECT_NE(testkit::Catch<CInvalidArgException>([&] { table.GetElement(kElementBoxCount); }), nullptr);
  EXPECT_NE(testkit::Catch<CInvalidArgException>([&] { table.GetElement(0xFFFFFFFFu); }), nullptr);
}

TEST(PeriodicTableConstruction, SymbolFontIsTheSystemFontUntilItIsFitted) {
  CPeriodicTable table;
  LOGFONT lfTable, lfSystem;
  table.GetSymbolFont()->GetLogFont(&lfTable);
  GetStockObject(SYSTEM_FONT)->GetObject(sizeof(LOGFONT), &lfSystem);
  EXPECT_EQ(lfTable.lfHeight, lfSystem.lfHeight);
  EXPECT_EQ(lfTable.lfWidth, lfSystem.lfWidth);
  EXPECT_STREQ(lfTable.lfFaceName, lfSystem.lfFaceName);
}

TEST(PeriodicTableCreation, MakesTheWindowOfItsClassAndEveryBox) {
  TableInOwner t;
  EXPECT_EQ(t.table.GetClassName(), "CPeriodicTable");
  CString strName;
  t.table.GetWindowText(strName);
  EXPECT_EQ(strName, "CPeriodicTable");
  // The helper passes only WS_VISIBLE, so both of these styles must have been added by Create
  // itself.
  EXPECT_EQ(t.table.GetStyle() & (WS_CHILD | WS_CLIPCHILDREN), WS_CHILD | WS_CLIPCHILDREN);
  // Nobody called SetNotifyWnd: the table took the parent as the window to notify.
  EXPECT_EQ(t.table.GetNotifyWnd(), &t.owner);
  for (UINT i = 0; i < kElementBoxCount; ++i) EXPECT_EQ(t.table.GetElement(i).GetIndex(), static_cast<int>(i));
  LOGFONT lf;
  t.table.GetSymbolFont()->GetLogFont(&lf);
  EXPECT_STREQ(lf.lfFaceName, "Arial");  // fitted at creation
  EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
}

TEST(PeriodicTableCreation, FailsWithoutParentWindow) {
  CPeriodicTable table;
  CRect rc(0, 0, 360, 200);
  EXPECT_FALSE(table.Create(WS_VISIBLE, rc, nullptr, 1));
  EXPECT_EQ(table.GetSafeHwnd(), nullptr);
}

TEST(PeriodicTableCreation, ReportsTheSizeTheFontNeedsAndKeepsItsOwn) {
  // What box 0 of a created table needs with the system font, the font at creation.
  TableInOwner reference;
  LOGFONT lfSystem;
  GetStockObject(SYSTEM_FONT)->GetObject(sizeof(LOGFONT), &lfSystem);
  CDC measuring;
  const CSize box = reference.table.GetElement(0).RectSizeFromFont(&measuring, &reference.table, &lfSystem);
  // A width of zero would make the expected rectangle below collapse, so the test stops here
  // instead of comparing nonsense.
  ASSERT_GT(box.cx, 0);

  COwnerWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
  CPeriodicTable table;
  // The setter returns the previous value, here the default FALSE.
  EXPECT_FALSE(table.SetAutosizeRect(TRUE));
  CRect rc(10, 20, 370, 220);
  ASSERT_TRUE(table.Create(WS_VISIBLE, rc, &owner, 7));
  // Create writes the wanted size back into rc and leaves its top-left corner alone. With a box of
  // 12 by 16, for example, 18 columns and 10 rows would give a right edge of 10 + 216 = 226 and a
  // bottom of 20 + 160 = 180.
  EXPECT_EQ(rc, CRect(10, 20, 10 + 18 * box.cx, 20 + 10 * box.cy));
  CRect rcClient;
  table.GetClientRect(rcClient);
  // The window itself still has the size passed in, 370 - 10 by 220 - 20; applying the wanted size
  // is left to the caller.
  EXPECT_EQ(rcClient.Size(), CSize(360, 200));

  CPeriodicTable fixed;  // the option is off by default
  CRect rcFixed(10, 20, 370, 220);
  ASSERT_TRUE(fixed.Create(WS_VISIBLE, rcFixed, &owner, 8));
  EXPECT_EQ(rcFixed, CRect(10, 20, 370, 220));
}

// The wanted size is worked out before the boxes are made, and they are made at it: when the
// state interface refuses the first update no layout follows, and the boxes keep that rectangle.
TEST(PeriodicTableCreation, MakesTheBoxesAtTheWantedRectangle) {
  CAllStates refusing;
  refusing.m_bAccept = FALSE;
  COwnerWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
  CPeriodicTable table;
  table.SetAutosizeRect(TRUE);
  CRect rc(10, 20, 370, 220);
  ASSERT_TRUE(table.Create(WS_VISIBLE, rc, &owner, 7, nullptr, &refusing));
  // If the wanted rectangle equalled the one passed in, the loop below could not tell which of the
  // two the boxes were made at.
  ASSERT_NE(rc, CRect(10, 20, 370, 220));
  for (const UINT i : {0u, 50u, 106u}) EXPECT_EQ(table.GetElement(i).GetContainerRect(), rc) << i;
  table.DestroyWindow();
  owner.DestroyWindow();
}

// A box's index is its atomic number minus one, so iron (26) is box 25 at column 7, row 3, which
// is the rectangle (140, 60, 159, 79). The 15 boxes from lanthanum to lutetium fill columns 3 to
// 17 of row 8, and hafnium then resumes row 5 at column 3. The markers stand in column 2, just
// left of where those series belong or are drawn.
TEST(PeriodicTableLayout, BoxesOf360By200AreTwentyPixelsSquare) {
  TableInOwner t(360, 200);
  const struct {
    UINT box;
    int column, row;
  } cases[] = {
      {0, 0, 0},     // hydrogen
      {1, 17, 0},    // helium
      {2, 0, 1},     // lithium
      {4, 12, 1},    // boron
      {25, 7, 3},    // iron
      {55, 1, 5},    // barium
      {56, 3, 8},    // lanthanum
      {70, 17, 8},   // lutetium
      {71, 3, 5},    // hafnium
      {87, 1, 6},    // radium
      {88, 3, 9},    // actinium
      {102, 17, 9},  // lawrencium
      {103, 2, 5},   {104, 2, 6}, {105, 2, 8}, {106, 2, 9},  // markers
  };
  for (const auto& c : cases)
    EXPECT_EQ(t.table.GetElement(c.box).GetContainerRect(), Cell20(c.column, c.row)) << "box " << c.box;
  // Written out as numbers so that a mistake in Cell20 cannot hide one in the layout.
  EXPECT_EQ(t.table.GetElement(0).GetContainerRect(), CRect(0, 0, 19, 19));
  EXPECT_EQ(t.table.GetElement(102).GetContainerRect(), CRect(340, 180, 359, 199));
}

TEST(PeriodicTableLayout, EveryBoxHasACellOfItsOwnAndRowSevenStaysEmpty) {
  TableInOwner t(360, 200);
  std::set<std::pair<int, int>> cells;
  for (UINT i = 0; i < kElementBoxCount; ++i) {
    const CRect rc = t.table.GetElement(i).GetContainerRect();
    // Asserted first because the divisions by 20 below name a cell only if the corner lies exactly
    // on the grid.
    ASSERT_EQ(rc.left % 20, 0);
    ASSERT_EQ(rc.top % 20, 0);
    EXPECT_NE(rc.top / 20, 7) << i;
    // insert reports false in second when the pair is already in the set, which means that two
    // boxes share a column and row.
    EXPECT_TRUE(cells.insert({rc.left / 20, rc.top / 20}).second) << "box " << i << " shares its cell";
  }
}

TEST(PeriodicTableLayout, BoxesTileAnySizeEdgeToEdge) {
  // None of these widths divides by 18. At 17 by 9 there are fewer pixels than columns and rows,
  // so some boxes have to come out empty, and their edges must still meet.
  for (const CSize size : {CSize(100, 50), CSize(361, 207), CSize(17, 9)}) {
    TableInOwner t(size.cx, size.cy);
    // Row 3 is full: each box starts where the one before ends, the last at the client's edge.
    for (UINT i = 18; i < 35; ++i)
      EXPECT_EQ(t.table.GetElement(i).GetContainerRect().right + 1, t.table.GetElement(i + 1).GetContainerRect().left);
    // Right and bottom are inclusive, hence the minus one: for a width of 361 the last column ends
    // at 360.
    EXPECT_EQ(t.table.GetElement(35).GetContainerRect().right, size.cx - 1) << size.cx;
    EXPECT_EQ(t.table.GetElement(102).GetContainerRect().bottom, size.cy - 1) << size.cy;
  }
}

TEST(PeriodicTableLayout, ResizingLaysTheBoxesOutAgain) {
  TableInOwner t(360, 200);
  // Moving the window is enough, with no explicit layout call. The cells shrink to 180 / 18 = 10
  // pixels, so box 102 in column 17, row 9 starts at (170, 90).
  t.table.MoveWindow(0, 0, 180, 100);
  EXPECT_EQ(t.table.GetElement(0).GetContainerRect(), CRect(0, 0, 9, 9));
  EXPECT_EQ(t.table.GetElement(102).GetContainerRect(), CRect(170, 90, 179, 99));
}

TEST(PeriodicTableLayout, SetControlRectMovesTheWindowAndReturnsThePreviousPlace) {
  CPeriodicTable unborn;
  // Without a window there is no previous place to report, so the result is the empty rectangle.
  EXPECT_EQ(unborn.SetControlRect(CRect(0, 0, 10, 10)), CRect());

  TableInOwner t(360, 200);
  EXPECT_EQ(t.table.SetControlRect(CRect(5, 5, 185, 105)), CRect(0, 0, 360, 200));
  CRect rc;
  t.table.GetWindowRect(rc);
  // GetWindowRect answers in screen coordinates, whereas SetControlRect takes and returns the
  // owner's client coordinates.
  t.owner.ScreenToClient(rc);
  EXPECT_EQ(rc, CRect(5, 5, 185, 105));
  // Boxes are placed relative to the table, so its offset of (5, 5) does not appear: 7 * 10 = 70
  // and 3 * 10 = 30.
  EXPECT_EQ(t.table.GetElement(25).GetContainerRect(), CRect(70, 30, 79, 39));
}

TEST(PeriodicTableStates, WithoutInterfaceTheMeasurableRangeIsPartial) {
  TableInOwner t;
  for (UINT i = 0; i < kElementBoxCount; ++i) {
    // Boxes 8 to 91 are fluorine to uranium. The marker test comes first, since the markers'
    // indexes also lie above 91 and would otherwise be expected as unmeasured.
    const FluorescenceState expected = i >= kFirstMarkerBox ? FS_LABEL : (i >= 8 && i <= 91) ? FS_PARTIAL : FS_UNMEASURED;
    EXPECT_EQ(t.table.GetElement(i).GetState(), expected) << "box " << i;
  }
}

TEST(PeriodicTableStates, TheInterfaceSetsTheStatesAndTheTableRepaintsAtOnce) {
  CAllStates states;
  TableInOwner t(360, 200, &states);
  // Create has already asked the interface once, before any message was pumped.
  EXPECT_EQ(states.m_nCalls, 1);
  testkit::PumpMessages();
  const CRect rcFace = t.table.GetElement(25).GetFaceRect();
  EXPECT_EQ(ShownPixel(t.owner, rcFace.left, rcFace.top), AfxGetPanelColors().crFace);

  states.m_eState = FS_BLACK_ON_GREEN;
  EXPECT_EQ(t.table.SendMessage(1034), TRUE);  // WM_USER + 10, by number as owners send it
  EXPECT_EQ(t.table.GetElement(25).GetState(), FS_BLACK_ON_GREEN);
  EXPECT_EQ(ShownPixel(t.owner, rcFace.left, rcFace.top), RGB(0, 255, 0));  // no pump: painted already
  // FS_PARTIAL is the state each box is constructed with; the table labels the markers itself only
  // when it has no interface.
  EXPECT_EQ(t.table.GetElement(kFirstMarkerBox).GetState(), FS_PARTIAL);  // the interface left it
}

TEST(PeriodicTableStates, ARefusedUpdateKeepsWhatTheInterfaceSetAndDoesNotRepaint) {
  CAllStates states;
  TableInOwner t(360, 200, &states);
  testkit::PumpMessages();
  const CRect rcFace = t.table.GetElement(25).GetFaceRect();
  states.m_eState = FS_EXCLUDED;
  states.m_bAccept = FALSE;
  // Calls the handler directly and gets the interface's refusal back as the result.
  EXPECT_EQ(t.table.OnUpdateElementStates(0, 0), FALSE);
  EXPECT_EQ(t.table.GetElement(25).GetState(), FS_EXCLUDED);
  // No part of the window is waiting to be painted. Pumping afterwards shows the same on screen:
  // the pixel keeps the face colour of FS_NORMAL although the box is already FS_EXCLUDED.
  EXPECT_FALSE(t.table.GetUpdateRect(nullptr));
  testkit::PumpMessages();
  EXPECT_EQ(ShownPixel(t.owner, rcFace.left, rcFace.top), AfxGetPanelColors().crFace);
}

TEST(PeriodicTableStates, ReplacingTheInterfaceTakesEffectAtTheNextUpdate) {
  TableInOwner t;
  CAllStates states;
  states.m_eState = FS_OPTIMAL;
  t.table.SetStateInterface(&states);
  EXPECT_EQ(t.table.GetStateInterface(), &states);
  // Setting the interface calls nothing on it, so iron keeps its default state until the update
  // message arrives.
  EXPECT_EQ(t.table.GetElement(25).GetState(), FS_PARTIAL);
  t.table.SendMessage(PTM_UPDATESTATES);
  EXPECT_EQ(t.table.GetElement(25).GetState(), FS_OPTIMAL);
}

TEST(PeriodicTableStates, ARefusalInsideCreateLeavesTheTableUnlaidButCreated) {
  CAllStates states;
  states.m_bAccept = FALSE;
  TableInOwner t(360, 200, &states);
  EXPECT_NE(t.table.GetSafeHwnd(), nullptr);
  // Every box is made at the table's whole rectangle and gets its own cell only in the layout, so
  // a box still holding rcWanted proves that no layout ran.
  EXPECT_EQ(t.table.GetElement(102).GetContainerRect(), t.rcWanted);  // not laid out
  t.table.MoveWindow(0, 0, 180, 100);  // and resizing does not lay it out either
  EXPECT_EQ(t.table.GetElement(102).GetContainerRect(), t.rcWanted);
}

TEST(PeriodicTableClicks, ElementBoxesPostTheirIndexAndOthersNothing) {
  TableInOwner t;
  // In the default states only the partial boxes answer a click. The cases take both ends of that
  // range, a neighbour just outside each kind, and places where no box lies.
  const struct {
    const char* what;
    CPoint point;
    std::vector<WPARAM> posted;
  } cases[] = {
      {"iron", CentreOf(Cell20(7, 3)), {25}},
      {"iron's bottom-right pixel", CPoint(159, 79), {25}},
      {"fluorine, first partial", CentreOf(Cell20(16, 1)), {8}},
      {"uranium, last partial", CentreOf(Cell20(6, 9)), {91}},
      {"oxygen, unmeasured", CentreOf(Cell20(15, 1)), {}},
      {"lawrencium, unmeasured", CentreOf(Cell20(17, 9)), {}},
      {"a marker", CentreOf(Cell20(2, 5)), {}},
      {"the gap row", CentreOf(Cell20(5, 7)), {}},
      {"the empty middle", CentreOf(Cell20(8, 1)), {}},
  };
  for (const auto& c : cases) {
    // The owner's log keeps growing, so what the previous case posted has to go first.
    t.owner.m_clicks.clear();
    Click(t.table, c.point);
    // Checked before pumping: a notification sent directly would already be in the log.
    EXPECT_TRUE(t.owner.m_clicks.empty()) << c.what << ": posted, not sent";
    testkit::PumpMessages();
    EXPECT_EQ(t.owner.m_clicks, c.posted) << c.what;
  }
}

TEST(PeriodicTableClicks, EveryRaisedStateReacts) {
  CAllStates states;
  TableInOwner t(360, 200, &states);
  // Counts through the enumeration, so its values must stay consecutive from FS_POOR to
  // FS_BLACK_ON_GREEN; the label and unmeasured states lie below that range.
  for (int s = FS_POOR; s <= FS_BLACK_ON_GREEN; ++s) {
    states.m_eState = static_cast<FluorescenceState>(s);
    t.table.SendMessage(PTM_UPDATESTATES);
    t.owner.m_clicks.clear();
    Click(t.table, CentreOf(Cell20(0, 0)));
    testkit::PumpMessages();
    // The braces make a vector with the single entry 0, hydrogen's index, and not an empty one.
    EXPECT_EQ(t.owner.m_clicks, std::vector<WPARAM>{0}) << "state " << s;
  }
}

TEST(PeriodicTableClicks, GoToTheNotifyWindowAndNowhereWithoutOne) {
  TableInOwner t;
  COwnerWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  t.table.SetNotifyWnd(&other);
  Click(t.table, CentreOf(Cell20(7, 3)));
  testkit::PumpMessages();
  EXPECT_TRUE(t.owner.m_clicks.empty());
  EXPECT_EQ(other.m_clicks, std::vector<WPARAM>{25});

  t.table.SetNotifyWnd(nullptr);
  Click(t.table, CentreOf(Cell20(7, 3)));
  testkit::PumpMessages();
  // Still the one click from before: with no notify window the table does not fall back on its
  // parent.
  EXPECT_EQ(other.m_clicks.size(), 1u);
  EXPECT_TRUE(t.owner.m_clicks.empty());
}

TEST(PeriodicTableOptions, SettersReturnThePreviousValue) {
  // Pointers to the getter and setter of each option let one loop run the same checks on all four.
  const struct {
    const char* name;
    BOOL (CPeriodicTable::*get)() const;
    BOOL (CPeriodicTable::*set)(BOOL);
    BOOL initial;
  } options[] = {
      {"auto-hide", &CPeriodicTable::GetAutoHide, &CPeriodicTable::SetAutoHide, FALSE},
      {"auto-size font", &CPeriodicTable::GetAutosizeFont, &CPeriodicTable::SetAutosizeFont, TRUE},
      {"auto-size rectangle", &CPeriodicTable::GetAutosizeRect, &CPeriodicTable::SetAutosizeRect, FALSE},
      {"keyboard control", &CPeriodicTable::GetKeyboardControl, &CPeriodicTable::SetKeyboardControl, TRUE},
  };
  for (const auto& o : options) {
    // A new table for each option, so that the defaults hold again and a change to one option
    // cannot mask another.
    CPeriodicTable table;
    EXPECT_EQ((table.*o.get)(), o.initial) << o.name;
    EXPECT_EQ((table.*o.set)(!o.initial), o.initial) << o.name;
    EXPECT_EQ((table.*o.get)(), !o.initial) << o.name;
    // Setting the same value again must return the stored value, no longer the default.
    EXPECT_EQ((table.*o.set)(!o.initial), !o.initial) << o.name;
    // The others keep their values.
    for (const auto& other : options)
      if (&other != &o) {
        EXPECT_EQ((table.*other.get)(), other.initial) << o.name << " changed " << other.name;
      }
  }
}

TEST(PeriodicTableFont, WithoutAutosizeTheSymbolFontStays) {
  TableInOwner t;
  // Returns TRUE, the default. The font was already fitted to Arial at creation, and that fitted
  // font is what has to stay.
  EXPECT_TRUE(t.table.SetAutosizeFont(FALSE));
  EXPECT_FALSE(t.table.GetAutosizeFont());
  LOGFONT before, after;
  t.table.GetSymbolFont()->GetLogFont(&before);
  CFont courier;
  // CreatePointFont takes tenths of a point, so this is 24 points, a size that would show up
  // clearly in lfHeight.
  courier.CreatePointFont(240, "Courier New");
  t.table.SetSymbolFont(&courier, TRUE);
  t.table.GetSymbolFont()->GetLogFont(&after);
  EXPECT_EQ(after.lfHeight, before.lfHeight);
  EXPECT_STREQ(after.lfFaceName, before.lfFaceName);
}

TEST(PeriodicTableFont, WithAutosizeANewFaceIsFittedAndShown) {
  TableInOwner t;
  // Gets the first paint out of the way, so that the check at the end concerns only what
  // SetSymbolFont leaves behind.
  testkit::PumpMessages();
  CFont courier;
  courier.CreatePointFont(480, "Courier New");
  t.table.SetSymbolFont(&courier, TRUE);
  LOGFONT lf;
  t.table.GetSymbolFont()->GetLogFont(&lf);
  EXPECT_STREQ(lf.lfFaceName, "Courier New");
  // Fitted to hydrogen's box from the system font's size, not the 48 points given.
  CClientDC dc(&t.table);
  const CSize need = t.table.GetElement(0).RectSizeFromFont(&dc, &t.table, &lf);
  // Hydrogen's rectangle runs from 0 to 19, which CRect arithmetic counts as 19 wide and high
  // although it covers 20 pixels.
  EXPECT_LE(need.cx, 19);
  EXPECT_LE(need.cy, 19);
  EXPECT_FALSE(t.table.GetUpdateRect(nullptr)) << "bRedraw painted the table at once";
}

TEST(PeriodicTableFont, AFontSetBeforeCreationIsFittedAtCreation) {
  CPeriodicTable table;
  CFont courier;
  courier.CreatePointFont(100, "Courier New");
  table.SetSymbolFont(&courier, TRUE);  // no window yet: nothing to draw on

  COwnerWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 240, nullptr, nullptr));
  CRect rc(0, 0, 360, 200);
  ASSERT_TRUE(table.Create(WS_VISIBLE, rc, &owner, 1));
  LOGFONT lf;
  table.GetSymbolFont()->GetLogFont(&lf);
  // The face set before creation survives it; without one, creation would have fitted Arial.
  EXPECT_STREQ(lf.lfFaceName, "Courier New");
  EXPECT_GT(lf.lfHeight, 0);
}
