/*
 * Looks up eight string-table ids and compares each text exactly, so a changed, missing or
 * renumbered entry fails here.
 */
#include "krshared/spectrum/SpectrumResources.h"
#include "testkit/Testkit.h"

TEST(SpectrumStrings, FileFiltersAndStatisticsLabelsAreInTheStringTable) {
  const std::pair<UINT, const char*> expected[] = {
      {25072, "All Spectrum Files (*.spc;*.emsa)|*.spc;*.emsa|Kestrava Spectrum Files (*.spc)|*.spc|"
              "EMSA Spectrum Files (*.emsa)|*.emsa|All File (*.*)|*.*||"},
      {25073, "Kestrava Spectrum Files (*.spc)|*.spc|EMSA Spectrum Files (*.emsa)|*.emsa|All File (*.*)|*.*||"},
      {25102, "Minimum"}, {25103, "Maximum"}, {25104, "Average"},
      {25105, "1-Sigma"}, {25106, "Std. Dev."}, {25107, "% RSD"},
  };
  for (auto [id, text] : expected) {
    CString s;
    // An id that does not load ends the test at once; a wrong text is recorded and the loop goes
    // on.
    ASSERT_TRUE(AfxLoadString(id, s)) << id;
    EXPECT_EQ(s.str(), text) << id;
  }
}
