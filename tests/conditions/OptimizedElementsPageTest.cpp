/*
 * Runs the optimized elements page in a modal property sheet and compares its periodic table with
 * what the condition itself reports. The page works on the fixture's condition through a pointer,
 * so a test can change the condition while the sheet is open. Script steps copy the table into
 * local variables during DoModal, and the expectations are checked on those copies after the sheet
 * has closed.
 */
#include <set>

#include "EditorPagesFixture.h"
#include "Fixtures.h"
#include "krshared/conditions/OptimizedElementsPage.h"

using namespace editortest;

namespace {

struct Table {
  std::vector<FluorescenceState> states;  // by atomic number - 1, the markers after
  std::set<DWORD> selected;               // atomic numbers
};

Table Read(CPeriodicTable& table) {
  Table t;
  // Boxes count from 0 and atomic numbers from 1, so box 25 is iron, 26.
  for (UINT i = 0; i < kElementBoxCount; ++i) {
    t.states.push_back(table.GetElement(i).GetState());
    if (table.GetElement(i).IsSelected()) t.selected.insert(i + 1);
  }
  return t;
}

// What the condition reports for fluorine to uranium, unmeasured for the others, the markers
// as labels.
std::vector<FluorescenceState> Expected(const CCondition& c) {
  std::vector<FluorescenceState> states;
  for (DWORD z = 1; z <= kElementBoxCount; ++z) {
    LINE line;
    // This value stays for elements 1 to 8 and those above uranium, for which the condition is not
    // asked.
    FluorescenceState state = FS_UNMEASURED;
    if (z > kElementCount) state = FS_LABEL;
    else if (z >= 9 && z <= 92) c.LookupLine(z, line, state);
    states.push_back(state);
  }
  return states;
}

// Energy windows (optimized high and low end, partial low end) that rate elements differently.
CCondition RatingCondition() {
  CCondition c = RoiCondition(1, 0.0, 20.48);
  fixtures::SetEnergies(c, {{10000, 5000, 3000}, {12000, 6000, 2000}, {0, 0, 3000}});
  return c;
}

class OptimizedElementsPageTest : public EditorPageTest {
protected:
  // Declared before the page, so the condition exists when the page receives its address and is
  // destroyed after it.
  CCondition m_condition = RatingCondition();
  COptimizedElementsPage m_page{&m_condition};
};

} // namespace

TEST_F(OptimizedElementsPageTest, ShowsTheConditionsCoverageAndSelectsListedElementsFrom9To92Only) {
  // The list tests both borders, 8 against 9 and 92 against 93, and adds 0 and 4000000000, which
  // are no atomic numbers and must not be used as a box index.
  for (DWORD z : {0u, 1u, 8u, 9u, 26u, 92u, 93u, 103u, 104u, 4000000000u}) m_page.m_elements.Add(z);
  Table shown;
  CRect rcTable, rcPage;
  bool tableIsPages = false;
  EXPECT_EQ(RunSheet({&m_page}, CDialogScript()
                                    .Do([&](CWnd&) {
                                      shown = Read(m_page.m_periodicTable);
                                      m_page.m_periodicTable.GetWindowRect(&rcTable);
                                      m_page.GetWindowRect(&rcPage);
                                      tableIsPages = m_page.GetDlgItem(IDC_OPTIMIZED_TABLE) == &m_page.m_periodicTable &&
                                                     m_page.m_periodicTable.GetStateInterface() == &m_page;
                                    })
                                    .Press(IDOK)),
            IDOK);
  EXPECT_TRUE(m_page.m_bTableCreated);
  EXPECT_TRUE(tableIsPages);
  // The table is expected to fill the page except for a margin of 10 on each side.
  rcPage.DeflateRect(10, 10);
  EXPECT_EQ(rcTable, rcPage);
  EXPECT_EQ(shown.states, Expected(m_condition));
  EXPECT_EQ(shown.selected, (std::set<DWORD>{9, 26, 92}));
  // The windows rate the elements differently: the states tell them apart.
  const std::set<FluorescenceState> kinds(shown.states.begin() + 8, shown.states.begin() + 92);
  // Offsets 8 up to but not including 92 are the elements 9 to 92. Three different states are
  // needed here, since a table showing one state everywhere could otherwise match by accident.
  EXPECT_EQ(kinds, (std::set<FluorescenceState>{FS_POOR, FS_PARTIAL, FS_OPTIMAL}));
}

TEST_F(OptimizedElementsPageTest, BecomingActiveShowsTheConditionAsTheOtherPagesLeftIt) {
  // The second page only gives the sheet somewhere to go, so that the first can lose and regain
  // activation.
  CPropertyPage other(IDD_OPTIMIZED_ELEMENTS_PAGE);
  m_condition.m_dwVoltage = 10;
  Table before, after;
  const INT_PTR result = RunSheet({&m_page, &other}, CDialogScript()
                                                         .Do([&](CWnd&) { before = Read(m_page.m_periodicTable); })
                                                         .Do([&](CWnd& sheet) {
                                                           static_cast<CPropertySheet&>(sheet).SetActivePage(1);
                                                           // Changed while the page is inactive, so only its
                                                           // reactivation can bring the new voltage into the
                                                           // table.
                                                           m_condition.m_dwVoltage = 50;
                                                           static_cast<CPropertySheet&>(sheet).SetActivePage(0);
                                                           after = Read(m_page.m_periodicTable);
                                                         })
                                                         .Press(IDCANCEL));
  EXPECT_EQ(result, IDCANCEL);
  // The condition is at 50 kV by now, so the first snapshot is checked against a copy set back to
  // 10.
  CCondition at10 = m_condition;
  at10.m_dwVoltage = 10;
  EXPECT_EQ(before.states, Expected(at10));
  EXPECT_EQ(after.states, Expected(m_condition));
  EXPECT_NE(before.states, after.states);  // 50 kV excites what 10 kV cannot
}
