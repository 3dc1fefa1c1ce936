// The fixture of the editor screen tests: the settings files of the suite in a temporary folder
// (the spectrum window reads its preferences from them), the private X server with its user, and
// helpers that click, type and drag as a person would and check that the screen shows what the
// window system composed.
#pragma once

#include <cctype>
#include <memory>
#include <vector>

#include "X11Fixture.h"
#include "krshared/elements/PeriodicTable.h"
#include "platform/MessageBox.h"
#include "platform/dlg/DialogScript.h"
#include "platform/dlg/PropertySheet.h"
#include "platform/wnd/Beep.h"
#include "testkit/SuiteSettings.h"

namespace x11test {

inline CString TextOf(CWnd& parent, int nID) {
  CString text;
  parent.GetDlgItemText(nID, text);
  return text;
}

// A control of a sheet, or of its page on show.
inline CWnd* Control(CWnd& sheet, int nID) {
  if (CWnd* p = sheet.GetDlgItem(nID)) return p;
  CPropertyPage* page = static_cast<CPropertySheet&>(sheet).GetActivePage();
  return page ? page->GetDlgItem(nID) : nullptr;
}

// The atomic numbers of the selected boxes of a periodic table.
inline std::vector<DWORD> Selected(CPeriodicTable& table) {
  std::vector<DWORD> selected;
  for (UINT i = 0; i < kElementCount; ++i)
    if (table.GetElement(i).IsSelected()) selected.push_back(i + 1);
  return selected;
}

// The settings files of the suite in a temporary folder: the spectrum window reads its
// preferences from them.
class EditorScreenTest : public X11PresenterTest {
protected:
  static void SetUpTestSuite() { s_settings = std::make_unique<testkit::SuiteSettings>(); }
  static void TearDownTestSuite() { s_settings.reset(); }
  void SetUp() override {
    X11PresenterTest::SetUp();
    DialogService::Reset();
    MessageBoxService::Reset();
    BeepService::Reset();
  }
  void TearDown() override {
    DialogService::Reset();
    MessageBoxService::Reset();
    X11PresenterTest::TearDown();
  }

  // The screen shows the window as composed, with nothing left to paint.
  bool Shown(CWnd& wnd) {
    const Window xwin = presenter->GetXWindow(wnd.m_hWnd);
    return xwin && PumpUntil(*presenter, [&] {
             XWindowAttributes a;
             return !wnd.GetUpdateRect(nullptr) && XGetWindowAttributes(dpy, xwin, &a) && a.map_state == IsViewable &&
                    DifferingPixels(dpy, xwin, wnd.m_hWnd) == 0;
           });
  }
  void Screenshot(CWnd& wnd, const char* name) {
    EXPECT_TRUE(Shown(wnd)) << name << ": " << DifferingPixels(dpy, presenter->GetXWindow(wnd.m_hWnd), wnd.m_hWnd)
                            << " pixels differ";
    EXPECT_TRUE(WriteScreenshot(dpy, presenter->GetXWindow(wnd.m_hWnd), name));
  }
  // The root coordinates of a point of a window's client area.
  CPoint OnScreen(CWnd& wnd, CPoint pt) {
    CWnd* top = wnd.GetTopLevelParent();
    wnd.ClientToScreen(&pt);
    top->ScreenToClient(&pt);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(dpy, presenter->GetXWindow(top->m_hWnd), DefaultRootWindow(dpy), pt.x, pt.y, &x, &y, &child);
    return CPoint(x, y);
  }
  void ClickOn(CWnd& wnd, CPoint pt) {
    const CPoint at = OnScreen(wnd, pt);
    Click(at.x, at.y);
  }
  void ClickOn(CWnd& wnd) {
    CRect rc;
    wnd.GetClientRect(&rc);
    ClickOn(wnd, rc.CenterPoint());
  }
  void TypeText(const char* text) {
    for (const char* p = text; *p; ++p) {
      const KeySym sym = *p == '.' ? XK_period : *p == ' ' ? XK_space : *p == '-' ? XK_minus : static_cast<KeySym>(*p);
      const bool shift = std::isupper(static_cast<unsigned char>(*p)) != 0;
      if (shift) XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Shift_L), True, 0);
      Type(sym);
      if (shift) XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Shift_L), False, 0);
    }
    XSync(dpy, False);
  }
  // Replaces the text of the edit with the focus.
  void Retype(const char* text) {
    Type(XK_End);
    for (int i = 0; i < 24; ++i) Type(XK_BackSpace);
    TypeText(text);
  }
  // Drags with Shift held from x0 to x1 across the middle of a window.
  void ShiftDrag(CWnd& wnd, int x0, int x1) {
    CRect rc;
    wnd.GetClientRect(&rc);
    const CPoint from = OnScreen(wnd, {x0, rc.Height() / 2}), to = OnScreen(wnd, {x1, rc.Height() / 2});
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Shift_L), True, 0);
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), from.x, from.y, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    for (int i = 1; i <= 4; ++i)
      XTestFakeMotionEvent(dpy, DefaultScreen(dpy), from.x + (to.x - from.x) * i / 4, from.y, 0);
    XTestFakeButtonEvent(dpy, 1, False, 0);
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Shift_L), False, 0);
    XSync(dpy, False);
  }
  // A click on a control of the sheet or of its page on show.
  void ClickOn(CWnd& sheet, int nID) {
    CWnd* pCtl = Control(sheet, nID);
    ASSERT_NE(pCtl, nullptr) << nID;
    ClickOn(*pCtl);
  }
  // Clicks a control and waits for it to have the focus: keys go to the window that has the focus
  // when they arrive.
  void ClickInto(CWnd& sheet, int nID) {
    ClickOn(sheet, nID);
    const CWnd* pCtl = Control(sheet, nID);
    EXPECT_TRUE(Until([&] { return pCtl && CWnd::GetFocus() == pCtl; })) << nID;
  }
  // Clicks tab n and waits for its page.
  bool ClickTab(CWnd& sheet, int n) {
    auto& s = static_cast<CPropertySheet&>(sheet);
    CRect tab;
    s.GetTabControl()->GetItemRect(n, &tab);
    ClickOn(*s.GetTabControl(), tab.CenterPoint());
    return Until([&] { return s.GetActiveIndex() == n && s.GetActivePage()->IsWindowVisible(); });
  }
  template <class F>
  bool Until(F&& done) {
    return PumpUntil(*presenter, std::forward<F>(done));
  }

  inline static std::unique_ptr<testkit::SuiteSettings> s_settings;
};

} // namespace x11test
