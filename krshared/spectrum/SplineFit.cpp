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
// by one forward sweep that keeps the decomposition in y2 and u and one back substitution.
void NaturalSplineSecondDerivatives(std::span<const double> x, std::span<const double> y, std::span<double> y2) {
  const std::size_t n = x.size();
  if (n == 0) return;
  std::vector<double> u(n, 0.0);
  y2[0] = 0.0;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
    const double p = sig * y2[i - 1] + 2.0;
    y2[i] = (sig - 1.0) / p;
    u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    u[i] = (6.0 * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
  }
  y2[n - 1] = 0.0;
  for (std::size_t k = n - 1; k-- > 0;) y2[k] = y2[k] * y2[k + 1] + u[k];
}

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
  const double h = x[hi] - x[lo];
  const double a = (x[hi] - at) / h;
  const double b = (at - x[lo]) / h;
  return a * y[lo] + b * y[hi] + ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * (h * h) / 6.0;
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
