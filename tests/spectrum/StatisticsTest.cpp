/*
 * Feeds small known samples to the statistics and checks count, bounds, mean, standard deviation
 * and percent relative deviation. Values enter one at a time, through += or AddMeasurement().
 * Samples for which a deviation cannot be formed must give 0 rather than a NaN.
 */
#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "krshared/spectrum/Statistics.h"
#include "testkit/Testkit.h"

namespace {

CStatistics Of(std::initializer_list<double> values) {
  CStatistics s;
  for (double v : values) s += v;
  return s;
}

} // namespace

TEST(CStatistics, EmptyStatisticsHoldTheExtremeBounds) {
  const CStatistics s;
  EXPECT_EQ(s.NumMeasurements(), 0u);
  // Without values the minimum lies above the maximum, so a caller must look at the count before
  // using the two as a range.
  EXPECT_EQ(s.Min(), DBL_MAX);
  EXPECT_EQ(s.Max(), -DBL_MAX);
  EXPECT_EQ(s.Mean(), 0.0);
  EXPECT_EQ(s.StdDev(), 0.0);
  EXPECT_EQ(s.PercentRSD(), 0.0);
}

TEST(CStatistics, SampleOfEightValues) {
  CStatistics s;
  for (double v : {2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0}) s.AddMeasurement(v);
  EXPECT_EQ(s.NumMeasurements(), 8u);
  EXPECT_EQ(s.Min(), 2.0);
  EXPECT_EQ(s.Max(), 9.0);
  EXPECT_DOUBLE_EQ(s.Mean(), 5.0);
  // The squared distances from the mean 5 add up to 9 + 3·1 + 0 + 0 + 4 + 16 = 32, divided by n -
  // 1 = 7.
  EXPECT_DOUBLE_EQ(s.StdDev(), std::sqrt(32.0 / 7.0));
  EXPECT_DOUBLE_EQ(s.PercentRSD(), std::sqrt(32.0 / 7.0) * 100.0 / 5.0);
}

TEST(CStatistics, DegenerateSamplesHaveNoDeviation) {
  const CStatistics single = Of({42.5});
  EXPECT_EQ(single.StdDev(), 0.0);
  EXPECT_EQ(single.PercentRSD(), 0.0);
  EXPECT_EQ(single.Min(), 42.5);
  EXPECT_EQ(single.Max(), 42.5);
  EXPECT_EQ(single.Mean(), 42.5);

  const CStatistics equal = Of({7.0, 7.0, 7.0, 7.0});
  EXPECT_EQ(equal.StdDev(), 0.0);
  EXPECT_EQ(equal.PercentRSD(), 0.0);

  // A mean of 0 gives no relative deviation, however large the absolute one.
  const CStatistics centred = Of({-1.0, 1.0});
  EXPECT_EQ(centred.Mean(), 0.0);
  EXPECT_DOUBLE_EQ(centred.StdDev(), std::sqrt(2.0));
  EXPECT_EQ(centred.PercentRSD(), 0.0);
}

TEST(CStatistics, ResetStartsAgainAndCopiesAreIndependent) {
  CStatistics s = Of({1.0, 3.0});
  CStatistics copy(s);
  s.Reset();
  EXPECT_EQ(s.NumMeasurements(), 0u);
  EXPECT_EQ(s.Min(), DBL_MAX);
  EXPECT_EQ(s.StdDev(), 0.0);
  s += 10.0;  // one value after a reset: the deviation of the old values is gone
  EXPECT_EQ(s.StdDev(), 0.0);
  EXPECT_EQ(s.Mean(), 10.0);

  EXPECT_EQ(copy.NumMeasurements(), 2u);
  EXPECT_EQ(copy.Mean(), 2.0);
  EXPECT_DOUBLE_EQ(copy.StdDev(), std::sqrt(2.0));
  CStatistics assigned;
  assigned = copy;
  EXPECT_EQ(assigned.Min(), 1.0);
  EXPECT_EQ(assigned.Max(), 3.0);
  // The mean of 1 and 3 is 2, so the factor is 100 / 2 = 50.
  EXPECT_DOUBLE_EQ(assigned.PercentRSD(), std::sqrt(2.0) * 50.0);
}
