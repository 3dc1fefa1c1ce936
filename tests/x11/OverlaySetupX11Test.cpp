// The overlay setup on a private Xvfb server, used with XTest clicks and keys: a colour chosen in
// a well's palette, a batch add whose question (the suite's message box) is answered by a click
// and a key, and a damaged file's error box answered by a click. Screenshots of each go to the
// test output folder.
#include "X11Fixture.h"

#include "krshared/display/DialogOverlaySetup.h"
#include "krshared/support/SupportResources.h"
#include "platform/MessageBox.h"
#include "platform/dlg/DialogScript.h"
#include "platform/dlg/FileDialog.h"
#include "platform/doc/WinApp.h"
#include "testkit/SpectrumFiles.h"

using namespace x11test;

namespace {

constexpr const char* kCaption = "Overlay Screen Test";

class OverlaySetupScreenTest : public X11PresenterTest {
protected:
  void SetUp() override {
    X11PresenterTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    DialogService::Reset();
    MessageBoxService::Reset();
    m_strCaption = MessageBoxService::DefaultCaption();
    MessageBoxService::SetDefaultCaption(kCaption);
    m_strProfile = m_files.file("Overlay.ini").c_str();
    m_app.m_pszProfileName = m_strProfile;
  }
  void TearDown() override {
    MessageBoxService::SetDefaultCaption(m_strCaption);
    DialogService::Reset();
    MessageBoxService::Reset();
    X11PresenterTest::TearDown();
  }

  testkit::TempDir m_files;
  CString m_strCaption, m_strProfile;
  CWinApp m_app{"OverlayScreenTest"};
};

} // namespace

TEST_F(OverlaySetupScreenTest, AColourChosenAndABatchAddedWithClicksAndKeys) {
  const std::string a = testkit::WriteSpectrumFile(m_files.file("alloy.spc"), "Alloy 40 kV");
  const std::string c = testkit::WriteSpectrumFile(m_files.file("soil.spc"), "Soil 12 kV");
  const std::string bad = m_files.file("cut.spc");
  testkit::WriteFile(bad, testkit::ReadFile(a).substr(0, 40));
  const COLORREF chosen = SECWellButton::Palette()[13];

  // The palette of row 1's well: a swatch clicked.
  bool paletteShown = false;
  DialogService::WhenOpens(kWellPaletteCaption, CDialogScript().Do([&](CWnd& p) {
    paletteShown = Shown(p);
    Screenshot(p, "x11-colour-palette.png");
    ClickOn(p, *p.GetDlgItem(IDC_WELL_SWATCH + 13));
  }));
  // The batch-add question: its check box clicked, then Enter for its default, Yes.
  bool questionShown = false, ticked = false;
  DialogService::WhenOpens(IDD_KR_MESSAGE_BOX, CDialogScript().Do([&](CWnd& q) {
    questionShown = Shown(q);
    Screenshot(q, "x11-batch-add-question.png");
    ClickOn(q, *q.GetDlgItem(IDC_MSGBOX_CHECK));
    ticked = PumpUntil(*presenter, [&] { return q.IsDlgButtonChecked(IDC_MSGBOX_CHECK) == BST_CHECKED; });
    Type(XK_Return);
  }));
  DialogService::WhenOpens("Open", CDialogScript()
                                       .SetText(IDC_FILEDLG_NAME, ("\"" + a + "\" \"" + bad + "\" \"" + c + "\"").c_str())
                                       .Press(IDOK));
  // The damaged file's error, answered with a click on OK.
  bool errorShown = false;
  DialogService::WhenOpens(kCaption, CDialogScript().Do([&](CWnd& e) {
    errorShown = Shown(e);
    Screenshot(e, "x11-damaged-file-error.png");
    ClickOn(e, *e.GetDlgItem(IDOK));
  }));

  CDialogOverlaySetup dlg;
  dlg.m_bUse[1] = true;
  dlg.m_strFiles[1] = a.c_str();
  dlg.m_strNames[1] = "Alloy 40 kV";
  bool colourChosen = false, added = false;
  DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript().Do([&](CWnd& d) {
    Shown(d);
    Screenshot(d, "x11-overlay-setup.png");
    ClickOn(d, *d.GetDlgItem(IDC_OVERLAY_COLOR + 1));
    colourChosen = PumpUntil(*presenter, [&] { return dlg.m_btnColors[1].GetColor() == chosen; });
    ClickOn(d, *d.GetDlgItem(IDC_OVERLAY_BATCH_ADD));
    added = PumpUntil(*presenter, [&] { return d.IsDlgButtonChecked(IDC_OVERLAY_USE + 2) == BST_CHECKED; });
    Shown(d);
    Screenshot(d, "x11-overlay-batch-added.png");
    ClickOn(d, *d.GetDlgItem(IDOK));
  }));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(paletteShown && questionShown && errorShown) << "a window never showed on the screen as composed";
  EXPECT_TRUE(colourChosen);
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(added);
  EXPECT_EQ(dlg.m_crColors[1], chosen);
  EXPECT_EQ(m_app.GetProfileInt(kOverlaySettingsSection, kSuppressBatchAddPrompt, 0), 1u);
  EXPECT_EQ(dlg.m_strNames[0], "Alloy 40 kV");
  EXPECT_EQ(dlg.m_strFiles[1], bad.c_str());
  EXPECT_EQ(dlg.m_strNames[2], "Soil 12 kV");
  EXPECT_FALSE(dlg.m_bUse[3]);
}
