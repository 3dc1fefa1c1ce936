/*
 * Checks painting, timers, window geometry, the clipboard and menus. The painting tests fill
 * windows with flat colours, let the pump or UpdateWindow run the paint handlers, then render the
 * window into a Cairo image and read single pixels with PixelAt. Posted commands, timers and
 * ordinary repaints wait for the pump, whereas size messages and UpdateWindow act at once. The
 * test windows count calls in members or write to the shared g_log, which the tests that use it
 * clear first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestWindows.h"
#include "platform/gdi/GdiObject.h"
#include "platform/wnd/Clipboard.h"
#include "platform/wnd/Menu.h"
#include "platform/wnd/PaintDC.h"
#include "platform/Resources.h"
#include "platform/wnd/Presenter.h"

using namespace wndtest;

namespace {

// The surface must be an image with 4 bytes per pixel and the point must lie inside it; neither is
// checked. A Cairo pixel holds red in bits 16 to 23 and blue in the lowest byte, while RGB() packs
// red lowest, so the channels are taken apart and repacked: 0xFF0000FF becomes RGB(0, 0, 255).
COLORREF PixelAt(cairo_surface_t* s, int x, int y) {
  // Pending drawing has to reach memory before the bytes are read.
  cairo_surface_flush(s);
  // The stride is the row length in bytes with any padding, so it locates a row where the width
  // might not.
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  DWORD px;
  std::memcpy(&px, row + 4 * x, 4);
  return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

// Fills what it is asked to paint with its colour and remembers the part.
class CFillWnd : public CWnd {
public:
  explicit CFillWnd(COLORREF cr) : m_cr(cr) {}
  COLORREF m_cr;
  int m_nPaints = 0;
  CRect m_rcLastPaint;
  int m_nErased = 0;

  void OnPaint() {
    // Constructing the paint DC validates the window; without it the window would stay invalid and
    // be asked to paint again and again.
    CPaintDC dc(this);
    ++m_nPaints;
    m_rcLastPaint = dc.m_ps.rcPaint;
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_cr);  // clipped to the part to paint
  }
  BOOL OnEraseBkgnd(CDC*) {
    ++m_nErased;
    // TRUE reports the background as erased though nothing was drawn, so the colour seen comes
    // from OnPaint.
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFillWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

} // namespace

TEST(Paint, InvalidatedWindowsPaintWhenTheQueueIsEmpty) {
  CFillWnd w(RGB(255, 0, 0));
  ASSERT_TRUE(CreateTop(w));
  EXPECT_EQ(w.m_nPaints, 0);  // showing invalidates; the paint waits for the pump
  testkit::PumpMessages();
  EXPECT_EQ(w.m_nPaints, 1);
  EXPECT_EQ(w.m_rcLastPaint, CRect(0, 0, 200, 100));
  EXPECT_EQ(PixelAt(AfxRenderWindow(w.m_hWnd).get(), 199, 99), RGB(255, 0, 0));
  testkit::PumpMessages();
  EXPECT_EQ(w.m_nPaints, 1);  // validated: no second paint

  w.m_cr = RGB(0, 0, 255);
  const CRect part(10, 10, 20, 30);
  // FALSE asks for no erasing, which keeps m_nErased at 1 while m_nPaints goes to 2.
  w.InvalidateRect(&part, FALSE);
  testkit::PumpMessages();
  EXPECT_EQ(w.m_nPaints, 2);
  EXPECT_EQ(w.m_rcLastPaint, part);
  EXPECT_EQ(w.m_nErased, 1);  // only the first paint asked for erasing
  const CairoSurfacePtr shot = AfxRenderWindow(w.m_hWnd);
  EXPECT_EQ(PixelAt(shot.get(), 10, 10), RGB(0, 0, 255));
  // The right and bottom edges are not part of a rectangle: (10, 10, 20, 30) covers x up to 19 and
  // y up to 29.
  EXPECT_EQ(PixelAt(shot.get(), 19, 29), RGB(0, 0, 255));
  EXPECT_EQ(PixelAt(shot.get(), 20, 29), RGB(255, 0, 0));  // outside: the old picture stays
  EXPECT_EQ(PixelAt(shot.get(), 19, 30), RGB(255, 0, 0));
}

TEST(Paint, UpdateWindowPaintsAtOnceAndHiddenWindowsWait) {
  CFillWnd w(RGB(0, 255, 0));
  // Created without WS_VISIBLE, so neither UpdateWindow nor the pump may paint it before
  // ShowWindow.
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 30, 30, nullptr, nullptr));
  w.Invalidate();
  w.UpdateWindow();
  testkit::PumpMessages();
  EXPECT_EQ(w.m_nPaints, 0);  // hidden
  w.ShowWindow(SW_SHOW);
  w.UpdateWindow();
  EXPECT_EQ(w.m_nPaints, 1);
  CRect rc;
  EXPECT_FALSE(w.GetUpdateRect(&rc));
}

TEST(Paint, ChildrenAreComposedOverTheirParentAndClippedToIt) {
  CFillWnd top(RGB(255, 255, 255));
  ASSERT_TRUE(CreateTop(top));
  CFillWnd child(RGB(0, 0, 0));
  // The parent is 200 by 100, so of this child just x from 150 to 199 and y from 50 to 99 can
  // show.
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(150, 50, 250, 150), &top, 1));
  CFillWnd hidden(RGB(255, 0, 0));
  ASSERT_TRUE(hidden.Create(nullptr, "", 0, CRect(0, 0, 10, 10), &top, 2));
  testkit::PumpMessages();
  const CairoSurfacePtr shot = AfxRenderWindow(top.m_hWnd);
  EXPECT_EQ(PixelAt(shot.get(), 149, 50), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(shot.get(), 150, 50), RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(shot.get(), 199, 99), RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(shot.get(), 5, 5), RGB(255, 255, 255));
  EXPECT_EQ(hidden.m_nPaints, 0);

  // Moving the child repaints the part of the parent that it uncovered.
  child.MoveWindow(0, 0, 20, 20);
  testkit::PumpMessages();
  const CairoSurfacePtr moved = AfxRenderWindow(top.m_hWnd);
  EXPECT_EQ(PixelAt(moved.get(), 150, 50), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(moved.get(), 19, 19), RGB(0, 0, 0));
}

TEST(Paint, AClientDCDrawsOutsideThePaintCycle) {
  CWnd w;
  ASSERT_TRUE(CreateTop(w));
  // Gets the first paint over with, so that it cannot cover what is drawn through the client DC.
  testkit::PumpMessages();
  {
    CClientDC dc(&w);
    dc.FillSolidRect(CRect(0, 0, 5, 5), RGB(1, 2, 3));
  }
  EXPECT_EQ(PixelAt(AfxRenderWindow(w.m_hWnd).get(), 4, 4), RGB(1, 2, 3));
}

namespace {

// Counts its timer's messages and kills the timer at the third.
class CTimerWnd : public CWnd {
public:
  int m_nTicks = 0;
  void OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != 5) return;
    if (++m_nTicks == 3) KillTimer(5);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

} // namespace

TEST(Timer, ATimerFiresInThePumpUntilItIsKilled) {
  CTimerWnd w;
  ASSERT_TRUE(CreateTop(w));
  testkit::PumpMessages();
  // The first 5 is the timer's ID, which SetTimer returns; the second is the interval in
  // milliseconds.
  EXPECT_EQ(w.SetTimer(5, 5), 5u);
  EXPECT_EQ(w.m_nTicks, 0);  // never before the pump runs
  while (w.m_nTicks < 3) ASSERT_TRUE(AfxPumpMessage());
  EXPECT_FALSE(w.KillTimer(5));  // gone already
  // Would bring a fourth tick if killing the timer had left one pending.
  testkit::PumpMessages();
  EXPECT_EQ(w.m_nTicks, 3);
}

TEST(Geometry, ChildRectanglesAreInTheirParentsClientCoordinates) {
  CWnd top;
  ASSERT_TRUE(CreateTop(top, 100, 50, 400, 300));
  CWnd child, grandchild;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(10, 20, 110, 120), &top, 1));
  ASSERT_TRUE(grandchild.Create(nullptr, "", WS_VISIBLE, CRect(5, 5, 15, 25), &child, 2));
  CRect rc;
  grandchild.GetWindowRect(&rc);
  // The offsets add up: 100 + 10 + 5 = 115 across and 50 + 20 + 5 = 75 down, with a size of 10 by
  // 20.
  EXPECT_EQ(rc, CRect(115, 75, 125, 95));
  grandchild.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 10, 20));
  CPoint pt(0, 0);
  grandchild.ClientToScreen(&pt);
  top.ScreenToClient(&pt);
  EXPECT_EQ(pt, CPoint(15, 25));

  WINDOWPLACEMENT wp;
  ASSERT_TRUE(child.GetWindowPlacement(&wp));
  EXPECT_EQ(CRect(wp.rcNormalPosition), CRect(10, 20, 110, 120));
  wp.rcNormalPosition = CRect(0, 0, 50, 60);
  child.SetWindowPlacement(&wp);
  child.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 50, 60));
  EXPECT_TRUE(top.IsChild(&grandchild));
  EXPECT_FALSE(grandchild.IsChild(&top));
  EXPECT_EQ(grandchild.GetTopLevelParent(), &top);
  EXPECT_EQ(top.GetWindow(GW_CHILD), &child);
}

namespace {

// Logs the size it is told.
class CSizeWnd : public CWnd {
public:
  void OnSize(UINT, int cx, int cy) { g_log += std::to_string(cx) + "x" + std::to_string(cy) + ";"; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSizeWnd, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

} // namespace

TEST(Geometry, SizeChangesAreSentAsTheyHappen) {
  g_log.clear();
  CSizeWnd w;
  ASSERT_TRUE(CreateTop(w, 0, 0, 30, 40));
  // The size stays the same, so nothing is logged. No pump is needed, as size messages are sent
  // and not posted.
  w.MoveWindow(5, 5, 30, 40);  // moved only
  w.MoveWindow(5, 5, 60, 70);
  EXPECT_EQ(g_log, "30x40;60x70;");
}

TEST(Clipboard, HoldsCopiesOfTextAndPicturesForOneOpenerAtATime) {
  CWnd owner;
  ASSERT_TRUE(CreateTop(owner));
  // Outlives the block so that its surface can be compared with the one read back.
  CBitmap bitmap;
  {
    CClipboard clip(&owner);
    ASSERT_TRUE(clip.IsOpen());
    CClipboard other;
    EXPECT_FALSE(other.IsOpen());
    EXPECT_FALSE(other.SetText("lost"));
    ASSERT_TRUE(clip.Empty());
    CString text = "Channel\tkeV\n";
    EXPECT_TRUE(clip.SetText(text));
    // Changing the string after SetText shows that the clipboard kept its own copy.
    text = "changed";
    CDC dc;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 3, 2));
    EXPECT_TRUE(clip.SetBitmap(bitmap));
  }
  EXPECT_TRUE(CClipboard::IsFormatAvailable(CF_TEXT));
  EXPECT_TRUE(CClipboard::IsFormatAvailable(CF_BITMAP));
  EXPECT_EQ(CClipboard::GetOwner(), &owner);
  // Leaving the block destroyed clip and closed the clipboard, so this object can open it.
  CClipboard reader;
  CString text;
  ASSERT_TRUE(reader.GetText(text));
  EXPECT_EQ(text, "Channel\tkeV\n");
  const CairoSurfacePtr picture = reader.GetBitmap();
  ASSERT_TRUE(picture);
  EXPECT_EQ(cairo_image_surface_get_width(picture.get()), 3);
  EXPECT_NE(picture.get(), bitmap.GetSurface());
  reader.Empty();
  EXPECT_FALSE(CClipboard::IsFormatAvailable(CF_TEXT));
}

namespace {

constexpr UINT ID_EDIT_COPY = 57634, ID_EDIT_CUT = 57635, ID_DELETE = 32795;

// A menu template: a "Popup" submenu with Copy, Cut, a separator and a grayed Delete.
std::vector<BYTE> PopupTemplate() {
  // Two zero words form the header. A popup item has flags and text but no ID, a plain item flags,
  // ID and text, and MF_END marks the last item of its level. Text is 16-bit characters ended by a
  // zero, so the template's final byte belongs to that zero.
  std::vector<BYTE> d{0, 0, 0, 0};
  auto w16 = [&](unsigned v) { d.push_back(BYTE(v)); d.push_back(BYTE(v >> 8)); };
  auto text = [&](const char* s) { for (; *s; ++s) w16(BYTE(*s)); w16(0); };
  w16(MF_POPUP | MF_END); text("Popup");
  w16(0); w16(ID_EDIT_COPY); text("&Copy");
  w16(0); w16(ID_EDIT_CUT); text("C&ut");
  w16(0); w16(0); text("");
  w16(MF_GRAYED | MF_END); w16(ID_DELETE); text("&Delete");
  return d;
}

class CCommandLogWnd : public CWnd {
public:
  void OnCopy() { g_log += "copy;"; }
  void OnDelete() { g_log += "delete;"; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandLogWnd, CWnd)
  ON_COMMAND(ID_EDIT_COPY, &CCommandLogWnd::OnCopy)
  ON_COMMAND(ID_DELETE, &CCommandLogWnd::OnDelete)
END_MESSAGE_MAP()

} // namespace

TEST(Menu, AMenuResourcePopsUpAndItsChoiceReachesTheOwner) {
  CResourceModule module("menus");
  module.AddResource(RT_MENU, 253, PopupTemplate());
  std::vector<BYTE> cut = PopupTemplate();
  // Cuts the last string's terminator in half, so loading 254 has to fail; 255 fails because it
  // was not added.
  cut.pop_back();
  module.AddResource(RT_MENU, 254, cut);
  AfxAddResourceModule(&module);

  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(253));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->GetMenuItemCount(), 4u);
  CString text;
  popup->GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_EQ(text, "C&ut");
  EXPECT_EQ(popup->GetMenuItemID(0), ID_EDIT_COPY);
  EXPECT_EQ(popup->GetMenuItemID(2), 0u);  // the separator
  EXPECT_EQ(popup->GetMenuState(ID_DELETE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  // The result is the state before the call; Cut is grayed from here on.
  EXPECT_EQ(menu.EnableMenuItem(ID_EDIT_CUT, MF_GRAYED), MF_ENABLED);  // found through the submenu
  CMenu broken;
  EXPECT_FALSE(broken.LoadMenu(254));
  EXPECT_FALSE(broken.LoadMenu(255));

  g_log.clear();
  CCommandLogWnd owner;
  ASSERT_TRUE(CreateTop(owner));
  PopupMenuService::Reset();
  // The scripted choices are taken in order, one for each TrackPopupMenu call below.
  PopupMenuService::ScriptChoice(ID_EDIT_COPY);
  PopupMenuService::ScriptChoice(ID_DELETE);  // grayed: cannot be chosen
  EXPECT_TRUE(popup->TrackPopupMenu(TPM_RIGHTBUTTON, 30, 40, &owner));
  EXPECT_FALSE(popup->TrackPopupMenu(TPM_RIGHTBUTTON, 31, 41, &owner));
  EXPECT_EQ(g_log, "");  // the command is posted
  testkit::PumpMessages();
  EXPECT_EQ(g_log, "copy;");
  // The menu whose grayed choice was refused still counts as shown.
  ASSERT_EQ(PopupMenuService::Shown().size(), 2u);
  EXPECT_EQ(PopupMenuService::Shown()[0], CPoint(30, 40));
  AfxRemoveResourceModule(&module);
}
