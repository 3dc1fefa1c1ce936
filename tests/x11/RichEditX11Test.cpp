// The report window in a real window on the private X server: the sample report as the screen
// shows it, then edited by a click and typed keys. Screenshots go to the test output folder.
#include "krshared/reports/RichEditCtrlEx.h"

#include "X11Fixture.h"

CString SampleReportText();  // SampleReportText.cpp

using namespace x11test;

TEST_F(X11PresenterTest, TheReportWindowShowsAReportEditedByClickAndKeys) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "Report", WS_POPUP | WS_VISIBLE, 40, 40, 520, 320, nullptr, nullptr));
  CRichEditCtrlEx edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(0, 0, 520, 320), &frame, 1));
  edit.SetRTF(SampleReportText());
  const Window xwin = presenter->GetXWindow(frame.m_hWnd);
  ASSERT_NE(xwin, 0u);
  PumpUntil(*presenter, [&] { return !edit.GetUpdateRect(nullptr); });
  EXPECT_TRUE(WriteScreenshot(dpy, xwin, "x11-report-window.png"));
  // A click at the start of the first line, then keys typed there.
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(dpy, xwin, DefaultRootWindow(dpy), 8, 8, &x, &y, &child);
  Click(x, y);
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return CWnd::GetFocus() == &edit; }));
  edit.SetSel(0, 0);
  Type(XK_X);
  CString text;
  EXPECT_TRUE(PumpUntil(*presenter, [&] {
    edit.GetWindowText(text);
    return text.Left(1) == "X" || text.Left(1) == "x";
  })) << text.Left(20).GetString();
  PumpUntil(*presenter, [&] { return !edit.GetUpdateRect(nullptr); });
  EXPECT_TRUE(WriteScreenshot(dpy, xwin, "x11-report-window-edited.png"));
}
