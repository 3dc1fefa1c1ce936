// The units browser and the thin-film view in real windows on the private X server, played by
// XTest clicks and keys: a unit edited and one deleted from the browser's context menu; the
// thin-film view switching tabs and a thickness typed into its grid. Screenshots go to the test
// output folder.
#include "X11Fixture.h"

#include "platform/Resources.h"
#include "platform/doc/DocTemplate.h"
#include "platform/doc/FrameWnd.h"
#include "standards/ThinFilmPages.h"
#include "units/UnitsDialog.h"

using namespace x11test;

namespace {

// The root coordinates of a point of a child window's client area.
CPoint ChildOnScreen(CX11Presenter& presenter, ::Display* dpy, CWnd& top, CWnd& child, CPoint pt) {
  child.ClientToScreen(&pt);
  top.ScreenToClient(&pt);
  return OnScreen(dpy, presenter.GetXWindow(top.m_hWnd), pt);
}

void RightClick(::Display* dpy, CPoint pt) {
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), pt.x, pt.y, 0);
  XTestFakeButtonEvent(dpy, 3, True, 0);
  XTestFakeButtonEvent(dpy, 3, False, 0);
  XSync(dpy, False);
}

} // namespace

TEST_F(X11PresenterTest, TheUnitsBrowserIsEditedAndItsMenuUsedOnTheScreen) {
  GXRegisterGridClass();
  CUnitConfig units(0);
  units.Add("mg", 1000.0);
  units.Add("ug", 1e9);
  unitstest::CUnitsDlg dlg(&units);
  ASSERT_TRUE(dlg.CreateIndirect(unitstest::UnitsTemplate()));
  CUnitsBrowserWnd& browser = dlg.m_browser;
  const Window xwin = presenter->GetXWindow(dlg.m_hWnd);
  ASSERT_NE(xwin, 0u);
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, dlg)) << DifferingPixels(dpy, xwin, dlg.m_hWnd) << " pixels differ";

  // The factor of "mg" typed anew.
  const CPoint cell = ChildOnScreen(*presenter, dpy, dlg, browser, browser.CalcRectFromRowCol(4, 2).CenterPoint());
  Click(cell.x, cell.y);
  ROWCOL r = 0, c = 0;
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return browser.GetCurrentCell(r, c) && r == 4 && c == 2; }));
  for (KeySym key : {XK_2, XK_5, XK_0, XK_0}) Type(key);
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return browser.IsActiveCurrentCell(); }));
  Type(XK_Down);
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return browser.GetUnits().GetAt(3)->GetConversion() == 2500.0; }));
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, dlg));
  WriteScreenshot(dpy, xwin, "x11-units-browser-edited.png");

  // "ug" deleted through the context menu: the user clicks its fourth line, Delete.
  PopupUser user(server.Display(), [](::Display* d, const XWindowAttributes& popup) {
    WriteScreenshot(d, DefaultRootWindow(d), "x11-units-browser-menu.png");
    ClickRoot(d, popup.x + popup.width / 2, popup.y + 2 + 3 * 20 + 10);  // rows of 20 pixels
  });
  const CPoint row = ChildOnScreen(*presenter, dpy, dlg, browser, browser.CalcRectFromRowCol(5, 1).CenterPoint());
  RightClick(dpy, row);
  const bool deleted = PumpUntil(*presenter, [&] { return browser.GetUnits().GetSize() == 4; });
  user.Join();
  EXPECT_TRUE(user.sawPopup);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(dlg.m_commands, std::vector<UINT>{ID_UNITS_DELETE});
  EXPECT_EQ(browser.GetUnits().GetAt(3)->GetName(), "mg");
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, dlg));
  WriteScreenshot(dpy, xwin, "x11-units-browser-deleted.png");
  dlg.DestroyWindow();
}

TEST_F(X11PresenterTest, TheThinFilmViewSwitchesTabsAndTakesATypedThickness) {
  using namespace thinfilmtest;
  GXRegisterGridClass();
  constexpr UINT IDR_FILM = 31602;
  CResourceModule module("thin-film screen test");
  module.AddString(IDR_FILM, "Films\nFilm\nFilm\nFilm Files (*.film)\n.film\nFilm.Document\nFilm Document");
  AfxAddResourceModule(&module);
  CDocManager manager;
  CDocManager* previous = AfxSetDocManager(&manager);
  manager.AddDocTemplate(new CSingleDocTemplate(IDR_FILM, RUNTIME_CLASS(CFilmDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CFilmView)));
  manager.OnFileNew();
  POSITION tpos = manager.GetFirstDocTemplatePosition();
  CDocTemplate* t = manager.GetNextDocTemplate(tpos);
  POSITION dpos = t->GetFirstDocPosition();
  ASSERT_TRUE(dpos);
  CDocument* doc = t->GetNextDoc(dpos);
  POSITION vpos = doc->GetFirstViewPosition();
  auto* view = static_cast<CFilmView*>(doc->GetNextView(vpos));
  ASSERT_TRUE(view && view->m_pLayers);
  CFrameWnd& frame = *view->GetParentFrame();
  frame.MoveWindow(40, 30, 560, 360);
  doc->SetModifiedFlag(FALSE);
  const Window xwin = presenter->GetXWindow(frame.m_hWnd);
  ASSERT_NE(xwin, 0u);
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, frame)) << DifferingPixels(dpy, xwin, frame.m_hWnd) << " pixels differ";

  // To the "Notes" tab and back to "Layers" by clicks on the tabs.
  SEC3DTabWnd& tabs = view->GetTabWnd();
  for (int tab : {2, 0}) {
    const CPoint at = ChildOnScreen(*presenter, dpy, frame, tabs, tabs.GetTabRect(tab).CenterPoint());
    Click(at.x, at.y);
    int active = -1;
    EXPECT_TRUE(PumpUntil(*presenter, [&] { return tabs.GetActiveTab(active) && active == tab; })) << tab;
    EXPECT_EQ(view->GetActivePage() != nullptr, tab == 0);
    if (tab == 2) {
      EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, frame));
      WriteScreenshot(dpy, xwin, "x11-thin-film-notes-tab.png");
    }
  }

  // A negative thickness typed into the grid marks the document.
  CThinFilmGrid& grid = *view->m_pLayers->GetGridWnd();
  const CPoint cell = ChildOnScreen(*presenter, dpy, frame, grid, grid.CalcRectFromRowCol(2, kThickness).CenterPoint());
  Click(cell.x, cell.y);
  ROWCOL r = 0, c = 0;
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return grid.GetCurrentCell(r, c) && r == 2 && c == kThickness; }));
  for (KeySym key : {XK_minus, XK_4, XK_2}) Type(key);
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return grid.IsActiveCurrentCell(); }));
  WriteScreenshot(dpy, xwin, "x11-thin-film-editing.png");
  Type(XK_Return);
  EXPECT_TRUE(PumpUntil(*presenter, [&] { return grid.GetValueRowCol(2, kThickness) == "-42"; }))
      << grid.GetValueRowCol(2, kThickness).GetString();
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(ShownAsRendered(*presenter, dpy, xwin, frame));
  WriteScreenshot(dpy, xwin, "x11-thin-film-edited.png");

  doc->SetModifiedFlag(FALSE);
  manager.CloseAllDocuments(TRUE);
  AfxSetDocManager(previous);
  AfxRemoveResourceModule(&module);
}
