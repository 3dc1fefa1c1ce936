#include "krshared/spectrum/SplineFit.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"

// Knots sharing an abscissa would make an interval of width 0, and the fit and the evaluation
// would divide by it; a foreign file may repeat an energy. They become one knot at the mean of
// their ordinates, which is what a smoothing resampler makes of repeated readings. A single knot
// (also one left by merging) is a spline defined at that abscissa only: its ordinate there, 0.0
// elsewhere, as outside the range of any spline.
std::size_t SortAndMergeKnots(std::span<double> x, std::span<double> y) {
  // Knots in strictly increasing order (as most files give them) are left as they are.
  if (std::adjacent_find(x.begin(), x.end(), [](double a, double b) { return !(a < b); }) == x.end() &&
      (x.empty() || !std::isnan(x.front())))
    return x.size();
  std::vector<std::pair<double, double>> knots(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) knots[i] = {x[i], y[i]};
  // NaN abscissas go last, so that the comparison stays a strict weak ordering for the sort.
  std::stable_sort(knots.begin(), knots.end(), [](const auto& a, const auto& b) {
    return a.first < b.first || (std::isnan(b.first) && !std::isnan(a.first));
  });
  std::size_t n = 0;
  for (std::size_t i = 0; i < knots.size();) {
    std::size_t j = i + 1;
    double sum = knots[i].second;
    while (j < knots.size() && knots[j].first == knots[i].first) sum += knots[j++].second;
    x[n] = knots[i].first;
    y[n] = sum / static_cast<double>(j - i);
    ++n;
    i = j;
  }
  return n;
}

// The tridiagonal system of the natural spline (Press et al., Numerical Recipes, "spline"), solved
// by one forward sweep that keeps the decomposition in y2 and u and one back substitution. Each
// interval's slope is taken once, and each step divides once by its pivot.
void NaturalSplineSecondDerivatives(std::span<const double> x, std::span<const double> y, std::span<double> y2) {
  const std::size_t n = x.size();
  if (n == 0) return;
  std::vector<double> u(n, 0.0);
  y2[0] = 0.0;
  double slopeLeft = n > 1 ? (y[1] - y[0]) / (x[1] - x[0]) : 0.0;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double span = x[i + 1] - x[i - 1];
    const double sig = (x[i] - x[i - 1]) / span;
    const double pivot = 1.0 / (sig * y2[i - 1] + 2.0);
    const double slopeRight = (y[i + 1] - y[i]) / (x[i + 1] - x[i]);
    y2[i] = (sig - 1.0) * pivot;
    u[i] = (6.0 * (slopeRight - slopeLeft) / span - sig * u[i - 1]) * pivot;
    slopeLeft = slopeRight;
  }
  y2[n - 1] = 0.0;
  for (std::size_t k = n - 1; k-- > 0;) y2[k] = y2[k] * y2[k + 1] + u[k];
}

namespace {

// The spline's value at `at` in the interval from knot lo to knot lo + 1.
double ValueInInterval(std::span<const double> x, std::span<const double> y, std::span<const double> y2,
                       std::size_t lo, double at) {
  const std::size_t hi = lo + 1;
  const double h = x[hi] - x[lo];
  const double a = (x[hi] - at) / h;
  const double b = (at - x[lo]) / h;
  return a * y[lo] + b * y[hi] + ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * (h * h) / 6.0;
}

} // namespace

double EvaluateSpline(std::span<const double> x, std::span<const double> y, std::span<const double> y2, double at) {
  const std::size_t n = x.size();
  if (at < x[0] || at > x[n - 1]) return 0.0;
  if (n == 1) return y[0];
  std::size_t lo = 0, hi = n - 1;
  while (hi - lo > 1) {
    const std::size_t k = (hi + lo) / 2;
    if (x[k] > at) hi = k;
    else lo = k;
  }
  return ValueInInterval(x, y, y2, lo, at);
}

void EvaluateSplineAscending(std::span<const double> x, std::span<const double> y, std::span<const double> y2,
                             std::span<const double> at, std::span<double> values) {
  const std::size_t n = x.size();
  std::size_t lo = 0;
  for (std::size_t k = 0; k < at.size(); ++k) {
    if (at[k] < x[0] || at[k] > x[n - 1]) {
      values[k] = 0.0;
    } else if (n == 1) {
      values[k] = y[0];
    } else {
      // The interval the search of EvaluateSpline finds: the last knot at or below, short of the last.
      while (lo + 2 < n && x[lo + 1] <= at[k]) ++lo;
      values[k] = ValueInInterval(x, y, y2, lo, at[k]);
    }
  }
}

namespace {

std::span<double> Span(CArray<double, double>& a) { return {a.GetData(), static_cast<std::size_t>(a.GetSize())}; }
std::span<const double> Span(const CArray<double, double>& a) {
  return {a.GetData(), static_cast<std::size_t>(a.GetSize())};
}

} // namespace

void CSplineFit::SetValue(double x, double y) {
  // The arrays grow by their own size, so that the hundreds of thousands of points of a foreign
  // file are added in linear time (the arrays' own policy adds at most 1024 elements at a time).
  const INT_PTR n = m_x.GetSize();
  const INT_PTR nGrowBy = std::max<INT_PTR>(n, 1024);
  m_x.SetSize(n + 1, nGrowBy);
  m_y.SetSize(n + 1, nGrowBy);
  m_x.SetAt(n, x);
  m_y.SetAt(n, y);
  m_y2.RemoveAll();
}

void CSplineFit::DoFit() {
  if (m_x.IsEmpty()) AfxThrowInvalidArgException();
  const auto n = static_cast<INT_PTR>(SortAndMergeKnots(Span(m_x), Span(m_y)));
  m_x.SetSize(n);
  m_y.SetSize(n);
  m_y2.SetSize(n);
  NaturalSplineSecondDerivatives(Span(m_x), Span(m_y), Span(m_y2));
}

double CSplineFit::GetValue(double x) const {
  if (m_x.IsEmpty() || m_y2.GetSize() != m_x.GetSize()) AfxThrowInvalidArgException();
  return EvaluateSpline(Span(m_x), Span(m_y), Span(m_y2), x);
}

void CSplineFit::GetValues(std::span<const double> ascending, std::span<double> values) const {
  if (m_x.IsEmpty() || m_y2.GetSize() != m_x.GetSize()) AfxThrowInvalidArgException();
  EvaluateSplineAscending(Span(m_x), Span(m_y), Span(m_y2), ascending, values);
}
