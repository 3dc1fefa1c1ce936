// CSplineFit: the natural cubic spline (second derivative 0 at both ends) through a set of knots,
// with which foreign spectra are resampled onto the channel grid. The numeric work is done by the
// kernels below over plain arrays; the class keeps the knots and calls them.
#pragma once

#include <cstddef>
#include <span>

#include "platform/Array.h"

// Sorts the knots by abscissa in O(n log n) and merges knots that share an abscissa into one knot
// holding the mean of their ordinates. Returns the number of knots left at the front of x and y.
std::size_t SortAndMergeKnots(std::span<double> x, std::span<double> y);
// Second derivatives y2 of the natural cubic spline through knots with strictly increasing x.
void NaturalSplineSecondDerivatives(std::span<const double> x, std::span<const double> y, std::span<double> y2);
// Value at `at` of the spline through sorted distinct knots with second derivatives y2; 0.0
// outside [x.front(), x.back()], the knot's own ordinate for a single knot. The knots must not be empty.
double EvaluateSpline(std::span<const double> x, std::span<const double> y, std::span<const double> y2, double at);
// EvaluateSpline at every entry of an ascending `at`, in one walk over the knots: O(knots + points).
void EvaluateSplineAscending(std::span<const double> x, std::span<const double> y, std::span<const double> y2,
                             std::span<const double> at, std::span<double> values);

class CSplineFit {
public:
  CSplineFit() = default;
  virtual ~CSplineFit() = default;

  void SetValue(double x, double y);   // appends a knot; the spline must be fitted again
  void DoFit();                        // invalid-argument exception without knots
  // Invalid-argument exception without knots or when knots were added after the last fit.
  double GetValue(double x) const;
  // GetValue at each of the ascending abscissas, into values (of the same size).
  void GetValues(std::span<const double> ascending, std::span<double> values) const;

private:
  CArray<double, double> m_x;
  CArray<double, double> m_y;
  CArray<double, double> m_y2;         // empty until fitted
};
