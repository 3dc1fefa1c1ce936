// The units browser in a dialog, driven with posted keys, clicks and menu choices: the built-in
// rows locked and grey, renames, the append row, deletion and its refusal, the context menu,
// pasted text meeting the checks typing meets; and the unit combo-box cell.
#include <gtest/gtest.h>

#include "UnitsDialog.h"
#include "grid/GridFixture.h"
#include "krshared/units/UnitComboBox.h"
#include "krshared/units/UnitResources.h"
#include "platform/wnd/Clipboard.h"

using namespace gridtest;
using unitstest::CUnitsDlg;
using unitstest::UnitsOf;
using unitstest::UnitsTemplate;

namespace {

const CString kNameTaken = "A unit named %s already exists. Pick another name.";
const CString kCantDelete = "Sorry, you can't delete %, PPM, or weight fraction.";

CString Formatted(const CString& format, const char* arg) {
  CString text;
  text.Format(format, arg);
  return text;
}

void SetClipboardText(const char* text) {
  CClipboard clipboard;
  ASSERT_TRUE(clipboard.Empty());
  ASSERT_TRUE(clipboard.SetText(text));
}

struct UnitsBrowser : GridTest {
  CUnitConfig m_config{0};
  std::unique_ptr<CUnitsDlg> m_dlg;

  void SetUp() override {
    GridTest::SetUp();
    GXRegisterGridClass();
    m_config.Add("mg", 1000.0);
    m_config.Add("ug", 1e6 * 1000.0);
    m_dlg = std::make_unique<CUnitsDlg>(&m_config);
    ASSERT_TRUE(m_dlg->CreateIndirect(UnitsTemplate()));
    testkit::PumpMessages();
  }
  void TearDown() override {
    if (m_dlg && m_dlg->m_hWnd) m_dlg->DestroyWindow();
    m_dlg.reset();
    GridTest::TearDown();
  }
  CUnitsBrowserWnd& Browser() { return m_dlg->m_browser; }
  HWND Top() { return m_dlg->m_hWnd; }
  // Types text into a cell and leaves its row (up from the append row, else down).
  void Enter(ROWCOL nRow, ROWCOL nCol, const char* text) {
    ASSERT_TRUE(Browser().SetCurrentCell(nRow, nCol));
    Type(Top(), text);
    Key(Top(), Browser().IsAppendRow(nRow) ? VK_UP : VK_RETURN);
  }
  CPoint InDialog(ROWCOL nRow, ROWCOL nCol) {
    CPoint pt = CellPoint(Browser(), nRow, nCol);
    Browser().ClientToScreen(&pt);
    m_dlg->ScreenToClient(&pt);
    return pt;
  }
  void RightClick(ROWCOL nRow, ROWCOL nCol) { Click(Top(), InDialog(nRow, nCol), WM_RBUTTONDOWN, MK_RBUTTON); }
};

} // namespace

TEST_F(UnitsBrowser, ShowsEveryUnitWithTheBuiltInRowsGreyAndLocked) {
  CUnitsBrowserWnd& b = Browser();
  EXPECT_EQ(b.GetRowCount(), 6u);  // five units and the append row
  EXPECT_EQ(b.GetColCount(), 2u);
  EXPECT_EQ(b.GetValueRowCol(0, 1), "Name");
  EXPECT_EQ(b.GetValueRowCol(0, 2), "Conversion");
  const char* names[] = {"%", "ppm", "wtfrac", "mg", "ug"};
  const char* factors[] = {"100", "1e+06", "1", "1000", "1e+09"};
  for (ROWCOL r = 1; r <= 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(b.GetValueRowCol(r, 1), names[r - 1]);
    EXPECT_EQ(b.GetValueRowCol(r, 2), factors[r - 1]);
    for (ROWCOL c = 1; c <= 2; ++c) {
      CGXStyle style;
      b.ComposeStyleRowCol(r, c, &style);
      EXPECT_EQ(b.IsReadOnlyCell(r, c), r <= 3);
      EXPECT_EQ(style.GetInterior() == RGB(192, 192, 192), r <= 3);
    }
    CGXStyle conversion;
    b.ComposeStyleRowCol(r, 2, &conversion);
    EXPECT_EQ(conversion.GetControl() == 24903, r > 3);
  }
  // Typing on a built-in row changes nothing.
  Enter(2, 1, "mass");
  Enter(2, 2, "5");
  EXPECT_EQ(UnitsOf(b.GetUnits())[1], std::make_pair(std::string("ppm"), 1e6));
  // The widths: row headers 20, names 160, the conversion column fills the rest.
  CRect rc = b.GetGridRect();
  EXPECT_EQ(b.GetColWidth(0), 20);
  EXPECT_EQ(b.GetColWidth(1), 160);
  EXPECT_EQ(b.GetColWidth(2), rc.Width() - 180 - 1);
}

TEST_F(UnitsBrowser, WithoutAConfigurationOnlyTheBuiltInUnitsAndNoControlToTakeOver) {
  CUnitsBrowserWnd plain, fromNull(nullptr);
  for (CUnitsBrowserWnd* b : {&plain, &fromNull}) {
    EXPECT_EQ(UnitsOf(b->GetUnits()), UnitsOf(CUnitConfig(0)));
    EXPECT_FALSE(b->Initialize(m_dlg.get(), 9999));  // the dialog has no such control
    EXPECT_FALSE(b->Initialize(nullptr, unitstest::IDC_UNITS));
  }
  // The browser's copy is its own: the configuration it was made from stays as it was.
  Enter(4, 1, "mg/kg");
  EXPECT_EQ(m_config.GetAt(3)->GetName(), "mg");
}

TEST_F(UnitsBrowser, RenamesAUserUnitUnlessTheNameIsTaken) {
  struct Case {
    const char* typed;
    const char* kept;     // the name afterwards
    bool warned;
  } cases[] = {
      {"ppm", "mg", true},       // a built-in name
      {"ug", "mg", true},        // another user unit's
      {"mg", "mg", false},       // its own name again: nothing stored, nothing said
      {"mg/kg", "mg/kg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MessageBoxService::Reset();
    Enter(4, 1, c.typed);
    const auto shown = MessageBoxService::Shown();
    ASSERT_EQ(shown.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(shown[0].text, Formatted(kNameTaken, c.typed));
      Key(Top(), VK_ESCAPE);  // the refused record is forgotten
    }
    EXPECT_EQ(Browser().GetUnits().GetAt(3)->GetName(), c.kept);
    EXPECT_EQ(Browser().GetUnits().GetSize(), 5);
  }
  Enter(5, 2, "250.5");
  EXPECT_EQ(Browser().GetUnits().GetAt(4)->GetConversion(), 250.5);
}

TEST_F(UnitsBrowser, TheAppendRowAddsAUnitAndARefusedOneLeavesNothing) {
  // Only the name typed: the unit was made with the factor 1 before the name was stored.
  Enter(6, 1, "Ag");
  EXPECT_EQ(UnitsOf(Browser().GetUnits()).back(), std::make_pair(std::string("Ag"), 1.0));
  EXPECT_EQ(Browser().GetRowCount(), 7u);
  // A name and a factor in the new append row.
  ASSERT_TRUE(Browser().SetCurrentCell(7, 1));
  Type(Top(), "Cu");
  Key(Top(), VK_TAB);
  Type(Top(), "63.5");
  Key(Top(), VK_UP);
  EXPECT_EQ(UnitsOf(Browser().GetUnits()).back(), std::make_pair(std::string("Cu"), 63.5));
  // A taken name in the append row: refused, and no nameless unit is left behind.
  Enter(8, 1, "wtfrac");
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, Formatted(kNameTaken, "wtfrac"));
  Key(Top(), VK_ESCAPE);
  EXPECT_EQ(Browser().GetUnits().GetSize(), 7);
  EXPECT_EQ(Browser().GetUnits().Find(""), nullptr);
  EXPECT_EQ(Browser().GetRowCount(), 8u);
}

TEST_F(UnitsBrowser, DeletingBuiltInUnitsIsRefusedAndOnlyTheCoveredUnitsGo) {
  CUnitsBrowserWnd& b = Browser();
  // Rows 3 to 4 selected: row 3 is "wtfrac".
  b.SelectRange(CGXRange().SetRows(3, 4));
  b.SetCurrentCell(4, 1);
  Key(Top(), VK_DELETE);
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, kCantDelete);
  EXPECT_EQ(MessageBoxService::Shown()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(b.GetUnits().GetSize(), 5);
  // Spans asked for directly are checked as well, whatever is selected.
  b.ClearSelection();
  BOOL ok = TRUE;
  b.DeleteRows({1}, {1}, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(b.GetUnits().GetSize(), 5);

  // A span from the last unit through the append row (and past it) deletes that unit only.
  b.DeleteRows({5}, {9}, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(UnitsOf(b.GetUnits()).back().first, "mg");
  EXPECT_EQ(b.GetRowCount(), 5u);
  EXPECT_EQ(b.GetValueRowCol(4, 1), "mg");
  // The append row alone covers nothing.
  b.DeleteRows({5}, {5}, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(b.GetUnits().GetSize(), 4);
}

TEST_F(UnitsBrowser, SpansInAnyOrderOrOverlappingDeleteEachUnitOnce) {
  BOOL ok = FALSE;
  Browser().DeleteRows({5, 4, 4}, {6, 4, 5}, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(UnitsOf(Browser().GetUnits()), UnitsOf(CUnitConfig(0)));
  EXPECT_EQ(Browser().GetRowCount(), 4u);
}

TEST_F(UnitsBrowser, TheContextMenuActsOnTheClickedRowAndLocksTheBuiltInOnes) {
  CUnitsBrowserWnd& b = Browser();
  // Delete from the menu of a built-in row is grey: choosing it sends nothing.
  PopupMenuService::ScriptChoice(ID_UNITS_DELETE);
  RightClick(2, 1);
  ASSERT_EQ(PopupMenuService::Shown().size(), 1u);
  EXPECT_TRUE(b.IsRowSelected(2));
  EXPECT_TRUE(m_dlg->m_commands.empty());
  EXPECT_EQ(b.GetUnits().GetSize(), 5);

  // Another row clicked: the selection moves to it, Copy reaches the dialog and copies the row.
  PopupMenuService::ScriptChoice(ID_EDIT_COPY);
  RightClick(4, 2);
  EXPECT_FALSE(b.IsRowSelected(2));
  EXPECT_TRUE(b.IsRowSelected(4));
  ASSERT_EQ(m_dlg->m_commands, std::vector<UINT>{ID_EDIT_COPY});
  CString copied;
  CClipboard().GetText(copied);
  EXPECT_EQ(copied, "mg\t1000");

  // Paste from the menu writes the clicked row, through the same checks as typing.
  SetClipboardText("mg2\t5");
  ASSERT_TRUE(b.SetCurrentCell(4, 1));
  PopupMenuService::ScriptChoice(ID_EDIT_PASTE);
  RightClick(4, 1);
  EXPECT_EQ(m_dlg->m_commands.back(), ID_EDIT_PASTE);
  EXPECT_EQ(UnitsOf(b.GetUnits())[3], std::make_pair(std::string("mg2"), 5.0));

  // Delete on a user row deletes its unit.
  PopupMenuService::ScriptChoice(ID_UNITS_DELETE);
  RightClick(5, 1);
  EXPECT_EQ(m_dlg->m_commands.back(), ID_UNITS_DELETE);
  EXPECT_EQ(UnitsOf(b.GetUnits()).back().first, "mg2");
  EXPECT_EQ(b.GetRowCount(), 5u);
  EXPECT_TRUE(MessageBoxService::Shown().empty());
}

TEST_F(UnitsBrowser, PastedTextMeetsTheChecksTypedTextMeets) {
  struct Case {
    const char* name;
    ROWCOL row, col;  // where it is pasted
    const char* text;
    std::vector<std::pair<std::string, double>> after;  // the user units afterwards
    const char* warning;  // the box shown, or null
    bool beep;            // a cell control refused a value
  } cases[] = {
      {"renamed and refactored", 4, 1, "mg/kg\t2000", {{"mg/kg", 2000}, {"ug", 1e9}}, nullptr, false},
      {"appended rows", 6, 1, "Cu\t63.5\r\nZn\t65.4", {{"mg", 1000}, {"ug", 1e9}, {"Cu", 63.5}, {"Zn", 65.4}}, nullptr, false},
      {"a taken name stops the paste there", 6, 1, "Cu\t63.5\r\nppm\t3\r\nZn\t1",
       {{"mg", 1000}, {"ug", 1e9}, {"Cu", 63.5}}, "A unit named ppm already exists. Pick another name.", false},
      {"built-in rows untouched", 1, 1, "gram\t5\r\nkg\t6\r\nlb\t7\r\nmg2\t8", {{"mg2", 8}, {"ug", 1e9}}, nullptr, false},
      {"a factor the number cell refuses", 4, 1, "mg3\t12x", {{"mg", 1000}, {"ug", 1e9}}, nullptr, true},
      {"a refused factor in the append row", 6, 1, "Cu\tabc", {{"mg", 1000}, {"ug", 1e9}}, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetClipboardText(c.text);
    ASSERT_TRUE(Browser().SetCurrentCell(c.row, c.col));
    Key(Top(), 'V', false, true);
    auto units = UnitsOf(Browser().GetUnits());
    units.erase(units.begin(), units.begin() + 3);
    EXPECT_EQ(units, c.after);
    EXPECT_EQ(UnitsOf(Browser().GetUnits()).size(), c.after.size() + 3);
    const auto shown = MessageBoxService::Shown();
    ASSERT_EQ(shown.size(), c.warning ? 1u : 0u);
    if (c.warning) EXPECT_EQ(shown[0].text, c.warning);
    EXPECT_EQ(!BeepService::Sounded().empty(), c.beep);
    EXPECT_EQ(Browser().GetRowCount(), c.after.size() + 4);
    EXPECT_EQ(Browser().GetUnits().Find(""), nullptr);
  }
}

TEST(UnitComboBox, AnEmptiedCellBecomesPercentAndAnyTextIsAccepted) {
  GXRegisterGridClass();
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(2, 1));
  auto* combo = new CUnitComboBox(&grid, 24897, 24898, GXCOMBO_TEXTFIT);
  EXPECT_TRUE(combo->m_bShowButtonAlways);
  grid.RegisterControl(24897, combo);
  grid.SetStyleRange(CGXRange().SetCols(1, 1), CGXStyle().SetControl(24897).SetChoiceList("%\nppm\nmg"));
  grid.SetValueRange(CGXRange(1, 1), "ppm");
  grid.SetValueRange(CGXRange(2, 1), "ppm");
  ASSERT_TRUE(grid.SetCurrentCell(1, 1));
  Key(grid.m_hWnd, VK_F2);
  ASSERT_TRUE(grid.IsActiveCurrentCell());
  grid.GetCurrentCellControl()->SetCurrentText("");
  Key(grid.m_hWnd, VK_DOWN);
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "%");
  // Not one of the choices: kept as typed, not completed or refused.
  Type(grid.m_hWnd, "zz");
  Key(grid.m_hWnd, VK_UP);
  EXPECT_EQ(grid.GetValueRowCol(2, 1), "zz");
  grid.DestroyWindow();
}
