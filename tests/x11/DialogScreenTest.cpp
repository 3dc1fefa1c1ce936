// A dialog, a property sheet and a message box in real windows on a private Xvfb server,
// answered with synthetic input through XTest, the way a person would: the screen must show what
// the window system composed, and the screenshots go to the test output folder.
#include "X11Fixture.h"

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/Edit.h"
#include "platform/dlg/DataExchange.h"
#include "platform/dlg/Dialog.h"
#include "platform/dlg/DialogScript.h"
#include "platform/ctrl/Static.h"
#include "platform/dlg/PropertySheet.h"
#include "krshared/support/DialogMessageBox.h"
#include "krshared/support/PasswordDialog.h"
#include "krshared/support/SupportResources.h"

using namespace x11test;

namespace {

// The two page IDs name the templates that SetUp registers; the control IDs are shared by the
// templates, the data exchange and the scripts.
constexpr UINT IDD_SCREEN_PAGE_A = 32001;
constexpr UINT IDD_SCREEN_PAGE_B = 32002;
constexpr int IDC_NAME = 1401;
constexpr int IDC_AUTO = 1402;
constexpr int IDC_SPINNER = 1403;

// Builds the dialog in memory, so it needs no registered resource. The helper adds the child and
// visible styles to each item, and the calls set the item order. The label has the ID -1 because
// nothing looks it up.
DLGTEMPLATE DialogTemplate() {
  DLGTEMPLATE t;
  t.rect = CRect(0, 0, 180, 70);
  t.strCaption = "Filter Settings";
  auto add = [&](int id, LPCTSTR cls, LPCTSTR text, CRect rc, DWORD style) {
    t.items.push_back(DLGITEM{id, cls, text, rc, WS_CHILD | WS_VISIBLE | style, 0});
  };
  add(-1, "Static", "&Material:", CRect(7, 9, 50, 17), SS_LEFT);
  add(IDC_NAME, "Edit", "", CRect(55, 7, 173, 19), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  add(IDC_AUTO, "Button", "&Automatic current", CRect(7, 27, 120, 37), BS_AUTOCHECKBOX | WS_TABSTOP);
  add(IDOK, "Button", "OK", CRect(69, 49, 119, 63), BS_DEFPUSHBUTTON | WS_TABSTOP);
  add(IDCANCEL, "Button", "Cancel", CRect(123, 49, 173, 63), BS_PUSHBUTTON | WS_TABSTOP);
  return t;
}

// The starting name has two characters, and the first test's script relies on that: its two
// backspaces empty the edit before "Zr" is typed.
class CScreenDlg : public CDialog {
public:
  CString m_strName = "Cu";
  int m_nAuto = 0;
  // The same exchange runs in both directions: it fills the controls when the dialog opens and
  // stores their contents in the members when OK closes it.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Check(pDX, IDC_AUTO, m_nAuto);
  }
};

// Makes a page with a single check box. The caption is the page's title in the sheet, and the
// caller chooses the control ID, so that both pages can share this builder and the class below.
DLGTEMPLATE PageTemplate(LPCTSTR caption, int id, LPCTSTR text) {
  DLGTEMPLATE t;
  t.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
  t.rect = CRect(0, 0, 170, 60);
  t.strCaption = caption;
  t.items.push_back(DLGITEM{id, "Button", text, CRect(7, 7, 150, 17), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP});
  return t;
}

// A page bound to one check box. The ID must be the one given to PageTemplate for the same
// template, or the exchange would look for a control the page does not have.
class CCheckPage : public CPropertyPage {
public:
  CCheckPage(UINT nIDTemplate, int nID) : CPropertyPage(nIDTemplate), m_nID(nID) {}
  int m_nID;
  int m_nCheck = 0;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, m_nID, m_nCheck); }
};

class DialogScreenTest : public X11PresenterTest {
protected:
  CResourceModule m_module{"screen tests"};
  void SetUp() override {
    X11PresenterTest::SetUp();
    // A skip or fatal failure in the base set-up only returns from that function, so it has to be
    // checked here before going on without a usable screen.
    if (IsSkipped() || HasFatalFailure()) return;
    m_module.AddResource(RT_DIALOG, IDD_SCREEN_PAGE_A, PageTemplate("Conditions", IDC_AUTO, "&Automatic current").Encode());
    m_module.AddResource(RT_DIALOG, IDD_SCREEN_PAGE_B, PageTemplate("Stage", IDC_SPINNER, "&Spinner on").Encode());
    // The property pages are constructed from template IDs alone, so the module with their
    // templates has to be registered before a sheet opens.
    AfxAddResourceModule(&m_module);
    DialogService::Reset();
    MessageBoxService::Reset();
  }
  void TearDown() override {
    // The module is a member of the fixture and is registered by pointer, so it is taken off the
    // list before the fixture is destroyed.
    AfxRemoveResourceModule(&m_module);
    DialogService::Reset();
    X11PresenterTest::TearDown();
  }
};

} // namespace

TEST_F(DialogScreenTest, ADialogAnsweredWithKeysAndClicks) {
  CScreenDlg dlg;
  // The template is handed over directly, and the script finds this dialog by its caption, "Filter
  // Settings".
  dlg.InitModalIndirect(DialogTemplate());
  bool shown = false, typed = false, checked = false;
  DialogService::WhenOpens("Filter Settings",
                           CDialogScript()
                               .Do([&](CWnd& d) {
                                 shown = Shown(d);
                                 Screenshot(d, "x11-dialog-opened.png");
                                 // The material: to its end, two backspaces, then "Zr".
                                 ClickOn(d, *d.GetDlgItem(IDC_NAME));
                                 for (KeySym k : {KeySym(XK_End), KeySym(XK_BackSpace), KeySym(XK_BackSpace), KeySym(XK_Z), KeySym(XK_r)})
                                   Type(k);
                                 // The script presses no Shift key of its own, so the comparison
                                 // ignores case. Waiting here also makes sure the typed keys have
                                 // arrived before the next click moves the focus.
                                 typed = PumpUntil(*presenter, [&] {
                                   CString s;
                                   d.GetDlgItemText(IDC_NAME, s);
                                   return s.CompareNoCase("zr") == 0;
                                 });
                                 ClickOn(d, *d.GetDlgItem(IDC_AUTO));
                                 // The click travels through the X server, so the check mark
                                 // appears only after some pumping; reading it at once could be
                                 // too early.
                                 checked = PumpUntil(*presenter, [&] { return d.IsDlgButtonChecked(IDC_AUTO) == BST_CHECKED; });
                                 Shown(d);
                                 Screenshot(d, "x11-dialog-edited.png");
                                 Type(XK_Return);  // the default button, OK
                               }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(shown) << "the screen never showed the dialog as composed";
  EXPECT_TRUE(typed);
  EXPECT_TRUE(checked);
  // These members are filled by DoDataExchange on OK, so they show that the edits left the
  // controls and reached the dialog object.
  EXPECT_EQ(dlg.m_strName.CompareNoCase("zr"), 0);
  EXPECT_EQ(dlg.m_nAuto, 1);
}

TEST_F(DialogScreenTest, APropertySheetMovesToTheTabClicked) {
  CCheckPage a(IDD_SCREEN_PAGE_A, IDC_AUTO), b(IDD_SCREEN_PAGE_B, IDC_SPINNER);
  CPropertySheet sheet("Acquisition Properties");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  bool moved = false, checked = false;
  DialogService::WhenOpens("Acquisition Properties",
                           CDialogScript().Do([&](CWnd& d) {
                             Shown(d);
                             Screenshot(d, "x11-sheet-first-page.png");
                             CTabCtrl* tab = sheet.GetTabControl();
                             CRect rc;
                             tab->GetItemRect(1, &rc);
                             // The item rectangle is in the tab control's coordinates, while
                             // ClickAt takes a point in the sheet's. Going through screen
                             // coordinates converts one to the other.
                             tab->ClientToScreen(&rc);
                             d.ScreenToClient(&rc);
                             ClickAt(d, rc.CenterPoint());
                             // The page's window is part of the condition because the next step
                             // looks up a control inside it.
                             moved = PumpUntil(*presenter, [&] { return sheet.GetActiveIndex() == 1 && b.m_hWnd; });
                             // If the page never came up, its control is not touched; the script
                             // still goes on to OK, so the modal loop ends and the test reports
                             // the failure.
                             if (moved) {
                               ClickOn(d, *b.GetDlgItem(IDC_SPINNER));
                               checked = PumpUntil(*presenter, [&] { return b.IsDlgButtonChecked(IDC_SPINNER) == BST_CHECKED; });
                             }
                             Shown(d);
                             Screenshot(d, "x11-sheet-second-page.png");
                             ClickOn(d, *d.GetDlgItem(IDOK));
                           }));
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(checked);
  EXPECT_EQ(b.m_nCheck, 1);
  // The first page was shown but not clicked, so its value must stay 0; a mix-up of the two pages
  // would show here.
  EXPECT_EQ(a.m_nCheck, 0);
}

TEST_F(DialogScreenTest, AMessageBoxIsADialogOnTheScreen) {
  int answer = 0;
  // The box's own dialog, found by its caption, answered with the keyboard.
  DialogService::WhenOpens("Peak Identification", CDialogScript().Do([&](CWnd& d) {
    Shown(d);
    Screenshot(d, "x11-message-box.png");
    Type(XK_Right);  // from Yes, the default, to No: arrows move within the row of buttons
    // Keys go to the window that has the focus when they arrive, so the next waits for this one.
    PumpUntil(*presenter, [&] { return CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == IDNO; });
    Type(XK_Return);  // the focused button
  }));
  const CString caption = MessageBoxService::DefaultCaption();
  // The script waits for a dialog with this caption, so the default caption is set to match it. It
  // is shared state, and is put back straight after the box closes.
  MessageBoxService::SetDefaultCaption("Peak Identification");
  answer = AfxMessageBox("Re-load from disk?", MB_YESNO | MB_ICONQUESTION);
  MessageBoxService::SetDefaultCaption(caption);
  EXPECT_EQ(answer, IDNO);
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  // Without the screen the same box answers at once with its default.
  AfxSetWindowPresenter(nullptr);
  // The same buttons gave No above only because the keyboard moved off the default; with no
  // presenter nobody can answer, so the default Yes is returned.
  EXPECT_EQ(AfxMessageBox("Re-load from disk?", MB_YESNO | MB_ICONQUESTION), IDYES);
  AfxSetWindowPresenter(presenter.get());
}

TEST_F(DialogScreenTest, TheSuitesMessageBoxAnsweredByKeyAndByClick) {
  bool shown = false;
  // The suite's own box is found by its template ID, so its caption does not matter here.
  DialogService::WhenOpens(IDD_KR_MESSAGE_BOX, CDialogScript().Do([&](CWnd& d) {
    shown = Shown(d);
    Screenshot(d, "x11-kr-message-box-yesnocancel.png");
    Type(XK_Escape);  // the box's Cancel button
  }));
  CDialogMessageBox escaped;
  EXPECT_EQ(escaped.DoModal("Save the changed standard?", MB_YESNOCANCEL | MB_ICONQUESTION, true, true), IDCANCEL);
  EXPECT_TRUE(shown);

  DialogService::WhenOpens(IDD_KR_MESSAGE_BOX, CDialogScript().Do([&](CWnd& d) {
    Shown(d);
    Screenshot(d, "x11-kr-message-box-yesno.png");
    ClickOn(d, *d.GetDlgItem(IDC_MSGBOX_CHECK));
    // The dialog is closed only after the tick has registered, because the check box state is read
    // from the object afterwards.
    PumpUntil(*presenter, [&] { return d.IsDlgButtonChecked(IDC_MSGBOX_CHECK) == BST_CHECKED; });
    ClickOn(d, *d.GetDlgItem(IDC_MSGBOX_BUTTON2));  // No
  }));
  CDialogMessageBox clicked;
  EXPECT_EQ(clicked.DoModal("Overwrite the spectrum file?", MB_YESNO, true), IDNO);
  EXPECT_EQ(clicked.m_bCheckBoxState, TRUE);
}

TEST_F(DialogScreenTest, ThePasswordDialogTakesTypedKeys) {
  bool masked = false;
  DialogService::WhenOpens(IDD_KR_PASSWORD, CDialogScript().Do([&](CWnd& d) {
    Shown(d);
    for (KeySym k : {KeySym(XK_k), KeySym(XK_e), KeySym(XK_y)}) Type(k);
    // The length is enough to tell that the three keys have arrived, and it does not depend on
    // what the edit displays.
    PumpUntil(*presenter, [&] { return d.GetDlgItem(IDC_PASSWORD_EDIT)->GetWindowTextLength() == 3; });
    masked = Shown(d);
    Screenshot(d, "x11-password-dialog.png");
    Type(XK_Return);
  }));
  CPasswordDialog dlg;
  dlg.SetPassword("KEY");
  // The password was set in capitals and typed in small letters; OK is expected all the same, and
  // GetEntry must return the text as it was typed.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(masked);
  EXPECT_EQ(dlg.GetEntry(), "key");
}

TEST_F(DialogScreenTest, TheSuitesMessageBoxOfOtherTypes) {
  // Abort, Retry, Ignore with the stop icon: Tab from the default to Retry, then Enter.
  DialogService::WhenOpens(IDD_KR_MESSAGE_BOX, CDialogScript().Do([&](CWnd& d) {
    Shown(d);
    Screenshot(d, "x11-kr-message-box-abortretryignore.png");
    Type(XK_Tab);
    // Return presses the button that has the focus when it arrives, so the move to the second
    // button has to be complete first.
    PumpUntil(*presenter, [&] { return CWnd::GetFocus() == d.GetDlgItem(IDC_MSGBOX_BUTTON2); });
    Type(XK_Return);
  }));
  CDialogMessageBox retried;
  EXPECT_EQ(retried.DoModal("The tube does not answer.", MB_ABORTRETRYIGNORE | MB_ICONSTOP), IDRETRY);

  // OK alone with the information icon, clicked.
  int okButton = IDC_MSGBOX_BUTTON1;
  // Finds which of the three button places holds OK in a box with OK alone. A match at n = 3, for
  // example, gives IDC_MSGBOX_BUTTON1 + 2, which relies on the three IDs being consecutive.
  for (int n = 1; n <= 3; ++n)
    if (MessageBoxButtonResult(MB_OK, n) == IDOK) okButton = IDC_MSGBOX_BUTTON1 + n - 1;
  DialogService::WhenOpens(IDD_KR_MESSAGE_BOX, CDialogScript().Do([&](CWnd& d) {
    Shown(d);
    Screenshot(d, "x11-kr-message-box-ok-information.png");
    ClickOn(d, *d.GetDlgItem(okButton));
  }));
  CDialogMessageBox clicked;
  EXPECT_EQ(clicked.DoModal("The spectrum was saved.", MB_OK | MB_ICONINFORMATION), IDOK);
}
