/*
 * Drives the condition editor and the filter editor through scripted input and checks their return
 * flags, their controls and the condition they leave behind. A test takes a condition from Sample,
 * registers a script under the caption of the sheet, then calls an editor, which runs the script
 * while it is modal and returns once the sheet has closed. What the sheet showed is then read from
 * DialogService::Closed, and message boxes from MessageBoxService::Shown. Both services keep their
 * records between calls, so the fixture resets them around each test and loops reset them where an
 * earlier case would disturb a later one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Fixtures.h"
#include "krshared/conditions/ConditionEditorResources.h"
#include "krshared/conditions/ConditionEditors.h"
#include "krshared/conditions/ConditionResources.h"
#include "krshared/conditions/EditConditionPropertySheet.h"
#include "krshared/conditions/EditFilterPropertySheet.h"
#include "krshared/display/DisplayResources.h"
#include "platform/MessageBox.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/SpinButton.h"
#include "platform/grid/Style.h"
#include "platform/dlg/DialogScript.h"
#include "platform/wnd/Clipboard.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/PaintDC.h"

namespace {

using fixtures::PutFilter;

// Scripts are registered under these captions, so they must match the titles of the sheets
// exactly.
constexpr LPCTSTR kConditionEditor = "Acquisition Properties";
constexpr LPCTSTR kFilterEditor = "Filter Properties";

// Expected messages come from the string resources, so rewording a message does not break a test.
CString Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// The acquisition page of the filter editor is its second tab.
CDialogScript::Step ShowPage(int nPage) {
  // Page numbers start at 0. The cast holds only while the scripted dialog is a property sheet.
  return [nPage](CWnd& dlg) { static_cast<CPropertySheet&>(dlg).SetActivePage(nPage); };
}

// A click on the upper (delta +1) or lower (-1) arrow of an up-down control.
CDialogScript::Step StepUpDown(int nID, int delta) {
  return [nID, delta](CWnd& dlg) {
    CWnd* spin = nullptr;
    // The control belongs to a page, not to the sheet, so the sheet's child windows are asked one
    // after another until one of them knows the ID.
    for (CWnd* page = dlg.GetWindow(GW_CHILD); page && !spin; page = page->GetWindow(GW_HWNDNEXT))
      spin = page->GetDlgItem(nID);
    ASSERT_NE(spin, nullptr);
    CRect rc;
    spin->GetClientRect(&rc);
    // A quarter of the height down lies in the middle of the upper arrow, three quarters in the
    // middle of the lower one.
    CPoint pt(rc.Width() / 2, delta > 0 ? rc.Height() / 4 : rc.Height() * 3 / 4);
    // Converted by way of the screen, because the point starts relative to the spin control while
    // the posted messages count from the sheet's corner.
    spin->ClientToScreen(&pt);
    dlg.ScreenToClient(&pt);
    AfxPostMouseInput(dlg.m_hWnd, WM_LBUTTONDOWN, pt, MK_LBUTTON, 0);
    // The release has to follow: an up-down control goes on stepping for as long as the button is
    // held.
    AfxPostMouseInput(dlg.m_hWnd, WM_LBUTTONUP, pt, 0, 0);
  };
}

// Valid only in scripts for the filter editor, since it casts to that sheet's class. Cells count
// from 1 with the column first in the condition: grid row 2, column 1 is m_wEnergies[0][1].
CEnergyGridWnd& Grid(CWnd& dlg) { return static_cast<CEditFilterPropertySheet&>(dlg).m_pageFilter.m_gridEnergies; }

// Settings files of the whole suite: the ROI page's spectrum window writes its preferences when
// they are missing, which takes long enough to do once.
struct SuiteSettings {
  // Declared first because the three variables below build their paths from it while they are
  // constructed. It is also destroyed last, after they are gone.
  testkit::TempDir dir;
  testkit::ScopedEnv drive{"SystemDrive", dir.path().string()};
  testkit::ScopedEnv config{"XDG_CONFIG_HOME", (dir.path() / "config").string()};
  testkit::ScopedEnv data{"XDG_DATA_HOME", (dir.path() / "data").string()};
};

class ConditionEditorTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_settings = std::make_unique<SuiteSettings>(); }
  static void TearDownTestSuite() { s_settings.reset(); }
  void SetUp() override {
    DialogService::Reset();
    MessageBoxService::Reset();
    // With both atmospheres available no test meets a refusal it did not ask for; the atmosphere
    // test sets its own values.
    m_system.m_bVacuum = m_system.m_bHelium = true;
  }
  void TearDown() override {
    DialogService::Reset();
    MessageBoxService::Reset();
  }

  // The "Mid Zb" position's condition: 20 kV, 0.14 mA, "Pd Medium" filter.
  CCondition Sample() const {
    // A copy, so that editing it leaves the configuration's own condition untouched for the
    // comparisons some tests make.
    CCondition c(*m_filters.GetDefaultCondition(4));
    c.m_strName = "Mid Zb";
    c.m_dRoiLower = 1.0;
    c.m_dRoiUpper = 15.0;
    return c;
  }

  // The script is registered first, because the editor does not return until the sheet has closed.
  // The values 0 to 3 of `restrict` choose which settings are locked.
  int EditCondition(CCondition& c, const CDialogScript& script, int hasSpectra = FALSE, int restrict = 0) {
    DialogService::WhenOpens(kConditionEditor, script);
    return CPSEditCondition(c, hasSpectra, m_system, &m_filters, &m_filters, nullptr, nullptr, restrict);
  }
  int EditFilter(CCondition& c, const CDialogScript& script, int allowNameEdit = TRUE) {
    DialogService::WhenOpens(kFilterEditor, script);
    return CPSEditFilter(c, m_system, &m_filters, nullptr, nullptr, allowNameEdit);
  }
  // Needs at least one dialog to have closed since the last reset, as back() of an empty list is
  // undefined.
  const ClosedDialog& LastSheet() const { return DialogService::Closed().back(); }
  static std::vector<CString> Messages() {
    std::vector<CString> texts;
    for (const MessageBoxRecord& box : MessageBoxService::Shown()) texts.push_back(box.text);
    return texts;
  }

  CXRaySystem m_system{FALSE};
  CFilterConfig m_filters{FALSE};
  inline static std::unique_ptr<SuiteSettings> s_settings;
};

// One editing session: `prepare` alters the sample before the editor opens and `check` looks at
// the condition afterwards. Either may be null, and the tests skip it then.
struct FlagCase {
  const char* what;
  std::function<void(CCondition&)> prepare;
  CDialogScript script;
  // The editor's return value is a sum of bits. 1 stands for any change, 2 is added for a new
  // condition name and 4 for a change such as voltage or filter material. So 3 is a renamed
  // condition, 5 a changed voltage and 1 a live time.
  int flags;
  std::function<void(const CCondition&)> check;
};

TEST_F(ConditionEditorTest, TheConditionEditorReportsWhatChanged) {
  CFilter borrowed;  // lives beside the condition that borrows it
  const FlagCase cases[] = {
      {"cancel", nullptr, CDialogScript().Type(IDC_CONDITION_NAME, "Other").Type(IDC_ACQ_VOLTAGE, "30").Press(IDCANCEL), 0,
       [](const CCondition& c) {
         EXPECT_EQ(c.m_strName, "Mid Zb");
         EXPECT_EQ(c.m_dwVoltage, 20u);
       }},
      {"OK unchanged", nullptr, CDialogScript().Press(IDOK), 0, nullptr},
      {"name", nullptr, CDialogScript().Type(IDC_CONDITION_NAME, "Renamed").Press(IDOK), 3,
       [](const CCondition& c) { EXPECT_EQ(c.m_strName, "Renamed"); }},
      {"name case", nullptr, CDialogScript().Type(IDC_CONDITION_NAME, "MID ZB").Press(IDOK), 3, nullptr},
      {"voltage", nullptr, CDialogScript().Type(IDC_ACQ_VOLTAGE, "30").Press(IDOK), 5,
       [](const CCondition& c) { EXPECT_EQ(c.m_dwVoltage, 30u); }},
      {"live time", nullptr, CDialogScript().Type(IDC_ACQ_LIVE_TIME, "120").Press(IDOK), 1,
       [](const CCondition& c) { EXPECT_EQ(c.m_dLiveTime, 120.0); }},
      {"automatic current: the current alone",
       [](CCondition& c) {
         // 1.5 mA at 50 kV would be 75 W, and the limit of 50 W leaves 1.00 mA. The reduction
         // comes back as 1 and not 5, so a change of the current alone does not set the 4.
         c.m_bAutoCurrent = TRUE;
         c.m_dwVoltage = 50;
         c.m_dCurrent = 1.5;  // above the 1.00 mA of 50 kV: saving brings it down
       },
       CDialogScript().Press(IDOK), 1, [](const CCondition& c) { EXPECT_DOUBLE_EQ(c.m_dCurrent, 1.0); }},
      {"counts limit 12500 saved as 12000", [](CCondition& c) { c.m_dwCounts = 12500; }, CDialogScript().Press(IDOK), 1,
       [](const CCondition& c) { EXPECT_EQ(c.m_dwCounts, 12000u); }},
      {"a condition that borrows its filters, unchanged",
       [&](CCondition& c) {
         // The order matters: the filter is copied while it still exists, and removed while the
         // condition still owns it. Only then is ownership switched off and the copy lent.
         borrowed = *c.GetFilter(REGULAR_FILTER);
         c.RemoveFilter(REGULAR_FILTER);
         c.SetAutoDelete(FALSE);
         c.SetFilter(REGULAR_FILTER, &borrowed, FALSE);
       },
       CDialogScript().Press(IDOK), 0, nullptr},
  };
  for (const FlagCase& k : cases) {
    SCOPED_TRACE(k.what);
    // Clears the script and the closed sheets of the previous case, so that LastSheet can only be
    // the one opened here.
    DialogService::Reset();
    CCondition c = Sample();
    if (k.prepare) k.prepare(c);
    EXPECT_EQ(EditCondition(c, k.script), k.flags);
    ASSERT_FALSE(LastSheet().bAbandoned);
    if (k.check) k.check(c);
    // The filter in this slot belongs to the test, so the slot is emptied before the condition
    // goes away.
    if (!c.GetAutoDelete()) c.SetFilter(REGULAR_FILTER, nullptr, FALSE);
  }
}

TEST_F(ConditionEditorTest, TheFilterEditorReportsWhatChanged) {
  // The 2 concerns the condition's name only: renaming the filter gives 1, while a new filter
  // material gives 5.
  const FlagCase cases[] = {
      {"cancel", nullptr, CDialogScript().Type(IDC_FILTER_MATERIAL, "Ti").Press(IDCANCEL), 0,
       [](const CCondition& c) { EXPECT_EQ(c.GetFilter(REGULAR_FILTER)->m_strMaterial, "Pd"); }},
      {"OK unchanged", nullptr, CDialogScript().Press(IDOK), 0, nullptr},
      {"name", nullptr, CDialogScript().Type(IDC_CONDITION_NAME, "Renamed").Press(IDOK), 3, nullptr},
      {"voltage", nullptr, CDialogScript().Do(ShowPage(1)).Type(IDC_ACQ_VOLTAGE, "30").Press(IDOK), 5, nullptr},
      {"filter material", nullptr, CDialogScript().Type(IDC_FILTER_MATERIAL, "Ti").Press(IDOK), 5,
       [](const CCondition& c) { EXPECT_EQ(c.GetFilter(REGULAR_FILTER)->m_strMaterial, "Ti"); }},
      {"filter name only", nullptr, CDialogScript().Type(IDC_FILTER_NAME, "Pd Special").Press(IDOK), 1,
       [](const CCondition& c) { EXPECT_EQ(c.GetFilterName(REGULAR_FILTER), "Pd Special"); }},
      {"energy window", nullptr,
       CDialogScript().Do([](CWnd& dlg) { Grid(dlg).SetCurrentCell(1, 1); }).Type(IDC_FILTER_ENERGIES, "9000").Press(IDOK), 1,
       [](const CCondition& c) { EXPECT_EQ(c.m_wEnergies[0][0], 9000); }},
      {"without a filter, OK unchanged", [](CCondition& c) { c.RemoveFilter(REGULAR_FILTER); },
       CDialogScript().Press(IDOK), 0, [](const CCondition& c) { EXPECT_EQ(c.GetFilter(REGULAR_FILTER), nullptr); }},
  };
  for (const FlagCase& k : cases) {
    SCOPED_TRACE(k.what);
    DialogService::Reset();
    CCondition c = Sample();
    if (k.prepare) k.prepare(c);
    EXPECT_EQ(EditFilter(c, k.script), k.flags);
    ASSERT_FALSE(LastSheet().bAbandoned);
    if (k.check) k.check(c);
  }
  // Messages are not reset inside the loop, so this one line covers every case.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ConditionEditorTest, AConditionWithoutFilterOpensWithTheTogglePressed) {
  CCondition c = Sample();
  c.RemoveFilter(REGULAR_FILTER);
  EXPECT_EQ(EditFilter(c, CDialogScript().Press(IDOK)), 0);
  const ClosedDialog& sheet = LastSheet();
  // The button works in reverse of its ID: pressed means that there is no filter.
  EXPECT_EQ(sheet.Check(IDC_HAS_FILTER), 1);
  EXPECT_EQ(sheet.Text(IDC_HAS_FILTER), "No Filter");
  // "No Filter" is display text. It fills the disabled name field but does not turn into a filter
  // when OK is pressed.
  EXPECT_EQ(sheet.Text(IDC_FILTER_NAME), "No Filter");
  EXPECT_FALSE(sheet.Find(IDC_FILTER_NAME)->bEnabled);
  EXPECT_FALSE(sheet.Find(IDC_FILTER_MATERIAL)->bEnabled);
  EXPECT_EQ(sheet.Text(IDC_FILTER_MATERIAL), "");
}

TEST_F(ConditionEditorTest, TheToggleTakesTheFilterOutAndBack) {
  // Out: the condition keeps no regular filter.
  CCondition c = Sample();
  // Taking the filter out counts as a change of the measurement, hence 5, just like a new
  // material.
  EXPECT_EQ(EditFilter(c, CDialogScript().Click(IDC_HAS_FILTER).Press(IDOK)), 5);
  EXPECT_EQ(c.GetFilter(REGULAR_FILTER), nullptr);
  EXPECT_EQ(LastSheet().Text(IDC_FILTER_NAME), "No Filter");

  // Back: no message about the empty fields; the new filter is named as a new one and takes
  // what is typed.
  EXPECT_EQ(EditFilter(c, CDialogScript()
                              .Click(IDC_HAS_FILTER)
                              .Type(IDC_FILTER_MATERIAL, "Al")
                              .Type(IDC_FILTER_THICKNESS, "0.05")
                              .Press(IDOK)),
            5);
  EXPECT_TRUE(Messages().empty());
  ASSERT_NE(c.GetFilter(REGULAR_FILTER), nullptr);
  // The name was not typed: switching the filter back on supplies it, so OK does not meet an empty
  // name.
  EXPECT_EQ(c.GetFilterName(REGULAR_FILTER), "New Filter");
  EXPECT_EQ(c.GetFilter(REGULAR_FILTER)->m_strMaterial, "Al");
  EXPECT_DOUBLE_EQ(c.GetFilter(REGULAR_FILTER)->m_dThickness, 0.05);
}

TEST_F(ConditionEditorTest, TheFilterEditorRefusesABadFormulaAndAnEmptyName) {
  struct Case { const char* what; CDialogScript script; UINT message; };
  const Case cases[] = {
      {"formula", CDialogScript().Type(IDC_FILTER_MATERIAL, "Xx2").Press(IDOK), IDS_INVALID_FILTER_COMPOUND},
      {"empty formula", CDialogScript().SetText(IDC_FILTER_MATERIAL, "").Press(IDOK), IDS_INVALID_FILTER_COMPOUND},
      {"empty name", CDialogScript().SetText(IDC_FILTER_NAME, "").Press(IDOK), IDS_INVALID_FILTER_NAME},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    MessageBoxService::Reset();
    CCondition c = Sample();
    // Set by a step placed after the OK. Steps run only while the dialog is open, so it turns true
    // only if OK was refused. The Cancel after it then closes the sheet, which makes the result 0.
    bool stayedOpen = false;
    CDialogScript script = k.script;
    script.Do([&](CWnd&) { stayedOpen = true; }).Press(IDCANCEL);
    EXPECT_EQ(EditFilter(c, script), 0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Messages(), std::vector<CString>{Text(k.message)});
    EXPECT_EQ(c.GetFilter(REGULAR_FILTER)->m_strMaterial, "Pd");
  }
}

TEST_F(ConditionEditorTest, TheFilterNameCanBeLockedAgainstEditing) {
  CCondition c = Sample();
  // FALSE disables the name field, but the name is still shown.
  EXPECT_EQ(EditFilter(c, CDialogScript().Press(IDOK), FALSE), 0);
  EXPECT_FALSE(LastSheet().Find(IDC_FILTER_NAME)->bEnabled);
  EXPECT_EQ(LastSheet().Text(IDC_FILTER_NAME), "Pd Medium");
}

TEST_F(ConditionEditorTest, TheCurrentStepsWithinWhatTheVoltageAllows) {
  struct Case { DWORD kV; double current; int delta; int clicks; LPCTSTR shown; double result; };
  // A step is 0.02 mA and the limit comes from 50 W. At 40 kV that is 1.25 mA, cut to the step
  // 1.24, so three clicks up from 1.20 stop there instead of reaching 1.26. At 26 kV, 1.923
  // becomes 1.92. At 25 kV the power would allow 2.00, but 1.98 is the top for every voltage.
  // Downwards 0.02 is the end.
  const Case cases[] = {
      {40, 1.20, +1, 3, "1.24", 1.24},  // 50 W at 40 kV
      {40, 0.04, -1, 3, "0.02", 0.02},
      {25, 1.96, +1, 2, "1.98", 1.98},  // the largest current of all
      {26, 1.90, +1, 2, "1.92", 1.92},
      {50, 0.98, +1, 2, "1.00", 1.00},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kV);
    CCondition c = Sample();
    // The sample has automatic current switched on, which disables the current field and its
    // arrows.
    c.m_bAutoCurrent = FALSE;
    c.m_dwVoltage = k.kV;
    c.m_dCurrent = k.current;
    CDialogScript script;
    for (int i = 0; i < k.clicks; ++i) script.Do(StepUpDown(IDC_ACQ_CURRENT_SPIN, k.delta));
    EditCondition(c, script.Press(IDOK));
    EXPECT_EQ(LastSheet().Text(IDC_ACQ_CURRENT), k.shown);
    EXPECT_DOUBLE_EQ(c.m_dCurrent, k.result);
  }
  // Counted in steps of 0.02 mA: 99 steps are 1.98 mA and 62 steps are 1.24 mA.
  EXPECT_EQ(CConditionPage::MaxCurrentSteps(25), 99);
  EXPECT_EQ(CConditionPage::MaxCurrentSteps(40), 62);

  // Down and up again is no change: the current comes back as the same decimal value.
  CCondition c = Sample();
  c.m_bAutoCurrent = FALSE;
  ASSERT_EQ(c.m_dCurrent, 0.14);
  // From 0.14 down to 0.10 and back. Adding and subtracting 0.02 as floating point could end a
  // hair beside 0.14 and be reported as a change, so the result must be 0 and the value is
  // compared exactly below.
  EXPECT_EQ(EditCondition(c, CDialogScript()
                                 .Do(StepUpDown(IDC_ACQ_CURRENT_SPIN, -1))
                                 .Do(StepUpDown(IDC_ACQ_CURRENT_SPIN, -1))
                                 .Do(StepUpDown(IDC_ACQ_CURRENT_SPIN, +1))
                                 .Do(StepUpDown(IDC_ACQ_CURRENT_SPIN, +1))
                                 .Press(IDOK)),
            0);
  EXPECT_EQ(c.m_dCurrent, 0.14);
}

TEST_F(ConditionEditorTest, ACurrentAboveTheLimitIsRefused) {
  CCondition c = Sample();
  c.m_bAutoCurrent = FALSE;
  // Set before the editor opens, so that the returned 1 stands for the current alone.
  c.m_dwVoltage = 40;
  bool stayedOpen = false;
  // 1.26 mA at 40 kV is 50.4 W, just over the limit. The first OK is refused and leaves the sheet
  // open for the corrected value, which the second OK accepts.
  EXPECT_EQ(EditCondition(c, CDialogScript()
                                 .Type(IDC_ACQ_CURRENT, "1.26")
                                 .Press(IDOK)
                                 .Do([&](CWnd&) { stayedOpen = true; })
                                 .Type(IDC_ACQ_CURRENT, "1.24")
                                 .Press(IDOK)),
            1);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Messages(), std::vector<CString>{"Please enter a number between 0.02 and 1.24."});
  EXPECT_DOUBLE_EQ(c.m_dCurrent, 1.24);
}

TEST_F(ConditionEditorTest, TheDetectorAndStageHideWhatTheyLack) {
  // `rates` and `spinner` tell whether these controls show. The detector decides the first and the
  // stage the second, so the four cases pair them in different ways.
  struct Case { DETECTOR_TYPE detector; STAGE_TYPE stage; bool rates; bool spinner; };
  const Case cases[] = {
      {DT_PCD, ST_10_POSITION_TRAY, true, true},
      {DT_SDD, ST_10_POSITION_TRAY, false, true},
      {DT_PCD, ST_R_THETA, true, false},
      {DT_SDD, ST_Y_THETA, false, false},
  };
  for (const Case& k : cases) {
    // Both enum values in one number: the detector in the tens, the stage in the units.
    SCOPED_TRACE(static_cast<int>(k.detector) * 10 + static_cast<int>(k.stage));
    m_system.m_eDetectorType = k.detector;
    m_system.m_eStageType = k.stage;
    CCondition c = Sample();
    EditCondition(c, CDialogScript().Press(IDOK));
    const ClosedDialog& sheet = LastSheet();
    EXPECT_EQ(sheet.Find(IDC_ACQ_RATE_GROUP)->bVisible, k.rates);
    // Relies on the IDs of the rate buttons being consecutive from low to high.
    for (int id = IDC_ACQ_RATE_LOW; id <= IDC_ACQ_RATE_HIGH; ++id) {
      EXPECT_EQ(sheet.Find(id)->bVisible, k.rates);
      EXPECT_EQ(sheet.Find(id)->bEnabled, k.rates);
    }
    EXPECT_EQ(sheet.Find(IDC_ACQ_SPINNER)->bVisible, k.spinner);
  }
}

TEST_F(ConditionEditorTest, RestrictedEditingLocksItsSettings) {
  // Indexed by the value of `restrict`; each list names the controls that must be disabled in that
  // mode.
  const std::vector<int> locked[] = {
      {},
      {IDC_CONDITION_NAME, IDC_FILTER_NAME, IDC_ACQ_VOLTAGE, IDC_ACQ_VOLTAGE_SPIN, IDC_ACQ_RANGE_10, IDC_ACQ_RANGE_40,
       IDC_ACQ_RATE_LOW, IDC_ACQ_RATE_HIGH, IDC_ACQ_AIR, IDC_ACQ_HELIUM},
      {IDC_CONDITION_NAME, IDC_ACQ_RATE_LOW, IDC_ACQ_RATE_HIGH, IDC_ACQ_COUNTS, IDC_ACQ_COUNTS_SPIN, IDC_ACQ_LIVE_TIME},
      {IDC_CONDITION_NAME, IDC_ACQ_AUTO_CURRENT},
  };
  const int all[] = {IDC_CONDITION_NAME, IDC_FILTER_NAME, IDC_ACQ_VOLTAGE, IDC_ACQ_VOLTAGE_SPIN, IDC_ACQ_RANGE_10,
                     IDC_ACQ_RANGE_40, IDC_ACQ_RATE_LOW, IDC_ACQ_RATE_HIGH, IDC_ACQ_AIR, IDC_ACQ_HELIUM,
                     IDC_ACQ_COUNTS, IDC_ACQ_COUNTS_SPIN, IDC_ACQ_LIVE_TIME, IDC_ACQ_AUTO_CURRENT, IDC_ACQ_WARM_UP};
  for (int restrict = 0; restrict < 4; ++restrict) {
    SCOPED_TRACE(restrict);
    CCondition c = Sample();
    EditCondition(c, CDialogScript().Press(IDOK), FALSE, restrict);
    // Each control is checked in both directions, so one that is locked by mistake fails as well.
    // The warm-up field stands in no list and has to stay enabled in every mode.
    for (int id : all) {
      const bool isLocked = std::find(locked[restrict].begin(), locked[restrict].end(), id) != locked[restrict].end();
      EXPECT_EQ(LastSheet().Find(id)->bEnabled, !isLocked) << id;
    }
  }
}

TEST_F(ConditionEditorTest, ChoosingAFilterPositionTakesItsFilterAndEnergies) {
  // Position 6 "Cu Thin" holds a filter; position 0 "No Filter" none.
  CCondition c = Sample();
  // Choosing a position replaces the filter and all nine energies, which gives 5 even though no
  // acquisition setting was touched.
  EXPECT_EQ(EditCondition(c, CDialogScript().Select(IDC_FILTER_NAME, 6).Press(IDOK)), 5);
  const CCondition& cuThin = *m_filters.GetDefaultCondition(6);
  ASSERT_NE(c.GetFilter(REGULAR_FILTER), nullptr);
  EXPECT_EQ(*c.GetFilter(REGULAR_FILTER), *cuThin.GetFilter(REGULAR_FILTER));
  for (int s = 0; s < 3; ++s)
    for (int w = 0; w < 3; ++w) EXPECT_EQ(c.m_wEnergies[s][w], cuThin.m_wEnergies[s][w]);
  EXPECT_EQ(c.m_dwVoltage, 20u);  // the acquisition settings stay

  // Continues with the condition as the first edit left it, so this goes from "Cu Thin" to no
  // filter.
  EXPECT_EQ(EditCondition(c, CDialogScript().Select(IDC_FILTER_NAME, 0).Press(IDOK)), 5);
  EXPECT_EQ(c.GetFilter(REGULAR_FILTER), nullptr);
  EXPECT_EQ(c.m_wEnergies[0][0], m_filters.GetDefaultCondition(0)->m_wEnergies[0][0]);
  EXPECT_EQ(LastSheet().Text(IDC_FILTER_NAME), "No Filter");

  // A filter the configuration does not hold keeps its name when OK is pressed.
  PutFilter(c, REGULAR_FILTER, "Own Filter", "Ti", 0.02);
  EXPECT_EQ(EditCondition(c, CDialogScript().Press(IDOK)), 0);
  EXPECT_EQ(c.GetFilterName(REGULAR_FILTER), "Own Filter");
  // No entry of the list matches, so nothing is selected. OK must not take that for a choice and
  // replace the filter.
  EXPECT_EQ(LastSheet().CurSel(IDC_FILTER_NAME), -1);
}

TEST_F(ConditionEditorTest, AnAtmosphereTheChamberLacksIsRefused) {
  // `start` and `result` are atmosphere values: 0 air, 1 vacuum, 2 helium. `checked` is the button
  // left on at the end, and a message of 0 means that none may appear. In the second case helium
  // is set and vacuum is clicked without a pump: the message comes, helium is checked again and
  // the value stays 2.
  struct Case { bool vacuum, helium; DWORD start; int click; UINT message; int checked; DWORD result; };
  const Case cases[] = {
      {false, true, 0, IDC_ACQ_VACUUM, IDS_NO_VACUUM, IDC_ACQ_AIR, 0},
      {false, true, 2, IDC_ACQ_VACUUM, IDS_NO_VACUUM, IDC_ACQ_HELIUM, 2},
      {true, false, 0, IDC_ACQ_HELIUM, IDS_NO_HELIUM, IDC_ACQ_AIR, 0},
      {true, false, 1, IDC_ACQ_HELIUM, IDS_NO_HELIUM, IDC_ACQ_VACUUM, 1},
      {true, true, 0, IDC_ACQ_VACUUM, 0, IDC_ACQ_VACUUM, 1},
      {true, true, 1, IDC_ACQ_HELIUM, 0, IDC_ACQ_HELIUM, 2},
      {false, false, 2, IDC_ACQ_AIR, 0, IDC_ACQ_AIR, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.click * 10 + static_cast<int>(k.start));
    MessageBoxService::Reset();
    m_system.m_bVacuum = k.vacuum;
    m_system.m_bHelium = k.helium;
    CCondition c = Sample();
    c.m_dwAtmosphere = k.start;
    EditCondition(c, CDialogScript().Click(k.click).Press(IDOK));
    EXPECT_EQ(Messages(), k.message ? std::vector<CString>{Text(k.message)} : std::vector<CString>{});
    // Walks all three buttons, which have consecutive IDs, so exactly one may be checked.
    for (int id = IDC_ACQ_AIR; id <= IDC_ACQ_HELIUM; ++id) EXPECT_EQ(LastSheet().Check(id), id == k.checked) << id;
    EXPECT_EQ(c.m_dwAtmosphere, k.result);
  }
}

TEST_F(ConditionEditorTest, ChangingAConditionWithDependentDataAsksFirst) {
  // `answer` is the reply given to the question if it comes up, and `asked` tells whether it
  // should. A new name gives 3, without the 4, and closes without a question even though there is
  // dependent data.
  struct Case { const char* what; CDialogScript change; int answer; int flags; bool asked; };
  const Case cases[] = {
      {"Cancel keeps the sheet open", CDialogScript().Type(IDC_ACQ_VOLTAGE, "30"), IDCANCEL, 0, true},
      {"OK applies", CDialogScript().Type(IDC_ACQ_VOLTAGE, "30"), IDOK, 5, true},
      {"a filter position is a change that matters", CDialogScript().Select(IDC_FILTER_NAME, 6), IDOK, 5, true},
      {"a new name does not matter", CDialogScript().Type(IDC_CONDITION_NAME, "Renamed"), IDCANCEL, 3, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    MessageBoxService::Reset();
    // Must be in place before the editor runs, because the question appears while the sheet is
    // still modal.
    MessageBoxService::ScriptAnswer(k.answer);
    CCondition c = Sample();
    bool stayedOpen = false;
    CDialogScript script = k.change;
    // If OK closes the sheet, the remaining steps do not run. If the question is answered with
    // Cancel, the sheet stays, the marker is set and the last step closes it with nothing changed.
    script.Press(IDOK).Do([&](CWnd&) { stayedOpen = true; }).Press(IDCANCEL);
    EXPECT_EQ(EditCondition(c, script, TRUE), k.flags);
    EXPECT_EQ(stayedOpen, k.answer == IDCANCEL && k.asked);
    const auto shown = MessageBoxService::Shown();
    ASSERT_EQ(shown.size(), k.asked ? 1u : 0u);
    if (!k.asked) continue;
    EXPECT_EQ(shown[0].text, Text(IDS_DEPENDENT_DATA));
    EXPECT_EQ(shown[0].Buttons(), static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(shown[0].Icon(), static_cast<UINT>(MB_ICONQUESTION));
    // Cancel is the default button, so pressing Enter at the question does not apply the change.
    EXPECT_EQ(shown[0].DefaultAnswer(), IDCANCEL);
  }
}

// Makes an energy cell current.
CDialogScript::Step CurrentCell(ROWCOL nRow, ROWCOL nCol) {
  return [=](CWnd& dlg) { Grid(dlg).SetCurrentCell(nRow, nCol); };
}

// Pastes the text into the energy grid from its current cell on.
CDialogScript::Step Paste(LPCTSTR lpszText) {
  // The text is copied into the lambda because the step runs long after this function has
  // returned.
  return [text = CString(lpszText)](CWnd& dlg) {
    CEnergyGridWnd& grid = Grid(dlg);
    {
      // In a block of its own, so that the clipboard object is gone before the grid pastes.
      CClipboard clipboard(&grid);
      clipboard.Empty();
      clipboard.SetText(text);
    }
    grid.Paste();
  };
}

TEST_F(ConditionEditorTest, AnEnergyAbove40000NeverReachesTheCondition) {
  // A typed energy is refused when OK would store it, which keeps the dialog open; a pasted one
  // meets the same check at once and never enters the cell, so OK closes the dialog unchanged.
  struct Case { const char* what; CDialogScript enter; bool pasted; };
  // 65537 is 1 once cut to 16 bits, so it would pass a check made after the conversion to WORD.
  // The 24 digits do not fit any built-in integer type, so the check has to cope with a number it
  // cannot convert.
  const Case cases[] = {
      {"typed, OK while the cell is edited", CDialogScript().Do(CurrentCell(2, 1)).Type(IDC_FILTER_ENERGIES, "50000"), false},
      {"typed with a plus", CDialogScript().Do(CurrentCell(2, 1)).Type(IDC_FILTER_ENERGIES, "+99999"), false},
      {"pasted", CDialogScript().Do(CurrentCell(2, 1)).Do(Paste("50000")), true},
      {"pasted, wrapping at 16 bits", CDialogScript().Do(CurrentCell(2, 1)).Do(Paste("65537")), true},
      {"pasted, longer than any integer", CDialogScript().Do(CurrentCell(2, 1)).Do(Paste("123456789012345678901234")), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    MessageBoxService::Reset();
    CCondition c = Sample();
    // The energy behind grid cell (2, 1), the one every case tries to change.
    const WORD before = c.m_wEnergies[0][1];
    bool stayedOpen = false;
    CDialogScript script = k.enter;
    // For a typed value the first OK is refused, the marker step runs, the second OK is refused
    // again and Cancel closes the sheet. A pasted value was already turned away, so the first OK
    // closes the sheet and the later steps are dropped. Both ways return 0.
    script.Press(IDOK)
        .Do([&](CWnd& dlg) {
          stayedOpen = true;
          ROWCOL row = 0, col = 0;
          // After the refusal the offending cell must still be current, so that the user can
          // correct it on the spot.
          Grid(dlg).GetCurrentCell(row, col);
          EXPECT_EQ(row, 2u);
          EXPECT_EQ(col, 1u);
        })
        .Press(IDOK)  // still refused
        .Press(IDCANCEL);
    EXPECT_EQ(EditFilter(c, script), 0);
    EXPECT_EQ(stayedOpen, !k.pasted);
    const auto texts = Messages();
    ASSERT_FALSE(texts.empty());
    // The number of messages differs between typing and pasting, so each text is checked instead
    // of the count.
    for (const CString& text : texts) EXPECT_EQ(text, Text(IDS_ENERGY_OUT_OF_RANGE));
    EXPECT_EQ(c.m_wEnergies[0][1], before);
  }
}

TEST_F(ConditionEditorTest, AnEnergyBeingTypedWhenOKIsPressedIsKept) {
  CCondition c = Sample();
  // The cell is still being edited when OK is pressed, so OK has to store it first. The fraction
  // is cut off, not rounded: 12.7 becomes 12.
  EXPECT_EQ(EditFilter(c, CDialogScript().Do(CurrentCell(3, 3)).Type(IDC_FILTER_ENERGIES, "12.7").Press(IDOK)), 1);
  EXPECT_EQ(c.m_wEnergies[2][2], 12);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ConditionEditorTest, TheNameStripSitsAboveTheTabs) {
  CCondition c = Sample();
  CRect name, filter, tab, page;
  // Labels and rectangles are measured while the sheet is open, because its windows no longer
  // exist once the editor returns.
  EditCondition(c, CDialogScript().Do([&](CWnd& dlg) {
                                    auto& sheet = static_cast<CEditConditionPropertySheet&>(dlg);
                                    // The labels show their whole text.
                                    for (CStatic* label : {&sheet.m_staticName, &sheet.m_staticFilter}) {
                                      CString text;
                                      label->GetWindowText(text);
                                      CClientDC dc(label);
                                      // Measured in the sheet's font, as a fresh device context
                                      // starts with the system font. The old font is selected back
                                      // before the context goes away.
                                      CFont* old = dc.SelectObject(sheet.GetFont());
                                      const CSize extent = dc.GetTextExtent(text);
                                      dc.SelectObject(old);
                                      CRect rc;
                                      label->GetClientRect(&rc);
                                      EXPECT_GE(rc.Width(), extent.cx) << text;
                                      EXPECT_GE(rc.Height(), extent.cy) << text;
                                    }
                                    // GetWindowRect gives screen coordinates, so windows with
                                    // different parents can be compared after the sheet has
                                    // closed.
                                    sheet.m_editName.GetWindowRect(&name);
                                    sheet.m_comboFilter.GetWindowRect(&filter);
                                    sheet.GetTabControl()->GetWindowRect(&tab);
                                    sheet.GetActivePage()->GetWindowRect(&page);
                                    // The sheet has no system menu, and so no close button in its
                                    // caption.
                                    EXPECT_EQ(sheet.GetStyle() & WS_SYSMENU, 0u);
                                  })
                          .Do(ShowPage(0))
                          .Press(IDOK));
  EXPECT_LE(name.bottom, tab.top);
  EXPECT_LE(filter.top, tab.top);
  EXPECT_LT(name.right, filter.left);
  // The page is a window of its own; its corner must fall inside the tab control for it to look
  // like part of the tab.
  EXPECT_TRUE(tab.PtInRect(page.TopLeft()));
  EXPECT_EQ(LastSheet().Text(IDC_CONDITION_NAME), "Mid Zb");
  EXPECT_EQ(LastSheet().Text(IDC_FILTER_NAME), "Pd Medium");
}

TEST_F(ConditionEditorTest, TheFilterListOffersTheConfigurationsPositions) {
  std::vector<std::pair<CString, const CCondition*>> items;
  CCondition c = Sample();
  EditCondition(c, CDialogScript().Do([&](CWnd& dlg) {
                   const CComboBox& combo = static_cast<CEditConditionPropertySheet&>(dlg).m_comboFilter;
                   for (int i = 0; i < combo.GetCount(); ++i) {
                     CString text;
                     combo.GetLBText(i, text);
                     // The item data is a pointer into m_filters. It stays valid after the sheet
                     // has closed, so it can be compared below.
                     items.emplace_back(text, reinterpret_cast<const CCondition*>(combo.GetItemData(i)));
                   }
                 }).Press(IDCANCEL));
  // Stops here on a wrong count, since the loop below indexes `items` by position.
  ASSERT_EQ(items.size(), static_cast<size_t>(m_filters.GetSize()));
  for (int i = 0; i < m_filters.GetSize(); ++i) {
    EXPECT_EQ(items[i].first, m_filters.GetDefaultCondition(i)->GetFilterName(REGULAR_FILTER));
    // The same object, not an equal one: the list refers to the configuration's conditions
    // directly.
    EXPECT_EQ(items[i].second, m_filters.GetDefaultCondition(i));
  }
  EXPECT_EQ(LastSheet().CurSel(IDC_FILTER_NAME), 4);  // "Pd Medium"

  CGXStyle style;
  m_filters.m_conditions.GetConditionNames(style);
  // Condition names here, where the list above shows filter names. Both follow the positions:
  // number 4 is "Mid Zb", whose filter is "Pd Medium".
  EXPECT_EQ(style.GetChoiceList(), "Low Za\nLow Zb\nLow Zc\nMid Za\nMid Zb\nMid Zc\nHigh Za\nHigh Zb");
}

TEST_F(ConditionEditorTest, TheSheetsShowTheirPagesInOrder) {
  struct Case { LPCTSTR sheet; std::vector<CString> tabs; };
  const Case cases[] = {
      {kConditionEditor, {"Acquisition Conditions", "ROI", "Optimized Elements"}},
      {kFilterEditor, {"Filter Definition", "Default Conditions", "ROI", "Optimized Elements"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sheet);
    std::vector<CString> tabs;
    // Every page once, then back to the first.
    CDialogScript script;
    script.Do([&](CWnd& dlg) {
      auto& sheet = static_cast<CPropertySheet&>(dlg);
      for (int i = 0; i < sheet.GetPageCount(); ++i) tabs.push_back(sheet.GetPage(i)->GetCaption());
    });
    // Starts at 1 because page 0 is already showing when the sheet opens.
    for (size_t i = 1; i < k.tabs.size(); ++i) script.Do(ShowPage(static_cast<int>(i)));
    script.Do(ShowPage(0)).Press(IDOK);
    CCondition c = Sample();
    // Just looking at every page must not count as a change, so the result is 0. The CString makes
    // the comparison one of text and not of pointers.
    EXPECT_EQ(CString(k.sheet) == kConditionEditor ? EditCondition(c, script) : EditFilter(c, script), 0);
    EXPECT_EQ(tabs, k.tabs);
    EXPECT_EQ(LastSheet().strCaption, k.sheet);
  }
}

TEST_F(ConditionEditorTest, TheListedElementsReachTheOptimizedElementsPage) {
  CDWordArray elements;
  for (DWORD z : {8u, 26u, 29u, 93u}) elements.Add(z);
  CCondition c = Sample();
  std::vector<DWORD> shown;
  // Registered by hand, because EditCondition passes no element list and this call needs one.
  DialogService::WhenOpens(kConditionEditor, CDialogScript()
                                                 .Do([&](CWnd& dlg) {
                                                   const auto& page = static_cast<CConditionPropertySheet&>(dlg).m_pageOptimized;
                                                   for (INT_PTR i = 0; i < page.m_elements.GetSize(); ++i)
                                                     shown.push_back(page.m_elements[i]);
                                                 })
                                                 .Press(IDOK));
  EXPECT_EQ(CPSEditCondition(c, FALSE, m_system, &m_filters, nullptr, nullptr, &elements, 0), 0);
  // Same numbers in the same order: the page takes the list over as it was given.
  EXPECT_EQ(shown, (std::vector<DWORD>{8, 26, 29, 93}));
}

TEST_F(ConditionEditorTest, ASmallerEnergyRangeCutsTheRegionOfInterest) {
  struct Case { double lower, upper; int range; double newLower, newUpper; };
  // The ranges end at 10.24, 20.48 and 40.96 keV. An upper limit beyond the new end is pulled down
  // to it. A lower limit that would then lie above the upper one goes to 0: with 12 to 30 and the
  // smallest range, the region becomes 0 to 10.24.
  const Case cases[] = {
      {2.0, 30.0, IDC_ACQ_RANGE_10, 2.0, 10.24},
      {12.0, 30.0, IDC_ACQ_RANGE_10, 0.0, 10.24},
      {2.0, 30.0, IDC_ACQ_RANGE_10 + 1, 2.0, 20.48},
      {2.0, 30.0, IDC_ACQ_RANGE_40, 2.0, 30.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.range * 100 + static_cast<int>(k.lower));
    CCondition c = Sample();
    // Starts in the largest range, so that 30 keV is a valid upper limit before the click.
    c.m_dwRange = 2;
    c.m_dRoiLower = k.lower;
    c.m_dRoiUpper = k.upper;
    EditCondition(c, CDialogScript().Click(k.range).Press(IDOK));
    EXPECT_DOUBLE_EQ(c.m_dRoiLower, k.newLower);
    EXPECT_DOUBLE_EQ(c.m_dRoiUpper, k.newUpper);
  }
}

TEST_F(ConditionEditorTest, OKTakesTheRegionAsTheRangeLeftIt) {
  // The ROI page was shown and left before the range shrank: its hidden edits still show 30 keV.
  CCondition c = Sample();
  c.m_dwRange = 2;
  c.m_dRoiLower = 2.0;
  c.m_dRoiUpper = 30.0;
  // Visiting page 1 fills its edits with 30.0, and the click on page 0 then cuts the region to
  // 20.48. If OK read the hidden edits again, the old 30 would come back. The 5 comes from the
  // changed range.
  EXPECT_EQ(EditCondition(c, CDialogScript()
                                 .Do(ShowPage(1))
                                 .Do(ShowPage(0))
                                 .Click(IDC_ACQ_RANGE_10 + 1)
                                 .Do(ShowPage(2))
                                 .Press(IDOK)),
            5);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(c.m_dwRange, 1u);
  EXPECT_DOUBLE_EQ(c.m_dRoiLower, 2.0);
  EXPECT_DOUBLE_EQ(c.m_dRoiUpper, 20.48);
}

TEST_F(ConditionEditorTest, AFilterChoiceWaitsForThePageToAcceptItsData) {
  CCondition c = Sample();
  CString shownAfterRefusal;
  // Choosing a filter first makes the current page check its data. 99 kV fails, so the message
  // appears and the list returns to "Pd Medium". Typing 20 restores the original voltage, and OK
  // finds nothing changed.
  EXPECT_EQ(EditCondition(c, CDialogScript()
                                 .Type(IDC_ACQ_VOLTAGE, "99")
                                 .Select(IDC_FILTER_NAME, 6)
                                 .Do([&](CWnd& dlg) { dlg.GetDlgItemText(IDC_FILTER_NAME, shownAfterRefusal); })
                                 .Type(IDC_ACQ_VOLTAGE, "20")
                                 .Press(IDOK)),
            0);
  EXPECT_EQ(Messages(), std::vector<CString>{"Please enter an integer between 4 and 50."});
  EXPECT_EQ(shownAfterRefusal, "Pd Medium");
  EXPECT_EQ(c.GetFilterName(REGULAR_FILTER), "Pd Medium");
}

TEST_F(ConditionEditorTest, TheAutomaticCurrentBoxLocksTheCurrent) {
  CCondition c = Sample();
  // The rest relies on the sample starting with automatic current switched on.
  ASSERT_TRUE(c.m_bAutoCurrent);
  bool lockedAtFirst = false;
  EXPECT_EQ(EditCondition(c, CDialogScript()
                                 .Do([&](CWnd& dlg) {
                                   const auto& page = static_cast<CConditionPropertySheet&>(dlg).m_pageCondition;
                                   // Read from the live page before the box is cleared; the checks
                                   // after the call see the controls as they were when the sheet
                                   // closed.
                                   lockedAtFirst = !page.GetDlgItem(IDC_ACQ_CURRENT)->IsWindowEnabled() &&
                                                   !page.GetDlgItem(IDC_ACQ_CURRENT_SPIN)->IsWindowEnabled();
                                 })
                                 .Check(IDC_ACQ_AUTO_CURRENT, 0)
                                 .Type(IDC_ACQ_CURRENT, "0.50")
                                 .Press(IDOK)),
            1);
  EXPECT_TRUE(lockedAtFirst);
  EXPECT_TRUE(LastSheet().Find(IDC_ACQ_CURRENT)->bEnabled);
  EXPECT_TRUE(LastSheet().Find(IDC_ACQ_CURRENT_SPIN)->bEnabled);
  EXPECT_FALSE(c.m_bAutoCurrent);
  EXPECT_DOUBLE_EQ(c.m_dCurrent, 0.5);
}

TEST_F(ConditionEditorTest, AReadOnlyFilterPageShowsTheFilterWithoutTakingChanges) {
  // Used directly instead of through CPSEditFilter, because the read-only switch is a method of
  // the sheet.
  CEditFilterPropertySheet sheet;
  CCondition c = Sample();
  PutFilter(c, FIXED_FILTER, "Be Window", "Be", 0.01);
  sheet.SetCondition(c);
  sheet.SetXraySystem(m_system);
  // The return value is the previous state: FALSE here, and TRUE in the script below, when the
  // lock is taken off.
  EXPECT_FALSE(sheet.SetFilterReadOnly(TRUE));
  struct State { bool toggle, material, grid; };
  State readOnly{}, writable{};
  // To be called only from a script step, as the controls it asks exist only while the sheet is
  // open. In each member true means that the user can change the control.
  const auto state = [&] {
    CFilterPage& page = sheet.m_pageFilter;
    return State{page.GetDlgItem(IDC_HAS_FILTER)->IsWindowEnabled() != FALSE,
                 (page.GetDlgItem(IDC_FILTER_MATERIAL)->GetStyle() & ES_READONLY) == 0,
                 page.m_gridEnergies.IsReadOnly() == FALSE};
  };
  // The lock is lifted while the sheet is open, so the switch must reach controls that already
  // exist and not just those created later.
  DialogService::WhenOpens(kFilterEditor, CDialogScript()
                                              .Do([&](CWnd&) { readOnly = state(); })
                                              .Do([&](CWnd&) { EXPECT_TRUE(sheet.SetFilterReadOnly(FALSE)); })
                                              .Do([&](CWnd&) { writable = state(); })
                                              .Press(IDOK));
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(readOnly.toggle || readOnly.material || readOnly.grid);
  EXPECT_TRUE(writable.toggle && writable.material && writable.grid);
  EXPECT_TRUE(LastSheet().Find(IDC_FIXED_FILTER_NAME)->bVisible);
  EXPECT_EQ(LastSheet().Text(IDC_FIXED_FILTER_NAME), "Be Window");
  // Read back from the sheet after it has closed; switching the lock on and off must leave the
  // condition as it was.
  CCondition result;
  sheet.GetCondition(result);
  EXPECT_TRUE(result == c);
}

TEST_F(ConditionEditorTest, TheEditorsNeedTheirLists) {
  CCondition c = Sample();
  // The first configuration pointer is required. The one after it may be null, as the test of the
  // listed elements shows.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>(
      [&] { CPSEditCondition(c, FALSE, m_system, nullptr, nullptr, nullptr, nullptr, 0); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { CPSEditFilter(c, m_system, nullptr, nullptr, nullptr, TRUE); }));
  // Both calls fail before any sheet opens, so no closed dialog is recorded.
  EXPECT_TRUE(DialogService::Closed().empty());
}

} // namespace
