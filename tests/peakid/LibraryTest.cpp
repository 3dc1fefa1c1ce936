// The peak identification library on its own, on a simulated spectrum.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/SpectrumRecord.h"

#include "companions/peakid/PeakID.h"
#include "sim/Simulator.h"

namespace {

std::set<int> Found(const CIdReport& report) {
  std::set<int> elements;
  for (const CIdReport::PEAK& p : report.m_Peaks)
    for (const CIdReport::CANDIDATE& c : p.candidates)
      if (c.flag == CIdReport::idAccepted) elements.insert(c.element);
  return elements;
}

} // namespace

TEST(PeakID, FindsTheElementsOfASpectrumAndNeverAnExcludedOne) {
  const Kestrava::CSpectrum s = KRSim::SimulateSpectrum("Fe:0.5,Pb:0.3,Sr:0.2", 40, 100, 100, 3);
  // The library takes plain counts, so the channels are copied out of the spectrum into a vector.
  const std::vector<double> counts(s.GetChannelDataPtr(), s.GetChannelDataPtr() + s.GetNumChannels());
  CPeakID peakID;
  peakID.setExcluded(45, 1);  // the anode
  SPECTRUMDATA data = testkit::Record(counts);
  data.nAnode = 45;
  // A return of 0 means the spectrum was taken. Both getPeaks calls below work on this one setup,
  // so a failure here has to end the test.
  ASSERT_EQ(peakID.setupSpectrum(&data), 0);
  CIdReport report;
  ASSERT_GT(peakID.getPeaks(&report, false), 0);
  EXPECT_EQ(Found(report), (std::set<int>{26, 38, 82}));
  bool bFeKa = false;
  for (int i = 0; i < report.m_nPeaks; ++i) {
    double energy;
    int height, count, elements[CIdReport::kMaxCandidates], lines[CIdReport::kMaxCandidates];
    CIdReport::IdFlag flags[CIdReport::kMaxCandidates];
    // The three arrays must hold kMaxCandidates entries, but only the first count of them are read
    // afterwards.
    report.getPeakInfo(i, energy, height, count, elements, lines, flags);
    for (int j = 0; j < count; ++j)
      if (elements[j] == 26 && lines[j] == XL_KA1) {
        // Without this flag the energy and height checks would pass unnoticed if no peak had the
        // iron Ka1 line among its candidates.
        bFeKa = true;
        EXPECT_NEAR(energy, 6.40, 0.02);
        EXPECT_GT(height, 1000);
      }
  }
  EXPECT_TRUE(bFeKa);

  peakID.setExcluded(38, 1);
  ASSERT_GT(peakID.getPeaks(&report, true), 0);
  EXPECT_EQ(Found(report).count(38), 0u);
  // Stricter than Found: strontium may not appear as a candidate under any flag, accepted or not.
  for (const CIdReport::PEAK& p : report.m_Peaks)
    for (const CIdReport::CANDIDATE& c : p.candidates) EXPECT_NE(c.element, 38);
}
