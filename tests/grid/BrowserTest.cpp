// The browser grid over records: rows from the records, changes held until the row is left and
// then flushed through the hooks, the append row, refused records and deleted rows.
#include <cstdlib>

#include "GridFixture.h"
#include "platform/Exceptions.h"
#include "platform/grid/BrowserWnd.h"

using namespace gridtest;

namespace {

// Tests a browser grid whose rows are filled from a vector of records instead of from cell styles
// stored in the grid. The grid asks for the row count and the cell contents through overrides, so
// grid row n shows records[n - 1] and row 0 holds the headings. Typed changes reach the vector
// only when the record is flushed, and a name clash is raised there as an exception that keeps the
// user in the row. The tests create the window with CreateBrowser and compare the vector with what
// the grid shows.
struct Record {
  CString name;
  double factor;
};

// Names and factors, as a units browser keeps them: the first record cannot be changed and
// names must be unique.
class CRecordBrowser : public CGXBrowserWnd {
public:
  std::vector<Record> records{{"%", 1}, {"ppm", 10000}, {"mg", 0.5}};
  std::vector<CString> log;

  BOOL CreateBrowser() {
    if (!CreateEx(0, GX_WND_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr)) return FALSE;
    Initialize();
    testkit::PumpMessages();
    return TRUE;
  }
  void OnInitialUpdate() override {
    CGXBrowserWnd::OnInitialUpdate();
    SetColCount(2);
    SetStyleRange(CGXRange(0, 1), CGXStyle().SetValue("Name"));
    SetStyleRange(CGXRange(0, 2), CGXStyle().SetValue("Conversion"));
  }
  long OnGetRecordCount() override { return static_cast<long>(records.size()); }
  // Returning FALSE leaves the cell to the grid's own styles. With three records, row 4 is the
  // append row and must be turned away here, before records[3] is read.
  BOOL OnLoadCellStyle(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, LPCTSTR pszExisting) override {
    if (nRow == 0 || nCol == 0 || nRow > records.size()) return FALSE;
    const Record& r = records[nRow - 1];
    // A non-null pszExisting leaves the value unset here, while the read-only flag of the first
    // record is still applied.
    if (!pszExisting) nCol == 1 ? (void)style.SetValue(r.name) : (void)style.SetValue(r.factor);
    if (nRow == 1) style.SetReadOnly(TRUE);
    return TRUE;
  }
  // Needs an existing record for nRow, which OnFlushRecord makes first when the append row is
  // flushed.
  void OnFlushCellValue(ROWCOL nRow, ROWCOL nCol, LPCTSTR psz) override {
    log.push_back(CString("flush ") + psz);
    Record& r = records[nRow - 1];
    if (nCol == 2) {
      r.factor = std::atof(psz);
      return;
    }
    // The record's own row is skipped, so a name may be entered again or change its case. "PPM"
    // typed into row 3 is refused because it matches records[1], "ppm", with case ignored.
    for (size_t i = 0; i < records.size(); ++i)
      if (i != nRow - 1 && records[i].name.CompareNoCase(psz) == 0) {
        CString warning;
        warning.Format("A unit named %s already exists. Pick another name.", psz);
        // The text has to be set before the throw, which also skips the assignment below, so the
        // record keeps its old name.
        SetWarningText(warning);
        AfxThrowNotSupportedException();
      }
    r.name = psz;
  }
  BOOL OnFlushRecord(ROWCOL nRow, CString* ps) override {
    // The append row has no record yet: with three records, row 4 gives 3 == 3, and records[3] is
    // made before the base class flushes cells into it.
    if (nRow - 1 == records.size()) records.push_back({"", 1.0});
    try {
      return CGXBrowserWnd::OnFlushRecord(nRow, ps);
    } catch (CException* e) {
      // A caller that passes no string gets the exception itself. Otherwise it ends here: it is
      // deleted, as a caught CException pointer must be, and FALSE reports the refusal.
      if (!ps) throw;
      ps->Empty();
      e->Delete();
      return FALSE;
    }
  }
  void DeleteRows(const CRowColArray& starts, const CRowColArray& ends, BOOL* pbSuccess) override {
    // Runs are removed from last to first, so that taking one out does not shift the row numbers
    // of those still to come. This relies on the runs being in ascending order.
    for (size_t i = starts.size(); i-- > 0;) {
      RemoveRows(starts[i], ends[i]);
      // Rows count from one and ends[i] is inclusive, so ends[i] is also the exclusive end counted
      // from zero. Rows 2 to 3 erase the elements [1, 3), which is two records.
      records.erase(records.begin() + (starts[i] - 1), records.begin() + ends[i]);
    }
    if (pbSuccess) *pbSuccess = TRUE;
  }
};

} // namespace

TEST_F(GridTest, ABrowserShowsItsRecordsAndAnAppendRow) {
  CRecordBrowser grid;
  ASSERT_TRUE(grid.CreateBrowser());
  EXPECT_EQ(grid.GetRowCount(), 4u);
  EXPECT_EQ(grid.GetValueRowCol(2, 1), "ppm");
  EXPECT_EQ(grid.GetValueRowCol(2, 2), "10000");
  EXPECT_EQ(grid.GetValueRowCol(0, 2), "Conversion");
  EXPECT_EQ(grid.GetValueRowCol(4, 0), "*");
  EXPECT_TRUE(grid.IsAppendRow(4));
  EXPECT_TRUE(grid.IsReadOnlyCell(1, 1));
}

TEST_F(GridTest, ABrowserFlushesARecordWhenItsRowIsLeft) {
  CRecordBrowser grid;
  ASSERT_TRUE(grid.CreateBrowser());
  grid.SetFocus();
  grid.SetCurrentCell(3, 2);
  Type(grid.m_hWnd, "0.25");
  Key(grid.m_hWnd, VK_TAB);  // wraps into the next row: the record is left
  EXPECT_EQ(grid.records[2].factor, 0.25);
  // Only the edited cell went through the flush hook; the name in column 1 was not touched and is
  // not in the log.
  ASSERT_EQ(grid.log.size(), 1u);

  grid.SetCurrentCell(3, 1);
  Type(grid.m_hWnd, "g");
  Key(grid.m_hWnd, VK_TAB);  // the cell is left, not the row: the change is held
  EXPECT_EQ(grid.records[2].name, "mg");
  EXPECT_EQ(grid.GetValueRowCol(3, 1), "g");
  EXPECT_TRUE(grid.IsRecordDirty());
  Key(grid.m_hWnd, VK_ESCAPE);  // forgets the record's changes
  EXPECT_EQ(grid.GetValueRowCol(3, 1), "mg");
  EXPECT_FALSE(grid.IsRecordDirty());
}

TEST_F(GridTest, ABrowserAppendsARecordTypedIntoTheAppendRow) {
  CRecordBrowser grid;
  ASSERT_TRUE(grid.CreateBrowser());
  grid.SetFocus();
  grid.SetCurrentCell(4, 1);
  Type(grid.m_hWnd, "cps");
  Key(grid.m_hWnd, VK_RETURN);  // stored for the record, which is not left yet
  EXPECT_EQ(grid.records.size(), 3u);
  // Moving to another row leaves the record and flushes it. The grid then grows by one row, as the
  // old append row now shows a record.
  grid.SetCurrentCell(2, 1);
  ASSERT_EQ(grid.records.size(), 4u);
  EXPECT_EQ(grid.records[3].name, "cps");
  EXPECT_EQ(grid.records[3].factor, 1.0);  // made before the cells were flushed
  EXPECT_EQ(grid.GetRowCount(), 5u);
  EXPECT_TRUE(grid.IsAppendRow(5));
}

TEST_F(GridTest, ABrowserKeepsTheUserInARefusedRecord) {
  CRecordBrowser grid;
  ASSERT_TRUE(grid.CreateBrowser());
  grid.SetFocus();
  grid.SetCurrentCell(3, 1);
  Type(grid.m_hWnd, "PPM");
  Key(grid.m_hWnd, VK_DOWN);
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, "A unit named PPM already exists. Pick another name.");
  EXPECT_EQ(grid.records[2].name, "mg");
  ROWCOL r, c;
  grid.GetCurrentCell(r, c);
  EXPECT_EQ(r, 3u);
  EXPECT_TRUE(grid.IsRecordDirty());
  // Escape drops the held "PPM", so the next Down has nothing to refuse and no second message box
  // appears.
  Key(grid.m_hWnd, VK_ESCAPE);
  Key(grid.m_hWnd, VK_DOWN);
  grid.GetCurrentCell(r, c);
  EXPECT_EQ(r, 4u);
  EXPECT_EQ(MessageBoxService::Shown().size(), 1u);
}

TEST_F(GridTest, ABrowserDeletesTheSelectedRowsThroughDeleteRows) {
  CRecordBrowser grid;
  // Added before the window is created, so the grid starts with four records and five rows.
  // Deleting rows 2 and 3 leaves "%" and "cps" and the append row.
  grid.records.push_back({"cps", 2});
  ASSERT_TRUE(grid.CreateBrowser());
  grid.SetFocus();
  Click(grid.m_hWnd, CellPoint(grid, 2, 0));  // row headers select rows
  Click(grid.m_hWnd, CellPoint(grid, 3, 0), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT);
  CRowColArray starts, ends;
  ASSERT_TRUE(grid.GetSelectedRows(starts, ends, TRUE));
  EXPECT_EQ(starts, CRowColArray{2});
  EXPECT_EQ(ends, CRowColArray{3});
  EXPECT_TRUE(grid.IsRowSelected(3));
  Key(grid.m_hWnd, VK_DELETE);
  ASSERT_EQ(grid.records.size(), 2u);
  EXPECT_EQ(grid.records[1].name, "cps");
  EXPECT_EQ(grid.GetRowCount(), 3u);
  EXPECT_EQ(grid.GetValueRowCol(2, 1), "cps");
}
