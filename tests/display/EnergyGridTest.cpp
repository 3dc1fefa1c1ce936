/*
 * Creates the energy grid in a real window and checks its layout, which cells can be edited and
 * which typed energies it accepts, then tests the text conversion alone. Text is sent as
 * keystrokes to the current cell, so the typing filter and the check on leaving the cell both take
 * part. ReadEnergy is static and needs no window, so its test does without the fixture.
 */
#include <gtest/gtest.h>

#include "grid/GridFixture.h"
#include "krshared/display/DisplayResources.h"
#include "krshared/display/EnergyGridWnd.h"
#include "krshared/elements/CheckedEditCells.h"
#include "platform/gdi/SysColor.h"

namespace {

using namespace gridtest;

struct EnergyGrid : GridTest {
  CEnergyGridWnd grid;
  void Make(int cx, int cy) {
    ASSERT_TRUE(grid.CreateEx(0, GX_WND_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr));
    grid.Initialize();
    grid.SetFocus();
    testkit::PumpMessages();
  }
  // The grid's window goes first, while what the base fixture set up is still there.
  void TearDown() override {
    grid.DestroyWindow();
    GridTest::TearDown();
  }
  // Types text into a value cell and presses Enter; true when the cell was left.
  bool Enter(ROWCOL nRow, ROWCOL nCol, LPCTSTR text) {
    // A refused text keeps the cell active. Escape then drops it, so the next call starts from the
    // last accepted value.
    grid.SetCurrentCell(nRow, nCol);
    Type(grid.m_hWnd, text);
    Key(grid.m_hWnd, VK_RETURN);
    const bool left = !grid.IsActiveCurrentCell();
    if (!left) Key(grid.m_hWnd, VK_ESCAPE);
    return left;
  }
};

// The sizes fill the window exactly: a 200 wide header and three columns of 100 make 500, and four
// rows of 50 make 200.
TEST_F(EnergyGrid, SizesItsCellsFromTheWindowAndNamesTheWindows) {
  Make(500, 200);
  ASSERT_EQ(grid.GetGridRect().Size(), CSize(500, 200));
  EXPECT_EQ(grid.GetColWidth(0), 200);
  for (ROWCOL c = 1; c <= 3; ++c) EXPECT_EQ(grid.GetColWidth(c), 100) << c;
  for (ROWCOL r = 0; r <= 3; ++r) EXPECT_EQ(grid.GetRowHeight(r), 50) << r;
  EXPECT_EQ(grid.GetValueRowCol(0, 1), "K");
  EXPECT_EQ(grid.GetValueRowCol(0, 3), "M");
  EXPECT_EQ(grid.GetValueRowCol(1, 0), "High Optimized");
  EXPECT_EQ(grid.GetValueRowCol(3, 0), "Low Partial");
  EXPECT_TRUE(dynamic_cast<CNumericEditControl*>(grid.GetControl(3, 3)));
  CGXStyle m;
  grid.ComposeStyleRowCol(1, 3, &m);
  EXPECT_TRUE(m.GetReadOnly());
  EXPECT_EQ(m.GetInterior(), GetSysColor(COLOR_BTNFACE));
  CGXStyle partial;
  grid.ComposeStyleRowCol(3, 3, &partial);
  EXPECT_FALSE(partial.GetReadOnly());
}

// The large numbers guard against wrapping: 65537 cut to 16 bits would be 1 and pass as a valid
// energy.
TEST_F(EnergyGrid, EnergiesAbove40000CannotLeaveTheirCell) {
  Make(500, 200);
  struct Case { LPCTSTR typed; bool left; LPCTSTR stored; };
  for (const Case c : {Case{"40000", true, "40000"}, {"12.7", true, "12.7"}, {"+300", true, "+300"},
                       {"40001", false, nullptr}, {"+99999", false, nullptr},
                       {"99999999999999999999999", false, nullptr}, {"65537", false, nullptr}}) {
    MessageBoxService::Reset();
    EXPECT_EQ(Enter(1, 1, c.typed), c.left) << c.typed;
    const auto shown = MessageBoxService::Shown();
    // Must stop the case on a mismatch, because the refused branch reads shown[0].
    ASSERT_EQ(shown.size(), c.left ? 0u : 1u) << c.typed;
    if (c.left) {
      EXPECT_EQ(grid.GetValueRowCol(1, 1), c.stored) << c.typed;
    } else {
      CString expected;
      expected.LoadString(IDS_ENERGY_OUT_OF_RANGE);
      EXPECT_EQ(shown[0].text, expected);
      EXPECT_EQ(shown[0].Icon(), MB_ICONINFORMATION);
    }
  }
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "+300");  // the refused texts never reached the cell
  // The typing filter: no letters, no minus.
  BeepService::Reset();
  // The minus and the letter are dropped with one beep each, leaving 12.
  EXPECT_TRUE(Enter(2, 2, "1-2a"));
  EXPECT_EQ(grid.GetValueRowCol(2, 2), "12");
  EXPECT_EQ(BeepService::Sounded().size(), 2u);
}

// Anything above 40000 comes back as 40001, so callers can tell it is too large without the true
// value. 4294967297 is 2 to the power 32 plus 1 and would wrap to 1 in a DWORD. Reading stops at
// the first character that is not a digit, after an optional plus, so ".5" gives 0.
TEST(EnergyGridRead, LeadingDigitsWithoutWrapping) {
  struct Case { LPCTSTR text; DWORD energy; };
  for (const Case c : {Case{"12.7", 12}, {"", 0}, {".5", 0}, {"+99999", 40001}, {"40000", 40000},
                       {"4294967297", 40001}, {"65536", 40001}, {"7..", 7}})
    EXPECT_EQ(CEnergyGridWnd::ReadEnergy(c.text), c.energy) << c.text;
}

} // namespace
