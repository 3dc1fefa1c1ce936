/*
 * Turns a counted spectrum into peak channels and solves for non-negative amplitudes. TopHat and
 * TopHatVariance must run on the same counts with the same half widths, because SignificantMaxima
 * compares their outputs channel by channel. Fwhm and GaussianInChannel describe a line's shape,
 * and NonNegativeLeastSquares works on normal equations that are already formed. No function keeps
 * state between calls, and the filter writes into an output span that must be at least as long as
 * the input.
 */
#include "companions/peakid/PeakSearch.h"

#include <algorithm>
#include <cmath>

namespace peaksearch {

double Fwhm(double zeroFwhmEV, double eV) {
  return std::sqrt(zeroFwhmEV * zeroFwhmEV + kFwhmPerSigma * kFwhmPerSigma * kFanoFactor * kPairEnergyEV * std::max(eV, 0.0));
}

namespace {

// Applies the filter's weights (or their squares) through prefix sums of x.
template <bool kSquared>
void Filter(std::span<const double> x, std::span<const int> halfWidths, std::span<double> out) {
  const int n = static_cast<int>(x.size());
  // prefix[i] is the sum of the first i values, so any window sum is one subtraction, whatever its
  // width.
  std::vector<double> prefix(x.size() + 1, 0.0);
  for (int i = 0; i < n; ++i) prefix[static_cast<size_t>(i) + 1] = prefix[static_cast<size_t>(i)] + x[static_cast<size_t>(i)];
  const auto sum = [&](int lo, int hi) { return prefix[static_cast<size_t>(hi) + 1] - prefix[static_cast<size_t>(lo)]; };
  for (int i = 0; i < n; ++i) {
    const int m = halfWidths[static_cast<size_t>(i)], v = m + 1;
    // For m = 2 the side windows are 3 wide and reach 5 channels out, so the first and last 5
    // channels give 0.
    if (i - m - v < 0 || i + m + v >= n) {
      out[static_cast<size_t>(i)] = 0.0;
      continue;
    }
    const double wc = 1.0 / (2 * m + 1), ws = 1.0 / (2.0 * v);
    const double centre = sum(i - m, i + m), sides = sum(i - m - v, i - m - 1) + sum(i + m + 1, i + m + v);
    // With m = 1 and a flat 12 counts, the value is 36/3 - 48/4 = 0 and the variance is 36/9 +
    // 48/16 = 7.
    out[static_cast<size_t>(i)] = kSquared ? centre * wc * wc + sides * ws * ws : centre * wc - sides * ws;
  }
}

} // namespace

void TopHat(std::span<const double> y, std::span<const int> halfWidths, std::span<double> out) {
  Filter<false>(y, halfWidths, out);
}

void TopHatVariance(std::span<const double> y, std::span<const int> halfWidths, std::span<double> out) {
  std::vector<double> counts(y.begin(), y.end());
  // The floor keeps the variance above zero over empty channels, so a zero variance marks only
  // channels whose windows leave the spectrum.
  for (double& c : counts) c = std::max(c, 1.0);
  Filter<true>(counts, halfWidths, out);
}

std::vector<int> SignificantMaxima(std::span<const double> filtered, std::span<const double> variance, double threshold) {
  std::vector<int> maxima;
  for (size_t i = 1; i + 1 < filtered.size(); ++i) {
    const double f = filtered[i];
    // Strict on the left and loose on the right, so a flat top such as 1, 5, 5, 2 is reported
    // once, at its first channel.
    if (f <= filtered[i - 1] || f < filtered[i + 1] || variance[i] <= 0.0) continue;
    if (f > threshold * std::sqrt(variance[i])) maxima.push_back(static_cast<int>(i));
  }
  return maxima;
}

double GaussianInChannel(double centreEV, double sigmaEV, double loEV, double hiEV) {
  const double s = sigmaEV * std::sqrt(2.0);
  return 0.5 * (std::erf((hiEV - centreEV) / s) - std::erf((loEV - centreEV) / s));
}

namespace {

// Solves G_PP z = b_P by Cholesky decomposition (a tiny ridge keeps it definite).
std::vector<double> SolveSubset(std::span<const double> gram, std::span<const double> b, int n, const std::vector<int>& set) {
  const size_t k = set.size();
  std::vector<double> l(k * k, 0.0), z(k);
  for (size_t r = 0; r < k; ++r)
    for (size_t c = 0; c <= r; ++c) {
      double s = gram[static_cast<size_t>(set[r] * n + set[c])];
      // The ridge is relative to the diagonal, so it works at any scale of the columns; the floor
      // on the root below covers a column that is all zero.
      if (r == c) s *= 1.0 + 1e-12;
      for (size_t j = 0; j < c; ++j) s -= l[r * k + j] * l[c * k + j];
      l[r * k + c] = r == c ? std::sqrt(std::max(s, 1e-300)) : s / l[c * k + c];
    }
  // Forward substitution with L, then back substitution with its transpose.
  for (size_t r = 0; r < k; ++r) {
    double s = b[static_cast<size_t>(set[r])];
    for (size_t j = 0; j < r; ++j) s -= l[r * k + j] * z[j];
    z[r] = s / l[r * k + r];
  }
  for (size_t r = k; r-- > 0;) {
    double s = z[r];
    for (size_t j = r + 1; j < k; ++j) s -= l[j * k + r] * z[j];
    z[r] = s / l[r * k + r];
  }
  return z;
}

} // namespace

std::vector<double> NonNegativeLeastSquares(std::span<const double> gram, std::span<const double> b, int n) {
  std::vector<double> a(static_cast<size_t>(n), 0.0);
  std::vector<bool> passive(static_cast<size_t>(n), false);
  const double tolerance = 1e-10 * (1.0 + *std::max_element(b.begin(), b.end(), [](double x, double y) { return std::abs(x) < std::abs(y); }));
  // The cap ends the search if rounding makes columns join and leave in a cycle.
  for (int iteration = 0; iteration < 3 * n + 10; ++iteration) {
    // The gradient b - G a; the most promising column not yet free joins.
    int best = -1;
    double bestGradient = tolerance;
    for (int j = 0; j < n; ++j) {
      if (passive[static_cast<size_t>(j)]) continue;
      double g = b[static_cast<size_t>(j)];
      for (int c = 0; c < n; ++c) g -= gram[static_cast<size_t>(j * n + c)] * a[static_cast<size_t>(c)];
      if (g > bestGradient) {
        bestGradient = g;
        best = j;
      }
    }
    if (best < 0) break;
    passive[static_cast<size_t>(best)] = true;
    for (;;) {
      std::vector<int> set;
      for (int j = 0; j < n; ++j)
        if (passive[static_cast<size_t>(j)]) set.push_back(j);
      const std::vector<double> z = SolveSubset(gram, b, n, set);
      double alpha = 1.0;
      bool feasible = true;
      for (size_t r = 0; r < set.size(); ++r)
        if (z[r] <= 0.0) {
          feasible = false;
          const double ar = a[static_cast<size_t>(set[r])];
          // The longest step towards z that leaves no amplitude negative: from 2 towards -2 it is
          // 2 / 4 = 0.5, which lands on 0.
          alpha = std::min(alpha, ar / (ar - z[r]));
        }
      for (size_t r = 0; r < set.size(); ++r) {
        double& ar = a[static_cast<size_t>(set[r])];
        ar = feasible ? z[r] : ar + alpha * (z[r] - ar);
      }
      if (feasible) break;
      // Columns the step brought to zero leave the free set, with a margin for rounding, and the
      // smaller set is solved again.
      for (int j : set)
        if (a[static_cast<size_t>(j)] <= 1e-12 * (1.0 + std::abs(b[static_cast<size_t>(j)]))) {
          a[static_cast<size_t>(j)] = 0.0;
          passive[static_cast<size_t>(j)] = false;
        }
    }
  }
  return a;
}

} // namespace peaksearch
