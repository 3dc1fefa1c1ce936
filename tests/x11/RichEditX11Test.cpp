// The report window in a real window on the private X server: the sample report as the screen
// shows it, then edited by a click and typed keys, and with a picture in it. Screenshots go to
// the test output folder.
#include "krshared/reports/RichEditCtrlEx.h"

#include "X11Fixture.h"
#include "testkit/Pictures.h"

CString SampleReportText();  // SampleReportText.cpp

using namespace x11test;

namespace {

// The sample report in a rich edit control that fills a shown frame.
void OpenReportWindow(CWnd& frame, CRichEditCtrlEx& edit) {
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "Report", WS_POPUP | WS_VISIBLE, 40, 40, 520, 320, nullptr, nullptr));
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(0, 0, 520, 320), &frame, 1));
  edit.SetRTF(SampleReportText());
}

} // namespace

TEST_F(X11PresenterTest, TheReportWindowShowsAReportEditedByClickAndKeys) {
  CWnd frame;
  CRichEditCtrlEx edit;
  ASSERT_NO_FATAL_FAILURE(OpenReportWindow(frame, edit));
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

TEST_F(X11PresenterTest, TheReportWindowShowsAPictureInTheReport) {
  CWnd frame;
  CRichEditCtrlEx edit;
  ASSERT_NO_FATAL_FAILURE(OpenReportWindow(frame, edit));
  // A small spectrum-like picture below the heading: a blue ground with peaks in red.
  CBitmap picture;
  ASSERT_TRUE(picture.CreateCompatibleBitmap(nullptr, 160, 48));
  {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&picture);
    dc.FillSolidRect(0, 0, 160, 48, RGB(20, 40, 120));
    const int peaks[][2] = {{30, 40}, {52, 18}, {90, 30}, {130, 12}};
    for (const auto& p : peaks) dc.FillSolidRect(p[0], 48 - p[1], 4, p[1], RGB(230, 60, 40));
  }
  CString text;
  edit.GetWindowText(text);
  const long at = text.Find('\r') + 1;  // a paragraph of its own after the heading
  edit.SetSel(at, at);
  edit.InsertBitmap(picture.GetSafeHandle());
  edit.ReplaceSel("\n");
  const Window xwin = presenter->GetXWindow(frame.m_hWnd);
  ASSERT_NE(xwin, 0u);
  PumpUntil(*presenter, [&] { return !edit.GetUpdateRect(nullptr); });
  // What the screen shows is the window as drawn, the picture in it.
  EXPECT_EQ(DifferingPixels(dpy, xwin, frame.m_hWnd), 0);
  CairoSurfacePtr render = AfxRenderWindow(frame.m_hWnd);
  EXPECT_EQ(testkit::CountPixels(render.get(), RGB(230, 60, 40)), 4 * (40 + 18 + 30 + 12));
  EXPECT_EQ(testkit::CountPixels(render.get(), RGB(20, 40, 120)), 160 * 48 - 4 * (40 + 18 + 30 + 12));
  EXPECT_TRUE(WriteScreenshot(dpy, xwin, "x11-report-window-picture.png"));
}
