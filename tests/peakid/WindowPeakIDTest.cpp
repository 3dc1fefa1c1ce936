// Peak identification as the spectrum window runs it: the labels it makes from the report.
#include <set>

#include "display/SpectrumTesting.h"
#include "sim/Simulator.h"

namespace {

class WindowPeakIDTest : public spectest::SpectrumWndTest {
protected:
  void SetUp() override {
    SpectrumWndTest::SetUp();
    m_wnd.m_PeakIDSettings.m_ElementStatus.SetAt(45, eExcluded);  // the anode
  }
  // Labels are keyed by energy in eV. Lookup leaves text empty when there is no label at exactly
  // that energy, so a label one eV away fails the comparison.
  CString LabelAt(UINT eV) const {
    CString text;
    m_wnd.GetLabels().Lookup(eV, text);
    return text;
  }
  // Labels with the same text at different energies collapse into one entry, so the tests compare
  // which texts occur and not how many labels there are.
  std::set<CString> Texts() const {
    std::set<CString> texts;
    UINT eV;
    CString text;
    for (POSITION pos = m_wnd.GetLabels().GetStartPosition(); pos;) {
      m_wnd.GetLabels().GetNextAssoc(pos, eV, text);
      texts.insert(text);
    }
    return texts;
  }
  // Each test gets its own fixture object and so its own copy of the iron spectrum.
  Kestrava::CSpectrum m_iron = KRSim::SimulateSpectrum("Fe", 30, 100, 100, 1);
};

TEST_F(WindowPeakIDTest, AnEscapePeakIsLabelledAsItsParentsEscapeOnlyWhenEscapesAreWanted) {
  m_wnd.m_PeakIDSettings.m_bIncludeEscapePeaks = true;
  m_wnd.SetSpectrum(&m_iron);
  m_wnd.PeakID();
  EXPECT_TRUE(m_wnd.GetIdentify());
  EXPECT_EQ(Texts(), (std::set<CString>{"Fe", "Fe - Esc"}));
  // The escape goes 1740 eV below the line of the element whose escape lies nearest the peak.
  EXPECT_EQ(LabelAt(6404 - 1740), "Fe - Esc");
  EXPECT_EQ(LabelAt(6404), "Fe");

  m_wnd.m_PeakIDSettings.m_bIncludeEscapePeaks = false;
  // The settings take effect at the next run, so PeakID is called again on the same spectrum after
  // each change.
  m_wnd.PeakID();
  EXPECT_EQ(Texts(), (std::set<CString>{"Fe"}));

  m_wnd.m_PeakIDSettings.m_bIncludeLineNames = true;
  m_wnd.PeakID();
  EXPECT_EQ(Texts(), (std::set<CString>{"Fe - Ka1", "Fe - Kb1"}));
}

TEST_F(WindowPeakIDTest, IncludedElementsAreAlwaysLabelledAndExcludedOnesNever) {
  m_wnd.m_PeakIDSettings.m_ElementStatus.SetAt(29, eIncluded);
  m_wnd.SetSpectrum(&m_iron);
  m_wnd.PeakID();
  // Fe - Esc is expected here without the test setting m_bIncludeEscapePeaks, so it rests on the
  // window's initial settings.
  EXPECT_EQ(Texts(), (std::set<CString>{"Fe", "Fe - Esc", "Cu"}));  // Cu labelled at its lines, though absent
  m_wnd.m_PeakIDSettings.m_ElementStatus.SetAt(26, eExcluded);
  m_wnd.PeakID();
  EXPECT_EQ(Texts().count("Fe"), 0u);
  m_wnd.AddLabel(1000, "manual");
  m_wnd.PeakID();
  EXPECT_EQ(Texts().count("manual"), 0u);  // identification replaces every label
}

TEST_F(WindowPeakIDTest, PTogglesIdentificationAndANewSpectrumIsIdentifiedWhileItIsOn) {
  m_wnd.SetSpectrum(&m_iron);
  Key('P');
  EXPECT_TRUE(m_wnd.GetIdentify());
  EXPECT_FALSE(m_wnd.GetLabels().IsEmpty());
  const Kestrava::CSpectrum copper = KRSim::SimulateSpectrum("Cu", 30, 100, 100, 2);
  // No call of PeakID here: with identification on, SetSpectrum alone must replace the iron labels
  // by copper ones.
  m_wnd.SetSpectrum(&copper);
  EXPECT_EQ(Texts().count("Cu"), 1u);
  EXPECT_EQ(Texts().count("Fe"), 0u);
  KeyWithCtrl('P');  // with Ctrl: nothing
  EXPECT_TRUE(m_wnd.GetIdentify());
  // The second P switches identification off and also takes the labels away.
  Key('P');
  EXPECT_FALSE(m_wnd.GetIdentify());
  EXPECT_TRUE(m_wnd.GetLabels().IsEmpty());
}

} // namespace
