// Drawing one screenful of a grid (800 x 600 pixels: 31 rows of 12 columns) costs the same for
// 100 rows as for 100,000: only the cells in view are composed and drawn. Every cell of the
// plain grid holds a value; the browser grid takes its values from OnLoadCellStyle.
#include <benchmark/benchmark.h>

#include "platform/gdi/ImageDC.h"
#include "platform/grid/BrowserWnd.h"

namespace {

class CBenchBrowser : public CGXBrowserWnd {
public:
  long nRecords = 0;
  long OnGetRecordCount() override { return nRecords; }
  BOOL OnLoadCellStyle(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, LPCTSTR pszExisting) override {
    if (nRow == 0 || nCol == 0 || static_cast<long>(nRow) > nRecords) return FALSE;
    if (!pszExisting) style.SetValue(static_cast<double>(nRow) * nCol / 7.0);
    return TRUE;
  }
};

template <class Grid>
bool Open(Grid& grid, int cx, int cy) {
  if (!grid.CreateEx(0, GX_WND_CLASS, "", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr)) return false;
  grid.Initialize();
  grid.SetColCount(12);
  return true;
}

void BM_DrawScreenful(benchmark::State& state) {
  const ROWCOL rows = static_cast<ROWCOL>(state.range(0));
  CGXGridWnd grid;
  if (!Open(grid, 800, 600)) {
    state.SkipWithError("no grid window");
    return;
  }
  grid.SetRowCount(rows);
  grid.GetParam()->EnableUndo(FALSE);
  for (ROWCOL c = 1; c <= 12; ++c) grid.SetValueRange(CGXRange(1, c, rows, c), 1234.5 * c);
  grid.SetStyleRange(CGXRange().SetCols(3, 3), CGXStyle().SetHorizontalAlignment(DT_RIGHT).SetInterior(RGB(255, 255, 192)));
  grid.SetTopRow(rows / 2);  // the middle of the grid
  CImageDC dc(800, 600);
  for (auto _ : state) grid.OnGridDraw(&dc);
  state.counters["rows"] = rows;
}
BENCHMARK(BM_DrawScreenful)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_DrawBrowserScreenful(benchmark::State& state) {
  CBenchBrowser grid;
  grid.nRecords = state.range(0);
  if (!Open(grid, 800, 600)) {
    state.SkipWithError("no grid window");
    return;
  }
  grid.SetTopRow(static_cast<ROWCOL>(grid.nRecords / 2));
  CImageDC dc(800, 600);
  for (auto _ : state) grid.OnGridDraw(&dc);
  state.counters["rows"] = static_cast<double>(grid.nRecords);
}
BENCHMARK(BM_DrawBrowserScreenful)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
