// The overlay setup dialog driven as its user would: the rows as opened, ticking and unticking,
// typed paths (missing, then an existing spectrum), Clear All, Batch Add with its question and the
// "Suppress Batch Add Prompt" profile value, damaged spectrum files typed, batch-added and applied,
// and the lists applied to a spectrum window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SpectrumTesting.h"
#include "krshared/display/DialogOverlaySetup.h"
#include "krshared/display/SpectrumView.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "krshared/support/DialogMessageBox.h"
#include "krshared/support/SupportResources.h"
#include "platform/MessageBox.h"
#include "platform/dlg/DialogScript.h"
#include "platform/dlg/FileDialog.h"
#include "platform/doc/WinApp.h"
#include "testkit/SpectrumFiles.h"

namespace {

using spectest::MakeSpectrum;

// A dialog whose lists the test fills, with a look at its controls while it is open.
struct RowLook {
  // These copies outlive the dialog, so a test can check a row's state after DoModal has returned
  // and the controls are gone.
  bool fileEnabled, nameEnabled, colorEnabled;
  int check;
  CString file, name;
};

// Finds the controls of a row by adding the row to the first identifier of each kind, so row 4 has
// its path at IDC_OVERLAY_FILE + 4. GetDlgItem is dereferenced at once, so this must run from a
// script step, while the dialog is open, and with a row the dialog has.
RowLook LookAt(CWnd& dlg, int row) {
  RowLook r;
  r.fileEnabled = dlg.GetDlgItem(IDC_OVERLAY_FILE + row)->IsWindowEnabled() != FALSE;
  r.nameEnabled = dlg.GetDlgItem(IDC_OVERLAY_NAME + row)->IsWindowEnabled() != FALSE;
  r.colorEnabled = dlg.GetDlgItem(IDC_OVERLAY_COLOR + row)->IsWindowEnabled() != FALSE;
  r.check = static_cast<int>(dlg.IsDlgButtonChecked(IDC_OVERLAY_USE + row));
  dlg.GetDlgItemText(IDC_OVERLAY_FILE + row, r.file);
  dlg.GetDlgItemText(IDC_OVERLAY_NAME + row, r.name);
  return r;
}

// The button of the message box that answers nResult for the type.
int ButtonFor(UINT nType, int nResult) {
  // Buttons count from 1 and their identifiers follow one another, so a match at n = 2 gives
  // IDC_MSGBOX_BUTTON1 + 1.
  for (int n = 1; n <= 3; ++n)
    if (MessageBoxButtonResult(nType, n) == nResult) return IDC_MSGBOX_BUTTON1 + n - 1;
  // ADD_FAILURE marks the test as failed but does not leave the function, so a button still has to
  // be returned for the script to press.
  ADD_FAILURE() << "no button answers " << nResult;
  return IDC_MSGBOX_BUTTON1;
}

// Fills the dialog's lists directly, which has to happen before DoModal or ApplyTo reads them. The
// row's colour is left as it was, and leaving out the name empties it.
void SetRow(CDialogOverlaySetup& dlg, int row, bool bUse, const std::string& file, const char* name = "") {
  dlg.m_bUse[row] = bUse;
  dlg.m_strFiles[row] = file.c_str();
  dlg.m_strNames[row] = name;
}

// Shared base of the overlay tests. A test queues scripts with DialogService::WhenOpens, then
// calls DoModal, which plays the script and returns; the test then compares the dialog's lists,
// the looks taken on the way and the recorded message boxes. The profile lies in a temporary
// folder, so a stored suppress value cannot pass from one test to the next.
class OverlaySetup : public spectest::SpectrumWndTest {
protected:
  void SetUp() override {
    spectest::SpectrumWndTest::SetUp();
    DialogService::Reset();
    // The application gets a pointer to the text held by m_strProfile, so that string must stay
    // unchanged while m_app is in use.
    m_strProfile = m_files.file("Overlay.ini").c_str();
    m_app.m_pszProfileName = m_strProfile;
  }
  void TearDown() override {
    DialogService::Reset();
    spectest::SpectrumWndTest::TearDown();
  }

  // Returns the full path of a readable native file. The title matters because the dialog takes it
  // as the row's name, and the height lets a test recognise the counts in the window.
  std::string SpectrumFile(const std::string& name, const char* title, LONG height = 100) const {
    return testkit::WriteSpectrumFile(m_files.file(name), title, height);
  }
  // A native file cut to half its length.
  std::string TruncatedFile(const std::string& name) {
    const std::string whole = testkit::ReadFile(SpectrumFile(name, "Cut"));
    // The cut file replaces the whole one under the same name. Integer division rounds down, so
    // 1001 bytes would leave 500.
    testkit::WriteFile(m_files.path() / name, whole.substr(0, whole.size() / 2));
    return m_files.file(name);
  }
  // An EMSA file whose data lines are not numbers.
  std::string DamagedEmsaFile(const std::string& name) {
    // The header is left readable and announces three points, so the trouble starts at the data,
    // unlike in the truncated file.
    testkit::WriteFile(m_files.path() / name,
                       "#FORMAT      : EMSA/MAS Spectral Data File\r\n#VERSION     : 1.0\r\n#TITLE       : Bad\r\n"
                       "#NPOINTS     : 3\r\n#XUNITS      : eV\r\n#DATATYPE    : XY\r\n#SPECTRUM    :\r\nnot, numbers\r\n");
    return m_files.file(name);
  }
  // What a read of the file shows through the framework's handling: the reader's own boxes.
  static std::vector<CString> ReaderMessages(const std::string& path) {
    // Boxes recorded earlier are dropped here, so callers must run this before the step whose own
    // boxes they want to check. Taking the expected texts from the reader keeps the tests free of
    // its exact wording.
    MessageBoxService::Reset();
    try {
      Kestrava::CSpectrum s;
      s.Read(path.c_str());
    } catch (CException* e) {
      // The exception arrives by pointer: ReportError shows its message as a box, which the
      // service records, and Delete then releases it.
      e->ReportError();
      e->Delete();
    }
    // The texts are copied out first because the Reset that follows discards the records.
    std::vector<CString> texts = Texts();
    MessageBoxService::Reset();
    return texts;
  }
  static std::vector<CString> Texts() {
    std::vector<CString> texts;
    for (const MessageBoxRecord& box : MessageBoxService::Shown()) texts.push_back(box.text);
    return texts;
  }
  // Answers the batch-add question (ticking its box or not) and the file dialog with the paths.
  static void AnswerBatchAdd(bool bTick, int nAnswer) {
    // The box is opened by the batch-add button inside the running overlay dialog, so this answer
    // has to be queued before DoModal. The check box is set explicitly in both cases, which makes
    // the outcome independent of its initial state.
    DialogService::WhenOpens(IDD_KR_MESSAGE_BOX, CDialogScript()
                                                     .Check(IDC_MSGBOX_CHECK, bTick ? 1 : 0)
                                                     .Press(ButtonFor(MB_YESNO, nAnswer)));
  }
  static void ChooseFiles(const std::vector<std::string>& paths) {
    CString field;
    // Puts each path in quotes with a blank between them, so a.spc and b.spc become "a.spc"
    // "b.spc" and a folder name with blanks stays in one piece.
    for (const std::string& p : paths) field += CString(field.IsEmpty() ? "\"" : " \"") + p.c_str() + "\"";
    DialogService::WhenOpens("Open", CDialogScript().Type(IDC_FILEDLG_NAME, field).Press(IDOK));
  }
  // The default of -1 tells a value that is absent from a stored 0.
  int SuppressValue() { return static_cast<int>(m_app.GetProfileInt(kOverlaySettingsSection, kSuppressBatchAddPrompt, -1)); }

  // Members are destroyed in reverse order: the application goes first, then the string its
  // profile name points into, and the folder last.
  testkit::TempDir m_files;
  CString m_strProfile;
  CWinApp m_app{"OverlayTest"};
};

} // namespace

// A ticked row has its path edit enabled, while the name and colour also need a path. Row 2 is
// ticked without one and row 3 has one without a tick, which separates the two conditions.
TEST_F(OverlaySetup, RowsOpenEnabledByUseAndPathAndOKKeepsEveryRow) {
  CDialogOverlaySetup dlg;
  const std::string a = SpectrumFile("a.spc", "A"), b = SpectrumFile("b.spc", "B");
  // Rows in use with a path, in use without one, not in use with one; all others empty.
  SetRow(dlg, 0, true, a, "first");
  SetRow(dlg, 1, true, b, "second");
  SetRow(dlg, 2, true, "");
  SetRow(dlg, 3, false, a, "fourth");
  dlg.m_crColors[1] = RGB(1, 2, 3);
  std::vector<RowLook> rows;
  DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript()
                                                  .Do([&](CWnd& d) {
                                                    // The looks are taken before OK is pressed, while
                                                    // the controls still exist.
                                                    for (int i = 0; i < 4; ++i) rows.push_back(LookAt(d, i));
                                                  })
                                                  .Press(IDOK));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Stops here if the script step did not run, since the loop below indexes four entries.
  ASSERT_EQ(rows.size(), 4u);
  const struct {
    bool file, nameAndColor;
    int check;
  } expected[] = {{true, true, 1}, {true, true, 1}, {true, false, 1}, {false, false, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].fileEnabled, expected[i].file) << i;
    EXPECT_EQ(rows[i].nameEnabled, expected[i].nameAndColor) << i;
    EXPECT_EQ(rows[i].colorEnabled, expected[i].nameAndColor) << i;
    EXPECT_EQ(rows[i].check, expected[i].check) << i;
    // The path shown when the dialog opened must equal the one in the list after OK, so neither
    // loading nor storing altered it.
    EXPECT_EQ(rows[i].file, dlg.m_strFiles[i]) << i;
  }
  // Filling the edits at the start took nothing from any row.
  EXPECT_EQ(dlg.m_strFiles[0], a.c_str());
  EXPECT_EQ(dlg.m_strFiles[1], b.c_str());
  EXPECT_EQ(dlg.m_strFiles[3], a.c_str());
  EXPECT_EQ(dlg.m_strNames[0], "first");
  EXPECT_EQ(dlg.m_strNames[1], "second");
  EXPECT_EQ(dlg.m_crColors[1], RGB(1, 2, 3));
  // Row 9 was not touched by the test, so this is the colour a new dialog starts with.
  EXPECT_EQ(dlg.m_crColors[9], RGB(160, 0, 160));
  // The tick survives OK even though the row has no path to show.
  EXPECT_TRUE(dlg.m_bUse[2]);
  EXPECT_FALSE(dlg.m_bUse[3]);
  EXPECT_TRUE(MessageBoxService::Shown().empty());
}

TEST_F(OverlaySetup, TickingAndUntickingARowEnablesItsControls) {
  CDialogOverlaySetup dlg;
  dlg.m_strFiles[4] = SpectrumFile("a.spc", "A").c_str();
  std::vector<RowLook> looks;
  // Appends row 4 and then row 5, so two calls give looks[0] and [1] for both rows ticked and
  // looks[2] and [3] after row 4 is unticked.
  const auto look = [&](CWnd& d) { looks.push_back(LookAt(d, 4)), looks.push_back(LookAt(d, 5)); };
  DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript()
                                                  .Check(IDC_OVERLAY_USE + 4, 1)
                                                  .Check(IDC_OVERLAY_USE + 5, 1)
                                                  .Do(look)
                                                  .Check(IDC_OVERLAY_USE + 4, 0)
                                                  .Do(look)
                                                  .Press(IDOK));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(looks.size(), 4u);
  EXPECT_TRUE(looks[0].fileEnabled && looks[0].nameEnabled && looks[0].colorEnabled);  // ticked, with a path
  EXPECT_TRUE(looks[1].fileEnabled);                                                    // ticked, no path yet
  EXPECT_FALSE(looks[1].nameEnabled || looks[1].colorEnabled);
  EXPECT_FALSE(looks[2].fileEnabled || looks[2].nameEnabled || looks[2].colorEnabled);  // unticked again
  EXPECT_FALSE(dlg.m_bUse[4]);
  EXPECT_TRUE(dlg.m_bUse[5]);
  EXPECT_FALSE(dlg.m_strFiles[4].IsEmpty());  // unticking keeps the path
}

TEST_F(OverlaySetup, AMissingPathDisablesTheRowAndAnExistingSpectrumNamesIt) {
  CDialogOverlaySetup dlg;
  // The row is ticked beforehand so that its path edit is enabled and can be typed into.
  dlg.m_bUse[0] = true;
  dlg.m_strNames[0] = "kept";
  const std::string good = SpectrumFile("overlap.spc", "Brass 12 kV");
  std::vector<RowLook> looks;
  const auto look = [&](CWnd& d) { looks.push_back(LookAt(d, 0)); };
  // Typed a character at a time, through the folders on the way: no message for any of them.
  DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript()
                                                  .Type(IDC_OVERLAY_FILE, m_files.file("missing.spc").c_str())
                                                  .Do(look)
                                                  .Type(IDC_OVERLAY_FILE, good.c_str())
                                                  .Do(look)
                                                  .Press(IDOK));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_FALSE(looks[0].nameEnabled || looks[0].colorEnabled);
  // A path that leads nowhere disables the name but does not wipe it; the text is replaced only
  // when a spectrum has been read, as the next look shows.
  EXPECT_EQ(looks[0].name, "kept");
  EXPECT_TRUE(looks[1].nameEnabled && looks[1].colorEnabled);
  EXPECT_EQ(looks[1].name, "Brass 12 kV");
  EXPECT_EQ(dlg.m_strFiles[0], good.c_str());
  EXPECT_EQ(dlg.m_strNames[0], "Brass 12 kV");
  EXPECT_TRUE(MessageBoxService::Shown().empty());
}

TEST_F(OverlaySetup, APathNamingAPipeIsAFileThatCannotBeOpened) {
  // Opening a pipe for reading would wait for a writer for ever.
  const std::string pipe = m_files.file("pipe.spc");
  // The mode lets the owner read and write the pipe, so a refusal cannot be put down to missing
  // permission.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  CDialogOverlaySetup dlg;
  SetRow(dlg, 0, true, SpectrumFile("a.spc", "A"), "A");
  RowLook look{};
  DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript()
                                                  .SetText(IDC_OVERLAY_FILE, pipe.c_str())
                                                  .Do([&](CWnd& d) { look = LookAt(d, 0); })
                                                  .Press(IDOK));
  // Returning at all is part of the check: a blocking open of the pipe would hang the dialog here,
  // as nothing writes to it.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(look.nameEnabled || look.colorEnabled);
  // The path is kept as entered although it cannot be read.
  EXPECT_EQ(dlg.m_strFiles[0], pipe.c_str());
  EXPECT_TRUE(Texts().empty());
}

TEST_F(OverlaySetup, ADamagedFileTypedShowsTheReadersMessageAndKeepsThePath) {
  for (const std::string& bad : {TruncatedFile("cut.spc"), DamagedEmsaFile("bad.emsa")}) {
    // Read before the dialog runs, because ReaderMessages resets the recorded boxes.
    const std::vector<CString> expected = ReaderMessages(bad);
    // Without this guard two empty lists would compare equal, and the test would pass with no
    // message shown.
    ASSERT_FALSE(expected.empty());
    CDialogOverlaySetup dlg;
    dlg.m_bUse[2] = true;
    dlg.m_strNames[2] = "before";
    // SetText enters the path in one step, so the edit does not pass through the partial paths
    // that typing produces.
    DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript().SetText(IDC_OVERLAY_FILE + 2, bad.c_str()).Press(IDOK));
    ASSERT_EQ(dlg.DoModal(), IDOK) << bad;
    // Comparing whole lists also checks the count: a second report of the same file would make
    // them differ.
    EXPECT_EQ(Texts(), expected) << bad;
    EXPECT_EQ(dlg.m_strFiles[2], bad.c_str());
    EXPECT_EQ(dlg.m_strNames[2], "before");
    // Drops this file's boxes so that they are not counted for the next one.
    MessageBoxService::Reset();
  }
}

TEST_F(OverlaySetup, ClearAllUnticksAndDisablesEveryRowKeepingTheLists) {
  CDialogOverlaySetup dlg;
  const std::string a = SpectrumFile("a.spc", "A");
  // Three rows start in use; the checks below cover the full set, so Clear All must also leave the
  // unused rows unticked.
  for (int i = 0; i < 3; ++i) SetRow(dlg, i, true, a, "A");
  std::vector<RowLook> looks;
  DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript()
                                                  .Press(IDC_OVERLAY_CLEAR_ALL)
                                                  .Do([&](CWnd& d) {
                                                    for (int i = 0; i < CDialogOverlaySetup::kRows; ++i) looks.push_back(LookAt(d, i));
                                                  })
                                                  .Press(IDOK));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  for (int i = 0; i < CDialogOverlaySetup::kRows; ++i) {
    EXPECT_EQ(looks[i].check, 0) << i;
    EXPECT_FALSE(looks[i].fileEnabled || looks[i].nameEnabled || looks[i].colorEnabled) << i;
    EXPECT_FALSE(dlg.m_bUse[i]) << i;
  }
  // The disabled controls still show their texts, and OK stores them again, so ticking the row
  // later brings the overlay back.
  EXPECT_EQ(looks[1].file, a.c_str());
  EXPECT_EQ(looks[1].name, "A");
  EXPECT_EQ(dlg.m_strFiles[2], a.c_str());

  // Applied, the rows leave the window without overlaps.
  const Kestrava::CSpectrum old = MakeSpectrum(std::vector<LONG>(512, 5), "old");
  // Slot 1 belongs to row 0, since a row is shown in the slot numbered one higher. Applying the
  // unticked rows must therefore take this overlap out.
  m_wnd.AddOverlap(1, &old, RGB(1, 1, 1), "old");
  dlg.ApplyTo(m_wnd);
  for (int slot = 1; slot <= 10; ++slot) EXPECT_FALSE(m_wnd.IsSpectrumActive(slot)) << slot;
}

TEST_F(OverlaySetup, BatchAddFillsRowsInTheChosenOrderUpToTen) {
  std::vector<std::string> paths;
  for (int k = 0; k < 12; ++k) {
    const std::string title = "Spectrum " + std::to_string(k);
    paths.push_back(SpectrumFile("s" + std::to_string(k) + ".spc", title.c_str()));
  }
  // Three files leave rows over that must be unticked, while twelve are more than the dialog can
  // hold.
  for (size_t n : {size_t{3}, size_t{12}}) {
    CDialogOverlaySetup dlg;
    // Old entries in all rows make it visible which ones the batch overwrites and which it merely
    // unticks.
    for (int i = 0; i < CDialogOverlaySetup::kRows; ++i) SetRow(dlg, i, true, "old.spc", "old");
    // The order chosen, not the folder's: the last files first.
    const std::vector<std::string> chosen(paths.rbegin(), paths.rbegin() + static_cast<long>(n));
    // For n = 3 the choice is s11, s10, s9. For n = 12 it runs from s11 down to s0, and s1 and s0
    // find no row left.
    AnswerBatchAdd(false, IDYES);
    ChooseFiles(chosen);
    std::vector<RowLook> looks;
    // The question and the file dialog were queued first because pressing Batch Add opens them
    // from within this script.
    DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript()
                                                    .Press(IDC_OVERLAY_BATCH_ADD)
                                                    .Do([&](CWnd& d) {
                                                      for (int i = 0; i < CDialogOverlaySetup::kRows; ++i) looks.push_back(LookAt(d, i));
                                                    })
                                                    .Press(IDOK));
    ASSERT_EQ(dlg.DoModal(), IDOK) << n;
    const size_t filled = std::min<size_t>(n, CDialogOverlaySetup::kRows);
    for (size_t i = 0; i < CDialogOverlaySetup::kRows; ++i) {
      const int row = static_cast<int>(i);
      if (i < filled) {
        EXPECT_TRUE(dlg.m_bUse[row]) << n << " row " << i;
        EXPECT_EQ(dlg.m_strFiles[row], chosen[i].c_str()) << n << " row " << i;
        // The files were chosen backwards, so row i holds number 11 - i: row 0 is "Spectrum 11"
        // and row 9 is "Spectrum 2".
        EXPECT_EQ(dlg.m_strNames[row], CString("Spectrum ") + std::to_string(11 - i).c_str()) << n << " row " << i;
        EXPECT_TRUE(looks[i].fileEnabled && looks[i].nameEnabled && looks[i].colorEnabled) << n << " row " << i;
      } else {
        EXPECT_FALSE(dlg.m_bUse[row]) << n << " row " << i;
        EXPECT_EQ(dlg.m_strFiles[row], "old.spc") << n << " row " << i;  // kept, shown disabled
        EXPECT_EQ(dlg.m_strNames[row], "old") << n << " row " << i;
        EXPECT_FALSE(looks[i].fileEnabled || looks[i].nameEnabled || looks[i].colorEnabled) << n << " row " << i;
      }
    }
    // Neither the surplus files nor the leftover "old.spc" rows, whose path was never written to
    // disk, may raise a message.
    EXPECT_TRUE(Texts().empty()) << n;
    MessageBoxService::Reset();
  }
}

TEST_F(OverlaySetup, TheBatchAddQuestionAndItsSuppressValue) {
  const std::string a = SpectrumFile("a.spc", "A");
  // A case gives the profile value before, how the question would be answered, and what must
  // follow. With {-1, false, IDYES} the box is asked and an absent value becomes 0; with {7,
  // false, IDYES} a non-zero value other than 1 also skips the question, and 7 stays as it is.
  struct Case {
    int stored;  // -1: no value in the profile
    bool tick;
    int answer;
    bool asked;
    int storedAfter;
    bool added;
  } cases[] = {
      {-1, false, IDYES, true, 0, true},
      {0, true, IDYES, true, 1, true},
      {-1, true, IDNO, true, 1, false},  // the value is stored whatever the answer
      {0, false, IDNO, true, 0, false},
      {1, false, IDYES, false, 1, true},  // straight to the file dialog
      {7, false, IDYES, false, 7, true},
  };
  for (const Case& c : cases) {
    // Starting without a profile file makes -1 mean a missing value and keeps the previous case's
    // result out.
    std::filesystem::remove(m_strProfile.GetString());
    if (c.stored >= 0) m_app.WriteProfileInt(kOverlaySettingsSection, kSuppressBatchAddPrompt, c.stored);
    // Answers are queued just for the dialogs the case expects to open, the question first and the
    // file dialog after a yes or a suppressed question.
    if (c.asked) AnswerBatchAdd(c.tick, c.answer);
    if (c.added) ChooseFiles({a});
    CDialogOverlaySetup dlg;
    DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript().Press(IDC_OVERLAY_BATCH_ADD).Press(IDOK));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<UINT> opened;
    for (const ClosedDialog& d : DialogService::Closed()) opened.push_back(d.nIDTemplate);
    // The closed dialogs are searched by template, so the check rests on the box having really
    // opened and not on the script being queued.
    const bool asked = std::find(opened.begin(), opened.end(), IDD_KR_MESSAGE_BOX) != opened.end();
    EXPECT_EQ(asked, c.asked) << c.stored << c.tick;
    // Read back through the application, the way the test stored it, so 0 and a missing value stay
    // distinct.
    EXPECT_EQ(SuppressValue(), c.storedAfter) << c.stored << c.tick;
    EXPECT_EQ(dlg.m_bUse[0], c.added) << c.stored << c.tick;
    // When nothing was added the path must still be the empty one of a new dialog.
    EXPECT_EQ(dlg.m_strFiles[0], c.added ? CString(a.c_str()) : CString()) << c.stored << c.tick;
    if (asked) {
      // The question closes before the file dialog opens and before the overlay dialog ends, so it
      // is the first record.
      const ClosedDialog& box = DialogService::Closed().front();
      CString prompt;
      prompt.LoadString(IDS_OVERLAY_BATCH_ADD_PROMPT);
      EXPECT_EQ(box.Text(IDC_MSGBOX_TEXT), prompt);
    }
    // Clears the closed dialogs, since otherwise front() and the search above would find the boxes
    // of an earlier case.
    DialogService::Reset();
  }
}

TEST_F(OverlaySetup, BatchAddCancelledChangesNothing) {
  // A stored 1 skips the question, so the cancel under test is that of the file dialog.
  m_app.WriteProfileInt(kOverlaySettingsSection, kSuppressBatchAddPrompt, 1);
  CDialogOverlaySetup dlg;
  SetRow(dlg, 0, true, "kept.spc");
  DialogService::WhenOpens("Open", CDialogScript().Press(IDCANCEL));
  DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript().Press(IDC_OVERLAY_BATCH_ADD).Press(IDOK));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.m_bUse[0]);
  EXPECT_EQ(dlg.m_strFiles[0], "kept.spc");
  // An empty choice must not be treated as a batch of none, which would untick row 0 as well; row
  // 1 shows that nothing was filled in either.
  EXPECT_FALSE(dlg.m_bUse[1]);
}

TEST_F(OverlaySetup, ABatchWithADamagedFileReportsItAndNamesTheOthers) {
  m_app.WriteProfileInt(kOverlaySettingsSection, kSuppressBatchAddPrompt, 1);
  const std::string bad = TruncatedFile("cut.spc");
  const std::vector<CString> expected = ReaderMessages(bad);
  // The damaged file sits in the middle, so a batch that stopped at the first failure would leave
  // row 2 without its name.
  ChooseFiles({SpectrumFile("a.spc", "A"), bad, SpectrumFile("c.spc", "C")});
  CDialogOverlaySetup dlg;
  DialogService::WhenOpens(IDD_OVERLAY_SETUP, CDialogScript().Press(IDC_OVERLAY_BATCH_ADD).Press(IDOK));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(dlg.m_strNames[0], "A");
  // The failed file keeps its place and its tick; the rows after it do not move up.
  EXPECT_EQ(dlg.m_strFiles[1], bad.c_str());
  EXPECT_EQ(dlg.m_strNames[2], "C");
  EXPECT_TRUE(dlg.m_bUse[0] && dlg.m_bUse[1] && dlg.m_bUse[2]);
}

TEST_F(OverlaySetup, TheBrowseButtonOpensTheSpectrumFilterForExistingFiles) {
  const std::string a = SpectrumFile("a.spc", "A");
  CString firstType;
  // One script serves a single opening of the file dialog: the first OK is refused and leaves it
  // open, so the second path is typed into the same dialog.
  DialogService::WhenOpens("Open", CDialogScript()
                                       .Do([&](CWnd& d) { d.GetDlgItem(IDC_FILEDLG_TYPES)->GetWindowText(firstType); })
                                       .Type(IDC_FILEDLG_NAME, m_files.file("none.spc").c_str())
                                       .Press(IDOK)  // refused: the file must exist
                                       .Type(IDC_FILEDLG_NAME, a.c_str())
                                       .Press(IDOK));
  CDialogOverlaySetup dlg;
  dlg.m_bUse[6] = true;
  // F4 pressed in the path edit stands for the browse button, which needs the row ticked so that
  // the edit can take the focus.
  DialogService::WhenOpens(IDD_OVERLAY_SETUP,
                           CDialogScript().Focus(IDC_OVERLAY_FILE + 6).Key(VK_F4).Press(IDOK));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(firstType, "All Spectrum Files (*.spc;*.emsa)");
  EXPECT_EQ(dlg.m_strFiles[6], a.c_str());
  EXPECT_EQ(dlg.m_strNames[6], "A");
  // One box in total: the refusal of the missing file. Reading the accepted file adds none. The
  // assertion also protects the index below.
  ASSERT_EQ(Texts().size(), 1u);  // the file dialog's "File not found."
  EXPECT_NE(Texts()[0].Find("File not found."), -1);
}

TEST_F(OverlaySetup, AppliedRowsShowInTheWindowAndADamagedFileLeavesItsSlot) {
  const Kestrava::CSpectrum shown = MakeSpectrum(std::vector<LONG>(512, 5), "shown");
  // Slots 2 and 4 are filled beforehand to tell two outcomes apart: row 1 fails to load and must
  // leave slot 2 alone, while row 3 is unticked and must empty slot 4.
  m_wnd.AddOverlap(2, &shown, RGB(1, 1, 1), "shown before");
  m_wnd.AddOverlap(4, &shown, RGB(1, 1, 1), "unticked");
  CDialogOverlaySetup dlg;
  const std::string bad = DamagedEmsaFile("bad.emsa");
  SetRow(dlg, 0, true, SpectrumFile("a.spc", "A", 300), "Alloy");
  SetRow(dlg, 1, true, bad, "Bad");
  SetRow(dlg, 2, true, SpectrumFile("c.spc", "C"), "Soil");
  SetRow(dlg, 3, false, SpectrumFile("d.spc", "D"), "unticked");
  dlg.m_crColors[2] = RGB(9, 8, 7);
  const std::vector<CString> expected = ReaderMessages(bad);
  // Works from the lists alone, with no dialog opened before it.
  dlg.ApplyTo(m_wnd);
  EXPECT_EQ(Texts(), expected);
  CStringArray names;
  m_wnd.OpenedSpec(names);
  std::vector<CString> legend;
  for (int i = 0; i < names.GetSize(); ++i) legend.push_back(names[i]);
  // The names come in slot order. Slot 2 still says "shown before" and not "Bad", so a failed read
  // changes neither the spectrum nor its name.
  EXPECT_EQ(legend, (std::vector<CString>{"Alloy", "shown before", "Soil"}));
  EXPECT_EQ(m_wnd.m_Slots[3].crColor, RGB(9, 8, 7));
  // Row 0 was written with a height of 300 and lands in slot 1, which shows that the file's own
  // counts arrived there.
  EXPECT_EQ(m_wnd.m_lCounts[1][200], 300);
  EXPECT_FALSE(m_wnd.IsSpectrumActive(4));
}

namespace {

// A spectrum view in a window of its own, its overlay lists filled with three rows.
class OverlapSpectraOfAView : public OverlaySetup {
protected:
  void SetUp() override {
    OverlaySetup::SetUp();
    // The frame has to exist before the view, which is created as its child.
    ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500, nullptr, nullptr));
    m_view = new CSpectrumView;  // deleted with its window
    ASSERT_TRUE(m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), &m_frame, AFX_IDW_PANE_FIRST));
    // Called by hand because the view is created here directly, without a document template's
    // frame to trigger it.
    m_view->OnInitialUpdate();
    for (int i = 0; i < 3; ++i) {
      const std::string title = "Row " + std::to_string(i);
      m_view->m_bUseOverlap[i] = true;
      m_view->m_strOverlapFiles[i] = SpectrumFile("r" + std::to_string(i) + ".spc", title.c_str()).c_str();
      m_view->m_strOverlapNames[i] = title.c_str();
    }
    m_view->m_crOverlapColors[1] = RGB(10, 20, 30);
    // Pressing OK at once applies the lists, so the tests begin with three overlaps already in the
    // window.
    Setup(CDialogScript().Press(IDOK));
  }
  void TearDown() override {
    // Takes the child view with it, and the view deletes itself, so m_view must not be used
    // afterwards. It comes before the base class removes its own windows.
    m_frame.DestroyWindow();
    OverlaySetup::TearDown();
  }
  // Runs the view's setup with the dialog's steps.
  void Setup(CDialogScript steps) {
    // The script must be queued before the call below, which opens the dialog and returns after it
    // has closed.
    DialogService::WhenOpens(IDD_OVERLAY_SETUP, std::move(steps));
    m_view->SetupOverlapSpectra();
  }
  std::vector<CString> Legend() const {
    CStringArray names;
    m_view->OpenedSpec(names);
    std::vector<CString> legend;
    for (int i = 0; i < names.GetSize(); ++i) legend.push_back(names[i]);
    return legend;
  }

  CWnd m_frame;
  CSpectrumView* m_view = nullptr;
};

} // namespace

TEST_F(OverlapSpectraOfAView, OKShowsTheRowsInTheViewsWindow) {
  EXPECT_EQ(Legend(), (std::vector<CString>{"Row 0", "Row 1", "Row 2"}));
  // Row 1 is shown in slot 2, one above its index.
  EXPECT_TRUE(m_view->GetSpectrumWnd()->IsSpectrumActive(2));
}

TEST_F(OverlapSpectraOfAView, CancelChangesNeitherTheListsNorTheWindow) {
  const std::string other = SpectrumFile("other.spc", "Other");
  // Touches a tick, a path with its name, and an empty row, so that a change written through
  // before OK would show in one of them.
  Setup(CDialogScript()
            .Check(IDC_OVERLAY_USE + 0, 0)
            .Type(IDC_OVERLAY_FILE + 1, other.c_str())  // read and named while typed
            .Check(IDC_OVERLAY_USE + 5, 1)
            .Press(IDCANCEL));
  EXPECT_EQ(Legend(), (std::vector<CString>{"Row 0", "Row 1", "Row 2"}));
  EXPECT_TRUE(m_view->m_bUseOverlap[0]);
  EXPECT_FALSE(m_view->m_bUseOverlap[5]);
  EXPECT_EQ(m_view->m_strOverlapFiles[1], m_files.file("r1.spc").c_str());
  // The dialog had renamed the row to "Other" on reading the file; the view's own list must not
  // have followed.
  EXPECT_EQ(m_view->m_strOverlapNames[1], "Row 1");
}

TEST_F(OverlapSpectraOfAView, AnUntickedRowLeavesTheWindowAndComesBackInTheDialog) {
  Setup(CDialogScript().Check(IDC_OVERLAY_USE + 1, 0).Press(IDOK));
  EXPECT_EQ(Legend(), (std::vector<CString>{"Row 0", "Row 2"}));
  // Unticking row 1 empties slot 2 and does not shift row 2 down into it.
  EXPECT_FALSE(m_view->GetSpectrumWnd()->IsSpectrumActive(2));
  EXPECT_FALSE(m_view->m_bUseOverlap[1]);
  EXPECT_EQ(m_view->m_strOverlapNames[1], "Row 1");
  EXPECT_EQ(m_view->m_crOverlapColors[1], RGB(10, 20, 30));

  RowLook again{};
  COLORREF colour = 0;
  // A second opening starts from the view's lists, so it shows whether the first OK stored the
  // unticked row in full.
  Setup(CDialogScript()
            .Do([&](CWnd& d) {
              again = LookAt(d, 1);
              // The cast holds because the script is tied to this dialog's template; the colour
              // has no text that LookAt could read.
              colour = static_cast<CDialogOverlaySetup&>(d).m_btnColors[1].GetColor();
            })
            .Check(IDC_OVERLAY_USE + 1, 1)
            .Press(IDOK));
  EXPECT_EQ(again.check, 0);
  EXPECT_EQ(again.file, m_files.file("r1.spc").c_str());
  EXPECT_EQ(again.name, "Row 1");
  EXPECT_EQ(colour, RGB(10, 20, 30));
  // Ticking the row again is enough to bring it back in its old place, with no path typed.
  EXPECT_EQ(Legend(), (std::vector<CString>{"Row 0", "Row 1", "Row 2"}));
}

TEST_F(OverlapSpectraOfAView, ClearAllThenOKRemovesEveryOverlap) {
  Setup(CDialogScript().Press(IDC_OVERLAY_CLEAR_ALL).Press(IDOK));
  EXPECT_TRUE(Legend().empty());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(m_view->m_bUseOverlap[i]) << i;
    // The paths stay in the view, so the rows can be ticked again later.
    EXPECT_FALSE(m_view->m_strOverlapFiles[i].IsEmpty()) << i;
  }
}

TEST_F(OverlapSpectraOfAView, ADamagedFileIsReportedAndTheOtherRowsAreApplied) {
  const std::string bad = TruncatedFile("cut.spc");
  const std::vector<CString> expected = ReaderMessages(bad);
  // Row 0 now points at a cut file, while slot 1 still holds the spectrum applied in SetUp.
  m_view->m_strOverlapFiles[0] = bad.c_str();  // damaged after it was shown
  m_view->m_strOverlapNames[2] = "Renamed";
  Setup(CDialogScript().Press(IDOK));
  // The expected list stems from a single read, so opening the dialog with the damaged path must
  // not report it a second time.
  EXPECT_EQ(Texts(), expected);
  // Slot 1 still shows what it showed; the others are applied.
  EXPECT_EQ(Legend(), (std::vector<CString>{"Row 0", "Row 1", "Renamed"}));
}
