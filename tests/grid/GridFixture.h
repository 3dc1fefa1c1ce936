// Grids for the grid tests: a top-level grid window driven off-screen with posted keys and
// clicks as a presenter would post them, and helpers that read what it shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/grid/GridWnd.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/Menu.h"
#include "platform/wnd/MessageLoop.h"
#include "testkit/Testkit.h"

namespace gridtest {

inline void Key(HWND hTop, UINT vk, bool bShift = false, bool bCtrl = false) {
  if (bShift) AfxPostKeyInput(hTop, WM_KEYDOWN, VK_SHIFT, MakeKeyData(1, 0, false, false));
  if (bCtrl) AfxPostKeyInput(hTop, WM_KEYDOWN, VK_CONTROL, MakeKeyData(1, 0, false, false));
  AfxPostKeyInput(hTop, WM_KEYDOWN, vk, MakeKeyData(1, 0, false, false));
  AfxPostKeyInput(hTop, WM_KEYUP, vk, MakeKeyData(1, 0, true, true));
  if (bCtrl) AfxPostKeyInput(hTop, WM_KEYUP, VK_CONTROL, MakeKeyData(1, 0, true, true));
  if (bShift) AfxPostKeyInput(hTop, WM_KEYUP, VK_SHIFT, MakeKeyData(1, 0, true, true));
  testkit::PumpMessages();
}

inline void Type(HWND hTop, const char* text) {
  for (const char* p = text; *p; ++p) {
    AfxPostKeyInput(hTop, WM_CHAR, static_cast<unsigned char>(*p), MakeKeyData(1, 0, false, false));
    testkit::PumpMessages();
  }
}

inline void Click(HWND hTop, CPoint pt, UINT message = WM_LBUTTONDOWN, WPARAM flags = MK_LBUTTON) {
  static DWORD time = 10000;
  time += 1000;  // no double clicks unless asked for
  AfxPostMouseInput(hTop, message, pt, flags, time);
  AfxPostMouseInput(hTop, message + 1, pt, flags & ~(MK_LBUTTON | MK_RBUTTON), time + 10);
  testkit::PumpMessages();
}

// The middle of a cell, grid client coordinates.
inline CPoint CellPoint(CGXGridCore& grid, ROWCOL nRow, ROWCOL nCol) {
  return grid.CalcRectFromRowCol(nRow, nCol).CenterPoint();
}

// A grid of rows x cols cells in a top-level window of 400 x 200 pixels, its hooks recorded.
class CTestGrid : public CGXGridWnd {
public:
  std::vector<std::pair<ROWCOL, ROWCOL>> modified;
  std::function<BOOL(CTestGrid&, ROWCOL, ROWCOL)> validate;
  std::function<BOOL(ROWCOL, ROWCOL)> rightClick;
  int nLoads = 0;  // OnLoadCellStyle calls

  BOOL CreateGrid(ROWCOL nRows, ROWCOL nCols, int cx = 400, int cy = 200, DWORD dwStyle = 0) {
    if (!CreateEx(0, GX_WND_CLASS, "", WS_POPUP | WS_VISIBLE | dwStyle, 0, 0, cx, cy, nullptr, nullptr)) return FALSE;
    Initialize();
    SetRowCount(nRows);
    SetColCount(nCols);
    testkit::PumpMessages();
    return TRUE;
  }
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override {
    return validate ? validate(*this, nRow, nCol) : CGXGridWnd::OnValidateCell(nRow, nCol);
  }
  void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override { modified.emplace_back(nRow, nCol); }
  BOOL OnLoadCellStyle(ROWCOL, ROWCOL, CGXStyle&, LPCTSTR) override {
    ++nLoads;
    return FALSE;
  }
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override {
    return rightClick ? rightClick(nRow, nCol) : CGXGridWnd::OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
  }
};

struct GridTest : ::testing::Test {
  void SetUp() override {
    MessageBoxService::Reset();
    BeepService::Reset();
    PopupMenuService::Reset();
  }
  void TearDown() override {
    MessageBoxService::Reset();
    PopupMenuService::Reset();
  }
};

} // namespace gridtest
