/*
 * Works the peak identification dialog with scripts and compares its outcome in the closed
 * dialog's controls, in the CPeakIDSettings object and in the text of the user's settings file. A
 * script has to be registered with WhenOpens before Edit is called, since Edit runs the dialog to
 * its end and returns true for OK and false for Cancel. Changes stay within the dialog until OK.
 * The last test opens the same dialog from the spectrum window with F8.
 */
#include <string>

#include "krshared/display/SpectrumWnd.h"
#include "krshared/elements/PeriodicTable.h"
#include "krshared/spectrum/DialogPeakIDSetup.h"
#include "platform/dlg/DialogScript.h"
#include "settings/SettingsFixture.h"

namespace {

// DialogService is shared by all tests, so it is reset on both sides of each one; otherwise a
// script left waiting or a closed dialog's record would reach the next test.
class PeakIDDialogTest : public SettingsTest {
protected:
  void SetUp() override { DialogService::Reset(); }
  void TearDown() override { DialogService::Reset(); }
  // Reads the file directly, past the settings classes, to show what was really written. The
  // fallback text marks a key that is absent, which an empty result could not tell from an empty
  // value.
  std::string Typed(const char* section, const char* key) const {
    char buffer[256];
    GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, UserFile().c_str());
    return buffer;
  }
  // A click on element z of the dialog's table, as the table posts it.
  static CDialogScript::Step ClickElement(DWORD z) {
    // The message carries a zero-based index: iron, element 26, is sent as 25, the same index that
    // GetElement takes.
    return [z](CWnd& dlg) { dlg.SendMessage(PTM_ELEMENTCLICKED, z - 1); };
  }
};

// Clicks take an element from normal to excluded, then included, then back to normal. Iron gets
// three clicks and ends where it began, copper stops at included after two, and element 43 needs
// only one because it starts out excluded.
TEST_F(PeakIDDialogTest, OKTakesTheSliderTheChecksAndTheClickedStatusesAndSavesThem) {
  CPeakIDSettings settings;
  FluorescenceState feAfterOne = FS_LABEL, cuAfterTwo = FS_LABEL;
  DialogService::WhenOpens(
      IDD_PEAK_ID_SETUP,
      CDialogScript()
          .Key(VK_RIGHT)  // the slider has the focus: 5 to 6
          .Do(ClickElement(26))
          .Do([&](CWnd& dlg) {
            feAfterOne = static_cast<CDialogPeakIDSetup&>(dlg).m_PeriodicTable.GetElement(25).GetState();
          })
          .Do(ClickElement(26))
          .Do(ClickElement(26))  // normal again: no entry
          .Do(ClickElement(29))
          .Do(ClickElement(29))  // included
          .Do([&](CWnd& dlg) {
            cuAfterTwo = static_cast<CDialogPeakIDSetup&>(dlg).m_PeriodicTable.GetElement(28).GetState();
          })
          .Do(ClickElement(43))  // excluded by default: now included
          .Check(IDC_PEAK_ID_LINE_NAMES, 1)
          .Check(IDC_PEAK_ID_ESCAPES, 0)
          .Press(IDOK));
  ASSERT_TRUE(settings.Edit());
  const ClosedDialog& closed = DialogService::Closed().back();
  EXPECT_EQ(closed.strCaption, "Automatic Peak Identification Settings");
  EXPECT_EQ(closed.Text(IDC_PEAK_ID_LABEL), "Current Setting: 6");
  EXPECT_EQ(feAfterOne, FS_EXCLUDED);
  EXPECT_EQ(cuAfterTwo, FS_INCLUDED);
  EXPECT_EQ(settings.m_nSensitivity, 6);
  EXPECT_TRUE(settings.m_bIncludeLineNames);
  EXPECT_FALSE(settings.m_bIncludeEscapePeaks);
  EXPECT_EQ(settings.GetStatus(26), eNormal);
  EXPECT_EQ(settings.GetStatus(29), eIncluded);
  EXPECT_EQ(settings.GetStatus(43), eIncluded);
  EXPECT_EQ(Typed("Peak ID", "Sensitivity"), "6");
  EXPECT_EQ(Typed("Peak ID", "Include Line Names in Label"), "true");
  // Normal is stored as the absence of an entry, so iron must have no key at all.
  EXPECT_EQ(Typed("Peak ID\\Element Status", "Fe"), "<none>");
  EXPECT_EQ(Typed("Peak ID\\Element Status", "Cu"), "Include");
  EXPECT_EQ(Typed("Peak ID\\Element Status", "Tc"), "Include");
}

TEST_F(PeakIDDialogTest, DefaultThenCancelLeavesTheSettingsAsTheyWere) {
  CPeakIDSettings settings;
  // Sets values that differ from the defaults, 40 against 5 and one status entry against 29, so
  // anything Default leaked past Cancel would show.
  settings.m_nSensitivity = 40;
  settings.m_ElementStatus.RemoveAll();
  settings.m_ElementStatus.SetAt(26, eIncluded);
  settings.SaveToRegistry(nullptr);
  int nSlider = 0;
  DialogService::WhenOpens(IDD_PEAK_ID_SETUP, CDialogScript()
                                                  .Do([&](CWnd& dlg) { nSlider = static_cast<int>(dlg.GetDlgItem(IDC_PEAK_ID_SLIDER)->SendMessage(TBM_GETPOS)); })
                                                  .Press(IDC_PEAK_ID_DEFAULT)
                                                  .Press(IDCANCEL));
  EXPECT_FALSE(settings.Edit());
  EXPECT_EQ(nSlider, 40);
  EXPECT_EQ(DialogService::Closed().back().Text(IDC_PEAK_ID_LABEL), "Current Setting: 5");
  EXPECT_EQ(DialogService::Closed().back().Check(IDC_PEAK_ID_ESCAPES), 1);
  EXPECT_EQ(settings.m_nSensitivity, 40);
  EXPECT_EQ(settings.m_ElementStatus.GetCount(), 1);
  EXPECT_EQ(Typed("Peak ID", "Sensitivity"), "40");
}

// Only the emptied statuses and the line name flag differ from the defaults here, and OK must
// bring both back.
TEST_F(PeakIDDialogTest, DefaultRestoresTheDefaultsForOK) {
  CPeakIDSettings settings;
  settings.m_ElementStatus.RemoveAll();
  settings.m_bIncludeLineNames = true;
  DialogService::WhenOpens(IDD_PEAK_ID_SETUP, CDialogScript().Press(IDC_PEAK_ID_DEFAULT).Press(IDOK));
  ASSERT_TRUE(settings.Edit());
  EXPECT_EQ(settings.m_ElementStatus.GetCount(), 29);
  EXPECT_FALSE(settings.m_bIncludeLineNames);
  EXPECT_EQ(settings.m_nSensitivity, 5);
}

TEST_F(PeakIDDialogTest, F8InTheSpectrumWindowEditsTheSettingsAndIdentifiesAgainAfterOK) {
  CSpectrumWnd wnd;
  Kestrava::CSpectrum s;
  s.m_strTitle = "flat";
  s.m_ChannelData.SetSize(1024);
  for (INT_PTR i = 0; i < 1024; ++i) s.m_ChannelData[i] = 10;
  wnd.SetSpectrum(&s);
  // End moves the slider to 100. The same key is sent twice, first with Cancel and then with OK,
  // so the difference in sensitivity and in the identify flag comes from the closing button alone.
  DialogService::WhenOpens(IDD_PEAK_ID_SETUP, CDialogScript().Key(VK_END).Press(IDCANCEL));
  wnd.OnKeyDown(VK_F8, 1, 0);
  EXPECT_EQ(wnd.GetPeakIDSettings().m_nSensitivity, 5);
  EXPECT_FALSE(wnd.GetIdentify());
  DialogService::WhenOpens(IDD_PEAK_ID_SETUP, CDialogScript().Key(VK_END).Press(IDOK));
  wnd.OnKeyDown(VK_F8, 1, 0);
  EXPECT_EQ(wnd.GetPeakIDSettings().m_nSensitivity, 100);
  EXPECT_TRUE(wnd.GetIdentify());
}

} // namespace
