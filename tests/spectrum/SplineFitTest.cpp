/*
 * Fits natural cubic splines to small sets of knots and compares the values with ones worked out
 * by hand or with a second spline that must be equal. Knots go in through SetValue(), DoFit()
 * prepares them and only then is GetValue() valid; a further knot calls for a new fit. The Fitted
 * helper keeps to that order, and the last test runs the sorting and merging step by itself.
 */
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "krshared/spectrum/SplineFit.h"
#include "testkit/Testkit.h"

namespace {

std::unique_ptr<CSplineFit> Fitted(const std::vector<std::pair<double, double>>& knots) {
  auto spline = std::make_unique<CSplineFit>();
  for (auto [x, y] : knots) spline->SetValue(x, y);
  spline->DoFit();
  return spline;
}

} // namespace

TEST(CSplineFit, WithoutKnotsFitAndEvaluationAreInvalid) {
  CSplineFit spline;
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { spline.DoFit(); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { spline.GetValue(1.0); }));
}

TEST(CSplineFit, EvaluatingKnotsAddedAfterTheFitIsInvalid) {
  auto spline = Fitted({{0, 1}, {1, 2}});
  spline->SetValue(2, 5);
  // The new knot makes the whole fit stale: 0.5 lies between the two old knots and still throws
  // until DoFit() runs again.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { spline->GetValue(0.5); }));
  spline->DoFit();
  EXPECT_DOUBLE_EQ(spline->GetValue(2.0), 5.0);
}

TEST(CSplineFit, KnotsAreMetAndOutsideTheRangeTheValueIsZero) {
  const auto spline = Fitted({{100, 5}, {120, 9}, {140, 4}, {160, 4}, {180, 12}});
  EXPECT_DOUBLE_EQ(spline->GetValue(100), 5);
  EXPECT_DOUBLE_EQ(spline->GetValue(140), 4);
  EXPECT_DOUBLE_EQ(spline->GetValue(180), 12);
  // Both end knots belong to the range; a thousandth beyond them the result is 0, with no
  // extrapolation.
  EXPECT_EQ(spline->GetValue(99.999), 0.0);
  EXPECT_EQ(spline->GetValue(180.001), 0.0);
}

TEST(CSplineFit, TwoKnotsInterpolateAStraightLine) {
  const auto spline = Fitted({{2, 10}, {6, 30}});
  // The slope is (30 - 10) / (6 - 2) = 5, so 10 + 5·1 = 15 here and 10 + 5·3.5 = 27.5 below.
  EXPECT_DOUBLE_EQ(spline->GetValue(3), 15);
  EXPECT_DOUBLE_EQ(spline->GetValue(5.5), 27.5);
}

TEST(CSplineFit, NaturalSplineThroughThreeKnots) {
  // By hand: the natural spline through (0,0), (1,1), (2,0) has y2 = 0, -3, 0, so at 0.5 it is
  // 0.5 + (0.125 - 0.5)·(-3)/6 = 0.6875, and symmetric about 1.
  const auto spline = Fitted({{0, 0}, {1, 1}, {2, 0}});
  EXPECT_DOUBLE_EQ(spline->GetValue(0.5), 0.6875);
  EXPECT_DOUBLE_EQ(spline->GetValue(1.5), 0.6875);
}

TEST(CSplineFit, KnotsAreSortedByTheFit) {
  const auto ordered = Fitted({{0, 3}, {1, -1}, {2, 4}, {3, 1}, {4, 5}});
  const auto shuffled = Fitted({{3, 1}, {0, 3}, {4, 5}, {2, 4}, {1, -1}});
  for (double x = 0; x <= 4; x += 0.125) EXPECT_DOUBLE_EQ(shuffled->GetValue(x), ordered->GetValue(x)) << x;
}

TEST(CSplineFit, KnotsSharingAnAbscissaBecomeOneAtTheirMean) {
  // Abscissa 1 comes three times, not in sequence, with the mean (2 + 4 + 3) / 3 = 3. Left
  // unmerged, the knots would enclose intervals of width 0 and divide by it, hence the check for
  // finite values.
  const auto spline = Fitted({{0, 0}, {1, 2}, {2, 0}, {1, 4}, {3, 1}, {1, 3}});
  const auto merged = Fitted({{0, 0}, {1, 3}, {2, 0}, {3, 1}});
  for (double x = -0.5; x <= 3.5; x += 0.0625) {
    const double v = spline->GetValue(x);
    EXPECT_TRUE(std::isfinite(v)) << x;
    EXPECT_DOUBLE_EQ(v, merged->GetValue(x)) << x;
  }
  EXPECT_DOUBLE_EQ(spline->GetValue(1), 3);
}

TEST(CSplineFit, ASingleKnotIsDefinedAtItsAbscissaOnly) {
  struct Case {
    std::vector<std::pair<double, double>> knots;
    double at;
    double expected;
  };
  const Case cases[] = {
      {{{5, 7}}, 5, 7},
      {{{5, 7}}, 5.01, 0},
      {{{5, 7}}, 4.99, 0},
      {{{5, 2}, {5, 6}}, 5, 4},   // all knots at one abscissa merge into one
      {{{5, 2}, {5, 6}}, 6, 0},
  };
  for (const Case& c : cases) {
    const double v = Fitted(c.knots)->GetValue(c.at);
    EXPECT_EQ(v, c.expected) << "knots " << c.knots.size() << " at " << c.at;
  }
}

TEST(SplineKernels, SortAndMergeKeepsDistinctKnotsAndAveragesRepeatedOnes) {
  std::vector<double> x{3, 1, 2, 1, 3, 3};
  std::vector<double> y{1, 10, 5, 20, 2, 6};
  // 10 and 20 average to 15 at 1, and 1, 2 and 6 to 3 at 3. Only the first n entries of each
  // vector hold results.
  const std::size_t n = SortAndMergeKnots(x, y);
  ASSERT_EQ(n, 3u);
  EXPECT_EQ(std::vector<double>(x.begin(), x.begin() + 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(std::vector<double>(y.begin(), y.begin() + 3), (std::vector<double>{15, 5, 3}));
}
