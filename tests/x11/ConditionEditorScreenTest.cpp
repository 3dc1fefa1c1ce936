// Both condition editors on a private Xvfb server, driven through every page with XTest clicks and
// keys, closed with OK and with Cancel; the refusals are answered through the message-box service.
// Screenshots of every page of both sheets go to the test output folder.
#include "EditorScreenFixture.h"
#include "krshared/conditions/ConditionEditorResources.h"
#include "krshared/conditions/ConditionEditors.h"
#include "krshared/conditions/EditConditionPropertySheet.h"
#include "platform/ctrl/Button.h"

using namespace x11test;

namespace {

// The editors open on a condition of the default filter configuration: "Mid Zb", 20 kV, 0.14 mA,
// a "Pd Medium" filter, here on the 40 keV range with an ROI of 2 to 30 keV.
class ConditionEditorScreenTest : public EditorScreenTest {
protected:
  // Works on a copy of the default condition, so the filter configuration that the editors also
  // receive keeps its own values. Range index 2 is the 40 keV range; the first test later moves to
  // index 0, the 10 keV range.
  CCondition Sample() const {
    CCondition c(*m_filters.GetDefaultCondition(4));
    c.m_strName = "Mid Zb";
    c.m_dwRange = 2;
    c.m_dRoiLower = 2.0;
    c.m_dRoiUpper = 30.0;
    return c;
  }
  // Gathers the text of each recorded message box in order, so that one comparison checks both the
  // wording and the number of boxes.
  static std::vector<CString> Messages() {
    std::vector<CString> texts;
    for (const MessageBoxRecord& box : MessageBoxService::Shown()) texts.push_back(box.text);
    return texts;
  }

  CXRaySystem m_system{FALSE};  // no helium, no vacuum
  CFilterConfig m_filters{FALSE};
};

} // namespace

TEST_F(ConditionEditorScreenTest, TheConditionEditorIsTypedIntoOnEveryPageAndClosedWithOK) {
  CCondition c = Sample();
  CDWordArray elements;
  for (DWORD z : {26u, 42u}) elements.Add(z);
  bool refused = false, airKept = false, onRoi = false, onElements = false, typed = false;
  UINT channels = 0;
  CString cutUpper;
  std::vector<DWORD> selected;
  // The script runs while CPSEditCondition below is still in its modal loop. It therefore only
  // stores what it sees in the captured locals, and the checks follow once the editor has
  // returned.
  DialogService::WhenOpens("Acquisition Properties", CDialogScript().Do([&](CWnd& d) {
    Screenshot(d, "x11-condition-editor-acquisition.png");
    ClickInto(d, IDC_CONDITION_NAME);
    Retype("Screen Test");
    ClickInto(d, IDC_ACQ_VOLTAGE);
    Retype("30");
    // The answer is scripted before the click, because the refusal opens its box while the click
    // is being handled.
    MessageBoxService::ScriptAnswer(IDOK);
    ClickOn(d, IDC_ACQ_HELIUM);  // the chamber has no helium
    refused = Until([] { return MessageBoxService::Shown().size() == 1; });
    // After the refusal the selection has to be back on air, which is also why the atmosphere is
    // expected to be 0 at the end.
    airKept = Until([&] { return static_cast<CButton*>(Control(d, IDC_ACQ_AIR))->GetCheck() == BST_CHECKED; });
    // The sample's upper ROI bound of 30 keV lies beyond this range, so the ROI page is expected
    // to show it cut to 10.24.
    ClickOn(d, IDC_ACQ_RANGE_10);
    onRoi = ClickTab(d, 1);
    auto& sheet = static_cast<CEditConditionPropertySheet&>(d);
    channels = sheet.m_pageRoi.m_wndSpectrum.GetNumChannels();
    cutUpper = TextOf(sheet.m_pageRoi, IDC_ROI_UPPER);
    Screenshot(d, "x11-condition-editor-roi.png");
    ClickInto(d, IDC_ROI_LOWER);
    Retype("1.5");
    Type(XK_Return);
    // The edit takes keV and the spectrum window holds eV, so 1.5 becomes 1500. Waiting for it
    // proves that Return applied the text before the next tab is clicked.
    typed = Until([&] { return sheet.m_pageRoi.m_wndSpectrum.GetROILow() == 1500.0f; });
    onElements = ClickTab(d, 2);
    selected = Selected(sheet.m_pageOptimized.m_periodicTable);
    Screenshot(d, "x11-condition-editor-optimized-elements.png");
    ClickOn(d, IDOK);
  }));
  const int flags = CPSEditCondition(c, FALSE, m_system, &m_filters, &m_filters, nullptr, &elements, 0);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(airKept);
  EXPECT_TRUE(onRoi);
  EXPECT_TRUE(typed);
  EXPECT_TRUE(onElements);
  EXPECT_EQ(channels, 512u);  // the 10 keV range's reference spectrum
  EXPECT_EQ(cutUpper, "10.24");
  EXPECT_EQ(selected, (std::vector<DWORD>{26, 42}));
  EXPECT_EQ(Messages(), std::vector<CString>{"The chamber is not configured to support a helium atmosphere."});
  // The equality is exact, so a further flag would fail the test as surely as a missing one.
  EXPECT_EQ(flags, CONDITION_CHANGED | CONDITION_NAME_CHANGED | CONDITION_ANALYSIS_CHANGED);
  EXPECT_EQ(c.m_strName, "Screen Test");
  EXPECT_EQ(c.m_dwVoltage, 30u);
  EXPECT_EQ(c.m_dwRange, 0u);
  EXPECT_EQ(c.m_dwAtmosphere, 0u);
  EXPECT_DOUBLE_EQ(c.m_dRoiLower, 1.5);
  EXPECT_DOUBLE_EQ(c.m_dRoiUpper, 10.24);
}

TEST_F(ConditionEditorScreenTest, TheFilterEditorGoesThroughEveryPageAndCancelLeavesTheCondition) {
  const CCondition original = Sample();
  CCondition c = original;
  bool refused = false, stayed = false, pages[3] = {false, false, false};
  DialogService::WhenOpens("Filter Properties", CDialogScript().Do([&](CWnd& d) {
    Screenshot(d, "x11-filter-editor-filter.png");
    ClickInto(d, IDC_FILTER_MATERIAL);
    Retype("Xx2");
    MessageBoxService::ScriptAnswer(IDOK);
    CRect tab;
    static_cast<CPropertySheet&>(d).GetTabControl()->GetItemRect(1, &tab);
    // ClickTab is not used here, since it waits for the new page to become active and this move is
    // meant to be refused.
    ClickOn(*static_cast<CPropertySheet&>(d).GetTabControl(), tab.CenterPoint());  // leaving checks the formula
    refused = Until([] { return MessageBoxService::Shown().size() == 1; });
    // Read only after the box has been recorded, when the attempt to leave the page has already
    // been turned down.
    stayed = static_cast<CPropertySheet&>(d).GetActiveIndex() == 0;
    ClickInto(d, IDC_FILTER_MATERIAL);
    // A valid formula has to replace "Xx2" first, or the page would refuse to be left again.
    Retype("Al");
    ClickInto(d, IDC_FILTER_THICKNESS);
    Retype("0.05");
    pages[0] = ClickTab(d, 1);
    Screenshot(d, "x11-filter-editor-default-conditions.png");
    // Gives the second page a change as well, so that Cancel has edits from more than one page to
    // discard.
    ClickInto(d, IDC_ACQ_LIVE_TIME);
    Retype("250");
    pages[1] = ClickTab(d, 2);
    Screenshot(d, "x11-filter-editor-roi.png");
    pages[2] = ClickTab(d, 3);
    Screenshot(d, "x11-filter-editor-optimized-elements.png");
    ClickOn(d, IDCANCEL);
  }));
  // Cancel has to give no change flags at all, and the comparison with the untouched copy below
  // shows that no edit leaked into the condition.
  EXPECT_EQ(CPSEditFilter(c, m_system, &m_filters, nullptr, nullptr, TRUE), 0);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(pages[0] && pages[1] && pages[2]);
  EXPECT_EQ(Messages(), std::vector<CString>{"Invalid filter compound!"});
  EXPECT_TRUE(c == original);
}

TEST_F(ConditionEditorScreenTest, TheFilterEditorRefusesAnEmptyFilterNameAndTakesTheNextOne) {
  CCondition c = Sample();
  bool refused = false, open = false;
  DialogService::WhenOpens("Filter Properties", CDialogScript().Do([&](CWnd& d) {
    ClickInto(d, IDC_FILTER_NAME);
    // With empty text, Retype sends just End and its 24 backspaces, which leaves the edit empty.
    Retype("");
    MessageBoxService::ScriptAnswer(IDOK);
    ClickOn(d, IDOK);
    refused = Until([] { return MessageBoxService::Shown().size() == 1; });
    // The refused OK must not have closed the sheet, because the script goes on to use the same
    // window for the second name.
    open = d.IsWindowVisible() != FALSE;
    ClickInto(d, IDC_FILTER_NAME);
    Retype("Screen Filter");
    ClickOn(d, IDOK);
  }));
  const int flags = CPSEditFilter(c, m_system, &m_filters, nullptr, nullptr, TRUE);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(open);
  EXPECT_EQ(Messages(), std::vector<CString>{"Filters must have a unique, valid name."});
  // Only this bit is tested, so the editor may report other changes along with it.
  EXPECT_EQ(flags & CONDITION_CHANGED, CONDITION_CHANGED);
  EXPECT_EQ(c.GetFilterName(REGULAR_FILTER), "Screen Filter");
}
