// An application's own state interface, box and table, written with the signatures of the virtual
// functions that applications implement. Each is declared `override`, so a signature that only
// hid the library's function would not compile; the tests check that the library calls them.
#include <gtest/gtest.h>

#include "TableTesting.h"
#include "platform/gdi/RecordingDC.h"

using namespace ptabletest;

namespace {

class CAppStates : public CElementStateInterface {
public:
  mutable int m_nCalls = 0;
  BOOL SetStates(CElementBox* const boxes) const override {
    ++m_nCalls;
    SetUnmeasuredStates(boxes);
    for (UINT i = 8; i < kFirstMarkerBox; ++i) boxes[i].SetState(FS_NORMAL);
    boxes[25].SetState(FS_INCLUDED);
    return TRUE;
  }
};

class CAppBox : public CElementBox {
public:
  int m_nColours = 0;
  int m_nMeasured = 0;
  COLORREF SetOptimalColor(COLORREF& crColor) override { ++m_nColours; return CElementBox::SetOptimalColor(crColor); }
  COLORREF SetPartialColor(COLORREF& crColor) override { ++m_nColours; return CElementBox::SetPartialColor(crColor); }
  COLORREF SetPoorColor(COLORREF& crColor) override { ++m_nColours; return CElementBox::SetPoorColor(crColor); }
  COLORREF SetUnmeasured(COLORREF& crColor) override { ++m_nColours; return CElementBox::SetUnmeasured(crColor); }
  LOGFONT FontSizeFromRect(CDC* pDC, LOGFONT* pLogFont, CRect* pRect) override {
    ++m_nMeasured;
    return CElementBox::FontSizeFromRect(pDC, pLogFont, pRect);
  }
  CSize RectSizeFromFont(CDC* pDC, CPeriodicTable* pTable, LOGFONT* pLogFont) override {
    ++m_nMeasured;
    return CElementBox::RectSizeFromFont(pDC, pTable, pLogFont);
  }
  CSize GetBorderSize() override { return {40, 40}; }  // a wide border of the application's own
};

class CAppTable : public CPeriodicTable {
public:
  int m_nSysColorChanges = 0;
  void OnSysColorChange() override {
    ++m_nSysColorChanges;
    CPeriodicTable::OnSysColorChange();
  }
};

} // namespace

TEST(ApplicationOverrides, TheTableCallsTheApplicationsStatesAndColourChange) {
  CAppStates states;
  COwnerWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 240, nullptr, nullptr));
  CAppTable table;
  CRect rc(0, 0, 360, 200);
  ASSERT_TRUE(table.Create(WS_VISIBLE, rc, &owner, 5, nullptr, &states));
  EXPECT_EQ(states.m_nCalls, 1);
  EXPECT_EQ(table.GetElement(25).GetState(), FS_INCLUDED);
  EXPECT_EQ(table.GetElement(0).GetState(), FS_UNMEASURED);
  EXPECT_EQ(table.GetElement(103).GetState(), FS_LABEL);
  table.SendMessage(PTM_UPDATESTATES, 0, 0);
  EXPECT_EQ(states.m_nCalls, 2);
  table.SendMessage(WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(table.m_nSysColorChanges, 1);
  table.DestroyWindow();
  owner.DestroyWindow();
}

TEST(ApplicationOverrides, TheBoxesOwnFunctionsAreCalledThroughTheLibrarysBox) {
  CAppBox app;
  CElementBox& box = app;
  COLORREF cr = RGB(1, 2, 3);
  box.SetOptimalColor(cr);
  box.SetPartialColor(cr);
  box.SetPoorColor(cr);
  box.SetUnmeasured(cr);
  EXPECT_EQ(app.m_nColours, 4);
  EXPECT_EQ(box.GetBorderSize(), CSize(40, 40));

  // The library's fitting measures through the application's RectSizeFromFont, whose border of
  // 40 the library's own measure takes in.
  CRecordingDC dc;
  LOGFONT lf{};
  lf.lfHeight = 16;
  lf.lfWidth = 7;
  CRect rc(0, 0, 200, 200);
  box.FontSizeFromRect(&dc, &lf, &rc);
  EXPECT_GT(app.m_nMeasured, 2);
  const CSize need = box.RectSizeFromFont(&dc, nullptr, &lf);
  EXPECT_GE(need.cx, 40);
  EXPECT_GE(need.cy, 40);
}
