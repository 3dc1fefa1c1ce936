/*
 * Draws Poisson counts from uniform numbers of a seeded engine, by one of two methods depending on
 * the mean, and computes dead time from an event rate.
 */
#include "sim/Counting.h"

#include <cmath>
#include <numbers>

namespace KRSim {

double CPoissonCounter::Uniform() {
  // The half step keeps 0 out, so the logarithm of v in Draw stays finite.
  return (static_cast<double>(m_engine() >> 11) + 0.5) * 0x1.0p-53;
}

// Small means by multiplying uniforms; larger ones by W. Hörmann's transformed rejection with
// squeeze (PTRS, Insurance: Math. Econ. 12 (1993) 39).
std::int64_t CPoissonCounter::Draw(double mean) {
  if (!(mean > 0.0)) return 0;
  if (mean < 10.0) {
    // For a mean of 3 the limit is 0.0498; uniforms 0.5, 0.2 and 0.3 give products 0.5, 0.1 and
    // 0.03, so the count is 2.
    const double limit = std::exp(-mean);
    std::int64_t k = 0;
    for (double p = Uniform(); p > limit; p *= Uniform()) ++k;
    return k;
  }
  const double logMean = std::log(mean);
  const double b = 0.931 + 2.53 * std::sqrt(mean);
  const double a = -0.059 + 0.02483 * b;
  const double inverseAlpha = 1.1239 + 1.1328 / (b - 3.4);
  const double vr = 0.9277 - 3.6224 / (b - 2.0);
  for (;;) {
    double u = Uniform() - 0.5;
    double v = Uniform();
    double us = 0.5 - std::fabs(u);
    double k = std::floor((2.0 * a / us + b) * u + mean + 0.43);
    if (us >= 0.07 && v <= vr) return static_cast<std::int64_t>(k);
    if (k < 0.0 || (us < 0.013 && v > us)) continue;
    if (std::log(v * inverseAlpha / (a / (us * us) + b)) <= -mean + k * logMean - std::lgamma(k + 1.0))
      return static_cast<std::int64_t>(k);
  }
}

double PercentDeadTime(double rate, double deadTimeS) {
  // 100000 events/s at 2 µs give 0.2, hence 16.7 percent.
  double busy = rate * deadTimeS;
  return busy > 0.0 ? 100.0 * busy / (1.0 + busy) : 0.0;
}

} // namespace KRSim
