// A grid in a dialog: the template's "GXWND" control taken over by a grid, edited by a script
// with the dialog keys, its values read back when the dialog closes; and a browse edit taken
// over from the same template.
#include "GridFixture.h"
#include "platform/Resources.h"
#include "platform/dlg/Dialog.h"
#include "platform/dlg/DialogScript.h"
#include "platform/dlg/DialogTemplate.h"
#include "platform/toolkit/BrowseEdit.h"

using namespace gridtest;

namespace {

// Runs a modal dialog built from a template in memory, with two of its controls taken over by C++
// objects: a grid and an edit with a browse button. The fixture registers the grid's window class
// and adds the template as a resource, so that the dialog can be found by its id. Each test hands
// DialogService a script before it calls DoModal, because DoModal does not return until the dialog
// has closed. OnOK copies the control values into strings, which the tests read afterwards.
constexpr UINT IDD_ENERGIES = 30101;
constexpr int IDC_GRID = 1201;
constexpr int IDC_FILE = 1202;

DLGTEMPLATE EnergiesTemplate() {
  DLGTEMPLATE t;
  t.rect = CRect(0, 0, 200, 120);
  t.strCaption = "Energies";
  t.items.push_back(DLGITEM{IDC_FILE, "Edit", "", CRect(7, 7, 150, 19), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0});
  // The dialog can only create this control if the "GXWND" class is registered, which SetUp does
  // beforehand.
  t.items.push_back(DLGITEM{IDC_GRID, "GXWND", "Energies", CRect(7, 24, 193, 90), WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0});
  t.items.push_back(DLGITEM{IDOK, "Button", "OK", CRect(90, 99, 140, 113), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 0});
  t.items.push_back(DLGITEM{IDCANCEL, "Button", "Cancel", CRect(143, 99, 193, 113), WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0});
  return t;
}

class CFileEdit : public SECBrowseEditBase {
public:
  // A fixed path stands in for the user's choice, so the test knows which text to expect.
  void OnBrowse() override { SetWindowText("/tmp/sample.spc"); }
};

class CEnergiesDlg : public CDialog {
public:
  CEnergiesDlg() : CDialog(IDD_ENERGIES) {}
  CTestGrid m_grid;
  CFileEdit m_file;
  CString m_strK, m_strL, m_strFile;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The control windows exist only once the base class call above has run. The grid must be
    // attached to its window before it is initialized and given rows.
    if (!m_grid.SubclassDlgItem(IDC_GRID, this) || !m_file.Initialize(IDC_FILE, this)) return FALSE;
    m_grid.Initialize();
    m_grid.SetRowCount(3);
    m_grid.SetColCount(2);
    m_grid.SetValueRange(CGXRange(1, 1), "7470");
    return TRUE;
  }
  void OnOK() override {
    // Stores an edit still open in the current cell. Without it, the reads below would return the
    // value from before the edit.
    if (!m_grid.TransferCurrentCell()) return;  // a refused cell keeps the dialog open
    m_strK = m_grid.GetValueRowCol(1, 1);
    m_strL = m_grid.GetValueRowCol(1, 2);
    m_file.GetWindowText(m_strFile);
    CDialog::OnOK();
  }
};

struct GridDialogTest : GridTest {
  CResourceModule module{"grid dialog tests"};
  void SetUp() override {
    GridTest::SetUp();
    GXRegisterGridClass();
    module.AddResource(RT_DIALOG, IDD_ENERGIES, EnergiesTemplate().Encode());
    AfxAddResourceModule(&module);
    DialogService::Reset();
  }
  void TearDown() override {
    // The module is a member of the fixture, so its address must not stay registered once the
    // fixture is destroyed.
    AfxRemoveResourceModule(&module);
    DialogService::Reset();
    GridTest::TearDown();
  }
};

} // namespace

TEST_F(GridDialogTest, AGridInADialogIsEditedWithTheDialogKeys) {
  CEnergiesDlg dlg;
  DialogService::WhenOpens(IDD_ENERGIES, CDialogScript()
                                             .Do([](CWnd& d) { static_cast<CEnergiesDlg&>(d).m_grid.SetCurrentCell(1, 1); })
                                             .Type(IDC_GRID, "8040")
                                             .Key(VK_TAB)  // to the next cell, not the next control
                                             .Do([](CWnd& d) {
                                               CWnd* focus = CWnd::GetFocus();
                                               EXPECT_TRUE(focus == &static_cast<CEnergiesDlg&>(d).m_grid);
                                             })
                                             .Key(VK_F2)
                                             .Do([](CWnd& d) {
                                               // The text is put into the control and no key stores
                                               // it, so "2010" can reach m_strL only through the
                                               // transfer in OnOK.
                                               static_cast<CEnergiesDlg&>(d).m_grid.GetCurrentCellControl()->SetCurrentText("2010");
                                             })
                                             .Press(IDOK));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strK, "8040");
  EXPECT_EQ(dlg.m_strL, "2010");
}

TEST_F(GridDialogTest, ABrowseEditTakenOverFromATemplateBrowsesWithItsButton) {
  CEnergiesDlg dlg;
  DialogService::WhenOpens(IDD_ENERGIES, CDialogScript()
                                             .Do([](CWnd& d) {
                                               CButton* button = static_cast<CEnergiesDlg&>(d).m_file.GetBrowseButton();
                                               // A failed ASSERT leaves only this lambda, so the
                                               // script can still go on to press OK and end the
                                               // modal loop.
                                               ASSERT_TRUE(button);
                                               button->Click();
                                             })
                                             .Press(IDOK));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strFile, "/tmp/sample.spc");
}
