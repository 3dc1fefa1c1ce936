/*
 * Tests the input controls for numbers, elements and formulas: grid cells that refuse bad text, a
 * centred radio button, the element selection dialog and the edit box that opens it. The cells are
 * first tried on their own against tables of texts, then in a grid with typed keys. The dialog
 * runs modally, so script steps copy its state into local records, which are compared after it has
 * closed. A refusal is recognised by the beep that BeepService records.
 */
#include <gtest/gtest.h>

#include "grid/GridFixture.h"
#include "krshared/elements/BrowseElementEdit.h"
#include "krshared/elements/CenteredRadioButton.h"
#include "krshared/elements/CheckedEditCells.h"
#include "krshared/elements/DialogElementSelection.h"
#include "krshared/resources/ElementStrings.h"
#include "platform/dlg/DialogScript.h"
#include "platform/gdi/ImageDC.h"
#include "platform/wnd/Beep.h"
#include "testkit/Testkit.h"

namespace {

using gridtest::CTestGrid;

struct Case {
  LPCTSTR text;
  bool ok;
};

// Checks each text and that exactly the refusals beeped, with the simple beep.
template <class Check>
void ExpectChecks(std::initializer_list<Case> cases, Check check) {
  for (const Case& c : cases) {
    // Cleared for each text, so the beeps counted below belong to this one alone.
    BeepService::Reset();
    EXPECT_EQ(check(c.text) != FALSE, c.ok) << c.text;
    const auto beeps = BeepService::Sounded();
    // An assertion and not an expectation, because beeps[0] is read next.
    ASSERT_EQ(beeps.size(), c.ok ? 0u : 1u) << c.text;
    if (!c.ok) {
      EXPECT_EQ(beeps[0], 0xFFFFFFFFu);
    }
  }
}

TEST(CheckedEditCells, NumberCellsAcceptAndRefuseAsTyped) {
  // No grid is needed, as these checks look at the text alone.
  CFloatEditControl floatCell(nullptr, 1);
  // Digits with at most one point; signs, exponents and blanks are refused. Empty text and "7."
  // pass because the check also meets text that is still being typed.
  ExpectChecks({{"12.5", true}, {".5", true}, {"", true}, {"7.", true}, {"1.2.3", false}, {"-1", false},
                {"1e3", false}, {"+1", false}, {" 1", false}},
               [&](LPCTSTR s) { return floatCell.ValidateString(s); });
  // These cells look at the characters and the place of a sign, not at the whole number: "1.2.3"
  // passes here though the float cell refuses it. The last argument allows a leading minus; a
  // leading plus passes either way.
  CNumericEditControl signedCell(nullptr, 2, true), unsignedCell(nullptr, 3, false);
  ExpectChecks({{"-12.5", true}, {"+3", true}, {"1.2.3", true}, {"", true}, {"1-2", false}, {"--1", false},
                {"1e3", false}, {"-", true}},
               [&](LPCTSTR s) { return signedCell.ValidateString(s); });
  ExpectChecks({{"-1", false}, {"+3", true}, {"1.2.3", true}, {"1-2", false}, {"12", true}},
               [&](LPCTSTR s) { return unsignedCell.ValidateString(s); });
}

TEST(CheckedEditCells, ElementAndFormulaCellsCheckWhenLeft) {
  CChemElementEditControl elements(nullptr, 1);
  // Symbols are separated by blanks, and extra blanks do no harm. A comma or an unknown symbol is
  // refused, while an empty list passes.
  ExpectChecks({{"Fe  Cr", true}, {"Fe Cr Ni", true}, {"  Fe ", true}, {"", true}, {"Fe Xx", false}, {"Fe,Cr", false}},
               [&](LPCTSTR s) {
                 // OnValidate takes no text, so the control must hold it first.
                 elements.SetCurrentText(s);
                 return elements.OnValidate();
               });
  CChemFormulaEditControl formula(nullptr, 2);
  // The two refusals have different causes: Xx is no element, and the bracket in "Si(O2" is not
  // closed.
  ExpectChecks({{"SiO2", true}, {" Fe2O3 ", true}, {"CaCO3", true}, {"Xx2O", false}, {"Si(O2", false}},
               [&](LPCTSTR s) {
                 formula.SetCurrentText(s);
                 return formula.OnValidate();
               });
}

// Gives the grid fixture a suite name of its own.
struct GridInput : gridtest::GridTest {};

TEST_F(GridInput, RefusalsKeepTheUserInTheCellOrDropTheKeystroke) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(3, 3));
  // The number a control is registered under is the one a style names in SetControl; that is how
  // each column gets its kind of cell.
  grid.RegisterControl(30001, new CNumericEditControl(&grid, 30001, false));
  grid.RegisterControl(30002, new CChemElementEditControl(&grid, 30002));
  grid.SetStyleRange(CGXRange().SetCols(1, 1), CGXStyle().SetControl(30001));
  grid.SetStyleRange(CGXRange().SetCols(2, 2), CGXStyle().SetControl(30002));
  grid.SetFocus();

  grid.SetCurrentCell(1, 1);
  // The minus is refused as it is typed: "1" stays, "-" is dropped with one beep, and "2" makes it
  // "12".
  gridtest::Type(grid.m_hWnd, "1-2");
  CString text;
  grid.GetCurrentCellControl()->GetCurrentText(text);
  EXPECT_EQ(text, "12");
  EXPECT_EQ(BeepService::Sounded().size(), 1u);
  gridtest::Key(grid.m_hWnd, VK_RETURN);
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "12");

  BeepService::Reset();
  grid.SetCurrentCell(1, 2);
  gridtest::Type(grid.m_hWnd, "Fe Xx");
  // The element cell lets "Xx" be typed and checks only on leaving, so Return beeps once and the
  // cell stays active.
  gridtest::Key(grid.m_hWnd, VK_RETURN);
  EXPECT_EQ(BeepService::Sounded().size(), 1u);
  EXPECT_TRUE(grid.IsActiveCurrentCell());
  // Escape gives up the refused text, so the cell can be entered afresh.
  gridtest::Key(grid.m_hWnd, VK_ESCAPE);
  grid.SetCurrentCell(1, 2);
  gridtest::Type(grid.m_hWnd, "Fe Cr");
  gridtest::Key(grid.m_hWnd, VK_RETURN);
  EXPECT_EQ(grid.GetValueRowCol(1, 2), "Fe Cr");
  grid.DestroyWindow();
}

TEST_F(GridInput, CenteredRadioButtonSitsInTheMiddleOfItsCell) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(3, 3));
  grid.RegisterControl(30003, new CCenteredRadioButton(&grid, 0));
  // A choice list of a single line feed makes one button without a label, and "0" is the index of
  // that choice.
  grid.SetStyleRange(CGXRange().SetCols(2, 2), CGXStyle().SetControl(30003).SetChoiceList("\n").SetValue("0"));
  grid.SetCurrentCell(1, 2);
  auto* radio = dynamic_cast<CCenteredRadioButton*>(grid.GetCurrentCellControl());
  ASSERT_TRUE(radio);
  // An odd width is among them to pin down the rounding.
  for (const int width : {60, 61, 120}) {
    CImageDC dc(200, 40);
    CGXStyle style;
    grid.ComposeStyleRowCol(1, 2, &style);
    radio->Draw(&dc, CRect(10, 0, 10 + width, 20), 1, 2, style, &grid.StandardStyle());
    ASSERT_EQ(radio->m_rcButtons.size(), 1u) << width;
    const CSize size = radio->CalcSize(&dc, 1, 2, style, &grid.StandardStyle(), FALSE);
    // The button is as wide as it is high, so its height serves for both. Both halves are rounded
    // down: with a height of 13, a cell 61 wide puts the left edge at 10 + (30 - 6) = 34, the same
    // as a cell 60 wide.
    EXPECT_EQ(radio->m_rcButtons[0].left, 10 + (width / 2 - size.cy / 2)) << width;
  }
  // A click on the centred button chooses it.
  grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetValue(""));
  gridtest::Click(grid.m_hWnd, gridtest::CellPoint(grid, 2, 2));
  // The cell was emptied before the click, so "0" can come only from the click.
  EXPECT_EQ(grid.GetValueRowCol(2, 2), "0");
  grid.DestroyWindow();
}

// The selection dialog as the user sees it: what is selected and whether OK may be pressed.
struct Seen {
  // No test expects element 99 or FS_LABEL, so a Look step that did not run shows up as a failure.
  DWORD element = 99;
  bool okEnabled = false;
  FluorescenceState ironState = FS_LABEL;
};

// Makes a step that copies the dialog's state at that point of the script. It keeps a reference,
// so the record must outlive the dialog.
CDialogScript::Step Look(Seen& seen) {
  return [&seen](CWnd& wnd) {
    auto& dlg = dynamic_cast<CDialogElementSelection&>(wnd);
    seen.element = dlg.m_dwElement;
    seen.okEnabled = dlg.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
    // The table counts from 0, so index 25 is element 26, iron.
    seen.ironState = dlg.m_table.GetElement(25).GetState();
  };
}

// Makes a step that clicks the middle of an element's cell with mouse messages to the table. The
// atomic number is copied into the step, which runs long after this call has returned.
CDialogScript::Step ClickElement(DWORD z) {
  return [z](CWnd& wnd) {
    auto& dlg = dynamic_cast<CDialogElementSelection&>(wnd);
    const CPoint pt = dlg.m_table.GetElement(z - 1).GetContainerRect().CenterPoint();
    dlg.m_table.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    dlg.m_table.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
  };
}

struct ElementSelection : ::testing::Test {
  void SetUp() override { DialogService::Reset(); }
  void TearDown() override { DialogService::Reset(); }
};

TEST_F(ElementSelection, ClicksToggleTheOneSelectedElement) {
  Seen first, twice, other;
  // Iron is clicked on and off again, which leaves nothing selected. Then it is clicked on once
  // more and element 29 takes over, which must put iron back to normal.
  DialogService::WhenOpens(KRShared::IDD_ELEMENT_SELECTION, CDialogScript()
                                                                .Do(Look(first))
                                                                .Do(ClickElement(26))
                                                                .Do(ClickElement(26))
                                                                .Do(Look(twice))
                                                                .Do(ClickElement(26))
                                                                .Do(ClickElement(29))
                                                                .Do(Look(other))
                                                                .Press(IDOK));
  // 0 stands for no element, so OK starts out disabled.
  CDialogElementSelection dlg("Pick one", 0);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(first.element, 0u);
  EXPECT_FALSE(first.okEnabled);
  EXPECT_EQ(twice.element, 0u);
  EXPECT_FALSE(twice.okEnabled);
  EXPECT_EQ(twice.ironState, FS_NORMAL);
  EXPECT_EQ(other.element, 29u);
  EXPECT_TRUE(other.okEnabled);
  EXPECT_EQ(other.ironState, FS_NORMAL);
  EXPECT_EQ(dlg.m_dwElement, 29u);
  EXPECT_EQ(DialogService::Closed().back().strCaption, "Pick one");
}

TEST_F(ElementSelection, BrowseEditOpensWithTheElementItsTextNames) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  CBrowseElementEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 25), &host, 100));
  // The same title is what the scripts below wait for.
  edit.SetDialogTitle("Element");

  struct Browse {
    LPCTSTR text;
    DWORD opened;  // the dialog's element when it opens (out of range: none)
    bool clickIron;
    int button;
    LPCTSTR after;
  };
  // A symbol and an atomic number both open on iron, and OK writes the symbol back. "500" is
  // handed on as a number but selects nothing, and "xyz" gives 0; for these the script has to
  // cancel, which keeps the text, or click iron before OK.
  for (const Browse b : {Browse{"Fe", 26, false, IDOK, "Fe"}, {"26", 26, false, IDOK, "Fe"}, {"500", 500, false, IDCANCEL, "500"},
                         {"500", 500, true, IDOK, "Fe"}, {"xyz", 0, false, IDCANCEL, "xyz"}, {"xyz", 0, true, IDOK, "Fe"}}) {
    Seen seen;
    CDialogScript script;
    script.Do(Look(seen));
    if (b.clickIron) script.Do(ClickElement(26));
    script.Press(b.button);
    // Queued before OnBrowse, which does not return until the dialog has closed.
    DialogService::WhenOpens("Element", script);
    edit.SetWindowText(b.text);
    edit.OnBrowse();
    EXPECT_EQ(seen.element, b.opened) << b.text;
    // The numbers that count as a selection; 0 and 500 fall outside, so OK must be disabled for
    // them.
    const bool selected = b.opened >= 1 && b.opened <= 103;
    EXPECT_EQ(seen.okEnabled, selected) << b.text;
    // Iron can be checked here because both texts that open with a selection name iron.
    if (selected) {
      EXPECT_EQ(seen.ironState, FS_INCLUDED) << b.text;
    }
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, b.after) << b.text << (b.clickIron ? " clicked" : "");
  }
  host.DestroyWindow();
}

} // namespace
