// The standards list in a real window on the private X server: header clicks faked through XTest
// sort it both ways with the arrow shown, and a click on a row makes its standard current.
// Screenshots go to the test output folder.
#include "X11Fixture.h"

#include "krshared/standards/StandardsListCtrl.h"

using namespace x11test;

namespace {

class StandardsListX11Test : public X11PresenterTest {
protected:
  testkit::TempDir m_dir;  // the library's user settings
  testkit::ScopedEnv m_config{"XDG_CONFIG_HOME", (m_dir.path() / "config").string()};
};

std::string Names(const CListCtrl& list) {
  std::string names;
  for (int i = 0; i < list.GetItemCount(); ++i) names += std::string(list.GetItemText(i, 0)) + ";";
  return names;
}

} // namespace

TEST_F(StandardsListX11Test, HeaderClicksSortTheListBothWaysAndARowClickSelects) {
  CStanLibDoc doc;
  for (const char* name : {"Brass", "Steel 316", "Alloy C22", "Solder"}) {
    auto* standard = new CStandard(name, false, 0.99, 1.01);
    standard->SetDateModified("2024-03-14 12:00");
    standard->AddComponent(CComponent(CDouble(100, 100, "%"), "Fe", "Certified"));
    doc.AddNewStandard(standard);
  }
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "Standards", WS_POPUP | WS_VISIBLE, 40, 40, 520, 200, nullptr, nullptr));
  CStandardsListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 520, 200), &frame, 1));
  list.SetDocument(&doc);
  list.OnUpdate(0, nullptr);
  list.AutoSizeColumns();
  const Window xwin = presenter->GetXWindow(frame.m_hWnd);
  ASSERT_NE(xwin, 0u);
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, frame)) << DifferingPixels(dpy, xwin, frame.m_hWnd) << " pixels differ";

  // Root coordinates of a point of a child window.
  const auto onScreen = [&](CWnd& wnd, CPoint pt) {
    wnd.ClientToScreen(&pt);
    frame.ScreenToClient(&pt);
    return OnScreen(dpy, xwin, pt);
  };
  CRect name;
  ASSERT_TRUE(list.GetHeaderCtrl()->GetItemRect(0, &name));
  const CPoint heading = onScreen(*list.GetHeaderCtrl(), name.CenterPoint());
  struct Step {
    bool ascending;
    const char* names;
    const char* shot;
  };
  const Step steps[] = {{true, "Alloy C22;Brass;Solder;Steel 316;", "x11-standards-ascending.png"},
                        {false, "Steel 316;Solder;Brass;Alloy C22;", "x11-standards-descending.png"}};
  for (const Step& s : steps) {
    Click(heading.x, heading.y);
    EXPECT_TRUE(PumpUntil(*presenter, [&] { return Names(list) == s.names; })) << Names(list);
    EXPECT_EQ(list.GetHeader().IsSortAscending() != FALSE, s.ascending);
    EXPECT_TRUE(PumpUntil(*presenter, [&] { return !list.GetHeaderCtrl()->GetUpdateRect(nullptr); }));
    EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, frame)) << DifferingPixels(dpy, xwin, frame.m_hWnd) << " pixels differ";
    EXPECT_TRUE(WriteScreenshot(dpy, xwin, s.shot));
  }

  CRect row;
  EXPECT_EQ(list.GetCurSel(), 2);  // Brass, selected at the start, moved with its row
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  const CPoint first = onScreen(list, CPoint(row.left + 30, row.CenterPoint().y));
  Click(first.x, first.y);
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return list.GetCurSel() == 0; }));
  ASSERT_NE(doc.GetCurrentStandard(), nullptr);
  EXPECT_EQ(doc.GetCurrentStandard()->GetName(), "Steel 316");
  EXPECT_EQ(CWnd::GetFocus(), &list);
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return !list.GetUpdateRect(nullptr); }));
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, frame)) << DifferingPixels(dpy, xwin, frame.m_hWnd) << " pixels differ";
  EXPECT_TRUE(WriteScreenshot(dpy, xwin, "x11-standards-row-selected.png"));
}
