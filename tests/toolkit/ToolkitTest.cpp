// The toolkit windows: tab windows switching their pages, the layout manager keeping children
// on their container's sides, and the browse edit's button.
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/toolkit/BrowseEdit.h"
#include "platform/toolkit/LayoutManager.h"
#include "platform/toolkit/TabWnd.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/PaintDC.h"
#include "platform/wnd/Presenter.h"
#include "testkit/Testkit.h"

namespace {

// Posts a left button press and release to the top-level window and handles them before returning.
// The time stamp is kept across calls and grows by a second each time, beyond Windows' default
// double-click time of 500 ms, so that successive clicks stay single ones.
void Click(HWND hTop, CPoint pt) {
  static DWORD time = 10000;
  time += 1000;
  AfxPostMouseInput(hTop, WM_LBUTTONDOWN, pt, MK_LBUTTON, time);
  AfxPostMouseInput(hTop, WM_LBUTTONUP, pt, 0, time + 10);
  testkit::PumpMessages();
}

// Posts a key press and release and handles them. With bCtrl the Control key goes down before the
// key and up after it, so the key arrives while Control is held.
void Key(HWND hTop, UINT vk, bool bCtrl = false) {
  if (bCtrl) AfxPostKeyInput(hTop, WM_KEYDOWN, VK_CONTROL, MakeKeyData(1, 0, false, false));
  AfxPostKeyInput(hTop, WM_KEYDOWN, vk, MakeKeyData(1, 0, false, false));
  AfxPostKeyInput(hTop, WM_KEYUP, vk, MakeKeyData(1, 0, true, true));
  if (bCtrl) AfxPostKeyInput(hTop, WM_KEYUP, VK_CONTROL, MakeKeyData(1, 0, true, true));
  testkit::PumpMessages();
}

// A window that paints itself in one colour and counts the tab notifications it hears.
class CColourWnd : public CWnd {
public:
  explicit CColourWnd(COLORREF cr = RGB(255, 255, 255)) : m_cr(cr) {}
  int nSelChanges = 0;

protected:
  void OnPaint() {
    // As in MFC, constructing the paint DC validates the update region; otherwise WM_PAINT would
    // keep coming and the queue would not settle.
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_cr);
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
    if (reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE) ++nSelChanges;
    // Reports every notification as handled, also those it does not count.
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()

private:
  COLORREF m_cr;
};

// OnPaint is not virtual here; this map is what leads WM_PAINT to it.
BEGIN_MESSAGE_MAP(CColourWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

COLORREF PixelOf(HWND hWnd, CPoint pt) {
  // Holds the rendered image until the pixel has been read, since px points into its data.
  CairoSurfacePtr picture = AfxRenderWindow(hWnd);
  const unsigned char* px = cairo_image_surface_get_data(picture.get()) + pt.y * cairo_image_surface_get_stride(picture.get()) + 4 * pt.x;
  // On a little-endian machine the bytes of a cairo pixel lie in the order blue, green, red.
  return RGB(px[2], px[1], px[0]);
}

} // namespace

// Follows two pages through activation, a click, Ctrl+PageDown, removal of a tab and a resize.
// Each step starts from the state the one before left, so the expected indexes and the
// notification count depend on the order.
TEST(TabWindow, SwitchesItsPagesOnClicksAndKeys) {
  AfxInitControls();
  CColourWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 200, nullptr, nullptr));
  SEC3DTabWnd tabs;
  ASSERT_TRUE(tabs.Create(&frame, WS_CHILD | WS_VISIBLE | TWS_TABS_ON_TOP, 59648));
  CColourWnd layers(RGB(255, 255, 192)), elements(RGB(192, 255, 192));
  // The pages start hidden and 10 by 10 pixels; showing and sizing them is left to the tab window,
  // which the checks below rely on.
  ASSERT_TRUE(layers.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 1));
  ASSERT_TRUE(elements.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 2));
  EXPECT_EQ(tabs.AddTab(&layers, "Layers"), 0);
  EXPECT_EQ(tabs.AddTab(&elements, "Elements"), 1);
  // frame is the parent of the tab window, not a child of it, so it is refused.
  EXPECT_EQ(tabs.AddTab(&frame, "Not a child"), -1);
  testkit::PumpMessages();

  CWnd* active = nullptr;
  ASSERT_TRUE(tabs.GetActiveTab(active));
  EXPECT_EQ(active, &layers);
  EXPECT_TRUE(layers.IsWindowVisible());
  EXPECT_FALSE(elements.IsWindowVisible());
  CRect page;
  layers.GetWindowRect(&page);
  // GetWindowRect gives screen coordinates, while GetPageRect is in the tab window's client
  // coordinates.
  tabs.ScreenToClient(&page);
  EXPECT_EQ(page, tabs.GetPageRect());
  EXPECT_GT(page.top, 10);  // below the tabs
  cairo_surface_write_to_png(AfxRenderWindow(frame.m_hWnd).get(), (testkit::OutputDir() / "tabs-first.png").string().c_str());

  // The tab's rectangle is in the tab window's coordinates but serves as a point in the frame, so
  // both must have the same origin. The pixel checks below depend on this too.
  Click(frame.m_hWnd, tabs.GetTabRect(1).CenterPoint());
  ASSERT_TRUE(tabs.GetActiveTab(active));
  EXPECT_EQ(active, &elements);
  EXPECT_FALSE(layers.IsWindowVisible());
  EXPECT_EQ(frame.nSelChanges, 2);  // the first page's activation, then the click
  EXPECT_EQ(PixelOf(frame.m_hWnd, page.CenterPoint()), RGB(192, 255, 192));
  // Ten pixels right of the last tab the strip shows the button face colour; one pixel right of
  // the page lies the dark line of its border.
  EXPECT_EQ(PixelOf(frame.m_hWnd, CPoint(tabs.GetTabRect(1).right + 10, 5)), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(PixelOf(frame.m_hWnd, CPoint(page.right + 1, page.top + 20)), GetSysColor(COLOR_3DDKSHADOW));
  cairo_surface_write_to_png(AfxRenderWindow(frame.m_hWnd).get(), (testkit::OutputDir() / "tabs-second.png").string().c_str());

  Key(frame.m_hWnd, VK_NEXT, true);  // Ctrl+PageDown goes round
  // The int overload of GetActiveTab yields the index, the CWnd* overload the page itself.
  int n;
  tabs.GetActiveTab(n);
  EXPECT_EQ(n, 0);
  // Removing the active tab 0 moves Elements from index 1 to 0 and activates it. The index reads 0
  // before and after, so only the window check below shows the change.
  EXPECT_TRUE(tabs.RemoveTab(0));
  tabs.GetActiveTab(n);
  EXPECT_EQ(n, 0);
  ASSERT_TRUE(tabs.GetActiveTab(active));
  EXPECT_EQ(active, &elements);
  EXPECT_FALSE(layers.IsWindowVisible());

  // The pages follow the tab window's size.
  tabs.MoveWindow(0, 0, 300, 150);
  elements.GetWindowRect(&page);
  tabs.ScreenToClient(&page);
  EXPECT_EQ(page, tabs.GetPageRect());
}

// Ties three children to the sides of a frame, or to each other, and compares their rectangles
// with computed ones after each resize, and once more after the manager is detached.
TEST(LayoutManager, KeepsAChildOnTheRightAndBottomEdgesAcrossResizes) {
  AfxInitControls();
  CColourWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  // The ids given at creation, 10, 11 and 12, are what the constraints below use to name these
  // windows.
  CColourWnd button, pane, beside;
  ASSERT_TRUE(button.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(220, 160, 290, 190), &frame, 10));
  ASSERT_TRUE(pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 150), &frame, 11));
  ASSERT_TRUE(beside.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 160, 100, 190), &frame, 12));
  COXLayoutManager layout;
  ASSERT_TRUE(layout.Attach(&frame));
  ASSERT_TRUE(layout.AddChild(&button));
  ASSERT_TRUE(layout.AddChild(11));
  ASSERT_TRUE(layout.AddChild(12));
  // The frame has no child with id 99.
  EXPECT_FALSE(layout.AddChild(99));
  EXPECT_TRUE(layout.IsChildRegistered(10));
  // The button keeps its size 10 pixels from the right and bottom edges; the pane stretches;
  // the third child sits left of the button, half the width wide.
  layout.SetConstraint(10, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, 10);
  layout.SetConstraint(11, OX_LMS_LEFT | OX_LMS_TOP, OX_LMT_SAME, 10);
  layout.SetConstraint(11, OX_LMS_RIGHT, OX_LMT_SAME, 10);
  // This constraint is set only to be removed again; the one after it decides, so the pane ends 50
  // pixels above the frame's bottom.
  layout.SetConstraint(11, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, 10, 0);
  layout.RemoveConstraint(11, OX_LMS_BOTTOM);
  layout.SetConstraint(11, OX_LMS_BOTTOM, OX_LMT_SAME, 50);
  // The last argument names the base window: the right edge stays 10 pixels left of child 10. At
  // width 500 the button starts at 420, so this edge is at 410.
  layout.SetConstraint(12, OX_LMS_RIGHT, OX_LMT_OPPOSITE, 10, 10);
  // The position is a percentage of the frame's width: 10 gives 50 at width 500 and 20 at width
  // 200.
  layout.SetConstraint(12, OX_LMS_LEFT, OX_LMT_POSITION, 10);
  layout.SetConstraint(12, OX_LMS_BOTTOM, OX_LMT_SAME, 10);
  EXPECT_FALSE(layout.SetConstraint(12, OX_LMS_TOP, OX_LMT_SAME, 0, 77));  // no such base

  auto rectOf = [&](CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    frame.ScreenToClient(&rc);
    return rc;
  };
  // Grows, shrinks below the starting size and grows again, so that errors adding up from one
  // resize to the next would show.
  for (CSize size : {CSize(500, 400), CSize(200, 120), CSize(640, 480)}) {
    frame.MoveWindow(0, 0, size.cx, size.cy);  // the manager follows WM_SIZE
    // The size stays 70 by 30: at 500 by 400 the rectangle is (420, 360, 490, 390).
    EXPECT_EQ(rectOf(button), CRect(size.cx - 80, size.cy - 40, size.cx - 10, size.cy - 10)) << size.cx;
    EXPECT_EQ(rectOf(pane), CRect(10, 10, size.cx - 10, size.cy - 50)) << size.cx;
    EXPECT_EQ(rectOf(beside), CRect(size.cx / 10, size.cy - 40, size.cx - 80 - 10, size.cy - 10)) << size.cx;
  }
  layout.Detach();
  frame.MoveWindow(0, 0, 300, 200);
  // Still where 640 by 480 had put it: 640 - 80 = 560 and 480 - 40 = 440.
  EXPECT_EQ(rectOf(button), CRect(560, 440, 630, 470));  // no longer followed
}

// Checks that a click on the button and F4 in the edit both reach OnBrowse, and that disabling the
// edit disables the button with it.
TEST(BrowseEdit, ItsButtonCallsOnBrowse) {
  AfxInitControls();
  struct CPickEdit : SECBrowseEditBase {
    int nBrowses = 0;
    void OnBrowse() override {
      ++nBrowses;
      // Copies the title into the edit, so the text read later shows both that the override ran
      // and that SetDialogTitle took effect.
      SetWindowText(GetDialogTitle());
    }
  };
  CColourWnd frame(GetSysColor(COLOR_BTNFACE));
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr));
  CPickEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 190, 32), &frame, 100));
  edit.SetDialogTitle("Fe");
  ASSERT_TRUE(edit.GetBrowseButton());
  CRect button, field;
  edit.GetBrowseButton()->GetWindowRect(&button);
  frame.ScreenToClient(&button);
  edit.GetWindowRect(&field);
  frame.ScreenToClient(&field);
  // The button takes the right end of the rectangle passed to Create, and the edit gives up that
  // width so the two meet without overlapping.
  EXPECT_EQ(button, CRect(190 - SECBrowseEditBase::nButtonWidth, 10, 190, 32));
  EXPECT_EQ(field.right, button.left);
  testkit::PumpMessages();
  cairo_surface_write_to_png(AfxRenderWindow(frame.m_hWnd).get(), (testkit::OutputDir() / "browse-edit.png").string().c_str());

  Click(frame.m_hWnd, button.CenterPoint());
  EXPECT_EQ(edit.nBrowses, 1);
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "Fe");
  // The key is posted to the frame, so the edit needs the focus to receive it.
  edit.SetFocus();
  Key(frame.m_hWnd, VK_F4);
  EXPECT_EQ(edit.nBrowses, 2);

  edit.EnableWindow(FALSE);  // the button follows the edit
  EXPECT_FALSE(edit.GetBrowseButton()->IsWindowEnabled());
  Click(frame.m_hWnd, button.CenterPoint());
  // The count stays at 2, as the click on the disabled button starts no browse.
  EXPECT_EQ(edit.nBrowses, 2);
}
