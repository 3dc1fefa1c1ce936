/*
 * Tests the peak identification from its data up: the table of X-ray lines, the numerical steps of
 * the peak search, and the CPeakID object that takes a spectrum and fills a report. The numerical
 * tests use inputs small enough to work out by hand. CPeakID needs a successful setupSpectrum
 * before getPeaks, and the last test follows that order through its refusals.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/SpectrumRecord.h"

#include "companions/peakid/PeakID.h"
#include "companions/peakid/PeakSearch.h"
#include "companions/xraydata/XrayData.h"

using testkit::Record;

TEST(XrayData, LinesOfAnElementInAWindowHighestEnergyFirst) {
  const CXrayData& xray = CXrayData::Instance();
  ELEMENT_LINE lines[XRAYDATA_MAX_LINES];
  // Energies are in eV: the window runs from 0 to 40960 and the excitation is 40000. The flag asks
  // for excited lines only.
  const int n = xray.getLines(26, 0, 40960, 40000, true, lines);
  ASSERT_GE(n, 4);
  bool bKa1 = false;
  float strongest = 0.0f;
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      EXPECT_GE(lines[i - 1].nEnergy, lines[i].nEnergy);
    }
    EXPECT_EQ(lines[i].nElement, 26);
    strongest = std::max(strongest, lines[i].fIntensity);
    if (lines[i].nLine == XL_KA1) {
      bKa1 = true;
      EXPECT_NEAR(lines[i].nEnergy, 6404, 3);
      EXPECT_EQ(lines[i].nSeries, XS_K);
    }
  }
  EXPECT_TRUE(bKa1);
  // Intensities are relative to the strongest line returned, which gets exactly 1.
  EXPECT_FLOAT_EQ(strongest, 1.0f);
  // Below the K edge (7.11 keV) only the L lines are excited; all of them without the test.
  const int l = xray.getLines(26, 0, 40960, 7000, true, lines);
  for (int i = 0; i < l; ++i) EXPECT_EQ(lines[i].nSeries, XS_L);
  EXPECT_GT(xray.getLines(26, 0, 40960, 7000, false, lines), l);
  // A window whose ends are reversed gives no lines and no error, and so do elements 0 and 99.
  EXPECT_EQ(xray.getLines(26, 6500, 6000, 40000, true, lines), 0);
  EXPECT_EQ(xray.getLines(0, 0, 40960, 40000, true, lines), 0);
  EXPECT_EQ(xray.getLines(99, 0, 40960, 40000, true, lines), 0);
}

TEST(XrayData, NamesOfElementsAndLinesWithTheEscapes) {
  const CXrayData& xray = CXrayData::Instance();
  EXPECT_STREQ(xray.getElementName(26), "Fe");
  EXPECT_STREQ(xray.getElementName(104), "");
  EXPECT_STREQ(xray.getLineName(XL_KA1), "Ka1");
  EXPECT_STREQ(xray.getLineName(XL_LG1), "Lg1");
  EXPECT_STREQ(xray.getLineName(86), "Ka ESC");
  EXPECT_STREQ(xray.getLineName(87), "Kb ESC");
  EXPECT_STREQ(xray.getLineName(88), "L ESC");
  EXPECT_STREQ(xray.getLineName(-1), "");
  EXPECT_STREQ(xray.getLineName(50), "");
  EXPECT_EQ(CXrayData::getSeries(XL_MA1), XS_M);
  EXPECT_EQ(CXrayData::getSeries(XL_ESC_KB), XS_K);
}

TEST(PeakSearch, TheTopHatFilterAnswersZeroToAStraightBackground) {
  std::vector<double> y(100), out(100);
  for (size_t i = 0; i < y.size(); ++i) y[i] = 5.0 + 0.5 * static_cast<double>(i);
  const std::vector<int> half(100, 3);
  // A half width of 3 gives a centre of 7 channels, weighted 1/7, between two sides of 4 channels,
  // weighted -1/8. The filter reaches 3 + 4 = 7 channels each way, so it fits from channel 7 to
  // 92; at channel 0 it gives zero.
  peaksearch::TopHat(y, half, out);
  for (size_t i = 7; i < 93; ++i) EXPECT_NEAR(out[i], 0.0, 1e-9) << i;
  EXPECT_EQ(out[0], 0.0);
  y[50] += 70.0;
  peaksearch::TopHat(y, half, out);
  EXPECT_NEAR(out[50], 10.0, 1e-9);  // centre weight 1/7
  EXPECT_NEAR(out[46], -70.0 / 8.0, 1e-9);  // a side weight
}

TEST(PeakSearch, NonNegativeLeastSquaresKeepsAmplitudesAtZeroOrAbove) {
  // Columns (1,0) and (1,1) against the target (1,-1): unconstrained amplitudes 2 and -1.
  const std::vector<double> gram = {2, 1, 1, 1}, b = {0, -1};
  // Without the constraint, 2a + b = 0 and a + b = -1 give 1 and -2. Holding the second at zero
  // changes the first to 0 / 2 = 0; merely clipping would have left it at 1.
  const std::vector<double> a = peaksearch::NonNegativeLeastSquares(gram, b, 2);
  EXPECT_NEAR(a[0], 0.0, 1e-12);
  EXPECT_NEAR(a[1], 0.0, 1e-12);
  const std::vector<double> b2 = {3, 2};
  const std::vector<double> a2 = peaksearch::NonNegativeLeastSquares(gram, b2, 2);
  EXPECT_NEAR(a2[0], 1.0, 1e-9);
  EXPECT_NEAR(a2[1], 1.0, 1e-9);
}

TEST(PeakID, RefusesWhatItCannotUse) {
  CPeakID peakID;
  CIdReport report;
  EXPECT_EQ(peakID.getPeaks(&report, false), -1);
  EXPECT_EQ(peakID.setupSpectrum(nullptr), -1);
  SPECTRUMDATA data;
  EXPECT_EQ(peakID.setupSpectrum(&data), -1);  // no counts
  std::vector<double> counts(512, 1.0);
  data = Record(counts);
  data.nDetectorMaterial = 2;
  EXPECT_EQ(peakID.setupSpectrum(&data), -1);
  data.nDetectorMaterial = 1;
  EXPECT_EQ(peakID.setupSpectrum(&data), 0);
  EXPECT_EQ(peakID.getPeaks(nullptr, false), -1);
  EXPECT_EQ(peakID.getPeaks(&report, false), 0);  // flat: no peak
  // Starting from 1 shows that getPeakInfo itself writes the zeros for an index beyond the empty
  // report.
  double energy = 1;
  int height = 1, count = 1;
  report.getPeakInfo(3, energy, height, count, nullptr, nullptr, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(energy, 0.0);
}
