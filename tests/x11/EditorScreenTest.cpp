// The condition editors' windows on a private Xvfb server, used with XTest clicks and keys as a
// person would: the element selection dialog, a grid of the element and number cells, and the
// region-of-interest and optimized-elements pages. The screen must show what the window system
// composed; screenshots of each go to the test output folder.
#include "EditorScreenFixture.h"
#include "krshared/conditions/OptimizedElementsPage.h"
#include "krshared/conditions/RoiPage.h"
#include "krshared/elements/CenteredRadioButton.h"
#include "krshared/elements/CheckedEditCells.h"
#include "krshared/elements/DialogElementSelection.h"
#include "krshared/resources/ElementStrings.h"
#include "platform/grid/GridWnd.h"

using namespace x11test;

TEST_F(EditorScreenTest, TheElementSelectionDialogTakesAClickOnAnElement) {
  // The 0 stands for no element chosen yet, which is why OK is expected to be disabled when the
  // dialog opens.
  CDialogElementSelection dlg("Select Element", 0);
  bool okBefore = true, okAfter = false;
  DialogService::WhenOpens(KRShared::IDD_ELEMENT_SELECTION, CDialogScript().Do([&](CWnd& d) {
    Screenshot(d, "x11-element-selection.png");
    okBefore = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
    // Table indexes start at 0 and atomic numbers at 1, so index 25 is element 26, the value
    // expected in m_dwElement.
    ClickOn(dlg.m_table, dlg.m_table.GetElement(25).GetContainerRect().CenterPoint());  // iron
    okAfter = Until([&] { return d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; });
    Screenshot(d, "x11-element-selection-iron.png");
    ClickOn(*d.GetDlgItem(IDOK));
  }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(okBefore);
  EXPECT_TRUE(okAfter);
  EXPECT_EQ(dlg.m_dwElement, 26u);
}

TEST_F(EditorScreenTest, AGridOfEachElementAndNumberCellIsTypedInto) {
  CGXGridWnd grid;
  // The grid is created as a visible top-level popup, so it has an X window of its own for the
  // comparisons and screenshots.
  ASSERT_TRUE(grid.CreateEx(0, GX_WND_CLASS, "Cells", WS_POPUP | WS_VISIBLE, 40, 40, 560, 120, nullptr, nullptr));
  grid.Initialize();
  grid.SetRowCount(4);
  grid.SetColCount(5);
  struct Column {
    UINT id;
    CGXControl* control;
    const char* header;
  };
  const Column columns[] = {{30101, new CChemElementEditControl(&grid, 30101), "Elements"},
                            {30102, new CChemFormulaEditControl(&grid, 30102), "Formula"},
                            {30103, new CFloatEditControl(&grid, 30103), "Thickness"},
                            {30104, new CNumericEditControl(&grid, 30104, true), "Offset"},
                            {30105, new CCenteredRadioButton(&grid, 0), "Reference"}};
  // Grid columns count from 1 and the array from 0, hence c - 1. Row 0 takes the headers. Each
  // control is registered under its ID before the column's style refers to that ID.
  for (ROWCOL c = 1; c <= 5; ++c) {
    const Column& col = columns[c - 1];
    grid.RegisterControl(col.id, col.control);
    grid.SetColWidth(c, c, 100);
    grid.SetStyleRange(CGXRange(0, c), CGXStyle().SetValue(col.header));
    CGXStyle style;
    style.SetControl(col.id);
    if (c == 5) style.SetChoiceList("\n").SetValue("");
    grid.SetStyleRange(CGXRange().SetCols(c, c), style);
  }
  // Row 2 is filled by code to show stored values next to typed ones; row 1 is typed into below,
  // and row 3 takes the refused symbol.
  grid.SetValueRange(CGXRange(2, 1), "Fe Cr Ni");
  grid.SetValueRange(CGXRange(2, 2), "Fe2O3");
  grid.SetValueRange(CGXRange(2, 3), "12.5");
  grid.SetValueRange(CGXRange(2, 4), "-3");
  grid.SetValueRange(CGXRange(2, 5), "0");
  ASSERT_TRUE(Shown(grid));

  struct Typed {
    ROWCOL col;
    const char* text;
    const char* stored;  // the refused keystrokes never reach the cell
    size_t beeps;
  };
  // In "1-2.5" the minus is refused with one beep and the other keys go in, leaving "12.5". In
  // "7-1" the minus comes after a digit and is refused too, leaving "71", although the same column
  // shows "-3" in row 2.
  for (const Typed& t : {Typed{1, "Mo Zr", "Mo Zr", 0}, Typed{2, "SiO2", "SiO2", 0}, Typed{3, "1-2.5", "12.5", 1},
                         Typed{4, "7-1", "71", 1}}) {
    // Clears the sounds of the previous column, so the count below belongs to this entry alone.
    BeepService::Reset();
    ClickOn(grid, grid.CalcRectFromRowCol(1, t.col).CenterPoint());
    ROWCOL r = 0, c = 0;
    // The cell has to be current before typing starts, or the first keys could go to the cell used
    // before.
    EXPECT_TRUE(Until([&] { return grid.GetCurrentCell(r, c) && r == 1 && c == t.col; })) << t.text;
    TypeText(t.text);
    Type(XK_Return);
    EXPECT_TRUE(Until([&] { return grid.GetValueRowCol(1, t.col) == t.stored; }))
        << t.text << " gave " << grid.GetValueRowCol(1, t.col).GetString();
    EXPECT_EQ(BeepService::Sounded().size(), t.beeps) << t.text;
  }
  // A symbol that is no element keeps the user in the cell, with a beep.
  BeepService::Reset();
  ClickOn(grid, grid.CalcRectFromRowCol(3, 1).CenterPoint());
  TypeText("Fe Xx");
  Type(XK_Return);
  EXPECT_TRUE(Until([&] { return BeepService::Sounded().size() == 1; }));
  // The cell must still be in editing after Return, since the refused text may not be stored.
  EXPECT_TRUE(grid.IsActiveCurrentCell());
  Screenshot(grid, "x11-element-cells-refusing.png");
  // Escape gives up the refused entry; until then the cell would hold on to the user and the next
  // click could not move to another one.
  Type(XK_Escape);
  ClickOn(grid, grid.CalcRectFromRowCol(1, 5).CenterPoint());
  // The radio cell started with an empty value, so "0" can only come from the click.
  EXPECT_TRUE(Until([&] { return grid.GetValueRowCol(1, 5) == "0"; }));
  Screenshot(grid, "x11-element-cells.png");
  grid.DestroyWindow();
}

TEST_F(EditorScreenTest, TheRoiAndOptimizedElementsPagesFollowTheUser) {
  CCondition condition("Aluminum");
  condition.m_dwRange = 1;
  condition.m_dwVoltage = 30;
  condition.m_dRoiLower = 2.0;
  condition.m_dRoiUpper = 5.0;
  // The rows and columns have to fit the layout of m_wEnergies, because the table is copied as raw
  // bytes, 9 values of one WORD each.
  const WORD energies[3][3] = {{10000, 5000, 3000}, {12000, 6000, 2000}, {0, 0, 3000}};
  std::memcpy(condition.m_wEnergies, energies, sizeof energies);
  CRoiPage roi(&condition);
  COptimizedElementsPage elements(&condition);
  // Element 3 is put in the list as well, but the table is expected to show only 26 and 29 as
  // selected.
  for (DWORD z : {26u, 29u, 3u}) elements.m_elements.Add(z);
  CPropertySheet sheet("ROI and Elements");
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  sheet.AddPage(&roi);
  sheet.AddPage(&elements);
  bool typed = false, dragged = false, moved = false;
  CString afterDrag[2];
  float windowAfterDrag[2] = {0, 0};
  std::vector<DWORD> selected;
  DialogService::WhenOpens("ROI and Elements", CDialogScript().Do([&](CWnd& d) {
    Screenshot(d, "x11-roi-page.png");
    ClickOn(*roi.GetDlgItem(IDC_ROI_LOWER));
    Retype("3.1");
    Type(XK_Return);  // saves the page, and does not close the sheet
    // 3.1 keV in the edit is 3100 eV in the spectrum window, a whole number that a float holds
    // exactly, so equality can be used.
    typed = Until([&] { return roi.m_wndSpectrum.GetROILow() == 3100.0f; });
    ShiftDrag(roi.m_wndSpectrum, 100, 300);
    // The drag is done when the lower bound has left 3100 and the edit shows the new one. Testing
    // the bound alone could catch the moment before the text follows.
    dragged = Until([&] {
      CString shown;
      shown.Format("%.02f", roi.m_wndSpectrum.GetROILow() / 1000.0);
      return roi.m_wndSpectrum.GetROILow() != 3100.0f && TextOf(roi, IDC_ROI_LOWER) == shown;
    });
    // Texts and bounds are copied while the sheet is open, because the page's controls cannot be
    // read once DoModal has returned.
    afterDrag[0] = TextOf(roi, IDC_ROI_LOWER);
    afterDrag[1] = TextOf(roi, IDC_ROI_UPPER);
    windowAfterDrag[0] = roi.m_wndSpectrum.GetROILow();
    windowAfterDrag[1] = roi.m_wndSpectrum.GetROIHigh();
    Screenshot(d, "x11-roi-page-dragged.png");
    CRect tab;
    sheet.GetTabControl()->GetItemRect(1, &tab);
    ClickOn(*sheet.GetTabControl(), tab.CenterPoint());
    // The page becoming active is not enough: the periodic table must have been created before its
    // selection is read.
    moved = Until([&] { return sheet.GetActiveIndex() == 1 && elements.m_bTableCreated; });
    if (moved) selected = Selected(elements.m_periodicTable);
    Screenshot(d, "x11-optimized-elements-page.png");
    ClickOn(*d.GetDlgItem(IDOK));
  }));
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(typed);
  EXPECT_TRUE(dragged);
  EXPECT_TRUE(moved);
  CString lower, upper;
  lower.Format("%.02f", windowAfterDrag[0] / 1000.0);
  upper.Format("%.02f", windowAfterDrag[1] / 1000.0);
  EXPECT_EQ(afterDrag[0], lower);
  EXPECT_EQ(afterDrag[1], upper);
  EXPECT_LT(windowAfterDrag[0], windowAfterDrag[1]);
  // The condition is compared with the bounds themselves, not with the two-decimal text. A bound
  // of 3456 eV, for example, would show as 3.46 but has to be stored as 3.456.
  EXPECT_DOUBLE_EQ(condition.m_dRoiLower, windowAfterDrag[0] / 1000.0);
  EXPECT_DOUBLE_EQ(condition.m_dRoiUpper, windowAfterDrag[1] / 1000.0);
  EXPECT_EQ(selected, (std::vector<DWORD>{26, 29}));
  // Typing, dragging, changing the page and closing must pass without a message box.
  EXPECT_TRUE(MessageBoxService::Shown().empty());
}

