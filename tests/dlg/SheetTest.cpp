/*
 * Runs property sheets modally under a scripted user and checks when a sheet creates, shows,
 * leaves, applies and cancels its pages. The two page classes count the sheet's calls and exchange
 * one value each with a control. Each test first registers a script for the sheet's title and then
 * calls DoModal, which blocks until a step of the script closes the sheet; the counters and
 * members are compared after that. The steps refer to the test's locals, which works because they
 * run inside DoModal. The last test renders the sheet to a PNG file.
 */
#include <gtest/gtest.h>

#include "DlgFixture.h"
#include "platform/dlg/PropertySheet.h"
#include "platform/wnd/Input.h"
#include "platform/gdi/ImageDC.h"
#include "platform/wnd/Presenter.h"

using namespace dlgtest;

namespace {

constexpr UINT IDD_PAGE_A = 30011;
constexpr UINT IDD_PAGE_B = 30012;
constexpr int IDC_LIMIT = 1201;
constexpr int IDC_SPINNER = 1202;

DLGTEMPLATE PageTemplate(LPCTSTR caption, bool first) {
  DLGTEMPLATE t;
  t.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
  // The first page is wider and the second taller, so the size of neither alone would hold both.
  t.rect = CRect(0, 0, first ? 180 : 150, first ? 80 : 100);
  t.strCaption = caption;
  if (first) {
    t.items.push_back(DLGITEM{-1, "Static", "&Live time (s):", CRect(7, 9, 60, 17), WS_CHILD | WS_VISIBLE});
    t.items.push_back(DLGITEM{IDC_LIMIT, "Edit", "", CRect(65, 7, 120, 19), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP});
  } else {
    t.items.push_back(DLGITEM{IDC_SPINNER, "Button", "&Spinner On", CRect(7, 7, 100, 17),
                              WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP});
  }
  return t;
}

// Pages that count the sheet's calls and keep their values.
class CPageA : public CPropertyPage {
public:
  CPageA() : CPropertyPage(IDD_PAGE_A) {}
  int m_nLimit = 100;
  int m_nSetActive = 0, m_nKillActive = 0, m_nApply = 0, m_nReset = 0;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_LIMIT, m_nLimit);
    DDV_MinMaxInt(pDX, m_nLimit, 1, 1000);
  }
  BOOL OnSetActive() override {
    ++m_nSetActive;
    return CPropertyPage::OnSetActive();
  }
  // Counted before the base class validates through DoDataExchange, so a refused attempt to leave
  // counts as well. A FALSE from the base class keeps the sheet on this page.
  BOOL OnKillActive() override {
    ++m_nKillActive;
    return CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    ++m_nApply;
    return CPropertyPage::OnApply();
  }
  void OnReset() override { ++m_nReset; }
};

class CPageB : public CPropertyPage {
public:
  // The second argument is the id of a string that takes the place of the template's caption on
  // the tab: "Stage", not "unused".
  CPageB() : CPropertyPage(IDD_PAGE_B, 30099) {}
  int m_nSpinner = 0;
  int m_nSetActive = 0, m_nApply = 0;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_SPINNER, m_nSpinner); }
  BOOL OnSetActive() override {
    ++m_nSetActive;
    return CPropertyPage::OnSetActive();
  }
  BOOL OnApply() override {
    ++m_nApply;
    return CPropertyPage::OnApply();
  }
};

class SheetTest : public DialogTest {
protected:
  // The base SetUp comes first because it registers the module and clears the services. The pages'
  // resources can follow, since the chain was given the module's address.
  void SetUp() override {
    DialogTest::SetUp();
    m_module.AddResource(RT_DIALOG, IDD_PAGE_A, PageTemplate("Acquisition", true).Encode());
    m_module.AddResource(RT_DIALOG, IDD_PAGE_B, PageTemplate("unused", false).Encode());
    m_module.AddString(30099, "Stage");
  }
};

// Clicks the tab of page n, as the user would.
CDialogScript::Step ClickTab(int n) {
  // The tab's centre goes from the tab control's coordinates to the screen's and on to the
  // sheet's, because the input is posted to the sheet's window. The cast is unchecked, so the step
  // may be used only on a CPropertySheet. It holds its own copy of n, as it runs after ClickTab
  // has returned.
  return [n](CWnd& dlg) {
    CTabCtrl* tab = static_cast<CPropertySheet&>(dlg).GetTabControl();
    CRect rc;
    tab->GetItemRect(n, &rc);
    CPoint pt = rc.CenterPoint();
    tab->ClientToScreen(&pt);
    dlg.ScreenToClient(&pt);
    AfxPostMouseInput(dlg.m_hWnd, WM_LBUTTONDOWN, pt, MK_LBUTTON, 0);
    AfxPostMouseInput(dlg.m_hWnd, WM_LBUTTONUP, pt, 0, 0);
  };
}

} // namespace

TEST_F(SheetTest, MovesBetweenPagesAndValidatesThePageItLeaves) {
  CPageA a;
  CPageB b;
  CPropertySheet sheet("Acquisition Properties");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  // Set before DoModal, because the sheet decides about the Apply button when it is created.
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // The starting values differ from the expected ones, so a script that did not run fails the
  // test.
  int activeAfterRefusal = -1;
  bool bExistedBeforeShown = true;
  bool applyButton = true;
  CString tabB;
  // 5000 is outside 1 to 1000, so the first click brings up the message box and page 0 stays
  // active. 300 passes, the second click goes through, and only then does page B get its window.
  // SetActivePage(0) returns to page A, which OK validates once more.
  DialogService::WhenOpens("Acquisition Properties",
                           CDialogScript()
                               .Do([&](CWnd&) {
                                 bExistedBeforeShown = b.m_hWnd != nullptr;
                                 applyButton = sheet.GetDlgItem(ID_APPLY_NOW) != nullptr;
                                 TCITEM item;
                                 char text[32];
                                 item.mask = TCIF_TEXT;
                                 item.pszText = text;
                                 item.cchTextMax = 32;
                                 sheet.GetTabControl()->GetItem(1, &item);
                                 tabB = text;
                               })
                               .Type(IDC_LIMIT, "5000")
                               .Do(ClickTab(1))
                               .Do([&](CWnd&) { activeAfterRefusal = sheet.GetActiveIndex(); })
                               .Type(IDC_LIMIT, "300")
                               .Do(ClickTab(1))
                               .Check(IDC_SPINNER, 1)
                               .Key(VK_TAB, false)  // Ctrl is not down: Tab stays within the sheet
                               .Do([&](CWnd&) { sheet.SetActivePage(0); })
                               .Press(IDOK));
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(bExistedBeforeShown);
  EXPECT_FALSE(applyButton);
  EXPECT_EQ(tabB, "Stage");
  EXPECT_EQ(activeAfterRefusal, 0);
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, "Please enter an integer between 1 and 1000.");
  EXPECT_EQ(a.m_nLimit, 300);
  EXPECT_EQ(b.m_nSpinner, 1);
  EXPECT_EQ(a.m_nSetActive, 2);  // opened, and came back to
  EXPECT_EQ(b.m_nSetActive, 1);
  EXPECT_EQ(a.m_nKillActive, 3);  // refused once, left once, and asked again by OK
  EXPECT_EQ(a.m_nApply, 1);
  EXPECT_EQ(b.m_nApply, 1);
}

TEST_F(SheetTest, CancelResetsTheShownPagesAndApplyFollowsSetModified) {
  CPageA a;
  CPageB b;
  // The 1 makes page B the first one shown. Page A is never visited, so it gets no window and
  // Cancel has nothing to reset there.
  CPropertySheet sheet("Sheet", nullptr, 1);
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  bool applyEnabledBefore = true, applyEnabledAfter = false, applyEnabledApplied = true;
  DialogService::WhenOpens("Sheet", CDialogScript()
                                        .Do([&](CWnd&) {
                                          applyEnabledBefore = sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled();
                                          // A modified page enables Apply; pressing it applies the
                                          // page and disables the button again while the sheet
                                          // stays open.
                                          b.SetModified();
                                          applyEnabledAfter = sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled();
                                        })
                                        .Press(ID_APPLY_NOW)
                                        .Do([&](CWnd&) { applyEnabledApplied = sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled(); })
                                        .Key(VK_NEXT)  // without Ctrl: nothing
                                        .Key(VK_ESCAPE));
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_FALSE(applyEnabledBefore);
  EXPECT_TRUE(applyEnabledAfter);
  EXPECT_FALSE(applyEnabledApplied);
  EXPECT_EQ(b.m_nApply, 1);
  EXPECT_FALSE(a.m_hWnd);
  // This also shows that Page Down without Ctrl did not switch pages, as that would have activated
  // page A.
  EXPECT_EQ(a.m_nSetActive, 0);  // never shown
  EXPECT_EQ(a.m_nReset, 0);
}

TEST_F(SheetTest, PictureOfTheSheet) {
  CPageA a;
  CPageB b;
  CPropertySheet sheet("Pictured");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  DialogService::WhenOpens("Pictured", CDialogScript()
                                           .Do([&](CWnd& d) {
                                             // Waiting messages, paints among them, are handled
                                             // before the window is rendered.
                                             testkit::PumpMessages();
                                             CairoSurfacePtr picture = AfxRenderWindow(d.m_hWnd);
                                             EXPECT_TRUE(WriteSurfacePng(picture.get(), (testkit::OutputDir() / "property_sheet.png").c_str()));
                                           })
                                           .Key(VK_ESCAPE));
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}
