// The top-hat filter against a direct sum, and the two escape-peak models.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "companions/xrayphysics/XRFPeriodic.h"
#include "krshared/spectrum/EscapePeaks.h"
#include "krshared/spectrum/Spectrum.h"
#include "krshared/spectrum/TopHat.h"

using Kestrava::CSpectrum;

namespace {

CSpectrum WithCounts(const std::vector<LONG>& counts) {
  CSpectrum s;
  s.m_ChannelData.SetSize(static_cast<INT_PTR>(counts.size()));
  for (std::size_t i = 0; i < counts.size(); ++i) s.m_ChannelData[static_cast<INT_PTR>(i)] = counts[i];
  return s;
}

std::vector<LONG> CountsOf(const CSpectrum& s) {
  return {s.GetChannelDataPtr(), s.GetChannelDataPtr() + s.GetNumChannels()};
}

// The filter as its definition reads: the kernel over offsets -2w to 2w-1 at every centre.
std::vector<LONG> DirectTopHat(const std::vector<LONG>& x, int w) {
  const int n = static_cast<int>(x.size());
  std::vector<LONG> out(x.size(), 0);
  for (int c = 2 * w; w > 0 && c <= n - 2 * w; ++c) {
    std::int64_t sum = 0;
    for (int k = -2 * w; k < 2 * w; ++k) sum += (k < -w || k >= w ? -1 : 1) * static_cast<std::int64_t>(x[c + k]);
    out[c] = static_cast<LONG>(sum);
  }
  return out;
}

std::vector<LONG> RandomCounts(std::size_t n) {
  std::mt19937 random(7);
  std::uniform_int_distribution<LONG> count(0, 100000);
  std::vector<LONG> x(n);
  for (LONG& c : x) c = count(random);
  return x;
}

} // namespace

TEST(TopHat, SinglePeakGivesTheCentralLobe) {
  CSpectrum s = WithCounts({0, 0, 10, 0, 0});
  s.TopHatFilter(40.0);
  EXPECT_EQ(CountsOf(s), (std::vector<LONG>{0, 0, 10, 10, 0}));
}

TEST(TopHat, EqualsTheDirectSumAtSmallAndLargeWidths) {
  const std::vector<LONG> x = RandomCounts(2048);
  for (double width : {40.0, 60.0, 100.0, 1000.0, 4000.0, 20480.0, 20520.0}) {
    SCOPED_TRACE(width);
    CSpectrum s = WithCounts(x);
    s.TopHatFilter(width);
    EXPECT_EQ(CountsOf(s), DirectTopHat(x, static_cast<int>(width / 40.0 + 0.5)));
  }
}

TEST(TopHat, HalfWidthIsTheRoundedQuarterOfTheWidthInChannels) {
  EXPECT_EQ(TopHatHalfWidth(40.0, 2048), 1u);
  EXPECT_EQ(TopHatHalfWidth(59.9, 2048), 1u);
  EXPECT_EQ(TopHatHalfWidth(60.0, 2048), 2u);
  EXPECT_EQ(TopHatHalfWidth(4000.0, 2048), 100u);
  EXPECT_EQ(TopHatHalfWidth(19.9, 2048), 0u);
  EXPECT_EQ(TopHatHalfWidth(1e300, 2048), 2048u);
}

// Widths below one channel, negative or not a number leave every channel 0 and nothing beside
// them is written; so does a width whose lobes do not fit (N < 4w).
TEST(TopHat, WidthsWithoutLobesWriteOnlyZerosInsideTheChannels) {
  const std::vector<LONG> x = RandomCounts(64);
  for (double width : {19.0, 0.0, -40.0, -1e9, std::nan(""), -HUGE_VAL, HUGE_VAL, 40.0 * 16.5}) {
    SCOPED_TRACE(width);
    std::vector<LONG> buffer(x.size() + 2, 12345);  // a guard on either side
    TopHat(x, TopHatHalfWidth(width, x.size()), std::span<LONG>(buffer).subspan(1, x.size()));
    EXPECT_EQ(buffer.front(), 12345);
    EXPECT_EQ(buffer.back(), 12345);
    EXPECT_EQ(std::vector<LONG>(buffer.begin() + 1, buffer.end() - 1), std::vector<LONG>(x.size(), 0));
    CSpectrum s = WithCounts(x);
    s.TopHatFilter(width);
    EXPECT_EQ(s.GetNumChannels(), 64);
  }
}

TEST(TopHat, SumsBeyondThirtyTwoBitsSaturate) {
  std::vector<LONG> out(8);
  TopHat(std::vector<LONG>{0, 0, 2147483647, 2147483647, 0, 0, 0, 0}, 2, out);
  EXPECT_EQ(out[4], 2147483647);  // the central lobe holds 2·(2^31-1)
  TopHat(std::vector<LONG>{2147483647, 2147483647, 0, 0, 0, 0, 2147483647, 2147483647}, 2, out);
  EXPECT_EQ(out[4], -2147483647 - 1);
}

TEST(EscapePeaks, ClosedFormFractionOfSilicon) {
  EXPECT_NEAR(SiliconEscapeFraction(3000.0), 0.011988109409972976, 1e-15);
  EXPECT_NEAR(SiliconEscapeFraction(4000.0), 0.008077900101915714, 1e-15);
  EXPECT_GT(SiliconEscapeFraction(2440.0), SiliconEscapeFraction(10000.0));
}

TEST(EscapePeaks, ClosedFormTakesFortyAndSixtyPercentFromTheTwoEscapeChannels) {
  std::vector<LONG> x(2048, 0);
  x[200] = 1000000;  // 4 keV
  CSpectrum s = WithCounts(x);
  s.FilterEscPeaks(true);
  EXPECT_TRUE(s.m_bEscPeaksFiltered);
  std::vector<LONG> expected = x;
  expected[113] = -3231;  // trunc(1e6 · q(4 keV) · -0.4)
  expected[112] = -4846;  // trunc(1e6 · q(4 keV) · -0.6)
  EXPECT_EQ(CountsOf(s), expected);
}

// A parent that lost escape counts to a higher parent gives escapes from its reduced count.
TEST(EscapePeaks, HigherParentsAreTakenFirst) {
  std::vector<LONG> x(2048, 0);
  x[400] = 5000000;
  x[313] = 2000000;  // the upper escape channel of 400
  CSpectrum s = WithCounts(x);
  s.FilterEscPeaks(true);
  const LONG reduced = x[313] + static_cast<LONG>(std::trunc(x[400] * SiliconEscapeFraction(8000.0) * -0.4));
  EXPECT_EQ(s.m_ChannelData[313], reduced);
  EXPECT_EQ(s.m_ChannelData[226], static_cast<LONG>(std::trunc(reduced * SiliconEscapeFraction(313 * 20.0) * -0.4)));
}

TEST(EscapePeaks, PhysicsModelRemovesAboutTheClosedFormFraction) {
  std::vector<LONG> x(2048, 0);
  x[200] = 1000000;
  CSpectrum physics = WithCounts(x);
  physics.FilterEscPeaks(false);
  EXPECT_TRUE(physics.m_bEscPeaksFiltered);
  const LONG upper = -physics.m_ChannelData[113], lower = -physics.m_ChannelData[112];
  // Nine samples of P/(1-P)/20 go to the upper channel and twelve to the lower one.
  EXPECT_NEAR(static_cast<double>(upper) / lower, 9.0 / 12.0, 0.02);
  const double closedForm = 1e6 * SiliconEscapeFraction(4000.0) * 21.0 / 20.0;
  EXPECT_NEAR(upper + lower, closedForm, 0.15 * closedForm);
  physics.m_ChannelData[113] = physics.m_ChannelData[112] = 0;
  EXPECT_EQ(CountsOf(physics), x);  // nothing else moved
}

TEST(EscapePeaks, RunOnceUntilTheFlagIsCleared) {
  std::vector<LONG> x(2048, 1000);
  for (bool closedForm : {true, false}) {
    CSpectrum s = WithCounts(x);
    s.FilterEscPeaks(closedForm);
    const std::vector<LONG> once = CountsOf(s);
    EXPECT_NE(once, x);
    s.FilterEscPeaks(closedForm);
    s.FilterEscPeaks(!closedForm);
    EXPECT_EQ(CountsOf(s), once);
  }
}

TEST(EscapePeaks, NoParentsBelowChannel122ButTheFlagIsSet) {
  const std::vector<LONG> x(122, 1000000);
  for (bool closedForm : {true, false}) {
    CSpectrum s = WithCounts(x);
    s.FilterEscPeaks(closedForm);
    EXPECT_EQ(CountsOf(s), x);
    EXPECT_TRUE(s.m_bEscPeaksFiltered);
  }
  CSpectrum empty = WithCounts({});
  empty.FilterEscPeaks(false);
  EXPECT_TRUE(empty.m_bEscPeaksFiltered);
}
