// The grid: styles over ranges, what is drawn, the current cell and the keys, editing in place
// through the cell controls with their checks, the clipboard, undo, the context menu, printing.
#include <cairo.h>

#include "GridFixture.h"
#include "platform/doc/View.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/SysColor.h"
#include "platform/grid/ComboBox.h"
#include "platform/grid/EditControl.h"
#include "platform/grid/RadioButton.h"
#include "platform/wnd/Clipboard.h"

using namespace gridtest;

namespace {

// Drives grids in off-screen windows and checks what can be seen from outside: composed styles and
// values, pixels of the rendered window, the clipboard, message boxes and recorded drawing calls.
// A test creates a CTestGrid, gives its cells styles or values, and posts keys and clicks through
// helpers that pump the messages before they return, so results can be checked at once. The
// printing tests pass the grid's print hooks through a small client or view to a recording or
// preview device. Pictures saved along the way are not compared with anything.
COLORREF PixelOf(HWND hWnd, CPoint pt) {
  // The picture has to stay alive while its pixels are read, since data points into it.
  CairoSurfacePtr picture = AfxRenderWindow(hWnd);
  const unsigned char* data = cairo_image_surface_get_data(picture.get());
  const int stride = cairo_image_surface_get_stride(picture.get());
  // Each pixel takes four bytes, stored blue, green, red, so px[2] is the red part. The point must
  // lie inside the window.
  const unsigned char* px = data + pt.y * stride + 4 * pt.x;
  return RGB(px[2], px[1], px[0]);
}

void SavePicture(HWND hWnd, const char* name) {
  CairoSurfacePtr picture = AfxRenderWindow(hWnd);
  cairo_surface_write_to_png(picture.get(), (testkit::OutputDir() / name).string().c_str());
}

CString ClipboardText() {
  CClipboard clipboard;
  CString text;
  clipboard.GetText(text);
  return text;
}

// A digits-only edit cell that also refuses to be left empty.
class CDigitsEdit : public CGXEditControl {
public:
  using CGXEditControl::CGXEditControl;
  // An empty string passes, because the loop does not run. The user can therefore delete the last
  // digit while typing, and only OnValidate refuses the empty text when the cell is left.
  BOOL ValidateString(const CString& s) override {
    for (int i = 0; i < s.GetLength(); ++i)
      if (s[i] < '0' || s[i] > '9') return FALSE;
    return TRUE;
  }
  BOOL OnValidate() override {
    CString s;
    GetCurrentText(s);
    return !s.IsEmpty();
  }
};

} // namespace

TEST_F(GridTest, StylesOverRangesComposeFromTheStandardStyleUpToTheCell) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(6, 4));
  CGXStylesMap* map = grid.GetStylesMap();
  const WORD number = map->RegisterStyle("Number", CGXStyle().SetHorizontalAlignment(DT_RIGHT).SetInterior(RGB(1, 2, 3)));
  // A known name gives back the number it already has. The full style is registered again below,
  // so that the interior checked later is in place whatever this call left.
  EXPECT_EQ(map->RegisterStyle("number", CGXStyle().SetHorizontalAlignment(DT_RIGHT)), number);  // names ignore case
  map->RegisterStyle("Number", CGXStyle().SetHorizontalAlignment(DT_RIGHT).SetInterior(RGB(1, 2, 3)));

  // From here the layers are set from the widest to the narrowest: table, column, row, then cells.
  // Where two layers set the same attribute, the narrower one is expected to win.
  grid.SetStyleRange(CGXRange().SetTable(), CGXStyle().SetTextColor(RGB(9, 9, 9)));
  grid.SetStyleRange(CGXRange().SetCols(2, 2), CGXStyle().SetBaseStyle(number));
  grid.SetStyleRange(CGXRange().SetRows(3, 3), CGXStyle().SetReadOnly(TRUE).SetFont(CGXFont().SetBold(TRUE)));
  // The range runs from its top left to its bottom right cell: rows 2 to 4, columns 2 to 3. Cell
  // (3, 2) thus lies in the based column, the read-only row and this block at once.
  grid.SetStyleRange(CGXRange(2, 2, 4, 3), CGXStyle().SetValue("x").SetChoiceList("a\nb"));
  // Replaces the "x" in this one cell of the block, and the number is read back below as the text
  // "2.5".
  grid.SetValueRange(CGXRange(4, 3), 2.5);
  grid.SetStyleRange(CGXRange(4, 2), CGXStyle().SetInterior(RGB(7, 7, 7)));

  CGXStyle s;
  grid.ComposeStyleRowCol(1, 1, &s);  // standard and table only
  EXPECT_EQ(s.GetControl(), GX_IDS_CTRL_EDIT);
  EXPECT_EQ(s.GetInterior(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(s.GetTextColor(), RGB(9, 9, 9));
  EXPECT_EQ(s.GetHorizontalAlignment(), DT_LEFT);
  EXPECT_FALSE(s.GetReadOnly());
  // Cell (3, 2) gets its alignment and interior from "Number" through the column, read-only and
  // bold from the row, and "x" from the block. No layer here names a font face, so the one checked
  // comes from the standard style: setting bold alone keeps the rest of the font.
  grid.ComposeStyleRowCol(3, 2, &s);  // column's base style, row, cell
  EXPECT_EQ(s.GetHorizontalAlignment(), DT_RIGHT);
  EXPECT_EQ(s.GetInterior(), RGB(1, 2, 3));
  EXPECT_TRUE(s.GetReadOnly());
  EXPECT_TRUE(s.GetFont().GetBold());
  EXPECT_EQ(s.GetFont().GetFaceName(), "MS Sans Serif");
  EXPECT_EQ(s.GetValue(), "x");
  EXPECT_EQ(s.GetChoiceList(), "a\nb");
  grid.ComposeStyleRowCol(4, 2, &s);  // the cell's own interior over the base style's
  EXPECT_EQ(s.GetInterior(), RGB(7, 7, 7));
  EXPECT_EQ(grid.GetValueRowCol(4, 3), "2.5");
  grid.ComposeStyleRowCol(0, 2, &s);  // headers
  EXPECT_EQ(s.GetControl(), GX_IDS_CTRL_HEADER);
  EXPECT_EQ(s.GetInterior(), GetSysColor(COLOR_BTNFACE));
  EXPECT_TRUE(grid.IsReadOnlyCell(0, 2));
  EXPECT_TRUE(grid.IsReadOnlyCell(3, 1));
  EXPECT_FALSE(grid.IsReadOnlyCell(2, 1));

  // The ways of combining styles.
  CGXStyle a = CGXStyle().SetValue("a").SetReadOnly(TRUE);
  // Each line works on a fresh copy of a. gxApplyNew fills only what is not yet set, so "a" stays,
  // while gxOverride replaces it. gxCopy takes over the other style whole, so the read-only
  // attribute is gone. gxExclude drops the attributes the argument includes, whatever their
  // values, so an empty value still removes "a".
  EXPECT_EQ(CGXStyle(a).ChangeStyle(CGXStyle().SetValue("b"), gxApplyNew).GetValue(), "a");
  EXPECT_EQ(CGXStyle(a).ChangeStyle(CGXStyle().SetValue("b"), gxOverride).GetValue(), "b");
  EXPECT_FALSE(CGXStyle(a).ChangeStyle(CGXStyle().SetValue("b"), gxCopy).GetIncludeReadOnly());
  EXPECT_FALSE(CGXStyle(a).ChangeStyle(CGXStyle().SetValue(""), gxExclude).GetIncludeValue());

  // Rows inserted and removed carry their cells along.
  grid.InsertRows(1, 2);
  // The "2.5" moves with its row, from 4 to 4 + 2 = 6. Removing rows 1 to 3, both included, brings
  // it to row 3 and leaves 8 - 3 = 5 rows.
  EXPECT_EQ(grid.GetRowCount(), 8u);
  EXPECT_EQ(grid.GetValueRowCol(6, 3), "2.5");
  grid.RemoveRows(1, 3);
  EXPECT_EQ(grid.GetValueRowCol(3, 3), "2.5");
  EXPECT_EQ(grid.GetRowCount(), 5u);
}

TEST_F(GridTest, OnlyTheCellsInViewAreComposedWhateverTheRowCount) {
  // Row counts a thousandfold apart must give the same number of loads, 11 x 6 = 66.
  for (ROWCOL rows : {100u, 100000u}) {
    CTestGrid grid;
    ASSERT_TRUE(grid.CreateGrid(rows, 5));
    CImageDC dc(400, 200);
    // Creating the grid may already have loaded cells, so the count starts afresh just before the
    // draw.
    grid.nLoads = 0;
    grid.OnGridDraw(&dc);
    // 10 rows of 19 pixels and the header row, 6 columns of 64 pixels and the header column.
    EXPECT_EQ(grid.nLoads, 11 * 6) << rows << " rows";
  }
}

TEST_F(GridTest, DrawsInTheSystemColoursWithSelectionAndCurrentCell) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(20, 5));
  grid.SetStyleRange(CGXRange(1, 1, 1, 5), CGXStyle().SetInterior(RGB(255, 255, 192)));
  grid.SetStyleRange(CGXRange(1, 0), CGXStyle().SetValue("First"));
  grid.SetValueRange(CGXRange(2, 1), "Fe");
  grid.SetCurrentCell(2, 2);
  grid.SelectRange(CGXRange(3, 1, 4, 2));
  testkit::PumpMessages();
  SavePicture(grid.m_hWnd, "grid-styles.png");
  EXPECT_EQ(PixelOf(grid.m_hWnd, CPoint(20, 8)), GetSysColor(COLOR_BTNFACE));            // a header
  // The pixels at cell centres are taken from cells without a value, so no text can cover the
  // background colour.
  EXPECT_EQ(PixelOf(grid.m_hWnd, CellPoint(grid, 1, 3)), RGB(255, 255, 192));             // styled row
  EXPECT_EQ(PixelOf(grid.m_hWnd, CellPoint(grid, 5, 3)), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(PixelOf(grid.m_hWnd, CellPoint(grid, 3, 1)), GetSysColor(COLOR_HIGHLIGHT));   // selection
  // One pixel in from the left edge lies on the frame drawn round the current cell. The selection
  // starts in row 3 and does not touch this cell.
  const CRect current = grid.CalcRectFromRowCol(2, 2);
  EXPECT_EQ(PixelOf(grid.m_hWnd, CPoint(current.left + 1, current.top + 5)), GetSysColor(COLOR_WINDOWTEXT));
  // The grid line is the last pixel column inside the cell's rectangle, hence right - 1.
  const CRect grid1 = grid.CalcRectFromRowCol(1, 1);
  EXPECT_EQ(PixelOf(grid.m_hWnd, CPoint(grid1.right - 1, grid1.top + 3)), GetSysColor(COLOR_BTNSHADOW));  // grid line
}

TEST_F(GridTest, KeysMoveTheCurrentCell) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(50, 4));
  grid.SetFocus();
  struct Case {
    UINT vk;
    bool shift, ctrl;
    ROWCOL row, col;
  };
  // The cases run in turn on one grid, each starting where the one before ended, so their order
  // matters. Left in column 1 stays put, while Tab at (1, 4) wraps to (2, 1) and Shift+Tab wraps
  // back. Page Down goes from row 2 to row 11, nine rows, and Page Up returns by the same step.
  const Case cases[] = {
      {VK_DOWN, false, false, 1, 1},  // the first key makes (1,1) current
      {VK_DOWN, false, false, 2, 1},   {VK_RIGHT, false, false, 2, 2}, {VK_UP, false, false, 1, 2},
      {VK_LEFT, false, false, 1, 1},   {VK_LEFT, false, false, 1, 1},  {VK_END, false, false, 1, 4},
      {VK_TAB, false, false, 2, 1},    {VK_TAB, true, false, 1, 4},    {VK_HOME, false, false, 1, 1},
      {VK_RETURN, false, false, 2, 1}, {VK_NEXT, false, false, 11, 1}, {VK_PRIOR, false, false, 2, 1},
      {VK_END, false, true, 50, 4},    {VK_HOME, false, true, 1, 1},
  };
  for (const Case& c : cases) {
    Key(grid.m_hWnd, c.vk, c.shift, c.ctrl);
    ROWCOL r, col;
    grid.GetCurrentCell(r, col);
    EXPECT_EQ(r, c.row) << "key " << c.vk;
    EXPECT_EQ(col, c.col) << "key " << c.vk;
  }
  // The last case went back to (1, 1), so this has to scroll the whole way down again. It also
  // makes (50, 4) the anchor for the Shift+Up below.
  Key(grid.m_hWnd, VK_END, false, true);
  const ROWCOL top = grid.GetTopRow();
  EXPECT_GT(top, 30u);  // the last row was scrolled into view
  EXPECT_FALSE(grid.CalcRectFromRowCol(50, 4).IsRectEmpty());
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(120)), 0);  // one notch up: three rows
  EXPECT_EQ(grid.GetTopRow(), top - 3);
  Key(grid.m_hWnd, VK_UP, true);     // Shift extends the selection from the anchor
  EXPECT_TRUE(grid.IsCellSelected(49, 4));
  EXPECT_TRUE(grid.IsCellSelected(50, 4));
}

TEST_F(GridTest, AVerticalScrollBarScrollsTheRows) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(100, 3, 400, 200, WS_VSCROLL));
  const CRect bar = grid.GetVScrollBarRect();
  EXPECT_EQ(bar, CRect(400 - 16, 0, 400, 200));
  // The grid gives up the 16 pixels of the bar, so the cells end where the bar begins.
  EXPECT_EQ(grid.GetGridRect().right, bar.left);
  EXPECT_EQ(PixelOf(grid.m_hWnd, CPoint(bar.left + 3, 3)), GetSysColor(COLOR_BTNFACE));  // the up arrow's button
  Click(grid.m_hWnd, CPoint(bar.CenterPoint().x, bar.bottom - 4));  // the down arrow: one row
  EXPECT_EQ(grid.GetTopRow(), 2u);
  // 30 pixels up is clear of the arrow button at the bottom and still below the thumb, which is
  // near the top with row 2 of 100 showing first. The page is nine rows, from 2 to 11.
  Click(grid.m_hWnd, CPoint(bar.CenterPoint().x, bar.bottom - 30));  // below the thumb: a page
  EXPECT_EQ(grid.GetTopRow(), 11u);
  Click(grid.m_hWnd, CPoint(bar.CenterPoint().x, 4));
  EXPECT_EQ(grid.GetTopRow(), 10u);
  ROWCOL r, c;
  // GetCurrentCell returns FALSE while no cell is current, so the clicks on the bar must not have
  // reached the cells behind it.
  EXPECT_FALSE(grid.GetCurrentCell(r, c));  // the bar is no cell
  SavePicture(grid.m_hWnd, "grid-scrollbar.png");
}

TEST_F(GridTest, EditsInPlaceStoresOnLeavingAndUndoes) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(5, 3));
  grid.SetValueRange(CGXRange(1, 1), "old");
  grid.SetFocus();
  grid.SetCurrentCell(1, 1);
  // Typing into a cell that is not being edited opens the editor and replaces the text, so the
  // result is "12" and not "old12".
  Type(grid.m_hWnd, "12");
  ASSERT_TRUE(grid.IsActiveCurrentCell());
  auto* edit = dynamic_cast<CGXEditControl*>(grid.GetCurrentCellControl());
  ASSERT_TRUE(edit && edit->GetEditWnd());
  // The editor is a child window that takes the focus. The keys are still posted to the grid's
  // window and find their way to it.
  EXPECT_EQ(CWnd::GetFocus(), edit->GetEditWnd());
  CString text;
  edit->GetEditWnd()->GetWindowText(text);
  EXPECT_EQ(text, "12");
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "old");  // not stored while editing
  SavePicture(grid.m_hWnd, "grid-editing.png");
  Key(grid.m_hWnd, VK_RETURN);
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "12");
  EXPECT_FALSE(grid.IsActiveCurrentCell());
  // SetValueRange left no entry in modified, so the single entry belongs to the edit stored by
  // Return.
  ASSERT_EQ(grid.modified.size(), 1u);
  EXPECT_EQ(grid.modified[0], std::make_pair(ROWCOL(1), ROWCOL(1)));
  ROWCOL r, c;
  grid.GetCurrentCell(r, c);
  EXPECT_EQ(r, 2u);

  // F2 edits the current text; Esc forgets the edit.
  grid.SetCurrentCell(1, 1);
  // Unlike typing, F2 opens the editor with the stored text in it. End puts the caret behind "12",
  // so the text becomes "123" before Escape drops it.
  Key(grid.m_hWnd, VK_F2);
  Key(grid.m_hWnd, VK_END);
  Type(grid.m_hWnd, "3");
  Key(grid.m_hWnd, VK_ESCAPE);
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "12");

  // The edit dropped with Escape left nothing to undo, so one Ctrl+Z takes back the edit stored by
  // Return.
  Key(grid.m_hWnd, 'Z', false, true);  // Ctrl+Z
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "old");
  EXPECT_TRUE(grid.CanRedo());
  Key(grid.m_hWnd, 'Y', false, true);
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "12");

  // Read-only cells take no typing.
  grid.SetStyleRange(CGXRange(3, 1), CGXStyle().SetReadOnly(TRUE).SetValue("fixed"));
  grid.SetCurrentCell(3, 1);
  Type(grid.m_hWnd, "9");
  Key(grid.m_hWnd, VK_DELETE);
  EXPECT_FALSE(grid.IsActiveCurrentCell());
  EXPECT_EQ(grid.GetValueRowCol(3, 1), "fixed");
}

TEST_F(GridTest, AValidationThatRefusesKeepsTheCellCurrent) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(3, 3));
  grid.validate = [](CTestGrid& g, ROWCOL r, ROWCOL c) {
    CString text;
    // The text comes from the control because the cell's stored value is still the old one while
    // the check runs.
    g.GetControl(r, c)->GetCurrentText(text);
    // 40000 is accepted and 40001 refused. Empty text counts as 0 and passes.
    if (std::atol(text) <= 40000) return TRUE;
    AfxMessageBox("Valid energy settings are between 0 and 40,000 eV.", MB_ICONINFORMATION);
    return FALSE;
  };
  grid.SetFocus();
  grid.SetCurrentCell(1, 1);
  Type(grid.m_hWnd, "40001");
  Key(grid.m_hWnd, VK_TAB);
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, "Valid energy settings are between 0 and 40,000 eV.");
  ROWCOL r, c;
  grid.GetCurrentCell(r, c);
  EXPECT_EQ(c, 1u);
  EXPECT_TRUE(grid.IsActiveCurrentCell());
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "");
  Click(grid.m_hWnd, CellPoint(grid, 2, 2));  // a click elsewhere is refused too
  grid.GetCurrentCell(r, c);
  EXPECT_EQ(r, 1u);
  // The refused text is still in the editor, so one backspace turns "40001" into "4000", which
  // passes the check.
  Type(grid.m_hWnd, "\b");
  Key(grid.m_hWnd, VK_TAB);
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "4000");
  grid.GetCurrentCell(r, c);
  EXPECT_EQ(c, 2u);
}

TEST_F(GridTest, CellControlsCheckAndStoreWhatTheUserEnters) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(3, 3));
  // The id a control is registered under is the one a style names in SetControl, and one control
  // serves all the cells with that style. The test does not delete the controls after handing them
  // over.
  grid.RegisterControl(30001, new CDigitsEdit(&grid, 30001));
  grid.RegisterControl(30002, new CGXComboBox(&grid, 30002, 30003, GXCOMBO_TEXTFIT));
  grid.SetStyleRange(CGXRange().SetCols(1, 1), CGXStyle().SetControl(30001));
  grid.SetStyleRange(CGXRange().SetCols(2, 2), CGXStyle().SetControl(30002).SetChoiceList("apple\ncherry\nlime"));
  grid.SetStyleRange(CGXRange().SetCols(3, 3), CGXStyle().SetControl(GX_IDS_CTRL_RADIOBTN).SetChoiceList("K\nL\nM"));
  grid.SetFocus();

  // The edit refuses letters as they are typed, and an empty text when it is left.
  grid.SetCurrentCell(1, 1);
  // ValidateString refuses "1a", so the letter is dropped and the "2" is added to "1".
  Type(grid.m_hWnd, "1a2");
  CString text;
  grid.GetCurrentCellControl()->GetCurrentText(text);
  EXPECT_EQ(text, "12");
  Type(grid.m_hWnd, "\b");
  Type(grid.m_hWnd, "\b");
  // The two backspaces emptied the text, which is allowed while typing, but OnValidate keeps Down
  // from leaving the cell.
  Key(grid.m_hWnd, VK_DOWN);
  ROWCOL r, c;
  grid.GetCurrentCell(r, c);
  EXPECT_EQ(r, 1u);
  Type(grid.m_hWnd, "7");
  Key(grid.m_hWnd, VK_DOWN);
  EXPECT_EQ(grid.GetValueRowCol(1, 1), "7");

  // The combo box lists the choices and completes the text to one of them.
  grid.SetCurrentCell(1, 2);
  // Only "cherry" begins with "ch", so Return can complete the text and store the full choice.
  Type(grid.m_hWnd, "ch");
  auto* combo = dynamic_cast<CGXComboBox*>(grid.GetCurrentCellControl());
  ASSERT_TRUE(combo && combo->GetComboWnd());
  EXPECT_EQ(combo->GetComboWnd()->GetCount(), 3);
  SavePicture(grid.m_hWnd, "grid-combo.png");
  Key(grid.m_hWnd, VK_RETURN);
  EXPECT_EQ(grid.GetValueRowCol(1, 2), "cherry");
  grid.SetCurrentCell(1, 2);
  Type(grid.m_hWnd, "x");
  Key(grid.m_hWnd, VK_RETURN);
  EXPECT_EQ(BeepService::Sounded().size(), 1u);  // "x" begins no choice
  EXPECT_TRUE(grid.IsActiveCurrentCell());
  // The refused "x" holds the cell in edit mode, and it has to be dropped before another cell can
  // be clicked.
  Key(grid.m_hWnd, VK_ESCAPE);

  // A click on the second radio button chooses it.
  const CRect cell = grid.CalcRectFromRowCol(2, 3);
  // Aims at the middle of the first button, near the cell's left edge. The stored value is the
  // index of the choice counted from zero, so this gives "0" and the second button "1", not "K"
  // and "L".
  Click(grid.m_hWnd, CPoint(cell.left + 2 + CGXRadioButton::nButtonSize / 2 + 0, cell.CenterPoint().y));
  EXPECT_EQ(grid.GetValueRowCol(2, 3), "0");
  // The buttons are those of the cell's control, fetched after the first click has made cell (2,
  // 3) current.
  const auto& buttons = dynamic_cast<CGXRadioButton*>(grid.GetCurrentCellControl())->m_rcButtons;
  ASSERT_EQ(buttons.size(), 3u);
  Click(grid.m_hWnd, buttons[1].CenterPoint());
  EXPECT_EQ(grid.GetValueRowCol(2, 3), "1");
  SavePicture(grid.m_hWnd, "grid-controls.png");
}

TEST_F(GridTest, CopiesTabSeparatedTextAndPastesIt) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(5, 4));
  grid.SetValueRange(CGXRange(1, 1), "Fe");
  grid.SetValueRange(CGXRange(1, 2), "26");
  grid.SetValueRange(CGXRange(2, 1), "Cu");
  grid.SetValueRange(CGXRange(2, 2), "29");
  grid.SetStyleRange(CGXRange(4, 2), CGXStyle().SetReadOnly(TRUE));
  grid.SetFocus();
  Click(grid.m_hWnd, CellPoint(grid, 1, 1));
  Click(grid.m_hWnd, CellPoint(grid, 2, 2), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT);
  Key(grid.m_hWnd, 'C', false, true);
  // Tabs separate the columns and CR LF the rows, with no line end after the last row.
  EXPECT_EQ(ClipboardText(), "Fe\t26\r\nCu\t29");

  grid.ClearSelection();
  // Only one cell is current now, and the paste spreads from it over as many cells as the text
  // holds: rows 3 to 4, columns 1 to 2.
  grid.SetCurrentCell(3, 1);
  Key(grid.m_hWnd, 'V', false, true);
  EXPECT_EQ(grid.GetValueRowCol(3, 1), "Fe");
  EXPECT_EQ(grid.GetValueRowCol(3, 2), "26");
  EXPECT_EQ(grid.GetValueRowCol(4, 1), "Cu");
  // "29" falls on this cell and is skipped, without stopping the rest of the paste.
  EXPECT_EQ(grid.GetValueRowCol(4, 2), "");  // read-only
  Key(grid.m_hWnd, 'Z', false, true);        // one paste, one undo
  EXPECT_EQ(grid.GetValueRowCol(3, 1), "");
  EXPECT_EQ(grid.GetValueRowCol(4, 1), "");

  // Cut empties what it copied.
  grid.SetCurrentCell(1, 2);
  // With no range selected, Cut works on the current cell alone.
  Key(grid.m_hWnd, 'X', false, true);
  EXPECT_EQ(ClipboardText(), "26");
  EXPECT_EQ(grid.GetValueRowCol(1, 2), "");
}

TEST_F(GridTest, TheContextMenuRunsTheEditCommandsUnlessTheHookTakesTheClick) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(5, 4));
  grid.SetValueRange(CGXRange(2, 2), "Ni");
  grid.SetCurrentCell(2, 2);
  // The choice is set before the click because the menu opens and is answered while Click pumps
  // the messages.
  PopupMenuService::ScriptChoice(ID_EDIT_COPY);
  Click(grid.m_hWnd, CellPoint(grid, 2, 2), WM_RBUTTONDOWN, MK_RBUTTON);
  ASSERT_EQ(PopupMenuService::Shown().size(), 1u);
  EXPECT_EQ(ClipboardText(), "Ni");

  std::vector<std::pair<ROWCOL, ROWCOL>> clicks;
  // Returning TRUE marks the click as handled, so the count of menus shown stays at one.
  grid.rightClick = [&](ROWCOL r, ROWCOL c) {
    clicks.emplace_back(r, c);
    return TRUE;
  };
  Click(grid.m_hWnd, CellPoint(grid, 3, 1), WM_RBUTTONDOWN, MK_RBUTTON);
  EXPECT_EQ(PopupMenuService::Shown().size(), 1u);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], std::make_pair(ROWCOL(3), ROWCOL(1)));
}

namespace {

// A view's print operations, forwarded to the grid as a page window does.
struct GridPrinter : CPrintClient {
  // Held by reference, so the grid must outlive the printer.
  CGXGridCore& grid;
  explicit GridPrinter(CGXGridCore& g) : grid(g) {}
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { grid.OnGridBeginPrinting(pDC, pInfo); }
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override { grid.OnGridPrepareDC(pDC, pInfo); }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { grid.OnGridPrint(pDC, pInfo); }
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override { grid.OnGridEndPrinting(pDC, pInfo); }
};

} // namespace

TEST_F(GridTest, PrintsPagesOfRowsWithTheHeaderRowOnEach) {
  CTestGrid grid;
  ASSERT_TRUE(grid.CreateGrid(120, 3));
  grid.SetStyleRange(CGXRange(0, 1), CGXStyle().SetValue("Element"));
  grid.SetValueRange(CGXRange(120, 1), "last");
  grid.SetCurrentCell(1, 1);
  // Selects cells on purpose, so that the check for highlight fills below has something that could
  // fail.
  grid.SelectRange(CGXRange(1, 1, 3, 3));
  CRecordingDC dc(A4PrinterCaps(300));
  CPrintInfo info;
  GridPrinter printer(grid);
  ASSERT_TRUE(AfxPrintDocument(printer, dc, info, "grid"));
  // An A4 page less its margins holds about 1090 screen pixels: 56 rows of 19 under the header.
  EXPECT_EQ(info.GetMaxPage(), 3u);
  int pages = 0, headers = 0, last = 0, highlight = 0;
  for (const DC_CALL& call : dc.GetCalls()) {
    if (call.strCall == "StartPage()") ++pages;
    // The heading is expected once a page, three times in all, while "last" sits in row 120 and
    // appears only on the third page.
    if (call.strCall.Find("\"Element\"") >= 0) ++headers;
    if (call.strCall.Find("\"last\"") >= 0) ++last;
    if (call.strCall.Find("FillSolidRect") == 0 && call.crBk == GetSysColor(COLOR_HIGHLIGHT)) ++highlight;
  }
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(headers, 3);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(highlight, 0);  // no selection on paper
  EXPECT_FALSE(grid.IsPrinting());
}

namespace {

// A view that prints a grid, as a view whose page is a grid hands its printing on.
class CGridPrintView : public CView {
public:
  // Has to be set before printing starts, as the print overrides use it without a check.
  CGXGridCore* pGrid = nullptr;
  void OnDraw(CDC*) override {}
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { pGrid->OnGridBeginPrinting(pDC, pInfo); }
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    // A view also prepares its device context for drawing on the screen, and then pInfo is null
    // and the grid's print hook must not run.
    if (pInfo) pGrid->OnGridPrepareDC(pDC, pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { pGrid->OnGridPrint(pDC, pInfo); }
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override { pGrid->OnGridEndPrinting(pDC, pInfo); }
};

} // namespace

TEST_F(GridTest, PrintsThroughAViewsPrintPreview) {
  CTestGrid grid;
  // At 56 rows a page, 80 rows fill one page and part of a second.
  ASSERT_TRUE(grid.CreateGrid(80, 3));
  grid.SetStyleRange(CGXRange(0, 1), CGXStyle().SetValue("Element"));
  grid.SetStyleRange(CGXRange().SetCols(2, 2), CGXStyle().SetInterior(RGB(255, 224, 224)));
  // Black-and-white printing is switched off so that the interior of column 2 can be looked for on
  // the page.
  grid.GetParam()->SetPrintBlackWhite(FALSE);
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
  auto* view = new CGridPrintView;  // views live on the heap and go with their window
  // The grid is declared before the frame and so is destroyed after it, which keeps this pointer
  // good for as long as the view lives.
  view->pGrid = &grid;
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 100, 100), &frame, AFX_IDW_PANE_FIRST));
  CPreviewDC preview(A4PrinterCaps(300), 96);
  ASSERT_TRUE(view->PrintPreview(preview));
  EXPECT_EQ(preview.GetPageCount(), 2);
  preview.WritePagePng(0, (testkit::OutputDir() / "grid-print-page1.png").string().c_str());
  cairo_surface_t* page = preview.GetPage(0);
  ASSERT_TRUE(page);
  // Column 2 of the first data row, in preview pixels (the page is drawn at screen scale).
  const CRect cell = grid.CalcRectFromRowCol(1, 2);
  const unsigned char* px = cairo_image_surface_get_data(page) + (cell.top + 5) * cairo_image_surface_get_stride(page) + 4 * (cell.left + 5);
  EXPECT_EQ(RGB(px[2], px[1], px[0]), RGB(255, 224, 224));
}
